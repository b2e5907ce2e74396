#pragma once
// The payment forms of a checkout and the instalment table they give: the
// shop's one table of forms (accounts/TabelaPagamento.h) and "Pagar depois"
// for a debt paid later.
//
// The instalments: the total split by the shop's one split rule
// (ParcelasIguais, accounts/: 100,00 in 3 -> 33,34, 33,33, 33,33), due by the
// shop's one chaining of due dates: the first the base day plus fifteen days
// or plus one month, each later one the previous plus one month (a day
// shortened at a month's end stays shortened: 31/01 -> 28/02 -> 28/03).

#include "accounts/TabelaPagamento.h"
#include "nucleo/Valores.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include "checkout/EspacoNomes.h"

namespace checkout {

using accounts::FormaPagamento;
using accounts::FormaPorNome;
using accounts::FormasPagamento;

inline const QString PagarDepois = QStringLiteral("Pagar depois");

struct Parcela {
    Centavos valor;
    QDate vencimento;
    bool operator==(const Parcela&) const = default;
};

// <quantas> instalments (1 or more) of <total> from <base>. Empty when
// <quantas> is less than 1.
QList<Parcela> CalculaParcelas(Centavos total, int quantas, const QDate& base, bool quinzeDias = false);
// The instalments of a form (empty for a form without any).
QList<Parcela> ParcelasDaForma(const FormaPagamento& forma, Centavos total, const QDate& base);

} // namespace checkout
