/*
 * Loads a whole workbook in the constructor and leaves plain maps for the tests to query. The
 * parts are read in order of dependency: shared texts and styles first, because cells refer to
 * both by index, then the sheet names, then each sheet. Map keys join the sheet name, an
 * exclamation mark and the reference. After construction nothing is read from the file again; Tem
 * and Celula only look in the map.
 */
#pragma once
// Reads back, for tests, the parts of an .xlsx file that the workbook writer
// produces: the sheets, each cell's value (shared texts resolved), whether it
// is text or a formula, its style (number format, bold, solid fill, borders,
// alignment), the column widths and the styles of whole rows.

#include "nucleo/saida/Zip.h"

#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>
#include "platform/EspacoNomes.h"

namespace platform {

namespace LeituraPasta {

struct EstiloLido {
    QString formatoNumero;
    bool negrito = false;
    QString fundo;  // "RRGGBB" of a solid fill, empty when none
    bool bordas = false;
    QString alinhamento;
};

struct CelulaLida {
    QString valor;
    bool texto = false;
    bool formula = false;
    EstiloLido estilo;
};

struct PastaLida {
    QStringList planilhas;
    QMap<QString, CelulaLida> celulas;      // "Estoque!A1"
    QMap<QString, double> larguras;         // "Estoque!A"
    QMap<QString, EstiloLido> estiloLinhas; // "Movimento!6"

    explicit PastaLida(const QString& caminho)
    {
        const QList<EntradaZip> zip = LeZip(caminho);
        // A part absent from the package reads as empty bytes. The XML reader stops on them with
        // an error, so the loop ends and its lists stay empty.
        const auto parte = [&](const QString& nome) {
            const EntradaZip* e = EntradaNomeada(zip, nome);
            return e ? e->dados : QByteArray();
        };

        // A cell stores a position in this list, which holds as long as each shared item has
        // exactly one t element.
        QStringList textos;
        for (QXmlStreamReader r(parte(QStringLiteral("xl/sharedStrings.xml"))); !r.atEnd();)
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"t")
                textos << r.readElementText();

        // Built-in formats are not declared in styles.xml, so the ones expected are seeded here
        // and numFmt elements add the custom ones. An id found in neither gives an empty format.
        QMap<int, QString> formatos{{0, QStringLiteral("General")}, {3, QStringLiteral("#,##0")}, {4, QStringLiteral("#,##0.00")}};
        QList<bool> fontes;
        // Each fill begins as an empty entry, so positions match fillId. A colour keeps its last
        // six digits: "FFD9D9D9" becomes "D9D9D9".
        QStringList fundos;
        QList<bool> bordas;
        QList<EstiloLido> estilos;
        // The container opened last. It tells apart elements that share a name: xf occurs in
        // cellStyleXfs and in cellXfs, but a cell's style index counts only those in cellXfs.
        QString secao;
        for (QXmlStreamReader r(parte(QStringLiteral("xl/styles.xml"))); !r.atEnd();) {
            r.readNext();
            if (!r.isStartElement())
                continue;
            const auto a = r.attributes();
            if (r.name() == u"numFmt")
                formatos[a.value(QLatin1String("numFmtId")).toInt()] = a.value(QLatin1String("formatCode")).toString();
            else if (r.name() == u"fonts" || r.name() == u"fills" || r.name() == u"borders" || r.name() == u"cellXfs" ||
                     r.name() == u"cellStyleXfs")
                secao = r.name().toString();
            else if (r.name() == u"font")
                fontes << false;
            else if (r.name() == u"b" && secao == u"fonts")
                fontes.last() = true;
            else if (r.name() == u"fill")
                fundos << QString();
            else if (r.name() == u"fgColor" && secao == u"fills")
                fundos.last() = a.value(QLatin1String("rgb")).toString().right(6);
            else if (r.name() == u"border")
                bordas << false;
            else if ((r.name() == u"left" || r.name() == u"top") && secao == u"borders" &&
                     a.value(QLatin1String("style")) == u"thin")
                bordas.last() = true;
            else if (r.name() == u"xf" && secao == u"cellXfs") {
                // Fonts, fills and borders precede cellXfs in the part, so their lists are
                // complete here and the indexes can be resolved at once. An index out of range
                // gives false or an empty string.
                EstiloLido e;
                e.formatoNumero = formatos.value(a.value(QLatin1String("numFmtId")).toInt());
                e.negrito = fontes.value(a.value(QLatin1String("fontId")).toInt());
                e.fundo = fundos.value(a.value(QLatin1String("fillId")).toInt());
                e.bordas = bordas.value(a.value(QLatin1String("borderId")).toInt());
                estilos << e;
            } else if (r.name() == u"alignment" && secao == u"cellXfs") {
                // The alignment is a child of xf, so it belongs to the style just appended.
                estilos.last().alinhamento = a.value(QLatin1String("horizontal")).toString();
            }
        }

        for (QXmlStreamReader r(parte(QStringLiteral("xl/workbook.xml"))); !r.atEnd();)
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"sheet")
                planilhas << r.attributes().value(QLatin1String("name")).toString();

        // Sheet parts are matched by position, not through relationships: the second name is read
        // from sheet2.xml.
        for (int i = 0; i < planilhas.size(); ++i) {
            const QString nome = planilhas[i];
            // These carry one cell across tokens: the start of c resets them, f and v fill them
            // in, and the end of c stores the result.
            QString ref;
            CelulaLida celula;
            for (QXmlStreamReader r(parte(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1))); !r.atEnd();) {
                r.readNext();
                const auto a = r.attributes();
                if (r.isStartElement() && r.name() == u"col") {
                    // One col element may cover a range: min 2 and max 4 set the width of B, C and
                    // D. The key has a single letter, which covers columns 1 to 26.
                    for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                        larguras[nome + QLatin1Char('!') + QChar(u'A' + c - 1)] = a.value(QLatin1String("width")).toDouble();
                } else if (r.isStartElement() && r.name() == u"row" && a.hasAttribute(QLatin1String("s"))) {
                    estiloLinhas[nome + QLatin1Char('!') + a.value(QLatin1String("r")).toString()] =
                        estilos.value(a.value(QLatin1String("s")).toInt());
                } else if (r.isStartElement() && r.name() == u"c") {
                    ref = a.value(QLatin1String("r")).toString();
                    celula = CelulaLida();
                    // Set before v is reached, because it decides whether the value is a number or
                    // an index into textos.
                    celula.texto = a.value(QLatin1String("t")) == u"s";
                    celula.estilo = estilos.value(a.value(QLatin1String("s")).toInt());
                } else if (r.isStartElement() && r.name() == u"f") {
                    celula.formula = true;
                } else if (r.isStartElement() && r.name() == u"v") {
                    celula.valor = r.readElementText();
                    if (celula.texto)
                        celula.valor = textos.value(celula.valor.toInt());
                } else if (r.isEndElement() && r.name() == u"c") {
                    celulas[nome + QLatin1Char('!') + ref] = celula;
                }
            }
        }
    }

    bool Tem(const QString& ref) const { return celulas.contains(ref); }
    // An absent reference gives a default cell, just like a stored empty one; Tem tells them
    // apart.
    CelulaLida Celula(const QString& ref) const { return celulas.value(ref); }
};

} // namespace LeituraPasta

} // namespace platform
