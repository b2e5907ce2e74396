// The check of typed values: refusals per kind naming the field and quoting
// at most 40 characters, good values in their stored form, what a box takes
// while typing, invalid Unicode, and the CPF/CNPJ check digits (the
// alphanumeric CNPJ included).

#include "nucleo/Confere.h"

#include <gtest/gtest.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

using T = TipoValor;
using S = SinalValor;
using R = RecusaValor;

// One row of the refusal table. The braces of each row fill RegraValor in order: kind, size, sign
// rule. What a row leaves out keeps its default, so {T::Texto, 5} limits the size and
// {T::Quantidade, 0, S::NaoNegativo} changes the sign rule without setting a size.
struct CasoRecusa {
    RegraValor regra;
    QString texto;
    R recusa;
};

// Runs each bad text through ConfereValor and checks the reason together with the message, since a
// text refused for the wrong reason would tell the user the wrong thing.
TEST(ConfereValor, RecusaNomeandoOCampo)
{
    // The digit in front matters: a reader that stopped at the first character it does not know
    // would accept this as 1. The emoji takes two QChars in the string.
    const QString emoji = QString::fromUtf8("1\xF0\x9F\x98\x80"); // "1😀"
    const CasoRecusa casos[] = {
        {{T::Inteiro}, QString(30, '9'), R::Maximo},
        {{T::Inteiro}, "12,34,56", R::Formato},
        {{T::Inteiro}, "1.5", R::Formato},
        {{T::Inteiro}, emoji, R::Formato},
        {{T::Inteiro}, "-3", R::Sinal},
        {{T::Inteiro}, "abc", R::Formato},
        {{T::Quantidade}, "abc", R::Formato},
        {{T::Quantidade}, "-3", R::Sinal},
        {{T::Quantidade}, "0", R::Sinal},
        {{T::Quantidade}, "0,000", R::Sinal},
        {{T::Quantidade}, "12,34,56", R::Formato},
        {{T::Quantidade}, "1,2345", R::Formato},
        {{T::Quantidade}, "1.2.3", R::Formato},
        {{T::Quantidade}, "1234567890", R::Maximo},
        {{T::Quantidade}, emoji, R::Formato},
        {{T::Quantidade, 0, S::NaoNegativo}, "-1", R::Sinal},
        {{T::Dinheiro}, "12,34,56", R::Formato},
        {{T::Dinheiro}, "1,999", R::Formato},
        {{T::Dinheiro}, "1.000.000.000,00", R::Maximo},
        {{T::Dinheiro}, "99999999999999", R::Maximo},
        {{T::Dinheiro}, QString(30, '9'), R::Maximo},
        {{T::Dinheiro}, "-3,00", R::Sinal},
        {{T::Dinheiro}, "R$ dez", R::Formato},
        {{T::Data}, "31/02/2026", R::Formato},
        {{T::Data}, "29/02/2027", R::Formato},
        {{T::Data}, "31/12/2026 10:00", R::Formato},
        {{T::Data}, "12/2026", R::Formato},
        {{T::Data}, "01/01/1800", R::Maximo},
        {{T::Hora}, "24:00", R::Formato},
        {{T::Hora}, "12:60", R::Formato},
        {{T::Hora}, "1230", R::Formato},
        {{T::CpfCnpj}, "111.444.777-36", R::Digito},
        {{T::CpfCnpj}, "11.222.333/0001-82", R::Digito},
        {{T::CpfCnpj}, "12.ABC.345/01DE-36", R::Digito},
        {{T::CpfCnpj}, "12.ABC.345/01DE-3A", R::Formato},
        {{T::CpfCnpj}, "123456789012", R::Formato},
        {{T::CpfCnpj}, "111.444.777-35!", R::Formato},
        {{T::Telefone}, "3333-444", R::Formato},
        {{T::Telefone}, "3333-4444 ramal 2", R::Formato},
        {{T::Cep}, "01310-10", R::Formato},
        {{T::Cep}, "0131O-100", R::Formato},
        {{T::Texto, 5}, "123456", R::Tamanho},
        {{T::Inteiro, 3}, "1234", R::Tamanho},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        // The label already ends in a colon here, as a form's caption may, while other tests pass
        // it without one. Both must give a single colon and a blank after the name.
        const ValorConferido r = ConfereValor(c.regra, c.texto, QStringLiteral("Quant:"));
        EXPECT_FALSE(r.valido);
        EXPECT_EQ(r.recusa, c.recusa);
        // A refusal carries no value, so a caller that forgot to look at valido would find an
        // empty text, not a half-read one.
        EXPECT_TRUE(r.valor.isEmpty());
        EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Quant: "))) << r.mensagem.toStdString();
        // Comparing with the whole text works because the longest one in the table has 30
        // characters, below the 40 at which the quotation is cut. A longer row added here would
        // fail.
        EXPECT_TRUE(r.mensagem.endsWith(QStringLiteral("\"") + c.texto + QStringLiteral("\"")))
            << r.mensagem.toStdString();
    }
}

TEST(ConfereValor, MensagemCitaNoMaximo40Caracteres)
{
    const QString longo = QStringLiteral("abc") + QString(9997, 'x');
    const ValorConferido r = ConfereValor(T::Quantidade, longo, QStringLiteral("Quantidade"));
    ASSERT_FALSE(r.valido);
    // Takes what stands between the first and the second quotation mark, which is the full
    // quotation only because the typed text has no quotation mark of its own.
    const QString citado = r.mensagem.section(QLatin1Char('"'), 1, 1);
    EXPECT_EQ(citado, longo.left(40) + QChar(0x2026));
    // The quotation takes 43 characters here (40 of the text, the ellipsis and two quotation
    // marks), which leaves at most 116 for the field name and the reason.
    EXPECT_LT(r.mensagem.size(), 160);

    // A pasted text of 10,000 characters into a box of 150.
    const ValorConferido nome = ConfereValor(T::Texto, QString(10000, 'A'), QStringLiteral("Nome"), 150);
    EXPECT_FALSE(nome.valido);
    EXPECT_EQ(nome.recusa, R::Tamanho);
    // The message gives the real length received, not the length of the shortened quotation.
    EXPECT_TRUE(nome.mensagem.startsWith(QStringLiteral("Nome: aceita no máximo 150 caracteres (foram 10000).")));
    EXPECT_LT(nome.mensagem.size(), 160);

    // Line breaks of the typed text do not break the message; a surrogate
    // pair at the cut is never split.
    const QString comQuebra = QStringLiteral("a\nb");
    EXPECT_TRUE(MensagemRecusa("X", "y", comQuebra).endsWith(QStringLiteral("\"a b\"")));
    // 39 letters, then a pair at positions 40 and 41. A plain cut at 40 would keep the high half
    // alone, so the quotation must step back to 39 letters before the ellipsis.
    const QString par = QString(39, 'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("bb");
    EXPECT_TRUE(MensagemRecusa("X", "y", par).endsWith(QString(39, 'a') + QChar(0x2026) + QLatin1Char('"')));
}

// Compares the exact stored text, because a different spelling of the same value would be saved
// differently.
TEST(ConfereValor, ValoresBonsNaFormaGravada)
{
    struct Caso {
        RegraValor regra;
        QString texto, valor;
    };
    // The dot groups thousands and the comma marks decimals, so a quantity "1.000" is stored as
    // 1000. Quantities lose grouping and trailing zeros (1.234,500 becomes 1234,5), while money
    // gains both (1234,5 becomes 1.234,50). Dates are stored year first. The last two rows show
    // that an empty or blank text is valid and stored empty, so a field that must be filled needs
    // a check of its own.
    const Caso casos[] = {
        {{T::Inteiro}, " 0042 ", "42"},
        {{T::Inteiro}, "+7", "7"},
        {{T::Inteiro}, "0", "0"},
        {{T::Inteiro, 0, S::Qualquer}, "-15", "-15"},
        {{T::Inteiro}, QString(18, '9'), QString(18, '9')},
        {{T::Quantidade}, "3", "3"},
        {{T::Quantidade}, "2,50", "2,5"},
        {{T::Quantidade}, "0,125", "0,125"},
        {{T::Quantidade}, "1.000", "1000"},
        {{T::Quantidade}, "1.234,500", "1234,5"},
        {{T::Quantidade}, ",5", "0,5"},
        {{T::Quantidade, 0, S::NaoNegativo}, "0", "0"},
        {{T::Quantidade, 0, S::Qualquer}, "-1,5", "-1,5"},
        {{T::Dinheiro}, "1234,5", "1.234,50"},
        {{T::Dinheiro}, "R$ 10", "10,00"},
        {{T::Dinheiro}, " 1.234,50 ", "1.234,50"},
        {{T::Dinheiro}, "999.999.999,99", "999.999.999,99"},
        {{T::Dinheiro}, "0", "0,00"},
        {{T::Dinheiro, 0, S::Qualquer}, "-3", "-3,00"},
        {{T::Data}, "07/03/2026", "2026/03/07"},
        {{T::Data}, "7/3/2026", "2026/03/07"},
        {{T::Data}, "2026/03/07", "2026/03/07"},
        {{T::Data}, "29-02-2028", "2028/02/29"},
        {{T::Hora}, "9:05", "09:05"},
        {{T::Hora}, "23:59", "23:59"},
        {{T::CpfCnpj}, "111.444.777-35", "11144477735"},
        {{T::CpfCnpj}, "11.222.333/0001-81", "11222333000181"},
        {{T::CpfCnpj}, "12.ABC.345/01DE-35", "12ABC34501DE35"},
        {{T::CpfCnpj}, "12.abc.345/01de-35", "12ABC34501DE35"},
        {{T::Telefone}, "(11) 3333-4444", "1133334444"},
        {{T::Telefone}, "+55 11 98765-4321", "5511987654321"},
        {{T::Cep}, "01310-100", "01310100"},
        {{T::Texto, 150}, QString(150, 'A'), QString(150, 'A')},
        {{T::Texto}, QString(MaximoTextoLivre, 'm'), QString(MaximoTextoLivre, 'm')},
        {{T::Quantidade}, "", ""},
        {{T::Data}, "  ", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const ValorConferido r = ConfereValor(c.regra, c.texto, QStringLiteral("Campo"));
        // The message is printed on failure because it holds the reason for the unexpected
        // refusal.
        EXPECT_TRUE(r.valido) << r.mensagem.toStdString();
        EXPECT_EQ(r.valor, c.valor);
        EXPECT_TRUE(r.mensagem.isEmpty());
    }
}

// Incompleto means that more typing can still make a value, Aceito that the text is one already,
// and Invalido that nothing typed after it can help.
TEST(ConfereValor, DigitacaoAceitaSoOQuePodeVirarValor)
{
    using E = EstadoDigitacao;
    struct Caso {
        RegraValor regra;
        QString texto;
        E estado;
    };
    // A text is refused as soon as its fault is certain: "32" can start no date, "24" no hour, and
    // the thirteenth character of a CNPJ must be a digit. "31/02/202" is still Incompleto, as the
    // day is checked against the month once the year is whole, and "31/02/2026" is then Invalido.
    // Check digits likewise count only at full length.
    const Caso casos[] = {
        {{T::Quantidade}, ",", E::Incompleto},
        {{T::Quantidade}, "1,", E::Aceito}, // stored "1"
        {{T::Quantidade}, "0", E::Incompleto}, // "0,5" may follow
        {{T::Quantidade}, "12,34,", E::Invalido},
        {{T::Quantidade}, "1a", E::Invalido},
        {{T::Quantidade}, "-", E::Invalido},
        {{T::Quantidade}, "1,1234", E::Invalido},
        {{T::Quantidade}, "1234567890", E::Invalido},
        {{T::Quantidade}, "2,5", E::Aceito},
        {{T::Quantidade, 0, S::Qualquer}, "-", E::Incompleto},
        {{T::Inteiro}, QString(19, '1'), E::Invalido},
        {{T::Inteiro}, "1,", E::Invalido},
        {{T::Dinheiro}, "1.23", E::Incompleto}, // "1.234" may follow
        {{T::Dinheiro}, "1,234", E::Invalido},
        {{T::Dinheiro}, "1000000000", E::Invalido},
        {{T::Data}, "3", E::Incompleto},
        {{T::Data}, "31/0", E::Incompleto},
        {{T::Data}, "31/02/202", E::Incompleto},
        {{T::Data}, "31/02/2026", E::Invalido},
        {{T::Data}, "32", E::Invalido},
        {{T::Data}, "12/13", E::Invalido},
        {{T::Data}, "2026/0", E::Incompleto},
        {{T::Data}, "31/12/2026", E::Aceito},
        {{T::Data}, "3a", E::Invalido},
        {{T::Hora}, "2", E::Incompleto},
        {{T::Hora}, "24", E::Invalido},
        {{T::Hora}, "12:6", E::Invalido},
        {{T::Hora}, "12:3", E::Incompleto},
        {{T::CpfCnpj}, "12.ABC.345/01", E::Incompleto},
        {{T::CpfCnpj}, "12ABC34501DEA", E::Invalido},
        {{T::CpfCnpj}, "12ABC34501DE36", E::Invalido},
        {{T::CpfCnpj}, "111.444.777-3", E::Incompleto},
        {{T::Telefone}, "(11) 3", E::Incompleto},
        {{T::Telefone}, "11a", E::Invalido},
        {{T::Cep}, "013101000", E::Invalido},
        {{T::Texto, 3}, "abcd", E::Invalido},
        {{T::Texto}, QString(5000, 'x'), E::Aceito},
        {{T::Texto}, QString(MaximoTextoLivre + 1, 'x'), E::Invalido},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ConfereDigitacao(c.regra, c.texto), c.estado) << c.texto.toStdString();
}

TEST(ConfereValor, UnicodeInvalidoViraSubstituto)
{
    const QChar fffd(0xFFFD);
    const QChar alto(0xD83D), baixo(0xDE00); // the two halves of 😀
    struct Caso {
        QString texto, limpo;
    };
    // Each bad unit becomes exactly one U+FFFD, so the length and the neighbours stay. The
    // noncharacter U+FFFF and the null character are replaced too; a proper pair is left as it is.
    const Caso casos[] = {
        {QString("a") + alto + "b", QString("a") + fffd + "b"},      // lone high half: the "b" stays
        {QString("a") + baixo + "b", QString("a") + fffd + "b"},     // lone low half
        {QString("a") + alto, QString("a") + fffd},                   // high half at the end
        {QString(baixo) + alto + "c", QString(fffd) + fffd + "c"},    // reversed halves
        {QString("a") + alto + baixo + "b", QString("a") + alto + baixo + "b"}, // a real pair
        {QString("x") + QChar(0xFFFF) + QChar(char16_t(0)) + "y", QString("x") + fffd + fffd + "y"},
        {QStringLiteral("João"), QStringLiteral("João")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LimpaUnicode(c.texto), c.limpo);
    // A text value keeps its neighbours when stored, and its length.
    const ValorConferido r = ConfereValor(T::Texto, QString("a") + alto + "b", QStringLiteral("Nome"), 3);
    // The limit is 3 and the cleaned text still has 3 characters. A replacement that added
    // characters would be refused here.
    EXPECT_TRUE(r.valido);
    EXPECT_EQ(r.valor, QString("a") + fffd + "b");
    // The literal is split before the b because b is also a hexadecimal digit, and the escape \xBD
    // would otherwise swallow it.
    EXPECT_EQ(r.valor.toUtf8(), QByteArray("a\xEF\xBF\xBD" "b"));
}

TEST(Cnpj, DigitosDoCnpjAlfanumerico)
{
    // 12ABC34501DE by hand: values 1 2 17 18 19 3 4 5 0 1 20 21 (code - 48).
    // First digit, weights 5 4 3 2 9 8 7 6 5 4 3 2: sum 459, 459 mod 11 = 8,
    // 11 - 8 = 3. Second, weights 6 5 4 3 2 9 8 7 6 5 4 3 2 over the base and
    // the 3: sum 424, 424 mod 11 = 6, 11 - 6 = 5.
    EXPECT_EQ(DigitosCnpj("12ABC34501DE"), "35");
    // The numeric rule is the same rule: 11.222.333/0001-81.
    EXPECT_EQ(DigitosCnpj("112223330001"), "81");
    // No digits are given for a base in small letters, nor, below, for one of 11 characters
    // instead of 12: the caller must normalise first.
    EXPECT_EQ(DigitosCnpj("12abc34501de"), "");
    EXPECT_EQ(DigitosCnpj("12ABC34501D"), "");

    struct Caso {
        const char* texto;
        bool valido;
    };
    // Changing the base's last letter from E to F raises the first sum from 459 to 461; 461 mod 11
    // = 10 gives digit 1, so the old 35 fails. All zeros pass, since both sums are 0 and give the
    // digits 00.
    const Caso casos[] = {
        {"12ABC34501DE35", true},  {"12ABC34501DE36", false}, {"12ABC34501DF35", false},
        {"11222333000181", true},  {"11222333000182", false}, {"00000000000000", true},
        {"12ABC34501DE3", false},  {"12abc34501de35", false}, // kept upper-case only
    };
    for (const auto& c : casos)
        EXPECT_EQ(CnpjConfere(c.texto), c.valido) << c.texto;
    EXPECT_TRUE(CpfConfere("11144477735"));
    EXPECT_FALSE(CpfConfere("11144477736"));
    // Punctuation is not removed here; the text must already be the bare digits.
    EXPECT_FALSE(CpfConfere("111.444.777-35"));
}

// Follows a document number from typed to stored to displayed, the mask being fed what
// CaracteresCpfCnpj returned.
TEST(Cnpj, CaracteresEMascaraDoAlfanumerico)
{
    struct Caso {
        const char* digitado;
        const char* guardado;
        const char* mostrado;
    };
    // Letters survive only when the whole text has the shape of a CNPJ; otherwise just the digits
    // are kept. Eleven digits get the CPF picture. Shorter results are filled with zeros on the
    // left to 14, so 1234501 shows as 00-000-001-2345/01, and an empty one stays empty.
    const Caso casos[] = {
        {"12.ABC.345/01DE-35", "12ABC34501DE35", "12-ABC-345-01DE/35"},
        {"12.abc.345/01de-35", "12ABC34501DE35", "12-ABC-345-01DE/35"},
        {"11.222.333/0001-81", "11222333000181", "11-222-333-0001/81"},
        {"111.444.777-35", "11144477735", "111-444-777/35"},
        {"abc", "", ""},
        {"12ABC", "12", "00-000-000-0000/12"},
        {"12ABC34501DEXY", "1234501", "00-000-001-2345/01"}, // not a CNPJ: its digits, as before
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        const QString guardado = CaracteresCpfCnpj(QString::fromUtf8(c.digitado));
        EXPECT_EQ(guardado, QString::fromUtf8(c.guardado));
        EXPECT_EQ(MascaraCpfCnpj(guardado), QString::fromUtf8(c.mostrado));
    }
    // Other pictures leave letters alone.
    EXPECT_EQ(MascaraTelefone("12ABC34501DE35"), "12ABC34501DE35");
    EXPECT_EQ(MascaraCep("ABC"), "ABC");
}

} // namespace

// Free text without a size of its own (a memo) takes what a memo box takes,
// and is refused by its field's name beyond.
TEST(Confere, MemoAteOLimiteDaCaixa)
{
    // The limit itself is still accepted; the loop below starts one character past it.
    EXPECT_TRUE(ConfereValor(TipoValor::Texto, QString(MaximoTextoLivre, 'm'), QStringLiteral("Observação")).valido);
    // 65536 is the first refused length. The second, far beyond, shows that the count in the
    // message is the true one and not capped near the limit.
    for (const int tamanho : {MaximoTextoLivre + 1, 100003}) {
        const ValorConferido r = ConfereValor(TipoValor::Texto, QString(tamanho, 'm'), QStringLiteral("Observação"));
        EXPECT_FALSE(r.valido);
        EXPECT_EQ(r.recusa, RecusaValor::Tamanho);
        // Only the start is compared, as the quoted text follows it, and on failure just 80
        // characters are printed.
        EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Observação: aceita no máximo 65535 caracteres (foram %1)")
                                              .arg(tamanho)))
            << r.mensagem.left(80).toStdString();
    }
}

} // namespace nucleo
