#pragma once
// Backups of the shop's database and their restore, done so that the
// database in use is never copied over, never left half written and never
// replaced by a file that is not a sound database of this system.
//
// Backup: the database is first compacted in place (VACUUM: SQLite's own
// journal keeps it atomic and other workstations wait and go on with the same
// file); a busy database skips this step. The backup itself is written by
// VACUUM INTO into a work file beside the backup (never in the current folder
// or a drive root), checked (integrity_check), flushed to disk and only then
// renamed to its dated name, with the permissions and group of the database.
//
// Restore: the chosen file is opened read-only (it is never written) and must
// pass quick_check and hold Empresa (one row at least) and Usuario. A safety
// copy of the working database is kept first
// ("Norvat.antes-restauracao-<yyyyMMdd-HHmmss>"). The copy then goes through
// SQLite's online backup API into the working file itself: it takes the
// database's write lock, so another workstation in the middle of a save makes
// it fail with nothing changed, and every other connection (of this program or
// of another computer) reads the restored content at its next statement, on
// the same file, which keeps its permissions. A cancelled or failed copy rolls
// back; a killed one is rolled back by SQLite's journal at the next opening.
//
// The work files of both (nucleo/ArquivosTrabalho.h) are removed by the next
// start when a killed process left them (RemoveSobrasCopias, shell).

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include "admin/EspacoNomes.h"

namespace nucleo { class Banco; }

namespace admin {

namespace CopiaSeguranca {

// "Norvat.Backup_Data_13-12-2026_Hora_14%05".
QString NomeBackup(const QDateTime& quando);

enum class Compactacao { Feita, Ocupada, Falhou };
// Compacts the database file in place. Ocupada when another connection kept
// it busy longer than <esperaMs>. On a database server: Feita (the server
// keeps its storage itself).
Compactacao CompactaNoLugar(const QString& arquivoBanco, int esperaMs = 8000);

// Writes a checked copy of the database into <destino> (replacing a file of
// that name). <depoisDaCopia>, when given, is called with the work file before
// it is checked (tests). False on any failure, which leaves no work file
// behind and <destino> as it was. On a database server the copy is the same
// kind of file: every table read in one consistent state of the server
// (<arquivoBanco> is not read).
bool GeraBackup(const QString& arquivoBanco, const QString& destino,
                const std::function<void(const QString& trabalho)>& depoisDaCopia = {});

// Records the day of the last backup in Empresa (stored "yyyy/MM/dd").
// False when no row was changed.
bool GravaDataBackup(Banco& banco, const QDate& dia);
QString TextoDataBackup(const QDate& dia);

// Empty text when <arquivo> may replace the working database; else why not.
QString ConfereBackup(const QString& arquivo);

enum class Restauracao { Concluida, Recusada, Cancelada, Falhou };
struct ResultadoRestauracao {
    Restauracao estado = Restauracao::Falhou;
    QString motivo;         // why a backup was refused
    QString copiaSeguranca; // the safety copy of the working database
};
// Called while the copy runs with the pages done and their total; false
// cancels the copy.
using Progresso = std::function<bool(int feitas, int total)>;

// Replaces the content of <arquivoBanco> with the backup <backup>.
ResultadoRestauracao RestauraBackup(const QString& backup, const QString& arquivoBanco,
                                    const Progresso& progresso = {}, int esperaMs = 8000);

} // namespace CopiaSeguranca

} // namespace admin
