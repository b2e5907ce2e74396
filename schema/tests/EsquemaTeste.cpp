// The description itself: the upgrade's statements per block of the run
// order, and the final column lists that other modules read.

#include "schema/Esquema.h"

#include <QMap>
#include <gtest/gtest.h>
#include "schema/EspacoNomes.h"

namespace schema {

using namespace Esquema;

TEST(Esquema, PassosPorEtapaSeguemAOrdemDeExecucao)
{
    // Block -> (table, statements), as the schema tool's run order lists them.
    const QList<QPair<QString, int>> esperado = {
        {"Manutencao", 1},      {"OrdemServico", 23},       {"Contato", 3},          {"Usuario", 1},
        {"Empresa", 31},        {"MarcaProduto", 3},        {"VisitaTecnico", 23},   {"PecasAplicadas", 16},
        {"Usuario", 11},        {"Cliente", 2},             {"OrdemServico", 1},     {"Fornecedor", 3},
        {"SintomaOS", 5},       {"ServicoOS", 8},           {"Produto", 23},         {"GrupoProdutos", 3},
        {"SubGrupoProdutos", 4}, {"ClassificaAliquota", 7}, {"UsuarioLog", 7},       {"TipoComponente", 3},
        {"KitVenda", 9},        {"ContasReceber", 22},      {"CadastroCheque", 30},  {"PedidoPeca", 2},
        {"VendaDetalhada", 17}, {"Movimento", 17},          {"CadastroNotaFiscal", 52}, {"CadastroPecasNota", 31},
        {"ServicoExecutado", 7}, {"DefeitoReclamado", 5},   {"ContasPagar", 21},
        {"OrdemServico", 2},    {"CaixaVendaAberta", 6},    {"CadastroCheque", 1},
        {"OrdemServico", 1},    {"Numeracao", 4},
    };
    // Both maps are keyed by block number, not by table, because a table may come back in a later
    // block: OrdemServico is block 2 with 23 statements and again blocks 11, 32 and 35.
    QMap<int, int> contagem;
    QMap<int, QString> tabela;
    int anterior = 0;
    for (const Passo& p : Passos()) {
        // Equal numbers pass, a lower one stops the test: the steps of one block must stand
        // together in the list.
        ASSERT_GE(p.etapa, anterior) << p.tabela.toStdString();
        anterior = p.etapa;
        ++contagem[p.etapa];
        // The first step of a block has nothing to be compared with; reading the map with [] would
        // insert an empty name and fail.
        if (tabela.contains(p.etapa)) {
            EXPECT_EQ(tabela[p.etapa], p.tabela) << "etapa " << p.etapa;
        }
        tabela[p.etapa] = p.tabela;
    }
    ASSERT_EQ(contagem.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) {
        // Blocks count from 1, the list from 0. A skipped number reads as an empty name and 0
        // statements, so a gap fails here even when the sizes agree.
        EXPECT_EQ(tabela[i + 1], esperado[i].first) << "etapa " << i + 1;
        EXPECT_EQ(contagem[i + 1], esperado[i].second) << "etapa " << i + 1;
    }
    // The sum of the counts above; a new statement changes its block's count and this total.
    EXPECT_EQ(Passos().size(), 405);
}

TEST(Esquema, TabelasDeUmBancoAtual)
{
    EXPECT_EQ(TabelasBase().size(), 13);
    EXPECT_EQ(TabelasCriadas().size(), 19);
    EXPECT_EQ(TodasTabelas().size(), 32);
    int colunasCriadas = 0;
    for (const QString& t : TabelasCriadas())
        colunasCriadas += ColunasFinais(t).size();
    EXPECT_EQ(colunasCriadas, 236);

    for (const QString& t : TodasTabelas()) {
        int numeracoes = 0;
        for (const Coluna& c : ColunasFinais(t))
            numeracoes += c.tipo == Tipo::AutoNumero;
        // None is allowed too, as for a table with an empty column list.
        EXPECT_LE(numeracoes, 1) << t.toStdString();
    }
    // Names are matched without regard to case; changed columns keep their
    // place and take the new type.
    const QList<Coluna> produto = ColunasFinais(QStringLiteral("produto"));
    // first() needs a list that is not empty, so the test stops here otherwise.
    ASSERT_FALSE(produto.isEmpty());
    EXPECT_EQ(produto.first().nome, QStringLiteral("CodPeca"));
    EXPECT_EQ(produto.first().tipo, Tipo::Numerico);
    // Manutencao has a statement in block 1 and still no final columns, so a reader of these lists
    // must expect an empty one.
    EXPECT_TRUE(ColunasFinais(QStringLiteral("Manutencao")).isEmpty());
}

} // namespace schema
