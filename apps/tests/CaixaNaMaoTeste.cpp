// The till and the order desk in a cashier's hands, in the assembled Kasslo:
// real key presses (Tab, Shift+Tab, F-keys, the bar code typed), window
// switches and closed pop-ups, the receipt printed to a PDF and read back;
// each step checks what the screen and the paper show against what was
// stored.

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
#include "shell/Variaveis.h"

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
#include "apps/EspacoNomes.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace apps {

namespace {

const char* const CodigoCabo = "7891000000011";  // CABO HDMI, 11,83
const char* const CodigoFonte = "7891000000028"; // FONTE ATX, 189,25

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
        EntraNoKasslo(caixa, nome);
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
        ASSERT_EQ(QApplication::focusWidget(), alvo);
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
        f->Botao_Click();
        Apaga();
        QApplication::setActiveWindow(caixa);
    }

    // "&Pedido", a sale order at the desk with <quantidade> of the product
    // found by <descricao>, "&Salva pedido" and "Sair pedido"; its number.
    qint64 PedidoNoBalcao(const QString& descricao, const QString& quantidade)
    {
        caixa->Botao_Click(FrenteCaixa::Botoes::Pedido);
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
        o->Botao_Click(OrcamentoPedido::Botoes::Adiciona);
        o->Botao_Click(OrcamentoPedido::Botoes::SalvaPedido);
        const qint64 pedido = UltimaNota();
        o->Botao_Click(OrcamentoPedido::Botoes::Sair);
        Apaga();
        QApplication::setActiveWindow(caixa);
        return pedido;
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

// "Valor pago" keeps what the cashier typed through a window switch, a
// closed pop-up, "Calcula&dora" and the finalisation; only a real move into
// the box empties it. The finished sale shows what was stored.
TEST_F(CaixaNaMao, ValorPagoSoSaiComMovimentoDoCaixa)
{
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoCabo);
    ASSERT_EQ(caixa->LProd->topLevelItemCount(), 1);
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), QStringLiteral("11,83"));
    Paga(QStringLiteral("20"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), QStringLiteral("8,17"));

    TrocaDeJanela();
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtValor[FrenteCaixa::Valores::ValorPago]);
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->text(), QStringLiteral("20"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), QStringLiteral("8,17"));

    FechaPopup(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]);
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->text(), QStringLiteral("20"));

    // "Calcula&dora" (F5) with no calculator on this computer says so.
    const QByteArray caminho = qgetenv("PATH");
    qputenv("PATH", pasta.Caminho().toLocal8Bit());
    QTest::keyClick(caixa->TxtValor[FrenteCaixa::Valores::ValorPago], Qt::Key_F5);
    qputenv("PATH", caminho);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Não foi possível iniciar a calculadora.")});
    EXPECT_EQ(servicos.mensagens.back().icone, Icone::Critico);
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->text(), QStringLiteral("20"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), QStringLiteral("8,17"));

    // Shift+Tab out and Tab back in: the cashier moved there, the box
    // empties (and the change shows what is still to pay).
    QTest::keyClick(caixa->TxtValor[FrenteCaixa::Valores::ValorPago], Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_NE(QApplication::focusWidget(), caixa->TxtValor[FrenteCaixa::Valores::ValorPago]);
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->text(), QStringLiteral("20"));
    Paga(QStringLiteral("20"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), QStringLiteral("8,17"));

    // F7 and "Finaliza": the payment window takes the front and goes; the
    // till shows the stored sale.
    Finaliza();
    const qint64 venda = UltimaNota();
    EXPECT_EQ(Nota(venda, "Finalizado").toInt(), -1);
    EXPECT_EQ(Nota(venda, "ValorPago"), QStringLiteral("20,00"));
    EXPECT_EQ(Nota(venda, "ValorTroco"), QStringLiteral("8,17"));
    EXPECT_EQ(Nota(venda, "FormaPagamento"), QStringLiteral("DINHEIRO-VISTA"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->text(), QStringLiteral("20,00"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), QStringLiteral("8,17"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), QStringLiteral("11,83"));
    TrocaDeJanela();
    FechaPopup(QApplication::focusWidget());
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->text(), QStringLiteral("20,00"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), QStringLiteral("8,17"));

    // Until the next sale.
    caixa->Botao_Click(FrenteCaixa::Botoes::InicioVenda); // "Liber&a"
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), QString());
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), QStringLiteral("0,00"));
}

// Instalments add up to the sale, on screen and in the receivables.
TEST_F(CaixaNaMao, ParcelasSomamOValorDaVenda)
{
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoFonte);
    caixa->TxtCPFCNPJ->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(caixa->TxtCPFCNPJ, QStringLiteral("52998224725"));
    QTest::keyClick(caixa->TxtCPFCNPJ, Qt::Key_Return);
    EXPECT_EQ(caixa->Venda().cliente.NomeClientePedido, QStringLiteral("MARIA DAS DORES"));
    Paga(QStringLiteral("189,25"));
    FormaPagamento* f = AbreTermos();
    ASSERT_TRUE(f);
    f->CForma->setCurrentText(QStringLiteral("30/60 DIAS"));
    f->CForma_Click();
    EXPECT_EQ(f->Text6[FormaPagamento::Parcelas::Valor1]->text(), QStringLiteral("94,63"));
    EXPECT_EQ(f->Text6[FormaPagamento::Parcelas::Valor2]->text(), QStringLiteral("94,62"));
    f->Botao_Click();
    Apaga();
    const qint64 venda = UltimaNota();
    QStringList parcelas;
    Centavos soma;
    auto q = banco.Executa(QStringLiteral("SELECT NumeroParcela, ValorParcela FROM ContasReceber WHERE CodVenda = ? "
                                          "ORDER BY NumeroParcela NULLS FIRST"),
                           {QString::number(venda)});
    while (q.next()) {
        parcelas << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
        soma += LeDinheiro(q.value(1).toString()).value_or(Centavos());
    }
    EXPECT_EQ(parcelas, (QStringList{"1 de 2|94,63", "2 de 2|94,62"}));
    EXPECT_EQ(soma, Centavos(18925));
    EXPECT_EQ(Nota(venda, "ValorPagar"), QStringLiteral("189,25"));
}

// The receipt as printed: every item line reads unit × quantity − its
// discount = its total; paid and change in the money form; the payment form
// clear of its label.
TEST_F(CaixaNaMao, ReciboImpressoMostraOQueFoiGravado)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoFonte);
    Escaneia(CodigoCabo);
    Escaneia(CodigoCabo);
    ASSERT_EQ(caixa->LProd->topLevelItemCount(), 2);
    // The power supply sold for 170,00: a click on its line, the new price,
    // Enter.
    QTreeWidgetItem* fonte = caixa->LProd->topLevelItem(0);
    ASSERT_EQ(fonte->text(1), QStringLiteral("FONTE ATX"));
    QTest::mouseClick(caixa->LProd->viewport(), Qt::LeftButton, {}, caixa->LProd->visualItemRect(fonte).center());
    ASSERT_EQ(QApplication::focusWidget(), caixa->TxtValor[FrenteCaixa::Valores::PrecoPor]);
    Tecla(caixa->TxtValor[FrenteCaixa::Valores::PrecoPor], QStringLiteral("170\n"));
    EXPECT_EQ(caixa->LProd->topLevelItem(0)->text(7), QStringLiteral("170,00"));
    caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->setFocus(Qt::MouseFocusReason);
    Paga(QStringLiteral("200"));
    Finaliza();
    const qint64 venda = UltimaNota();
    EXPECT_EQ(Nota(venda, "ValorTotal"), QStringLiteral("193,66"));
    EXPECT_EQ(Nota(venda, "ValorPago"), QStringLiteral("200,00"));
    EXPECT_EQ(Nota(venda, "ValorTroco"), QStringLiteral("6,34"));

    const QString texto = ReciboEmPdf(QStringLiteral("recibo.pdf"));
    ASSERT_FALSE(texto.isEmpty());
    const auto tem = [&](const QString& padrao) {
        return QRegularExpression(padrao).match(texto).hasMatch();
    };
    EXPECT_TRUE(tem(QStringLiteral("Total :\\s+193,66"))) << texto.toStdString();
    EXPECT_TRUE(tem(QStringLiteral("Pago :\\s+200,00\\b"))) << texto.toStdString();
    EXPECT_TRUE(tem(QStringLiteral("Troco :\\s+6,34"))) << texto.toStdString();
    EXPECT_TRUE(tem(QStringLiteral("Pagamento em :\\s+DINHEIRO-VISTA"))) << texto.toStdString();
    EXPECT_TRUE(tem(QStringLiteral("Pedido : %1").arg(venda))) << texto.toStdString();

    // Each item line, and the discount line under it when it has one.
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    const QRegularExpression item(
        QStringLiteral("^\\s*(\\d+)\\s+([\\d.,]+)\\s+(CABO HDMI|FONTE ATX)\\s+([\\d.]*\\d,\\d\\d)\\s+([\\d.]*\\d,\\d\\d)\\s*$"));
    const QRegularExpression desconto(QStringLiteral("Desconto do item:\\s+([\\d.]*\\d,\\d\\d)"));
    QStringList vistos;
    for (int i = 0; i < linhas.size(); ++i) {
        const auto m = item.match(linhas.at(i));
        if (!m.hasMatch())
            continue;
        const qint64 quantidade = m.captured(2).toLongLong();
        const Centavos unitario = LeDinheiro(m.captured(4)).value_or(Centavos(-1));
        const Centavos total = LeDinheiro(m.captured(5)).value_or(Centavos(-1));
        Centavos descontoItem;
        if (i + 1 < linhas.size()) {
            const auto d = desconto.match(linhas.at(i + 1));
            if (d.hasMatch())
                descontoItem = LeDinheiro(d.captured(1)).value_or(Centavos(-1));
        }
        EXPECT_EQ(unitario * quantidade - descontoItem, total) << linhas.at(i).toStdString();
        vistos << m.captured(3) + QLatin1Char(' ') + m.captured(2) + QLatin1Char(' ') + m.captured(4) + QLatin1Char(' ')
                + m.captured(5) + QLatin1Char(' ') + FormataDinheiro(descontoItem);
    }
    EXPECT_EQ(vistos, (QStringList{"FONTE ATX 1 189,25 170,00 19,25", "CABO HDMI 2 11,83 23,66 0,00"}))
        << texto.toStdString();
}

// From the first moment the keys reach the till: F10 logs in, the focus
// lands in the bar-code box, the first scan sells; "Liber&a" leaves the
// CPF/CNPJ box empty for the next customer.
TEST_F(CaixaNaMao, TecladoDesdeOPrimeiroMomento)
{
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    ASSERT_TRUE(Carregada<LoginCaixa>());
    Entra(QStringLiteral("ADMIN"));
    EXPECT_EQ(caixa->txtInfo[FrenteCaixa::Informacoes::Usuario]->text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
    Escaneia(CodigoCabo);
    EXPECT_EQ(caixa->LProd->topLevelItemCount(), 1);
    EXPECT_EQ(Estoque(701), QStringLiteral("9"));

    caixa->TxtCPFCNPJ->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(caixa->TxtCPFCNPJ, QStringLiteral("52998224725"));
    QTest::keyClick(caixa->TxtCPFCNPJ, Qt::Key_Return);
    EXPECT_EQ(caixa->TxtCPFCNPJ->text(), QStringLiteral("529-982-247/25"));
    Paga(QStringLiteral("20"));
    Finaliza();
    EXPECT_EQ(Nota(UltimaNota(), "CpfCnpj"), QStringLiteral("52998224725"));
    QTest::keyClick(caixa->TxtValor[FrenteCaixa::Valores::ValorPago], Qt::Key_F1); // "Liber&a"
    EXPECT_EQ(caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), QStringLiteral("I&nicia venda"));
    EXPECT_EQ(caixa->TxtCPFCNPJ->text(), QString());
    EXPECT_EQ(caixa->Venda().cliente.CnpjCpfClientePedido, QString());
}

// A clerk without the right to sell who scans an item is told the right is
// missing, and no sale starts.
TEST_F(CaixaNaMao, SemDireitoDeVendaNadaComeca)
{
    Entra(QStringLiteral("ESTOQUISTA"));
    Escaneia(CodigoCabo);
    EXPECT_FALSE(Mensagens().contains(QStringLiteral("Você não fez o login no sistema")));
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_EQ(caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), QStringLiteral("I&nicia venda"));
    EXPECT_EQ(caixa->LProd->topLevelItemCount(), 0);
    EXPECT_EQ(caixa->windowTitle(), QStringLiteral("Caixa principal ---- Venda livre"));
    EXPECT_EQ(Estoque(701), QStringLiteral("10"));

    // Nobody logged in: the till asks for the login, as before.
    caixa->Botao_Click(FrenteCaixa::Botoes::Sair); // "Lo&g Out"
    Descarrega<Negado>();
    Descarrega<LoginCaixa>();
    Apaga();
    QApplication::setActiveWindow(caixa);
    caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->setFocus(Qt::MouseFocusReason);
    caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->clear(); // the refused code stays in the box
    servicos.mensagens.clear();
    Escaneia(CodigoCabo);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Você não fez o login no sistema")});
    EXPECT_TRUE(Carregada<LoginCaixa>());
    EXPECT_EQ(Estoque(701), QStringLiteral("10"));
}

// The payment window over the middle of the till with its whole title; the
// product search says what each box takes and shows whole descriptions.
TEST_F(CaixaNaMao, JanelaDePagamentoEBuscaDeProduto)
{
    Entra(QStringLiteral("ADMIN"));
    caixa->showNormal();
    caixa->setGeometry(40, 30, 1200, 700);
    Escaneia(CodigoCabo);
    Paga(QStringLiteral("20"));
    FormaPagamento* f = AbreTermos();
    ASSERT_TRUE(f);
    const QPoint meioCaixa = caixa->frameGeometry().center();
    const QPoint meioTermos = f->frameGeometry().center();
    EXPECT_LE((meioCaixa - meioTermos).manhattanLength(), 4) << meioCaixa.x() << "," << meioCaixa.y() << " / "
                                                             << meioTermos.x() << "," << meioTermos.y();
    EXPECT_GE(f->width(), f->fontMetrics().horizontalAdvance(f->windowTitle()));
    EXPECT_FALSE(f->geometry().intersects(caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->geometry().translated(caixa->mapToGlobal(QPoint()))));

    Descarrega<FormaPagamento>();
    Apaga();
    QApplication::setActiveWindow(caixa);
    caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra], Qt::Key_F3);
    ASSERT_TRUE(caixa->Frame[FrenteCaixa::Quadros::ListaProduto]->isVisible());
    for (QLineEdit* b : caixa->TxtBusca) {
        EXPECT_FALSE(b->placeholderText().isEmpty()) << b->objectName().toStdString();
        EXPECT_EQ(b->placeholderText(), b->toolTip());
    }
    Tecla(caixa->TxtBusca[FrenteCaixa::Buscas::BuscaDescricao], QStringLiteral("FONTE\n"));
    ASSERT_EQ(caixa->LBusca->model()->rowCount(), 1);
    EXPECT_EQ(caixa->LBusca->model()->index(0, 1).data().toString(), QStringLiteral("FONTE ATX"));
    EXPECT_GE(caixa->LBusca->columnWidth(1),
              caixa->LBusca->fontMetrics().horizontalAdvance(QStringLiteral("FONTE ATX")));
    EXPECT_GE(caixa->LBusca->columnWidth(1), static_cast<QAbstractItemView*>(caixa->LBusca)->sizeHintForColumn(1));
}

// The lists follow the program's own saves: an order saved at the desk
// shows at the till at once; finalised there, it leaves the list at once.
TEST_F(CaixaNaMao, ListasSeguemAsAcoesDoProprioCaixa)
{
    Entra(QStringLiteral("ADMIN"));
    caixa->TimePedido->stop(); // no refresh but the program's own
    caixa->Botao_Click(FrenteCaixa::Botoes::Pedido);     // "&Pedido"
    OrcamentoPedido* o = SeCarregada<OrcamentoPedido>();
    ASSERT_TRUE(o);
    o->OptPedido[OrcamentoPedido::OpcoesPedido::Venda]->click();
    o->txtBusca[OrcamentoPedido::CaixasBusca::BuscaDescricao]->setText(QStringLiteral("FONTE"));
    o->txtBusca_Enter(OrcamentoPedido::CaixasBusca::BuscaDescricao);
    ASSERT_EQ(o->ModeloLBusca->rowCount(), 1);
    o->LBusca->setCurrentIndex(o->ModeloLBusca->index(0, 0));
    Tecla(o->LBusca, QStringLiteral("\n"));
    Tecla(o->TxtItem[OrcamentoPedido::Itens::Quantidade], QStringLiteral("2\n"));
    Tecla(o->TxtItem[OrcamentoPedido::Itens::ComDesconto], QStringLiteral("\n"));
    o->Botao_Click(OrcamentoPedido::Botoes::Adiciona);
    ASSERT_EQ(o->LProd->topLevelItemCount(), 1);
    EXPECT_EQ(Estoque(702), QStringLiteral("8"));
    o->Botao_Click(OrcamentoPedido::Botoes::SalvaPedido); // "&Salva pedido"
    const qint64 pedido = UltimaNota();
    ASSERT_GT(pedido, 0);
    const auto linhaNaLista = [&] {
        for (int i = 0; i < caixa->LPed->topLevelItemCount(); ++i)
            if (caixa->LPed->topLevelItem(i)->text(1) == QString::number(pedido))
                return i;
        return -1;
    };
    const int linha = linhaNaLista();
    ASSERT_GE(linha, 0) << "the saved order is listed at once";
    EXPECT_EQ(caixa->LPed->topLevelItem(linha)->text(2), QStringLiteral("Pendente"));
    o->Botao_Click(OrcamentoPedido::Botoes::Sair);
    Apaga();
    QApplication::setActiveWindow(caixa);

    caixa->LPed->setCurrentItem(caixa->LPed->topLevelItem(linha));
    caixa->Lped_Click();
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), QStringLiteral("378,50"));
    Paga(QStringLiteral("400"));
    Finaliza();
    EXPECT_EQ(Nota(pedido, "Finalizado").toInt(), -1);
    EXPECT_EQ(linhaNaLista(), -1) << "the finalised order leaves the list at once";
    EXPECT_EQ(Estoque(702), QStringLiteral("8"));
}

// The order desk: the order search and the printed order show what the desk
// stored; cancelling a reopened sale order asks, gives its stock back and
// takes it off the till's list.
TEST_F(CaixaNaMao, BalcaoMostraECancelaOQueGravou)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    Entra(QStringLiteral("ADMIN"));
    caixa->Botao_Click(FrenteCaixa::Botoes::Pedido);
    OrcamentoPedido* o = SeCarregada<OrcamentoPedido>();
    ASSERT_TRUE(o);
    o->OptPedido[OrcamentoPedido::OpcoesPedido::Venda]->click();
    o->txtBusca[OrcamentoPedido::CaixasBusca::BuscaDescricao]->setText(QStringLiteral("CABO"));
    o->txtBusca_Enter(OrcamentoPedido::CaixasBusca::BuscaDescricao);
    ASSERT_EQ(o->ModeloLBusca->rowCount(), 1);
    o->LBusca->setCurrentIndex(o->ModeloLBusca->index(0, 0));
    Tecla(o->LBusca, QStringLiteral("\n"));
    Tecla(o->TxtItem[OrcamentoPedido::Itens::Quantidade], QStringLiteral("3\n"));
    Tecla(o->TxtItem[OrcamentoPedido::Itens::ComDesconto], QStringLiteral("\n"));
    o->Botao_Click(OrcamentoPedido::Botoes::Adiciona);
    o->Botao_Click(OrcamentoPedido::Botoes::SalvaPedido);
    const qint64 pedido = UltimaNota();
    const QString cod = Nota(pedido, "CodPedido");
    EXPECT_EQ(Estoque(701), QStringLiteral("7"));
    EXPECT_EQ(Nota(pedido, "DataPedido"), QStringLiteral("2026/12/14"));

    // The printed order: the day and time it was ordered, what is to pay.
    saida.arquivoPdf = pasta.Arquivo(QStringLiteral("pedido.pdf"));
    o->Botao_Click(OrcamentoPedido::Botoes::Imprime);
    const QString texto = TextoDoPdf(saida.arquivoPdf);
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("Data : 14-12-2026 Hora : 10:15"))) << texto.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Pagar:\\s+35,49")).match(texto).hasMatch()) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Pago :"))) << texto.toStdString();

    // The order search lists it with its date.
    PesquisaPedido* p = PesquisaPedido::Abre(RotaCliente::Origem::Balcao);
    ASSERT_TRUE(p);
    p->OptPedido[PesquisaPedido::OpcoesPedido::PedidoVenda]->click();
    p->txtBusca[PesquisaPedidoDados::Numero]->setText(QString::number(pedido));
    p->txtBusca_Enter(PesquisaPedidoDados::Numero);
    ASSERT_GE(p->Modelo->rowCount(), 1);
    EXPECT_EQ(p->Modelo->index(0, PesquisaPedidoDados::ColData).data().toString(), QStringLiteral("14/12/2026"));
    EXPECT_TRUE(p->Lped->isColumnHidden(PesquisaPedidoDados::ColDataPedido));
    Descarrega<PesquisaPedido>();
    Apaga();

    // Reopened and cancelled: the question, the stock back, off the lists.
    ASSERT_TRUE(o->AbrePedidoOrcamento(cod, QString::number(pedido)));
    EXPECT_EQ(Estoque(701), QStringLiteral("7"));
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Nao};
    o->Botao_Click(OrcamentoPedido::Botoes::CancelaPedido);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Você quer cancelar este pedido ?")});
    EXPECT_EQ(o->LProd->topLevelItemCount(), 1) << "No keeps the order on the screen";
    EXPECT_EQ(Estoque(701), QStringLiteral("7"));
    servicos.respostas = {Resposta::Sim};
    o->Botao_Click(OrcamentoPedido::Botoes::CancelaPedido);
    EXPECT_EQ(o->LProd->topLevelItemCount(), 0);
    EXPECT_EQ(Estoque(701), QStringLiteral("10"));
    EXPECT_EQ(Nota(pedido, "Excluido").toInt(), -1);
    EXPECT_EQ(Nota(pedido, "Finalizado").toInt(), 0);
    for (int i = 0; i < caixa->LPed->topLevelItemCount(); ++i)
        EXPECT_NE(caixa->LPed->topLevelItem(i)->text(1), QString::number(pedido));
}

// The till's CPF/CNPJ box: a number registered from the lookup's "Sim"
// whose check digits are wrong takes the customer register with it; a right
// one stays on the sale as the box shows it.
TEST_F(CaixaNaMao, CpfErradoFechaOCadastroAberto)
{
    Entra(QStringLiteral("ADMIN"));
    caixa->TxtCPFCNPJ->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(caixa->TxtCPFCNPJ, QStringLiteral("12345678900"));
    servicos.respostas = {Resposta::Sim};
    QTest::keyClick(caixa->TxtCPFCNPJ, Qt::Key_Return);
    QApplication::setActiveWindow(caixa);
    Apaga();
    EXPECT_TRUE(Mensagens().contains(QStringLiteral("CPF com DV incorreto !!!"))) << Mensagens().join(" | ").toStdString();
    EXPECT_FALSE(Carregada<ClienteCaixa>());
    EXPECT_EQ(caixa->Venda().cliente.CnpjCpfClientePedido, QString());

    servicos.mensagens.clear();
    caixa->TxtCPFCNPJ->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(caixa->TxtCPFCNPJ, QStringLiteral("11144477735"));
    servicos.respostas = {Resposta::Sim};
    QTest::keyClick(caixa->TxtCPFCNPJ, Qt::Key_Return);
    QApplication::setActiveWindow(caixa);
    Apaga();
    EXPECT_TRUE(Carregada<ClienteCaixa>());
    EXPECT_EQ(caixa->TxtCPFCNPJ->text(), QStringLiteral("111-444-777/35"));
    EXPECT_EQ(caixa->Venda().cliente.CnpjCpfClientePedido, QStringLiteral("111-444-777/35"));
}

// The fiscal coupon of a sale on the printer the settings name (here the
// simulated one): each call's code kept, the status checked once.
TEST_F(CaixaNaMao, CupomFiscalNaImpressoraSimulada)
{
    auto* simulada = dynamic_cast<ImpressoraFiscalSimulada*>(&ImpressoraFiscalAtual());
    ASSERT_TRUE(simulada) << "[Fiscal] Impressora=Simulada installs the simulated printer";
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoCabo);
    Escaneia(CodigoFonte);
    servicos.mensagens.clear();
    EXPECT_EQ(caixa->EmiteCupomFiscal(), 1);
    EXPECT_EQ(simulada->chamadas, (QList<QString>{"AbreCupom", "VendeItem 701", "VendeItem 702",
                                                  "FechaCupom Dinheiro", "RetornoImpressora"}));
    EXPECT_TRUE(servicos.mensagens.empty());

    // Paper running out: the operator is told, under the routine's title.
    simulada->chamadas.clear();
    simulada->st1 = 64;
    caixa->EmiteCupomFiscal();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].titulo, QStringLiteral("Emissão de Cupom Fiscal"));
    EXPECT_TRUE(servicos.mensagens[0].texto.contains(QStringLiteral("Pouco Papel")));
    // A closing refused: its code is what is reported.
    servicos.mensagens.clear();
    simulada->st1 = 0;
    simulada->codigos = {1, 1, 1, -5};
    EXPECT_EQ(caixa->EmiteCupomFiscal(), -5);
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, QStringLiteral("Erro ao abrir a porta de comunicação."));
}

// A sale at the till never takes over the order just saved at the desk: it
// gets a number of its own, the order keeps its line and its stock, and
// stays pending. The same after a pending order was opened and released.
TEST_F(CaixaNaMao, VendaNuncaTomaOPedidoDoBalcao)
{
    Entra(QStringLiteral("ADMIN"));
    const qint64 pedido = PedidoNoBalcao(QStringLiteral("FONTE"), QStringLiteral("1"));
    ASSERT_GT(pedido, 0);
    EXPECT_EQ(Estoque(702), QStringLiteral("9"));
    caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->setFocus(Qt::MouseFocusReason);
    Escaneia(CodigoCabo); // the sale starts by Enter
    Paga(QStringLiteral("200"));
    Finaliza();
    const qint64 venda = UltimaNota();
    EXPECT_NE(venda, pedido);
    EXPECT_EQ(Nota(venda, "Finalizado").toInt(), -1);
    EXPECT_EQ(Nota(pedido, "Finalizado").toInt(), 0) << "the desk's order stays pending";
    EXPECT_EQ(ItensDoPedido(pedido), 1);
    EXPECT_EQ(ItensDoPedido(venda), 1);
    EXPECT_EQ(Estoque(702), QStringLiteral("9"));
    EXPECT_EQ(Estoque(701), QStringLiteral("9"));
    bool listado = false;
    for (int i = 0; i < caixa->LPed->topLevelItemCount(); ++i)
        listado = listado || caixa->LPed->topLevelItem(i)->text(1) == QString::number(pedido);
    EXPECT_TRUE(listado);

    // The pending order opened, released, then a new scanned sale: again a
    // number of its own.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); // "Liber&a"
    for (int i = 0; i < caixa->LPed->topLevelItemCount(); ++i)
        if (caixa->LPed->topLevelItem(i)->text(1) == QString::number(pedido))
            caixa->LPed->setCurrentItem(caixa->LPed->topLevelItem(i));
    caixa->Lped_Click();
    ASSERT_EQ(caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), QStringLiteral("Liber&a"));
    caixa->Botao_Click(FrenteCaixa::Botoes::InicioVenda);
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
    Escaneia(CodigoCabo);
    Paga(QStringLiteral("20"));
    Finaliza();
    EXPECT_GT(UltimaNota(), venda);
    EXPECT_EQ(Nota(pedido, "Finalizado").toInt(), 0);
    EXPECT_EQ(ItensDoPedido(pedido), 1);
    EXPECT_EQ(Estoque(702), QStringLiteral("9"));
}

// "Liber&a" after a pending order was opened and one more item scanned:
// the cashier is asked; No keeps everything, Yes gives the extra item's
// stock back and leaves the order as stored.
TEST_F(CaixaNaMao, LiberaDevolveOQueNuncaFoiSalvo)
{
    Entra(QStringLiteral("ADMIN"));
    const qint64 pedido = PedidoNoBalcao(QStringLiteral("FONTE"), QStringLiteral("2"));
    EXPECT_EQ(Estoque(702), QStringLiteral("8"));
    for (int i = 0; i < caixa->LPed->topLevelItemCount(); ++i)
        if (caixa->LPed->topLevelItem(i)->text(1) == QString::number(pedido))
            caixa->LPed->setCurrentItem(caixa->LPed->topLevelItem(i));
    caixa->Lped_Click();
    caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->setFocus(Qt::MouseFocusReason);
    Escaneia(CodigoCabo);
    ASSERT_EQ(caixa->LProd->topLevelItemCount(), 2);
    EXPECT_EQ(Estoque(701), QStringLiteral("9"));

    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Nao};
    caixa->Botao_Click(FrenteCaixa::Botoes::InicioVenda);
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].titulo, QStringLiteral("Liberar caixa"));
    EXPECT_EQ(caixa->LProd->topLevelItemCount(), 2);
    EXPECT_EQ(Estoque(701), QStringLiteral("9"));

    servicos.respostas = {Resposta::Sim};
    caixa->Botao_Click(FrenteCaixa::Botoes::InicioVenda);
    EXPECT_EQ(caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), QStringLiteral("I&nicia venda"));
    EXPECT_EQ(Estoque(701), QStringLiteral("10")) << "the unsaved item's stock is back";
    EXPECT_EQ(Estoque(702), QStringLiteral("8")) << "the stored order keeps its own";
    EXPECT_EQ(ItensDoPedido(pedido), 1);
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM CaixaVendaAberta")).toInt(), 0);
}

// After each step the focus is where the next scan belongs; a failed scan
// stays selected, so the next one replaces it; a bar code read into the
// amount paid is a scan, not an amount.
TEST_F(CaixaNaMao, CadaLeituraChegaAoItem)
{
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoFonte);
    // A new price: Enter in "Por:", then the next scan.
    QTreeWidgetItem* fonte = caixa->LProd->topLevelItem(0);
    QTest::mouseClick(caixa->LProd->viewport(), Qt::LeftButton, {}, caixa->LProd->visualItemRect(fonte).center());
    ASSERT_EQ(QApplication::focusWidget(), caixa->TxtValor[FrenteCaixa::Valores::PrecoPor]);
    Tecla(caixa->TxtValor[FrenteCaixa::Valores::PrecoPor], QStringLiteral("170\n"));
    Escaneia(CodigoCabo);
    ASSERT_EQ(caixa->LProd->topLevelItemCount(), 2);
    for (QLineEdit* soma : caixa->Text2)
        EXPECT_EQ(soma->focusPolicy(), Qt::NoFocus);

    // The sale discount: Enter, then the next scan.
    caixa->TxtValor[FrenteCaixa::Valores::ValorDescontoGeral]->parentWidget()->show();
    caixa->TxtValor[FrenteCaixa::Valores::ValorDescontoGeral]->setFocus(Qt::MouseFocusReason);
    Tecla(caixa->TxtValor[FrenteCaixa::Valores::ValorDescontoGeral], QStringLiteral("1\n"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorDesconto]->text(), QStringLiteral("1,00"));

    // A code nobody has: said, left selected; the next scan replaces it.
    servicos.mensagens.clear();
    Escaneia("7890000099999");
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Produto não encontrado")});
    EXPECT_EQ(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->selectedText(), QStringLiteral("7890000099999"));
    Escaneia(CodigoCabo);
    EXPECT_EQ(caixa->LProd->topLevelItem(1)->text(2), QStringLiteral("2"));
    EXPECT_EQ(Estoque(701), QStringLiteral("8"));

    // A bar code read while the amount paid has the focus.
    Paga(QString());
    Tecla(caixa->TxtValor[FrenteCaixa::Valores::ValorPago], QString::fromLatin1(CodigoCabo) + QLatin1Char('\n'));
    EXPECT_EQ(caixa->LProd->topLevelItem(1)->text(2), QStringLiteral("3"));
    EXPECT_EQ(Estoque(701), QStringLiteral("7"));
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);

    // F1 from the amount paid after the finalisation: the next scan starts a
    // sale of its own.
    Paga(QStringLiteral("300"));
    Finaliza();
    QTest::keyClick(caixa->TxtValor[FrenteCaixa::Valores::ValorPago], Qt::Key_F1);
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
    Escaneia(CodigoCabo);
    EXPECT_EQ(caixa->LProd->topLevelItemCount(), 1);
}

// The product chosen in the till's search is the product sold.
TEST_F(CaixaNaMao, BuscaVendeOProdutoEscolhido)
{
    Entra(QStringLiteral("ADMIN"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    Tecla(caixa->TxtBusca[FrenteCaixa::Buscas::BuscaDescricao], QStringLiteral("O\n"));
    ASSERT_EQ(caixa->LBusca->model()->rowCount(), 2);
    const int fonte = caixa->LBusca->model()->index(0, 1).data().toString() == QStringLiteral("FONTE ATX") ? 0 : 1;
    caixa->LBusca->setCurrentIndex(caixa->LBusca->model()->index(fonte, 0));
    Tecla(caixa->TxtBusca[FrenteCaixa::Buscas::BuscaQuantidade], QStringLiteral("2\n"));
    ASSERT_EQ(caixa->LProd->topLevelItemCount(), 1);
    EXPECT_EQ(caixa->LProd->topLevelItem(0)->text(1), QStringLiteral("FONTE ATX"));
    EXPECT_EQ(Estoque(702), QStringLiteral("8"));
    EXPECT_EQ(Estoque(701), QStringLiteral("10"));
}

// A surcharge sale: the paper names it, prints the amount to pay and the
// change; the next sale starts from the shop's defaults.
TEST_F(CaixaNaMao, AcrescimoNoPapelEPadraoNaProximaVenda)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoCabo);
    caixa->Frame[FrenteCaixa::Quadros::DescontoVenda]->show();
    caixa->FormaDesconto[FrenteCaixa::Formas::Acrescimo]->click();
    caixa->TipoDesconto[FrenteCaixa::Tipos::Percentual]->click();
    EXPECT_EQ(caixa->Frame[FrenteCaixa::Quadros::Desconto]->title(), QStringLiteral("&Acrécimo:"));
    caixa->TxtValor[FrenteCaixa::Valores::ValorDescontoGeral]->setFocus(Qt::MouseFocusReason);
    Tecla(caixa->TxtValor[FrenteCaixa::Valores::ValorDescontoGeral], QStringLiteral("10\n"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), QStringLiteral("13,01"));
    Paga(QStringLiteral("15"));
    Finaliza();
    const qint64 venda = UltimaNota();
    EXPECT_EQ(Nota(venda, "AcrescimoDesconto").toInt(), -1);
    const QString texto = ReciboEmPdf(QStringLiteral("acrescimo.pdf"));
    const auto tem = [&](const QString& padrao) { return QRegularExpression(padrao).match(texto).hasMatch(); };
    EXPECT_TRUE(tem(QStringLiteral("Total :\\s+11,83"))) << texto.toStdString();
    EXPECT_TRUE(tem(QStringLiteral("Acréscimo :\\s+1,18"))) << texto.toStdString();
    EXPECT_FALSE(tem(QStringLiteral("Desconto :"))) << texto.toStdString();
    EXPECT_TRUE(tem(QStringLiteral("A pagar :\\s+13,01"))) << texto.toStdString();
    EXPECT_TRUE(tem(QStringLiteral("Pago :\\s+15,00"))) << texto.toStdString();
    EXPECT_TRUE(tem(QStringLiteral("Troco :\\s+1,99"))) << texto.toStdString();

    caixa->Botao_Click(FrenteCaixa::Botoes::InicioVenda); // "Liber&a"
    EXPECT_TRUE(caixa->FormaDesconto[FrenteCaixa::Formas::DescontoForma]->isChecked());
    EXPECT_TRUE(caixa->TipoDesconto[FrenteCaixa::Tipos::Reais]->isChecked());
    EXPECT_EQ(caixa->Frame[FrenteCaixa::Quadros::Desconto]->title(), QStringLiteral("&Desconto:"));
    Escaneia(CodigoCabo);
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), QStringLiteral("11,83"));
}

// A sale in instalments: the paper says what is owed and claims no payment.
TEST_F(CaixaNaMao, VendaAPrazoNaoDizPago)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoFonte);
    caixa->TxtCPFCNPJ->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(caixa->TxtCPFCNPJ, QStringLiteral("52998224725"));
    QTest::keyClick(caixa->TxtCPFCNPJ, Qt::Key_Return);
    Paga(QStringLiteral("189,25"));
    Finaliza(QStringLiteral("30/60/90 DIAS"));
    const QString texto = ReciboEmPdf(QStringLiteral("prazo.pdf"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("A pagar :\\s+189,25")).match(texto).hasMatch()) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("30/60/90 DIAS"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Pago :"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Troco :"))) << texto.toStdString();
}

// The payment window with the keyboard alone: Esc closes it as its close
// box does; Enter in the form box goes to "Finaliza", Enter there presses it.
TEST_F(CaixaNaMao, PagamentoSoComOTeclado)
{
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoCabo);
    Paga(QStringLiteral("20"));
    FormaPagamento* f = AbreTermos();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->TxtValor->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(f->CForma, Qt::Key_Escape);
    Apaga();
    EXPECT_FALSE(Carregada<FormaPagamento>());
    EXPECT_EQ(UltimaNota(), 0);

    QApplication::setActiveWindow(caixa);
    f = AbreTermos();
    ASSERT_TRUE(f);
    QApplication::setActiveWindow(f);
    f->CForma->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f->CForma, Qt::Key_Return);
    ASSERT_EQ(f->focusWidget(), f->Botao);
    QTest::keyClick(f->Botao, Qt::Key_Return);
    Apaga();
    const qint64 venda = UltimaNota();
    ASSERT_GT(venda, 0);
    EXPECT_EQ(Nota(venda, "Finalizado").toInt(), -1);
    EXPECT_EQ(Nota(venda, "FormaPagamento"), QStringLiteral("DINHEIRO-VISTA"));
}

// At the desk: after "&Adiciona" the emptied price box can always be left.
TEST_F(CaixaNaMao, BalcaoDeixaSairDoPrecoVazio)
{
    Entra(QStringLiteral("ADMIN"));
    caixa->Botao_Click(FrenteCaixa::Botoes::Pedido);
    OrcamentoPedido* o = SeCarregada<OrcamentoPedido>();
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->Botao[OrcamentoPedido::Botoes::Imprime]->isEnabled()) << "an empty desk prints nothing";
    o->OptPedido[OrcamentoPedido::OpcoesPedido::Venda]->click();
    o->txtBusca[OrcamentoPedido::CaixasBusca::BuscaDescricao]->setText(QStringLiteral("FONTE"));
    o->txtBusca_Enter(OrcamentoPedido::CaixasBusca::BuscaDescricao);
    o->LBusca->setCurrentIndex(o->ModeloLBusca->index(0, 0));
    Tecla(o->LBusca, QStringLiteral("\n"));
    Tecla(o->TxtItem[OrcamentoPedido::Itens::Quantidade], QStringLiteral("1\n"));
    Tecla(o->TxtItem[OrcamentoPedido::Itens::ComDesconto], QStringLiteral("\n"));
    o->Botao_Click(OrcamentoPedido::Botoes::Adiciona);
    ASSERT_EQ(o->LProd->topLevelItemCount(), 1);
    servicos.mensagens.clear();
    o->TxtItem[OrcamentoPedido::Itens::ComDesconto]->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(o->TxtItem[OrcamentoPedido::Itens::ComDesconto], Qt::Key_Tab);
    EXPECT_FALSE(Mensagens().contains(QStringLiteral("Valor desconto não pode ser menor que o valor minímo de venda")))
        << Mensagens().join(" | ").toStdString();
    EXPECT_NE(QApplication::focusWidget(), o->TxtItem[OrcamentoPedido::Itens::ComDesconto]);
    o->Botao_Click(OrcamentoPedido::Botoes::SalvaPedido);
    EXPECT_TRUE(o->Botao[OrcamentoPedido::Botoes::Imprime]->isEnabled());
    EXPECT_EQ(Nota(UltimaNota(), "HoraPedido"), QStringLiteral("10:15"));
}

// "Acesso Negado" closes by itself and the cashier stays where they were.
TEST_F(CaixaNaMao, AcessoNegadoDeixaOCaixaOndeEstava)
{
    Entra(QStringLiteral("ESTOQUISTA"));
    Escaneia(CodigoCabo);
    Negado* n = SeCarregada<Negado>();
    ASSERT_TRUE(n);
    n->Timerad_Timer();
    Apaga();
    EXPECT_FALSE(Carregada<LoginCaixa>());
    EXPECT_EQ(Variaveis::UsuarioLogado, QStringLiteral("ESTOQUISTA"));
    EXPECT_EQ(Estoque(701), QStringLiteral("10"));
}

// Two tills on one computer, each from its own folder, keep apart open
// sales: one's items never come back on the other.
TEST_F(CaixaNaMao, DoisCaixasNoMesmoComputador)
{
    const QString um = NomeDoCaixa();
    DefinePastaPrograma(pasta.Arquivo(QStringLiteral("caixa2")));
    const QString dois = NomeDoCaixa();
    DefinePastaPrograma(pasta.Caminho());
    ASSERT_NE(um, dois);
    DadosVendaBanco primeiro(banco, um), segundo(banco, dois);
    const ProdutoVenda cabo = *primeiro.BuscaCodigoBarras(QString::fromLatin1(CodigoCabo));
    primeiro.TiraEstoque(cabo, 1000, {cabo.Linha(QStringLiteral("1"))}, VendaAtual());
    EXPECT_TRUE(primeiro.LeVendaAberta());
    EXPECT_FALSE(segundo.LeVendaAberta());
    const ProdutoVenda fonte = *segundo.BuscaCodigoBarras(QString::fromLatin1(CodigoFonte));
    segundo.TiraEstoque(fonte, 1000, {fonte.Linha(QStringLiteral("1"))}, VendaAtual());
    ASSERT_TRUE(primeiro.LeVendaAberta());
    ASSERT_EQ(primeiro.LeVendaAberta()->linhas.size(), 1);
    EXPECT_EQ(primeiro.LeVendaAberta()->linhas[0][ColCodigo], QStringLiteral("701"));
    // The till started again finds its own sale and cancels it.
    servicos.respostas = {Resposta::Nao};
    caixa->Ciclo().RetomaVendaAberta();
    EXPECT_EQ(Estoque(701), QStringLiteral("10"));
    EXPECT_EQ(Estoque(702), QStringLiteral("9")) << "the other till's sale is not this one's";
}

} // namespace

} // namespace apps
