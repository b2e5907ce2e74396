/*
 * Checks the rules an update check rests on: when a version counts as newer, how it is read from a
 * file's bytes, and which addresses follow from the configured server. PrimeiraLinha cuts the
 * version out of raw bytes, LeVersao applies the same reading to a file, and VersaoMaisNova
 * compares two such texts. EnderecoVersao builds the address of the version file, from which those
 * of the installer and the manifest are derived. The tests share no state and can run in any
 * order.
 */
#include "updater/Versoes.h"
#include "platform/testes/PastaTeste.h"

#include <gtest/gtest.h>
#include "updater/EspacoNomes.h"

namespace updater {

TEST(VersoesTeste, ComparaComoTexto)
{
    struct Caso {
        const char* local;
        const char* servidor;
        bool maisNova;
    };
    const Caso casos[] = {
        {"3.00.0001", "3.00.0001", false},
        {"3.00.0001", "3.00.0002", true},
        {"3.0.9", "3.0.10", false}, // '1' sorts before '9'
        {"3.9", "3.10", false},
        {"3.10", "3.9", true},
        {"a", "B", false}, // capitals sort before small letters
        {"B", "a", true},
        {"2.5", "2.5.1", true}, // the longer text that begins with the shorter
        {"2.5.1", "2.5", false},
        {"", "1.0", true},  // an installed file holding only a line break
        {"9.9", "", false}, // an empty server version is never newer
        {"", "", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(VersaoMaisNova(c.local, c.servidor), c.maisNova) << c.local << " / " << c.servidor;
}

TEST(VersoesTeste, PrimeiraLinhaAteOFimDaLinhaSemBrancos)
{
    // Either line-break character ends the line, even a lone "\r". A break at the very start gives
    // an empty version; the search does not go on to the next line.
    const std::pair<QByteArray, QString> casos[] = {
        {"3.0.1\r\n3.0.2\r\n", "3.0.1"},
        {"3.0.1\n3.0.2\n", "3.0.1"},
        {"3.0.1\r3.0.2", "3.0.1"},
        {"2.5 \r\n", "2.5"},
        {"  2.5\r\n", "2.5"},
        {"\r\n3.0\r\n", ""},
        {"3.0", "3.0"},
        {"", ""},
        {"Versão 3\n", QStringLiteral("Versão 3")},
    };
    for (const auto& [conteudo, versao] : casos)
        EXPECT_EQ(PrimeiraLinha(conteudo), versao) << conteudo.toStdString();
}

TEST(VersoesTeste, LeVersaoRecusaArquivoAusenteOuSemBytes)
{
    PastaTeste pasta;
    EXPECT_FALSE(LeVersao(pasta.Arquivo("Versao.txt")));
    pasta.Escreve("Versao.txt", "");
    EXPECT_FALSE(LeVersao(pasta.Arquivo("Versao.txt")));
    pasta.Escreve("Versao.txt", "\r\n");
    // The result is present but empty, unlike the two above, which hold no value. Callers must
    // keep "no version readable" apart from "version is empty".
    EXPECT_EQ(LeVersao(pasta.Arquivo("Versao.txt")), QString());
    pasta.Escreve("Versao.txt", "3.0.1 \r\nnotas\r\n");
    EXPECT_EQ(LeVersao(pasta.Arquivo("Versao.txt")), QStringLiteral("3.0.1"));
}

TEST(VersoesTeste, EnderecosDoServidorSoEmHttps)
{
    // A bare host name gets https, a final slash is not doubled, port and base path are kept,
    // query and fragment are dropped. Other schemes and an address without a host give an empty
    // URL.
    const std::pair<QString, QString> casos[] = {
        {"atualiza.norvat.com.br", "https://atualiza.norvat.com.br/UpdateNorvat/Versao.txt"},
        {" https://atualiza.norvat.com.br/ ", "https://atualiza.norvat.com.br/UpdateNorvat/Versao.txt"},
        {"https://loja.exemplo:8443/norvat", "https://loja.exemplo:8443/norvat/UpdateNorvat/Versao.txt"},
        {"https://loja.exemplo/a?b=1#c", "https://loja.exemplo/a/UpdateNorvat/Versao.txt"},
        {"http://atualiza.norvat.com.br", ""},
        {"ftp://atualiza.norvat.com.br", ""},
        {"", ""},
        {"https://", ""},
    };
    for (const auto& [servidor, endereco] : casos)
        EXPECT_EQ(EnderecoVersao(servidor).toString(), endereco) << servidor.toStdString();

    // The other two addresses replace the last segment of this one, so all three files sit in the
    // same folder of the server.
    const QUrl versao = EnderecoVersao("https://loja.exemplo/norvat");
    EXPECT_EQ(EnderecoInstalador(versao).toString(), "https://loja.exemplo/norvat/UpdateNorvat/UpdateNorvat");
    EXPECT_EQ(EnderecoManifesto(versao).toString(), "https://loja.exemplo/norvat/UpdateNorvat/UpdateNorvat.manifesto");
}

} // namespace updater
