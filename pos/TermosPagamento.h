#pragma once
// The payment terms of a sale at the till, without widgets: the shop's
// fourteen payment forms (accounts/TabelaPagamento.h) and what each one means
// here (customer required, instalments, paid by cheque, the window's height),
// the instalments of a form for an amount and a day (the shop's one split and
// chaining of due dates: a month on the 31st falls on the month's last day
// and the shorter day carries on), and the replacement of the sale's
// receivables.
//
// The instalments travel with the sale's header: the payment terms put them
// in the open sale (VendaAtual::parcelas) and the header writer replaces the
// sale's "Venda" receivables inside the transaction that finalises the sale
// (SubstituiParcelasVenda), so a refused or failed finalisation writes none
// and a repair debt ("Conserto") of the same number is never touched.

#include "accounts/RegistrosConta.h"
#include "nucleo/Banco.h"
#include "nucleo/Valores.h"
#include "pos/VendaAtual.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include "pos/EspacoNomes.h"

namespace pos {

// The window's height for a form.
enum class AlturaTermo { Curta, Cheia, Mantem };

struct TermoPagamento {
    QString forma;
    bool exigeCliente = false;
    AlturaTermo altura = AlturaTermo::Curta;
    int parcelas = 0;      // QtdParcelas
    bool cheque = false;   // PagamentoCheque
    int dias = 0;          // 15 for the fortnight forms, else one month between due dates
};

// An instalment as the window shows it.
struct ParcelaMostrada {
    Centavos valor;
    QDate vencimento;
};

// The fourteen entries in list order.
QStringList FormasPagamento();
// The entry whose text equals <texto> exactly (case included).
std::optional<TermoPagamento> TermoDa(const QString& texto);
// The instalments of <termo> for <valor>, counted from <hoje>.
QList<ParcelaMostrada> CalculaParcelas(const TermoPagamento& termo, Centavos valor, const QDate& hoje);

// The receivable rows of the shown instalments (CodVenda is set by the
// header writer when the sale's number is known). Each row keeps the whole
// amount to pay as its total and what was paid now as its down payment.
struct DadosParcelas {
    QString codCliente, nomeCliente, forma, funcionario;
    Centavos valorPagar;
    QDate hoje;
    Centavos entrada; // paid now, left out of the instalments
};

// What a sale's instalments take: the amount to pay less what is paid now
// (nothing when that covers it).
Centavos ValorAParcelar(Centavos valorPagar, Centavos pago);
QList<ParcelaReceber> ParcelasReceber(const QList<ParcelaMostrada>& parcelas, const DadosParcelas& dados);

// Inside the sale's write transaction: deletes the sale's "Venda" rows of
// that customer and writes <parcelas> with CodVenda <codVenda>.
void SubstituiParcelasVenda(Transacao& t, const QString& codVenda, const QString& nomeCliente,
                            const QList<ParcelaReceber>& parcelas);

// The payment terms window's state and its two actions on the open sale it
// was handed, without widgets. The window shows what it holds and closes
// when Finaliza says so.
class PagamentoVenda {
public:
    explicit PagamentoVenda(VendaAtual& venda) : venda_(&venda) {}

    int QtdParcelas = 0;
    int PagamentoCheque = 0;
    AlturaTermo altura = AlturaTermo::Curta;
    QList<ParcelaMostrada> parcelas; // the rows shown (empty: all eight boxes empty)
    // Set when an entry needing a customer was refused: the choice box goes
    // back to "DINHEIRO-VISTA" (the window clears it after doing so).
    bool voltaDinheiro = false;

    enum class Escolha { Aplicada, SemCliente, NaoEntrada };
    // An entry chosen from the list, worked out from the amount to pay of
    // the open sale less what is paid now, and <hoje>. SemCliente: the message was shown, the choice
    // box must read "DINHEIRO-VISTA" and nothing else changed.
    Escolha Escolhe(const QString& texto, const QDate& hoje);
    // Whether <texto> is an entry that needs a customer the sale has not.
    bool FaltaCliente(const QString& texto) const;

    enum class Fim { Fica, Fecha };
    // "Finaliza": applies the entry the box reads (refusing other texts),
    // hands the sale with its instalments to <gravaTextoNota> (the cashier's
    // header writer), and for a cheque form asks whether to register the
    // cheques now (Yes: the cheque register gets the sale). Fica: the window
    // stays open (a refusal, or No to the cheque question).
    // <funcionario>: the user the receivables record.
    Fim Finaliza(const QString& texto, const QDate& hoje, const QString& funcionario,
                 const std::function<void()>& gravaTextoNota);

private:
    VendaAtual* venda_;
};

} // namespace pos
