/*
 * Hands the instalment arithmetic to accounts::ParcelasDaForma and keeps the amount and due date
 * of its parts.
 */
#include "checkout/FormasPagamento.h"

#include "accounts/RegistrosConta.h"
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

QList<Parcela> Parcelas(const QList<ParcelaDividida>& divididas)
{
    QList<Parcela> r;
    for (const ParcelaDividida& d : divididas)
        r.append({d.valor, d.vencimento});
    return r;
}

} // namespace

QList<Parcela> CalculaParcelas(Centavos total, int quantas, const QDate& base, bool quinzeDias)
{
    // A form built on the spot carries the interval: 15 days and 0 months, or 0 days and 1 month.
    FormaPagamento forma;
    forma.dias = quinzeDias ? 15 : 0;
    forma.meses = quinzeDias ? 0 : 1;
    return Parcelas(accounts::ParcelasDaForma(forma, quantas, total, base));
}

QList<Parcela> ParcelasDaForma(const FormaPagamento& forma, Centavos total, const QDate& base)
{
    return Parcelas(accounts::ParcelasDaForma(forma, forma.parcelas, total, base));
}

} // namespace checkout
