// The till's CPF/CNPJ check, its text cleaning, the CPF/CNPJ box rule and
// the discount and change of the value boxes.
#include "pos/Documentos.h"
#include "pos/ItensCaixa.h"
#include "pos/ValoresCaixa.h"

#include <gtest/gtest.h>
#include "pos/EspacoNomes.h"

namespace pos {

// Runs tables of inputs through the pure rules behind the till's boxes, with no window or
// database. Each test builds its rows, calls one rule per row and compares the result, naming the
// row's input when it fails. Text goes through QString::fromUtf8 because the rows hold accents and
// signs. In the discount and change tests the box text is first read by LeCaixaValor, then
// calculated, then compared as formatted money, so reading, rounding and formatting are checked
// together.
TEST(ValidaCpfCnpj, CasosDosDoisTipos)
{
    // Here texto is what the operator typed, mask included, and valido is the verdict expected for
    // it.
    struct Caso { const char* texto; bool valido; };
    // Worked CPF: 123456789 with weights 10 down to 2 sums to 210, remainder 1 by 11, so the first
    // digit is 0; with that 0 added and weights 11 down to 2 the sum is 255, remainder 2, so the
    // second is 9. Hence 09 passes and 00 fails.
    const Caso casos[] = {
        // CPF (the vectors the main program's check uses), with and without mask.
        {"12345678909", true}, {"123.456.789-09", true}, {"123.456.789-00", false}, {"52998224725", true},
        {"52998224726", false}, {"11144477735", true}, {"111.444.777-34", false},
        // CNPJ, numeric and alphanumeric (letters in either case).
        {"11222333000181", true}, {"12.345.678/0001-95", true}, {"12.345.678/0001-94", false},
        {"04252011000110", true}, {"04252011000111", false}, {"12.ABC.345/01DE-35", true},
        {"12abc34501de35", true}, {"12ABC34501DE36", false}, {"ABCDEFGHIJKL80", true},
        // Repeated digits and fourteen zeros are no number at all.
        {"111.111.111-11", false}, {"00000000000", false}, {"99999999999", false},
        {"00.000.000/0000-00", false}, {"11111111111111", false},
        // Lengths, blanks and other characters.
        {"", false}, {"123456789012", false}, {"1234567890123", false}, {"12.345.678/0001 95", false},
        {"123 456 789 09", false}, {"1234567890A", false}, {"123456789091", false},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure.
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCpfCnpj(QString::fromUtf8(c.texto)), c.valido) << c.texto;
}

TEST(RemoveAcentos, Tabela)
{
    // With semBrancos true the blanks typed in the text are dropped; with false they stay, apart
    // from long runs, which shrink.
    struct Caso { const char* texto; bool semBrancos; const char* limpo; };
    // "a:b=c,d" keeps its blanks even with semBrancos true, so typed blanks must go before the
    // separators turn into blanks. Letters outside the accent table pass through: ñ and € come out
    // unchanged, so the result is not sure to be plain ASCII.
    const Caso casos[] = {
        {"Conceição nº 5", true, "Conceicao5"},
        {"Conceição nº 5", false, "Conceicao 5"},
        {"a:b=c,d", true, "a b c d"},
        {"a:b=c,d", false, "a b c d"},
        {"ÁÀÂÃÄ éèêë ÍÌÎÏ óòôõö ÚÙÛÜ çÇ", false, "AAAAA eeee IIII ooooo UUUU cC"},
        {"D'Ávila (Rua) 1ª/2º * [x]{y} <z> $#!°?\"@%&+", false, "DAvila Rua 12 xy z "},
        {"Nº 12-A. \\fim´", false, " 12A fim"},
        {"          x", false, " x"},   // ten blanks end as one
        {"           x", false, "  x"}, // eleven end as two
        {" borda ", false, " borda "},
        {"", true, ""},
        {"ñ € ü", false, "ñ € u"},
    };
    for (const auto& c : casos) {
        // A named variable is needed because the function writes the cleaned text back into its
        // argument as well as returning it.
        QString t = QString::fromUtf8(c.texto);
        const QString r = RemoveAcentos(t, c.semBrancos);
        EXPECT_EQ(r, QString::fromUtf8(c.limpo)) << c.texto;
        EXPECT_EQ(t, r) << "the caller's text is cleaned too";
    }
}

TEST(CaixaCpfCnpj, SaidaDaCaixa)
{
    // Here tamanho is the length of the masked number, 14 for a CPF and 18 for a CNPJ, and 0 when
    // no complete number was recognised.
    struct Caso { const char* digitado; SaidaCpfCnpj::Acao acao; const char* texto; const char* mensagem; int tamanho; };
    const char* tamanho = "Tem que ser 11 numeros para CPF e 14 numeros para CNPJ";
    // Nada has two outcomes: text without digits empties the box, while fifteen digits stay as
    // typed. The twelve-digit message ends in an extra quote sign, so it is written out instead of
    // sharing the pointer above.
    const Caso casos[] = {
        {"", SaidaCpfCnpj::Nada, "", "", 0},
        {"abc", SaidaCpfCnpj::Nada, "", "", 0},
        {"123", SaidaCpfCnpj::Recusa, "", tamanho, 0},
        {"1234567890123", SaidaCpfCnpj::Recusa, "", tamanho, 0},
        {"123456789012", SaidaCpfCnpj::Recusa, "", "Tem que ser 11 numeros para CPF e 14 numeros para CNPJ\"", 0},
        {"123.456.789-09", SaidaCpfCnpj::Aceita, "123-456-789/09", "", 14},
        {"123.456.789-00", SaidaCpfCnpj::Recusa, "", "CPF com DV incorreto !!!", 14},
        {"11.222.333/0001-81", SaidaCpfCnpj::Aceita, "11-222-333-0001/81", "", 18},
        {"11222333000182", SaidaCpfCnpj::Recusa, "", "CNPJ com DV incorreto !!! ", 18},
        {"12.abc.345/01de-35", SaidaCpfCnpj::Aceita, "12-ABC-345-01DE/35", "", 18},
        {"123456789012345", SaidaCpfCnpj::Nada, "123456789012345", "", 0},
    };
    for (const auto& c : casos) {
        const SaidaCpfCnpj s = ConfereSaidaCpfCnpj(QString::fromUtf8(c.digitado));
        EXPECT_EQ(s.acao, c.acao) << c.digitado;
        EXPECT_EQ(s.texto, QString::fromUtf8(c.texto)) << c.digitado;
        EXPECT_EQ(s.mensagem, QString::fromUtf8(c.mensagem)) << c.digitado;
        EXPECT_EQ(s.tamanho, c.tamanho) << c.digitado;
        // The expected flag is derived from the message: a wrong check digit clears the customer,
        // a wrong length does not. Rewording a message without "DV" would change what this line
        // expects.
        EXPECT_EQ(s.limpaCliente, QString::fromUtf8(c.mensagem).contains("DV")) << c.digitado;
    }
}

TEST(DescontoGeral, Tabela)
{
    // The total is in cents while entrada is box text in reais or percent. Rows that are not
    // refused leave recusado at its default.
    struct Caso {
        qint64 total;
        const char* entrada;
        bool percentual;
        bool acrescimo;
        const char* valor;
        const char* apagar;
        bool recusado = false;
    };
    // 3,333 % of 10,00 is 0,3333, shown as 0,33 and leaving 9,67. A refused entry gives a zero
    // value and the full total to pay.
    const Caso casos[] = {
        {10000, "10", true, false, "10,00", "90,00"},
        {10000, "10", true, true, "10,00", "110,00"},
        {10000, "15,5", false, false, "15,50", "84,50"},
        {10000, "", false, false, "0,00", "100,00"},
        {1000, "3,333", true, false, "0,33", "9,67"},
        {123450, "1.000,00", false, false, "1.000,00", "234,50"},
        {123450, "10", true, true, "123,45", "1.357,95"},
        // The whole total may go; more than it is refused and not applied.
        {10000, "100", false, false, "100,00", "0,00"},
        {10000, "100", true, false, "100,00", "0,00"},
        {10000, "100,01", false, false, "0,00", "100,00", true},
        {10000, "150", false, false, "0,00", "100,00", true},
        {10000, "150", true, false, "0,00", "100,00", true},
        {10000, "200", true, false, "0,00", "100,00", true},
        {10000, "-10", false, false, "0,00", "100,00", true},
        {10000, "-10", true, true, "0,00", "100,00", true},
        // A surcharge above the total is a surcharge.
        {10000, "150", true, true, "150,00", "250,00"},
        // Half-typed or pasted text counts as nothing, never a crash.
        {10000, ",", false, false, "0,00", "100,00"},
        {10000, ",,", true, false, "0,00", "100,00"},
        {10000, "1,2,3", false, true, "0,00", "100,00"},
        {10000, "99999999999999999", true, false, "0,00", "100,00"},
    };
    for (const auto& c : casos) {
        // Unreadable text becomes zero before the calculation, so it leaves the total as it was
        // without raising recusado; a negative or excessive amount does raise it.
        const DescontoGeral d = CalculaDescontoGeral(Centavos(c.total), LeCaixaValor(QString::fromUtf8(c.entrada)), c.percentual, c.acrescimo);
        EXPECT_EQ(FormataDinheiro(d.valor), QString::fromUtf8(c.valor)) << c.entrada;
        EXPECT_EQ(FormataDinheiro(d.apagar), QString::fromUtf8(c.apagar)) << c.entrada;
        EXPECT_EQ(d.recusado, c.recusado) << c.entrada;
    }
}

TEST(DescontoGeral, Troco)
{
    EXPECT_EQ(FormataDinheiro(CalculaTroco(LeCaixaValor("100"), LeCaixaValor("84,50"))), "15,50");
    // An empty paid box counts as zero, so the change is minus the whole amount to pay.
    EXPECT_EQ(FormataDinheiro(CalculaTroco(LeCaixaValor(""), LeCaixaValor("1.234,50"))), "-1.234,50");
    EXPECT_EQ(FormataDinheiro(CalculaTroco(LeCaixaValor(",,"), LeCaixaValor(""))), "0,00");
}

// An item's new price: never above the sale price, never below its minimum,
// and never below zero (no minimum set included).
TEST(PrecoItem, LimitesDoNovoPreco)
{
    // An empty minimo means that no minimum is set; por is the new price in cents.
    struct Caso { const char* minimo; qint64 por; bool aceito; };
    const Caso casos[] = {
        {"", 1000, true}, {"", 0, true}, {"", -100, false}, {"5,00", 500, true}, {"5,00", 499, false}, {"", 1001, false},
    };
    for (const Caso& c : casos) {
        LinhaVenda l;
        l.PoeTexto(ColValorMinimo, QString::fromUtf8(c.minimo));
        // The check returns a value when it refuses, so an empty optional means accepted. The sale
        // price is fixed at 10,00, which makes 1000 the highest price that passes and 1001 the
        // first one too high.
        EXPECT_EQ(!ConferePreco(l, Centavos(1000), Centavos(c.por)).has_value(), c.aceito) << c.minimo << " " << c.por;
    }
}

} // namespace pos
