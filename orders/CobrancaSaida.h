#pragma once
// CobrancaSaida: the rule every path that lets a device leave the shop
// follows. An order whose amount to pay is above zero leaves through the
// checkout (which registers the payment and the exit), unless the clerk
// confirms, in a question that names the amount, a delivery without charge;
// that choice is stored with who made it (SemCobranca, SemCobrancaPor).
//
// The exit window and the complete card ask the question; the saves that
// can write an exit date (the exit window's, the intake's, the card's) keep
// the rule: Confere, run in the save's write transaction after everything
// else is written, refuses an exit with an amount to pay that the clerk did
// not let go for exactly that amount, so nothing of the save is stored.

#include "nucleo/Banco.h"
#include "nucleo/Valores.h"

#include <QString>
#include <optional>
#include "orders/EspacoNomes.h"

namespace orders {

namespace CobrancaSaida {

// The stored amount to pay (none, or no amount: zero).
Centavos ValorAPagar(const QString& gravado);

// What earlier exits of order <codOs> already booked at the checkout (the
// totals of its "Conserto" movement rows).
Centavos JaCobrado(Banco& banco, qint64 codOs);

// What earlier exits of the order (its row <codOsAut>) let go without
// charge, in all (ValorSemCobranca).
Centavos LiberadoSemCobranca(Banco& banco, qint64 codOsAut);

// What earlier exits settled: booked at the checkout or let go without
// charge. A guarantee return on the same order owes only what lies beyond
// it, whichever way its first exit went.
Centavos JaAcertado(Banco& banco, qint64 codOs, qint64 codOsAut);

// The stored order's amount still to charge at its exit: the amount to pay
// less what earlier exits settled (never below zero). nullopt when the row
// does not exist.
std::optional<Centavos> ValorACobrar(Banco& banco, qint64 codOsAut);

// The delivery goes to the checkout without asking (<cobrada>: the
// customer approved the quote), or after the question when the order has
// not left (<semSaida>) and has an amount to pay; otherwise it leaves here.
inline bool PedeCobranca(bool cobrada, bool semSaida, Centavos valor)
{
    return !cobrada && semSaida && valor > Centavos();
}

// The question that names the amount: Yes delivers without charge, No goes
// to the checkout.
QString PerguntaSemCobranca(Centavos valor);

// An exit stored with an amount to pay that neither went through the
// checkout nor was let go by the clerk for that amount: nothing was written.
class SaidaSemPagamento : public ErroBanco {
public:
    explicit SaidaSemPagamento(Centavos valor);
    Centavos valor;
};

// The row has left the shop (Saida yes; a Null counts as yes). False when
// the row does not exist.
bool Saiu(Banco& banco, qint64 codOsAut);

// Inside the save's write transaction, after its writes: when the order
// had not left (<saiuAntes> false) and now has, with an amount still to
// charge (ValorACobrar of the stored row), the exit stands only when
// <semCobranca> is that very amount; it is stored with <usuario>, and added
// to what the order's exits let go. Otherwise throws SaidaSemPagamento.
void Confere(Banco& banco, qint64 codOsAut, bool saiuAntes, const std::optional<Centavos>& semCobranca,
             const QString& usuario);

} // namespace CobrancaSaida

} // namespace orders
