/*
 * Runs LibreOffice without a window to convert documents, either for keeping a converted template
 * or for printing. Both routes copy the input under a plain name into a temporary folder and pass
 * it to ConverteComLibreOffice, which runs the program and checks that the output exists.
 * Converted templates are then copied to a cache folder and reused until the source file changes,
 * while a PDF for printing lives only in the temporary folder. Failures surface as ErroSaida with
 * a message for the user.
 */
#include "platform/saida/LibreOffice.h"

#include "nucleo/saida/ErroSaida.h"
#include "platform/saida/ServicosSaida.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {
QString PastaCache(const QString& nome)
{
    // When the system names no cache location, a folder under the temporary directory takes its
    // place, so the caller gets a path in either case.
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath() + QStringLiteral("/norvat");
    const QString pasta = QDir(base).filePath(nome);
    QDir().mkpath(pasta);
    return pasta;
}

// Built here but thrown by the callers, so that conversion and printing report the missing program
// with the same message and code.
ErroSaida SemLibreOffice()
{
    return ErroSaida(QStringLiteral("O LibreOffice não está instalado neste computador; sem ele o documento não "
                                    "pode ser convertido nem impresso pelo programa. Abra o documento no editor de "
                                    "textos para imprimi-lo."),
                     5);
}
} // namespace

QString ProgramaLibreOffice()
{
    // The program is installed under either name depending on the system; an empty result means
    // that neither was found.
    QString p = Saida().LocalizaPrograma(QStringLiteral("soffice"));
    if (p.isEmpty())
        p = Saida().LocalizaPrograma(QStringLiteral("libreoffice"));
    return p;
}

bool LibreOfficeInstalado()
{
    return !ProgramaLibreOffice().isEmpty();
}

// formato serves both as LibreOffice's target format and as the extension of the expected file, so
// it must be a bare extension such as "pdf" or "docx", without a filter name after it.
QString ConverteComLibreOffice(const QString& arquivo, const QString& formato, const QString& pasta)
{
    const QString programa = ProgramaLibreOffice();
    if (programa.isEmpty())
        throw SemLibreOffice();
    // A profile of its own keeps this run apart from a LibreOffice the user has open, which would
    // otherwise hold the default profile. The option takes a file URL, hence the encoding of
    // blanks and accents.
    const QString perfil = QUrl::fromLocalFile(PastaCache(QStringLiteral("libreoffice-perfil")))
                               .toString(QUrl::FullyEncoded);
    const QStringList args{QStringLiteral("-env:UserInstallation=") + perfil,
                           QStringLiteral("--headless"),
                           QStringLiteral("--norestore"),
                           QStringLiteral("--nolockcheck"),
                           QStringLiteral("--convert-to"),
                           formato,
                           QStringLiteral("--outdir"),
                           pasta,
                           QFileInfo(arquivo).absoluteFilePath()};
    // LibreOffice replaces only the last extension, as completeBaseName does: "a.b.doc" gives
    // "a.b.pdf".
    const QString saida = QDir(pasta).filePath(QFileInfo(arquivo).completeBaseName() + QLatin1Char('.') + formato);
    // An output left from an earlier run would make the check below pass although this conversion
    // produced nothing.
    QFile::remove(saida);
    const ResultadoPrograma r = Saida().ExecutaPrograma(programa, args, 180000);
    if (!r.Sucesso() || !QFileInfo(saida).isFile())
        throw ErroSaida(QStringLiteral("O LibreOffice não conseguiu converter o documento %1.")
                            .arg(QDir::toNativeSeparators(arquivo)),
                        5);
    return saida;
}

QString ConverteModeloAntigo(const QString& modelo, const QString& formato)
{
    const QFileInfo info(modelo);
    // The key covers path, modification time and size, so an edited template gets a new key and is
    // converted again, while an unchanged one is found without starting LibreOffice. Entries under
    // earlier keys stay in the folder.
    const QByteArray chave = QCryptographicHash::hash(
                                 (info.absoluteFilePath() + QLatin1Char('|') +
                                  QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('|') +
                                  QString::number(info.size()))
                                     .toUtf8(),
                                 QCryptographicHash::Sha1)
                                 .toHex();
    const QDir pasta(PastaCache(QStringLiteral("modelos")));
    const QString guardado = pasta.filePath(QString::fromLatin1(chave) + QLatin1Char('.') + formato);
    if (QFileInfo(guardado).isFile())
        return guardado;
    // The folder and everything in it is deleted when the function ends, on an exception too;
    // hence the result is copied out before returning.
    QTemporaryDir trabalho;
    if (!trabalho.isValid())
        throw ErroSaida(QStringLiteral("Não foi possível criar uma pasta temporária."), 75);
    // LibreOffice names its output after the input: copy under a plain name.
    const QString copia = QDir(trabalho.path()).filePath(QStringLiteral("modelo.") + info.suffix());
    if (!QFile::copy(modelo, copia))
        throw ErroSaida(QStringLiteral("O modelo %1 não pôde ser lido.").arg(QDir::toNativeSeparators(modelo)), 75);
    const QString convertido = ConverteComLibreOffice(copia, formato, trabalho.path());
    // QFile::copy refuses to overwrite, so a file that appeared under this name during the
    // conversion has to go first.
    QFile::remove(guardado);
    if (!QFile::copy(convertido, guardado))
        throw ErroSaida(QStringLiteral("Não foi possível guardar o modelo convertido."), 75);
    return guardado;
}

void ImprimeComLibreOffice(const QString& arquivo, const QString& titulo)
{
    if (!LibreOfficeInstalado())
        throw SemLibreOffice();
    QTemporaryDir trabalho;
    if (!trabalho.isValid())
        throw ErroSaida(QStringLiteral("Não foi possível criar uma pasta temporária."), 75);
    QString pdf = arquivo;
    // A PDF is printed straight from its own path; any other format is converted from a copy
    // first.
    if (QFileInfo(arquivo).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) {
        const QString copia = QDir(trabalho.path()).filePath(QStringLiteral("documento.") + QFileInfo(arquivo).suffix());
        if (!QFile::copy(arquivo, copia))
            throw ErroSaida(QStringLiteral("O documento %1 não pôde ser lido.").arg(QDir::toNativeSeparators(arquivo)),
                            75);
        pdf = ConverteComLibreOffice(copia, QStringLiteral("pdf"), trabalho.path());
    }
    // The title falls back to the original file's name, since the converted one is always called
    // "documento". The temporary folder vanishes on return, so ImprimePdf must be done with the
    // file by then.
    Saida().ImprimePdf(pdf, titulo.isEmpty() ? QFileInfo(arquivo).completeBaseName() : titulo);
}

} // namespace platform
