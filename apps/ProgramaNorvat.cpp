#include "apps/ProgramaNorvat.h"
#include "apps/ComandosNorvat.h"
#include "shell/EstacaoLocal.h"
#include "shell/Inicio.h"
#include "shell/TelaInicial.h"
#include "platform/Janelas.h"
#include "schema/CriaBancoDialogo.h"
#include <QLineEdit>
#include "schema/PartidaBanco.h"
#include "platform/Servicos.h"
#include "nucleo/Banco.h"
#include "platform/TraducaoQt.h"

#include "nucleo/Ini.h"
#include "platform/IconePrograma.h"
#include "platform/MedePartida.h"

#include <QApplication>
#include <QDir>

namespace apps {

void PreparaNorvat(QApplication& app, Sessao& sessao)
{
    IniciaAplicacao(app, QStringLiteral("Norvat"));
    PreparaPastaPrograma();
    QApplication::setWindowIcon(IconePrograma(ProgramaIcone::Norvat));
    // On the server with no database yet, the start-up offers to create one.
    DefineCriacaoBanco([](const QString& pasta) {
        CriaBancoDialogo dialogo(QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo)));
        if (dialogo.exec() != QDialog::Accepted)
            return QString();
        return dialogo.Text1(CriaBancoDialogo::Caixas::Nome)->text().trimmed();
    });
    // Each subsystem registers the commands that open its windows.
    RegistraComandosNorvat(sessao);
}

void IniciaProgramaNorvat(Sessao& sessao)
{
    MedePartida(QStringLiteral("TelaInicial"));
    // This desk among those using the shop's shared file, before anything
    // is written there.
    RegistraEstacao(LeLocalBanco(ArquivoIni(), PastaPrograma()).pasta);
    // The database's structure is brought up (or refused) before any window
    // reads it, on the login window's connection, which the window keeps.
    if (!PreparaBancoNaPartida(Janela<TelaInicial>(sessao)->ConexaoDaPartida())) {
        Descarrega<TelaInicial>();
        Sistema().Encerra();
        return;
    }
    IniciaNorvat(sessao);
}

} // namespace apps
