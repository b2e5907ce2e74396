#include "products/ListaKit.h"
#include "products/RegrasPreco.h"

#include <gtest/gtest.h>
#include "products/EspacoNomes.h"

namespace products {

namespace {

// What the list shows of an amount, and of the kit's total.
QString Mostrado(const std::optional<Centavos>& valor)
{
    return valor ? RegrasPreco::FormatoNumero(*valor) : TextoValorGrande();
}

// A price as the picker hands it over: its stored text, read once.
Centavos Preco(const char* gravado) { return RegrasPreco::PrecoGravado(QString::fromUtf8(gravado)); }

TEST(ListaKit, AdicionaSomaERemove)
{
    ListaKit kit;
    EXPECT_EQ(Mostrado(kit.Total()), "0,00");

    kit.Adiciona("1", "Produto A", Preco("10,00"), "Forn A");
    ASSERT_EQ(kit.Tamanho(), 1);
    EXPECT_EQ(kit.Itens()[0], (ItemKit{"1", "Produto A", " 1", Preco("10,00"), Preco("10,00"), "Forn A"}));
    EXPECT_EQ(Mostrado(kit.Total()), "10,00");

    // The same product again: one row, quantity 2.
    kit.Adiciona("1", "outra descrição", Preco("99,00"), "outro");
    ASSERT_EQ(kit.Tamanho(), 1);
    EXPECT_EQ(kit.Itens()[0], (ItemKit{"1", "Produto A", "2", Preco("10,00"), Preco("20,00"), "Forn A"}));
    EXPECT_EQ(Mostrado(kit.Total()), "20,00");

    kit.Adiciona("2", "Produto B", Preco("5,50"), "Forn B");
    EXPECT_EQ(Mostrado(kit.Total()), "25,50");
    kit.Remove(0);
    EXPECT_EQ(Mostrado(kit.Total()), "5,50");
    kit.Remove(7); // no such row
    EXPECT_EQ(kit.Tamanho(), 1);
    kit.Remove(0);
    EXPECT_EQ(Mostrado(kit.Total()), "0,00");
}

TEST(ListaKit, CodigoComparadoInteiro)
{
    // A row of code 123 is not the product 12 (nor 1234).
    ListaKit kit;
    kit.Adiciona("123", "Cento e vinte e três", Preco("1,00"), "");
    kit.Adiciona("12", "Doze", Preco("2,00"), "");
    kit.Adiciona("1234", "Mil", Preco("3,00"), "");
    ASSERT_EQ(kit.Tamanho(), 3);
    for (const ItemKit& i : kit.Itens())
        EXPECT_EQ(i.quantidade, " 1") << i.codPeca.toStdString();
    kit.Adiciona("12", "Doze", Preco("2,00"), "");
    EXPECT_EQ(kit.Itens()[0].quantidade, " 1");
    EXPECT_EQ(kit.Itens()[1].quantidade, "2");
}

TEST(ListaKit, ValoresGuardados)
{
    // Rows read back from the database: totals add up whatever their form;
    // an unreadable price counts as 0.
    ListaKit kit;
    kit.Define({{"1", "A", "2", Preco("10,00"), Preco("20,00"), ""}, {"2", "B", "1", Preco("5,50"), Preco("5,50"), ""},
                {"3", "C", "1", Preco("x"), Preco("x"), ""}});
    EXPECT_EQ(Mostrado(kit.Total()), "25,50");
    kit.Adiciona("3", "C", Preco("x"), "");
    EXPECT_EQ(kit.Itens()[2].quantidade, "2");
    EXPECT_EQ(Mostrado(kit.Itens()[2].valorTotal), "0,00");
    EXPECT_EQ(Mostrado(ListaKit::ValorTotal("2,5", Preco("1.000,00"))), "2.500,00");
    EXPECT_EQ(Mostrado(ListaKit::ValorTotal("3", Preco("0,335"))), "1,02"); // 0,34 x 3
}

TEST(ListaKit, TotalQuePassaOMaiorValorERecusado)
{
    ListaKit kit;
    const QString caro = "99.999.999.999.999,99"; // the dearest price a box reads
    int aceitos = 0;
    while (aceitos < 20 && kit.Adiciona("1", "A", RegrasPreco::PrecoGravado(caro), "") == 0)
        ++aceitos;
    // Ten units still fit below the largest amount; the eleventh is refused
    // and the list stays as it was.
    EXPECT_EQ(aceitos, 10);
    EXPECT_EQ(kit.Itens()[0].quantidade, "10");
    EXPECT_EQ(Mostrado(kit.Itens()[0].valorTotal), "999.999.999.999.999,90");
    // So is another item that would take the kit's total past it.
    EXPECT_EQ(kit.Adiciona("2", "B", Preco("1,00"), ""), -1);
    EXPECT_EQ(kit.Tamanho(), 1);
    EXPECT_EQ(Mostrado(kit.Total()), "999.999.999.999.999,90");
    EXPECT_EQ(ListaKit::ValorTotal("99999999999999", Preco("1.000.000.000,00")), std::nullopt);
}

} // namespace

} // namespace products
