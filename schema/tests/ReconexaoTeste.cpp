// A connection that goes away and comes back, on the engine of the run: the
// server closing this connection (as a restart does: its backend ended from
// another connection), or the shared file's folder gone (a share that left
// the network) and back. The statement that failed says why in Portuguese
// and is never run again by itself; the next one opens the connection again
// the way it was opened; a transaction never goes on in another connection.

#include "nucleo/Banco.h"
#include "nucleo/TextosConexao.h"
#include "schema/AtualizaBanco.h"
#include "schema/testes/BancoServidor.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <unistd.h>
#include "schema/EspacoNomes.h"

namespace schema {

namespace {

class Reconexao : public ::testing::Test {
protected:
    QTemporaryDir raiz;
    QString base; // the test's database on the run's server
    Banco banco;

    bool NoServidor() const { return !ServicoDeTeste().isEmpty(); }
    QString Loja() const { return raiz.filePath(QStringLiteral("loja")); }

    void SetUp() override
    {
        ASSERT_TRUE(raiz.isValid());
        ASSERT_TRUE(QDir().mkpath(Loja()));
        if (NoServidor()) {
            base = QStringLiteral("r_%1").arg(QCoreApplication::applicationPid());
            ASSERT_TRUE(BaseVaziaDeTeste(base));
            DefineServidorBanco(ServicoDeTeste(), base);
        } else {
            Banco novo;
            ASSERT_TRUE(novo.Cria(QDir(Loja()).filePath(QString::fromLatin1(Banco::NomeArquivo))));
        }
        ASSERT_TRUE(banco.Abre(Loja())) << banco.Erro().toStdString();
        if (!NoServidor())
            CriaTabelasBase(banco);
        AtualizaBanco(banco);
    }

    void TearDown() override
    {
        banco.Fecha();
        if (NoServidor()) {
            DefineServidorBanco({});
            ApagaBaseDeTeste(base);
        }
    }

    // A save of one contact, as a data class saves: one write transaction.
    void Grava(const QString& nome)
    {
        Transacao t(banco);
        banco.Altera(QStringLiteral("INSERT INTO Contato (Nome) VALUES (?)"), {nome});
        t.Confirma();
    }
    // The failure of <acao>, or none when it succeeded.
    template <class F>
    static std::optional<ErroBanco> ErroDe(F acao)
    {
        try {
            acao();
        } catch (const ErroBanco& e) {
            return e;
        }
        return std::nullopt;
    }
    // The text of the failure of <acao>, or empty when it succeeded.
    template <class F>
    static QString Falha(F acao)
    {
        const std::optional<ErroBanco> e = ErroDe(acao);
        return e ? e->Texto() : QString();
    }

    // The server's process of this connection, read while it works.
    qint64 Processo() { return banco.Inteiro(QStringLiteral("SELECT pg_backend_pid()")); }

    // The server ends the connection's process (a restart does the same to
    // every connection), from a connection of its own.
    static void EncerraNoServidor(qint64 processo)
    {
        Banco admin;
        ASSERT_TRUE(admin.AbreServidor(ServicoDeTeste()));
        EXPECT_TRUE(admin.Valor(QStringLiteral("SELECT pg_terminate_backend(?)"), {processo}).toBool());
        // Ended: gone from the server's list.
        for (int i = 0; i < 100 && admin.Existe(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {processo});
             ++i)
            QThread::msleep(20);
    }
    // The server refuses (or takes again) new connections to the test's
    // database: a server still away.
    void RecusaConexoes(bool recusa)
    {
        Banco admin;
        ASSERT_TRUE(admin.AbreServidor(ServicoDeTeste()));
        admin.ExecutaForaDeTransacao(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                                 .arg(base, recusa ? QStringLiteral("false") : QStringLiteral("true")));
    }
    void PastaSai() { ASSERT_TRUE(QDir().rename(Loja(), raiz.filePath(QStringLiteral("fora")))); }
    void PastaVolta() { ASSERT_TRUE(QDir().rename(raiz.filePath(QStringLiteral("fora")), Loja())); }

    QStringList Contatos()
    {
        QStringList r;
        banco.PercorreTextos(QStringLiteral("SELECT rowid, Nome FROM Contato ORDER BY rowid"), {},
                             [&r](qint64, const QString& nome) {
                                 r << nome;
                                 return true;
                             });
        return r;
    }
};

// Portuguese, and none of libpq's or the engine's English.
void EmPortugues(const QString& texto)
{
    EXPECT_FALSE(texto.isEmpty());
    for (const char* ingles : {"server", "connection", "closed", "terminat", "unable", "open database", "no such"})
        EXPECT_FALSE(texto.contains(QString::fromLatin1(ingles), Qt::CaseInsensitive)) << texto.toStdString();
}

} // namespace

TEST_F(Reconexao, GravacaoQueFalhaDizPorQueEAProximaGrava)
{
    Grava(QStringLiteral("antes"));
    // A search kept prepared before the loss works after it too.
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM Contato")), 1);

    if (NoServidor()) {
        // The server ends the session and takes no new one yet (a restart
        // under way). Whether the save's own statement finds the session
        // gone or the connection saw the server's farewell before it and
        // was refused a new session, the save fails and says so. (A server
        // that takes new sessions again has the save made on a new one.)
        RecusaConexoes(true);
        EncerraNoServidor(Processo());
        const QString texto = Falha([&] { Grava(QStringLiteral("perdida")); });
        EmPortugues(texto);
        EXPECT_TRUE(texto.startsWith(QStringLiteral("A conexão com o servidor de banco de dados foi perdida.")))
            << texto.toStdString();
        // Still refused: each save says so, none is kept for later.
        const QString ausente = Falha([&] { Grava(QStringLiteral("com o servidor fora")); });
        EmPortugues(ausente);
        EXPECT_TRUE(ausente.startsWith(QStringLiteral("A conexão com o servidor de banco de dados foi perdida.")));
        EXPECT_TRUE(banco.Aberto()); // the program keeps trying
        RecusaConexoes(false);
    } else {
        // From the first failure on, the share is said to be away.
        PastaSai();
        const QString primeira = Falha([&] { Grava(QStringLiteral("perdida")); });
        EXPECT_EQ(primeira, TextoArquivoInacessivel());
        const QString ausente = Falha([&] { Grava(QStringLiteral("com a pasta fora")); });
        EXPECT_EQ(ausente, TextoArquivoInacessivel());
        EXPECT_TRUE(banco.Aberto());
        PastaVolta();
    }

    EXPECT_EQ(Falha([&] { Grava(QStringLiteral("depois")); }), QString());
    EXPECT_EQ(Contatos(), (QStringList{"antes", "depois"}));
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM Contato")), 2);
}

// A read fails once and the next opens the connection again; the kept
// statements of the old connection are not used.
TEST_F(Reconexao, LeituraQueFalhaEAProximaLe)
{
    Grava(QStringLiteral("um"));
    EXPECT_EQ(Contatos(), QStringList{"um"});
    if (NoServidor()) {
        // Refused a new session, as above: the read fails whichever step
        // finds the session gone.
        RecusaConexoes(true);
        EncerraNoServidor(Processo());
        EmPortugues(Falha([&] { Contatos(); }));
        RecusaConexoes(false);
    } else {
        // The file's open handle reads on; a write finds the folder gone.
        PastaSai();
        EXPECT_EQ(Falha([&] { Grava(QStringLiteral("perdida")); }), TextoArquivoInacessivel());
        PastaVolta();
    }
    EXPECT_EQ(Contatos(), QStringList{"um"});
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT Nome FROM Contato")).toString(), QStringLiteral("um"));
}

// Lost in the middle of a transaction: every later statement of it fails
// (none goes to a new connection and is kept half), and after it the next
// save works.
TEST_F(Reconexao, TransacaoPerdidaNaoContinuaEmOutraConexao)
{
    if (!NoServidor())
        GTEST_SKIP() << "the server's connection; the file's is GravacaoQueFalhaDizPorQueEAProximaGrava";
    const qint64 processo = Processo();
    {
        Transacao t(banco);
        banco.Altera(QStringLiteral("INSERT INTO Contato (Nome) VALUES ('metade 1')"));
        EncerraNoServidor(processo);
        EmPortugues(Falha([&] { banco.Grava(QStringLiteral("INSERT INTO Contato (Nome) VALUES ('metade 2')")); }));
        EmPortugues(Falha([&] { banco.Grava(QStringLiteral("INSERT INTO Contato (Nome) VALUES ('metade 3')")); }));
        EmPortugues(Falha([&] { t.Confirma(); }));
    }
    Grava(QStringLiteral("inteira"));
    EXPECT_EQ(Contatos(), QStringList{"inteira"});
    EXPECT_NE(Processo(), processo);
}

// The server stopped in the middle of a save (its processes ended, no new
// connection taken, as a stop does): the save says the connection was lost
// and that nothing of it was written, never that the server did not
// finish the operation; and nothing was written.
TEST_F(Reconexao, ServidorParadoNoMeioDaGravacaoDizQueNadaFoiGravado)
{
    if (!NoServidor())
        GTEST_SKIP() << "the server's connection; the file's is GravacaoQueFalhaDizPorQueEAProximaGrava";
    {
        Transacao t(banco);
        banco.Altera(QStringLiteral("INSERT INTO Contato (Nome) VALUES ('metade 1')"));
        RecusaConexoes(true);
        EncerraNoServidor(Processo());
        const QString texto = Falha([&] { banco.Altera(QStringLiteral("INSERT INTO Contato (Nome) VALUES ('metade 2')")); });
        EXPECT_EQ(texto, TextoGravacaoPerdida());
        EXPECT_FALSE(Falha([&] { t.Confirma(); }).isEmpty());
    }
    // A save of its own transaction, with the server still away, says so.
    const QString fora = Falha([&] { Grava(QStringLiteral("fora")); });
    EXPECT_TRUE(fora.startsWith(QStringLiteral("A conexão com o servidor de banco de dados foi perdida.")))
        << fora.toStdString();
    EXPECT_FALSE(fora.contains(QStringLiteral("não concluiu a operação"))) << fora.toStdString();
    RecusaConexoes(false);
    EXPECT_EQ(Contatos(), QStringList());
}

// The connection found lost by a read, the server then refusing the desk:
// the save that follows fails before it begins, and its message says that
// nothing of it was written, and why the server did not take the desk. A
// save lost at its confirmation, and the file's failures, keep their texts.
TEST_F(Reconexao, GravacaoQueNaoComecaDizQueNadaFoiGravadoEPorque)
{
    if (!NoServidor()) {
        PastaSai();
        const std::optional<ErroBanco> arquivo = ErroDe([&] { Grava(QStringLiteral("fora")); });
        PastaVolta();
        ASSERT_TRUE(arquivo);
        EXPECT_EQ(TextoDaGravacao(*arquivo), TextoArquivoInacessivel());
        return;
    }
    RecusaConexoes(true);
    EncerraNoServidor(Processo());
    EmPortugues(Falha([&] { Contatos(); }));
    const std::optional<ErroBanco> erro = ErroDe([&] { Grava(QStringLiteral("fora")); });
    RecusaConexoes(false);
    ASSERT_TRUE(erro);
    const QString texto = TextoDaGravacao(*erro);
    EmPortugues(texto);
    EXPECT_TRUE(texto.startsWith(TextoGravacaoPerdida())) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("não está aceitando conexões"))) << texto.toStdString();
    EXPECT_EQ(TextoDaGravacao(ErroBanco(TextoConexaoPerdida(), erro->Numero())), TextoGravacaoPerdida());
    EXPECT_EQ(TextoDaGravacao(ErroBanco(TextoDesfechoIncerto(), erro->Numero())), TextoDesfechoIncerto());
    EXPECT_EQ(Contatos(), QStringList());
}

// The share as a mount that goes away under the open connection (a bind
// mount of the shop's folder, unmounted and mounted again): the first
// save already says the share is away, nothing is written to the folder
// the mount point shows meanwhile, and once it is back the next save goes
// to the shop's file. Only where the test may mount (as root).
TEST_F(Reconexao, MontagemQueSaiEVolta)
{
    if (NoServidor())
        GTEST_SKIP() << "the shared file's mount; the server's connection is GravacaoQueFalhaDizPorQueEAProximaGrava";
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting needs root";
    const QString ponto = raiz.filePath(QStringLiteral("montagem"));
    ASSERT_TRUE(QDir().mkpath(ponto));
    const auto monta = [&] {
        return QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), Loja(), ponto}) == 0;
    };
    const auto desmonta = [&] {
        return QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), ponto}) == 0;
    };
    if (!monta())
        GTEST_SKIP() << "this machine does not let the test mount";
    struct Desmonta {
        std::function<bool()> f;
        bool montado = true;
        ~Desmonta()
        {
            if (montado)
                f();
        }
    } guarda{desmonta};
    Banco mesa;
    ASSERT_TRUE(mesa.Abre(ponto)) << mesa.Erro().toStdString();
    const auto grava = [&mesa](const QString& nome) {
        Transacao t(mesa);
        mesa.Altera(QStringLiteral("INSERT INTO Contato (Nome) VALUES (?)"), {nome});
        t.Confirma();
    };
    grava(QStringLiteral("antes"));
    ASSERT_TRUE(desmonta());
    guarda.montado = false;
    EXPECT_EQ(Falha([&] { grava(QStringLiteral("perdida")); }), TextoArquivoInacessivel());
    EXPECT_EQ(Falha([&] { grava(QStringLiteral("com a montagem fora")); }), TextoArquivoInacessivel());
    EXPECT_TRUE(QDir(ponto).entryList(QDir::Files | QDir::Hidden).isEmpty()); // nothing made in the empty mount point
    ASSERT_TRUE(monta());
    guarda.montado = true;
    EXPECT_EQ(Falha([&] { grava(QStringLiteral("depois")); }), QString());
    mesa.Fecha();
    EXPECT_EQ(Contatos(), (QStringList{"antes", "depois"}));
}

} // namespace schema
