/*
 * Checks the price rules that rewrite the boxes when the user enters or leaves one, and the two
 * number conversions beside them. The rules are held in one table: each row is copied, passed once
 * to Entra or Sai and compared with the expected boxes, so a new case needs only a new row. Texts
 * use a comma for decimals and dots for grouping, while the conversions work on integers with a
 * fixed number of decimal places.
 */
#include "products/RegrasPreco.h"

#include <gtest/gtest.h>
#include "products/EspacoNomes.h"

namespace products {

// How gtest prints the boxes of a failed case.
inline void PrintTo(const CaixasPreco& c, std::ostream* os)
{
    *os << "{custo=" << c.custo.toStdString() << " venda=" << c.venda.toStdString() << " lucro="
        << c.lucro.toStdString() << " icms=" << c.icms.toStdString() << " minimo=" << c.minimo.toStdString()
        << " lucroMin=" << c.lucroMinimo.toStdString() << " comissao=" << c.comissao.toStdString() << "}";
}

namespace {

using namespace RegrasPreco;

struct Caso {
    const char* nome;
    bool entra;  // entering (true) or leaving (false) the box
    int caixa;
    CaixasPreco antes;
    // Has to spell out the boxes that the event leaves alone too, since the whole struct is
    // compared.
    CaixasPreco depois;
};

// gtest finds this through Caso's namespace; without it the parameter of a failed case is printed
// as raw bytes.
void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.nome;
}

// Takes icms last although CaixasPreco has it fourth, so that cases about cost, sale and profit
// can leave out the rest. The return puts the values back into the struct's order.
CaixasPreco C(QString custo, QString venda, QString lucro, QString minimo = {}, QString lucroMin = {},
              QString comissao = {}, QString icms = {})
{
    return {custo, venda, lucro, icms, minimo, lucroMin, comissao};
}

// Each row: the boxes before, the event, the boxes after.
const Caso Casos[] = {
    // Cost, sale and profit.
    {"venda 15 sobre custo 10", false, Venda, C("10", "15", ""), C("10", "15,00", "50,00%")},
    {"lucro 30 sobre custo 10,00", false, Lucro, C("10,00", "", "30"), C("10,00", "13,00", "30,00%")},
    {"lucro já formatado não muda", false, Lucro, C("10,00", "13,00", "30,00%"), C("10,00", "13,00", "30,00%")},
    {"lucro vazio: venda = custo", false, Lucro, C("10,00", "99,00", ""), C("10,00", "10,00", "")},
    {"lucro e custo vazios", false, Lucro, C("", "", ""), C("", "0,00", "")},
    {"entrar na venda com custo vazio conta 1", true, Venda, C("", "15,00", "7,00%"), C("", "15,00", "1.400,00%")},
    {"sair da venda com custo vazio", false, Venda, C("", "15", "1.400,00%"), C("", "15,00", "1.400,00%")},
    {"tudo vazio ao entrar na venda", true, Venda, C("", "", "50,00%"), C("", "", "")},
    {"tudo vazio ao sair da venda", false, Venda, C("", "", "50,00%"), C("", "", "50,00%")},
    {"custo zero ao sair da venda", false, Venda, C("0,00", "15", "50,00%"), C("0,00", "15,00", "50,00%")},
    {"custo zero ao entrar na venda", true, Venda, C("0,00", "15,00", "50,00%"), C("0,00", "15,00", "")},
    {"novo custo só ao entrar na venda", true, Venda, C("20,00", "15,00", "50,00%"), C("20,00", "15,00", "-25,00%")},
    {"sair do custo só formata", false, Custo, C("1234,5", "15,00", "50,00%"), C("1.234,50", "15,00", "50,00%")},
    {"entrar no custo formata", true, Custo, C("10", "", ""), C("10,00", "", "")},
    {"custo ilegível fica", false, Custo, C("abc", "", ""), C("abc", "", "")},
    {"lucro com decimais", false, Lucro, C("19,99", "", "12,5"), C("19,99", "22,49", "12,50%")},
    {"lucro arredonda meio para cima", true, Venda, C("3,00", "1,00", ""), C("3,00", "1,00", "-66,67%")},
    {"agrupamento lido", false, Venda, C("1.000,00", "1.500", ""), C("1.000,00", "1.500,00", "50,00%")},
    // Cost, minimum price and minimum profit.
    {"mínimo 12 sobre custo 10", false, Minimo, C("10", "", "", "12"), C("10", "", "", "12,00", "20,00%")},
    {"lucro mínimo 10", false, LucroMinimo, C("10,00", "", "", "", "10"), C("10,00", "", "", "11,00", "10,00%")},
    {"entrar no mínimo com custo vazio", true, Minimo, C("", "", "", "5", ""), C("", "", "", "5,00", "400,00%")},
    {"falha ao entrar no mínimo apaga só o lucro mínimo", true, Minimo, C("0,00", "15,00", "50,00%", "", "9,00%"),
     C("0,00", "15,00", "50,00%", "", "")},
    // Commission and ICMS.
    {"comissão 5", false, Comissao, C("", "", "", "", "", "5"), C("", "", "", "", "", "500,00%")},
    {"comissão 0,1", false, Comissao, C("", "", "", "", "", "0,1"), C("", "", "", "", "", "10,00%")},
    {"comissão 10", false, Comissao, C("", "", "", "", "", "10"), C("", "", "", "", "", "1.000,00%")},
    {"comissão 0,125", false, Comissao, C("", "", "", "", "", "0,125"), C("", "", "", "", "", "12,50%")},
    {"comissão vazia", false, Comissao, C("", "", "", "", "", ""), C("", "", "", "", "", "")},
    {"comissão já em porcento", false, Comissao, C("", "", "", "", "", "10,00%"),
     C("", "", "", "", "", "10,00%")},
    {"icms 18", false, Icms, C("", "", "", "", "", "", "18"), C("", "", "", "", "", "", "18,00")},
    // Boxes without a rule.
    {"entrar no lucro não faz nada", true, Lucro, C("10", "15", "30"), C("10", "15", "30")},
};

class RegrasPrecoCasos : public ::testing::TestWithParam<Caso> {};

// Leaving Venda with cost 10 and sale 15 gives (15 - 10) / 10 = 50,00%. Leaving Lucro goes the
// other way: 19,99 plus 12,5% is 22,48875, written 22,49. An empty cost counts as 1 on entering
// Venda, so 15,00 gives 1.400,00%. A cost of 0,00 clears the profit on entering Venda but keeps it
// on leaving.
TEST_P(RegrasPrecoCasos, RecalculaCaixas)
{
    const Caso& caso = GetParam();
    // A copy, because Entra and Sai change the boxes in place and the table is const.
    CaixasPreco c = caso.antes;
    if (caso.entra)
        Entra(caso.caixa, c);
    else
        Sai(caso.caixa, c);
    EXPECT_EQ(c, caso.depois) << caso.nome;
}

// Instances are numbered by their place in Casos, so a row put in the middle shifts the later
// numbers; nome in the failure text identifies the case.
INSTANTIATE_TEST_SUITE_P(Tabela, RegrasPrecoCasos, ::testing::ValuesIn(Casos));

// The result is an integer scaled by casas: "1.234,5" with 2 places is 1234,50, so 123450. Digits
// beyond the scale are rounded, "0,005" to 1 and "0,004" to 0. Dots count as grouping wherever
// they stand, so "1.5" reads as 15 and gives 1500. Empty text, a second comma, a percent sign or
// letters give nullopt, which is distinct from a valid 0.
TEST(RegrasPreco, LeNumero)
{
    struct {
        const char* texto;
        int casas;
        std::optional<qint64> valor;
    } casos[] = {
        {"1.234,5", 2, 123450}, {" 15 ", 2, 1500}, {"-3", 2, -300},     {"0,005", 2, 1},
        {"0,004", 2, 0},        {"12,3456", 4, 123456}, {"", 2, std::nullopt}, {"1,2,3", 2, std::nullopt},
        {"30%", 2, std::nullopt}, {"1.5", 2, 1500}, {"abc", 2, std::nullopt}, {",5", 2, 50},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeNumero(c.texto, c.casas), c.valor) << c.texto;
}

// Turns the scaled integer back into text: 2500 with 3 places is 2,500, and dropping the trailing
// zeros leaves "2,5". When no decimals remain the comma goes too, so 3000 gives "3".
TEST(RegrasPreco, NumeroSimples)
{
    EXPECT_EQ(NumeroSimples(3000, 3), "3");
    EXPECT_EQ(NumeroSimples(2500, 3), "2,5");
    EXPECT_EQ(NumeroSimples(-1250, 3), "-1,25");
    EXPECT_EQ(NumeroSimples(0, 3), "0");
}

} // namespace

} // namespace products
