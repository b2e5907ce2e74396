#include "updater/Versoes.h"

#include <QFile>
#include <cctype>

QString PrimeiraLinha(const QByteArray& conteudo)
{
    qsizetype fim = 0;
    while (fim < conteudo.size() && conteudo[fim] != '\r' && conteudo[fim] != '\n')
        ++fim;
    return QString::fromUtf8(conteudo.left(fim)).trimmed();
}

std::optional<QString> LeVersao(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A version line is short; more than this is not a version file.
    const QByteArray inicio = f.read(4096);
    if (inicio.isEmpty())
        return std::nullopt;
    return PrimeiraLinha(inicio);
}

bool VersaoMaisNova(const QString& local, const QString& servidor)
{
    return !servidor.isEmpty() && QString::compare(local, servidor, Qt::CaseSensitive) < 0;
}

QUrl EnderecoVersao(const QString& servidor)
{
    QString base = servidor.trimmed();
    if (base.isEmpty())
        return {};
    if (!base.contains(QLatin1String("://")))
        base.prepend(QLatin1String("https://"));
    QUrl url(base, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        return {};
    QString caminho = url.path();
    while (caminho.endsWith(QLatin1Char('/')))
        caminho.chop(1);
    url.setPath(caminho + QStringLiteral("/UpdateNorvat/Versao.txt"));
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QUrl EnderecoInstalador(const QUrl& enderecoVersao)
{
    return enderecoVersao.resolved(QUrl(QStringLiteral("UpdateNorvat")));
}

QUrl EnderecoResumo(const QUrl& enderecoVersao)
{
    return enderecoVersao.resolved(QUrl(QStringLiteral("UpdateNorvat.sha256")));
}

std::optional<QByteArray> ResumoPublicado(const QByteArray& conteudo)
{
    const QString linha = PrimeiraLinha(conteudo);
    // The digest, then the end of the line or a blank before the file name.
    if (linha.size() < 64 || (linha.size() > 64 && !linha[64].isSpace()))
        return std::nullopt;
    const QByteArray hex = linha.left(64).toLatin1();
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    return QByteArray::fromHex(hex);
}
