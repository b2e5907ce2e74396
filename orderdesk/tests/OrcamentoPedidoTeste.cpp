// The order desk window, headless: its start-up, a search typed and chosen
// with the keyboard, a line added, the close check, and the value boxes.
#include "orderdesk/OrcamentoPedido.h"
#include "orderdesk/tests/BancoPedido.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/testes/Teclado.h"
#include "schema/testes/BancoServidor.h"

#include <QApplication>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <iostream>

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
};

// Keys typed one by one into whatever widget has the keyboard at each.
void NoFoco(const QString& texto)
{
    for (const QChar c : texto) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        platform::Digita(QApplication::focusWidget(), QString(c));
    }
}

// A product put on the order as the seller does it: its description typed
// into the description search and Enter, Enter on the hit, the quantity
// and Enter, Enter on the price, Space on "&Adiciona".
void AdicionaPeloTeclado(OrcamentoPedido* j, const QString& descricao, const QString& quantidade)
{
    j->txtBusca[OrcamentoPedido::CaixasBusca::BuscaDescricao]->setFocus();
    NoFoco(descricao + QLatin1Char('\n'));
    ASSERT_EQ(QApplication::focusWidget(), j->LBusca);
    NoFoco(QLatin1Char('\n') + quantidade + QStringLiteral("\n\n"));
    ASSERT_EQ(QApplication::focusWidget(), j->Botao[OrcamentoPedido::Botoes::Adiciona]);
    NoFoco(QStringLiteral(" "));
}

// The desk of the test below, in a program of its own on its parent's
// database: a sale order with 3 x "PRODUTO A" typed and not saved, then
// it waits to be killed.
TEST(BalcaoMortoFilho, DeixaItensSemSalvar)
{
    const QString pasta = qEnvironmentVariable("NORVAT_TESTE_BALCAO");
    if (pasta.isEmpty())
        GTEST_SKIP() << "run by Janela.BalcaoMortoDevolveOEstoqueAoReabrir";
    UsaBaseDoPai();
    ServicosTeste servicos;
    Sessao sessao;
    sessao.local.caminhoBanco = pasta;
    sessao.usuario.nome = QStringLiteral("ADMIN");
    OrcamentoPedido* j = platform::Janela<OrcamentoPedido>(sessao);
    Janelas::Mostra(j);
    QApplication::setActiveWindow(j);
    j->OptPedido[OrcamentoPedido::OpcoesPedido::Venda]->click();
    AdicionaPeloTeclado(j, QStringLiteral("PRODUTO A"), QStringLiteral("3"));
    ASSERT_EQ(j->LProd->model()->rowCount(), 1);
    std::cout << "ITENS NA LISTA" << std::endl;
    QThread::sleep(120);
}

// The desk killed (SIGKILL) with 3 units on an unsaved sale order: the
// stock stays short while nothing runs; the desk started again gives the
// 3 back, says so, and then holds nothing.
TEST_F(Janela, BalcaoMortoDevolveOEstoqueAoReabrir)
{
    QProcessEnvironment ambiente = AmbienteDoFilho(baseServidor);
    ambiente.insert(QStringLiteral("NORVAT_TESTE_BALCAO"), pasta.Caminho());
    QProcess filho;
    filho.setProcessEnvironment(ambiente);
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=BalcaoMortoFilho.DeixaItensSemSalvar")});
    QString saida;
    while (!saida.contains(QStringLiteral("ITENS NA LISTA")) && filho.state() != QProcess::NotRunning)
        if (filho.waitForReadyRead(60000))
            saida += QString::fromUtf8(filho.readAllStandardOutput());
        else
            break;
    ASSERT_TRUE(saida.contains(QStringLiteral("ITENS NA LISTA")))
        << saida.toStdString() << filho.readAllStandardError().toStdString();
    EXPECT_EQ(Estoque(101), "7");
    filho.kill();
    ASSERT_TRUE(filho.waitForFinished(10000));
    EXPECT_EQ(filho.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(Estoque(101), "7");
    EXPECT_EQ(Conta("CadastroNotaFiscal"), 0);

    const auto avisos = [&] {
        return std::count_if(servicos.mensagens.cbegin(), servicos.mensagens.cend(), [](const auto& m) {
            return m.texto == CicloPedido::TextoDeixado && m.titulo == CicloPedido::TituloDeixado;
        });
    };
    OrcamentoPedido* j = platform::Janela<OrcamentoPedido>(sessao);
    EXPECT_EQ(avisos(), 1);
    EXPECT_EQ(Estoque(101), "10");
    EXPECT_EQ(j->LProd->model()->rowCount(), 0);
    EXPECT_TRUE(j->close());
    Apaga();
    servicos.mensagens.clear();
    platform::Janela<OrcamentoPedido>(sessao);
    EXPECT_EQ(avisos(), 0);
    EXPECT_EQ(Estoque(101), "10");
}

TEST_F(Janela, PartidaBuscaEAdiciona)
{
    OrcamentoPedido* j = platform::Janela<OrcamentoPedido>(sessao);
    EXPECT_EQ(j->windowTitle(), "Lista de pedido venda ou  orçamento");
    EXPECT_EQ(j->TxtCodPedido->text(), "0000000");
    EXPECT_EQ(j->TxtValor[OrcamentoPedido::Valores::Total]->text(), "0,00");
    for (int i = 0; i <= 5; ++i)
        EXPECT_FALSE(j->Botao[i]->isEnabled()) << i;
    EXPECT_FALSE(j->Botao[OrcamentoPedido::Botoes::AbrePesquisa]->isEnabled());
    EXPECT_EQ(j->findChild<QPushButton*>("Botao(9)")->text(), "Abre pesqsuisa");

    j->OptPedido[OrcamentoPedido::OpcoesPedido::Venda]->click();
    EXPECT_FALSE(j->Ciclo().Pedido().finalizado);
    EXPECT_FALSE(j->OptPedido[OrcamentoPedido::OpcoesPedido::Venda]->isEnabled());
    EXPECT_TRUE(j->OptPedido[OrcamentoPedido::OpcoesPedido::Orcamento]->isEnabled());
    EXPECT_TRUE(j->Botao[OrcamentoPedido::Botoes::SalvaPedido]->isEnabled());

    // The department box: its option marked, "pecas" found (the deleted
    // product left out), chosen with Enter.
    Foco(j->txtBusca[OrcamentoPedido::CaixasBusca::BuscaDepartamento], QEvent::FocusIn);
    EXPECT_TRUE(j->OptBusca[BuscaPedido::Departamento]->isChecked());
    j->txtBusca[OrcamentoPedido::CaixasBusca::BuscaDepartamento]->setText("pecas");
    Aperta(j->txtBusca[OrcamentoPedido::CaixasBusca::BuscaDepartamento], Qt::Key_Return);
    ASSERT_EQ(j->ModeloLBusca->rowCount(), 1);
    EXPECT_TRUE(j->LBusca->isEnabled());
    EXPECT_EQ(j->ModeloLBusca->index(0, BusDescricao).data().toString(), "PRODUTO A");
    Digita(j->LBusca, "a"); // dropped
    EXPECT_TRUE(j->TxtItem[OrcamentoPedido::Itens::DescricaoItem]->text().isEmpty());
    Aperta(j->LBusca, Qt::Key_Return);
    EXPECT_EQ(j->TxtItem[OrcamentoPedido::Itens::CodigoItem]->text(), "78910");
    EXPECT_EQ(j->TxtItem[OrcamentoPedido::Itens::DescricaoItem]->text(), "PRODUTO A");
    EXPECT_EQ(j->TxtItem[OrcamentoPedido::Itens::Unitario]->text(), "10,00");
    EXPECT_TRUE(j->Botao[OrcamentoPedido::Botoes::Adiciona]->isEnabled());

    j->TxtItem[OrcamentoPedido::Itens::Quantidade]->setText("4");
    j->Botao[OrcamentoPedido::Botoes::Adiciona]->click();
    ASSERT_EQ(j->LProd->model()->rowCount(), 1);
    EXPECT_EQ(j->LProd->model()->index(0, ColQt).data().toString(), "4");
    EXPECT_EQ(j->TxtValor[OrcamentoPedido::Valores::Total]->text(), "40,00");
    EXPECT_EQ(j->TxtValor[OrcamentoPedido::Valores::Pagar]->text(), "40,00");
    EXPECT_EQ(Estoque(101), "6");
    EXPECT_TRUE(j->TxtItem[OrcamentoPedido::Itens::DescricaoItem]->text().isEmpty());

    // The line into the editor: change and remove on, add off.
    j->LProd->setCurrentIndex(j->LProd->model()->index(0, 0));
    j->LProd_Click();
    EXPECT_EQ(j->TxtItem[OrcamentoPedido::Itens::Quantidade]->text(), "4");
    EXPECT_EQ(j->TxtItem[OrcamentoPedido::Itens::TotalItem]->text(), "40,00");
    EXPECT_TRUE(j->Botao[OrcamentoPedido::Botoes::AlteraItem]->isEnabled());
    EXPECT_FALSE(j->Botao[OrcamentoPedido::Botoes::Adiciona]->isEnabled());

    // Closing with an unsaved line is refused; after cancelling it closes.
    EXPECT_FALSE(j->close());
    EXPECT_EQ(servicos.mensagens.back().titulo, "Pedido em andamento");
    j->Botao[OrcamentoPedido::Botoes::CancelaPedido]->click();
    EXPECT_EQ(Estoque(101), "10");
    EXPECT_EQ(j->LProd->model()->rowCount(), 0);
    EXPECT_EQ(j->TxtCodPedido->text(), "----------");
    EXPECT_TRUE(j->close());
}

// The stock a line takes is the stock stored when it is taken, not the one
// the result list showed: "PRODUTO A" is listed with 10 available; another
// desk takes 9 before the seller's "&Adiciona" of 2. The desk says what the
// shelf holds, the order stays empty and the stock stays 1; one unit then
// passes, and the shelf is empty, never below.
TEST_F(Janela, EstoqueConferidoComOGravadoAoAdicionar)
{
    const RegrasPedido::ChaveProduto a{QStringLiteral("101"), QStringLiteral("78910")};
    OrcamentoPedido* j = platform::Janela<OrcamentoPedido>(sessao);
    Janelas::Mostra(j);
    QApplication::setActiveWindow(j);
    j->OptPedido[OrcamentoPedido::OpcoesPedido::Venda]->click();
    j->txtBusca[OrcamentoPedido::CaixasBusca::BuscaDescricao]->setFocus();
    NoFoco(QStringLiteral("PRODUTO A\n"));
    ASSERT_EQ(QApplication::focusWidget(), j->LBusca);
    ASSERT_EQ(j->ModeloLBusca->rowCount(), 1);
    EXPECT_EQ(j->ModeloLBusca->index(0, BusDisponivel).data().toString(), "10");
    NoFoco(QStringLiteral("\n2\n\n"));
    ASSERT_EQ(QApplication::focusWidget(), j->Botao[OrcamentoPedido::Botoes::Adiciona]);
    EstoquePedidoBanco outro(banco, QStringLiteral("outro balcão"));
    outro.Move({}, {{a, 9000}}, {}, true);
    ASSERT_EQ(Estoque(101), "1");
    servicos.mensagens.clear();
    NoFoco(QStringLiteral(" "));
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto,
              "Estoque insuficiente: o produto 101 (PRODUTO A) tem 1 em estoque e o pedido tira 2.\r\n"
              "Nada foi mudado no pedido: busque o produto de novo para ver o estoque de agora.");
    EXPECT_EQ(servicos.mensagens[0].titulo, "Pedido menor que estoque");
    EXPECT_EQ(j->LProd->model()->rowCount(), 0);
    EXPECT_EQ(Estoque(101), "1");
    // The same product searched again, the quantity typed before selected
    // and typed over: one unit, what the shelf holds.
    servicos.mensagens.clear();
    j->txtBusca[OrcamentoPedido::CaixasBusca::BuscaDescricao]->setFocus();
    j->txtBusca[OrcamentoPedido::CaixasBusca::BuscaDescricao]->selectAll();
    NoFoco(QStringLiteral("PRODUTO A\n\n"));
    ASSERT_EQ(QApplication::focusWidget(), j->TxtItem[OrcamentoPedido::Itens::Quantidade]);
    j->TxtItem[OrcamentoPedido::Itens::Quantidade]->selectAll();
    NoFoco(QStringLiteral("1\n\n "));
    EXPECT_EQ(Textos(), QStringList());
    ASSERT_EQ(j->LProd->model()->rowCount(), 1);
    EXPECT_EQ(Estoque(101), "0");
    j->Botao[OrcamentoPedido::Botoes::CancelaPedido]->click();
    EXPECT_EQ(Estoque(101), "1");
    outro.Move({{a, 9000}}, {}, {}, true);
    EXPECT_EQ(Estoque(101), "10");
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
            banco.Altera("UPDATE Produto SET ValorDesconto = ? WHERE CodPeca = ?", {c.desconto, c.codigo});
    }
    OrcamentoPedido* j = platform::Janela<OrcamentoPedido>(sessao);
    j->OptPedido[OrcamentoPedido::OpcoesPedido::Venda]->click();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.desconto);
        servicos.mensagens.clear();
        Foco(j->txtBusca[OrcamentoPedido::CaixasBusca::BuscaCodigo], QEvent::FocusIn);
        j->txtBusca[OrcamentoPedido::CaixasBusca::BuscaCodigo]->setText(QString::number(c.ean));
        Aperta(j->txtBusca[OrcamentoPedido::CaixasBusca::BuscaCodigo], Qt::Key_Return);
        ASSERT_EQ(j->ModeloLBusca->rowCount(), 1);
        Aperta(j->LBusca, Qt::Key_Return);
        EXPECT_EQ(j->TxtItem[OrcamentoPedido::Itens::ComDesconto]->text(), c.comDesconto);
        j->TxtItem[OrcamentoPedido::Itens::Quantidade]->setText("2");
        const int antes = j->LProd->model()->rowCount();
        j->Botao[OrcamentoPedido::Botoes::Adiciona]->click();
        EXPECT_TRUE(servicos.mensagens.empty()) << (servicos.mensagens.empty() ? "" : servicos.mensagens[0].texto.toStdString());
        ASSERT_EQ(j->LProd->model()->rowCount(), antes + 1);
        EXPECT_EQ(j->LProd->model()->index(antes, ColValTotal).data().toString(), c.total);
    }
}

TEST_F(Janela, CaixasDeValor)
{
    OrcamentoPedido* j = platform::Janela<OrcamentoPedido>(sessao);
    j->OptPedido[OrcamentoPedido::OpcoesPedido::Orcamento]->click();
    j->Ciclo().ResultadoListado(1);
    j->Ciclo().EscolheResultado(Item(BuscaPedido::Codigo, "78910"));
    j->Atualiza();
    j->TxtItem[OrcamentoPedido::Itens::Quantidade]->setText("10");
    j->Botao[OrcamentoPedido::Botoes::Adiciona]->click();
    EXPECT_EQ(j->TxtValor[OrcamentoPedido::Valores::Total]->text(), "100,00");
    // Entering the discount box empties it; letters are dropped; each key
    // recomputes the amount to pay.
    Foco(j->TxtValor[OrcamentoPedido::Valores::Desconto], QEvent::FocusIn);
    EXPECT_TRUE(j->TxtValor[OrcamentoPedido::Valores::Desconto]->text().isEmpty());
    Tecla(j->TxtValor[OrcamentoPedido::Valores::Desconto], "1x0");
    EXPECT_EQ(j->TxtValor[OrcamentoPedido::Valores::Desconto]->text(), "10");
    EXPECT_EQ(j->TxtValor[OrcamentoPedido::Valores::Pagar]->text(), "90,00");
    Foco(j->TxtValor[OrcamentoPedido::Valores::Desconto], QEvent::FocusOut);
    EXPECT_EQ(j->TxtValor[OrcamentoPedido::Valores::Desconto]->text(), "10,00");
    EXPECT_TRUE(servicos.mensagens.empty());
}

TEST_F(Janela, ImprimeLeAsEscolhas)
{
    DefinePastaPrograma(pasta.Caminho());
    GravaIni("Impressao", "AutoImpressora", "1", ArquivoIni());
    GravaIni("Impressao", "Venda", "2", ArquivoIni());
    QStringList impressos;
    QString copias;
    OrcamentoPedido::ganchos().imprimeComprovante = [&](const QString& numero, const QString& n) {
        impressos << numero;
        copias = n;
    };
    OrcamentoPedido* j = platform::Janela<OrcamentoPedido>(sessao);
    // An empty desk has no document to print.
    EXPECT_FALSE(j->Botao[OrcamentoPedido::Botoes::Imprime]->isEnabled());
    j->Imprime();
    EXPECT_TRUE(impressos.isEmpty());
    // A stored order prints.
    Insere("CadastroNotaFiscal", {{"NumeroPedido", 30}, {"Orcamento", -1}, {"ValorDesconto", "0,00"}});
    ASSERT_TRUE(j->AbrePedidoOrcamento(banco.Valor("SELECT CodPedido FROM CadastroNotaFiscal").toString(), "30"));
    ASSERT_TRUE(j->Botao[OrcamentoPedido::Botoes::Imprime]->isEnabled());
    j->Botao[OrcamentoPedido::Botoes::Imprime]->click();
    EXPECT_EQ(impressos, QStringList{"30"});
    EXPECT_EQ(copias, "2");
    DefinePastaPrograma({});
}

TEST_F(Janela, NumerosDigitadosEFabricantes)
{
    Insere("Fornecedor", {{"CodFornecedor", 1}, {"NomeEmpresa", "ACME"}});
    Insere("Fornecedor", {{"CodFornecedor", 2}});
    Insere("Cliente", {{"CodCliente", "5"}, {"NomeCliente", "ANA"}, {"CnpjCpf", "12345678909"}, {"Excluidos", 0}});
    Insere("CadastroNotaFiscal", {{"NumeroPedido", 30}, {"Orcamento", -1}, {"NomeCliente", "ANA"}, {"ValorDesconto", "0,00"}});
    OrcamentoPedido* j = platform::Janela<OrcamentoPedido>(sessao);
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
    j->OptPedido[OrcamentoPedido::OpcoesPedido::BuscaNumero]->click();
    Foco(j->TxtPedido, QEvent::FocusIn);
    EXPECT_TRUE(j->OptPedido[OrcamentoPedido::OpcoesPedido::BuscaNumero]->isChecked());
    j->TxtPedido->setText("30");
    Aperta(j->TxtPedido, Qt::Key_Return);
    EXPECT_EQ(j->TxtCodPedido->text(), "30");
    EXPECT_TRUE(j->OptPedido[OrcamentoPedido::OpcoesPedido::Orcamento]->isChecked());
    EXPECT_TRUE(j->OptPedido[OrcamentoPedido::OpcoesPedido::Venda]->isEnabled());
}

} // namespace

} // namespace orderdesk
