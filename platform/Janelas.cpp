#include "platform/Janelas.h"
#include "platform/Palco.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <QTimer>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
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

// The font of the area's title bars.
QFont FonteTituloMdi()
{
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);
    return fonte;
}

// The width a title needs beside the buttons of a frame not made yet.
int LarguraTitulo(const QWidget* janela)
{
    if (janela->windowTitle().isEmpty())
        return 0;
    const int botoes = 3 * janela->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QFontMetrics(FonteTituloMdi()).horizontalAdvance(janela->windowTitle()) + botoes + 24;
}

// The width a frame of the area needs for its title with the buttons it
// has: the style lays its title bar out inside a border of 4 pixels.
int LarguraTituloMdi(const QMdiSubWindow* sub)
{
    const QString titulo = sub->windowTitle();
    if (titulo.trimmed().isEmpty())
        return 0;
    QStyleOptionTitleBar o;
    o.initFrom(sub);
    o.text = titulo;
    o.titleBarFlags = sub->windowFlags();
    o.titleBarState = sub->windowState();
    o.subControls = QStyle::SC_All;
    const int borda = sub->windowFlags().testFlag(Qt::FramelessWindowHint) ? 0 : 4;
    constexpr int Largo = 4000;
    o.rect = QRect(borda, borda, Largo, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, sub) - borda);
    const QRect rotulo = sub->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarLabel, sub);
    return QFontMetrics(FonteTituloMdi()).horizontalAdvance(titulo) + (Largo - rotulo.width()) + 2 * borda + 1;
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
// Whether a window laid out by a layout can be as small as <tamanho>
// without hiding part of its content. A window without a layout is placed
// by hand: it is just made smaller.
// The least size a window laid out by a layout shows all of its content
// in, measured anew: the layouts of a window not shown yet may keep
// measures from before its content was built.
QSize MinimoAtual(QWidget* janela)
{
    for (QWidget* w : janela->findChildren<QWidget*>())
        w->updateGeometry();
    for (QLayout* l : janela->findChildren<QLayout*>())
        l->invalidate();
    if (janela->layout())
        janela->layout()->invalidate();
    return janela->minimumSizeHint().expandedTo(janela->minimumSize());
}

bool CabeEm(QWidget* janela, QSize tamanho)
{
    if (!janela->layout())
        return true;
    const QSize minimo = MinimoAtual(janela);
    return minimo.width() <= tamanho.width() && minimo.height() <= tamanho.height();
}

} // namespace

int AlturaLinhaLista(const QAbstractItemView* lista)
{
    if (auto* tabela = qobject_cast<const QTableView*>(lista))
        return tabela->verticalHeader()->defaultSectionSize();
    if (lista->model() && lista->model()->rowCount(lista->rootIndex()) > 0)
        if (const int h = lista->sizeHintForRow(0); h > 0)
            return h;
    return lista->fontMetrics().height() + 4;
}

int AlturaParaLinhas(const QAbstractScrollArea* caixa)
{
    const int moldura = 2 * caixa->frameWidth();
    auto* lista = qobject_cast<const QAbstractItemView*>(caixa);
    if (!lista)
        return 2 * caixa->fontMetrics().lineSpacing() + moldura + 4;
    int altura = LinhasVisiveis * AlturaLinhaLista(lista) + moldura;
    const QHeaderView* cabecalho = nullptr;
    if (auto* tabela = qobject_cast<const QTableView*>(lista))
        cabecalho = tabela->horizontalHeader();
    else if (auto* arvore = qobject_cast<const QTreeView*>(lista))
        cabecalho = arvore->header();
    if (cabecalho && !cabecalho->isHidden())
        altura += cabecalho->sizeHint().height();
    if (lista->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        altura += lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista);
    return altura;
}

namespace {

// A window laid out by a layout that is taller or wider than the room it
// has gives up its slack first, once: the layouts' spacing and margins
// tighten, the lists and grids ask for room for LinhasVisiveis rows and
// their heads and the several-line texts for two lines, instead of the
// style's default. Still too wide for <largura>: the widths the window
// gave its free-text boxes and lists shrink in proportion, to no less than
// half (a box sized to its longest text keeps that). The arrangement
// stays; only the gaps and those boxes' least size shrink.

void Compacta(QWidget* janela, int largura)
{
    if (janela->property("norvatCompacta").toBool())
        return;
    janela->setProperty("norvatCompacta", true);
    constexpr int Espaco = 2;
    constexpr int Margem = 1;
    for (QLayout* l : janela->findChildren<QLayout*>()) {
        if (l->spacing() > Espaco)
            l->setSpacing(Espaco);
        if (auto* g = qobject_cast<QGridLayout*>(l)) {
            g->setHorizontalSpacing(qMin(g->horizontalSpacing(), Espaco));
            g->setVerticalSpacing(qMin(g->verticalSpacing(), Espaco));
        }
        const QMargins m = l->contentsMargins();
        l->setContentsMargins(qMin(m.left(), Margem), qMin(m.top(), Margem), qMin(m.right(), Margem),
                              qMin(m.bottom(), Margem));
    }
    for (QAbstractScrollArea* caixa : janela->findChildren<QAbstractScrollArea*>()) {
        // (A list's head is one too: it keeps its own height.)
        if (caixa->minimumHeight() > 0 || qobject_cast<QScrollArea*>(caixa) || qobject_cast<QHeaderView*>(caixa))
            continue;
        const int linhas = AlturaParaLinhas(caixa);
        if (caixa->minimumSizeHint().height() > linhas)
            caixa->setMinimumHeight(linhas);
    }
    if (MinimoAtual(janela).width() <= largura)
        return;
    // The boxes given a width, with that width; the least share of it that
    // fits is sought between a half and the whole.
    QList<QPair<QWidget*, int>> dadas;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        const bool livre = (qobject_cast<QLineEdit*>(w) && !w->property(PropriedadeTextoMaisLongo).isValid())
            || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractScrollArea*>(w);
        if (livre && !qobject_cast<QScrollArea*>(w) && w->minimumWidth() > 0)
            dadas.append({w, w->minimumWidth()});
    }
    if (dadas.isEmpty())
        return;
    const auto aplica = [&](double fator) {
        for (const auto& [w, dada] : dadas)
            w->setMinimumWidth(int(dada * fator));
        return MinimoAtual(janela).width() <= largura;
    };
    if (!aplica(0.5))
        return;
    double cabe = 0.5, naoCabe = 1.0;
    for (int passo = 0; passo < 6; ++passo) {
        const double meio = (cabe + naoCabe) / 2;
        (aplica(meio) ? cabe : naoCabe) = meio;
    }
    aplica(cabe);
}

// Whether a layout item holds buttons only (and room between them).
bool SoBotoes(QLayoutItem* item)
{
    if (QWidget* w = item->widget())
        return qobject_cast<QAbstractButton*>(w) != nullptr;
    if (QLayout* l = item->layout()) {
        bool algum = false;
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem* dentro = l->itemAt(i);
            if (dentro->spacerItem())
                continue;
            if (!SoBotoes(dentro))
                return false;
            algum = true;
        }
        return algum;
    }
    return false;
}

// Adds an item taken from another layout (a layout becomes a child of
// the new one).
void PoeNaLinha(QBoxLayout* linha, QLayoutItem* item)
{
    if (QLayout* l = item->layout())
        linha->addLayout(l);
    else
        linha->addItem(item);
}

// Takes the row of buttons at the bottom of a window's layout out of it:
// the last item of a column, or the last row of a grid, when it holds
// buttons only. nullptr = none.
QLayoutItem* TiraBotoesDeBaixo(QLayout* layout)
{
    if (auto* coluna = qobject_cast<QBoxLayout*>(layout)) {
        if (coluna->direction() != QBoxLayout::TopToBottom || coluna->count() < 2)
            return nullptr;
        const int ultimo = coluna->count() - 1;
        return SoBotoes(coluna->itemAt(ultimo)) ? coluna->takeAt(ultimo) : nullptr;
    }
    auto* grade = qobject_cast<QGridLayout*>(layout);
    if (!grade || grade->rowCount() < 2)
        return nullptr;
    const int linha = grade->rowCount() - 1;
    QList<QPair<int, int>> daLinha; // column and index of the items of the last row
    for (int i = 0; i < grade->count(); ++i) {
        int r = 0, c = 0, rs = 0, cs = 0;
        grade->getItemPosition(i, &r, &c, &rs, &cs);
        if (r + rs - 1 < linha)
            continue;
        if (r != linha || !SoBotoes(grade->itemAt(i)))
            return nullptr;
        daLinha.append({c, i});
    }
    if (daLinha.isEmpty())
        return nullptr;
    std::sort(daLinha.begin(), daLinha.end());
    QList<QLayoutItem*> itens;
    for (const auto& par : daLinha)
        itens.append(grade->itemAt(par.second));
    for (QLayoutItem* item : itens)
        grade->takeAt(grade->indexOf(item));
    auto* botoes = new QHBoxLayout;
    for (QLayoutItem* item : itens)
        PoeNaLinha(botoes, item);
    return botoes;
}

// Moves a window's content into a scroll area (once), so a frame smaller
// than the content leaves nothing out of reach; the row of buttons at its
// bottom stays below the scroll area, in sight.
void PoeEmRolagem(QWidget* janela)
{
    if (!janela->layout() || janela->findChild<QScrollArea*>(QStringLiteral("Rolagem")))
        return;
    QLayout* atual = janela->layout();
    const QMargins margens = atual->contentsMargins();
    QLayoutItem* botoes = TiraBotoesDeBaixo(atual);
    auto* conteudo = new QWidget;
    conteudo->setLayout(atual); // takes the layout and its widgets off the window
    auto* rolagem = new QScrollArea(janela);
    rolagem->setObjectName(QStringLiteral("Rolagem"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(conteudo);
    auto* novo = new QVBoxLayout(janela);
    novo->setContentsMargins(0, 0, 0, 0);
    novo->setSpacing(0);
    novo->addWidget(rolagem, 1);
    if (botoes) {
        auto* linha = new QHBoxLayout;
        linha->setContentsMargins(margens.left(), 1, margens.right(), margens.bottom());
        PoeNaLinha(linha, botoes);
        novo->addLayout(linha);
    }
    janela->setMinimumSize(0, 0);
}

// A box the program filled shows the start of its text; the first key
// typed into it goes where it went before (after the text), unless the
// user placed the cursor with the mouse.
void MostraDoInicio(QLineEdit* linha)
{
    if (linha->hasFocus() || linha->isModified()) {
        linha->setProperty("norvatDoInicio", false);
        return;
    }
    linha->setCursorPosition(0);
    linha->setProperty("norvatDoInicio", !linha->text().isEmpty());
}

class DoInicio : public QObject {
public:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        auto* linha = qobject_cast<QLineEdit*>(alvo);
        if (!linha || !linha->property("norvatDoInicio").toBool())
            return false;
        if (evento->type() == QEvent::MouseButtonPress) {
            linha->setProperty("norvatDoInicio", false);
        } else if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::InputMethod) {
            // A key that leaves the box, or types nothing, leaves it as it is.
            if (evento->type() == QEvent::KeyPress) {
                auto* tecla = static_cast<QKeyEvent*>(evento);
                const int k = tecla->key();
                if (tecla->text().isEmpty() || k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Return
                    || k == Qt::Key_Enter || k == Qt::Key_Escape)
                    return false;
            }
            linha->setProperty("norvatDoInicio", false);
            if (!linha->hasSelectedText())
                linha->setCursorPosition(int(linha->text().size()));
        }
        return false;
    }
};

DoInicio& InicioDoTexto()
{
    static DoInicio filtro;
    return filtro;
}

// Whether a layout (or one inside it) places the widget.
bool NoLayout(const QLayout* layout, const QWidget* w)
{
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || NoLayout(item->layout(), w))
            return true;
    }
    return false;
}

// A one-line box at least as wide as shows the text whole (with the
// cursor after it).
void CabeTexto(QLineEdit* linha, const QString& texto)
{
    QStyleOptionFrame o;
    o.initFrom(linha);
    o.rect = QRect(0, 0, 1000, linha->sizeHint().height());
    o.lineWidth = linha->hasFrame() ? linha->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, linha) : 0;
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken;
    const QRect conteudo = linha->style()->subElementRect(QStyle::SE_LineEditContents, &o, linha);
    const QMargins m = linha->textMargins();
    const int largura = linha->fontMetrics().horizontalAdvance(texto) + 1 + 2 * 2 + m.left() + m.right()
        + (o.rect.width() - conteudo.width());
    // A minimum set replaces the one the box asks for: set only above it.
    if (qMax(linha->minimumWidth(), linha->minimumSizeHint().width()) < largura)
        linha->setMinimumWidth(largura);
}

// A group at least as wide as its title with the room the style leaves
// before it, on both sides.
void CabeTitulo(QGroupBox* grupo)
{
    if (grupo->title().trimmed().isEmpty())
        return;
    QStyleOptionGroupBox o;
    o.initFrom(grupo);
    o.rect = QRect(0, 0, 10000, qMax(grupo->height(), 100));
    o.text = grupo->title();
    o.lineWidth = 1;
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (grupo->isCheckable())
        o.subControls |= QStyle::SC_GroupBoxCheckBox;
    o.textAlignment = grupo->alignment();
    const QRect rotulo = grupo->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, grupo);
    const int largura = 2 * qMax(0, rotulo.left())
        + qMax(rotulo.width(), grupo->fontMetrics().size(Qt::TextShowMnemonic, grupo->title()).width() + 1);
    // A minimum set replaces the one the content asks for: set only above it.
    if (qMax(grupo->minimumWidth(), grupo->minimumSizeHint().width()) < largura)
        grupo->setMinimumWidth(largura);
}

// The column heads of a grid as wide as their captions: now, and again when
// the window changes its columns (not while the user drags one).
void AlargaSecoes(QHeaderView* cabecalho)
{
    if (!cabecalho->model() || QApplication::mouseButtons() != Qt::NoButton)
        return;
    for (int i = 0; i < cabecalho->count(); ++i) {
        // A column of a few pixels is one the window hides; a stretched
        // one is sized by the grid.
        if (cabecalho->isSectionHidden(i) || cabecalho->sectionSize(i) <= 4
            || cabecalho->sectionResizeMode(i) != QHeaderView::Interactive
            || (cabecalho->stretchLastSection() && cabecalho->visualIndex(i) == cabecalho->count() - 1))
            continue;
        const int precisa = cabecalho->sectionSizeHint(i);
        if (cabecalho->sectionSize(i) < precisa)
            cabecalho->resizeSection(i, precisa);
    }
}

void AcompanhaCabecalho(QHeaderView* cabecalho)
{
    AlargaSecoes(cabecalho);
    if (cabecalho->property("norvatAcompanhado").toBool())
        return;
    cabecalho->setProperty("norvatAcompanhado", true);
    const auto depois = [c = QPointer<QHeaderView>(cabecalho)] {
        QTimer::singleShot(0, c, [c] {
            if (c)
                AlargaSecoes(c);
        });
    };
    QObject::connect(cabecalho, &QHeaderView::sectionCountChanged, cabecalho, depois);
    QObject::connect(cabecalho, &QHeaderView::sectionResized, cabecalho, depois);
    if (QAbstractItemModel* modelo = cabecalho->model()) {
        QObject::connect(modelo, &QAbstractItemModel::headerDataChanged, cabecalho, depois);
        QObject::connect(modelo, &QAbstractItemModel::modelReset, cabecalho, depois);
    }
}

// The side strip along the right edge of the area, as tall as the area.
void EncostaFaixa()
{
    if (!area || !faixaDireita || faixaDireita->parentWidget() != area->viewport())
        return;
    const QSize vista = area->viewport()->size();
    const QRect lugar(qMax(0, vista.width() - faixaDireita->width()), 0, faixaDireita->width(), vista.height());
    if (faixaDireita->geometry() != lugar) {
        faixaDireita->setMinimumSize(0, 0);
        faixaDireita->setGeometry(lugar);
    }
}

// A window of its own whose frame the window manager adds after it shows
// is fitted again on the screen once the frame is known (the first time
// only: a window the user then moves stays where it is put).
class AcompanhaMoldura : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        auto* janela = qobject_cast<QWidget*>(alvo);
        if (janela && (evento->type() == QEvent::Move || evento->type() == QEvent::Resize)
            && janela->isVisible() && janela->frameGeometry() != janela->geometry()) {
            janela->removeEventFilter(this);
            deleteLater();
            QTimer::singleShot(0, janela, [janela] { AjustaNaTela(janela); });
        }
        return false;
    }
};

// A window of its own whose title changes widens to show it whole in the
// window manager's bar, as far as the screen allows.
class AcompanhaTitulo : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        auto* janela = qobject_cast<QWidget*>(alvo);
        if (janela && evento->type() == QEvent::WindowTitleChange && janela->isWindow()
            && !(janela->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
            const QMargins m = MolduraPresumida(janela);
            const int cabe = tela ? tela->availableGeometry().width() - m.left() - m.right() : janela->width();
            const int largura = qMin(qMin(LarguraParaTitulo(janela), cabe), janela->maximumWidth());
            if (largura > janela->width()) {
                janela->resize(largura, janela->height());
                AjustaNaTela(janela);
            }
        }
        return false;
    }
};

// A window of the area whose content grows (a panel shown) grows its frame
// to hold it whole, within the work area.
class Acomodador : public QObject {
public:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        // The area resized: the side strip keeps to the right edge, from
        // the top to the bottom of the area.
        if (evento->type() == QEvent::Resize && area && alvo == area->viewport()) {
            EncostaFaixa();
            // A smaller area (a taller menu bar, a smaller main window):
            // the windows in it are fitted in again.
            const auto* mudou = static_cast<QResizeEvent*>(evento);
            if (mudou->oldSize().isValid()
                && (mudou->size().height() < mudou->oldSize().height() || mudou->size().width() < mudou->oldSize().width()))
                for (QMdiSubWindow* s : area->subWindowList())
                    if (s->isVisible())
                        QTimer::singleShot(0, s, [s] { AjustaNaArea(s); });
        }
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
    EncostaFaixa();
}

QWidget* FaixaDireita()
{
    return faixaDireita.data();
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
    auto* sub = qobject_cast<QMdiSubWindow*>(moldura);
    QWidget* janela = sub ? sub->widget() : nullptr;
    const QMargins margens = moldura->contentsMargins();
    const QSize bordas(margens.left() + margens.right(), margens.top() + margens.bottom());
    // Room for the whole content of a window laid out by a layout (its
    // content may have grown since it was sized), within the area; a
    // content that cannot fit the area scrolls inside a frame that fits, so
    // nothing is out of reach.
    QSize alvo = moldura->size();
    const bool mede = janela && janela->layout() && !janela->findChild<QScrollArea*>(QStringLiteral("Rolagem"));
    QSize minimo = mede ? MinimoAtual(janela) : QSize();
    if (mede)
        alvo = alvo.expandedTo(minimo + bordas);
    // The frame's title shows whole.
    if (sub)
        alvo.setWidth(qMax(alvo.width(), LarguraTituloMdi(sub)));
    alvo = alvo.boundedTo(trabalho.size());
    const auto cabe = [&] {
        return minimo.width() <= alvo.width() - bordas.width() && minimo.height() <= alvo.height() - bordas.height();
    };
    if (mede && !cabe()) {
        Compacta(janela, alvo.width() - bordas.width());
        minimo = MinimoAtual(janela);
        alvo = moldura->size().expandedTo(minimo + bordas);
        alvo.setWidth(qMax(alvo.width(), LarguraTituloMdi(sub)));
        alvo = alvo.boundedTo(trabalho.size());
        if (!cabe())
            PoeEmRolagem(janela);
    }
    if (alvo != moldura->size()) {
        moldura->setMinimumSize(0, 0);
        moldura->resize(alvo);
    }
    const int x = qBound(trabalho.left(), moldura->x(), trabalho.right() + 1 - moldura->width());
    const int y = qBound(trabalho.top(), moldura->y(), trabalho.bottom() + 1 - moldura->height());
    if (QPoint(x, y) != moldura->pos())
        moldura->move(x, y);
}

void AjustaNaTela(QWidget* janela)
{
    if (!janela || !janela->isWindow() || janela->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect livre = tela->availableGeometry();
    // The frame around the window: the real one once it shows with it, else
    // the one a window manager will add.
    const QMargins m = MolduraPresumida(janela);
    const QSize bordas(m.left() + m.right(), m.top() + m.bottom());
    const QSize alvo = janela->size().boundedTo(livre.size() - bordas);
    if (alvo != janela->size() && janela->minimumSize() != janela->maximumSize()) {
        if (!CabeEm(janela, alvo))
            Compacta(janela, alvo.width());
        if (!CabeEm(janela, alvo))
            PoeEmRolagem(janela);
        janela->setMinimumSize(0, 0);
        janela->resize(alvo);
    }
    const QRect moldura = MolduraNaTela(janela);
    const int x = qBound(livre.left(), moldura.x(), qMax(livre.left(), livre.right() + 1 - moldura.width()));
    const int y = qBound(livre.top(), moldura.y(), qMax(livre.top(), livre.bottom() + 1 - moldura.height()));
    if (QPoint(x, y) != moldura.topLeft())
        janela->move(janela->pos() + QPoint(x, y) - moldura.topLeft());
}

QMargins MolduraPresumida(const QWidget* janela)
{
    if (!janela || !janela->isWindow())
        return {};
    const Qt::WindowType tipo = janela->windowType();
    if (janela->windowFlags().testFlag(Qt::FramelessWindowHint) || tipo == Qt::Popup || tipo == Qt::ToolTip
        || tipo == Qt::SplashScreen || tipo == Qt::Desktop)
        return {};
    if (janela->isVisible()) {
        const QRect fora = janela->frameGeometry();
        const QRect dentro = janela->geometry();
        if (fora != dentro)
            return {dentro.left() - fora.left(), dentro.top() - fora.top(), fora.right() - dentro.right(),
                    fora.bottom() - dentro.bottom()};
    }
    // A title bar as tall as the desktops' own, borders of a few pixels.
    return {4, 34, 4, 4};
}

QRect MolduraNaTela(const QWidget* janela)
{
    if (janela->isVisible() && janela->frameGeometry() != janela->geometry())
        return janela->frameGeometry();
    const QMargins m = MolduraPresumida(janela);
    return {janela->pos(), janela->size().grownBy(m)};
}

int LarguraParaTitulo(const QWidget* janela)
{
    if (!janela)
        return 0;
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(janela->parentWidget()))
        return LarguraTituloMdi(sub);
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(janela))
        return LarguraTituloMdi(sub);
    if (janela->windowTitle().trimmed().isEmpty())
        return 0;
    // A window manager's bar: its icon, three buttons and their gaps beside
    // a bold title.
    QFont fonte = QApplication::font();
    fonte.setBold(true);
    const QFontMetrics medida(fonte);
    return medida.horizontalAdvance(janela->windowTitle()) + 4 * (medida.height() + 12) + 24;
}

void DefineMolduraFerramenta(QWidget* janela)
{
    auto* moldura = janela ? qobject_cast<QMdiSubWindow*>(janela->parentWidget()) : nullptr;
    if (!moldura)
        return;
    const Qt::WindowFlags ferramenta =
        Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (moldura->windowFlags() != ferramenta) {
        const bool visivel = moldura->isVisible();
        moldura->setWindowFlags(ferramenta);
        if (visivel)
            moldura->show();
    }
    AjustaNaArea(moldura);
}

void PoeLivre(QWidget* moldura)
{
    if (!area || !moldura)
        return;
    const QRect trabalho = AreaTrabalho();
    QList<QRect> outras;
    for (QMdiSubWindow* s : area->subWindowList())
        if (s != moldura && s->isVisible() && s != faixaDireita && !s->isMinimized() && !s->isMaximized())
            outras.append(s->geometry());
    const QRect atual = moldura->geometry();
    const auto livre = [&](const QRect& r) {
        if (!trabalho.contains(r))
            return false;
        for (const QRect& o : outras)
            if (o.intersects(r))
                return false;
        return true;
    };
    if (livre(atual) || outras.isEmpty())
        return;
    // Below or beside each frame, lined up with it.
    QList<QPoint> lugares;
    for (const QRect& o : outras)
        lugares << QPoint(o.left(), o.bottom() + 1) << QPoint(o.right() + 1, o.top());
    std::stable_sort(lugares.begin(), lugares.end(), [&](const QPoint& a, const QPoint& b) {
        return (a - atual.topLeft()).manhattanLength() < (b - atual.topLeft()).manhattanLength();
    });
    for (const QPoint& p : lugares)
        if (livre(QRect(p, atual.size()))) {
            moldura->move(p);
            return;
        }
}

void DefineTextoMaisLongo(QWidget* caixa, const QString& texto)
{
    if (!caixa)
        return;
    caixa->setProperty(PropriedadeTextoMaisLongo, texto);
    if (auto* linha = qobject_cast<QLineEdit*>(caixa))
        CabeTexto(linha, texto);
}

void AjustaAoConteudo(QWidget* janela)
{
    for (QLineEdit* linha : janela->findChildren<QLineEdit*>()) {
        // The boxes of lists and number boxes size themselves.
        if (qobject_cast<QComboBox*>(linha->parentWidget()) || qobject_cast<QAbstractSpinBox*>(linha->parentWidget()))
            continue;
        QString texto = linha->property(PropriedadeTextoMaisLongo).toString();
        if (texto.isEmpty() && linha->maxLength() <= LimiteCurto)
            texto = QString(linha->maxLength(), QLatin1Char('0'));
        if (!texto.isEmpty())
            CabeTexto(linha, texto);
    }
    for (QHeaderView* cabecalho : janela->findChildren<QHeaderView*>())
        if (cabecalho->orientation() == Qt::Horizontal)
            AcompanhaCabecalho(cabecalho);
    // Every list and grid a layout places keeps a few rows in sight.
    for (QAbstractItemView* lista : janela->findChildren<QAbstractItemView*>()) {
        if (qobject_cast<QHeaderView*>(lista) || lista->window() != janela->window() || !lista->parentWidget()
            || !NoLayout(lista->parentWidget()->layout(), lista))
            continue;
        if (const int altura = AlturaParaLinhas(lista); lista->minimumHeight() < altura)
            lista->setMinimumHeight(altura);
    }
    // A label placed by hand draws its text from its top, as the forms'
    // labels do: a taller font then grows into the label's own room, not
    // into the control the forms put below it.
    for (QLabel* rotulo : janela->findChildren<QLabel*>())
        if (rotulo->parentWidget() && !rotulo->parentWidget()->layout() && rotulo->alignment() & Qt::AlignVCenter)
            rotulo->setAlignment((rotulo->alignment() & ~Qt::AlignVertical_Mask) | Qt::AlignTop);
    // A box the program fills shows its text from the start (what the user
    // types, an edit of the box, moves the cursor as it goes).
    for (QLineEdit* linha : janela->findChildren<QLineEdit*>()) {
        if (linha->property("norvatDoInicio").isValid())
            continue;
        MostraDoInicio(linha);
        linha->installEventFilter(&InicioDoTexto());
        QObject::connect(linha, &QLineEdit::textChanged, linha, [linha] { MostraDoInicio(linha); });
    }
    // Every group shows its title whole.
    for (QGroupBox* grupo : janela->findChildren<QGroupBox*>())
        CabeTitulo(grupo);
    // Every tab shows its caption whole: the bar asks for room for all.
    for (QTabBar* abas : janela->findChildren<QTabBar*>()) {
        abas->setUsesScrollButtons(false);
        abas->setElideMode(Qt::ElideNone);
    }
}

namespace {

// A window of its own, its frame centred over the active window (another
// one) or on the screen's available area.
void Centra(QWidget* janela)
{
    QRect sobre;
    if (QWidget* ativa = QApplication::activeWindow(); ativa && ativa != janela && ativa->isVisible())
        sobre = ativa->frameGeometry();
    else if (const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen())
        sobre = tela->availableGeometry();
    if (sobre.isEmpty())
        return;
    const QSize moldura = MolduraNaTela(janela).size();
    janela->move(sobre.center() - QPoint(moldura.width() / 2, moldura.height() / 2));
}

} // namespace

QMdiArea* AreaMdi()
{
    return area.data();
}

void Mostra(QWidget* janela)
{
    if (!janela)
        return;
    // A program that keeps its work in one window (the till) shows the
    // windows that take the keyboard inside it; a notice stays a window of
    // its own that takes no keyboard.
    if (Palco* palco = Palco::Ativo(); palco && !area && janela != palco->Janela()
        && !janela->testAttribute(Qt::WA_ShowWithoutActivating)
        && !janela->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
        if (!janela->property("norvatMostrada").toBool()) {
            janela->setProperty("norvatMostrada", true);
            AjustaAoConteudo(janela);
        }
        palco->Abre(janela);
        return;
    }
    // Dialog-like windows (notices, pickers flagged as tool windows) stay
    // top-level; everything else lives in the MDI area.
    const bool topo = janela->windowFlags().testFlag(Qt::Tool) || janela->windowFlags().testFlag(Qt::Dialog)
        || janela->windowFlags().testFlag(Qt::SplashScreen);
    if (area && !topo) {
        auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
        if (!moldura) {
            AjustaAoConteudo(janela);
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
            // Once the window has built and laid out what it shows.
            QTimer::singleShot(0, moldura, [moldura] { AjustaNaArea(moldura); });
        }
        moldura->show();
        janela->show();
        area->setActiveSubWindow(moldura);
        return;
    }
    // A window of its own, shown the first time: its own size, whole, on
    // the screen.
    const bool primeira = !janela->property("norvatMostrada").toBool() && janela->isWindow();
    if (primeira) {
        janela->setProperty("norvatMostrada", true);
        AjustaAoConteudo(janela);
        QSize t = TamanhoProprio(janela, 0);
        // Its title whole in the window manager's bar.
        t.setWidth(qBound(t.width(), LarguraParaTitulo(janela), janela->maximumWidth()));
        if (t != janela->size())
            janela->resize(t);
        // Placed by the program (a window manager left to place it may put
        // it partly off the screen): centred over the window in use, or on
        // the screen.
        if (!janela->testAttribute(Qt::WA_Moved))
            Centra(janela);
        AjustaNaTela(janela);
        janela->installEventFilter(new AcompanhaMoldura(janela));
        janela->installEventFilter(new AcompanhaTitulo(janela));
    }
    janela->show();
    if (primeira)
        AjustaNaTela(janela); // with its frame, where already known
    janela->raise();
    // A window shown without activation (a notice) leaves the keyboard
    // where the user types.
    if (!janela->testAttribute(Qt::WA_ShowWithoutActivating))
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
