#pragma once
// Values as the shop stores and shows them, whatever the machine's locale:
// money "1.234,50" (kept in whole cents), dates "yyyy/MM/dd" stored and
// "dd/MM/yyyy" shown, times "HH:mm", yes/no -1/0, tax numbers and phones as
// digits shown through masks (Windows colour numbers: platform/Cores.h).

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

using Centavos = qint64;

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
inline constexpr Centavos MaiorValor = 99'999'999'999'999'999;
// a × b / divisor rounded half away from zero (a percentage of a value in
// cents, with b in hundredths of a percent, or a quantity × price with b in
// cents); nullopt when the result passes MaiorValor or the divisor is 0.
std::optional<Centavos> MultiplicaArredonda(Centavos a, qint64 b, qint64 divisor);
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
inline bool EhSim(const QVariant& v) { return !v.isNull() && v.toLongLong() != 0; }

// "True"/"False" in any letter case, or a number (zero is false). Anything
// else does not convert.
std::optional<bool> ConverteBooleano(const QString& texto);

} // namespace nucleo
