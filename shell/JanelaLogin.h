#pragma once
// JanelaLogin: what the login windows share (the main program's change of
// user, Login, and the till's login, LoginCaixa): objectName "Login" and the
// caption "Login de usuário", the user list ListaUs, the password box TSenha
// and the two buttons Log (Entrar logs in, Sair logs out) with the captions
// and the arrangement each window gives; a click on a user moves to the
// password, Enter in the list moves to the password and Enter in the
// password logs in (EntraUsuario). The window keeps its own connection while
// it is loaded; the user list and the check of the chosen user go through it
// (shell/Entrada: PreencheUsuarios, ConfereLogin with its messages and the
// wrong-password count, the password checked by nucleo/Senha).

#include "nucleo/Sessao.h"
#include "shell/Conectar.h"
#include "shell/Entrada.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSize>
#include <QWidget>
#include "shell/EspacoNomes.h"

namespace shell {

class JanelaLogin : public QWidget {
    Q_OBJECT
public:
    ~JanelaLogin() override;

    // Log(Entrar): logs in with the chosen user.
    virtual void EntraUsuario() = 0;
    // Log(Sair): logs out.
    virtual void SaiUsuario() = 0;

    QListWidget* ListaUs;
    QLineEdit* TSenha;
    enum Logs : int { Entrar, Sair };
    QPushButton* Log[2];

protected:
    // The buttons' captions (Log(0), Log(1)) and whether they stand side by
    // side under the password (else one under the other).
    struct Botoes {
        const char* entra;
        const char* sai;
        bool ladoALado;
    };
    JanelaLogin(Sessao& sessao, QSize tamanho, Botoes botoes);

    // Empties the user list and opens the window's connection; false when
    // it did not open.
    bool AbreLista();
    // Fills the list with the users; a list with users sets <tentativas>
    // back to 0. Throws ErroBanco.
    void PreencheLista(short& tentativas);
    // The check of the chosen user and the typed password over the window's
    // connection (ConfereLogin); true when the user passed. A window whose
    // connection failed at its load connects again instead (and lists the
    // users), or the failed connection says why.
    bool ConfereUsuario(short& tentativas, const EntraLogin& entra, const std::function<void()>& descarrega,
                        const std::function<void()>& aoErrar = {});

    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    ConexaoJanela conexao_;

protected:
    Sessao& sessao_;
};

} // namespace shell
