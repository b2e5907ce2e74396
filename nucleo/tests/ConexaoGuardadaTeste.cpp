// Window connections to the server keep their session for the next window
// (ConexaoGuardada.h), and the server's writes run on kept statements. Only
// the server's pass runs these: on the file nothing is kept.

#include "nucleo/Banco.h"
#include "nucleo/ConexaoGuardada.h"
#include "nucleo/ConexaoServidor.h"
#include "nucleo/Dialeto.h"
#include "nucleo/DialetoBanco.h"
#include "nucleo/VigiaServidor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QThread>

#include <functional>
#include <future>
#include <thread>

#include <gtest/gtest.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

QString ServicoDoTeste()
{
    return qEnvironmentVariable("NORVAT_TESTE_SERVICO");
}

class ConexaoGuardada : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (ServicoDoTeste().isEmpty())
            GTEST_SKIP() << "only on a server";
        base_ = QStringLiteral("conexao_guardada_%1").arg(QCoreApplication::applicationPid());
        ASSERT_TRUE(admin_.AbreServidor(ServicoDoTeste())) << admin_.Erro().toStdString();
        admin_.ExecutaForaDeTransacao(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base_));
        admin_.ExecutaForaDeTransacao(
            QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER libc LOCALE 'C.UTF-8'")
                .arg(base_));
        Banco b;
        ASSERT_TRUE(b.AbreServidor(ServicoDoTeste(), base_)) << b.Erro().toStdString();
        for (const QString& sql : InstrucoesServidor())
            b.ExecutaProprio(sql);
        b.ExecutaProprio(QStringLiteral("CREATE TABLE Nota (Numero INTEGER UNIQUE, Texto TEXT)"));
    }

    void TearDown() override
    {
        if (!base_.isEmpty())
            admin_.ExecutaForaDeTransacao(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base_));
    }

    // A window's connection, opened.
    void AbreJanela(Banco& b)
    {
        GuardaConexaoAoFechar(b);
        ASSERT_TRUE(b.AbreServidor(ServicoDoTeste(), base_)) << b.Erro().toStdString();
    }

    static qint64 Sessao(Banco& b) { return b.Inteiro(QStringLiteral("SELECT pg_backend_pid()")); }

    // Whether the server still has the session <pid> after giving it
    // time to end (a session ends a moment after its client leaves).
    bool SessaoExiste(qint64 pid)
    {
        for (int i = 0; i < 250; ++i) {
            if (!admin_.Existe(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid}))
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    Banco admin_;
    QString base_;
};

TEST_F(ConexaoGuardada, AJanelaSeguinteTomaASessaoComoNova)
{
    qint64 primeira = 0;
    {
        Banco janela;
        AbreJanela(janela);
        primeira = Sessao(janela);
        // What a window may change on its session.
        janela.ExecutaForaDeTransacao(DialetoDaConexao(janela).Ajuste(QStringLiteral("busy_timeout"), QStringLiteral("5")));
        ASSERT_EQ(janela.Valor(QStringLiteral("SELECT current_setting('lock_timeout')")).toString(), QStringLiteral("5ms"));
        janela.Escreve(QStringLiteral("INSERT INTO Nota (Numero, Texto) VALUES (?, ?)"), {1, QStringLiteral("um")});
    }
    Banco outra;
    AbreJanela(outra);
    EXPECT_EQ(Sessao(outra), primeira);
    EXPECT_EQ(outra.Valor(QStringLiteral("SELECT current_setting('lock_timeout')")).toString(), QStringLiteral("8s"));
    // Its reads still only read, its writes write.
    EXPECT_THROW(outra.Executa(QStringLiteral("DELETE FROM Nota")), ErroBanco);
    EXPECT_EQ(outra.Escreve(QStringLiteral("INSERT INTO Nota (Numero, Texto) VALUES (?, ?)"), {2, QStringLiteral("dois")}), 1);
    EXPECT_EQ(outra.Inteiro(QStringLiteral("SELECT count(*) FROM Nota")), 2);

    // A connection that is not a window's ends its session as it closes.
    Banco solta;
    ASSERT_TRUE(solta.AbreServidor(ServicoDoTeste(), base_));
    const qint64 dela = Sessao(solta);
    solta.Fecha();
    EXPECT_FALSE(SessaoExiste(dela));
    // Nor is a window's session of another thread kept.
    qint64 daLinha = 0;
    std::unique_ptr<QThread> linha(QThread::create([&] {
        Banco b;
        GuardaConexaoAoFechar(b);
        if (b.AbreServidor(ServicoDoTeste(), base_))
            daLinha = Sessao(b);
    }));
    linha->start();
    linha->wait();
    ASSERT_GT(daLinha, 0);
    EXPECT_FALSE(SessaoExiste(daLinha));
}

TEST_F(ConexaoGuardada, SessaoQueOServidorEncerrouDaLugarAUmaNova)
{
    qint64 primeira = 0;
    {
        Banco janela;
        AbreJanela(janela);
        primeira = Sessao(janela);
    }
    ASSERT_TRUE(admin_.Existe(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {primeira}));
    admin_.Valor(QStringLiteral("SELECT pg_terminate_backend(?)"), {primeira});
    ASSERT_FALSE(SessaoExiste(primeira));
    Banco outra;
    AbreJanela(outra);
    const qint64 nova = Sessao(outra);
    EXPECT_NE(nova, primeira);
    EXPECT_EQ(outra.Escreve(QStringLiteral("INSERT INTO Nota (Numero, Texto) VALUES (?, ?)"), {1, QStringLiteral("um")}), 1);
}

// A write repeated in a transaction runs on one prepared statement; a lone
// write that fails is rolled back whole and the connection goes on.
TEST_F(ConexaoGuardada, EscritasRepetidasNoServidor)
{
    Banco b;
    AbreJanela(b);
    {
        Transacao t(b);
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(t.banco().Escreve(QStringLiteral("INSERT INTO Nota (Numero, Texto) VALUES (?, ?)"),
                                        {i, QStringLiteral("linha %1").arg(i)}),
                      1);
        EXPECT_EQ(t.banco().Insere(QStringLiteral("INSERT INTO Nota (Numero, Texto) VALUES (?, ?) RETURNING Numero"),
                                   {6, QStringLiteral("seis")}),
                  6);
        t.Confirma();
    }
    EXPECT_EQ(b.Inteiro(QStringLiteral("SELECT count(*) FROM Nota")), 6);
    EXPECT_THROW(b.Escreve(QStringLiteral("INSERT INTO Nota (Numero, Texto) VALUES (?, ?)"), {3, QStringLiteral("de novo")}),
                 ErroBanco);
    EXPECT_FALSE(b.EmTransacao());
    EXPECT_EQ(b.Escreve(QStringLiteral("UPDATE Nota SET Texto = ? WHERE Numero >= ?"), {QStringLiteral("x"), 4}), 3);
    EXPECT_EQ(b.Inteiro(QStringLiteral("SELECT count(*) FROM Nota WHERE Texto = 'x'")), 3);
    // Another workstation's transaction sees what was written (committed).
    Banco outra;
    ASSERT_TRUE(outra.AbreServidor(ServicoDoTeste(), base_));
    EXPECT_EQ(outra.Inteiro(QStringLiteral("SELECT count(*) FROM Nota")), 6);
}

// A taken session is as a new one: nothing a window left on it reaches the
// next window (its settings, a temporary table, a prepared statement, a
// cursor, LISTEN, an advisory lock held for the session).
TEST_F(ConexaoGuardada, SessaoTomadaNaoTrazNadaDaJanelaAnterior)
{
    // What a new session holds, to compare with.
    Banco nova;
    ASSERT_TRUE(nova.AbreServidor(ServicoDoTeste(), base_));
    const QString estado = QStringLiteral(
        "SELECT current_setting('work_mem') || '|' || current_setting('search_path') || '|' || "
        "current_setting('statement_timeout') || '|' || current_setting('lock_timeout') || '|' || "
        "current_setting('default_transaction_read_only') || '|' || current_user || '|' || "
        "(SELECT count(*) FROM pg_prepared_statements WHERE from_sql AND name NOT LIKE 'qpsql%') || '|' || "
        "(SELECT count(*) FROM pg_cursors) || '|' || (SELECT count(*) FROM pg_listening_channels()) || '|' || "
        "(SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()) || '|' || "
        "(to_regclass('pg_temp.rascunho') IS NULL)");
    const QString comoNova = nova.Valor(estado).toString();
    nova.Fecha();

    qint64 primeira = 0;
    {
        Banco janela;
        AbreJanela(janela);
        primeira = Sessao(janela);
        for (const char* sql : {"SET work_mem = '7MB'", "SET search_path = pg_catalog", "SET statement_timeout = '1234'",
                                "CREATE TEMPORARY TABLE rascunho (n integer)", "PREPARE deixado AS SELECT 1",
                                "LISTEN canal_da_janela", "SELECT pg_advisory_lock(4242)",
                                "BEGIN; DECLARE cursor_deixado CURSOR WITH HOLD FOR SELECT 1; COMMIT"})
            janela.ExecutaProprio(QString::fromLatin1(sql));
        ASSERT_NE(janela.Valor(estado).toString(), comoNova);
    }
    Banco outra;
    AbreJanela(outra);
    ASSERT_EQ(Sessao(outra), primeira);
    EXPECT_EQ(outra.Valor(estado).toString(), comoNova);
    // The table the search path no longer hides is read as by a new window;
    // the lock is free for another desk.
    EXPECT_EQ(outra.Inteiro(QStringLiteral("SELECT count(*) FROM Nota")), 0);
    EXPECT_TRUE(admin_.Existe(QStringLiteral("SELECT 1 WHERE pg_try_advisory_lock(4242)")));
    admin_.Valor(QStringLiteral("SELECT pg_advisory_unlock(4242)"));

    // A session a window left inside a transaction of its own is not kept.
    qint64 emTransacao = 0;
    {
        Banco janela;
        AbreJanela(janela);
        emTransacao = Sessao(janela);
        ASSERT_NE(emTransacao, primeira);
        janela.ExecutaForaDeTransacao(QStringLiteral("BEGIN"));
    }
    EXPECT_FALSE(SessaoExiste(emTransacao));
}

// A statement, a save and a wait for another desk's lock longer than the
// watch's probe run to their end on a taken session as on a new one: the
// watch and the inquiry after a lost COMMIT reach the shop's server, not
// libpq's default place (made a place where no server is).
TEST_F(ConexaoGuardada, SessaoTomadaVaiAlemDaSonda)
{
    const QByteArray hostAntes = qgetenv("PGHOST");
    qputenv("PGHOST", QFile::encodeName(QDir::temp().filePath(QStringLiteral("sem-servidor-%1").arg(base_))));
    const auto volta = qScopeGuard([&] {
        if (hostAntes.isNull())
            qunsetenv("PGHOST");
        else
            qputenv("PGHOST", hostAntes);
    });
    // Every new row's COMMIT takes longer than a probe.
    Banco b;
    ASSERT_TRUE(b.AbreServidor(ServicoDoTeste(), base_));
    b.ExecutaProprio(QStringLiteral("CREATE FUNCTION confirma_devagar() RETURNS trigger LANGUAGE plpgsql AS "
                                    "$$ BEGIN PERFORM pg_sleep(%1); RETURN NULL; END $$")
                         .arg(double(EsperaSondaMs) / 1000 + 2));
    b.ExecutaProprio(QStringLiteral("CREATE CONSTRAINT TRIGGER devagar AFTER INSERT ON Nota DEFERRABLE INITIALLY "
                                    "DEFERRED FOR EACH ROW EXECUTE FUNCTION confirma_devagar()"));
    b.Fecha();
    qint64 primeira = 0;
    {
        Banco janela;
        AbreJanela(janela);
        primeira = Sessao(janela);
    }
    Banco janela;
    AbreJanela(janela);
    ASSERT_EQ(Sessao(janela), primeira);

    // A read.
    EXPECT_EQ(janela.Inteiro(QStringLiteral("SELECT 5 FROM pg_sleep(?)"), {double(EsperaSondaMs) / 1000 + 2}), 5);
    // A save whose COMMIT takes that long is told done, and is.
    {
        Transacao t(janela);
        janela.Escreve(QStringLiteral("INSERT INTO Nota (Numero, Texto) VALUES (?, ?)"), {1, QStringLiteral("um")});
        EXPECT_NO_THROW(t.Confirma());
    }
    EXPECT_EQ(Sessao(janela), primeira);
    // A save that waits for another desk's write transaction.
    std::promise<void> travou;
    std::thread outraMesa([&] {
        Banco mesa;
        if (!mesa.AbreServidor(ServicoDoTeste(), base_)) {
            travou.set_value();
            return;
        }
        Transacao t(mesa);
        travou.set_value();
        QThread::msleep(EsperaSondaMs + 3000);
        t.Confirma();
    });
    travou.get_future().wait();
    EXPECT_EQ(janela.Altera(QStringLiteral("UPDATE Nota SET Texto = ? WHERE Numero = ?"), {QStringLiteral("dois"), 1}), 1);
    outraMesa.join();
    EXPECT_EQ(Sessao(janela), primeira);
    Banco confere;
    ASSERT_TRUE(confere.AbreServidor(ServicoDoTeste(), base_));
    EXPECT_EQ(confere.Valor(QStringLiteral("SELECT Texto FROM Nota WHERE Numero = 1")).toString(), QStringLiteral("dois"));
}


// The watch's own connection to the server: opened beside the program's
// first session there, asked instead of a new connection each time; when
// someone ends it, a statement that outlasts a probe is not taken for a
// server gone (the server is asked as before) and the connection is opened
// again; it closes with the program's last session, so that nothing of the
// program is left on the server.
class VigiaPropria : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (ServicoDoTeste().isEmpty())
            GTEST_SKIP() << "only on a server";
        base_ = QStringLiteral("vigia_propria_%1").arg(QCoreApplication::applicationPid());
        ASSERT_TRUE(admin_.AbreServidor(ServicoDoTeste())) << admin_.Erro().toStdString();
        admin_.ExecutaForaDeTransacao(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base_));
        admin_.ExecutaForaDeTransacao(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(base_));
    }
    void TearDown() override
    {
        if (!base_.isEmpty())
            admin_.ExecutaForaDeTransacao(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base_));
    }

    static qint64 Sessao(Banco& b) { return b.Inteiro(QStringLiteral("SELECT pg_backend_pid()")); }

    // This program's sessions on the test's database.
    QList<qint64> Sessoes()
    {
        QList<qint64> r;
        admin_.PercorreInteiros(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = ? AND "
                                               "application_name = ? ORDER BY pid"),
                                {base_, NomeNoServidor()}, [&](qint64 p) { r << p; });
        return r;
    }

    // Whether <condicao> holds within a few seconds.
    static bool Espera(const std::function<bool()>& condicao)
    {
        for (int i = 0; i < 500; ++i) {
            if (condicao())
                return true;
            QThread::msleep(20);
        }
        return condicao();
    }

    Banco admin_;
    QString base_;
};

TEST_F(VigiaPropria, AbertaComASessaoRefeitaQuandoEncerradaFechadaComAUltima)
{
    const QString parametros = EstadoServidor::De(ServicoDoTeste(), base_)->parametros;
    {
        Banco b;
        ASSERT_TRUE(b.AbreServidor(ServicoDoTeste(), base_)) << b.Erro().toStdString();
        ASSERT_TRUE(Espera([&] { return SondaAberta(parametros); }));
        const qint64 sessao = Sessao(b);
        QList<qint64> sessoes = Sessoes();
        ASSERT_EQ(sessoes.size(), 2);
        sessoes.removeOne(sessao);
        const qint64 daVigia = sessoes.value(0);
        ASSERT_NE(daVigia, sessao);

        admin_.Valor(QStringLiteral("SELECT pg_terminate_backend(?)"), {daVigia});
        ASSERT_TRUE(Espera([&] { return !Sessoes().contains(daVigia); }));
        // Longer than the first probe and its wait: the probe finds the
        // watch's own connection gone and asks the server anew.
        const double demora = double(PrimeiraSondaMs + PrazoRespostaMs + EsperaSondaMs) / 1000 + 0.5;
        EXPECT_EQ(b.Inteiro(QStringLiteral("SELECT 7 FROM pg_sleep(?)"), {demora}), 7);
        EXPECT_EQ(Sessao(b), sessao);
        EXPECT_TRUE(Espera([&] { return SondaAberta(parametros) && Sessoes().size() == 2; }));
        EXPECT_FALSE(Sessoes().contains(daVigia));
    }
    EXPECT_TRUE(Espera([&] { return Sessoes().isEmpty(); })) << Sessoes().size();
    EXPECT_FALSE(SondaAberta(parametros));
}

} // namespace

} // namespace nucleo
