#pragma once
// For the start-up benchmark only: with the environment variable
// NORVAT_MEDE_PARTIDA set, the first paint of the window named <janela> (its
// objectName) writes the system's monotonic clock in nanoseconds on the
// standard output and ends the program there. Without it, nothing happens.
// Qt only, so that the benchmark's empty window uses it as the programs do.

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include "platform/EspacoNomes.h"

namespace platform {

namespace detalhe {

class PrimeiraPintura : public QObject {
public:
    PrimeiraPintura(const QString& janela, QObject* pai) : QObject(pai), janela_(janela) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint && alvo->isWidgetType()
            && static_cast<QWidget*>(alvo)->window()->objectName() == janela_) {
            timespec agora {};
            clock_gettime(CLOCK_MONOTONIC, &agora);
            std::printf("%lld\n", static_cast<long long>(agora.tv_sec) * 1000000000LL + agora.tv_nsec);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return QObject::eventFilter(alvo, evento);
    }

private:
    QString janela_;
};

} // namespace detalhe

inline void MedePartida(const QString& janela)
{
    QCoreApplication* aplicacao = QCoreApplication::instance();
    if (!aplicacao || !qEnvironmentVariableIsSet("NORVAT_MEDE_PARTIDA"))
        return;
    aplicacao->installEventFilter(new detalhe::PrimeiraPintura(janela, aplicacao));
}

} // namespace platform
