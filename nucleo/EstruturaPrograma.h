#pragma once
// The version of the database's structure this program reads and writes
// (the schema's), set by the program's start once it found the database at
// that version. From then on every write transaction of this process, on
// any connection, reads the version the database keeps as it takes the
// write lock (and, on a server, again with its commit): a database that a
// newer program brought up meanwhile (a desk left open through an upgrade)
// refuses the save before anything of it is written, with
// TextoEstruturaMaisNova (an ErroRegra). 0, as at first: not checked.

#include <QString>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

void DefineEstruturaDoPrograma(int versao);
int EstruturaDoPrograma();
// What a save is told when the database's structure <gravada> is newer
// than the program's <doPrograma>.
QString TextoEstruturaMaisNova(qint64 gravada, int doPrograma);

} // namespace nucleo
