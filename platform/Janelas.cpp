#include "platform/Janelas.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <unordered_map>
#include "platform/EspacoNomes.h"

namespace platform {

namespace Janelas {

namespace {
std::unordered_map<std::type_index, QPointer<QWidget>>& Mapa()
{
    static std::unordered_map<std::type_index, QPointer<QWidget>> mapa;
    return mapa;
}
QPointer<QMdiArea> area;
} // namespace

QPointer<QWidget>& Vaga(std::type_index tipo)
{
    return Mapa()[tipo];
}

void DefineAreaMdi(QMdiArea* a)
{
    area = a;
}

QMdiArea* AreaMdi()
{
    return area.data();
}

void Mostra(QWidget* janela)
{
    if (!janela)
        return;
    // Dialog-like windows (notices, pickers flagged as tool windows) stay
    // top-level; everything else lives in the MDI area.
    const bool topo = janela->windowFlags().testFlag(Qt::Tool) || janela->windowFlags().testFlag(Qt::Dialog)
        || janela->windowFlags().testFlag(Qt::SplashScreen);
    if (area && !topo) {
        auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
        if (!moldura) {
            moldura = area->addSubWindow(janela);
            moldura->setAttribute(Qt::WA_DeleteOnClose);
        }
        moldura->show();
        janela->show();
        area->setActiveSubWindow(moldura);
        return;
    }
    janela->show();
    janela->raise();
    janela->activateWindow();
}

void Destroi(QWidget* janela)
{
    if (!janela)
        return;
    // Destroyed once the current event is handled: a window may unload
    // itself from inside one of its own buttons' clicks.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) {
        moldura->hide();
        moldura->deleteLater();
        return;
    }
    janela->hide();
    janela->deleteLater();
}

void DescarregaTodas()
{
    for (auto& [tipo, vaga] : Mapa()) {
        if (vaga)
            Destroi(vaga.data());
        vaga.clear();
    }
}

} // namespace Janelas

} // namespace platform
