#pragma once
// Typing as the user does, for the tests of every folder: one key press and
// release per character sent to the widget (letters with accents too, which
// QTest's key clicks refuse). '\n' is Enter, '\b' Backspace, '\t' Tab.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include "platform/EspacoNomes.h"

namespace platform {

// One key, pressed and released on <alvo>.
inline void Aperta(QWidget* alvo, int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& texto = {})
{
    QKeyEvent aperta(QEvent::KeyPress, tecla, mod, texto);
    QApplication::sendEvent(alvo, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, mod, texto);
    QApplication::sendEvent(alvo, &solta);
}

// <texto> typed key by key into <alvo>.
inline void Digita(QWidget* alvo, const QString& texto)
{
    for (QChar ch : texto) {
        if (ch == QLatin1Char('\n'))
            Aperta(alvo, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else if (ch == QLatin1Char('\b'))
            Aperta(alvo, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        else if (ch == QLatin1Char('\t'))
            Aperta(alvo, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        else {
            const QChar maiuscula = ch.toUpper();
            Aperta(alvo, maiuscula.unicode() <= 0xff ? maiuscula.unicode() : int(Qt::Key_unknown), Qt::NoModifier,
                   QString(ch));
        }
    }
}

// <texto> typed over what a text box holds (all of it selected first).
inline void Redigita(QWidget* alvo, const QString& texto)
{
    if (auto* caixa = qobject_cast<QLineEdit*>(alvo))
        caixa->selectAll();
    Digita(alvo, texto);
}

} // namespace platform
