// AssinaAtualizacao: signs a release for the updater (developer tool, for
// whoever publishes Norvat updates: the supplier or a shop itself).
//
//   AssinaAtualizacao --gera-chaves PREFIXO
//       makes a key pair: PREFIXO.secreta (readable by its owner only; keep it
//       off the update server and out of any repository) and PREFIXO.publica,
//       and prints the line that makes the programs trust it:
//       [Atualizacao] ChavePublica=... in Norvat.ini.
//   AssinaAtualizacao --chave PREFIXO.secreta --liberacao N --pasta DIR
//       signs DIR/UpdateNorvat for the version on the first line of
//       DIR/Versao.txt as release number N (a whole number above that of
//       every release published before: the updater installs only a release
//       numbered above the installed one): writes DIR/UpdateNorvat.manifesto,
//       checks it back and prints the public key it verifies with. DIR then
//       holds the three files to publish under /UpdateNorvat/ on the update
//       server.
#include "updater/Manifesto.h"
#include "updater/Versoes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <exception>
#include "tools/EspacoNomes.h"

namespace tools {

namespace {

int Erro(const QString& texto)
{
    std::fprintf(stderr, "AssinaAtualizacao: %s\n", qPrintable(texto));
    return 1;
}

bool Grava(const QString& caminho, const QByteArray& conteudo, QFile::Permissions permissoes)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
        return false;
    f.setPermissions(permissoes);
    return f.commit();
}

int GeraChaves(const QString& prefixo)
{
    const QString secreta = prefixo + QStringLiteral(".secreta");
    const QString publica = prefixo + QStringLiteral(".publica");
    if (QFile::exists(secreta) || QFile::exists(publica))
        return Erro(QStringLiteral("%1 ou %2 já existe; nada foi mudado.").arg(secreta, publica));
    const ParChaves par = GeraParChaves();
    if (!Grava(secreta, par.secreta.toBase64() + "\n", QFile::ReadOwner | QFile::WriteOwner) ||
        !Grava(publica, par.publica.toBase64() + "\n",
               QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther))
        return Erro(QStringLiteral("não foi possível gravar as chaves."));
    std::printf("Chave secreta: %s\nChave pública: %s\n\nNo Norvat.ini das lojas:\n[Atualizacao]\nChavePublica=%s\n",
                qPrintable(QDir::toNativeSeparators(secreta)), qPrintable(QDir::toNativeSeparators(publica)),
                par.publica.toBase64().constData());
    return 0;
}

int Assina(const QString& arquivoChave, const QString& textoLiberacao, const QDir& pasta)
{
    bool numero = false;
    const qint64 liberacao = textoLiberacao.trimmed().toLongLong(&numero);
    if (!numero || liberacao <= 0)
        return Erro(QStringLiteral("--liberacao deve ser um número inteiro maior que zero."));
    QFile chave(arquivoChave);
    if (!chave.open(QIODevice::ReadOnly))
        return Erro(QStringLiteral("não foi possível ler a chave %1.").arg(arquivoChave));
    const auto secreta = LeChave(chave.read(4096), 64);
    if (!secreta)
        return Erro(QStringLiteral("%1 não é uma chave secreta.").arg(arquivoChave));

    const auto versao = LeVersao(pasta.filePath(QStringLiteral("Versao.txt")));
    if (!versao || versao->isEmpty())
        return Erro(QStringLiteral("%1 não tem a versão na primeira linha.").arg(pasta.filePath("Versao.txt")));
    QFile instalador(pasta.filePath(QStringLiteral("UpdateNorvat")));
    if (!instalador.open(QIODevice::ReadOnly))
        return Erro(QStringLiteral("não foi possível ler %1.").arg(instalador.fileName()));
    QCryptographicHash soma(QCryptographicHash::Sha256);
    if (!soma.addData(&instalador) || instalador.size() <= 0)
        return Erro(QStringLiteral("%1 está vazio ou ilegível.").arg(instalador.fileName()));

    const Manifesto manifesto{*versao, instalador.size(), soma.result(), liberacao};
    const QByteArray publica = secreta->right(32); // libsodium keeps the public half at the end
    const QByteArray conteudo = EscreveManifesto(manifesto, *secreta);
    const auto conferido = LeManifesto(conteudo, publica);
    if (!conferido || conferido->sha256 != manifesto.sha256 || conferido->liberacao != liberacao)
        return Erro(QStringLiteral("a chave %1 está corrompida.").arg(arquivoChave));
    const QString saida = pasta.filePath(QStringLiteral("UpdateNorvat.manifesto"));
    if (!Grava(saida, conteudo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther))
        return Erro(QStringLiteral("não foi possível gravar %1.").arg(saida));
    std::printf("%s: versão %s, liberação %lld, %lld bytes, SHA-256 %s\nVerifica com a chave pública %s\n",
                qPrintable(saida), qPrintable(manifesto.versao), static_cast<long long>(liberacao),
                static_cast<long long>(manifesto.tamanho),
                manifesto.sha256.toHex().constData(), publica.toBase64().constData());
    return 0;
}

} // namespace

} // namespace tools

using namespace tools;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("AssinaAtualizacao"));
    QCommandLineParser linha;
    linha.setApplicationDescription(QStringLiteral("Assina uma atualização do Norvat (UpdateNorvat.manifesto)."));
    linha.addHelpOption();
    const QCommandLineOption geraChaves(QStringLiteral("gera-chaves"),
                                        QStringLiteral("Cria um par de chaves PREFIXO.secreta e PREFIXO.publica."),
                                        QStringLiteral("PREFIXO"));
    const QCommandLineOption chave(QStringLiteral("chave"), QStringLiteral("Arquivo da chave secreta."),
                                   QStringLiteral("ARQUIVO"));
    const QCommandLineOption pasta(QStringLiteral("pasta"),
                                   QStringLiteral("Pasta com Versao.txt e UpdateNorvat a publicar."),
                                   QStringLiteral("DIR"));
    const QCommandLineOption liberacao(
        QStringLiteral("liberacao"),
        QStringLiteral("Número da liberação: maior que o de toda liberação publicada antes."), QStringLiteral("N"));
    linha.addOptions({geraChaves, chave, liberacao, pasta});
    linha.process(app);
    try {
        if (linha.isSet(geraChaves))
            return GeraChaves(linha.value(geraChaves));
        if (linha.isSet(chave) && linha.isSet(pasta)) {
            if (!linha.isSet(liberacao))
                return Erro(QStringLiteral("falta --liberacao: o número desta liberação."));
            return Assina(linha.value(chave), linha.value(liberacao), QDir(linha.value(pasta)));
        }
    } catch (const std::exception& e) {
        return Erro(QString::fromLocal8Bit(e.what()));
    }
    linha.showHelp(2);
}
