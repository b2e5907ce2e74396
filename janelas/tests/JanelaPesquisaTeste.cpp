// The search glue every picker shares (JanelaPesquisa): the frame built from
// a data class's keys, the grid's first header, the change of key (with and
// without emptying the boxes), the grid's typing keys that choose, the row a
// choice takes and the widths of a key's columns.
#include "janelas/JanelaPesquisa.h"
#include "janelas/ModeloPaginado.h"
#include "nucleo/Sessao.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include "janelas/EspacoNomes.h"

namespace janelas {

namespace {

struct ChaveComDica {
    QString legenda;
    QString dica;
};
struct ChaveSemDica {
    QString legenda;
};

// A picker with three keys whose choices the test counts; it never searches.
class PickerTeste : public JanelaPesquisa {
public:
    explicit PickerTeste(Sessao& sessao, bool limpa = false, bool escolheAoDigitar = false) : JanelaPesquisa(sessao)
    {
        limpaAoTrocarChave_ = limpa;
        escolheAoDigitar_ = escolheAoDigitar;
        const ChaveComDica chaves[] = {{QStringLiteral("Código"), QStringLiteral("Busca pelo código")},
                                       {QStringLiteral("Nome"), QStringLiteral("Busca pelo nome")},
                                       {QStringLiteral("Telefone"), QStringLiteral("Busca pelo telefone")}};
        CriaFrame(chaves);
        CriaGrade();
    }
    // The keys, in the order of the options and boxes.
    enum Chaves : int { Codigo, Nome, Telefone, Inexistente = 7 };
    // Rows for the grid, as a search would leave them.
    void PoeLinhas(int linhas)
    {
        auto* modelo = new QStandardItemModel(linhas, 2, this);
        Grade->setModel(modelo);
        Grade->setEnabled(linhas > 0);
        if (linhas > 0)
            Grade->setCurrentIndex(modelo->index(linhas - 1, 0));
    }
    using JanelaPesquisa::LinhaEscolhida;
    int escolhas = 0;

protected:
    int Pesquisa(Banco&, int, const QString&) override { return 0; }
    void MostraBusca(int, int) override {}
    void Escolhe() override { ++escolhas; }
};

class JanelaPesquisaTeste : public ::testing::Test {
protected:
    Sessao sessao;
};

TEST_F(JanelaPesquisaTeste, FrameDasChavesECabecalhoInicial)
{
    PickerTeste p(sessao);
    ASSERT_EQ(p.Option1.size(), 3);
    ASSERT_EQ(p.Text1.size(), 3);
    EXPECT_EQ(p.Option1[PickerTeste::Chaves::Nome]->text(), QStringLiteral("Nome"));
    EXPECT_EQ(p.Option1[PickerTeste::Chaves::Nome]->toolTip(), QStringLiteral("Busca pelo nome"));
    EXPECT_TRUE(p.Option1[PickerTeste::Chaves::Codigo]->isChecked());
    EXPECT_EQ(p.Modelo->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Escolha um item acima,digite e aperte enter"));
    EXPECT_FALSE(p.Grade->isEnabled());

    // Keys without a tool tip give options without one.
    class SemDica : public PickerTeste {
    public:
        explicit SemDica(Sessao& sessao) : PickerTeste(sessao)
        {
            const ChaveSemDica chaves[] = {{QStringLiteral("Descrição")}};
            Option1.clear();
            Text1.clear();
            CriaFrame(chaves);
        }
    } s(sessao);
    ASSERT_EQ(s.Option1.size(), 1);
    EXPECT_EQ(s.Option1.first()->text(), QStringLiteral("Descrição"));
    EXPECT_TRUE(s.Option1.first()->toolTip().isEmpty());
}

TEST_F(JanelaPesquisaTeste, TrocaDeChaveMostraSoASuaCaixa)
{
    const struct {
        bool limpa;
        QString esperado; // what the first key's box holds after the change
    } casos[] = {{false, QStringLiteral("123")}, {true, QString()}};
    for (const auto& c : casos) {
        PickerTeste p(sessao, c.limpa);
        p.show();
        p.Text1[PickerTeste::Chaves::Codigo]->setText(QStringLiteral("123"));
        p.Option1[PickerTeste::Chaves::Telefone]->click();
        EXPECT_TRUE(p.Text1[PickerTeste::Chaves::Telefone]->isVisibleTo(&p)) << c.limpa;
        EXPECT_FALSE(p.Text1[PickerTeste::Chaves::Codigo]->isVisibleTo(&p)) << c.limpa;
        EXPECT_FALSE(p.Text1[PickerTeste::Chaves::Nome]->isVisibleTo(&p)) << c.limpa;
        EXPECT_EQ(p.Text1[PickerTeste::Chaves::Codigo]->text(), c.esperado) << c.limpa;
        // A key that does not exist changes nothing.
        p.Option1_Click(PickerTeste::Chaves::Inexistente);
        EXPECT_TRUE(p.Text1[PickerTeste::Chaves::Telefone]->isVisibleTo(&p)) << c.limpa;
    }
}

TEST_F(JanelaPesquisaTeste, TeclasDaGradeQueEscolhem)
{
    const struct {
        bool escolheAoDigitar;
        Qt::Key tecla;
        int escolhas;
    } casos[] = {
        {true, Qt::Key_A, 1},     {true, Qt::Key_Return, 1}, {true, Qt::Key_Escape, 1},
        {true, Qt::Key_Down, 0},  {true, Qt::Key_Tab, 0},    {false, Qt::Key_A, 0},
        {false, Qt::Key_Return, 0},
    };
    for (const auto& c : casos) {
        PickerTeste p(sessao, false, c.escolheAoDigitar);
        p.PoeLinhas(3);
        QTest::keyClick(p.Grade, c.tecla);
        EXPECT_EQ(p.escolhas, c.escolhas) << c.escolheAoDigitar << " " << c.tecla;
    }
}

TEST_F(JanelaPesquisaTeste, LinhaEscolhidaSoDeGradeHabilitadaComLinhaAtual)
{
    PickerTeste p(sessao);
    EXPECT_FALSE(p.LinhaEscolhida()); // the grid before any search
    p.PoeLinhas(0);
    EXPECT_FALSE(p.LinhaEscolhida());
    EXPECT_EQ(p.LinhaGrade, 0);
    p.PoeLinhas(3);
    ASSERT_TRUE(p.LinhaEscolhida());
    EXPECT_EQ(*p.LinhaEscolhida(), 2);
    EXPECT_EQ(p.LinhaGrade, 3);
}

TEST_F(JanelaPesquisaTeste, LargurasDasColunasDaChave)
{
    const std::array<int, 6> larguras = LargurasDaChave<6>({850, 4700, 0, 0, 0, 0}, {3, 4, 5, 2});
    EXPECT_EQ(larguras, (std::array<int, 6>{850, 4700, 1850, 1350, 1350, 1350}));
}

} // namespace

} // namespace janelas
