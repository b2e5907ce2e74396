// Window connections to the server keep their session for the next window
// (ConexaoGuardada.h), and the server's writes run on kept statements. Only
// the server's pass runs these: on the file nothing is kept.

#include "nucleo/Banco.h"
#include "nucleo/ConexaoGuardada.h"
#include "nucleo/Dialeto.h"
#include "nucleo/DialetoBanco.h"

#include <QCoreApplication>
#include <QThread>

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
        admin_.ExecutaProprio(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base_));
        admin_.ExecutaProprio(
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
            admin_.ExecutaProprio(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base_));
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
        janela.ExecutaProprio(DialetoDaConexao(janela).Ajuste(QStringLiteral("busy_timeout"), QStringLiteral("5")));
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

} // namespace

} // namespace nucleo
