#pragma once
// The shop's tables on a PostgreSQL server, from the same description as
// the shared file (Esquema): every table with the columns of a current
// database, in small letters, each with a key column rowid (the file's own
// row key: the server has none) and, where the file numbers a column by
// itself, that column given the row's key; yes/no columns -1/0, never Null;
// the plain indexes, the counters' indexes, the search indexes; the folded
// names and whole copies of amounts kept by triggers; the trigram indexes
// (pg_trgm) of the columns searched by "contains", seen through a view of
// the name the file's trigram table has. Made or completed in one
// transaction; a second run changes nothing.

#include <QList>
#include <QPair>
#include <QString>
#include "schema/VersaoEstrutura.h"
#include "schema/EspacoNomes.h"

namespace nucleo { class Banco; }

namespace schema {

// Brings the server's database up to the current tables (in the caller's
// write transaction when one is open, else in one of its own). Returns the number
// of things made (0 when it was current). Throws ErroBanco. `acompanha`,
// when given, is told of each step (a table's columns, its indexes…)
// before it begins.
int AtualizaServidor(Banco& banco, const AcompanhaAtualizacao& acompanha = {});

// Whether the server's database holds the shop's tables.
bool ServidorTemTabelas(Banco& banco);

// A table's or column's name as the server keeps it, for a statement of the
// server's own dialect: small letters, quoted (a column may be a word the
// server reserves). Anything but a plain name is refused (ErroBanco).
QString NomeServidor(const QString& nome);

// The statements that make the server's plain and search indexes, with the
// name of each. Existing server databases hold indexes made by these very
// texts (each index keeps its statement as its comment, and one made
// otherwise is made again), so a change of a text rebuilds that index.
struct IndiceServidor {
    QString nome;
    QString sql;
    QString tabela;
    bool busca = false; // a search index (the file's IxBusca_...)
};
QList<IndiceServidor> IndicesServidor();

// The name of the server's sequence of a table's rowid.
QString SequenciaServidor(const QString& tabela);

// After rows were written with their keys (a restore, a migration): every
// table's numbering goes on after its largest key.
void AcertaSequencias(Banco& banco);

} // namespace schema
