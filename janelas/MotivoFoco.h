#pragma once
// MovidoPeloUsuario: whether a focus event is the user (or the program)
// moving to a control inside its window — Tab, a click, a shortcut, a
// setFocus call — and not the window coming back to the front or a pop-up
// closing, which hand the focus back to the control that had it. A control
// whose got-focus or lost-focus step changes what it shows acts only on the
// former.

#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QVariant>
#include "janelas/EspacoNomes.h"

namespace janelas {

inline bool MovidoPeloUsuario(const QEvent* evento)
{
    if (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason motivo = static_cast<const QFocusEvent*>(evento)->reason();
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason
        && motivo != Qt::MenuBarFocusReason;
}

// Entrou: whether a focus-in is <caixa> being entered (the user or the
// program moving to it, or the first box of a window or panel just shown),
// and not the keyboard coming back to the box that had it when its window,
// or a panel over it, took the keyboard away. Give it every focus-in and
// focus-out of the box (a focus-out answers false).
inline bool Entrou(QObject* caixa, const QEvent* evento)
{
    static constexpr char saiuDeVolta[] = "janelasFocoSaiuDeVolta";
    if (evento->type() == QEvent::FocusOut) {
        caixa->setProperty(saiuDeVolta, !MovidoPeloUsuario(evento));
        return false;
    }
    if (evento->type() != QEvent::FocusIn)
        return false;
    const bool volta = !MovidoPeloUsuario(evento) && caixa->property(saiuDeVolta).toBool();
    caixa->setProperty(saiuDeVolta, false);
    return !volta;
}

} // namespace janelas
