#pragma once
// The till's login window (objectName "Login", caption "Login de usuário"):
// the user list, the password box and the buttons Log(Entrar) "Log&in" and
// Log(Sair) "Log&out". It checks with the main program's user check and sets
// the till's three rights (AcessoCaixa); a successful login unloads the
// window and hands over to the cashier window. Four wrong passwords end the
// program; a database older than the program starts Tabulon and ends it.
// It is a dialog of its own, big enough for its caption and its list.

#include "nucleo/Sessao.h"
#include "shell/JanelaLogin.h"

#include <functional>
#include "pos/EspacoNomes.h"

namespace pos {

class LoginCaixa : public JanelaLogin {
    Q_OBJECT
public:
    explicit LoginCaixa(Sessao& sessao);

    // The buttons Log of the shared login window: Log(Entrar) "Log&in"
    // checks the user, Log(Sair) "Log&out" ends the till's session.
    void EntraUsuario() override;
    void SaiUsuario() override;
    // The logout, also when the window is not loaded (it stays unloaded).
    static void Sai(Sessao& sessao);

    // What runs after a successful login (the cashier's UsuarioAtivado).
    static void DefineAoEntrar(std::function<void()> acao);
    static short Tentativas() { return tentativas_; }

protected:
    // Shown on its own (the till has no frame around its windows): placed in
    // the middle of the window it was opened from (the cashier window), or of
    // the screen.
    void showEvent(QShowEvent* e) override;

private:
    // The window the login was opened from, if one shows.
    const QWidget* JanelaDeOrigem() const;
    void Form_Load();
    void ValidaLogin();

    // Belongs to the window object, which outlives its unloads: a load that
    // finds users sets it back to 0.
    static inline short tentativas_ = 0;
};

} // namespace pos
