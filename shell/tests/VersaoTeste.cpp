/*
 * Tests the search for a new version: comparing version texts, building the update address,
 * downloading the version file and offering the update. A small HTTP server lives in the test's
 * own thread, so it answers only while the download under test lets events run. Most tests write a
 * local Versao.txt, set a reply and check two results: whether the notice was loaded and what
 * Ver.txt holds. A failed download must leave Ver.txt as it was.
 */
#include "shell/AvisoPrincipal.h"
#include "shell/Versao.h"
#include "platform/Janelas.h"
#include "platform/testes/PastaTeste.h"
#include "platform/testes/ServicosTeste.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

// A small web server on 127.0.0.1 that answers every request with one fixed
// reply (or never answers, to test the time-out).
class ServidorLocal : public QObject {
public:
    // The whole reply, status line and headers included, sent byte for byte.
    QByteArray resposta;
    // When set, requests are still counted but the connection stays open without a reply.
    bool mudo = false;
    int pedidos = 0;
    QByteArray ultimoCaminho;

    ServidorLocal()
    {
        // Port 0 lets the system pick a free one, so runs side by side do not collide; Endereco
        // asks for the number afterwards.
        servidor_.listen(QHostAddress::LocalHost, 0);
        connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // A request may arrive in pieces, so it is gathered for each socket until the
                    // blank line that ends the headers.
                    lido_[s] += s->readAll();
                    if (!lido_[s].contains("\r\n\r\n"))
                        return;
                    ++pedidos;
                    // The request line reads like "GET /path HTTP/1.1", so the second part between
                    // spaces is the path.
                    ultimoCaminho = lido_[s].split(' ').value(1);
                    if (mudo)
                        return;
                    s->write(resposta);
                    // Qt sends what is still waiting to be written before it closes, so the reply
                    // is not cut.
                    s->disconnectFromHost();
                });
            }
        });
    }
    QUrl Endereco(const QString& caminho = "/UpdateNorvat/Versao.txt") const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(servidor_.serverPort()).arg(caminho));
    }
    // Content-Length is taken from the body, so the client can tell a complete reply from a broken
    // one.
    void Responde(int situacao, const QByteArray& corpo)
    {
        resposta = "HTTP/1.1 " + QByteArray::number(situacao) + " X\r\nContent-Length: "
            + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo;
    }

private:
    QTcpServer servidor_;
    QHash<QTcpSocket*, QByteArray> lido_;
};

struct VersaoTeste : ::testing::Test {
    Sessao sessao;
    PastaTeste pasta;
    ServicosTeste servicos;
    ServidorLocal web;

    void TearDown() override
    {
        Janelas::DescarregaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Runs one complete check and returns whether the notice came up. The earlier notice is
    // unloaded first; otherwise it would still count as loaded and hide a wrong result.
    bool Verifica(const QByteArray& local, int situacao, const QByteArray& corpo)
    {
        Janelas::DescarregaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pasta.Escreve("Versao.txt", local);
        web.Responde(situacao, corpo);
        const bool mostrou = VerificaVersaoEm(sessao, web.Endereco(), pasta.Caminho());
        EXPECT_EQ(mostrou, Carregada<AvisoPrincipal>());
        return mostrou;
    }
};

TEST(ComparaVersao, ComoTexto)
{
    struct Caso { const char* local; const char* servidor; bool nova; };
    // Versions are compared character by character, not number by number: "3.10" is not newer than
    // "3.9" because '1' sorts before '9'. A text that continues the other is newer, and case
    // counts, as 'A' sorts before 'a'.
    const Caso casos[] = {
        {"3.00.0001", "3.00.0001", false}, {"3.00.0001", "3.00.0002", true}, {"3.9", "3.10", false},
        {"3.10", "3.9", true},             {"3.0", "3.0.1", true},           {"3.0.1", "3.0", false},
        {"3.0.1", "", false},              {"", "3.0.1", true},              {"3.0.A", "3.0.a", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(VersaoMaisNova(c.local, c.servidor), c.nova) << c.local << " / " << c.servidor;
}

TEST(ComparaVersao, EnderecoDoServidor)
{
    struct Caso { const char* configurado; const char* endereco; };
    // A bare host gets https, a final slash is not doubled, and a port or folder is kept. Blank
    // settings and schemes other than https give an empty address.
    const Caso casos[] = {
        {"", ""},
        {"   ", ""},
        {"atualiza.norvat.com.br", "https://atualiza.norvat.com.br/UpdateNorvat/Versao.txt"},
        {"https://atualiza.norvat.com.br/", "https://atualiza.norvat.com.br/UpdateNorvat/Versao.txt"},
        {"https://h.example:8443/loja", "https://h.example:8443/loja/UpdateNorvat/Versao.txt"},
        {"http://atualiza.norvat.com.br", ""},
        {"ftp://atualiza.norvat.com.br", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(EnderecoVersao(c.configurado).toString(), QString::fromLatin1(c.endereco)) << c.configurado;
}

TEST_F(VersaoTeste, NovaVersaoMostraOAviso)
{
    EXPECT_FALSE(Verifica("3.00.0001\r\n", 200, "3.00.0001\r\n"));
    EXPECT_EQ(web.ultimoCaminho, "/UpdateNorvat/Versao.txt");
    // Ver.txt keeps the bytes as they came, line end included; trimming happens only for the
    // comparison.
    EXPECT_EQ(pasta.Le("Ver.txt"), "3.00.0001\r\n");
    // Spaces around both versions are ignored and only the first line counts, so the notes below
    // it do no harm.
    EXPECT_TRUE(Verifica(" 3.00.0001 \n", 200, "  3.00.0002  \r\nnotas da versão\r\n"));
    AvisoPrincipal* aviso = Janela<AvisoPrincipal>(sessao);
    // isHidden tells whether the control itself was hidden; isVisible would also depend on its
    // window being on the screen.
    EXPECT_FALSE(aviso->Label1[AvisoPrincipal::Rotulos::TextoAviso]->isHidden());
    EXPECT_EQ(aviso->Label1[AvisoPrincipal::Rotulos::TextoAviso]->text(), "Atualização disponível ");
    EXPECT_FALSE(aviso->Botao->isHidden());
    EXPECT_EQ(aviso->windowTitle(), "Aviso");
    EXPECT_FALSE(Verifica("3.9", 200, "3.10"));
    // An empty or blank first line is no version.
    EXPECT_FALSE(Verifica("3.0.1", 200, ""));
    EXPECT_FALSE(Verifica("3.0.1", 200, "   \r\n4.0\r\n"));
}

TEST_F(VersaoTeste, DownloadQueFalhaNaoEVersao)
{
    pasta.Escreve("Ver.txt", "antigo");
    // An error page is never read as a version, and Ver.txt stays as it was.
    for (int situacao : {404, 500, 302, 199}) {
        // The page would pass for a newer version if it were read, since '<' sorts after '3' in a
        // text comparison.
        EXPECT_FALSE(Verifica("3.0.1", situacao, "<!DOCTYPE html><html>9.9</html>")) << situacao;
        EXPECT_EQ(pasta.Le("Ver.txt"), "antigo");
    }
    // The server still gives the last reply of the loop, status 199, so the download itself must
    // report failure too.
    EXPECT_FALSE(Baixa_Versao(pasta.Arquivo("Ver.txt"), web.Endereco()));
    // Nobody listening.
    EXPECT_FALSE(Baixa_Versao(pasta.Arquivo("Ver.txt"), QUrl("http://127.0.0.1:1/UpdateNorvat/Versao.txt")));
    // A server that never answers: the time-out ends the download.
    web.mudo = true;
    // The short limit keeps the test quick.
    EXPECT_FALSE(Baixa_Versao(pasta.Arquivo("Ver.txt"), web.Endereco(), 300));
    EXPECT_EQ(pasta.Le("Ver.txt"), "antigo");
    web.mudo = false;
    web.Responde(200, "4.0");
    EXPECT_TRUE(Baixa_Versao(pasta.Arquivo("Ver.txt"), web.Endereco()));
    EXPECT_EQ(pasta.Le("Ver.txt"), "4.0");
    // None of the failures above may bother the user with a message.
    EXPECT_TRUE(servicos.mensagens.empty());
}

TEST_F(VersaoTeste, DownloadPassaDeUmMegaFalha)
{
    pasta.Escreve("Ver.txt", "antigo");
    // One byte over the limit: the download fails as a whole, and no shortened file replaces the
    // old one.
    web.Responde(200, QByteArray(LimiteVersao + 1, 'x'));
    EXPECT_FALSE(Baixa_Versao(pasta.Arquivo("Ver.txt"), web.Endereco()));
    EXPECT_EQ(pasta.Le("Ver.txt"), "antigo");
    // Exactly the limit still passes.
    web.Responde(200, QByteArray(LimiteVersao, 'y'));
    EXPECT_TRUE(Baixa_Versao(pasta.Arquivo("Ver.txt"), web.Endereco()));
    EXPECT_EQ(pasta.Le("Ver.txt").size(), LimiteVersao);
}

TEST_F(VersaoTeste, SemVersaoLocalNaoBaixa)
{
    web.Responde(200, "9.0");
    // Tried first with no Versao.txt and then with an empty one. The server offers 9.0, so the
    // count of 0 requests proves that the check stops before any download.
    EXPECT_FALSE(VerificaVersaoEm(sessao, web.Endereco(), pasta.Caminho()));
    pasta.Escreve("Versao.txt", "");
    EXPECT_FALSE(VerificaVersaoEm(sessao, web.Endereco(), pasta.Caminho()));
    EXPECT_EQ(web.pedidos, 0);
    EXPECT_FALSE(Carregada<AvisoPrincipal>());
}

TEST_F(VersaoTeste, AtualizarFechaEIniciaOAtualizador)
{
    ASSERT_TRUE(Verifica("1.0", 200, "2.0"));
    AvisoPrincipal* aviso = Janela<AvisoPrincipal>(sessao);
    // Answers the question in advance. With "no", neither the updater nor the closing may happen.
    servicos.respostas = {Resposta::Nao};
    aviso->Atualizar();
    ASSERT_EQ(servicos.Textos(), QStringList{"O programa será fechado,continuar ?"});
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Informacao);
    EXPECT_EQ(servicos.mensagens[0].botoes, Botoes::SimNao);
    EXPECT_TRUE(servicos.programas.isEmpty());
    EXPECT_EQ(servicos.encerramentos, 0);
    servicos.respostas = {Resposta::Sim};
    aviso->Atualizar();
    // The earlier refusal added nothing, so one program and one closing both come from the second
    // answer.
    EXPECT_EQ(servicos.programas, QStringList{"Atualizacao"});
    EXPECT_EQ(servicos.encerramentos, 1);
    aviso->Command1_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Carregada<AvisoPrincipal>());
}

} // namespace

} // namespace shell
