// The order desk window, headless: its start-up, a search typed and chosen
// with the keyboard, a line added, the close check, and the value boxes.
#include "orderdesk/OrcamentoPedido.h"
#include "orderdesk/tests/BancoPedido.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"

#include <QApplication>
#include <QKeyEvent>
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

namespace {

class Janela : public BancoPedido {
protected:
    void SetUp() override
    {
        BancoPedido::SetUp();
        NovoProduto({101, 78910, "PRODUTO A", "10", "10,00", 0, "PECAS", "MARCA X"});
        NovoProduto({102, 78920, "PRODUTO B", "5", "20,00", -1, "PECAS", "MARCA X"});
    }
    void TearDown() override
    {
        Janelas::DescarregaTodas();
        Apaga();
        OrcamentoPedido::ganchos() = {};
        BancoPedido::TearDown();
    }
    static void Aperta(QWidget* alvo, int tecla, const QString& texto = {})
    {
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(alvo, &e);
    }
};

TEST_F(Janela, PartidaBuscaEAdiciona)
{
    OrcamentoPedido* j = platform::Janela<OrcamentoPedido>();
    EXPECT_EQ(j->windowTitle(), "Lista de pedido venda ou  orçamento");
    EXPECT_EQ(j->TxtCodPedido->text(), "0000000");
    EXPECT_EQ(j->TxtValor[0]->text(), "0,00");
    for (int i = 0; i <= 5; ++i)
        EXPECT_FALSE(j->Botao[i]->isEnabled()) << i;
    EXPECT_FALSE(j->Botao[9]->isEnabled());
    EXPECT_EQ(j->findChild<QPushButton*>("Botao(9)")->text(), "Abre pesqsuisa");

    j->OptPedido[0]->click();
    EXPECT_EQ(VariaveisCaixa::PedidoFinalizado, "False");
    EXPECT_FALSE(j->OptPedido[0]->isEnabled());
    EXPECT_TRUE(j->OptPedido[1]->isEnabled());
    EXPECT_TRUE(j->Botao[5]->isEnabled());

    // The department box: its option marked, "pecas" found (the deleted
    // product left out), chosen with Enter.
    Foco(j->txtBusca[2], QEvent::FocusIn);
    EXPECT_TRUE(j->OptBusca[3]->isChecked());
    j->txtBusca[2]->setText("pecas");
    Aperta(j->txtBusca[2], Qt::Key_Return);
    ASSERT_EQ(j->ModeloLBusca->rowCount(), 1);
    EXPECT_TRUE(j->LBusca->isEnabled());
    EXPECT_EQ(j->ModeloLBusca->index(0, BusDescricao).data().toString(), "PRODUTO A");
    Aperta(j->LBusca, Qt::Key_A, "a"); // dropped
    EXPECT_TRUE(j->TxtItem[1]->text().isEmpty());
    Aperta(j->LBusca, Qt::Key_Return);
    EXPECT_EQ(j->TxtItem[0]->text(), "78910");
    EXPECT_EQ(j->TxtItem[1]->text(), "PRODUTO A");
    EXPECT_EQ(j->TxtItem[2]->text(), "10,00");
    EXPECT_TRUE(j->Botao[0]->isEnabled());

    j->TxtItem[3]->setText("4");
    j->Botao[0]->click();
    ASSERT_EQ(j->LProd->topLevelItemCount(), 1);
    EXPECT_EQ(j->LProd->topLevelItem(0)->text(ColQt), "4");
    EXPECT_EQ(j->TxtValor[0]->text(), "40,00");
    EXPECT_EQ(j->TxtValor[2]->text(), "40,00");
    EXPECT_EQ(Estoque(101), "6");
    EXPECT_TRUE(j->TxtItem[1]->text().isEmpty());

    // The line into the editor: change and remove on, add off.
    j->LProd->setCurrentItem(j->LProd->topLevelItem(0));
    j->LProd_Click();
    EXPECT_EQ(j->TxtItem[3]->text(), "4");
    EXPECT_EQ(j->TxtItem[5]->text(), "40,00");
    EXPECT_TRUE(j->Botao[1]->isEnabled());
    EXPECT_FALSE(j->Botao[0]->isEnabled());

    // Closing with an unsaved line is refused; after cancelling it closes.
    EXPECT_FALSE(j->close());
    EXPECT_EQ(servicos.mensagens.back().titulo, "Pedido em andamento");
    j->Botao[4]->click();
    EXPECT_EQ(Estoque(101), "10");
    EXPECT_EQ(j->LProd->topLevelItemCount(), 0);
    EXPECT_EQ(j->TxtCodPedido->text(), "----------");
    EXPECT_TRUE(j->close());
}

TEST_F(Janela, DescontoZeroDoProdutoVendePeloPrecoUnitario)
{
    // Products whose discounted price is stored as 0,00 (the register's
    // default), a real one, or none; a minimum price above zero.
    struct Caso { qint64 codigo; int ean; const char* desconto; const char* comDesconto; const char* total; };
    const Caso casos[] = {{201, 79010, "0,00", "10,00", "20,00"},
                          {202, 79020, "8,50", "8,50", "17,00"},
                          {203, 79030, "", "10,00", "20,00"}};
    for (const Caso& c : casos) {
        NovoProduto({c.codigo, c.ean, QStringLiteral("PRODUTO %1").arg(c.codigo), "10", "10,00", 0, "PECAS", "MARCA X", "5,00"});
        if (*c.desconto)
            banco.Executa("UPDATE Produto SET ValorDesconto = ? WHERE CodPeca = ?", {c.desconto, c.codigo});
    }
    OrcamentoPedido* j = platform::Janela<OrcamentoPedido>();
    j->OptPedido[0]->click();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.desconto);
        servicos.mensagens.clear();
        Foco(j->txtBusca[0], QEvent::FocusIn);
        j->txtBusca[0]->setText(QString::number(c.ean));
        Aperta(j->txtBusca[0], Qt::Key_Return);
        ASSERT_EQ(j->ModeloLBusca->rowCount(), 1);
        Aperta(j->LBusca, Qt::Key_Return);
        EXPECT_EQ(j->TxtItem[4]->text(), c.comDesconto);
        j->TxtItem[3]->setText("2");
        const int antes = j->LProd->topLevelItemCount();
        j->Botao[0]->click();
        EXPECT_TRUE(servicos.mensagens.empty()) << (servicos.mensagens.empty() ? "" : servicos.mensagens[0].texto.toStdString());
        ASSERT_EQ(j->LProd->topLevelItemCount(), antes + 1);
        EXPECT_EQ(j->LProd->topLevelItem(antes)->text(ColValTotal), c.total);
    }
}

TEST_F(Janela, CaixasDeValor)
{
    OrcamentoPedido* j = platform::Janela<OrcamentoPedido>();
    j->OptPedido[1]->click();
    j->Ciclo().ResultadoListado(1);
    j->Ciclo().EscolheResultado(Item(BuscaPedido::Codigo, "78910"));
    j->Atualiza();
    j->TxtItem[3]->setText("10");
    j->Botao[0]->click();
    EXPECT_EQ(j->TxtValor[0]->text(), "100,00");
    // Entering the discount box empties it; letters are dropped; each key
    // recomputes the amount to pay.
    Foco(j->TxtValor[1], QEvent::FocusIn);
    EXPECT_TRUE(j->TxtValor[1]->text().isEmpty());
    Tecla(j->TxtValor[1], "1x0");
    EXPECT_EQ(j->TxtValor[1]->text(), "10");
    EXPECT_EQ(j->TxtValor[2]->text(), "90,00");
    Foco(j->TxtValor[1], QEvent::FocusOut);
    EXPECT_EQ(j->TxtValor[1]->text(), "10,00");
    EXPECT_TRUE(servicos.mensagens.empty());
}

TEST_F(Janela, ImprimeLeAsEscolhas)
{
    DefinePastaPrograma(pasta.Caminho());
    GravaIni("Impressao", "AutoImpressora", "1", ArquivoIni());
    GravaIni("Impressao", "Venda", "2", ArquivoIni());
    int impressos = 0;
    OrcamentoPedido::ganchos().imprimeComprovante = [&] { ++impressos; };
    OrcamentoPedido* j = platform::Janela<OrcamentoPedido>();
    j->Botao[6]->click();
    EXPECT_EQ(impressos, 1);
    EXPECT_EQ(Variaveis::NumeroCopias.toString(), "2");
    DefinePastaPrograma({});
}

TEST_F(Janela, NumerosDigitadosEFabricantes)
{
    Insere("Fornecedor", {{"CodFornecedor", 1}, {"NomeEmpresa", "ACME"}});
    Insere("Fornecedor", {{"CodFornecedor", 2}});
    Insere("Cliente", {{"CodCliente", "5"}, {"NomeCliente", "ANA"}, {"CnpjCpf", "12345678909"}, {"Excluidos", 0}});
    Insere("CadastroNotaFiscal", {{"NumeroPedido", 30}, {"Orcamento", -1}, {"NomeCliente", "ANA"}, {"ValorDesconto", "0,00"}});
    OrcamentoPedido* j = platform::Janela<OrcamentoPedido>();
    EXPECT_EQ(j->CCtxtFornecedor->count(), 2);
    EXPECT_EQ(j->CCtxtFornecedor->itemText(1), "");

    // The CPF/CNPJ box: entering empties it, Enter puts the customer on.
    EXPECT_EQ(j->TxtCPFCNPJ->text(), "Digite CPF/CNPJ<ENTER>");
    Foco(j->TxtCPFCNPJ, QEvent::FocusIn);
    EXPECT_TRUE(j->TxtCPFCNPJ->text().isEmpty());
    j->TxtCPFCNPJ->setText("123.456.789-09");
    Aperta(j->TxtCPFCNPJ, Qt::Key_Return);
    EXPECT_EQ(j->windowTitle(), "Lista de pedido venda ou  orçamento para:  ANA-- CPF/CNPJ: 12345678909-- TEL:");

    // The order box: entering chooses "Busca pedido"; Enter opens the quote.
    j->OptPedido[2]->click();
    Foco(j->TxtPedido, QEvent::FocusIn);
    EXPECT_TRUE(j->OptPedido[2]->isChecked());
    j->TxtPedido->setText("30");
    Aperta(j->TxtPedido, Qt::Key_Return);
    EXPECT_EQ(j->TxtCodPedido->text(), "30");
    EXPECT_TRUE(j->OptPedido[1]->isChecked());
    EXPECT_TRUE(j->OptPedido[0]->isEnabled());
}

} // namespace

} // namespace orderdesk
