#pragma once
// Values as the shop stores and shows them, whatever the machine's locale:
// money "1.234,50" (kept in whole cents), dates "yyyy/MM/dd" stored and
// "dd/MM/yyyy" shown, times "HH:mm", yes/no -1/0, tax numbers and phones as
// digits shown through masks (Windows colour numbers: platform/Cores.h).

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <iosfwd>
#include <optional>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

// An amount of money in whole cents. It is built from a number of cents only
// explicitly (Centavos(150) is 1,50) and never turns back into a number by
// itself, so an amount cannot be mixed with a count, a code or a quantity
// unnoticed: it adds to and subtracts from amounts, compares with amounts,
// and is multiplied or divided by a count. Division keeps whole cents,
// truncated toward zero, with the cents left over by %; a rounded share or
// a percentage goes through MultiplicaArredonda, a sum that may pass the
// largest amount through SomaValores. Texts come in through LeDinheiro and
// go out through FormataDinheiro.
class Centavos {
public:
    constexpr Centavos() = default;
    constexpr explicit Centavos(qint64 centavos) : valor_(centavos) {}

    // The number of cents, for what works on the integer itself (the
    // checked arithmetic, a count of cents shown in a test's message).
    constexpr qint64 EmCentavos() const { return valor_; }
    constexpr bool EhZero() const { return valor_ == 0; }

    constexpr Centavos operator-() const { return Centavos(-valor_); }
    constexpr Centavos& operator+=(Centavos o)
    {
        valor_ += o.valor_;
        return *this;
    }
    constexpr Centavos& operator-=(Centavos o)
    {
        valor_ -= o.valor_;
        return *this;
    }
    friend constexpr Centavos operator+(Centavos a, Centavos b) { return Centavos(a.valor_ + b.valor_); }
    friend constexpr Centavos operator-(Centavos a, Centavos b) { return Centavos(a.valor_ - b.valor_); }
    friend constexpr Centavos operator*(Centavos a, qint64 vezes) { return Centavos(a.valor_ * vezes); }
    friend constexpr Centavos operator*(qint64 vezes, Centavos a) { return Centavos(a.valor_ * vezes); }
    // Whole cents of a share, truncated toward zero; % gives what is left.
    friend constexpr Centavos operator/(Centavos a, qint64 partes) { return Centavos(a.valor_ / partes); }
    friend constexpr Centavos operator%(Centavos a, qint64 partes) { return Centavos(a.valor_ % partes); }
    friend constexpr bool operator==(Centavos, Centavos) = default;
    friend constexpr auto operator<=>(Centavos, Centavos) = default;

private:
    qint64 valor_ = 0;
};

// What a test prints of an amount ("1.234,50").
void PrintTo(Centavos valor, std::ostream* saida);

// "1.234,50", "-3,00", "0,00".
QString FormataDinheiro(Centavos valor);
// Accepts "1.234,50", "1234,5", " 1", "R$ 10,00"; empty text is 0. Dots are
// thousands separators. Anything else (letters, two commas) gives nullopt.
std::optional<Centavos> LeDinheiro(const QString& texto);
// A plain number with a decimal comma ("1.000", "-2,5", "0,125") in units of
// 10^-casas (casas at most 4), the next digit rounding half up; nullopt when
// empty or not such a number. The SQL function numero(texto, casas) reads the
// same.
std::optional<qint64> LeNumeroDecimal(QStringView texto, int casas);
// 10^n, n from 0 to 18.
qint64 PotenciaDez(int n);
// Like LeDinheiro, but an unreadable text counts as 0 (stored values).
Centavos DinheiroOuZero(const QVariant& valor);
// The largest amount kept, either sign: what LeDinheiro reads back (fifteen
// whole digits). Money arithmetic refuses anything beyond it.
inline constexpr Centavos MaiorValor{99'999'999'999'999'999};
// a × b / divisor rounded half away from zero (a percentage of an amount,
// with b in hundredths of a percent, or a price × a quantity with b in
// thousandths); nullopt when the result passes MaiorValor or the divisor is 0.
std::optional<Centavos> MultiplicaArredonda(Centavos a, qint64 b, qint64 divisor);
// The same rounding on plain numbers (a margin, a percentage of a percentage),
// with the same limit.
std::optional<qint64> ArredondaProduto(qint64 a, qint64 b, qint64 divisor);
// a + b, or nullopt when the sum passes MaiorValor.
std::optional<Centavos> SomaValores(Centavos a, Centavos b);
// The refusal shown when a computed value would pass MaiorValor.
QString TextoValorGrande();

inline constexpr const char* FormatoDataGravada = "yyyy/MM/dd";
inline constexpr const char* FormatoDataMostrada = "dd/MM/yyyy";
inline constexpr const char* FormatoHora = "HH:mm";

QString DataGravada(const QDate& d);
QString DataMostrada(const QDate& d);
QString HoraGravada(const QTime& t);
// Reads a stored or a shown date ("yyyy/MM/dd", "dd/MM/yyyy", also with '-').
QDate LeData(const QString& texto);
// Stored date text shown as "dd/MM/yyyy"; unreadable text is shown as is.
QString MostraData(const QString& gravada);

// What a refusal quotes of a typed text: at most 40 characters (a character
// outside the basic plane counts as one and is never split), then "…".
inline constexpr int MaiorCitacao = 40;
QString CitaDigitado(const QString& texto);

// The digits of a text, in their order ("123.456.789-09" -> "12345678909").
QString SoDigitos(const QString& texto);
// An alphanumeric CNPJ as kept: fourteen characters, the first twelve 0-9
// or A-Z with at least one letter, the last two digits.
bool EhCnpjAlfanumerico(const QString& texto);
// A typed CPF/CNPJ without '.', '/', '-' and blanks, letters upper-cased.
QString SemPontuacaoCpfCnpj(const QString& texto);
// What a CPF/CNPJ box and its look-ups keep of a typed number: an
// alphanumeric CNPJ keeps its characters (only '.', '/' and '-' removed,
// letters upper-cased); any other text keeps its digits, as SoDigitos.
QString CaracteresCpfCnpj(const QString& texto);
// What a typed CPF/CNPJ is looked up by: its digits, as SoDigitos; a text
// with letters (a part of an alphanumeric CNPJ) keeps its characters, only
// '.', '/', '-' and blanks removed, letters upper-cased.
QString BuscaCpfCnpj(const QString& texto);
// Fills a picture from the right: '0' takes a digit or a zero, '#' takes a
// digit or nothing, other characters are kept. A text that is not all digits
// is returned unchanged, except an alphanumeric CNPJ that fits the picture.
QString AplicaMascara(const QString& digitos, const QString& mascara);
// The shop's display forms: CPF "000-000-000/00" for 11 characters, CNPJ
// "00-000-000-0000/00" otherwise (alphanumeric ones too); phone "(00)0000-0000", a mobile's 11 digits "(00)00000-0000"; CEP
// "00-000-000".
QString MascaraCpfCnpj(const QString& digitos);
QString MascaraTelefone(const QString& digitos);
QString MascaraCep(const QString& digitos);

// Yes/no as stored: -1 or 0.
inline int SimNao(bool v) { return v ? -1 : 0; }

// The one reading of a yes/no, wherever it comes from (a column, a setting
// of Norvat.ini, a settings window), as Basic's CBool reads it:
// "True"/"False" in any letter case (blanks around allowed) or a number,
// whole or not, with a comma or a dot ("-1", "1", "0,5" and 0.5 are yes;
// 0 and "0,0" no). ConverteBooleano says nothing (nullopt) for anything
// else (empty, "sim", "12abc"); EhSim reads that, and Null, as no.
std::optional<bool> ConverteBooleano(const QString& texto);
bool EhSim(const QVariant& v);

} // namespace nucleo
