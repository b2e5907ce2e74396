// Property pages of the vertical menu.
#include "menuctl/PaginasPropriedades.h"

#include "menuctl/VerticalMenu.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Lystra {

namespace {
// A number from a box; a text that is not one is ignored.
template <typename Setter>
void AplicaNumero(const QLineEdit* caixa, Setter setter)
{
    bool ok = false;
    // Surrounding blanks are accepted. An empty box, "abc" or a number too large for an int leaves
    // ok false, and the control keeps its value.
    const int n = caixa->text().trimmed().toInt(&ok);
    if (ok)
        setter(n);
}
}  // namespace

// Builds the three pages, then wires the buttons and fills the boxes from the control. From there
// on edits stay in the dialog, marked page by page in changed_, until ApplyChanges writes them.
// The menu is borrowed and must outlive the dialog; with a null one the boxes stay empty and
// applying does nothing.
PaginasPropriedades::PaginasPropriedades(VerticalMenu* menu, QWidget* parent)
    : QDialog(parent), menu_(menu)
{
    setObjectName(QStringLiteral("PaginasPropriedades"));
    setWindowTitle(QStringLiteral("Lystra"));
    abas_ = new QTabWidget(this);

    QWidget* p1 = CriaPagina(Menues, QStringLiteral("Menues"));
    txtMenuCur_ = CriaCaixa(p1, Menues, QStringLiteral("txtMenuCur"), QStringLiteral("MenuCur:"), 0);
    txtMenusMax_ = CriaCaixa(p1, Menues, QStringLiteral("txtMenusMax"), QStringLiteral("MenusMax:"), 1);
    txtMenuStartup_ = CriaCaixa(p1, Menues, QStringLiteral("txtMenuStartup"), QStringLiteral("MenuStartup:"), 2);

    QWidget* p2 = CriaPagina(MenuObjects, QStringLiteral("MenuObjects"));
    txtMenuCaption_ = CriaCaixa(p2, MenuObjects, QStringLiteral("txtMenuCaption"), QStringLiteral("MenuCaption:"), 0);
    txtMenuItemCur_ = CriaCaixa(p2, MenuObjects, QStringLiteral("txtMenuItemCur"), QStringLiteral("MenuItemCur:"), 1);
    txtMenuItemsMax_ = CriaCaixa(p2, MenuObjects, QStringLiteral("txtMenuItemsMax"), QStringLiteral("MenuItemsMax:"), 2);

    QWidget* p3 = CriaPagina(MenuItemObjects, QStringLiteral("MenuItemObjects"));
    txtMenuItemCaption_ = CriaCaixa(p3, MenuItemObjects, QStringLiteral("txtMenuItemCaption"), QStringLiteral("MenuItemCaption:"), 0);
    txtMenuItemKey_ = CriaCaixa(p3, MenuItemObjects, QStringLiteral("txtMenuItemKey"), QStringLiteral("MenuItemKey:"), 1);
    txtMenuItemTag_ = CriaCaixa(p3, MenuItemObjects, QStringLiteral("txtMenuItemTag"), QStringLiteral("MenuItemTag:"), 2);
    // The cast relies on CriaPagina having given the page a QGridLayout. The boxes use rows 0 to
    // 2, so the picture and its button go in rows 3 and 4.
    auto* grade = static_cast<QGridLayout*>(p3->layout());
    grade->addWidget(new QLabel(QStringLiteral("MenuItemPicture:"), p3), 3, 0);
    imgPicture_ = new QLabel(p3);
    imgPicture_->setObjectName(QStringLiteral("imgPicture"));
    imgPicture_->setFixedSize(32, 32);
    grade->addWidget(imgPicture_, 3, 1, Qt::AlignLeft);
    auto* procura = new QPushButton(QStringLiteral("Browse..."), p3);
    procura->setObjectName(QStringLiteral("cmdBrowse"));
    connect(procura, &QPushButton::clicked, this, &PaginasPropriedades::cmdBrowse_Click);
    grade->addWidget(procura, 4, 1, Qt::AlignLeft);

    auto* botoes = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    connect(botoes, &QDialogButtonBox::accepted, this, [this] {
        ApplyChanges();
        accept();
    });
    // Cancel drops the edits still in the boxes; what Apply has already written stays in the
    // control.
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(botoes->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            &PaginasPropriedades::ApplyChanges);
    // A page shown again reads the control, unless it holds changes not yet applied.
    connect(abas_, &QTabWidget::currentChanged, this, [this](int i) {
        // Connected after the pages are built, since adding the first tab already emits
        // currentChanged, at a time when the boxes do not exist. The tab index is used as a
        // Pagina, so pages must be created in the order of the enum.
        if (i >= 0 && i < 3 && !changed_[i])
            Preenche(static_cast<Pagina>(i));
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(abas_);
    layout->addWidget(botoes);
    SelectionChanged();
}

QWidget* PaginasPropriedades::CriaPagina(Pagina, const QString& titulo)
{
    auto* pagina = new QWidget(abas_);
    pagina->setObjectName(titulo);
    pagina->setMinimumSize(395, 233);
    auto* grade = new QGridLayout(pagina);
    grade->setColumnStretch(1, 1);
    // The empty row 5 takes the spare height and keeps the boxes together at the top.
    grade->setRowStretch(5, 1);
    abas_->addTab(pagina, titulo);
    return pagina;
}

QLineEdit* PaginasPropriedades::CriaCaixa(QWidget* pagina, Pagina indice, const QString& nome,
                                          const QString& rotulo, int linha)
{
    auto* grade = static_cast<QGridLayout*>(pagina->layout());
    auto* caixa = new QLineEdit(pagina);
    caixa->setObjectName(nome);
    auto* legenda = new QLabel(rotulo, pagina);
    legenda->setBuddy(caixa);
    grade->addWidget(legenda, linha, 0);
    grade->addWidget(caixa, linha, 1);
    // setText emits textChanged as well; preenchendo_ keeps the filling of a box from counting as
    // an edit by the user.
    connect(caixa, &QLineEdit::textChanged, this, [this, indice] {
        if (!preenchendo_)
            changed_[indice] = true;
    });
    return caixa;
}

// Loads one page from the control and clears its mark, so edits not yet applied on that page are
// lost. Callers that want to keep them test changed_ first, as the tab handler does.
void PaginasPropriedades::Preenche(Pagina pagina)
{
    if (!menu_)
        return;
    preenchendo_ = true;
    switch (pagina) {
    case Menues:
        txtMenuStartup_->setText(QString::number(menu_->MenuStartup()));
        txtMenusMax_->setText(QString::number(menu_->MenusMax()));
        txtMenuCur_->setText(QString::number(menu_->MenuCur()));
        break;
    case MenuObjects:
        txtMenuItemsMax_->setText(QString::number(menu_->MenuItemsMax()));
        txtMenuItemCur_->setText(QString::number(menu_->MenuItemCur()));
        txtMenuCaption_->setText(menu_->MenuCaption());
        break;
    case MenuItemObjects:
        txtMenuItemCaption_->setText(menu_->MenuItemCaption());
        // The picture is kept here at its own size, because ApplyChanges writes imagem_ back and
        // not the scaled preview.
        imagem_ = menu_->MenuItemIcon();
        MostraImagem();
        txtMenuItemKey_->setText(menu_->MenuItemKey());
        txtMenuItemTag_->setText(menu_->MenuItemTag());
        break;
    }
    changed_[pagina] = false;
    preenchendo_ = false;
}

void PaginasPropriedades::SelectionChanged()
{
    Preenche(Menues);
    Preenche(MenuObjects);
    Preenche(MenuItemObjects);
}

// Writes the marked pages from the outermost choice inwards: the group chosen on the first page is
// current before the second page writes its caption, and the item chosen there before the third
// writes its texts. An unmarked page is skipped, so moving from item 1 to item 2 does not copy the
// old item's texts onto the new one.
void PaginasPropriedades::ApplyChanges()
{
    if (!menu_)
        return;
    if (changed_[Menues]) {
        AplicaNumero(txtMenuStartup_, [this](int n) { menu_->setMenuStartup(n); });
        // The count goes before the current group, so a larger MenusMax and a MenuCur within it
        // can be typed together.
        AplicaNumero(txtMenusMax_, [this](int n) { menu_->setMenusMax(n); });
        AplicaNumero(txtMenuCur_, [this](int n) { menu_->setMenuCur(n); });
    }
    if (changed_[MenuObjects]) {
        AplicaNumero(txtMenuItemsMax_, [this](int n) { menu_->setMenuItemsMax(n); });
        AplicaNumero(txtMenuItemCur_, [this](int n) { menu_->setMenuItemCur(n); });
        menu_->setMenuCaption(txtMenuCaption_->text());
    }
    if (changed_[MenuItemObjects]) {
        menu_->setMenuItemCaption(txtMenuItemCaption_->text());
        menu_->setMenuItemIcon(imagem_);
        menu_->setMenuItemKey(txtMenuItemKey_->text());
        menu_->setMenuItemTag(txtMenuItemTag_->text());
    }
    // Reading everything back shows what the control really holds, for instance the old number
    // where a box had "abc", and clears the marks.
    SelectionChanged();
}

void PaginasPropriedades::cmdBrowse_Click()
{
    // An unset hook, a cancelled dialog and a file that cannot be loaded each leave the picture
    // and the mark as they were.
    if (!EscolheArquivo())
        return;
    const QString arquivo =
        EscolheArquivo()(QStringLiteral("Open Picture (bmp)"), QStringLiteral("IconFiles(*.ico;*.jpg) (*.ico *.jpg)"));
    if (arquivo.isEmpty())
        return;
    QImage imagem;
    if (!imagem.load(arquivo))
        return;
    imagem_ = imagem;
    MostraImagem();
    // Marked by hand, because a picture has no text box whose signal would do it.
    changed_[MenuItemObjects] = true;
}

// Stretches the preview to 32 x 32 whatever the proportions; a null picture empties the label.
void PaginasPropriedades::MostraImagem()
{
    imgPicture_->setPixmap(imagem_.isNull()
                               ? QPixmap()
                               : QPixmap::fromImage(imagem_.scaled(32, 32, Qt::IgnoreAspectRatio,
                                                                   Qt::SmoothTransformation)));
}

}  // namespace Lystra
