/*
 * Assembles a minimal .docx package in memory and hands it to GravaZip to be written. The markup
 * nests from the inside out: a text becomes a run, a run becomes a paragraph, and the caller joins
 * paragraphs or tables into the body. The body is then wrapped in the document element and stored
 * with the content types and the package relationship.
 */
#pragma once
// Writes a small Word template for tests: the three parts a .docx needs, the
// body given as WordprocessingML ("<w:p>...</w:p>", tables...).
//
//   GravaModeloDocx(arquivo, ParagrafoDocx("Nome: @NOMECLIENTE"));

#include "nucleo/saida/Zip.h"

#include <QString>
#include "platform/EspacoNomes.h"

namespace platform {

// The text enters the XML unescaped, so & and < must arrive as entities. The preserve attribute
// keeps spaces at the ends of a run.
inline QString TrechoDocx(const QString& texto)
{
    return QStringLiteral("<w:r><w:t xml:space=\"preserve\">") + texto + QStringLiteral("</w:t></w:r>");
}

inline QString ParagrafoDocx(const QString& texto)
{
    return QStringLiteral("<w:p>") + TrechoDocx(texto) + QStringLiteral("</w:p>");
}

inline void GravaModeloDocx(const QString& caminho, const QString& corpo)
{
    const QByteArray tipos =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";
    const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>";
    const QByteArray documento =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
        corpo.toUtf8() + "<w:sectPr/></w:body></w:document>";
    GravaZip(caminho, {{QStringLiteral("[Content_Types].xml"), tipos},
                       {QStringLiteral("_rels/.rels"), rels},
                       {QStringLiteral("word/document.xml"), documento}});
}

} // namespace platform
