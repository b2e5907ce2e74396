// The sale picker: every movement row newest day first with its four
// columns, the search of the first listed sale whose code begins with the
// typed text (typed '%' and '_' as text, letters whatever their case), the
// hand-over of the chosen sale to the opener's receiver, the empty table,
// and that using it never changes where the database is (CaminhoBanco).

#include "checkout/BuscaVenda.h"
#include "nucleo/Dialeto.h"
#include "schema/testes/BancoLoja.h"
#include "nucleo/Sessao.h"

#include <QLineEdit>
#include <QTableView>
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

class BuscaVendaTeste : public BancoLoja<> {
protected:
    void SetUp() override { PreparaBanco(ModeloBancoNovo()); }

    void Venda(const QVariant& codigo, const QVariant& data, const QVariant& hora = QStringLiteral("09:30:00"),
               const QVariant& caixa = QStringLiteral("ANA"))
    {
        Insere(QStringLiteral("Movimento"),
               {{"CodVenda", codigo}, {"Data", data}, {"Hora", hora}, {"Caixa", caixa}});
    }
    // A small shop, listed newest day first (the newest row first within a
    // day): 112, 12, A1, 50%, 500, 1200, then the row without a date.
    void Vendas()
    {
        Venda(QStringLiteral("1200"), QStringLiteral("2026/01/04"));
        Venda(QStringLiteral("500"), QStringLiteral("2026/01/05"));
        Venda(QStringLiteral("50%"), QStringLiteral("2026/01/05"));
        Venda(QStringLiteral("A1"), QStringLiteral("2026/01/05"), QVariant(QMetaType::fromType<QString>()),
              QVariant(QMetaType::fromType<QString>()));
        Venda(QStringLiteral("12"), QStringLiteral("2026/01/05"));
        Venda(QStringLiteral("112"), QStringLiteral("2026/01/06"));
        Venda(QStringLiteral("7"), QVariant(QMetaType::fromType<QString>()));
    }
    QStringList Linha(const ModeloPaginado* m, int r)
    {
        QStringList l;
        for (int c = 0; c < m->columnCount(); ++c)
            l << m->data(m->index(r, c)).toString();
        return l;
    }
    static void Enter(QWidget* alvo) { Tecla(alvo, QStringLiteral("\n")); }
};

TEST_F(BuscaVendaTeste, ListsNewestFirstAndFindsTheFirstCodeBeginningWithTheText)
{
    Vendas();
    ModeloBuscaVenda modelo;
    ASSERT_EQ(BuscaVendaDados::Lista(modelo, banco), 7);
    EXPECT_EQ(modelo.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cód Venda"));
    EXPECT_EQ(Linha(&modelo, 0), (QStringList{"112", "ANA", "06/01/2026", "09:30:00"}));
    EXPECT_EQ(Linha(&modelo, 2), (QStringList{"A1", "", "05/01/2026", "1"})); // no cashier, no time
    EXPECT_EQ(Linha(&modelo, 6), (QStringList{"7", "ANA", "", "09:30:00"}));

    const struct {
        const char* texto;
        const char* achado; // nullptr: none
    } casos[] = {
        {"1", "112"},   {"12", "12"},  {"120", "1200"}, {"11", "112"}, {"50%", "50%"}, {"50", "50%"},
        {"5_", nullptr}, {"a", "A1"},  {"a1", "A1"},    {"", "112"},   {"9", nullptr},  {"'", nullptr},
        {"%", nullptr},  {"7", "7"},
    };
    for (const auto& c : casos) {
        const int linha = BuscaVendaDados::Procura(DialetoDaConexao(banco), modelo, QString::fromUtf8(c.texto));
        if (!c.achado)
            EXPECT_EQ(linha, -1) << c.texto;
        else
            EXPECT_EQ(linha >= 0 ? modelo.Texto(linha, 0) : QString(), QString::fromUtf8(c.achado)) << c.texto;
    }

    // The sale handed over: its code and its stored date.
    const VendaEscolhida v = BuscaVendaDados::Escolhida(modelo, 1);
    EXPECT_EQ(v.codVenda, QStringLiteral("12"));
    EXPECT_EQ(v.data, QStringLiteral("2026/01/05"));
}

TEST_F(BuscaVendaTeste, SearchBoxSelectsThePickGoesToTheReceiverAndTheDatabaseFolderStays)
{
    Vendas();
    const QString pastaBanco = sessao.local.caminhoBanco;
    QList<VendaEscolhida> recebidas;
    BuscaVenda* j = BuscaVenda::Abre(sessao, [&recebidas](const VendaEscolhida& v) { recebidas << v; });
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Pesquisa venda"));
    ASSERT_EQ(j->Modelo->rowCount(), 7);
    EXPECT_EQ(j->TxBusca->text(), BuscaVenda::TextoBusca);

    // Focus in empties the box; Enter selects the first code beginning with
    // the text.
    Foco(j->TxBusca, QEvent::FocusIn);
    EXPECT_EQ(j->TxBusca->text(), QString());
    Tecla(j->TxBusca, QStringLiteral("120\n"));
    EXPECT_EQ(j->LMov->currentIndex().row(), 5);
    EXPECT_TRUE(Textos().isEmpty());
    Foco(j->TxBusca, QEvent::FocusOut);
    EXPECT_EQ(j->TxBusca->text(), BuscaVenda::TextoBusca);

    // Nothing found: the message, the selection as it was.
    Foco(j->TxBusca, QEvent::FocusIn);
    Tecla(j->TxBusca, QStringLiteral("99\n"));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Sem Registro!")});
    EXPECT_EQ(j->LMov->currentIndex().row(), 5);

    Enter(j->LMov);
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas[0].codVenda, QStringLiteral("1200"));
    EXPECT_EQ(recebidas[0].data, QStringLiteral("2026/01/04"));
    Apaga();
    EXPECT_FALSE(Carregada<BuscaVenda>());
    EXPECT_EQ(sessao.local.caminhoBanco, pastaBanco);

    // A new opening reads the list again and a double click picks.
    Venda(QStringLiteral("113"), QStringLiteral("2026/02/01"));
    j = BuscaVenda::Abre(sessao, [&recebidas](const VendaEscolhida& v) { recebidas << v; });
    ASSERT_EQ(j->Modelo->rowCount(), 8);
    emit j->LMov->doubleClicked(j->Modelo->index(0, 0));
    ASSERT_EQ(recebidas.size(), 2);
    EXPECT_EQ(recebidas[1].codVenda, QStringLiteral("113"));
    Apaga();
    EXPECT_EQ(sessao.local.caminhoBanco, pastaBanco);
}

TEST_F(BuscaVendaTeste, EmptyTableTellsThereIsNothingToChooseAndCloses)
{
    bool recebeu = false;
    BuscaVenda* j = BuscaVenda::Abre(sessao, [&recebeu](const VendaEscolhida&) { recebeu = true; });
    EXPECT_EQ(j->Modelo->rowCount(), 0);
    j->RetornaVendaEscolhida();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, QStringLiteral("Sem itens para escolher!"));
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Informacao);
    EXPECT_EQ(servicos.mensagens[0].titulo, QStringLiteral("Escolher"));
    EXPECT_FALSE(recebeu);
    Apaga();
    EXPECT_FALSE(Carregada<BuscaVenda>());
}

} // namespace

} // namespace checkout
