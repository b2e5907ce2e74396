#include "platform/FocoTeclado.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include "platform/EspacoNomes.h"

namespace platform {

bool PassaTeclado(QWidget* janela)
{
    if (!janela)
        return false;
    QWidget* topo = janela->window();
    if (!topo->isVisible() || topo->isMinimized())
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !topo->windowHandle()) {
        topo->activateWindow();
        return true;
    }
    // The focus itself (not a request to the window manager, which answers
    // later); the window manager follows it. A window not yet mapped by the
    // manager cannot take it: it is then asked for as usual.
    xcb_connection_t* c = x11->connection();
    const xcb_window_t alvo = xcb_window_t(topo->winId());
    xcb_get_window_attributes_reply_t* atributos =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, alvo), nullptr);
    const bool visivel = atributos && atributos->map_state == XCB_MAP_STATE_VIEWABLE;
    free(atributos);
    if (visivel) {
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, alvo, XCB_CURRENT_TIME);
        xcb_flush(c);
    }
    topo->activateWindow();
    return visivel;
}

} // namespace platform

namespace platform {

GuardaTeclado::GuardaTeclado(QWidget* dono) : QObject(dono), dono_(dono)
{
    qApp->installEventFilter(this);
}

bool GuardaTeclado::SoODono(const QWidget* fechando) const
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == dono_ || w == fechando || !w->isVisible())
            continue;
        // Notices and pop-ups take no keyboard.
        const Qt::WindowFlags f = w->windowFlags();
        if (f.testFlag(Qt::WindowDoesNotAcceptFocus) || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        return false;
    }
    return true;
}

void GuardaTeclado::Desvia(QWidget* janela)
{
    desvio_ = janela ? janela->window() : nullptr;
    if (desvio_ && desvio_->isActiveWindow())
        desvio_.clear();
}

bool GuardaTeclado::eventFilter(QObject* alvo, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::WindowActivate && alvo == desvio_) {
        desvio_.clear();
        return false;
    }
    // A window with the keyboard closing, and no other window of the program
    // to take it: the keyboard to the owner before the window goes.
    if (tipo == QEvent::Close && alvo != dono_ && alvo->isWidgetType() && dono_ && dono_->isVisible()) {
        auto* janela = static_cast<QWidget*>(alvo);
        if (janela->isWindow() && janela->isActiveWindow() && SoODono(janela))
            PassaTeclado(dono_);
        return false;
    }
    // The windows of the program that have closed (shown, then hidden).
    if ((tipo == QEvent::Hide || tipo == QEvent::Show) && alvo->isWidgetType()
        && static_cast<QWidget*>(alvo)->isWindow() && alvo != dono_) {
        fechadas_.removeAll(nullptr);
        fechadas_.removeAll(static_cast<QWidget*>(alvo));
        if (tipo == QEvent::Hide)
            fechadas_.append(static_cast<QWidget*>(alvo));
        return false;
    }
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(alvo);
    if (!widget || !dono_ || !dono_->isVisible())
        return false;
    QWidget* janela = widget->window();
    QWidget* destino = nullptr;
    if (janela == dono_) {
        // A window just opened that the window manager has not made active
        // yet: the key is its.
        if (!desvio_ || !desvio_->isVisible() || desvio_ == dono_)
            return false;
        destino = desvio_->focusWidget() ? desvio_->focusWidget() : desvio_.data();
    } else if (janela->isVisible() && janela->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
        // A notice the window manager gave the keyboard to though it takes
        // none: the key and the keyboard are the owner's.
        destino = dono_->focusWidget() ? dono_->focusWidget() : dono_.data();
        if (tipo == QEvent::KeyPress)
            PassaTeclado(dono_);
    } else {
        if (janela->isVisible() || !fechadas_.contains(janela))
            return false;
        // A window that has gone: the key is the owner's, as the display
        // would have given it had the window closed before the key was sent.
        destino = dono_->focusWidget() ? dono_->focusWidget() : dono_.data();
    }
    if (tipo == QEvent::ShortcutOverride)
        return true;
    std::unique_ptr<QEvent> copia(evento->clone());
    QCoreApplication::sendEvent(destino, copia.get());
    return true;
}

} // namespace platform
