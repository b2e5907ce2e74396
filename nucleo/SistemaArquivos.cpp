#include "nucleo/SistemaArquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

// Filesystems of a disk of this machine (a FUSE one included: fuseblk is
// a local disk, ntfs-3g).
const QSet<QString>& TiposLocais()
{
    static const QSet<QString> tipos = {
        QStringLiteral("ext2"),   QStringLiteral("ext3"),    QStringLiteral("ext4"),     QStringLiteral("xfs"),
        QStringLiteral("btrfs"),  QStringLiteral("zfs"),     QStringLiteral("f2fs"),     QStringLiteral("jfs"),
        QStringLiteral("reiserfs"), QStringLiteral("bcachefs"), QStringLiteral("tmpfs"), QStringLiteral("ramfs"),
        QStringLiteral("overlay"), QStringLiteral("vfat"),   QStringLiteral("msdos"),    QStringLiteral("exfat"),
        QStringLiteral("ntfs"),   QStringLiteral("ntfs3"),   QStringLiteral("fuseblk"),  QStringLiteral("hfsplus"),
        QStringLiteral("apfs"),   QStringLiteral("nilfs2"),  QStringLiteral("udf"),      QStringLiteral("iso9660"),
        QStringLiteral("squashfs"), QStringLiteral("ecryptfs")};
    return tipos;
}

// The kernel's network clients whose byte-range locks go to the server.
const QSet<QString>& TiposRedeSistema()
{
    static const QSet<QString> tipos = {QStringLiteral("nfs"), QStringLiteral("nfs4"), QStringLiteral("cifs"),
                                        QStringLiteral("smb3"), QStringLiteral("smbfs")};
    return tipos;
}

// A mount table's text escapes blanks, tabs, new lines and backslashes as
// three octal digits.
QString Desescapa(const QString& campo)
{
    QString r;
    r.reserve(campo.size());
    for (int i = 0; i < campo.size(); ++i) {
        if (campo[i] == QLatin1Char('\\') && i + 3 < campo.size()) {
            bool ok = false;
            const int c = campo.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                r += QChar(c);
                i += 3;
                continue;
            }
        }
        r += campo[i];
    }
    return r;
}

bool Contem(const QString& montagem, const QString& caminho)
{
    if (montagem == QLatin1String("/"))
        return caminho.startsWith(QLatin1Char('/'));
    return caminho == montagem || caminho.startsWith(montagem + QLatin1Char('/'));
}

} // namespace

ClasseArquivo ClassificaArquivo(const QString& tipoDado, const QString& opcoesDadas)
{
    const QString tipo = tipoDado.trimmed().toLower();
    const QStringList opcoes = opcoesDadas.toLower().split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (TiposLocais().contains(tipo))
        return ClasseArquivo::Local;
    if (TiposRedeSistema().contains(tipo)) {
        // Mounted so that locks stay on this machine: the other desks never
        // see them (NFS "nolock" or "local_lock=all"/"posix", SMB "nobrl").
        for (const QString& o : opcoes) {
            if (o == QLatin1String("nolock") || o == QLatin1String("nobrl") || o == QLatin1String("local_lock=all")
                || o == QLatin1String("local_lock=posix"))
                return ClasseArquivo::SemTravas;
        }
        return ClasseArquivo::RedeSistema;
    }
    // A FUSE client (fuseblk, a disk, is local above): its locks stay in the
    // process that serves it, on this machine.
    if (tipo == QLatin1String("fuse") || tipo.startsWith(QLatin1String("fuse.")))
        return ClasseArquivo::SemTravas;
    return ClasseArquivo::Incerta;
}

QString LocalArquivo::Descricao() const
{
    const QString nome = tipo.isEmpty() ? QStringLiteral("tipo desconhecido") : tipo;
    switch (classe) {
    case ClasseArquivo::Local: return QStringLiteral("disco local (%1)").arg(nome);
    case ClasseArquivo::RedeSistema: return QStringLiteral("pasta de rede do sistema (%1)").arg(nome);
    case ClasseArquivo::SemTravas:
    case ClasseArquivo::Incerta: break;
    }
    return QStringLiteral("pasta de rede sem travas seguras entre computadores (%1)").arg(nome);
}

LocalArquivo LocalNaTabela(const QString& tabela, const QString& caminho)
{
    LocalArquivo melhor;
    int tamanho = -1;
    const QStringList linhas = tabela.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& linha : linhas) {
        // id parent major:minor root mount-point options [optional...] - type source super-options
        const QStringList campos = linha.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const qsizetype traco = campos.indexOf(QStringLiteral("-"));
        if (campos.size() < 6 || traco < 6 || traco + 1 >= campos.size())
            continue;
        const QString montagem = Desescapa(campos[4]);
        if (!Contem(montagem, caminho) || montagem.size() < tamanho)
            continue;
        tamanho = int(montagem.size());
        melhor.montagem = montagem;
        melhor.tipo = campos[traco + 1];
        melhor.opcoes = campos[5];
        if (traco + 3 < campos.size())
            melhor.opcoes += QLatin1Char(',') + campos[traco + 3];
    }
    melhor.classe = ClassificaArquivo(melhor.tipo, melhor.opcoes);
    return melhor;
}

LocalArquivo LocalDaPasta(const QString& pasta)
{
    // Its real path: a link to a share is the share.
    QString caminho = QFileInfo(pasta).canonicalFilePath();
    if (caminho.isEmpty())
        caminho = QDir::cleanPath(QDir(pasta).absolutePath());
    QFile tabela(QStringLiteral("/proc/self/mountinfo"));
    if (!tabela.open(QIODevice::ReadOnly))
        return {};
    // The kernel makes the file as it is read: read to its end.
    return LocalNaTabela(QString::fromUtf8(tabela.readAll()), caminho);
}

} // namespace nucleo

namespace nucleo {

std::optional<qint64> ProcessoComTrava(const QString& tabela, quint64 dispositivo, quint64 inode, qint64 proprio)
{
    // "1: POSIX  ADVISORY  WRITE 1234 fe:00:10953617 1073741824 1073741825";
    // a lock waited for has "->" before its kind, and is no one's yet.
    const QString arquivo = QStringLiteral("%1:%2:%3")
                                .arg(qulonglong(::major(dev_t(dispositivo))), 2, 16, QLatin1Char('0'))
                                .arg(qulonglong(::minor(dev_t(dispositivo))), 2, 16, QLatin1Char('0'))
                                .arg(inode);
    for (const QString& linha : tabela.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList partes = linha.simplified().split(QLatin1Char(' '));
        if (partes.size() < 6 || partes.at(1) == QLatin1String("->"))
            continue;
        if (partes.at(5).compare(arquivo, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const qint64 processo = partes.at(4).toLongLong(&ok);
        // An open file description's lock names no process (-1).
        if (ok && processo > 0 && processo != proprio)
            return processo;
    }
    return std::nullopt;
}

std::optional<TravaLocal> TravaNesteComputador(const QString& arquivo)
{
    struct stat info {};
    if (::stat(QFile::encodeName(arquivo).constData(), &info) != 0)
        return std::nullopt;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<qint64> processo = ProcessoComTrava(QString::fromLatin1(locks.readAll()), quint64(info.st_dev),
                                                            quint64(info.st_ino), qint64(::getpid()));
    if (!processo)
        return std::nullopt;
    TravaLocal t;
    t.processo = *processo;
    QFile nome(QStringLiteral("/proc/%1/comm").arg(*processo));
    if (nome.open(QIODevice::ReadOnly))
        t.programa = QString::fromLocal8Bit(nome.readAll()).trimmed();
    return t;
}

} // namespace nucleo
