#pragma once
// What a desk is told of a save the connection lost, and of the database
// busy with a lock another program of this same computer holds (the texts
// beside those of Banco.h, kept apart so that the few places that tell them
// are the only ones that read them).

#include <QString>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

class ErroBanco;

// A save whose connection to the server was lost before its COMMIT (the
// server undid it: nothing of it was written).
QString TextoGravacaoPerdida();
// The connection to the server lost and not taken back: <motivo> says why
// the server did not take the desk again.
QString TextoReaberturaRecusada(const QString& motivo);
// What a save tells of its failure: a connection to the server lost at any
// step before the save's COMMIT (the save's own statement, or one before it
// that found the server gone, the server then refusing the desk) means
// nothing of the save was written, and the text says so, with its cause.
// Any other failure keeps its text.
QString TextoDaGravacao(const ErroBanco& erro);
// The server's disk full: at a statement, and at a desk's connection (the
// server could not write what a new session needs).
QString TextoDiscoServidorCheio();
// Why a connection to the server failed, as the desk is told: the server's
// disk full says so as a statement does; any other cause is
// MotivoConexaoServidor's.
QString TextoConexaoRecusada(const QString& textoMotor);
// The database busy with a lock another program of this same computer
// holds: that program's name and process.
QString TextoOcupadoNesteComputador(const QString& programa, qint64 processo);

} // namespace nucleo
