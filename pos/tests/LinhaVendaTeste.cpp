// A sale line as a value: each cell's text comes back as it was given (the
// open sale and the writers store it so), the quantity and the amounts are
// read once, when the line is made, and an amount beyond what a box takes
// counts as nothing in the list's sums.

#include "pos/ItensCaixa.h"
#include "pos/LinhaVenda.h"
#include "pos/ModeloLinhasVenda.h"

#include <gtest/gtest.h>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

TEST(LinhaVendaTeste, CadaCelulaVoltaComoFoiDada)
{
    // Texts as other records keep them: no figure is rewritten on its way.
    const std::array<QString, NumColunasLProd> textos = {
        "0042", "CABO HDMI", "2,50", "UN", "1234,5", "0,5", "True", "3.085,00", "18", "0", "77", "CABOS",
        "10", "", "9,90", "PRATELEIRA 3", "A1", "", "GRUPO", "ACME", "Não definido", "7890000000001", ""};
    LinhaVenda l;
    for (int c = 0; c < NumColunasLProd; ++c)
        l.PoeTexto(ColunaLProd(c), textos[size_t(c)]);
    for (int c = 0; c < NumColunasLProd; ++c)
        EXPECT_EQ(l.Texto(ColunaLProd(c)), textos[size_t(c)]) << TitulosLProd().at(c).toStdString();
    EXPECT_EQ(l.Milesimos(), 2500);
    EXPECT_EQ(l.unitario.Valor(), Centavos(123450));
    EXPECT_EQ(l.variavel.Valor(), Centavos()); // the desk's storage place is no amount
    EXPECT_EQ(l.descontoEmValor, true);
    EXPECT_TRUE(l.EhProduto());
    l.PoeTexto(ColPorcento, QString());
    EXPECT_FALSE(l.descontoEmValor.has_value());
    EXPECT_EQ(l.Texto(ColPorcento), QString());
}

TEST(LinhaVendaTeste, QuantidadeLidaUmaVez)
{
    struct Caso {
        const char* texto;
        qint64 milesimos;
    };
    const Caso casos[] = {{"1", 1000}, {"2,5", 2500}, {"1.000", 1000000}, {"-0,5", -500}, {"", 0}, {"abc", 0},
                          {"1,2345", 0}};
    for (const Caso& c : casos) {
        const QuantidadeGravada q = QuantidadeGravada::DoTexto(QString::fromUtf8(c.texto));
        EXPECT_EQ(q.Milesimos(), c.milesimos) << c.texto;
        EXPECT_EQ(q.Texto(), QString::fromUtf8(c.texto));
    }
    EXPECT_EQ(QuantidadeGravada(2500).Texto(), "2,5");
    EXPECT_EQ(QuantidadeGravada(1000).Texto(), "1");
}

TEST(LinhaVendaTeste, SomasContamOQueACaixaAceita)
{
    LinhaVenda boa;
    boa.quantidade = QuantidadeGravada(2000);
    boa.unitario = Centavos(1000);
    boa.desconto = Centavos(100);
    boa.custo = Centavos(400);
    boa.total = Centavos(1800);
    // An amount past the largest a box takes counts as 0, so no product
    // of two amounts can overflow.
    LinhaVenda grande = boa;
    grande.unitario = DinheiroGravado::DoTexto(QStringLiteral("99.999.999.999.999,00"));
    grande.total = DinheiroGravado::DoTexto(QStringLiteral("1.000.000.000,00"));
    EXPECT_EQ(ValorLista(grande.unitario), Centavos());
    EXPECT_EQ(ValorLista(DinheiroGravado::DoTexto(QStringLiteral("999.999.999,99"))), Centavos(99'999'999'999));
    const TotaisVenda t = CalculaTotais({boa, grande});
    EXPECT_EQ(t.bruto, Centavos(2000));
    EXPECT_EQ(t.desconto, Centavos(400));
    EXPECT_EQ(t.custo, Centavos(1600));
    EXPECT_EQ(t.total, Centavos(1800));
}

// The item list told only what changed, as a view repaints it: from each
// list to the next the rows that came, went or changed, and nothing when
// nothing did; the rows shown are always the lines given.
TEST(LinhaVendaTeste, ListaMudaSoAsLinhasMudadas)
{
    // A line per letter; an apostrophe: the same product with another total.
    const auto linhas = [](const QString& letras) {
        QList<LinhaVenda> r;
        for (const QString& l : letras.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            LinhaVenda x;
            x.PoeTexto(ColCodigo, l.left(1));
            x.PoeTexto(ColValTotal, l.size() > 1 ? QStringLiteral("2,00") : QStringLiteral("1,00"));
            r << x;
        }
        return r;
    };
    struct Caso {
        const char *antes, *depois, *avisos;
    };
    const Caso casos[] = {
        {"", "A", "entram 0-0"},
        {"A B", "A B C", "entram 2-2"},
        {"A B C", "A B C", ""},
        {"A B C", "A B' C", "mudam 1-1"},
        {"A B C", "A C", "saem 1-1"},
        {"A B C", "", "saem 0-2"},
        {"A B", "C D E", "mudam 0-1 entram 2-2"},
        {"A B C D", "A X", "mudam 1-1 saem 2-3"},
        {"A B", "B A", "mudam 0-1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " -> " + c.depois);
        ModeloLinhasVenda modelo;
        modelo.PoeLinhas(linhas(QString::fromUtf8(c.antes)));
        QStringList avisos;
        QObject::connect(&modelo, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int de, int ate) {
            avisos << QStringLiteral("entram %1-%2").arg(de).arg(ate);
        });
        QObject::connect(&modelo, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int de, int ate) {
            avisos << QStringLiteral("saem %1-%2").arg(de).arg(ate);
        });
        QObject::connect(&modelo, &QAbstractItemModel::dataChanged, [&](const QModelIndex& de, const QModelIndex& ate) {
            avisos << QStringLiteral("mudam %1-%2").arg(de.row()).arg(ate.row());
        });
        QObject::connect(&modelo, &QAbstractItemModel::modelReset, [&] { avisos << QStringLiteral("refeita"); });
        const QList<LinhaVenda> novas = linhas(QString::fromUtf8(c.depois));
        EXPECT_EQ(modelo.MudaLinhas(novas), QString::fromUtf8(c.avisos) != QString());
        EXPECT_EQ(avisos.join(QLatin1Char(' ')), QString::fromUtf8(c.avisos));
        EXPECT_EQ(modelo.Linhas(), novas);
        ASSERT_EQ(modelo.rowCount(), novas.size());
        for (int i = 0; i < novas.size(); ++i)
            EXPECT_EQ(modelo.index(i, ColValTotal).data().toString(), novas.at(i).Texto(ColValTotal));
    }
}

} // namespace

} // namespace pos
