/*
 * Turns text typed for a field into one normalised form, or refuses it with a Portuguese message
 * that quotes what was typed. ConfereValor cleans the text's Unicode, applies the length limit and
 * hands it to the check of its type, which ends in Aceita or Recusa. ConfereDigitacao asks
 * ConfereValor first and, when that refuses, asks the Digitando* functions whether more keys could
 * still complete the text. PrimeiraRecusa and ExigeValores run the same check over a list of
 * values. Nothing is kept between calls but the compiled patterns.
 */
#include "nucleo/Confere.h"
#include "nucleo/Valores.h"

#include <QDate>
#include <QRegularExpression>
#include <optional>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

// U+FFFD, the Unicode replacement character. It is a single UTF-16 unit, so putting it in place of
// a unit or a pair never lengthens a text.
const QChar Substituto(0xFFFD);

// ASCII digits only. QChar::isDigit would also take the digits of other scripts, and the
// check-digit sums, which subtract '0' from the code, would go wrong on them.
bool EhAlgarismo(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// True for an empty text as well, so "5," passes with no decimals; a caller that needs at least
// one digit tests for it.
bool SoAlgarismos(const QString& t)
{
    for (QChar c : t)
        if (!EhAlgarismo(c))
            return false;
    return true;
}

// Digits without the leading zeros ("007" -> "7", "000" -> "").
QString SemZerosAEsquerda(const QString& digitos)
{
    qsizetype i = 0;
    while (i < digitos.size() && digitos.at(i) == QLatin1Char('0'))
        ++i;
    return digitos.mid(i);
}

// A sign rule given by the field wins. Otherwise the type decides: a quantity must be above zero,
// while the other types also take zero.
SinalValor Sinal(const RegraValor& regra)
{
    if (regra.sinal != SinalValor::DoTipo)
        return regra.sinal;
    return regra.tipo == TipoValor::Quantidade ? SinalValor::Positivo : SinalValor::NaoNegativo;
}

// Field labels may come with their colon ("Valor :"); the second trim removes the space that stood
// before it.
QString NomeCampo(const QString& campo)
{
    QString n = campo.trimmed();
    while (n.endsWith(QLatin1Char(':')))
        n.chop(1);
    return n.trimmed();
}

// A number as typed: sign, whole part (digits, dots grouping thousands) and
// at most one comma before the decimals. <estrito>: the dots must group
// thousands exactly ("1.234.567"); while typing they may stand anywhere.
struct NumeroDigitado {
    bool negativo = false;
    QString inteiros; // digits only
    // As typed, trailing zeros included.
    QString decimais;
    // Tells "5," from "5", whose decimals are equally empty.
    bool virgula = false;
};

// Returns nullopt only for a wrong shape. A text with no digit at all ("", "-" or ",") still gives
// a result with both parts empty, so the callers that need a number check for that.
std::optional<NumeroDigitado> LeNumeroDigitado(QString t, bool estrito, bool dinheiro)
{
    t = t.trimmed();
    // The currency prefix goes before the sign is looked for, so "R$ -5" is read as minus five.
    if (dinheiro && t.startsWith(QLatin1String("R$")))
        t = t.mid(2).trimmed();
    NumeroDigitado n;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        n.negativo = t.at(0) == QLatin1Char('-');
        t = t.mid(1);
    }
    // The first and last positions are equal with one comma, and also with none (both -1); they
    // differ only when there are two or more.
    const qsizetype v = t.indexOf(QLatin1Char(','));
    if (v != t.lastIndexOf(QLatin1Char(',')))
        return std::nullopt;
    n.virgula = v >= 0;
    const QString inteira = n.virgula ? t.left(v) : t;
    n.decimais = n.virgula ? t.mid(v + 1) : QString();
    if (!SoAlgarismos(n.decimais))
        return std::nullopt;
    for (QChar c : inteira)
        if (!EhAlgarismo(c) && c != QLatin1Char('.'))
            return std::nullopt;
    // "1.234" and "12.345.678" pass; ".500" and "1234.567" do not. Without this, removing the dots
    // below would turn "1.5" into 15.
    if (estrito && inteira.contains(QLatin1Char('.'))) {
        const QStringList grupos = inteira.split(QLatin1Char('.'));
        if (grupos.first().isEmpty() || grupos.first().size() > 3)
            return std::nullopt;
        for (qsizetype i = 1; i < grupos.size(); ++i)
            if (grupos.at(i).size() != 3)
                return std::nullopt;
    }
    n.inteiros = QString(inteira).remove(QLatin1Char('.'));
    return n;
}

// Leaves valor unset and carries the reason twice: as a code for the program and as a sentence for
// the person.
ValorConferido Recusa(RecusaValor motivo, const QString& campo, const QString& razao, const QString& texto)
{
    ValorConferido r;
    r.valido = false;
    r.recusa = motivo;
    r.mensagem = MensagemRecusa(campo, razao, texto);
    return r;
}

// Touches only valor; valido keeps the default of its type, which the callers read as accepted.
ValorConferido Aceita(const QString& valor)
{
    ValorConferido r;
    r.valor = valor;
    return r;
}

// Zero is judged apart from the minus: "-0" is not negative, so it passes where zero does and is
// refused only where the value must be positive. The number comes here already normalised in
// <valor>; <texto> serves only the message.
ValorConferido ConfereSinal(const RegraValor& regra, bool negativo, bool zero, const QString& campo,
                            const QString& texto, const QString& valor)
{
    const SinalValor s = Sinal(regra);
    if (negativo && !zero && s != SinalValor::Qualquer)
        return Recusa(RecusaValor::Sinal, campo,
                      s == SinalValor::Positivo ? QStringLiteral("o valor tem que ser maior que zero")
                                                : QStringLiteral("não aceita valor negativo"),
                      texto);
    if (zero && s == SinalValor::Positivo)
        return Recusa(RecusaValor::Sinal, campo, QStringLiteral("o valor tem que ser maior que zero"), texto);
    return Aceita(valor);
}

// Takes no dots or commas, not even to group thousands. " -007 " gives "-7" where the sign rule
// allows negatives.
ValorConferido ConfereInteiro(const RegraValor& regra, const QString& texto, const QString& campo)
{
    QString t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negativo = t.at(0) == QLatin1Char('-');
        t = t.mid(1);
    }
    if (t.isEmpty() || !SoAlgarismos(t))
        return Recusa(RecusaValor::Formato, campo, QStringLiteral("digite um número inteiro, só com algarismos"),
                      texto);
    // Leading zeros go first, so they do not count toward the maximum of digits.
    const QString digitos = SemZerosAEsquerda(t);
    if (digitos.size() > MaximoDigitosInteiro)
        return Recusa(RecusaValor::Maximo, campo,
                      QStringLiteral("número grande demais (no máximo %1 algarismos)").arg(MaximoDigitosInteiro),
                      texto);
    // An empty text was refused above, so nothing left here means that only zeros were typed. The
    // result is then "0", without a minus.
    const bool zero = digitos.isEmpty();
    const QString valor = zero ? QStringLiteral("0") : (negativo ? QStringLiteral("-") : QString()) + digitos;
    return ConfereSinal(regra, negativo, zero, campo, texto, valor);
}

// The result has no dots, no needless zeros and a whole part always: "1.234,50" gives "1234,5",
// "2,0" gives "2" and ",5" gives "0,5".
ValorConferido ConfereQuantidade(const RegraValor& regra, const QString& texto, const QString& campo)
{
    const auto n = LeNumeroDigitado(texto, true, false);
    if (!n || (n->inteiros.isEmpty() && n->decimais.isEmpty()))
        return Recusa(RecusaValor::Formato, campo, QStringLiteral("digite uma quantidade como 2 ou 1,5"), texto);
    // Counted as typed, before the trailing zeros are dropped, so zeros past the limit are refused
    // too.
    if (n->decimais.size() > CasasQuantidade)
        return Recusa(RecusaValor::Formato, campo,
                      QStringLiteral("a quantidade aceita no máximo %1 casas decimais").arg(CasasQuantidade), texto);
    const QString inteiros = SemZerosAEsquerda(n->inteiros);
    if (inteiros.size() > MaximoDigitosQuantidade)
        return Recusa(RecusaValor::Maximo, campo, QStringLiteral("quantidade grande demais"), texto);
    QString decimais = n->decimais;
    while (decimais.endsWith(QLatin1Char('0')))
        decimais.chop(1);
    const bool zero = inteiros.isEmpty() && decimais.isEmpty();
    QString valor = inteiros.isEmpty() ? QStringLiteral("0") : inteiros;
    if (!decimais.isEmpty())
        valor += QLatin1Char(',') + decimais;
    // Keeps "-0,0" from coming out as "-0".
    if (n->negativo && !zero)
        valor.prepend(QLatin1Char('-'));
    return ConfereSinal(regra, n->negativo, zero, campo, texto, valor);
}

// Computes in whole centavos, never in floating point, and returns the amount as FormataDinheiro
// writes it.
ValorConferido ConfereDinheiro(const RegraValor& regra, const QString& texto, const QString& campo)
{
    const auto n = LeNumeroDigitado(texto, true, true);
    if (!n || (n->inteiros.isEmpty() && n->decimais.isEmpty()))
        return Recusa(RecusaValor::Formato, campo, QStringLiteral("digite um valor como 1.234,50"), texto);
    if (n->decimais.size() > 2)
        return Recusa(RecusaValor::Formato, campo, QStringLiteral("o valor aceita no máximo 2 casas decimais"),
                      texto);
    const QString inteiros = SemZerosAEsquerda(n->inteiros);
    // The number of digits in the whole reais of the maximum; a longer whole part is above it
    // without being converted.
    const int digitosReais = int(QString::number(MaximoDinheiro.EmCentavos() / 100).size());
    // A whole part with too many digits never reaches toLongLong, which gives 0 on overflow; one
    // centavo over the maximum stands for it, so the test below refuses it. Otherwise the decimals
    // are padded to two: "1.234,5" gives 1234 * 100 + 50 = 123450.
    const Centavos centavos = inteiros.size() > digitosReais
        ? MaximoDinheiro + Centavos(1)
        : Centavos((inteiros.isEmpty() ? 0 : inteiros.toLongLong()) * 100
                   + (n->decimais + QStringLiteral("00")).left(2).toLongLong());
    if (centavos > MaximoDinheiro)
        return Recusa(RecusaValor::Maximo, campo,
                      QStringLiteral("valor acima do máximo aceito (%1)").arg(FormataDinheiro(MaximoDinheiro)), texto);
    const bool zero = centavos.EhZero();
    return ConfereSinal(regra, n->negativo, zero, campo, texto, FormataDinheiro(n->negativo ? -centavos : centavos));
}

// Day first, with a year of four digits. It cannot match the same text as DataAnoPrimeiro, whose
// first group has four digits.
const QRegularExpression& DataDiaPrimeiro()
{
    static const QRegularExpression e(QStringLiteral("^(\\d{1,2})[/-](\\d{1,2})[/-](\\d{4})$"));
    return e;
}

const QRegularExpression& DataAnoPrimeiro()
{
    static const QRegularExpression e(QStringLiteral("^(\\d{4})[/-](\\d{1,2})[/-](\\d{1,2})$"));
    return e;
}

ValorConferido ConfereData(const QString& texto, const QString& campo)
{
    const QString t = texto.trimmed();
    int dia = 0, mes = 0, ano = 0;
    if (const auto m = DataDiaPrimeiro().match(t); m.hasMatch()) {
        dia = m.captured(1).toInt();
        mes = m.captured(2).toInt();
        ano = m.captured(3).toInt();
    } else if (const auto m2 = DataAnoPrimeiro().match(t); m2.hasMatch()) {
        ano = m2.captured(1).toInt();
        mes = m2.captured(2).toInt();
        dia = m2.captured(3).toInt();
    }
    // When neither pattern matched, the three parts are still 0, which QDate takes as invalid; so
    // an unreadable text and an impossible day such as 31/02 share one refusal.
    const QDate d(ano, mes, dia);
    if (!d.isValid())
        return Recusa(RecusaValor::Formato, campo, QStringLiteral("data inválida; digite dia/mês/ano, como 31/12/2026"),
                      texto);
    if (ano < 1900 || ano > 2100)
        return Recusa(RecusaValor::Maximo, campo, QStringLiteral("a data tem que estar entre 1900 e 2100"), texto);
    return Aceita(DataGravada(d));
}

// The hour may have one digit, the minutes need two: "9:05" passes, "9:5" does not. QTime refuses
// what is out of range, such as "24:00", and an empty QTime stands for a text that did not match.
ValorConferido ConfereHora(const QString& texto, const QString& campo)
{
    static const QRegularExpression e(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const auto m = e.match(texto.trimmed());
    const QTime h = m.hasMatch() ? QTime(m.captured(1).toInt(), m.captured(2).toInt()) : QTime();
    if (!h.isValid())
        return Recusa(RecusaValor::Formato, campo, QStringLiteral("hora inválida; digite horas:minutos, como 14:30"),
                      texto);
    return Aceita(HoraGravada(h));
}

// Capital letters without accents, the ones whose codes DigitosCnpj can weigh.
bool EhAlfanumerico(QChar c)
{
    return EhAlgarismo(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Eleven digits are taken as a CPF; anything else must have the 14 characters of a CNPJ, whose
// first twelve may hold letters. The accepted value is the text without its punctuation.
ValorConferido ConfereCpfCnpjValor(const QString& texto, const QString& campo)
{
    const QString t = SemPontuacaoCpfCnpj(texto);
    const QString tamanho = QStringLiteral("tem que ter 11 algarismos (CPF) ou 14 caracteres (CNPJ)");
    for (QChar c : t)
        if (!EhAlfanumerico(c))
            return Recusa(RecusaValor::Formato, campo, tamanho, texto);
    if (SoAlgarismos(t) && t.size() == 11) {
        if (!CpfConfere(t))
            return Recusa(RecusaValor::Digito, campo, QStringLiteral("CPF com dígito verificador incorreto"), texto);
        return Aceita(t);
    }
    // The last two characters are check digits, so they are digits even when the rest has letters.
    if (t.size() != 14 || !EhAlgarismo(t.at(12)) || !EhAlgarismo(t.at(13)))
        return Recusa(RecusaValor::Formato, campo, tamanho, texto);
    if (!CnpjConfere(t))
        return Recusa(RecusaValor::Digito, campo, QStringLiteral("CNPJ com dígito verificador incorreto"), texto);
    return Aceita(t);
}

// Digits with the separators a phone or a CEP is written with.
std::optional<QString> DigitosSeparados(const QString& texto, const QString& separadores)
{
    // Separators may stand anywhere and in any number. A text without digits gives an empty
    // string, not nullopt, so the callers check the count.
    QString digitos;
    for (QChar c : texto) {
        if (EhAlgarismo(c))
            digitos += c;
        else if (!c.isSpace() && !separadores.contains(c))
            return std::nullopt;
    }
    return digitos;
}

// Returns the digits alone: "(00) 0000-0000" becomes ten digits.
ValorConferido ConfereTelefone(const QString& texto, const QString& campo)
{
    const auto d = DigitosSeparados(texto, QStringLiteral("()+-."));
    if (!d || d->size() < 8 || d->size() > 13)
        return Recusa(RecusaValor::Formato, campo, QStringLiteral("o telefone tem que ter de 8 a 13 algarismos"),
                      texto);
    return Aceita(*d);
}

ValorConferido ConfereCep(const QString& texto, const QString& campo)
{
    const auto d = DigitosSeparados(texto, QStringLiteral("-."));
    if (!d || d->size() != 8)
        return Recusa(RecusaValor::Formato, campo, QStringLiteral("o CEP tem que ter 8 algarismos"), texto);
    return Aceita(*d);
}

// --- while typing ----------------------------------------------------------

EstadoDigitacao DigitandoNumero(const RegraValor& regra, const QString& texto)
{
    // Asked only after ConfereValor has refused the text. Invalido here means that typing on
    // cannot mend it.
    const bool dinheiro = regra.tipo == TipoValor::Dinheiro;
    const auto n = LeNumeroDigitado(texto, false, dinheiro);
    if (!n)
        return EstadoDigitacao::Invalido;
    if (n->negativo && Sinal(regra) != SinalValor::Qualquer)
        return EstadoDigitacao::Invalido;
    // The loose reader lets the comma and dots through, but ConfereInteiro takes neither.
    if (regra.tipo == TipoValor::Inteiro && (n->virgula || texto.contains(QLatin1Char('.'))))
        return EstadoDigitacao::Invalido;
    const int casas = dinheiro ? 2 : CasasQuantidade;
    if (n->decimais.size() > casas)
        return EstadoDigitacao::Invalido;
    const int maximo = regra.tipo == TipoValor::Inteiro ? MaximoDigitosInteiro
        : dinheiro ? int(QString::number(MaximoDinheiro.EmCentavos() / 100).size())
                   : MaximoDigitosQuantidade;
    if (SemZerosAEsquerda(n->inteiros).size() > maximo)
        return EstadoDigitacao::Invalido;
    // What remains may still grow into a number: "1.23" on the way to "1.234", or a quantity "0"
    // on the way to "0,5".
    return EstadoDigitacao::Incompleto;
}

// Accepts the beginning of either order of date. The year-first pattern starts at three digits,
// because one or two may still be a day.
EstadoDigitacao DigitandoData(const QString& texto)
{
    static const QRegularExpression diaPrimeiro(
        QStringLiteral("^(\\d{0,2})(?:[/-](\\d{0,2})(?:[/-](\\d{0,4}))?)?$"));
    static const QRegularExpression anoPrimeiro(QStringLiteral("^(\\d{3,4})(?:[/-](\\d{0,2})(?:[/-](\\d{0,2}))?)?$"));
    // A part of one digit may still grow, so only two digits are judged: "0" passes, "00" and a
    // month "13" do not.
    const auto parte = [](const QRegularExpressionMatch& m, int i, int maximo) {
        const QString p = m.captured(i);
        return p.size() < 2 || (p.toInt() >= 1 && p.toInt() <= maximo);
    };
    if (const auto m = diaPrimeiro.match(texto); m.hasMatch()) {
        if (m.captured(3).size() == 4) // a whole date that is no date
            return EstadoDigitacao::Invalido;
        return parte(m, 1, 31) && parte(m, 2, 12) ? EstadoDigitacao::Incompleto : EstadoDigitacao::Invalido;
    }
    if (const auto m = anoPrimeiro.match(texto); m.hasMatch()) {
        // As above: with both digits of the day typed the date is whole, and ConfereValor has
        // already refused it.
        if (m.captured(3).size() == 2)
            return EstadoDigitacao::Invalido;
        return parte(m, 2, 12) && parte(m, 3, 31) ? EstadoDigitacao::Incompleto : EstadoDigitacao::Invalido;
    }
    return EstadoDigitacao::Invalido;
}

EstadoDigitacao DigitandoHora(const QString& texto)
{
    static const QRegularExpression e(QStringLiteral("^(\\d{0,2})(?::(\\d{0,2}))?$"));
    const auto m = e.match(texto);
    if (!m.hasMatch())
        return EstadoDigitacao::Invalido;
    const QString h = m.captured(1), min = m.captured(2);
    if (h.size() == 2 && h.toInt() > 23)
        return EstadoDigitacao::Invalido;
    // No minute from 00 to 59 begins with 6 or more, so the first digit is enough to refuse.
    if (!min.isEmpty() && min.at(0) > QLatin1Char('5'))
        return EstadoDigitacao::Invalido;
    // Both minute digits are there and the whole was still refused, as in ":30", which has no
    // hour.
    return min.size() == 2 ? EstadoDigitacao::Invalido : EstadoDigitacao::Incompleto;
}

// Eleven digits that fail as a CPF stay Incompleto, since they may be the start of a CNPJ; at 14
// characters nothing can be added, so a refused number is final.
EstadoDigitacao DigitandoCpfCnpj(const QString& texto)
{
    const QString t = SemPontuacaoCpfCnpj(texto);
    if (t.size() > 14)
        return EstadoDigitacao::Invalido;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (!EhAlfanumerico(c) || (i >= 12 && !EhAlgarismo(c)))
            return EstadoDigitacao::Invalido;
    }
    return t.size() == 14 ? EstadoDigitacao::Invalido : EstadoDigitacao::Incompleto;
}

// Too few digits is only Incompleto; separators do not count toward <maximo>.
EstadoDigitacao DigitandoSeparados(const QString& texto, const QString& separadores, int maximo)
{
    const auto d = DigitosSeparados(texto, separadores);
    return d && d->size() <= maximo ? EstadoDigitacao::Incompleto : EstadoDigitacao::Invalido;
}

} // namespace

namespace {

// NUL and the noncharacters that fit in one UTF-16 unit. Those above U+FFFF take a surrogate pair
// and are tested in LimpaUnicode.
bool Invalido(char16_t u)
{
    return u == 0 || u == 0xFFFE || u == 0xFFFF || (u >= 0xFDD0 && u <= 0xFDEF);
}

} // namespace

QString LimpaUnicode(const QString& texto)
{
    // Most texts are sound: they come back shared, not copied.
    bool limpo = true;
    // Any surrogate ends this scan, even one of a sound pair, so a text with an emoji goes through
    // the loop below and comes out equal.
    for (QChar c : texto)
        if (c.isSurrogate() || Invalido(c.unicode())) {
            limpo = false;
            break;
        }
    if (limpo)
        return texto;
    QString r;
    r.reserve(texto.size());
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < n && texto.at(i + 1).isLowSurrogate()) {
            const char32_t ponto = QChar::surrogateToUcs4(c, texto.at(i + 1));
            // The last two code points of each plane are noncharacters: U+1FFFE and U+1FFFF both
            // give 0xFFFE under this mask, while U+1F600 gives 0xF600 and is kept.
            if ((ponto & 0xFFFE) == 0xFFFE) {
                r += Substituto;
            } else {
                r += c;
                r += texto.at(i + 1);
            }
            // Steps over the low half, which would otherwise be met alone and replaced.
            ++i;
            continue;
        }
        if (c.isSurrogate() || Invalido(c.unicode()))
            r += Substituto;
        else
            r += c;
    }
    return r;
}

// Tabs and line breaks become spaces, so the quoted text stays on its one line of the message.
QString MensagemRecusa(const QString& campo, const QString& motivo, const QString& texto)
{
    QString citado = LimpaUnicode(texto);
    for (QChar& c : citado)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    if (citado.size() > 40) {
        // Cut between characters, never inside a surrogate pair.
        const qsizetype corte = citado.at(39).isHighSurrogate() ? 39 : 40;
        citado = citado.left(corte) + QChar(0x2026);
    }
    // The three texts go in by one call of arg: a "%1" or "%2" that was typed stays as it is,
    // where chained calls could fill it in.
    return QStringLiteral("%1: %2.\nDigitado: \"%3\"").arg(NomeCampo(campo), motivo, citado);
}

ValorConferido ConfereValor(TipoValor tipo, const QString& texto, const QString& campo, int limite)
{
    return ConfereValor(RegraValor{tipo, limite, SinalValor::DoTipo}, texto, campo);
}

// The order matters: the length is measured on the cleaned text, free text returns with its spaces
// untouched, and only then is a blank text taken as empty.
ValorConferido ConfereValor(const RegraValor& regra, const QString& texto, const QString& campo)
{
    const QString limpo = LimpaUnicode(texto);
    // Zero means no limit of length here; the types other than Texto are then bounded by their own
    // checks.
    const int limite = regra.limite > 0 ? regra.limite : regra.tipo == TipoValor::Texto ? MaximoTextoLivre : 0;
    if (limite > 0 && limpo.size() > limite)
        return Recusa(RecusaValor::Tamanho, campo,
                      QStringLiteral("aceita no máximo %1 caracteres (foram %2)").arg(limite).arg(limpo.size()),
                      limpo);
    if (regra.tipo == TipoValor::Texto)
        return Aceita(limpo);
    // A blank field is accepted as an empty value, even for a quantity that must be positive.
    // Whether the field must be filled in is for the caller to decide.
    if (limpo.trimmed().isEmpty())
        return Aceita(QString());
    switch (regra.tipo) {
    case TipoValor::Texto:
        break;
    case TipoValor::Inteiro:
        return ConfereInteiro(regra, limpo, campo);
    case TipoValor::Quantidade:
        return ConfereQuantidade(regra, limpo, campo);
    case TipoValor::Dinheiro:
        return ConfereDinheiro(regra, limpo, campo);
    case TipoValor::Data:
        return ConfereData(limpo, campo);
    case TipoValor::Hora:
        return ConfereHora(limpo, campo);
    case TipoValor::CpfCnpj:
        return ConfereCpfCnpjValor(limpo, campo);
    case TipoValor::Telefone:
        return ConfereTelefone(limpo, campo);
    case TipoValor::Cep:
        return ConfereCep(limpo, campo);
    }
    return Aceita(limpo);
}

// The length is tested before anything else, on the text as typed. The field's name is left empty
// because only valido is read from the answer.
EstadoDigitacao ConfereDigitacao(const RegraValor& regra, const QString& texto)
{
    const int maximo = TamanhoMaximo(regra);
    if (maximo > 0 && texto.size() > maximo)
        return EstadoDigitacao::Invalido;
    if (ConfereValor(regra, texto, QString()).valido)
        return EstadoDigitacao::Aceito;
    switch (regra.tipo) {
    case TipoValor::Texto:
        // Free text is refused only for its length, which typing more does not cure.
        return EstadoDigitacao::Invalido;
    case TipoValor::Inteiro:
    case TipoValor::Quantidade:
    case TipoValor::Dinheiro:
        return DigitandoNumero(regra, texto);
    case TipoValor::Data:
        return DigitandoData(texto);
    case TipoValor::Hora:
        return DigitandoHora(texto);
    case TipoValor::CpfCnpj:
        return DigitandoCpfCnpj(texto);
    case TipoValor::Telefone:
        return DigitandoSeparados(texto, QStringLiteral("()+-."), 13);
    case TipoValor::Cep:
        return DigitandoSeparados(texto, QStringLiteral("-."), 8);
    }
    return EstadoDigitacao::Invalido;
}

// The samples go through the Mascara* functions, so their length follows the masks. Types without
// a fixed shape give an empty string.
QString TextoMaisLongo(TipoValor tipo)
{
    switch (tipo) {
    case TipoValor::CpfCnpj:
        return MascaraCpfCnpj(QStringLiteral("00000000000000"));
    case TipoValor::Telefone:
        return MascaraTelefone(QStringLiteral("00000000000"));
    case TipoValor::Cep:
        return MascaraCep(QStringLiteral("00000000"));
    case TipoValor::Data:
        return QStringLiteral("00/00/0000");
    case TipoValor::Hora:
        return QStringLiteral("00:00");
    default:
        return {};
    }
}

// Counts characters as typed, punctuation included, unlike the limits on digits above. The rule's
// own limit wins over the type's.
int TamanhoMaximo(const RegraValor& regra)
{
    if (regra.limite > 0)
        return regra.limite;
    switch (regra.tipo) {
    case TipoValor::Texto:
        return MaximoTextoLivre;
    case TipoValor::Inteiro:
        // One more for the sign.
        return MaximoDigitosInteiro + 1;
    case TipoValor::Quantidade:
    case TipoValor::Dinheiro:
        return 20;
    case TipoValor::Data:
        return 10;
    case TipoValor::Hora:
        return 5;
    case TipoValor::CpfCnpj:
    case TipoValor::Telefone:
        return 20;
    case TipoValor::Cep:
        return 10;
    }
    return 0;
}

// Gives the two check digits for the first twelve characters, or an empty string when these are
// not twelve digits or capitals. For "00000000000A", A weighs 17 (its code less that of '0'): 17 *
// 2 = 34, remainder 1 by 11, digit 0; then 0 * 2 + 17 * 3 = 51, remainder 7, digit 4; the result
// is "04".
QString DigitosCnpj(const QString& base)
{
    if (base.size() != 12)
        return {};
    for (QChar c : base)
        if (!EhAlfanumerico(c))
            return {};
    const auto digito = [](const QString& t) {
        int soma = 0, peso = 2;
        for (qsizetype i = t.size() - 1; i >= 0; --i) {
            soma += peso * (t.at(i).unicode() - '0');
            // From the right, the weights run from 2 to 9 and begin again at 2.
            peso = peso == 9 ? 2 : peso + 1;
        }
        const int r = soma % 11;
        // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both give 0.
        return QChar(char16_t('0' + (r < 2 ? 0 : 11 - r)));
    };
    const QChar d1 = digito(base);
    // The second digit is computed over the base with the first one appended.
    return QString(d1) + digito(base + d1);
}

bool CnpjConfere(const QString& cnpj)
{
    if (cnpj.size() != 14)
        return false;
    const QString digitos = DigitosCnpj(cnpj.left(12));
    return !digitos.isEmpty() && cnpj.right(2) == digitos;
}

// Expects the bare eleven digits; punctuation makes it false. For 123456789 the weights 10 down to
// 2 sum to 210, remainder 1, digit 0; with that 0 added, the weights 11 down to 2 sum to 255,
// remainder 2, digit 9: 12345678909 passes.
bool CpfConfere(const QString& cpf)
{
    if (cpf.size() != 11 || !SoAlgarismos(cpf))
        return false;
    const auto digito = [&cpf](int tamanho) {
        int soma = 0;
        for (int i = 0; i < tamanho; ++i)
            soma += (tamanho + 1 - i) * (cpf.at(i).unicode() - '0');
        const int r = soma % 11;
        return QChar(char16_t('0' + (r < 2 ? 0 : 11 - r)));
    };
    // The second sum includes the tenth digit as typed, which the first comparison has just
    // confirmed.
    return cpf.at(9) == digito(9) && cpf.at(10) == digito(10);
}

// The order of the list decides which refusal is told. The normalised values are dropped, so a
// caller that wants them calls ConfereValor itself.
std::optional<ValorConferido> PrimeiraRecusa(const QList<ValorGravado>& valores)
{
    for (const ValorGravado& v : valores) {
        ValorConferido c = ConfereValor(v.regra, v.texto, v.campo);
        if (!c.valido)
            return c;
    }
    return std::nullopt;
}

// Returns quietly when every value passes, and for an empty list; otherwise the exception carries
// the message made for the person.
void ExigeValores(const QList<ValorGravado>& valores)
{
    if (const auto recusa = PrimeiraRecusa(valores))
        throw ErroValor(recusa->mensagem);
}

} // namespace nucleo
