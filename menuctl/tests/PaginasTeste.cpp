// The property pages of the vertical menu and its about box.
#include "menuctl/tests/Apoio.h"

#include "menuctl/PaginasPropriedades.h"
#include "menuctl/dlgAbout.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include "menuctl/EspacoNomes.h"

namespace Lystra {

using namespace Lystra;

// Drives the property pages as a user would: a test types into a box or presses Browse, calls
// ApplyChanges and then reads the result back from the control. The pages work on the control's
// current group and item, so the fixture selects group 2, item 3 before building them. Boxes and
// labels are found by object name, which ties these tests to the names set in the dialogs.
class PaginasTeste : public MenuTeste {
protected:
    void SetUp() override
    {
        MenuTeste::SetUp();
        Cria();
        Monta({2, 3});
        menu->setMenuCur(2);
        menu->setMenuItemCur(3);
        menu->setMenuItemKey("k");
        paginas = std::make_unique<PaginasPropriedades>(menu);
    }
    void TearDown() override
    {
        // The chooser is shared by the whole process, and the lambda a test installs captures that
        // test's locals by reference, so it must not outlive the test.
        EscolheArquivo() = nullptr;
        MenuTeste::TearDown();
    }
    QLineEdit* Caixa(const char* nome) { return paginas->findChild<QLineEdit*>(nome); }

    // Members of the derived fixture are destroyed before those of MenuTeste, so the pages go
    // while the control they were given still exists.
    std::unique_ptr<PaginasPropriedades> paginas;
};

TEST_F(PaginasTeste, CaixasMostramOControle)
{
    EXPECT_EQ(Caixa("txtMenuCur")->text(), "2");
    EXPECT_EQ(Caixa("txtMenusMax")->text(), "2");
    EXPECT_EQ(Caixa("txtMenuStartup")->text(), "1");
    EXPECT_EQ(Caixa("txtMenuCaption")->text(), "G2");
    EXPECT_EQ(Caixa("txtMenuItemCur")->text(), "3");
    EXPECT_EQ(Caixa("txtMenuItemsMax")->text(), "3");
    EXPECT_EQ(Caixa("txtMenuItemCaption")->text(), "I2.3");
    EXPECT_EQ(Caixa("txtMenuItemKey")->text(), "k");
    EXPECT_EQ(paginas->Imagem(), ImagemPadraoItem());
    EXPECT_FALSE(paginas->Changed(PaginasPropriedades::Menues));
    ASSERT_NE(paginas->findChild<QWidget*>("MenuItemObjects"), nullptr);
    ASSERT_NE(paginas->findChild<QPushButton*>("cmdBrowse"), nullptr);
    EXPECT_EQ(paginas->findChild<QPushButton*>("cmdBrowse")->text(), "Browse...");
}

TEST_F(PaginasTeste, AplicarUsaOsSettersESuasMensagens)
{
    // With 11 the setter reports the range 0 to 10 and the control keeps its 2 groups.
    Caixa("txtMenusMax")->setText("11");
    EXPECT_TRUE(paginas->Changed(PaginasPropriedades::Menues));
    paginas->ApplyChanges();
    EXPECT_EQ(avisos.textos, QStringList{"Menus Maximo é de 0 ao 10"});
    EXPECT_EQ(menu->MenusMax(), 2);
    EXPECT_EQ(Caixa("txtMenusMax")->text(), "2");  // filled again from the control

    avisos.textos.clear();
    Caixa("txtMenusMax")->setText("4");
    Caixa("txtMenuCur")->setText("três");  // not a number: ignored
    // Startup 3 lies beyond the old count of 2 and fits the new count of 4; one ApplyChanges has
    // to take both without a message.
    Caixa("txtMenuStartup")->setText("3");
    paginas->ApplyChanges();
    EXPECT_TRUE(avisos.textos.isEmpty());
    EXPECT_EQ(menu->MenusMax(), 4);
    EXPECT_EQ(menu->MenuStartup(), 3);
    EXPECT_EQ(menu->MenuCur(), 2);

    Caixa("txtMenuItemsMax")->setText("5");
    Caixa("txtMenuItemCur")->setText("4");
    Caixa("txtMenuCaption")->setText("Grupo dois");
    paginas->ApplyChanges();
    EXPECT_EQ(menu->Grupos().Item(2)->MenuItemCount(), 5);
    EXPECT_EQ(menu->MenuItemCur(), 4);
    EXPECT_EQ(menu->Grupos().Caption(2), "Grupo dois");

    // Caption and tag wait for a second ApplyChanges, when item 4 is already current, so they land
    // on Item(2, 4) and not on item 3.
    Caixa("txtMenuItemCaption")->setText("Quarto");
    Caixa("txtMenuItemTag")->setText("t");
    paginas->ApplyChanges();
    EXPECT_EQ(Item(2, 4)->Caption, "Quarto");
    EXPECT_EQ(Item(2, 4)->Tag, "t");
}

TEST_F(PaginasTeste, ProcurarCarregaAFiguraSoQuandoPode)
{
    QTemporaryDir pasta;
    const QString boa = QDir(pasta.path()).filePath("boa.png");
    QImage verde(40, 40, QImage::Format_RGB32);
    verde.fill(Qt::green);
    ASSERT_TRUE(verde.save(boa));
    // The name passes the jpg filter but the content is plain text, so only decoding can reject
    // it.
    const QString ruim = QDir(pasta.path()).filePath("ruim.jpg");
    { QFile f(ruim); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("não é figura"); }

    QString titulo, filtro, resposta;
    // The lambda reads resposta at each call, so assigning it before a click decides what that
    // click receives.
    EscolheArquivo() = [&](const QString& t, const QString& f) {
        titulo = t;
        filtro = f;
        return resposta;
    };
    const QImage antes = paginas->Imagem();
    resposta = "";  // cancelled
    paginas->cmdBrowse_Click();
    EXPECT_EQ(titulo, "Open Picture (bmp)");
    EXPECT_TRUE(filtro.contains("*.ico") && filtro.contains("*.jpg"));
    EXPECT_FALSE(paginas->Changed(PaginasPropriedades::MenuItemObjects));
    resposta = ruim;
    paginas->cmdBrowse_Click();
    EXPECT_EQ(paginas->Imagem(), antes);
    EXPECT_FALSE(paginas->Changed(PaginasPropriedades::MenuItemObjects));
    resposta = boa;
    paginas->cmdBrowse_Click();
    EXPECT_TRUE(paginas->Changed(PaginasPropriedades::MenuItemObjects));
    EXPECT_FALSE(paginas->findChild<QLabel*>("imgPicture")->pixmap().isNull());
    paginas->ApplyChanges();
    EXPECT_EQ(QColor(Item(2, 3)->Button.pixel(0, 0)), QColor(Qt::green));
}

TEST(SobreTeste, CaixaSobre)
{
    dlgAbout caixa;
    EXPECT_EQ(caixa.windowTitle(), "About Lystra ActiveX Control");
    // A lookup by name gives null when no child matches, hence the ASSERT before the pointer is
    // used.
    const auto* titulo = caixa.findChild<QLabel*>("lblTitle");
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->text(), "Vertical Menu ActiveX Control");
    EXPECT_EQ(titulo->font().pointSize(), 24);
    const auto* ok = caixa.findChild<QPushButton*>("cmdOK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "&OK");
    EXPECT_TRUE(ok->isDefault());
}

} // namespace Lystra
