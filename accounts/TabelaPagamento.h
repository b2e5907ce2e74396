#pragma once
// The shop's payment forms, one table for the checkout, the till and the
// cheque register: the fourteen forms in list order, each with its number of
// instalments, whether it is paid by cheque and the step from the day of the
// sale to the first due date (fifteen days, one month, or none for a form
// paid on the day). And the one chaining of due dates: the first is the day
// plus that step, each later one the previous plus one calendar month (a day
// shortened at a month's end stays shortened: 31/01 -> 28/02 -> 28/03).
//
//   FormasPagamento()              the fourteen forms, in list order.
//   FormaPorNome(nome)             the form named exactly (whole text, letter
//                                  case counts); nullopt for any other text.
//   Vencimentos(quantas, dia, dias, meses)
//                                  <quantas> due dates from <dia>.
//   ParcelasDaForma(forma, quantas, total, dia)
//                                  <total> split by ParcelasIguais (the cents
//                                  left over on the first) into <quantas>
//                                  instalments due as Vencimentos says.

#include "accounts/RegistrosConta.h"
#include "nucleo/Valores.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include "accounts/EspacoNomes.h"

namespace accounts {

struct FormaPagamento {
    QString nome;
    int parcelas = 0;    // instalments written as receivables (0: none)
    bool cheque = false; // paid by cheque: the cheque register is offered
    int dias = 0;        // first due date: the day + dias
    int meses = 0;       //   + meses
    // A form with instalments is a debt: someone must owe it.
    bool ExigeCliente() const { return parcelas > 0; }
    // The first due date fifteen days after the day, not a month.
    bool QuinzeDias() const { return dias == 15; }
    // The cheques written for it: one for a form paid on the day.
    int Cheques() const { return parcelas > 0 ? parcelas : 1; }
};

const QList<FormaPagamento>& FormasPagamento();
std::optional<FormaPagamento> FormaPorNome(const QString& nome);

QList<QDate> Vencimentos(int quantas, const QDate& dia, int dias, int meses);
QList<ParcelaDividida> ParcelasDaForma(const FormaPagamento& forma, int quantas, Centavos total, const QDate& dia);

} // namespace accounts
