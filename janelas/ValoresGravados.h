#pragma once
// The rules data classes check their values by before a write
// (nucleo/Confere.h, ExigeValores): a text column takes at most the
// characters the schema gives it.

#include "nucleo/Confere.h"

#include <QString>
#include "janelas/EspacoNomes.h"

namespace janelas {

// Free text no longer than the column <coluna> of <tabela> (a memo or an
// unknown column: free text's own limit, MaximoTextoLivre).
RegraValor RegraColuna(const QString& tabela, const QString& coluna);

// The text of a column, checked by its size.
ValorGravado TextoColuna(const QString& tabela, const QString& coluna, const QString& texto, const QString& campo);

} // namespace janelas
