// The signed manifest: what verifies, and every way a manifest that was not
// signed by the trusted key, or was changed after, is refused.
#include "updater/Manifesto.h"
#include "platform/testes/PastaTeste.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>
#include "updater/EspacoNomes.h"

namespace updater {

namespace {

// The pair is made on the first call and kept for the run, so a manifest signed in one place
// verifies in another. Calling GeraParChaves() again gives a pair that does not match, which the
// "outra chave" case relies on.
const ParChaves& Par()
{
    static const ParChaves par = GeraParChaves();
    return par;
}

Manifesto Exemplo()
{
    // Fields go in the order version, size, digest, release. The size is just a figure: 1234 is
    // not the length of "instalador", and the tests below search for these exact values in the
    // written text.
    return {QStringLiteral("3.0.2"), 1234, QCryptographicHash::hash("instalador", QCryptographicHash::Sha256), 7};
}

} // namespace

TEST(ManifestoTeste, AssinadoPelaChaveConfiavel)
{
    const QByteArray m = EscreveManifesto(Exemplo(), Par().secreta);
    EXPECT_TRUE(m.startsWith("Norvat UpdateNorvat 1\nversao=3.0.2\ntamanho=1234\nsha256="));
    const auto lido = LeManifesto(m, Par().publica);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->versao, "3.0.2");
    EXPECT_EQ(lido->tamanho, 1234);
    EXPECT_EQ(lido->sha256, Exemplo().sha256);
    EXPECT_EQ(lido->liberacao, 7);
}

TEST(ManifestoTeste, RecusadoQuandoNaoVerifica)
{
    const QByteArray m = EscreveManifesto(Exemplo(), Par().secreta);
    // The cut falls right after the line break before "assinatura=", so the signed lines stay
    // whole and only the signature is missing.
    const QByteArray semAssinatura = m.left(m.indexOf("assinatura="));
    QByteArray assinaturaTrocada = m;
    // "assinatura=" has 11 characters, so + 12 reaches the second character of the value. Flipping
    // one bit there keeps the length and leaves the rest of the manifest as signed.
    assinaturaTrocada[assinaturaTrocada.indexOf("assinatura=") + 12] ^= 1;
    // replace() edits in place, so each altered case works on its own copy of m and differs from
    // the valid manifest in one respect.
    const std::pair<const char*, QByteArray> casos[] = {
        {"vazio", {}},
        {"sem assinatura", semAssinatura},
        {"assinatura vazia", semAssinatura + "assinatura=\n"},
        {"assinatura alterada", assinaturaTrocada},
        {"versão alterada", QByteArray(m).replace("versao=3.0.2", "versao=3.0.3")},
        {"tamanho alterado", QByteArray(m).replace("tamanho=1234", "tamanho=1235")},
        {"liberação alterada", QByteArray(m).replace("liberacao=7", "liberacao=8")},
        {"resumo alterado", QByteArray(m).replace("sha256=" + Exemplo().sha256.toHex().left(2), "sha256=00")},
        {"linha acrescentada antes da assinatura", QByteArray(m).replace("assinatura=", "extra=1\nassinatura=")},
        {"outra chave", EscreveManifesto(Exemplo(), GeraParChaves().secreta)},
        {"finais de linha trocados", QByteArray(m).replace("\n", "\r\n")},
    };
    for (const auto& [caso, conteudo] : casos)
        EXPECT_FALSE(LeManifesto(conteudo, Par().publica)) << caso;
    // A key that is not one trusts nothing.
    EXPECT_FALSE(LeManifesto(m, QByteArray(31, 'x')));
    EXPECT_FALSE(LeManifesto(m, {}));
}

TEST(ManifestoTeste, ChavesEmBase64)
{
    const QByteArray b64 = Par().publica.toBase64();
    EXPECT_EQ(LeChave(b64, 32), Par().publica);
    EXPECT_EQ(LeChave(" " + b64 + "\r\n", 32), Par().publica);
    // The length counts decoded bytes: 32 for the public key, 64 for the secret one. Asking for 64
    // refuses a public key given in place of a secret one.
    EXPECT_FALSE(LeChave(b64, 64));
    EXPECT_FALSE(LeChave("não é base64!", 32));
    EXPECT_FALSE(LeChave("", 32));
    EXPECT_EQ(LeChave(Par().secreta.toBase64(), 64), Par().secreta);
    // The built-in key is a well-formed key.
    EXPECT_TRUE(LeChave(ChavePublicaPadrao, 32));
}

TEST(ManifestoTeste, ChavePublicaDoNorvatIni)
{
    PastaTeste pasta;
    const QString ini = pasta.Arquivo("Norvat.ini");
    pasta.Escreve("Norvat.ini", "[Atualizacao]\r\nServidor=https://x\r\n");
    // With no ChavePublica entry the built-in key is used.
    EXPECT_EQ(ChavePublicaAtualizacao(ini), LeChave(ChavePublicaPadrao, 32));
    // Section and key names match whatever their case.
    pasta.Escreve("Norvat.ini", "[atualizacao]\r\nchavepublica=" + Par().publica.toBase64() + "\r\n");
    EXPECT_EQ(ChavePublicaAtualizacao(ini), Par().publica);
    pasta.Escreve("Norvat.ini", "[Atualizacao]\r\nChavePublica=abc\r\n");
    // An entry that is present but malformed gives no key at all, instead of falling back to the
    // built-in one.
    EXPECT_FALSE(ChavePublicaAtualizacao(ini));
}

TEST(ManifestoTeste, SoAssinaManifestoCompleto)
{
    Manifesto semVersao = Exemplo();
    semVersao.versao.clear();
    Manifesto semResumo = Exemplo();
    semResumo.sha256.chop(1);
    Manifesto duasLinhas = Exemplo();
    // Written as it stands, this version would add a second sha256 line to the signed text, so a
    // line break in it must be refused.
    duasLinhas.versao = "3.0.2\nsha256=00";
    Manifesto semLiberacao = Exemplo();
    semLiberacao.liberacao = 0;
    Manifesto liberacaoNegativa = Exemplo();
    liberacaoNegativa.liberacao = -3;
    for (const Manifesto& m : {semVersao, semResumo, duasLinhas, semLiberacao, liberacaoNegativa})
        EXPECT_THROW(EscreveManifesto(m, Par().secreta), std::runtime_error);
    // The public key has 32 bytes where signing needs 64.
    EXPECT_THROW(EscreveManifesto(Exemplo(), Par().publica), std::runtime_error);
}

} // namespace updater
