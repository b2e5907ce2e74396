/*
 * Builds the payment window and passes what the cashier picks to a PagamentoVenda, which decides
 * the result while this code only displays it. Form_Load must come first: it creates pagamento_,
 * and until then choosing, showing and finishing do nothing. A choice reaches CForma_Click through
 * the list or the Enter key, goes to Escolhe, and Mostra then redraws the instalments from
 * pagamento_. Finaliza sends the text in the box once more, with the header writer, and closes the
 * window only when the answer is Fim::Fecha.
 */
#include "pos/FormaPagamento.h"
#include "platform/Palco.h"
#include "pos/ValoresCaixa.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"

#include <QApplication>
#include <QFontMetrics>
#include <QAbstractItemView>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>
#include <QVBoxLayout>
#include "pos/EspacoNomes.h"

namespace pos {

FormaPagamento::FormaPagamento(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(QStringLiteral("FormaPagamento"));
    setWindowTitle(QStringLiteral("Escolha a forma de pagamento."));
    auto* coluna = new QVBoxLayout(this);

    CForma = new QComboBox(this);
    CForma->setObjectName(QStringLiteral("CForma"));
    CForma->setEditable(true);
    CForma->addItems(FormasPagamento());
    CForma->setEditText(QStringLiteral("DINHEIRO-VISTA"));
    // Enter applies the form and moves to "Finaliza" (the event filter).
    TrataTeclado(CForma, false, 0, false);
    CForma->installEventFilter(this);
    // An editable combo box gives the keyboard to its inner line edit, so the filter has to watch
    // both objects to see Enter and the arrows.
    CForma->lineEdit()->installEventFilter(this);
    // activated fires only on a user's choice, so the setEditText calls here and in Mostra do not
    // run CForma_Click.
    connect(CForma, qOverload<int>(&QComboBox::activated), this, [this] { CForma_Click(); });
    coluna->addWidget(CForma);

    TxtValor = new QLineEdit(this);
    TxtValor->setObjectName(QStringLiteral("TxtValor"));
    TxtValor->setAlignment(Qt::AlignCenter);
    // What the cashier paid, as the till holds it: shown, not typed.
    TxtValor->setReadOnly(true);
    TxtValor->setFocusPolicy(Qt::NoFocus);
    coluna->addWidget(TxtValor);

    Botao = new QPushButton(QStringLiteral("Finaliza"), this);
    Botao->setObjectName(QStringLiteral("Botao"));
    connect(Botao, &QPushButton::clicked, this, [this] { Finaliza(); });
    Botao->installEventFilter(this);
    coluna->addWidget(Botao);

    parcelas_ = new QWidget(this);
    auto* grade = new QGridLayout(parcelas_);
    for (int k = 0; k < 4; ++k) {
        grade->addWidget(new QLabel(QString::number(k + 1) + QStringLiteral("º"), parcelas_), k, 0);
        for (int lado = 0; lado < 2; ++lado) {
            // Values fill indexes 0 to 3 and due dates 4 to 7, matching the Parcelas enum: the
            // second row (k = 1) holds Text6[1] and Text6[5].
            QLineEdit*& caixa = Text6[k + 4 * lado];
            caixa = new QLineEdit(lado ? QStringLiteral("00/00/0000") : QStringLiteral("0,00"), parcelas_);
            caixa->setObjectName(QStringLiteral("Text6(%1)").arg(k + 4 * lado));
            caixa->setReadOnly(true);
            caixa->setAlignment(Qt::AlignCenter);
        }
        grade->addWidget(Text6[k], k, 1);
        grade->addWidget(new QLabel(QStringLiteral("Dia"), parcelas_), k, 2);
        grade->addWidget(Text6[k + 4], k, 3);
    }
    coluna->addWidget(parcelas_);
    parcelas_->hide();
    // On the till's window a scan or a function key typed while the terms
    // are up is the till's: it waits until they have gone.
    Palco::DefineTeclas(this, {Palco::Teclas::Tipo::SemLeituras, {}, 1});
}

void FormaPagamento::CentraSobre(const QWidget* janela)
{
    // The title bar's text, with room for the window's icon and buttons.
    const int titulo = Janelas::LarguraParaTitulo(this);
    if (width() < titulo)
        resize(titulo, height());
    setMinimumWidth(std::max(minimumWidth(), titulo));
    if (!janela)
        return;
    const QRect fora = janela->frameGeometry();
    // The frame the window manager adds, known or to come.
    const QMargins margens = Janelas::MolduraPresumida(this);
    const QSize moldura(margens.left() + margens.right(), margens.top() + margens.bottom());
    QPoint canto = fora.center() - QPoint((width() + moldura.width()) / 2, (height() + moldura.height()) / 2);
    // Kept on the cashier's screen.
    if (const QScreen* tela = janela->screen()) {
        const QRect area = tela->availableGeometry();
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow. With an area from 0 to 1023 and a framed width of 1100 the bound would
        // be -77; it becomes 0, and the window starts at the left edge.
        canto.setX(std::clamp(canto.x(), area.left(), std::max(area.left(), area.right() - width() - moldura.width())));
        canto.setY(std::clamp(canto.y(), area.top(), std::max(area.top(), area.bottom() - height() - moldura.height())));
    }
    move(canto);
}

std::function<void()>& FormaPagamento::GravaTextoNota()
{
    // One writer shared by every instance; it stays empty until assigned through the returned
    // reference.
    static std::function<void()> grava;
    return grava;
}

void FormaPagamento::Form_Load(VendaAtual& venda, Centavos valorPago)
{
    // Replaces the PagamentoVenda of an earlier load, so references taken from Pagamento() before
    // this call must not be kept.
    pagamento_.emplace(venda);
    parcelas_->hide();
    TxtValor->setText(QStringLiteral("Valor pago : ") + FormataDinheiro(valorPago));
}

void FormaPagamento::Mostra()
{
    if (!pagamento_)
        return;
    // A one-time request: the flag is cleared as it is served, and the instalment panel is left as
    // it stands.
    if (pagamento_->voltaDinheiro) {
        pagamento_->voltaDinheiro = false;
        CForma->setEditText(QStringLiteral("DINHEIRO-VISTA"));
        return;
    }
    parcelas_->setVisible(pagamento_->altura == AlturaTermo::Cheia);
    for (QLineEdit* caixa : Text6)
        caixa->clear();
    for (int k = 0; k < pagamento_->parcelas.size() && k < 4; ++k) {
        Text6[k]->setText(FormataDinheiro(pagamento_->parcelas[k].valor));
        Text6[k + 4]->setText(DataMostrada(pagamento_->parcelas[k].vencimento));
    }
}

void FormaPagamento::CForma_Click()
{
    // Leaves before Escolhe is called, so the passed entry is only text in the box until Enter, a
    // click or Finaliza submits it.
    if (pagamento_ && navegando_ && pagamento_->FaltaCliente(CForma->currentText())) {
        // Passed on the way: no question, so the next keys still browse.
        parcelas_->hide();
        for (QLineEdit* caixa : Text6)
            caixa->clear();
        return;
    }
    if (pagamento_
        && pagamento_->Escolhe(CForma->currentText(), Sistema().Agora().date()) != PagamentoVenda::Escolha::NaoEntrada)
        Mostra();
}

void FormaPagamento::Reexibe()
{
    // Text that matches no payment form is left alone.
    if (TermoDa(CForma->currentText()))
        CForma_Click();
}

void FormaPagamento::Finaliza()
{
    if (!pagamento_)
        return;
    const PagamentoVenda::Fim fim =
        pagamento_->Finaliza(CForma->currentText(), Sistema().Agora().date(), sessao_.usuario.nome, GravaTextoNota());
    // Runs whatever the outcome, so a return to cash or new instalments show even when the window
    // stays open.
    Mostra();
    if (fim == PagamentoVenda::Fim::Fecha)
        close();
}

bool FormaPagamento::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (enter && alvo == Botao) {
            Botao->click();
            return true;
        }
        const bool seta = tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_PageUp
            || tecla == Qt::Key_PageDown || tecla == Qt::Key_Home || tecla == Qt::Key_End;
        // sendEvent below brings the same key back through this filter, and the navegando_ test
        // lets that second pass through; without it the call would recurse endlessly. Alt with an
        // arrow is left out because it opens the list.
        if (seta && !navegando_ && (alvo == CForma || alvo == CForma->lineEdit()) && !CForma->view()->isVisible()
            && !(static_cast<QKeyEvent*>(evento)->modifiers() & Qt::AltModifier)) {
            // The list steps (and says which entry it reached) with the
            // question of a missing customer kept for the choice.
            navegando_ = true;
            QCoreApplication::sendEvent(CForma, evento);
            // sendEvent returns only after the key is handled, so the flag covers any CForma_Click
            // that the step triggers and nothing later.
            navegando_ = false;
            return true;
        }
        if (enter && (alvo == CForma || alvo == CForma->lineEdit())) {
            if (CForma->view()->isVisible())
                return false; // the list picks its row first
            CForma_Click();
            Botao->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return JanelaBase::eventFilter(alvo, evento);
}

void FormaPagamento::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    JanelaBase::keyPressEvent(e);
}

} // namespace pos
