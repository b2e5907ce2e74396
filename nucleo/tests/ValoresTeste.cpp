/*
 * Pins how amounts in cents, dates, digit masks, quoted text and configuration booleans are read
 * and shown. Most tests walk a table of inputs and expected results, and the streamed value names
 * the row that failed. Amounts stay whole cents inside Centavos, and a text or result that can't
 * be held comes back as std::nullopt instead of a wrong number. Several checks go both ways, from
 * value to text and back, because stored data has to survive that trip. No test shares state with
 * another, so they run in any order.
 */
#include "nucleo/Valores.h"

#include <gtest/gtest.h>
#include <limits>
#include <type_traits>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

using C = Centavos;

TEST(Dinheiro, Texto)
{
    struct Caso { Centavos valor; const char* texto; };
    // C(5) needs both padding zeros to give "0,05". The thousands dot appears from 1.000,00 up,
    // and the minus sign stands before the whole number.
    const Caso casos[] = {
        {C(0), "0,00"}, {C(5), "0,05"}, {C(-300), "-3,00"}, {C(123450), "1.234,50"}, {C(20000001), "200.000,01"},
        {C(-123456789), "-1.234.567,89"}, {C(100000000000), "1.000.000.000,00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormataDinheiro(c.valor), QString::fromUtf8(c.texto)) << c.valor.EmCentavos();
}

TEST(Dinheiro, Leitura)
{
    struct Caso { const char* texto; std::optional<Centavos> valor; };
    // Blank text reads as zero, but a lone "-" or "," has no digit and is refused. A third decimal
    // rounds half away from zero: 0,005 gives 1 cent, 0,004 gives 0 and -0,005 gives -1.
    const Caso casos[] = {
        {"1.234,50", C(123450)}, {"1234,5", C(123450)}, {" 1", C(100)}, {"", C(0)}, {"  ", C(0)}, {"-3,00", C(-300)},
        {"200.000,01", C(20000001)}, {"R$ 10,00", C(1000)}, {"0,005", C(1)}, {"0,004", C(0)}, {"-0,005", C(-1)},
        {"abc", std::nullopt}, {"1,2,3", std::nullopt}, {"12a", std::nullopt}, {"-", std::nullopt},
        {",", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeDinheiro(QString::fromUtf8(c.texto)), c.valor) << c.texto;
    // Round trip keeps every cent (no floating point on the way).
    for (Centavos v : {Centavos(20000001), Centavos(-1), Centavos(99999999999)})
        EXPECT_EQ(LeDinheiro(FormataDinheiro(v)), v);
}

TEST(Dinheiro, ArredondaMetadeParaLongeDoZero)
{
    EXPECT_EQ(MultiplicaArredonda(C(1005), 50, 100), C(503));   // 502.5 -> 503
    EXPECT_EQ(MultiplicaArredonda(C(-1005), 50, 100), C(-503));
    EXPECT_EQ(MultiplicaArredonda(C(1004), 50, 100), C(502));
    // 333 x 1 / 3 is exactly 111, so an exact quotient must come out without any rounding.
    EXPECT_EQ(MultiplicaArredonda(C(333), 1, 3), C(111));
}

TEST(Dinheiro, EstouroERecusadoNuncaDaVolta)
{
    // 99999999999999 (in ten-thousandths) x 1.000.000.000,00: far beyond.
    const qint64 quantidade = 99999999999999LL * 10000;
    // The product is near 10^29, far over the 9.2 x 10^18 a qint64 holds, and even after dividing
    // by 10000 it doesn't fit. The answer must be empty in both signs, not a wrapped number.
    EXPECT_EQ(MultiplicaArredonda(C(100000000000LL), quantidade, 10000), std::nullopt);
    EXPECT_EQ(MultiplicaArredonda(C(100000000000LL), -quantidade, 10000), std::nullopt);
    EXPECT_EQ(MultiplicaArredonda(C(std::numeric_limits<qint64>::max()), std::numeric_limits<qint64>::max(), 1),
              std::nullopt);
    // A zero divisor gives no value rather than a division fault.
    EXPECT_EQ(MultiplicaArredonda(C(1), 1, 0), std::nullopt);
    // The largest amount itself passes, and reads back.
    EXPECT_EQ(MultiplicaArredonda(MaiorValor, 1, 1), MaiorValor);
    EXPECT_EQ(MultiplicaArredonda(MaiorValor, 2, 1), std::nullopt);
    EXPECT_EQ(LeDinheiro(FormataDinheiro(MaiorValor)), MaiorValor);
    EXPECT_EQ(SomaValores(MaiorValor, C(0)), MaiorValor);
    EXPECT_EQ(SomaValores(MaiorValor, C(1)), std::nullopt);
    EXPECT_EQ(SomaValores(-MaiorValor, C(-1)), std::nullopt);
    // Here the plain 64-bit sum itself would overflow, so the limit can't be checked only after
    // adding.
    EXPECT_EQ(SomaValores(C(std::numeric_limits<qint64>::max()), C(1)), std::nullopt);
    EXPECT_EQ(SomaValores(C(-250), C(100)), C(-150));
}

TEST(Dinheiro, ValorContaComoValor)
{
    // Amounts add, subtract and compare with amounts; a count multiplies
    // them; a division keeps whole cents and % what is left over.
    EXPECT_EQ(C(1050) + C(-50), C(1000));
    EXPECT_EQ(C(1000) - C(1001), C(-1));
    EXPECT_EQ(-C(5), C(-5));
    EXPECT_EQ(C(333) * 3, C(999));
    EXPECT_EQ(3 * C(333), C(999));
    EXPECT_EQ(C(10000) / 3, C(3333));
    // The remainder takes the sign of the amount divided: 3 x 3333 + 1 = 10000, and below 3 x
    // -3333 - 1 = -10000. Quotient and remainder together give back every cent.
    EXPECT_EQ(C(10000) % 3, C(1));
    EXPECT_EQ(C(-10000) / 3, C(-3333));
    EXPECT_EQ(C(-10000) % 3, C(-1));
    EXPECT_LT(C(-1), C());
    EXPECT_TRUE(C().EhZero());
    C soma(100);
    soma += C(50);
    soma -= C(25);
    EXPECT_EQ(soma.EmCentavos(), 125);
    // Neither an integer nor a text turns into an amount by itself.
    static_assert(!std::is_convertible_v<qint64, Centavos>);
    static_assert(!std::is_convertible_v<Centavos, qint64>);
    static_assert(!std::is_convertible_v<int, Centavos>);
    // What a failed check prints.
    EXPECT_EQ(testing::PrintToString(C(-123456)), "-1.234,56");
}

TEST(Textos, CitacaoDeNoMaximo40Caracteres)
{
    EXPECT_EQ(CitaDigitado(""), "");
    EXPECT_EQ(CitaDigitado(QString(40, 'a')), QString(40, 'a'));
    EXPECT_EQ(CitaDigitado(QString(10000, 'a')), QString(40, 'a') + QChar(0x2026));
    // A character outside the basic plane is one character, never cut in half.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // 39 letters and one emoji make 40 characters, though 41 UTF-16 units. The second emoji is the
    // 41st character, so the ellipsis takes its place.
    const QString citado = CitaDigitado(QString(39, 'b') + emoji + emoji);
    EXPECT_EQ(citado, QString(39, 'b') + emoji + QChar(0x2026));
}

TEST(Datas, TextosGravadosEMostrados)
{
    const QDate d(2026, 3, 7);
    EXPECT_EQ(DataGravada(d), "2026/03/07");
    EXPECT_EQ(DataMostrada(d), "07/03/2026");
    EXPECT_EQ(HoraGravada(QTime(8, 5)), "08:05");
    EXPECT_EQ(LeData("2026/03/07"), d);
    EXPECT_EQ(LeData("07/03/2026"), d);
    EXPECT_EQ(LeData("2026-03-07"), d);
    EXPECT_FALSE(LeData("31/02/2026").isValid());
    EXPECT_EQ(MostraData("2026/03/07"), "07/03/2026");
    EXPECT_EQ(MostraData("sem data"), "sem data");
    EXPECT_EQ(DataGravada(QDate()), "");
}

// Stored dates read and shown as Qt's own formats read and show them, the
// common stored form included (read apart, faster).
TEST(Datas, LidasEMostradasComoPelosFormatos)
{
    // The slow reference reader: trim, turn dashes into slashes, keep ten characters, then take
    // the first format that gives a real date. LeData must agree with it on each text below,
    // including refusals.
    const auto pelosFormatos = [](const QString& texto) {
        QString t = texto.trimmed();
        t.replace(QLatin1Char('-'), QLatin1Char('/'));
        t = t.left(10);
        for (const char* f : {"yyyy/MM/dd", "dd/MM/yyyy", "yyyy/M/d", "d/M/yyyy"})
            if (const QDate d = QDate::fromString(t, QLatin1String(f)); d.isValid())
                return d;
        return QDate();
    };
    // The list mixes real dates with near misses: 29 February in a leap and a common year, month
    // 13, day 00, a sign or letter among the digits. Text after the tenth character is cut, so
    // "2026/03/07x" still reads as a date.
    for (const char* texto : {"2026/03/07", "0001/01/01", "9999/12/31", "2024/02/29", "2023/02/29", "2026/13/01",
                              "2026/00/10", "2026/01/00", "0000/01/01", " 2026/03/07 ", "2026-03-07", "2026/3/7",
                              "07/03/2026", "2026/03/07 10:00", "2026/03/0x", "+026/03/07", "2026/03/07x"}) {
        const QString t = QString::fromLatin1(texto);
        EXPECT_EQ(LeData(t), pelosFormatos(t)) << texto;
        const QDate d = LeData(t);
        EXPECT_EQ(DataMostrada(d), d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString()) << texto;
        // Text that is no date is shown as it came, not blanked.
        EXPECT_EQ(MostraData(t), d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : t) << texto;
    }
}

TEST(Mascaras, DigitosMostrados)
{
    struct Caso { QString (*f)(const QString&); const char* digitos; const char* mostrado; };
    // Thirteen digits are taken as a CNPJ that lost its leading zero, so 1222333000181 shows as
    // 01-222-333-0001/81. Text that already holds punctuation passes unchanged. A phone of 8
    // digits gets (00), and digits beyond the usual area code stay inside the brackets, as in
    // (5511).
    const Caso casos[] = {
        {MascaraCpfCnpj, "12345678909", "123-456-789/09"},
        {MascaraCpfCnpj, "11222333000181", "11-222-333-0001/81"},
        {MascaraCpfCnpj, "1222333000181", "01-222-333-0001/81"},
        {MascaraCpfCnpj, "", ""},
        {MascaraCpfCnpj, "123.456", "123.456"},
        {MascaraTelefone, "1133334444", "(11)3333-4444"},
        {MascaraTelefone, "33334444", "(00)3333-4444"},
        {MascaraTelefone, "11987654321", "(11)98765-4321"},
        {MascaraTelefone, "01987654321", "(01)98765-4321"},
        {MascaraTelefone, "0133334444", "(01)3333-4444"},
        {MascaraTelefone, "551133334444", "(5511)3333-4444"},
        {MascaraCep, "01310100", "01-310-100"},
        {MascaraCep, "13560000", "13-560-000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.f(QString::fromUtf8(c.digitos)), QString::fromUtf8(c.mostrado)) << c.digitos;
    // A shown CEP gives back the stored digits, leading zero included.
    EXPECT_EQ(SoDigitos(MascaraCep("01310100")), "01310100");
    // The mask fills from the right: seven digits leave the first place empty, giving 1-310-100.
    EXPECT_EQ(AplicaMascara("1310100", "##-###-###"), "1-310-100");
    EXPECT_EQ(SoDigitos("123.456.789-09"), "12345678909");
}

TEST(Booleanos, TextosDeConfiguracao)
{
    struct Caso { const char* texto; std::optional<bool> valor; };
    // Numbers count too: zero, even written "0,0", is false and other numbers are true. Empty or
    // unknown words give no value, so the caller can tell unset from false.
    const Caso casos[] = {
        {"True", true}, {"TRUE", true}, {"true", true}, {"False", false}, {"fAlSe", false}, {"0", false},
        {"-1", true}, {"1", true}, {" 2 ", true}, {"0,0", false}, {"", std::nullopt}, {"sim", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ConverteBooleano(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}

} // namespace

} // namespace nucleo
