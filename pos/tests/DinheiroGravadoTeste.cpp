// The money columns a till's sale writes, read back as stored: the header,
// its item rows, the movement row, the sale lines and the receivables keep
// "1.234,50", "-3,00" and "0,00", boxes typed without grouping are stored
// grouped, Null stays Null where nothing is written and an empty figure of
// a line stays empty.

#include "pos/GravacaoVenda.h"
#include "pos/TermosPagamento.h"
#include "pos/tests/TelaFalsa.h"
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

// Runs a sale through GravaVenda on a shop database and compares the money columns, as stored
// text, with literal figures. Linha builds a list line from texts, Venda turns lines and the five
// amount boxes into a VendaAberta, and the Colunas lists name what Gravadas reads from each table.
// Gravadas gives "column=value" entries in list order, row after row, which must equal the texts
// put through Juntas. The sale's number, known once GravaVenda returns, is the key of every read,
// so the write must come first.
class DinheiroGravadoTeste : public BancoCaixa {
protected:
    // Figures go in as the exact texts the list would hold; nothing here checks that they agree.
    // The caller must keep total = quantity × (unit − discount): 2 × (1.234,50 + 3,00) = 2.475,00,
    // where the discount of -3,00 is a surcharge per unit. An empty tipo makes a product line,
    // "Conserto" a service-order line.
    static LinhaVenda Linha(const QString& codigo, const QString& qt, const QString& unitario,
                            const QString& desconto, const QString& total, const QString& custo,
                            const QString& minimo, const QString& tipo = {})
    {
        LinhaVenda l;
        l.PoeTexto(ColCodigo, codigo);
        l.PoeTexto(ColDescricao, QStringLiteral("ITEM ") + codigo);
        l.PoeTexto(ColQt, qt);
        l.PoeTexto(ColValUnit, unitario);
        l.PoeTexto(ColVDesc, desconto);
        l.PoeTexto(ColValTotal, total);
        l.PoeTexto(ColValorCusto, custo);
        l.PoeTexto(ColValorMinimo, minimo);
        l.PoeTexto(ColPorcento, QStringLiteral("False"));
        l.PoeTexto(ColVendaTipo, tipo);
        return l;
    }
    // The fourth of the five boxes is the amount paid. The boxes pass through LeCaixas as typed,
    // so "1000,5" tests the reading as well as the writing.
    VendaAberta Venda(const QList<LinhaVenda>& linhas, const std::array<QString, 5>& caixas, bool finaliza)
    {
        VendaAtual atual;
        // Must be set before DaTela, which builds the sale from this state.
        atual.finalizado = finaliza;
        VendaAberta v = VendaAberta::DaTela(sessao, atual, linhas, LeCaixas(caixas, true, false), QString());
        // Assigned after DaTela, so these fixed values replace whatever it filled in.
        v.codUsuario = QStringLiteral("1");
        v.usuario = QStringLiteral("ADMIN");
        v.itensMudaram = true;
        return v;
    }
    // The order matters here and in the lists below: expected texts follow it position by
    // position. Both tests share the item, movement and line lists, so a column added there needs
    // a new figure in each expectation.
    static const QStringList& ColunasNota()
    {
        static const QStringList c = {"ValorTotal", "ValorPagar", "ValorDesconto", "ValorPago", "ValorTroco",
                                      "ValorPeca", "ValorDescontoPeca", "ValorCusto", "ValorMaoObra",
                                      "ValorPorcTecnico"};
        return c;
    }
    static const QStringList& ColunasItem()
    {
        static const QStringList c = {"ValorVenda", "ValorCusto", "ValorDesconto", "ValorVariavel", "ValorItemTotal",
                                      "ValorMinimo"};
        return c;
    }
    static const QStringList& ColunasMovimento()
    {
        static const QStringList c = {"ValorTotal", "ValorPagar", "ValorDesconto", "ValorDescontoPeca", "ValorPeca",
                                      "ValorCusto", "ValorPago", "ValorDiferenca", "ValorMaoObra",
                                      "ValorPorcTecnico", "ValorMinimo"};
        return c;
    }
    static const QStringList& ColunasLinha()
    {
        static const QStringList c = {"ValorCusto", "ValorVenda", "ValorMinimo", "PecaDesconto", "ValorTotal",
                                      "MaoObra", "ValorPorcentagem"};
        return c;
    }
};

// A product sale saved, then finalised in two instalments; the boxes typed
// as a cashier types them, without grouping.
TEST_F(DinheiroGravadoTeste, SaleKeepsEveryMoneyColumnInItsStoredForm)
{
    // The second line is all zeros, to show that a zero is stored as "0,00" and not left empty.
    const QList<LinhaVenda> linhas = {
        Linha("5", "2", "1.234,50", "-3,00", "2.475,00", "1.000,00", "0,00"),
        Linha("6", "1", "0,00", "0,00", "0,00", "0,00", "0,00"),
    };
    const NotaGravada salva =
        GravaVenda(banco, Venda(linhas, {"2475", "2475", "", "", ""}, false), QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    const QString numero = QString::number(salva.numeroPedido);
    // The header sums quantity times line figure: parts 2 × 1.234,50 = 2.469,00, discount 2 ×
    // -3,00 = -6,00, cost 2 × 1.000,00 = 2.000,00. The boxes left blank are stored as "0,00",
    // unlike a line's empty figure.
    EXPECT_EQ(Gravadas("CadastroNotaFiscal", ColunasNota(), "NumeroPedido = ?", {salva.numeroPedido}),
              Juntas({"ValorTotal=2.475,00", "ValorPagar=2.475,00", "ValorDesconto=0,00", "ValorPago=0,00",
                           "ValorTroco=0,00", "ValorPeca=2.469,00", "ValorDescontoPeca=-6,00",
                           "ValorCusto=2.000,00", "ValorMaoObra=Null", "ValorPorcTecnico=Null"}));

    // 1.000,50 handed over now, the rest in two instalments.
    VendaAberta v = Venda(linhas, {"2475", "2475", "0", "1000,5", "0"}, true);
    // Number and code tie this write to the order saved above; the reads below still look under
    // that first number.
    v.numeroPedido = numero;
    v.codPedido = QString::number(salva.codPedido);
    v.formaPagamento = QStringLiteral("30/60 DIAS");
    // 2.475,00 less 1.000,50 leaves 1.474,50, or two instalments of 737,25. Centavos takes whole
    // cents, hence 73725.
    v.parcelas = ParcelasReceber({{Centavos(73725), QDate(2027, 1, 14)}, {Centavos(73725), QDate(2027, 2, 14)}},
                                 {QStringLiteral("9"), QStringLiteral("ANA"), QStringLiteral("30/60 DIAS"),
                                  QStringLiteral("ADMIN"), Centavos(247500), QDate(2026, 12, 14), Centavos(100050)});
    GravaVenda(banco, v, QDateTime(QDate(2026, 12, 14), QTime(10, 5)));

    // Ten entries mean a single header row: finalising changed the saved one, here just in
    // ValorPago, and added none.
    EXPECT_EQ(Gravadas("CadastroNotaFiscal", ColunasNota(), "NumeroPedido = ?", {salva.numeroPedido}),
              Juntas({"ValorTotal=2.475,00", "ValorPagar=2.475,00", "ValorDesconto=0,00", "ValorPago=1.000,50",
                           "ValorTroco=0,00", "ValorPeca=2.469,00", "ValorDescontoPeca=-6,00",
                           "ValorCusto=2.000,00", "ValorMaoObra=Null", "ValorPorcTecnico=Null"}));
    // Twelve entries are two rows of six, so the second write did not double the items of the
    // first.
    EXPECT_EQ(Gravadas("CadastroPecasNota", ColunasItem(), "NumeroPedido = ?", {salva.numeroPedido}),
              Juntas({"ValorVenda=1.234,50", "ValorCusto=1.000,00", "ValorDesconto=-3,00", "ValorVariavel=",
                           "ValorItemTotal=2.475,00", "ValorMinimo=0,00", "ValorVenda=0,00", "ValorCusto=0,00",
                           "ValorDesconto=0,00", "ValorVariavel=", "ValorItemTotal=0,00", "ValorMinimo=0,00"}));
    // CodVenda holds the order's number and is matched as text, while NumeroPedido above is
    // matched as a number.
    EXPECT_EQ(Gravadas("Movimento", ColunasMovimento(), "CodVenda = ?", {numero}),
              Juntas({"ValorTotal=2.475,00", "ValorPagar=2.475,00", "ValorDesconto=0,00",
                           "ValorDescontoPeca=-6,00", "ValorPeca=2.469,00", "ValorCusto=2.000,00",
                           "ValorPago=1.000,50", "ValorDiferenca=0,00", "ValorMaoObra=Null",
                           "ValorPorcTecnico=Null", "ValorMinimo=Null"}));
    EXPECT_EQ(Gravadas("VendaDetalhada", ColunasLinha(), "CodVenda = ?", {numero}),
              Juntas({"ValorCusto=1.000,00", "ValorVenda=1.234,50", "ValorMinimo=0,00", "PecaDesconto=-3,00",
                           "ValorTotal=2.475,00", "MaoObra=Null", "ValorPorcentagem=Null", "ValorCusto=0,00",
                           "ValorVenda=0,00", "ValorMinimo=0,00", "PecaDesconto=0,00", "ValorTotal=0,00",
                           "MaoObra=Null", "ValorPorcentagem=Null"}));
    // Each instalment has its own row, repeating the sale's total and the down payment; the
    // received and change columns stay Null.
    EXPECT_EQ(Gravadas("ContasReceber", {"ValorTotal", "ValorParcela", "ValorEntrada", "ValorRecebido", "ValorTroco"},
                       "CodVenda = ?", {numero}),
              Juntas({"ValorTotal=2.475,00", "ValorParcela=737,25", "ValorEntrada=1.000,50", "ValorRecebido=Null",
                      "ValorTroco=Null", "ValorTotal=2.475,00", "ValorParcela=737,25", "ValorEntrada=1.000,50",
                      "ValorRecebido=Null", "ValorTroco=Null"}));
}

// A service order charged at the till: its one line has no cost and no
// minimum, and keeps them empty.
TEST_F(DinheiroGravadoTeste, ServiceOrderLineKeepsItsEmptyFigures)
{
    // Finalised in one write with no save before it, so the number comes from GravaVenda's result.
    VendaAberta v = Venda({Linha("44", "1", "80,00", "0,00", "80,00", "", "", "Conserto")}, {"80", "80", "", "80", ""},
                          true);
    // The sale carries its own type beside the line's ColVendaTipo, and the test sets both.
    v.tipoVenda = QStringLiteral("Conserto");
    const NotaGravada r = GravaVenda(banco, v, QDateTime(QDate(2026, 12, 14), QTime(11, 0)));
    const QString numero = QString::number(r.numeroPedido);
    EXPECT_EQ(Gravadas("VendaDetalhada", ColunasLinha(), "CodVenda = ?", {numero}),
              Juntas({"ValorCusto=", "ValorVenda=80,00", "ValorMinimo=", "PecaDesconto=0,00", "ValorTotal=80,00",
                           "MaoObra=Null", "ValorPorcentagem=Null"}));
    EXPECT_EQ(Gravadas("CadastroPecasNota", ColunasItem(), "NumeroPedido = ?", {r.numeroPedido}),
              Juntas({"ValorVenda=80,00", "ValorCusto=", "ValorDesconto=0,00", "ValorVariavel=",
                           "ValorItemTotal=80,00", "ValorMinimo="}));
    // The empty cost counts as zero in the sum, so the movement has "0,00" where the line keeps an
    // empty text. The charge goes under ValorPeca, and ValorMaoObra stays Null even for a service
    // order.
    EXPECT_EQ(Gravadas("Movimento", ColunasMovimento(), "CodVenda = ?", {numero}),
              Juntas({"ValorTotal=80,00", "ValorPagar=80,00", "ValorDesconto=0,00", "ValorDescontoPeca=0,00",
                           "ValorPeca=80,00", "ValorCusto=0,00", "ValorPago=80,00", "ValorDiferenca=0,00",
                           "ValorMaoObra=Null", "ValorPorcTecnico=Null", "ValorMinimo=Null"}));
}

} // namespace

} // namespace pos
