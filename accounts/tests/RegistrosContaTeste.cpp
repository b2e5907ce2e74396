// The receivable and payable rows: the split into instalments, writing a
// sale's rows in place of its old ones, reading back, deleting one row.

#include "accounts/RegistrosConta.h"
#include "nucleo/Dialeto.h"
#include "schema/testes/BancoLoja.h"
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace {

// Runs the receivable and payable functions against a shop database with the current schema. The
// tests write through the same functions they check and look at the tables directly only for
// counts and stored forms.
class RegistrosContaTeste : public BancoLoja<> {
protected:
    void SetUp() override { PreparaBanco(ModeloBancoAtualizado()); }

    // Builds a receivable in which only the keys that matter to the tests vary: sale, customer,
    // label and kind. Value and due date are the same in all, so rows can be told apart by those
    // keys alone.
    static ParcelaReceber Receber(const QString& venda, const QString& nome, const QString& rotulo,
                                  const QString& tipo = QString::fromLatin1(ContasReceber::TipoConserto))
    {
        ParcelaReceber p;
        p.codVenda = venda;
        p.tipoVenda = tipo;
        p.nomeCliente = nome;
        p.numeroParcela = rotulo;
        p.valorParcela = DinheiroGravado::DoTexto(QStringLiteral("50,00"));
        p.dataVencimento = QStringLiteral("2026/12/20");
        return p;
    }
};

TEST(ParcelasIguais, PartsAddUpToTheAmountWithTheCentsLeftOverOnTheFirst)
{
    struct Caso {
        qint64 total;
        int n;
        qint64 primeira, demais;
    };
    // Amounts are in cents. What the whole-number division leaves over goes to the first part in
    // full and is not spread: 100 in 12 gives 8 each, 96 in all, and the missing 4 make the first
    // part 12. For -10000 in 3 the division gives -3333 and the remaining -1 makes the first part
    // -3334.
    const Caso casos[] = {
        {18925, 2, 9463, 9462},             // 189,25 on "30/60 DIAS"
        {10000, 3, 3334, 3333},             // 100,00 in 3
        {5, 4, 2, 1},                       // 0,05 in 4
        {100000001, 4, 25000001, 25000000}, // 1.000.000,01 in 4
        {0, 2, 0, 0},
        {150000, 3, 50000, 50000},          // 1.500,00 in 3: no cent left over
        {20000001, 1, 20000001, 20000001},  // one part is the whole amount
        {100, 12, 12, 8},                   // 1,00 in 12
        {-10000, 3, -3334, -3333},          // a negative amount splits alike
    };
    for (const Caso& c : casos) {
        const auto r = ParcelasIguais(Centavos(c.total), c.n, 30, QDate(2024, 1, 10));
        ASSERT_EQ(r.size(), c.n) << c.total;
        Centavos soma;
        for (int k = 0; k < c.n; ++k) {
            EXPECT_EQ(r[k].valor, Centavos(k == 0 ? c.primeira : c.demais)) << c.total << " em " << c.n << ", parte " << k + 1;
            EXPECT_EQ(r[k].rotulo, QStringLiteral("%1 de %2").arg(k + 1).arg(c.n));
            // The sign is checked only for amounts from zero up, because the parts of a negative
            // amount are themselves negative.
            if (c.total >= 0) {
                EXPECT_GE(r[k].valor, Centavos()) << c.total << " em " << c.n;
            }
            soma += r[k].valor;
        }
        EXPECT_EQ(soma, Centavos(c.total)) << c.total << " em " << c.n;
    }
    // Every amount in every count of the forms and plans adds up.
    for (qint64 total = 0; total <= 1000; total += 7)
        for (int n = 1; n <= 12; ++n) {
            // The amounts run from 0 to 994 cents in steps of 7 and include some smaller than the
            // count: 7 cents in 12 puts 7 on the first part and zero on the others. Zero parts are
            // allowed, negative ones are not.
            Centavos soma;
            for (const ParcelaDividida& d : ParcelasIguais(Centavos(total), n, 0, QDate(2024, 1, 10))) {
                EXPECT_GE(d.valor, Centavos());
                soma += d.valor;
            }
            EXPECT_EQ(soma, Centavos(total)) << total << " em " << n;
        }
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(ParcelasIguais(Centavos(120000), n, 28, QDate(2024, 1, 10)).size(), n);
    // A count of zero gives an empty list instead of a division by zero.
    EXPECT_TRUE(ParcelasIguais(Centavos(100), 0, 28, QDate(2024, 1, 10)).isEmpty());

    // Due dates count from the day of saving: today + k*days.
    const auto r = ParcelasIguais(Centavos(150000), 3, 30, QDate(2024, 1, 10));
    // The first part falls due one interval after the day of saving, not on it. The steps are
    // days, not months: 30, 60 and 90 days from 10/01/2024 give 09/02, 10/03 and 09/04, with 29
    // days in that February.
    EXPECT_EQ(r[0].vencimento, QDate(2024, 2, 9));
    EXPECT_EQ(r[1].vencimento, QDate(2024, 3, 10));
    EXPECT_EQ(r[2].vencimento, QDate(2024, 4, 9));
    // With an interval of zero days every part falls due on the day of saving.
    EXPECT_EQ(ParcelasIguais(Centavos(100), 2, 0, QDate(2024, 1, 10))[1].vencimento, QDate(2024, 1, 10));
}

TEST_F(RegistrosContaTeste, ReceivablesReadBackWithEveryField)
{
    ParcelaReceber p = Receber(QStringLiteral("125"), QStringLiteral("D'ÁVILA"), QStringLiteral("1 de 1"));
    p.codCliente = QStringLiteral("0000012");
    p.dataCompra = QStringLiteral("2026/12/14");
    p.valorTotal = DinheiroGravado::DoTexto(QStringLiteral("50,00"));
    p.tipoVenda = QStringLiteral("Conserto");
    p.tipoPagamento = QStringLiteral("Pagar depois");
    p.funcionario = QStringLiteral("MARIA");
    p.pendurado = true;
    Transacao t(banco);
    // Insere works inside the caller's transaction and returns the number of the new row, which is
    // how the test finds it again. Confirma makes the row permanent before it is read back through
    // the connection.
    const qint64 id = ContasReceber::Insere(t, p);
    t.Confirma();

    const auto lida = ContasReceber::Le(banco, id);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->codContAut, id);
    EXPECT_EQ(lida->nomeCliente, QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(lida->codCliente, QStringLiteral("0000012"));
    EXPECT_EQ(lida->tipoPagamento, QStringLiteral("Pagar depois"));
    EXPECT_EQ(lida->numeroParcela, QStringLiteral("1 de 1"));
    EXPECT_TRUE(lida->pendurado);
    EXPECT_FALSE(lida->quitado);
    EXPECT_TRUE(lida->dataPagamento.isEmpty());
    // Yes/no is stored as -1/0.
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", id, "Pendurado").toInt(), -1);
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", id, "Quitado").toInt(), 0);
    // A number with no row gives an empty result, not a record with blank fields.
    EXPECT_FALSE(ContasReceber::Le(banco, id + 1));
}

TEST_F(RegistrosContaTeste, SaleRowsReplacedByExactKeysInOneTransaction)
{
    const QString ana = QStringLiteral("ANA");
    // Rows that only look alike: another sale whose number contains 12,
    // another customer of the same sale, and the till's sale 12 of the same
    // customer (orders and till sales are numbered apart).
    const QString conserto = QString::fromLatin1(ContasReceber::TipoConserto);
    const QString venda = QString::fromLatin1(ContasReceber::TipoVenda);
    ContasReceber::InsereParcelas(banco, {Receber("12", ana, "1 de 2"), Receber("12", ana, "2 de 2"),
                                          Receber("125", ana, "1 de 1"), Receber("12", "ANA MARIA", "1 de 1"),
                                          Receber("12", ana, "1 de 2", venda), Receber("12", ana, "2 de 2", venda)});
    // Exactly two of the six rows match sale 12, kind Conserto and customer ANA. They give way to
    // three, which makes the seven counted below; a looser match on any key would take neighbours
    // along.
    ContasReceber::SubstituiDaVenda(banco, "12", conserto, ana,
                                    {Receber("12", ana, "1 de 3"), Receber("12", ana, "2 de 3"),
                                     Receber("12", ana, "3 de 3")});
    const auto linhas = ContasReceber::DaVenda(banco, "12", conserto, ana);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[2].numeroParcela, QStringLiteral("3 de 3"));
    EXPECT_EQ(ContasReceber::DaVenda(banco, "125", conserto, ana).size(), 1);
    EXPECT_EQ(ContasReceber::DaVenda(banco, "12", conserto, "ANA MARIA").size(), 1);
    const auto daVenda = ContasReceber::DaVenda(banco, "12", venda, ana);
    ASSERT_EQ(daVenda.size(), 2);
    EXPECT_EQ(daVenda[1].numeroParcela, QStringLiteral("2 de 2"));
    EXPECT_EQ(Conta("ContasReceber"), 7);
    // Removing the sale's rows leaves the order's.
    {
        Transacao t(banco);
        // The return value is the number of rows removed. The block ends this transaction before
        // the calls below, which take the connection itself.
        EXPECT_EQ(ContasReceber::ApagaDaVenda(t, "12", venda, ana), 2);
        t.Confirma();
    }
    EXPECT_EQ(ContasReceber::DaVenda(banco, "12", conserto, ana).size(), 3);
    EXPECT_EQ(Conta("ContasReceber"), 5);

    // A failure on the way keeps the old rows: the write is all or nothing.
    for (const QString& s : DialetoDaConexao(banco).GatilhoRecusa(QStringLiteral("recusa"), QStringLiteral("BEFORE"), QStringLiteral("INSERT"), QStringLiteral("ContasReceber"),
                                                                QStringLiteral("new.NumeroParcela = '2 de 2'"), QStringLiteral("recusado")))
        banco.ExecutaProprio(s);
    // The trigger lets 1 de 2 in and refuses 2 de 2, so the failure comes in the middle of the
    // write. The three old rows must still be there afterwards, with no trace of the new first
    // one.
    EXPECT_THROW(ContasReceber::SubstituiDaVenda(banco, "12", conserto, ana,
                                                 {Receber("12", ana, "1 de 2"), Receber("12", ana, "2 de 2")}),
                 ErroBanco);
    EXPECT_EQ(ContasReceber::DaVenda(banco, "12", conserto, ana).size(), 3);
    // Sale 13 had no rows, so a count of zero proves that its first row, which the trigger
    // accepted, was taken back as well.
    EXPECT_THROW(ContasReceber::InsereParcelas(banco, {Receber("13", ana, "1 de 2"), Receber("13", ana, "2 de 2")}),
                 ErroBanco);
    EXPECT_EQ(Conta("ContasReceber", "CodVenda = ?", {"13"}), 0);
}

TEST_F(RegistrosContaTeste, PayablesReadBackAndDeleteOneRowByItsNumber)
{
    QList<ParcelaPagar> parcelas;
    // Eleven rows are written so that the numbers reach two digits: with numbers counted from 1,
    // row 11 contains the digit of row 1.
    for (int k = 1; k <= 11; ++k) {
        ParcelaPagar p;
        p.fornecedor = QStringLiteral("PEÇAS O'BRIEN");
        p.numeroParcela = RotuloParcela(k, 11);
        p.dataVencimento = QStringLiteral("2026/12/20");
        p.valorEntrada = DinheiroGravado::DoTexto(QStringLiteral("0,00"));
        p.qtDias = QStringLiteral("28");
        parcelas.append(p);
    }
    ContasPagar::InsereParcelas(banco, parcelas);
    const qint64 primeiro = banco.Valor("SELECT MIN(Codigo) FROM ContasPagar").toLongLong();
    const auto lida = ContasPagar::Le(banco, primeiro);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->fornecedor, QStringLiteral("PEÇAS O'BRIEN"));
    EXPECT_EQ(lida->qtDias, QStringLiteral("28"));
    // The document code was not set before writing and must read back as empty text.
    EXPECT_TRUE(lida->codDoc.isEmpty());
    EXPECT_FALSE(lida->quitado);

    // Row 1 never takes row 11 with it.
    Transacao t(banco);
    // The first call removes the row and returns true. The second finds nothing under that number
    // and returns false, so a caller can tell a deletion from a row already gone.
    EXPECT_TRUE(ContasPagar::Exclui(t, primeiro));
    EXPECT_FALSE(ContasPagar::Exclui(t, primeiro));
    t.Confirma();
    EXPECT_EQ(Conta("ContasPagar"), 10);
    // The eleventh row, ten numbers after the first, is still there: the number is compared as a
    // whole, not as a piece of text.
    EXPECT_TRUE(ContasPagar::Le(banco, primeiro + 10));
}

} // namespace

} // namespace accounts
