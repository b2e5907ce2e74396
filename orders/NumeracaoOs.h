#pragma once
// The numbers of the service orders and of what the intake creates with them
// (the visits of a pick-up request are numbered by visits/VisitaTecnico).
//
// Every number is the numeric maximum of the rightmost seven digits of the
// existing numbers (soft-deleted rows included) plus one, read inside the
// write transaction (BEGIN IMMEDIATE) that inserts the row, so two
// workstations never take one number. Past 9,999,999 only the rightmost seven
// digits count, so the next number falls below the last one.
//
// The company counters Empresa.CodOS (with the switch AtivaOs) and
// Empresa.CodOSFabrica (factory orders, AtivaOsFabrica) are stepped in the
// same transaction.

#include "nucleo/Banco.h"

#include <optional>
#include "orders/EspacoNomes.h"

namespace orders {

namespace NumeracaoOs {

inline constexpr qint64 LimiteSeteDigitos = 10000000;

// The value of the rightmost seven digits of a stored or typed number
// (non-digits ignored); empty text is 0.
qint64 SeteDigitos(const QString& texto);

// The next number of an integer column (order, visit, defect code), served
// by the column's index: the largest number below 10,000,000 and the
// rightmost seven digits of those above. nullopt when the table has no
// number at all.
std::optional<qint64> MaiorNumero(Transacao& t, const QString& tabela, const QString& coluna);

// The next order number by the last number: the largest plus one; an empty
// table takes the number box's own content plus one (empty box: 1).
qint64 ProximaOs(Transacao& t, const QString& numeroNaCaixa);

// The company counters as stored (rightmost seven digits; empty is 0).
qint64 ContadorOs(Banco& banco);
qint64 ContadorFabrica(Banco& banco);
void GravaContadorOs(Transacao& t, qint64 valor);
void GravaContadorFabrica(Transacao& t, qint64 valor);

// The next code of the reported-defect catalogue; 1 when it is empty.
qint64 ProximoDefeito(Transacao& t);

} // namespace NumeracaoOs

} // namespace orders
