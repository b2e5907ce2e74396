#pragma once
// Tabulon's work: brings a shop's database up to the current set of tables
// and columns described in Esquema. Each step is skipped when its work is
// already done, so the upgrade may run any number of times; a step that the
// engine refuses is skipped and the others still run. The whole run is one
// write transaction: an interrupted run leaves the file as it was.
//
// SQLite cannot change a column's type or add a numbering column to a table
// that exists; both are done by rebuilding the table with every row and
// value, its other columns in their places and its indexes.

#include <QString>
#include <functional>
#include "schema/VersaoEstrutura.h"
#include "schema/EspacoNomes.h"

namespace nucleo { class Banco; }

namespace schema {

namespace Esquema {
struct Passo;
}

// The documents of the open database that do not hold (ConfereLivros),
// written to the end of a text file beside the database (the file's folder;
// the program's folder for a server), ArquivoDocumentosQueNaoConferem: its
// path, or an empty text when every document holds. The upgrade from a
// structure whose check let such documents pass writes it once, so the
// owner learns which to put right. Throws ErroBanco when the database
// cannot be read.
QString ArquivoDocumentosQueNaoConferem(Banco& banco);
QString ListaDocumentosQueNaoConferem(Banco& banco);

// Runs the upgrade on an open database and returns the number of steps that
// changed something (0 when the database was already current). The indexes
// of Esquema::Indices() and what serves the searches (the folded names, the
// search indexes, the trigram indexes and their triggers) are created at the
// end. Throws ErroBanco when the
// transaction cannot begin or be committed (the database then stays as it
// was). `depoisDoPasso`, when given, is called after every step inside the
// transaction; an exception thrown by it ends the run and undoes it.
// `acompanha`, when given, is told of each step of the run before it begins
// (see EtapaAtualizacao), so a window or a console can show how far it got.
int AtualizaBanco(Banco& banco, const std::function<void(const Esquema::Passo&)>& depoisDoPasso = {},
                  const AcompanhaAtualizacao& acompanha = {});

// Drops the search indexes and the trigram indexes with their triggers (the
// sample-data tool writes its rows without them; the upgrade makes them
// again in one pass).
void RemoveEstruturasBusca(Banco& banco);

// The schema tool's run on <pasta>/Norvat.mdb (or the server this process
// was set to). A missing or unreadable file is left alone (never created).
// Returns true when the database is current (the upgrade committed, or
// nothing to do); otherwise <motivo>, when given, gets why in Portuguese
// (cannot be opened or reached, newer than the program, the upgrade
// refused: locked, failed), and the database stays as it was.
// `acompanha` is told of each step of an upgrade that runs.
bool AtualizaPasta(const QString& pasta, const AcompanhaAtualizacao& acompanha = {}, QString* motivo = nullptr);

// Creates the thirteen base tables with their first columns on an empty
// database, in one transaction. Throws ErroBanco on failure.
void CriaTabelasBase(Banco& banco);

} // namespace schema
