/*
 * Saves pictures as JPEG files and turns picture settings and stored paths into paths on this
 * computer. PastaImagens works out the picture folder, and the functions that take pastaImagens
 * measure from it: LocalizaImagem goes from a stored text to a path, GuardaNaPastaImagens from a
 * chosen file to the text to store. Failed writes and copies throw ErroSaveJPG, while a path or
 * picture that cannot be found or read gives an empty result.
 */
#include "platform/Jpeg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include "platform/EspacoNomes.h"

namespace platform {

ErroSaveJPG::ErroSaveJPG(int estado)
    : std::runtime_error("SaveJPG"), estado_(estado),
      descricao_(QStringLiteral("Cannot save the image, error number ") + QString::number(estado))
{
}

void SaveJPG(const QImage& imagem, const QString& arquivo, int qualidade)
{
    if (imagem.isNull())
        throw ErroSaveJPG(ErroSaveJPG::ImagemVazia);
    if (arquivo.trimmed().isEmpty())
        throw ErroSaveJPG(ErroSaveJPG::FalhaArquivo);
    // Written beside the target under a temporary name and renamed when
    // complete.
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        throw ErroSaveJPG(ErroSaveJPG::FalhaArquivo);
    QImageWriter escritor(&saida, QByteArrayLiteral("jpeg"));
    // The clamp also keeps out -1, which QImageWriter takes as its default quality: -1 becomes 0
    // and 120 becomes 100.
    escritor.setQuality(qBound(0, qualidade, 100));
    if (!escritor.write(imagem)) {
        saida.cancelWriting();
        throw ErroSaveJPG(escritor.error() == QImageWriter::DeviceError ? ErroSaveJPG::FalhaArquivo
                                                                         : ErroSaveJPG::FalhaCodificador);
    }
    // The target is replaced only here, so every throw above leaves it untouched; a late write
    // error also shows up here.
    if (!saida.commit())
        throw ErroSaveJPG(ErroSaveJPG::FalhaArquivo);
}

QString PastaImagens(const QString& pastaImagem, const QString& pastaBanco)
{
    QString pasta = pastaImagem.trimmed();
    // Done before the absolute test, so that a setting written with leading backslashes counts as
    // absolute.
    pasta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(pasta))
        return QDir::cleanPath(pasta);
    if (pastaBanco.isEmpty())
        return QDir::cleanPath(pasta);
    // Each part that is a file where a folder should be is passed over.
    QDir base(pastaBanco);
    const QStringList escritas = QDir::cleanPath(pasta).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (escritas.isEmpty())
        return QDir::cleanPath(pastaBanco);
    QStringList partes;
    for (const QString& parte : escritas) {
        // Each part is tested under the parts kept so far, not under the path as written. With
        // "A/B" where A is a file, A is dropped and B is then looked up directly under the
        // database folder. A part that does not exist yet is kept.
        const QFileInfo info(base.filePath((partes + QStringList{parte}).join(QLatin1Char('/'))));
        if (info.exists() && !info.isDir())
            continue;
        partes << parte;
    }
    if (partes.isEmpty())
        partes << PastaImagemPadrao;
    return QDir::cleanPath(base.filePath(partes.join(QLatin1Char('/'))));
}

QString LocalizaImagem(const QString& gravado, const QString& pastaImagens)
{
    const QString caminho = gravado.trimmed();
    if (caminho.isEmpty())
        return {};
    if (!caminho.contains(QLatin1Char('\\')))
        return QDir::isAbsolutePath(caminho) ? caminho : QDir::cleanPath(QDir(pastaImagens).filePath(caminho));
    const QString nome = caminho.section(QLatin1Char('\\'), -1);
    if (nome.isEmpty())
        return {};
    return QDir(pastaImagens).filePath(LimpaNomeArquivo(nome));
}

QString CaminhoNaPastaImagens(const QString& arquivo, const QString& pastaImagens)
{
    const QString pasta = QFileInfo(pastaImagens).absoluteFilePath();
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    const QString relativo = QDir(pasta).relativeFilePath(caminho);
    // Inside "/img", "/img/a/1.jpg" gives "a/1.jpg"; "/img2/1.jpg" gives "../img2/1.jpg" and is
    // outside. The slash in the test lets a file named "..x.jpg" count as inside.
    if (relativo.isEmpty() || relativo.startsWith(QLatin1String("../")) || relativo == QLatin1String("..")
        || QDir::isAbsolutePath(relativo))
        return caminho;
    return relativo;
}

QString GuardaNaPastaImagens(const QString& arquivo, const QString& pastaImagens, const QString& nomeProposto)
{
    // An absolute result is the sign that the file lies outside the folder.
    const QString relativo = CaminhoNaPastaImagens(arquivo, pastaImagens);
    if (!QDir::isAbsolutePath(relativo))
        return relativo; // already in the folder
    QDir pasta(pastaImagens);
    if (!pasta.exists() && !QDir().mkpath(pastaImagens))
        throw ErroSaveJPG(ErroSaveJPG::FalhaArquivo);
    const QString extensao = QFileInfo(arquivo).suffix();
    QString base = LimpaNomeArquivo(nomeProposto);
    if (base.isEmpty())
        base = QStringLiteral("Imagem");
    const auto nome = [&](int n) {
        const QString b = n == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(n);
        return extensao.isEmpty() ? b : b + QLatin1Char('.') + extensao;
    };
    // With "Foto.jpg" and "Foto (2).jpg" taken, n stops at 3.
    int n = 1;
    while (QFileInfo::exists(pasta.filePath(nome(n))))
        ++n;
    // QFile::copy never overwrites, so a name taken since the loop ends in the exception.
    if (!QFile::copy(arquivo, pasta.filePath(nome(n))))
        throw ErroSaveJPG(ErroSaveJPG::FalhaArquivo);
    return nome(n);
}

// Characters are dropped, not replaced: "A/B: 1" becomes "AB 1". The result can be empty, so a
// caller that needs a name must supply its own.
QString LimpaNomeArquivo(const QString& nome)
{
    static const QString proibidos = QStringLiteral("/\\:*?\"<>|");
    QString r;
    r.reserve(nome.size());
    for (const QChar c : nome) {
        if (proibidos.contains(c) || c.unicode() < 32)
            continue;
        r += c;
    }
    // Never a name made only of dots ("." and ".." are folders).
    bool soPontos = true;
    for (const QChar c : r)
        if (c != QLatin1Char('.')) {
            soPontos = false;
            break;
        }
    if (soPontos && !r.isEmpty())
        r.clear();
    return r;
}

QImage CarregaImagem(const QString& caminho)
{
    if (caminho.trimmed().isEmpty())
        return {};
    const QFileInfo info(caminho);
    if (!info.isFile())
        return {};
    QImageReader leitor(caminho);
    // The content decides the format, so a PNG named ".jpg" still loads.
    leitor.setDecideFormatFromContent(true);
    return leitor.read();
}

} // namespace platform
