// The payment forms and their instalment table: values by the one split
// rule, due dates chained by calendar month (the 31st and February), the
// fifteen-day forms, and the forms found by their exact names only.

#include "checkout/FormasPagamento.h"

#include <gtest/gtest.h>
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

// Checks the table of payment forms and the split of an amount into instalments, with no database
// or window involved. A form is looked up by its name, and its fields drive ParcelasDaForma; other
// checks call CalculaParcelas directly with an amount, a count and a start date. Amounts are whole
// cents, so Centavos(18925) is 189,25 and sums are compared exactly.
TEST(FormasPagamentoTeste, FourteenFormsInListOrderFoundByExactNameOnly)
{
    const auto& f = FormasPagamento();
    ASSERT_EQ(f.size(), 14);
    EXPECT_EQ(f.first().nome, QStringLiteral("DINHEIRO-VISTA"));
    EXPECT_EQ(f.last().nome, QStringLiteral("CHEQUE-PRÉ 30/60/90/120"));
    struct Caso {
        const char* nome;
        int parcelas;
        bool quinze, cheque;
    };
    const Caso casos[] = {
        {"DINHEIRO-VISTA", 0, false, false}, {"15 DIAS", 1, true, false},          {"30/60/90 DIAS", 3, false, false},
        {"CARTÃO DÉBITO", 0, false, false},  {"CHEQUE-VISTA", 0, false, true},     {"CHEQUE-PRÉ 15", 1, true, true},
        {"CHEQUE-PRÉ 30/60/90/120", 4, false, true},
    };
    for (const Caso& c : casos) {
        // The lookup can come back empty, so it is asserted before the fields are read through it.
        const auto forma = FormaPorNome(QString::fromUtf8(c.nome));
        ASSERT_TRUE(forma) << c.nome;
        EXPECT_EQ(forma->parcelas, c.parcelas) << c.nome;
        EXPECT_EQ(forma->QuinzeDias(), c.quinze) << c.nome;
        EXPECT_EQ(forma->cheque, c.cheque) << c.nome;
    }
    // A difference in case, a leading blank and an empty text all miss, and so does the text used
    // for a debt paid later, which is not a form of this table.
    for (const char* outro : {"30 dias", " 30 DIAS", "Pagar depois", ""})
        EXPECT_FALSE(FormaPorNome(QString::fromUtf8(outro))) << outro;
}

TEST(FormasPagamentoTeste, ValuesAddUpToTheTotalWithTheCentsLeftOverOnTheFirst)
{
    struct Caso {
        qint64 total;
        int n;
        qint64 primeira, demais;
    };
    // The share is the whole-cent division, and the remainder goes to the first instalment: 100
    // cents in 12 gives 8 each, 12 x 8 = 96, so the first takes 8 + 4 = 12. The total of
    // 999999999999 needs 64-bit cents.
    const Caso casos[] = {
        {10000, 3, 3334, 3333},   {123456, 3, 41152, 41152}, {150000, 2, 75000, 75000},
        {0, 3, 0, 0},             {123456, 1, 123456, 0},    {100, 12, 12, 8},
        {1000, 12, 87, 83},       {100000, 7, 14290, 14285}, {1, 2, 1, 0},
        {999999999999, 11, 90909090909, 90909090909},        {20000001, 4, 5000001, 5000000},
        {18925, 2, 9463, 9462},
    };
    for (const Caso& c : casos) {
        const auto p = CalculaParcelas(Centavos(c.total), c.n, QDate(2026, 1, 10));
        ASSERT_EQ(p.size(), c.n);
        Centavos soma;
        for (int k = 0; k < c.n; ++k) {
            EXPECT_EQ(p[k].valor, Centavos(k == 0 ? c.primeira : c.demais)) << c.total << " / " << c.n;
            soma += p[k].valor;
        }
        // The sum has to match to the cent, or the receivables would differ from the sale.
        EXPECT_EQ(soma, Centavos(c.total)) << c.total << " / " << c.n;
    }
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(CalculaParcelas(Centavos(120000), n, QDate(2026, 1, 10)).size(), n);
    // A count of zero yields no instalments instead of a division by zero.
    EXPECT_TRUE(CalculaParcelas(Centavos(1000), 0, QDate(2026, 1, 10)).isEmpty());
}

TEST(FormasPagamentoTeste, DueDatesChainByMonthAndKeepAShortenedDay)
{
    // Chosen on the 31st of January of a common year: every later date keeps
    // the shortened day.
    const auto p = CalculaParcelas(Centavos(120000), 12, QDate(2027, 1, 31));
    // Counting from the previous due date makes March the 28th; counting from 31 January would
    // give the 31st.
    const QList<QDate> esperadas = {QDate(2027, 2, 28), QDate(2027, 3, 28), QDate(2027, 4, 28),
                                    QDate(2027, 5, 28), QDate(2027, 6, 28), QDate(2027, 7, 28),
                                    QDate(2027, 8, 28), QDate(2027, 9, 28), QDate(2027, 10, 28),
                                    QDate(2027, 11, 28), QDate(2027, 12, 28), QDate(2028, 1, 28)};
    ASSERT_EQ(p.size(), 12);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(p[k].vencimento, esperadas[k]) << k;

    // 30 January of a leap year; 31 October through the year's end; the
    // fifteen-day forms across the new year.
    const auto bissexto = ParcelasDaForma(*FormaPorNome(QStringLiteral("30/60 DIAS")), Centavos(1000), QDate(2028, 1, 30));
    EXPECT_EQ(bissexto, (QList<Parcela>{{Centavos(500), QDate(2028, 2, 29)}, {Centavos(500), QDate(2028, 3, 29)}}));
    // 31 October becomes 30 November, and the 30th then carries through December to January.
    const auto outubro = CalculaParcelas(Centavos(300), 3, QDate(2026, 10, 31));
    EXPECT_EQ(outubro[0].vencimento, QDate(2026, 11, 30));
    EXPECT_EQ(outubro[2].vencimento, QDate(2027, 1, 30));
    // Fifteen days are counted as days: 20 December + 15 = 4 January.
    EXPECT_EQ(ParcelasDaForma(*FormaPorNome(QStringLiteral("CHEQUE-PRÉ 15")), Centavos(5000), QDate(2026, 12, 20)),
              (QList<Parcela>{{Centavos(5000), QDate(2027, 1, 4)}}));
    // This form moves by a calendar month, not by thirty days, which would end on 30 January.
    EXPECT_EQ(ParcelasDaForma(*FormaPorNome(QStringLiteral("30 DIAS")), Centavos(5000), QDate(2026, 12, 31)),
              (QList<Parcela>{{Centavos(5000), QDate(2027, 1, 31)}}));
    EXPECT_TRUE(ParcelasDaForma(*FormaPorNome(QStringLiteral("CARTÃO CRÉDITO")), Centavos(5000), QDate(2026, 12, 31)).isEmpty());
}

} // namespace

} // namespace checkout
