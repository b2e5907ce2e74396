// The bench totals on a table of cases: per-row rounding of the parts and
// services, cost and discount rounded once, empty cells, the labour box when
// the services list is off, unreadable cells; the minimum-price rule.

#include "orders/TotaisOs.h"

#include <gtest/gtest.h>
#include "orders/EspacoNomes.h"

namespace orders {

namespace {

LinhaPecaOs Peca(const QString& qt, const QString& custo, const QString& venda, const QString& desc)
{
    LinhaPecaOs p;
    p.descricao = QStringLiteral("PECA");
    p.quantidade = qt;
    p.custo = custo;
    p.venda = venda;
    p.desconto = desc;
    return p;
}

struct CasoTotais {
    const char* nome;
    QList<LinhaServicoOs> servicos;
    QList<LinhaPecaOs> pecas;
    bool listaServicos;
    const char* maoObraDigitada;
    TotaisOs esperado;
};

class Totais : public ::testing::TestWithParam<CasoTotais> {};

TEST_P(Totais, CalculaComoABancada)
{
    CasoTotais c = GetParam();
    const ResultadoTotais r = CalculaTotaisOs(c.servicos, c.pecas, c.listaServicos, QString::fromUtf8(c.maoObraDigitada));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.totais.maoObra, c.esperado.maoObra) << c.nome;
    EXPECT_EQ(r.totais.pecas, c.esperado.pecas) << c.nome;
    EXPECT_EQ(r.totais.pagar, c.esperado.pagar) << c.nome;
    EXPECT_EQ(r.totais.custo, c.esperado.custo) << c.nome;
    EXPECT_EQ(r.totais.desconto, c.esperado.desconto) << c.nome;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Totais,
    ::testing::Values(
        CasoTotais{"listas vazias", {}, {}, true, "", {"0,00", "0,00", "0,00", "0,00", "0,00"}},
        CasoTotais{"sem lista de servicos: a caixa digitada", {}, {}, false, "80", {"80,00", "0,00", "80,00", "0,00", "0,00"}},
        CasoTotais{"servico com desconto e peca com desconto",
                   {{"1", "LIMPEZA", "100,00", "10,00", "", "50,00"}},
                   {Peca("2", "30,00", "50,00", "5,00")},
                   true,
                   "",
                   {"90,00", "90,00", "180,00", "60,00", "10,00"}},
        CasoTotais{"celulas vazias valem zero",
                   {{"1", "X", "", "", "", ""}},
                   {Peca("1", "", "", "")},
                   true,
                   "",
                   {"0,00", "0,00", "0,00", "0,00", "0,00"}},
        // 1,5 x 0,33 = 0,495 -> 0,50 per row; two rows 1,00; the cost
        // 2 x 1,5 x 0,33 = 0,99 summed unrounded then rounded once.
        CasoTotais{"arredondamento por linha, custo uma vez",
                   {},
                   {Peca("1,5", "0,33", "0,33", "0,00"), Peca("1,5", "0,33", "0,33", "0,00")},
                   true,
                   "",
                   {"0,00", "1,00", "1,00", "0,99", "0,00"}},
        CasoTotais{"milhar agrupado e quantidade com branco",
                   {{"2", "PLACA", "1.200,00", "0,00", "", "0,00"}},
                   {Peca(" 1", "500,00", "1.000,50", "0,50")},
                   true,
                   "",
                   {"1.200,00", "1.000,00", "2.200,00", "500,00", "0,50"}},
        CasoTotais{"lista de servicos desligada ignora as linhas",
                   {{"1", "X", "999,00", "0,00", "", ""}},
                   {Peca("3", "1,00", "2,00", "0,00")},
                   false,
                   "10,5",
                   {"10,50", "6,00", "16,50", "3,00", "0,00"}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(Totais, PreencheAsCelulasCalculadas)
{
    QList<LinhaServicoOs> servicos = {{"1", "X", "100,00", "", "", ""}};
    QList<LinhaPecaOs> pecas = {Peca("2", "", "50,00", "5,00")};
    ASSERT_TRUE(CalculaTotaisOs(servicos, pecas, true, {}).ok);
    EXPECT_EQ(servicos[0].valorDesconto, "0,00");
    EXPECT_EQ(servicos[0].liquido, "100,00");
    EXPECT_EQ(pecas[0].custo, "0,00");
    EXPECT_EQ(pecas[0].total, "90,00");
}

TEST(Totais, RecusaTextoQueNaoENumeroEValorGrandeDemais)
{
    QList<LinhaServicoOs> s;
    QList<LinhaPecaOs> pecas = {Peca("abc", "1,00", "1,00", "0,00")};
    ResultadoTotais r = CalculaTotaisOs(s, pecas, true, {});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains("Quantidade"));

    pecas = {Peca("1", "1,00", "1,,00", "0,00")};
    EXPECT_FALSE(CalculaTotaisOs(s, pecas, true, {}).ok);

    pecas = {Peca("999999999999", "0,00", "999.999.999.999.999,00", "0,00")};
    r = CalculaTotaisOs(s, pecas, true, {});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains("grande demais"));

    EXPECT_FALSE(CalculaTotaisOs(s, pecas = {}, false, "8,0,0").ok);
}

TEST(Totais, QuantidadesLidasEEscritas)
{
    EXPECT_EQ(LeQuantidadeOs(" 1"), UmaUnidade);
    EXPECT_EQ(LeQuantidadeOs("1,5"), 15000);
    EXPECT_EQ(LeQuantidadeOs(""), std::nullopt);
    EXPECT_EQ(LeQuantidadeOs("1,2,3"), std::nullopt);
    EXPECT_EQ(LeQuantidadeOs("12a"), std::nullopt);
    EXPECT_EQ(FormaQuantidade(30000), "3");
    EXPECT_EQ(FormaQuantidade(15000), "1,5");
    EXPECT_EQ(FormaQuantidade(-10000), "-1");
}

struct CasoMinimo {
    const char *valor, *desconto, *minimo;
    std::optional<bool> aceito;
};

class Minimo : public ::testing::TestWithParam<CasoMinimo> {};

TEST_P(Minimo, DescontoAbaixoDoMinimoERecusado)
{
    const CasoMinimo c = GetParam();
    EXPECT_EQ(DescontoPermitido(c.valor, c.desconto, c.minimo), c.aceito) << c.valor << " " << c.desconto;
}

INSTANTIATE_TEST_SUITE_P(Casos, Minimo,
                         ::testing::Values(CasoMinimo{"50,00", "10,00", "40,00", true},   // exactly the minimum
                                           CasoMinimo{"50,00", "10,01", "40,00", false},  // one cent below
                                           CasoMinimo{"50,00", "60,00", "0,00", false},   // below zero
                                           CasoMinimo{"50,00", "", "50,00", true},        // empty discount
                                           CasoMinimo{"50,00", "x", "0,00", std::nullopt}));

} // namespace

} // namespace orders
