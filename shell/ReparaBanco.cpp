/*
 * Checks and repairs the database, which is either a file or a PostgreSQL server. A sound file is
 * vacuumed in place. A damaged one goes through a fixed order: confirmation, repair lock, copy,
 * check of the copy, exclusive lock, proof that nothing was committed since the copy, backup,
 * rename. Once copying has begun, a failed step leaves ok false and ends in one shared cleanup.
 * The repair lock is also taken by RemoveSobrasReparo, so that leftovers are deleted only while no
 * repair owns a work file.
 */
#include "shell/ReparaBanco.h"
#include "nucleo/Banco.h"
#include "nucleo/ArquivosTrabalho.h"
#include "nucleo/Dialeto.h"
#include "platform/Servicos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>
#include <filesystem>
#include <system_error>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

// Thrown inside CompactaBanco to leave the steps at any point and reach the rollback and removal
// below the catch.
struct Falha {};

// A file that will not open and a check that could not be made both count as not sound, so only a
// proven copy can replace the original.
bool Integro(const QString& arquivo)
{
    Banco copia;
    return copia.AbreArquivo(arquivo)
           && DialetoDaConexao(copia).VerificaIntegridade(copia).estado == Integridade::Integra;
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

// Held by a repair while its work file exists; a dead holder is detected.
QString ArquivoTrava(const QDir& dir)
{
    return dir.filePath(QStringLiteral("Norvat.mdb.reparo.lock"));
}

// The dash keeps the lock file, whose name goes on with a dot, out of the pattern
// RemoveSobrasReparo deletes by.
const QString PrefixoSobra = QStringLiteral("Norvat.mdb.reparo-");

} // namespace

VerificacaoServidor VerificaBancoServidor()
{
    const QString manutencao = QStringLiteral("O banco de dados está num servidor PostgreSQL, que faz a sua própria "
                                              "manutenção:\nnão é preciso reparar nem compactar.");
    VerificacaoServidor r;
    Banco banco;
    if (!banco.AbreServidor(ServicoBanco(), BaseServidorBanco())) {
        r.texto = manutencao + QStringLiteral("\n\nNão foi possível verificar a integridade do banco de dados: %1")
                                   .arg(banco.Erro());
        return r;
    }
    Integridade verificada;
    try {
        verificada = DialetoDaConexao(banco).VerificaIntegridade(banco);
    } catch (const ErroBanco& e) {
        r.texto = manutencao + QStringLiteral("\n\nNão foi possível verificar a integridade do banco de dados: %1")
                                   .arg(e.Texto());
        return r;
    }
    switch (verificada.estado) {
    case Integridade::Integra:
        r.texto = manutencao + QStringLiteral("\n\nA verificação de integridade não encontrou problemas.");
        break;
    case Integridade::Indisponivel:
        r.texto = manutencao + QStringLiteral("\n\n") + verificada.linhas.join(QLatin1Char('\n'));
        break;
    case Integridade::Danificada: {
        // The first lines: the rest is in the server's own check.
        constexpr int linhasMostradas = 20;
        QStringList linhas = verificada.linhas.mid(0, linhasMostradas);
        // With 27 lines, 20 are shown followed by "(e mais 7 problemas)".
        if (verificada.linhas.size() > linhasMostradas)
            linhas << QStringLiteral("(e mais %1 problemas)").arg(verificada.linhas.size() - linhasMostradas);
        r.danificado = true;
        r.texto = QStringLiteral("A verificação de integridade do servidor PostgreSQL encontrou problemas no banco de "
                                 "dados:\n%1\n\nO administrador do servidor deve corrigi-los ou restaurar uma cópia "
                                 "de segurança.")
                      .arg(linhas.join(QLatin1Char('\n')));
        break;
    }
    }
    return r;
}

void RemoveSobrasReparo(const QString& pasta)
{
    const QDir dir(pasta);
    QLockFile trava(ArquivoTrava(dir));
    // Zero turns off expiry by age; with QLockFile's default of 30 seconds a long repair could
    // lose its lock.
    trava.setStaleLockTime(0);
    if (!TravaSemOutros(trava))
        return; // a repair is running
    for (const QString& nome : dir.entryList({PrefixoSobra + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(nome));
}

ResultadoReparo CompactaBanco(const QString& pasta, const std::function<bool()>& confirmaTroca,
                              const std::function<void(const QString&)>& depoisDaCopia)
{
    const QDir dir(pasta);
    const QString original = dir.filePath(QString::fromLatin1(Banco::NomeArquivo));
    ResultadoReparo r;
    if (!QFileInfo(original).isFile())
        return r;
    Banco fonte;
    if (!fonte.AbreArquivo(original))
        return r;
    bool integro = false;
    try {
        // Only Integra takes the short way; Indisponivel and a thrown error are treated like
        // damage.
        integro = DialetoDaConexao(fonte).VerificaIntegridade(fonte).estado == Integridade::Integra;
    } catch (const ErroBanco&) {
        integro = false; // unreadable pages: a damaged database
    }
    if (integro) {
        // Sound: compacted in place; the others wait on the lock and go on.
        try {
            // VACUUM cannot run inside a transaction. If it fails, ok and danificado both stay
            // false and the file remains in use.
            fonte.ExecutaForaDeTransacao(QStringLiteral("VACUUM"));
            r.ok = true;
        } catch (const ErroBanco&) {
        }
        return r;
    }
    r.danificado = true;
    if (!confirmaTroca || !confirmaTroca())
        return r;

    // Declared outside the try block so that it is held until the function returns, past the
    // removal of the work file.
    QLockFile trava(ArquivoTrava(dir));
    trava.setStaleLockTime(0);
    if (!TravaSemOutros(trava))
        return r;
    const QString compactado = dir.filePath(PrefixoSobra + QUuid::createUuid().toString(QUuid::Id128));
    bool travado = false;
    try {
        // SQLite changes data_version on a connection when another connection commits, not for its
        // own work, so both readings must come from fonte, and this one before the copy.
        const QVariant versao = fonte.Valor(QStringLiteral("PRAGMA data_version"));
        fonte.ExecutaForaDeTransacao(QStringLiteral("VACUUM INTO ?"), {compactado});
        if (depoisDaCopia)
            depoisDaCopia(compactado);
        if (!Integro(compactado))
            throw Falha{};
        // From here on nobody else may read or write the database; a change
        // committed by another computer since the copy refuses the repair.
        fonte.ExecutaForaDeTransacao(QStringLiteral("BEGIN EXCLUSIVE"));
        travado = true;
        fonte.Valor(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (fonte.Valor(QStringLiteral("PRAGMA data_version")) != versao)
            throw Falha{};
        QString copia = dir.filePath(
            QStringLiteral("Norvat.mdb.%1.bak").arg(Sistema().Agora().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
        // If the stamped name is taken, -2 is added, then -3, so an earlier backup is not touched.
        for (int n = 2; QFileInfo::exists(copia); ++n)
            copia = dir.filePath(QStringLiteral("Norvat.mdb.%1-%2.bak")
                                     .arg(Sistema().Agora().toString(QStringLiteral("yyyyMMdd-HHmmss")))
                                     .arg(n));
        // The rename brings the work file's own permissions with it, so they must match the
        // original's before the swap.
        if (!GuardaOriginal(original, copia) || !CopiaPermissoes(original, copia)
            || !CopiaPermissoes(original, compactado))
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
            // Nothing was written in this transaction; ROLLBACK only gives up the lock. After a
            // swap fonte still has the old file open, not the new one.
            fonte.ExecutaForaDeTransacao(QStringLiteral("ROLLBACK"));
        } catch (const ErroBanco&) {
        }
    }
    fonte.Fecha();
    if (!r.ok)
        QFile::remove(compactado);
    return r;
}

} // namespace shell
