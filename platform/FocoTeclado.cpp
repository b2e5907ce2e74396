#include "platform/FocoTeclado.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <utility>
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
        FilaTeclas::DoPrograma().Passado(topo);
    }
    topo->activateWindow();
    return visivel;
}

} // namespace platform

namespace platform {

namespace {

// The program's window whose display window is <id>, nullptr when none is
// (never made, or destroyed).
QWindow* JanelaX(xcb_window_t id)
{
    if (!id)
        return nullptr;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && xcb_window_t(w->winId()) == id)
            return w;
    return nullptr;
}

xcb_connection_t* ConexaoX()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

FilaTeclas& FilaTeclas::DoPrograma()
{
    static QPointer<FilaTeclas> fila;
    if (!fila)
        fila = new FilaTeclas;
    return *fila;
}

FilaTeclas::FilaTeclas() : QObject(qApp)
{
    qApp->installEventFilter(this);
}

bool FilaTeclas::PrimeiraEntrega(const QObject* alvo)
{
    if (!alvo->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(alvo);
    const QWidget* janela = widget->window();
    return widget == (janela->focusWidget() ? janela->focusWidget() : janela);
}

bool FilaTeclas::Espera()
{
    // On a real display, in a program whose main window asked for it.
    return ConexaoX() != nullptr && DoPrograma().dono_;
}

void FilaTeclas::Poe(const QEvent* evento)
{
    fila_.append(std::shared_ptr<QEvent>(evento->clone()));
    Agenda(0);
}

void FilaTeclas::Agenda(int ms)
{
    if (marcada_)
        return;
    marcada_ = true;
    QTimer::singleShot(ms, this, [this] {
        marcada_ = false;
        Entrega();
    });
}

QWidget* FilaTeclas::JanelaDoTeclado() const
{
    QWidget* ativa = QApplication::activeWindow();
    if (ativa && ativa->isVisible() && !ativa->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        return ativa;
    if (passado_ && passado_->isVisible())
        return passado_;
    if (dono_ && dono_->isVisible())
        return dono_;
    return ativa && ativa->isVisible() ? ativa : nullptr;
}

void FilaTeclas::DefineCaixa(QWidget* caixa)
{
    caixa_ = caixa;
    if (caixa && !fila_.isEmpty())
        Agenda(0);
}

void FilaTeclas::Solta()
{
    if (retencao_ > 0 && --retencao_ == 0 && !fila_.isEmpty())
        Agenda(0);
}

void FilaTeclas::Envia(QWidget* destino, const QEvent* evento)
{
    std::unique_ptr<QEvent> copia(evento->clone());
    entregues_.append(copia.get());
    QCoreApplication::sendEvent(destino, copia.get());
    entregues_.removeOne(copia.get());
}

bool FilaTeclas::eventFilter(QObject* alvo, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (fila_.isEmpty() || (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride)
        || entregues_.contains(evento) || !PrimeiraEntrega(alvo))
        return false;
    // Behind the keys that wait.
    if (tipo == QEvent::ShortcutOverride) {
        evento->accept();
        return true;
    }
    Poe(evento);
    return true;
}

void FilaTeclas::Entrega()
{
    // A key may open a window that waits for an answer (a question): the
    // keys behind it are then typed from inside it, in order, by a turn of
    // its own.
    while (!fila_.isEmpty() && retencao_ == 0) {
        QWidget* destino = nullptr;
        if (caixa_ && caixa_->isVisible()) {
            destino = caixa_->focusWidget() ? caixa_->focusWidget() : caixa_.data();
        } else if (QWidget* janela = JanelaDoTeclado()) {
            // No window has the keyboard (the one that had it has just
            // closed, the window manager has not given it back yet): the
            // window it is given back to.
            destino = janela->focusWidget() ? janela->focusWidget() : janela;
        }
        if (!destino || !destino->window()->isVisible()) {
            Agenda(5);
            return;
        }
        const std::shared_ptr<QEvent> evento = fila_.takeFirst();
        entregues_.append(evento.get());
        QCoreApplication::sendEvent(destino, evento.get());
        entregues_.removeOne(evento.get());
    }
}

GuardaTeclado::GuardaTeclado(QWidget* dono) : QObject(dono), dono_(dono)
{
    qApp->installEventFilter(this);
    if (ConexaoX()) {
        qApp->installNativeEventFilter(this);
        FilaTeclas::DoPrograma().DefineDono(dono);
        conferencia_ = new QTimer(this);
        conferencia_->setInterval(25);
        connect(conferencia_, &QTimer::timeout, this, [this] { ConfereAtiva(); });
    }
}

void GuardaTeclado::ConfereAtiva()
{
    // For a while after a window of the program was deactivated; another
    // program's window with the keyboard is left alone.
    if (QApplication::activeWindow() || !dono_ || ++conferencias_ > 400) {
        conferencia_->stop();
        return;
    }
    xcb_connection_t* c = ConexaoX();
    xcb_get_input_focus_reply_t* foco = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    QWindow* janela = JanelaX(foco ? foco->focus : XCB_NONE);
    free(foco);
    if (!janela)
        return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == janela && w->isVisible() && !w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
            QApplication::setActiveWindow(w);
            conferencia_->stop();
            return;
        }
}

GuardaTeclado::~GuardaTeclado()
{
    if (qApp)
        qApp->removeNativeEventFilter(this);
}

bool GuardaTeclado::nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*)
{
    if (tipo != "xcb_generic_event_t" || !dono_)
        return false;
    auto* evento = static_cast<xcb_generic_event_t*>(mensagem);
    const uint8_t t = evento->response_type & 0x7f;
    if (t != XCB_KEY_PRESS && t != XCB_KEY_RELEASE)
        return false;
    // Queued by the display to a window of the program that has since been
    // destroyed: Qt would drop it. It goes to the owner's window, and from
    // there (Qt sends it to the window that has the keyboard) on.
    auto* tecla = reinterpret_cast<xcb_key_press_event_t*>(evento);
    if (JanelaX(tecla->event))
        return false;
    QWindow* dono = dono_->windowHandle();
    if (dono && dono->handle())
        tecla->event = xcb_window_t(dono->winId());
    return false;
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


void GuardaTeclado::GuardaTexto(std::function<bool()> quando)
{
    guardaTexto_ = std::move(quando);
}

void GuardaTeclado::EntregaTexto(QWidget* janela)
{
    const QList<std::shared_ptr<QEvent>> texto = std::exchange(texto_, {});
    if (!janela)
        return;
    for (const auto& evento : texto) {
        QWidget* destino = janela->focusWidget() ? janela->focusWidget() : janela;
        std::unique_ptr<QEvent> copia(evento->clone());
        QCoreApplication::sendEvent(destino, copia.get());
    }
}

bool GuardaTeclado::eventFilter(QObject* alvo, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if ((tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease || tipo == QEvent::ShortcutOverride) && guardaTexto_
        && alvo->isWidgetType()) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const auto* caixa = qobject_cast<const QMessageBox*>(static_cast<QWidget*>(alvo)->window());
        const QString texto = tecla->text();
        const bool letra = texto.size() == 1 && texto.at(0).isPrint() && !texto.at(0).isSpace()
            && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (caixa && caixa->isVisible() && caixa->buttons().size() == 1 && letra && guardaTexto_()) {
            if (tipo == QEvent::KeyPress && texto_.size() < 256)
                texto_.append(std::shared_ptr<QEvent>(evento->clone()));
            return true;
        }
    }
    if (tipo == QEvent::WindowDeactivate && conferencia_ && alvo->isWidgetType() && static_cast<QWidget*>(alvo)->isWindow()) {
        conferencias_ = 0;
        conferencia_->start();
    }
    if (tipo == QEvent::WindowActivate && alvo->isWidgetType() && static_cast<QWidget*>(alvo)->isWindow()
        && !static_cast<QWidget*>(alvo)->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        FilaTeclas::DoPrograma().Passado(static_cast<QWidget*>(alvo));
    if (tipo == QEvent::WindowActivate && alvo == desvio_) {
        desvio_.clear();
        return false;
    }
    // A window with the keyboard closing, and no other window of the program
    // to take it: the keyboard to the owner before the window goes, unless
    // it was handed to the owner since the window was made active (the
    // display's focus is already there; the program learns it a moment
    // later).
    if (tipo == QEvent::Close && alvo != dono_ && alvo->isWidgetType() && dono_ && dono_->isVisible()
        && FilaTeclas::DoPrograma().UltimoPassado() != dono_) {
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
    if (!janela->isVisible() && fechadas_.contains(janela) && FilaTeclas::Espera()
        && FilaTeclas::PrimeiraEntrega(alvo) && !FilaTeclas::DoPrograma().Entregando(evento)) {
        // A window that has gone: the key is for whatever has the keyboard
        // once the window's closing is done (the code that closed it may
        // still move the keyboard).
        if (tipo != QEvent::ShortcutOverride)
            FilaTeclas::DoPrograma().Poe(evento);
        return true;
    }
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
        // A window that has gone (where no key waits): the key is the
        // window's the keyboard goes back to (the owner, or the window the
        // question was asked over), as the display would have given it had
        // the window closed before the key was sent.
        QWidget* volta = FilaTeclas::DoPrograma().JanelaDoTeclado();
        if (!volta)
            volta = dono_;
        destino = volta->focusWidget() ? volta->focusWidget() : volta;
    }
    if (tipo == QEvent::ShortcutOverride)
        return true;
    if (FilaTeclas::Espera()) {
        FilaTeclas::DoPrograma().Envia(destino, evento);
        return true;
    }
    std::unique_ptr<QEvent> copia(evento->clone());
    QCoreApplication::sendEvent(destino, copia.get());
    return true;
}

} // namespace platform
