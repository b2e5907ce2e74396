// The serial port list of Kasslo's settings window.
#include "pos/ConfiguraCaixa.h"
#include "pos/PortasSeriais.h"

#include <gtest/gtest.h>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

// Feeds the port list and the settings window with made-up names through a callback, so that the
// expected order and counts do not depend on the machine.
TEST(PortasSeriais, SoAsQueExistemEmOrdemNatural)
{
    // The empty name and the second ttyS2 are dropped, and numbers compare as numbers: 2 comes
    // before 10.
    EXPECT_EQ(ListaPortasSeriais([] { return QStringList{"ttyS10", "ttyUSB0", "ttyS2", "", "ttyS2"}; }),
              QStringList({"ttyS2", "ttyS10", "ttyUSB0"}));
    EXPECT_TRUE(ListaPortasSeriais([] { return QStringList(); }).isEmpty());
    // The system's own list answers without failing, whatever it holds.
    EXPECT_EQ(ListaPortasSeriais(), ListaPortasSeriais(PortasDoSistema));
}

TEST(PortasSeriais, JanelaListaSemEscolherNenhuma)
{
    Sessao sessao;
    Kasslo::ConfiguraSistema janela(sessao, [] { return QStringList{"ttyS0", "ttyS2"}; });
    ASSERT_EQ(janela.CtxtCom->count(), 2);
    EXPECT_EQ(janela.CtxtCom->itemText(1), "ttyS2");
    // Filling the combo must leave it at -1, so no port looks chosen by the user.
    EXPECT_EQ(janela.CtxtCom->currentIndex(), -1);
    EXPECT_FALSE(janela.OptImpressora[Kasslo::ConfiguraSistema::Impressoras::Fiscal]->isChecked());
    EXPECT_FALSE(janela.OptImpressora[Kasslo::ConfiguraSistema::Impressoras::Comum]->isChecked());
    EXPECT_EQ(janela.TabFuncoes->count(), 3);
    EXPECT_EQ(janela.windowTitle(), "Configuração do sistema");
    EXPECT_EQ(janela.Combo1->count(), 0);
}

} // namespace

} // namespace pos
