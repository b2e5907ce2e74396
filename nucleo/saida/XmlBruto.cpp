/*
 * Cuts XML text into tokens and converts between raw and plain text. The tokens of TokenizaXml
 * touch each other: each starts where the one before ended, so copying their ranges in order gives
 * back the input. A caller can take a tag's range and hand it to AtributoXml, which passes the
 * value it finds through DecodificaTextoXml; EscapaXml goes the other way for text to be written.
 * Nothing is kept between calls.
 */
#include "nucleo/saida/XmlBruto.h"

#include "nucleo/saida/ErroSaida.h"

#include <QRegularExpression>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {
ErroSaida ErroXml()
{
    return ErroSaida(QStringLiteral("O documento está danificado (XML inválido)."), 5);
}

// Reads from de up to the first space, slash or '>', or up to ate: "w:t" from both "w:t a='1'" and
// "w:t/".
QString NomeDaTag(const QString& xml, qsizetype de, qsizetype ate)
{
    qsizetype i = de;
    while (i < ate) {
        const QChar c = xml.at(i);
        if (c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('>'))
            break;
        ++i;
    }
    return xml.mid(de, i - de);
}
} // namespace

std::vector<TokenXml> TokenizaXml(const QString& xml)
{
    std::vector<TokenXml> tokens;
    const qsizetype n = xml.size();
    qsizetype i = 0;
    while (i < n) {
        // The type starts as Outro, and the comment, CDATA and declaration branches leave it so.
        // Each branch sets fim beyond inicio, so the loop always advances.
        TokenXml t;
        t.inicio = i;
        if (xml.at(i) != QLatin1Char('<')) {
            const qsizetype prox = xml.indexOf(QLatin1Char('<'), i);
            t.tipo = TokenXml::Texto;
            t.fim = prox < 0 ? n : prox;
        } else if (QStringView(xml).mid(i).startsWith(u"<!--")) {
            // Searching from i + 4 skips the opening "<!--", whose own dashes could otherwise
            // close it, as in "<!-->". Comments and CDATA are tested before the general '!' case,
            // which would end them at their first '>'.
            const qsizetype f = xml.indexOf(QLatin1String("-->"), i + 4);
            if (f < 0)
                throw ErroXml();
            t.fim = f + 3;
        } else if (QStringView(xml).mid(i).startsWith(u"<![CDATA[")) {
            const qsizetype f = xml.indexOf(QLatin1String("]]>"), i + 9);
            if (f < 0)
                throw ErroXml();
            t.fim = f + 3;
        } else if (i + 1 < n && (xml.at(i + 1) == QLatin1Char('?') || xml.at(i + 1) == QLatin1Char('!'))) {
            const qsizetype f = xml.indexOf(QLatin1Char('>'), i);
            if (f < 0)
                throw ErroXml();
            t.fim = f + 1;
        } else {
            // A tag: find its '>' outside quoted attribute values.
            qsizetype j = i + 1;
            // Null outside quotes, otherwise the quote character that opened the value, so a="x>y"
            // doesn't end the tag and an apostrophe inside double quotes is plain text.
            QChar aspas;
            while (j < n) {
                const QChar c = xml.at(j);
                if (!aspas.isNull()) {
                    if (c == aspas)
                        aspas = QChar();
                } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    aspas = c;
                } else if (c == QLatin1Char('>')) {
                    break;
                }
                ++j;
            }
            if (j >= n)
                throw ErroXml();
            t.fim = j + 1;
            if (xml.at(i + 1) == QLatin1Char('/')) {
                t.tipo = TokenXml::Fecha;
                t.nome = NomeDaTag(xml, i + 2, j).trimmed();
            } else {
                // j is at the '>', so "<w:br/>" has its slash at j - 1 and is Vazio.
                t.tipo = xml.at(j - 1) == QLatin1Char('/') ? TokenXml::Vazio : TokenXml::Abre;
                t.nome = NomeDaTag(xml, i + 1, j);
            }
        }
        i = t.fim;
        tokens.push_back(std::move(t));
    }
    return tokens;
}

// Works in a single pass: what an entity yields is not decoded again, so "&amp;lt;" gives "&lt;"
// and not "<". Unknown entities are copied as they stand.
QString DecodificaTextoXml(QStringView bruto)
{
    if (!bruto.contains(QLatin1Char('&')))
        return bruto.toString();
    QString r;
    r.reserve(bruto.size());
    qsizetype i = 0;
    while (i < bruto.size()) {
        const QChar c = bruto.at(i);
        if (c != QLatin1Char('&')) {
            r += c;
            ++i;
            continue;
        }
        const qsizetype f = bruto.indexOf(QLatin1Char(';'), i);
        // An ampersand with no semicolon after it is kept as a plain character.
        if (f < 0) {
            r += c;
            ++i;
            continue;
        }
        const QStringView ent = bruto.mid(i + 1, f - i - 1);
        if (ent == u"amp")
            r += QLatin1Char('&');
        else if (ent == u"lt")
            r += QLatin1Char('<');
        else if (ent == u"gt")
            r += QLatin1Char('>');
        else if (ent == u"quot")
            r += QLatin1Char('"');
        else if (ent == u"apos")
            r += QLatin1Char('\'');
        else if (ent.startsWith(u'#')) {
            bool ok = false;
            // "&#x41;" gives ent "#x41", read as 41 in base 16, and "&#65;" is read in base 10:
            // both are 'A'.
            const uint codigo = ent.size() > 1 && (ent.at(1) == u'x' || ent.at(1) == u'X')
                                    ? ent.mid(2).toUInt(&ok, 16)
                                    : ent.mid(1).toUInt(&ok, 10);
            if (ok) {
                // A code above 0xFFFF becomes two QChars, which fromUcs4 takes care of.
                const char32_t cp = codigo;
                r += QString::fromUcs4(&cp, 1);
            } else {
                r += bruto.mid(i, f - i + 1);
            }
        } else {
            r += bruto.mid(i, f - i + 1);
        }
        i = f + 1;
    }
    return r;
}

// Apostrophes pass unchanged, so an attribute value written with this must stand in double quotes.
QString EscapaXml(const QString& texto)
{
    QString r;
    r.reserve(texto.size() + 16);
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'&')
            r += QLatin1String("&amp;");
        else if (u == u'<')
            r += QLatin1String("&lt;");
        else if (u == u'>')
            r += QLatin1String("&gt;");
        else if (u == u'"')
            r += QLatin1String("&quot;");
        else if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            continue;
        else if (u == 0xFFFE || u == 0xFFFF)
            continue;
        else
            r += c;
    }
    return r;
}

QString AtributoXml(QStringView tag, const QString& nome)
{
    // The space required before the name keeps "val" from matching inside "w:val".
    const QRegularExpression re(QStringLiteral("\\s%1\\s*=\\s*(\"([^\"]*)\"|'([^']*)')")
                                    .arg(QRegularExpression::escape(nome)));
    const QRegularExpressionMatch m = re.match(tag.toString());
    if (!m.hasMatch())
        return QString();
    // Group 2 is null only when the value was in single quotes; an empty double-quoted value is
    // empty but not null.
    const QString v = m.captured(2).isNull() ? m.captured(3) : m.captured(2);
    return DecodificaTextoXml(v);
}

} // namespace nucleo
