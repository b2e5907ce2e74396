// Kasslo: the point-of-sale program. Starts with the cashier window; nobody
// is logged in until the cashier logs in through "Usuá&rio".
#include "apps/ProgramaKasslo.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Who works here: made before the application, it outlives every window.
    nucleo::Sessao sessao;
    QApplication app(argc, argv);
    apps::PreparaKasslo(app, sessao);
    if (!apps::AbreKasslo(sessao))
        return 0; // another copy runs: end without a word
    return app.exec();
}
