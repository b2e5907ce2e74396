#pragma once
// Every window class has one instance, created on first use and destroyed
// when it is unloaded. Janela<T>(args...) gives the instance (creating it
// with those arguments the first time: a window that reads the session
// takes it as Janela<T>(sessao)),
// Carregada<T>() tells whether it exists, Descarrega<T>() closes and destroys
// it. Mostra() shows a window inside the main window's MDI area when the main
// window has registered one, else as a window of its own.

#include <QHash>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <typeindex>
#include <utility>
#include "platform/EspacoNomes.h"

class QAbstractItemView;
class QAbstractScrollArea;
class QMdiArea;

namespace platform {

namespace Janelas {

QPointer<QWidget>& Vaga(std::type_index tipo);
// The MDI area windows are shown in (the main window sets it; nullptr = none).
void DefineAreaMdi(QMdiArea* area);
QMdiArea* AreaMdi();
// Shows the window (inside the MDI area when there is one) and raises it.
// A window shown the first time opens at its own size (the size it was
// given, else its size hint, wide enough for its title) and place, kept
// inside the work area; it never opens maximised because another one is.
// Its frame goes when it closes. A window of its own that was given no
// place opens centred over the window in use, its frame (known or
// presumed) on the screen, fitted again once the window manager's frame
// is known; it widens when its title grows.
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
// The frame a window manager draws around a window of its own: the real
// one once the window shows with it; before that (or where the platform
// tells none) the one desktops commonly draw, a title bar and thin
// borders, so that a window placed before its frame is known still lies
// whole on the screen. None for a window without a frame.
QMargins MolduraPresumida(const QWidget* janela);
// The rectangle a window of its own takes on the screen with that frame
// (the frame's corner is the window's position, as move() places it).
QRect MolduraNaTela(const QWidget* janela);
// The width a title bar needs to show the window's title whole: the frame
// of the main window's area as its buttons are (a frame that is not there
// yet: minimise, maximise and close), or a window manager's bar with its
// icon and three buttons.
int LarguraParaTitulo(const QWidget* janela);
// The frame of a window in the main window's area becomes a panel's: a
// title and a close button, no minimise or maximise; it keeps its title
// whole.
void DefineMolduraFerramenta(QWidget* janela);
// Moves a frame of the area that covers other frames shown to the first
// place, beside or below them, where it covers none and lies whole in the
// work area; where there is no such place it stays.
void PoeLivre(QWidget* moldura);
// The rows a list or grid keeps in sight however little room its window
// has, and the height it needs for them with its heads and frame (a
// several-line text box: two lines).
inline constexpr int LinhasVisiveis = 3;
int AlturaLinhaLista(const QAbstractItemView* lista);
int AlturaParaLinhas(const QAbstractScrollArea* caixa);
// The longest text a one-line box (QLineEdit) shows, which it is kept wide
// enough for: the mask's picture, or as many digits as its limit allows.
// Kept in the box's property PropriedadeTextoMaisLongo.
inline constexpr char PropriedadeTextoMaisLongo[] = "norvatTextoMaisLongo";
void DefineTextoMaisLongo(QWidget* caixa, const QString& texto);
// What every window gets before it shows the first time: its one-line boxes
// as wide as their longest text (declared, or a short limit: up to
// LimiteCurto characters) and showing the start of what the program puts
// in them, its column heads as wide as their captions, its lists and grids
// (those a layout places) tall enough for LinhasVisiveis rows, its group
// titles and tabs whole.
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
