#pragma once
// What the vertical menu's tests share: a control of a given size, the
// recorded range messages and the item geometry as the control computes it.

#include "menuctl/VerticalMenu.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include "menuctl/EspacoNomes.h"

namespace Lystra {

// Readable texts in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Records the range messages in place of the message box.
class AvisosGravados {
public:
    AvisosGravados()
    {
        anterior_ = Lystra::Aviso();
        Lystra::Aviso() = [this](const QString& t) { textos << t; };
    }
    ~AvisosGravados() { Lystra::Aviso() = anterior_; }
    QStringList textos;

private:
    Lystra::FuncaoAviso anterior_;
};

// A host window with one vertical menu of the given size, shown on the
// offscreen platform; the process-wide colours go back to their defaults.
class MenuTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        Lystra::DefineCorFundo(Lystra::CorFundoPadrao);
        Lystra::DefineCorLegenda(Lystra::CorLegendaPadrao);
    }
    void TearDown() override
    {
        Lystra::DefineCorFundo(Lystra::CorFundoPadrao);
        Lystra::DefineCorLegenda(Lystra::CorLegendaPadrao);
    }

    Lystra::VerticalMenu& Cria(int largura = 113, int altura = 300, bool comPai = true)
    {
        janela = std::make_unique<QWidget>();
        janela->resize(largura, altura);
        menu = new Lystra::VerticalMenu(comPai ? janela.get() : nullptr);
        if (!comPai)
            semPai.reset(menu);
        menu->setGeometry(0, 0, largura, altura);
        menu->UserControl_Resize();
        return *menu;
    }

    // Groups with the given numbers of items; captions "G<m>" and "I<m>.<i>".
    void Monta(const QList<int>& itens)
    {
        menu->InitProperties();
        menu->setMenusMax(static_cast<int>(itens.size()));
        for (int m = 1; m <= itens.size(); ++m) {
            menu->setMenuCur(m);
            menu->setMenuCaption(QStringLiteral("G%1").arg(m));
            menu->setMenuItemsMax(itens[m - 1]);
            for (int i = 1; i <= itens[m - 1]; ++i) {
                menu->setMenuItemCur(i);
                menu->setMenuItemCaption(QStringLiteral("I%1.%2").arg(m).arg(i));
            }
        }
    }

    Lystra::MenuItem* Item(int m, int i) { return menu->Grupos().Item(m)->MenuItemItem(i); }
    int AlturaTexto() const { return menu->picMenu().TextHeight(QStringLiteral("Item")); }

    std::unique_ptr<QWidget> janela;
    std::unique_ptr<Lystra::VerticalMenu> semPai;
    Lystra::VerticalMenu* menu = nullptr;
    AvisosGravados avisos;
};

} // namespace Lystra
