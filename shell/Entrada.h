#pragma once
// What the start-up login and the change of user share: the reaction to a
// wrong password (the notice with its text, the fourth ends the program), to
// an older database, and to any other failure.

#include "nucleo/Sessao.h"
#include "shell/Usuarios.h"

#include <functional>
#include "shell/EspacoNomes.h"

class QLineEdit;
class QListWidget;

namespace shell {

// Counts one wrong password in <contador> and shows the notice; the fourth
// ends the program. The typed password is selected so typing replaces it.
void SenhaErrada(const Sessao& sessao, short& contador, QLineEdit* senha);
// "O Banco de dados vai ser reconfigurado..." then Tabulon starts and the
// program ends.
void ReconfiguraBanco();
// A failure of the login itself: the message the user sees.
void ErroLogin(const QString& descricao, int numero = 0);
// The caption of the status strip's user button (index 1).
void LegendaUsuarioBarra(Sessao& sessao, const QString& texto);

// Fills a login window's user list in name order (the name shown, the code
// in the item's UserRole); the number of users. Throws ErroBanco.
int PreencheUsuarios(QListWidget* lista, Banco& banco);

// The check of a login window (the main program's change of user and the
// point of sale's login): the user chosen in <lista> (its code in the item's
// UserRole) and the password in <senha> go through <entra> on <banco>
// (nullptr: not connected). Every outcome but a pass is answered here: a
// failure of the check ("Sem registro..."), an older database (<descarrega>
// unloads the window, then Tabulon), no user chosen ("Selecione um
// usuário"; Cancel ends the program, OK selects the first user) and a wrong
// password (<aoErrar> first, then the notice counted in <tentativas>).
// True when the user passed.
using EntraLogin = std::function<ResultadoLogin(Banco& banco, const QString& codigo, const QString& senha)>;
bool ConfereLogin(Sessao& sessao, QListWidget* lista, QLineEdit* senha, short& tentativas, Banco* banco, const EntraLogin& entra,
                  const std::function<void()>& descarrega, const std::function<void()>& aoErrar = {});

} // namespace shell
