// The bench totals on a table of cases: per-row rounding of the parts and
// services, cost and discount rounded once, empty cells, the labour box when
// the services list is off, unreadable cells; the minimum-price rule.

#include "orders/TotaisOs.h"

#include <gtest/gtest.h>
#include "orders/EspacoNomes.h"

namespace orders {

namespace {

// An amount as a box shows it ("" is 0).
Centavos Valor(const char* texto)
{
    // Empty text counts as zero, but text that cannot be read fails the running test and names
    // itself. The case then goes on with zero instead of reading an empty optional.
    const auto v = LeDinheiro(QString::fromUtf8(texto));
    EXPECT_TRUE(v) << texto;
    return v.value_or(Centavos());
}

// The quantity stays as text while the amounts are parsed here, so a quantity such as "abc"
// reaches CalculaTotaisOs, which must refuse it itself.
LinhaPecaOs Peca(const QString& qt, const char* custo, const char* venda, const char* desc)
{
    LinhaPecaOs p;
    p.descricao = QStringLiteral("PECA");
    p.quantidade = qt;
    p.custo = Valor(custo);
    p.venda = Valor(venda);
    p.desconto = Valor(desc);
    return p;
}

LinhaServicoOs Servico(const char* codigo, const char* servico, const char* valor, const char* desconto,
                       const char* minimo)
{
    // The values are matched to the struct's fields by position. The fifth starts at zero, and the
    // minimum goes last.
    return {QString::fromUtf8(codigo), QString::fromUtf8(servico), Valor(valor), Valor(desconto), Centavos(),
            Valor(minimo)};
}

// The totals as the boxes show them.
struct TotaisMostrados {
    QString maoObra, pecas, pagar, custo, desconto;
};

// The typed labour counts only when listaServicos is false; otherwise labour comes from the
// service rows. The expected texts go in the order labour, parts, amount to pay, cost, discount.
struct CasoTotais {
    const char* nome;
    QList<LinhaServicoOs> servicos;
    QList<LinhaPecaOs> pecas;
    bool listaServicos;
    const char* maoObraDigitada;
    TotaisMostrados esperado;
};

class Totais : public ::testing::TestWithParam<CasoTotais> {};

TEST_P(Totais, CalculaComoABancada)
{
    // A copy is needed because CalculaTotaisOs writes computed cells back into the rows it is
    // given, and GetParam returns a const reference.
    CasoTotais c = GetParam();
    const ResultadoTotais r = CalculaTotaisOs(c.servicos, c.pecas, c.listaServicos, QString::fromUtf8(c.maoObraDigitada));
    // Stops here on a refusal, showing its message, so the totals of a failed calculation are not
    // compared.
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(FormataDinheiro(r.totais.maoObra), c.esperado.maoObra) << c.nome;
    EXPECT_EQ(FormataDinheiro(r.totais.pecas), c.esperado.pecas) << c.nome;
    EXPECT_EQ(FormataDinheiro(r.totais.pagar), c.esperado.pagar) << c.nome;
    EXPECT_EQ(FormataDinheiro(r.totais.custo), c.esperado.custo) << c.nome;
    EXPECT_EQ(FormataDinheiro(r.totais.desconto), c.esperado.desconto) << c.nome;
}

// In the case with both discounts, labour is 100,00 - 10,00 = 90,00 and parts are 2 x (50,00 -
// 5,00) = 90,00, giving 180,00 to pay and a cost of 2 x 30,00 = 60,00. The discount total is 2 x
// 5,00 = 10,00, from the parts alone: the service's discount only lowers the labour. Tests are
// named by index, as the case names hold spaces that test names cannot, so inserting a case
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Casos, Totais,
    ::testing::Values(
        CasoTotais{"listas vazias", {}, {}, true, "", {"0,00", "0,00", "0,00", "0,00", "0,00"}},
        CasoTotais{"sem lista de servicos: a caixa digitada", {}, {}, false, "80", {"80,00", "0,00", "80,00", "0,00", "0,00"}},
        CasoTotais{"servico com desconto e peca com desconto",
                   {Servico("1", "LIMPEZA", "100,00", "10,00", "50,00")},
                   {Peca("2", "30,00", "50,00", "5,00")},
                   true,
                   "",
                   {"90,00", "90,00", "180,00", "60,00", "10,00"}},
        CasoTotais{"celulas vazias valem zero",
                   {Servico("1", "X", "", "", "")},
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
                   {Servico("2", "PLACA", "1.200,00", "0,00", "0,00")},
                   {Peca(" 1", "500,00", "1.000,50", "0,50")},
                   true,
                   "",
                   {"1.200,00", "1.000,00", "2.200,00", "500,00", "0,50"}},
        CasoTotais{"lista de servicos desligada ignora as linhas",
                   {Servico("1", "X", "999,00", "0,00", "")},
                   {Peca("3", "1,00", "2,00", "0,00")},
                   false,
                   "10,5",
                   {"10,50", "6,00", "16,50", "3,00", "0,00"}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(Totais, PreencheAsCelulasCalculadas)
{
    QList<LinhaServicoOs> servicos = {Servico("1", "X", "100,00", "", "")};
    QList<LinhaPecaOs> pecas = {Peca("2", "", "50,00", "5,00")};
    // The return value matters only for ok here; the checks below read the rows changed in place.
    ASSERT_TRUE(CalculaTotaisOs(servicos, pecas, true, {}).ok);
    EXPECT_EQ(FormataDinheiro(servicos[0].valorDesconto), "0,00");
    EXPECT_EQ(FormataDinheiro(servicos[0].liquido), "100,00");
    EXPECT_EQ(FormataDinheiro(pecas[0].custo), "0,00");
    // The discount is per unit: 2 x (50,00 - 5,00) = 90,00, not 2 x 50,00 - 5,00 = 95,00.
    EXPECT_EQ(FormataDinheiro(pecas[0].total), "90,00");
    // The list shows them as amounts.
    EXPECT_EQ(pecas[0].Celulas().mid(3, 5), (QStringList{"0,00", "50,00", "5,00", "90,00", "0,00"}));
}

TEST(Totais, RecusaTextoQueNaoENumeroEValorGrandeDemais)
{
    QList<LinhaServicoOs> s;
    QList<LinhaPecaOs> pecas = {Peca("abc", "1,00", "1,00", "0,00")};
    ResultadoTotais r = CalculaTotaisOs(s, pecas, true, {});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains("Quantidade"));

    // (A price that is no amount is refused where it is typed: see
    // JanelaTecnico.PecaDigitadaComValorQueNaoEValorERecusada.)

    pecas = {Peca("999999999999", "0,00", "999.999.999.999.999,00", "0,00")};
    // The product is near 10^27, far beyond a 64-bit integer, so it must come back as an error
    // rather than a wrapped total. Both factors are readable on their own; only multiplying them
    // fails.
    r = CalculaTotaisOs(s, pecas, true, {});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains("grande demais"));

    // The parts are emptied in the same call so that the row above cannot cause the refusal. The
    // services list is off because only then is the typed labour read.
    EXPECT_FALSE(CalculaTotaisOs(s, pecas = {}, false, "8,0,0").ok);
}

TEST(Totais, QuantidadesLidasEEscritas)
{
    // Quantities are integers in ten-thousandths, so "1,5" is 15000. A leading blank is accepted,
    // but empty text is no quantity, unlike an empty amount, which is zero.
    EXPECT_EQ(LeQuantidadeOs(" 1"), UmaUnidade);
    EXPECT_EQ(LeQuantidadeOs("1,5"), 15000);
    EXPECT_EQ(LeQuantidadeOs(""), std::nullopt);
    EXPECT_EQ(LeQuantidadeOs("1,2,3"), std::nullopt);
    EXPECT_EQ(LeQuantidadeOs("12a"), std::nullopt);
    // Writing drops the decimals that are not needed and keeps the sign.
    EXPECT_EQ(FormaQuantidade(30000), "3");
    EXPECT_EQ(FormaQuantidade(15000), "1,5");
    EXPECT_EQ(FormaQuantidade(-10000), "-1");
}

// An empty aceito means the rule gives no verdict, which is distinct from false, a refused
// discount.
struct CasoMinimo {
    const char *valor, *desconto, *minimo;
    std::optional<bool> aceito;
};

class Minimo : public ::testing::TestWithParam<CasoMinimo> {};

// The boxes read as the bench reads them: a box that is no amount leaves the
// rule unjudged (its own check refuses it).
std::optional<bool> Julga(const char* valor, const char* desconto, const char* minimo)
{
    const auto v = LeDinheiro(QString::fromUtf8(valor));
    const auto d = LeDinheiro(QString::fromUtf8(desconto));
    const auto m = LeDinheiro(QString::fromUtf8(minimo));
    if (!v || !d || !m)
        return std::nullopt;
    return DescontoPermitido(*v, *d, *m);
}

TEST_P(Minimo, DescontoAbaixoDoMinimoERecusado)
{
    const CasoMinimo c = GetParam();
    // Comparing the optionals whole keeps the two apart: an unjudged case does not pass as a
    // refused one.
    EXPECT_EQ(Julga(c.valor, c.desconto, c.minimo), c.aceito) << c.valor << " " << c.desconto;
}

// The price less the discount must not fall below the minimum: 50,00 - 10,00 = 40,00 just passes,
// while 50,00 - 10,01 = 39,99 does not. With a zero minimum, 50,00 - 60,00 = -10,00 is still
// refused.
INSTANTIATE_TEST_SUITE_P(Casos, Minimo,
                         ::testing::Values(CasoMinimo{"50,00", "10,00", "40,00", true},   // exactly the minimum
                                           CasoMinimo{"50,00", "10,01", "40,00", false},  // one cent below
                                           CasoMinimo{"50,00", "60,00", "0,00", false},   // below zero
                                           CasoMinimo{"50,00", "", "50,00", true},        // empty discount
                                           CasoMinimo{"50,00", "x", "0,00", std::nullopt}));

} // namespace

} // namespace orders
