// The public properties of the vertical menu: ranges and messages of the
// setters, growing and shrinking groups and items, the current group and
// item, the process-wide colours.
#include "menuctl/tests/Apoio.h"
#include "menuctl/EspacoNomes.h"

namespace Lystra {

using namespace Lystra;

namespace {
// The tests compare these texts with the control's messages character by character, so a change of
// wording has to be made in both places.
const QString MsgMenusMax = QStringLiteral("Menus Maximo é de 0 ao 10");
const QString MsgItemsMax = QStringLiteral("MenuItemsMax must be between 0 and 10");
const QString MsgItemCur = QStringLiteral("The current item must be between 0 and MenuItemsMax");
}  // namespace

class SetterTeste : public MenuTeste {};

// InitProperties starts a new control, while reading an empty store starts a loaded one; a visible
// difference is the caption, Menu1 here and Menu there.
TEST_F(SetterTeste, NovoControleTemUmGrupoMenu1ComUmItem)
{
    Cria().InitProperties();
    EXPECT_EQ(menu->MenusMax(), 1);
    EXPECT_EQ(menu->MenuCur(), 1);
    EXPECT_EQ(menu->MenuStartup(), 1);
    EXPECT_EQ(menu->MenuItemsMax(), 1);
    EXPECT_EQ(menu->MenuItemCur(), 1);
    EXPECT_EQ(menu->Grupos().Caption(1), "Menu1");
    EXPECT_EQ(menu->MenuItemCaption(), "Item");
    EXPECT_EQ(menu->MenuItemIcon(), ImagemPadraoItem());
    EXPECT_EQ(menu->CorFundo(), 12640511);
    EXPECT_EQ(menu->CorLegenda(), 0);
    EXPECT_FALSE(menu->Enabled());
    EXPECT_FALSE(menu->Loading());
    EXPECT_TRUE(avisos.textos.isEmpty());
}

// Every out-of-range value: a message, and the value stays.
TEST_F(SetterTeste, ValoresForaDaFaixaMostramAMensagemENaoMudamNada)
{
    Cria();
    Monta({2, 3});  // group 2 current, 3 items, item 3 current
    // Item 2 rather than 3, so that a value wrongly clamped to the last item shows up as a change.
    menu->setMenuItemCur(2);
    struct Caso {
        const char* nome;
        std::function<void()> define;
        std::function<int()> le;
        int esperado;
        QString mensagem;
    } casos[] = {
        {"MenusMax 11", [&] { menu->setMenusMax(11); }, [&] { return menu->MenusMax(); }, 2, MsgMenusMax},
        {"MenusMax -1", [&] { menu->setMenusMax(-1); }, [&] { return menu->MenusMax(); }, 2, MsgMenusMax},
        {"MenuItemsMax 11", [&] { menu->setMenuItemsMax(11); }, [&] { return menu->MenuItemsMax(); }, 3, MsgItemsMax},
        {"MenuItemsMax -1", [&] { menu->setMenuItemsMax(-1); }, [&] { return menu->MenuItemsMax(); }, 3, MsgItemsMax},
        {"MenuItemCur 4", [&] { menu->setMenuItemCur(4); }, [&] { return menu->MenuItemCur(); }, 2, MsgItemCur},
        {"MenuItemCur -1", [&] { menu->setMenuItemCur(-1); }, [&] { return menu->MenuItemCur(); }, 2, MsgItemCur},
    };
    for (auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        avisos.textos.clear();
        caso.define();
        EXPECT_EQ(avisos.textos, QStringList{caso.mensagem});
        EXPECT_EQ(caso.le(), caso.esperado);
    }
    EXPECT_EQ(menu->Grupos().Count(), 2);
    EXPECT_EQ(menu->Grupos().Item(2)->MenuItemCount(), 3);
}

TEST_F(SetterTeste, LimitesDasFaixasSaoAceitos)
{
    Cria();
    Monta({1});
    menu->setMenusMax(10);
    EXPECT_EQ(menu->Grupos().Count(), 10);
    menu->setMenuCur(10);
    menu->setMenuItemsMax(10);
    EXPECT_EQ(menu->Grupos().Item(10)->MenuItemCount(), 10);
    menu->setMenuItemCur(10);
    menu->setMenuItemCur(0);  // accepted: addresses no item
    EXPECT_EQ(menu->MenuItemCur(), 0);
    EXPECT_EQ(menu->MenuItemCaption(), "");
    // With item 0 current the caption setter has nothing to write to, and no message follows; the
    // ten items keep their captions.
    menu->setMenuItemCaption("nada");
    for (int i = 1; i <= 10; ++i)
        EXPECT_NE(Item(10, i)->Caption, "nada");
    EXPECT_TRUE(avisos.textos.isEmpty());
}

// Added groups are captioned with their number and come with one item captioned plain Item; items
// added later to a group carry their number, as Item2 and Item3. Growing leaves the current group
// and item as they were.
TEST_F(SetterTeste, CrescerDaGruposMenuNEItensItemN)
{
    Cria().InitProperties();
    menu->setMenusMax(3);
    EXPECT_EQ(menu->MenuCur(), 1);  // the current group comes back
    ASSERT_EQ(menu->Grupos().Count(), 3);
    for (int m = 2; m <= 3; ++m) {
        EXPECT_EQ(menu->Grupos().Caption(m), QStringLiteral("Menu%1").arg(m));
        ASSERT_EQ(menu->Grupos().Item(m)->MenuItemCount(), 1);
        EXPECT_EQ(Item(m, 1)->Caption, "Item");
        EXPECT_EQ(Item(m, 1)->Index, 1);
        EXPECT_EQ(menu->Grupos().Item(m)->Index, m);
    }
    menu->setMenuItemCur(1);
    menu->setMenuItemsMax(3);
    EXPECT_EQ(menu->MenuItemCur(), 1);
    EXPECT_EQ(Item(1, 1)->Caption, "Item");
    EXPECT_EQ(Item(1, 2)->Caption, "Item2");
    EXPECT_EQ(Item(1, 3)->Caption, "Item3");
    EXPECT_EQ(Item(1, 3)->Button, ImagemPadraoItem());

    menu->setMenuItemCur(3);
    menu->setMenuItemsMax(1);  // the current item is lowered to the new count
    EXPECT_EQ(menu->MenuItemCur(), 1);
    EXPECT_EQ(menu->Grupos().Item(1)->MenuItemCount(), 1);
    menu->setMenuItemsMax(0);
    EXPECT_EQ(menu->MenuItemCur(), 0);
    EXPECT_EQ(menu->Grupos().Item(1)->MenuItemCount(), 0);
    // Group 1 is empty by now and groups 2 and 3 have one item each, so two rows of 32 remain: 68
    // + 64 = 132.
    EXPECT_EQ(menu->picCache().ScaleHeight(), 68 + 32 * 2);
}

TEST_F(SetterTeste, EncolherAbaixoDoGrupoAtualTornaAtualOUltimoQueResta)
{
    Cria();
    Monta({1, 2, 3, 1});
    menu->setMenuCur(4);
    menu->setMenusMax(2);
    EXPECT_EQ(menu->MenuCur(), 2);
    EXPECT_EQ(menu->MenuItemsMax(), 2);
    EXPECT_EQ(menu->MenuCaption(), "G2");
    EXPECT_EQ(menu->Grupos().Count(), 2);

    menu->setMenusMax(0);  // no groups remain and nothing is drawn
    EXPECT_EQ(menu->Grupos().Count(), 0);
    // With no groups left the surface must be plain background. The reference image takes the same
    // size and format, because QImage equality compares those too.
    const QImage tela = menu->picMenu().Imagem;
    QImage vazia(tela.size(), tela.format());
    vazia.fill(CorWindows(CorFundoPadrao));
    EXPECT_EQ(tela, vazia);
    EXPECT_TRUE(avisos.textos.isEmpty());
}

TEST_F(SetterTeste, GrupoAtualSemGrupoEAceitoEOsItensNaoEnderecamNada)
{
    Cria();
    Monta({2, 3});
    menu->setMenuCur(1);
    // Only two groups exist, yet 7 is taken without a message. The item count and caption of group
    // 1 remain, but the item getters and setters find no item, so they return empty values and
    // write nothing.
    menu->setMenuCur(7);
    EXPECT_EQ(menu->MenuCur(), 7);
    EXPECT_EQ(menu->MenuItemsMax(), 2);  // kept from group 1
    EXPECT_EQ(menu->MenuCaption(), "G1");
    EXPECT_EQ(menu->MenuItemCaption(), "");
    EXPECT_TRUE(menu->MenuItemIcon().isNull());
    menu->setMenuItemCaption("x");
    menu->setMenuItemKey("k");
    menu->setMenuItemIcon(QImage());
    for (int m = 1; m <= 2; ++m)
        for (int i = 1; i <= menu->Grupos().Item(m)->MenuItemCount(); ++i) {
            EXPECT_NE(Item(m, i)->Caption, "x");
            EXPECT_TRUE(Item(m, i)->Key.isEmpty());
            EXPECT_FALSE(Item(m, i)->Button.isNull());
        }
    EXPECT_TRUE(avisos.textos.isEmpty());
}

TEST_F(SetterTeste, PropriedadesDoItemAtualEnderecamOItemCertoDoGrupoCerto)
{
    Cria();
    Monta({2, 3, 1});
    menu->setMenuCur(2);
    menu->setMenuItemCur(3);
    menu->setMenuItemKey("chave");
    menu->setMenuItemTag("marca");
    // Smaller than the 32 of a cache row: the item keeps it at 20 x 20, and only the copy in the
    // cache is scaled.
    QImage figura(20, 20, QImage::Format_RGB32);
    figura.fill(Qt::red);
    menu->setMenuItemIcon(figura);
    EXPECT_EQ(Item(2, 3)->Key, "chave");
    EXPECT_EQ(Item(2, 3)->Tag, "marca");
    EXPECT_EQ(Item(2, 3)->Button, figura);
    EXPECT_EQ(menu->MenuItemCaption(), "I2.3");
    // The cache holds the picture scaled to 32 x 32 at its place over all
    // items: four items (two of group 1, two of group 2) come before it.
    const int linha = 68 + 32 * (2 + 2);
    // linha is 68 + 128 = 196. The point at 31, 227 is the last corner of the picture's square,
    // which an unscaled 20 x 20 copy would not reach; the point at 16, 244 already lies in the
    // next item.
    EXPECT_EQ(QColor(menu->picCache().Pixel(16, linha + 16)), QColor(Qt::red));
    EXPECT_EQ(QColor(menu->picCache().Pixel(31, linha + 31)), QColor(Qt::red));
    EXPECT_NE(QColor(menu->picCache().Pixel(16, linha + 32 + 16)), QColor(Qt::red));
}

TEST_F(SetterTeste, SettersAvisamAMudancaAoAnfitriao)
{
    Cria().InitProperties();
    QStringList mudancas;
    QObject::connect(menu, &VerticalMenu::PropertyChanged, [&](const QString& n) { mudancas << n; });
    // MenuStartup is already 1 after InitProperties, yet setting it to 1 is reported: the same
    // value still sends the signal.
    menu->setMenuStartup(1);
    menu->setToolTipText("dica");
    menu->setMenuItemKey("k");
    menu->setCorLegenda(255);
    EXPECT_EQ(mudancas, (QStringList{"MenuStartup", "ToolTipText", "MenuItemKey", "CorLegenda"}));
}

TEST_F(SetterTeste, DuasInstanciasDividemAsCores)
{
    Cria().InitProperties();
    VerticalMenu outro(janela.get());
    outro.InitProperties();
    // A colour set on either control is seen by the other, so a test that needs a certain colour
    // has to set or reset it first.
    menu->setCorFundo(255);
    EXPECT_EQ(outro.CorFundo(), 255);
    outro.setCorLegenda(16384);
    EXPECT_EQ(menu->CorLegenda(), 16384);
    // Red is in the lowest byte, then green, then blue: 16384 is 0x004000, green 0x40, and
    // 12640511 is 0xC0E0FF, read backwards as FF, E0, C0.
    EXPECT_EQ(CorWindows(16384), QColor(0, 0x40, 0));
    EXPECT_EQ(CorWindows(12640511), QColor(0xFF, 0xE0, 0xC0));
}

} // namespace Lystra
