#include "nucleo/ArquivosTrabalho.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>
#include <sys/stat.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

const QString Prefixo = QStringLiteral(".Norvat.");
const QString Fim = QStringLiteral(".tmp");
const QString FimTrava = QStringLiteral(".lock");
// Files the engine may leave beside a database it was writing.
const QString Acompanhantes[] = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

// A lock that a dead holder does not keep: only a live process (of this
// computer, or any of another) holds it.
std::unique_ptr<QLockFile> Trava(const QString& arquivo)
{
    auto t = std::make_unique<QLockFile>(arquivo + FimTrava);
    t->setStaleLockTime(0);
    return t;
}

// A lock file that names no holder, left so for longer than taking a lock
// lasts: its process was killed between making the file and writing its
// holder into it. (A lock being taken at this moment is younger.)
bool LockIncompleto(const QString& trava)
{
    const QFileInfo info(trava);
    if (!info.isFile() || info.lastModified().secsTo(QDateTime::currentDateTime()) < 30)
        return false;
    QFile f(trava);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // What QLockFile writes first: the holder's process number on a line.
    bool numero = false;
    const qint64 pid = f.readLine().trimmed().toLongLong(&numero);
    return !numero || pid <= 0;
}

} // namespace

bool TravaSemOutros(QLockFile& trava)
{
    // The mask is the process's: a file another thread makes meanwhile
    // gets no right for others either, never more than it asked for.
    const mode_t antes = ::umask(0);
    ::umask(antes | S_IRWXO);
    const bool ok = trava.tryLock(0);
    ::umask(antes);
    return ok;
}

ArquivoTrabalho::ArquivoTrabalho(const QString& pasta, const QString& tipo)
    : caminho_(QDir(pasta).filePath(Prefixo + tipo + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128)
                                    + Fim)),
      trava_(Trava(caminho_))
{
    travado_ = TravaSemOutros(*trava_);
}

ArquivoTrabalho::~ArquivoTrabalho()
{
    if (!travado_)
        return;
    QFile::remove(caminho_);
    for (const QString& a : Acompanhantes)
        QFile::remove(caminho_ + a);
    trava_->unlock();
}

void RemoveSobrasTrabalho(const QString& pasta)
{
    const QDir dir(pasta);
    if (pasta.isEmpty() || !dir.exists())
        return;
    // Every work file named by itself, its journal or its lock.
    QSet<QString> trabalhos;
    for (const QString& nome : dir.entryList({Prefixo + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
        QString base = nome;
        for (const QString& fim : {FimTrava, Acompanhantes[0], Acompanhantes[1], Acompanhantes[2]})
            if (base.endsWith(fim)) {
                base.chop(fim.size());
                break;
            }
        if (base.endsWith(Fim))
            trabalhos.insert(dir.filePath(base));
    }
    for (const QString& trabalho : std::as_const(trabalhos)) {
        auto trava = Trava(trabalho);
        if (!TravaSemOutros(*trava) && !(LockIncompleto(trabalho + FimTrava) && trava->removeStaleLockFile()
                                         && TravaSemOutros(*trava)))
            continue; // still being written
        QFile::remove(trabalho);
        for (const QString& a : Acompanhantes)
            QFile::remove(trabalho + a);
        trava->unlock();
    }
}

} // namespace nucleo
