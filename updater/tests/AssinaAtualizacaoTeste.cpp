// The release signer (tools/AssinaAtualizacao) run as a publisher runs it: a
// key pair, then the manifest of a release folder, which the updater's check
// accepts with the new public key and with no other.
#include "updater/Manifesto.h"
#include "platform/testes/PastaTeste.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include "updater/EspacoNomes.h"

namespace updater {

namespace {

QProcess::ExitStatus Roda(const QStringList& argumentos, int* codigo, QByteArray* saida = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(ASSINA_ATUALIZACAO), argumentos);
    p.waitForFinished(30000);
    *codigo = p.exitCode();
    if (saida)
        *saida = p.readAllStandardOutput();
    return p.exitStatus();
}

} // namespace

TEST(AssinaAtualizacaoTeste, ChavesEManifestoDeUmaPasta)
{
    PastaTeste pasta;
    const QString prefixo = pasta.Arquivo("loja");
    int codigo = -1;
    QByteArray saida;
    ASSERT_EQ(Roda({"--gera-chaves", prefixo}, &codigo, &saida), QProcess::NormalExit);
    ASSERT_EQ(codigo, 0);
    EXPECT_EQ(QFileInfo(prefixo + ".secreta").permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());
    const auto publica = LeChave(pasta.Le("loja.publica"), 32);
    ASSERT_TRUE(publica);
    EXPECT_TRUE(saida.contains("ChavePublica=" + publica->toBase64()));
    // A second run never replaces a key pair.
    Roda({"--gera-chaves", prefixo}, &codigo);
    EXPECT_NE(codigo, 0);

    const QByteArray instalador = "#!/bin/sh\necho 3.1\n";
    pasta.Escreve("Versao.txt", "3.1\r\n");
    pasta.Escreve("UpdateNorvat", instalador);
    // The release number is required, a whole number above zero.
    for (const QStringList& sem : {QStringList{}, QStringList{"--liberacao", "0"}, QStringList{"--liberacao", "x"}}) {
        Roda(QStringList{"--chave", prefixo + ".secreta", "--pasta", pasta.Caminho()} + sem, &codigo);
        EXPECT_NE(codigo, 0) << sem.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(pasta.Arquivo("UpdateNorvat.manifesto")));
    }
    ASSERT_EQ(Roda({"--chave", prefixo + ".secreta", "--liberacao", "31", "--pasta", pasta.Caminho()}, &codigo),
              QProcess::NormalExit);
    ASSERT_EQ(codigo, 0);
    const QByteArray manifesto = pasta.Le("UpdateNorvat.manifesto");
    const auto lido = LeManifesto(manifesto, *publica);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->versao, "3.1");
    EXPECT_EQ(lido->liberacao, 31);
    EXPECT_EQ(lido->tamanho, instalador.size());
    EXPECT_EQ(lido->sha256, QCryptographicHash::hash(instalador, QCryptographicHash::Sha256));
    EXPECT_FALSE(LeManifesto(manifesto, GeraParChaves().publica));

    // Without an installer, or with a file that is not a secret key: nothing.
    QFile::remove(pasta.Arquivo("UpdateNorvat.manifesto"));
    Roda({"--chave", prefixo + ".publica", "--liberacao", "31", "--pasta", pasta.Caminho()}, &codigo);
    EXPECT_NE(codigo, 0);
    QFile::remove(pasta.Arquivo("UpdateNorvat"));
    Roda({"--chave", prefixo + ".secreta", "--liberacao", "31", "--pasta", pasta.Caminho()}, &codigo);
    EXPECT_NE(codigo, 0);
    EXPECT_FALSE(QFile::exists(pasta.Arquivo("UpdateNorvat.manifesto")));
}

} // namespace updater
