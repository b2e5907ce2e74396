// The money columns the accounts write, read back as stored: a new
// account's instalments "1.234,50" (its amounts typed without grouping, read
// by the window), a cheque set's amounts, and the settlement's amount
// received kept as it was typed, also through a later save of the set.

#include "accounts/CadastroCheque.h"
#include "accounts/MovimentoConta.h"
#include "accounts/tests/BancoContas.h"
#include "nucleo/Dialeto.h"
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace {

// Fixture for tests that write through the accounts' own functions and compare the money columns
// as raw text, so a change of grouping or decimals shows even when the amount is equal.
class DinheiroGravadoTeste : public BancoContas {
protected:
    ModeloContas modelo;

    // Finds the row as the window would: runs the search with 10 February 2026 as its date, then
    // matches by rowid. The kind must belong to the mode, since the search is dereferenced
    // unchecked; cheque kinds need receber true.
    ContaEscolhida Escolhe(bool receber, const QString& tipo, qint64 rowid)
    {
        modelo.Preenche(banco, *ListasConta::MontaBusca(DialetoDaConexao(banco), receber, tipo, {}, QDate(2026, 2, 10)));
        // The model reads a page at a time; without this, a row past the first page would not be
        // found.
        modelo.LeTudo();
        for (int i = 0; i < modelo.rowCount(); ++i)
            if (modelo.Rowid(i) == rowid)
                return *EscolheConta(modelo, i);
        // ADD_FAILURE records the failure without returning, which a function with a return value
        // needs; the test then goes on with an empty choice.
        ADD_FAILURE() << "row not listed";
        return {};
    }
    NovaConta Nova(bool receber)
    {
        NovaConta n;
        n.receber = receber;
        n.compra = QDate(2026, 2, 10);
        n.codigo = QStringLiteral("3");
        n.nome = QStringLiteral("ANA");
        n.tipoConta = QStringLiteral("Boleto");
        n.referente = QStringLiteral("Peças");
        n.documento = QStringLiteral("88");
        n.dias = QStringLiteral("30");
        // The down payment comes off before the split: (2469 - 200) / 2 = 1134,50 for each of the
        // two instalments. Typed without a dot, so the grouping seen in the table comes from the
        // write.
        n.total = LeDinheiro(QStringLiteral("2469"));
        n.parcelas = QStringLiteral("2");
        n.entrada = *LeDinheiro(QStringLiteral("200"));
        n.usuario = QStringLiteral("MARIA");
        n.hoje = QDate(2026, 2, 10);
        return n;
    }
};

TEST_F(DinheiroGravadoTeste, NewAccountsKeepTheirAmountsGrouped)
{
    GravaNovaConta(banco, Nova(true));
    GravaNovaConta(banco, Nova(false));
    // The expected list runs row by row, the same columns repeated for each of the two
    // instalments. Nothing is settled yet, so the received and change columns are Null, not zero.
    EXPECT_EQ(Gravadas("ContasReceber", {"ValorTotal", "ValorParcela", "ValorEntrada", "ValorRecebido", "ValorTroco"},
                       "NomeCliente = 'ANA'"),
              Juntas({"ValorTotal=2.469,00", "ValorParcela=1.134,50", "ValorEntrada=200,00", "ValorRecebido=Null",
                      "ValorTroco=Null", "ValorTotal=2.469,00", "ValorParcela=1.134,50", "ValorEntrada=200,00",
                      "ValorRecebido=Null", "ValorTroco=Null"}));
    EXPECT_EQ(Gravadas("ContasPagar", {"ValorTotal", "ValorParcela", "ValorEntrada", "ValorPago"}, "Fornecedor = 'ANA'"),
              Juntas({"ValorTotal=2.469,00", "ValorParcela=1.134,50", "ValorEntrada=200,00", "ValorPago=Null",
                      "ValorTotal=2.469,00", "ValorParcela=1.134,50", "ValorEntrada=200,00", "ValorPago=Null"}));
}

// The settlement stores the amount received as typed, in each table.
TEST_F(DinheiroGravadoTeste, SettlementKeepsTheAmountAsTyped)
{
    // Instalments of 1.234,50 paid whole.
    const QHash<QString, QVariant> parcela = {{"ValorParcela", "1.234,50"}};
    const qint64 receber = Receber("ANA", "2026/02/10", false, "2026/01/10", parcela);
    const qint64 pagar = Pagar("ACME", "2026/02/10", false, "2026/01/10", parcela);
    // The purchase date is 10 February here, unlike the two accounts above, because the cheque
    // search by date matches it against the date Escolhe uses.
    const qint64 cheque = Cheque("JOÃO", "2026/02/10", false, "2026/02/10", parcela);
    // "1234,5" equals the instalment in value but not in text, so any reformatting on the way to
    // the table would fail the comparisons below.
    const PagamentoConta p = {DinheiroGravado::DoTexto(QStringLiteral("1234,5")), QString(), QDate(2026, 2, 15),
                              QString()};
    QuitaConta(banco, Escolhe(true, "Mostrar todos", receber), p);
    QuitaConta(banco, Escolhe(false, "Mostrar todos", pagar), p);
    QuitaConta(banco, Escolhe(true, "Busca cheques por data", cheque), p);
    EXPECT_EQ(Gravadas("ContasReceber", {"ValorParcela", "ValorRecebido", "ValorTroco"}, "rowid = ?", {receber}),
              Juntas({"ValorParcela=1.234,50", "ValorRecebido=1234,5", "ValorTroco=Null"}));
    EXPECT_EQ(Gravadas("ContasPagar", {"ValorParcela", "ValorPago"}, "rowid = ?", {pagar}),
              Juntas({"ValorParcela=1.234,50", "ValorPago=1234,5"}));
    EXPECT_EQ(Gravadas("CadastroCheque", {"ValorParcela", "ValorRecebido", "ValorTroco"}, "rowid = ?", {cheque}),
              Juntas({"ValorParcela=1.234,50", "ValorRecebido=1234,5", "ValorTroco=Null"}));
}

// A cheque set: its amounts grouped; a settled cheque keeps its amount
// received as typed when the set is saved again.
TEST_F(DinheiroGravadoTeste, ChequeSetKeepsItsAmountsAndTheSettlement)
{
    ConjuntoCheque c;
    c.nomeCliente = QStringLiteral("JOÃO");
    c.titularConta = QStringLiteral("JOÃO");
    c.nomeBanco = QStringLiteral("BANCO X");
    c.tipoPagamento = QStringLiteral("CHEQUE-PRÉ 30/60");
    c.valorTotal = LeDinheiro(QStringLiteral("2469"));
    c.valorCheque = Centavos();
    c.codCadastro = QString::fromLatin1(CadastroCheque::SemConjunto);
    // The plan 30/60 gives two cheques of 2469 / 2 = 1234,50, which the quantity set next has to
    // match.
    c.linhas = CadastroCheque::LinhasDoPlano(*CadastroCheque::CalculaPlano(c.tipoPagamento, *c.valorTotal, QDate(2026, 2, 10)));
    c.quantidadeCheques = 2;
    // The code returned replaces SemConjunto; the queries and the second save find the set by it.
    c.codCadastro = CadastroCheque::GravaConjunto(banco, c, QDate(2026, 2, 10));
    const QStringList colunas = {"ValorTotal", "ValorParcela", "ValorRecebido", "ValorTroco"};
    EXPECT_EQ(Gravadas("CadastroCheque", colunas, "CodCadastro = ?", {c.codCadastro}),
              Juntas({"ValorTotal=2.469,00", "ValorParcela=1.234,50", "ValorRecebido=Null", "ValorTroco=Null",
                           "ValorTotal=2.469,00", "ValorParcela=1.234,50", "ValorRecebido=Null", "ValorTroco=Null"}));

    // Only the first cheque is settled, so the second shows that the later save gives no amount to
    // an open one.
    const qint64 primeiro = banco.Valor("SELECT MIN(rowid) FROM CadastroCheque WHERE CodCadastro = ?", {c.codCadastro}).toLongLong();
    QuitaConta(banco, Escolhe(true, "Busca cheques por data", primeiro),
               {DinheiroGravado::DoTexto(QStringLiteral("1234,5")), QStringLiteral("Dinheiro"), QDate(2026, 3, 1),
                QString()});
    // An exact payment leaves the change Null, so a value is put there directly to see whether the
    // save keeps it.
    ComoCarga("UPDATE CadastroCheque SET ValorTroco = '-3,00' WHERE rowid = ?", {primeiro});
    // The lines in c were built before the settlement and know nothing of it, so the amounts
    // expected below can only survive from the stored row.
    c.codCadastro = CadastroCheque::GravaConjunto(banco, c, QDate(2026, 2, 10));
    EXPECT_EQ(Gravadas("CadastroCheque", colunas, "CodCadastro = ?", {c.codCadastro}),
              Juntas({"ValorTotal=2.469,00", "ValorParcela=1.234,50", "ValorRecebido=1234,5", "ValorTroco=-3,00",
                           "ValorTotal=2.469,00", "ValorParcela=1.234,50", "ValorRecebido=Null", "ValorTroco=Null"}));
}

} // namespace

} // namespace accounts
