// GeraIcones: writes the programs' icons in the desktop's theme sizes,
// <pasta>/hicolor/<n>x<n>/apps/norvat.png and kasslo.png (the build runs it
// for the install).
#include "platform/IconePrograma.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include "tools/EspacoNomes.h"

using namespace tools;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() != 2) {
        std::fprintf(stderr, "uso: GeraIcones <pasta>\n");
        return 2;
    }
    const QDir pasta(argumentos[1]);
    for (int tamanho : {16, 24, 32, 48, 64, 128, 256}) {
        const QString sub = QStringLiteral("hicolor/%1x%1/apps").arg(tamanho);
        if (!pasta.mkpath(sub))
            return 1;
        if (!DesenhaIcone(ProgramaIcone::Norvat, tamanho).save(pasta.filePath(sub + QStringLiteral("/norvat.png")))
            || !DesenhaIcone(ProgramaIcone::Kasslo, tamanho).save(pasta.filePath(sub + QStringLiteral("/kasslo.png"))))
            return 1;
    }
    return 0;
}
