#pragma once
// Placing a window of the main window's MDI area by its content: the frame
// around it (when it has one) is moved and sized so the window itself gets
// the given place and size. Sizes of the windows' own layout are in twips,
// turned into pixels by the font shown (platform/Medidas.h): Twips across,
// TwipsAltura down.

#include <QMdiSubWindow>
#include <QWidget>
#include "platform/Janelas.h"
#include "platform/Medidas.h"
#include "shell/EspacoNomes.h"

namespace shell {

inline int Twips(int twips) { return Medidas::Largura(twips); }
inline int TwipsAltura(int twips) { return Medidas::Altura(twips); }

inline QWidget* MolduraDe(QWidget* janela)
{
    auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    return moldura ? static_cast<QWidget*>(moldura) : janela;
}

// Size of the window itself; its frame grows by the same amount.
inline void DimensionaJanela(QWidget* janela, int largura, int altura)
{
    QWidget* m = MolduraDe(janela);
    if (m == janela) {
        janela->resize(largura, altura);
        return;
    }
    const int extraL = qMax(0, m->width() - janela->width());
    const int extraA = qMax(0, m->height() - janela->height());
    janela->resize(largura, altura);
    m->resize(largura + extraL, altura + extraA);
    Janelas::AjustaNaArea(m);
}

// Places the window's frame; it stays inside the work area.
inline void MoveJanela(QWidget* janela, int x, int y)
{
    QWidget* m = MolduraDe(janela);
    m->move(x, y);
    if (m != janela)
        Janelas::AjustaNaArea(m);
}

} // namespace shell
