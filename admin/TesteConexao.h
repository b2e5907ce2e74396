#pragma once
// The connection test of the settings window, without the window: re-reads
// the network mode from Norvat.ini, takes the database folder it names (the
// program folder on the server, key Caminho on a workstation), opens
// Norvat.mdb there (never creating it) and reads the text the company row
// keeps for a successful test (TesteOk). No password is read or sent.

#include <QString>
#include "admin/EspacoNomes.h"

namespace admin {

struct ResultadoConexao {
    bool ok = false;
    QString pasta;  // the folder the test took (CaminhoBanco after the test)
    QString texto;  // TesteOk on success; the reason on failure
    int numero = 0; // the failure's number, for "Erro nº"
    bool arquivo = false; // the failure is the database file (missing or unreadable)
};

ResultadoConexao TestaConexaoBanco(const QString& arquivoIni, const QString& pastaPrograma);

} // namespace admin
