#pragma once
// What a user sees of a window on a shop's screen, checked alike for every
// window: its frame lies inside the work area (the main window's MDI area
// less the side menu, or the screen for a window of its own); no label,
// button, check or radio box, tab, group title, column head or frame title
// cuts its caption (the text's advance fits the control's contents), nor
// the frame of a window laid out by a layout its title; every
// masked box holds its longest masked text. Each fault names the window and
// the control.
//
//   LetraAmpliada letra;                     // the desktop's font at 125 %
//   ... open the window ...
//   EXPECT_TRUE(FalhasDeTela(janela).isEmpty()) << ...;
//
// Besides: every list and grid shows a few rows under a head shown whole;
// every button of the window lies whole in what the window shows (no
// scroll, no frame or edge of the area cuts it; a window that must scroll,
// its content taller than the work area, keeps its bottom row in sight and
// scrolls only what cannot fit); a box the program filled
// shows its text from the start; a window of its own, with the frame a
// window manager adds, lies on the screen at the place the program gave
// it, wide enough for its title.
//
// A test program that includes TelaTeste.h runs on a 1366 x 768 screen.

#include "platform/Janelas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

namespace platform {

// The desktop's default font (DejaVu Sans at the size Qt's desktop default
// has) at a text size of <percentual> %, while it lives.
class LetraAmpliada {
public:
    explicit LetraAmpliada(double percentual = 125)
        : antes_(QApplication::font())
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(9.0 * percentual / 100.0);
        QApplication::setFont(f);
    }
    ~LetraAmpliada() { QApplication::setFont(antes_); }
    LetraAmpliada(const LetraAmpliada&) = delete;
    LetraAmpliada& operator=(const LetraAmpliada&) = delete;

private:
    QFont antes_;
};

// The desktop's text sizes every window is laid out at, in one run.
inline constexpr double TamanhosLetra[] = {100, 125};

// Runs <passo>(size) at each text size, with the desktop's font at that
// size while it runs; stops at a fatal failure.
template <class Passo>
void EmCadaTamanhoDeLetra(Passo passo)
{
    for (const double tamanho : TamanhosLetra) {
        SCOPED_TRACE(testing::Message() << "text at " << tamanho << " %");
        LetraAmpliada letra(tamanho);
        passo(tamanho);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

namespace detalhe {

inline QString SemAtalho(QString t)
{
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// The size the text takes in the font (lines broken at line breaks).
inline QSize TamanhoTexto(const QFontMetrics& fm, const QString& texto)
{
    return fm.size(Qt::TextShowMnemonic, texto);
}

inline QString Nome(const QWidget* w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

inline bool Visivel(const QWidget* w, const QWidget* janela)
{
    return w->isVisibleTo(janela) && w->width() > 0 && w->height() > 0;
}

// A caption cut: the text needs more than the room shown.
inline QString Cortado(const QWidget* w, const QString& texto, QSize precisa, QSize tem)
{
    if (precisa.width() <= tem.width() && precisa.height() <= tem.height())
        return {};
    return QStringLiteral("%1 cuts \"%2\": needs %3x%4, has %5x%6")
        .arg(Nome(w), texto)
        .arg(precisa.width())
        .arg(precisa.height())
        .arg(tem.width())
        .arg(tem.height());
}

inline void ConfereRotulo(const QLabel* l, QStringList& falhas)
{
    const QString texto = l->text();
    if (texto.trimmed().isEmpty())
        return;
    const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const int recuo = l->indent() > 0 ? l->indent() : 0;
    QSize precisa;
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(texto))) {
        QTextDocument d;
        d.setDefaultFont(l->font());
        d.setDocumentMargin(0);
        d.setHtml(texto);
        if (l->wordWrap())
            d.setTextWidth(r.width() - recuo);
        precisa = QSize(qCeil(d.idealWidth()), qCeil(d.size().height()));
    } else if (l->wordWrap()) {
        const QRect b = l->fontMetrics().boundingRect(QRect(0, 0, r.width() - recuo, 100000),
                                                      Qt::TextWordWrap | Qt::TextShowMnemonic, texto);
        precisa = b.size();
    } else {
        precisa = TamanhoTexto(l->fontMetrics(), l->buddy() ? SemAtalho(texto) : texto);
    }
    QString f = Cortado(l, texto, precisa + QSize(recuo, 0), r.size());
    // A sibling drawn over the text cuts it too.
    if (f.isEmpty() && l->parentWidget()) {
        // The ink of the text's first line (a descent with no letter in it
        // may lie under a neighbour).
        const QRect caixa = QStyle::alignedRect(l->layoutDirection(), QFlag(int(l->alignment())),
                                                precisa.boundedTo(r.size()), r);
        const QRect tinta = l->fontMetrics().boundingRect(texto.section(QLatin1Char('\n'), 0, 0));
        const QRect texto1 = QRect(caixa.left(), caixa.top() + l->fontMetrics().ascent() + tinta.top(), caixa.width(),
                                   tinta.height())
                                 .translated(l->pos());
        const QObjectList& irmaos = l->parentWidget()->children();
        for (qsizetype i = irmaos.indexOf(const_cast<QLabel*>(l)) + 1; i < irmaos.size(); ++i) {
            auto* w = qobject_cast<QWidget*>(irmaos.at(i));
            if (w && w->isVisible() && !w->isWindow() && w->geometry().intersects(texto1))
                f = QStringLiteral("%1: \"%2\" covered by %3").arg(Nome(l), texto, Nome(w));
        }
    }
    if (!f.isEmpty())
        falhas << f;
}

inline void ConfereBotao(const QAbstractButton* b, QStringList& falhas)
{
    const QString texto = b->text();
    if (texto.trimmed().isEmpty())
        return;
    QRect r;
    int icone = 0;
    if (auto* p = qobject_cast<const QPushButton*>(b)) {
        QStyleOptionButton o;
        o.initFrom(p);
        o.text = texto;
        o.icon = p->icon();
        o.iconSize = p->iconSize();
        if (p->isFlat())
            o.features |= QStyleOptionButton::Flat;
        r = p->style()->subElementRect(QStyle::SE_PushButtonContents, &o, p);
        if (!p->icon().isNull())
            icone = p->iconSize().width() + 4;
    } else if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = texto;
        const bool caixa = qobject_cast<const QCheckBox*>(b);
        r = b->style()->subElementRect(caixa ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, b);
        if (!b->icon().isNull())
            icone = b->iconSize().width() + 4;
    } else if (auto* t = qobject_cast<const QToolButton*>(b)) {
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull())
            return;
        r = t->contentsRect().adjusted(3, 3, -3, -3);
    } else {
        r = b->contentsRect();
    }
    const QString f = Cortado(b, texto, TamanhoTexto(b->fontMetrics(), SemAtalho(texto)) + QSize(icone, 0), r.size());
    if (!f.isEmpty())
        falhas << f;
}

inline void ConfereGrupo(const QGroupBox* g, QStringList& falhas)
{
    const QString titulo = g->title();
    if (titulo.trimmed().isEmpty())
        return;
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = titulo;
    o.lineWidth = 1;
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        o.subControls |= QStyle::SC_GroupBoxCheckBox;
    o.textAlignment = g->alignment();
    const QRect rotulo = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
    // The style gives the title the room its text needs; the box's edge
    // cuts what passes it.
    const QSize precisa(qMax(rotulo.width(), TamanhoTexto(g->fontMetrics(), SemAtalho(titulo)).width()), 0);
    const QSize tem(g->rect().right() - qMax(0, rotulo.left()) + 1, rotulo.height());
    const QString f = Cortado(g, titulo, precisa, tem);
    if (!f.isEmpty())
        falhas << f;
}

inline void ConfereAbas(const QTabBar* t, QStringList& falhas)
{
    const int folga = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
    for (int i = 0; i < t->count(); ++i) {
        if (!t->isTabVisible(i))
            continue;
        const QString texto = t->tabText(i);
        const QRect aba = t->tabRect(i);
        QSize precisa = TamanhoTexto(t->fontMetrics(), SemAtalho(texto));
        precisa.rwidth() += folga;
        if (!t->tabIcon(i).isNull())
            precisa.rwidth() += t->iconSize().width() + 4;
        QString f = Cortado(t, texto, QSize(precisa.width(), 0), aba.size());
        if (f.isEmpty() && (aba.right() > t->width() || aba.left() < 0))
            f = QStringLiteral("%1: tab \"%2\" out of the bar").arg(Nome(t), texto);
        if (!f.isEmpty())
            falhas << f;
    }
}

inline void ConfereCabecalho(const QHeaderView* h, QStringList& falhas)
{
    if (h->orientation() != Qt::Horizontal || !h->model())
        return;
    const int margem = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < h->count(); ++i) {
        // A column of a few pixels is one the window hides.
        if (h->isSectionHidden(i) || h->sectionSize(i) <= 4)
            continue;
        const QString texto = h->model()->headerData(i, Qt::Horizontal).toString();
        if (texto.trimmed().isEmpty())
            continue;
        QFont fonte = h->font();
        const QVariant f = h->model()->headerData(i, Qt::Horizontal, Qt::FontRole);
        if (f.canConvert<QFont>())
            fonte = f.value<QFont>().resolve(fonte);
        QSize precisa = TamanhoTexto(QFontMetrics(fonte), texto);
        precisa.rwidth() += 2 * margem;
        if (h->isSortIndicatorShown() && h->sortIndicatorSection() == i)
            precisa.rwidth() += h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + margem;
        const QString falha = Cortado(h, texto, QSize(precisa.width(), 0), QSize(h->sectionSize(i), h->height()));
        if (!falha.isEmpty())
            falhas << falha;
    }
}

// The room of a one-line box for its text.
inline int LarguraDoTexto(const QLineEdit* e)
{
    QStyleOptionFrame o;
    o.initFrom(e);
    o.rect = e->rect();
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken;
    QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
    const QMargins m = e->textMargins();
    r = r.marginsRemoved(m);
    return r.width() - 2 * 2; // the box's own margin each side
}

// The longest text of the mask a box shows: the one the window declared
// (the property "norvatTextoMaisLongo"), else the mask its text has (a
// CPF or CNPJ, a phone, a CEP).
inline QString MascaraDaCaixa(const QLineEdit* e)
{
    const QString declarada = e->property("norvatTextoMaisLongo").toString();
    if (!declarada.isEmpty())
        return declarada;
    static const QList<QPair<QRegularExpression, QString>> formas = {
        {QRegularExpression(QStringLiteral("^\\s*(\\d{3}-\\d{3}-\\d{3}/\\d{2}|\\w{2}-\\w{3}-\\w{3}-\\w{4}/\\d{2})\\s*$")),
         QStringLiteral("00-000-000-0000/00")},
        {QRegularExpression(QStringLiteral("^\\s*\\(\\d{2}\\)\\d{4,5}-\\d{4}\\s*$")), QStringLiteral("(00)00000-0000")},
        {QRegularExpression(QStringLiteral("^\\s*\\d{2}-\\d{3}-\\d{3}\\s*$")), QStringLiteral("00-000-000")},
    };
    for (const auto& [forma, maisLongo] : formas)
        if (forma.match(e->text()).hasMatch())
            return maisLongo;
    return {};
}

inline void ConfereMascara(const QLineEdit* e, QStringList& falhas)
{
    const QString mascara = MascaraDaCaixa(e);
    if (mascara.isEmpty())
        return;
    const int precisa = e->fontMetrics().horizontalAdvance(mascara) + 1; // and the cursor
    const int tem = LarguraDoTexto(e);
    if (precisa > tem)
        falhas << QStringLiteral("%1 does not hold \"%2\": needs %3, has %4").arg(Nome(e), mascara).arg(precisa).arg(tem);
}

// The frame of a window and the area it must lie in. A window of its own
// is measured with the frame a window manager adds around it (the one
// desktops commonly draw, where the platform tells none), at the place
// the program gave it.
inline QPair<QRect, QRect> MolduraEArea(QWidget* janela)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget()))
        return {sub->geometry(), Janelas::AreaTrabalho()};
    QWidget* topo = janela->window();
    const QScreen* tela = topo->screen() ? topo->screen() : QGuiApplication::primaryScreen();
    if (topo->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return {topo->frameGeometry(), tela ? tela->geometry() : QRect()};
    return {Janelas::MolduraNaTela(topo), tela ? tela->availableGeometry() : QRect()};
}

inline void ConfereTitulo(QMdiSubWindow* sub, QStringList& falhas)
{
    const QString titulo = sub->windowTitle();
    if (titulo.trimmed().isEmpty())
        return;
    QStyleOptionTitleBar o;
    o.initFrom(sub);
    o.text = titulo;
    o.titleBarFlags = sub->windowFlags();
    o.titleBarState = sub->windowState();
    o.subControls = QStyle::SC_All;
    // As the frame lays its title bar out: inside a border of 4 pixels.
    const int borda = sub->windowFlags().testFlag(Qt::FramelessWindowHint) ? 0 : 4;
    o.rect = QRect(borda, borda, sub->width() - 2 * borda,
                   sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, sub) - borda);
    const QRect rotulo = sub->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarLabel, sub);
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);
    const int precisa = QFontMetrics(fonte).horizontalAdvance(titulo);
    if (precisa > rotulo.width())
        falhas << QStringLiteral("frame title \"%1\": needs %2, has %3").arg(titulo).arg(precisa).arg(rotulo.width());
}

// A window of its own: placed by the program (one a window manager places
// may lie partly off the screen), wide enough for a window manager's
// title bar to show its title whole.
inline void ConfereJanelaPropria(QWidget* janela, QStringList& falhas)
{
    if (!janela->isWindow() || janela->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)
        || Janelas::MolduraPresumida(janela).isNull())
        return;
    if (!janela->testAttribute(Qt::WA_Moved))
        falhas << QStringLiteral("placed by the window manager, not by the program");
    const QString titulo = janela->windowTitle();
    if (titulo.trimmed().isEmpty())
        return;
    // The bar's icon and three buttons beside the bold title.
    QFont fonte = QApplication::font();
    fonte.setBold(true);
    const QFontMetrics medida(fonte);
    const int precisa = medida.horizontalAdvance(titulo) + 4 * medida.height() + 40;
    if (janela->width() < precisa)
        falhas << QStringLiteral("title \"%1\" cut in the window manager's bar: needs %2, has %3")
                      .arg(titulo)
                      .arg(precisa)
                      .arg(janela->width());
}

// The rows a list or grid shows: at least a few, under a head shown whole.
inline void ConfereLista(const QAbstractItemView* lista, QStringList& falhas)
{
    const int linha = Janelas::AlturaLinhaLista(lista);
    const int cabem = linha > 0 ? lista->viewport()->height() / linha : 0;
    if (cabem < Janelas::LinhasVisiveis)
        falhas << QStringLiteral("%1 shows %2 rows (of %3 px, in %5x%6), needs %4")
                      .arg(Nome(lista))
                      .arg(cabem)
                      .arg(linha)
                      .arg(Janelas::LinhasVisiveis)
                      .arg(lista->width())
                      .arg(lista->height());
    const QHeaderView* cabecalho = nullptr;
    if (auto* tabela = qobject_cast<const QTableView*>(lista))
        cabecalho = tabela->horizontalHeader();
    else if (auto* arvore = qobject_cast<const QTreeView*>(lista))
        cabecalho = arvore->header();
    if (cabecalho && cabecalho->isVisible() && cabecalho->height() < cabecalho->sizeHint().height())
        falhas << QStringLiteral("%1: head cut: needs %2, has %3")
                      .arg(Nome(lista))
                      .arg(cabecalho->sizeHint().height())
                      .arg(cabecalho->height());
}

// A control in reach: its whole rectangle shows in the window (no scroll,
// no frame or box cuts it).
inline void ConfereAlcance(const QWidget* w, const QWidget* janela, QStringList& falhas)
{
    QRect visto(w->mapToGlobal(QPoint(0, 0)), w->size());
    const QRect inteiro = visto;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        visto &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (p == janela) {
            // The frame of a window in the area, and the area's view.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget())) {
                visto &= QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size());
                if (QWidget* vista = sub->parentWidget())
                    visto &= QRect(vista->mapToGlobal(QPoint(0, 0)), vista->size());
            }
            break;
        }
    }
    if (visto != inteiro)
        falhas << QStringLiteral("%1 out of reach: %2 of %3x%4 px shown")
                      .arg(Nome(w))
                      .arg(QStringLiteral("%1x%2").arg(visto.width()).arg(visto.height()))
                      .arg(inteiro.width())
                      .arg(inteiro.height());
}

// A one-line box the program filled shows its text from the start (the
// box with the focus shows where the user types).
inline void ConfereInicioDoTexto(const QLineEdit* e, QStringList& falhas)
{
    const QString texto = e->displayText();
    if (texto.isEmpty() || e->hasFocus())
        return;
    const QRect cursor = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int inicio = cursor.center().x() - e->fontMetrics().horizontalAdvance(texto.left(e->cursorPosition()));
    QStyleOptionFrame o;
    o.initFrom(e);
    o.rect = e->rect();
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    const QRect conteudo = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
    if (inicio < conteudo.left() - 1)
        falhas << QStringLiteral("%1 shows \"%2\" from its middle").arg(Nome(e), texto);
}

} // namespace detalhe

// The faults of a shown window (see the top of the file), each as
// "window: control: fault". <tudoAVista>: what scrolls is no excuse either:
// every button and box lies in what the window shows without scrolling (a
// state a button opens: its panel, and the rest, in sight).
inline QStringList FalhasDeTela(QWidget* janela, bool tudoAVista = false)
{
    // The layouts asked for and not yet done (a control just shown, a text
    // just changed) are done first, as before the screen is painted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList falhas;
    const auto [moldura, area] = detalhe::MolduraEArea(janela);
    // The side menu's strip is what the work area leaves out.
    const bool faixa = janela->parentWidget() && janela->parentWidget() == Janelas::FaixaDireita();
    if (!faixa && !area.isEmpty() && !area.contains(moldura))
        falhas << QStringLiteral("frame %1,%2 %3x%4 outside the work area %5,%6 %7x%8")
                      .arg(moldura.x())
                      .arg(moldura.y())
                      .arg(moldura.width())
                      .arg(moldura.height())
                      .arg(area.x())
                      .arg(area.y())
                      .arg(area.width())
                      .arg(area.height());
    // The frame's title, in the area or in a window manager's bar.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget()))
        detalhe::ConfereTitulo(sub, falhas);
    else
        detalhe::ConfereJanelaPropria(janela, falhas);
    // A window whose content is taller or wider than the work area even
    // with its gaps given up scrolls it: what scrolls is reached by
    // scrolling (the screen allows no more); its bottom row of buttons
    // stays in sight.
    const QWidget* rola = nullptr;
    if (auto* rolagem = janela->findChild<QScrollArea*>(QStringLiteral("Rolagem")); rolagem && rolagem->widget()) {
        const QSize precisa = rolagem->widget()->minimumSizeHint();
        const QSize tem = rolagem->viewport()->size();
        if (precisa.height() > tem.height() || precisa.width() > tem.width())
            rola = rolagem->widget();
        else
            falhas << QStringLiteral("scrolls a content of %1x%2 that fits its %3x%4")
                          .arg(precisa.width())
                          .arg(precisa.height())
                          .arg(tem.width())
                          .arg(tem.height());
    }
    // The controls of the window, not the parts of a control (a spin box's
    // line, a list's editor), nor what scrolls.
    const QWidget* rolaFora = tudoAVista ? nullptr : rola;
    const auto daJanela = [rolaFora](const QWidget* c) {
        const QWidget* p = c->parentWidget();
        const QWidget* avo = p ? p->parentWidget() : nullptr;
        return !qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QAbstractSpinBox*>(p)
               && !qobject_cast<const QTabBar*>(p) && !qobject_cast<const QComboBox*>(p)
               && !qobject_cast<const QAbstractItemView*>(avo)
               && !(rolaFora && rolaFora->isAncestorOf(c));
    };
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!detalhe::Visivel(w, janela))
            continue;
        // The boxes the user types into or chooses from are in reach like
        // the buttons.
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
             || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
            && daJanela(w))
            detalhe::ConfereAlcance(w, janela, falhas);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            detalhe::ConfereRotulo(l, falhas);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            detalhe::ConfereBotao(b, falhas);
            if (daJanela(b))
                detalhe::ConfereAlcance(b, janela, falhas);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            detalhe::ConfereGrupo(g, falhas);
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            detalhe::ConfereAbas(t, falhas);
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            detalhe::ConfereCabecalho(h, falhas);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            detalhe::ConfereMascara(e, falhas);
            detalhe::ConfereInicioDoTexto(e, falhas);
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            detalhe::ConfereLista(v, falhas);
        }
    }
    const QString nome = janela->objectName().isEmpty() ? QString::fromLatin1(janela->metaObject()->className())
                                                        : janela->objectName();
    for (QString& f : falhas)
        f = QStringLiteral("%1 \"%2\": %3").arg(nome, janela->windowTitle(), f);
    falhas.removeDuplicates();
    return falhas;
}

// The windows of <janelas> whose frames cover one another, in pairs
// ("A over B"); empty when none does.
inline QStringList Sobrepostas(const QList<QWidget*>& janelas)
{
    QStringList achadas;
    const auto moldura = [](QWidget* j) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(j->parentWidget()))
            return QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size());
        return j->isWindow() && !(j->windowState() & Qt::WindowMaximized) ? Janelas::MolduraNaTela(j) : QRect();
    };
    for (qsizetype i = 0; i < janelas.size(); ++i)
        for (qsizetype k = i + 1; k < janelas.size(); ++k) {
            const QRect a = moldura(janelas.at(i)), b = moldura(janelas.at(k));
            if (!a.isEmpty() && !b.isEmpty() && a.intersects(b))
                achadas << QStringLiteral("%1 %2,%3 %4x%5 over %6 %7,%8 %9x%10")
                               .arg(janelas.at(i)->objectName())
                               .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                               .arg(janelas.at(k)->objectName())
                               .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height());
        }
    return achadas;
}

// Saves a picture of the window (with its frame in the main window) into
// <pasta>/<nome>.png, when <pasta> is given.
inline void GuardaImagem(QWidget* janela, const QString& pasta, const QString& nome)
{
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    QWidget* alvo = qobject_cast<QMdiSubWindow*>(janela->parentWidget()) ? janela->parentWidget() : janela;
    alvo->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

} // namespace platform
