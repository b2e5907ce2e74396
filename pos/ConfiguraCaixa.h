#pragma once
// Kasslo's own settings window ("Configuração do sistema"; the main
// program's settings window of the same name is admin/ConfiguraSistema):
// on its first tab the serial ports that exist, as the choices for the
// till's printer port. It saves nothing and reads no setting.

#include "nucleo/Sessao.h"
#include "janelas/JanelaBase.h"
#include "pos/PortasSeriais.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include "pos/EspacoNomes.h"

namespace pos {

namespace Kasslo {

class ConfiguraSistema : public JanelaBase {
    Q_OBJECT
public:
    explicit ConfiguraSistema(Sessao& sessao, const std::function<QStringList()>& portas = PortasDoSistema);
    // Fills CtxtCom with the ports; nothing is selected afterwards.
    void ListaPortasSeriais();

    QTabWidget* TabFuncoes;
    QComboBox* CtxtCom;
    QComboBox* Combo1;
    enum Impressoras : int { Fiscal, Comum };
    QRadioButton* OptImpressora[2];
    QPushButton* VuxBotao;

private:
    std::function<QStringList()> portas_;
};

} // namespace Kasslo

} // namespace pos
