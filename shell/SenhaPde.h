#pragma once
// Re-identification: a user who must identify before each save types a user
// code and that user's password; the caller's interrupted command runs again
// with that person's rights and name lent to it (see Identificacao.h). The
// context word "LiberaAltOs" releases a finished service order for change in
// the window that asked, and presses nothing.

#include "nucleo/Sessao.h"
#include "shell/Conectar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include "shell/EspacoNomes.h"

namespace shell {

class SenhaPde : public QWidget {
    Q_OBJECT
public:
    explicit SenhaPde(Sessao& sessao);
    ~SenhaPde() override;

    // Botao(Continua): checks the password of the user found.
    void Continuar();
    // Botao(Cancela): gives up the identification.
    void Cancelar();
    // The code lookup (Enter in the code box, or leaving the list).
    void ProcuraUsuario();
    // The password check (Enter in the password box, "&Continua").
    void ConfereSenha();

    enum Caixas : int { Codigo, Senha };
    QLineEdit* Text1[2];
    QComboBox* CUsuario;
    // NomeUsuario shows the name of the user found, or "Usuário errado".
    enum Rotulos : int { RotuloCodigo, NomeUsuario, RotuloSenha };
    QLabel* Label1[3];
    enum Botoes : int { Continua, Cancela };
    QPushButton* Botao[2];

private:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void closeEvent(QCloseEvent* e) override;
    void Fecha();

    ConexaoJanela conexao_;
    QString codigoAchado_;

protected:
    Sessao& sessao_;
};

} // namespace shell
