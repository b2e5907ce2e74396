// Kasslo: the point-of-sale program. Starts with the cashier window; nobody
// is logged in until the cashier logs in through "Usuá&rio".
#include "apps/ProgramaKasslo.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    apps::PreparaKasslo(app);
    if (!apps::AbreKasslo())
        return 0; // another copy runs: end without a word
    return app.exec();
}
