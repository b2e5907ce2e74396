#include "apps/ComandosNorvat.h"
#include "nucleo/Sessao.h"
#include "shell/Acoes.h"

#include <QSet>
#include <gtest/gtest.h>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

struct ComandosTeste : ::testing::Test {
    void SetUp() override
    {
        Acoes::Limpa();
        RegistraComandosNorvat(sessao);
    }
    void TearDown() override { Acoes::Limpa(); }

    Sessao sessao;
};

// Every command that code can run or send is one of the list; the main
// program registers each of them with the type of value it is sent with,
// except those whose windows are still to come, and none of those.
TEST_F(ComandosTeste, CadaComandoRegistradoOuPorVir)
{
    QSet<QString> porVir;
    for (const char* nome : Acoes::PorVir)
        porVir.insert(QString::fromLatin1(nome));
    QSet<QString> nomes;
    for (const Acoes::Catalogado& c : Acoes::Catalogo()) {
        EXPECT_FALSE(nomes.contains(c.nome)) << "twice in the list: " << c.nome.toStdString();
        nomes.insert(c.nome);
        if (porVir.contains(c.nome)) {
            EXPECT_FALSE(Acoes::Existe(c.nome))
                << c.nome.toStdString() << " is registered: take it off the list of those still to come";
        } else {
            EXPECT_TRUE(Acoes::Existe(c.nome)) << c.nome.toStdString() << " is not registered";
            EXPECT_TRUE(Acoes::TipoRegistrado(c.nome) == c.valor)
                << c.nome.toStdString() << " registered with another type of value";
        }
    }
    for (const QString& nome : porVir)
        EXPECT_TRUE(nomes.contains(nome)) << nome.toStdString();
    // Nothing registered outside the list.
    for (const QString& nome : Acoes::Nomes())
        EXPECT_TRUE(nomes.contains(nome)) << nome.toStdString();
}

// A value reaches its receiver whole; a command nobody registered, or a
// receiver of another value type, takes nothing.
TEST_F(ComandosTeste, EnviaEntregaOValorAoReceptor)
{
    Acoes::Limpa();
    EXPECT_FALSE(Acoes::Envia(Acoes::ClienteParaCheque, {QStringLiteral("7"), QStringLiteral("ANA")}));
    std::vector<Entregas::ClienteEscolhido> recebidos;
    Acoes::Registra(Acoes::ClienteParaCheque,
                    [&](const Entregas::ClienteEscolhido& c) { recebidos.push_back(c); });
    EXPECT_TRUE(Acoes::Envia(Acoes::ClienteParaCheque,
                             {QStringLiteral("7"), QStringLiteral("ANA"), Entregas::ClienteEscolhido::NovaOs::Sempre}));
    ASSERT_EQ(recebidos.size(), 1u);
    EXPECT_EQ(recebidos[0].codigo, QStringLiteral("7"));
    EXPECT_EQ(recebidos[0].nome, QStringLiteral("ANA"));
    EXPECT_EQ(recebidos[0].novaOs, Entregas::ClienteEscolhido::NovaOs::Sempre);
    // By name only a command that carries nothing runs.
    EXPECT_FALSE(Acoes::Executa(Acoes::ClienteParaCheque.Nome()));
    EXPECT_EQ(recebidos.size(), 1u);

    // A receiver may send another command while it runs.
    int sair = 0;
    Acoes::Registra(Acoes::Sair, [&] { ++sair; });
    Acoes::Registra(Acoes::AbrePesquisaProdutoVisita, [&](const QString& texto) {
        EXPECT_EQ(texto, QStringLiteral("CABO"));
        Acoes::Executa(Acoes::Sair);
    });
    EXPECT_TRUE(Acoes::Envia(Acoes::AbrePesquisaProdutoVisita, QStringLiteral("CABO")));
    EXPECT_EQ(sair, 1);
}

} // namespace

} // namespace apps
