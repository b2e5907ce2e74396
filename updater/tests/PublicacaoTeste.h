#pragma once
// What the updater's window tests share: the publisher's key pair of this
// run, an installer, its signed manifest, the program folder's files, the
// failure texts, and desktop services whose program start can fail.

#include "updater/Manifesto.h"
#include "platform/testes/PastaTeste.h"
#include "platform/testes/ServicosTeste.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>

inline const ParChaves& ChavesTeste()
{
    static const ParChaves par = GeraParChaves();
    return par;
}

inline const QByteArray InstaladorTeste = "#!/bin/sh\necho instalando\n";

// The manifest of <instalador> for <versao>, signed with the test's key (or
// another secret key).
inline QByteArray ManifestoTeste(const QString& versao, const QByteArray& instalador = InstaladorTeste,
                                 const QByteArray& secreta = ChavesTeste().secreta)
{
    return EscreveManifesto({versao, instalador.size(), QCryptographicHash::hash(instalador, QCryptographicHash::Sha256)},
                            secreta);
}

// The settings of a workstation that trusts the test's key.
inline QByteArray IniTeste(const QString& servidor)
{
    return "[Atualizacao]\r\nServidor=" + servidor.toUtf8() + "\r\nChavePublica=" + ChavesTeste().publica.toBase64() +
           "\r\n";
}

// Every file of a folder with its bytes.
inline QMap<QString, QByteArray> ConteudoPasta(const PastaTeste& pasta)
{
    QMap<QString, QByteArray> arquivos;
    for (QDirIterator it(pasta.Caminho(), QDir::Files | QDir::Hidden); it.hasNext();) {
        const QString nome = QFileInfo(it.next()).fileName();
        arquivos[nome] = pasta.Le(nome);
    }
    return arquivos;
}

inline const QString FalhaAtualizacao[3] = {
    QStringLiteral("Erro ao fazer o donwload"), QStringLiteral("Verifique se o computador está conectado a internet."),
    QStringLiteral("O programa pode estar sendo usado,feche e tente de novo.")};

// Services whose program start can be made to fail.
class ServicosInicio : public ServicosTeste {
public:
    bool iniciaFalha = false;
    bool IniciaPrograma(const QString& nome, bool minimizado) override
    {
        if (iniciaFalha)
            return false;
        return ServicosTeste::IniciaPrograma(nome, minimizado);
    }
};
