#pragma once
// The payment forms of a checkout and the instalment table they give: the
// fourteen forms in list order, each with its number of instalments, its
// first interval (fifteen days or one calendar month) and whether it is paid
// by cheque; "Pagar depois" for a debt paid later.
//
// The instalments: each the total divided by their number, rounded half
// away from zero to the cent, by the shop's one split rule (ParcelasIguais,
// accounts/: 100,00 in 3 -> 33,33 x3; 1.234,56 in 3 -> 411,52 x3); the
// first due date is the base day plus fifteen days or plus one month,
// each later one the previous plus one month (a day shortened at a month's
// end stays shortened: 31/01 -> 28/02 -> 28/03).

#include "nucleo/Valores.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include "checkout/EspacoNomes.h"

namespace checkout {

struct FormaPagamento {
    QString nome;
    int parcelas = 0;        // instalments written as receivables (0: none)
    bool quinzeDias = false; // first due date in fifteen days, not one month
    bool cheque = false;     // paid by cheque: the cheque register is offered
};

// The fourteen forms, in list order.
const QList<FormaPagamento>& FormasPagamento();
// The form named exactly (whole text, letter case counts); nullopt for any
// other text.
std::optional<FormaPagamento> FormaPorNome(const QString& nome);

inline const QString PagarDepois = QStringLiteral("Pagar depois");

struct Parcela {
    Centavos valor = 0;
    QDate vencimento;
    bool operator==(const Parcela&) const = default;
};

// <quantas> instalments (1 or more) of <total> from <base>. Empty when
// <quantas> is less than 1.
QList<Parcela> CalculaParcelas(Centavos total, int quantas, const QDate& base, bool quinzeDias = false);
// The instalments of a form (empty for a form without any).
QList<Parcela> ParcelasDaForma(const FormaPagamento& forma, Centavos total, const QDate& base);

} // namespace checkout
