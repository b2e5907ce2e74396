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
// The program folder, where every program finds Norvat.ini, Versao.txt and,
// on the server, Norvat.mdb: the folder of the running program (a build, a
// copy on the shop's shared folder), or, for programs installed
// system-wide (in <prefix>/bin beside <prefix>/share/norvat), the machine's
// folder /var/lib/norvat (<prefix>/var/lib/norvat under a prefix other than
// /usr and /usr/local). The environment variable NORVAT_PASTA names another.
QString PastaPrograma();
// The folder of the running program's executable (where the other programs are).
QString PastaExecutaveis();
// The program folder of programs whose executables are in <executaveis>.
QString PastaDaInstalacao(const QString& executaveis);
// Makes the machine's folder of installed programs, with the installed
// Versao.txt when it has none; nothing for programs run from their folder.
void PreparaPastaPrograma();
// Tests put the program folder elsewhere (empty text: the real one again).
void DefinePastaPrograma(const QString& pasta);

} // namespace nucleo
