#pragma once
// The designer's editor of a vertical menu: the three property pages
// (groups, the current group and its items, the current item) in one dialog.
// Numbers are written from the boxes' text, so the control's setters and
// their range messages apply; every other failure is ignored.

#include "menuctl/Global.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QLineEdit;
class QTabWidget;

namespace Lystra {

class VerticalMenu;

class LYSTRA_EXPORTA PaginasPropriedades : public QDialog {
    Q_OBJECT
public:
    enum Pagina { Menues = 0, MenuObjects = 1, MenuItemObjects = 2 };

    explicit PaginasPropriedades(VerticalMenu* menu, QWidget* parent = nullptr);

    // Fills the boxes of every page from the control.
    void SelectionChanged();
    // Writes the pages whose boxes changed, in page order.
    void ApplyChanges();
    bool Changed(Pagina pagina) const { return changed_[pagina]; }
    void cmdBrowse_Click();
    QImage Imagem() const { return imagem_; }

private:
    QWidget* CriaPagina(Pagina pagina, const QString& titulo);
    QLineEdit* CriaCaixa(QWidget* pagina, Pagina indice, const QString& nome, const QString& rotulo,
                         int linha);
    void Preenche(Pagina pagina);
    void MostraImagem();

    VerticalMenu* menu_;
    QTabWidget* abas_ = nullptr;
    QLineEdit *txtMenuCur_ = nullptr, *txtMenusMax_ = nullptr, *txtMenuStartup_ = nullptr;
    QLineEdit *txtMenuCaption_ = nullptr, *txtMenuItemCur_ = nullptr, *txtMenuItemsMax_ = nullptr;
    QLineEdit *txtMenuItemCaption_ = nullptr, *txtMenuItemKey_ = nullptr, *txtMenuItemTag_ = nullptr;
    QLabel* imgPicture_ = nullptr;
    QImage imagem_;
    bool changed_[3] = {false, false, false};
    bool preenchendo_ = false;
};

}  // namespace Lystra
