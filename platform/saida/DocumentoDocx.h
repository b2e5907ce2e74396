#pragma once
// A Word document filled from a template, without Word: the template (.docx
// or .dotx; a legacy .doc/.dot is converted once with LibreOffice when it is
// installed) is read into memory and never changed; placeholders are replaced
// in the main text, the first table gets rows, and the result is saved as a
// .docx file, which the desktop's word processor opens or LibreOffice prints
// (see LibreOffice.h).
//
//   auto doc = DocumentoDocx::AbreModelo(modelo);
//   doc.Substitui("@NOMECLIENTE", nome);           // any letter case, every occurrence
//   doc.AcrescentaLinhaTabela({descricao, quant, unitario, total});
//   doc.Salva(destino);                             // or SalvaTemporario("Ordem 0000123")

#include "nucleo/saida/Zip.h"

#include <QString>
#include <QStringList>
#include "platform/EspacoNomes.h"

namespace platform {

class DocumentoDocx {
public:
    // Opens the template. Throws ErroSaida: the file is missing (53), is not a
    // Word document, holds macros, or is a legacy document that cannot be
    // converted (LibreOffice absent: the message says so).
    static DocumentoDocx AbreModelo(const QString& caminho);

    // Replaces every occurrence of procura in the document's main text (body,
    // tables and text boxes; not headers and footers) by valor, literally and
    // without regard to letter case, also when the template splits procura
    // over several runs of text. The replacement keeps the format of the run
    // where procura starts. A line break in valor becomes a line break of the
    // document, a tab a tab. The inserted text is not searched again. Returns
    // the number of replacements.
    int Substitui(const QString& procura, const QString& valor);

    // Writes celulas into the first cells of the last row of the document's
    // first table and then appends an empty copy of that row, as a template
    // whose table ends with an empty row expects: after n calls the table has
    // n filled rows and one empty row at its end. Each cell keeps its cell,
    // paragraph and text format; its old content is replaced. Throws ErroSaida
    // when the document has no table or the row has fewer cells.
    void AcrescentaLinhaTabela(const QStringList& celulas);

    // Saves the document as a .docx file (replacing an existing one only once
    // the new one is complete). Throws ErroSaida (75) when it cannot be written.
    void Salva(const QString& caminho) const;
    // Saves into the program's folder of temporary documents under a unique
    // name made from nomeBase; returns the path. The file stays there for the
    // program that opens it.
    QString SalvaTemporario(const QString& nomeBase) const;

    // The text of the main part, one paragraph per line (for checks and tests).
    QString Texto() const;
    // The XML of the main part as it stands.
    const QString& Xml() const { return xml_; }

private:
    DocumentoDocx() = default;
    static DocumentoDocx AbreOoxml(const QString& caminho, const QString& nomeMostrado);

    QList<EntradaZip> entradas_;
    QString parte_; // name of the main part in the zip ("word/document.xml")
    QString xml_;
};

// The folder where the program leaves documents and workbooks for the
// desktop's programs to open (created when missing).
QString PastaDocumentosTemporarios();
// A file name made safe for any file system from a text ("Ordem 0000123").
QString NomeArquivoSeguro(const QString& nome);

} // namespace platform
