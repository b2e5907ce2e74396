#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "platform/Janelas.h"
#include "shell/JanelaMdi.h"
#include "nucleo/Valores.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMdiArea>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {
std::function<void()> aoNegar;

// The boxes a user types into in <janela>, on the screen.
QList<QRect> CaixasDe(const QWidget* janela)
{
    QList<QRect> caixas;
    if (!janela)
        return caixas;
    for (QWidget* w : janela->findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
             || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            && w->isVisible() && !qobject_cast<QComboBox*>(w->parentWidget()))
            caixas.append(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    return caixas;
}

// The height nearest <preferido>, between <topo> and <fundo>, where a
// notice of <tamanho> centred at <centro> covers none of <caixas>; the
// preferred one when there is none.
int AlturaLivre(int centro, int preferido, int topo, int fundo, QSize tamanho, const QList<QRect>& caixas)
{
    const auto livre = [&](int y) {
        const QRect r(centro - tamanho.width() / 2, y, tamanho.width(), tamanho.height());
        return std::none_of(caixas.cbegin(), caixas.cend(), [&](const QRect& c) { return c.intersects(r); });
    };
    for (int passo = 0; preferido - passo >= topo || preferido + passo <= fundo; passo += 4) {
        if (preferido + passo <= fundo && livre(preferido + passo))
            return preferido + passo;
        if (preferido - passo >= topo && livre(preferido - passo))
            return preferido - passo;
    }
    return preferido;
}

// Centred across the main window, its top 2000 twips above the status
// strip (the bottom of the work area), never above the work area; in a
// program without one (the till), across the window in use, as far from
// its bottom. It covers no box of the window in use, where it can: what
// is typed next is seen.
void PosicionaAviso(QWidget* aviso)
{
    QMdiArea* area = Janelas::AreaMdi();
    QRect onde;
    int centro = 0;
    const QWidget* emUso = nullptr;
    if (area && area->isVisible()) {
        QWidget* vista = area->viewport();
        onde = QRect(vista->mapToGlobal(QPoint(0, 0)), vista->size());
        const QWidget* principal = area->window();
        centro = principal->mapToGlobal(QPoint(principal->width() / 2, 0)).x();
        if (QMdiSubWindow* ativa = area->activeSubWindow())
            emUso = ativa->widget();
    } else {
        emUso = QApplication::activeWindow();
        // None in use (the one that was closes): the program's largest.
        if (!emUso || emUso == aviso || !emUso->isVisible()) {
            emUso = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != aviso && w->isVisible() && !w->inherits("QMenu")
                    && (!emUso || w->width() * w->height() > emUso->width() * emUso->height()))
                    emUso = w;
        }
        if (!emUso)
            return;
        onde = emUso->geometry();
        centro = onde.center().x();
    }
    const int fundo = onde.bottom() + 1 - aviso->height();
    const int preferido = qMax(onde.top(), qMin(onde.bottom() + 1 - TwipsAltura(2000), fundo));
    const int topo = AlturaLivre(centro, preferido, onde.top(), qMax(onde.top(), fundo), aviso->size(), CaixasDe(emUso));
    aviso->move(centro - aviso->width() / 2, topo);
}

// The notice made, with the form's colour when it takes it.
template <class T>
T* FazAviso(const Sessao& sessao)
{
    const bool nova = !Carregada<T>();
    T* aviso = Janela<T>();
    if (nova && aviso->PintaFundo())
        PintaFundoForm(sessao, aviso);
    return aviso;
}

template <class T>
T* MostraAviso(const Sessao& sessao)
{
    T* aviso = FazAviso<T>(sessao);
    PosicionaAviso(aviso);
    Janelas::Mostra(aviso);
    return aviso;
}
} // namespace

JanelaAviso::JanelaAviso(const QString& nome, int intervalo, bool pintaFundo)
    : acaoNoTick_(intervalo > 0), pintaFundo_(pintaFundo)
{
    setObjectName(nome);
    // Never takes the keyboard: what the user types next (a scanner types
    // a key every few ms) goes on to the window behind it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(260, 80);
    auto* moldura = new QFrame(this);
    moldura->setObjectName(QStringLiteral("Shape1"));
    moldura->setFrameShape(QFrame::Box);
    moldura->setLineWidth(2);
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(moldura);
    auto* linha = new QHBoxLayout(moldura);
    auto* figura = new QLabel(moldura);
    figura->setObjectName(QStringLiteral("Image1"));
    figura->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    linha->addWidget(figura);
    linha->addLayout(new QVBoxLayout, 1);

    if (intervalo > 0) {
        Timerad = new QTimer(this);
        Timerad->setObjectName(QStringLiteral("Timerad"));
        Timerad->setInterval(intervalo);
        Timerad->setSingleShot(true);
        connect(Timerad, &QTimer::timeout, this, &JanelaAviso::Timerad_Timer);
    }
}

QLabel* JanelaAviso::NovoRotulo(const QString& nome, const QString& texto, bool destaque)
{
    auto* moldura = findChild<QFrame*>(QStringLiteral("Shape1"));
    auto* coluna = static_cast<QVBoxLayout*>(moldura->layout()->itemAt(1)->layout());
    auto* rotulo = new QLabel(texto, moldura);
    rotulo->setObjectName(nome);
    if (destaque) {
        QFont f = rotulo->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        rotulo->setFont(f);
    }
    coluna->addWidget(rotulo);
    return rotulo;
}

void JanelaAviso::showEvent(QShowEvent* e)
{
    if (QWidget* ativa = QApplication::activeWindow(); ativa && ativa != this)
        anterior_ = ativa;
    // Counted from when it is first seen on the screen (its first paint
    // once shown: a busy machine may map it late), not from the call that
    // showed it; showing it again does not delay it.
    if (Timerad && !Timerad->isActive())
        aguardaPintura_ = true;
    QWidget::showEvent(e);
}

bool JanelaAviso::event(QEvent* e)
{
    if (e->type() == QEvent::Paint && aguardaPintura_ && Timerad) {
        aguardaPintura_ = false;
        Timerad->start();
    } else if (e->type() == QEvent::Hide) {
        aguardaPintura_ = false;
    }
    if (e->type() == QEvent::WindowActivate) {
        // Back to the window that had the keyboard. When that one has gone
        // meanwhile (the window that ended a step), and no window opened
        // since takes the keyboard either, to the program's window in use,
        // its largest.
        if (anterior_ && anterior_->isVisible()) {
            anterior_->activateWindow();
        } else {
            QTimer::singleShot(0, this, [this] {
                if (QApplication::activeWindow() != this)
                    return;
                QWidget* volta = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w != this && w->isVisible() && !qobject_cast<JanelaAviso*>(w) && !w->inherits("QMenu")
                        && (!volta || w->width() * w->height() > volta->width() * volta->height()))
                        volta = w;
                if (volta)
                    volta->activateWindow();
            });
        }
    }
    return QWidget::event(e);
}

void JanelaAviso::Timerad_Timer()
{
    if (!acaoNoTick_)
        return;
    if (Timerad)
        Timerad->stop();
    AoFechar();
    // Unload: the registry's slot empties when the window is destroyed.
    hide();
    deleteLater();
}

Gravado::Gravado() : JanelaAviso(QStringLiteral("Gravado"), 1500, true)
{
    Label1 = NovoRotulo(QStringLiteral("Label1"), QStringLiteral("Registro Salvo"), true);
    Label2 = NovoRotulo(QStringLiteral("Label2"), QString(), false);
    Label2->setVisible(false);
}

Gravado* Gravado::Exibe(Sessao& sessao, const QString& texto)
{
    Gravado* g = MostraAviso<Gravado>(sessao);
    g->sessao_ = &sessao;
    if (!texto.isEmpty())
        g->Label1->setText(texto);
    return g;
}

void Gravado::AoFechar()
{
    if (sessao_)
        sessao_->identificacao.identificado = false;
}

Excluido::Excluido() : JanelaAviso(QStringLiteral("Excluido"), 1500, true)
{
    Label1 = NovoRotulo(QStringLiteral("Label1"), QStringLiteral("Registro Excluído"), true);
}

Excluido* Excluido::Exibe(Sessao& sessao, const QString& texto)
{
    Excluido* e = MostraAviso<Excluido>(sessao);
    e->sessao_ = &sessao;
    if (!texto.isEmpty())
        e->Label1->setText(texto);
    return e;
}

void Excluido::AoFechar()
{
    if (sessao_)
        sessao_->identificacao.identificado = false;
}

Negado::Negado() : JanelaAviso(QStringLiteral("Negado"), 1500, true)
{
    Label1 = NovoRotulo(QStringLiteral("Label1"), QStringLiteral("Acesso Negado"), true);
}

Negado* Negado::Exibe(const Sessao& sessao)
{
    return MostraAviso<Negado>(sessao);
}

void Negado::DefineAoFechar(std::function<void()> acao)
{
    aoNegar = std::move(acao);
}

void Negado::AoFechar()
{
    if (aoNegar)
        aoNegar();
}

Invalida::Invalida() : JanelaAviso(QStringLiteral("Invalida"), 1500, true)
{
    Label2 = NovoRotulo(QStringLiteral("Label2"), QStringLiteral("Senha Inválida"), true);
    Label1 = NovoRotulo(QStringLiteral("Label1"), QStringLiteral("Voce tem mais 3 tentativas."), false);
}

Invalida* Invalida::Exibe(const Sessao& sessao, const QString& texto)
{
    Invalida* i = MostraAviso<Invalida>(sessao);
    i->Label1->setText(texto + QStringLiteral("\r\n"));
    return i;
}

Aguarde::Aguarde() : JanelaAviso(QStringLiteral("Aguarde"), 0, false)
{
    Etiqueta = NovoRotulo(QStringLiteral("Etiqueta"), QStringLiteral("Por favor aguarde..."), true);
}

Aguarde* Aguarde::Exibe(const Sessao& sessao, const QString& texto)
{
    Aguarde* a = MostraAviso<Aguarde>(sessao);
    if (!texto.isEmpty())
        a->Etiqueta->setText(texto);
    a->repaint();
    return a;
}

AguardeBaixa::AguardeBaixa() : JanelaAviso(QStringLiteral("AguardeBaixa"), 0, true)
{
    Label1 = NovoRotulo(QStringLiteral("Label1"), QStringLiteral("Registrando movimento de caixa"), true);
}

AguardeBaixa* AguardeBaixa::Exibe(const Sessao& sessao, const QString& texto)
{
    AguardeBaixa* a = MostraAviso<AguardeBaixa>(sessao);
    if (!texto.isEmpty())
        a->Label1->setText(texto);
    a->repaint();
    return a;
}

void AguardeBaixa::Prepara(const Sessao& sessao)
{
    AguardeBaixa* a = FazAviso<AguardeBaixa>(sessao);
    a->ensurePolished();
    if (QLayout* l = a->layout())
        l->activate();
    a->winId();
}

void AguardeBaixa::Recolhe()
{
    if (AguardeBaixa* a = SeCarregada<AguardeBaixa>())
        a->hide();
}

Aviso::Aviso() : JanelaAviso(QStringLiteral("Aviso"), 2000, true)
{
    Label1 = NovoRotulo(QStringLiteral("Label1"), QStringLiteral("Aviso de estoque baixo."), true);
    Label3 = NovoRotulo(QStringLiteral("Label3"), QStringLiteral("Enviando aviso de estoque baixo....."), false);
}

Aviso* Aviso::Exibe(const Sessao& sessao)
{
    return MostraAviso<Aviso>(sessao);
}

bool TemDireito(const Sessao& sessao, Direito direito)
{
    return TemDireito(sessao, sessao.Permite(direito));
}

bool TemDireito(const Sessao& sessao, bool permite)
{
    if (permite)
        return true;
    Negado::Exibe(sessao);
    return false;
}

} // namespace shell
