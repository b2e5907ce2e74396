#pragma once
// Copies every table of the shop, row by row with its key, from one open
// database to another: a server's data into a file (a backup, a migration
// back), a file's into a server (a restore, a migration, the tests'
// databases). The source is read in one consistent state (one reading
// transaction); the destination's tables are emptied and filled in one write
// transaction, so a failed copy leaves them as they were. Both must be
// current (AtualizaBanco). A table only one side has is skipped. A side
// already in a transaction of the caller's is read or written in that one,
// which the caller confirms (a restore holding the write lock throughout).

#include "schema/Esquema.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include "schema/EspacoNomes.h"

namespace nucleo { class Banco; }

namespace schema {

struct TabelaCopiada {
    QString tabela;
    qint64 origem = 0;  // rows read
    qint64 destino = 0; // rows the destination holds afterwards
    // Values the destination's column could not take as they were: a text
    // that is no number in a number column (the file keeps it, the server
    // refuses it) went as Null (0 in a yes/no column), a fraction in a
    // whole-number column as its whole part.
    qint64 alterados = 0;
};

// A table of the shop both databases have, with the columns both have, in
// the order of the shop's description.
struct TabelaComum {
    QString tabela;
    QList<Esquema::Coluna> colunas;
};

// The tables of the shop both <origem> and <destino> have (a table or a
// column only one side has is left out), in the order of the description.
QList<TabelaComum> TabelasComuns(Banco& origem, Banco& destino);

// <progresso>, when given, hears of each table as it is done. Throws
// ErroBanco (the destination then unchanged).
QList<TabelaCopiada> CopiaBanco(Banco& origem, Banco& destino,
                                const std::function<void(const TabelaCopiada&)>& progresso = {});

// Writes <origem> into a new database file <arquivo> (which must not exist),
// made as every new file is made (the base tables and the upgrade), so it
// is the same kind of file the shared folder holds. Throws ErroBanco; a
// failure removes the file.
QList<TabelaCopiada> CopiaParaArquivoNovo(Banco& origem, const QString& arquivo,
                                          const std::function<void(const TabelaCopiada&)>& progresso = {});

} // namespace schema
