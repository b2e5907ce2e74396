#include "nucleo/Senha.h"

#include <gtest/gtest.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

TEST(Senha, HashConfereENuncaContemASenha)
{
    QString senha = "  segredo123 ";
    const QString guardada = CodificaSenha(senha);
    EXPECT_EQ(senha, "segredo123"); // the caller's text is trimmed in place
    EXPECT_FALSE(guardada.contains("segredo"));
    EXPECT_TRUE(guardada.startsWith("$argon2id$"));
    EXPECT_TRUE(ConfereSenha("segredo123", guardada));
    EXPECT_TRUE(ConfereSenha(" segredo123  ", guardada));
    EXPECT_FALSE(ConfereSenha("segredo124", guardada));
    EXPECT_FALSE(ConfereSenha("", guardada));
    EXPECT_FALSE(SenhaAntiga(guardada));

    // Two hashes of one password differ (salted).
    QString outra = "segredo123";
    EXPECT_NE(CodificaSenha(outra), guardada);
}

TEST(Senha, NuloNuncaConfereEVazioConfereVazio)
{
    EXPECT_FALSE(ConfereSenha("", QVariant()));
    EXPECT_FALSE(ConfereSenha("abc", QVariant()));
    QString vazia = "   ";
    const QString guardada = CodificaSenha(vazia);
    EXPECT_TRUE(ConfereSenha("", guardada));
}

// The tests hash at the minimum cost; the program at the interactive one,
// which the stored text records, and a hash of either cost checks alike.
TEST(Senha, CustoDoHashFicaGravadoNele)
{
    QString senha = "segredo";
    const QString minimo = CodificaSenha(senha);
    DefineCustoSenha(CustoSenhaInterativo());
    const QString interativo = CodificaSenha(senha);
    DefineCustoSenha(CustoSenhaMinimo());
    EXPECT_TRUE(interativo.contains("$m=65536,t=2,")) << interativo.toStdString();
    EXPECT_TRUE(minimo.contains("$m=8,t=1,")) << minimo.toStdString();
    EXPECT_TRUE(ConfereSenha("segredo", interativo));
    EXPECT_TRUE(ConfereSenha("segredo", minimo));
    EXPECT_FALSE(ConfereSenha("segredO", interativo));
}

TEST(Senha, SenhaAntigaEmbaralhadaAindaEntra)
{
    // "abc" scrambled the old way is "cfe"; the old check ignored letter case
    // of the scrambled text.
    EXPECT_TRUE(SenhaAntiga(QString("cfe")));
    EXPECT_TRUE(ConfereSenha("abc", QString("cfe")));
    EXPECT_TRUE(ConfereSenha("abc", QString("CFE")));
    EXPECT_FALSE(ConfereSenha("abd", QString("cfe")));
    EXPECT_TRUE(ConfereSenha("", QString("")));
}

} // namespace

} // namespace nucleo
