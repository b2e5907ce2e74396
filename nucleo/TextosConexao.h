#pragma once
// What a desk is told of a save the connection lost, and of the database
// busy with a lock another program of this same computer holds (the texts
// beside those of Banco.h, kept apart so that the few places that tell them
// are the only ones that read them).

#include <QString>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

// A save whose connection to the server was lost before its COMMIT (the
// server undid it: nothing of it was written).
QString TextoGravacaoPerdida();
// The database busy with a lock another program of this same computer
// holds: that program's name and process.
QString TextoOcupadoNesteComputador(const QString& programa, qint64 processo);

} // namespace nucleo
