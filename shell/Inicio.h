#pragma once
// Start of the main program: the shell's commands and the start-up window.

#include <QString>
#include <functional>
#include "nucleo/Sessao.h"
#include "shell/EspacoNomes.h"

namespace shell {

// Registers the commands of the start-up, login, main window and side menu.
void RegistraComandosInicio(Sessao& sessao);
// Shows the start-up window (the commands registered first).
void IniciaNorvat(Sessao& sessao);

// On the server, with no database in the program folder, the start-up offers
// to create one (the schema module's dialog answers; set by the program).
// The name of the first user it created, which the login then has chosen;
// empty when none was created.
void DefineCriacaoBanco(std::function<QString(const QString& pasta)> cria);
QString OfereceBancoNovo(const QString& pasta);

} // namespace shell
