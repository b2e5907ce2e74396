#pragma once
// MovidoPeloUsuario: whether a focus event is the user (or the program)
// moving to a control inside its window — Tab, a click, a shortcut, a
// setFocus call — and not the window coming back to the front or a pop-up
// closing, which hand the focus back to the control that had it. A control
// whose got-focus or lost-focus step changes what it shows acts only on the
// former.

#include <QEvent>
#include <QFocusEvent>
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

} // namespace janelas
