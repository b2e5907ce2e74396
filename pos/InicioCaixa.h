#pragma once
// The till's start-up rules: where the database is (the program folder on
// the server, [Local] Caminho on a workstation) and what txtInfo(1) says, and
// the receipt's print choice ([Impressao] AutoImpressora and Venda).

#include <QString>
#include "pos/EspacoNomes.h"

namespace pos {

struct LocalBanco {
    QString caminho; // CaminhoBanco
    QString papel;   // "Servidor" or "Estação trabalho"
};
// A [Local] Servidor other than "True" (missing included) is a workstation.
LocalBanco LeLocalBanco(const QString& arquivoIni, const QString& pastaPrograma);

struct EscolhaRecibo {
    bool mostraDialogo = false; // AutoImpressora reads 1
    QString copias;             // Venda, handed on as NumeroCopias
};
// An absent or unreadable AutoImpressora is "not 1": the receipt prints on
// the current printer.
EscolhaRecibo LeEscolhaRecibo(const QString& arquivoIni);

} // namespace pos
