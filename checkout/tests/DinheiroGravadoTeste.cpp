// The money columns a checkout writes, read back as stored: every table of
// one registration (movement row, sale lines, note header and lines,
// receivables, the order's exit fields) keeps "1.234,50", "-3,00" and
// "0,00" as computed, Null where nothing is written, an empty text where
// the order or its part holds none, and the technician's commission (an
// amount or a percentage by its type) as the order keeps it.

#include "checkout/RegistrosVenda.h"
#include "checkout/tests/BancoCaixa.h"
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

class DinheiroGravadoTeste : public BancoCaixa {};

TEST_F(DinheiroGravadoTeste, CheckoutKeepsEveryMoneyColumnInItsStoredForm)
{
    // An order without labour and a part without a minimum whose total the
    // product exit wrote without grouping, 1.231,56 paid now and the 3,00
    // left in three instalments.
    const qint64 aut = NovaOrdem(12, QStringLiteral("ANA"), {{"MaoObra", QVariant()}});
    Insere(QStringLiteral("PecasAplicadas"),
           {{"CodOs", 12}, {"NomeCliente", "ANA"}, {"CodPeca", "S/COd"}, {"Quantidade", "2"}, {"Descricao", "SOLDA"},
            {"ValorCusto", "1.000,00"}, {"ValorVenda", "517,28"}, {"ValorTotal", "1034,56"},
            {"ValorDesconto", "-3,00"}});
    PedidoRegistro p = Pedido(12, aut, QStringLiteral("ANA"), QStringLiteral("30/60/90 DIAS"));
    p.pago = Centavos(123156);
    p.troco = Centavos(-300);
    p.parcelas = ParcelasDaForma(*FormaPorNome(p.forma), Centavos(300), QDate(2026, 12, 14));
    RegistroCaixa::Registra(banco, p);

    EXPECT_EQ(Gravadas("Movimento",
                       {"ValorTotal", "ValorPagar", "ValorDesconto", "ValorDescontoPeca", "ValorPeca", "ValorCusto",
                        "ValorPago", "ValorDiferenca", "ValorMaoObra", "ValorPorcTecnico", "ValorMinimo"},
                       "CodVenda = '12'"),
              Juntas({"ValorTotal=1.234,56", "ValorPagar=1.234,56", "ValorDesconto=0,00",
                           "ValorDescontoPeca=0,00", "ValorPeca=1.034,56", "ValorCusto=600,00", "ValorPago=1.231,56",
                           "ValorDiferenca=0,00", "ValorMaoObra=", "ValorPorcTecnico=10", "ValorMinimo=Null"}));
    EXPECT_EQ(Gravadas("VendaDetalhada",
                       {"ValorCusto", "ValorVenda", "ValorMinimo", "PecaDesconto", "ValorTotal", "MaoObra",
                        "ValorPorcentagem"},
                       "CodVenda = '12'"),
              Juntas({// the part
                           "ValorCusto=1.000,00", "ValorVenda=517,28", "ValorMinimo=", "PecaDesconto=-3,00",
                           "ValorTotal=1034,56", "MaoObra=Null", "ValorPorcentagem=Null",
                           // the labour
                           "ValorCusto=0,00", "ValorVenda=0,00", "ValorMinimo=Null", "PecaDesconto=0,00",
                           "ValorTotal=Null", "MaoObra=", "ValorPorcentagem=10"}));
    EXPECT_EQ(Gravadas("CadastroNotaFiscal",
                       {"ValorTotal", "ValorPagar", "ValorPago", "ValorTroco", "ValorPorcTecnico", "ValorMaoObra",
                        "ValorPeca", "ValorCusto", "ValorDescontoPeca", "ValorDesconto"},
                       "NumeroOS = 12"),
              Juntas({"ValorTotal=1.234,56", "ValorPagar=1.234,56", "ValorPago=1.231,56", "ValorTroco=0,00",
                           "ValorPorcTecnico=10", "ValorMaoObra=Null", "ValorPeca=1.034,56", "ValorCusto=600,00",
                           "ValorDescontoPeca=0,00", "ValorDesconto=Null"}));
    EXPECT_EQ(Gravadas("CadastroPecasNota",
                       {"ValorCusto", "ValorVenda", "ValorDesconto", "ValorMinimo", "ValorItemTotal", "ValorVariavel"},
                       "NumeroOS = 12"),
              Juntas({"ValorCusto=1.000,00", "ValorVenda=517,28", "ValorDesconto=-3,00", "ValorMinimo=Null",
                           "ValorItemTotal=1034,56", "ValorVariavel=Null"}));
    EXPECT_EQ(Gravadas("ContasReceber",
                       {"ValorTotal", "ValorParcela", "ValorEntrada", "ValorRecebido", "ValorTroco"},
                       "CodVenda = '12'"),
              // What was paid at the counter is each title's down payment.
              Juntas({"ValorTotal=1.234,56", "ValorParcela=1,00", "ValorEntrada=1.231,56", "ValorRecebido=Null",
                           "ValorTroco=Null", "ValorTotal=1.234,56", "ValorParcela=1,00", "ValorEntrada=1.231,56",
                           "ValorRecebido=Null", "ValorTroco=Null", "ValorTotal=1.234,56", "ValorParcela=1,00",
                           "ValorEntrada=1.231,56", "ValorRecebido=Null", "ValorTroco=Null"}));
    EXPECT_EQ(Gravadas("OrdemServico", {"ValorPago", "ValorDesconto"}, "CodOsAut = ?", {aut}),
              Juntas({"ValorPago=1.231,56", "ValorDesconto=0,00"}));
}

// A debt paid later: one receivable of the whole amount, the rest of the
// row as an instalment leaves it.
TEST_F(DinheiroGravadoTeste, DebtPaidLaterKeepsItsAmount)
{
    const qint64 aut = NovaOrdem(13, QStringLiteral("BETO"));
    PedidoRegistro p = Pedido(13, aut, QStringLiteral("BETO"), QStringLiteral("Pagar depois"));
    p.pendurar = true;
    p.vencimentoPendura = QDate(2027, 1, 10);
    p.pago = Centavos();
    RegistroCaixa::Registra(banco, p);
    EXPECT_EQ(Gravadas("ContasReceber",
                       {"ValorTotal", "ValorParcela", "ValorEntrada", "ValorRecebido", "ValorTroco"},
                       "CodVenda = '13'"),
              Juntas({"ValorTotal=1.234,56", "ValorParcela=1.234,56", "ValorEntrada=0,00", "ValorRecebido=Null",
                           "ValorTroco=Null"}));
    EXPECT_EQ(Gravadas("Movimento", {"ValorPago", "ValorMaoObra", "ValorPorcTecnico"}, "CodVenda = '13'"),
              Juntas({"ValorPago=0,00", "ValorMaoObra=200,00", "ValorPorcTecnico=10"}));
}

// Part paid now, the rest paid later: the debt is the rest, so the order's
// money is counted once; paid in full (a post-dated cheque typed at the
// counter), no debt is left.
TEST_F(DinheiroGravadoTeste, DebtPaidLaterIsWhatWasNotPaidNow)
{
    struct Caso {
        qint64 os;
        qint64 pago;
        const char* divida; // nullptr: no debt row
    };
    for (const Caso& k : {Caso{14, 23456, "1.000,00"}, Caso{15, 123456, nullptr}, Caso{16, 200000, nullptr}}) {
        SCOPED_TRACE(k.os);
        const qint64 aut = NovaOrdem(k.os, QStringLiteral("BETO"));
        PedidoRegistro p = Pedido(k.os, aut, QStringLiteral("BETO"), QStringLiteral("Pagar depois"));
        p.pendurar = true;
        p.vencimentoPendura = QDate(2027, 1, 10);
        p.pago = Centavos(k.pago);
        RegistroCaixa::Registra(banco, p);
        const QString cod = QString::number(k.os);
        if (k.divida)
            EXPECT_EQ(Gravadas("ContasReceber", {"ValorTotal", "ValorParcela"}, "CodVenda = ?", {cod}),
                      Juntas({"ValorTotal=1.234,56", QStringLiteral("ValorParcela=%1").arg(QLatin1String(k.divida))}));
        else
            EXPECT_EQ(Gravadas("ContasReceber", {"ValorParcela"}, "CodVenda = ?", {cod}), Juntas({}));
    }
}

} // namespace

} // namespace checkout
