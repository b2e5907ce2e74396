// The movement browser's list and totals: the derived amounts of a row, one
// list row per unit (quantities that are no whole number never hang), the
// totals computed by the engine agreeing with the rows, the cash summary
// over sales, visits (no discount) and counter sales, the searches with
// typed quotes, and the delete of exactly the listed rows.

#include "checkout/ConsultaMovimento.h"
#include "checkout/RegistrosVenda.h"
#include "schema/testes/BancoLoja.h"

#include <QSqlDriver>
#include <algorithm>
#include <sqlite3.h>
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

namespace C = ColunaMovimento;

// Anchor day of the tests: the fixtures write to it unless told otherwise, and other dates are
// given as offsets from it, so no result depends on the clock.
const QDate Dia(2026, 3, 10);

// Common ground of the database tests: short writers for sale lines and movement rows, a one-day
// filter and a row count. The writers go through RegistrosVenda instead of plain SQL, so the
// derived columns that the saves fill in are there when the lists and totals are read.
class ConsultaMovimentoTeste : public BancoLoja<> {
protected:
    // Runs before each test, so a test starts from a newly prepared database and sees no rows of
    // another. A derived fixture that overrides this has to call it before it writes anything.
    void SetUp() override { PreparaBanco(ModeloBancoNovo()); }

    // Writes one sale line in a transaction of its own and returns its key. The line comes by
    // value because its date is overwritten with the given day: the caller's copy stays as it was,
    // and a date set beforehand has no effect.
    qint64 Linha(VendaDetalhada l, const QDate& dia = Dia)
    {
        l.data = DataMovimento(dia);
        Transacao t(banco);
        const qint64 cod = RegistrosVenda::AcrescentaLinha(t, l);
        t.Confirma();
        return cod;
    }
    // The same for a movement row. The returned key is the row's CodMov, which the tests use later
    // to update or delete exactly that row.
    qint64 Mov(Movimento m, const QDate& dia = Dia)
    {
        m.data = DataMovimento(dia);
        Transacao t(banco);
        const qint64 cod = RegistrosVenda::AcrescentaMovimento(t, m);
        t.Confirma();
        return cod;
    }
    // The period is the single day Dia, both ends included. Tests that need more move de or ate on
    // the returned copy.
    FiltroMovimento Filtro(ModoMovimento modo = ModoMovimento::Detalhada) const
    {
        FiltroMovimento f;
        f.de = f.ate = Dia;
        f.modo = modo;
        return f;
    }
    // The table name is put into the SQL text because a name cannot be bound as a parameter, so
    // pass literals here.
    int Conta(const char* tabela)
    {
        return int(banco.Inteiro(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))));
    }
};

// Builds a product line from texts written with a decimal comma and a thousands point. A null
// quantity or discount leaves the column unwritten, which is a different case from "0" or "0,00"
// and is tested as such. The texts are read as Latin-1, so keep them to plain ASCII.
VendaDetalhada LinhaVenda(const char* cod, const char* qt, const char* venda, const char* custo,
                          const char* desconto = nullptr)
{
    VendaDetalhada l;
    l.codVenda = QString::fromLatin1(cod);
    l.tipoVenda = QStringLiteral("Produto");
    l.quantidade = qt ? std::optional<QString>(QString::fromLatin1(qt)) : std::nullopt;
    l.valorVenda = DinheiroGravado::DoTexto(QString::fromLatin1(venda));
    l.valorCusto = DinheiroGravado::DoTexto(QString::fromLatin1(custo));
    if (desconto)
        l.pecaDesconto = DinheiroGravado::DoTexto(QString::fromLatin1(desconto));
    l.descricao = QStringLiteral("CAPACITOR");
    return l;
}

TEST(DerivaMovimento, RowAmountsRoundedToTheCent)
{
    // Amounts are in cents and percentages in hundredths of a percent: 1000 is 10%. The
    // technician's number depends on porcento: 2500 means 25% of the labour when it is true, and
    // 25,00 in money when it is false.
    struct Caso {
        qint64 venda, desconto, custo;
        qint64 porcVendedor;
        qint64 maoObra;
        qint64 tecnico;
        bool porcento;
        struct {
            qint64 vendido, lucroProduto, vendedor, tecnico, lucroMaoObra;
        } esperado;
    };
    // First row: 100,00 less 10,00 is 90,00 sold; less the 50,00 cost, 40,00 profit, of which 10%
    // is 4,00 for the seller; 25% of 80,00 labour is 20,00, leaving 60,00. The second row takes a
    // fixed 25,00 and leaves 55,00. In the third the part is sold at a loss of 5,00 and the
    // seller's share turns negative with it. In the fourth 1,6665 cents become 2 and 0,495 becomes
    // 0.
    const Caso casos[] = {
        {10000, 1000, 5000, 1000, 8000, 2500, true, {9000, 4000, 400, 2000, 6000}},
        {10000, 1000, 5000, 1000, 8000, 2500, false, {9000, 4000, 400, 2500, 5500}},
        {1000, 0, 1500, 1000, 0, 0, true, {1000, -500, -50, 0, 0}},
        // 33,33% of 0,05 is 0,0167: a cent; 1,5% of 0,33 is half a cent: away from zero.
        {5, 0, 0, 3333, 33, 150, true, {5, 5, 2, 0, 33}},
        {0, 0, 33, 150, 0, 0, true, {0, -33, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        const auto d = DerivaMovimento(Centavos(c.venda), Centavos(c.desconto), Centavos(c.custo), c.porcVendedor,
                                       Centavos(c.maoObra), c.tecnico, c.porcento);
        EXPECT_EQ(d.vendido, Centavos(c.esperado.vendido)) << c.venda;
        EXPECT_EQ(d.lucroProduto, Centavos(c.esperado.lucroProduto)) << c.venda;
        EXPECT_EQ(d.vendedor, Centavos(c.esperado.vendedor)) << c.venda;
        EXPECT_EQ(d.tecnico, Centavos(c.esperado.tecnico)) << c.venda;
        EXPECT_EQ(d.lucroMaoObra, Centavos(c.esperado.lucroMaoObra)) << c.venda;
    }
}

TEST(DerivaMovimento, UnitsOfASaleLine)
{
    // The fraction is cut, not rounded ("2,9" gives 2), and what is zero, negative, unreadable or
    // null counts as one unit. A stored line therefore still shows up in the list whatever its
    // quantity holds.
    const std::pair<QVariant, qint64> casos[] = {
        {QVariant(), 1}, {QStringLiteral("1"), 1}, {QStringLiteral("3"), 3}, {QStringLiteral("0"), 1},
        {QStringLiteral("1,5"), 1}, {QStringLiteral("2,9"), 2}, {QStringLiteral("-1"), 1},
        {QStringLiteral("0,5"), 1}, {QStringLiteral("abc"), 1}, {QString(), 1},
    };
    for (const auto& [q, n] : casos)
        EXPECT_EQ(UnidadesLinha(q), n) << q.toString().toStdString();
}

TEST_F(ConsultaMovimentoTeste, DetailedListGivesOneRowPerUnitAndTotalsAgreeWithTheRows)
{
    // Per unit: 1.234,56 less 4,56 is 1.230,00 sold, and less the 1.000,00 cost 230,00 profit. The
    // three listed rows of this line each carry these full amounts.
    Linha(LinhaVenda("10", "3", "1.234,56", "1.000,00", "4,56"));
    Linha(LinhaVenda("11", "0", "0,40", "0,10"));
    Linha(LinhaVenda("12", "1,5", "10,00", "5,00"));
    Linha(LinhaVenda("13", "-1", "20,00", "5,00", "1,00"));
    Linha(LinhaVenda("14", nullptr, "7,00", "2,00"));
    // Another day stays out.
    Linha(LinhaVenda("15", "1", "99,00", "1,00"), Dia.addDays(1));

    ModeloMovimento m;
    ConsultaMovimento::Lista(banco, Filtro(), m);
    // Three units of sale 10 and one row each for "0", "1,5", "-1" and the missing quantity.
    ASSERT_EQ(m.rowCount(), 7);
    // The keys are one per stored line, not one per listed row, so the three rows of sale 10 share
    // a single key. The delete relies on this.
    EXPECT_EQ(m.Rowids().size(), 5);
    // A line's units are listed next to each other and each shows quantity 1 with the unit's
    // price, not the 3 that was stored.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.Celula(i, C::CodVenda), QStringLiteral("10"));
        EXPECT_EQ(m.Celula(i, C::Quantidade), QStringLiteral("1"));
        EXPECT_EQ(m.Celula(i, C::Vendido), QStringLiteral("1.230,00"));
        EXPECT_EQ(m.Celula(i, C::LucroProduto), QStringLiteral("230,00"));
    }
    EXPECT_EQ(m.Celula(3, C::Desconto), QStringLiteral("0,00")); // Null discount
    EXPECT_EQ(m.Celula(0, C::Data), QStringLiteral("10/03/2026"));
    EXPECT_EQ(m.Celula(0, C::Total), QString()); // sale amounts: simple list only

    // The engine's totals equal the sum over the listed rows.
    const TotaisMovimento t = ConsultaMovimento::Totais(banco, Filtro());
    // Same twelve places, in the same order, as TotaisMovimento::valores. Place 11, the discount
    // of the sale, stays zero because sale lines have none; it is filled from movement rows in the
    // simple modes.
    std::array<qint64, 12> somas{};
    // Adds the amounts as the rows show them, already rounded to the cent. Totals worked out by
    // the engine from unrounded shares could differ from this by a cent.
    for (int i = 0; i < m.rowCount(); ++i) {
        const auto d = m.Derivados(i);
        somas[0] += 1;
        somas[1] += DinheiroOuZero(m.Celula(i, C::Custo)).EmCentavos();
        somas[2] += DinheiroOuZero(m.Celula(i, C::Venda)).EmCentavos();
        somas[3] += DinheiroOuZero(m.Celula(i, C::Desconto)).EmCentavos();
        somas[4] += d.vendido.EmCentavos();
        somas[5] += d.lucroProduto.EmCentavos();
        somas[6] += DinheiroOuZero(m.Celula(i, C::MaoObra)).EmCentavos();
        somas[7] += d.tecnico.EmCentavos();
        somas[8] += d.lucroMaoObra.EmCentavos();
        somas[9] += d.vendedor.EmCentavos();
    }
    // Product profit plus labour profit. The discount that the simple modes take off here is zero
    // for the detailed list.
    somas[10] = somas[5] + somas[8];
    EXPECT_EQ(t.valores, somas);
    EXPECT_EQ(t.valores[0], 7);
    // The unit price is counted once per listed row: 3.703,68 for the three units of sale 10, then
    // 0,40, 10,00, 20,00 and 7,00, in all 3.741,08. The quantity "1,5" adds 10,00 and not 15,00,
    // and "-1" does not subtract.
    EXPECT_EQ(t.valores[2], 3 * 123456 + 40 + 1000 + 2000 + 700);
    // The first total is a count and is written without decimals; the money totals are written as
    // amounts.
    EXPECT_EQ(t.Textos().at(0), QStringLiteral("7"));
    EXPECT_EQ(t.Textos().at(2), QStringLiteral("3.741,08"));
}

// A shop's day: an order's exit (labour line with the technician's share and
// a part), a counter sale with a seller's share, a visit charged as a sale
// (no discount written at all), and the movement rows of each.
class DiaDaLoja : public ConsultaMovimentoTeste {
protected:
    // Builds four sale lines that list as five rows, and three movement rows. The expected totals
    // of the tests below are worked out from these numbers, so a change here has to be carried
    // into them. The payment kind is left unwritten on purpose of those tests: they set it
    // themselves.
    void SetUp() override
    {
        ConsultaMovimentoTeste::SetUp();
        // A line with labour and no part: its cost, price and discount are unwritten and count as
        // zero.
        VendaDetalhada mo;
        mo.codVenda = QStringLiteral("500");
        mo.tipoVenda = QStringLiteral("Conserto");
        mo.quantidade = QStringLiteral("1");
        mo.maoObra = DinheiroGravado::DoTexto(QStringLiteral("80,00"));
        // With tipoPorcentagem true this is 25% of 80,00, so 20,00 goes to the technician and
        // 60,00 remains.
        mo.valorPorcentagem = QStringLiteral("25");
        mo.tipoPorcentagem = true;
        mo.tecnico = QStringLiteral("PEDRO");
        // The apostrophe and the accent are there for the customer search, which would break if
        // the typed text were pasted into the SQL unescaped.
        mo.nomeCliente = QStringLiteral("D'ÁVILA");
        Linha(mo);
        // Two units, each sold at 30,00 less 5,00, so 25,00, with a profit of 15,00. No labour is
        // written on it, so the order's labour is counted once, on the line above.
        VendaDetalhada peca = LinhaVenda("500", "2", "30,00", "10,00", "5,00");
        peca.tipoVenda = QStringLiteral("Conserto");
        peca.tecnico = QStringLiteral("PEDRO");
        peca.modulo = QStringLiteral("PLACA");
        Linha(peca);
        // 100,00 less 10,00 is 90,00 sold and 40,00 profit; the seller's 10% is 4,00, the one
        // seller's share in the fixture.
        VendaDetalhada balcao = LinhaVenda("77", "1", "100,00", "50,00", "10,00");
        balcao.porcentagemVendedor = QStringLiteral("10,00");
        balcao.vendedor = QStringLiteral("ANA");
        balcao.fornecedor = QStringLiteral("SANT'ANNA PEÇAS");
        Linha(balcao);
        // No quantity is written, which still lists as one unit.
        VendaDetalhada visita;
        visita.codVenda = QStringLiteral("9");
        visita.tipoVenda = QStringLiteral("Visita");
        visita.maoObra = DinheiroGravado::DoTexto(QStringLiteral("60,00"));
        visita.valorPorcentagem = QStringLiteral("15,00");
        // False makes the 15,00 above a fixed amount: of the 60,00 labour 45,00 remains. Read as a
        // percentage it would give 9,00.
        visita.tipoPorcentagem = false;
        visita.tecnico = QStringLiteral("PEDRO");
        Linha(visita);

        // The exit's movement row carries labour but no part or cost amounts, so in the simple
        // modes it adds to the labour totals and nothing to the product totals. Its 100,00 paid
        // and 10,00 difference give 90,00 in the cash summary.
        Movimento saida;
        saida.codVenda = QStringLiteral("500");
        saida.tipoVenda = QStringLiteral("Conserto");
        saida.valorTotal = saida.valorPagar = DinheiroGravado::DoTexto(QStringLiteral("100,00"));
        saida.valorDesconto = DinheiroGravado::DoTexto(QStringLiteral("10,00"));
        saida.valorPago = DinheiroGravado::DoTexto(QStringLiteral("100,00"));
        saida.valorDiferenca = DinheiroGravado::DoTexto(QStringLiteral("10,00"));
        saida.valorMaoObra = DinheiroGravado::DoTexto(QStringLiteral("80,00"));
        saida.valorPorcTecnico = QStringLiteral("25");
        saida.tipoPorcentagem = true;
        saida.nomeCliente = QStringLiteral("D'ÁVILA");
        saida.nomeTecnico = QStringLiteral("PEDRO");
        Mov(saida);
        // These amounts differ from those of sale 77's line (50,00 here, 100,00 there), so a total
        // read from the wrong table shows up. Part less cost is a profit of 30,00, and 60,00 paid
        // with 10,00 back leaves 50,00.
        Movimento venda;
        venda.codVenda = QStringLiteral("77");
        venda.tipoVenda = QStringLiteral("Produto");
        venda.valorTotal = venda.valorPagar = DinheiroGravado::DoTexto(QStringLiteral("50,00"));
        venda.valorDesconto = DinheiroGravado::DoTexto(QStringLiteral("0,00"));
        venda.valorPago = DinheiroGravado::DoTexto(QStringLiteral("60,00"));
        venda.valorDiferenca = DinheiroGravado::DoTexto(QStringLiteral("10,00"));
        venda.valorPeca = DinheiroGravado::DoTexto(QStringLiteral("50,00"));
        venda.valorCusto = DinheiroGravado::DoTexto(QStringLiteral("20,00"));
        Mov(venda);
        // The visit: no discount, no change.
        Movimento visitaMov;
        // No technician's name is written on this row, which is why the search for PEDRO in the
        // simple mode finds the exit and not the visit.
        visitaMov.codVenda = QStringLiteral("9");
        visitaMov.tipoVenda = QStringLiteral("Visita");
        visitaMov.valorTotal = visitaMov.valorPagar = visitaMov.valorPago =
            DinheiroGravado::DoTexto(QStringLiteral("60,00"));
        visitaMov.valorMaoObra = DinheiroGravado::DoTexto(QStringLiteral("60,00"));
        visitaMov.valorPorcTecnico = QStringLiteral("15,00");
        visitaMov.tipoPorcentagem = false;
        Mov(visitaMov);
    }
};

// Row "tudo" by hand: sale 100,00 + 2 x 30,00 = 160,00, cost 70,00, discount 20,00, sold 140,00,
// profit 70,00; labour 80,00 + 60,00 = 140,00, technician 20,00 + 15,00 = 35,00, labour profit
// 105,00; seller 4,00; together 175,00. Row "simples": profit 30,00 plus 105,00 less the 10,00
// discount is 125,00.
TEST_F(DiaDaLoja, TotalsOfEveryViewAndSearch)
{
    struct Caso {
        const char* nome;
        FiltroMovimento filtro;
        int linhas;
        std::array<qint64, 12> totais;
    };
    // The text goes into both texto and funcionario, so one argument serves the views that go by
    // an employee and the searches that go by the typed text.
    auto f = [this](ModoMovimento modo, VisaoMovimento visao = VisaoMovimento::MostraTudo,
                    BuscaMovimento busca = BuscaMovimento::Nenhuma, const char* texto = "") {
        FiltroMovimento r = Filtro(modo);
        r.visao = visao;
        r.busca = busca;
        r.texto = QString::fromUtf8(texto);
        r.funcionario = QString::fromUtf8(texto);
        return r;
    };
    const auto D = ModoMovimento::Detalhada;
    const auto S = ModoMovimento::Simples;
    // items, cost, sale, discount, sold, profit, labour, technician, labour
    // profit, seller, P + M - D, sale discount
    const Caso casos[] = {
        {"tudo", f(D), 5,
         {5, 7000, 16000, 2000, 14000, 7000, 14000, 3500, 10500, 400, 17500, 0}},
        {"conserto", f(D, VisaoMovimento::SaidaConserto), 3,
         {3, 2000, 6000, 1000, 5000, 3000, 8000, 2000, 6000, 0, 9000, 0}},
        {"produto", f(D, VisaoMovimento::VendaProduto), 1,
         {1, 5000, 10000, 1000, 9000, 4000, 0, 0, 0, 400, 4000, 0}},
        {"tecnico", f(D, VisaoMovimento::Tecnico, BuscaMovimento::Nenhuma, "ped"), 4,
         {4, 2000, 6000, 1000, 5000, 3000, 14000, 3500, 10500, 0, 13500, 0}},
        {"modulo", f(D, VisaoMovimento::MostraTudo, BuscaMovimento::Modulo, "placa"), 2,
         {2, 2000, 6000, 1000, 5000, 3000, 0, 0, 0, 0, 3000, 0}},
        {"cliente com aspas", f(D, VisaoMovimento::MostraTudo, BuscaMovimento::Cliente, "d'ávila"), 1,
         {1, 0, 0, 0, 0, 0, 8000, 2000, 6000, 0, 6000, 0}},
        {"fornecedor com aspas", f(D, VisaoMovimento::MostraTudo, BuscaMovimento::Fornecedor, "T'ANNA"), 1,
         {1, 5000, 10000, 1000, 9000, 4000, 0, 0, 0, 400, 4000, 0}},
        {"simples", f(S), 3,
         {3, 2000, 5000, 0, 5000, 3000, 14000, 3500, 10500, 0, 12500, 1000}},
        {"simples, modulo: nada", f(S, VisaoMovimento::MostraTudo, BuscaMovimento::Modulo, "placa"), 0, {}},
        {"simples, tecnico", f(S, VisaoMovimento::MostraTudo, BuscaMovimento::Tecnico, "PEDRO"), 1,
         {1, 0, 0, 0, 0, 0, 8000, 2000, 6000, 0, 5000, 1000}},
    };
    // List and totals are separate queries given the same filter. Checking both per case catches a
    // condition that was added to one of them and not to the other.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ModeloMovimento m;
        ConsultaMovimento::Lista(banco, c.filtro, m);
        EXPECT_EQ(m.rowCount(), c.linhas);
        EXPECT_EQ(ConsultaMovimento::Totais(banco, c.filtro).valores, c.totais);
    }
}

TEST_F(DiaDaLoja, CashSummaryCountsTheCashTakenOnly)
{
    // A second movement row of the visit's sale.
    Movimento outra;
    // Has an amount to pay and a discount but no total, no amount paid and no change. The pair
    // CodVenda '9' and ValorPagar '5,00' is what picks this row out in the updates below.
    outra.codVenda = QStringLiteral("9");
    outra.valorPagar = DinheiroGravado::DoTexto(QStringLiteral("5,00"));
    outra.valorDesconto = DinheiroGravado::DoTexto(QStringLiteral("3,00"));
    Mov(outra);
    // Asks the database again at each call, because the payment kinds change between the checks.
    const auto totais = [this] { return ConsultaMovimento::Totais(banco, Filtro(ModoMovimento::MaisSimples)); };
    // Sets the payment kind of all movement rows of a sale; for "9" that is both the visit and the
    // row added above.
    const auto forma = [this](const char* venda, const char* pagamento) {
        banco.Altera(QStringLiteral("UPDATE Movimento SET Pagamento = ? WHERE CodVenda = ?"),
                     {QString::fromUtf8(pagamento), QString::fromLatin1(venda)});
    };
    EXPECT_EQ(totais().caixa[1], Centavos()) << "no row was paid in cash";
    // The checkout: 100,00 paid, 10,00 back, its 10,00 discount taken once.
    forma("500", "DINHEIRO-VISTA");
    forma("77", "CARTÃO CRÉDITO");
    forma("9", "CHEQUE-VISTA");
    // total, cash taken, discount, paid, change
    const std::array<Centavos, 5> esperado{Centavos(21000), Centavos(9000), Centavos(1300), Centavos(22000),
                                          Centavos(2000)};
    // Total 100,00 + 50,00 + 60,00, the added row giving nothing to it; cash 100,00 less 10,00,
    // from sale 500 alone; discount 10,00 + 3,00, the visit's Null counting as zero; paid 100,00 +
    // 60,00 + 60,00; change 10,00 + 10,00. Apart from the cash taken, the figures include sales
    // paid in any way.
    EXPECT_EQ(totais().caixa, esperado);
    // The discount of the cash summary is also the last of the general totals.
    EXPECT_EQ(totais().valores[11], 1300);
    // The till's cash sale: 60,00 paid, 10,00 back.
    forma("77", "Dinheiro");
    EXPECT_EQ(totais().caixa[1], Centavos(9000 + 5000));
    // A debt paid later with 30,00 handed over now: the drawer holds those.
    banco.Altera(QStringLiteral("UPDATE Movimento SET Pagamento = 'Pagar depois', ValorPago = '30,00', "
                                "ValorDiferenca = '-30,00' WHERE CodVenda = '9' AND ValorPagar = '5,00'"));
    // The negative difference is an amount still owed, not change. Taking it off like change would
    // add another 30,00 and give 60,00 for this row; it counts the 30,00 handed over.
    EXPECT_EQ(totais().caixa[1], Centavos(9000 + 5000 + 3000));
    // The same 30,00 handed over before instalments: in the drawer too; as a
    // cheque plan, not.
    banco.Altera(QStringLiteral("UPDATE Movimento SET Pagamento = '30/60/90 DIAS', ValorDiferenca = '0,00' "
                                "WHERE CodVenda = '9' AND ValorPagar = '5,00'"));
    EXPECT_EQ(totais().caixa[1], Centavos(9000 + 5000 + 3000));
    banco.Altera(QStringLiteral("UPDATE Movimento SET Pagamento = 'CHEQUE-PRÉ 30/60' "
                                "WHERE CodVenda = '9' AND ValorPagar = '5,00'"));
    // The day plan in the text is not enough to count as cash: the word for cheque rules the row
    // out although it too has 30,00 paid.
    EXPECT_EQ(totais().caixa[1], Centavos(9000 + 5000));
    // Puts the row back to the deferred payment it had two steps before, so the list below is read
    // with a row in that state.
    banco.Altera(QStringLiteral("UPDATE Movimento SET Pagamento = 'Pagar depois', ValorDiferenca = '-30,00' "
                                "WHERE CodVenda = '9' AND ValorPagar = '5,00'"));

    ModeloMovimento m;
    ConsultaMovimento::Lista(banco, Filtro(ModoMovimento::Simples), m);
    // The fixture's three rows and the added one, in the order they were written: 0 is the exit, 2
    // the visit, 3 the added row.
    ASSERT_EQ(m.rowCount(), 4);
    // In the simple list the description column holds the customer's name, as a movement row
    // stands for a whole sale and not for a product.
    EXPECT_EQ(m.Celula(0, C::Descricao), QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(m.Celula(0, C::Minimo), QStringLiteral("0,00"));
    EXPECT_EQ(m.Celula(0, C::CodProduto), QString());
    EXPECT_EQ(m.Celula(2, C::DescontoVenda), QStringLiteral("0,00")); // the visit's Null
    EXPECT_EQ(m.Celula(2, C::Troco), QString());
    // Marks the technician's share as a fixed amount, from tipoPorcentagem being false.
    EXPECT_EQ(m.Celula(2, C::TipoPorc), QStringLiteral("$"));
}

// The totals of the movement rows of a period, the cash taken included (it
// reads the payment kind), come from the covering index of the totals
// alone: a year of a busy shop is summed without reading its rows.
TEST_F(ConsultaMovimentoTeste, SimpleTotalsReadTheCoveringIndexAlone)
{
    // The rest talks to the SQLite library directly, through the connection's own handle, and has
    // no meaning on a server connection.
    if (banco.NoServidor())
        GTEST_SKIP() << "the file's query plan; the server's index holds the same columns";
    Movimento m;
    m.codVenda = QStringLiteral("20");
    m.valorPagar = DinheiroGravado::DoTexto(QStringLiteral("10,00"));
    Mov(m);
    // Qt hands out the native handle in a QVariant whose data is a pointer to the sqlite3 pointer,
    // hence the extra dereference. The handle belongs to the connection and must not be closed
    // here.
    sqlite3* bd = *static_cast<sqlite3* const*>(banco.Conexao().driver()->handle().data());
    QStringList lidos;
    // Collects the text of each statement this connection runs, so the plan is asked for the SQL
    // the totals really use and not for a copy kept in the test. SQLite takes a plain function
    // pointer: the lambda can capture nothing, and the list travels as the context argument.
    sqlite3_trace_v2(
        bd, SQLITE_TRACE_STMT,
        [](unsigned, void* lista, void* comando, void*) {
            // sqlite3_sql gives the text with its placeholders and not the bound values, so it can
            // be prepared again below.
            static_cast<QStringList*>(lista)->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(comando))));
            return 0;
        },
        &lidos);
    const TotaisMovimento t = ConsultaMovimento::Totais(banco, Filtro(ModoMovimento::Simples));
    // The trace must end before the statements below run: they would be added to the list too,
    // which could invalidate the iterator found in it, and the callback would outlive the list it
    // writes to.
    sqlite3_trace_v2(bd, 0, nullptr, nullptr);
    EXPECT_EQ(t.valores[0], 1);
    // Picks the totals query by its content: it sums and it mentions the payment kind.
    const auto somas = std::find_if(lidos.cbegin(), lidos.cend(), [](const QString& sql) {
        return sql.contains(QLatin1String("SUM(")) && sql.contains(QLatin1String("Pagamento"));
    });
    // Stops the test here, since the iterator is dereferenced for the plan.
    ASSERT_NE(somas, lidos.cend());
    sqlite3_stmt* plano = nullptr;
    // Kept in a variable because the prepare reads from its buffer. The placeholders may stay
    // unbound: the query is explained, not run.
    const QByteArray texto = (QStringLiteral("EXPLAIN QUERY PLAN ") + *somas).toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(bd, texto.constData(), int(texto.size()), &plano, nullptr), SQLITE_OK);
    QString passos;
    // Column 3 of a query plan row is the readable description of the step.
    while (sqlite3_step(plano) == SQLITE_ROW)
        passos += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plano, 3))) + QLatin1Char('\n');
    // Must come before the connection closes, as an unfinalized statement keeps an SQLite database
    // open.
    sqlite3_finalize(plano);
    // SQLite writes COVERING INDEX when the index supplies all the columns the query needs. Adding
    // to the totals a column that this index lacks makes the check fail.
    EXPECT_TRUE(passos.contains(QLatin1String("COVERING INDEX IxBusca_Movimento_Totais"))) << passos.toStdString();
}

TEST_F(ConsultaMovimentoTeste, PeriodIsInclusiveAndCodeSearchMatchesTheWholeCode)
{
    Linha(LinhaVenda("123", "1", "1,00", "0,00"), Dia.addDays(-1));
    Linha(LinhaVenda("1234", "1", "1,00", "0,00"));
    Linha(LinhaVenda("123", "1", "1,00", "0,00"), Dia.addDays(1));
    struct Caso {
        QDate de, ate;
        const char* codigo;
        int linhas;
    };
    // The -1 marks the case without a search, where one row is expected. "123" finds the two sales
    // with exactly that code and not 1234; a typed '%' does act as a wildcard and finds all three.
    // A period whose end lies before its start gives an empty list, not an error.
    const Caso casos[] = {
        {Dia, Dia, "", -1},
        {Dia.addDays(-1), Dia.addDays(1), "123", 2},
        {Dia.addDays(-1), Dia.addDays(1), "123%", 3},
        {Dia.addDays(1), Dia.addDays(-1), "123%", 0},
    };
    for (const Caso& c : casos) {
        FiltroMovimento f = Filtro();
        f.de = c.de;
        f.ate = c.ate;
        // Both the search kind and its text stay at their defaults for the marked case.
        if (c.linhas >= 0) {
            f.busca = BuscaMovimento::Codigo;
            f.texto = QString::fromLatin1(c.codigo);
        }
        ModeloMovimento m;
        ConsultaMovimento::Lista(banco, f, m);
        EXPECT_EQ(m.rowCount(), c.linhas >= 0 ? c.linhas : 1) << c.codigo;
    }
}

TEST_F(ConsultaMovimentoTeste, ListAndTillFollowCodeOrderOrDateOrderWhenSearching)
{
    // Lines written out of date order: the plain period lists them by code,
    // a search by date then code; each line's units stay together.
    auto linha = [this](const char* cod, const char* qt, const QDate& dia) {
        // All lines get the same customer, so the search by name keeps them all and the order is
        // the one thing that changes between the cases.
        VendaDetalhada l = LinhaVenda(cod, qt, "1,00", "0,00");
        l.nomeCliente = QStringLiteral("ANA");
        Linha(l, dia);
    };
    // The later day is written first. By key the codes run 20, 21, 22; by date then key they run
    // 21, 22, 20.
    linha("20", "2", Dia.addDays(1));
    linha("21", "1", Dia);
    linha("22", "3", Dia);
    // Movement rows of sales 5, 6, 5: by code two runs of sale 5, by date one.
    auto mov = [this](const char* cod, const char* desconto, const QDate& dia) {
        Movimento m;
        m.codVenda = QString::fromLatin1(cod);
        m.valorPagar = DinheiroGravado::DoTexto(QStringLiteral("10,00"));
        m.valorDesconto = DinheiroGravado::DoTexto(QString::fromLatin1(desconto));
        m.pagamento = QStringLiteral("Dinheiro");
        m.valorPago = DinheiroGravado::DoTexto(QStringLiteral("10,00"));
        m.valorDiferenca = DinheiroGravado::DoTexto(QStringLiteral("0,00"));
        m.nomeCliente = QStringLiteral("ANA");
        Mov(m, dia);
    };
    // Each row has 10,00 paid and no change, so the cash is 3 x 10,00 = 30,00. The discounts are
    // not taken off it: the amount paid is already what was handed over.
    mov("5", "1,00", Dia.addDays(1));
    mov("6", "2,00", Dia);
    mov("5", "1,00", Dia.addDays(1));

    struct Caso {
        const char* nome;
        BuscaMovimento busca;
        QStringList codigos;
        qint64 caixa;
    };
    const Caso casos[] = {
        // The cash taken is the listed rows' whatever their order.
        {"periodo", BuscaMovimento::Nenhuma, {"20", "20", "21", "22", "22", "22"}, 3000},
        {"busca", BuscaMovimento::Cliente, {"21", "22", "22", "22", "20", "20"}, 3000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FiltroMovimento f = Filtro();
        f.ate = Dia.addDays(1);
        f.busca = c.busca;
        // Set in the period case as well, where no search is chosen and the text must then have no
        // effect.
        f.texto = QStringLiteral("ana");
        ModeloMovimento m;
        ConsultaMovimento::Lista(banco, f, m);
        QStringList codigos;
        for (int i = 0; i < m.rowCount(); ++i)
            codigos << m.Celula(i, C::CodVenda);
        EXPECT_EQ(codigos, c.codigos);
        // Three stored lines behind six listed rows, whichever order is used.
        EXPECT_EQ(m.Rowids().size(), 3);
        // The same period and search, now over the movement rows, where the cash taken is written.
        f.modo = ModoMovimento::Simples;
        EXPECT_EQ(ConsultaMovimento::Totais(banco, f).caixa[1], Centavos(c.caixa));
    }
}

// A customer's or a supplier's name is found in both modes typed with its
// accents or without, in any case: the sale lines by the folded copy their
// save writes, a line whose copy another program left unwritten by its name
// folded, the movement rows by their names folded.
TEST_F(ConsultaMovimentoTeste, NameSearchesIgnoreCaseAndAccents)
{
    // One sale line and one movement row per name, so the two modes start with the same customers.
    for (const char* nome : {"João da Silva", "JOÃO PEREIRA", "Maria da Conceição"}) {
        VendaDetalhada l = LinhaVenda("7", "1", "10,00", "5,00");
        l.nomeCliente = QString::fromUtf8(nome);
        // The supplier is written on the sale line and not on the movement row, which is why the
        // supplier search finds three lines in one mode and nothing in the other.
        l.fornecedor = QStringLiteral("Eletrônica São João");
        Linha(l);
        Movimento m;
        m.codVenda = QStringLiteral("7");
        m.nomeCliente = QString::fromUtf8(nome);
        Mov(m);
    }
    // The saved copy is in lower case and without accents.
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM VendaDetalhada WHERE NomeBusca = 'joao pereira'")), 1);
    // Another program renames a line: its copy is emptied.
    banco.ExecutaProprio(QStringLiteral("UPDATE VendaDetalhada SET NomeCliente = 'Conceição Araújo' WHERE "
                                        "NomeCliente = 'Maria da Conceição'"));
    // The renamed line has lost its copy; the other two keep theirs, so the searches below meet
    // both kinds.
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM VendaDetalhada WHERE NomeBusca IS NULL")), 1);
    struct Caso {
        BuscaMovimento busca;
        const char* texto;
        int detalhada, simples;
    };
    // After the rename the line reads Conceição Araújo while its movement row still reads Maria da
    // Conceição: "araujo" finds the line alone, "conceicao" finds one row in either mode. The text
    // may stand anywhere in the name, so "ão" finds both Joãos and Conceição.
    const Caso casos[] = {
        {BuscaMovimento::Cliente, "joao", 2, 2},      {BuscaMovimento::Cliente, "JOÃO", 2, 2},
        {BuscaMovimento::Cliente, "joão p", 1, 1},    {BuscaMovimento::Cliente, "conceicao", 1, 1},
        {BuscaMovimento::Cliente, "CONCEIÇÃO", 1, 1}, {BuscaMovimento::Cliente, "araujo", 1, 0},
        {BuscaMovimento::Cliente, "ão", 3, 3},        {BuscaMovimento::Cliente, "zzq", 0, 0},
        {BuscaMovimento::Fornecedor, "sao joao", 3, 0},
    };
    for (const Caso& c : casos)
        for (const ModoMovimento modo : {ModoMovimento::Detalhada, ModoMovimento::Simples}) {
            FiltroMovimento f = Filtro(modo);
            f.busca = c.busca;
            f.texto = QString::fromUtf8(c.texto);
            ModeloMovimento m;
            ConsultaMovimento::Lista(banco, f, m);
            EXPECT_EQ(m.rowCount(), modo == ModoMovimento::Detalhada ? c.detalhada : c.simples)
                << c.texto << (modo == ModoMovimento::Detalhada ? " detalhada" : " simples");
        }
}

// Movement rows written out of date order, some outside the period, more
// than a page of them: the simple lists show each row of the period once,
// in code order, the rows past the first page included, and count them as
// the totals do.
TEST_F(ConsultaMovimentoTeste, SimpleListsPastTheirFirstPageKeepCodeOrder)
{
    // Filled in the order of writing, which is the order the lists must show.
    QStringList esperados;
    for (int i = 0; i < 600; ++i) {
        const QString codigo = QString::number(1000 + i);
        Movimento m;
        m.codVenda = codigo;
        m.valorPagar = DinheiroGravado::DoTexto(QStringLiteral("10,00"));
        m.pagamento = QStringLiteral("Dinheiro");
        m.valorPago = DinheiroGravado::DoTexto(QStringLiteral("10,00"));
        m.valorDiferenca = DinheiroGravado::DoTexto(QStringLiteral("0,00"));
        m.nomeCliente = QStringLiteral("ANA");
        // Every seventh row, from i = 3, falls four days past the period; of the others even ones
        // go to the day after Dia and odd ones to Dia itself. So 86 of the 600 rows are left out,
        // 514 remain, and neighbours differ in date: sorting by date would split them into two
        // runs.
        const QDate dia = i % 7 == 3 ? Dia.addDays(5) : Dia.addDays(1 - i % 2);
        Mov(m, dia);
        if (dia <= Dia.addDays(1))
            esperados << codigo;
    }
    for (ModoMovimento modo : {ModoMovimento::Simples, ModoMovimento::MaisSimples}) {
        SCOPED_TRACE(int(modo));
        FiltroMovimento f = Filtro(modo);
        f.ate = Dia.addDays(1);
        ModeloMovimento m;
        ConsultaMovimento::Lista(banco, f, m);
        // The count has to be complete before any later page is read, since the loop below starts
        // from it.
        ASSERT_EQ(m.rowCount(), esperados.size());
        // From the last row up: the first asked for lies past the first page.
        QStringList codigos;
        for (int i = m.rowCount() - 1; i >= 0; --i)
            codigos.prepend(m.Celula(i, C::CodVenda));
        EXPECT_EQ(codigos, esperados);
        // In the simple modes a listed row is one stored row, so keys and rows are equal in
        // number.
        EXPECT_EQ(m.Rowids().size(), esperados.size());
        EXPECT_EQ(ConsultaMovimento::Totais(banco, f).valores[0], esperados.size());
    }
}

TEST_F(ConsultaMovimentoTeste, TillCountsTheCashOfTheListedRowsOnly)
{
    // In code order: sale 5, sale 6 (by card) a day earlier, sale 5 again,
    // two rows without a sale, sale 7 of another customer, sale 5 once more;
    // each paid its amount less its discount, no change.
    struct Linha {
        // Within this test the type hides the fixture's method of the same name.
        const char* cod;
        int desconto;
        int dia;
        const char* cliente;
    };
    // The discounts differ by kind of row, so a row wrongly counted or left out can be recognised
    // in the sum: 9,00 for sale 5, 8,00 for the card, 6,00 without a sale, 2,00 for the other
    // customer.
    const Linha linhas[] = {{"5", 100, 1, "ANA"},     {"6", 200, 0, "ANA"}, {"5", 100, 1, "ANA"},
                            {nullptr, 400, 1, "ANA"}, {nullptr, 400, 1, "ANA"}, {"7", 800, 1, "BIA"},
                            {"5", 100, 1, "ANA"}};
    for (const Linha& l : linhas) {
        Movimento m;
        // Without a code the sale column stays Null. The comparison for the payment kind below
        // then sees an empty text and picks cash.
        if (l.cod)
            m.codVenda = QString::fromLatin1(l.cod);
        m.valorPagar = DinheiroGravado::DoTexto(QStringLiteral("10,00"));
        m.valorDesconto = DinheiroGravado::DoTexto(FormataDinheiro(Centavos(l.desconto)));
        // The discount is already off the amount paid: 10,00 less 1,00 is 9,00, and that is what
        // must reach the cash total.
        m.valorPago = DinheiroGravado::DoTexto(FormataDinheiro(Centavos(1000 - l.desconto)));
        m.valorDiferenca = DinheiroGravado::DoTexto(QStringLiteral("0,00"));
        m.pagamento = QLatin1String(l.cod) == QLatin1String("6") ? QStringLiteral("CARTÃO DÉBITO")
                                                                 : QStringLiteral("DINHEIRO-VISTA");
        m.nomeCliente = QString::fromLatin1(l.cliente);
        Mov(m, Dia.addDays(l.dia));
    }
    struct Caso {
        const char* nome;
        int de;
        BuscaMovimento busca;
        qint64 caixa;
    };
    // All but the card row make 41,00. Starting a day later drops just the card row, which was not
    // cash, so the sum stays. The search for ANA drops the 2,00 of BIA and leaves 39,00.
    const Caso casos[] = {
        {"periodo", 0, BuscaMovimento::Nenhuma, 900 + 900 + 600 + 600 + 200 + 900},
        {"um dia", 1, BuscaMovimento::Nenhuma, 900 + 900 + 600 + 600 + 200 + 900},
        {"cliente", 0, BuscaMovimento::Cliente, 900 + 900 + 600 + 600 + 900},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FiltroMovimento f = Filtro(ModoMovimento::Simples);
        f.de = Dia.addDays(c.de);
        f.ate = Dia.addDays(1);
        f.busca = c.busca;
        f.texto = QStringLiteral("ana");
        EXPECT_EQ(ConsultaMovimento::Totais(banco, f).caixa[1], Centavos(c.caixa));
    }
}

// Two stored columns describe a row's predecessor in rowid order: AnteriorMesmaVenda and
// AnteriorData. A write can therefore make the columns of the row after it stale, and each step
// below is a write that does so in another way.
TEST_F(ConsultaMovimentoTeste, EachRowKeepsWhetherTheRowBeforeIsOfItsSaleAndItsDateThroughEveryWrite)
{
    // What the till total reads of each row, against the rows as they are.
    const auto confere = [this](const char* quando) {
        // Names the write after which a mismatch was found, as the same check runs seven times.
        SCOPED_TRACE(quando);
        QVariant venda, data;
        bool primeira = true;
        int linhas = 0;
        // Reads the stored columns beside the plain ones and works out again, row by row, what
        // they should hold.
        banco.PercorreLinhas(QStringLiteral("SELECT CodVenda, Data, AnteriorMesmaVenda, AnteriorData FROM Movimento "
                                            "ORDER BY rowid"),
                             {}, [&](const QVector<QVariant>& l) {
                                 // Two rows without a sale count as being of the same sale. Null
                                 // is compared on its own because toString gives an empty text for
                                 // it, which would make it equal to an empty code.
                                 const bool mesma = !primeira && venda.isNull() == l.at(0).isNull()
                                                    && venda.toString() == l.at(0).toString();
                                 EXPECT_EQ(l.at(2).toLongLong(), mesma ? 1 : 0) << linhas;
                                 // The flag is 0 and not Null even for the first row; the date of
                                 // the row before, by contrast, is Null there.
                                 EXPECT_FALSE(l.at(2).isNull()) << linhas;
                                 EXPECT_EQ(l.at(3).isNull(), primeira) << linhas;
                                 EXPECT_EQ(l.at(3).toString(), primeira ? QString() : data.toString()) << linhas;
                                 // Kept after the checks, so that the next row is compared with
                                 // this one.
                                 venda = l.at(0);
                                 data = l.at(1);
                                 primeira = false;
                                 ++linhas;
                                 return true;
                             });
        // Without this an empty table would pass all the checks.
        EXPECT_GT(linhas, 0);
    };
    const auto mov = [this](const char* cod, int dia) {
        Movimento m;
        if (cod)
            m.codVenda = QString::fromLatin1(cod);
        return Mov(m, Dia.addDays(dia));
    };
    // Flags after these writes and the next: 0, 1, 0, 1, 0. The two sales 5 and the two rows
    // without a sale form pairs, and sale 6 begins anew.
    const qint64 a = mov("5", 0), b = mov("5", 1), c = mov(nullptr, 1), d = mov(nullptr, 2);
    mov("6", 2);
    confere("inclusao");
    // The row after the deleted one now follows the first row: its flag stays 0 but its stored
    // date has to move back a day.
    banco.Altera(QStringLiteral("DELETE FROM Movimento WHERE CodMov = ?"), {b});
    confere("exclusao");
    // Takes the first row's sale away, so the next one, also without a sale, becomes a row of the
    // same sale and its flag turns to 1.
    banco.Altera(QStringLiteral("UPDATE Movimento SET CodVenda = NULL WHERE CodMov = ?"), {a});
    confere("venda");
    // Changes nothing but the date, which the next row holds a copy of.
    banco.Altera(QStringLiteral("UPDATE Movimento SET Data = ? WHERE CodMov = ?"), {DataMovimento(Dia.addDays(9)), a});
    confere("data");
    // Two neighbouring rows in one statement, with an unrelated column changed along with them.
    // The second must be judged by the first one's new code, and the untouched sale 6 after them
    // becomes the third of a run.
    banco.Altera(QStringLiteral("UPDATE Movimento SET CodVenda = '6', ValorPago = '1,00' WHERE CodMov IN (?, ?)"), {c, d});
    confere("duas");
    // A row written in the gap the deleted one left.
    banco.Altera(QStringLiteral("INSERT INTO Movimento (CodMov, CodVenda, Data) VALUES (?, '6', ?)"),
                 {b, DataMovimento(Dia)});
    // The new row takes the old key and so lands between two existing rows: it needs its own
    // columns, and the row after it now follows a row of sale 6.
    confere("no meio");
    // The first row goes, so the one written in the gap becomes the first and its date of the row
    // before must return to Null. The second key deleted is the row after it, which gives the
    // following row a new predecessor.
    banco.Altera(QStringLiteral("DELETE FROM Movimento WHERE CodMov IN (?, ?)"), {a, c});
    confere("duas excluidas");
}

TEST_F(DiaDaLoja, DeleteAfterASearchRemovesOnlyTheListedRows)
{
    FiltroMovimento f = Filtro();
    f.busca = BuscaMovimento::Modulo;
    f.texto = QStringLiteral("PLACA");
    ModeloMovimento m;
    ConsultaMovimento::Lista(banco, f, m);
    ASSERT_EQ(m.rowCount(), 2); // one line of two units
    // The two listed rows are units of one line and share its key, so one row is deleted and
    // counted.
    EXPECT_EQ(ConsultaMovimento::Exclui(banco, m.Modo(), m.Rowids()), 1);
    // Of the fixture's four lines the labour, the counter sale and the visit stay; the movement
    // row of the same order is not touched either.
    EXPECT_EQ(Conta("VendaDetalhada"), 3);
    EXPECT_EQ(Conta("Movimento"), 3);

    // Listing again into the same model replaces its mode and its keys together. They have to be
    // passed on as a pair, since the mode tells which table the keys belong to.
    ConsultaMovimento::Lista(banco, Filtro(ModoMovimento::Simples), m);
    // Now the keys are those of movement rows: all three go, and the sale lines stay as they were.
    EXPECT_EQ(ConsultaMovimento::Exclui(banco, m.Modo(), m.Rowids()), 3);
    EXPECT_EQ(Conta("Movimento"), 0);
    EXPECT_EQ(Conta("VendaDetalhada"), 3);
}

} // namespace

} // namespace checkout
