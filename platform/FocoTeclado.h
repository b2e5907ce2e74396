#pragma once
// The keyboard handed between a program's windows without a key lost. On a
// real display the window manager gives the keyboard back a moment after a
// window closes; a key sent in that moment (a scanner types one every few
// milliseconds) goes to no window of the program, or to the window that is
// closing, and is lost.
//
// PassaTeclado moves the display's keyboard focus to <janela>'s window at
// once, so every key that comes after the call reaches it; called before
// the closing window hides, no key falls between the two. Where the
// platform has no such focus (the offscreen platform of the tests) it
// activates the window as Qt does.
//
// GuardaTeclado, installed on the application for a program's main window
// (the till), delivers to that window's focused box the keys that reach a
// window of the program once it has closed (keys the display sent it while
// the program was busy writing, before it closed); and, when the main
// window opens another that takes the keyboard (Desvia), the keys that reach
// the main window before the window manager has made the new one active go
// to the new one's focused box. A window with the keyboard that closes while
// no other window of the program would take it hands it to the main window
// before it goes.
//
// Below Qt, on the display's own events, it keeps a key that Qt would drop:
// one the display queued to a window of the program that has since been
// destroyed goes to the window that has the keyboard.
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include "platform/EspacoNomes.h"

namespace platform {

// False when the window cannot take it yet (not shown, or not yet mapped by
// the window manager).
bool PassaTeclado(QWidget* janela);

// Keys typed while the program has not finished what an earlier key
// started (a question answered, a window closed: the code after it still
// moves the keyboard). Each waits its turn and is typed, once the program
// is back in its event loop, into the box that has the keyboard then; the
// keys that come meanwhile wait behind them. One for the program.
class FilaTeclas : public QObject {
public:
    static FilaTeclas& DoPrograma();
    // <evento> (a key press or release) waits its turn.
    void Poe(const QEvent* evento);
    bool Vazia() const { return fila_.isEmpty(); }
    // Whether <evento> is one the queue is typing now (let it through).
    bool Entregando(const QEvent* evento) const { return entregues_.contains(evento); }
    // Whether <evento> reaches <alvo> as Qt first delivers it (the focused
    // box of its window), not as it goes up to the box's parents.
    static bool PrimeiraEntrega(const QObject* alvo);
    // A copy of <evento> typed into <destino> now, past the queue (a key
    // handed on to the box it is for).
    void Envia(QWidget* destino, const QEvent* evento);
    // From Retem until as many Solta the waiting keys stay waiting (the
    // program is still doing what a key before them started).
    void Retem() { ++retencao_; }
    void Solta();
    // The window that takes the waiting keys when no window of the program
    // is active (the main window); the question open now, which takes them
    // while it waits for its answer.
    void DefineDono(QWidget* dono) { dono_ = dono; }
    QWidget* Dono() const { return dono_; }
    // The window the keys are for now: the active one; while no window is
    // active (one has just closed, the window manager has not yet handed
    // the keyboard on), the one that last had it or was last handed it, if
    // it still shows (the order desk a question was asked over), else the
    // main window.
    QWidget* JanelaDoTeclado() const;
    // <janela> was handed the keyboard (PassaTeclado), or made active.
    void Passado(QWidget* janela) { passado_ = janela; }
    // The window the keyboard was last handed to or made active (nullptr:
    // none, or it has gone).
    QWidget* UltimoPassado() const { return passado_; }
    // A question opened by a key the queue typed: the keys waiting behind
    // that key are its, typed into it by a turn of its own event loop.
    void DefineCaixa(QWidget* caixa);
    QWidget* Caixa() const { return caixa_; }
    // Keys wait only on a real display: elsewhere (the offscreen platform
    // of the tests) a window has the keyboard the moment it is shown, and a
    // key reaches the box it is sent to at once.
    static bool Espera();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    FilaTeclas();
    void Agenda(int ms);
    void Entrega();
    QList<std::shared_ptr<QEvent>> fila_;
    QList<const QEvent*> entregues_;
    QPointer<QWidget> dono_;
    QPointer<QWidget> caixa_;
    QPointer<QWidget> passado_;
    int retencao_ = 0;
    bool marcada_ = false;
};

class GuardaTeclado : public QObject, public QAbstractNativeEventFilter {
public:
    explicit GuardaTeclado(QWidget* dono);
    ~GuardaTeclado() override;
    // <janela> was just shown to take the keyboard: until it is first active
    // (or closes) the keys that reach the main window are its.
    void Desvia(QWidget* janela);
    // While <quando> holds, the text typed into a message box of one button
    // (a notice that needs only its answer) is kept for the window that
    // asks for it next: EntregaTexto types it into <janela>'s focused box.
    // The box's answer (Enter, Esc, Space) is still the box's.
    void GuardaTexto(std::function<bool()> quando);
    void EntregaTexto(QWidget* janela);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr* resultado) override;

private:
    // The program left with no active window while the display's keyboard
    // is on one of its windows (the window manager handed it back, but the
    // display's word of it came before the program's record of the window
    // that closed): that window is made the active one.
    void ConfereAtiva();
    QTimer* conferencia_ = nullptr;
    int conferencias_ = 0;
    std::function<bool()> guardaTexto_;
    QList<std::shared_ptr<QEvent>> texto_;
    // No window of the program but the owner and <fechando> shows one that
    // takes the keyboard.
    bool SoODono(const QWidget* fechando) const;
    QPointer<QWidget> dono_;
    QPointer<QWidget> desvio_;
    QList<QPointer<QWidget>> fechadas_;
};

} // namespace platform
