#include "platform/Janelas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMdiArea>
#include <QStyle>
#include <QTimer>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QVBoxLayout>
#include <unordered_map>
#include "platform/EspacoNomes.h"

namespace platform {

namespace Janelas {

namespace {
std::unordered_map<std::type_index, QPointer<QWidget>>& Mapa()
{
    static std::unordered_map<std::type_index, QPointer<QWidget>> mapa;
    return mapa;
}
QPointer<QMdiArea> area;
QPointer<QWidget> faixaDireita;

// The width a title needs beside the frame's buttons.
int LarguraTitulo(const QWidget* janela)
{
    if (janela->windowTitle().isEmpty())
        return 0;
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);
    const int botoes = 3 * janela->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QFontMetrics(fonte).horizontalAdvance(janela->windowTitle()) + botoes + 24;
}

// The size a window asks for: the one it was given, else its hint; never
// below its minimum. A window laid out by a layout also gets room for all
// of its content and for its title (<margem>: the frame's width beside it).
QSize TamanhoProprio(const QWidget* janela, int margem)
{
    QSize t = janela->testAttribute(Qt::WA_Resized) ? janela->size() : janela->sizeHint();
    if (!t.isValid())
        t = janela->size();
    t = t.expandedTo(janela->minimumSize());
    if (janela->layout()) {
        t = t.expandedTo(janela->minimumSizeHint());
        t.setWidth(qMax(t.width(), LarguraTitulo(janela) - margem));
    }
    return t.boundedTo(janela->maximumSize());
}
// A window of the area whose content grows (a panel shown) grows its frame
// to hold it whole, within the work area.
class Acomodador : public QObject {
public:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        // The area resized: the side strip keeps to the right edge.
        if (evento->type() == QEvent::Resize && area && alvo == area->viewport() && faixaDireita
            && faixaDireita->parentWidget() == area->viewport())
            faixaDireita->move(qMax(0, area->viewport()->width() - faixaDireita->width()), faixaDireita->y());
        if (evento->type() == QEvent::LayoutRequest)
            if (auto* janela = qobject_cast<QWidget*>(alvo))
                QTimer::singleShot(0, janela, [janela] { Acomoda(janela); });
        return false;
    }
    static void Acomoda(QWidget* janela)
    {
        auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
        if (!moldura || !janela->layout() || moldura->isMaximized() || moldura->isMinimized())
            return;
        const QSize minimo = janela->minimumSizeHint();
        const QSize falta(qMax(0, minimo.width() - janela->width()), qMax(0, minimo.height() - janela->height()));
        if (falta.isNull())
            return;
        moldura->resize(moldura->size() + falta);
        AjustaNaArea(moldura);
    }
};

Acomodador& Acomoda()
{
    static Acomodador a;
    return a;
}

} // namespace

QPointer<QWidget>& Vaga(std::type_index tipo)
{
    return Mapa()[tipo];
}

void DefineAreaMdi(QMdiArea* a)
{
    area = a;
    if (a) {
        a->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
        a->viewport()->installEventFilter(&Acomoda());
    }
}

void DefineFaixaDireita(QWidget* moldura)
{
    faixaDireita = moldura;
}

QRect AreaTrabalho()
{
    if (!area)
        return {};
    QRect r = area->viewport()->rect();
    if (faixaDireita && faixaDireita->isVisible() && faixaDireita->parentWidget() == area->viewport())
        r.setRight(qMin(r.right(), faixaDireita->x() - 1));
    return r;
}

void AjustaNaArea(QWidget* moldura)
{
    if (!area || moldura == faixaDireita)
        return;
    if (moldura->isMaximized() || moldura->isMinimized())
        return;
    const QRect trabalho = AreaTrabalho();
    if (trabalho.isEmpty())
        return;
    const QSize alvo = moldura->size().boundedTo(trabalho.size());
    if (alvo != moldura->size()) {
        // Too large for the area: a window laid out by a layout scrolls its
        // content inside a frame that fits, so nothing is out of reach.
        auto* sub = qobject_cast<QMdiSubWindow*>(moldura);
        QWidget* janela = sub ? sub->widget() : nullptr;
        if (janela && janela->layout() && !janela->findChild<QScrollArea*>(QStringLiteral("Rolagem"))) {
            QLayout* atual = janela->layout();
            auto* conteudo = new QWidget;
            conteudo->setLayout(atual); // takes the layout and its widgets off the window
            auto* rolagem = new QScrollArea(janela);
            rolagem->setObjectName(QStringLiteral("Rolagem"));
            rolagem->setFrameShape(QFrame::NoFrame);
            rolagem->setWidgetResizable(true);
            rolagem->setWidget(conteudo);
            auto* novo = new QVBoxLayout(janela);
            novo->setContentsMargins(0, 0, 0, 0);
            novo->addWidget(rolagem);
            janela->setMinimumSize(0, 0);
        }
        moldura->setMinimumSize(0, 0);
        moldura->resize(alvo);
    }
    const int x = qBound(trabalho.left(), moldura->x(), trabalho.right() + 1 - moldura->width());
    const int y = qBound(trabalho.top(), moldura->y(), trabalho.bottom() + 1 - moldura->height());
    if (QPoint(x, y) != moldura->pos())
        moldura->move(x, y);
}

QMdiArea* AreaMdi()
{
    return area.data();
}

void Mostra(QWidget* janela)
{
    if (!janela)
        return;
    // Dialog-like windows (notices, pickers flagged as tool windows) stay
    // top-level; everything else lives in the MDI area.
    const bool topo = janela->windowFlags().testFlag(Qt::Tool) || janela->windowFlags().testFlag(Qt::Dialog)
        || janela->windowFlags().testFlag(Qt::SplashScreen);
    if (area && !topo) {
        auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
        if (!moldura) {
            const QSize pedido = TamanhoProprio(janela, 0);
            const bool movida = janela->testAttribute(Qt::WA_Moved);
            const QPoint lugar = janela->pos();
            moldura = area->addSubWindow(janela);
            moldura->setAttribute(Qt::WA_DeleteOnClose);
            // A window that closes itself takes its frame along.
            // (Once the current event is done: the frame may itself be the
            // one being destroyed.)
            QObject::connect(janela, &QObject::destroyed, [m = QPointer<QMdiSubWindow>(moldura)] {
                QTimer::singleShot(0, [m] {
                    if (m && !m->widget()) {
                        m->hide();
                        m->deleteLater();
                    }
                });
            });
            moldura->showNormal();
            const QMargins margens = moldura->contentsMargins();
            const int lados = margens.left() + margens.right();
            QSize tamanho = pedido;
            if (janela->layout())
                tamanho.setWidth(qMin(qMax(tamanho.width(), LarguraTitulo(janela) - lados), janela->maximumWidth()));
            moldura->resize(tamanho + QSize(lados, margens.top() + margens.bottom()));
            if (movida)
                moldura->move(lugar);
            AjustaNaArea(moldura);
            janela->installEventFilter(&Acomoda());
        }
        moldura->show();
        janela->show();
        area->setActiveSubWindow(moldura);
        return;
    }
    // A window of its own, shown the first time: its own size, whole.
    if (!janela->property("norvatMostrada").toBool() && janela->isWindow()) {
        janela->setProperty("norvatMostrada", true);
        const QSize t = TamanhoProprio(janela, 0);
        if (t != janela->size())
            janela->resize(t);
    }
    janela->show();
    janela->raise();
    janela->activateWindow();
}

void Destroi(QWidget* janela)
{
    if (!janela)
        return;
    // Destroyed once the current event is handled: a window may unload
    // itself from inside one of its own buttons' clicks.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) {
        moldura->hide();
        moldura->deleteLater();
        return;
    }
    janela->hide();
    janela->deleteLater();
}

void DescarregaTodas()
{
    for (auto& [tipo, vaga] : Mapa()) {
        if (vaga)
            Destroi(vaga.data());
        vaga.clear();
    }
}

} // namespace Janelas

} // namespace platform
