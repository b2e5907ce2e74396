// The floor of the start-up benchmark: an empty Qt Widgets main window,
// built as the programs are, shown and timed by the same hook.
#include "platform/MedePartida.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::MedePartida(QStringLiteral("JanelaVazia"));
    QMainWindow janela;
    janela.setObjectName(QStringLiteral("JanelaVazia"));
    janela.show();
    return app.exec();
}
