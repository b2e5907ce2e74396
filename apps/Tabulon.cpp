// Tabulon: brings Norvat.mdb in the program's own folder (or the shop's
// database server, when Norvat.ini there names one) up to the current
// tables and columns, shows no window and ends. An upgrade that runs prints
// each step as it begins (a big shop's takes minutes), so it may be left
// running. A folder without a database (a workstation's) is left as it is,
// silently. Any other failure (the database locked by another program,
// newer than this program, a server that cannot be reached) is printed in
// Portuguese on the error output and ends the run with status 1, leaving
// the database as it was.
#include "schema/AtualizaBanco.h"
#include "nucleo/Banco.h"
#include "nucleo/Ini.h"
#include "platform/TraducaoQt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include "apps/EspacoNomes.h"

using namespace apps;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    IniciaAplicacao(app, QStringLiteral("Tabulon"));
    PreparaPastaPrograma();
    const QString pasta = PastaPrograma();
    if (ServicoBanco().isEmpty() && !QFileInfo::exists(QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo))))
        return 0;
    QString motivo;
    const bool ok = AtualizaPasta(pasta, [](const schema::EtapaAtualizacao& etapa) {
        std::fputs(QStringLiteral("Atualizando o banco de dados: %1 (%2 de %3)\n")
                                  .arg(etapa.nome)
                                  .arg(etapa.numero)
                                  .arg(etapa.total).toUtf8().constData(),
                   stdout);
        std::fflush(stdout);
    }, &motivo);
    if (ok)
        return 0;
    std::fputs(QStringLiteral("Tabulon: %1\n").arg(motivo).toUtf8().constData(), stderr);
    return 1;
}
