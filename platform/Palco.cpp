#include "platform/Palco.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

QPointer<Palco>& Atual()
{
    static QPointer<Palco> palco;
    return palco;
}

// The first box of <painel> that takes the keyboard by Tab.
QWidget* PrimeiraCaixa(QWidget* painel)
{
    QWidget* w = painel;
    for (int i = 0; i < 500; ++i) {
        w = w->nextInFocusChain();
        if (!w || w == painel)
            break;
        if (painel->isAncestorOf(w) && w->isVisibleTo(painel) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return nullptr;
}

} // namespace

Palco::Palco(QWidget* janela, QWidget* conteudo) : QObject(janela), janela_(janela), conteudo_(conteudo)
{
    Atual() = this;
    janela->installEventFilter(this);
}

Palco::~Palco() = default;

Palco* Palco::DoPrograma()
{
    return Atual().data();
}

Palco* Palco::Ativo()
{
    Palco* p = DoPrograma();
    return p && p->janela_ && p->janela_->isVisible() ? p : nullptr;
}

QWidget* Palco::Topo() const
{
    for (qsizetype i = camadas_.size() - 1; i >= 0; --i)
        if (camadas_[i].painel)
            return camadas_[i].painel;
    return nullptr;
}

bool Palco::Contem(const QWidget* painel) const
{
    for (const Camada& c : camadas_)
        if (c.painel == painel)
            return true;
    return false;
}

QList<QWidget*> Palco::Paineis() const
{
    QList<QWidget*> r;
    for (const Camada& c : camadas_)
        if (c.painel)
            r << c.painel;
    return r;
}

void Palco::DevolveA(QWidget* caixa)
{
    if (!caixa || camadas_.isEmpty())
        return;
    if (conteudo_ && conteudo_->isAncestorOf(caixa)) {
        focoConteudo_ = caixa;
        return;
    }
    for (qsizetype i = 0; i + 1 < camadas_.size(); ++i)
        if (camadas_[i].moldura && camadas_[i].moldura->isAncestorOf(caixa)) {
            camadas_[i].foco = caixa;
            return;
        }
}

QWidget* Palco::Nivel(int i) const
{
    return i == 0 ? conteudo_.data() : camadas_.value(i - 1).moldura.data();
}

void Palco::Abre(QWidget* painel, QWidget* focoAntes)
{
    if (!janela_ || !painel || painel == janela_)
        return;
    for (qsizetype i = 0; i < camadas_.size(); ++i)
        if (camadas_[i].painel == painel) {
            if (i == camadas_.size() - 1) {
                // Shown again: on top already.
                painel->show();
                camadas_[i].moldura->show();
                camadas_[i].moldura->raise();
                if (!painel->isAncestorOf(janela_->focusWidget()))
                    if (QWidget* f = painel->focusWidget() ? painel->focusWidget() : PrimeiraCaixa(painel))
                        f->setFocus(Qt::ActiveWindowFocusReason);
                return;
            }
            Fecha(int(i));
            break;
        }
    // The box that has the keyboard now gets it back when the panel goes.
    QWidget* foco = focoAntes ? focoAntes : janela_->focusWidget();
    if (foco && (foco == painel || painel->isAncestorOf(foco)))
        foco = nullptr;
    if (camadas_.isEmpty())
        focoConteudo_ = foco;
    else
        camadas_.last().foco = foco;

    Camada c;
    c.painel = painel;
    c.moldura = new QFrame(janela_);
    c.moldura->setObjectName(QStringLiteral("Painel") + painel->objectName());
    c.moldura->setFrameStyle(QFrame::Panel | QFrame::Raised);
    c.moldura->setLineWidth(2);
    c.moldura->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(c.moldura);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    // The window's title as its head.
    c.titulo = new QLabel(painel->windowTitle(), c.moldura);
    c.titulo->setObjectName(QStringLiteral("TituloPainel"));
    c.titulo->setAutoFillBackground(true);
    c.titulo->setBackgroundRole(QPalette::Highlight);
    c.titulo->setForegroundRole(QPalette::HighlightedText);
    c.titulo->setContentsMargins(6, 3, 6, 3);
    QFont negrito = c.titulo->font();
    negrito.setBold(true);
    c.titulo->setFont(negrito);
    c.titulo->setVisible(!painel->windowTitle().isEmpty());
    layout->addWidget(c.titulo);
    const QSize tamanho = painel->testAttribute(Qt::WA_Resized) ? painel->size() : QSize();
    painel->setParent(c.moldura, Qt::Widget);
    if (tamanho.isValid())
        painel->resize(tamanho);
    layout->addWidget(painel, 1);
    painel->installEventFilter(this);
    connect(painel, &QObject::destroyed, this, [this] {
        for (qsizetype i = camadas_.size() - 1; i >= 0; --i)
            if (!camadas_[i].painel)
                Fecha(int(i));
    });
    camadas_.append(c);
    c.moldura->show();
    painel->show();
    Coloca(c);
    c.moldura->raise();
    // The keyboard into the panel, then what lies under it disabled.
    QWidget* f = painel->focusWidget();
    if (!f || !(f == painel || painel->isAncestorOf(f)) || !f->isEnabled() || !f->isVisible())
        f = PrimeiraCaixa(painel);
    (f ? f : painel)->setFocus(Qt::ActiveWindowFocusReason);
    if (QWidget* baixo = Nivel(int(camadas_.size()) - 1))
        baixo->setEnabled(false);
}

void Palco::Fecha(int indice)
{
    if (indice < 0 || indice >= camadas_.size())
        return;
    const bool topo = indice == camadas_.size() - 1;
    const Camada c = camadas_.takeAt(indice);
    if (c.painel)
        c.painel->removeEventFilter(this);
    if (c.moldura)
        c.moldura->hide();
    // The panel leaves its frame once the step that closed it is done (it
    // may be closing from inside one of its own events); a panel only hidden
    // stays a hidden part of the window, shown again by Abre.
    QTimer::singleShot(0, this, [this, painel = c.painel, moldura = c.moldura] {
        if (painel && moldura && painel->parentWidget() == moldura) {
            painel->hide();
            painel->setParent(janela_, Qt::Widget);
        }
        if (moldura)
            moldura->deleteLater();
    });
    // A panel under others: those above it stay as they are.
    if (!topo)
        return;
    if (QWidget* nivel = Nivel(int(camadas_.size())))
        nivel->setEnabled(true);
    DevolveTeclado();
}

void Palco::DevolveTeclado()
{
    QWidget* nivel = Nivel(int(camadas_.size()));
    if (!nivel)
        return;
    QWidget* foco = camadas_.isEmpty() ? focoConteudo_.data() : camadas_.last().foco.data();
    if (!foco && camadas_.isEmpty())
        foco = focoPadrao_;
    if (foco && foco->isVisible() && foco->isEnabled() && (foco == nivel || nivel->isAncestorOf(foco))) {
        foco->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    if (QWidget* w = janela_ ? janela_->focusWidget() : nullptr; w && w->isVisible() && w->isEnabled()
        && (w == nivel || nivel->isAncestorOf(w)))
        return;
    if (QWidget* f = PrimeiraCaixa(nivel))
        f->setFocus(Qt::ActiveWindowFocusReason);
}

void Palco::Coloca(const Camada& c)
{
    if (!c.moldura || !janela_)
        return;
    const QSize limite = janela_->size() - QSize(8, 8);
    c.moldura->adjustSize();
    const QSize s = c.moldura->sizeHint().expandedTo(c.moldura->minimumSizeHint()).expandedTo(c.moldura->size())
                        .boundedTo(limite);
    c.moldura->setGeometry(QRect(QPoint((janela_->width() - s.width()) / 2, (janela_->height() - s.height()) / 2), s));
}

bool Palco::eventFilter(QObject* alvo, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (alvo == janela_) {
        if (tipo == QEvent::Resize)
            for (const Camada& c : camadas_)
                Coloca(c);
        return false;
    }
    for (qsizetype i = 0; i < camadas_.size(); ++i) {
        if (camadas_[i].painel != alvo)
            continue;
        if (tipo == QEvent::WindowTitleChange && camadas_[i].titulo) {
            camadas_[i].titulo->setText(camadas_[i].painel->windowTitle());
            camadas_[i].titulo->setVisible(!camadas_[i].painel->windowTitle().isEmpty());
        } else if (tipo == QEvent::Hide && camadas_[i].painel->isHidden()) {
            // Hidden itself (closed, unloaded), not with the window.
            Fecha(int(i));
        }
        return false;
    }
    return false;
}

void Palco::Guarda(const QStringList& leituras, const QString& texto, int perdidas)
{
    leituras_ << leituras;
    texto_ += texto;
    perdidas_ += perdidas;
    if (!TemGuardado() || avisoMarcado_ || segura_ > 0)
        return;
    avisoMarcado_ = true;
    QTimer::singleShot(0, this, [this] {
        avisoMarcado_ = false;
        if (TemGuardado() && segura_ == 0 && aoGuardar)
            aoGuardar();
    });
}

void Palco::Solta()
{
    if (segura_ > 0 && --segura_ == 0 && TemGuardado() && aoGuardar)
        aoGuardar();
}

QStringList Palco::TiraLeituras()
{
    return std::exchange(leituras_, {});
}

QString Palco::TiraTexto()
{
    return std::exchange(texto_, {});
}

} // namespace platform
