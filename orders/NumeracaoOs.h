#pragma once
// The numbers of the service orders and of what the intake creates with them
// (the visits of a pick-up request are numbered by visits/VisitaTecnico).
//
// Every number comes from the counter the database keeps of its kind
// (nucleo's Numeracao), read inside the write transaction (BEGIN IMMEDIATE)
// that inserts the row, so two workstations never take one number and a
// deleted order's number is never handed out again; past 9,999,999 the
// numbers go on growing (10,000,000, 10,000,001 …).
//
// The company counters Empresa.CodOS (with the switch AtivaOs) and
// Empresa.CodOSFabrica (factory orders, AtivaOsFabrica) are stepped in the
// same transaction; they never go below the database's counter: one that
// points at a number handed out before gives way to the next number.

#include "nucleo/Banco.h"

#include <optional>
#include "orders/EspacoNomes.h"

namespace orders {

namespace NumeracaoOs {

// The whole number a stored or typed number reads as (non-digits ignored);
// empty text is 0.
qint64 NumeroInteiro(const QString& texto);

// The largest number of an integer column (order, visit, defect code), served
// by the index on the number it reads as; nullopt when the table has no row.
std::optional<qint64> MaiorNumero(Transacao& t, const QString& tabela, const QString& coluna);

// The last order number handed out (the database's counter, or the largest
// number in use when larger); 0 for a shop that never had an order.
qint64 UltimaOs(Transacao& t);
// The next order number by the last number: the last plus one; a shop that
// never had an order takes the number box's own content plus one (empty
// box: 1). Only read: TomaOs takes the number the order is saved with.
qint64 ProximaOs(Transacao& t, const QString& numeroNaCaixa);
// The number of a new order by the company counter: the counter plus one,
// unless that number was handed out before (then ProximaOs).
qint64 ProximaOsPeloContador(Transacao& t, const QString& numeroNaCaixa);
// Takes <numero> for the order being inserted: the database's counter goes
// up to it.
void TomaOs(Transacao& t, qint64 numero);

// The company counters as stored (the whole number; empty is 0).
qint64 ContadorOs(Banco& banco);
qint64 ContadorFabrica(Banco& banco);
void GravaContadorOs(Transacao& t, qint64 valor);
void GravaContadorFabrica(Transacao& t, qint64 valor);

// The next code of the reported-defect catalogue; 1 when it is empty.
qint64 ProximoDefeito(Transacao& t);

} // namespace NumeracaoOs

} // namespace orders
