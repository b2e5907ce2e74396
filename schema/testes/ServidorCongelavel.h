#pragma once
// A PostgreSQL server of the test's own that freezes as a server machine
// that hangs: every process of it stopped (SIGSTOP) with its connections
// open, new connections taken by the system and never answered; and let go
// again (SIGCONT). Its cluster lives in the build folder (made by
// scripts/servidor-teste.sh the first time, started for the test and stopped
// after it); one test at a time uses it, whatever program runs the test.
// While it is in use it is the run's server for the fixtures
// (NORVAT_TESTE_SERVICO names it, PGSERVICEFILE holds its service beside the
// run's), so a shop made by them lives on it.
//
//   ServidorCongelavel servidor;
//   ASSERT_TRUE(servidor.Inicia());
//   ... PreparaBanco(...): the test's database on this server
//   servidor.Congela();
//   servidor.Descongela();

#include "schema/testes/BancoServidor.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <memory>
#include <sys/types.h>
#include "schema/EspacoNomes.h"

namespace schema {

class ServidorCongelavel {
public:
    static constexpr const char* Servico = "norvat-congelavel";

    ServidorCongelavel() = default;
    ~ServidorCongelavel() { Termina(); }
    ServidorCongelavel(const ServidorCongelavel&) = delete;
    ServidorCongelavel& operator=(const ServidorCongelavel&) = delete;

    // Starts the server (false when it could not start) and makes it the
    // run's server for the fixtures.
    bool Inicia()
    {
        const QString pasta = QStringLiteral(PASTA_BUILD "/servidor-congelavel");
        if (!QDir().mkpath(pasta))
            return false;
        trava_ = std::make_unique<QLockFile>(QDir(pasta).filePath(QStringLiteral("uso.lock")));
        trava_->setStaleLockTime(0);
        if (!trava_->tryLock(15 * 60 * 1000))
            return false;
        pasta_ = pasta;
        // Left frozen by a test that did not end: let go first.
        Descongela();
        QProcess script;
        script.start(QStringLiteral(SCRIPT_SERVIDOR_TESTE), {QStringLiteral("inicia"), pasta});
        if (!script.waitForFinished(5 * 60 * 1000) || script.exitStatus() != QProcess::NormalExit
            || script.exitCode() != 0) {
            qWarning("Servidor congelável: %s", script.readAllStandardError().constData());
            return false;
        }
        iniciado_ = true;
        // Its service beside the run's: the run's server stays reachable.
        QFile dele(QDir(pasta).filePath(QStringLiteral("pg_service.conf")));
        QFile daRodada(qEnvironmentVariable("PGSERVICEFILE"));
        if (!dele.open(QIODevice::ReadOnly) || !servicos_.isValid())
            return false;
        QByteArray texto = dele.readAll();
        socket_ = texto.mid(texto.indexOf("host=") + 5);
        socket_ = socket_.left(socket_.indexOf('\n')).trimmed();
        QFile juntos(servicos_.filePath(QStringLiteral("pg_service.conf")));
        if (!juntos.open(QIODevice::WriteOnly))
            return false;
        if (daRodada.open(QIODevice::ReadOnly))
            juntos.write(daRodada.readAll());
        juntos.write(QByteArray("\n") + texto.replace("[norvat-teste]", "[" + QByteArray(Servico) + "]"));
        juntos.close();
        servicosAntes_ = qgetenv("PGSERVICEFILE");
        servicoAntes_ = qgetenv("NORVAT_TESTE_SERVICO");
        qputenv("PGSERVICEFILE", QFile::encodeName(juntos.fileName()));
        qputenv("NORVAT_TESTE_SERVICO", Servico);
        return true;
    }

    // Every process of the server stopped: the server first, so it starts
    // no other meanwhile.
    void Congela()
    {
        const qint64 servidor = Postmaster();
        if (servidor <= 0)
            return;
        ::kill(pid_t(servidor), SIGSTOP);
        for (const qint64 p : Filhos(servidor))
            ::kill(pid_t(p), SIGSTOP);
    }

    void Descongela()
    {
        const qint64 servidor = Postmaster();
        if (servidor <= 0)
            return;
        for (const qint64 p : Filhos(servidor))
            ::kill(pid_t(p), SIGCONT);
        ::kill(pid_t(servidor), SIGCONT);
    }

    // Back to the run's server; this one let go and stopped.
    void Termina()
    {
        if (pasta_.isEmpty())
            return;
        Descongela();
        if (!servicoAntes_.isNull()) {
            qputenv("PGSERVICEFILE", servicosAntes_);
            qputenv("NORVAT_TESTE_SERVICO", servicoAntes_);
            servicoAntes_.clear();
        }
        if (iniciado_) {
            QProcess script;
            script.start(QStringLiteral(SCRIPT_SERVIDOR_TESTE), {QStringLiteral("para"), pasta_});
            script.waitForFinished(2 * 60 * 1000);
            iniciado_ = false;
        }
        pasta_.clear();
        trava_.reset();
    }

private:
    // The server's main process, from its cluster's folder (the socket's).
    qint64 Postmaster() const
    {
        QString lugar = QString::fromUtf8(socket_);
        if (lugar.isEmpty() && !pasta_.isEmpty()) {
            QFile dele(QDir(pasta_).filePath(QStringLiteral("pg_service.conf")));
            if (dele.open(QIODevice::ReadOnly)) {
                const QByteArray texto = dele.readAll();
                QByteArray host = texto.mid(texto.indexOf("host=") + 5);
                lugar = QString::fromUtf8(host.left(host.indexOf('\n')).trimmed());
            }
        }
        QFile pid(QDir(lugar).filePath(QStringLiteral("dados/postmaster.pid")));
        if (lugar.isEmpty() || !pid.open(QIODevice::ReadOnly))
            return 0;
        return pid.readLine().trimmed().toLongLong();
    }

    // The processes whose parent is <pai>.
    static QList<qint64> Filhos(qint64 pai)
    {
        QList<qint64> r;
        for (const QString& nome : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool numero = false;
            const qint64 p = nome.toLongLong(&numero);
            if (!numero)
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(nome));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // "pid (name) state ppid ...": the name may hold spaces.
            const QByteArray linha = stat.readAll();
            const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
            if (campos.size() > 1 && campos.at(1).toLongLong() == pai)
                r << p;
        }
        return r;
    }

    std::unique_ptr<QLockFile> trava_;
    QString pasta_;
    QByteArray socket_;
    bool iniciado_ = false;
    QTemporaryDir servicos_;
    QByteArray servicosAntes_;
    QByteArray servicoAntes_;
};

} // namespace schema
