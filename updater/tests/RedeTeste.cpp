// The production network service against a small web server on 127.0.0.1
// inside the test: answers, refusals, limits and time-outs.
#include "updater/Rede.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// Answers each request with the bytes in <resposta>, then closes; with
// <mudo> it reads the request and never answers.
class ServidorWeb : public QObject {
public:
    QByteArray resposta;
    bool mudo = false;

    ServidorWeb()
    {
        EXPECT_TRUE(servidor_.listen(QHostAddress::LocalHost, 0));
        connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    pedido_ += s->readAll();
                    if (mudo || !pedido_.contains("\r\n\r\n"))
                        return;
                    s->write(resposta);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QUrl Endereco() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/UpdateNorvat/UpdateNorvat").arg(servidor_.serverPort())); }
    // A reply with its length, or without one (the body ends when the
    // connection closes).
    void Responde(int situacao, const QByteArray& corpo, bool comTamanho = true)
    {
        resposta = "HTTP/1.1 " + QByteArray::number(situacao) + " X\r\n";
        if (comTamanho)
            resposta += "Content-Length: " + QByteArray::number(corpo.size()) + "\r\n";
        resposta += "Connection: close\r\n\r\n" + corpo;
    }

private:
    QTcpServer servidor_;
    QByteArray pedido_;
};

struct Recebido {
    QByteArray dados;
    bool aceita = true;
    Rede::Recebe Funcao()
    {
        return [this](const QByteArray& parte) {
            dados += parte;
            return aceita;
        };
    }
};

} // namespace

TEST(RedeTeste, RespostasDoServidor)
{
    const QByteArray corpo(3000, 'x');
    struct Caso {
        const char* nome;
        int situacao;
        bool comTamanho;
        qint64 limite;
        Baixa esperado;
    };
    const Caso casos[] = {
        {"aceita", 200, true, 3000, Baixa::Ok},
        {"aceita sem tamanho", 200, false, 3000, Baixa::Ok},
        {"não encontrado", 404, true, 1 << 20, Baixa::Recusada},
        {"erro do servidor", 500, true, 1 << 20, Baixa::Recusada},
        {"redirecionamento sem destino", 302, true, 1 << 20, Baixa::Recusada},
        {"maior que o limite", 200, true, 2999, Baixa::Excedeu},
        {"maior que o limite sem tamanho", 200, false, 2999, Baixa::Excedeu},
    };
    for (const Caso& c : casos) {
        ServidorWeb web;
        web.Responde(c.situacao, corpo, c.comTamanho);
        Recebido recebido;
        EXPECT_EQ(RedeQt(5000).Busca(web.Endereco(), c.limite, recebido.Funcao()), c.esperado) << c.nome;
        // Only a whole, accepted answer reaches the receiver in full; refused
        // answers hand over nothing at all.
        if (c.esperado == Baixa::Ok) {
            EXPECT_EQ(recebido.dados, corpo) << c.nome;
        }
        if (c.esperado == Baixa::Recusada) {
            EXPECT_TRUE(recebido.dados.isEmpty()) << c.nome;
        }
        EXPECT_LE(recebido.dados.size(), c.limite) << c.nome;
    }
}

TEST(RedeTeste, RespostaCortadaFalha)
{
    ServidorWeb web;
    web.Responde(200, QByteArray(3000, 'x'));
    web.resposta.chop(1000); // the connection closes before the announced length
    Recebido recebido;
    EXPECT_EQ(RedeQt(5000).Busca(web.Endereco(), 1 << 20, recebido.Funcao()), Baixa::FalhaRede);
}

TEST(RedeTeste, ServidorMudoEsgotaOTempo)
{
    ServidorWeb web;
    web.mudo = true;
    Recebido recebido;
    EXPECT_EQ(RedeQt(300).Busca(web.Endereco(), 1000, recebido.Funcao()), Baixa::TempoEsgotado);
}

TEST(RedeTeste, SemServidorEEnderecoInvalidoFalham)
{
    QUrl fechado;
    {
        ServidorWeb web; // a port that was just free again
        fechado = web.Endereco();
    }
    Recebido recebido;
    EXPECT_EQ(RedeQt(2000).Busca(fechado, 1000, recebido.Funcao()), Baixa::FalhaRede);
    EXPECT_EQ(RedeQt(2000).Busca(QUrl(), 1000, recebido.Funcao()), Baixa::FalhaRede);
}

TEST(RedeTeste, ReceptorQueRecusaParaADescarga)
{
    ServidorWeb web;
    web.Responde(200, QByteArray(100, 'y'));
    Recebido recebido;
    recebido.aceita = false;
    EXPECT_EQ(RedeQt(5000).Busca(web.Endereco(), 1000, recebido.Funcao()), Baixa::GravacaoFalhou);
}
