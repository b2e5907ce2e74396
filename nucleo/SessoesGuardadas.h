#pragma once
// The pool of server sessions that windows' connections leave open as they
// close (see ConexaoGuardada.h): at most a few, each by its connection's
// name, for the service and database it was opened on. Only the program's
// main thread keeps and takes them (a connection serves the thread that
// made it). A session is kept only between transactions, with no statement
// being stepped; it is reset as a new one when taken.

#include "nucleo/Banco.h"
#include "nucleo/EspacoNomes.h"

namespace nucleo {

class SessoesGuardadas {
public:
    // Keeps <b>'s session open as <b> closes, when it may be kept (true:
    // <b> no longer holds it).
    static bool Guarda(Banco& b);
    // Gives <b> a kept session of the service and database its server
    // connection names, reset as new and proved alive (true); sessions that
    // fail that are closed.
    static bool Retoma(Banco& b);
    // Whether <b> was marked to keep its session (GuardaConexaoAoFechar);
    // and <b> going away.
    static bool Marcada(const Banco* b);
    static void Esquece(const Banco* b);
};

} // namespace nucleo
