// The till and the order desk in a cashier's hands, in the assembled Kasslo:
// the fixture the hands-on tests share (a shop with a cable and a power
// supply, a customer and a clerk who may not sell) and the cashier's steps
// as real key presses, window switches and closed pop-ups.
#pragma once

#include "apps/ProgramaKasslo.h"
#include "nucleo/Ini.h"
#include "orderdesk/ClienteCaixa.h"
#include "orderdesk/OrcamentoPedido.h"
#include "orderdesk/PesquisaPedido.h"
#include "orderdesk/PesquisaPedidoDados.h"
#include "orderdesk/RotaCliente.h"
#include "platform/Janelas.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "platform/saida/testes/TextoPdf.h"
#include "pos/FormaPagamento.h"
#include "pos/FrenteCaixa.h"
#include "pos/ImpressoraFiscal.h"
#include "pos/LoginCaixa.h"
#include "pos/VendaGuardada.h"
#include "apps/tests/LojaAmostra.h"
#include "apps/tests/SaidaKasslo.h"
#include "schema/testes/BancoLoja.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QStandardPaths>
#include "apps/EspacoNomes.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace apps {

inline constexpr const char* CodigoCabo = "7891000000011";  // CABO HDMI, 11,83
inline constexpr const char* CodigoFonte = "7891000000028"; // FONTE ATX, 189,25

// A new shop on the test's database, the till open, nobody logged in.
class CaixaNaMao : public LojaKasslo {
protected:
    void SetUp() override
    {
        PreparaLoja();
        // The simulated fiscal printer, as a demonstration shop sets it.
        GravaIni(QStringLiteral("Fiscal"), QStringLiteral("Impressora"), QStringLiteral("Simulada"), ArquivoIni());
        Insere(QStringLiteral("Produto"), {{"CodPeca", 701}, {"CodEAN13", CodigoCabo}, {"Descricao", "CABO HDMI"},
                                           {"QuantidadeEstoque", "10"}, {"PrecoVenda", "11,83"},
                                           {"PrecoCusto", "4,00"}, {"PrecoMinimo", "0,00"}, {"Excluidos", 0}});
        Insere(QStringLiteral("Produto"), {{"CodPeca", 702}, {"CodEAN13", CodigoFonte}, {"Descricao", "FONTE ATX"},
                                           {"QuantidadeEstoque", "10"}, {"PrecoVenda", "189,25"},
                                           {"PrecoCusto", "90,00"}, {"PrecoMinimo", "150,00"}, {"Excluidos", 0}});
        Insere(QStringLiteral("Cliente"), {{"CodCliente", "1"}, {"NomeCliente", "MARIA DAS DORES"},
                                           {"CnpjCpf", "52998224725"}, {"Telefone", "1133334444"}, {"Excluidos", 0}});
        // A clerk who may not sell (the administrator's password).
        Insere(QStringLiteral("Usuario"),
               {{"CodUsuario", 2}, {"NomeUsuario", "ESTOQUISTA"}, {"Funcao", "Estoque"}, {"UsuarioSe", 0},
                {"VendasLe", 0},
                {"Senha", banco.Valor(QStringLiteral("SELECT Senha FROM Usuario WHERE CodUsuario = 1"))}});

        AbreCaixa();
        if (HasFatalFailure())
            return;
        QApplication::setActiveWindow(caixa);
    }

    // Two products more beside the two of the shop, the four with <estoque>
    // units and no minimum price (a run of many sales).
    void PoeQuatroProdutos(int estoque)
    {
        Insere(QStringLiteral("Produto"), {{"CodPeca", 703}, {"CodEAN13", "7891000000035"}, {"Descricao", "FUSIVEL 5A"},
                                           {"QuantidadeEstoque", "10"}, {"PrecoVenda", "3,50"},
                                           {"PrecoCusto", "1,00"}, {"PrecoMinimo", "0,00"}, {"Excluidos", 0}});
        Insere(QStringLiteral("Produto"), {{"CodPeca", 704}, {"CodEAN13", "7891000000042"},
                                           {"Descricao", "TECLADO USB"}, {"QuantidadeEstoque", "10"},
                                           {"PrecoVenda", "49,90"}, {"PrecoCusto", "20,00"},
                                           {"PrecoMinimo", "0,00"}, {"Excluidos", 0}});
        banco.Escreve(QStringLiteral("UPDATE Produto SET QuantidadeEstoque = ?, PrecoMinimo = '0,00'"),
                      {QString::number(estoque)});
    }

    // The stored lines of sale <numero>: quantity (and total) of each
    // product.
    QMap<int, int> Linhas(qint64 numero, QMap<int, QString>* totais = nullptr)
    {
        QMap<int, int> r;
        QSqlQuery q = banco.Executa(QStringLiteral("SELECT CodPeca, Quantidade, ValorItemTotal FROM CadastroPecasNota "
                                                   "WHERE NumeroPedido = ? AND COALESCE(NumeroOS, 0) = 0"),
                                    {numero});
        while (q.next()) {
            r[q.value(0).toString().toInt()] += q.value(1).toString().toInt();
            if (totais)
                (*totais)[q.value(0).toString().toInt()] = q.value(2).toString();
        }
        return r;
    }

    QStringList Mensagens()
    {
        QStringList r;
        for (const auto& m : servicos.mensagens)
            r << m.texto;
        return r;
    }

    // The login window's steps as the cashier takes them.
    void Entra(const QString& nome)
    {
        EntraNoKasslo(sessao, caixa, nome);
        if (HasFatalFailure())
            return;
        // The login window is gone: the till is the active window again.
        QApplication::setActiveWindow(caixa);
    }

    // A bar code typed (or scanned) into the box that has the focus.
    void Escaneia(const char* codigo)
    {
        ASSERT_EQ(QApplication::focusWidget(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
        Tecla(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra], QString::fromLatin1(codigo) + QLatin1Char('\n'));
    }

    // Tab pressed until the focus is in <alvo>.
    void TabAte(QWidget* alvo)
    {
        if (!QApplication::focusWidget())
            caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < 60 && QApplication::focusWidget() != alvo; ++i) {
            QWidget* atual = QApplication::focusWidget();
            ASSERT_TRUE(atual);
            QTest::keyClick(atual, Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), alvo) << NomeDoFoco();
    }
    // The box that has the keyboard and the window or panel it lies in, for
    // a failure's message.
    static std::string NomeDoFoco()
    {
        QWidget* w = QApplication::focusWidget();
        if (!w)
            return "-";
        QString onde;
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (!p->windowTitle().isEmpty()) {
                onde = p->windowTitle();
                break;
            }
        return (w->objectName() + QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" em ")
                + onde).toStdString();
    }

    // Another window comes to the front, then the till again.
    void TrocaDeJanela()
    {
        QWidget outra;
        outra.setWindowTitle(QStringLiteral("Outro programa"));
        outra.show();
        QApplication::setActiveWindow(&outra);
        ASSERT_EQ(QApplication::activeWindow(), &outra);
        QApplication::setActiveWindow(caixa);
        ASSERT_EQ(QApplication::activeWindow(), caixa);
    }

    // A pop-up over the till closed: the focus comes back to its box.
    void FechaPopup(QWidget* caixaComFoco)
    {
        Foco(caixaComFoco, QEvent::FocusOut, Qt::PopupFocusReason);
        Foco(caixaComFoco, QEvent::FocusIn, Qt::PopupFocusReason);
    }

    // The amount paid typed after a real move to its box.
    void Paga(const QString& valor)
    {
        TabAte(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]);
        EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->text(), QString()) << "a move to the box empties it";
        QTest::keyClicks(caixa->TxtValor[FrenteCaixa::Valores::ValorPago], valor);
    }

    // F7, then the payment terms' form and "Finaliza".
    FormaPagamento* AbreTermos()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        return SeCarregada<FormaPagamento>();
    }
    void Finaliza(const QString& forma = QStringLiteral("DINHEIRO-VISTA"))
    {
        FormaPagamento* f = AbreTermos();
        ASSERT_TRUE(f) << Mensagens().join(" | ").toStdString();
        f->CForma->setCurrentText(forma);
        f->CForma_Click();
        f->Finaliza();
        Apaga();
        QApplication::setActiveWindow(caixa);
    }

    // "&Pedido", a sale order at the desk with <quantidade> of the product
    // found by <descricao>, "&Salva pedido" and "Sair pedido"; its number.
    qint64 PedidoNoBalcao(const QString& descricao, const QString& quantidade)
    {
        caixa->Pedido();
        OrcamentoPedido* o = SeCarregada<OrcamentoPedido>();
        EXPECT_TRUE(o);
        if (!o)
            return 0;
        o->OptPedido[OrcamentoPedido::OpcoesPedido::Venda]->click();
        o->txtBusca[OrcamentoPedido::CaixasBusca::BuscaDescricao]->setText(descricao);
        o->txtBusca_Enter(OrcamentoPedido::CaixasBusca::BuscaDescricao);
        EXPECT_EQ(o->ModeloLBusca->rowCount(), 1);
        o->LBusca->setCurrentIndex(o->ModeloLBusca->index(0, 0));
        Tecla(o->LBusca, QStringLiteral("\n"));
        Tecla(o->TxtItem[OrcamentoPedido::Itens::Quantidade], quantidade + QLatin1Char('\n'));
        Tecla(o->TxtItem[OrcamentoPedido::Itens::ComDesconto], QStringLiteral("\n"));
        o->Adiciona();
        o->SalvaPedido();
        const qint64 pedido = UltimaNota();
        o->Sair();
        Apaga();
        QApplication::setActiveWindow(caixa);
        return pedido;
    }
    // The till killed (no closing step runs) and started again as main()
    // starts it; the user logs in again.
    void ReiniciaCaixa()
    {
        delete caixa;
        Apaga();
        ASSERT_FALSE(Carregada<FrenteCaixa>());
        ASSERT_TRUE(AbreKasslo(sessao));
        caixa = SeCarregada<FrenteCaixa>();
        ASSERT_TRUE(caixa);
        QApplication::setActiveWindow(caixa);
    }
    // The row of the pending order <numero> in LPed (-1: not listed).
    int LinhaPendente(qint64 numero)
    {
        for (int i = 0; i < caixa->LPed->topLevelItemCount(); ++i)
            if (caixa->LPed->topLevelItem(i)->text(1) == QString::number(numero))
                return i;
        return -1;
    }
    // The pending order <numero> chosen in LPed; the next scan goes to the
    // bar-code box.
    void AbrePendente(qint64 numero)
    {
        const int linha = LinhaPendente(numero);
        ASSERT_GE(linha, 0);
        caixa->LPed->setCurrentItem(caixa->LPed->topLevelItem(linha));
        caixa->Lped_Click();
        caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->setFocus(Qt::MouseFocusReason);
    }
    int ItensDoPedido(qint64 numero)
    {
        return banco.Valor(QStringLiteral("SELECT COUNT(*) FROM CadastroPecasNota WHERE NumeroPedido = ?"), {numero}).toInt();
    }

    // The receipt of the finished sale printed into a PDF, read back.
    QString ReciboEmPdf(const QString& nome)
    {
        saida.arquivoPdf = pasta.Arquivo(nome);
        QTest::mouseClick(caixa->Botao[FrenteCaixa::Botoes::Imprimir], Qt::LeftButton);
        return TextoDoPdf(saida.arquivoPdf);
    }
};

} // namespace apps
