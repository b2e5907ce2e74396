#pragma once
// A real display for the tests where the keyboard crosses windows (a dialog
// closing, a question, a notice), and for the benchmarks that time a key to
// the pixels it paints. On the offscreen platform a window is active the
// moment it shows; on a real display the window manager gives it the
// keyboard a moment later, and a key sent in that moment goes wherever the
// X server's focus is then. So:
//
// - ServidorX starts a virtual X server (Xvfb) on a display number of its
//   own (the server picks a free one: test programs run side by side) and a
//   window manager (openbox) on it, waits until the manager runs, and makes
//   the program's windows use it (DISPLAY, the xcb platform). Both end with
//   the process that started them.
// - TecladoX types as a person or a bar-code scanner does, through the X
//   server's test extension (XTest): each key goes to whatever window has
//   the server's keyboard focus when the server takes it, never to a widget
//   the test picked. Keys are sent from a thread of their own, a few
//   milliseconds apart, while the program's event loop runs.
// - LeTela reads the screen's pixels back (what the server shows).
//
// A test program asks for the display by including testes/TelaX.h; the
// entry point (testes/main.cpp) then starts it before the application.

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>
#include "platform/EspacoNomes.h"

namespace platform {

class ServidorX {
public:
    ServidorX() = default;
    ~ServidorX();
    ServidorX(const ServidorX&) = delete;
    ServidorX& operator=(const ServidorX&) = delete;

    // Starts the server with one screen of <largura> x <altura> and the
    // window manager; false (with the reason in Erro()) when either could
    // not start. DISPLAY names it from then on.
    bool Inicia(int largura, int altura);
    QString Display() const { return display_; }
    QString Erro() const { return erro_; }

private:
    bool EsperaGerenciador(int ms);

    long servidor_ = 0;
    long gerenciador_ = 0;
    QString display_;
    QString erro_;
};

// One key as the keyboard sends it: an X key symbol with Shift, Ctrl or Alt
// held.
struct TeclaX {
    unsigned long simbolo = 0;
    bool shift = false, ctrl = false, alt = false;
    // No key: the typing waits until another window than the one that had
    // the keyboard when the key before it was sent has it (the person sees
    // the box or window that key opened), at most five seconds.
    bool espera = false;
};

// <texto> as keys: each character its key ('\n' Enter, '\t' Tab, '\b'
// Backspace, capitals with Shift); a name in braces is one key by its X
// name, with modifiers before a '+': "{F7}", "{Down}", "{Escape}",
// "{Alt+d}", "{Shift+Tab}"; "{Espera}" waits for another window to have the
// keyboard.
std::vector<TeclaX> Teclas(const QString& texto);

class TecladoX {
public:
    TecladoX();
    ~TecladoX();
    TecladoX(const TecladoX&) = delete;
    TecladoX& operator=(const TecladoX&) = delete;

    // Sends <teclas> from the typing thread, <intervalo> between keys, and
    // returns at once; Digitando() is true until the last key has been
    // taken by the server.
    void Envia(std::vector<TeclaX> teclas, std::chrono::microseconds intervalo = std::chrono::milliseconds(5));
    void Envia(const QString& texto, std::chrono::microseconds intervalo = std::chrono::milliseconds(5))
    {
        Envia(Teclas(texto), intervalo);
    }
    bool Digitando() const { return digitando_; }
    // Runs the event loop until the keys are sent and the program has taken
    // them all and stayed idle for <quieto>.
    void EsperaDigitar(std::chrono::milliseconds quieto = std::chrono::milliseconds(60));
    // Sends <texto> and waits as EsperaDigitar does.
    void Digita(const QString& texto) { Envia(texto); EsperaDigitar(); }
    // The pointer moved to a corner of the screen, over no window (where the
    // keyboard goes nowhere when no window has it).
    void PonteiroNoCanto();
    // A click of the left button at <ponto> (screen coordinates), as the
    // mouse gives it; the pointer stays there.
    void Clica(const QPoint& ponto);
    // The monotonic time when the last key sent was taken by the server.
    std::chrono::steady_clock::time_point UltimaEnviada() const { return ultima_.load(); }

private:
    void Aperta(const TeclaX& tecla);
    struct Conexao;
    std::unique_ptr<Conexao> x_;
    std::thread fio_;
    std::atomic<bool> digitando_{false};
    std::atomic<std::chrono::steady_clock::time_point> ultima_{};
};

// The window that has the X server's keyboard focus is <janela>'s (its own
// X window or the window manager's frame around it is not enough: the
// focus itself), and the program has made it its active window; for a panel
// inside a window, its window so and the focused box the panel's. Waits up
// to <ms> running the event loop.
bool EsperaTeclado(const QWidget* janela, int ms = 5000);

// Where the keyboard is, for a failure's message: the X server's focus (the
// program's window it is, or what else), the window the window manager
// says is active, and the program's active window and focused box.
QString OndeEstaOTeclado();

// The pixels the screen shows in <regiao> (screen coordinates), read on a
// connection of the caller's (LeitorTela), from any thread.
class LeitorTela {
public:
    LeitorTela();
    ~LeitorTela();
    LeitorTela(const LeitorTela&) = delete;
    LeitorTela& operator=(const LeitorTela&) = delete;
    QImage Le(const QRect& regiao);

private:
    struct Conexao;
    std::unique_ptr<Conexao> x_;
};

} // namespace platform
