#pragma once
// The pool of server sessions that windows' connections leave open as they
// close (see ConexaoGuardada.h): at most a few, each by its connection's
// name, for the service and database it was opened on. Only the program's
// main thread keeps and takes them (a connection serves the thread that
// made it). A session is kept only between transactions, with no statement
// being stepped (its connection says so); it is reset as a new one when
// taken.

#include <QString>

#include "nucleo/Banco.h"
#include "nucleo/EspacoNomes.h"

namespace nucleo {

class SessoesGuardadas {
public:
    // Keeps the open session of the driver's connection <nome>, of
    // <servico> and <base>, for the next window (true: it was kept, and its
    // connection no longer holds it).
    static bool Guarda(const QString& nome, const QString& servico, const QString& base);
    // The name of a kept session of <servico> and <base>, reset as new and
    // proved alive; empty when there is none (sessions that fail that are
    // closed).
    static QString Retoma(const QString& servico, const QString& base);
    // Whether <b> was marked to keep its session (GuardaConexaoAoFechar);
    // and <b> going away.
    static bool Marcada(const Banco* b);
    static void Esquece(const Banco* b);
};

} // namespace nucleo
