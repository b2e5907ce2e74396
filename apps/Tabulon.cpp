// Tabulon: brings Norvat.mdb in the program's own folder up to the current
// tables and columns, shows nothing and ends. A missing database stays
// missing; every failure ends the run quietly, leaving the file as it was.
#include "schema/AtualizaBanco.h"
#include "nucleo/Ini.h"
#include "platform/TraducaoQt.h"

#include <QCoreApplication>
#include "apps/EspacoNomes.h"

using namespace apps;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    IniciaAplicacao(app, QStringLiteral("Tabulon"));
    PreparaPastaPrograma();
    AtualizaPasta(PastaPrograma());
    return 0;
}
