// A day at the till of the point-of-sale program as shipped: the program set
// up and its cashier window opened as its main() does, the login, a sale by
// bar code with a sale discount finalised and its receipt, and a quote of the
// order desk for a customer turned into a sale order and finalised at the
// till in two instalments; the stored sale, stock and money checked after
// each step.

#include "apps/ProgramaKasslo.h"
#include "nucleo/Ini.h"
#include "orderdesk/OrcamentoPedido.h"
#include "platform/Janelas.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "pos/FormaPagamento.h"
#include "pos/FrenteCaixa.h"
#include "pos/LoginCaixa.h"
#include "apps/tests/LojaAmostra.h"
#include "apps/tests/SaidaKasslo.h"
#include "schema/testes/BancoLoja.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>
#include "apps/EspacoNomes.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace apps {

namespace {

class DiaCaixa : public LojaKasslo {
protected:
    void SetUp() override
    {
        PreparaLoja();
        InsereControleRemoto();
        Insere(QStringLiteral("Cliente"), {{"CodCliente", "1"}, {"NomeCliente", "MARIA DAS DORES"},
                                           {"CnpjCpf", "52998224725"}, {"Telefone", "1133334444"}, {"Excluidos", 0}});

        // What main() does.
        AbreCaixa();
        // Qt's own texts (standard buttons) in Portuguese.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    }

    // A column of the sale's movement row (the payment form is kept there).
    QString Movimento(qint64 numero, const char* coluna)
    {
        return banco
            .Valor(QStringLiteral("SELECT %1 FROM Movimento WHERE CodVenda = ?").arg(QLatin1String(coluna)),
                   {QString::number(numero)})
            .toString();
    }

    // --- the steps --------------------------------------------------------
public:

    // The cashier's login from "Usuá&rio".
    void Login()
    {
        EntraNoKasslo(sessao, caixa, QStringLiteral("ADMIN"));
        if (HasFatalFailure())
            return;
        EXPECT_EQ(caixa->txtInfo[FrenteCaixa::Informacoes::Usuario]->text(), QStringLiteral("ADMIN"));
        EXPECT_FALSE(Carregada<LoginCaixa>());
    }

    // A sale: two remote controls by bar code, 5,00 off the sale, 50,00
    // paid; the amount to pay and the change follow the discount.
    void VendeComDesconto()
    {
        caixa->InicioVenda();
        ASSERT_EQ(caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), QStringLiteral("Cance&la"));
        Tecla(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra], QStringLiteral("7891234567895\n"));
        Tecla(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra], QStringLiteral("7891234567895\n"));
        EXPECT_EQ(Estoque(), QStringLiteral("8"));
        EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::Total]->text(), QStringLiteral("50,00"));
        caixa->FormaDesconto[FrenteCaixa::Formas::DescontoForma]->click(); // a discount
        caixa->TipoDesconto[FrenteCaixa::Tipos::Reais]->click();  // in money
        caixa->TxtValor[FrenteCaixa::Valores::ValorDescontoGeral]->setText(QStringLiteral("5"));
        EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorDesconto]->text(), QStringLiteral("5,00"));
        EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), QStringLiteral("45,00"));
        caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->setText(QStringLiteral("50,00"));
        EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), QStringLiteral("5,00"));
    }

    // "&Finaliza": the payment terms, a form chosen and confirmed.
    void Finaliza(const QString& forma)
    {
        caixa->Finaliza();
        FormaPagamento* f = SeCarregada<FormaPagamento>();
        ASSERT_TRUE(f);
        f->CForma->setCurrentText(forma);
        f->CForma_Click();
        f->Finaliza();
        Apaga();
    }
    void FinalizaEmDinheiro() { Finaliza(QStringLiteral("DINHEIRO-VISTA")); }

    void VendaFinalizada()
    {
        numeroVenda = UltimaNota();
        ASSERT_GT(numeroVenda, 0);
        EXPECT_EQ(Nota(numeroVenda, "Finalizado").toInt(), -1);
        EXPECT_EQ(Nota(numeroVenda, "Orcamento").toInt(), 0);
        EXPECT_EQ(Movimento(numeroVenda, "Pagamento"), QStringLiteral("DINHEIRO-VISTA"));
        EXPECT_EQ(Nota(numeroVenda, "ValorTotal"), QStringLiteral("50,00"));
        EXPECT_EQ(Nota(numeroVenda, "ValorPago"), QStringLiteral("50,00"));
        EXPECT_EQ(Nota(numeroVenda, "NomeCaixa"), QStringLiteral("ADMIN"));
        EXPECT_EQ(Conta(QStringLiteral("CadastroPecasNota"), QStringLiteral("NumeroPedido = ?"), {numeroVenda}), 1);
        EXPECT_EQ(Conta(QStringLiteral("Movimento"), QStringLiteral("CodVenda = ?"), {QString::number(numeroVenda)}), 1);
        EXPECT_EQ(Estoque(), QStringLiteral("8")) << "finalising moves no stock again";
        // The till waits to be released for the next customer.
        EXPECT_EQ(caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), QStringLiteral("Liber&a"));
    }

    // What the finished sale stores of its discount.
    void DescontoDaVendaGravado()
    {
        EXPECT_EQ(Nota(numeroVenda, "ValorDesconto"), QStringLiteral("5,00"));
        EXPECT_EQ(Nota(numeroVenda, "ValorPagar"), QStringLiteral("45,00"));
        EXPECT_EQ(Nota(numeroVenda, "ValorTroco"), QStringLiteral("5,00"));
        EXPECT_EQ(Movimento(numeroVenda, "ValorPagar"), QStringLiteral("45,00"));
    }

    // The receipt of the finished sale ("I&mprimir").
    void ImprimeRecibo()
    {
        const size_t antes = saida.documentos.size();
        caixa->Imprimir();
        ASSERT_EQ(saida.documentos.size(), antes + 1) << Textos().join(" | ").toStdString();
        const GravacaoImpressao& doc = *saida.documentos.back();
        EXPECT_TRUE(doc.Terminado());
        const QStringList t = doc.Textos();
        EXPECT_TRUE(t.contains(QStringLiteral("Pedido : %1").arg(numeroVenda))) << t.join(" | ").toStdString();
        EXPECT_TRUE(t.join(QLatin1Char(' ')).contains(QStringLiteral("CONTROLE REMOTO UNIVERSAL")));
        EXPECT_TRUE(t.contains(QStringLiteral("Pago :")));
    }

    // The order desk from "&Pedido": a quote of three remote controls found
    // by description, saved; it holds no stock.
    void OrcamentoNoBalcao()
    {
        caixa->InicioVenda(); // "Liber&a"
        EXPECT_EQ(caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), QStringLiteral("I&nicia venda"));
        caixa->Pedido();
        OrcamentoPedido* o = SeCarregada<OrcamentoPedido>();
        ASSERT_TRUE(o);
        o->OptPedido[OrcamentoPedido::OpcoesPedido::Orcamento]->click();
        // The customer by CPF.
        o->TxtCPFCNPJ->setText(QStringLiteral("52998224725"));
        o->TxtCPFCNPJ_Enter();
        EXPECT_EQ(o->Ciclo().Pedido().cliente.NomeClientePedido, QStringLiteral("MARIA DAS DORES"));
        o->txtBusca[OrcamentoPedido::CaixasBusca::BuscaDescricao]->setText(QStringLiteral("CONTROLE"));
        o->txtBusca_Enter(OrcamentoPedido::CaixasBusca::BuscaDescricao);
        ASSERT_EQ(o->ModeloLBusca->rowCount(), 1);
        // As the seller does it: Enter on the result, the quantity, Enter on
        // the price with discount (it starts at the unit price), "&Adiciona".
        o->LBusca->setCurrentIndex(o->ModeloLBusca->index(0, 0));
        Tecla(o->LBusca, QStringLiteral("\n"));
        EXPECT_EQ(o->TxtItem[OrcamentoPedido::Itens::DescricaoItem]->text(), QStringLiteral("CONTROLE REMOTO UNIVERSAL"));
        EXPECT_EQ(o->TxtItem[OrcamentoPedido::Itens::Unitario]->text(), QStringLiteral("25,00"));
        EXPECT_EQ(o->TxtItem[OrcamentoPedido::Itens::ComDesconto]->text(), QStringLiteral("25,00"));
        Tecla(o->TxtItem[OrcamentoPedido::Itens::Quantidade], QStringLiteral("3\n"));
        Tecla(o->TxtItem[OrcamentoPedido::Itens::ComDesconto], QStringLiteral("\n"));
        EXPECT_EQ(o->TxtItem[OrcamentoPedido::Itens::ComDesconto]->text(), QStringLiteral("25,00"));
        o->Adiciona();
        ASSERT_EQ(o->LProd->model()->rowCount(), 1);
        EXPECT_EQ(o->TxtValor[OrcamentoPedido::Valores::Total]->text(), QStringLiteral("75,00"));
        EXPECT_EQ(Estoque(), QStringLiteral("8")) << "a quote holds no stock";
        o->SalvaPedido();
        numeroOrcamento = UltimaNota();
        ASSERT_GT(numeroOrcamento, numeroVenda);
        EXPECT_EQ(Nota(numeroOrcamento, "Orcamento").toInt(), -1);
        EXPECT_EQ(Nota(numeroOrcamento, "Finalizado").toInt(), 0);
        EXPECT_EQ(Nota(numeroOrcamento, "ValorPagar"), QStringLiteral("75,00"));
        EXPECT_EQ(Nota(numeroOrcamento, "NomeCliente"), QStringLiteral("MARIA DAS DORES"));
        EXPECT_EQ(Conta(QStringLiteral("CadastroPecasNota"), QStringLiteral("NumeroPedido = ?"), {numeroOrcamento}), 1);
    }

    // The quote switched to a sale order and saved: it takes its stock and
    // goes to the cashier's list of pending orders.
    void OrcamentoViraVenda()
    {
        OrcamentoPedido* o = SeCarregada<OrcamentoPedido>();
        ASSERT_TRUE(o);
        o->OptPedido[OrcamentoPedido::OpcoesPedido::Venda]->click();
        EXPECT_EQ(Estoque(), QStringLiteral("5"));
        o->SalvaPedido();
        EXPECT_EQ(UltimaNota(), numeroOrcamento) << "the same order, no second header";
        EXPECT_EQ(Nota(numeroOrcamento, "Orcamento").toInt(), 0);
        o->Sair();
        Apaga();
        EXPECT_FALSE(Carregada<OrcamentoPedido>());
    }

    // The till lists it, opens it and finalises it in two instalments: the
    // receivables written, no stock moved again.
    void FinalizaPedidoNoCaixa()
    {
        caixa->ListaPedidosPendentes();
        int linha = -1;
        for (int i = 0; i < caixa->LPed->topLevelItemCount(); ++i)
            if (caixa->LPed->topLevelItem(i)->text(1) == QString::number(numeroOrcamento))
                linha = i;
        ASSERT_GE(linha, 0);
        caixa->LPed->setCurrentItem(caixa->LPed->topLevelItem(linha));
        caixa->Lped_Click();
        EXPECT_EQ(caixa->Venda().numeroPedido, QString::number(numeroOrcamento));
        EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), QStringLiteral("75,00"));
        // Nothing handed over now: the instalments take the whole.
        caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->setText(QStringLiteral("0,00"));
        Finaliza(QStringLiteral("30/60 DIAS"));
        EXPECT_EQ(Nota(numeroOrcamento, "Finalizado").toInt(), -1);
        EXPECT_EQ(Nota(numeroOrcamento, "ValorPago"), QStringLiteral("0,00"));
        EXPECT_EQ(Nota(numeroOrcamento, "ValorTroco"), QStringLiteral("0,00"));
        EXPECT_EQ(Movimento(numeroOrcamento, "Pagamento"), QStringLiteral("30/60 DIAS"));
        QStringList parcelas;
        auto q = banco.Executa(QStringLiteral("SELECT NumeroParcela, ValorParcela, DataVencimento, NomeCliente, "
                                              "TipoVenda FROM ContasReceber WHERE CodVenda = ? ORDER BY DataVencimento NULLS FIRST"),
                               {QString::number(numeroOrcamento)});
        while (q.next())
            parcelas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(3).toString(), q.value(4).toString()}.join(QLatin1Char('|'));
        EXPECT_EQ(parcelas, (QStringList{"1 de 2|37,50|2027/01/14|MARIA DAS DORES|Venda",
                                         "2 de 2|37,50|2027/02/14|MARIA DAS DORES|Venda"}));
        EXPECT_EQ(Conta(QStringLiteral("Movimento"), QStringLiteral("CodVenda = ?"), {QString::number(numeroOrcamento)}),
                  1);
        EXPECT_EQ(Estoque(), QStringLiteral("5"));
        EXPECT_EQ(Conta(QStringLiteral("CadastroNotaFiscal")), 2);
    }

    qint64 numeroVenda = 0;
    qint64 numeroOrcamento = 0;
};

TEST_F(DiaCaixa, UmDiaNoCaixa)
{
    const std::pair<const char*, void (DiaCaixa::*)()> passos[] = {
        {"login", &DiaCaixa::Login},
        {"sale with a discount", &DiaCaixa::VendeComDesconto},
        {"finalised", &DiaCaixa::FinalizaEmDinheiro},
        {"stored", &DiaCaixa::VendaFinalizada},
        {"receipt", &DiaCaixa::ImprimeRecibo},
        {"quote at the order desk", &DiaCaixa::OrcamentoNoBalcao},
        {"quote turned into a sale order", &DiaCaixa::OrcamentoViraVenda},
        {"finalised at the till", &DiaCaixa::FinalizaPedidoNoCaixa},
    };
    for (const auto& [nome, passo] : passos) {
        SCOPED_TRACE(nome);
        (this->*passo)();
        ASSERT_FALSE(HasFatalFailure()) << "the day stopped at: " << nome;
    }
}

// The sale discount survives "&Finaliza": the stored sale and its movement
// charge the discounted amount.
TEST_F(DiaCaixa, VendaFinalizadaGuardaODesconto)
{
    Login();
    VendeComDesconto();
    FinalizaEmDinheiro();
    VendaFinalizada();
    DescontoDaVendaGravado();
}

} // namespace

} // namespace apps
