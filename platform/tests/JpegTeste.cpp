/*
 * Tests how pictures are written as JPEG, where the picture folder lies, and how a stored path
 * leads back to a file. GuardaNaPastaImagens gives a path relative to the picture folder, the form
 * LocalizaImagem joins to that folder again, so the stored text does not depend on where a
 * computer mounts it. Failures of writing and of copying arrive as the same ErroSaveJPG, told
 * apart by its state. Tests that touch the disk work in a PastaTeste of their own, mostly with the
 * small picture from Quadro().
 */
#include "platform/Jpeg.h"
#include "platform/testes/PastaTeste.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

// One flat colour, so the tests can compare a pixel after lossy compression, and unequal sides, so
// swapped width and height would show.
QImage Quadro()
{
    QImage i(64, 48, QImage::Format_RGB32);
    i.fill(QColor(30, 120, 200));
    return i;
}

TEST(SaveJPG, GravaJpegLegivelQualquerQueSejaAExtensao)
{
    PastaTeste pasta;
    for (const char* nome : {"1JOAO.Jpg", "foto.BMP", "sem_extensao"}) {
        const QString arquivo = pasta.Arquivo(nome);
        SaveJPG(Quadro(), arquivo, 80);
        QImageReader leitor(arquivo);
        // Makes the reader ignore the file's suffix, so format() tells what the bytes are, even
        // for "foto.BMP".
        leitor.setDecideFormatFromContent(true);
        EXPECT_EQ(leitor.format(), QByteArray("jpeg")) << nome;
        const QImage lida = leitor.read();
        ASSERT_FALSE(lida.isNull()) << nome;
        EXPECT_EQ(lida.size(), QSize(64, 48));
        // A plain colour survives the compression closely.
        const QColor c = lida.pixelColor(32, 24);
        // JPEG is lossy, so the channels are compared within 6 steps, not for equality.
        EXPECT_NEAR(c.blue(), 200, 6);
        EXPECT_NEAR(c.red(), 30, 6);
    }
}

TEST(SaveJPG, QualidadeChegaAoCodificador)
{
    PastaTeste pasta;
    QImage ruido(120, 90, QImage::Format_RGB32);
    // Neighbouring pixels differ strongly: (0,0) is 0,0,0, (1,0) is 37,5,0 and (0,1) is 11,53,0.
    // Such detail makes the file size depend on the quality; a flat picture would hardly show it.
    for (int y = 0; y < ruido.height(); ++y)
        for (int x = 0; x < ruido.width(); ++x)
            ruido.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x * y) % 256));
    SaveJPG(ruido, pasta.Arquivo("q10.jpg"), 10);
    SaveJPG(ruido, pasta.Arquivo("q95.jpg"), 95);
    EXPECT_LT(QFile(pasta.Arquivo("q10.jpg")).size(), QFile(pasta.Arquivo("q95.jpg")).size());
}

TEST(SaveJPG, FalhasTrazemOTextoEONumeroDoErro)
{
    PastaTeste pasta;
    struct Caso {
        const char* nome;
        QImage imagem;
        QString arquivo;
        int estado;
    };
    // A missing folder is not created by SaveJPG: it counts as a file failure, as an empty name
    // does, while a null picture has its own state.
    const Caso casos[] = {
        {"pasta inexistente", Quadro(), pasta.Arquivo("nao/existe/foto.jpg"), ErroSaveJPG::FalhaArquivo},
        {"imagem vazia", QImage(), pasta.Arquivo("vazia.jpg"), ErroSaveJPG::ImagemVazia},
        {"nome vazio", Quadro(), QString(), ErroSaveJPG::FalhaArquivo},
    };
    for (const Caso& c : casos) {
        try {
            SaveJPG(c.imagem, c.arquivo, 80);
            // Reached only when nothing was thrown; ADD_FAILURE records it and lets the remaining
            // cases run.
            ADD_FAILURE() << c.nome << ": no error";
        } catch (const ErroSaveJPG& e) {
            EXPECT_EQ(e.Estado(), c.estado) << c.nome;
            // The state varies inside the text, while Numero() and Fonte() stay the same for the
            // three failures.
            EXPECT_EQ(e.Descricao(), QStringLiteral("Cannot save the image, error number %1").arg(c.estado)) << c.nome;
            EXPECT_EQ(e.Numero(), 98775);
            EXPECT_EQ(e.Fonte(), QStringLiteral("GDI+.SaveJPG"));
        }
    }
    EXPECT_FALSE(QFile::exists(pasta.Arquivo("vazia.jpg")));
}

TEST(SaveJPG, FalhaNaoEstragaArquivoExistente)
{
    PastaTeste pasta;
    pasta.Escreve("foto.jpg", "antigo");
    // The picture must be refused before the target is truncated, or the old photo would be lost
    // with nothing to replace it.
    EXPECT_THROW(SaveJPG(QImage(), pasta.Arquivo("foto.jpg"), 80), ErroSaveJPG);
    EXPECT_EQ(pasta.Le("foto.jpg"), QByteArray("antigo"));
}

TEST(PastaImagens, AbsolutaOuSobAPastaDoBanco)
{
    struct Caso {
        QString pastaImagem, pastaBanco, esperado;
    };
    // Backslashes become slashes, a relative path is joined to the second folder, an absolute one
    // stands alone, and a trailing slash goes. Dots are resolved too: /srv/loja/../../etc climbs
    // two levels and gives /etc.
    const Caso casos[] = {
        {"Norvat\\Imagem", "/srv/loja", "/srv/loja/Norvat/Imagem"},
        {"Imagem", "/srv/loja/", "/srv/loja/Imagem"},
        {"/mnt/fotos", "/srv/loja", "/mnt/fotos"},
        {"/mnt/fotos/", "/srv/loja", "/mnt/fotos"},
        {"", "/srv/loja", "/srv/loja"},
        {"..\\..\\etc", "/srv/loja", "/etc"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PastaImagens(c.pastaImagem, c.pastaBanco), c.esperado) << c.pastaImagem.toStdString();
}

// Where the program folder holds the program "Norvat" (the build folder, a
// server whose program folder is the share), the old default "Norvat\Imagem"
// could never be made: the file's part is passed over.
TEST(PastaImagens, ParteQueEArquivoEPulada)
{
    PastaTeste pasta;
    pasta.Escreve("Norvat", "o programa");
    EXPECT_EQ(PastaImagens("Norvat\\Imagem", pasta.Caminho()), pasta.Arquivo("Imagem"));
    EXPECT_EQ(PastaImagens(PastaImagemPadrao, pasta.Caminho()), pasta.Arquivo("Imagem"));
    // With its only part passed over, the result is still "Imagem" under the folder, not the
    // folder itself.
    EXPECT_EQ(PastaImagens("Norvat", pasta.Caminho()), pasta.Arquivo("Imagem"));
    // Here "Norvat" is a folder, so it stays in the path: what counts is that a file is in the
    // way, not the name.
    QDir().mkpath(pasta.Arquivo("fotos/Norvat"));
    EXPECT_EQ(PastaImagens("fotos/Norvat/Imagem", pasta.Caminho()), pasta.Arquivo("fotos/Norvat/Imagem"));
}

TEST(PastaImagens, CaminhoDeEstacaoWindowsViraArquivoDaPasta)
{
    // Another computer's path means nothing here, so only its last part is kept and looked up in
    // the local folder. A share path ending in a backslash has no last part and gives an empty
    // result.
    EXPECT_EQ(LocalizaImagem("\\\\SERVIDOR\\Norvat\\Imagem\\1JOAO.Jpg", "/srv/img"), "/srv/img/1JOAO.Jpg");
    EXPECT_EQ(LocalizaImagem("C:\\fotos\\a.jpg", "/srv/img"), "/srv/img/a.jpg");
    EXPECT_EQ(LocalizaImagem("/srv/img/2ANA.jpg", "/srv/img"), "/srv/img/2ANA.jpg");
    EXPECT_EQ(LocalizaImagem("", "/srv/img"), "");
    EXPECT_EQ(LocalizaImagem("\\\\SERVIDOR\\", "/srv/img"), "");
    // A path relative to the shared folder, as every workstation stores it.
    EXPECT_EQ(LocalizaImagem("8SEMP1.jpg", "/srv/img"), "/srv/img/8SEMP1.jpg");
    EXPECT_EQ(LocalizaImagem("os/8SEMP1.jpg", "/srv/img/"), "/srv/img/os/8SEMP1.jpg");
}

TEST(PastaImagens, FotoDeArquivoGuardadaNaPastaPeloCaminhoRelativo)
{
    PastaTeste pasta;
    const QString imagens = pasta.Arquivo("Norvat/Imagem");
    // Only the source's folder is made here; the picture folder comes into being with the first
    // copy.
    QDir().mkpath(pasta.Arquivo("meus"));
    const QString fora = pasta.Arquivo("meus/celular.jpg");
    SaveJPG(Quadro(), fora, 80);
    // Outside the folder: copied in under the proposed name, its extension kept.
    EXPECT_EQ(GuardaNaPastaImagens(fora, imagens, "8SEMP1"), "8SEMP1.jpg");
    EXPECT_TRUE(QFile::exists(imagens + "/8SEMP1.jpg"));
    EXPECT_TRUE(QFile::exists(fora)) << "the chosen file stays where it is";
    // The name taken by another file: the next free one.
    EXPECT_EQ(GuardaNaPastaImagens(fora, imagens, "8SEMP1"), "8SEMP1 (2).jpg");
    // Inside the folder (a sub-folder too): only its path there.
    EXPECT_EQ(GuardaNaPastaImagens(imagens + "/8SEMP1.jpg", imagens, "x"), "8SEMP1.jpg");
    QDir().mkpath(imagens + "/2026");
    SaveJPG(Quadro(), imagens + "/2026/a.jpg", 80);
    EXPECT_EQ(GuardaNaPastaImagens(imagens + "/2026/a.jpg", imagens, "x"), "2026/a.jpg");
    // The two are "8SEMP1.jpg" and "8SEMP1 (2).jpg": storing a file already inside made no further
    // copy, and "a.jpg" lies in the sub-folder, which this listing does not enter.
    EXPECT_EQ(QDir(imagens).entryList(QDir::Files).size(), 2);
    // A folder named like the picture folder is not inside it.
    EXPECT_EQ(CaminhoNaPastaImagens(pasta.Arquivo("Norvat/Imagem2/b.jpg"), imagens),
              pasta.Arquivo("Norvat/Imagem2/b.jpg"));
    // A folder that cannot be made: the copy fails with the file error.
    pasta.Escreve("bloqueio", "um arquivo onde a pasta devia estar");
    // "bloqueio" is a file, so no folder can be made beneath it.
    try {
        GuardaNaPastaImagens(fora, pasta.Arquivo("bloqueio/Imagem"), "y");
        FAIL();
    } catch (const ErroSaveJPG& e) {
        EXPECT_EQ(e.Estado(), ErroSaveJPG::FalhaArquivo);
    }
}

TEST(PastaImagens, NomeProposto)
{
    EXPECT_EQ(LimpaNomeArquivo(QStringLiteral("12JOÃO DA SILVA.Jpg")), QStringLiteral("12JOÃO DA SILVA.Jpg"));
    // Dropping the two slashes joins the parts into one name, so the dots left in it can no longer
    // climb out of a folder. A name of dots alone becomes empty.
    EXPECT_EQ(LimpaNomeArquivo("3../../etc/passwd.Jpg"), "3....etcpasswd.Jpg");
    EXPECT_EQ(LimpaNomeArquivo("a\\b:c*d?e\"f<g>h|i.Jpg"), "abcdefghi.Jpg");
    EXPECT_EQ(LimpaNomeArquivo(".."), "");
    EXPECT_EQ(LimpaNomeArquivo(".Jpg"), ".Jpg");
}

TEST(CarregaImagem, SoImagens)
{
    PastaTeste pasta;
    SaveJPG(Quadro(), pasta.Arquivo("ok.jpg"), 80);
    // A script under a picture's name: the content decides, and what cannot be decoded comes back
    // as a null image.
    pasta.Escreve("texto.jpg", "#!/bin/sh\necho oi\n");
    EXPECT_FALSE(CarregaImagem(pasta.Arquivo("ok.jpg")).isNull());
    EXPECT_TRUE(CarregaImagem(pasta.Arquivo("texto.jpg")).isNull());
    EXPECT_TRUE(CarregaImagem(pasta.Arquivo("falta.jpg")).isNull());
    EXPECT_TRUE(CarregaImagem(pasta.Caminho()).isNull()); // a folder
    EXPECT_TRUE(CarregaImagem(QString()).isNull());
}

} // namespace

} // namespace platform
