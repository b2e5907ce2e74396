// The registration of a charged exit without a window: every record of one
// checkout, the exact parts of the order, stock written off once, a new
// customer and the pay-later debt, nothing left by a failure at any step,
// and no second registration of one exit.

#include "accounts/RegistrosConta.h"
#include "nucleo/Confere.h"
#include "checkout/RegistrosVenda.h"
#include "checkout/tests/BancoCaixa.h"
#include "janelas/Mensagens.h"
#include "shell/Funcoes.h"
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

// Adds nothing to BancoCaixa: the database, the row helpers and the read-back helpers used below
// are all inherited, and deriving gives these tests a suite name of their own.
class RegistroCaixaTeste : public BancoCaixa {};

// The exit by itself, inside the caller's transaction: stock, notes, sale
// lines, header, movement and the order's exit fields; no customer and no
// receivable are its business. Rolled back, it leaves nothing.
TEST_F(RegistroCaixaTeste, RegistraSaidaWritesTheExitOnly)
{
    // The rolled back pass goes first, on the same order number as the confirmed one. Rows it left
    // behind would also show in the counts of the second pass.
    for (const bool confirma : {false, true}) {
        banco.Altera(QStringLiteral("DELETE FROM OrdemServico"));
        banco.Altera(QStringLiteral("DELETE FROM PecasAplicadas"));
        banco.Altera(QStringLiteral("DELETE FROM Produto"));
        const qint64 aut = NovaOrdem(12, QStringLiteral("ANA"));
        Produto(QStringLiteral("501"), QStringLiteral("5"), QStringLiteral("4"));
        Peca(12, QStringLiteral("ANA"), QStringLiteral("501"), QStringLiteral("2"), false, QStringLiteral("TELA"));
        {
            // The transaction lives in its own block because the checks must run after it has
            // ended: without Confirma its destructor undoes the writes, and the code below then
            // sees the final state.
            Transacao t(banco);
            const auto o = LeOrdemCaixa(banco, 12, aut);
            ASSERT_TRUE(o);
            // The returned list names the parts to be reordered. Stock 5 less the 2 used gives 3,
            // below the minimum of 4, so TELA is listed. The list is returned in both passes,
            // since it is built before the transaction's fate is known.
            const QStringList pedidos =
                RegistroCaixa::RegistraSaida(t, Pedido(12, aut, QStringLiteral("ANA"), QStringLiteral("DINHEIRO-VISTA")),
                                             *o, QStringLiteral("7"));
            EXPECT_EQ(pedidos, QStringList{QStringLiteral("TELA")});
            if (confirma)
                t.Confirma();
        }
        // One factor for both passes: each expected count is multiplied by n, so the rolled back
        // pass expects zero everywhere.
        const int n = confirma ? 1 : 0;
        EXPECT_EQ(Estoque(QStringLiteral("501")), confirma ? QStringLiteral("3") : QStringLiteral("5"));
        EXPECT_EQ(Conta(QStringLiteral("CadastroPecasNota"), QStringLiteral("NumeroOS = 12")), n);
        // Two lines when confirmed: one for the part and one for the labour, which has a sale line
        // but no note line.
        EXPECT_EQ(RegistrosVenda::LinhasDaVenda(banco, QStringLiteral("12"), QString::fromLatin1(TipoVendaConserto)).size(), 2 * n);
        EXPECT_EQ(Conta(QStringLiteral("CadastroNotaFiscal"), QStringLiteral("NumeroOS = 12")), n);
        EXPECT_EQ(Conta(QStringLiteral("Movimento"), QStringLiteral("CodVenda = '12'")), n);
        // A yes is stored as -1 in this column and a no as 0, so a check against 1 would fail on a
        // registered exit.
        EXPECT_EQ(Coluna(aut, QStringLiteral("Saida")).toInt(), confirma ? -1 : 0);
        EXPECT_EQ(Conta(QStringLiteral("ContasReceber")), 0);
        EXPECT_EQ(Conta(QStringLiteral("Cliente")), 0);
        // (The booking first: a booked document's lines stay while it does.)
        banco.Altera(QStringLiteral("DELETE FROM Movimento"));
        banco.Altera(QStringLiteral("DELETE FROM CadastroPecasNota"));
        banco.Altera(QStringLiteral("DELETE FROM CadastroNotaFiscal"));
        banco.Altera(QStringLiteral("DELETE FROM VendaDetalhada"));
        banco.Altera(QStringLiteral("DELETE FROM PedidoPeca"));
    }
}

// Follows one order through every table the registration writes. One part has a product with stock
// behind it and the other is only typed in, so both must be sold while just the first moves stock.
TEST_F(RegistroCaixaTeste, InstalmentCheckoutWritesEveryRecordOfTheOrder)
{
    const qint64 aut = NovaOrdem(12, QStringLiteral("ANA"));
    Produto(QStringLiteral("501"), QStringLiteral("5"), QStringLiteral("4"));
    Peca(12, QStringLiteral("ANA"), QStringLiteral("501"), QStringLiteral("2"), false, QStringLiteral("TELA"));
    Peca(12, QStringLiteral("ANA"), QStringLiteral("S/COd"), QStringLiteral("1"), false, QStringLiteral("SOLDA"));

    const auto r = RegistroCaixa::Registra(banco, Pedido(12, aut, QStringLiteral("ANA"), QStringLiteral("30/60/90 DIAS")));
    EXPECT_EQ(r.codCliente, QStringLiteral("7"));
    EXPECT_FALSE(r.clienteNovo);
    EXPECT_EQ(r.pedidos, QStringList{QStringLiteral("TELA")});

    // Receivables: three of 411,52 with their own due dates.
    const auto contas = ContasReceber::DaVenda(banco, QStringLiteral("12"), QString::fromLatin1(ContasReceber::TipoConserto), QStringLiteral("ANA"));
    // An ASSERT and not an EXPECT, because the loop below indexes three entries and would read
    // past the end of a shorter list.
    ASSERT_EQ(contas.size(), 3);
    // The dates step by calendar month from the sale on 2026/12/14 and keep the day 14. Thirty
    // days counted one by one would give 13 January instead.
    const QStringList vencimentos = {QStringLiteral("2027/01/14"), QStringLiteral("2027/02/14"),
                                     QStringLiteral("2027/03/14")};
    for (int k = 0; k < 3; ++k) {
        // 1.234,56 divides by three without a remainder (3 x 411,52), so this case says nothing
        // about where a leftover centavo goes.
        EXPECT_EQ(contas[k].valorParcela, DinheiroGravado::DoTexto(QStringLiteral("411,52")));
        EXPECT_EQ(contas[k].valorTotal, DinheiroGravado::DoTexto(QStringLiteral("1.234,56")));
        EXPECT_EQ(contas[k].numeroParcela, QStringLiteral("%1 de 3").arg(k + 1));
        EXPECT_EQ(contas[k].dataVencimento, vencimentos[k]);
        EXPECT_EQ(contas[k].codCliente, QStringLiteral("7"));
        EXPECT_EQ(contas[k].tipoPagamento, QStringLiteral("30/60/90 DIAS"));
        EXPECT_FALSE(contas[k].pendurado);
    }

    // Stock: 5 - 2 = 3, below the minimum of 4: one request; the typed part
    // touches nothing.
    EXPECT_EQ(Estoque(QStringLiteral("501")), QStringLiteral("3"));
    EXPECT_EQ(Conta(QStringLiteral("PedidoPeca"), QStringLiteral("Descricao = 'TELA' AND Solicitado = 'Estoque'")), 1);
    // The write-off is marked on the part's own row as well as taken from the stock. That mark is
    // what keeps a part from being deducted a second time.
    EXPECT_EQ(Conta(QStringLiteral("PecasAplicadas"), QStringLiteral("BaixaEstoque <> 0 AND CodPeca = '501'")), 1);

    // Note lines, sale lines (two parts and the labour), header, movement.
    EXPECT_EQ(Conta(QStringLiteral("CadastroPecasNota"), QStringLiteral("NumeroOS = 12 AND TipoVenda = 'O.S: 12'")), 2);
    const auto linhas = RegistrosVenda::LinhasDaVenda(banco, QStringLiteral("12"), QString::fromLatin1(TipoVendaConserto));
    ASSERT_EQ(linhas.size(), 3);
    // The checks rely on the order of the lines: parts first, labour last. The labour line puts
    // its amount in maoObra and leaves valorVenda at 0,00.
    const VendaDetalhada& mao = linhas.last();
    EXPECT_EQ(mao.descricao, QStringLiteral("MÃO DE OBRA O.S: 12"));
    EXPECT_EQ(mao.maoObra, DinheiroGravado::DoTexto(QStringLiteral("200,00")));
    EXPECT_EQ(mao.valorVenda, DinheiroGravado::DoTexto(QStringLiteral("0,00")));
    EXPECT_EQ(mao.departamento, QStringLiteral("Oficina"));
    EXPECT_EQ(mao.codCli, QStringLiteral("7"));
    EXPECT_EQ(mao.codTec, QStringLiteral("5"));
    EXPECT_EQ(mao.tipoPagamento, QStringLiteral("30/60/90 DIAS"));
    EXPECT_FALSE(mao.valorTotal);
    EXPECT_EQ(linhas[0].modulo, QStringLiteral("TELAS"));
    EXPECT_EQ(linhas[0].codOsAut, QString::number(aut));
    EXPECT_EQ(Conta(QStringLiteral("CadastroNotaFiscal"),
                    QStringLiteral("NumeroOS = 12 AND Finalizado <> 0 AND FormaPagamento = '30/60/90 DIAS' "
                                   "AND CpfCnpj = '12345678909'")),
              1);
    const auto movs = RegistrosVenda::MovimentosDaVenda(banco, QStringLiteral("12"), QString::fromLatin1(TipoVendaConserto));
    ASSERT_EQ(movs.size(), 1);
    EXPECT_EQ(movs[0].valorTotal, DinheiroGravado::DoTexto(QStringLiteral("1.234,56")));
    // The parts' share is the total without the labour: 1.234,56 - 200,00 = 1.034,56.
    EXPECT_EQ(movs[0].valorPeca, DinheiroGravado::DoTexto(QStringLiteral("1.034,56")));
    EXPECT_EQ(movs[0].hora, QStringLiteral("15:04:05"));
    EXPECT_EQ(movs[0].codCliente, QStringLiteral("7"));
    EXPECT_FALSE(movs[0].caixa);

    // The exit fields, the tax number as digits.
    EXPECT_EQ(Coluna(aut, QStringLiteral("Saida")).toInt(), -1);
    EXPECT_EQ(Coluna(aut, QStringLiteral("DtEntrega")).toInt(), -1);
    EXPECT_EQ(Coluna(aut, QStringLiteral("DataSaida")).toString(), QStringLiteral("2026/12/14"));
    // The same exit is kept in two formats: DataSaida is year first, while this text is day first
    // and carries the time.
    EXPECT_EQ(Coluna(aut, QStringLiteral("Armazenado")).toString(), QStringLiteral("Saiu 14/12/2026 15:04:05"));
    EXPECT_EQ(Coluna(aut, QStringLiteral("CpfCnpj")).toString(), QStringLiteral("12345678909"));
    EXPECT_EQ(Coluna(aut, QStringLiteral("OsAlterado")).toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(Coluna(aut, QStringLiteral("Pendurado")).toInt(), 0);
}

TEST_F(RegistroCaixaTeste, OnlyTheOrdersOwnPartsAndStockWrittenOffOnce)
{
    const qint64 aut = NovaOrdem(12, QStringLiteral("ANA"));
    // Order 112 contains the digits of 12 and has the same customer name. A loose match on the
    // number would pull in its part too and leave product 501 at 10 - 1 - 4 = 5 instead of 9.
    NovaOrdem(112, QStringLiteral("ANA"));
    Produto(QStringLiteral("501"), QStringLiteral("10"));
    Produto(QStringLiteral("502"), QStringLiteral("10"));
    // Product 0 is there to be hit by mistake: the part below has the code 0000, which equals 0
    // only when compared as a number. Its stock must stay at 10.
    Produto(QStringLiteral("0"), QStringLiteral("10"));
    Peca(12, QStringLiteral("ANA"), QStringLiteral("501"), QStringLiteral("1"));
    // The last argument marks the part as already written off. Deducting it again would bring
    // product 502 down to 7.
    Peca(12, QStringLiteral("ANA"), QStringLiteral("502"), QStringLiteral("3"), true); // written off at the bench
    Peca(12, QStringLiteral("ANA"), QStringLiteral("0000"), QStringLiteral("1"));
    Peca(112, QStringLiteral("ANA"), QStringLiteral("501"), QStringLiteral("4"));

    RegistroCaixa::Registra(banco, Pedido(12, aut, QStringLiteral("ANA"), QStringLiteral("DINHEIRO-VISTA")));
    EXPECT_EQ(Estoque(QStringLiteral("501")), QStringLiteral("9"));
    EXPECT_EQ(Estoque(QStringLiteral("502")), QStringLiteral("10"));
    EXPECT_EQ(Estoque(QStringLiteral("0")), QStringLiteral("10"));
    // All three parts of order 12 are sold whether or not they move stock, plus the labour line: 4
    // sale lines and 3 note lines. Paid in cash, the sale leaves no receivable.
    EXPECT_EQ(Conta(QStringLiteral("VendaDetalhada")), 4);
    EXPECT_EQ(Conta(QStringLiteral("CadastroPecasNota")), 3);
    EXPECT_EQ(Conta(QStringLiteral("ContasReceber")), 0);
}

TEST_F(RegistroCaixaTeste, PayLaterWithANewCustomerWritesOneDebtWithItsCode)
{
    // Codes 9 and 10 are chosen because as text "9" sorts after "10". A highest code found by text
    // order would be 9 and give 10, which is taken; the numeric one gives 11.
    InsereCliente(QStringLiteral("9"), QStringLiteral("X"));
    InsereCliente(QStringLiteral("10"), QStringLiteral("Y"));
    // The order starts with a null customer code, so the registration has to create the customer
    // and write the code back. The apostrophe in the name would break any SQL that pasted it in
    // unquoted.
    const qint64 aut = NovaOrdem(30, QStringLiteral("D'ÁVILA"), {{"CodCliente", QVariant()}});
    // An earlier receivable of this order is replaced; another order's stays.
    Insere(QStringLiteral("ContasReceber"), {{"CodVenda", "30"}, {"NomeCliente", "D'ÁVILA"}, {"ValorParcela", "1,00"}, {"ValorTotal", "1,00"}});
    // 300 begins with 30, so this row would vanish if the old receivables were removed by a prefix
    // match.
    Insere(QStringLiteral("ContasReceber"), {{"CodVenda", "300"}, {"NomeCliente", "D'ÁVILA"}, {"ValorParcela", "1,00"}, {"ValorTotal", "1,00"}});

    PedidoRegistro p = Pedido(30, aut, QStringLiteral("D'ÁVILA"), QStringLiteral("30/60 DIAS"));
    // The request is built with two instalments and then turned into a debt without a customer
    // code. The single receivable expected below shows that the pay-later choice wins over the
    // instalment terms.
    p.codCliente.clear();
    p.forma = PagarDepois;
    p.pendurar = true;
    p.vencimentoPendura = QDate(2027, 1, 31);
    p.pago = Centavos(); // nothing taken at the counter: the whole is the debt
    p.telefone = QStringLiteral("(11)3333-4444");
    p.endereco = QStringLiteral("RUA A");
    const auto r = RegistroCaixa::Registra(banco, p);

    EXPECT_TRUE(r.clienteNovo);
    EXPECT_EQ(r.codCliente, QStringLiteral("11"));
    EXPECT_EQ(Valor(QStringLiteral("Cliente"), QStringLiteral("CodCliente"), QStringLiteral("11"),
                    QStringLiteral("Telefone")),
              QVariant(QStringLiteral("1133334444")));
    EXPECT_EQ(Valor(QStringLiteral("Cliente"), QStringLiteral("CodCliente"), QStringLiteral("11"),
                    QStringLiteral("CnpjCpf")),
              QVariant(QStringLiteral("12345678909")));
    // The new code must reach the order, the receivable and the movement alike; each is checked
    // separately because each is a row of its own.
    EXPECT_EQ(Coluna(aut, QStringLiteral("CodCliente")).toString(), QStringLiteral("11"));
    EXPECT_EQ(Coluna(aut, QStringLiteral("Pendurado")).toInt(), -1);

    const auto contas = ContasReceber::DaVenda(banco, QStringLiteral("30"), QString::fromLatin1(ContasReceber::TipoConserto), QStringLiteral("D'ÁVILA"));
    // Exactly one row: the earlier receivable of 1,00 is gone and the whole 1.234,56 is due in its
    // place.
    ASSERT_EQ(contas.size(), 1);
    EXPECT_EQ(contas[0].numeroParcela, QStringLiteral("1 de 1"));
    EXPECT_EQ(contas[0].valorParcela, DinheiroGravado::DoTexto(QStringLiteral("1.234,56")));
    EXPECT_EQ(contas[0].valorTotal, DinheiroGravado::DoTexto(QStringLiteral("1.234,56")));
    EXPECT_EQ(contas[0].dataVencimento, QStringLiteral("2027/01/31"));
    EXPECT_EQ(contas[0].dataCompra, QStringLiteral("2026/12/14"));
    EXPECT_EQ(contas[0].tipoPagamento, QStringLiteral("Pagar depois"));
    EXPECT_EQ(contas[0].tipoVenda, QStringLiteral("Conserto"));
    EXPECT_EQ(contas[0].funcionario, QStringLiteral("MARIA"));
    EXPECT_EQ(contas[0].codCliente, QStringLiteral("11"));
    EXPECT_TRUE(contas[0].pendurado);
    EXPECT_EQ(Conta(QStringLiteral("ContasReceber"), QStringLiteral("CodVenda = '300'")), 1);

    const auto movs = RegistrosVenda::MovimentosDaVenda(banco, QStringLiteral("30"), QString::fromLatin1(TipoVendaConserto));
    ASSERT_EQ(movs.size(), 1);
    EXPECT_EQ(movs[0].codCliente, QStringLiteral("11"));
    EXPECT_EQ(movs[0].pagamento, QStringLiteral("Pagar depois"));
}

TEST_F(RegistroCaixaTeste, AFailureAtAnyStepLeavesNoRowOfTheRegistration)
{
    using E = RegistroCaixa::Etapa;
    // Raised before use, so the passes run on orders 41 to 48 with products 941 to 948. Separate
    // numbers keep one pass from leaning on the rows of another.
    int os = 40;
    for (E etapa : {E::Cliente, E::Receber, E::Estoque, E::Notas, E::Vendas, E::Cabecalho, E::Movimento, E::Saida}) {
        SCOPED_TRACE(int(etapa));
        ++os;
        const QString nome = QStringLiteral("CLIENTE %1").arg(os);
        const qint64 aut = NovaOrdem(os, nome, {{"CodCliente", QVariant()}});
        Produto(QString::number(900 + os), QStringLiteral("5"), QStringLiteral("9"));
        Peca(os, nome, QString::number(900 + os), QStringLiteral("1"));
        // Taken after the setup rows are in, so any difference later comes from the registration
        // alone.
        const QList<int> antes = Escritas();
        const QString estoque = Estoque(QString::number(900 + os));

        // The hook is called with each step and throws at the chosen one. The steps before it have
        // already written by then, so the later the step, the more there is to undo.
        RegistroCaixa::DefineAntesDaEtapa([etapa](E e) {
            if (e == etapa)
                throw ErroBanco(QStringLiteral("falha"), 10);
        });
        PedidoRegistro p = Pedido(os, aut, nome, QStringLiteral("30/60 DIAS"));
        p.codCliente.clear();
        EXPECT_THROW(RegistroCaixa::Registra(banco, p), ErroBanco);
        // The hook is set on the class and not on an object, so left in place it would go on
        // failing registrations in later passes and tests.
        RegistroCaixa::DefineAntesDaEtapa({});

        EXPECT_EQ(Escritas(), antes);
        EXPECT_EQ(Estoque(QString::number(900 + os)), estoque);
        EXPECT_EQ(Coluna(aut, QStringLiteral("Saida")).toInt(), 0);
        // The new customer's code must not stay on the order, or it would point to a customer
        // whose row was rolled back.
        EXPECT_TRUE(Coluna(aut, QStringLiteral("CodCliente")).isNull());
        EXPECT_EQ(Conta(QStringLiteral("PecasAplicadas"), QStringLiteral("BaixaEstoque <> 0")), 0);
    }
}

// Amounts no money box takes, handed to the registration straight: each
// refused naming its field, no row of the registration written. (Texts that
// are no amount never get this far: the window refuses them, see
// RegistraValorSaidaTeste.)
TEST_F(RegistroCaixaTeste, HostileMoneyIsRefusedAndNothingIsWritten)
{
    // A member pointer picks which amount of the request is spoiled, so one loop covers every
    // field. The value is in centavos, and campo is the field name the refusal must open with.
    struct Caso {
        Centavos PedidoRegistro::*caixa;
        qint64 valor;
        const char* campo;
    };
    const Caso casos[] = {
        {&PedidoRegistro::total, -5000, "Total"},
        {&PedidoRegistro::total, 99'999'999'999'999'999, "Total"},
        {&PedidoRegistro::total, 100'000'000'000, "Total"},
        {&PedidoRegistro::desconto, -5000, "Desconto"},
        {&PedidoRegistro::desconto, 99'999'999'999'999'999, "Desconto"},
        {&PedidoRegistro::pago, -1, "Valor pago"},
        {&PedidoRegistro::troco, -100'000'000'000, "Troco"},
    };
    const qint64 aut = NovaOrdem(12, QStringLiteral("ANA"));
    Produto(QStringLiteral("501"), QStringLiteral("10"));
    Peca(12, QStringLiteral("ANA"), QStringLiteral("501"), QStringLiteral("1"));
    const QList<int> antes = Escritas();
    // One order serves all the cases, which works only because a refused registration leaves it
    // open for the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        PedidoRegistro p = Pedido(12, aut, QStringLiteral("ANA"), QStringLiteral("30 DIAS"));
        p.*c.caixa = Centavos(c.valor);
        try {
            RegistroCaixa::Registra(banco, p);
            // ADD_FAILURE records the fault and lets the remaining cases run, where FAIL would end
            // the test here.
            ADD_FAILURE() << "registered";
        } catch (const ErroValor& e) {
            EXPECT_TRUE(e.Texto().startsWith(QString::fromUtf8(c.campo) + QLatin1Char(':'))) << e.Texto().toStdString();
        }
    }
    EXPECT_EQ(Escritas(), antes);
    EXPECT_EQ(Estoque(QStringLiteral("501")), QStringLiteral("10"));
    EXPECT_EQ(Coluna(aut, QStringLiteral("Saida")).toInt(), 0);
}

TEST_F(RegistroCaixaTeste, ARegisteredExitIsNeverRegisteredAgain)
{
    const qint64 aut = NovaOrdem(12, QStringLiteral("ANA"));
    Produto(QStringLiteral("501"), QStringLiteral("10"));
    Peca(12, QStringLiteral("ANA"), QStringLiteral("501"), QStringLiteral("1"));
    RegistroCaixa::Registra(banco, Pedido(12, aut, QStringLiteral("ANA"), QStringLiteral("30 DIAS")));
    // The state after the one valid registration; both later refusals are measured against it.
    const QList<int> depois = Escritas();

    // The second request has other payment terms, so the refusal must depend on the order and not
    // on an identical request.
    EXPECT_THROW(RegistroCaixa::Registra(banco, Pedido(12, aut, QStringLiteral("ANA"), QStringLiteral("30/60 DIAS"))),
                 ErroJaRegistrada);
    EXPECT_EQ(Escritas(), depois);
    EXPECT_EQ(Estoque(QStringLiteral("501")), QStringLiteral("9"));
    // The internal key belongs to order 12 but the number says 99: the two must agree, or nothing
    // is registered.
    EXPECT_THROW(RegistroCaixa::Registra(banco, Pedido(99, aut, QStringLiteral("ANA"))), ErroBanco);

    // A guarantee return put back in the shop (exit undone, "Garantia"): its
    // first exit was booked, so the checkout books nothing again and keeps
    // its titles, the settled one with its receipt.
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET Saida = 0, DataSaida = NULL, Garantia = -1 "
                                "WHERE CodOSAut = ?"),
                 {aut});
    banco.Altera(QStringLiteral("UPDATE ContasReceber SET Quitado = -1, ValorRecebido = '50,00' WHERE CodVenda = '12'"));
    // The contents are compared and not just counted, since receivables deleted and written anew
    // could keep the same count while losing the settled mark and the 50,00 received.
    const std::string contas =
        Gravadas("ContasReceber", {"ValorParcela", "Quitado", "ValorRecebido"}, "CodVenda = '12'");
    EXPECT_THROW(RegistroCaixa::Registra(banco, Pedido(12, aut, QStringLiteral("ANA"), QStringLiteral("DINHEIRO-VISTA"))),
                 ErroJaRegistrada);
    EXPECT_EQ(Escritas(), depois);
    EXPECT_EQ(Gravadas("ContasReceber", {"ValorParcela", "Quitado", "ValorRecebido"}, "CodVenda = '12'"), contas);
    // The refusal came although Saida was 0, so the exit flag alone does not decide whether an
    // exit was registered. The refused attempt must not set it either.
    EXPECT_EQ(Coluna(aut, QStringLiteral("Saida")).toInt(), 0);
}

// Two desks check out the same order: the second is refused by the rules,
// told as it is under a plain title (no error number, no lost
// communication).
TEST_F(RegistroCaixaTeste, SecondDeskIsToldTheExitIsRegisteredAsARuleRefusal)
{
    const qint64 aut = NovaOrdem(63, QStringLiteral("ANA"));
    // A second connection to the same database file stands for the other desk. It sees the first
    // exit only through what was committed.
    Banco outraMesa;
    ASSERT_TRUE(outraMesa.Abre(sessao.local.caminhoBanco)) << outraMesa.Erro().toStdString();
    RegistroCaixa::Registra(banco, Pedido(63, aut, QStringLiteral("ANA"), QStringLiteral("30 DIAS")));
    try {
        RegistroCaixa::Registra(outraMesa, Pedido(63, aut, QStringLiteral("ANA"), QStringLiteral("30 DIAS")));
        FAIL() << "a segunda mesa registrou a saída";
    } catch (const ErroBanco& e) {
        // The error goes through the same message routine with a general title, and the checks
        // below show that the refusal gets its own title instead.
        MensagemErroGravacao(e, Mensagens::ErroAoGravarFormulario);
    }
    // Guards the calls to back(), which is undefined on an empty container.
    ASSERT_FALSE(servicos.mensagens.empty());
    EXPECT_EQ(servicos.mensagens.back().texto, QStringLiteral("A saída da ordem de serviço 63 já foi registrada."));
    EXPECT_EQ(servicos.mensagens.back().titulo, QStringLiteral("Gravação recusada"));
}

} // namespace

} // namespace checkout
