#pragma once
// The till's start-up rules: what txtInfo(1) says of this computer (where
// the database is comes from the shared reader of [Local], LeLocalBanco), and
// the receipt's print choice ([Impressao] AutoImpressora and Venda).

#include <QString>
#include "pos/EspacoNomes.h"

namespace pos {

// txtInfo(1): "Servidor" or "Estação trabalho".
QString PapelComputador(bool servidor);

struct EscolhaRecibo {
    bool mostraDialogo = false; // AutoImpressora reads 1
    QString copias;             // Venda, handed on as NumeroCopias
};
// An absent or unreadable AutoImpressora is "not 1": the receipt prints on
// the current printer.
EscolhaRecibo LeEscolhaRecibo(const QString& arquivoIni);

} // namespace pos
