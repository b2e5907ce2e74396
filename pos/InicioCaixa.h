#pragma once
// The till's start-up rules: what txtInfo(1) says of this computer (where
// the database is comes from the shared reader of [Local], LeLocalBanco), and
// the receipt's copies ([Impressao] Venda).

#include <QString>
#include "pos/EspacoNomes.h"

namespace pos {

// txtInfo(1): "Servidor" or "Estação trabalho".
QString PapelComputador(bool servidor);

// The copies of the receipt: [Impressao] Venda, handed on as NumeroCopias
// (the printer dialog is the print command's own choice).
QString LeCopiasRecibo(const QString& arquivoIni);

} // namespace pos
