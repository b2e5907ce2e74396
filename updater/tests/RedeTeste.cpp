// The production network service against a small HTTPS server on 127.0.0.1
// inside the test: answers, refusals, limits, replies cut short, time-outs and
// a certificate nobody vouches for.
#include "updater/Rede.h"
#include "ServidorTeste.h"

#include <gtest/gtest.h>
#include "updater/EspacoNomes.h"

namespace updater {

namespace {

const QString Caminho = QStringLiteral("/UpdateNorvat/UpdateNorvat");

// Collects what Busca hands over; aceita is the answer given back for each part.
struct Recebido {
    QByteArray dados;
    bool aceita = true;
    Rede::Recebe Funcao()
    {
        // The lambda holds a pointer to this object, so the Recebido must stay alive and in place
        // until Busca returns. aceita is read at each part, not when the function is made.
        return [this](const QByteArray& parte) {
            dados += parte;
            return aceita;
        };
    }
};

} // namespace

TEST(RedeTeste, RespostasDoServidor)
{
    // The skip returns from the function it stands in, so it has to be in the test body itself,
    // before a server is built.
    EXIGE_HTTPS();
    const QByteArray corpo(3000, 'x');
    struct Caso {
        const char* nome;
        int situacao;
        bool comTamanho;
        qint64 limite;
        Baixa esperado;
    };
    // The body has 3000 bytes: a limit of 3000 still accepts it and 2999 does not. Without a
    // length nothing announces the size, so the excess shows only in the bytes themselves.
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
        ServidorHttps web;
        web.Responde(Caminho, c.situacao, corpo, c.comTamanho);
        Recebido recebido;
        EXPECT_EQ(RedeQt(5000).Busca(web.Endereco(Caminho), c.limite, recebido.Funcao()), c.esperado) << c.nome;
        // Only a whole, accepted answer reaches the receiver in full; refused
        // answers hand over nothing at all.
        if (c.esperado == Baixa::Ok) {
            EXPECT_EQ(recebido.dados, corpo) << c.nome;
        }
        if (c.esperado == Baixa::Recusada) {
            EXPECT_TRUE(recebido.dados.isEmpty()) << c.nome;
        }
        // An answer over the limit may hand over some parts before it fails, but not more bytes
        // than the limit.
        EXPECT_LE(recebido.dados.size(), c.limite) << c.nome;
    }
}

TEST(RedeTeste, RespostaCortadaFalha)
{
    EXIGE_HTTPS();
    ServidorHttps web;
    web.Corta(Caminho, QByteArray(3000, 'x'), 2000); // the connection closes before the announced length
    Recebido recebido;
    // Closing the connection is a normal end when no length was sent; here 1000 of the announced
    // 3000 bytes are missing, so it is a failure.
    EXPECT_EQ(RedeQt(5000).Busca(web.Endereco(Caminho), 1 << 20, recebido.Funcao()), Baixa::FalhaRede);
}

TEST(RedeTeste, ServidorMudoEsgotaOTempo)
{
    EXIGE_HTTPS();
    ServidorHttps web;
    web.Mudo(Caminho);
    Recebido recebido;
    EXPECT_EQ(RedeQt(300).Busca(web.Endereco(Caminho), 1000, recebido.Funcao()), Baixa::TempoEsgotado);
}

TEST(RedeTeste, SemServidorEEnderecoInvalidoFalham)
{
    EXIGE_HTTPS();
    // Declared outside the block so that the address outlives its server, whose destruction stops
    // the listening.
    QUrl fechado;
    {
        ServidorHttps web; // a port that was just free again
        fechado = web.Endereco(Caminho);
    }
    Recebido recebido;
    EXPECT_EQ(RedeQt(2000).Busca(fechado, 1000, recebido.Funcao()), Baixa::FalhaRede);
    EXPECT_EQ(RedeQt(2000).Busca(QUrl(), 1000, recebido.Funcao()), Baixa::FalhaRede);
}

TEST(RedeTeste, CertificadoNaoConfiavelFalha)
{
    EXIGE_HTTPS();
    const CertificadoTeste estranho = NovoCertificado(); // never added to the trusted ones
    // Without a usable certificate the connection would fail for another reason and the test would
    // prove nothing.
    ASSERT_TRUE(estranho.Valido());
    ServidorHttps web(estranho);
    web.Responde(Caminho, 200, "instalador");
    Recebido recebido;
    EXPECT_EQ(RedeQt(5000).Busca(web.Endereco(Caminho), 1000, recebido.Funcao()), Baixa::FalhaRede);
    EXPECT_TRUE(recebido.dados.isEmpty());
}

TEST(RedeTeste, ReceptorQueRecusaParaADescarga)
{
    EXIGE_HTTPS();
    ServidorHttps web;
    web.Responde(Caminho, 200, QByteArray(100, 'y'));
    Recebido recebido;
    recebido.aceita = false;
    // The 100 bytes are well under the limit of 1000, so the result comes from the receiver's
    // refusal alone.
    EXPECT_EQ(RedeQt(5000).Busca(web.Endereco(Caminho), 1000, recebido.Funcao()), Baixa::GravacaoFalhou);
}

} // namespace updater
