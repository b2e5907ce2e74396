#include "platform/Senha.h"

#include <gtest/gtest.h>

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
