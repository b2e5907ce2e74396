#pragma once
// Every window class has one instance, created on first use and destroyed
// when it is unloaded. Janela<T>(args...) gives the instance (creating it
// with those arguments the first time: a window that reads the session
// takes it as Janela<T>(sessao)),
// Carregada<T>() tells whether it exists, Descarrega<T>() closes and destroys
// it. Mostra() shows a window inside the main window's MDI area when the main
// window has registered one, else as a window of its own.

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <typeindex>
#include <utility>
#include "platform/EspacoNomes.h"

class QMdiArea;

namespace platform {

namespace Janelas {

QPointer<QWidget>& Vaga(std::type_index tipo);
// The MDI area windows are shown in (the main window sets it; nullptr = none).
void DefineAreaMdi(QMdiArea* area);
QMdiArea* AreaMdi();
// Shows the window (inside the MDI area when there is one) and raises it.
// A window shown the first time opens at its own size (the size it was
// given, else its size hint) and place, kept inside the work area; it never
// opens maximised because another one is. Its frame goes when it closes.
void Mostra(QWidget* janela);
// The frame that keeps the right edge of the area (the side menu): the work
// area is the area less its strip while it shows. nullptr = none.
void DefineFaixaDireita(QWidget* moldura);
QWidget* FaixaDireita();
// The part of the MDI area's viewport where windows open.
QRect AreaTrabalho();
// Moves and sizes a frame so that it lies inside the work area (a frame
// larger than the area is made smaller).
void AjustaNaArea(QWidget* moldura);
// Fits a window of its own into the screen's available area: a frame
// larger than the area is made smaller (its content scrolls when it cannot
// be smaller) and moved inside.
void AjustaNaTela(QWidget* janela);
// The longest text a one-line box (QLineEdit) shows, which it is kept wide
// enough for: the mask's picture, or as many digits as its limit allows.
// Kept in the box's property PropriedadeTextoMaisLongo.
inline constexpr char PropriedadeTextoMaisLongo[] = "norvatTextoMaisLongo";
void DefineTextoMaisLongo(QWidget* caixa, const QString& texto);
// What every window gets before it shows the first time: its one-line boxes
// as wide as their longest text (declared, or a short limit: up to
// LimiteCurto characters), its column heads as wide as their captions, its
// group titles and tabs whole.
inline constexpr int LimiteCurto = 20;
void AjustaAoConteudo(QWidget* janela);
// Closes and destroys a window, with its MDI frame.
void Destroi(QWidget* janela);
// Destroys every registered window (tests, end of program).
void DescarregaTodas();

} // namespace Janelas

template <class T, class... Args>
T* Janela(Args&&... args)
{
    QPointer<QWidget>& vaga = Janelas::Vaga(std::type_index(typeid(T)));
    if (!vaga) {
        T* nova = new T(std::forward<Args>(args)...);
        nova->setAttribute(Qt::WA_DeleteOnClose);
        vaga = nova;
    }
    return static_cast<T*>(vaga.data());
}

template <class T>
bool Carregada()
{
    return !Janelas::Vaga(std::type_index(typeid(T))).isNull();
}

// The instance when it is loaded, else nullptr (never creates it).
template <class T>
T* SeCarregada()
{
    return static_cast<T*>(Janelas::Vaga(std::type_index(typeid(T))).data());
}

template <class T>
void Descarrega()
{
    QPointer<QWidget>& vaga = Janelas::Vaga(std::type_index(typeid(T)));
    if (vaga)
        Janelas::Destroi(vaga.data());
    vaga.clear();
}

} // namespace platform
