// The order desk's arithmetic: the price check of the editor, new lines and
// the merge by exact code, the totals, the order discount's limit, and what
// lines hold in stock.
#include "orderdesk/RegrasPedido.h"

#include <gtest/gtest.h>
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

using namespace RegrasPedido;

namespace {

ItemBusca Produto(const QString& codigo, const QString& preco, const QString& ean = "789")
{
    ItemBusca i;
    i.PoeTexto(BusEAN13, ean);
    i.PoeTexto(BusDescricao, "PRODUTO " + codigo);
    i.PoeTexto(BusValUnidade, preco);
    i.PoeTexto(BusValorCusto, "4,00");
    i.PoeTexto(BusPrecoMinimo, "0,00");
    i.PoeTexto(BusArmazenado, "PRATELEIRA 3");
    i.PoeTexto(BusCodPeca, codigo);
    return i;
}

} // namespace

TEST(RegrasPedido, ConferePreco)
{
    struct Caso {
        const char *unitario, *comDesconto, *quantidade, *minimo;
        Preco::Resultado resultado;
        qint64 desconto;
        const char *quantidadeDepois, *total;
    };
    const Caso casos[] = {
        {"10,00", "8,00", "", "8,00", Preco::Aceito, 200, "1", "10,00"},
        {"10,00", "7,99", "", "8,00", Preco::AbaixoMinimo, 0, "", ""},
        {"10,00", "", "", "0,00", Preco::Aceito, 0, "1", "10,00"},   // empty: the unit price
        {"10,00", "12,00", "3", "0,00", Preco::Aceito, -200, "3", "30,00"}, // dearer: negative discount
        {"10,00", "9,00", "2,5", "", Preco::Aceito, 100, "2,5", "25,00"},
        {"10,00", "9,00", "abc", "0,00", Preco::Invalido, 0, "abc", ""},
        {"10,00", "9,00", "0", "0,00", Preco::Invalido, 0, "0", ""},
        {"10,00", "x", "1", "0,00", Preco::Invalido, 0, "1", ""},
        // Below zero is below any minimum, none set included.
        {"10,00", "-1,00", "1", "", Preco::AbaixoMinimo, 0, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.comDesconto) + " / " + c.minimo + " / " + c.quantidade);
        EditorItem e{"789", "PRODUTO", c.unitario, c.quantidade, c.comDesconto, ""};
        const Preco p = ConferePreco(e, DinheiroGravado::DoTexto(QString::fromUtf8(c.minimo)));
        EXPECT_EQ(p.resultado, c.resultado);
        if (p.resultado == Preco::Aceito) {
            EXPECT_EQ(p.descontoUnitario, Centavos(c.desconto));
            EXPECT_EQ(e.quantidade, c.quantidadeDepois);
            EXPECT_EQ(e.total, c.total);
        }
        if (p.resultado == Preco::AbaixoMinimo) {
            EXPECT_EQ(p.titulo, " Valor minimo de " + QString(c.minimo));
            EXPECT_EQ(p.mensagem, "Valor desconto não pode ser menor que o valor minímo de venda");
        }
    }
}

TEST(RegrasPedido, NovaLinhaEMesclaPorCodigoExato)
{
    QList<LinhaVenda> linhas;
    // Val/Unit 10,00, Qt 3, unit discount 1,50: 30,00 - 4,50.
    EXPECT_EQ(IncluiLinha(linhas, Produto("12", "10,00"), 3000, Centavos(150)), 0);
    EXPECT_EQ(linhas[0].Texto(ColValTotal), "25,50");
    EXPECT_EQ(linhas[0].Texto(ColVDesc), "1,50");
    EXPECT_EQ(linhas[0].Texto(ColValorVariavel), "PRATELEIRA 3"); // the storage place travels there
    EXPECT_TRUE(linhas[0].Texto(ColArmazenado).isEmpty());
    // 123 begins with 12 but is another product; 1 is a prefix of 12.
    EXPECT_EQ(IncluiLinha(linhas, Produto("123", "5,00"), 1000, Centavos(0)), 1);
    EXPECT_EQ(IncluiLinha(linhas, Produto("1", "5,00"), 1000, Centavos(0)), 2);
    // The same code: quantities add, the line's 1,50 stays.
    EXPECT_EQ(IncluiLinha(linhas, Produto("12", "10,00"), 2000, Centavos(300)), 0);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].Texto(ColQt), "5");
    EXPECT_EQ(linhas[0].Texto(ColVDesc), "1,50");
    EXPECT_EQ(linhas[0].Texto(ColValTotal), "42,50");
    // A line without discount takes the new one.
    EXPECT_EQ(IncluiLinha(linhas, Produto("123", "5,00"), 1000, Centavos(50)), 1);
    EXPECT_EQ(linhas[1].Texto(ColQt), "2");
    EXPECT_EQ(linhas[1].Texto(ColVDesc), "0,50");
    EXPECT_EQ(linhas[1].Texto(ColValTotal), "9,00");
}

TEST(RegrasPedido, Totais)
{
    QList<LinhaVenda> linhas;
    IncluiLinha(linhas, Produto("1", "10,00"), 3000, Centavos(150));
    IncluiLinha(linhas, Produto("2", "1.200,00"), 1000, Centavos(0));
    const Totais t = CalculaTotais(linhas);
    EXPECT_EQ(t.pecas, Centavos(123000));
    EXPECT_EQ(t.descontos, Centavos(450));
    EXPECT_EQ(t.custo, Centavos(1600));
    EXPECT_EQ(t.total, Centavos(122550));
    EXPECT_EQ(FormataDinheiro(t.total), "1.225,50");
    // Fractions: the sums round only at the end (3 × 0,333 = 0,999 → 1,00).
    QList<LinhaVenda> fracoes;
    IncluiLinha(fracoes, Produto("3", "1,00"), 333, Centavos());
    IncluiLinha(fracoes, Produto("4", "1,00"), 333, Centavos());
    IncluiLinha(fracoes, Produto("5", "1,00"), 334, Centavos());
    EXPECT_EQ(CalculaTotais(fracoes).pecas, Centavos(100));
}

TEST(RegrasPedido, LimiteDoDesconto)
{
    // The discount may not pass the amount to pay after it: half the total.
    struct Caso { qint64 total, desconto; bool permitido; };
    const Caso casos[] = {
        {10000, 5000, true}, {10000, 5001, false}, {10000, 0, true}, {0, 0, true},
        {0, 1, false}, {10001, 5000, true}, {10001, 5001, false}, {1, 0, true}, {1, 1, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(DescontoPermitido(Centavos(c.total), Centavos(c.desconto)), c.permitido) << c.total << " " << c.desconto;
        EXPECT_EQ(ValorPagar(Centavos(c.total), Centavos(c.desconto)), Centavos(c.total - c.desconto));
    }
}

TEST(RegrasPedido, EstoqueERetido)
{
    struct Caso { qint64 quantidade; const char* disponivel; bool passa; };
    const Caso casos[] = {{5000, "5", true}, {6000, "5", false}, {1000, "0", false}, {1000, "1", true},
                          {2500, "2,5", true}, {1000, "muito", false}, {1000, "-1", false}};
    for (const Caso& c : casos)
        EXPECT_EQ(EstoqueSuficiente(c.quantidade, QuantidadeGravada::DoTexto(c.disponivel)), c.passa) << c.disponivel;

    QList<LinhaVenda> linhas;
    IncluiLinha(linhas, Produto("1", "10,00", "0000000000"), 2000, Centavos(0));
    IncluiLinha(linhas, Produto("2", "10,00", "7891"), 1500, Centavos(0));
    LinhaVenda ordem; // a service-order line holds nothing
    ordem.PoeTexto(ColCodigo, "55");
    ordem.PoeTexto(ColQt, "1");
    ordem.PoeTexto(ColVendaTipo, "Conserto");
    linhas << ordem;
    const Retido r = RetidoPor(linhas);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.value({"1", ""}), 2000); // no bar code: the ten zeros stand for none
    EXPECT_EQ(r.value({"2", "7891"}), 1500);
}

} // namespace orderdesk
