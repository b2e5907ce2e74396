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
// pass quick_check and hold Empresa (one row at least) and Usuario. The copy
// goes through SQLite's online backup API into the working file itself. Its
// first step takes the database's write lock (another workstation in the
// middle of a save longer than the wait makes it fail with nothing changed)
// and holds it to the end; under it the working file is first kept, byte for
// byte, as the safety copy ("Norvat.antes-restauracao-<yyyyMMdd-HHmmss>"),
// so the safety copy holds exactly what the restore replaces and no save of
// another workstation falls between the two (their saves wait, then hear the
// database is busy). Every other connection (of this program or of another
// computer) reads the restored content at its next statement, on the same
// file, which keeps its permissions. A cancelled or failed copy rolls back; a
// killed one is rolled back by SQLite's journal at the next opening.
//
// The work files of both (nucleo/ArquivosTrabalho.h) are removed by the next
// start when a killed process left them (RemoveSobrasCopias, shell).
//
// On a PostgreSQL server (Banco::NoServidor) a backup is still one file of
// the same kind, with the same dated name: a new database file made as every
// new file is made (its owner and the folder's group may read it), filled
// with every table read in one consistent state of the server (a
// repeatable-read transaction), then checked, flushed and renamed as above. A restore loads such a file into the server in one write
// transaction that holds the shop's write lock from before its safety copy
// (written in that same transaction) to its end: the tables are replaced
// only when the whole load succeeded, and a failed, cancelled or killed load
// leaves the server's rows as they were. The server keeps itself in order (its own vacuum): it is never
// compacted nor repaired through files.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QList>
#include <QStringList>
#include <functional>
#include "admin/EspacoNomes.h"

namespace nucleo { class Banco; }

namespace admin {

namespace CopiaSeguranca {

// "Norvat.Backup_Data_13-12-2026_Hora_14%05".
QString NomeBackup(const QDateTime& quando);

enum class Compactacao { Feita, Ocupada, Falhou };
// Compacts the database file in place. Ocupada when another connection kept
// it busy longer than <esperaMs>.
Compactacao CompactaNoLugar(const QString& arquivoBanco, int esperaMs = 8000);

// Writes a checked copy of the database into <destino> (replacing a file of
// that name). <depoisDaCopia>, when given, is called with the work file before
// it is checked (tests). False on any failure, which leaves no work file
// behind and <destino> as it was.
bool GeraBackup(const QString& arquivoBanco, const QString& destino,
                const std::function<void(const QString& trabalho)>& depoisDaCopia = {});

// The backup of the server's database <servidor> into <destino>, as above.
// <motivo>, when given, gets the server's reason for a copy that failed.
bool GeraBackup(Banco& servidor, const QString& destino,
                const std::function<void(const QString& trabalho)>& depoisDaCopia = {}, QString* motivo = nullptr);

// Who asks for a backup: the user's name, id and groups.
struct UsuarioSistema {
    QString nome;
    uint id = 0;
    QList<uint> grupos;
    // This process's user.
    static UsuarioSistema DestaSessao();
};
// Why <usuario> cannot write a backup into the folder <pasta> (or make it,
// when it is not there yet, in the folder above): the folder's group may
// write there and the user is not in it (what to do: be put in the group),
// or the user has no write permission there; empty when it may.
QString MotivoPastaBackup(const QString& pasta, const UsuarioSistema& usuario);
// Why a backup of the database file <arquivoBanco> into the folder
// <pastaDestino> cannot be made by <usuario>: a database file it may not
// read and write (named with the file's group and mode, and what to do), a
// folder it may not write; empty when neither (the failure lies elsewhere).
QString MotivoBackupImpossivel(const QString& arquivoBanco, const QString& pastaDestino, const UsuarioSistema& usuario);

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

// Replaces the server's tables with those of the backup <backup>. The backup
// is read from a work copy brought up to the current tables (an older
// version's backup gets the columns and tables added since), so it is never
// written. The safety copy is a backup of the server's data written first
// into <pastaSeguranca>. <progresso> hears of the tables loaded; another
// workstation's save holding the write lock longer than <esperaMs> makes it
// fail with nothing changed.
ResultadoRestauracao RestauraBackup(const QString& backup, Banco& servidor, const QString& pastaSeguranca,
                                    const Progresso& progresso = {}, int esperaMs = 8000);

// The other programs connected to the server's database <servidor> now,
// each by its computer's name (or address, or "este computador"), its
// program, process and user: the desks a restore replaces the data of.
// This program's own connections are left out. Throws ErroBanco.
QStringList OutrosComputadores(Banco& servidor);

} // namespace CopiaSeguranca

} // namespace admin
