// Kasslo: the point-of-sale program. Starts with the cashier window; nobody
// is logged in until the cashier logs in through "Usuá&rio".
#include "apps/ProgramaKasslo.h"
#include "platform/Falhas.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Who works here: made before the application, it outlives every window.
    nucleo::Sessao sessao;
    QApplication app(argc, argv);
    // The copy started after a crash only tells where its report is.
    if (platform::AvisoDeFalhaPedido())
        return platform::AvisaFalha(QStringLiteral("Kasslo"));
    platform::GuardaFalhas({QStringLiteral("Kasslo"), QStringLiteral(NORVAT_VERSAO), platform::PastaFalhas(),
                            platform::ProgramaEmExecucao()});
    apps::PreparaKasslo(app, sessao);
    bool outraCopia = false;
    if (!apps::AbreKasslo(sessao, &outraCopia))
        return outraCopia ? 0 : 1; // another copy runs: end without a word; else the user was told why
    return app.exec();
}
