#pragma once
// The start-up window: finds the database from the settings file, lists the
// users, refuses a second running copy, checks the password (the fourth wrong
// one ends the program), loads the user's rights and opens the main window.

#include "nucleo/Sessao.h"
#include "shell/Conectar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include "shell/EspacoNomes.h"

namespace shell {

class TelaInicial : public QWidget {
    Q_OBJECT
public:
    explicit TelaInicial(Sessao& sessao);
    ~TelaInicial() override;

    // Loading: settings, database folder, connection, user list, second copy.
    void Form_Load();
    // The program's check of the database at its start runs on this
    // window's connection: when the check leaves it open, the next Form_Load
    // reads on it instead of opening the shop again.
    Banco& ConexaoDaPartida();
    // Botao(Entra): checks the user and the password and opens the program.
    void Entrar();
    // Botao(Fecha): ends the program.
    void Fechar();

    QComboBox* CUsuario;
    QLineEdit* TxtSenha;
    enum Botoes : int { Entra, Fecha };
    QPushButton* Botao[2];
    // The support address, the version, "Visite site: " and the site.
    enum Etiquetas : int { EtiquetaSuporte, EtiquetaVersao, EtiquetaVisite, EtiquetaSite };
    QLabel* Etiqueta[4];

private:
    void ValidaLogin();
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    bool percorrendo_ = false; // a key of the list is being handled
    bool conexaoDaPartida_ = false;

    ConexaoJanela conexao_;

protected:
    Sessao& sessao_;
};

// Where the site of the program's maker is (the start-up labels open it).
inline constexpr const char* EnderecoSite = "https://www.norvat.com.br";

} // namespace shell
