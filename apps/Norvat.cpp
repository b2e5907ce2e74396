// Norvat: the main program.
#include "apps/ComandosNorvat.h"
#include "shell/Inicio.h"
#include "schema/CriaBancoDialogo.h"
#include "nucleo/Banco.h"
#include "platform/TraducaoQt.h"

#include <QApplication>
#include <QDir>
#include "apps/EspacoNomes.h"

using namespace apps;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    IniciaAplicacao(app, QStringLiteral("Norvat"));
    // On the server with no database yet, the start-up offers to create one.
    DefineCriacaoBanco([](const QString& pasta) {
        CriaBancoDialogo dialogo(QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo)));
        dialogo.exec();
    });
    // Each subsystem registers the commands that open its windows.
    RegistraComandosNorvat();
    IniciaNorvat();
    return app.exec();
}
