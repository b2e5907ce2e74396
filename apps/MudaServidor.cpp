// MudaServidor: moves the shop's database from its shared file to its
// PostgreSQL server, or back (see MudancaServidor.h and its manual page).
#include "apps/MudancaServidor.h"
#include "platform/TraducaoQt.h"

#include <QCoreApplication>
#include "apps/EspacoNomes.h"

using namespace apps;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    IniciaAplicacao(app, QStringLiteral("MudaServidor"));
    return ExecutaMudaServidor(app.arguments().mid(1));
}
