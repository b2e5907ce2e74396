#pragma once
// The side menu: a narrow window at the top right of the main window with the
// vertical menu of ten groups, a clock, and the logged-in user's picture and
// name. An item runs the same command as the matching menu entry, with the
// same right.

#include "nucleo/Sessao.h"
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include "shell/EspacoNomes.h"

class QFrame;
namespace Lystra {
class VerticalMenu;
}

namespace shell {

class MenuLateral : public QWidget {
    Q_OBJECT
public:
    explicit MenuLateral(Sessao& sessao);

    // The window's load: colours, the group opened, place, the user.
    void Form_Load();
    void CarregaImagemUsuario();
    void Lystra_MenuItemClick(int MenuNumber, int MenuItem);
    void Trelogio_Timer();

    QFrame* Frame;
    QTimer* Trelogio;
    QPushButton* Botao;
    QLabel* Etiqueta;
    QLabel* ImgUsuario;
    Lystra::VerticalMenu* Lystra;

protected:
    Sessao& sessao_;
};

// The group of the menu opened at load: the number in the first two
// characters of DefineMenu ("04-Ordem serviço" and "4" give 4).
int GrupoInicial(const QString& defineMenu);

// Registers "MostraMenuLateral" and "CarregaImagemUsuario".
void RegistraComandosMenuLateral(Sessao& sessao);

} // namespace shell
