// Norvat: the main program.
#include "apps/ProgramaNorvat.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    apps::PreparaNorvat(app);
    apps::IniciaProgramaNorvat();
    return app.exec();
}
