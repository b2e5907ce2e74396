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
            ASSERT_GT(schema::CortaSessoes(admin, base_), 0);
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
            admin.ExecutaForaDeTransacao(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(base_));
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
