#pragma once
// Typing into a widget as the user does, also letters outside ASCII (QTest's
// key clicks take ASCII only): one key press and release per character.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include "products/EspacoNomes.h"

namespace products {

inline void Digita(QWidget* alvo, const QString& texto)
{
    for (QChar ch : texto) {
        const QChar maiuscula = ch.toUpper();
        const int codigo = maiuscula.unicode() <= 0x7f ? maiuscula.unicode() : int(Qt::Key_unknown);
        QKeyEvent aperta(QEvent::KeyPress, codigo, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(alvo, &aperta);
        QKeyEvent solta(QEvent::KeyRelease, codigo, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(alvo, &solta);
    }
}

} // namespace products
