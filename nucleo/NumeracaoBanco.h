#pragma once
// The counters of the codes: every kind of code the shop numbers (a table's
// code column: customers, orders, visits, sales, cheque sets…) keeps the
// last number it handed out in the table Numeracao, a counter that only
// grows. ProximoCodigo (Banco.h) takes its numbers from it: a deleted row's
// number is never handed out again (its money would follow it to the next
// document), and a code typed or written by another path raises the counter
// past it. A kind the table does not hold yet starts from the largest code
// in use.

#include "nucleo/Banco.h"

#include <optional>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

// The last number of the kind: the counter, or the largest code in use
// when that is larger; nullopt when it has neither.
std::optional<qint64> UltimoCodigo(Banco& banco, const QString& tabela, const QString& coluna);
// ProximoCodigo for a caller that found the largest code in use itself
// (<maiorEmUso>, 0 for none) by an index of its own: one more than the
// larger of it and the counter, taken. Inside the write transaction that
// inserts the row. Throws ErroBanco when no number is left.
qint64 ProximoCodigoAcima(Transacao& t, const QString& tabela, const QString& coluna, qint64 maiorEmUso);
// Records <numero> as handed out (a number chosen by another counter of
// the shop's): the counter goes up to it, never down. Inside a write
// transaction. Throws ErroBanco.
void TomaCodigo(Transacao& t, const QString& tabela, const QString& coluna, qint64 numero);
// Brings the counter of every kind the shop numbers up to the largest code
// in use (soft-deleted rows included): the upgrade of an older shop, so a
// number deleted after it is never handed out again. Throws ErroBanco.
void SemeiaNumeracao(Banco& banco);

} // namespace nucleo
