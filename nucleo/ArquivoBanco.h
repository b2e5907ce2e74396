#pragma once
// Whether a file holds a database at all, told before it is opened: a file
// of another kind under the database's name (a text, a document saved over
// it) is named for what it is, not taken for a share that left the network.

#include <QString>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

// Empty when <arquivo> may be opened as a database (missing, empty, or
// beginning as every database file of the engine begins, or unreadable:
// then the opening itself says why); else the text that says it is not a
// database of the system.
QString TextoNaoEBanco(const QString& arquivo);

// Whether the system says <arquivo> is not there (not: this user may not
// look, a folder on the way closed to it). Only a database absent so may be
// told to be restored.
bool ArquivoAusente(const QString& arquivo);
// Whether <arquivo> is there (or may be: a folder on the way is closed to
// this user) and this user may not read it.
bool ArquivoSemPermissao(const QString& arquivo);

} // namespace nucleo
