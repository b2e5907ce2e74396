// The sale's items with their stock, the totals, and what a save and a
// finalisation write: header, items, movement, sale lines, re-order
// requests, all or nothing; reopening a saved order and a quote.
#include "checkout/RegistrosVenda.h"
#include "nucleo/Dialeto.h"
#include "pos/GravacaoVenda.h"
#include "pos/ItensCaixa.h"
#include "pos/tests/TelaFalsa.h"

#include <QFile>
#include <thread>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

class VendaCaixa : public BancoCaixa {
protected:
    TelaFalsa tela;
    std::unique_ptr<DadosVendaBanco> dados;
    std::unique_ptr<CicloVenda> ciclo;
    // Members are destroyed in reverse order, so the editor goes before the cycle and the cycle
    // before the records and the window it was given. Keep this order when adding one.
    std::unique_ptr<ItensCaixa> itens;

    // The base class comes first because the records need its database. The user's code is set
    // before the cycle gets the session, and Carrega comes last, once everything it may reach
    // exists.
    void SetUp() override
    {
        BancoCaixa::SetUp();
        sessao.usuario.codigo = "1";
        dados = std::make_unique<DadosVendaBanco>(banco);
        ciclo = std::make_unique<CicloVenda>(sessao, tela, *dados);
        itens = std::make_unique<ItensCaixa>(*ciclo, *dados);
        ciclo->Carrega();
    }
    // The quantity travels through the window's search field, not as an argument of EnterItem. It
    // is written on each call, even when empty, so a quantity from an earlier call cannot carry
    // over. Empty counts as one unit.
    void Adiciona(const QString& ean, const QString& quantidade = {})
    {
        tela.quantidadeBusca = quantidade;
        ciclo->EnterItem(0, ean);
    }
    // A table name cannot be a bound parameter, so it is pasted into the SQL. Pass fixed names
    // from the tests, not data.
    int Conta(const char* tabela)
    {
        return banco.Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt();
    }
    // Has a side effect: it sets finalizado on the cycle's own sale, as well as returning the
    // snapshot. The amount to pay is repeated in the fourth box, so the sale is paid exactly
    // unless a test changes the result, as with pago below.
    VendaAberta Venda(bool finaliza)
    {
        ciclo->Venda().finalizado = finaliza;
        std::array<QString, 5> v = {tela.valores[0], tela.valores[1], "0,00", tela.valores[1], "0,00"};
        return VendaAberta::DaTela(sessao, ciclo->Venda(), ciclo->Linhas(), LeCaixas(v, true, false), dados->Caixa());
    }
};

// The steps build on each other: each starts from the list and the stock the previous one left, so
// moving or dropping one changes the figures expected of those after it.
TEST_F(VendaCaixa, TotaisSeguemCadaMudancaDaLista)
{
    NovoProduto(5, "7890000000005", "10", 0, "10,00");
    NovoProduto(6, "7890000000006", "10", 0, "2,50");
    banco.Altera("UPDATE Produto SET PrecoMinimo = '8,50', PrecoCusto = '4,00' WHERE CodPeca = 5");
    struct Passo {
        const char* nome;
        // Returns true when the step went as expected; the steps that expect a refusal therefore
        // negate the result.
        std::function<bool()> faz;
        const char* total;
        const char* estoque5;
        const char* estoque6;
    };
    // Declared outside the table because the lambdas capture it by reference and run later, in the
    // loop. Each step that uses it sets it first.
    QString qtd;
    // Worked through: 2 × 10,00 + 3 × 2,50 = 27,50. At 9,00 with quantity 3, 27,00 + 7,50 = 34,50
    // and one more unit leaves the stock. At 9,99, 29,97 + 7,50 = 37,47. Lowering product 6 from 3
    // to 1,5 gives 29,97 + 3,75 = 33,72 and returns 1,5 to its stock, 7 to 8,5. A refused price or
    // a removal answered with no must leave total and stock as they were.
    const Passo passos[] = {
        {"adiciona 5", [&] { Adiciona("7890000000005"); return true; }, "10,00", "9", "10"},
        {"adiciona 5 de novo", [&] { Adiciona("7890000000005"); return true; }, "20,00", "8", "10"},
        {"adiciona 3 de 6", [&] { Adiciona("7890000000006", "3"); return true; }, "27,50", "8", "7"},
        {"preço 9,00 e qtd 3", [&] { qtd = "3"; return itens->AlteraItem(0, Centavos(1000), LeCaixaPreenchida("9"), qtd).feito; },
         "34,50", "7", "7"},
        {"preço abaixo do mínimo", [&] { qtd = "3"; return !itens->AlteraItem(0, Centavos(1000), LeCaixaPreenchida("8,49"), qtd).feito; },
         "34,50", "7", "7"},
        {"novo preço 9,99 (Enter em Por:)", [&] { return itens->NovoPreco(0, Centavos(1000), LeCaixaPreenchida("9,99")).feito; },
         "37,47", "7", "7"},
        {"quantidade 1,5 de 6", [&] { qtd = "1,5"; return itens->AlteraItem(1, Centavos(250), LeCaixaPreenchida("2,50"), qtd).feito; },
         "33,72", "7", "8,5"},
        {"remove 5", [&] { servicos.respostas = {Resposta::Sim}; return itens->RemoveItem(0); }, "3,75", "10", "8,5"},
        {"remove 6, não", [&] { servicos.respostas = {Resposta::Nao}; return !itens->RemoveItem(0); }, "3,75", "10",
         "8,5"},
        {"remove 6", [&] { servicos.respostas = {Resposta::Sim}; return itens->RemoveItem(0); }, "0,00", "10", "10"},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        EXPECT_TRUE(p.faz());
        EXPECT_EQ(tela.valores[0], p.total);
        EXPECT_EQ(tela.valores[1], p.total); // the amount to pay follows
        // The total is also computed afresh from the lines, so a window showing a stale figure and
        // a wrong sum cannot hide each other.
        EXPECT_EQ(FormataDinheiro(CalculaTotais(ciclo->Linhas()).total), p.total);
        EXPECT_EQ(Estoque(5), p.estoque5);
        EXPECT_EQ(Estoque(6), p.estoque6);
    }
    // The refused price is the first step to raise a message, hence index 0. The minimum itself is
    // told in the title, not in the text.
    EXPECT_EQ(servicos.mensagens.at(0).texto, "Valor desconto não pode ser menor que o valor minímo de venda");
    EXPECT_EQ(servicos.mensagens.at(0).titulo, " Valor minimo de 8,50");
}

// One line of two units goes through the prices in turn. The discount is counted per unit from the
// sale price and not from the last price accepted: 8,50 gives 10,00 - 8,50 = 1,50 and a total of
// 17,00, and the empty price after it brings back 20,00.
TEST_F(VendaCaixa, PrecoRecusadoESomas)
{
    NovoProduto(5, "7890000000005", "10", 0, "10,00");
    banco.Altera("UPDATE Produto SET PrecoMinimo = '8,50', PrecoCusto = '4,00' WHERE CodPeca = 5");
    Adiciona("7890000000005", "2");
    struct Caso { const char* por; bool aceito; const char* desconto; const char* total; };
    const Caso casos[] = {
        {"10,01", false, "0,00", "20,00"},
        {"8,49", false, "0,00", "20,00"},
        {"8,50", true, "1,50", "17,00"},
        {"", true, "0,00", "20,00"}, // empty: the sale price
        {",,", false, "0,00", "20,00"}, // no amount: 0 is below the minimum
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.por);
        // A refused price must leave the line as the previous case left it, which the total below
        // shows.
        EXPECT_EQ(itens->NovoPreco(0, Centavos(1000), LeCaixaPreenchida(c.por)).feito, c.aceito);
        if (c.aceito) {
            EXPECT_EQ(ciclo->Linhas()[0].Texto(ColVDesc), c.desconto);
            EXPECT_EQ(ciclo->Linhas()[0].Texto(ColPorcento), "True");
        }
        EXPECT_EQ(tela.valores[0], c.total);
    }
    // The last accepted price was the empty one, so no discount is left: 2 × 10,00 is 2000
    // centavos gross and 2 × 4,00 is 800 of cost. An empty list gives a zero total.
    const TotaisVenda t = CalculaTotais(ciclo->Linhas());
    EXPECT_EQ(t.bruto, Centavos(2000));
    EXPECT_EQ(t.custo, Centavos(800));
    EXPECT_EQ(CalculaTotais({}).total, Centavos());
}

// The scanned code must match a line's product code whole. Code 12 is contained in 123, so a
// search by part of the text would raise the first line to 3 and never open a second one; the
// stocks would then be wrong on removal too.
TEST_F(VendaCaixa, ProdutoDozeNuncaSobeALinhaCentoEVinteETres)
{
    NovoProduto(123, "123", "10");
    NovoProduto(12, "12", "10");
    Adiciona("123");
    Adiciona("12");
    Adiciona("12");
    ASSERT_EQ(ciclo->Linhas().size(), 2);
    EXPECT_EQ(ciclo->Linhas()[0].Texto(ColQt), "1");
    EXPECT_EQ(ciclo->Linhas()[1].Texto(ColQt), "2");
    EXPECT_EQ(Estoque(123), "9");
    EXPECT_EQ(Estoque(12), "8");
}

// Follows one sale through a save, a refused finalisation, a good one and a repeated one. The
// stock left the shelf when the items were entered, so no write takes it again: product 5 goes
// from 3 to 1 and is still 1 at the end.
TEST_F(VendaCaixa, SalvaEFinalizaGravamTudo)
{
    NovoProduto(5, "7890000000005", "3", 0, "10,00");
    banco.Altera("UPDATE Produto SET QuantidadeMinima = '2' WHERE CodPeca = 5");
    NovoProduto(6, "7890000000006", "10", 0, "2,50");
    Adiciona("7890000000005", "2");
    Adiciona("7890000000006");
    ciclo->Venda().cliente.NomeClientePedido = "MARIA";
    ciclo->Venda().cliente.TelefoneClientePedido = "(11) 3456-7890";
    // A fixed moment is passed to each write, so the stored date can be compared and does not
    // depend on the clock.
    const QDateTime momento(QDate(2026, 12, 14), QTime(10, 30));

    const auto salvo = GravaTextoNota(sessao, banco, ciclo->Venda(), Venda(false), momento);
    ASSERT_TRUE(salvo);
    // The writer puts the order's number back into the cycle's sale. That is how the later
    // finalisation finds this order instead of starting another.
    EXPECT_EQ(ciclo->Venda().numeroPedido, "1");
    EXPECT_EQ(Conta("Movimento"), 0);
    EXPECT_EQ(LeItensPedido(banco, 1).size(), 2);
    auto nota = LeCabecalhoNota(banco, salvo->codPedido);
    // The phone is stored as bare digits, without the mask typed on the window.
    EXPECT_EQ(nota->cliente.TelefoneClientePedido, "1134567890");
    EXPECT_EQ(nota->valorPeca, DinheiroGravado::DoTexto("22,50"));
    EXPECT_EQ(nota->dataPedido, "2026/12/14");

    // Paid less than due: refused, nothing more written.
    auto pouco = Venda(true);
    // One centavo short of the 22,50 due. Only the snapshot is changed, so the window and the
    // cycle's sale still hold the right amounts for the next try.
    pouco.pago = Centavos(2249);
    EXPECT_FALSE(GravaTextoNota(sessao, banco, ciclo->Venda(), pouco, momento));
    // Venda(true) had set this flag; a refusal must clear it, or the till would take an unpaid
    // sale as closed.
    EXPECT_FALSE(ciclo->Venda().finalizado);
    EXPECT_EQ(servicos.mensagens.back().titulo, "Atenção verificque valor");

    const auto fim = GravaTextoNota(sessao, banco, ciclo->Venda(), Venda(true), momento);
    ASSERT_TRUE(fim);
    // The same order is finalised in place. The refused attempt before it has used up no note
    // number, which is still 1.
    EXPECT_EQ(fim->codPedido, salvo->codPedido);
    EXPECT_EQ(fim->numeroNota, 1);
    EXPECT_EQ(fim->reposicoes, QStringList({"PRODUTO 5"})); // 1 left, minimum 2
    nota = LeCabecalhoNota(banco, salvo->codPedido);
    EXPECT_TRUE(nota->finalizado);
    EXPECT_EQ(nota->dataPedido, "2026/12/14");
    const auto movs = RegistrosVenda::MovimentosDaVenda(banco, "1", QString::fromLatin1(TipoVendaProduto));
    ASSERT_EQ(movs.size(), 1);
    EXPECT_EQ(movs[0].valorTotal, DinheiroGravado::DoTexto("22,50"));
    EXPECT_EQ(movs[0].funcionario, "ADMIN");
    EXPECT_EQ(movs[0].tipoVenda, "Produto");
    const auto linhas = RegistrosVenda::LinhasDaVenda(banco, "1", QString::fromLatin1(TipoVendaProduto));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].quantidade, "2");
    // Joining the two columns lets one comparison check both: the request comes from the stock and
    // asks for 1.
    EXPECT_EQ(banco.Valor("SELECT Solicitado || Quantidade FROM PedidoPeca").toString(), "Estoque1");

    // A finalised sale is never written again: finalising it once more is
    // harmless and it stays finalised.
    servicos.mensagens.clear();
    // The repeated call succeeds and hands back the first note number with jaFinalizada set. The
    // counts below show that it added no movement, sale line or re-order request.
    const auto outra = GravaTextoNota(sessao, banco, ciclo->Venda(), Venda(true), momento);
    ASSERT_TRUE(outra);
    EXPECT_TRUE(outra->jaFinalizada);
    EXPECT_EQ(outra->numeroNota, 1);
    EXPECT_TRUE(servicos.mensagens.empty());
    EXPECT_TRUE(ciclo->Venda().finalizado);
    EXPECT_EQ(Conta("Movimento"), 1);
    EXPECT_EQ(Conta("VendaDetalhada"), 2);
    EXPECT_EQ(Conta("PedidoPeca"), 1);
    EXPECT_EQ(Estoque(5), "1");
}

// The sale is made to touch each of the five tables: stock 1 less the unit sold leaves 0, below
// the minimum of 5, so a re-order request is due as well. Each round then blocks one table and
// expects the rows already written to the others to be undone.
TEST_F(VendaCaixa, FalhaEmQualquerPassoNaoDeixaNadaDaVenda)
{
    const char* tabelas[] = {"CadastroNotaFiscal", "CadastroPecasNota", "Movimento", "VendaDetalhada", "PedidoPeca"};
    NovoProduto(5, "7890000000005", "1", 0, "10,00");
    banco.Altera("UPDATE Produto SET QuantidadeMinima = '5' WHERE CodPeca = 5");
    Adiciona("7890000000005");
    for (const char* falha : tabelas) {
        SCOPED_TRACE(falha);
        // A trigger refuses inserts into this round's table. The dialect may need several
        // statements to create it, and they differ by database engine.
        for (const QString& s : DialetoDaConexao(banco).GatilhoRecusa(QStringLiteral("Falha"), QStringLiteral("BEFORE"), QStringLiteral("INSERT"), QLatin1String(falha),
                                                                    QString(), QStringLiteral("disco cheio")))
            banco.ExecutaProprio(s);
        // Each round starts as a sale never saved, so the header is inserted and its table's
        // trigger is reached too. The number must still be empty after the failure, or the next
        // try would look for an order that was rolled back.
        ciclo->Venda().numeroPedido.clear();
        ciclo->Venda().codPedido.clear();
        servicos.mensagens.clear();
        EXPECT_FALSE(GravaTextoNota(sessao, banco, ciclo->Venda(), Venda(true)));
        EXPECT_FALSE(ciclo->Venda().finalizado);
        EXPECT_EQ(ciclo->Venda().numeroPedido, "");
        ASSERT_EQ(servicos.mensagens.size(), 1u);
        EXPECT_TRUE(servicos.mensagens[0].texto.startsWith("Erro nº"));
        EXPECT_EQ(servicos.mensagens[0].titulo, "Erro ao gravar item no pedido,Informe o erro ao suporte.");
        for (const char* t : tabelas)
            EXPECT_EQ(Conta(t), 0) << t;
        // Dropped before the next round, which creates a trigger of the same name and must fail at
        // its own table.
        for (const QString& s : DialetoDaConexao(banco).ApagaGatilho(QStringLiteral("Falha"), QLatin1String(falha)))
            banco.ExecutaProprio(s);
    }
    // With no trigger left, the same sale goes through and leaves exactly one row in each table,
    // so the failed rounds did not spoil it.
    EXPECT_TRUE(GravaTextoNota(sessao, banco, ciclo->Venda(), Venda(true)));
    for (const char* t : tabelas)
        EXPECT_EQ(Conta(t), 1) << t;
}

// Two tills finalise at once, each on its own connection. Order and note numbers must come out
// unique and the stock must lose each sale's quantity, without one till overwriting the other's
// update.
TEST_F(VendaCaixa, DuasConexoesFinalizandoAoMesmoTempo)
{
    NovoProduto(5, "7890000000005", "100", 0, "10,00");
    constexpr int Vendas = 15;
    auto caixa = [&](int n, QList<qint64>* numeros) {
        Banco b; // the test's database, on its engine
        ASSERT_TRUE(b.Abre(pasta.Caminho()));
        DadosVendaBanco d(b);
        ProdutoVenda p = *d.BuscaCodigoBarras("7890000000005");
        VendaAberta v;
        v.finaliza = true;
        v.codUsuario = QString::number(n);
        v.usuario = QStringLiteral("CAIXA %1").arg(n);
        // Quantities are in thousandths and money in centavos, so the two 1500 here differ: 1,5
        // units, at 10,00 each, make 15,00.
        v.linhas = {p.Linha(1500)};
        v.total = v.pagar = v.pago = Centavos(1500);
        for (int i = 0; i < Vendas; ++i) {
            // The stock is taken before the sale is written, in the same order as at a till, since
            // GravaVenda does not take it.
            d.TiraEstoque(p, 1500, v.linhas, VendaAtual());
            const NotaGravada r = GravaVenda(b, v, QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
            numeros->append(r.numeroPedido);
            // Note numbers are stored negated so that both series fit one list: order 3 and note 3
            // become 3 and -3 and do not count as a repeat.
            numeros->append(-r.numeroNota);
        }
        b.Fecha();
    };
    // Each thread fills its own list, and they are read only after both joins, so no lock is
    // needed.
    QList<qint64> a, b;
    std::thread t1(caixa, 1, &a), t2(caixa, 2, &b);
    t1.join();
    t2.join();
    QList<qint64> todos = a + b;
    // std::unique finds equal neighbours only, hence the sort. Two tills × 15 sales × 2 numbers
    // make the 60 entries expected.
    std::sort(todos.begin(), todos.end());
    EXPECT_EQ(std::unique(todos.begin(), todos.end()), todos.end()); // no number twice
    EXPECT_EQ(todos.size(), 4 * Vendas);
    EXPECT_EQ(Estoque(5), "55"); // 100 - 30 × 1,5
    EXPECT_EQ(Conta("Movimento"), 2 * Vendas);
    EXPECT_EQ(Conta("VendaDetalhada"), 2 * Vendas);
}

// Covers reading back an order saved at the till, a quote with a nearly empty item, and items
// whose header cannot be found.
TEST_F(VendaCaixa, AbrePedidoSalvoEOrcamento)
{
    NovoProduto(5, "7890000000005", "10", 0, "10,00");
    Adiciona("7890000000005", "2");
    ciclo->Venda().cliente.NomeClientePedido = "JOSE";
    auto v = Venda(false);
    v.percentual = false; // "$"
    v.acrescimo = true;
    const auto salvo = GravaTextoNota(sessao, banco, ciclo->Venda(), v);
    ASSERT_TRUE(salvo);

    // A quote of the order desk, with an item saved without quantity.
    CadastroNotaFiscal orc;
    orc.orcamento = true;
    orc.codVendedor = "7";
    orc.nomeVendedor = "BIA";
    {
        // The header is written inside a transaction and confirmed before the item is inserted.
        // orc.numeroPedido and orc.codPedido are used after this write, not before.
        Transacao t(banco);
        GravaCabecalhoNota(t, orc, EscritorNota::Balcao);
        t.Confirma();
    }
    Insere("CadastroPecasNota", {{"NumeroPedido", orc.numeroPedido}, {"CodPeca", "9"}});

    // The sale in memory is emptied first, so the customer and seller checked below can come only
    // from the database.
    ciclo->Venda() = {};
    const PedidoAberto p = LePedidoOrcamento(banco, salvo->codPedido, salvo->numeroPedido);
    ASSERT_TRUE(p.cabecalho);
    AbrePedidoOrcamento(ciclo->Venda(), *p.cabecalho);
    EXPECT_EQ(ciclo->Venda().cliente.NomeClientePedido, "JOSE");
    EXPECT_EQ(ciclo->Venda().nomeVendedor, "ADMIN");
    EXPECT_FALSE(ciclo->Venda().finalizado);
    // The stored flag runs opposite to percentual: a discount in "$", with percentual false, reads
    // back as formaDesconto true.
    EXPECT_TRUE(p.cabecalho->formaDesconto);
    EXPECT_TRUE(p.cabecalho->acrescimoDesconto);
    ASSERT_EQ(p.linhas.size(), 1);
    EXPECT_EQ(p.linhas[0].Texto(ColQt), "2");
    EXPECT_EQ(p.linhas[0].Texto(ColArmazenado), "");
    EXPECT_TRUE(p.linhas[0].EhProduto());

    const PedidoAberto q = LePedidoOrcamento(banco, orc.codPedido, orc.numeroPedido);
    ASSERT_TRUE(q.cabecalho);
    EXPECT_TRUE(q.cabecalho->orcamento);
    EXPECT_EQ(q.cabecalho->nomeVendedor, "BIA");
    ASSERT_EQ(q.linhas.size(), 1);
    // The item was stored with just its order and product code. Reading fills the gaps: quantity
    // 1, group "Não definido" and a zero amount.
    EXPECT_EQ(q.linhas[0].Texto(ColQt), "1");
    EXPECT_EQ(q.linhas[0].Texto(ColGrupo), "Não definido");
    EXPECT_EQ(q.linhas[0].Texto(ColValorVariavel), "0,00");

    // A header gone: its items are still listed.
    const PedidoAberto sem = LePedidoOrcamento(banco, 999, salvo->numeroPedido);
    EXPECT_FALSE(sem.cabecalho);
    EXPECT_EQ(sem.linhas.size(), 1);
}

// The sale names a seller and a different logged-in user. The movement keeps the seller as
// funcionario and the user as caixa; the sale lines keep the seller's name with the user's code.
TEST_F(VendaCaixa, PedidoDoBalcaoGuardaSeuVendedorNoMovimento)
{
    VendaAberta v;
    v.finaliza = true;
    v.codVendedor = "7";
    v.nomeVendedor = "BIA";
    v.codUsuario = "1";
    v.usuario = "ADMIN";
    LinhaVenda l;
    l.PoeTexto(ColCodigo, "5");
    l.PoeTexto(ColQt, "1");
    l.PoeTexto(ColValTotal, "10,00");
    v.linhas = {l, l}; // a product repeated: two lines kept
    v.total = v.pagar = v.pago = Centavos(2000);
    const NotaGravada r = GravaVenda(banco, v, QDateTime(QDate(2026, 12, 14), QTime(10, 0, 5)));
    const auto m = RegistrosVenda::MovimentosDaVenda(banco, QString::number(r.numeroPedido), QString::fromLatin1(TipoVendaProduto));
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].funcionario, "BIA");
    EXPECT_EQ(m[0].caixa, "ADMIN");
    // No discount was set on the sale, and it is stored as an amount of zero, not left empty.
    EXPECT_EQ(m[0].valorDesconto, DinheiroGravado::DoTexto("0,00"));
    EXPECT_EQ(m[0].hora, "10:00:05");
    const auto ls = RegistrosVenda::LinhasDaVenda(banco, QString::number(r.numeroPedido), QString::fromLatin1(TipoVendaProduto));
    ASSERT_EQ(ls.size(), 2);
    EXPECT_EQ(ls[1].vendedor, "BIA");
    EXPECT_EQ(ls[1].codCaixa, "1");
}

// The customer's code is text and must match whole: "42" does not find "0000042", so callers have
// to keep the leading zeros. A missing e-mail reads as an empty text.
TEST_F(VendaCaixa, ClienteDaVenda)
{
    Insere("Cliente", {{"CodCliente", "0000042"}, {"NomeCliente", "ANA"}, {"Telefone", "1133334444"},
                       {"CnpjCpf", "12345678909"}});
    const auto c = LeClientePedido(banco, "0000042");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->NomeClientePedido, "ANA");
    EXPECT_EQ(c->EmailClientePedido, "");
    EXPECT_EQ(TituloCliente(*c, "Lista de pedido venda ou  orçamento para:  "),
              "Lista de pedido venda ou  orçamento para:  ANA-- CPF/CNPJ: 12345678909-- TEL:1133334444");
    EXPECT_FALSE(LeClientePedido(banco, "42"));
}

// Runs each search twice, as a plain list and through the paged model of the lookup window, and
// both must give the same products in the same order.
TEST_F(VendaCaixa, BuscaDeProdutosPorCadaChave)
{
    NovoProduto(1, "7891234500001", "5");
    NovoProduto(2, "7891234500002", "0");
    NovoProduto(3, "7899999900003", "5", -1); // deleted
    Insere("Produto", {{"CodPeca", 4}, {"CodEAN13", "7890000000004"}, {"Descricao", "CABO 50% ÁUDIO"}});
    banco.Altera("UPDATE Produto SET Descricao = 'Fonte Ácida', FormaDesconto = 0 WHERE CodPeca = 2");
    struct Caso { ChaveBuscaProduto chave; const char* texto; QStringList codigos; };
    // The text may stand anywhere in the field, and case is ignored, for accented letters too.
    // Deleted products stay out: 999 occurs only in product 3. "%" and "_" are plain characters;
    // as a wildcard, "0_" would match the "0%" in product 4's description.
    const Caso casos[] = {
        {ChaveBuscaProduto::CodigoBarras, "12345", {"1", "2"}},
        {ChaveBuscaProduto::CodigoBarras, "999", {}},
        {ChaveBuscaProduto::CodigoBarras, "%", {}},
        {ChaveBuscaProduto::Descricao, "produto", {"1"}},
        {ChaveBuscaProduto::Descricao, "ácida", {"2"}},
        {ChaveBuscaProduto::Descricao, "50%", {"4"}},
        {ChaveBuscaProduto::Descricao, "0_", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        QStringList codigos;
        for (const ProdutoVenda& p : dados->BuscaProdutos(c.chave, c.texto))
            codigos << p.codPeca;
        EXPECT_EQ(codigos, c.codigos);
        // The lookup list finds the same, and the last one's code.
        ModeloBuscaCaixa modelo;
        const BuscaCaixa achados = dados->PaginaProdutos(modelo, c.chave, c.texto);
        // Reads the remaining rows first, so that rowCount covers the whole result and not just a
        // first page.
        modelo.LeTudo();
        QStringList naLista;
        for (int i = 0; i < modelo.rowCount(); ++i)
            naLista << modelo.Produto(i).codPeca;
        EXPECT_EQ(naLista, c.codigos);
        // Each cell shows what the row's product shows in its column (empty
        // values and the discount's kind included).
        for (int i = 0; i < modelo.rowCount(); ++i) {
            const QStringList colunas = modelo.Produto(i).ColunasBusca();
            ASSERT_EQ(modelo.columnCount(), colunas.size());
            for (int k = 0; k < colunas.size(); ++k)
                EXPECT_EQ(modelo.index(i, k).data().toString(), colunas.at(k)) << "row " << i << " column " << k;
        }
        EXPECT_EQ(achados.total, c.codigos.size());
        EXPECT_EQ(achados.ultimoCodigo, c.codigos.isEmpty() ? QString() : c.codigos.last());
    }
    // An empty stock shows 1, empty prices 0,00, an empty place "Não definido".
    const ProdutoVenda cabo = dados->BuscaProdutos(ChaveBuscaProduto::Descricao, "cabo").at(0);
    const QStringList col = cabo.ColunasBusca();
    ASSERT_EQ(col.size(), TitulosLBuscaCaixa().size());
    EXPECT_EQ(col[2], "1");
    EXPECT_EQ(col[3], "0");
    EXPECT_EQ(col[5], "0,00");
    EXPECT_EQ(col[14], "Não definido");
    EXPECT_EQ(col[18], "7890000000004");

    // Picking the second row of a list adds that product, starting a sale.
    const auto lista = dados->BuscaProdutos(ChaveBuscaProduto::CodigoBarras, "12345");
    ciclo->EscolheProduto(lista.at(1)); // stock shown 0: refused
    // This refusal is a notice on the window, not a message box, so it is looked for in
    // tela.avisos.
    EXPECT_EQ(tela.avisos.last(), "Quantidade pedida é menor que estoque");
    ciclo->EscolheProduto(lista.at(0));
    EXPECT_EQ(ciclo->Estado(), CicloVenda::EstadoCaixa::Aberta);
    // The refused product left no line behind: the list holds just product 1, whose stock goes
    // from 5 to 4.
    ASSERT_EQ(ciclo->Linhas().size(), 1);
    EXPECT_EQ(ciclo->Linhas()[0].Texto(ColCodigo), "1");
    EXPECT_EQ(Estoque(1), "4");
    EXPECT_EQ(Estoque(2), "0");
}

// A request is made only when the stock is strictly below the minimum: 2 against 2 makes none, 1,5
// against 2 makes one, and two empty values make none. The stock in the table is what the writer
// sees, as nothing is taken from it here.
TEST_F(VendaCaixa, ReposicaoSoAbaixoDoMinimoEConserto)
{
    struct Caso { const char* estoque; const char* minimo; const char* tipo; int pedidos; const char* tipoMov; };
    const Caso casos[] = {
        {"2", "2", "Produto", 0, "Produto"},
        {"1,5", "2", "Produto", 1, "Produto"},
        {"", "", "Produto", 0, "Produto"},
        {"0", "1", "Conserto", 0, "Conserto"}, // a bill's line names no product
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.estoque) + " " + c.minimo + " " + c.tipo);
        // Product 5 is created anew in each case and requests are counted from zero, so both
        // tables are emptied. The orders stay, which is why the order number keeps rising with n.
        banco.Altera("DELETE FROM PedidoPeca");
        banco.Altera("DELETE FROM Produto");
        NovoProduto(5, "7890000000005", c.estoque);
        banco.Altera("UPDATE Produto SET QuantidadeMinima = ?", {QString(c.minimo)});
        VendaAberta v;
        v.finaliza = true;
        v.tipoVenda = c.tipo;
        LinhaVenda l = dados->BuscaCodigoBarras("7890000000005")->Linha(1000);
        // With this type the line no longer counts as a product, so a stock of 0 under a minimum
        // of 1 asks for nothing.
        if (QString(c.tipo) == "Conserto")
            l.PoeTexto(ColVendaTipo, "Conserto");
        v.linhas = {l};
        v.total = v.pagar = v.pago = Centavos(1000);
        const NotaGravada r = GravaVenda(banco, v, QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        EXPECT_EQ(r.reposicoes.size(), c.pedidos);
        EXPECT_EQ(Conta("PedidoPeca"), c.pedidos);
        EXPECT_EQ(r.numeroPedido, ++n);
        const auto m = RegistrosVenda::MovimentosDaVenda(banco, QString::number(r.numeroPedido), QString::fromLatin1(c.tipoMov));
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0].tipoVenda, c.tipoMov);
    }
}

} // namespace

} // namespace pos

namespace pos {

namespace {

// The writer keeps the counter's rule whatever window filled the sale: a
// sale paid in full and also owed in instalments, instalments that are not
// what the payment leaves unpaid, amounts that are not the items', less
// paid than is due with a form paid at once, instalments with a form that
// has none. Each is refused with its reason and nothing is written; the
// same sale with the instalments of the rest is written.
TEST_F(VendaCaixa, GravacaoRecusaVendaForaDaRegra)
{
    // One unit at 100,00 is the sale used in each case, so the items are worth 10000 centavos
    // whatever the case claims as its total.
    NovoProduto(5, "7890000000005", "10", 0, "100,00");
    const LinhaVenda l = dados->BuscaCodigoBarras("7890000000005")->Linha(1000);
    // Builds instalments from amounts in centavos, with the sale type filled in.
    const auto parcelas = [](std::initializer_list<qint64> valores) {
        QList<ParcelaReceber> r;
        for (qint64 v : valores) {
            ParcelaReceber p;
            p.valorParcela = DinheiroGravado(Centavos(v));
            p.tipoVenda = QStringLiteral("Venda");
            r << p;
        }
        return r;
    };
    struct Caso {
        const char* nome;
        const char* forma;
        qint64 total, pagar, pago;
        // No value means that no instalments were handed over at all, which is not the same as an
        // empty list.
        std::optional<QList<ParcelaReceber>> parcelas;
        const char* recusa; // the start of the message (empty: written)
    };
    // The instalments must add up to what is due less what is paid. With 100,00 due and 20,00
    // paid, 80,00 is left: 2 × 20,00 is refused and 2 × 40,00 is written. In "total velho" the
    // payment covers the claimed 80,00, but the items are worth 100,00, so it is refused all the
    // same.
    const Caso casos[] = {
        {"pago e a prazo", "30/60 DIAS", 10000, 10000, 10000, parcelas({5000, 5000}), "O valor pago (100,00) cobre"},
        {"parcelas velhas", "30/60 DIAS", 10000, 10000, 2000, parcelas({2000, 2000}),
         "A venda mudou depois de \"Finaliza\": as parcelas somam 40,00 e o que fica para pagar depois é 80,00"},
        {"sem parcelas", "30/60 DIAS", 10000, 10000, 0, std::nullopt, "A venda mudou depois de \"Finaliza\""},
        {"total velho", "DINHEIRO-VISTA", 8000, 8000, 10000, std::nullopt, "Os valores da venda (total 80,00"},
        {"pago a menos", "DINHEIRO-VISTA", 10000, 10000, 9999, std::nullopt, "Valor pago é menor que valor a pagar"},
        {"parcelas à vista", "DINHEIRO-VISTA", 10000, 10000, 10000, parcelas({10000}), "A venda mudou depois"},
        {"entrada e parcelas", "30/60 DIAS", 10000, 10000, 2000, parcelas({4000, 4000}), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        VendaAberta v;
        v.finaliza = true;
        v.codUsuario = QStringLiteral("1");
        v.usuario = QStringLiteral("ADMIN");
        v.formaPagamento = QString::fromUtf8(c.forma);
        v.linhas = {l};
        v.total = Centavos(c.total);
        v.pagar = Centavos(c.pagar);
        v.pago = Centavos(c.pago);
        // Negative when part is left for later: in the written case, 20,00 - 100,00 gives -80,00.
        // The checks after the write expect change and difference to be stored as 0,00 even so.
        v.troco = v.pago - v.pagar;
        v.parcelas = c.parcelas;
        // Counted before each case because the cases share one database; a refusal must leave
        // these figures unchanged.
        const int notas = Conta("CadastroNotaFiscal"), contas = Conta("ContasReceber"), movimentos = Conta("Movimento");
        if (*c.recusa) {
            try {
                GravaVenda(banco, v, QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
                // Reached only when the writer did not throw, which is itself the failure.
                ADD_FAILURE() << "written";
            } catch (const ErroRegra& e) {
                EXPECT_TRUE(e.Texto().startsWith(QString::fromUtf8(c.recusa))) << e.Texto().toStdString();
            }
            EXPECT_EQ(Conta("CadastroNotaFiscal"), notas);
            EXPECT_EQ(Conta("ContasReceber"), contas);
            EXPECT_EQ(Conta("Movimento"), movimentos);
            continue;
        }
        const NotaGravada r = GravaVenda(banco, v, QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        const QString numero = QString::number(r.numeroPedido);
        EXPECT_EQ(banco.Valor("SELECT ValorTroco FROM CadastroNotaFiscal WHERE NumeroPedido = ?", {r.numeroPedido}).toString(),
                  "0,00");
        EXPECT_EQ(banco.Valor("SELECT ValorDiferenca FROM Movimento WHERE CodVenda = ?", {numero}).toString(), "0,00");
        EXPECT_EQ(banco.Valor("SELECT COUNT(*) FROM ContasReceber WHERE CodVenda = ?", {numero}).toInt(), 2);
    }
}

} // namespace

} // namespace pos
