// The order desk's rules on a shop database: the stock through a sequence of
// adds, changes, removals, switches, a save and a cancel (always what the
// shop had less the saved sale-order lines and the unsaved sale lines on
// screen), the refusals, the finalised order, and the order discount.
#include "orderdesk/CicloPedido.h"
#include "orderdesk/tests/BancoPedido.h"
#include "orderdesk/tests/TelaPedidoFalsa.h"
#include "pos/NotaFiscal.h"
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

namespace {

// The order's first line in LProd.
constexpr int PrimeiraLinha = 0;

// Each test works on a real stock in the test database and a fake screen that records what the
// cycle asks of it. The helpers below drive the cycle in the order a clerk would: choose or click
// first, then fill in the editor, then press the button.
class Ciclo : public BancoPedido {
protected:
    TelaFalsa tela;
    std::unique_ptr<EstoquePedidoBanco> estoque;
    // Shared with the cycle, which writes the state of the order here; Ativo and the finalised
    // checks read it back.
    VendaAtual pedido;
    // -1 before the first change, 0 saved or cancelled, 1 changed.
    int Ativo() const
    {
        return pedido.atividade == VendaAtual::Atividade::Alterada ? 1
            : pedido.atividade == VendaAtual::Atividade::Parada   ? 0
                                                                   : -1;
    }
    // Declared after the screen, the stock and the sale state it is built on, so it is destroyed
    // before them.
    std::unique_ptr<CicloPedido> ciclo;

    void SetUp() override
    {
        BancoPedido::SetUp();
        NovoProduto({101, 78910, "PRODUTO A", "10", "10,00", 0, "", "", "8,00"});
        NovoProduto({102, 78920, "PRODUTO B", "5", "20,00"});
        NovoProduto({1012, 78930, "PRODUTO A2", "7", "3,00"});
        estoque = std::make_unique<EstoquePedidoBanco>(banco);
        ciclo = std::make_unique<CicloPedido>(tela, *estoque, pedido);
        // Must come before any order is made: it gives back stock that a desk left held when it
        // died. A fresh database has none, so no message comes from it.
        ciclo->Carrega();
    }

    // A product chosen from a search by its bar code.
    void Escolhe(const QString& ean)
    {
        ciclo->ResultadoListado(1);
        ciclo->EscolheResultado(Item(BuscaPedido::Codigo, ean));
    }
    // An empty quantity is still written to the editor and ends up as 1; an empty comDesconto
    // leaves the price that the choice put there.
    void Adiciona(const QString& ean, const QString& quantidade, const QString& comDesconto = {})
    {
        // The choice fills the editor, so the typed values have to come after it or they would be
        // overwritten.
        Escolhe(ean);
        ciclo->editor.quantidade = quantidade;
        if (!comDesconto.isEmpty())
            ciclo->editor.comDesconto = comDesconto;
        ciclo->AdicionaItem();
    }
    void Altera(int linha, const QString& quantidade)
    {
        // The click selects the line and loads its values, so only the quantity differs when
        // AlteraItem runs.
        ciclo->LProd_Click(linha);
        ciclo->editor.quantidade = quantidade;
        ciclo->AlteraItem();
    }
    void Remove(int linha)
    {
        ciclo->LProd_Click(linha);
        // RemoveItem asks for confirmation, so the answer must be waiting before the call.
        servicos.respostas = {Resposta::Sim};
        ciclo->RemoveItem();
    }
    // Lines in list order as code, "x" and quantity, so 2 units of product 101 read "101x2".
    QStringList Linhas() const
    {
        QStringList r;
        for (const LinhaVenda& l : ciclo->Linhas())
            r << l.Texto(ColCodigo) + "x" + l.Texto(ColQt);
        return r;
    }
};

TEST_F(Ciclo, EstoqueSegueAsLinhas)
{
    // One step of the sequence: the action, then the expected stock of 101 (a) and 102 (b), the
    // list and the activity after it.
    struct Passo {
        const char* oque;
        std::function<void()> faz;
        const char *a, *b;
        QStringList linhas;
        int ativo;
    };
    // The steps build on one another, so their order matters. Adding a product already listed
    // raises its line (2 + 1 gives "101x3"), while a change replaces the quantity: stock 7 + 3 - 1
    // = 9. A quote holds nothing, so the switch returns 10 and 5, and the switch back takes 1 and
    // 3, leaving 9 and 2. After the save, the cancel returns to those 9 and 2, not to 10 and 5,
    // because the saved order still holds its lines.
    const Passo passos[] = {
        {"venda", [&] { ciclo->OptPedido_Click(TelaPedido::OpcoesPedido::Venda); }, "10", "5", {}, -1},
        {"+A 2", [&] { Adiciona("78910", "2"); }, "8", "5", {"101x2"}, 1},
        {"+B", [&] { Adiciona("78920", ""); }, "8", "4", {"101x2", "102x1"}, 1},
        {"+A 1", [&] { Adiciona("78910", "1"); }, "7", "4", {"101x3", "102x1"}, 1},
        {"A = 1", [&] { Altera(0, "1"); }, "9", "4", {"101x1", "102x1"}, 1},
        {"orçamento", [&] { ciclo->OptPedido_Click(TelaPedido::OpcoesPedido::Orcamento); }, "10", "5", {"101x1", "102x1"}, 1},
        {"+B 2 orçamento", [&] { Adiciona("78920", "2"); }, "10", "5", {"101x1", "102x3"}, 1},
        {"venda", [&] { ciclo->OptPedido_Click(TelaPedido::OpcoesPedido::Venda); }, "9", "2", {"101x1", "102x3"}, 1},
        {"gravado", [&] { ciclo->PedidoGravado(); }, "9", "2", {"101x1", "102x3"}, 0},
        {"-B", [&] { Remove(1); }, "9", "5", {"101x1"}, 1},
        {"+A 2", [&] { Adiciona("78910", "2"); }, "7", "5", {"101x3"}, 1},
        {"cancela", [&] { ciclo->CancelaPedido(); }, "9", "2", {}, 0},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.oque);
        p.faz();
        EXPECT_EQ(Estoque(101), p.a);
        EXPECT_EQ(Estoque(102), p.b);
        EXPECT_EQ(Linhas(), p.linhas);
        EXPECT_EQ(Ativo(), p.ativo);
    }
    EXPECT_EQ(Estoque(1012), "7"); // never touched: 101 is only its prefix
    EXPECT_TRUE(servicos.mensagens.size() == 1) << Textos().join(" | ").toStdString(); // the removal's question
    EXPECT_EQ(tela.avisos, QStringList({"Removido", "Cancelando"}));
    // Each wait text is followed by an empty one. The list begins with the return of stock, so
    // choosing the sale while there were no lines showed no wait text.
    EXPECT_EQ(tela.aguardes, QStringList({"Repondo estoque...Aguarde", "", "Dando baixa no estoque...Aguarde", ""}));
}

TEST_F(Ciclo, CancelarSemGravarDevolveTudo)
{
    // Nothing is saved here, so the cancel has no stored order to keep stock for: 10 - 2 and 5 - 3
    // go back to 10 and 5.
    ciclo->OptPedido_Click(TelaPedido::OpcoesPedido::Venda);
    Adiciona("78910", "2");
    Adiciona("78920", "3");
    ciclo->CancelaPedido();
    EXPECT_EQ(Estoque(101), "10");
    EXPECT_EQ(Estoque(102), "5");
    const EstadoTelaPedido& t = ciclo->Tela();
    EXPECT_EQ(t.codPedido, "----------");
    EXPECT_EQ(t.valor[0], "0,00");
    for (int i = 0; i <= 5; ++i)
        EXPECT_FALSE(t.botao[size_t(i)]) << i;
    // The kind is cleared but can be chosen again; without a new choice the next add would be
    // refused, as Recusas shows.
    EXPECT_EQ(t.opcao, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(t.opcaoHabilitada, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(Ativo(), 0);
}

// The refusals share one order. The messages are cleared before each group, so at(0) is the first
// message of that group.
TEST_F(Ciclo, Recusas)
{
    // No kind chosen.
    Escolhe("78910");
    ciclo->AdicionaItem();
    EXPECT_EQ(Textos(), QStringList({"Para continuar escolha se é venda ou orçamento"}));
    ciclo->OptPedido_Click(TelaPedido::OpcoesPedido::Venda);
    // Above the listed stock; equal passes.
    servicos.mensagens.clear();
    Adiciona("78920", "6");
    EXPECT_EQ(Textos(), QStringList({"Quantidade pedida é menor que estoque"}));
    EXPECT_EQ(servicos.mensagens[0].titulo, "Pedido menor que estoque");
    EXPECT_EQ(Estoque(102), "5");
    Adiciona("78920", "5");
    EXPECT_EQ(Estoque(102), "0");
    // Below the minimum price (8,00); equal passes.
    servicos.mensagens.clear();
    Adiciona("78910", "1", "7,99");
    EXPECT_EQ(servicos.mensagens.at(0).titulo, " Valor minimo de 8,00");
    EXPECT_EQ(tela.focos.last(), TelaPedido::Foco::ComDesconto);
    EXPECT_EQ(Estoque(101), "10");
    Adiciona("78910", "1", "8,00");
    EXPECT_EQ(Estoque(101), "9");
    EXPECT_EQ(ciclo->Linhas().at(1).Texto(ColVDesc), "2,00");
    // Nothing in the editor.
    servicos.mensagens.clear();
    ciclo->editor = {};
    ciclo->AdicionaItem();
    EXPECT_EQ(servicos.mensagens.at(0).titulo, " Localize um item");
    // "Busca pedido" with lines on the list; "&Novo pedido" and closing with
    // unsaved lines.
    servicos.mensagens.clear();
    ciclo->OptPedido_Click(TelaPedido::OpcoesPedido::BuscaNumero);
    ciclo->NovoPedido();
    EXPECT_FALSE(ciclo->PodeFechar());
    // One refusal each from the number search, the new order and the closing; the two lines stay
    // and the number box remains disabled.
    EXPECT_EQ(servicos.mensagens.size(), 3u);
    for (const auto& m : servicos.mensagens)
        EXPECT_EQ(m.titulo, "Pedido em andamento");
    EXPECT_EQ(ciclo->Linhas().size(), 2);
    EXPECT_FALSE(ciclo->Tela().txtPedidoHabilitado);
}

TEST_F(Ciclo, ProdutoSemCodigoRecusado)
{
    NovoProduto({0, 55555, "SEM CODIGO", "4", "1,00"});
    // Found by its bar code, since the product code is what is being removed.
    banco.Altera("UPDATE Produto SET CodPeca = NULL WHERE CodEAN13 = 55555");
    ciclo->OptPedido_Click(TelaPedido::OpcoesPedido::Venda);
    Adiciona("55555", "1");
    EXPECT_TRUE(ciclo->Linhas().isEmpty());
    EXPECT_EQ(Textos(), QStringList({"Produto sem código não pode ser adicionado ao pedido."}));
}

TEST_F(Ciclo, PedidoFinalizadoNaoMudaNada)
{
    QList<LinhaVenda> linhas;
    // The quantity is in thousandths: 2000 is 2 units, which at 10,00 gives the 20,00 checked
    // below.
    RegrasPedido::IncluiLinha(linhas, Item(BuscaPedido::Codigo, "78910"), 2000, Centavos());
    // Opened as a sale (0), finalised, with an order discount of 1,00, hence 19,00 to pay.
    ciclo->AbreGravado(linhas, 0, true, "1,00");
    EXPECT_EQ(ciclo->Tela().valor, (std::array<QString, 3>{"20,00", "1,00", "19,00"}));
    Adiciona("78920", "1");
    Altera(0, "1");
    ciclo->LProd_Click(PrimeiraLinha);
    ciclo->RemoveItem();
    ciclo->OptPedido_Click(TelaPedido::OpcoesPedido::Orcamento);
    // Said once by the opening, then by each of the four refused changes.
    EXPECT_EQ(Textos(), QStringList(5, CicloPedido::TextoFinalizado));
    EXPECT_EQ(ciclo->TipoPedido(), 0); // the refused switch leaves the kind
    EXPECT_TRUE(ciclo->Tela().opcao[0]);
    // Cancelling a finalised order moves no stock, and it clears the flag so that the next order
    // is not refused.
    ciclo->CancelaPedido();
    EXPECT_EQ(Estoque(101), "10");
    EXPECT_EQ(Estoque(102), "5");
    EXPECT_FALSE(pedido.finalizado);
}

TEST_F(Ciclo, PedidoGravadoReabertoDevolveSoDiferencas)
{
    // A stored sale order of 2 × A holds its stock already (taken when written).
    banco.Altera("UPDATE Produto SET QuantidadeEstoque = '8' WHERE CodPeca = 101");
    QList<LinhaVenda> linhas;
    RegrasPedido::IncluiLinha(linhas, Item(BuscaPedido::Codigo, "78910"), 2000, Centavos());
    // The list and the stored order hold the same 2 units, so opening moves nothing and the stock
    // stays at 8.
    ciclo->AbreGravado(linhas, 0, false, {});
    EXPECT_EQ(Estoque(101), "8");
    ciclo->OptPedido_Click(TelaPedido::OpcoesPedido::Orcamento); // to a quote: given back
    EXPECT_EQ(Estoque(101), "10");
    ciclo->CancelaPedido(); // cancelled: the stored order holds its stock again
    EXPECT_EQ(Estoque(101), "8");
}

TEST_F(Ciclo, FalhaNoEstoqueNaoMudaALista)
{
    // Stands in for the database stock and fails on every move, with an error number and text that
    // must both reach the message.
    class EstoqueQuebrado : public EstoquePedido {
    public:
        void Move(const RegrasPedido::Retido&, const RegrasPedido::Retido&, const RegrasPedido::Retido&, bool) override
        {
            throw ErroBanco("disco cheio", 13);
        }
    } quebrado;
    VendaAtual outro;
    CicloPedido c(tela, quebrado, outro);
    c.Carrega();
    c.OptPedido_Click(TelaPedido::OpcoesPedido::Venda);
    c.ResultadoListado(1);
    c.EscolheResultado(Item(BuscaPedido::Codigo, "78910"));
    // The cycle catches the stock error itself and reports it; the product must not stay on the
    // list when its stock could not be moved.
    c.AdicionaItem();
    EXPECT_TRUE(c.Linhas().isEmpty());
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, "Erro nº 13\ndisco cheio");
    EXPECT_EQ(Ativo(), -1);
}

TEST_F(Ciclo, TotaisERemocao)
{
    ciclo->OptPedido_Click(TelaPedido::OpcoesPedido::Orcamento);
    Adiciona("78910", "3", "8,50");
    Adiciona("78920", "1");
    // Kept as a reference, so the checks after the removal read the updated state.
    const EstadoTelaPedido& t = ciclo->Tela();
    // 3 x 8,50 + 1 x 20,00 = 45,50.
    EXPECT_EQ(t.valor[0], "45,50");
    // Before line discounts the items come to 30,00 + 20,00 = 50,00; the discounts are 3 x 1,50 =
    // 4,50.
    EXPECT_EQ(t.valorItem, (std::array<QString, 3>{"50,00", "4,50", "0,00"}));
    Remove(0);
    // The totals follow the removal at once.
    EXPECT_EQ(t.valor[0], "20,00");
    EXPECT_EQ(t.valor[2], "20,00");
    // No line chosen after a removal: change and remove are off, and a
    // second removal touches nothing.
    EXPECT_FALSE(t.botao[1]);
    EXPECT_FALSE(t.botao[2]);
    servicos.mensagens.clear();
    ciclo->RemoveItem();
    EXPECT_EQ(Textos(), QStringList({"Não tem item"}));
    EXPECT_EQ(ciclo->Linhas().size(), 1);
}

TEST_F(Ciclo, DescontoDoPedido)
{
    ciclo->OptPedido_Click(TelaPedido::OpcoesPedido::Orcamento);
    // A price above the product's own 10,00 is accepted, which gives the round total of 5 x 20,00.
    Adiciona("78910", "5", "20,00"); // 100,00
    struct Caso { const char* digitado; bool aceito; const char *desconto, *pagar; };
    // The discount is compared with what remains to pay, not with the total, so the limit is half
    // the order: 50,00 leaves 50,00 and passes, 50,01 leaves 49,99 and is refused. Refused text
    // stays in the box. The last case depends on the one before it, whose 90,00 it keeps.
    const Caso casos[] = {
        {"50,00", true, "50,00", "50,00"},
        {"50,01", false, "50,01", "49,99"},
        {"", true, "0,00", "100,00"},
        {"10", true, "10,00", "90,00"},
        {"1,2,3", false, "1,2,3", "90,00"}, // the last amount to pay stays
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        servicos.mensagens.clear();
        ciclo->DescontoDigitado(c.digitado);
        EXPECT_EQ(ciclo->DescontoSai(), c.aceito);
        EXPECT_EQ(ciclo->Tela().valor[1], c.desconto);
        EXPECT_EQ(ciclo->Tela().valor[2], c.pagar);
        // A message appears exactly when the discount is refused.
        EXPECT_EQ(servicos.mensagens.empty(), c.aceito);
    }
    servicos.mensagens.clear();
    ciclo->DescontoDigitado("50,01");
    ciclo->DescontoSai();
    EXPECT_EQ(Textos(), QStringList({"valor de desconto é maior que valor à pagar"}));
    EXPECT_EQ(tela.focos.last(), TelaPedido::Foco::Desconto);
}

TEST_F(Ciclo, ValoresDoCabecalho)
{
    ciclo->OptPedido_Click(TelaPedido::OpcoesPedido::Orcamento);
    Adiciona("78910", "3", "8,50");
    Adiciona("78920", "1");
    ciclo->DescontoDigitado("5");
    CadastroNotaFiscal nota;
    // The header gets its amounts from the cycle: 50,00 of items less 4,50 of line discounts is
    // 45,50, and less the order discount of 5,00 is 40,50.
    ASSERT_TRUE(ciclo->ValoresNota(nota));
    EXPECT_EQ(QStringList({nota.valorTotal.Texto(), nota.valorDesconto.Texto(), nota.valorPagar.Texto(),
                           nota.valorPeca.Texto(), nota.valorDescontoPeca.Texto(), nota.valorCusto.Texto()}),
              QStringList({"45,50", "5,00", "40,50", "50,00", "4,50", "0,00"}));
    EXPECT_TRUE(nota.orcamento);
    // A discount above the amount to pay is refused again at save.
    ciclo->DescontoDigitado("30,00");
    // DescontoSai is not called here, so the check is made by ValoresNota itself: 30,00 is more
    // than the 15,50 left to pay.
    EXPECT_FALSE(ciclo->ValoresNota(nota));
    EXPECT_EQ(Textos().last(), "valor de desconto é maior que valor à pagar");
}

TEST_F(Ciclo, EscolhaELinhaNoEditor)
{
    // Gives the product a discounted price, which the choice offers in comDesconto while the unit
    // price stays 10,00.
    banco.Altera("UPDATE Produto SET ValorDesconto = '8,50' WHERE CodPeca = 101");
    Escolhe("78910");
    EXPECT_EQ(ciclo->editor.comDesconto, "8,50");
    EXPECT_EQ(ciclo->editor.unitario, "10,00");
    EXPECT_TRUE(ciclo->Tela().botao[0]);
    ciclo->OptPedido_Click(TelaPedido::OpcoesPedido::Orcamento);
    Adiciona("78920", "2", "18,00");
    // Product A was chosen but not added, so the first line is B: 2 x 18,00 = 36,00.
    ciclo->LProd_Click(PrimeiraLinha);
    EXPECT_EQ(ciclo->editor.quantidade, "2");
    EXPECT_EQ(ciclo->editor.comDesconto, "18,00");
    EXPECT_EQ(ciclo->editor.total, "36,00");
    // With a line selected, adding is off and changing is on, the reverse of the add button's
    // state after a choice from the search.
    EXPECT_FALSE(ciclo->Tela().botao[0]);
    EXPECT_TRUE(ciclo->Tela().botao[1]);
    // Enter in the value box: passes and goes on to "&Adiciona".
    Escolhe("78910");
    ciclo->editor.comDesconto.clear();
    ciclo->editor.quantidade.clear();
    EXPECT_TRUE(ciclo->ConferePrecoEditor(true));
    // An emptied price falls back to the unit price of 10,00, not to the product's discounted
    // 8,50, and an emptied quantity becomes 1.
    EXPECT_EQ(ciclo->editor.comDesconto, "10,00");
    EXPECT_EQ(ciclo->editor.quantidade, "1");
    EXPECT_EQ(ciclo->editor.total, "10,00");
    EXPECT_EQ(tela.focos.last(), TelaPedido::Foco::Adiciona);
}

TEST_F(Ciclo, BotoesDosPassosSeguintes)
{
    ciclo->EscolheCliente();
    ciclo->SalvaPedido();
    ciclo->Imprime();
    ciclo->Sair();
    ciclo->AbrePesquisa();
    // Each button passes one command to the screen, in the order pressed; with no unsaved lines,
    // leaving is not held back.
    EXPECT_EQ(tela.comandos, QStringList({"cliente", "grava", "imprime", "fecha", "pesquisa"}));
    // "&Novo pedido" with nothing unsaved.
    ciclo->NovoPedido();
    // A new order turns these three buttons on, whereas a cancel leaves them off. The number stays
    // as dashes until a save assigns one.
    EXPECT_TRUE(ciclo->Tela().botao[3] && ciclo->Tela().botao[4] && ciclo->Tela().botao[5]);
    EXPECT_EQ(ciclo->Tela().codPedido, "----------");
}

} // namespace

} // namespace orderdesk
