// What the accounts window does with a pick and a new account: the detail
// and panels, settling each table, moving a due date, another workstation's
// change in between, deleting the picked row only, the new account's checks
// and instalments.

#include "accounts/MovimentoConta.h"
#include "nucleo/ConfereDocumentos.h"
#include "accounts/tests/BancoContas.h"
#include "janelas/AlteraConferindo.h"
#include "nucleo/Confere.h"
#include "nucleo/Dialeto.h"
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace {

// Runs the account functions on rows inserted into a test database and reads the columns back. A
// case inserts rows through the base class, turns one into a ContaEscolhida by way of the list
// model, hands it to the function it tests and looks the row up again by rowid or key. The pick is
// a copy of what the list showed, so a case can change the row between pick and write and expect
// the write to be refused. The new-account cases skip the list: they fill a NovaConta, check it,
// write it and read the instalments.
class MovimentoContaTeste : public BancoContas {
protected:
    // Filled again by each Escolhe, so a row index holds only until the next pick; the tests keep
    // the returned ContaEscolhida instead.
    ModeloContas modelo;

    // The pick of the row <rowid> in the list of kind <tipo>.
    ContaEscolhida Escolhe(bool receber, const QString& tipo, qint64 rowid, const QString& nome = {})
    {
        // The search date is the due date given to most rows here, which lets the lists by date
        // find them. A row due on another day has to be picked through a list that does not go by
        // this date, such as the search by name.
        modelo.Preenche(banco, *ListasConta::MontaBusca(DialetoDaConexao(banco), receber, tipo, nome, QDate(2011, 2, 10)));
        // Has to come before the loop, which sees no more rows than the model counts at that
        // moment.
        modelo.LeTudo();
        for (int i = 0; i < modelo.rowCount(); ++i)
            if (modelo.Rowid(i) == rowid)
                return *EscolheConta(modelo, i);
        // ADD_FAILURE marks the test failed but does not stop it, and unlike ASSERT it is allowed
        // in a function that returns a value. The caller goes on with an empty pick, so later
        // failures in the same test may only follow from this one.
        ADD_FAILURE() << "row not listed";
        return {};
    }

    // A payment dated 15/02/2011 with a set note; the settling test compares both with the stored
    // row, so change them together. Without a forma the text stays empty and the row gets "Não
    // Informado".
    static PagamentoConta Pagamento(const QString& valor, const QString& forma = {})
    {
        return {DinheiroGravado::DoTexto(valor), forma, QDate(2011, 2, 15), QStringLiteral("pago no balcão")};
    }
};

TEST_F(MovimentoContaTeste, DetailAndPanelsOfSettledAndOpenRows)
{
    // The amount received is stored as "150", without decimals, to show that the detail repeats it
    // as stored while the total appears as 150,00.
    const qint64 quitada = Receber("ANA", "2011/02/10", true, "2011/01/10",
                                   {{"DataPagamento", "2011/02/12"}, {"TipoRecebimento", "DINHEIRO"},
                                    {"ValorRecebido", "150"}, {"Observacao", "ok"}});
    // Due a month after the search date of Escolhe, hence picked below through the search by name.
    const qint64 aberta = Receber("ANA", "2011/03/10", false, "2011/01/10");
    const qint64 cheque = Cheque("JOÃO", "2011/02/10", true, "2011/01/10", {{"DataPagamento", "2011/02/12"}});
    const qint64 pagar = Pagar("ACME", "2011/02/10", true, "2011/01/10", {{"TipoPagamento", "PIX"}});

    // Keeps just the text of each detail line, so whole lists can be compared at once; whatever
    // else a line carries is not checked here.
    auto textos = [](const QList<LinhaDetalhe>& l) {
        QStringList r;
        for (const auto& x : l)
            r << x.texto;
        return r;
    };
    const QStringList receber = textos(DetalheConta(Escolhe(true, "Busca por nome", quitada, "ANA"), true));
    // Order and characters both count, down to the leading blank and the double colon. Dates are
    // stored year first and shown day first: 2011/02/12 becomes 12/02/2011.
    EXPECT_EQ(receber, (QStringList{" Cli/Tit: ANA", "Data compra: 10/01/2011", "Data vencimento: 10/02/2011",
                                    "Descrição,nº Venda/O.S: 125", "Valor total: 150,00",
                                    "Tipo pagamento: Pagar depois", "Origem:: Conserto", "Parcela: 1 de 3",
                                    "Valor parcela: 50,00",
                                    "-----------------------Dados do recibo----------------------",
                                    "Data pagamento: 12/02/2011", "Tipo recebimento: DINHEIRO", "Valor pago: 150",
                                    "Observação: ok"}));
    const QStringList cheques = textos(DetalheConta(Escolhe(true, "Mostra cheque compensado", cheque), true));
    // The cheque's number stands on two separate lines of a settled cheque's detail.
    EXPECT_EQ(cheques.count("Nº Cheque: 850001"), 2);
    const QStringList pagas = textos(DetalheConta(Escolhe(false, "Pagamento efetuados", pagar), false));
    EXPECT_TRUE(pagas.contains("Forma pagamento: PIX"));
    // Joined into one text because contains on a string list matches whole entries; here the label
    // must be absent from inside every line.
    EXPECT_FALSE(pagas.join('|').contains("Nº Cheque"));
    // Not settled: no receipt lines; the panel proposes the instalment and today.
    const ContaEscolhida c = Escolhe(true, "Busca por nome", aberta, "ANA");
    // The nine lines are those of the settled row above up to "Valor parcela"; the receipt heading
    // and its four lines are missing.
    EXPECT_EQ(DetalheConta(c, true).size(), 9);
    // Today is passed in, so the proposed payment day does not depend on the clock.
    const PainelConta p = MostraPagamento(c, QDate(2026, 12, 14));
    EXPECT_EQ(p.valorPago, QStringLiteral("50,00"));
    EXPECT_EQ(p.pagoDia, QDate(2026, 12, 14));
    // The panel shows the code padded to seven digits before the name, while the receipt built
    // below carries the name alone.
    EXPECT_EQ(p.clienteTit, QStringLiteral("0000007 - ANA"));
    // The form of payment comes from the argument, whereas the due date and "Pagar depois" come
    // from the picked row.
    const ValoresRecibo r = ReciboConta(c, p.pagoDia, "PIX", "50,00", "obs");
    EXPECT_EQ(r.cliente, QStringLiteral("ANA"));
    EXPECT_EQ(r.dataVencimento, QStringLiteral("10/03/2011"));
    EXPECT_EQ(r.tipoPagamento, QStringLiteral("Pagar depois"));
    EXPECT_EQ(r.formaPagamento, QStringLiteral("PIX"));
}

TEST_F(MovimentoContaTeste, SettlesThePickedRowOfEachTableOnly)
{
    // One row per table, since the amount and form columns have different names in receivables,
    // cheques and payables.
    struct Caso {
        bool receber;
        const char* tipo;
        const char* tabela;
        const char* valor;
        const char* forma;
        const char* pago; // the instalment, typed as the clerk types it
    };
    const Caso casos[] = {
        {true, "Mostrar todos", "ContasReceber", "ValorRecebido", "TipoRecebimento", "50"},
        {true, "Busca cheques por data", "CadastroCheque", "ValorRecebido", "TipoRecebimento", "100"},
        {false, "Mostrar todos", "ContasPagar", "ValorPago", "TipoPagamento", "80"},
    };
    for (const Caso& c : casos) {
        // Two instalments alike in every key field: only the picked one.
        qint64 id = 0, gemea = 0;
        // The branch must insert into the table that c.tipo lists, otherwise Escolhe finds no such
        // row. The apostrophe in the name also has to survive the pick and the update.
        if (QLatin1String(c.tabela) == QLatin1String("ContasReceber")) {
            id = Receber("O'BRIEN", "2011/02/10", false, "2011/01/10");
            gemea = Receber("O'BRIEN", "2011/02/10", false, "2011/01/10");
        } else if (QLatin1String(c.tabela) == QLatin1String("CadastroCheque")) {
            id = Cheque("O'BRIEN", "2011/02/10", false, "2011/02/10");
            gemea = Cheque("O'BRIEN", "2011/02/10", false, "2011/02/10");
        } else {
            id = Pagar("O'BRIEN", "2011/02/10", false, "2011/01/10");
            gemea = Pagar("O'BRIEN", "2011/02/10", false, "2011/01/10");
        }
        // The twin inserted second is the one settled: an update that matched by name and dates
        // would touch both rows, and one that took the first match would settle the wrong one.
        QuitaConta(banco, Escolhe(c.receber, c.tipo, gemea), Pagamento(QString::fromLatin1(c.pago)));
        const QString t = c.tabela;
        // The amount is stored as typed, "50" and not "50,00".
        EXPECT_EQ(Valor(t, "rowid", gemea, c.valor).toString(), QString::fromLatin1(c.pago)) << c.tabela;
        // No form of payment was given, so the column holds this placeholder text rather than
        // staying empty.
        EXPECT_EQ(Valor(t, "rowid", gemea, c.forma).toString(), QStringLiteral("Não Informado")) << c.tabela;
        EXPECT_EQ(Valor(t, "rowid", gemea, "DataPagamento").toString(), QStringLiteral("2011/02/15"));
        EXPECT_EQ(Valor(t, "rowid", gemea, "Observacao").toString(), QStringLiteral("pago no balcão"));
        // Settled is stored as -1 and open as 0.
        EXPECT_EQ(Valor(t, "rowid", gemea, "Quitado").toInt(), -1);
        EXPECT_EQ(Valor(t, "rowid", id, "Quitado").toInt(), 0) << c.tabela;
        // The untouched twin still has a null amount, which shows that no part of the payment
        // reached it.
        EXPECT_TRUE(Valor(t, "rowid", id, c.valor).isNull()) << c.tabela;
    }
}

TEST_F(MovimentoContaTeste, DueDateMoveWritesOnlyTheDate)
{
    const qint64 id = Pagar("ACME", "2011/02/10", false, "2011/01/10");
    AlteraVencimento(banco, Escolhe(false, "Mostrar todos", id), QDate(2011, 4, 1));
    // The id returned by Pagar serves as rowid in the pick and as Codigo here. Due dates are
    // stored as text, year first.
    EXPECT_EQ(Valor("ContasPagar", "Codigo", id, "DataVencimento").toString(), QStringLiteral("2011/04/01"));
    EXPECT_EQ(Valor("ContasPagar", "Codigo", id, "Quitado").toInt(), 0);
    // Moving the date must not leave traces of a payment: the row stays open and without a payment
    // day.
    EXPECT_TRUE(Valor("ContasPagar", "Codigo", id, "DataPagamento").isNull());
}

TEST_F(MovimentoContaTeste, AnotherWorkstationsChangeIsNotOverwritten)
{
    const qint64 id = Receber("ANA", "2011/02/10", false, "2011/01/10");
    // Taken before the row changes below, so it keeps describing an open row with nothing
    // received.
    const ContaEscolhida c = Escolhe(true, "Mostrar todos", id);
    // Settled elsewhere after the list was filled: said so, nothing written.
    banco.Altera("UPDATE ContasReceber SET Quitado = -1, ValorRecebido = '50,00' WHERE CodContAut = ?", {id});
    // A try block instead of EXPECT_THROW because the message is compared too. Reaching
    // ADD_FAILURE means the second settlement went through.
    try {
        QuitaConta(banco, c, Pagamento("10"));
        ADD_FAILURE() << "settled twice";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.Texto(), TextoJaQuitada);
    }
    // Changed elsewhere, still open.
    ComoCarga("UPDATE ContasReceber SET Quitado = 0 WHERE CodContAut = ?", {id});
    // The row is open again but still holds the 50,00 received elsewhere, which the pick does not
    // know. That difference is enough to refuse the payment, and the next line checks that "10"
    // did not replace the amount.
    EXPECT_THROW(QuitaConta(banco, c, Pagamento("10")), ErroRegistroAlterado);
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", id, "ValorRecebido").toString(), QStringLiteral("50,00"));
    // Its due date moved elsewhere: neither a settlement nor a second move.
    const qint64 outra = Pagar("ACME", "2011/02/10", false, "2011/01/10");
    const ContaEscolhida p = Escolhe(false, "Mostrar todos", outra);
    banco.Altera("UPDATE ContasPagar SET DataVencimento = '2011/05/05' WHERE Codigo = ?", {outra});
    // The pick still says 10/02/2011 while the row says 05/05/2011. A refusal does not refresh the
    // pick, so the settlement tried next is refused for the same reason.
    EXPECT_THROW(AlteraVencimento(banco, p, QDate(2011, 3, 3)), ErroRegistroAlterado);
    EXPECT_THROW(QuitaConta(banco, p, Pagamento("10")), ErroRegistroAlterado);
    EXPECT_EQ(Valor("ContasPagar", "Codigo", outra, "Quitado").toInt(), 0);
    // Deleted elsewhere.
    banco.Altera("DELETE FROM ContasPagar WHERE Codigo = ?", {outra});
    // With the row gone a settlement is an error, but a delete is not: it returns the number of
    // rows removed, here 0.
    EXPECT_THROW(QuitaConta(banco, p, Pagamento("10")), ErroBanco);
    EXPECT_EQ(ExcluiConta(banco, p), 0);
}

TEST_F(MovimentoContaTeste, DeletionTakesThePickedRowOnlyAndNeverASettledOne)
{
    // Payables 1 and 11 due on one day: row 1 never takes row 11.
    QList<qint64> pagar;
    // Eleven rows alike in name and dates, so the key alone tells them apart. Matching the key as
    // a piece of text would let 1 take 10 and 11 as well.
    for (int i = 1; i <= 11; ++i)
        pagar << Pagar("ACME", "2011/02/10", false, "2011/01/10");
    EXPECT_EQ(ExcluiConta(banco, Escolhe(false, "Mostrar todos", pagar[0])), 1);
    EXPECT_EQ(Conta("ContasPagar"), 10);
    // Valor gives an invalid QVariant when no row matches, so isValid tests that the row exists,
    // unlike isNull, which is used elsewhere for an empty column.
    EXPECT_TRUE(Valor("ContasPagar", "Codigo", pagar[10], "Codigo").isValid());

    // Three instalments of one receivable due the same day ("Nº dias" 0),
    // the first settled: deleting the second takes it alone.
    QList<qint64> r;
    // Only the instalment label, the settled flag and the amount received differ between the rows;
    // the customer, the sale and the due date are shared and cannot identify one.
    for (int k = 1; k <= 3; ++k)
        r << Receber("ANA", "2011/02/10", k == 1, "2011/01/10",
                     {{"CodCliente", "7"}, {"CodVenda", "12"}, {"NumeroParcela", QStringLiteral("%1 de 3").arg(k)},
                      {"ValorParcela", "100,00"}, {"ValorTotal", "300,00"}, {"ValorRecebido", k == 1 ? "100,00" : ""}});
    EXPECT_EQ(ExcluiConta(banco, Escolhe(true, "Mostrar todos", r[1])), 1);
    EXPECT_FALSE(Valor("ContasReceber", "CodContAut", r[1], "CodContAut").isValid());
    EXPECT_TRUE(Valor("ContasReceber", "CodContAut", r[2], "CodContAut").isValid());
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", r[0], "ValorRecebido").toString(), QStringLiteral("100,00"));
    // A settled row, picked or found settled at the delete, stays.
    const ContaEscolhida quitada = Escolhe(true, "Pagamento efetuados", r[0]);
    // Refused although the pick is up to date: being settled is reason enough.
    EXPECT_THROW(ExcluiConta(banco, quitada), ErroQuitacao);
    // Picked while open and settled right after, so the refusal must come from the row as it is at
    // the delete and not from the pick.
    const ContaEscolhida aberta = Escolhe(true, "Mostrar todos", r[2]);
    banco.Altera("UPDATE ContasReceber SET Quitado = -1 WHERE CodContAut = ?", {r[2]});
    try {
        ExcluiConta(banco, aberta);
        ADD_FAILURE() << "settled row deleted";
    } catch (const ErroQuitacao& e) {
        EXPECT_EQ(e.Texto(), TextoQuitadaNaoExclui);
    }
    // Of the three instalments just the second is gone; the first and the third, both settled by
    // now, remain.
    EXPECT_EQ(Conta("ContasReceber"), 2);

    // A held cheque leaves the cheque table; a settled one never.
    const qint64 ch = Cheque("D'ÁVILA", "2011/02/10", false, "2011/02/10");
    const qint64 compensado = Cheque("D'ÁVILA", "2011/02/10", true, "2011/02/10");
    // The name is typed in small letters and stored in capitals, so the search has to match the
    // accented letter and the apostrophe whatever the case.
    EXPECT_EQ(ExcluiConta(banco, Escolhe(true, "Busca cheques por Titular", ch, "d'ávila")), 1);
    EXPECT_THROW(ExcluiConta(banco, Escolhe(true, "Busca cheques por Titular", compensado, "d'ávila")), ErroQuitacao);
    EXPECT_EQ(Conta("CadastroCheque"), 1);
}

// What a payment does to an instalment: below it the rest stays owed as an
// open row beside the settled part (the instalment's rows still add up to
// it, the receipt on its own row), above it the excess is the change (a
// payable refuses it), nothing paid is refused; for each table.
TEST_F(MovimentoContaTeste, PaymentBelowTheInstalmentLeavesTheRestOpen)
{
    // The null pointers select the checks: no parcelaQuitada expects a refusal and an untouched
    // row, no resto expects a single row afterwards, and no troco leaves the change column
    // unchecked.
    struct Caso {
        bool receber;
        const char* tipo;
        const char* tabela;
        const char* valor; // the column of the amount received or paid
        const char* pago;
        const char* parcelaQuitada; // ValorParcela of the settled row; nullptr: refused
        const char* resto;          // ValorParcela of the new open row; nullptr: none
        const char* troco;          // ValorTroco written; nullptr: none
    };
    // Each instalment is 116,43. Paying 50 settles 50,00 and leaves 116,43 - 50,00 = 66,43 open;
    // paying 120 settles the whole 116,43 and gives 120,00 - 116,43 = 3,57 back. The 0,01 and
    // 116,43 cases stand at the edges: the smallest payment accepted, and the exact one that
    // leaves neither rest nor change.
    const Caso casos[] = {
        {true, "Mostrar todos", "ContasReceber", "ValorRecebido", "50", "50,00", "66,43", nullptr},
        {true, "Mostrar todos", "ContasReceber", "ValorRecebido", "116,43", "116,43", nullptr, nullptr},
        {true, "Mostrar todos", "ContasReceber", "ValorRecebido", "120", "116,43", nullptr, "3,57"},
        {true, "Mostrar todos", "ContasReceber", "ValorRecebido", "0", nullptr, nullptr, nullptr},
        {true, "Busca cheques por data", "CadastroCheque", "ValorRecebido", "10", "10,00", "106,43", nullptr},
        {false, "Mostrar todos", "ContasPagar", "ValorPago", "0,01", "0,01", "116,42", nullptr},
        {false, "Mostrar todos", "ContasPagar", "ValorPago", "200", nullptr, nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        // Adds the table and the amount to every failure of this pass, since the checks below are
        // the same for all cases.
        SCOPED_TRACE(std::string(c.tabela) + " " + c.pago);
        const QString t = QString::fromLatin1(c.tabela);
        // Earlier cases leave rows in the same table; the counts of 1 and 2 below hold only if
        // each case starts from none.
        ComoCarga(QStringLiteral("DELETE FROM %1").arg(t));
        // A receivable is one of an order's three; a cheque or a payable
        // typed by hand is a document of its own, whose total it is.
        const bool receber = t == QLatin1String("ContasReceber");
        const QHash<QString, QVariant> mais = {{"ValorParcela", "116,43"},
                                               {"ValorTotal", receber ? "349,25" : "116,43"}};
        const qint64 id = t == QLatin1String("ContasReceber")    ? Receber("ANA", "2011/02/10", false, "2011/01/10", mais)
                          : t == QLatin1String("CadastroCheque") ? Cheque("ANA", "2011/02/10", false, "2011/02/10", mais)
                                                                 : Pagar("ANA", "2011/02/10", false, "2011/01/10", mais);
        // Kept for the whole pass: after the payment it is out of date, which the last check of
        // the loop relies on.
        const ContaEscolhida e = Escolhe(c.receber, c.tipo, id);
        const QString pago = QString::fromLatin1(c.pago);
        // The check that writes nothing and the write itself are both tried, so that the two agree
        // on what is refused.
        const Quitacao q = ConfereQuitacao(e, DinheiroGravado::DoTexto(pago).Valor());
        // A refused payment must leave no rest row behind and the picked row open.
        if (!c.parcelaQuitada) {
            EXPECT_TRUE(q.recusa);
            EXPECT_THROW(QuitaConta(banco, e, Pagamento(pago)), ErroQuitacao);
            EXPECT_EQ(Conta(t), 1);
            EXPECT_EQ(Valor(t, "rowid", id, "Quitado").toInt(), 0);
            continue;
        }
        EXPECT_FALSE(q.recusa);
        QuitaConta(banco, e, Pagamento(pago));
        EXPECT_EQ(Valor(t, "rowid", id, "Quitado").toInt(), -1);
        // The amount received stays as typed, such as "50", while ValorParcela beside it is
        // written with decimals, "50,00".
        EXPECT_EQ(Valor(t, "rowid", id, c.valor).toString(), pago);
        // A part payment lowers the settled row's own instalment to what was paid. Without that,
        // 116,43 and the new 66,43 together would claim more than was owed.
        EXPECT_EQ(Valor(t, "rowid", id, "ValorParcela").toString(), QString::fromLatin1(c.parcelaQuitada));
        if (c.troco) {
            EXPECT_EQ(Valor(t, "rowid", id, "ValorTroco").toString(), QString::fromLatin1(c.troco));
        }
        if (!c.resto) {
            EXPECT_EQ(Conta(t), 1);
            continue;
        }
        // ASSERT, because the next query needs a second row to find.
        ASSERT_EQ(Conta(t), 2);
        // With exactly two rows, the one that is not the picked row is the new rest.
        const qint64 novo = banco.Valor(QStringLiteral("SELECT rowid FROM %1 WHERE rowid <> ?").arg(t), {id}).toLongLong();
        EXPECT_EQ(Valor(t, "rowid", novo, "ValorParcela").toString(), QString::fromLatin1(c.resto));
        EXPECT_EQ(Valor(t, "rowid", novo, "Quitado").toInt(), 0);
        // The rest keeps the label, due date and total of the instalment it came from, so it still
        // belongs to the same document.
        EXPECT_EQ(Valor(t, "rowid", novo, "NumeroParcela"), Valor(t, "rowid", id, "NumeroParcela"));
        EXPECT_EQ(Valor(t, "rowid", novo, "DataVencimento").toString(), QStringLiteral("2011/02/10"));
        EXPECT_EQ(Valor(t, "rowid", novo, "ValorTotal"), Valor(t, "rowid", id, "ValorTotal"));
        // The text is tested instead of null, so both a null and an empty column pass.
        EXPECT_TRUE(Valor(t, "rowid", novo, "DataPagamento").toString().isEmpty());
        EXPECT_TRUE(Valor(t, "rowid", novo, c.valor).toString().isEmpty());
        // The rest is paid like any instalment; the settled part never again.
        QuitaConta(banco, Escolhe(c.receber, c.tipo, novo), Pagamento(QString::fromLatin1(c.resto)));
        EXPECT_EQ(Conta(t, "Quitado = -1"), 2);
        // This pick dates from before the first payment and still describes an open row.
        EXPECT_THROW(QuitaConta(banco, e, Pagamento(pago)), ErroBanco);
    }
    // Amounts are counted in centavos: 6643 is shown as 66,43.
    EXPECT_EQ(PerguntaResto(Centavos(6643)),
              QStringLiteral("Valor pago é menor que o valor da parcela,o restante de 66,43 fica em aberto. Quer continuar ?"));
}

// The frame's checks in their order. (A money box whose text is no amount
// never gets this far: the window refuses it at its box.)
TEST_F(MovimentoContaTeste, NewAccountChecksInOrderAndRefusesBadCounts)
{
    // A complete account that passes the checks; each case below changes one field, so a refusal
    // can be traced to that field.
    NovaConta base;
    base.nome = "ACME";
    base.total = Centavos(10000);
    base.parcelas = "3";
    base.dias = "28";
    struct Caso {
        const char* campo;
        const char* valor;  // a text typed, or
        qint64 centavos;    // an amount (for "total" and "entrada"; -1: none)
        int caixa; // -2: accepted
        const char* mensagem;
    };
    // A null mensagem asks just for some text, not a given one. Zero is refused as a number of
    // instalments but accepted as a number of days, which makes the instalments fall due together.
    const Caso casos[] = {
        {"nome", "", 0, -1, "Selecione um registro"},
        {"total", nullptr, -1, 4, "Coloque o valor total"},
        {"parcelas", "", 0, 5, "Coloque o numero de parcelas"},
        {"dias", "", 0, 3, "Coloque o numero de dias,para o calcular as datas de vencimento das parcelas"},
        {"parcelas", "0", 0, 5, nullptr},
        {"parcelas", "1,5", 0, 5, nullptr},
        {"dias", "2,5", 0, 3, nullptr},
        {"total", nullptr, -5000, 4, "Valor total: não aceita valor negativo.\nDigitado: \"-50,00\""},
        {"entrada", nullptr, -100, 6, "Valor Entrada: não aceita valor negativo.\nDigitado: \"-1,00\""},
        {"parcelas", "12", 0, -2, nullptr},
        {"dias", "0", 0, -2, nullptr},
    };
    for (const Caso& c : casos) {
        NovaConta n = base;
        const QLatin1String campo(c.campo);
        // Here -1 means no total at all, while entrada takes its number as it is: -100 is a down
        // payment of -1,00. The last branch chooses the member to assign, and a name it does not
        // know would end up in dias.
        if (campo == QLatin1String("total"))
            n.total = c.centavos == -1 ? std::nullopt : std::optional<Centavos>(Centavos(c.centavos));
        else if (campo == QLatin1String("entrada"))
            n.entrada = Centavos(c.centavos);
        else
            (campo == QLatin1String("nome")       ? n.nome
             : campo == QLatin1String("parcelas") ? n.parcelas
                                                  : n.dias) = QString::fromUtf8(c.valor);
        // An empty result means accepted; otherwise it carries the box number and the message.
        const auto r = ConfereNovaConta(n);
        if (c.caixa == -2) {
            EXPECT_FALSE(r) << c.campo << " " << c.valor;
            continue;
        }
        // Stops the test if nothing was refused, because r is dereferenced next.
        ASSERT_TRUE(r) << c.campo << " " << c.caixa;
        EXPECT_EQ(r->caixa, c.caixa) << c.campo << " " << c.caixa;
        if (c.mensagem)
            EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
        else
            EXPECT_FALSE(r->mensagem.isEmpty());
    }
}

TEST_F(MovimentoContaTeste, NewAccountWritesItsInstalments)
{
    NovaConta n;
    n.receber = false;
    // Differs from hoje on purpose: the due dates below are counted from hoje, and this date is
    // merely stored.
    n.compra = QDate(2023, 12, 1);
    n.codigo = "3";
    n.nome = "PEÇAS O'BRIEN";
    n.total = Centavos(150000);
    n.parcelas = "3";
    n.dias = "30";
    n.usuario = "MARIA";
    n.hoje = QDate(2024, 1, 10);
    // Returns the number of rows written, one per instalment.
    EXPECT_EQ(GravaNovaConta(banco, n), 3);
    auto q = banco.Executa("SELECT NumeroParcela, ValorParcela, DataVencimento, ValorTotal, CodDoc, ValorEntrada, "
                           "QtDias, DataCompra, Funcionario FROM ContasPagar ORDER BY Codigo NULLS FIRST");
    // 10/01/2024 plus 30, 60 and 90 days. They are steps of days and not of months, and the second
    // crosses 29 February.
    const QStringList datas = {"2024/02/09", "2024/03/10", "2024/04/09"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("%1 de 3").arg(i + 1));
        // 150000 centavos in 3 gives 50000 each, 500,00; the total is repeated in full on every
        // row.
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("500,00"));
        EXPECT_EQ(q.value(2).toString(), datas[i]);
        EXPECT_EQ(q.value(3).toString(), QStringLiteral("1.500,00"));
        // Qt treats a null and an empty QString as equal, so either passes.
        EXPECT_EQ(q.value(4).toString(), QString());
        EXPECT_EQ(q.value(5).toString(), QStringLiteral("0,00"));
        EXPECT_EQ(q.value(6).toString(), QStringLiteral("30"));
        EXPECT_EQ(q.value(7).toString(), QStringLiteral("2023/12/01"));
        EXPECT_EQ(q.value(8).toString(), QStringLiteral("MARIA"));
    }

    // The same object is used again, so the code "3", the days and the dates carry over from the
    // payable.
    n.receber = true;
    n.nome = "ANA";
    // One centavo above a round sum, to see that a large amount keeps its last digit and gets its
    // thousands point.
    n.total = Centavos(20000001);
    n.parcelas = "1";
    EXPECT_EQ(GravaNovaConta(banco, n), 1);
    auto r = banco.Executa("SELECT ValorParcela, TipoPagamento, TipoVenda, CodCliente, Quitado FROM ContasReceber");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("200.000,01"));
    // Small "i" here, while a settlement without a form writes "Não Informado"; the comparison
    // tells them apart.
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("Não informado"));
    EXPECT_EQ(r.value(2).toString(), QStringLiteral("Não informado"));
    EXPECT_EQ(r.value(3).toString(), QStringLiteral("3"));
    EXPECT_EQ(r.value(4).toInt(), 0);
}

// A down payment is paid now: the instalments cover the total less it, and
// every row stores it, receivables and payables alike. The rule lives in
// the rows' writer: rows that do not add up are refused there.
TEST_F(MovimentoContaTeste, DownPaymentIsStoredAndLeftOutOfTheInstalments)
{
    for (const bool receber : {true, false}) {
        SCOPED_TRACE(receber ? "receber" : "pagar");
        NovaConta n;
        n.receber = receber;
        n.compra = QDate(2026, 12, 14);
        n.nome = "ANA";
        n.total = Centavos(100000);
        n.entrada = Centavos(20000);
        n.parcelas = "4";
        n.dias = "30";
        n.hoje = QDate(2026, 12, 14);
        EXPECT_FALSE(ConfereNovaConta(n));
        EXPECT_EQ(GravaNovaConta(banco, n), 4);
        const QString t = receber ? "ContasReceber" : "ContasPagar";
        // 1.000,00 less 200,00 leaves 800,00, in 4 instalments of 200,00.
        EXPECT_EQ(Conta(t, "ValorParcela = '200,00' AND ValorEntrada = '200,00' AND ValorTotal = '1.000,00'"), 4);
        // 1.000,00 less 0,01 in 3: the cent left over on the first.
        ComoCarga(QStringLiteral("DELETE FROM %1").arg(t));
        // 100000 - 1 = 99999 centavos, which 3 divides evenly into 33333, so all three rows hold
        // 333,33.
        n.entrada = Centavos(1);
        n.parcelas = "3";
        GravaNovaConta(banco, n);
        EXPECT_EQ(Conta(t, "ValorParcela = '333,33' AND NumeroParcela = '1 de 3'"), 1);
        EXPECT_EQ(Conta(t, "ValorParcela = '333,33' AND ValorEntrada = '0,01'"), 3);
        // A down payment of the whole, or more, leaves nothing to split.
        for (const qint64 entrada : {100000, 100001}) {
            n.entrada = Centavos(entrada);
            // Only the check runs for these amounts; nothing is written, and box 6 is the one a
            // negative down payment also reports.
            const auto r = ConfereNovaConta(n);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->mensagem, TextoEntradaMaior);
            EXPECT_EQ(r->caixa, 6);
        }
    }
    // Rows that break the rule never reach the table.
    ParcelaReceber p;
    p.nomeCliente = "ANA";
    p.valorTotal = DinheiroGravado(Centavos(100000));
    p.valorEntrada = DinheiroGravado(Centavos(20000));
    p.valorParcela = DinheiroGravado(Centavos(50000));
    // The loop above left rows in this table, so the count is compared with this one and not with
    // zero.
    const qint64 antes = Conta("ContasReceber");
    // Two instalments of 500,00 make 1.000,00, but the total less the 200,00 paid down leaves
    // 800,00.
    EXPECT_THROW(ContasReceber::InsereConta(banco, {p, p}), ErroValor); // 1.000,00 owed again
    ParcelaReceber outra = p;
    // 500,00 + 300,00 now fits the 800,00, so the differing total set next is the only thing
    // wrong.
    outra.valorParcela = DinheiroGravado(Centavos(30000));
    outra.valorTotal = DinheiroGravado(Centavos(90000));
    EXPECT_THROW(ContasReceber::InsereConta(banco, {p, outra}), ErroValor); // two totals
    EXPECT_EQ(Conta("ContasReceber"), antes);
    // With one total again the same two rows are accepted, which shows that the refusals above
    // came from the sums.
    outra.valorTotal = p.valorTotal;
    ContasReceber::InsereConta(banco, {p, outra});
    EXPECT_EQ(Conta("ContasReceber"), antes + 2);
    ParcelaPagar pg;
    pg.fornecedor = "ACME";
    pg.valorTotal = DinheiroGravado(Centavos(10000));
    pg.valorParcela = DinheiroGravado(Centavos(10000));
    pg.valorEntrada = DinheiroGravado(Centavos(10000));
    // Payables follow the same rule: 100,00 paid down on a total of 100,00 leaves nothing for an
    // instalment of 100,00.
    EXPECT_THROW(ContasPagar::InsereConta(banco, {pg}), ErroValor);
}

TEST_F(MovimentoContaTeste, SupplierListByNameWithoutUnnamed)
{
    Insere("Fornecedor", {{"CodFornecedor", 7}, {"NomeEmpresa", "ZETA"}});
    Insere("Fornecedor", {{"CodFornecedor", 2}, {"NomeEmpresa", "ÁGUA LTDA"}});
    // No name is given, so this supplier must be missing from the list of two.
    Insere("Fornecedor", {{"CodFornecedor", 5}});
    const auto lista = Fornecedores(banco);
    ASSERT_EQ(lista.size(), 2);
    // By plain character codes "Á" comes after "Z"; the order expected here places it with "A".
    EXPECT_EQ(lista[0].first, 2);
    EXPECT_EQ(lista[1].second, QStringLiteral("ZETA"));
}

} // namespace

} // namespace accounts
