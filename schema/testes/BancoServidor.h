#pragma once
// The tests on a PostgreSQL server: when the run names a service of its own
// server (NORVAT_TESTE_SERVICO, with PGSERVICEFILE), every fixture that
// copies a model database file gets instead a database of that server made
// from the same model: the model is loaded once into a database of the
// server (by the copy a restore uses), and each test gets a new database
// made from it as a template, dropped at its end.

#include "nucleo/Banco.h"
#include "schema/AtualizaBanco.h"
#include "schema/CopiaBanco.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>
#include <atomic>
#include <initializer_list>
#include "schema/EspacoNomes.h"

namespace schema {

inline QString ServicoDeTeste()
{
    return qEnvironmentVariable("NORVAT_TESTE_SERVICO");
}

// The lines "key=value" of the run's service (PGSERVICEFILE) whose keys are
// <chaves>, one per line: the start of another service that reaches the
// same server (a test's own, on a database or user of its own).
inline QByteArray LinhasDoServico(std::initializer_list<const char*> chaves)
{
    QFile f(qEnvironmentVariable("PGSERVICEFILE"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray r;
    bool dentro = false;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QByteArray linha = l.trimmed();
        if (linha.startsWith('[')) {
            dentro = linha == "[" + ServicoDeTeste().toUtf8() + "]";
            continue;
        }
        for (const char* chave : chaves)
            if (dentro && linha.startsWith(QByteArray(chave) + '='))
                r += linha + '\n';
    }
    return r;
}

// Makes <nome> a new, empty database of the run's server (one of that name
// dropped first), as a shop's database is made. False when the server
// refused.
inline bool BaseVaziaDeTeste(const QString& nome)
{
    Banco admin;
    if (!admin.AbreServidor(ServicoDeTeste()))
        return false;
    try {
        admin.ExecutaForaDeTransacao(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
        admin.ExecutaForaDeTransacao(
            QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER libc LOCALE 'C.UTF-8'").arg(nome));
    } catch (const ErroBanco& e) {
        qWarning("Banco vazio no servidor: %s", qPrintable(e.Texto()));
        return false;
    }
    return true;
}

// The server's database made from the model file <modelo> (once per model
// and build of the schema), or the empty text when it could not be made.
inline QString ModeloNoServidor(const QString& modelo)
{
    const QFileInfo info(modelo);
    const QString chave = modelo + QString::number(info.size()) + QString::number(info.lastModified().toMSecsSinceEpoch());
    const QString nome = QStringLiteral("m_")
                         + QString::fromLatin1(QCryptographicHash::hash(chave.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    Banco admin;
    if (!admin.AbreServidor(ServicoDeTeste()))
        return {};
    try {
        // One process makes it; the others wait for it.
        admin.ExecutaForaDeTransacao(QStringLiteral("SELECT pg_advisory_lock(hashtext('%1'))").arg(nome));
        const bool existe = admin.Existe(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {nome});
        if (!existe) {
            const QString provisorio = nome + QStringLiteral("_") + QString::number(QCoreApplication::applicationPid());
            if (!BaseVaziaDeTeste(provisorio))
                throw ErroBanco(QStringLiteral("O servidor recusou o banco do modelo."));
            {
                Banco servidor, arquivo;
                if (!servidor.AbreServidor(ServicoDeTeste(), provisorio) || !arquivo.AbreArquivo(modelo))
                    throw ErroBanco(servidor.Erro() + arquivo.Erro());
                AtualizaBanco(servidor);
                CopiaBanco(arquivo, servidor);
            }
            admin.ExecutaForaDeTransacao(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(provisorio, nome));
        }
        admin.ExecutaForaDeTransacao(QStringLiteral("SELECT pg_advisory_unlock(hashtext('%1'))").arg(nome));
    } catch (const ErroBanco& e) {
        qWarning("Modelo no servidor: %s", qPrintable(e.Texto()));
        return {};
    }
    return nome;
}

// A new database of the server for one test, made from the model.
inline QString BaseDeTeste(const QString& modelo)
{
    static std::atomic<int> contador{0};
    const QString molde = ModeloNoServidor(modelo);
    if (molde.isEmpty())
        return {};
    const QString nome = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++contador);
    Banco admin;
    if (!admin.AbreServidor(ServicoDeTeste()))
        return {};
    try {
        admin.ExecutaForaDeTransacao(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
        admin.ExecutaForaDeTransacao(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(nome, molde));
    } catch (const ErroBanco& e) {
        qWarning("Banco de teste no servidor: %s", qPrintable(e.Texto()));
        return {};
    }
    return nome;
}

// A child process of a test (the test program run again for one test of
// its own) works on its parent's server database: the parent names it in
// the child's environment, the child opens it. The child runs its one test
// whatever part of the tests the parent is.
inline QProcessEnvironment AmbienteDoFilho(const QString& base)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (!base.isEmpty())
        ambiente.insert(QStringLiteral("NORVAT_TESTE_BASE"), base);
    for (const char* nome : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_FILTER"})
        ambiente.remove(QString::fromLatin1(nome));
    return ambiente;
}
inline void UsaBaseDoPai()
{
    const QString base = qEnvironmentVariable("NORVAT_TESTE_BASE");
    if (!base.isEmpty())
        DefineServidorBanco(ServicoDeTeste(), base);
}

inline void ApagaBaseDeTeste(const QString& nome)
{
    if (nome.isEmpty())
        return;
    Banco admin;
    if (!admin.AbreServidor(ServicoDeTeste()))
        return;
    try {
        admin.ExecutaForaDeTransacao(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
    } catch (const ErroBanco&) {
    }
}

// The server gone away for the test's database <base>, as a stop leaves its
// clients: no new session taken, every session it had (but <admin>'s own)
// ended. Returns, once the server's list holds none, how many were ended.
inline int CortaSessoes(Banco& admin, const QString& base)
{
    admin.ExecutaForaDeTransacao(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(base));
    int cortadas = 0;
    admin.PercorreInteiros(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ? "
                                          "AND pid <> pg_backend_pid()"),
                           {base}, [&cortadas](qint64) { ++cortadas; });
    for (int i = 0; i < 500 && admin.Existe(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE datname = ? "
                                                           "AND pid <> pg_backend_pid()"),
                                            {base});
         ++i)
        QThread::msleep(20);
    return cortadas;
}

// The server stopping in the middle of a save, as its clients see it: once
// a session of <base> waits in pg_sleep (a save held by the test's own
// trigger), the database takes no new session and every session it had
// ends. Returns when none is left. Run it in a thread of its own while the
// window saves; the test lets sessions in again afterwards.
inline void ParaQuandoGravacaoDorme(const QString& base)
{
    Banco mesa;
    if (!mesa.AbreServidor(ServicoDeTeste()))
        return;
    for (int i = 0; i < 3000 && !mesa.Existe(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE datname = ? "
                                                            "AND wait_event = 'PgSleep'"),
                                             {base});
         ++i)
        QThread::msleep(20);
    CortaSessoes(mesa, base);
}

} // namespace schema
