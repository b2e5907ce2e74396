// Norvat: the main program.
#include "apps/ProgramaNorvat.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Who works here: made before the application, it outlives every window.
    nucleo::Sessao sessao;
    QApplication app(argc, argv);
    apps::PreparaNorvat(app, sessao);
    apps::IniciaProgramaNorvat(sessao);
    return app.exec();
}
