#pragma once
// A window's connection to the server kept for the next window: when the
// connection of <banco> closes (Fecha, or the object going away) in the
// program's main thread, its server session stays open (a few at most),
// and the next such connection opened on the same service and database
// takes it instead of starting a new session, which costs the server a new
// process (tens of milliseconds, more on a busy server) before the window
// can read. A kept session is reset as a new one before it is taken (every
// setting, temporary table, prepared statement, LISTEN and advisory lock
// the last window left goes), which proves it alive; one the server ended
// or that cannot be reset is closed and a new one opened. A session left
// inside a transaction is never kept. Kept sessions close when the application ends. A
// connection to the file, or one of another thread, closes as always.

#include "nucleo/Banco.h"
#include "nucleo/EspacoNomes.h"

namespace nucleo {

void GuardaConexaoAoFechar(Banco& banco);

} // namespace nucleo
