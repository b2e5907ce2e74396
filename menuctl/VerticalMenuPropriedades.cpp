// The vertical menu's defaults, its saving and loading through the property
// store, and the download of item pictures from an address.
#include "menuctl/VerticalMenu.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace Lystra {

namespace {
// A stored value that cannot be converted leaves the earlier value.
bool LeInteiro(const Propriedades& p, const QString& nome, int padrao, int& destino)
{
    const QVariant v = p.Le(nome, padrao);
    // A picture is never taken as a number. A missing name is no failure: it puts `padrao` in
    // `destino` and returns true. The text "12" gives 12, while "abc" leaves `destino` alone and
    // returns false.
    if (v.metaType().id() == QMetaType::QImage)
        return false;
    bool ok = false;
    const int n = v.toInt(&ok);
    if (ok)
        destino = n;
    return ok;
}

bool LeTexto(const Propriedades& p, const QString& nome, const QString& padrao, QString& destino)
{
    const QVariant v = p.Le(nome, padrao);
    // Numbers pass as text, so a stored 5 reads as "5"; a picture is refused.
    if (v.metaType().id() == QMetaType::QImage || !v.canConvert<QString>())
        return false;
    destino = v.toString();
    return true;
}

bool LeBooleano(const Propriedades& p, const QString& nome, bool padrao, bool& destino)
{
    const QVariant v = p.Le(nome, padrao);
    if (v.metaType().id() == QMetaType::QImage || !v.canConvert<bool>())
        return false;
    // For stored text, "false", "0" and empty text read as false, other text as true.
    destino = v.toBool();
    return true;
}

bool LeImagem(const Propriedades& p, const QString& nome, const QImage& padrao, QImage& destino)
{
    const QVariant v = p.Le(nome, padrao);
    // Only a real picture is accepted; anything else leaves `destino` as the caller set it.
    if (v.metaType().id() != QMetaType::QImage)
        return false;
    destino = v.value<QImage>();
    return true;
}

QString Chave(const char* nome, int m) { return QLatin1String(nome) + QString::number(m); }
// Group and item are joined without a separator: (2, 3) gives 23, (1, 10) gives 110 and (10, 1)
// gives 101. With both between 1 and 10 no two pairs share a key; above that they could, as (1,
// 11) and (11, 1) both give 111.
QString Chave(const char* nome, int m, int i)
{
    return QLatin1String(nome) + QString::number(m) + QString::number(i);
}
}  // namespace

void VerticalMenu::LoadDefaultIcon()
{
    // A picture already read from the store stays, so this has to run after that reading.
    if (menuItemIcon0_.isNull())
        menuItemIcon0_ = ImagemPadraoItem();
}

// Brings the menu back to no groups before a load. It sets the fields directly instead of through
// the setters, so no PropertyChanged is sent and nothing is painted.
void VerticalMenu::Esvazia()
{
    const auto leituras = leituras_;  // an abort finishes the reply at once
    // Emptied before the aborts, and the loop runs over the copy, because the finished handler
    // removes entries from this list. Without the aborts a late picture could land on an item of
    // the rebuilt menu.
    leituras_.clear();
    for (const auto& leitura : leituras)
        if (leitura)
            leitura->abort();
    while (menus_.Count() > 0)
        menus_.Delete(menus_.Count());
    menusMax_ = menuCur_ = menuItemsMax_ = menuItemCur_ = menuStartup_ = 0;
    menus_.MenuCur = 0;
    menus_.LastMenuCur = 0;
    menus_.NumberOfMenusChanged = true;
    // Forgotten so that the next load takes the store's picture or the built-in one, not that of
    // the menu before.
    menuItemIcon0_ = QImage();
}

void VerticalMenu::InitProperties()
{
    Esvazia();
    // Holds back painting until the end; PropertyChanged is still sent by the setters used below.
    loading_ = true;
    // Fixed at load time. WriteProperties uses the same answer to choose between inline pictures
    // and addresses.
    hasParentHost_ = HostHasParent();
    menus_.ButtonHeight = 18;
    enabled_ = false;
    toolTipText_.clear();
    whatsThisHelpID_ = 0;
    menuCaption_ = QStringLiteral("Menu");
    menuItemCaption_ = QStringLiteral("Item");
    menuItemCur_ = 1;
    menuItemsMax_ = 1;
    DefineCorFundo(CorFundoPadrao);
    DefineCorLegenda(CorLegendaPadrao);
    // Must come before setMenusMax, which gives this picture to the items it creates.
    LoadDefaultIcon();
    PreparaSuperficies(CorFundoPadrao);
    // Esvazia left the count at 0, so this creates group 1 with its one item.
    setMenusMax(1);
    setMenuCur(1);
    setMenuStartup(1);
    mousePointer_ = 0;
    autoRedraw_ = false;
    clipControls_ = false;
    picMenu_.BackColor = CorFundoPadrao;
    SetupCache();
    loading_ = false;
    Refresh();
}

void VerticalMenu::ReadProperties(const Propriedades& p)
{
    Esvazia();
    loading_ = true;
    hasParentHost_ = HostHasParent();

    LeBooleano(p, QStringLiteral("Enabled"), false, enabled_);
    LeTexto(p, QStringLiteral("ToolTipText"), QString(), toolTipText_);
    LeInteiro(p, QStringLiteral("WhatsThisHelpID"), 0, whatsThisHelpID_);
    menuItemCur_ = 1;
    menuItemsMax_ = 1;
    int n = 0;
    // Read through an int because the field is a short; a value that cannot be converted leaves
    // the field as it was.
    if (LeInteiro(p, QStringLiteral("MousePointer"), 0, n))
        mousePointer_ = static_cast<short>(n);
    LeBooleano(p, QStringLiteral("AutoRedraw"), false, autoRedraw_);
    LeBooleano(p, QStringLiteral("ClipControls"), false, clipControls_);
    n = CorFundoPadrao;
    if (LeInteiro(p, QStringLiteral("CorFundo"), CorFundoPadrao, n))
        DefineCorFundo(n);
    n = CorLegendaPadrao;
    if (LeInteiro(p, QStringLiteral("CorLegenda"), CorLegendaPadrao, n))
        DefineCorLegenda(n);
    // Taken from the process-wide colour, which may be an earlier one if the stored value could
    // not be read.
    picMenu_.BackColor = Lystra::CorFundo();

    // The default picture has to be known before the groups are created and before the item
    // pictures are read, as both use it.
    LeImagem(p, QStringLiteral("MenuItemIcon0"), QImage(), menuItemIcon0_);
    LoadDefaultIcon();

    PreparaSuperficies(Lystra::CorFundo());
    menus_.ButtonHeight = 18;

    // A count outside 0 to 10 is refused by the setter, which leaves the menu with no groups, and
    // the loop below then does not run.
    if (LeInteiro(p, QStringLiteral("MenusMax"), 1, n))
        setMenusMax(n);

    for (int m = 1; m <= menusMax_; ++m) {
        // Makes group m current and sets menuItemsMax_ to its 1 item, so that setMenuItemsMax adds
        // just the rest: a stored 4 adds items 2 to 4.
        setMenuCur(m);
        QString texto = menuCaption_;
        if (LeTexto(p, Chave("MenuCaption", m), QStringLiteral("Menu"), texto))
            setMenuCaption(texto);
        if (LeInteiro(p, Chave("MenuItemsMax", m), 1, n))
            setMenuItemsMax(n);
        const int antes = menuItemCur_;
        const VMenu* grupo = menus_.Item(m);
        const int itens = grupo ? grupo->MenuItemCount() : 0;
        for (int i = 1; i <= itens; ++i) {
            // Set directly, without a signal; the item setters below all act on this item.
            menuItemCur_ = i;
            if (hasParentHost_) {
                QImage imagem = MenuItemIcon();
                if (LeImagem(p, Chave("MenuItemIcon", m, i), menuItemIcon0_, imagem))
                    setMenuItemIcon(imagem);
            } else {
                QString endereco;
                // The download starts here and ends later through the event loop, normally after
                // this method has returned.
                if (LeTexto(p, Chave("MenuItemPictureURL", m, i), QString(), endereco))
                    setMenuItemPictureURL(endereco);
            }
            // Starts from the present caption, which stays if the stored value cannot be read; a
            // missing one becomes "Item".
            texto = MenuItemCaption();
            if (LeTexto(p, Chave("MenuItemCaption", m, i), QStringLiteral("Item"), texto))
                setMenuItemCaption(texto);
            texto.clear();
            if (LeTexto(p, Chave("MenuItemKey", m, i), QString(), texto))
                setMenuItemKey(texto);
            texto.clear();
            if (LeTexto(p, Chave("MenuItemTag", m, i), QString(), texto))
                setMenuItemTag(texto);
        }
        menuItemCur_ = antes;
    }

    n = 1;
    LeInteiro(p, QStringLiteral("MenuCur"), 1, n);
    menuCur_ = n;
    // Item 1 of a group without items is no error of the store: no message then.
    if (menuItemsMax_ >= 1)
        setMenuItemCur(1);
    n = 1;
    LeInteiro(p, QStringLiteral("MenuStartup"), 1, n);
    menuStartup_ = n;
    setMenuStartup(n);
    // The menu opens on the startup group, which replaces the MenuCur read above.
    setMenuCur(menuStartup_);

    SetupCache();
    // Has to be cleared before Refresh, which does nothing while a load is on.
    loading_ = false;
    Refresh();
}

// Grava leaves out values equal to their default, so each default here must match the one
// ReadProperties uses for that name; otherwise a value left out would read back as another.
void VerticalMenu::WriteProperties(Propriedades& p)
{
    p.Grava(QStringLiteral("Enabled"), enabled_, false);
    p.Grava(QStringLiteral("ToolTipText"), toolTipText_, QString());
    p.Grava(QStringLiteral("WhatsThisHelpID"), whatsThisHelpID_, 0);
    p.Grava(QStringLiteral("MenusMax"), menusMax_, 1);
    p.Grava(QStringLiteral("MenuCur"), menuCur_, 1);
    p.Grava(QStringLiteral("MenuStartup"), menuStartup_, 1);
    p.Grava(QStringLiteral("MenuItemIcon0"), menuItemIcon0_, menuItemIcon0_);
    p.Grava(QStringLiteral("MousePointer"), static_cast<int>(mousePointer_), 0);
    p.Grava(QStringLiteral("AutoRedraw"), autoRedraw_, false);
    p.Grava(QStringLiteral("ClipControls"), clipControls_, false);
    p.Grava(QStringLiteral("CorFundo"), Lystra::CorFundo(), CorFundoPadrao);
    p.Grava(QStringLiteral("CorLegenda"), Lystra::CorLegenda(), CorLegendaPadrao);

    for (int m = 1; m <= menusMax_; ++m) {
        const VMenu* grupo = menus_.Item(m);
        if (!grupo)
            continue;
        // Read from the groups themselves, so saving does not move the current group or item.
        // "Menu1" differs from "Menu" and is kept, while an item count of 1 is left out and reads
        // back as 1.
        p.Grava(Chave("MenuCaption", m), grupo->Caption, QStringLiteral("Menu"));
        p.Grava(Chave("MenuItemsMax", m), grupo->MenuItemCount(), 1);
        for (int i = 1; i <= grupo->MenuItemCount(); ++i) {
            const MenuItem* item = grupo->MenuItemItem(i);
            // An item that shows the default picture reads back as it without a stored picture.
            if (hasParentHost_)
                p.Grava(Chave("MenuItemIcon", m, i), item->Button, menuItemIcon0_);
            else
                p.Grava(Chave("MenuItemPictureURL", m, i), item->PictureURL, QString());
            p.Grava(Chave("MenuItemCaption", m, i), item->Caption, QStringLiteral("Item"));
            p.Grava(Chave("MenuItemKey", m, i), item->Key, QString());
            p.Grava(Chave("MenuItemTag", m, i), item->Tag, QString());
        }
    }
}

bool VerticalMenu::CarregaArquivo(const QString& caminho)
{
    Propriedades p;
    // The file is read into a separate store first, so an unreadable one leaves the menu as it
    // was.
    if (!p.AbreArquivo(caminho))
        return false;
    ReadProperties(p);
    return true;
}

bool VerticalMenu::SalvaArquivo(const QString& caminho)
{
    Propriedades p;
    WriteProperties(p);
    return p.SalvaArquivo(caminho);
}

int VerticalMenu::DownloadsPendentes() const
{
    int n = 0;
    // A reply deleted elsewhere leaves a null pointer in the list, which is not counted.
    for (const auto& leitura : leituras_)
        if (leitura)
            ++n;
    return n;
}

void VerticalMenu::IniciaLeitura(const QString& endereco)
{
    if (endereco.trimmed().isEmpty())
        return;
    // A relative path is taken from the current directory and treated as a local file even if no
    // such file exists.
    const QUrl url = QUrl::fromUserInput(endereco, QDir::currentPath(), QUrl::AssumeLocalFile);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || !(esquema == "file" || esquema == "http" || esquema == "https" || esquema == "qrc"))
        return;
    if (!rede_)
        rede_ = new QNetworkAccessManager(this);
    QNetworkRequest pedido(url);
    // The request is given up after 30 seconds without any data moving, not after 30 seconds in
    // all.
    pedido.setTransferTimeout(30000);
    // Remembered now, because another group or item may be current when the reply ends.
    const int grupo = menuCur_;
    const int item = menuItemCur_;
    QNetworkReply* resposta = rede_->get(pedido);
    leituras_.append(resposta);
    connect(resposta, &QNetworkReply::finished, this, [this, resposta, grupo, item] {
        // Done before any of the returns below, so a failed download does not count as pending.
        // The reply is deleted later because it is still sending this signal.
        leituras_.removeAll(resposta);
        resposta->deleteLater();
        if (resposta->error() != QNetworkReply::NoError)
            return;
        // Only HTTP replies carry a status; for a local file it is not valid and the test is
        // passed over. A 404 stops here, and the item keeps its picture.
        const QVariant estado = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (estado.isValid() && (estado.toInt() < 200 || estado.toInt() > 299))
            return;
        QImage imagem;
        if (!imagem.loadFromData(resposta->readAll()))
            return;
        LeituraConcluida(grupo, item, imagem);
    });
}

void VerticalMenu::LeituraConcluida(int grupo, int item, const QImage& imagem)
{
    // setMenuItemIcon works on the current item, so the numbers are lent to the downloaded one and
    // then put back. It also sends PropertyChanged; with this flag set, a slot that calls
    // setMenuCur or setMenuItemCur has no effect.
    inAsyncRead_ = true;
    const int menuCur = menuCur_;
    const int menuItemCur = menuItemCur_;
    menuCur_ = grupo;
    menuItemCur_ = item;
    setMenuItemIcon(imagem);
    menuCur_ = menuCur;
    menuItemCur_ = menuItemCur;
    inAsyncRead_ = false;
}

}  // namespace Lystra
