#pragma once
// The move of a shop's database from its shared file (Norvat.mdb) to its
// PostgreSQL server, and back: the program MudaServidor, run by the shop's
// owner with every desk closed.
//
//   MudaServidor --de <pasta com Norvat.mdb> --para <serviço>
//   MudaServidor --de-servico <serviço> --para-pasta <pasta>
//
// It refuses to start while a desk has the shop open (on the file: the
// desks registered in its folder; on the server: the programs connected to
// its database), naming them. The rows go in bulk (the server's COPY; on
// the file one transaction of prepared inserts), the indexes, search
// structures and statistics are made once after them, and the whole move is
// one transaction: a move that fails, is killed or loses its server leaves
// the destination as it was, and the next run says that the move before it
// did not finish. At the end every table's rows are counted and a digest of
// every column is compared on both sides (the values as the program reads
// them): exit status 0 when all agree, 2 when a value the destination could
// not take went empty or a digest differs (nothing written then, but for
// the first), 1 on an error. Progress (the table, its rows done of its
// rows, the time left) goes to the terminal.

#include <QStringList>
#include "apps/EspacoNomes.h"

namespace apps {

// The program's run with its arguments (without the program's name).
int ExecutaMudaServidor(const QStringList& argumentos);

} // namespace apps
