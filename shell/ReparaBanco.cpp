#include "shell/ReparaBanco.h"
#include "platform/Banco.h"
#include "platform/Servicos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <filesystem>
#include <system_error>

namespace {

struct Falha {};

bool Integro(const QString& arquivo)
{
    Banco copia;
    if (!copia.AbreArquivo(arquivo))
        return false;
    QSqlQuery q = copia.Executa(QStringLiteral("PRAGMA integrity_check"));
    QStringList linhas;
    while (q.next())
        linhas << q.value(0).toString();
    return linhas == QStringList{QStringLiteral("ok")};
}

// Keeps the original under <copia>: a second name for the same file where the
// file system allows it, else a byte copy (the exclusive lock is held, so
// nobody writes meanwhile).
bool GuardaOriginal(const QString& original, const QString& copia)
{
    std::error_code erro;
    std::filesystem::create_hard_link(QFile::encodeName(original).constData(), QFile::encodeName(copia).constData(),
                                      erro);
    if (!erro)
        return true;
    return QFile::copy(original, copia);
}

} // namespace

ResultadoReparo CompactaBanco(const QString& pasta, const std::function<void(const QString&)>& depoisDaCopia)
{
    const QDir dir(pasta);
    const QString original = dir.filePath(QString::fromLatin1(Banco::NomeArquivo));
    const QString compactado =
        dir.filePath(QStringLiteral("Norvat.mdb.reparo-%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
    ResultadoReparo r;
    if (!QFileInfo(original).isFile())
        return r;
    Banco fonte;
    if (!fonte.AbreArquivo(original))
        return r;
    bool travado = false;
    try {
        const QVariant versao = fonte.Valor(QStringLiteral("PRAGMA data_version"));
        fonte.Executa(QStringLiteral("VACUUM INTO ?"), {compactado});
        if (depoisDaCopia)
            depoisDaCopia(compactado);
        if (!Integro(compactado))
            throw Falha{};
        // From here on nobody else may read or write the database; a change
        // committed by another computer since the copy refuses the repair.
        fonte.Executa(QStringLiteral("BEGIN EXCLUSIVE"));
        travado = true;
        fonte.Valor(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (fonte.Valor(QStringLiteral("PRAGMA data_version")) != versao)
            throw Falha{};
        QString copia = dir.filePath(
            QStringLiteral("Norvat.mdb.%1.bak").arg(Sistema().Agora().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
        for (int n = 2; QFileInfo::exists(copia); ++n)
            copia = dir.filePath(QStringLiteral("Norvat.mdb.%1-%2.bak")
                                     .arg(Sistema().Agora().toString(QStringLiteral("yyyyMMdd-HHmmss")))
                                     .arg(n));
        if (!GuardaOriginal(original, copia))
            throw Falha{};
        std::error_code erro;
        std::filesystem::rename(QFile::encodeName(compactado).constData(), QFile::encodeName(original).constData(),
                                erro);
        if (erro) {
            QFile::remove(copia);
            throw Falha{};
        }
        r.ok = true;
        r.copiaOriginal = copia;
    } catch (const Falha&) {
    } catch (const ErroBanco&) {
    }
    if (travado) {
        try {
            fonte.Executa(QStringLiteral("ROLLBACK"));
        } catch (const ErroBanco&) {
        }
    }
    fonte.Fecha();
    if (!r.ok)
        QFile::remove(compactado);
    return r;
}
