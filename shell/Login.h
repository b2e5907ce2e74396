#pragma once
// The change of user: one user logs out and another logs in without
// restarting the program. Its wrong-password counter is its own.

#include "shell/Conectar.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

class Login : public QWidget {
    Q_OBJECT
public:
    Login();
    ~Login() override;

    void Form_Load();
    // 0: log in with the chosen user; 1: log out.
    void Log_Click(int indice);

    QListWidget* ListaUs;
    QLineEdit* TSenha;
    QPushButton* Log[2];

    short Tentativas() const { return tentativas_; }

private:
    void ValidaLogin();
    void SaiUsuario();
    bool eventFilter(QObject* alvo, QEvent* evento) override;

    ConexaoJanela conexao_;
    short tentativas_ = 0;
};

// Registers the commands of the login windows ("AbreLogin", "FechaLogin",
// "SaiUsuario", "FuncaoInicioBarra") and the "Acesso Negado" hand-off.
void RegistraComandosLogin();
