// The updater end to end over HTTPS: the window "Atualizando" and the
// production network service against a local test server with a self-signed
// certificate the test trusts. Up to date, a newer verified release, and the
// failures (bad signature, download cut short, server error, time-out), after
// which Versao.txt and every file of the program folder are as they were.
#include "PublicacaoTeste.h"
#include "ServidorTeste.h"

#include <functional>
#include <gtest/gtest.h>
#include "updater/EspacoNomes.h"

namespace updater {

namespace {

struct AtualizacaoHttps : JanelaAtualizacaoTeste {
    RedeQt rede{1000}; // a short time-out for the silent server
    std::unique_ptr<ServidorHttps> web;

    void SetUp() override
    {
        EXIGE_HTTPS();
        web = std::make_unique<ServidorHttps>();
        Abre(rede, web->Base());
        pasta.Escreve("UpdateNorvat", "instalador antigo");
    }
    void Publica(const QByteArray& versao, const QByteArray& manifesto)
    {
        web->Responde("/UpdateNorvat/Versao.txt", 200, versao);
        web->Responde("/UpdateNorvat/UpdateNorvat.manifesto", 200, manifesto);
        web->Responde("/UpdateNorvat/UpdateNorvat", 200, InstaladorTeste);
    }
};

} // namespace

TEST_F(AtualizacaoHttps, EmDia)
{
    Publica("3.0.1\r\n", ManifestoTeste("3.0.1"));
    const auto antes = Conteudo();
    EXPECT_EQ(janela->Verifica(), 0);
    EXPECT_EQ(Linha(2), "Não há atualização disponível no momento");
    EXPECT_EQ(Conteudo(), antes);
    EXPECT_EQ(web->pedidos, QStringList{"/UpdateNorvat/Versao.txt"});
    EXPECT_TRUE(servicos.programas.isEmpty());
}

TEST_F(AtualizacaoHttps, NovaVersaoVerificadaEIniciada)
{
    Publica("3.0.2\r\n", ManifestoTeste("3.0.2"));
    EXPECT_EQ(janela->Verifica(), 1);
    EXPECT_EQ(Linha(4), "Concluído.");
    EXPECT_EQ(pasta.Le("UpdateNorvat"), InstaladorTeste);
    EXPECT_EQ(pasta.Le("Versao.txt"), "3.0.2\r\n");
    EXPECT_EQ(servicos.programas, QStringList{"UpdateNorvat"});
    EXPECT_EQ(web->pedidos, (QStringList{"/UpdateNorvat/Versao.txt", "/UpdateNorvat/UpdateNorvat.manifesto",
                                         "/UpdateNorvat/UpdateNorvat"}));
}

TEST_F(AtualizacaoHttps, FalhasNaoMudamNada)
{
    const QByteArray outraChave = GeraParChaves().secreta;
    const std::pair<const char*, std::function<void(ServidorHttps&)>> casos[] = {
        {"assinatura ruim",
         [&](ServidorHttps& w) {
             w.Responde("/UpdateNorvat/UpdateNorvat.manifesto", 200,
                        ManifestoTeste("3.0.2", InstaladorTeste, outraChave));
         }},
        {"instalador trocado no servidor",
         [](ServidorHttps& w) { w.Responde("/UpdateNorvat/UpdateNorvat", 200, "#!/bin/sh\nrm -rf ~\n"); }},
        {"descarga cortada",
         [](ServidorHttps& w) { w.Corta("/UpdateNorvat/UpdateNorvat", InstaladorTeste, InstaladorTeste.size() / 2); }},
        {"erro do servidor no instalador",
         [](ServidorHttps& w) { w.Responde("/UpdateNorvat/UpdateNorvat", 500, "erro"); }},
        {"erro do servidor na versão", [](ServidorHttps& w) { w.Responde("/UpdateNorvat/Versao.txt", 503, ""); }},
        {"manifesto ausente", [](ServidorHttps& w) { w.Remove("/UpdateNorvat/UpdateNorvat.manifesto"); }},
        {"tempo esgotado", [](ServidorHttps& w) { w.Mudo("/UpdateNorvat/UpdateNorvat"); }},
    };
    for (const auto& [caso, prepara] : casos) {
        Publica("3.0.2\r\n", ManifestoTeste("3.0.2"));
        prepara(*web);
        const auto antes = Conteudo();
        EXPECT_EQ(janela->Verifica(), 0) << caso;
        EsperaFalha(caso);
        EXPECT_EQ(Conteudo(), antes) << caso;
        EXPECT_EQ(pasta.Le("Versao.txt"), "3.0.1\r\n") << caso;
    }
}

} // namespace updater
