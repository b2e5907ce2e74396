#pragma once
// The vertical menu: a strip of up to ten groups, each a full-width button
// with a caption, and under the button of the open group that group's items
// (up to ten), each a 32 x 32 picture with a caption. A left press and a
// left release over the same item raise MenuItemClick(group, item); the host
// decides what the item does.
//
// A new control is empty: call InitProperties() for the defaults of a newly
// placed control, or ReadProperties()/CarregaArquivo() to rebuild a stored
// one. Pictures are stored inline when the control has a parent widget (the
// window that hosts it), else as addresses that are downloaded on load.

#include "menuctl/Menus.h"
#include "menuctl/Propriedades.h"

#include <QPointer>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;

namespace Lystra {

class LYSTRA_EXPORTA VerticalMenu : public QWidget {
    Q_OBJECT

public:
    explicit VerticalMenu(QWidget* parent = nullptr);
    ~VerticalMenu() override;

    // Public properties. The current group is MenuCur, the current item
    // MenuItemCur of that group; the item properties address that item.
    int MenusMax() const { return menusMax_; }
    void setMenusMax(int n);
    int MenuCur() const { return menuCur_; }
    void setMenuCur(int n);
    int MenuStartup() const { return menuStartup_; }
    void setMenuStartup(int n);
    QString MenuCaption() const { return menuCaption_; }
    void setMenuCaption(const QString& s);
    QString MenuItemCaption() const;
    void setMenuItemCaption(const QString& s);
    QImage MenuItemIcon() const;
    void setMenuItemIcon(const QImage& imagem);
    QString MenuItemPictureURL() const;
    void setMenuItemPictureURL(const QString& endereco);
    QString MenuItemKey() const;
    void setMenuItemKey(const QString& s);
    QString MenuItemTag() const;
    void setMenuItemTag(const QString& s);
    int MenuItemsMax() const { return menuItemsMax_; }
    void setMenuItemsMax(int n);
    int MenuItemCur() const { return menuItemCur_; }
    void setMenuItemCur(int n);
    void SetupCache();
    int WhatsThisHelpID() const { return whatsThisHelpID_; }
    void setWhatsThisHelpID(int n);
    QString ToolTipText() const { return toolTipText_; }
    void setToolTipText(const QString& s);
    void Refresh();
    short MousePointer() const { return mousePointer_; }
    void setMousePointer(short n);
    // Stored and saved only: does not enable or disable the widget.
    bool Enabled() const { return enabled_; }
    void setEnabledGuardado(bool b);
    bool ClipControls() const { return clipControls_; }
    void setClipControls(bool b);
    bool AutoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool b);
    // Process-wide colours (Windows numbers): shared by every menu.
    int CorFundo() const;
    void setCorFundo(int cor);
    int CorLegenda() const;
    void setCorLegenda(int cor);
    void ShowAboutBox();

    // Persistence.
    void InitProperties();
    void ReadProperties(const Propriedades& store);
    void WriteProperties(Propriedades& store);
    // Rebuilds the control from a saved file (also ":/..." resources); false when unreadable.
    bool CarregaArquivo(const QString& caminho);
    bool SalvaArquivo(const QString& caminho);

    // State, for the host and the tests.
    bool Loading() const { return loading_; }
    bool InAsyncRead() const { return inAsyncRead_; }
    bool HasParentHost() const { return hasParentHost_; }
    QImage MenuItemIcon0() const { return menuItemIcon0_; }
    Menus& Grupos() { return menus_; }
    const Superficie& picMenu() const { return picMenu_; }
    const Superficie& picCache() const { return picCache_; }
    int DownloadsPendentes() const;

    // What the mouse does on the visible surface (the widget's events call these).
    void picMenu_MouseDown(Qt::MouseButton botao, double x, double y);
    void picMenu_MouseMove(Qt::MouseButtons botoes, double x, double y);
    void picMenu_MouseUp(Qt::MouseButton botao, double x, double y);
    void picMenu_DblClick(double x, double y);
    void UserControl_Resize();

    QSize sizeHint() const override { return {113, 505}; }

signals:
    void MenuItemClick(int MenuNumber, int MenuItem);
    // A public property was set (a designing host must save).
    void PropertyChanged(const QString& nome);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void changeEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    MenuItem* ItemAtual() const;
    bool HostHasParent() const { return parentWidget() != nullptr; }
    void LoadDefaultIcon();
    void DrawButtonFace();
    void PreparaSuperficies(int corFundo);
    void Esvazia();
    void IniciaLeitura(const QString& endereco);
    void LeituraConcluida(int grupo, int item, const QImage& imagem);

    Menus menus_;
    Superficie picMenu_, picCache_;
    QImage imgUp_, imgDown_;
    int menusMax_ = 0;
    int menuCur_ = 0;
    int menuStartup_ = 0;
    int menuItemsMax_ = 0;
    int menuItemCur_ = 0;
    QString menuCaption_;
    mutable QString menuItemCaption_;
    QImage menuItemIcon0_;
    QString toolTipText_;
    int whatsThisHelpID_ = 0;
    short mousePointer_ = 0;
    bool enabled_ = false, autoRedraw_ = false, clipControls_ = false;
    bool loading_ = false, inAsyncRead_ = false, hasParentHost_ = false;
    QNetworkAccessManager* rede_ = nullptr;
    QList<QPointer<QNetworkReply>> leituras_;
};

}  // namespace Lystra
