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
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include "platform/EspacoNomes.h"

namespace platform {

// False when the window cannot take it yet (not shown, or not yet mapped by
// the window manager).
bool PassaTeclado(QWidget* janela);

class GuardaTeclado : public QObject {
public:
    explicit GuardaTeclado(QWidget* dono);
    // <janela> was just shown to take the keyboard: until it is first active
    // (or closes) the keys that reach the main window are its.
    void Desvia(QWidget* janela);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // No window of the program but the owner and <fechando> shows one that
    // takes the keyboard.
    bool SoODono(const QWidget* fechando) const;
    QPointer<QWidget> dono_;
    QPointer<QWidget> desvio_;
    QList<QPointer<QWidget>> fechadas_;
};

} // namespace platform
