// A window with more content than the screen holds gives up its gaps and
// its lists' spare lines before it scrolls; one that still cannot fit
// scrolls inside a frame that fits.
#include "platform/Janelas.h"
#include "platform/testes/TelaTeste.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>
#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

namespace platform {
namespace {

bool Rola(const QWidget& janela)
{
    return janela.findChild<QScrollArea*>(QStringLiteral("Rolagem")) != nullptr;
}

QRect Tela()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A window of <n> several-line texts, one under the other.
std::unique_ptr<QWidget> Textos(int n)
{
    auto janela = std::make_unique<QWidget>();
    auto* l = new QVBoxLayout(janela.get());
    for (int i = 0; i < n; ++i)
        l->addWidget(new QPlainTextEdit(janela.get()));
    return janela;
}

TEST(Compacta, AlturaCabeAntesDeRolar)
{
    struct Caso {
        int textos;
        bool rola;
        bool apertada;
    };
    // 4 fit as they are; 12 fit once tightened; 40 cannot fit at all.
    for (const Caso c : {Caso{4, false, false}, Caso{12, false, true}, Caso{40, true, true}}) {
        SCOPED_TRACE(c.textos);
        auto janela = Textos(c.textos);
        const int espaco = janela->layout()->spacing();
        Janelas::Mostra(janela.get());
        QApplication::processEvents();
        EXPECT_EQ(Rola(*janela), c.rola);
        EXPECT_LE(janela->height(), Tela().height());
        if (c.rola)
            continue;
        EXPECT_EQ(janela->layout()->spacing() < espaco, c.apertada);
        // Every text shows at least two lines, inside the window.
        for (auto* t : janela->findChildren<QPlainTextEdit*>()) {
            EXPECT_GE(t->height(), 2 * t->fontMetrics().lineSpacing());
            EXPECT_LE(t->geometry().bottom(), janela->height());
        }
    }
}

TEST(Compacta, LarguraDadaEncolheAteMetade)
{
    auto janela = std::make_unique<QWidget>();
    auto* l = new QHBoxLayout(janela.get());
    QList<QLineEdit*> livres;
    for (int i = 0; i < 3; ++i) {
        livres << new QLineEdit(janela.get());
        livres.last()->setMinimumWidth(600);
        l->addWidget(livres.last());
    }
    // A box as wide as its longest text keeps that width.
    auto* mascarada = new QLineEdit(janela.get());
    const QString longo = QStringLiteral("000.000.000-00 000.000.000-00");
    Janelas::DefineTextoMaisLongo(mascarada, longo);
    const int larguraMascarada = mascarada->minimumWidth();
    l->addWidget(mascarada);
    Janelas::Mostra(janela.get());
    QApplication::processEvents();
    EXPECT_FALSE(Rola(*janela));
    EXPECT_LE(janela->width(), Tela().width());
    for (QLineEdit* e : livres) {
        EXPECT_LT(e->minimumWidth(), 600);
        EXPECT_GE(e->minimumWidth(), 300);
    }
    EXPECT_EQ(mascarada->minimumWidth(), larguraMascarada);
    EXPECT_GE(mascarada->width(), mascarada->fontMetrics().horizontalAdvance(longo));

    // Boxes that cannot shrink enough under half their width: it scrolls.
    auto larga = std::make_unique<QWidget>();
    auto* l2 = new QHBoxLayout(larga.get());
    for (int i = 0; i < 3; ++i) {
        auto* e = new QLineEdit(larga.get());
        e->setMinimumWidth(1200);
        l2->addWidget(e);
    }
    Janelas::Mostra(larga.get());
    QApplication::processEvents();
    EXPECT_TRUE(Rola(*larga));
    EXPECT_LE(larga->width(), Tela().width());
}

// A window that must scroll keeps the row of buttons at its bottom below
// what scrolls, in sight; its lists keep a few rows and their heads.
TEST(Compacta, BotoesDeBaixoFicamAVista)
{
    auto janela = Textos(40);
    auto* lista = new QTreeWidget(janela.get());
    lista->setHeaderLabels({QStringLiteral("Cód"), QStringLiteral("Descrição")});
    static_cast<QVBoxLayout*>(janela->layout())->insertWidget(0, lista);
    auto* botoes = new QHBoxLayout;
    QList<QPushButton*> comandos;
    for (const char* legenda : {"&Salvar", "Sai&r"}) {
        comandos << new QPushButton(QString::fromUtf8(legenda), janela.get());
        botoes->addWidget(comandos.last());
    }
    static_cast<QVBoxLayout*>(janela->layout())->addLayout(botoes);
    Janelas::Mostra(janela.get());
    QApplication::processEvents();
    auto* rolagem = janela->findChild<QScrollArea*>(QStringLiteral("Rolagem"));
    ASSERT_TRUE(rolagem);
    for (QPushButton* b : comandos) {
        EXPECT_FALSE(rolagem->widget()->isAncestorOf(b)) << b->text().toStdString();
        EXPECT_TRUE(janela->rect().contains(QRect(b->mapTo(janela.get(), QPoint(0, 0)), b->size())))
            << b->text().toStdString();
    }
    EXPECT_GE(lista->viewport()->height(), Janelas::LinhasVisiveis * Janelas::AlturaLinhaLista(lista));
    EXPECT_GE(lista->header()->height(), lista->header()->sizeHint().height());
}

} // namespace
} // namespace platform
