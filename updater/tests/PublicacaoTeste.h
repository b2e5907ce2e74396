#pragma once
// What the updater's window tests share: the publisher's key pair of this
// run, an installer, its signed manifest, the program folder's files, the
// failure texts, desktop services whose program start can fail, and a
// fixture with the window open on a program folder.

#include "updater/Manifesto.h"
#include "updater/Rede.h"
#include "updater/Update.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/testes/PastaTeste.h"
#include "platform/testes/ServicosTeste.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>
#include "updater/EspacoNomes.h"

namespace updater {

inline const ParChaves& ChavesTeste()
{
    static const ParChaves par = GeraParChaves();
    return par;
}

inline const QByteArray InstaladorTeste = "#!/bin/sh\necho instalando\n";

// The manifest of <instalador> for <versao> as release <liberacao>, signed
// with the test's key (or another secret key).
inline QByteArray ManifestoTeste(const QString& versao, const QByteArray& instalador = InstaladorTeste,
                                 const QByteArray& secreta = ChavesTeste().secreta, qint64 liberacao = 1)
{
    return EscreveManifesto(
        {versao, instalador.size(), QCryptographicHash::hash(instalador, QCryptographicHash::Sha256), liberacao},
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

// The window over a program folder holding Versao.txt "3.0.1" and settings
// that name <servidor> and trust the test's key, with <rede> as the network.
struct JanelaAtualizacaoTeste : ::testing::Test {
    PastaTeste pasta;
    ServicosInicio servicos;
    Update* janela = nullptr;

    void Abre(Rede& rede, const QString& servidor)
    {
        DefinePastaPrograma(pasta.Caminho());
        DefineRede(&rede);
        pasta.Escreve("Norvat.ini", IniTeste(servidor));
        pasta.Escreve("Versao.txt", "3.0.1\r\n");
        janela = Janela<Update>();
    }
    void TearDown() override
    {
        Janelas::DescarregaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DefineRede(nullptr);
        DefinePastaPrograma(QString());
    }
    QString Linha(int i) const { return janela->Text1[i]->text(); }
    QMap<QString, QByteArray> Conteudo() const { return ConteudoPasta(pasta); }
    // A failed pass: the failure texts, "&Fechar" enabled, the next check
    // armed, nothing started.
    void EsperaFalha(const char* caso) const
    {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Linha(i + 1), FalhaAtualizacao[i]) << caso;
        EXPECT_TRUE(janela->Command1->isEnabled()) << caso;
        EXPECT_TRUE(janela->Timerad->isActive()) << caso;
        EXPECT_NE(Linha(4), "Concluído.") << caso;
        EXPECT_TRUE(servicos.programas.isEmpty()) << caso;
        EXPECT_EQ(servicos.encerramentos, 0) << caso;
    }
};

} // namespace updater
