// The work files of a whole-database write left behind: the start removes
// those whose process is gone, a lock file its process never finished
// writing included, and keeps one being written.
#include "nucleo/ArquivosTrabalho.h"
#include "platform/testes/PastaTeste.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

void Escreve(const QString& caminho, const QByteArray& conteudo, int segundosAtras = 0)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
    f.flush();
    if (segundosAtras > 0)
        f.setFileTime(QDateTime::currentDateTime().addSecs(-segundosAtras), QFileDevice::FileModificationTime);
    f.close();
}

} // namespace

TEST(ArquivosTrabalho, TravaIncompletaDeProcessoMortoNaoFica)
{
    platform::PastaTeste pasta;
    const QDir dir(pasta.Caminho());
    // Killed between making its lock file and writing its holder: an empty
    // lock and a blank one, left a minute ago.
    const QString vazio = dir.filePath(QStringLiteral(".Norvat.antes-restauracao-a.tmp"));
    Escreve(vazio, QByteArray(1024, 'x'));
    Escreve(vazio + QStringLiteral(".lock"), {}, 60);
    const QString branco = dir.filePath(QStringLiteral(".Norvat.antes-restauracao-b.tmp"));
    Escreve(branco + QStringLiteral(".lock"), "\n", 60);
    // A lock being made this moment: kept, with its file.
    const QString novo = dir.filePath(QStringLiteral(".Norvat.antes-restauracao-c.tmp"));
    Escreve(novo, "x");
    Escreve(novo + QStringLiteral(".lock"), {});
    // A copy a live process is writing: kept.
    ArquivoTrabalho vivo(pasta.Caminho(), QStringLiteral("antes-restauracao"));
    ASSERT_TRUE(vivo.Travado());
    Escreve(vivo.Caminho(), "x");

    RemoveSobrasTrabalho(pasta.Caminho());

    EXPECT_FALSE(QFile::exists(vazio));
    EXPECT_FALSE(QFile::exists(vazio + QStringLiteral(".lock")));
    EXPECT_FALSE(QFile::exists(branco + QStringLiteral(".lock")));
    EXPECT_TRUE(QFile::exists(novo));
    EXPECT_TRUE(QFile::exists(novo + QStringLiteral(".lock")));
    EXPECT_TRUE(QFile::exists(vivo.Caminho()));
    EXPECT_TRUE(QFile::exists(vivo.Caminho() + QStringLiteral(".lock")));
}

} // namespace nucleo
