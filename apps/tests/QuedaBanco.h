#pragma once
// The shop's database going away under a running program and coming back.
// On the run's server: every connection to the test's database but this
// one's own ends, as a server restart ends them (their processes read first,
// then ended from a connection of this one's own), and the database takes no
// new connection until Volta. On the shared file: the folder holding it is
// renamed (a share that left the network) and renamed back by Volta.

#include "nucleo/Banco.h"
#include "schema/testes/BancoServidor.h"

#include <QDir>
#include <QThread>
#include <gtest/gtest.h>
#include "apps/EspacoNomes.h"

namespace apps {

class QuedaBanco {
public:
    // <pasta>: the folder of the shop's file; <base>: the test's database on
    // the run's server (empty on a file run).
    QuedaBanco(QString pasta, QString base) : pasta_(std::move(pasta)), base_(std::move(base)) {}
    ~QuedaBanco()
    {
        if (caido_)
            Volta();
    }
    QuedaBanco(const QuedaBanco&) = delete;
    QuedaBanco& operator=(const QuedaBanco&) = delete;

    void Cai()
    {
        ASSERT_FALSE(caido_);
        if (base_.isEmpty()) {
            ASSERT_TRUE(QDir().rename(pasta_, Fora()));
        } else {
            Banco admin;
            ASSERT_TRUE(admin.AbreServidor(schema::ServicoDeTeste()));
            admin.ExecutaProprio(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(base_));
            QList<qint64> processos;
            admin.PercorreInteiros(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = ? AND pid <> "
                                                  "pg_backend_pid()"),
                                   {base_}, [&processos](qint64 p) { processos << p; });
            ASSERT_FALSE(processos.isEmpty());
            for (const qint64 p : processos)
                admin.Valor(QStringLiteral("SELECT pg_terminate_backend(?)"), {p});
            for (int i = 0; i < 200 && admin.Existe(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE datname = ?"),
                                                    {base_});
                 ++i)
                QThread::msleep(20);
        }
        caido_ = true;
    }

    void Volta()
    {
        ASSERT_TRUE(caido_);
        caido_ = false;
        if (base_.isEmpty()) {
            ASSERT_TRUE(QDir().rename(Fora(), pasta_));
        } else {
            Banco admin;
            ASSERT_TRUE(admin.AbreServidor(schema::ServicoDeTeste()));
            admin.ExecutaProprio(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(base_));
        }
    }

private:
    QString Fora() const { return QDir::cleanPath(pasta_) + QStringLiteral("-fora"); }
    QString pasta_, base_;
    bool caido_ = false;
};

// The test's own connection, idle while the database was away, learns it at
// its first statement (which fails, as any connection's first statement
// then does); the next one connects again.
inline void AcordaConexao(Banco& banco)
{
    try {
        banco.Inteiro(QStringLiteral("SELECT 1"));
    } catch (const ErroBanco&) {
    }
}

// Whether a message is the program's own Portuguese, none of libpq's or the
// engine's English.
inline bool SemIngles(const QString& texto)
{
    for (const char* ingles : {"server", "connection", "closed", "terminat", "unable", "database is", "no such", "disk I/O"})
        if (texto.contains(QString::fromLatin1(ingles), Qt::CaseInsensitive))
            return false;
    return true;
}

} // namespace apps
