// Tabulon: brings Norvat.mdb in the program's own folder up to the current
// tables and columns, shows no window and ends. An upgrade that runs prints
// each step as it begins (a big shop's takes minutes), so it may be left
// running. A missing database stays missing; every failure ends the run
// quietly, leaving the file as it was.
#include "schema/AtualizaBanco.h"
#include "nucleo/Ini.h"
#include "platform/TraducaoQt.h"

#include <QCoreApplication>
#include <cstdio>
#include "apps/EspacoNomes.h"

using namespace apps;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    IniciaAplicacao(app, QStringLiteral("Tabulon"));
    PreparaPastaPrograma();
    AtualizaPasta(PastaPrograma(), [](const schema::EtapaAtualizacao& etapa) {
        std::fputs(QStringLiteral("Atualizando o banco de dados: %1 (%2 de %3)\n")
                                  .arg(etapa.nome)
                                  .arg(etapa.numero)
                                  .arg(etapa.total).toUtf8().constData(),
                   stdout);
        std::fflush(stdout);
    });
    return 0;
}
