#pragma once
// A small tokenizer over the text of an XML part that keeps the exact place
// of every tag, so a document can be edited in place: what is not touched is
// written back byte for byte (Word and LibreOffice are picky about their
// parts). Used by the .docx filler; the parts it reads are well-formed.

#include <QString>
#include <QStringView>
#include <vector>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

struct TokenXml {
    enum Tipo { Abre, Fecha, Vazio, Texto, Outro };
    Tipo tipo = Outro;
    qsizetype inicio = 0; // offset of the first character
    qsizetype fim = 0;    // offset after the last character
    QString nome;         // qualified name of tags ("w:t")
};

// The tokens of the text in order; throws ErroSaida when a tag is not closed.
std::vector<TokenXml> TokenizaXml(const QString& xml);
// The text of a run of characters with the entities resolved.
QString DecodificaTextoXml(QStringView bruto);
// Text made safe for XML content and attributes; characters that XML does
// not allow (control characters other than tab, line feed, carriage return)
// are left out.
QString EscapaXml(const QString& texto);
// The value of an attribute in a start tag's raw text, or a null string.
QString AtributoXml(QStringView tag, const QString& nome);

} // namespace nucleo
