#pragma once
// What the shop's folder lies on, as the machine mounts it: a local disk, a
// network share of the kernel's own clients (NFS, SMB/CIFS), whose locks
// reach the server and so every desk, a share known to keep its locks on
// each machine and so to lose saves between computers (FUSE clients such as
// sshfs or smbnetfs, a kernel share mounted with local locks only), or a
// filesystem of a type not known here, whose locks are not assured.
// The shared file is safe for several desks only where the locks reach
// every desk; one desk alone is safe anywhere but may still lose its last
// writes when such a share reconnects.
//
//   const LocalArquivo local = LocalDaPasta(pasta);
//   if (!local.Seguro()) ... local.Descricao() ...

#include <QString>
#include <optional>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

enum class ClasseArquivo {
    Local,       // a disk of this machine
    RedeSistema, // the kernel's NFS or SMB client, locks on the server
    SemTravas,   // known to keep locks on each machine (FUSE, NFS nolock, SMB nobrl)
    Incerta,     // a type not known here: locks between machines not assured
};

struct LocalArquivo {
    QString tipo;   // the filesystem's type as the kernel names it: "ext4", "cifs", "fuse.sshfs"
    QString opcoes; // the mount's options (those of the mount and of the filesystem)
    QString montagem; // where it is mounted
    ClasseArquivo classe = ClasseArquivo::Incerta;

    // A short text for the screen: "disco local (ext4)", "pasta de rede do
    // sistema (cifs)", "pasta de rede sem travas seguras entre computadores
    // (fuse.sshfs)".
    QString Descricao() const;
    bool Seguro() const { return classe == ClasseArquivo::Local || classe == ClasseArquivo::RedeSistema; }
    // Known to lose saves between computers: no setting lets a second desk
    // write there.
    bool PerdeGravacoes() const { return classe == ClasseArquivo::SemTravas; }
};

// The rule: a filesystem type and its mount options give its class.
ClasseArquivo ClassificaArquivo(const QString& tipo, const QString& opcoes);

// The mount holding <caminho> (a folder or a file; its real path) among the
// lines of a mount table in the form of /proc/self/mountinfo: the deepest
// mount point that contains it. An empty type when no line does.
LocalArquivo LocalNaTabela(const QString& tabela, const QString& caminho);

// The same from this process's own mount table.
LocalArquivo LocalDaPasta(const QString& pasta);

// A program of this computer holding a lock on the file <arquivo>: its
// process number and name, read from the kernel's table of locks (which
// holds every lock taken on this machine, none of another's). nullopt when
// no process of this computer but this one holds one (another computer
// does, or none).
struct TravaLocal {
    qint64 processo = 0;
    QString programa;
};
std::optional<TravaLocal> TravaNesteComputador(const QString& arquivo);
// The same from a table in the form of /proc/locks, for the file of device
// <dispositivo> and inode <inode>, leaving out the process <proprio>.
std::optional<qint64> ProcessoComTrava(const QString& tabela, quint64 dispositivo, quint64 inode, qint64 proprio);

} // namespace nucleo
