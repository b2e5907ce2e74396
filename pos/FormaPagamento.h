#pragma once
// FormaPagamento ("Escolha a forma de pagamento."): the last step of a sale
// at the till. The cashier picks one of the fourteen payment forms; the
// forms paid later show up to four instalments (value and due date).
// "Finaliza" records the form and has the cashier's header writer finalise
// the sale with its instalments (PagamentoVenda holds the rules). Opened only
// by the cashier's "&Finaliza", with the till's open sale; shown again while
// open, it works the chosen entry out again from the current amount to pay.
// The keyboard alone finishes a sale: Enter in the form box applies it and
// moves to "Finaliza", Enter (or Space) on "Finaliza" presses it, Esc closes
// the window as its close box does.

#include "nucleo/Sessao.h"
#include "janelas/JanelaBase.h"
#include "pos/TermosPagamento.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <optional>
#include "pos/EspacoNomes.h"

namespace pos {

class FormaPagamento : public JanelaBase {
    Q_OBJECT
public:
    explicit FormaPagamento(Sessao& sessao);

    // The cashier's header writer (FrenteCaixa::GravaTextoNota).
    static std::function<void()>& GravaTextoNota();

    // The load for the open sale <venda>: short height, the paid-value line
    // from the cashier's paid-value box.
    void Form_Load(VendaAtual& venda, Centavos valorPago);
    // Shown again while open: the chosen entry worked out again.
    void Reexibe();
    // Placed over the middle of <janela> (the cashier window), wide enough
    // for its whole title.
    void CentraSobre(const QWidget* janela);
    void CForma_Click();
    void Finaliza();
    const PagamentoVenda& Pagamento() const { return *pagamento_; }

    QComboBox* CForma;
    QLineEdit* TxtValor;
    QPushButton* Botao;
    // The instalments' values, then their due dates.
    enum Parcelas : int { Valor1, Valor2, Valor3, Valor4, Vencimento1, Vencimento2, Vencimento3, Vencimento4 };
    QLineEdit* Text6[8];

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Mostra();

    // Set by Form_Load: the window works on no sale before.
    std::optional<PagamentoVenda> pagamento_;
    // The arrow keys step through the closed list: an entry passed on the
    // way is shown, one that needs a customer is only refused when chosen
    // (Enter, a click, "Finaliza").
    bool navegando_ = false;
    QWidget* parcelas_;
};

} // namespace pos
