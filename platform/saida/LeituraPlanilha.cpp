/*
 * Unzips the workbook once and draws on three kinds of part: the workbook with its relations to
 * find the first sheet, the shared-string table, and the sheet itself. The sheet is then walked as
 * a flat stream of XML tokens by a small state machine: an opening c element starts a cell, text
 * inside its v or t elements collects in one buffer, and the closing c turns that buffer into text
 * or a number according to the cell's type. The shared strings must be loaded before this walk,
 * because cells refer to them by position.
 */
#include "platform/saida/LeituraPlanilha.h"

#include "nucleo/saida/ErroSaida.h"
#include "nucleo/saida/XmlBruto.h"
#include "nucleo/saida/Zip.h"
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

// A missing part and an empty one both come back as an empty string; a caller that must tell them
// apart asks EntradaNomeada itself.
QString Parte(const QList<EntradaZip>& entradas, const QString& nome)
{
    const EntradaZip* e = EntradaNomeada(entradas, nome);
    return e ? QString::fromUtf8(e->dados) : QString();
}

// The view points into xml, so t must come from tokenizing this same string, and xml must stay
// alive and unchanged while the view is used.
QStringView Bruto(const QString& xml, const TokenXml& t)
{
    return QStringView(xml).mid(t.inicio, t.fim - t.inicio);
}

// The sheet part of the workbook's first sheet.
QString PrimeiraFolha(const QList<EntradaZip>& entradas)
{
    // Used when the workbook gives no relation id or when the relations do not contain it.
    const QString padrao = QStringLiteral("xl/worksheets/sheet1.xml");
    const QString livro = Parte(entradas, QStringLiteral("xl/workbook.xml"));
    QString id;
    for (const TokenXml& t : TokenizaXml(livro))
        if ((t.tipo == TokenXml::Vazio || t.tipo == TokenXml::Abre) && t.nome == QLatin1String("sheet")) {
            id = AtributoXml(Bruto(livro, t), QStringLiteral("r:id"));
            break;
        }
    if (id.isEmpty())
        return padrao;
    const QString rels = Parte(entradas, QStringLiteral("xl/_rels/workbook.xml.rels"));
    for (const TokenXml& t : TokenizaXml(rels))
        if (t.tipo == TokenXml::Vazio || t.tipo == TokenXml::Abre) {
            const QStringView tag = Bruto(rels, t);
            if (AtributoXml(tag, QStringLiteral("Id")) != id)
                continue;
            // Zip entry names carry no leading slash, so an absolute target only loses it; any
            // other target is relative to the workbook's folder: "worksheets/sheet2.xml" becomes
            // "xl/worksheets/sheet2.xml".
            QString alvo = AtributoXml(tag, QStringLiteral("Target"));
            if (alvo.startsWith(QLatin1Char('/')))
                return alvo.mid(1);
            return QStringLiteral("xl/") + alvo;
        }
    return padrao;
}

// The texts of the shared-string table, each <si> joined from its <t>s.
QStringList TextosCompartilhados(const QList<EntradaZip>& entradas)
{
    const QString xml = Parte(entradas, QStringLiteral("xl/sharedStrings.xml"));
    QStringList r;
    bool emT = false;
    for (const TokenXml& t : TokenizaXml(xml)) {
        // An empty si also adds an entry, otherwise the indexes of all later strings would shift
        // by one.
        if (t.nome == QLatin1String("si") && t.tipo == TokenXml::Abre)
            r << QString();
        else if (t.nome == QLatin1String("si") && t.tipo == TokenXml::Vazio)
            r << QString();
        else if (t.nome == QLatin1String("t"))
            emT = t.tipo == TokenXml::Abre;
        else if (t.tipo == TokenXml::Texto && emT && !r.isEmpty())
            r.last() += DecodificaTextoXml(Bruto(xml, t));
    }
    return r;
}

// "AB12" -> column 28, row 12.
bool LeReferencia(const QString& ref, int& linha, int& coluna)
{
    coluna = 0;
    qsizetype i = 0;
    // Letters are base-26 digits from A = 1 to Z = 26, without a zero: for "AB", A gives 1, then 1
    // * 26 + 2 = 28. A reference without letters leaves the column at 0 and is refused below, as
    // is one without a row number.
    for (; i < ref.size() && ref.at(i).isLetter(); ++i)
        coluna = coluna * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
    bool ok = false;
    linha = ref.mid(i).toInt(&ok);
    return ok && coluna > 0 && linha > 0;
}

} // namespace

QList<CelulaModelo> LeCelulasPlanilha(const QString& caminho, int ateLinha)
{
    const QList<EntradaZip> entradas = LeZip(caminho);
    const QString nomeFolha = PrimeiraFolha(entradas);
    if (!EntradaNomeada(entradas, nomeFolha))
        throw ErroSaida(QStringLiteral("A planilha modelo não tem folhas: %1").arg(caminho));
    const QString xml = Parte(entradas, nomeFolha);
    const QStringList compartilhados = TextosCompartilhados(entradas);

    QList<CelulaModelo> r;
    // Holds a value only between the opening and closing tags of a wanted cell, so the branches
    // below skip the content of all others.
    std::optional<CelulaModelo> celula;
    QString tipo;
    QString dentro; // the element whose text is read: "v" or "t"
    QString valor;
    for (const TokenXml& t : TokenizaXml(xml)) {
        if (t.nome == QLatin1String("c") && (t.tipo == TokenXml::Abre || t.tipo == TokenXml::Vazio)) {
            const QStringView tag = Bruto(xml, t);
            CelulaModelo c;
            // An empty element has no closing token to end it, so it must not become the current
            // cell. Rows beyond ateLinha are skipped one by one; the walk still runs to the end of
            // the sheet.
            if (!LeReferencia(AtributoXml(tag, QStringLiteral("r")), c.linha, c.coluna) || c.linha > ateLinha
                || t.tipo == TokenXml::Vazio) {
                celula.reset();
                continue;
            }
            celula = c;
            tipo = AtributoXml(tag, QStringLiteral("t"));
            valor.clear();
        } else if (t.nome == QLatin1String("c") && t.tipo == TokenXml::Fecha) {
            // Cells that have only a format and no value are left out of the result.
            if (celula && !valor.isEmpty()) {
                if (tipo == QLatin1String("s")) {
                    // For type "s" the value is an index into the shared strings, from 0; an index
                    // past the table leaves the text empty, but the cell is still returned.
                    const int n = valor.toInt();
                    if (n >= 0 && n < compartilhados.size())
                        celula->texto = compartilhados.at(n);
                } else if (tipo == QLatin1String("inlineStr") || tipo == QLatin1String("str")
                           || tipo == QLatin1String("e")) {
                    celula->texto = valor;
                } else if (tipo == QLatin1String("b")) {
                    celula->texto = valor == QLatin1String("1") ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
                } else {
                    // No type, or an unlisted one, is tried as a number. The raw text is kept
                    // beside it, and cell formats are not consulted, so a date arrives as its
                    // serial number.
                    bool ok = false;
                    const double n = valor.toDouble(&ok);
                    if (ok)
                        celula->numero = n;
                    celula->texto = valor;
                }
                r << *celula;
            }
            celula.reset();
        } else if ((t.nome == QLatin1String("v") || t.nome == QLatin1String("t")) && celula) {
            // Closing tags clear this, so a formula's own text in an f element never mixes with
            // the value.
            dentro = t.tipo == TokenXml::Abre ? t.nome : QString();
        } else if (t.tipo == TokenXml::Texto && celula && !dentro.isEmpty()) {
            valor += DecodificaTextoXml(Bruto(xml, t));
        }
    }
    return r;
}

} // namespace platform
