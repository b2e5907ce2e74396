#pragma once
// The change of user: one user logs out and another logs in without
// restarting the program. Its wrong-password counter is its own.

#include "nucleo/Sessao.h"
#include "shell/JanelaLogin.h"
#include "shell/EspacoNomes.h"

namespace shell {

// Buttons Log(0) "En&tra" and Log(1) "Sai" side by side.
class Login : public JanelaLogin {
    Q_OBJECT
public:
    explicit Login(Sessao& sessao);

    void Form_Load();
    // Logs in with the chosen user.
    void EntraUsuario() override;
    // Logs out.
    void SaiUsuario() override;

    short Tentativas() const { return tentativas_; }

private:
    void ValidaLogin();

    short tentativas_ = 0;
};

// Registers the commands of the login windows ("AbreLogin", "FechaLogin",
// "SaiUsuario", "FuncaoInicioBarra") and the "Acesso Negado" hand-off.
void RegistraComandosLogin(Sessao& sessao);

} // namespace shell
