#pragma once
// The update notice: "Atualização disponível " with the button "Atualizar",
// which ends the program and starts the updater; the small button in the
// corner (Command1) closes the notice. Shown by the version check, centred
// across the main window above the status strip.

#include "nucleo/Sessao.h"
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include "shell/EspacoNomes.h"

namespace shell {

class AvisoPrincipal : public QWidget {
    Q_OBJECT
public:
    explicit AvisoPrincipal(Sessao& sessao);

    // Size, place (above the status strip, centred) and colours.
    void Posiciona();
    void Atualizar();
    void Command1_Click();

    // The information icon and the notice's text.
    enum Rotulos : int { Figura, TextoAviso };
    QLabel* Label1[2];
    QPushButton* Botao;
    QPushButton* Command1;

protected:
    Sessao& sessao_;
};

} // namespace shell
