// Norvat: the main program.
#include "apps/ProgramaNorvat.h"
#include "platform/Falhas.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The copy started after a crash only tells where its report is.
    if (platform::AvisoDeFalhaPedido())
        return platform::AvisaFalha(QStringLiteral("Norvat"));
    platform::GuardaFalhas({QStringLiteral("Norvat"), QStringLiteral(NORVAT_VERSAO), platform::PastaFalhas(),
                            platform::ProgramaEmExecucao()});
    apps::PreparaNorvat(app);
    apps::IniciaProgramaNorvat();
    return app.exec();
}
