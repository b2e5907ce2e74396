// Norvat: the main program.
#include "shell/Inicio.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norvat"));
    IniciaNorvat();
    return app.exec();
}
