// A server reached over the network that goes off it without being stopped
// (a proxy of the test that stops forwarding and closes nothing): the
// statement waiting on it returns in seconds, in Portuguese, and nothing
// is left half written; a save whose answer was lost is asked about on a
// new connection, so it is told done only when it was done, once. And the
// reasons of a failed connection: nothing listening is not "no answer".
#include "nucleo/Banco.h"
#include "nucleo/TextosConexao.h"
#include "schema/AtualizaBanco.h"
#include "schema/testes/BancoServidor.h"
#include "schema/testes/ProxyServidor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "schema/EspacoNomes.h"

namespace schema {

namespace {

// Well within what a desk waits for: a probe after three seconds, two for
// the server's answer, five for a new connection.
constexpr qint64 LimiteMs = 15000;

template <class F>
QString Falha(F acao)
{
    try {
        acao();
    } catch (const ErroBanco& e) {
        return e.Texto();
    }
    return {};
}

void Grava(Banco& banco, const QString& nome)
{
    Transacao t(banco);
    banco.Altera(QStringLiteral("INSERT INTO Contato (Nome) VALUES (?)"), {nome});
    t.Confirma();
}

class ServidorFora : public ::testing::Test {
protected:
    QString base;
    ProxyServidor proxy;
    Banco banco; // the desk, through the proxy

    void SetUp() override
    {
        if (ServicoDeTeste().isEmpty())
            GTEST_SKIP() << "a server reached over TCP; the shared file's share going away is Reconexao's";
        base = QStringLiteral("sf_%1").arg(QCoreApplication::applicationPid());
        ASSERT_TRUE(BaseVaziaDeTeste(base));
        {
            Banco b;
            ASSERT_TRUE(b.AbreServidor(ServicoDeTeste(), base));
            AtualizaBanco(b);
        }
        ASSERT_TRUE(proxy.Inicia());
        ASSERT_TRUE(banco.AbreServidor(QString::fromLatin1(ProxyServidor::Servico), base)) << banco.Erro().toStdString();
    }
    void TearDown() override
    {
        banco.Fecha();
        if (!base.isEmpty())
            ApagaBaseDeTeste(base);
    }

    // What the server holds, read on a connection of its own.
    QStringList Contatos()
    {
        Banco direto;
        EXPECT_TRUE(direto.AbreServidor(ServicoDeTeste(), base));
        QStringList r;
        direto.PercorreTextos(QStringLiteral("SELECT rowid, Nome FROM Contato ORDER BY rowid"), {},
                              [&r](qint64, const QString& nome) {
                                  r << nome;
                                  return true;
                              });
        return r;
    }
};

} // namespace

TEST_F(ServidorFora, GravacaoComOServidorForaDaRedeVoltaEmSegundos)
{
    Grava(banco, QStringLiteral("antes"));
    QElapsedTimer tempo;
    {
        Transacao t(banco);
        banco.Altera(QStringLiteral("INSERT INTO Contato (Nome) VALUES ('metade 1')"));
        proxy.Poe(ProxyServidor::Modo::Mudo);
        tempo.start();
        const QString texto = Falha([&] { banco.Altera(QStringLiteral("INSERT INTO Contato (Nome) VALUES ('metade 2')")); });
        EXPECT_LT(tempo.elapsed(), LimiteMs);
        // Lost in the middle of a save: nothing of it was written.
        EXPECT_EQ(texto, TextoGravacaoPerdida());
        EXPECT_TRUE(Falha([&] { t.Confirma(); }).startsWith(QStringLiteral("A conexão com o servidor")));
    }
    // Still away: the next save says so in seconds, with the reason.
    tempo.restart();
    const QString fora = Falha([&] { Grava(banco, QStringLiteral("com o servidor fora")); });
    EXPECT_LT(tempo.elapsed(), LimiteMs);
    EXPECT_EQ(fora, QStringLiteral("A conexão com o servidor de banco de dados foi perdida. Não foi possível conectar "
                                   "ao servidor de banco de dados: o servidor não respondeu (verifique se ele está "
                                   "ligado e na rede)."));
    // Back on the network: the held messages reach the server, whose
    // session then ends with nothing of it kept; the next save is done.
    proxy.Poe(ProxyServidor::Modo::Encaminha);
    EXPECT_EQ(Falha([&] { Grava(banco, QStringLiteral("depois")); }), QString());
    EXPECT_EQ(Contatos(), (QStringList{"antes", "depois"}));
}

// The COMMIT reached the server, its answer did not: a new connection asks
// the server, and the save is told done (it was), once.
TEST_F(ServidorFora, ConfirmacaoSemRespostaEPerguntadaAoServidor)
{
    Transacao t(banco);
    banco.Altera(QStringLiteral("INSERT INTO Contato (Nome) VALUES ('confirmada')"));
    proxy.PoeApos("COMMIT", ProxyServidor::Modo::Surdo, 6000);
    QElapsedTimer tempo;
    tempo.start();
    EXPECT_EQ(Falha([&] { t.Confirma(); }), QString());
    EXPECT_LT(tempo.elapsed(), 2 * LimiteMs);
    EXPECT_EQ(Contatos(), QStringList{"confirmada"});
    // The desk goes on on a new connection.
    EXPECT_EQ(Falha([&] { Grava(banco, QStringLiteral("depois")); }), QString());
    EXPECT_EQ(Contatos(), (QStringList{"confirmada", "depois"}));
}

// A search while the server is away returns in seconds too.
TEST_F(ServidorFora, LeituraComOServidorForaDaRedeVoltaEmSegundos)
{
    Grava(banco, QStringLiteral("um"));
    proxy.Poe(ProxyServidor::Modo::Mudo);
    QElapsedTimer tempo;
    tempo.start();
    const QString texto = Falha([&] { banco.Inteiro(QStringLiteral("SELECT count(*) FROM Contato WHERE Nome <> ?"), {QStringLiteral("x")}); });
    EXPECT_LT(tempo.elapsed(), LimiteMs);
    EXPECT_EQ(texto, TextoConexaoPerdida());
    proxy.Poe(ProxyServidor::Modo::Encaminha);
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM Contato")), 1);
}

// Opening a connection: a server that does not answer, and a port where
// nothing listens, are told apart.
TEST_F(ServidorFora, MotivosDaConexaoQueFalha)
{
    Banco outro;
    proxy.Poe(ProxyServidor::Modo::Mudo);
    QElapsedTimer tempo;
    tempo.start();
    EXPECT_FALSE(outro.AbreServidor(QString::fromLatin1(ProxyServidor::Servico), base));
    EXPECT_LT(tempo.elapsed(), LimiteMs);
    EXPECT_EQ(outro.Erro(), QStringLiteral("Não foi possível conectar ao servidor de banco de dados: o servidor não "
                                           "respondeu (verifique se ele está ligado e na rede)."));
    proxy.Poe(ProxyServidor::Modo::Encaminha);
}

} // namespace schema
