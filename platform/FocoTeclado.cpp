#include "platform/FocoTeclado.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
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
