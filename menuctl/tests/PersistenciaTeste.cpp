// Saving and loading the vertical menu through the property store: defaults
// not kept, names without regard to case, the round trip through a file,
// pictures inline or downloaded from their addresses, the side menu's file.
#include "menuctl/tests/Apoio.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QBuffer>
#include <QUrl>
#include "menuctl/EspacoNomes.h"

namespace Lystra {

using namespace Lystra;

namespace {
// A single-colour square whose side the caller can choose. It is ARGB32 because QImage's equality
// also compares the format, so pictures read back are converted to ARGB32 before they are compared
// with it.
QImage Quadro(QColor cor, int lado = 24)
{
    QImage imagem(lado, lado, QImage::Format_ARGB32);
    imagem.fill(cor);
    return imagem;
}

QByteArray Png(const QImage& imagem)
{
    QByteArray dados;
    QBuffer b(&dados);
    b.open(QIODevice::WriteOnly);
    imagem.save(&b, "PNG");
    return dados;
}

// Every name and value of a store, to compare two stores.
QList<QPair<QString, QVariant>> Conteudo(const Propriedades& p)
{
    QList<QPair<QString, QVariant>> lista;
    for (const QString& nome : p.Nomes())
        lista << QPair<QString, QVariant>(nome, p.Le(nome, QVariant()));
    return lista;
}

// Downloads finish through the event loop, so the loop is run in slices of at most 20 ms until no
// download is pending. After 10 seconds it returns without failing the test; a caller that depends
// on the end checks DownloadsPendentes itself.
void EsperaDownloads(VerticalMenu& menu)
{
    QDeadlineTimer prazo(10000);
    while (menu.DownloadsPendentes() > 0 && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
}  // namespace

// Grava takes the name, the value and the default. A value equal to the default leaves the store
// without that name, so Le has to be given the same default to bring the value back.
TEST(PropriedadesStore, ValorIgualAoPadraoNaoEGuardadoENomesSemCaixa)
{
    Propriedades p;
    p.Grava("MenuCaption1", "Menu", "Menu");
    // An empty text and a null one count as equal, so this leaves nothing either.
    p.Grava("MenuItemKey11", "", QString());
    p.Grava("Enabled", false, false);
    EXPECT_EQ(p.Quantidade(), 0);
    p.Grava("MenuCaption1", "Cliente", "Menu");
    EXPECT_EQ(p.Le("menucaption1", "Menu").toString(), "Cliente");
    EXPECT_EQ(p.Le("MENUCAPTION1", "Menu").toString(), "Cliente");
    EXPECT_EQ(p.Nomes(), QStringList{"menucaption1"});
    p.Grava("menuCaption1", "Menu", "Menu");  // back to the default: nothing kept
    EXPECT_EQ(p.Quantidade(), 0);
    EXPECT_EQ(p.Le("MenusMax", 1).toInt(), 1);
    p.Grava("Figura", Quadro(Qt::red), QImage());
    // Pictures are compared by content: the two red squares are separate images but equal, so
    // figura2 is not kept, while figura differs from its null default.
    p.Grava("Figura2", Quadro(Qt::red), Quadro(Qt::red));
    EXPECT_EQ(p.Nomes(), QStringList{"figura"});
}

TEST(PropriedadesStore, ArquivoGuardaTiposEOrdem)
{
    QTemporaryDir pasta;
    Propriedades p;
    p.Grava("MenusMax", 3, 1);
    p.Grava("Enabled", true, false);
    p.Grava("MenuCaption1", QStringLiteral("Ação \"1\"\n"), "Menu");
    p.Grava("MenuItemIcon11", Quadro(Qt::blue), QImage());
    const QString arquivo = QDir(pasta.path()).filePath("m.lystra");
    ASSERT_TRUE(p.SalvaArquivo(arquivo));
    // The file keeps the order in which the names were written.
    const QByteArray texto = p.ParaJson();
    EXPECT_LT(texto.indexOf("\"menusmax\""), texto.indexOf("\"enabled\""));
    EXPECT_LT(texto.indexOf("\"enabled\""), texto.indexOf("\"menucaption1\""));
    EXPECT_LT(texto.indexOf("\"menucaption1\""), texto.indexOf("\"menuitemicon11\""));
    Propriedades lido;
    ASSERT_TRUE(lido.AbreArquivo(arquivo));
    EXPECT_EQ(lido.Quantidade(), 4);
    // JSON has a single number type, so the store has to bring a whole number back as Int and not
    // as a double.
    EXPECT_EQ(lido.Le("menusmax", 1).metaType().id(), QMetaType::Int);
    EXPECT_EQ(lido.Le("menusmax", 1).toInt(), 3);
    EXPECT_EQ(lido.Le("enabled", false).toBool(), true);
    EXPECT_EQ(lido.Le("menucaption1", "").toString(), QStringLiteral("Ação \"1\"\n"));
    EXPECT_EQ(lido.Le("menuitemicon11", QImage()).value<QImage>().convertToFormat(QImage::Format_ARGB32),
              Quadro(Qt::blue));

    // A failed read, from bad text or from a missing file, must leave the store as it was: x is
    // still there afterwards.
    Propriedades ruim;
    ruim.Grava("x", 1, 0);
    EXPECT_FALSE(ruim.DeJson("não é json"));
    EXPECT_FALSE(ruim.AbreArquivo(QDir(pasta.path()).filePath("falta.lystra")));
    EXPECT_EQ(ruim.Nomes(), QStringList{"x"});
}

// Adds nothing to MenuTeste; it only gives these tests a suite name of their own.
class PersistenciaTeste : public MenuTeste {};

TEST_F(PersistenciaTeste, ArmazemVazioDaUmGrupoMenuComUmItem)
{
    Cria();
    // The two colours belong to the process and not to one control, so they are first moved away
    // from their defaults; otherwise the checks below could pass even if reading an empty store
    // left them alone.
    menu->setCorFundo(255);
    menu->setCorLegenda(255);
    menu->ReadProperties(Propriedades());
    EXPECT_EQ(menu->MenusMax(), 1);
    EXPECT_EQ(menu->Grupos().Caption(1), "Menu");  // not the Menu1 of a new control
    EXPECT_EQ(menu->MenuCur(), 1);
    EXPECT_EQ(menu->MenuStartup(), 1);
    EXPECT_EQ(menu->MenuItemsMax(), 1);
    EXPECT_EQ(Item(1, 1)->Caption, "Item");
    EXPECT_EQ(Item(1, 1)->Button, ImagemPadraoItem());
    EXPECT_EQ(menu->CorFundo(), 12640511);
    EXPECT_EQ(menu->CorLegenda(), 0);
    EXPECT_EQ(menu->picMenu().Pixel(56, 150), CorWindows(12640511).rgb());
    EXPECT_TRUE(avisos.textos.isEmpty());

    // Saving it again keeps nothing: every value is its default.
    Propriedades p;
    menu->WriteProperties(p);
    EXPECT_EQ(p.Nomes(), QStringList{});
}

// With only the count stored, each of the three groups falls back to the defaults of a read:
// caption Menu, and one item captioned Item. The number is not added to the caption as it is when
// a control grows.
TEST_F(PersistenciaTeste, SoMenusMaxDaGruposMenuComItem)
{
    Cria();
    Propriedades p;
    p.Grava("MenusMax", 3, 1);
    menu->ReadProperties(p);
    ASSERT_EQ(menu->Grupos().Count(), 3);
    for (int m = 1; m <= 3; ++m) {
        EXPECT_EQ(menu->Grupos().Caption(m), "Menu");
        ASSERT_EQ(menu->Grupos().Item(m)->MenuItemCount(), 1);
        EXPECT_EQ(Item(m, 1)->Caption, "Item");
    }
}

// The names end in the group number, followed by the item number where there is one: MenuItemsMax2
// is the item count of group 2, MenuItemCaption21 the caption of its item 1. Group 1 has one item,
// the default, so MenuItemsMax1 is absent.
TEST_F(PersistenciaTeste, GravarGuardaSoOQueDifereDoPadrao)
{
    Cria();
    Monta({1, 3});
    menu->setMenuCur(2);
    menu->setMenuItemCur(2);
    menu->setMenuItemCaption("Item");  // equal to the default: not kept
    Propriedades p;
    menu->WriteProperties(p);
    EXPECT_EQ(p.Le("MenuItemsMax2", 1).toInt(), 3);
    EXPECT_FALSE(p.Contem("MenuItemsMax1"));
    EXPECT_EQ(p.Le("MenuItemCaption21", "Item").toString(), "I2.1");
    EXPECT_FALSE(p.Contem("MenuItemCaption22"));
    EXPECT_EQ(p.Le("MenuItemCaption23", "Item").toString(), "I2.3");
    EXPECT_EQ(p.Le("MenusMax", 1).toInt(), 2);
    EXPECT_EQ(p.Le("MenuCur", 1).toInt(), 2);
    for (const QString& nome : p.Nomes()) {
        EXPECT_FALSE(nome.startsWith("menuitemkey") || nome.startsWith("menuitemtag")) << nome.toStdString();
        EXPECT_FALSE(nome.startsWith("menuitemicon")) << nome.toStdString();  // default pictures
        EXPECT_FALSE(nome.startsWith("menuitempictureurl")) << nome.toStdString();
        EXPECT_EQ(nome, nome.toLower());
    }
    EXPECT_FALSE(p.Contem("MenuItemIcon0"));
    EXPECT_FALSE(p.Contem("Enabled"));
    EXPECT_FALSE(p.Contem("CorFundo"));
}

// Everything that differs from its default comes back after save and load,
// and saving the loaded control gives the same store.
TEST_F(PersistenciaTeste, IdaEVoltaPorArquivoGuardaTodoValorNaoPadrao)
{
    QTemporaryDir pasta;
    Cria();
    // The counts cover the ends of the range, an empty group and one with ten items, where the
    // item number takes two digits: group 2, item 10 is stored under names ending in 210.
    Monta({2, 10, 0, 3});
    menu->setMenuCur(2);
    menu->setMenuItemCur(10);
    menu->setMenuItemKey("chave 2.10");
    menu->setMenuItemTag("marca 2.10");
    // Sides of 48 and 16 differ from the 32 at which the cache draws, so the comparison below
    // fails if a scaled copy is saved instead of the picture itself.
    menu->setMenuItemIcon(Quadro(Qt::green, 48));
    menu->setMenuCur(4);
    menu->setMenuItemCur(1);
    menu->setMenuItemIcon(Quadro(Qt::magenta, 16));
    menu->setMenuItemTag("só marca");
    // The startup group differs from the group left open below, so the load shows which of the two
    // wins.
    menu->setMenuStartup(3);
    menu->setEnabledGuardado(true);
    menu->setToolTipText("dica");
    menu->setWhatsThisHelpID(77);
    menu->setMousePointer(11);
    menu->setAutoRedraw(true);
    menu->setClipControls(true);
    menu->setCorFundo(16777215);
    menu->setCorLegenda(16384);
    menu->setMenuCur(2);

    const QString arquivo = QDir(pasta.path()).filePath("menu.lystra");
    ASSERT_TRUE(menu->SalvaArquivo(arquivo));
    Propriedades gravado;
    menu->WriteProperties(gravado);

    // The colours are shared between the controls of the process, so without these two lines the
    // new control would show the expected ones even if they were not read from the file.
    menu->setCorFundo(1);
    menu->setCorLegenda(2);
    VerticalMenu lido(janela.get());
    lido.setGeometry(0, 0, 113, 300);
    lido.UserControl_Resize();
    ASSERT_TRUE(lido.CarregaArquivo(arquivo));
    EXPECT_TRUE(avisos.textos.isEmpty()) << avisos.textos.join('|').toStdString();

    EXPECT_EQ(lido.MenusMax(), 4);
    EXPECT_EQ(lido.MenuCur(), 3);  // the startup group is open
    EXPECT_EQ(lido.MenuStartup(), 3);
    EXPECT_EQ(lido.MenuItemsMax(), 0);
    EXPECT_TRUE(lido.Enabled());
    EXPECT_EQ(lido.ToolTipText(), "dica");
    EXPECT_EQ(lido.WhatsThisHelpID(), 77);
    EXPECT_EQ(lido.MousePointer(), 11);
    EXPECT_TRUE(lido.AutoRedraw());
    EXPECT_TRUE(lido.ClipControls());
    EXPECT_EQ(lido.CorFundo(), 16777215);
    EXPECT_EQ(lido.CorLegenda(), 16384);
    const int itens[] = {2, 10, 0, 3};
    for (int m = 1; m <= 4; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(lido.Grupos().Caption(m), QStringLiteral("G%1").arg(m));
        ASSERT_EQ(lido.Grupos().Item(m)->MenuItemCount(), itens[m - 1]);
        for (int i = 1; i <= itens[m - 1]; ++i) {
            const MenuItem* a = Item(m, i);
            const MenuItem* b = lido.Grupos().Item(m)->MenuItemItem(i);
            EXPECT_EQ(b->Caption, a->Caption);
            EXPECT_EQ(b->Key, a->Key);
            EXPECT_EQ(b->Tag, a->Tag);
            EXPECT_EQ(b->Button.convertToFormat(QImage::Format_ARGB32),
                      a->Button.convertToFormat(QImage::Format_ARGB32));
        }
    }
    Propriedades deNovo;
    lido.WriteProperties(deNovo);
    // Loading opened group 3, so deNovo holds MenuCur 3 where gravado holds 2. Both differ from
    // the default 1, so the name is in both stores and overwriting the value makes them
    // comparable.
    deNovo.Grava("MenuCur", 2, 1);  // the only difference: the group open when saved
    EXPECT_EQ(Conteudo(deNovo).size(), Conteudo(gravado).size());
    EXPECT_EQ(deNovo.Nomes(), gravado.Nomes());
    for (const QString& nome : gravado.Nomes())
        EXPECT_TRUE(Propriedades::Iguais(deNovo.Le(nome, {}), gravado.Le(nome, {}))) << nome.toStdString();
}

// MenuStartup wins over MenuCur when a store is read: group 4 is opened although MenuCur says 2.
// Its item count becomes the control's, and item 1 becomes current.
TEST_F(PersistenciaTeste, CarregarAbreOGrupoDeInicio)
{
    Cria();
    Propriedades p;
    p.Grava("MenusMax", 5, 1);
    p.Grava("MenuCur", 2, 1);
    p.Grava("MenuStartup", 4, 1);
    p.Grava("MenuItemsMax4", 3, 1);
    menu->ReadProperties(p);
    EXPECT_EQ(menu->MenuCur(), 4);
    EXPECT_EQ(menu->Grupos().MenuCur, 4);
    EXPECT_EQ(menu->MenuItemsMax(), 3);
    EXPECT_EQ(menu->MenuItemCur(), 1);
    EXPECT_EQ(menu->Grupos().Item(4)->ButtonTop(), 54);
    EXPECT_TRUE(Item(4, 1)->Visible);
}

TEST_F(PersistenciaTeste, ValoresRuinsNoArmazem)
{
    Cria();
    Propriedades p;
    p.Grava("MenusMax", 2, 1);
    p.Grava("MenuItemsMax1", QStringLiteral("muitos"), 1);  // cannot be converted: left as it was
    p.Grava("MenuItemsMax2", 11, 1);                         // out of range: the setter's message
    p.Grava("WhatsThisHelpID", QStringLiteral("x"), 0);
    // A picture cannot become text, so the caption keeps its default. Like the other values that
    // cannot be converted, it gives no message; only the 11 does.
    p.Grava("MenuItemCaption11", Quadro(Qt::red), QStringLiteral("Item"));
    menu->ReadProperties(p);
    EXPECT_EQ(avisos.textos, QStringList{"MenuItemsMax must be between 0 and 10"});
    EXPECT_EQ(menu->Grupos().Item(1)->MenuItemCount(), 1);
    EXPECT_EQ(menu->Grupos().Item(2)->MenuItemCount(), 1);
    EXPECT_EQ(menu->WhatsThisHelpID(), 0);
    EXPECT_EQ(Item(1, 1)->Caption, "Item");

    avisos.textos.clear();
    Propriedades fora;
    fora.Grava("MenusMax", 11, 1);
    menu->ReadProperties(fora);
    EXPECT_EQ(avisos.textos, QStringList{"Menus Maximo é de 0 ao 10"});
}

// A last group without items gives no message about the current item.
TEST_F(PersistenciaTeste, UltimoGrupoSemItensNaoDaMensagem)
{
    Cria();
    Propriedades p;
    p.Grava("MenusMax", 2, 1);
    p.Grava("MenuItemsMax2", 0, 1);
    menu->ReadProperties(p);
    EXPECT_TRUE(avisos.textos.isEmpty()) << avisos.textos.join('|').toStdString();
    EXPECT_EQ(menu->MenuCur(), 1);
    EXPECT_EQ(menu->MenuItemCur(), 1);
}

// On a control without a parent window, pictures are kept as addresses and
// downloaded on load; each lands on the group and item that asked for it.
TEST_F(PersistenciaTeste, FigurasPorEnderecoChegamAoItemCerto)
{
    QTemporaryDir pasta;
    Cria(113, 300, false);
    EXPECT_TRUE(menu->parentWidget() == nullptr);
    Propriedades p;
    p.Grava("MenusMax", 10, 1);
    p.Grava("MenuItemsMax1", 10, 1);
    p.Grava("MenuItemsMax10", 1, 1);
    p.Grava("MenuItemsMax11", 1, 1);  // no group 11: ignored
    // These give names that are easy to mix up: group 1, item 10 ends in 110, group 10, item 1 in
    // 101, and group 1, item 1 in 11. The colour tells which file reached which item.
    struct Figura {
        int grupo, item;
        QColor cor;
    } figuras[] = {{1, 10, Qt::red}, {10, 1, Qt::blue}, {1, 1, Qt::green}};
    for (const auto& f : figuras) {
        const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("f%1_%2.png").arg(f.grupo).arg(f.item));
        ASSERT_TRUE(Quadro(f.cor).save(arquivo));
        p.Grava(QStringLiteral("MenuItemPictureURL%1%2").arg(f.grupo).arg(f.item),
                QUrl::fromLocalFile(arquivo).toString(), QString());
    }
    // An address may also be a plain path; this one names no file, and the next is no usable
    // address. Neither may stop the other downloads or replace the default picture.
    p.Grava("MenuItemPictureURL12", QDir(pasta.path()).filePath("falta.png"), QString());
    p.Grava("MenuItemPictureURL13", QStringLiteral("::: nada"), QString());
    menu->ReadProperties(p);
    EXPECT_FALSE(menu->HasParentHost());
    EsperaDownloads(*menu);
    // EsperaDownloads may have given up at its time limit, and the pixels below mean nothing while
    // a download is pending.
    ASSERT_EQ(menu->DownloadsPendentes(), 0);
    EXPECT_EQ(menu->MenuCur(), 1);  // the current group and item come back
    EXPECT_EQ(menu->MenuItemCur(), 1);
    for (const auto& f : figuras) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(f.grupo).arg(f.item).toStdString());
        EXPECT_EQ(QColor(Item(f.grupo, f.item)->Button.pixel(5, 5)), f.cor);
    }
    EXPECT_EQ(Item(1, 2)->Button, ImagemPadraoItem());
    EXPECT_EQ(Item(1, 3)->Button, ImagemPadraoItem());
    // The address stays on the item though its download failed, so saving can write it again.
    EXPECT_EQ(Item(1, 2)->PictureURL, QDir(pasta.path()).filePath("falta.png"));

    // Saved again: the addresses, no pictures.
    Propriedades gravado;
    menu->WriteProperties(gravado);
    EXPECT_TRUE(gravado.Contem("MenuItemPictureURL110"));
    EXPECT_TRUE(gravado.Contem("MenuItemPictureURL101"));
    for (const QString& nome : gravado.Nomes())
        EXPECT_FALSE(nome.startsWith("menuitemicon")) << nome.toStdString();
    EXPECT_TRUE(avisos.textos.isEmpty());
}

// While a downloaded picture is applied, the current group and item cannot be set.
TEST_F(PersistenciaTeste, DuranteALeituraGrupoEItemAtuaisNaoMudam)
{
    QTemporaryDir pasta;
    Cria(113, 300, false);
    Monta({2, 2});
    menu->setMenuCur(1);
    const QString arquivo = QDir(pasta.path()).filePath("f.png");
    ASSERT_TRUE(Quadro(Qt::red).save(arquivo));
    menu->setMenuItemCur(2);
    // The download ends only in the event loop, so group 2 is already current when the picture for
    // group 1, item 2 arrives.
    menu->setMenuItemPictureURL(arquivo);
    menu->setMenuCur(2);
    // tentou shows that the handler ran while the picture was being applied; without it the test
    // would pass if the signal never came. The handler asks for group 1 and item 2, and the values
    // afterwards, 2 and 1, show that both calls were ignored.
    bool tentou = false;
    QObject::connect(menu, &VerticalMenu::PropertyChanged, [&](const QString& nome) {
        if (nome == "MenuItemIcon" && menu->InAsyncRead()) {
            menu->setMenuCur(1);
            menu->setMenuItemCur(2);
            tentou = true;
        }
    });
    EsperaDownloads(*menu);
    EXPECT_TRUE(tentou);
    EXPECT_EQ(menu->MenuCur(), 2);
    EXPECT_EQ(menu->MenuItemCur(), 1);
    EXPECT_EQ(QColor(Item(1, 2)->Button.pixel(1, 1)), QColor(Qt::red));
}

// Over HTTP: a picture answered with 200 is used, one answered with 404 is not.
TEST_F(PersistenciaTeste, FiguraPorHttpSoComRespostaDeSucesso)
{
    QTcpServer servidor;
    // No port is given, so the system picks a free one; serverPort gives its number only after
    // this call.
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    const QByteArray png = Png(Quadro(Qt::red));
    // The server lives in the test's own thread, so the event loop run by EsperaDownloads sends
    // the answers as well as receiving them.
    QObject::connect(&servidor, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = servidor.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, png] {
                const QByteArray pedido = s->readAll();
                const bool existe = pedido.startsWith("GET /ok.png");
                // Both answers carry the same valid picture, so only the status can decide whether
                // it is used.
                s->write((existe ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                         QByteArray("Content-Type: image/png\r\nConnection: close\r\nContent-Length: ") +
                         QByteArray::number(png.size()) + "\r\n\r\n" + png);
                // The socket closes only after the written bytes have gone out, so the answer is
                // not cut short.
                s->disconnectFromHost();
            });
        }
    });
    Cria(113, 300, false);
    Propriedades p;
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(servidor.serverPort());
    p.Grava("MenuItemsMax1", 2, 1);
    p.Grava("MenuItemPictureURL11", base + "ok.png", QString());
    p.Grava("MenuItemPictureURL12", base + "nao.png", QString());
    menu->ReadProperties(p);
    EsperaDownloads(*menu);
    EXPECT_EQ(QColor(Item(1, 1)->Button.pixel(1, 1)), QColor(Qt::red));
    EXPECT_EQ(Item(1, 2)->Button, ImagemPadraoItem());
}

// The side menu as stored with the program.
TEST_F(PersistenciaTeste, MenuLateralGuardado)
{
    QFile arquivo(LYSTRA_MENU_LATERAL);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    Propriedades p;
    ASSERT_TRUE(p.DeJson(arquivo.readAll()));
    for (const QString& nome : p.Nomes())
        EXPECT_EQ(nome, nome.toLower());

    Cria(113, 505);
    ASSERT_TRUE(menu->CarregaArquivo(LYSTRA_MENU_LATERAL));
    EXPECT_TRUE(avisos.textos.isEmpty());
    EXPECT_EQ(menu->MenusMax(), 10);
    EXPECT_EQ(menu->MenuCur(), 4);
    EXPECT_EQ(menu->MenuStartup(), 4);
    EXPECT_EQ(menu->CorFundo(), 16777215);
    EXPECT_EQ(menu->CorLegenda(), 16384);
    // Captions expected in the file, group by group. Groups and items count from 1 and the lists
    // from 0, hence the index m - 1 for groups and i - 1 for items.
    const QList<QPair<QString, QStringList>> grupos = {
        {"Administração", {"Cadastro Cheque", "Pesquisa Cheque", "Receber e Pagar", "Movimento Caixa", "Registros"}},
        {"Cliente", {"Novo cadastro", "Pesquisa"}},
        {"Fornecedor", {"Novo cadastro", "Pesquisa"}},
        {"Ordem Serviço", {"Novo cadastro", "O.S Entrada", "O.S Saída", "O.S Técnico", "O.S Visita"}},
        {"Produto", {"Novo cadastro", "Pesquisa", "Pedido", "Controle estoque", "Reajuste de preço"}},
        {"Sistema", {"Backup", "Configurações", "Restaurar Backup"}},
        {"Site uteis", {"Site", "Fórum", "Dicas Defeitos", "Esquemas", "Favoritos"}},
        {"Usuário", {"Login", "Funcionário"}},
        {"Utilitário", {"Agenda", "Bloco Notas", "Banco Defeitos", "Calculadora", "Teste Backup"}},
        {"Venda", {"Caixa", "Produto", "Pedido"}},
    };
    for (int m = 1; m <= 10; ++m) {
        SCOPED_TRACE(m);
        const VMenu* g = menu->Grupos().Item(m);
        EXPECT_EQ(g->Caption, grupos[m - 1].first);
        // Stops here on a different count, since the loop below indexes the expected list by it.
        ASSERT_EQ(g->MenuItemCount(), grupos[m - 1].second.size());
        for (int i = 1; i <= g->MenuItemCount(); ++i) {
            const MenuItem* item = g->MenuItemItem(i);
            EXPECT_EQ(item->Caption, grupos[m - 1].second[i - 1]);
            EXPECT_TRUE(item->Key.isEmpty());
            EXPECT_TRUE(item->Tag.isEmpty());
            EXPECT_FALSE(item->Button.isNull());
            EXPECT_NE(item->Button, ImagemPadraoItem());
        }
    }
    // Group 4 is open with its five items.
    EXPECT_EQ(menu->MenuItemsMax(), 5);
    EXPECT_TRUE(Item(4, 1)->Visible);
}

} // namespace Lystra
