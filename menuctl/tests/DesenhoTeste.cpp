// Layout and drawing of the vertical menu: group buttons, items, the clip
// line, the scroll arrows, scrolling, the slide between groups, and a render
// through the offscreen platform.
#include "menuctl/tests/Apoio.h"

#include <QDir>
#include <QTemporaryDir>
#include "menuctl/EspacoNomes.h"

namespace Lystra {

using namespace Lystra;

class DesenhoTeste : public MenuTeste {};

TEST_F(DesenhoTeste, BotoesDosGruposNasDuasPilhas)
{
    Cria(113, 300);
    Monta({3, 2, 1});
    struct Caso {
        int aberto;
        int topos[3];
        int linhaCorte;
    } casos[] = {
        {1, {0, 264, 282}, 264},
        {2, {0, 18, 282}, 282},
        {3, {0, 18, 36}, 300},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aberto);
        menu->setMenuCur(caso.aberto);
        for (int k = 1; k <= 3; ++k) {
            const Retangulo r = menu->Grupos().Item(k)->ButtonRect();
            EXPECT_EQ(r, (Retangulo{0, caso.topos[k - 1], 113, caso.topos[k - 1] + 18}));
        }
        EXPECT_EQ(menu->Grupos().LowerButtonsTop(), caso.linhaCorte);
        // Each button shows the face drawn once in the cache.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(menu->picMenu().Pixel(5, caso.topos[k - 1] + 9), menu->picCache().Pixel(5, 9));
    }
}

TEST_F(DesenhoTeste, ItensA64PixelsUmDoOutroAbaixoDoBotaoAberto)
{
    Cria(113, 300);
    Monta({3, 2, 1});
    const int th = AlturaTexto();
    menu->setMenuCur(1);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const MenuItem* item = Item(1, i);
        const int top = 64 * i - 32;
        EXPECT_TRUE(item->Visible);
        EXPECT_EQ(item->Left(), 40);
        EXPECT_EQ(item->Top(), top);
        EXPECT_EQ(item->Right(), 72);
        EXPECT_EQ(item->Bottom(), top + 32);
        EXPECT_EQ(item->CaptionY, top + 36);
        EXPECT_EQ(item->CaptionX, 56 - menu->picMenu().TextWidth(item->Caption) / 2);
        EXPECT_EQ(item->HitRect, (Retangulo{34, top - 6, 78, top + 32 + th + 5}));
        EXPECT_EQ(item->BorderRect, (Retangulo{38, top - 2, 74, top + 34}));
        // The picture on the surface is the one in the cache.
        EXPECT_EQ(menu->picMenu().Imagem.copy(40, top, 32, 32),
                  menu->picCache().Imagem.copy(0, 68 + 32 * (i - 1), 32, 32));
    }
    // The items of group 2 start 14 pixels below its open button, and their
    // pictures are the cache's rows after the three items of group 1.
    menu->setMenuCur(2);
    EXPECT_EQ(Item(2, 1)->Top(), 18 + 18 + 14);
    EXPECT_EQ(Item(2, 2)->Top(), 50 + 64);
    EXPECT_EQ(menu->picMenu().Imagem.copy(40, 114, 32, 32),
              menu->picCache().Imagem.copy(0, 68 + 32 * 4, 32, 32));
    EXPECT_FALSE(Item(1, 1)->Visible && Item(1, 1)->HitRect.Contem(56, 40) &&
                 menu->Grupos().MenuCur == 1);
}

TEST_F(DesenhoTeste, ItemCortadoPelaLinhaDeCorteESetaParaBaixo)
{
    // Three groups on 220 pixels, group 1 open: the clip line is 184, which
    // cuts item 3's picture (160 to 192); item 4 is below it.
    Cria(113, 220);
    Monta({4, 1, 1});
    menu->setMenuCur(1);
    const int corte = 184;
    ASSERT_EQ(menu->Grupos().LowerButtonsTop(), corte);
    const MenuItem* cortado = Item(1, 3);
    EXPECT_TRUE(cortado->Visible);
    EXPECT_TRUE(cortado->Cut);
    EXPECT_EQ(cortado->HitRect.Bottom, corte);
    EXPECT_EQ(cortado->BorderRect, (Retangulo{38, 158, 74, corte}));
    EXPECT_FALSE(Item(1, 4)->Visible);
    // Only the part above the line is drawn; group 2's button starts at the line.
    EXPECT_EQ(menu->picMenu().Imagem.copy(40, 160, 32, corte - 160),
              menu->picCache().Imagem.copy(0, 68 + 64, 32, corte - 160));
    EXPECT_EQ(menu->picMenu().Pixel(5, corte + 9), menu->picCache().Pixel(5, 9));

    const Arrow& baixo = menu->Grupos().Item(1)->DownArrow;
    EXPECT_TRUE(baixo.IsDisplayed);
    EXPECT_EQ(baixo.Rect, (Retangulo{113 - 22, corte - 24, 113 - 6, corte - 8}));
    EXPECT_FALSE(menu->Grupos().Item(1)->UpArrow.IsDisplayed);

    // The border of a cut item has no bottom edge.
    const QImage antes = menu->picMenu().Imagem.copy(39, corte - 1, 34, 1);
    menu->picMenu_MouseMove(Qt::NoButton, 56, 170);
    EXPECT_EQ(cortado->State, 1);
    EXPECT_EQ(menu->picMenu().Imagem.copy(39, corte - 1, 34, 1), antes);
    EXPECT_NE(menu->picMenu().Pixel(38, 170), antes.pixel(0, 0));  // the left edge is drawn

    // Without items nothing is left on the surface, and there is nothing to scroll.
    menu->setMenuItemsMax(0);
    EXPECT_FALSE(menu->Grupos().Item(1)->DownArrow.IsDisplayed);
    const QImage area = menu->picMenu().Imagem.copy(0, 18, 113, corte - 18);
    QImage vazia(area.size(), area.format());
    vazia.fill(CorWindows(CorFundoPadrao));
    EXPECT_EQ(area, vazia);
}

TEST_F(DesenhoTeste, GrupoQueCabeInteiroNaoMostraSetas)
{
    Cria(113, 300);
    Monta({3, 1, 1});
    menu->setMenuCur(1);
    EXPECT_FALSE(menu->Grupos().Item(1)->DownArrow.IsDisplayed);
    EXPECT_FALSE(menu->Grupos().Item(1)->UpArrow.IsDisplayed);
}

TEST_F(DesenhoTeste, RolagemPorUmItemEAteOsLimites)
{
    Cria(113, 220);
    Monta({5, 1, 1});
    menu->setMenuCur(1);
    VMenu* grupo = menu->Grupos().Item(1);

    menu->Grupos().ScrollUp();  // already at the top: stays at 1
    EXPECT_EQ(grupo->TopMenuItem(), 1);
    EXPECT_EQ(Item(1, 1)->Top(), 32);

    menu->Grupos().ScrollDown();
    EXPECT_EQ(grupo->TopMenuItem(), 2);
    EXPECT_FALSE(Item(1, 1)->Visible);
    EXPECT_EQ(Item(1, 2)->Top(), 32);
    EXPECT_TRUE(grupo->UpArrow.IsDisplayed);
    EXPECT_EQ(grupo->UpArrow.Rect, (Retangulo{91, 18 + 6, 107, 18 + 22}));
    EXPECT_TRUE(grupo->DownArrow.IsDisplayed);
    // Item 2's picture now sits where item 1's was.
    EXPECT_EQ(menu->picMenu().Imagem.copy(40, 32, 32, 32),
              menu->picCache().Imagem.copy(0, 68 + 32, 32, 32));

    // Down until the last item fits whole: then the down arrow goes away.
    menu->Grupos().ScrollDown();
    menu->Grupos().ScrollDown();
    EXPECT_EQ(grupo->TopMenuItem(), 4);
    EXPECT_TRUE(Item(1, 5)->Visible);
    EXPECT_FALSE(Item(1, 5)->Cut);
    EXPECT_FALSE(grupo->DownArrow.IsDisplayed);

    menu->Grupos().ScrollUp();
    menu->Grupos().ScrollUp();
    menu->Grupos().ScrollUp();
    menu->Grupos().ScrollUp();
    EXPECT_EQ(grupo->TopMenuItem(), 1);
    EXPECT_FALSE(grupo->UpArrow.IsDisplayed);
    EXPECT_EQ(menu->picMenu().Imagem.copy(40, 32, 32, 32), menu->picCache().Imagem.copy(0, 68, 32, 32));
}

// Sliding from one open group to another ends on the picture that a full
// paint of the new open group gives.
TEST_F(DesenhoTeste, DeslizarTerminaNoMesmoDesenhoQueUmaPinturaCompleta)
{
    Cria(113, 300);
    Monta({3, 2, 4});
    VerticalMenu direto(janela.get());
    direto.setGeometry(0, 0, 113, 300);
    direto.UserControl_Resize();
    Propriedades p;
    menu->WriteProperties(p);
    for (int de : {1, 3, 2}) {
        for (int para : {3, 1, 2}) {
            if (de == para)
                continue;
            SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(de).arg(para).toStdString());
            menu->setMenuCur(de);
            menu->setMenuCur(para);
            p.Grava("MenuStartup", para, 1);
            direto.ReadProperties(p);
            ASSERT_EQ(direto.Grupos().LastMenuCur, para);
            EXPECT_EQ(menu->picMenu().Imagem, direto.picMenu().Imagem);
        }
    }
}

TEST_F(DesenhoTeste, LegendasDosGruposNaCorDeLegenda)
{
    Cria(113, 300);
    Monta({1, 1, 1});
    menu->setCorLegenda(255);  // red, for the buttons drawn after the change
    menu->Refresh();
    const QImage botao = menu->picMenu().Imagem.copy(0, 0, 113, 18);
    bool vermelho = false;
    for (int y = 0; y < 18 && !vermelho; ++y)
        for (int x = 0; x < 113 && !vermelho; ++x)
            vermelho = QColor(botao.pixel(x, y)).red() > 200 && QColor(botao.pixel(x, y)).green() < 60;
    EXPECT_TRUE(vermelho);
}

// A render through the offscreen platform of a menu with three groups, and of
// the side menu as stored; LYSTRA_PASTA_IMAGENS keeps copies to look at.
TEST_F(DesenhoTeste, RenderizaTresGruposEOMenuLateral)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString guarda = qEnvironmentVariable("LYSTRA_PASTA_IMAGENS");

    Cria(113, 505);
    Monta({3, 5, 2});
    menu->setMenuCur(2);
    janela->show();
    menu->picMenu_MouseMove(Qt::NoButton, 56, 18 + 18 + 14 + 64 + 10);  // over item 2
    const QImage tela = menu->grab().toImage();
    ASSERT_EQ(tela.size(), QSize(113, 505));
    const QString arquivo = QDir(pasta.path()).filePath("tres-grupos.png");
    ASSERT_TRUE(tela.save(arquivo));
    EXPECT_FALSE(QImage(arquivo).isNull());
    EXPECT_EQ(tela.pixel(5, 9), menu->picCache().Pixel(5, 9));
    EXPECT_EQ(tela.copy(40, 50, 32, 32), menu->picCache().Imagem.copy(0, 68 + 32 * 3, 32, 32));
    if (!guarda.isEmpty())
        tela.save(QDir(guarda).filePath("tres-grupos.png"));

    VerticalMenu lateral(janela.get());
    lateral.setGeometry(0, 0, 113, 505);
    lateral.UserControl_Resize();
    ASSERT_TRUE(lateral.CarregaArquivo(LYSTRA_MENU_LATERAL));
    lateral.show();
    const QImage telaLateral = lateral.grab().toImage();
    ASSERT_TRUE(telaLateral.save(QDir(pasta.path()).filePath("menu-lateral.png")));
    if (!guarda.isEmpty())
        telaLateral.save(QDir(guarda).filePath("menu-lateral.png"));
}

} // namespace Lystra
