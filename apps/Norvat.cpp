// Norvat: the main program.
#include "apps/ProgramaNorvat.h"
#include "platform/Falhas.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Who works here: made before the application, it outlives every window.
    nucleo::Sessao sessao;
    QApplication app(argc, argv);
    // The copy started after a crash only tells where its report is.
    if (platform::AvisoDeFalhaPedido())
        return platform::AvisaFalha(QStringLiteral("Norvat"));
    platform::GuardaFalhas({QStringLiteral("Norvat"), QStringLiteral(NORVAT_VERSAO), platform::PastaFalhas(),
                            platform::ProgramaEmExecucao()});
    apps::PreparaNorvat(app, sessao);
    apps::IniciaProgramaNorvat(sessao);
    return app.exec();
}
