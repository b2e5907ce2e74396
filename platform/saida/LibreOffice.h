#pragma once
// LibreOffice, when it is installed, run without a window through
// Saida().ExecutaPrograma: converts documents (a legacy .doc template to
// .docx, a filled .docx to PDF) and prints a document on the printer chosen
// in the printer dialog. It runs with a profile of its own, so a LibreOffice
// the user has open does not interfere.

#include <QString>
#include "platform/EspacoNomes.h"

namespace platform {

// The LibreOffice program ("soffice" or "libreoffice"), or empty text.
QString ProgramaLibreOffice();
bool LibreOfficeInstalado();

// Converts arquivo to formato ("docx", "pdf") into pasta; returns the new
// file's path. Throws ErroSaida when LibreOffice is absent or fails.
QString ConverteComLibreOffice(const QString& arquivo, const QString& formato, const QString& pasta);

// A legacy template (Word .doc/.dot, Excel .xls) converted once to
// <formato> ("docx", "xlsx"): the converted copy is kept in the program's
// cache and reused while the template is unchanged.
QString ConverteModeloAntigo(const QString& modelo, const QString& formato = QStringLiteral("docx"));

// Prints a document (.docx, .pdf...) on the current printer: LibreOffice
// turns it into PDF, which goes where Saida() sends print documents. Throws
// ErroSaida with a clear message when LibreOffice is not installed.
void ImprimeComLibreOffice(const QString& arquivo, const QString& titulo = QString());

} // namespace platform
