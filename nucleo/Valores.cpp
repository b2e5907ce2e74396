/*
 * Turns money, dates, tax numbers, phones and yes/no values into text and back, by free functions
 * that share no state. Money enters through LeDinheiro as whole cents, is scaled and rounded in
 * 128 bits by ArredondaProduto, and leaves through FormataDinheiro. Readers report bad input
 * through their result (nullopt, an invalid date), and the more lenient functions built on them
 * turn that into zero, "no" or the text unchanged. Tax numbers are first stripped of punctuation,
 * then judged as digits or alphanumeric, and AplicaMascara dresses them for the screen.
 */
#include "nucleo/Valores.h"

#include <cmath>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

void PrintTo(Centavos valor, std::ostream* saida)
{
    *saida << FormataDinheiro(valor).toStdString();
}

QString FormataDinheiro(Centavos centavos)
{
    const qint64 valor = centavos.EmCentavos();
    const bool negativo = valor < 0;
    // The smallest qint64 has no positive counterpart, so 1 is added before negating and given
    // back after the change to unsigned.
    const quint64 absoluto = negativo ? quint64(-(valor + 1)) + 1 : quint64(valor);
    QString inteiros = QString::number(absoluto / 100);
    // Dots go in from the right, so the positions still to come do not shift; stopping at 0 avoids
    // a leading dot. "1234567" gets one at 4, then at 1: "1.234.567".
    for (int i = inteiros.size() - 3; i > 0; i -= 3)
        inteiros.insert(i, QLatin1Char('.'));
    // The sign is written from the flag because the whole part may be 0: -5 cents gives "-0,05".
    return (negativo ? QStringLiteral("-") : QString()) + inteiros + QLatin1Char(',')
        + QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

qint64 PotenciaDez(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

std::optional<qint64> LeNumeroDecimal(QStringView texto, int casas)
{
    // One pass, no copies: the stock filters read every product's quantities.
    QStringView t = texto.trimmed();
    // At most 4 decimals and, below, 14 whole digits make 18 digits together, which fit a qint64
    // with no overflow check.
    if (t.isEmpty() || casas < 0 || casas > 4)
        return std::nullopt;
    bool negativo = false;
    if (t.front() == QLatin1Char('-') || t.front() == QLatin1Char('+')) {
        negativo = t.front() == QLatin1Char('-');
        t = t.mid(1).trimmed();
    }
    qint64 inteiro = 0, decimal = 0;
    int nInteiros = 0, nDecimais = 0, virgulas = 0;
    bool arredonda = false;
    for (QChar ch : t) {
        // A dot is skipped wherever it stands, so it never marks decimals: "1.5" reads as 15.
        if (ch == QLatin1Char('.'))
            continue; // thousands separators
        if (ch == QLatin1Char(',')) {
            if (++virgulas > 1)
                return std::nullopt;
            continue;
        }
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
        const int d = ch.unicode() - '0';
        if (virgulas == 0) {
            if (++nInteiros > 14)
                return std::nullopt;
            inteiro = inteiro * 10 + d;
        } else {
            // Only the first digit past the kept ones decides the rounding; later ones are just
            // checked and counted. With casas 2, "1,2349" keeps 23, sees the 4 and stays at 123.
            if (nDecimais < casas)
                decimal = decimal * 10 + d;
            else if (nDecimais == casas)
                arredonda = d >= 5;
            ++nDecimais;
        }
    }
    // Refuses what held only a sign, dots or a comma, such as "-" or ",".
    if (nInteiros == 0 && nDecimais == 0)
        return std::nullopt;
    // Missing decimals are made up by a power of ten: "2,5" with casas 3 is 2 × 1000 + 5 × 100 =
    // 2500.
    qint64 valor = inteiro * PotenciaDez(casas) + decimal * PotenciaDez(casas - std::min(nDecimais, casas));
    // Rounding works on the magnitude, before the sign returns, so "-0,5" with casas 0 gives -1.
    // Adding to the joined value lets the carry reach the whole part: "0,9996" with casas 3
    // becomes 1000.
    if (arredonda)
        valor += 1;
    return negativo ? -valor : valor;
}

std::optional<Centavos> LeDinheiro(const QString& texto)
{
    QString t = texto.trimmed();
    // The currency mark is taken off before the sign is looked for: "R$ -5,00" is read, while "-R$
    // 5,00" fails at the digit check.
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2).trimmed();
    // A lone "R$" also counts as empty and gives zero, but a lone sign is refused further down.
    if (t.isEmpty())
        return Centavos();
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negativo = true;
        t = t.mid(1).trimmed();
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1).trimmed();
    }
    t.remove(QLatin1Char('.'));
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    // The first and last comma coincide when there is one, and both are -1 when there is none;
    // they differ only with two or more.
    if (virgula != t.lastIndexOf(QLatin1Char(',')))
        return std::nullopt;
    QString inteiros = virgula < 0 ? t : t.left(virgula);
    QString decimais = virgula < 0 ? QString() : t.mid(virgula + 1);
    if (inteiros.isEmpty() && decimais.isEmpty())
        return std::nullopt;
    // isDigit also accepts the digits of other scripts; the comparison with '9' keeps those out.
    for (QChar c : inteiros + decimais)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    if (inteiros.size() > 15)
        return std::nullopt;
    qint64 valor = inteiros.isEmpty() ? 0 : inteiros.toLongLong() * 100;
    // Two decimals kept; a third and beyond round half away from zero.
    const QString duas = (decimais + QStringLiteral("00")).left(2);
    // The padding gives the decimals their weight: in "1234,5" the "5" becomes "50", so 123400 +
    // 50 = 123450 cents.
    valor += duas.toLongLong();
    if (decimais.size() > 2 && decimais.at(2).digitValue() >= 5)
        valor += 1;
    return Centavos(negativo ? -valor : valor);
}

Centavos DinheiroOuZero(const QVariant& valor)
{
    if (valor.isNull())
        return Centavos();
    return LeDinheiro(valor.toString()).value_or(Centavos());
}

std::optional<Centavos> MultiplicaArredonda(Centavos a, qint64 b, qint64 divisor)
{
    const auto r = ArredondaProduto(a.EmCentavos(), b, divisor);
    return r ? std::optional<Centavos>(Centavos(*r)) : std::nullopt;
}

std::optional<qint64> ArredondaProduto(qint64 a, qint64 b, qint64 divisor)
{
    if (divisor == 0)
        return std::nullopt;
    // Two 64-bit factors always fit in 128 bits; the result is checked.
    const __int128 p = static_cast<__int128>(a) * b;
    // Widened so that taking its magnitude below cannot overflow, even for the smallest qint64.
    const __int128 d = divisor;
    __int128 q = p / d;
    const __int128 r = p % d;
    // The division truncated toward zero, so a remainder of at least half the divisor moves q one
    // step outward. The direction comes from the signs of p and d, since q may be 0: -1 / 2 gives
    // q = 0 and r = -1, then -1.
    if (r != 0 && 2 * (r < 0 ? -r : r) >= (d < 0 ? -d : d))
        q += ((p < 0) != (d < 0)) ? -1 : 1;
    // Checked after rounding, which may itself cross the limit; within it the cast back to 64 bits
    // loses nothing.
    if (q > MaiorValor.EmCentavos() || q < -MaiorValor.EmCentavos())
        return std::nullopt;
    return static_cast<qint64>(q);
}

std::optional<Centavos> SomaValores(Centavos a, Centavos b)
{
    qint64 soma = 0;
    // The overflow test comes first because soma is the true sum only when it passes. A Centavos
    // may hold more than MaiorValor, so the operands are not assumed to be within it.
    if (qAddOverflow(a.EmCentavos(), b.EmCentavos(), &soma) || Centavos(soma) > MaiorValor
        || Centavos(soma) < -MaiorValor)
        return std::nullopt;
    return Centavos(soma);
}

QString TextoValorGrande()
{
    return QStringLiteral("Valor muito grande: o resultado passaria de %1.").arg(FormataDinheiro(MaiorValor));
}

QString CitaDigitado(const QString& texto)
{
    qsizetype fim = 0;
    // n counts characters while fim counts UTF-16 units; a surrogate pair advances fim by 2, and
    // an unpaired surrogate by 1.
    for (int n = 0; n < MaiorCitacao && fim < texto.size(); ++n)
        fim += (texto.at(fim).isHighSurrogate() && fim + 1 < texto.size() && texto.at(fim + 1).isLowSurrogate()) ? 2 : 1;
    return fim < texto.size() ? texto.left(fim) + QChar(0x2026) : texto;
}

QString DataGravada(const QDate& d)
{
    return d.isValid() ? d.toString(QLatin1String(FormatoDataGravada)) : QString();
}

QString DataMostrada(const QDate& d)
{
    if (!d.isValid())
        return {};
    // "dd/MM/yyyy" written out directly: lists show thousands of dates.
    if (d.year() >= 1 && d.year() <= 9999)
        return QString::asprintf("%02d/%02d/%04d", d.day(), d.month(), d.year());
    return d.toString(QLatin1String(FormatoDataMostrada));
}

QString HoraGravada(const QTime& t)
{
    // Seconds are cut, not rounded: 10:59:59 is stored as "10:59".
    return t.isValid() ? t.toString(QLatin1String(FormatoHora)) : QString();
}

QDate LeData(const QString& texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char('-'), QLatin1Char('/'));
    // Ten characters hold a full date, so a time after it is dropped: "2024-03-05 10:20" is read
    // as "2024/03/05".
    t = t.left(10);
    // The stored form ("yyyy/MM/dd") read directly: lists read thousands.
    const auto digito = [&t](qsizetype i) { return t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9'); };
    // The length is tested first because the at() calls that follow need ten characters.
    if (t.size() == 10 && t.at(4) == QLatin1Char('/') && t.at(7) == QLatin1Char('/') && digito(0) && digito(1)
        && digito(2) && digito(3) && digito(5) && digito(6) && digito(8) && digito(9)) {
        const QDate d(QStringView(t).left(4).toInt(), QStringView(t).mid(5, 2).toInt(), QStringView(t).mid(8, 2).toInt());
        if (d.isValid())
            return d;
    }
    // Reached by shown dates and by days or months of one digit. Day comes before month when the
    // year is last: "5/3/2024" is 5 March.
    for (const char* f : {"yyyy/MM/dd", "dd/MM/yyyy", "yyyy/M/d", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    return {};
}

QString MostraData(const QString& gravada)
{
    // The stored form ("yyyy/MM/dd") of a real day turned around as it is:
    // lists show thousands.
    const auto digito = [&gravada](qsizetype i) { return gravada.at(i).isDigit() && gravada.at(i).unicode() < 128; };
    if (gravada.size() == 10 && gravada.at(4) == QLatin1Char('/') && gravada.at(7) == QLatin1Char('/') && digito(0)
        && digito(1) && digito(2) && digito(3) && digito(5) && digito(6) && digito(8) && digito(9)) {
        const auto numero = [&gravada](qsizetype de, qsizetype n) {
            int v = 0;
            for (qsizetype i = de; i < de + n; ++i)
                v = v * 10 + (gravada.at(i).unicode() - '0');
            return v;
        };
        // Only a real day is turned around; "2024/02/30" has the right shape but falls through and
        // is returned as it is.
        if (QDate::isValid(numero(0, 4), numero(5, 2), numero(8, 2))) {
            const QChar* g = gravada.constData();
            const QChar r[10] = {g[8], g[9], QLatin1Char('/'), g[5], g[6], QLatin1Char('/'), g[0], g[1], g[2], g[3]};
            return QString(r, 10);
        }
    }
    // Other readable forms take the slower way: "2024-03-05" is shown as "05/03/2024".
    const QDate d = LeData(gravada);
    return d.isValid() ? DataMostrada(d) : gravada;
}

QString SoDigitos(const QString& texto)
{
    QString r;
    // Compares with '0' to '9' instead of using isDigit, so digits of other scripts are dropped
    // too. AplicaMascara relies on this to tell whether a text is all digits.
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

bool EhCnpjAlfanumerico(const QString& texto)
{
    if (texto.size() != 14)
        return false;
    bool letra = false;
    for (qsizetype i = 0; i < 14; ++i) {
        const QChar c = texto.at(i);
        const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool maiuscula = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        // Lower-case letters fail here, so a typed text must pass through SemPontuacaoCpfCnpj
        // first.
        if (!digito && !(maiuscula && i < 12))
            return false;
        letra = letra || maiuscula;
    }
    // Fourteen plain digits give false: a numeric CNPJ is handled as digits by the callers.
    return letra;
}

QString SemPontuacaoCpfCnpj(const QString& texto)
{
    QString t;
    for (QChar c : texto)
        if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') && !c.isSpace())
            t += c.toUpper();
    return t;
}

QString CaracteresCpfCnpj(const QString& texto)
{
    const QString t = SemPontuacaoCpfCnpj(texto);
    // An unfinished alphanumeric number loses its letters here: "12ABC" gives "12", whereas
    // BuscaCpfCnpj keeps "12ABC" for a partial search.
    return EhCnpjAlfanumerico(t) ? t : SoDigitos(texto);
}

QString BuscaCpfCnpj(const QString& texto)
{
    const QString t = SemPontuacaoCpfCnpj(texto);
    const bool letra = std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isLetter(); });
    return letra ? t : SoDigitos(texto);
}

QString AplicaMascara(const QString& digitos, const QString& mascara)
{
    // Without this an empty number would be shown as a row of zeros.
    if (digitos.isEmpty())
        return digitos;
    if (SoDigitos(digitos) != digitos
        && !(EhCnpjAlfanumerico(digitos) && mascara.count(QLatin1Char('0')) >= digitos.size()))
        return digitos;
    // Leading zeros count as a number would: a '#' position shows them only
    // when the digits overflow the '0' positions.
    QString r;
    // The next character to place, taken from the right; it reaches -1 when all are used.
    qsizetype d = digitos.size() - 1;
    qsizetype ateOFim = 0; // characters from the leftmost digit place to the end
    for (qsizetype m = mascara.size() - 1; m >= 0; --m) {
        const QChar c = mascara.at(m);
        if (c == QLatin1Char('0')) {
            r.prepend(d >= 0 ? digitos.at(d--) : QLatin1Char('0'));
            // Measured at digit places only, so literals put in front later, such as "(", are not
            // counted and extra digits land after them.
            ateOFim = r.size();
        } else if (c == QLatin1Char('#')) {
            if (d >= 0) {
                r.prepend(digitos.at(d--));
                ateOFim = r.size();
            }
        } else {
            // A separator with only empty '#' places before it is dropped
            // ("##-###-###" shows 1310100 as "1-310-100").
            bool soSustenidos = d < 0, algumSustenido = false;
            // Looks left for a '0' place, which will still print something and so keeps the
            // separator. With "##-###-###", 310100 finds only '#' places and gives "310-100"; a
            // literal with no place before it, such as "(", stays.
            for (qsizetype k = m - 1; soSustenidos && k >= 0; --k) {
                if (mascara.at(k) == QLatin1Char('0'))
                    soSustenidos = false;
                else if (mascara.at(k) == QLatin1Char('#'))
                    algumSustenido = true;
            }
            if (!(soSustenidos && algumSustenido))
                r.prepend(c);
        }
    }
    // Digits beyond the picture go before its first digit place, as a number
    // would print: "(00)0000-0000" shows 12 digits as "(1234)5678-9012".
    if (d >= 0)
        r.insert(r.size() - ateOFim, digitos.left(d + 1));
    return r;
}

QString MascaraCpfCnpj(const QString& digitos)
{
    // Any length but 11 takes the CNPJ picture, filled with zeros: "191" shows as
    // "00-000-000-0001/91".
    return AplicaMascara(digitos, digitos.size() == 11 ? QStringLiteral("000-000-000/00")
                                                       : QStringLiteral("00-000-000-0000/00"));
}

QString MascaraTelefone(const QString& digitos)
{
    // A mobile number has nine digits after the area code.
    return AplicaMascara(digitos, digitos.size() == 11 ? QStringLiteral("(00)00000-0000")
                                                       : QStringLiteral("(00)0000-0000"));
}

QString MascaraCep(const QString& digitos)
{
    return AplicaMascara(digitos, QStringLiteral("00-000-000"));
}

std::optional<bool> ConverteBooleano(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    // With the comma made a dot, a text holding both, such as "1.234,50", has two dots and is not
    // a number, so it gives nullopt.
    const double n = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (ok && !std::isnan(n))
        return n != 0.0;
    return std::nullopt;
}

bool EhSim(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // NaN compares as different from 0, so without the first test it would count as yes.
        return !std::isnan(d) && d != 0.0;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return v.toLongLong() != 0 || v.toULongLong() != 0;
    default: return ConverteBooleano(v.toString()).value_or(false);
    }
}

} // namespace nucleo
