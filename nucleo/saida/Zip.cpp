/*
 * Loads a zip into a list of entries and writes such a list back, through minizip. A caller reads
 * with LeZip, finds an entry with EntradaNomeada, changes its bytes through the pointer and hands
 * the list to GravaZip, which keeps its order. Every entry is held uncompressed in memory, and
 * failures leave as ErroSaida.
 */
#include "nucleo/saida/Zip.h"

#include "nucleo/saida/ErroSaida.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

QList<EntradaZip> LeZip(const QString& caminho)
{
    if (!QFileInfo::exists(caminho))
        throw ErroSaida(QStringLiteral("Arquivo não encontrado: %1").arg(caminho), 53);
    unzFile zip = unzOpen64(QFile::encodeName(caminho).constData());
    if (!zip)
        throw ErroSaida(QStringLiteral("O arquivo %1 não é um documento válido.").arg(caminho), 5);
    // Closes the handle on every way out, the throws below included.
    struct Fecha {
        unzFile z;
        ~Fecha() { unzClose(z); }
    } fecha{zip};

    QList<EntradaZip> entradas;
    int r = unzGoToFirstFile(zip);
    while (r == UNZ_OK) {
        unz_file_info64 info;
        char nome[1024];
        // Leaving the loop here keeps r at UNZ_OK, which the test after the loop turns into the
        // damaged file error.
        if (unzGetCurrentFileInfo64(zip, &info, nome, sizeof nome, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        if (unzOpenCurrentFile(zip) != UNZ_OK)
            break;
        QByteArray dados;
        dados.reserve(static_cast<qsizetype>(info.uncompressed_size));
        char bloco[65536];
        int lidos;
        while ((lidos = unzReadCurrentFile(zip, bloco, sizeof bloco)) > 0)
            dados.append(bloco, lidos);
        // minizip reports a CRC mismatch only on closing an entry read to its end, so this result
        // counts as much as the reads.
        const int fim = unzCloseCurrentFile(zip);
        if (lidos < 0 || fim != UNZ_OK)
            throw ErroSaida(QStringLiteral("O arquivo %1 está danificado.").arg(caminho), 5);
        // Bit 11 of the flags marks a UTF-8 name; other names are taken as Latin-1.
        const bool utf8 = (info.flag & (1u << 11)) != 0;
        entradas.append({utf8 ? QString::fromUtf8(nome) : QString::fromLatin1(nome), dados});
        r = unzGoToNextFile(zip);
    }
    if (r != UNZ_END_OF_LIST_OF_FILE)
        throw ErroSaida(QStringLiteral("O arquivo %1 está danificado.").arg(caminho), 5);
    return entradas;
}

// Writes to a temporary file and gives it the final name at the end; an error before that leaves
// the existing file untouched.
void GravaZip(const QString& caminho, const QList<EntradaZip>& entradas)
{
    const QString pasta = QFileInfo(caminho).absolutePath();
    const auto erro = [&] { return ErroSaida(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho), 75); };
    QString temporario;
    {
        // Made in the target's folder so that the rename stays within one file system. The block
        // closes it before minizip opens it by name, and without auto-remove it outlives the
        // block.
        QTemporaryFile t(QDir(pasta).filePath(QStringLiteral(".norvat-XXXXXX.tmp")));
        t.setAutoRemove(false);
        if (!t.open())
            throw erro();
        temporario = t.fileName();
    }
    zipFile zip = zipOpen64(QFile::encodeName(temporario).constData(), APPEND_STATUS_CREATE);
    if (!zip) {
        QFile::remove(temporario);
        throw erro();
    }
    const QDateTime agora = QDateTime::currentDateTime();
    zip_fileinfo info{};
    info.tmz_date.tm_sec = static_cast<uInt>(agora.time().second());
    info.tmz_date.tm_min = static_cast<uInt>(agora.time().minute());
    info.tmz_date.tm_hour = static_cast<uInt>(agora.time().hour());
    info.tmz_date.tm_mday = static_cast<uInt>(agora.date().day());
    // minizip counts months from 0 and Qt from 1: March goes in as 2.
    info.tmz_date.tm_mon = static_cast<uInt>(agora.date().month() - 1);
    info.tmz_date.tm_year = static_cast<uInt>(agora.date().year());
    bool ok = true;
    for (const EntradaZip& e : entradas) {
        const QByteArray nome = e.nome.toUtf8();
        // Bit 11: the name is UTF-8.
        if (zipOpenNewFileInZip4_64(zip, nome.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                    nullptr, 0, 0, 1u << 11, 0) != ZIP_OK) {
            ok = false;
            break;
        }
        // An entry without data skips the write but is still opened and closed, so it exists with
        // zero bytes.
        if (!e.dados.isEmpty() &&
            zipWriteInFileInZip(zip, e.dados.constData(), static_cast<unsigned>(e.dados.size())) != ZIP_OK)
            ok = false;
        if (zipCloseFileInZip(zip) != ZIP_OK)
            ok = false;
        if (!ok)
            break;
    }
    // Runs after a failed entry too, to release the handle. It writes the zip's central directory,
    // without which the file can't be read, so its failure counts.
    if (zipClose(zip, nullptr) != ZIP_OK)
        ok = false;
    if (ok) {
        // QFile::rename doesn't overwrite, so the old file has to go first.
        QFile::remove(caminho);
        ok = QFile::rename(temporario, caminho);
    }
    if (!ok) {
        QFile::remove(temporario);
        throw erro();
    }
    // QTemporaryFile creates files only their owner can access; this lets other users read the
    // result.
    QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ReadOther);
}

// Names compare exactly, case included, and the first match wins. The pointer leads into the list
// itself and holds only until entries are added or removed.
EntradaZip* EntradaNomeada(QList<EntradaZip>& entradas, const QString& nome)
{
    for (EntradaZip& e : entradas)
        if (e.nome == nome)
            return &e;
    return nullptr;
}

const EntradaZip* EntradaNomeada(const QList<EntradaZip>& entradas, const QString& nome)
{
    for (const EntradaZip& e : entradas)
        if (e.nome == nome)
            return &e;
    return nullptr;
}

} // namespace nucleo
