/*
 * Looks at the first bytes of a database file and at what the system answers about it, without the
 * database engine, to tell wrong content, absence and missing permission apart.
 */
#include "nucleo/ArquivoBanco.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

QString TextoNaoEBanco(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return {};
    static const QByteArray cabecalho("SQLite format 3", 16); // with its final zero byte
    const QByteArray inicio = f.read(cabecalho.size());
    // A file of 1 to 15 bytes gives a shorter read, which differs from the header and counts as no
    // database.
    if (inicio.isEmpty() || inicio == cabecalho)
        return {};
    return QStringLiteral("O arquivo %1 não é um banco de dados do sistema: não foi gravado pelo Norvat (pode ter "
                          "sido trocado ou sobrescrito por outro arquivo). Verifique se é o arquivo certo ou "
                          "restaure uma cópia de segurança do banco de dados.")
        .arg(QDir::toNativeSeparators(arquivo));
}

bool ArquivoAusente(const QString& arquivo)
{
    struct stat info {};
    if (::stat(QFile::encodeName(arquivo).constData(), &info) == 0)
        return false;
    return errno == ENOENT || errno == ENOTDIR;
}

bool ArquivoSemPermissao(const QString& arquivo)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    struct stat info {};
    if (::stat(nome.constData(), &info) != 0)
        return errno == EACCES;
    // The file type comes first, so an unreadable folder does not count.
    return S_ISREG(info.st_mode) && ::access(nome.constData(), R_OK) != 0 && errno == EACCES;
}

} // namespace nucleo
