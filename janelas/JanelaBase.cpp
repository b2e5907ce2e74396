#include "janelas/JanelaBase.h"

#include "janelas/Mensagens.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include "janelas/EspacoNomes.h"

namespace janelas {

JanelaBase::JanelaBase(Sessao& sessao, QWidget* pai) : QWidget(pai), sessao_(sessao) {}

bool EhEnter(const QKeyEvent* tecla)
{
    return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
}

namespace {

bool SoLeitura(QObject* caixa)
{
    auto* linha = qobject_cast<QLineEdit*>(caixa);
    auto* texto = qobject_cast<QPlainTextEdit*>(caixa);
    return (linha && linha->isReadOnly()) || (texto && texto->isReadOnly());
}

// Whether the key would change the box: it types, erases, breaks the line,
// pastes, cuts, undoes or redoes. A read-only box changes by no key.
// A box with a short limit is as wide as its digits (a mask declared on
// the box wins).
void MostraLimite(QLineEdit* linha, int limite)
{
    const QString declarado = linha->property(Janelas::PropriedadeTextoMaisLongo).toString();
    const bool doLimite = declarado.isEmpty() || declarado.count(QLatin1Char('0')) == declarado.size();
    if (doLimite && limite > 0 && limite <= Janelas::LimiteCurto)
        Janelas::DefineTextoMaisLongo(linha, QString(limite, QLatin1Char('0')));
}

bool MudaCaixa(QObject* caixa, const QKeyEvent* tecla)
{
    if (SoLeitura(caixa))
        return false;
    if (tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Delete)
        return true;
    if (tecla->matches(QKeySequence::Paste) || tecla->matches(QKeySequence::Cut)
        || tecla->matches(QKeySequence::Undo) || tecla->matches(QKeySequence::Redo))
        return true;
    if (EhEnter(tecla))
        return qobject_cast<QPlainTextEdit*>(caixa) != nullptr;
    const QString t = tecla->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

} // namespace

void JanelaBase::TrataTeclado(QWidget* caixa, bool maiusculas, int limite, bool enterAvanca)
{
    OpcoesTeclado opcoes;
    opcoes.maiusculas = maiusculas;
    opcoes.limite = limite;
    opcoes.enterAvanca = enterAvanca;
    TrataTeclado(caixa, opcoes);
}

void JanelaBase::TrataTeclado(QWidget* caixa, const OpcoesTeclado& opcoes)
{
    teclado_.insert(caixa, {caixa, opcoes});
    caixa->installEventFilter(this);
    QLineEdit* linha = qobject_cast<QLineEdit*>(caixa);
    if (auto* lista = qobject_cast<QComboBox*>(caixa); lista && lista->lineEdit()) {
        // A list keeps what is typed, unless its capitals are asked for.
        OpcoesTeclado daLinha = opcoes;
        daLinha.maiusculas = opcoes.maiusculas && opcoes.maiusculasNaLista;
        teclado_.insert(lista->lineEdit(), {caixa, daLinha});
        lista->lineEdit()->installEventFilter(this);
        linha = nullptr;
    }
    if (!linha)
        return;
    MostraLimite(linha, opcoes.limite);
    // Pasted text obeys the limit: what passes it is cut from the pasted
    // part. The length before the edit is taken at the user's action (a key,
    // a click, the context menu, a drop), so a stored value longer than the
    // limit is shown whole and never cut, and the window's own fillings are
    // left alone.
    connect(linha, &QLineEdit::textEdited, this, [this, linha](const QString& t) {
        const int limite = teclado_.value(linha).opcoes.limite;
        const int excesso = int(t.size()) - qMax(limite, antes_.value(linha, int(t.size())));
        if (limite <= 0 || excesso <= 0)
            return;
        const int inicio = qMax(0, linha->cursorPosition() - excesso);
        QString cortado = t;
        cortado.remove(inicio, excesso);
        linha->setText(cortado);
        linha->setCursorPosition(inicio);
        antes_.insert(linha, int(cortado.size()));
    });
}

void JanelaBase::DefineLimiteTeclado(QWidget* caixa, int limite)
{
    auto it = teclado_.find(caixa);
    if (it != teclado_.end())
        it->opcoes.limite = limite;

    if (auto* lista = qobject_cast<QComboBox*>(caixa); lista && lista->lineEdit())
        DefineLimiteTeclado(lista->lineEdit(), limite);
    else if (auto* linha = qobject_cast<QLineEdit*>(caixa))
        MostraLimite(linha, limite);
}

bool JanelaBase::PodeEditar(QWidget*)
{
    return true;
}

bool JanelaBase::PerguntaAoFechar(bool alterado, const std::function<bool()>& grava)
{
    if (!alterado)
        return true;
    if (Mensagem(Mensagens::AlterouDesejaSalvar, Icone::Exclamacao, Botoes::SimNao) != Resposta::Sim)
        return true;
    return grava();
}

void JanelaBase::PrimeiraExibicao()
{
    PosicionaEAnima(this);
    QTimer::singleShot(0, this, [this] { CabeNaAreaDeTrabalho(this); });
}

void JanelaBase::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!primeiraVez_)
        return;
    primeiraVez_ = false;
    PrimeiraExibicao();
}

bool JanelaBase::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto it = teclado_.constFind(objeto);
    if (it == teclado_.constEnd())
        return QWidget::eventFilter(objeto, evento);
    const Teclado caixa = *it;
    const OpcoesTeclado& opcoes = caixa.opcoes;
    // A list left: Qt takes the item its text names and tells it as chosen.
    // Its own handling runs here, the window told that the list is being
    // left (ListaSaindo); when the window loses the keyboard (a notice,
    // another program) nothing is taken at all: the box's signals are held.
    if (evento->type() == QEvent::FocusOut && listaSaindo_ == nullptr) {
        if (auto* lista = qobject_cast<QComboBox*>(caixa.caixa); lista && lista->lineEdit()) {
            std::optional<QSignalBlocker> retido;
            if (static_cast<QFocusEvent*>(evento)->reason() == Qt::ActiveWindowFocusReason)
                retido.emplace(lista->lineEdit());
            listaSaindo_ = lista;
            static_cast<QObject*>(objeto)->event(evento);
            listaSaindo_ = nullptr;
            return true;
        }
    }
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Drop:
    case QEvent::InputMethod:
        if (auto* linha = qobject_cast<QLineEdit*>(objeto))
            antes_.insert(linha, int(linha->text().size()));
        break;
    default:
        break;
    }
    if (evento->type() == QEvent::Drop && opcoes.guarda && !SoLeitura(objeto) && !PodeEditar(caixa.caixa)) {
        evento->ignore();
        return true;
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (EhEnter(tecla) && (!qobject_cast<QPlainTextEdit*>(objeto) || opcoes.enterAvancaSempre)) {
        if (!opcoes.enterAvanca)
            return QWidget::eventFilter(objeto, evento);
        focusNextChild(); // Enter moves on, as Tab does
        return true;
    }
    const QString texto = tecla->text();
    const bool imprimivel = !texto.isEmpty() && texto.at(0).isPrint();
    // A letter comes back as its capital, and goes on from there.
    if (imprimivel && maiusculas_ && opcoes.maiusculas && sessao_.empresa.TipoLetra
        && (opcoes.maiusculasNaLista || !qobject_cast<QComboBox*>(objeto)) && DigitaMaiuscula(sessao_, objeto, tecla))
        return true;
    if (imprimivel && opcoes.limite > 0) {
        auto* linha = qobject_cast<QLineEdit*>(objeto);
        if (linha && !linha->hasSelectedText() && linha->text().size() >= opcoes.limite)
            return true;
    }
    if (opcoes.guarda && MudaCaixa(objeto, tecla) && !PodeEditar(caixa.caixa))
        return true; // refused: the box stays as it was
    return QWidget::eventFilter(objeto, evento);
}

void CabeNaAreaDeTrabalho(QWidget* janela)
{
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget()))
        Janelas::AjustaNaArea(moldura);
}

} // namespace janelas
