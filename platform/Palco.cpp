#include "platform/Palco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QWindow>
#include <QFrame>
#include <QLabel>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include "platform/EspacoNomes.h"

// Qt's own: a key's shortcut tried as the display tries it (the tests'
// keyboard uses it too).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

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

// A scanner types its keys a few milliseconds apart; a person, however
// quick, far slower. A run of digits is a scan only when each of its keys
// (its Enter too) came at most this long after the one before, by the
// display's own time of each key.
constexpr quint32 IntervaloDaLeitura = 40;
// A run not ended yet is waited for while its next key may still come at a
// scanner's pace; this much more on the program's own clock covers the time
// the display takes to hand the keys over.
constexpr int FolgaDaLeitura = 60;

// Milliseconds from key <a> to key <b> by the display's time; 0 when the
// display gave no time to one of them (keys made by the program itself).
quint32 Intervalo(const QKeyEvent& a, const QKeyEvent& b)
{
    if (a.timestamp() == 0 || b.timestamp() == 0)
        return 0;
    // The display's clock wraps round: the difference holds across it.
    return quint32(b.timestamp()) - quint32(a.timestamp());
}

} // namespace

Palco::Palco(QWidget* janela, QWidget* conteudo) : QObject(janela), janela_(janela), conteudo_(conteudo)
{
    Atual() = this;
    janela->installEventFilter(this);
    // The keys reach the program's event filter before any window.
    qApp->installEventFilter(this);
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
    c.serie = ++serie_;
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
    // The keys typed before it showed that are its own.
    ProcessaDepois();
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
    // The keys it left wait for the state under it.
    ProcessaDepois();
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
    if (tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease || tipo == QEvent::ShortcutOverride)
        return Enfileira(alvo, static_cast<QKeyEvent*>(evento));
    if ((tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick) && evento->spontaneous()
        && janela_ && alvo->isWindowType() && DaJanela(static_cast<QWindow*>(alvo)))
        AntesDoClique();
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

namespace {

bool Modificador(int k)
{
    return k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt || k == Qt::Key_Meta || k == Qt::Key_AltGr
        || k == Qt::Key_CapsLock || k == Qt::Key_NumLock || k == Qt::Key_Super_L || k == Qt::Key_Super_R;
}

bool Enter(const QKeyEvent& t)
{
    return t.key() == Qt::Key_Return || t.key() == Qt::Key_Enter;
}

// A key that types a character (with no Ctrl, Alt or Meta held).
bool Imprimivel(const QKeyEvent& t)
{
    return !(t.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && t.text().size() == 1
        && t.text().at(0).isPrint();
}

bool Digito(const QKeyEvent& t)
{
    return Imprimivel(t) && t.text().at(0).isDigit();
}

} // namespace

void Palco::DefineTeclas(QWidget* painel, const Teclas& teclas)
{
    painel->setProperty("palcoTeclas", int(teclas.tipo));
    painel->setProperty("palcoLetras", teclas.letras.toUpper());
    painel->setProperty("palcoLeituraMinima", teclas.leituraMinima);
}

QWidget* Palco::Lista() const
{
    QWidget* lista = QApplication::activePopupWidget();
    if (!lista || !janela_)
        return nullptr;
    // A list dropped from a box of the window (a combo's, a box's menu).
    for (QWidget* w = lista->parentWidget(); w; w = w->parentWidget())
        if (w == janela_)
            return lista;
    return nullptr;
}

bool Palco::DaJanela(const QWindow* visor) const
{
    if (!visor || !janela_)
        return false;
    if (visor == janela_->windowHandle())
        return true;
    const QWidget* lista = Lista();
    return lista && visor == lista->windowHandle();
}

void Palco::AntesDoClique()
{
    // The keys typed before the click are applied before it, to the box
    // that has the keyboard now (a run of digits ended by the click was
    // typed there); the click may move the keyboard.
    if (fila_.empty() || !entregas_.isEmpty())
        return;
    clique_ = true;
    Processa();
    clique_ = false;
}

bool Palco::Enfileira(QObject* alvo, QKeyEvent* tecla)
{
    if (!janela_ || !janela_->isVisible())
        return false;
    // A list dropped from one of the window's boxes takes its keys from
    // the queue too, in their turn; another program's popup, its own.
    QWidget* lista = Lista();
    if (QApplication::activePopupWidget() && !lista)
        return false;
    QWindow* visor = janela_->windowHandle();
    const bool daVisor = alvo->isWindowType() && DaJanela(static_cast<QWindow*>(alvo));
    const bool daJanela = daVisor
        || (alvo->isWidgetType()
            && (static_cast<QWidget*>(alvo)->window() == janela_ || static_cast<QWidget*>(alvo)->window() == lista));
    if (!daJanela)
        return false;
    if (tecla->type() == QEvent::ShortcutOverride) {
        // The display tries a key's shortcut before it hands the key over:
        // with keys waiting or one being applied, a key typed has its
        // shortcut tried when its turn comes.
        if (std::exchange(atalhoDaEntrega_, false) || (fila_.empty() && entregas_.isEmpty()))
            return false;
        tecla->accept();
        return true;
    }
    Q_UNUSED(visor);
    if (!tecla->spontaneous() || !daVisor)
        return false;
    fila_.push_back(std::unique_ptr<QKeyEvent>(tecla->clone()));
    chegada_.start();
    Processa();
    return true;
}

bool Palco::Aguarda(const std::function<bool()>& trabalho)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return trabalho();
    bool resposta = false;
    QEventLoop espera;
    QThread* fio = QThread::create([&] { resposta = trabalho(); });
    // Its end reaches the loop as an event of this thread: never before
    // the loop runs.
    QObject::connect(fio, &QThread::finished, &espera, &QEventLoop::quit, Qt::QueuedConnection);
    fio->start();
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    fio->wait();
    delete fio;
    return resposta;
}

void Palco::ProcessaDepois()
{
    if (processaMarcado_ || fila_.empty())
        return;
    processaMarcado_ = true;
    QTimer::singleShot(0, this, [this] {
        processaMarcado_ = false;
        Processa();
    });
}

void Palco::Processa()
{
    while (!fila_.empty() && janela_) {
        // A key's turn running: the keys after it wait, but for a panel
        // opened above it since (a question it asked).
        if (!entregas_.isEmpty()) {
            quint64 topo = 0;
            for (const Camada& c : camadas_)
                if (c.painel)
                    topo = c.serie;
            if (topo <= entregas_.last())
                return;
        }
        bool aguarda = false;
        const int i = Proxima(&aguarda);
        if (i < 0) {
            // A run of digits waits for its next key: once none has come in
            // a scanner's time, it was typed by hand and goes to its box.
            if (aguarda && !leituraMarcada_) {
                leituraMarcada_ = true;
                const int falta = std::max<qint64>(1, IntervaloDaLeitura + FolgaDaLeitura - chegada_.elapsed());
                QTimer::singleShot(int(falta), Qt::PreciseTimer, this, [this] {
                    leituraMarcada_ = false;
                    Processa();
                });
            }
            return;
        }
        std::unique_ptr<QKeyEvent> tecla = std::move(fila_[size_t(i)]);
        fila_.erase(fila_.begin() + i);
        Entrega(std::move(tecla));
    }
}

void Palco::Entrega(std::unique_ptr<QKeyEvent> tecla)
{
    // A dropped list has the keyboard while it is open, as the display
    // gives it.
    QWidget* lista = Lista();
    QWidget* alvo = lista ? lista->focusWidget() : janela_->focusWidget();
    if (lista && !alvo)
        alvo = lista;
    if (!alvo || !alvo->isVisible())
        alvo = janela_;
    entregas_.append(serie_);
    QPointer<Palco> vivo(this);
    // Its shortcut first, as the display tries it; then the key itself.
    bool atalho = false;
    if (tecla->type() == QEvent::KeyPress) {
        atalhoDaEntrega_ = true;
        atalho = qt_sendShortcutOverrideEvent(alvo, tecla->timestamp(), tecla->key(), tecla->modifiers(), tecla->text(),
                                              tecla->isAutoRepeat(), tecla->count());
        if (!vivo)
            return;
        atalhoDaEntrega_ = false;
    }
    if (!atalho)
        QApplication::sendEvent(alvo, tecla.get());
    if (!vivo)
        return;
    entregas_.removeLast();
}

int Palco::Proxima(bool* aguarda) const
{
    QWidget* topo = Topo();
    const auto tipo = Teclas::Tipo(topo ? topo->property("palcoTeclas").toInt() : 0);
    if (tipo == Teclas::Tipo::Tudo)
        return 0;
    const QString letras = topo->property("palcoLetras").toString();
    const int minima = std::max(1, topo->property("palcoLeituraMinima").toInt());
    // The keys passed over (left for the window under the panel): their
    // releases are passed over too. A modifier alone does nothing: it is
    // read in its turn (what it modifies carries it).
    QList<int> deixadas;
    // The last key passed over was a digit typed for the window.
    bool depoisDeDigito = false;
    const int n = int(fila_.size());
    const auto deixa = [&](int k, bool digito) {
        deixadas.append(fila_[size_t(k)]->key());
        depoisDeDigito = digito;
    };
    for (int i = 0; i < n; ++i) {
        const QKeyEvent& t = *fila_[size_t(i)];
        if (Modificador(t.key()))
            return i;
        if (t.type() == QEvent::KeyRelease) {
            if (deixadas.removeOne(t.key()))
                continue;
            return i;
        }
        if (tipo == Teclas::Tipo::Pergunta) {
            const bool alt = t.modifiers() & Qt::AltModifier;
            const QString texto = t.text().toUpper();
            const bool letra = !(t.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && texto.size() == 1
                && texto.at(0).isLetter() && letras.contains(texto.at(0));
            bool toma = false;
            switch (t.key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                toma = !depoisDeDigito;
                break;
            case Qt::Key_Escape: case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Left: case Qt::Key_Right:
            case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Space:
                toma = true;
                break;
            default:
                toma = letra || (alt && letras.contains(QChar(t.key()).toUpper()));
                break;
            }
            if (toma)
                return i;
            deixa(i, Digito(t));
            continue;
        }
        // SemLeituras: a run of digits ended by its Enter is a scan.
        if (t.key() >= Qt::Key_F1 && t.key() <= Qt::Key_F35) {
            deixa(i, false);
            continue;
        }
        if (!Digito(t))
            return i;
        QList<int> corrida;
        int fim = -1;
        for (int j = i; j < n; ++j) {
            const QKeyEvent& u = *fila_[size_t(j)];
            if (u.type() != QEvent::KeyPress || Modificador(u.key()))
                continue;
            if (Digito(u)) {
                corrida.append(j);
                continue;
            }
            fim = j;
            break;
        }
        if (fim < 0) {
            // Not known yet: the keys after it wait, while its next key may
            // still come at a scanner's pace (without the display's time,
            // until it comes).
            if (fila_[size_t(corrida.last())]->timestamp() == 0)
                return -1;
            if (clique_ || (chegada_.isValid() && chegada_.elapsed() >= IntervaloDaLeitura + FolgaDaLeitura))
                return i;
            *aguarda = true;
            return -1;
        }
        if (!Enter(*fila_[size_t(fim)]) || corrida.size() < minima)
            return i;
        // Typed by hand: its keys go to the panel.
        corrida.append(fim);
        for (int k = 1; k < corrida.size(); ++k)
            if (Intervalo(*fila_[size_t(corrida[k - 1])], *fila_[size_t(corrida[k])]) > IntervaloDaLeitura)
                return i;
        corrida.removeLast();
        // The scan and its Enter, left for the window; then on.
        for (int k : corrida)
            deixa(k, true);
        deixa(fim, false);
        // Its keys' releases are passed over as they come; the presses
        // that follow are looked at from after its Enter.
        for (int j = i + 1; j < fim; ++j) {
            const QKeyEvent& u = *fila_[size_t(j)];
            if (u.type() == QEvent::KeyRelease && !Modificador(u.key()) && deixadas.removeOne(u.key()))
                continue;
        }
        i = fim;
    }
    return -1;
}

} // namespace platform
