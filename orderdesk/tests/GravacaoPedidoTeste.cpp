// Saving an order (one transaction: number, header, lines; the notice after
// the commit), two programs saving at once, putting a customer on the order,
// the typed CPF/CNPJ and order number, the makers' list, and reopening a
// stored order (refused while the list has unsaved changes).
#include "orderdesk/BalcaoPedido.h"
#include "nucleo/Dialeto.h"
#include "orderdesk/RegistrosPedido.h"
#include "orderdesk/tests/BancoPedido.h"
#include "orderdesk/tests/TelaPedidoFalsa.h"
#include "shell/Avisos.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

namespace {

class Gravacao : public BancoPedido {
protected:
    TelaFalsa tela;
    std::unique_ptr<EstoquePedidoBanco> estoque;
    VendaAtual pedido;
    // -1 before the first change, 0 saved or cancelled, 1 changed.
    int Ativo() const
    {
        return pedido.atividade == VendaAtual::Atividade::Alterada ? 1
            : pedido.atividade == VendaAtual::Atividade::Parada   ? 0
                                                                   : -1;
    }
    std::unique_ptr<CicloPedido> ciclo;
    std::unique_ptr<BalcaoPedido> balcao;

    void SetUp() override
    {
        BancoPedido::SetUp();
        sessao.usuario.codigo = QStringLiteral("7");
        NovoProduto({101, 78910, "PRODUTO A", "10", "10,00"});
        NovoProduto({102, 78920, "PRODUTO B", "5", "20,00"});
        estoque = std::make_unique<EstoquePedidoBanco>(banco);
        ciclo = std::make_unique<CicloPedido>(tela, *estoque, pedido);
        ciclo->Carrega();
        balcao = std::make_unique<BalcaoPedido>(sessao, banco, *ciclo, estoque->Balcao());
    }
    void TearDown() override
    {
        Janelas::DescarregaTodas();
        Apaga();
        sessao.usuario.codigo.clear();
        BancoPedido::TearDown();
    }
    void Adiciona(const QString& ean, const QString& quantidade)
    {
        ciclo->ResultadoListado(1);
        ciclo->EscolheResultado(Item(BuscaPedido::Codigo, ean));
        ciclo->editor.quantidade = quantidade;
        ciclo->AdicionaItem();
    }
    // A sale order (0) or quote (1) with the two products.
    void NovoPedido(int tipo)
    {
        ciclo->NovoPedido();
        ciclo->OptPedido_Click(tipo);
        Adiciona("78910", "2");
        Adiciona("78920", "1");
    }
    QStringList Titulos() const
    {
        QStringList r;
        for (const auto& m : servicos.mensagens)
            r << m.titulo;
        return r;
    }
    QString tabelaFalha;
    void Falha(const char* tabela)
    {
        tabelaFalha = QLatin1String(tabela);
        for (const QString& s : DialetoDaConexao(banco).GatilhoRecusa(QStringLiteral("Falha"), QStringLiteral("BEFORE"), QStringLiteral("INSERT"), tabelaFalha,
                                                                    QString(), QStringLiteral("disco cheio")))
            banco.ExecutaProprio(s);
    }
};

TEST_F(Gravacao, NovoPedidoGanhaNumeroCabecalhoELinhasNumaGravacao)
{
    Insere("CadastroNotaFiscal", {{"NumeroPedido", 41}, {"Finalizado", -1}});
    NovoPedido(0);
    pedido.cliente.CodClientePedido = "12";
    pedido.cliente.NomeClientePedido = "JOÃO DA SILVA";
    pedido.cliente.TelefoneClientePedido = "(11) 2222-3333";
    pedido.cliente.EnderecoClientePedido = "Rua São João, 5";
    ASSERT_TRUE(balcao->GravaPedido());
    EXPECT_EQ(pedido.numeroPedido, "42");
    EXPECT_EQ(ciclo->Tela().codPedido, "42");
    EXPECT_EQ(Ativo(), 0);
    for (int i = 0; i <= 5; ++i)
        EXPECT_FALSE(ciclo->Tela().botao[size_t(i)]) << i;
    const auto nota = LeCabecalhoNota(banco, pedido.codPedido.toLongLong());
    ASSERT_TRUE(nota);
    EXPECT_EQ(nota->numeroPedido, 42);
    EXPECT_FALSE(nota->orcamento);
    EXPECT_FALSE(nota->finalizado);
    EXPECT_EQ(nota->cliente.TelefoneClientePedido, "1122223333");
    EXPECT_EQ(nota->cliente.EnderecoClientePedido, "Rua São João, 5");
    EXPECT_EQ(nota->codVendedor, "7");
    EXPECT_EQ(nota->nomeVendedor, "ADMIN");
    EXPECT_EQ(nota->tipoVenda, "Produto");
    EXPECT_EQ(nota->valorTotal, DinheiroGravado::DoTexto("40,00"));
    EXPECT_EQ(nota->valorPagar, DinheiroGravado::DoTexto("40,00"));
    EXPECT_EQ(nota->dataPedido, "2026/12/14");
    EXPECT_EQ(Conta("CadastroPecasNota", "NumeroPedido = 42"), 2);

    // A second save updates the same header, its number and seller kept;
    // the unchanged lines are not rewritten.
    sessao.usuario.codigo = QStringLiteral("8");
    sessao.usuario.nome = QStringLiteral("MARIA");
    ASSERT_TRUE(balcao->GravaPedido());
    EXPECT_EQ(Conta("CadastroNotaFiscal", "NumeroPedido = 42"), 1);
    const auto outra = LeCabecalhoNota(banco, pedido.codPedido.toLongLong());
    EXPECT_EQ(outra->codVendedor, "7");
    EXPECT_EQ(outra->nomeCaixa, "MARIA");
    // Saving takes no stock: what the lines took stays taken.
    EXPECT_EQ(Estoque(101), "8");
    EXPECT_EQ(Estoque(102), "4");
}

TEST_F(Gravacao, FalhaNaGravacaoNaoDeixaCabecalhoSemLinhas)
{
    NovoPedido(0);
    Falha("CadastroPecasNota");
    EXPECT_FALSE(balcao->GravaPedido());
    EXPECT_EQ(Conta("CadastroNotaFiscal"), 0);
    EXPECT_TRUE(pedido.numeroPedido.isEmpty());
    EXPECT_TRUE(pedido.codPedido.isEmpty());
    EXPECT_EQ(Ativo(), 1);
    EXPECT_EQ(Titulos().last(), "Erro ao gravar pedido,Informe o erro ao suporte.");
    EXPECT_FALSE(Carregada<Gravado>());

    // Mended, the same order saves with the number the failure did not use.
    for (const QString& s : DialetoDaConexao(banco).ApagaGatilho(QStringLiteral("Falha"), tabelaFalha))
        banco.ExecutaProprio(s);
    ASSERT_TRUE(balcao->GravaPedido());
    EXPECT_EQ(pedido.numeroPedido, "1");
    EXPECT_TRUE(Carregada<Gravado>());

    // A failed rewrite of a stored order's lines keeps the stored ones.
    Adiciona("78910", "1");
    Falha("CadastroPecasNota");
    EXPECT_FALSE(balcao->GravaPedido());
    EXPECT_EQ(Conta("CadastroPecasNota", "NumeroPedido = 1"), 2);
    EXPECT_EQ(Ativo(), 1);
}

TEST_F(Gravacao, RecusasDaGravacao)
{
    ciclo->OptPedido_Click(TelaPedido::OpcoesPedido::Venda);
    EXPECT_FALSE(balcao->GravaPedido());
    EXPECT_EQ(Textos().last(), "Não tem lista de pedido,após colocar produtos na lista clique em salvar");
    NovoPedido(1);
    ASSERT_TRUE(balcao->GravaPedido());
    EXPECT_EQ(Valor("CadastroNotaFiscal", "NumeroPedido", 1, "Orcamento").toInt(), -1);
    banco.Altera("UPDATE CadastroNotaFiscal SET Finalizado = -1");
    pedido.finalizado = true;
    EXPECT_FALSE(balcao->GravaPedido());
    EXPECT_EQ(Textos().last(), "Este pedido já foi finalizado inicie outro.");
}

// An order open at the desk that the till finalised meanwhile: the save is
// refused saying the till finalised it (not that it was not found), nothing
// of it is written, and the desk then treats it as finalised.
TEST_F(Gravacao, PedidoFinalizadoNoCaixaEnquantoAbertoNoBalcao)
{
    NovoPedido(0);
    ASSERT_TRUE(balcao->GravaPedido());
    const QString numero = pedido.numeroPedido;
    // The till.
    banco.Altera("UPDATE CadastroNotaFiscal SET Finalizado = -1 WHERE CodPedido = ?", {pedido.codPedido});
    const int linhas = Conta("CadastroPecasNota", "NumeroPedido = ?", {numero});
    Adiciona("78910", "1");
    servicos.mensagens.clear();
    EXPECT_FALSE(balcao->GravaPedido());
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens.back().texto,
              QStringLiteral("O pedido %1 foi finalizado no caixa: nada foi gravado. Inicie outro pedido.").arg(numero));
    EXPECT_EQ(servicos.mensagens.back().titulo, "Proibido adicionar.");
    EXPECT_EQ(Conta("CadastroPecasNota", "NumeroPedido = ?", {numero}), linhas);
    EXPECT_TRUE(pedido.finalizado);
    EXPECT_FALSE(balcao->GravaPedido());
    EXPECT_EQ(Textos().last(), "Este pedido já foi finalizado inicie outro.");
}

// The child of the test below: saves orders into the database its parent
// names, as another workstation would.
TEST(GravacaoPedidoFilho, GravaPedidos)
{
    const QString pasta = qEnvironmentVariable("NORVAT_TESTE_PEDIDOS");
    if (pasta.isEmpty())
        GTEST_SKIP() << "run by Gravacao.DoisProgramasNuncaRepetemNumero";
    UsaBaseDoPai();
    Banco banco;
    ASSERT_TRUE(banco.Abre(pasta));
    LinhaVenda linha;
    linha.PoeTexto(ColCodigo, "101");
    linha.PoeTexto(ColQt, "1");
    const QList<LinhaVenda> linhas = {linha};
    for (int i = 0; i < 25; ++i) {
        CadastroNotaFiscal nota;
        nota.valorTotal = DinheiroGravado::DoTexto("10,00");
        RegistrosPedido::GravaPedido(banco, nota, &linhas);
    }
}

TEST_F(Gravacao, DoisProgramasNuncaRepetemNumero)
{
    QProcessEnvironment ambiente = AmbienteDoFilho(baseServidor);
    ambiente.insert("NORVAT_TESTE_PEDIDOS", pasta.Caminho());
    QList<QProcess*> filhos;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        p->setProcessEnvironment(ambiente);
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=GravacaoPedidoFilho.GravaPedidos"});
        filhos << p;
    }
    for (QProcess* p : filhos) {
        EXPECT_TRUE(p->waitForFinished(60000));
        const QString saida = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << saida.toStdString();
        EXPECT_TRUE(saida.contains("[  PASSED  ] 1 test")) << saida.toStdString();
        delete p;
    }
    auto q = banco.Executa("SELECT NumeroPedido, (SELECT COUNT(*) FROM CadastroPecasNota i WHERE i.NumeroPedido = "
                           "n.NumeroPedido) FROM CadastroNotaFiscal n");
    QSet<qint64> numeros;
    int cabecalhos = 0;
    while (q.next()) {
        ++cabecalhos;
        numeros.insert(q.value(0).toLongLong());
        EXPECT_EQ(q.value(1).toInt(), 1) << q.value(0).toLongLong();
    }
    EXPECT_EQ(cabecalhos, 50);
    EXPECT_EQ(numeros.size(), 50);
}

TEST_F(Gravacao, ClienteNoPedido)
{
    Insere("Cliente", {{"CodCliente", "5"}, {"NomeCliente", "ANA"}, {"Telefone", "1133334444"},
                       {"CnpjCpf", "12345678909"}, {"Endereco", "Rua A"}, {"Bairro", "Centro"}, {"Cidade", "Santos"},
                       {"Excluidos", 0}});
    Insere("Cliente", {{"CodCliente", "6"}, {"NomeCliente", "BIA"}, {"CnpjCpf", "111.444.777-35"}, {"Excluidos", 0}});
    Insere("Cliente", {{"CodCliente", "7"}, {"NomeCliente", "CAIO"}, {"CnpjCpf", "52998224725"}, {"Excluidos", -1}});

    // The typed CPF is compared as digits with the stored digits.
    balcao->BuscaCpfCnpj("123.456.789-09");
    EXPECT_EQ(pedido.cliente.NomeClientePedido, "ANA");
    EXPECT_EQ(ciclo->Tela().titulo,
              "Lista de pedido venda ou  orçamento para:  ANA-- CPF/CNPJ: 12345678909-- TEL:1133334444");
    ASSERT_FALSE(servicos.mensagens.empty());
    EXPECT_EQ(servicos.mensagens.back().titulo, "Registro cliente");
    EXPECT_EQ(servicos.mensagens.back().texto, "Nome: ANA\r\n Tel:  1133334444\r\n End:  Rua A\r\n Bairro:  Centro\r\n "
                                               "Cidade:  Santos\r\n CPF/CNPJ: 12345678909");
    balcao->BuscaCpfCnpj("11144477735");
    EXPECT_EQ(pedido.cliente.NomeClientePedido, "BIA");

    // A deleted customer is not found; the order keeps its customer.
    balcao->BuscaCpfCnpj("529.982.247-25");
    EXPECT_EQ(Textos().last(), "Não encontrado");
    EXPECT_EQ(pedido.cliente.NomeClientePedido, "BIA");

    // A code nobody has keeps the previous customer and still shows the box.
    pedido.cliente.CodClientePedido = "99";
    const auto antes = servicos.mensagens.size();
    balcao->AdicionaCliente();
    EXPECT_EQ(servicos.mensagens.size(), antes + 1);
    EXPECT_EQ(pedido.cliente.NomeClientePedido, "BIA");
}

TEST_F(Gravacao, ListaDeFabricantes)
{
    Insere("Fornecedor", {{"CodFornecedor", 1}, {"NomeEmpresa", "ACME"}});
    Insere("Fornecedor", {{"CodFornecedor", 2}});
    Insere("Fornecedor", {{"CodFornecedor", 3}, {"NomeEmpresa", "BETA"}, {"Excluidos", -1}});
    EXPECT_EQ(RegistrosPedido::ListaFornecedores(banco), QStringList({"ACME", "", "BETA"}));
}

// A desk that dies with unsaved lines (nothing of its own runs: the cycle
// is just dropped) gives back, when it starts again, what it held beyond
// its saved order, and only that; another desk's start touches none of it.
TEST_F(Gravacao, BalcaoQueMorreDevolveSoOQueNaoSalvou)
{
    const auto reinicia = [&] {
        balcao.reset();
        pedido = VendaAtual();
        ciclo = std::make_unique<CicloPedido>(tela, *estoque, pedido);
        servicos.mensagens.clear();
        ciclo->Carrega();
        balcao = std::make_unique<BalcaoPedido>(sessao, banco, *ciclo, estoque->Balcao());
    };
    const auto estoques = [&] { return QStringList{Estoque(101), Estoque(102)}; };
    constexpr int LinhaA = 0, LinhaB = 1; // the order's lines

    NovoPedido(0); // 2 x A, 1 x B, not saved
    EXPECT_EQ(estoques(), (QStringList{"8", "4"}));
    EstoquePedidoBanco outro(banco, QStringLiteral("outro balcão"));
    EXPECT_EQ(outro.DevolveDeixado(), 0);
    EXPECT_EQ(estoques(), (QStringList{"8", "4"}));
    reinicia();
    EXPECT_EQ(Textos(), QStringList{CicloPedido::TextoDeixado});
    EXPECT_EQ(Titulos(), QStringList{CicloPedido::TituloDeixado});
    EXPECT_EQ(estoques(), (QStringList{"10", "5"}));
    EXPECT_TRUE(ciclo->Linhas().isEmpty());
    reinicia(); // once only
    EXPECT_TRUE(Textos().isEmpty());
    EXPECT_EQ(estoques(), (QStringList{"10", "5"}));

    // Saved, the order holds its stock: a restart gives nothing back.
    NovoPedido(0);
    ASSERT_TRUE(balcao->GravaPedido());
    const QString cod = pedido.codPedido, numero = pedido.numeroPedido;
    reinicia();
    EXPECT_TRUE(Textos().isEmpty());
    EXPECT_EQ(estoques(), (QStringList{"8", "4"}));

    // Reopened and changed without a save: raised (A 2 -> 5), then lowered
    // below the saved quantity (A -> 1) and B removed; each time killed, the
    // restart brings the stock back to what the saved order holds.
    const auto altera = [&](const char* quantidade) {
        ASSERT_TRUE(balcao->AbrePedidoOrcamento(cod, numero));
        ciclo->LProd_Click(LinhaA);
        ciclo->editor.quantidade = QString::fromLatin1(quantidade);
        ciclo->AlteraItem();
    };
    altera("5");
    EXPECT_EQ(estoques(), (QStringList{"5", "4"}));
    reinicia();
    EXPECT_EQ(estoques(), (QStringList{"8", "4"}));
    altera("1");
    ciclo->LProd_Click(LinhaB);
    servicos.respostas = {Resposta::Sim};
    ciclo->RemoveItem();
    EXPECT_EQ(estoques(), (QStringList{"9", "5"}));
    reinicia();
    EXPECT_EQ(Textos(), QStringList{CicloPedido::TextoDeixado});
    EXPECT_EQ(estoques(), (QStringList{"8", "4"}));

    // Cancelled on the desk's word, the stored order gives its stock back;
    // nothing is left for a restart.
    ASSERT_TRUE(balcao->AbrePedidoOrcamento(cod, numero));
    servicos.respostas = {Resposta::Sim};
    ciclo->CancelaPedido();
    EXPECT_EQ(estoques(), (QStringList{"10", "5"}));
    reinicia();
    EXPECT_TRUE(Textos().isEmpty());
    EXPECT_EQ(estoques(), (QStringList{"10", "5"}));
}

TEST_F(Gravacao, ReabrePedidoGravado)
{
    NovoPedido(1);
    ASSERT_TRUE(balcao->GravaPedido());
    const QString cod = pedido.codPedido;
    ciclo->NovoPedido();

    // A new order with unsaved lines: the stored one does not replace it.
    ciclo->OptPedido_Click(TelaPedido::OpcoesPedido::Venda);
    Adiciona("78910", "1");
    EXPECT_FALSE(balcao->AbrePedidoOrcamento(cod, "1"));
    EXPECT_EQ(servicos.mensagens.back().titulo, "Pedido em andamento");
    EXPECT_EQ(ciclo->Linhas().size(), 1);
    EXPECT_TRUE(pedido.numeroPedido.isEmpty());
    EXPECT_EQ(Estoque(101), "9");

    // Cancelled, the quote comes back with its lines and kind; no stock moves.
    ciclo->CancelaPedido();
    EXPECT_EQ(Estoque(101), "10");
    ASSERT_TRUE(balcao->AbrePedidoOrcamento(cod, "1"));
    EXPECT_EQ(ciclo->Linhas().size(), 2);
    EXPECT_EQ(ciclo->TipoPedido(), 1);
    EXPECT_EQ(ciclo->Tela().codPedido, "1");
    EXPECT_TRUE(ciclo->Tela().legendaLista.endsWith("Lista de  produtos adicionados ao pedido contém ( 2 ) adicionados."));
    EXPECT_EQ(Estoque(101), "10");
    EXPECT_EQ(pedido.codPedido, cod);

    // By its typed number; two headers with one number go to the search.
    ciclo->CancelaPedido();
    EXPECT_EQ(balcao->BuscaNumero("1"), BalcaoPedido::Numero::Aberto);
    EXPECT_EQ(balcao->BuscaNumero("77"), BalcaoPedido::Numero::Nenhum);
    Insere("CadastroNotaFiscal", {{"NumeroPedido", 1}});
    EXPECT_EQ(balcao->BuscaNumero("1"), BalcaoPedido::Numero::Varios);

    // A finalised order shows, said so; saving it is refused.
    banco.Altera("UPDATE CadastroNotaFiscal SET Finalizado = -1 WHERE CodPedido = ?", {cod});
    ciclo->CancelaPedido();
    ASSERT_TRUE(balcao->AbrePedidoOrcamento(cod, "1"));
    EXPECT_EQ(Textos().last(), "Este pedido já foi finalizado inicie outro.");
    EXPECT_TRUE(pedido.finalizado);
    EXPECT_FALSE(balcao->GravaPedido());
}

} // namespace

} // namespace orderdesk
