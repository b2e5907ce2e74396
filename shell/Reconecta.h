#pragma once
// The reconnection window: shows whether this computer is the server or a
// workstation and the database folder, counts down ten steps of 1.3 s and
// then runs the main window's load chain again (before any login: back to
// the start-up window, "MostraTelaInicial"). Stopped by its first button, it
// saves the place of the database in Norvat.ini ("Conecta"), and on the
// server restores a backup ("AbreRestauracao") or repairs the database file.
// On a shop whose database is on a PostgreSQL server the place shown is the
// server's connection service (read only) and "Conecta" keeps the folder.

#include "nucleo/Sessao.h"
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include "shell/EspacoNomes.h"

namespace shell {

class Reconecta : public QWidget {
    Q_OBJECT
public:
    explicit Reconecta(Sessao& sessao);
    // Shows the window (loading it, with a new countdown, when it is not).
    static Reconecta* Exibe(Sessao& sessao);

    void Contatempo_Timer();
    // Botao(Conectar): while counting down ("Cancela N") stops the count and
    // lets the place be changed; then ("Conecta") saves the place and loads
    // the program again.
    void ConectaCancela();
    // Botao(Restaurar): on the server, opens the restore of a backup.
    void Restaura();
    // Botao(Reparar): on the server, repairs the database.
    void Repara();
    // A click on an option, or an option receiving the focus from the keyboard.
    void OptOpcao_Click(int indice);
    void OptOpcao_GotFocus(int indice);
    void MostraLocal();
    void ReparaBanco();
    // Unloads the window: the status strip rebuilds its texts.
    void Fecha();

    QFrame* Frame;
    enum Opcoes : int { OpcaoServidor, OpcaoEstacao };
    QRadioButton* OptOpcao[2];
    QLabel* Etiqueta;
    QLineEdit* TxtCaminho;
    enum Botoes : int { Conectar, Restaurar, Reparar };
    QPushButton* Botao[3];
    QTimer* Contatempo;
    int Contador = 10;

    // Where the settings are written and the server's database lies (the
    // program folder); tests point them elsewhere.
    QString ArquivoConfiguracao;
    QString PastaServidor;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Form_Load();
    void CasoServidor();
    void CasoEstacao();
    bool Servidor() const { return OptOpcao[Opcoes::OpcaoServidor]->isChecked(); }
    bool fechando_ = false;

protected:
    Sessao& sessao_;
};

// Runs the main window's load chain again when the main window exists (a user
// logged in this run); before that, back to the start-up window. With a
// user logged in and the database answering again, the board of pending
// devices that the lost database closed opens again.
void RetomaPrincipal(Sessao& sessao);

} // namespace shell
