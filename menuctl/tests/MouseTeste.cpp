// The mouse on the vertical menu: borders under the pointer, the click rule
// (a left press and a left release over the same item), groups opening at
// the press, the scroll arrows.
#include "menuctl/tests/Apoio.h"

#include <QApplication>
#include <QMouseEvent>
#include "menuctl/EspacoNomes.h"

namespace Lystra {

using namespace Lystra;

namespace {
// Centre of an item's picture with group 1 of three open on 300 pixels.
constexpr int X = 56;
int Y(int item) { return 64 * item - 16; }
}  // namespace

class MouseTeste : public MenuTeste {
protected:
    void SetUp() override
    {
        MenuTeste::SetUp();
        Cria(113, 300);
        Monta({3, 2, 1});
        menu->setMenuCur(1);
        QObject::connect(menu, &VerticalMenu::MenuItemClick,
                         [this](int grupo, int item) { cliques << QPair<int, int>(grupo, item); });
    }
    void Press(double x, double y, Qt::MouseButton b = Qt::LeftButton) { menu->picMenu_MouseDown(b, x, y); }
    void Move(double x, double y) { menu->picMenu_MouseMove(Qt::NoButton, x, y); }
    void Release(double x, double y, Qt::MouseButton b = Qt::LeftButton) { menu->picMenu_MouseUp(b, x, y); }

    QList<QPair<int, int>> cliques;
};

TEST_F(MouseTeste, PressionarESoltarNoMesmoItemClica)
{
    Move(X, Y(2));
    EXPECT_EQ(Item(1, 2)->State, 1);
    Press(X, Y(2));
    EXPECT_EQ(Item(1, 2)->State, -1);
    EXPECT_TRUE(Item(1, 2)->Pressed);
    EXPECT_TRUE(cliques.isEmpty());
    Release(X + 0.4, Y(2) - 0.4);
    EXPECT_EQ(cliques, (QList<QPair<int, int>>{{1, 2}}));
    // Afterwards the move to (0, 0) erased every border.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Item(1, i)->State, 0);
}

TEST_F(MouseTeste, AreaDeToqueIncluiALegenda)
{
    const MenuItem* item = Item(1, 1);
    const int embaixo = item->HitRect.Bottom - 1;
    Press(item->HitRect.Left, embaixo);
    Release(item->HitRect.Right - 1, embaixo);
    EXPECT_EQ(cliques.size(), 1);
    Press(item->HitRect.Right, Y(1));  // just outside
    Release(item->HitRect.Right, Y(1));
    EXPECT_EQ(cliques.size(), 1);
}

TEST_F(MouseTeste, SoltarForaOuEmOutroItemNaoClica)
{
    Press(X, Y(1));
    Move(X, Y(2));
    Release(X, Y(2));
    Press(X, Y(3));
    Move(5, 150);
    EXPECT_EQ(Item(1, 3)->State, 0);
    Release(5, 150);
    EXPECT_FALSE(Item(1, 3)->Pressed);
    EXPECT_TRUE(cliques.isEmpty());
}

TEST_F(MouseTeste, VoltarAoItemAntesDeSoltarMostraAfundadoEClica)
{
    Press(X, Y(2));
    Move(5, 150);
    EXPECT_EQ(Item(1, 2)->State, 0);
    Move(X, Y(2));
    EXPECT_EQ(Item(1, 2)->State, -1);
    Release(X, Y(2));
    EXPECT_EQ(cliques, (QList<QPair<int, int>>{{1, 2}}));
}

TEST_F(MouseTeste, SoltarSobreOUltimoItemPressionadoClicaMesmoAposPressionarFora)
{
    Press(X, Y(3));
    Release(5, 150);
    Press(5, 150);  // a press outside every item
    Release(X, Y(3));
    EXPECT_EQ(cliques, (QList<QPair<int, int>>{{1, 3}}));
}

TEST_F(MouseTeste, BotaoDireitoNaoFazNada)
{
    Press(X, Y(1), Qt::RightButton);
    Release(X, Y(1), Qt::RightButton);
    Press(5, 270, Qt::RightButton);  // group 2's button
    EXPECT_TRUE(cliques.isEmpty());
    EXPECT_EQ(menu->MenuCur(), 1);
    EXPECT_FALSE(Item(1, 1)->Pressed);
}

TEST_F(MouseTeste, GrupoAbreAoPressionarOBotao)
{
    Press(5, 264 + 9);  // group 2's button, in the lower stack
    EXPECT_EQ(menu->MenuCur(), 2);
    EXPECT_EQ(menu->MenuCaption(), "G2");
    EXPECT_EQ(menu->MenuItemsMax(), 2);
    EXPECT_EQ(menu->Grupos().Item(2)->ButtonTop(), 18);
    Release(5, 264 + 9);
    EXPECT_TRUE(cliques.isEmpty());
    // The items of group 2 are clicked with group 2 as the menu number.
    Press(X, 50 + 16);
    Release(X, 50 + 16);
    EXPECT_EQ(cliques, (QList<QPair<int, int>>{{2, 1}}));
    // The second click of a double click also counts as a press.
    menu->picMenu_DblClick(5.0, 9.0);
    EXPECT_EQ(menu->MenuCur(), 1);
}

TEST_F(MouseTeste, SetaRolaSoComPressaoESolturaSobreEla)
{
    Cria(113, 220);
    Monta({5, 1, 1});
    menu->setMenuCur(1);
    VMenu* grupo = menu->Grupos().Item(1);
    const Retangulo baixo = grupo->DownArrow.Rect;
    ASSERT_TRUE(grupo->DownArrow.IsDisplayed);
    const int x = baixo.Left + 8, y = baixo.Top + 8;

    Press(x, y);
    EXPECT_EQ(grupo->DownArrow.DrawnState, -1);
    Move(5, 100);
    EXPECT_EQ(grupo->DownArrow.DrawnState, 1);
    Release(5, 100);
    EXPECT_EQ(grupo->TopMenuItem(), 1);

    Press(x, y);
    Release(x, y);
    EXPECT_EQ(grupo->TopMenuItem(), 2);
    ASSERT_TRUE(grupo->UpArrow.IsDisplayed);
    const Retangulo cima = grupo->UpArrow.Rect;
    Press(cima.Left + 8, cima.Top + 8);
    Release(cima.Left + 8, cima.Top + 8);
    EXPECT_EQ(grupo->TopMenuItem(), 1);
    EXPECT_FALSE(grupo->UpArrow.IsDisplayed);
}

// The widget's own mouse events lead to the same handlers.
TEST_F(MouseTeste, EventosDoWidgetChegamAosTratadores)
{
    janela->show();
    const QPointF ponto(X, Y(1));
    auto envia = [&](QEvent::Type tipo, Qt::MouseButton b, Qt::MouseButtons bs) {
        QMouseEvent e(tipo, ponto, menu->mapToGlobal(ponto), b, bs, Qt::NoModifier);
        QApplication::sendEvent(menu, &e);
    };
    envia(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(Item(1, 1)->State, 1);
    envia(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    envia(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(cliques, (QList<QPair<int, int>>{{1, 1}}));
}

// The host may close the window that holds the menu inside its handler.
TEST_F(MouseTeste, AnfitriaoPodeDestruirOMenuNoClique)
{
    QObject::connect(menu, &VerticalMenu::MenuItemClick, [this] {
        delete menu;
        menu = nullptr;
    });
    Press(X, Y(1));
    Release(X, Y(1));
    EXPECT_EQ(menu, nullptr);
    EXPECT_EQ(cliques.size(), 1);
}

} // namespace Lystra
