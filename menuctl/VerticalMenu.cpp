// The vertical menu widget: its properties, surfaces and mouse.
#include "menuctl/VerticalMenu.h"

#include "menuctl/dlgAbout.h"

#include <QMouseEvent>
#include <QNetworkReply>
#include <QPainter>

namespace Lystra {

namespace {
const QString MensagemMenusMax = QStringLiteral("Menus Maximo é de 0 ao 10");
const QString MensagemItemsMax = QStringLiteral("MenuItemsMax must be between 0 and 10");
const QString MensagemItemCur = QStringLiteral("The current item must be between 0 and MenuItemsMax");
}  // namespace

VerticalMenu::VerticalMenu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Lystra"));
    setMouseTracking(true);
    // The widget promises to paint all its pixels itself; paintEvent keeps that promise.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont fonte = font();
    fonte.setPointSizeF(8);
    setFont(fonte);
    picMenu_.Font = fonte;
    picCache_.Font = fonte;
    imgUp_ = ImagemSetaCima();
    imgDown_ = ImagemSetaBaixo();
    menus_.Menu = &picMenu_;
    menus_.Cache = &picCache_;
    menus_.ButtonHeight = 18;
    // An animation step must be seen before the next one is drawn, so this repaints at once
    // instead of queuing an update.
    picMenu_.Mostra = [this] {
        if (isVisible())
            repaint();
    };
    // Comes last because it sizes and paints both surfaces with the fonts, pointers and button
    // height set above.
    UserControl_Resize();
}

// Ends the pending downloads while the members still exist, since the finished handler uses them.
// An aborted reply carries an error, so that handler returns before it touches an item.
VerticalMenu::~VerticalMenu()
{
    const auto leituras = leituras_;  // an abort finishes the reply at once
    leituras_.clear();
    for (const auto& leitura : leituras)
        if (leitura)
            leitura->abort();
}

// The result may be null, when the current numbers name no group or no item; the item properties
// test for it before use.
MenuItem* VerticalMenu::ItemAtual() const
{
    const VMenu* grupo = menus_.Item(menuCur_);
    return grupo ? grupo->MenuItemItem(menuItemCur_) : nullptr;
}

// --- properties --------------------------------------------------------

void VerticalMenu::setMenusMax(int n)
{
    // Outside 0 to 10 the message is shown and nothing changes, nor is PropertyChanged sent.
    if (n < 0 || n > 10) {
        MostraAviso(MensagemMenusMax);
        return;
    }
    if (n > menusMax_) {
        // setMenuCaption writes to the current group, so menuCur_ follows each new group and is
        // put back afterwards. Going from 1 to 3 adds groups 2 and 3, named "Menu2" and "Menu3",
        // each with one item.
        const int anterior = menuCur_;
        for (int m = menusMax_ + 1; m <= n; ++m) {
            VMenu* grupo = menus_.Add(QString(), m, &picMenu_);
            menuCur_ = m;
            setMenuCaption(QStringLiteral("Menu") + QString::number(m));
            if (grupo) {
                grupo->UpBitmap(imgUp_);
                grupo->DownBitmap(imgDown_);
                // Must be set before AddMenuItem, which hands this pointer on to the new item.
                grupo->ImageCache = &picCache_;
                grupo->AddMenuItem(QStringLiteral("Item"), 1, menuItemIcon0_);
            }
        }
        menuCur_ = anterior;
    } else if (n < menusMax_) {
        // Deletes from the last group down, so the numbers still to be deleted stay valid. If the
        // current group is among them, the last remaining one becomes current: going from 5 to 3
        // with group 5 open ends on group 3.
        for (int m = menusMax_; m >= n + 1; --m) {
            menus_.Delete(m);
            if (n < menuCur_)
                setMenuCur(n);
        }
    }
    menusMax_ = n;
    menus_.NumberOfMenusChanged = true;
    // The cache is rebuilt before the paint because the place of each picture in it depends on the
    // items of all groups.
    SetupCache();
    Refresh();
    emit PropertyChanged(QStringLiteral("MenusMax"));
}

void VerticalMenu::setMenuItemsMax(int n)
{
    if (n < 0 || n > 10) {
        MostraAviso(MensagemItemsMax);
        return;
    }
    // Only the current group is changed. The current item moves along with the new items so that
    // setMenuItemCaption reaches each of them: going from 1 to 3 names them "Item2" and "Item3".
    const int anterior = menuItemCur_;
    VMenu* grupo = menus_.Item(menuCur_);
    if (n > menuItemsMax_) {
        for (int i = menuItemsMax_ + 1; i <= n; ++i) {
            if (grupo)
                grupo->AddMenuItem(QStringLiteral("Item"), i, menuItemIcon0_);
            menuItemCur_ = i;
            setMenuItemCaption(QStringLiteral("Item") + QString::number(i));
        }
    } else if (n < menuItemsMax_) {
        for (int i = menuItemsMax_; i >= n + 1; --i)
            if (grupo)
                grupo->DeleteMenuItem(i);
    }
    // Keeps the current item inside the new range: item 5 becomes 3 when n is 3, and 0 when n is
    // 0.
    menuItemCur_ = qMin(anterior, n);
    menuItemsMax_ = n;
    menus_.NumberOfMenusChanged = true;  // items that went away must not stay on the surface
    SetupCache();
    Refresh();
    emit PropertyChanged(QStringLiteral("MenuItemsMax"));
}

void VerticalMenu::setMenuCur(int n)
{
    // While a downloaded picture is being stored, the current numbers are on loan to
    // LeituraConcluida, which puts them back; a change made now would be lost.
    if (inAsyncRead_)
        return;
    menuCur_ = n;
    menuItemCur_ = 1;
    menus_.MenuCur = n;
    // menuItemsMax_ mirrors the item count of the current group, and setMenuItemsMax works out its
    // additions and deletions from it. Setting the caption again copies it to menuCaption_ and
    // also refreshes the menu.
    if (const VMenu* grupo = menus_.Item(n)) {
        menuItemsMax_ = grupo->MenuItemCount();
        setMenuCaption(grupo->Caption);
    }
    emit PropertyChanged(QStringLiteral("MenuCur"));
}

void VerticalMenu::setMenuItemCur(int n)
{
    if (inAsyncRead_)
        return;
    // With 3 items, 0 to 3 are accepted; 4 shows the message and leaves the current item as it
    // was.
    if (n < 0 || n > menuItemsMax_) {
        MostraAviso(MensagemItemCur);
        return;
    }
    menuItemCur_ = n;
    emit PropertyChanged(QStringLiteral("MenuItemCur"));
}

void VerticalMenu::setMenuStartup(int n)
{
    menuStartup_ = n;
    emit PropertyChanged(QStringLiteral("MenuStartup"));
}

// The caption goes to the group that menuCur_ names, so a caller that means another group has to
// change menuCur_ first.
void VerticalMenu::setMenuCaption(const QString& s)
{
    menuCaption_ = s;
    menus_.SetCaption(menuCur_, s);
    Refresh();
    emit PropertyChanged(QStringLiteral("MenuCaption"));
}

QString VerticalMenu::MenuItemCaption() const
{
    const MenuItem* item = ItemAtual();
    if (!item)
        return QString();
    // Brings the remembered caption up to date from the item; the field is mutable so that this
    // const reader may do so.
    menuItemCaption_ = item->Caption;
    return menuItemCaption_;
}

void VerticalMenu::setMenuItemCaption(const QString& s)
{
    if (MenuItem* item = ItemAtual())
        item->Caption = s;
    menuItemCaption_ = s;
    // A load sets many captions; painting waits for the single Refresh at its end.
    if (!loading_) {
        picMenu_.Cls();
        Refresh();
    }
    emit PropertyChanged(QStringLiteral("MenuItemCaption"));
}

QImage VerticalMenu::MenuItemIcon() const
{
    const MenuItem* item = ItemAtual();
    return item ? item->Button : QImage();
}

void VerticalMenu::setMenuItemIcon(const QImage& imagem)
{
    if (MenuItem* item = ItemAtual())
        item->Button = imagem;
    if (!loading_) {
        // The cache holds its own copy of each picture, so it has to be built again before the new
        // one can show.
        SetupCache();
        Refresh();
    }
    emit PropertyChanged(QStringLiteral("MenuItemIcon"));
}

QString VerticalMenu::MenuItemPictureURL() const
{
    const MenuItem* item = ItemAtual();
    return item ? item->PictureURL : QString();
}

void VerticalMenu::setMenuItemPictureURL(const QString& endereco)
{
    if (MenuItem* item = ItemAtual()) {
        item->PictureURL = endereco;
        // Returns before the picture has arrived. The item keeps its present icon until the
        // download ends well, and for good if it fails.
        IniciaLeitura(endereco);
    }
    emit PropertyChanged(QStringLiteral("MenuItemPictureURL"));
}

QString VerticalMenu::MenuItemKey() const
{
    const MenuItem* item = ItemAtual();
    return item ? item->Key : QString();
}

void VerticalMenu::setMenuItemKey(const QString& s)
{
    if (MenuItem* item = ItemAtual())
        item->Key = s;
    emit PropertyChanged(QStringLiteral("MenuItemKey"));
}

QString VerticalMenu::MenuItemTag() const
{
    const MenuItem* item = ItemAtual();
    return item ? item->Tag : QString();
}

void VerticalMenu::setMenuItemTag(const QString& s)
{
    if (MenuItem* item = ItemAtual())
        item->Tag = s;
    emit PropertyChanged(QStringLiteral("MenuItemTag"));
}

void VerticalMenu::setWhatsThisHelpID(int n)
{
    whatsThisHelpID_ = n;
    emit PropertyChanged(QStringLiteral("WhatsThisHelpID"));
}

void VerticalMenu::setToolTipText(const QString& s)
{
    toolTipText_ = s;
    emit PropertyChanged(QStringLiteral("ToolTipText"));
}

void VerticalMenu::setMousePointer(short n)
{
    mousePointer_ = n;
    emit PropertyChanged(QStringLiteral("MousePointer"));
}

void VerticalMenu::setEnabledGuardado(bool b)
{
    enabled_ = b;
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void VerticalMenu::setClipControls(bool b)
{
    clipControls_ = b;
    emit PropertyChanged(QStringLiteral("ClipControls"));
}

void VerticalMenu::setAutoRedraw(bool b)
{
    autoRedraw_ = b;
    emit PropertyChanged(QStringLiteral("AutoRedraw"));
}

int VerticalMenu::CorFundo() const { return Lystra::CorFundo(); }

void VerticalMenu::setCorFundo(int cor)
{
    DefineCorFundo(cor);
    emit PropertyChanged(QStringLiteral("CorFundo"));
}

int VerticalMenu::CorLegenda() const { return Lystra::CorLegenda(); }

void VerticalMenu::setCorLegenda(int cor)
{
    // Does not touch this widget's own surfaces or ask for a repaint; the value is shared by the
    // whole process.
    DefineCorLegenda(cor);
    emit PropertyChanged(QStringLiteral("CorLegenda"));
}

void VerticalMenu::ShowAboutBox()
{
    dlgAbout caixa(this);
    caixa.exec();
}

// --- drawing -------------------------------------------------------------

void VerticalMenu::DrawButtonFace()
{
    if (picCache_.Vazia())
        return;
    // The button face takes rows 0 to 17 of the cache, above the item pictures, which start at row
    // 68.
    const Retangulo face{0, 0, picCache_.ScaleWidth(), 18};
    picCache_.PreencheRetangulo(face, 0xF0F0F0);
    picCache_.DesenhaBorda(face, Borda::Elevada);
}

// Lays the cache out as 68 rows and then one band of 32 rows per item, counted through all groups.
// With groups of 1 and 2 items the height is 68 + 32 * 3 = 164, and the first item of group 2 has
// k = 1, so its picture starts at row 100.
void VerticalMenu::SetupCache()
{
    picCache_.Redimensiona(picMenu_.ScaleWidth(), 68 + 32 * menus_.TotalMenuItems());
    // Redimensiona keeps old pixels, so they are cleared before the pictures are drawn.
    picCache_.Cls();
    DrawButtonFace();
    int k = 0;
    for (int m = 1; m <= menus_.Count(); ++m) {
        const VMenu* grupo = menus_.Item(m);
        for (int i = 1; i <= grupo->MenuItemCount(); ++i, ++k)
            picCache_.DesenhaImagem(grupo->MenuItemItem(i)->Button, 0, 68 + 32 * k, 32, 32);
    }
}

void VerticalMenu::Refresh()
{
    // During a load the groups are only partly built; the loading method calls Refresh again once
    // loading_ is false.
    if (loading_)
        return;
    if (picMenu_.Visible)
        menus_.Paint();
    update();
}

void VerticalMenu::PreparaSuperficies(int corFundo)
{
    // Both colours are set first, because Cls below fills the cache with its BackColor.
    picMenu_.BackColor = corFundo;
    picCache_.BackColor = corFundo;
    picCache_.Redimensiona(qMax(width(), picMenu_.ScaleWidth()), 69);
    picCache_.Cls();
    DrawButtonFace();
}

void VerticalMenu::UserControl_Resize()
{
    // The visible surface goes first, since the cache takes its width from it.
    picMenu_.Redimensiona(width(), height());
    picCache_.Redimensiona(picMenu_.ScaleWidth(), 69);
    DrawButtonFace();
    // The cache lost its pictures with the new size: build it again before the
    // next paint; the surface is cleared at that paint.
    SetupCache();
    menus_.NumberOfMenusChanged = true;
    Refresh();
}

void VerticalMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Qt does not erase behind an opaque widget, so the part a surface of another size might leave
    // bare is filled here.
    if (picMenu_.Imagem.size() != size())
        p.fillRect(rect(), CorWindows(picMenu_.BackColor));
    p.drawImage(0, 0, picMenu_.Imagem);
}

void VerticalMenu::resizeEvent(QResizeEvent*)
{
    UserControl_Resize();
}

void VerticalMenu::showEvent(QShowEvent*)
{
    // Catches a size that the surfaces have not yet followed when the widget is shown.
    if (picMenu_.Imagem.size() != size())
        UserControl_Resize();
}

void VerticalMenu::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange) {
        // The surfaces measure and draw text with their own Font, so a new widget font has to be
        // copied to both.
        picMenu_.Font = font();
        picCache_.Font = font();
    }
    QWidget::changeEvent(e);
}

// --- mouse ---------------------------------------------------------------

void VerticalMenu::picMenu_MouseDown(Qt::MouseButton botao, double x, double y)
{
    if (botao != Qt::LeftButton)
        return;
    int tipo = 0;
    // The first argument is the mouse action: -1 press, 0 move, 1 release. MouseProcess reports
    // through tipo what was hit; kind 1 with a number above 0 makes that group the current one.
    const int n = menus_.MouseProcess(-1, qRound(x), qRound(y), tipo);
    update();
    if (tipo == 1 && n > 0)
        setMenuCur(n);
}

void VerticalMenu::picMenu_MouseMove(Qt::MouseButtons, double x, double y)
{
    // With mouse tracking on, this also runs while no button is held.
    int tipo = 0;
    menus_.MouseProcess(0, qRound(x), qRound(y), tipo);
    update();
}

void VerticalMenu::picMenu_MouseUp(Qt::MouseButton botao, double x, double y)
{
    if (botao != Qt::LeftButton)
        return;
    int tipo = 0;
    const int n = menus_.MouseProcess(1, qRound(x), qRound(y), tipo);
    update();
    // Kind 2 is a click on item n. The signal is sent after the surface has been brought up to
    // date, and the last move reports the pointer at (0, 0), whatever its real place.
    if (tipo == 2 && n > 0) {
        QPointer<VerticalMenu> vivo(this);
        picMenu_MouseMove(botao, x, y);
        emit MenuItemClick(menuCur_, n);
        if (vivo)  // the host may have closed the window that holds the menu
            picMenu_MouseMove(Qt::NoButton, 0, 0);
    }
}

void VerticalMenu::picMenu_DblClick(double x, double y)
{
    // Qt sends a double click in place of the second press. Without this the second release would
    // have no press before it, and a quick second click would be lost.
    picMenu_MouseDown(Qt::LeftButton, x, y);
}

void VerticalMenu::mousePressEvent(QMouseEvent* e)
{
    picMenu_MouseDown(e->button(), e->position().x(), e->position().y());
}

void VerticalMenu::mouseMoveEvent(QMouseEvent* e)
{
    picMenu_MouseMove(e->buttons(), e->position().x(), e->position().y());
}

void VerticalMenu::mouseReleaseEvent(QMouseEvent* e)
{
    picMenu_MouseUp(e->button(), e->position().x(), e->position().y());
}

void VerticalMenu::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double click also counts as a press.
    if (e->button() == Qt::LeftButton) {
        // Mapped from the screen position, so the point fits where the widget is now.
        const QPointF ponto = mapFromGlobal(e->globalPosition());
        picMenu_DblClick(ponto.x(), ponto.y());
    }
}

}  // namespace Lystra
