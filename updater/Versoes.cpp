/*
 * Reads version texts, compares them and builds the server's addresses. EnderecoVersao validates
 * the setting once; the other two addresses derive from its result, so they keep its scheme, host
 * and folder.
 */
#include "updater/Versoes.h"

#include <QFile>
#include "updater/EspacoNomes.h"

namespace updater {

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
    // A failed read also comes back empty and so counts as no version.
    if (inicio.isEmpty())
        return std::nullopt;
    return PrimeiraLinha(inicio);
}

bool VersaoMaisNova(const QString& local, const QString& servidor)
{
    // "3.0.1" against "3.0.2" differs at the last character and gives true; equal texts give
    // false.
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
    // A path "/loja//" becomes "/loja/UpdateNorvat/Versao.txt", without doubled slashes.
    while (caminho.endsWith(QLatin1Char('/')))
        caminho.chop(1);
    url.setPath(caminho + QStringLiteral("/UpdateNorvat/Versao.txt"));
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QUrl EnderecoInstalador(const QUrl& enderecoVersao)
{
    // Replaces only the last path segment, Versao.txt. Callers rule out an empty address first, as
    // it would leave a relative one.
    return enderecoVersao.resolved(QUrl(QStringLiteral("UpdateNorvat")));
}

QUrl EnderecoManifesto(const QUrl& enderecoVersao)
{
    return enderecoVersao.resolved(QUrl(QStringLiteral("UpdateNorvat.manifesto")));
}

} // namespace updater
