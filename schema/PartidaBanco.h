#pragma once
// What every program does with the shop's database before its first window
// reads it: the version of its structure is read (no lock taken); an older
// database is brought up on the server (the machine whose Norvat.ini says
// Servidor=True), while a workstation tells the user to run the upgrade
// there; a database newer than the program is refused, and so is one that
// does not sort names or compare texts as the program needs (ConfereTextos).
// A database found at the program's version makes every later save of the
// program check that it still is (DefineEstruturaDoPrograma).
#include "schema/EspacoNomes.h"

namespace nucleo { class Banco; }

namespace schema {

// The check above on the database Norvat.ini names. False when the program
// must end (the user was told why): so does a file that is no database of
// the system under the database's name. A database that cannot be opened,
// or holds no shop yet (a new server), is left to the program's own start.
bool PreparaBancoNaPartida();
// The same on the program's own connection, opened here: when the shop is
// ready for the program it is left open, so that the program's first window
// reads on without opening the shop (and reading its structure) again;
// otherwise it is closed.
bool PreparaBancoNaPartida(Banco& banco);

} // namespace schema
