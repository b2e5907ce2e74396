#pragma once
// The till's quantities and stock moves: a typed or stored quantity read in
// thousandths, written back in the stored form, and the stock of one product
// moved inside the caller's write transaction (stock is a text column, read
// and written back there, so two tills never interleave).

#include "nucleo/Banco.h"

#include <QString>
#include <QVariant>
#include <optional>
#include "pos/EspacoNomes.h"

namespace pos {

// A typed quantity in thousandths: "2,5" -> 2500; empty, zero ("0", "0,000"),
// negative ("-3", "-0") or unreadable -> nullopt.
std::optional<qint64> LeQuantidade(const QString& texto);
// A stored quantity (stock, a line's quantity) in thousandths: "2,5" -> 2500;
// "0" -> 0; "-0,5" -> -500; empty -> 0; unreadable -> nullopt.
std::optional<qint64> LeQuantidadeGuardada(const QString& texto);
// 2500 -> "2,5"; 1000 -> "1"; -500 -> "-0,5".
QString FormaQuantidade(qint64 milesimos);
// The stock (thousandths) of the product with exactly this code and bar
// code, read inside the caller's write transaction; nullopt when no product
// has them. A stored stock that is no number throws ErroBanco.
std::optional<qint64> LeEstoque(Transacao& t, const QString& codPeca, const QString& ean13);
// The stock field as stored (Null when it has no value) and the description
// of the product with exactly this code and bar code, read inside the
// caller's write transaction; nullopt when no product has them.
struct EstoqueGuardado {
    QVariant quantidade;
    QString descricao;
};
std::optional<EstoqueGuardado> LeEstoqueGuardado(Transacao& t, const QString& codPeca, const QString& ean13);
// Adds <delta> (thousandths, may be negative) to the stock of the product
// with exactly this code and bar code, inside the caller's write
// transaction. False when no product has them (nothing moves).
bool MoveEstoque(Transacao& t, const QString& codPeca, const QString& ean13, qint64 delta);

} // namespace pos
