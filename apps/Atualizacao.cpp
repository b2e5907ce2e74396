// Atualizacao: the updater. Started by the main program's update notice, it
// shows the window "Atualizando", which checks the update server five seconds
// later and starts a newer, verified installer.
#include "updater/Update.h"
#include "platform/Janelas.h"
#include "nucleo/Ini.h"
#include "platform/IconePrograma.h"
#include "platform/TraducaoQt.h"

#include <QApplication>
#include <QScreen>
#include "apps/EspacoNomes.h"

using namespace apps;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    IniciaAplicacao(app, QStringLiteral("Atualizacao"));
    PreparaPastaPrograma();
    QApplication::setWindowIcon(IconePrograma(ProgramaIcone::Norvat));
    Update* janela = Janela<Update>();
    janela->adjustSize();
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        janela->move(tela->availableGeometry().center() - janela->rect().center());
    Janelas::Mostra(janela);
    return app.exec();
}
