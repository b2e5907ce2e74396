// The cheque records: the six payment plans, the checks before a plan and a
// save, saving a set in one transaction under a new number, re-saving it,
// finding and deleting one cheque.

#include "accounts/CadastroCheque.h"
#include "accounts/ListasConta.h"
#include "accounts/PesquisaChequeDados.h"
#include "nucleo/Dialeto.h"
#include "nucleo/Confere.h"
#include "nucleo/ConfereDocumentos.h"
#include "schema/testes/BancoLoja.h"

#include <QSet>
#include <thread>
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace {

// The cheques of the plan <plano> for the set's total, dated from <hoje>
// and numbered <prefixo>1, <prefixo>2, ...
void PoePlano(ConjuntoCheque& c, const QString& plano, const QDate& hoje, const QString& prefixo)
{
    c.tipoPagamento = plano;
    const auto cheques = CadastroCheque::CalculaPlano(plano, *c.valorTotal, hoje);
    c.quantidadeCheques = int(cheques->size());
    c.linhas = CadastroCheque::LinhasDoPlano(*cheques);
    for (int k = 0; k < c.quantidadeCheques; ++k)
        c.linhas[k].numero = prefixo + QString::number(k + 1);
}

ConjuntoCheque Completo()
{
    ConjuntoCheque c;
    c.codCliente = QStringLiteral("0000012");
    c.nomeCliente = QStringLiteral("JOÃO D'ÁVILA");
    c.cpfCnpjCliente = QStringLiteral("111-444-777/35");
    c.telCel = QStringLiteral("(11)3333-4444");
    c.nomeBanco = QStringLiteral("BANCO X");
    c.numeroAgencia = QStringLiteral("0123");
    c.numeroConta = QStringLiteral("45678-9");
    c.numeroCheque = QStringLiteral("850001");
    c.titularConta = QStringLiteral("JOÃO D'ÁVILA");
    c.endereco = QStringLiteral("RUA A-Nº 10");
    c.cpfCnpjTitular = QStringLiteral("111-444-777/35");
    c.valorTotal = Centavos(10000);
    c.valorCheque = Centavos(0);
    c.tipoVenda = QStringLiteral("Conserto");
    c.funcionario = QStringLiteral("MARIA");
    c.codCadastro = QString::fromLatin1(CadastroCheque::SemConjunto);
    PoePlano(c, QStringLiteral("CHEQUE-PRÉ 30/60/90"), QDate(2026, 1, 31), QStringLiteral("85000"));
    return c;
}

class CadastroChequeTeste : public BancoLoja<> {
protected:
    void SetUp() override { PreparaBanco(ModeloBancoAtualizado()); }
    const QDate hoje{2026, 2, 10};
    const QString plano3060 = QStringLiteral("CHEQUE-PRÉ 30/60");

    // A receivable of order 86 (927,75) for JOÃO D'ÁVILA.
    void Receber86(const char* valor, const QString& forma, const char* tipo = "Conserto", int quitado = 0)
    {
        Insere("ContasReceber", {{"CodVenda", "86"}, {"TipoVenda", tipo}, {"TipoPagamento", forma},
                                 {"NomeCliente", "JOÃO D'ÁVILA"}, {"ValorParcela", valor}, {"ValorTotal", "927,75"},
                                 {"Quitado", quitado}, {"Pendurado", 0}});
    }
    // Two cheques (000101, 000102) of "CHEQUE-PRÉ 30/60" for order 86, of
    // <total> in all.
    ConjuntoCheque ChequesDa86(Centavos total) const
    {
        ConjuntoCheque d = Completo();
        d.codVenda = QStringLiteral("86");
        d.valorTotal = total;
        PoePlano(d, plano3060, hoje, QStringLiteral("00010"));
        return d;
    }
};

TEST(PlanosCheque, ValuesAndDueDatesOfEachPlan)
{
    struct Caso {
        const char* plano;
        qint64 total;
        QDate hoje;
        QStringList valores, datas;
    };
    const Caso casos[] = {
        {"CHEQUE-VISTA", 12345, {2026, 3, 20}, {"123,45"}, {"20/03/2026"}},
        {"CHEQUE-PRÉ 15", 12345, {2026, 3, 20}, {"123,45"}, {"04/04/2026"}},
        {"CHEQUE-PRÉ 30", 0, {2026, 1, 31}, {"0,00"}, {"28/02/2026"}},
        {"CHEQUE-PRÉ 30/60", 150000, {2026, 3, 20}, {"750,00", "750,00"}, {"20/04/2026", "20/05/2026"}},
        {"CHEQUE-PRÉ 30/60/90", 10000, {2026, 3, 20}, {"33,34", "33,33", "33,33"},
         {"20/04/2026", "20/05/2026", "20/06/2026"}},
        // Each date a month after the previous one: the month end stays.
        {"CHEQUE-PRÉ 30/60/90/120", 10000, {2026, 1, 31}, {"25,00", "25,00", "25,00", "25,00"},
         {"28/02/2026", "28/03/2026", "28/04/2026", "28/05/2026"}},
        {"CHEQUE-PRÉ 30/60/90/120", 20000, {2024, 1, 31}, {"50,00", "50,00", "50,00", "50,00"},
         {"29/02/2024", "29/03/2024", "29/04/2024", "29/05/2024"}},
        {"CHEQUE-PRÉ 30/60", 100001, {2026, 12, 15}, {"500,01", "500,00"}, {"15/01/2027", "15/02/2027"}},
    };
    for (const Caso& c : casos) {
        const auto cheques = CadastroCheque::CalculaPlano(QString::fromUtf8(c.plano), Centavos(c.total), c.hoje);
        ASSERT_TRUE(cheques) << c.plano;
        EXPECT_EQ(cheques->size(), c.valores.size()) << c.plano;
        const auto linhas = CadastroCheque::LinhasDoPlano(*cheques);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(linhas[k].valor ? FormataDinheiro(*linhas[k].valor) : QString(), c.valores.value(k))
                << c.plano << " linha " << k;
            EXPECT_EQ(linhas[k].vencimento, c.datas.value(k)) << c.plano << " linha " << k;
            EXPECT_TRUE(linhas[k].numero.isEmpty());
        }
    }
    EXPECT_EQ(CadastroCheque::Planos().size(), 6);
    EXPECT_FALSE(CadastroCheque::CalculaPlano(QStringLiteral("CHEQUE-PRE 30"), Centavos(100), QDate(2026, 1, 1)));
    EXPECT_FALSE(CadastroCheque::CalculaPlano(QString(), Centavos(100), QDate(2026, 1, 1)));
}

TEST(ConfereCheque, TwelveChecksInOrderThenThePlan)
{
    struct Caso {
        std::function<void(ConjuntoCheque&)> muda;
        const char* mensagem;
        const char* foco;
    };
    const Caso casos[] = {
        {[](ConjuntoCheque& c) { c.codCliente.clear(); }, "Selecione um cliente", "Botao(4)"},
        {[](ConjuntoCheque& c) { c.nomeCliente.clear(); }, "Selecione um cliente", "Botao(4)"},
        {[](ConjuntoCheque& c) { c.cpfCnpjCliente.clear(); }, "Digite o CPF ou CNPJ do cliente", "Text1(1)"},
        {[](ConjuntoCheque& c) { c.nomeBanco.clear(); }, "Coloque o nome do Banco", "Text1(3)"},
        {[](ConjuntoCheque& c) { c.numeroCheque.clear(); }, "Coloque o numero do cheque", "Text1(6)"},
        {[](ConjuntoCheque& c) { c.titularConta.clear(); }, "Coloque o nome do titular da conta", "Text1(7)"},
        {[](ConjuntoCheque& c) { c.valorTotal.reset(); }, "Coloque o valor total da compra", "Text1(10)"},
        {[](ConjuntoCheque& c) { c.valorCheque.reset(); }, "Coloque o valor do cheque", "Text1(11)"},
        {[](ConjuntoCheque& c) { c.linhas[0].numero.clear(); }, "Coloque o número do cheque", "Text6(8)"},
        {[](ConjuntoCheque& c) { c.linhas[1].numero.clear(); }, "Coloque o número do cheque", "Text6(9)"},
        {[](ConjuntoCheque& c) { c.linhas[2].numero.clear(); }, "Coloque o número do cheque", "Text6(10)"},
        {[](ConjuntoCheque& c) { c.linhas[3].vencimento = "10/05/2026"; }, "Coloque o número do cheque",
         "Text6(11)"},
        // No plan computed, or a count left from a plan whose lines are gone.
        {[](ConjuntoCheque& c) { c.quantidadeCheques = 0; }, "Informe o tipo de pagamento", "Combo1"},
        {[](ConjuntoCheque& c) { c.quantidadeCheques = 4; c.linhas[3].numero = "9"; }, "Informe o tipo de pagamento",
         "Combo1"},
        {[](ConjuntoCheque& c) { c.linhas[1].valor.reset(); }, "Informe o tipo de pagamento", "Combo1"},
    };
    for (const Caso& caso : casos) {
        ConjuntoCheque c = Completo();
        caso.muda(c);
        const auto r = CadastroCheque::ConfereGravacao(c);
        ASSERT_TRUE(r) << caso.mensagem << " " << caso.foco;
        EXPECT_EQ(*r, (RecusaCheque{QString::fromUtf8(caso.mensagem), QString::fromLatin1(caso.foco)}));
    }
    EXPECT_FALSE(CadastroCheque::ConfereGravacao(Completo()));
    // A line with a number and no due date passes; the plan checks stop at the
    // eighth.
    ConjuntoCheque c = Completo();
    c.linhas[3].numero = QStringLiteral("77");
    EXPECT_FALSE(CadastroCheque::ConfereGravacao(c));
    c.quantidadeCheques = 0;
    EXPECT_FALSE(CadastroCheque::ConfereEntrada(c));
}

// Hostile line amounts and due dates: the check names the field and its box
// (never the unrelated payment-type message), and a save handed them
// straight stores no cheque. (A text that is no amount never gets this far:
// the window refuses it at its box.)
TEST_F(CadastroChequeTeste, HostileValuesAndDatesAreRefusedByName)
{
    struct Caso {
        int linha;
        const char* data;   // a due date typed, or
        qint64 centavos;    // an amount (when no date is given)
        const char* campo;
        const char* foco;
    };
    const Caso casos[] = {
        {1, nullptr, -5000, "Valor do cheque 2", "Text6(1)"},
        {2, nullptr, MaximoDinheiro.EmCentavos() + 1, "Valor do cheque 3", "Text6(2)"},
        {0, "31/12/9999", 0, "Vencimento 1", "Text6(4)"},
        {1, "01/01/1800", 0, "Vencimento 2", "Text6(5)"},
        {2, "31/02/2026", 0, "Vencimento 3", "Text6(6)"},
        {0, "abc", 0, "Vencimento 1", "Text6(4)"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.campo);
        ConjuntoCheque c = Completo();
        if (caso.data)
            c.linhas[caso.linha].vencimento = QString::fromLatin1(caso.data);
        else
            c.linhas[caso.linha].valor = Centavos(caso.centavos);
        const auto r = CadastroCheque::ConfereGravacao(c);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->mensagem.startsWith(QString::fromUtf8(caso.campo) + QLatin1Char(':'))) << r->mensagem.toStdString();
        EXPECT_EQ(r->foco, QString::fromLatin1(caso.foco));
        EXPECT_THROW(CadastroCheque::GravaConjunto(banco, c, QDate(2026, 1, 31)), ErroValor);
    }
    ConjuntoCheque total = Completo();
    total.valorTotal = Centavos(-1);
    EXPECT_EQ(CadastroCheque::ConfereGravacao(total)->foco, QStringLiteral("Text1(10)"));
    EXPECT_THROW(CadastroCheque::GravaConjunto(banco, total, QDate(2026, 1, 31)), ErroValor);
    EXPECT_EQ(Conta("CadastroCheque"), 0);
}

TEST_F(CadastroChequeTeste, SetWrittenUnderNumericMaximumPlusOne)
{
    // Numbers compared as numbers: 9 < 10; a longer code counts by its
    // rightmost seven digits; soft-deleted rows count too.
    Insere("CadastroCheque", {{"CodCadastro", "9"}, {"NomeCliente", "A"}});
    Insere("CadastroCheque", {{"CodCadastro", "10"}, {"NomeCliente", "B"}, {"Excluidos", -1}});
    Insere("CadastroCheque", {{"CodCadastro", ""}, {"NomeCliente", "C"}});
    const QString n = CadastroCheque::GravaConjunto(banco, Completo(), hoje);
    EXPECT_EQ(n, QStringLiteral("11"));

    const auto linhas = CadastroCheque::DoConjunto(banco, n, QStringLiteral("JOÃO D'ÁVILA"));
    ASSERT_EQ(linhas.size(), 3);
    for (int k = 0; k < 3; ++k) {
        const ChequeGravado& g = linhas[k];
        EXPECT_EQ(g.numeroParcela, QStringLiteral("%1 de 3").arg(k + 1));
        EXPECT_EQ(g.numeroCheque, QStringLiteral("85000%1").arg(k + 1));
        EXPECT_EQ(g.valorParcela, DinheiroGravado::DoTexto(k == 0 ? QStringLiteral("33,34") : QStringLiteral("33,33")));
        EXPECT_EQ(g.valorTotal, DinheiroGravado::DoTexto(QStringLiteral("100,00")));
        EXPECT_EQ(g.codVenda, QStringLiteral("0000"));
        EXPECT_EQ(g.cpfCnpjCliente, QStringLiteral("11144477735"));
        EXPECT_EQ(g.cpfCnpjTitular, QStringLiteral("11144477735"));
        EXPECT_EQ(g.dataCompra, QStringLiteral("2026/02/10"));
        EXPECT_EQ(g.funcionario, QStringLiteral("MARIA"));
        EXPECT_EQ(g.tipoPagamento, QStringLiteral("CHEQUE-PRÉ 30/60/90"));
        EXPECT_FALSE(g.quitado);
        EXPECT_FALSE(g.excluidos);
    }
    EXPECT_EQ(linhas[0].dataVencimento, QStringLiteral("2026/02/28"));
    EXPECT_EQ(linhas[2].dataVencimento, QStringLiteral("2026/04/28"));

    ConjuntoCheque doCaixa = Completo();
    doCaixa.codVenda = QStringLiteral("125");
    const QString m = CadastroCheque::GravaConjunto(banco, doCaixa, hoje);
    EXPECT_EQ(m, QStringLiteral("12"));
    EXPECT_EQ(CadastroCheque::DoConjunto(banco, m, doCaixa.nomeCliente)[0].codVenda, QStringLiteral("125"));
    // A new set ("0000000") never touched the one saved before.
    EXPECT_EQ(CadastroCheque::DoConjunto(banco, n, doCaixa.nomeCliente).size(), 3);
}

// The cheques a set's save writes are found by the customer's and the
// holder's name typed with their accents or without, in any case, in the
// cheque search and in the accounts window's holder list: the save writes
// the names' folded copies.
TEST_F(CadastroChequeTeste, ChequesFoundByNamesWithoutAccentsOrCase)
{
    ConjuntoCheque c = Completo();
    c.titularConta = QStringLiteral("Maria da Conceição");
    CadastroCheque::GravaConjunto(banco, c, hoje);
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM CadastroCheque WHERE NomeBusca = ? AND "
                                           "TitularBusca = 'maria da conceicao'"),
                            {QStringLiteral("joao d'avila")}),
              3);
    struct Caso {
        int chave;
        const char* texto;
        int achados;
    };
    const Caso casos[] = {
        {PesquisaChequeDados::Nome, "joao", 3},        {PesquisaChequeDados::Nome, "JOÃO D'Á", 3},
        {PesquisaChequeDados::Nome, "d'avila", 3},     {PesquisaChequeDados::Nome, "ão", 3},
        {PesquisaChequeDados::Nome, "conceicao", 0},   {PesquisaChequeDados::Titular, "conceicao", 3},
        {PesquisaChequeDados::Titular, "CONCEIÇÃO", 3}, {PesquisaChequeDados::Titular, "joao", 0},
    };
    for (const Caso& k : casos) {
        ModeloPaginado modelo;
        EXPECT_EQ(PesquisaChequeDados::Busca(modelo, banco, k.chave, QString::fromUtf8(k.texto)), k.achados) << k.texto;
    }
    for (const char* titular : {"conceicao", "Conceição"}) {
        const auto busca = ListasConta::MontaBusca(DialetoDaConexao(banco), true,
                                                   QStringLiteral("Busca cheques por Titular"),
                                                   QString::fromUtf8(titular), hoje);
        ASSERT_TRUE(busca);
        ModeloContas m;
        m.Preenche(banco, *busca);
        EXPECT_EQ(m.ContaTotal(), 3) << titular;
    }
}

// A set saved again replaces its own rows, found by its number whatever
// name it carries now, and keeps its number; a cheque found again (the same
// number and amount) keeps its settlement or deletion; a settled cheque is
// never dropped nor handed to another line: such a save is refused whole.
TEST_F(CadastroChequeTeste, ResaveReplacesTheSetByItsNumberAndKeepsSettledCheques)
{
    ConjuntoCheque c = Completo();
    c.codCadastro = CadastroCheque::GravaConjunto(banco, c, hoje);
    // Another set of a look-alike customer.
    ConjuntoCheque outro = Completo();
    outro.nomeCliente = QStringLiteral("JOÃO D'ÁVILA FILHO");
    const QString numeroOutro = CadastroCheque::GravaConjunto(banco, outro, hoje);

    auto linhas = CadastroCheque::DoConjunto(banco, c.codCadastro, c.nomeCliente);
    ASSERT_EQ(linhas.size(), 3);
    banco.Altera("UPDATE CadastroCheque SET Quitado = -1, DataPagamento = '2026/03/01', ValorRecebido = '33,33', "
                  "TipoRecebimento = 'Dinheiro' WHERE rowid = ?",
                  {linhas[2].id});
    // Cheque 2 deleted in the register by PEDRO: the set holds what its
    // live cheques hold.
    ASSERT_TRUE(CadastroCheque::Exclui(banco, *CadastroCheque::Le(banco, linhas[1].id), false, QStringLiteral("PEDRO")));

    // The customer's name corrected: the same three cheques, once.
    c.nomeCliente = QStringLiteral("JOÃO DÁVILA");
    EXPECT_EQ(CadastroCheque::GravaConjunto(banco, c, hoje), c.codCadastro);
    EXPECT_EQ(Conta("CadastroCheque", "CodCadastro = ?", {c.codCadastro}), 3);
    linhas = CadastroCheque::DoConjunto(banco, c.codCadastro, c.nomeCliente);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_FALSE(linhas[0].quitado);
    EXPECT_TRUE(linhas[1].excluidos);
    EXPECT_EQ(linhas[1].funcionario, QStringLiteral("PEDRO"));
    EXPECT_TRUE(linhas[2].quitado);
    EXPECT_EQ(linhas[2].numeroCheque, QStringLiteral("850003"));
    EXPECT_EQ(linhas[2].dataPagamento, QStringLiteral("2026/03/01"));
    EXPECT_EQ(linhas[2].valorRecebido, DinheiroGravado::DoTexto(QStringLiteral("33,33")));
    EXPECT_EQ(linhas[2].tipoRecebimento, QStringLiteral("Dinheiro"));
    EXPECT_EQ(CadastroCheque::DoConjunto(banco, numeroOutro, outro.nomeCliente).size(), 3);
    // The deleted cheque holds nothing: the set's total is its live cheques'.
    EXPECT_EQ(Conta("CadastroCheque", "CodCadastro = ? AND ValorTotal = '66,67'", {c.codCadastro}), 3);

    // Cut to two cheques while cheque 3 is settled, or the same count under
    // other numbers: refused, the set as it was.
    const auto recusa = [&](ConjuntoCheque d) {
        try {
            CadastroCheque::GravaConjunto(banco, d, hoje);
            ADD_FAILURE() << "a settled cheque was dropped";
        } catch (const ErroValor& e) {
            EXPECT_TRUE(e.Texto().startsWith(QStringLiteral("O cheque nº 850003 (33,33) já está quitado"))) << e.Texto().toStdString();
        }
        const auto depois = CadastroCheque::DoConjunto(banco, c.codCadastro, c.nomeCliente);
        ASSERT_EQ(depois.size(), 3);
        EXPECT_TRUE(depois[2].quitado);
        EXPECT_EQ(depois[2].id, linhas[2].id);
    };
    ConjuntoCheque dois = c;
    PoePlano(dois, QStringLiteral("CHEQUE-PRÉ 30/60"), hoje, QStringLiteral("85000"));
    recusa(dois);
    ConjuntoCheque outros = c;
    for (int k = 0; k < 3; ++k)
        outros.linhas[k].numero = QStringLiteral("9%1").arg(k);
    recusa(outros);
    // Its amount changed: refused as well (a settled cheque keeps what it was paid for).
    ConjuntoCheque valores = c;
    valores.linhas[1].valor = Centavos(3334);
    valores.linhas[2].valor = Centavos(3332);
    recusa(valores);

    // Without settled cheques a set may be cut: the last set saved again
    // keeps its number, the old lines go.
    {
        // (Undone as only a restore could: no window reopens a settled cheque.)
        Transacao t(banco);
        CargaInteira carga(banco);
        banco.Altera("UPDATE CadastroCheque SET Quitado = 0 WHERE rowid = ?", {linhas[2].id});
        t.Confirma();
    }
    EXPECT_EQ(CadastroCheque::GravaConjunto(banco, dois, hoje), c.codCadastro);
    linhas = CadastroCheque::DoConjunto(banco, c.codCadastro, c.nomeCliente);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].valorParcela, DinheiroGravado::DoTexto(QStringLiteral("50,00")));
}

// The cheques of a set hold its whole total, once; a sale's cheque plan
// takes over the receivables its checkout wrote for that plan.
TEST_F(CadastroChequeTeste, ChequesCoverTheTotalAndTakeOverTheSalesDebt)
{
    ConjuntoCheque c = Completo();
    c.linhas[1].valor = Centavos(3000);
    const auto r = CadastroCheque::ConfereGravacao(c);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (RecusaCheque{QStringLiteral("A soma dos cheques (96,67) é diferente do valor total da compra (100,00)."),
                                QStringLiteral("Text1(10)")}));
    EXPECT_THROW(CadastroCheque::GravaConjunto(banco, c, hoje), ErroValor);
    EXPECT_EQ(Conta("CadastroCheque"), 0);

    // Order 86 (927,75), "CHEQUE-PRÉ 30/60": the checkout's two open
    // receivables; beside them a settled instalment of another plan and the
    // till's sale 86.
    const QString& plano = plano3060;
    Receber86("463,88", plano);
    Receber86("463,87", plano);
    Receber86("10,00", QStringLiteral("30/60 DIAS"), "Conserto", -1);
    Receber86("463,88", plano, "Venda");
    EXPECT_EQ(CadastroCheque::AReceberDaVenda(banco, "86", "Conserto", plano), Centavos(92775));
    EXPECT_FALSE(CadastroCheque::AReceberDaVenda(banco, "0000", "Conserto", plano));

    // Cheques that do not cover the debt: refused, the receivables stay.
    ConjuntoCheque d = ChequesDa86(Centavos(90000));
    EXPECT_THROW(CadastroCheque::GravaConjunto(banco, d, hoje), ErroValor);
    EXPECT_EQ(Conta("ContasReceber"), 4);
    EXPECT_EQ(Conta("CadastroCheque"), 0);

    d = ChequesDa86(Centavos(92775));
    d.codCadastro = CadastroCheque::GravaConjunto(banco, d, hoje);
    EXPECT_EQ(Conta("CadastroCheque", "CodVenda = '86' AND Quitado = 0"), 2);
    EXPECT_EQ(Conta("ContasReceber", "CodVenda = '86' AND TipoVenda = 'Conserto' AND Quitado = 0"), 0);
    EXPECT_EQ(Conta("ContasReceber", "Quitado = -1"), 1);
    EXPECT_EQ(Conta("ContasReceber", "TipoVenda = 'Venda'"), 1);
    EXPECT_FALSE(CadastroCheque::AReceberDaVenda(banco, "86", "Conserto", plano));
    // Saved again: the debt is still held once.
    EXPECT_EQ(CadastroCheque::GravaConjunto(banco, d, hoje), d.codCadastro);
    EXPECT_EQ(Conta("CadastroCheque"), 2);
    EXPECT_EQ(Conta("ContasReceber", "CodVenda = '86' AND TipoVenda = 'Conserto'"), 1);
}

// A set that pays a sale stays the sale's when it is saved again from the
// register, which shows it without the sale (no number, or the point of
// sale's "0000", and whatever kind its box holds): the sale's debt is still
// held by its cheques, and no receivable comes back. A loose set saved again
// stays loose.
TEST_F(CadastroChequeTeste, SetOfASaleSavedAgainKeepsItsSale)
{
    const QString& plano = plano3060;
    for (const char* valor : {"463,88", "463,87"})
        Receber86(valor, plano);
    ConjuntoCheque d = ChequesDa86(Centavos(92775));
    d.codCadastro = CadastroCheque::GravaConjunto(banco, d, hoje);
    ASSERT_EQ(Conta("CadastroCheque", "CodVenda = '86' AND TipoVenda = 'Conserto'"), 2);
    ASSERT_EQ(Conta("ContasReceber"), 0);

    struct Caso {
        const char* como;
        const char* codVenda;
        const char* tipoVenda;
        const char* nome;
        int cheques;
    };
    const Caso casos[] = {
        {"name corrected, shown without the sale", "", "Conserto", "JOÃO DÁVILA", 2},
        {"at the point of sale", "0000", "Conserto", "JOÃO DÁVILA", 2},
        {"one cheque fewer, the kind box changed", "", "VendaOutros", "JOÃO D'ÁVILA", 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.como);
        ConjuntoCheque e = d;
        e.codVenda = QString::fromUtf8(k.codVenda);
        e.tipoVenda = QString::fromUtf8(k.tipoVenda);
        e.nomeCliente = QString::fromUtf8(k.nome);
        PoePlano(e, k.cheques == 2 ? plano : QStringLiteral("CHEQUE-PRÉ 30"), hoje, QStringLiteral("00010"));
        EXPECT_EQ(CadastroCheque::GravaConjunto(banco, e, hoje), d.codCadastro);
        EXPECT_EQ(Conta("CadastroCheque"), k.cheques);
        EXPECT_EQ(Conta("CadastroCheque", "CodVenda = '86' AND TipoVenda = 'Conserto' AND CodCadastro = ?",
                        {d.codCadastro}),
                  k.cheques);
        EXPECT_EQ(Conta("ContasReceber"), 0);
    }

    ConjuntoCheque solto = Completo();
    solto.codCadastro = CadastroCheque::GravaConjunto(banco, solto, hoje);
    solto.tipoVenda = QStringLiteral("VendaOutros");
    EXPECT_EQ(CadastroCheque::GravaConjunto(banco, solto, hoje), solto.codCadastro);
    EXPECT_EQ(Conta("CadastroCheque", "CodVenda = '0000' AND TipoVenda = 'VendaOutros' AND CodCadastro = ?",
                    {solto.codCadastro}),
              3);
}

TEST_F(CadastroChequeTeste, FailureDuringSaveLeavesTheOldSetWhole)
{
    ConjuntoCheque c = Completo();
    c.codCadastro = CadastroCheque::GravaConjunto(banco, c, hoje);
    for (const QString& s : DialetoDaConexao(banco).GatilhoRecusa(QStringLiteral("recusa"), QStringLiteral("BEFORE"), QStringLiteral("INSERT"), QStringLiteral("CadastroCheque"),
                                                                QStringLiteral("new.NumeroCheque = '999'"), QStringLiteral("recusado")))
        banco.ExecutaProprio(s);
    // The last cheque's number changed and the name corrected: the cheques
    // kept are written over, the old third one deleted, then the new third
    // one is refused.
    const QString nome = c.nomeCliente;
    c.nomeCliente = QStringLiteral("JOÃO DÁVILA");
    c.linhas[2].numero = QStringLiteral("999");
    EXPECT_THROW(CadastroCheque::GravaConjunto(banco, c, hoje), ErroBanco);
    const auto linhas = CadastroCheque::DoConjunto(banco, c.codCadastro, nome);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].numeroCheque, QStringLiteral("850001"));
    EXPECT_EQ(linhas[2].numeroCheque, QStringLiteral("850003"));
    EXPECT_EQ(Conta("CadastroCheque"), 3);
}

TEST_F(CadastroChequeTeste, FindsOneChequeByItsExactKeyAndDeletesOnlyIt)
{
    ConjuntoCheque c = Completo();
    const QString n = CadastroCheque::GravaConjunto(banco, c, hoje);
    const auto achado = CadastroCheque::Procura(banco, c.codCliente, n, c.nomeCliente, QStringLiteral("2026/03/28"));
    ASSERT_TRUE(achado);
    EXPECT_EQ(achado->numeroParcela, QStringLiteral("2 de 3"));
    // Parts of the key find nothing.
    EXPECT_FALSE(CadastroCheque::Procura(banco, c.codCliente, n, QStringLiteral("JOÃO"), QStringLiteral("2026/03/28")));
    EXPECT_FALSE(CadastroCheque::Procura(banco, QStringLiteral("12"), n, c.nomeCliente, QStringLiteral("2026/03/28")));

    EXPECT_TRUE(CadastroCheque::Exclui(banco, *achado, false, QStringLiteral("PEDRO")));
    const auto mole = CadastroCheque::Le(banco, achado->id);
    ASSERT_TRUE(mole);
    EXPECT_TRUE(mole->excluidos);
    EXPECT_EQ(mole->funcionario, QStringLiteral("PEDRO"));
    EXPECT_TRUE(CadastroCheque::Procura(banco, c.codCliente, n, c.nomeCliente, QStringLiteral("2026/03/28")));

    EXPECT_TRUE(CadastroCheque::Exclui(banco, *mole, true, QString()));
    EXPECT_FALSE(CadastroCheque::Le(banco, achado->id));
    EXPECT_FALSE(CadastroCheque::Exclui(banco, *mole, true, QString()));
    EXPECT_EQ(CadastroCheque::DoConjunto(banco, n, c.nomeCliente).size(), 2);
}

TEST_F(CadastroChequeTeste, TwoWorkstationsSavingAtOnceGetDifferentNumbers)
{
    const QString pastaBanco = pasta.Caminho();
    constexpr int Vezes = 15;
    QStringList outros;
    std::thread outra([&] {
        Banco b;
        if (!b.Abre(pastaBanco))
            return;
        try {
            for (int i = 0; i < Vezes; ++i)
                outros << CadastroCheque::GravaConjunto(b, Completo(), QDate(2026, 2, 10));
        } catch (const ErroBanco&) {
        }
        b.Fecha();
    });
    QStringList meus;
    for (int i = 0; i < Vezes; ++i)
        meus << CadastroCheque::GravaConjunto(banco, Completo(), hoje);
    outra.join();
    ASSERT_EQ(outros.size(), Vezes);
    QSet<QString> todos(meus.begin(), meus.end());
    todos.unite(QSet<QString>(outros.begin(), outros.end()));
    EXPECT_EQ(todos.size(), 2 * Vezes);
    EXPECT_EQ(Conta("CadastroCheque"), 2 * 3 * Vezes);
}

} // namespace

} // namespace accounts
