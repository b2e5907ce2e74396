#pragma once
// The settings file Norvat.ini: sections in brackets, one key=value a line.
// Sections and keys are found without regard to letter case; a missing file,
// section or key reads as empty text. Writing one key leaves every other line
// of the file as it was.

#include <QString>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

QString LeIni(const QString& secao, const QString& chave, const QString& arquivo);
// Writes the value, creating the file, the section or the key as needed.
// Returns false when the file cannot be written (callers may ignore it).
bool GravaIni(const QString& secao, const QString& chave, const QString& valor, const QString& arquivo);

// <program folder>/Norvat.ini
QString ArquivoIni();
// The folder of the running program.
QString PastaPrograma();
// Tests put the program folder elsewhere (empty text: the real one again).
void DefinePastaPrograma(const QString& pasta);

} // namespace nucleo
