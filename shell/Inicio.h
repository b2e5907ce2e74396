#pragma once
// Start of the main program: registers the shell's commands and shows the
// start-up window.

#include <QString>
#include <functional>

void IniciaNorvat();

// On the server, with no database in the program folder, the start-up offers
// to create one (the schema module's dialog answers; set by the program).
void DefineCriacaoBanco(std::function<void(const QString& pasta)> cria);
void OfereceBancoNovo(const QString& pasta);
