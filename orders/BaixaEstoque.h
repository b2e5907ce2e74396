#pragma once
// BaixaEstoque: the stock effect of an order's applied parts, run inside the
// bench save's write transaction after the new part rows got their ids.
//
//  - a row not yet written off (BaixaEstoque false) whose code is a stock
//    product loses its current quantity from stock once, when the order is
//    saved as repaired, and is marked (BaixaEstoque and ControleEstoque);
//  - a row already written off moves stock only by (new - stored) quantity,
//    on any save (raised: more leaves stock; lowered: the difference comes
//    back), so stock always matches what the order holds;
//  - a part typed by hand ("0000", "S/COd", empty code) never touches Produto;
//  - saving again writes nothing off twice; changing the status away from
//    repaired returns nothing (the shop returns the parts by hand);
//  - a repaired order's product that is now below its minimum gets one
//    re-order request ("Estoque"), unless one for the same part is already
//    waiting in the request list;
//  - every line's stored quantity, discount and total are restated.
//
// Stock is a text column: each change reads it and writes it back inside the
// caller's write transaction, so two workstations never interleave.

#include "orders/LinhasOs.h"
#include "nucleo/Banco.h"
#include "nucleo/Valores.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include "orders/EspacoNomes.h"

namespace orders {

struct ResultadoBaixa {
    QStringList pedidos; // descriptions of the re-order requests added
};

class ErroQuantidade : public ErroBanco {
public:
    using ErroBanco::ErroBanco;
};

namespace BaixaEstoque {

// The order's lines must all carry their row ids. <consertado>: the save's
// status is "Consertado.". Throws ErroBanco (the caller rolls back).
// <marcaDigitadas>: typed parts of a repaired order are marked written off
// too (the complete card's form; they still never touch Produto).
ResultadoBaixa BaixaEstoqueOs(Transacao& t, qint64 codOs, QList<LinhaPecaOs>& linhas,
                              bool consertado, const QDate& hoje, bool marcaDigitadas = false);

// Adds <delta> (ten-thousandths, may be negative) to the product's stock.
// Nothing when no product has exactly that code.
void MoveEstoque(Transacao& t, const QString& codPeca, qint64 delta);

// The stored stock (ten-thousandths) of the product with exactly that code,
// read inside the caller's write transaction; nullopt for a typed code or a
// product not found. Throws ErroQuantidade for a stock that is no number.
std::optional<qint64> EstoqueGravado(Transacao& t, const QString& codPeca);

// The re-order check of a product after its stock moved: one request
// ("Estoque", quantity "1") when the product with exactly that code is now
// below its minimum and no request for it is waiting. True when one was
// added. Typed codes and products not found add none.
bool PedeReposicao(Transacao& t, const QString& codPeca, const QString& descricao, const QDate& hoje);

} // namespace BaixaEstoque

} // namespace orders
