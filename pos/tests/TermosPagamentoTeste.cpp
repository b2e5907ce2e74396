// The payment terms: the fourteen forms with their instalments and due
// dates, the customer requirement, and "Finaliza": the instalments written
// with the finalised sale (never a repair debt, never after a refusal) and
// the cheque hand-over.
#include "pos/DadosVenda.h"
#include "pos/FormaPagamento.h"
#include "pos/GravacaoVenda.h"
#include "pos/TermosPagamento.h"
#include "pos/tests/TelaFalsa.h"
#include "shell/Acoes.h"
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

// Follows a payment form from its text to the stored sale. The table test checks terms, splits and
// dates alone; the Pagamento fixture then drives PagamentoVenda on an open sale of 30,00, where
// Escolhe applies a form and Finaliza calls the header writer it is given, stores the instalments
// and offers the cheque. The last test goes through the window instead. The amount paid lives in
// two places, the text box that the writer reads and venda.valorPago, so a test that changes one
// sets the other to match where the split depends on it.
QDate D(int a, int m, int d) { return QDate(a, m, d); }

TEST(TermosPagamento, TabelaDeFormasParcelasEDatas)
{
    // An empty valores means a form without instalments; otherwise valores and datas run in
    // parallel, one entry for each instalment.
    const struct {
        const char* forma;
        qint64 valor;
        QDate hoje;
        AlturaTermo altura;
        int cheque;
        QStringList valores;
        QList<QDate> datas;
    } casos[] = {
        {"DINHEIRO-VISTA", 10000, D(2026, 1, 10), AlturaTermo::Curta, 0, {}, {}},
        {"CARTÃO CRÉDITO", 10000, D(2026, 1, 10), AlturaTermo::Curta, 0, {}, {}},
        {"CARTÃO DÉBITO", 10000, D(2026, 1, 10), AlturaTermo::Curta, 0, {}, {}},
        {"CHEQUE-VISTA", 10000, D(2026, 1, 10), AlturaTermo::Curta, 1, {}, {}},
        {"15 DIAS", 10000, D(2026, 1, 25), AlturaTermo::Mantem, 0, {"100,00"}, {D(2026, 2, 9)}},
        {"CHEQUE-PRÉ 15", 10000, D(2026, 12, 20), AlturaTermo::Curta, 1, {"100,00"}, {D(2027, 1, 4)}},
        {"30 DIAS", 123450, D(2026, 1, 31), AlturaTermo::Curta, 0, {"1.234,50"}, {D(2026, 2, 28)}},
        {"CHEQUE-PRÉ 30", 5, D(2024, 1, 31), AlturaTermo::Curta, 1, {"0,05"}, {D(2024, 2, 29)}},
        {"30/60 DIAS", 123450, D(2026, 3, 5), AlturaTermo::Cheia, 0, {"617,25", "617,25"}, {D(2026, 4, 5), D(2026, 5, 5)}},
        {"CHEQUE-PRÉ 30/60", 1001, D(2026, 3, 5), AlturaTermo::Cheia, 1, {"5,01", "5,00"}, {D(2026, 4, 5), D(2026, 5, 5)}},
        // Each date from the one before: the 31st falls to the 28th and stays.
        {"30/60/90 DIAS", 10000, D(2026, 1, 31), AlturaTermo::Cheia, 0, {"33,34", "33,33", "33,33"},
         {D(2026, 2, 28), D(2026, 3, 28), D(2026, 4, 28)}},
        {"CHEQUE-PRÉ 30/60/90", 10000, D(2026, 11, 30), AlturaTermo::Cheia, 1, {"33,34", "33,33", "33,33"},
         {D(2026, 12, 30), D(2027, 1, 30), D(2027, 2, 28)}},
        {"30/60/90/120 DIAS", 1000000, D(2026, 10, 31), AlturaTermo::Cheia, 0, {"2.500,00", "2.500,00", "2.500,00", "2.500,00"},
         {D(2026, 11, 30), D(2026, 12, 30), D(2027, 1, 30), D(2027, 2, 28)}},
        {"CHEQUE-PRÉ 30/60/90/120", 1000, D(2026, 1, 15), AlturaTermo::Cheia, 1, {"2,50", "2,50", "2,50", "2,50"},
         {D(2026, 2, 15), D(2026, 3, 15), D(2026, 4, 15), D(2026, 5, 15)}},
    };
    EXPECT_EQ(FormasPagamento().size(), 14);
    for (const auto& c : casos) {
        // The names hold accented letters, so they are decoded as UTF-8 before the exact match.
        const auto termo = TermoDa(QString::fromUtf8(c.forma));
        ASSERT_TRUE(termo) << c.forma;
        EXPECT_EQ(termo->altura, c.altura) << c.forma;
        EXPECT_EQ(termo->cheque, c.cheque == 1) << c.forma;
        EXPECT_EQ(termo->parcelas, c.valores.size()) << c.forma;
        // A customer is required exactly when something is left to be owed: CHEQUE-VISTA needs
        // none, CHEQUE-PRÉ 15 does.
        EXPECT_EQ(termo->exigeCliente, !c.valores.isEmpty()) << c.forma;
        const QList<ParcelaMostrada> p = CalculaParcelas(*termo, Centavos(c.valor), c.hoje);
        ASSERT_EQ(p.size(), c.valores.size()) << c.forma;
        for (int k = 0; k < p.size(); ++k) {
            // Cents that do not divide go to the first instalment: 1001 in two gives 5,01 and
            // 5,00, and 10000 in three gives 33,34, 33,33 and 33,33.
            EXPECT_EQ(FormataDinheiro(p[k].valor), c.valores[k]) << c.forma << " " << k;
            EXPECT_EQ(p[k].vencimento, c.datas[k]) << c.forma << " " << k;
        }
    }
    // Exact text only.
    EXPECT_FALSE(TermoDa("dinheiro-vista"));
    EXPECT_FALSE(TermoDa("30 DIAS "));
    EXPECT_FALSE(TermoDa(""));
}

class Pagamento : public BancoCaixa {
protected:
    // Declared before pagamento, which is built from it; members are initialised in the order of
    // declaration.
    VendaAtual venda;
    PagamentoVenda pagamento{venda};
    // Created in SetUp and not here, because the database has to be prepared first.
    std::unique_ptr<DadosVendaBanco> dados;
    // The text of the paid box as the header writer will read it. The instalments are worked out
    // from venda.valorPago, in cents, which the tests set apart.
    QString pago = "50,00";
    // A month's last day, so that the due dates show the shortening: 28 February, then 28 March.
    const QDate hoje = D(2026, 1, 31);

    void SetUp() override
    {
        // Must run first: it prepares the database, grants the sales right and sets the user name
        // ADMIN, which is replaced below by the MARIA expected in the Funcionario column.
        BancoCaixa::SetUp();
        sessao.usuario.codigo = "1";
        sessao.usuario.nome = "MARIA";
        dados = std::make_unique<DadosVendaBanco>(banco);
        NovoProduto(5, "7890000000005", "10", 0, "30,00");
        venda.valorPagar = Centavos(3000);
    }
    void PoeCliente()
    {
        venda.cliente.CodClientePedido = "7";
        venda.cliente.NomeClientePedido = "ANA";
    }
    // The cashier's header writer on a one-item sale of 30,00.
    std::function<void()> Grava()
    {
        // Captures the fixture and not the values, so pago and venda are read when Finaliza runs
        // the writer.
        return [this] {
            ProdutoVenda p = *dados->BuscaCodigoBarras("7890000000005");
            // In the order LeCaixas expects: total, to pay, discount, paid, change.
            const std::array<QString, 5> v = {"30,00", "30,00", "0,00", pago, "0,00"};
            LinhaVenda l = p.Linha(1000);
            GravaTextoNota(sessao, banco, venda, VendaAberta::DaTela(sessao, venda, {l}, LeCaixas(v, true, false), dados->Caixa()));
        };
    }
    // Leaves the dates, the total, the form, the employee and the customer code unset, which is
    // how Parcelas tells these rows from those written by a sale.
    void Receber(const QString& codVenda, const QString& nome, const QString& tipo, const QString& parcela,
                 const QString& valor = QStringLiteral("9,00"))
    {
        Insere("ContasReceber", {{"CodVenda", codVenda}, {"NomeCliente", nome}, {"TipoVenda", tipo},
                                 {"NumeroParcela", parcela}, {"ValorParcela", valor}});
    }
    // Gives each row as ten fields joined by bars, nulls as empty text. Rows from Receber set no
    // CodContAut and NULLS FIRST puts them ahead, which keeps the expected lists in a fixed order.
    QStringList Parcelas(const QString& tipo)
    {
        QStringList r;
        auto q = banco.Executa("SELECT CodVenda, NomeCliente, NumeroParcela, ValorParcela, DataVencimento, DataCompra, "
                               "ValorTotal, TipoPagamento, Funcionario, CodCliente FROM ContasReceber "
                               "WHERE TipoVenda = ? ORDER BY CodContAut NULLS FIRST",
                               {tipo});
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 10; ++i)
                c << q.value(i).toString();
            r << c.join('|');
        }
        return r;
    }
};

TEST_F(Pagamento, FormaComParcelasExigeCliente)
{
    // Sets PagamentoCheque to 1 first, so that the refusal below has a state it could wrongly
    // change.
    ASSERT_EQ(pagamento.Escolhe("CHEQUE-VISTA", hoje), PagamentoVenda::Escolha::Aplicada);
    EXPECT_EQ(pagamento.PagamentoCheque, 1);
    EXPECT_EQ(pagamento.Escolhe("30 DIAS", hoje), PagamentoVenda::Escolha::SemCliente);
    EXPECT_EQ(Textos(), QStringList{"Você não adicionou o cliente ao pedido de venda"});
    EXPECT_EQ(servicos.mensagens[0].titulo, "Não permitido");
    // Tells the window to put its combo back to cash.
    EXPECT_TRUE(pagamento.voltaDinheiro);
    EXPECT_EQ(pagamento.PagamentoCheque, 1); // nothing else changed
    EXPECT_EQ(pagamento.QtdParcelas, 0);
    EXPECT_EQ(pagamento.Escolhe("texto qualquer", hoje), PagamentoVenda::Escolha::NaoEntrada);

    PoeCliente();
    ASSERT_EQ(pagamento.Escolhe("30/60/90 DIAS", hoje), PagamentoVenda::Escolha::Aplicada);
    EXPECT_EQ(pagamento.QtdParcelas, 3);
    EXPECT_EQ(pagamento.PagamentoCheque, 0);
    EXPECT_EQ(FormataDinheiro(pagamento.parcelas[0].valor), "10,00");
    // "15 DIAS" keeps the height of the entry before.
    ASSERT_EQ(pagamento.Escolhe("15 DIAS", hoje), PagamentoVenda::Escolha::Aplicada);
    EXPECT_EQ(pagamento.altura, AlturaTermo::Cheia);
    EXPECT_EQ(pagamento.parcelas.size(), 1);
}

TEST_F(Pagamento, ParcelasGravadasComAVendaSemTocarConserto)
{
    PoeCliente();
    // A repair debt and an old instalment that share the number the sale will
    // get, and another customer's row of that number. The commit check
    // weighs every row of sale 1 against the sale written: the other
    // customer's row owes nothing, or the sale would be refused as
    // unbalanced.
    Receber("1", "ANA", "Conserto", "1 de 1");
    // This one must go: the sale's own instalments replace the same customer's old ones under that
    // number, while the repair debt and the other customer's row stay.
    Receber("1", "ANA", "Venda", "1 de 1");
    Receber("1", "BETO", "Venda", "1 de 1", QStringLiteral("0,00"));
    // A form chosen earlier that differs from the text given to Finaliza, to show that the text
    // wins.
    pagamento.Escolhe("CHEQUE-VISTA", hoje);
    // The typed entry is what counts, worked out from the amount to pay now
    // less the 9,99 handed over.
    pago = "9,99";
    venda.valorPago = Centavos(999);
    // 30,00 less 9,99 leaves 20,01, split into 10,01 and 10,00.
    EXPECT_EQ(pagamento.Finaliza("30/60 DIAS", hoje, sessao.usuario.nome, Grava()), PagamentoVenda::Fim::Fecha);
    EXPECT_EQ(venda.numeroPedido, "1");
    EXPECT_EQ(venda.formaPagamento, "30/60 DIAS");
    EXPECT_FALSE(venda.parcelas);
    EXPECT_EQ(Parcelas("Venda"), QStringList({"1|BETO|1 de 1|0,00||||||",
                                              "1|ANA|1 de 2|10,01|2026/02/28|2026/01/31|30,00|30/60 DIAS|MARIA|7",
                                              "1|ANA|2 de 2|10,00|2026/03/28|2026/01/31|30,00|30/60 DIAS|MARIA|7"}));
    // The down payment is repeated on both instalments; the other customer's row has none, so the
    // count is 2.
    EXPECT_EQ(banco.Valor("SELECT COUNT(*) FROM ContasReceber WHERE TipoVenda = 'Venda' AND ValorEntrada = '9,99'").toInt(), 2);
    EXPECT_EQ(Parcelas("Conserto"), QStringList({"1|ANA|1 de 1|9,00||||||"}));
    EXPECT_TRUE(servicos.mensagens.empty() || !Textos().contains("Você quer cadastrar o cheque agora ?"));
}

TEST_F(Pagamento, VendaRecusadaNaoDeixaParcela)
{
    PoeCliente();
    pago = "10,00"; // less than the amount to pay, with a form paid at once
    venda.valorPago = Centavos(1000);
    // A form without instalments leaves nothing to be owed later, so 10,00 against 30,00 is
    // refused and neither a header nor an instalment is stored.
    EXPECT_EQ(pagamento.Finaliza("CARTÃO CRÉDITO", hoje, sessao.usuario.nome, Grava()), PagamentoVenda::Fim::Fica);
    EXPECT_TRUE(Textos().contains("Valor pago é menor que valor a pagar"));
    EXPECT_FALSE(venda.finalizado);
    EXPECT_FALSE(venda.parcelas);
    EXPECT_TRUE(Parcelas("Venda").isEmpty());
    EXPECT_EQ(banco.Valor("SELECT COUNT(*) FROM CadastroNotaFiscal").toInt(), 0);

    // A form in instalments with the whole paid now: nothing to split, so
    // not paid now and owed later both.
    servicos.mensagens.clear();
    pago = "50,00";
    venda.valorPago = Centavos(5000);
    EXPECT_EQ(pagamento.Finaliza("30/60/90/120 DIAS", hoje, sessao.usuario.nome, Grava()), PagamentoVenda::Fim::Fica);
    ASSERT_EQ(Textos().size(), 1);
    EXPECT_TRUE(Textos()[0].startsWith("O valor pago (50,00) cobre o valor a pagar (30,00): não fica nada para "
                                       "30/60/90/120 DIAS."))
        << Textos()[0].toStdString();
    EXPECT_FALSE(venda.finalizado);
    EXPECT_TRUE(Parcelas("Venda").isEmpty());
    EXPECT_EQ(banco.Valor("SELECT COUNT(*) FROM CadastroNotaFiscal").toInt(), 0);

    // Without the sales right: nothing either.
    pago = "50,00";
    sessao.Concede(Direito::VendasLe, false);
    EXPECT_EQ(pagamento.Finaliza("30 DIAS", hoje, sessao.usuario.nome, Grava()), PagamentoVenda::Fim::Fica);
    EXPECT_TRUE(Parcelas("Venda").isEmpty());
}

TEST_F(Pagamento, RecusaTextoForaDaListaEVazio)
{
    // One text is empty and the other is only the beginning of DINHEIRO-VISTA; a partial match is
    // refused too.
    for (const char* texto : {"", "DINHEIRO"}) {
        servicos.mensagens.clear();
        // Stands in for the header writer: the form is checked before anything is written, so it
        // must stay false.
        bool gravou = false;
        EXPECT_EQ(pagamento.Finaliza(texto, hoje, sessao.usuario.nome, [&] { gravou = true; }), PagamentoVenda::Fim::Fica);
        EXPECT_FALSE(gravou);
        EXPECT_EQ(Textos(), QStringList{"Informe o tipo do pagamento"});
        EXPECT_EQ(servicos.mensagens[0].titulo, "Forma de pagamento");
        EXPECT_FALSE(venda.finalizado);
    }
}

TEST_F(Pagamento, ChequeEntregueAoRegistroDeCheques)
{
    std::optional<Entregas::ChequeDoCaixa> cheque;
    // The handler copies what it is handed into a local variable held by reference, so
    // Acoes::Limpa has to take it away at the end of the test.
    Acoes::Registra(Acoes::ChequeDoCaixa, [&](const Entregas::ChequeDoCaixa& c) { cheque = c; });
    PoeCliente();
    servicos.respostas = {Resposta::Nao};
    pago = "0,00"; // all of it in cheques dated ahead
    // Answering No keeps the window open and hands over no cheque, yet the sale has already been
    // stored: the question comes after the writing.
    EXPECT_EQ(pagamento.Finaliza("CHEQUE-PRÉ 30/60", hoje, sessao.usuario.nome, Grava()), PagamentoVenda::Fim::Fica);
    EXPECT_FALSE(cheque);
    EXPECT_EQ(Parcelas("Venda").size(), 2); // the sale and its instalments are stored

    // A later sale with 10,00 paid now, answered Yes: the cheques hold the
    // rest.
    venda.finalizado = false;
    venda.numeroPedido.clear();
    pago = "10,00";
    venda.valorPago = Centavos(1000);
    servicos.respostas = {Resposta::Sim};
    EXPECT_EQ(pagamento.Finaliza("CHEQUE-PRÉ 30/60", hoje, sessao.usuario.nome, Grava()), PagamentoVenda::Fim::Fecha);
    ASSERT_TRUE(cheque);
    // 30,00 less the 10,00 paid now.
    EXPECT_EQ(FormataDinheiro(cheque->valorTotal), "20,00");
    EXPECT_EQ(cheque->plano, "CHEQUE-PRÉ 30/60");
    // Emptied so that the next hand-over cannot be confused with this one.
    cheque.reset();

    // A later sale, answered Yes.
    venda.finalizado = false;
    venda.numeroPedido.clear();
    // More than the 30,00 due is accepted here because the form has no instalments; the cheque is
    // then for the amount to pay, not for the 50,00.
    pago = "50,00";
    venda.valorPago = Centavos(5000);
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Sim};
    EXPECT_EQ(pagamento.Finaliza("CHEQUE-VISTA", hoje, sessao.usuario.nome, Grava()), PagamentoVenda::Fim::Fecha);
    ASSERT_EQ(Textos(), QStringList{"Você quer cadastrar o cheque agora ?"});
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Exclamacao);
    EXPECT_EQ(servicos.mensagens[0].botoes, Botoes::SimNao);
    ASSERT_TRUE(cheque);
    EXPECT_EQ(cheque->codCliente, "7");
    EXPECT_EQ(cheque->nomeCliente, "ANA");
    EXPECT_EQ(FormataDinheiro(cheque->valorTotal), "30,00");
    EXPECT_EQ(cheque->tipoVenda, "Venda");
    EXPECT_EQ(cheque->plano, "CHEQUE-VISTA");
    // The third sale stored in this test, after the one answered No and the one with 10,00 paid.
    EXPECT_EQ(cheque->codVenda, "3");
    Acoes::Limpa();
}

TEST_F(Pagamento, JanelaMostraParcelasEVoltaAoDinheiro)
{
    // Fixes the clock on 31 January, from which the window works out its due dates.
    servicos.agora = QDateTime(hoje, QTime(9, 0));
    FormaPagamento janela(sessao);
    // The amount given here feeds the caption; the instalments come from the sale's 30,00.
    janela.Form_Load(venda, LeCaixaValor("1300,5"));
    EXPECT_EQ(janela.TxtValor->text(), "Valor pago : 1.300,50");
    EXPECT_EQ(janela.CForma->currentText(), "DINHEIRO-VISTA");
    janela.CForma->setEditText("30/60 DIAS");
    // Without a customer the choice falls back to cash and the first box shows 0,00.
    janela.CForma_Click();
    EXPECT_EQ(janela.CForma->currentText(), "DINHEIRO-VISTA"); // no customer
    EXPECT_EQ(janela.Text6[FormaPagamento::Parcelas::Valor1]->text(), "0,00");

    PoeCliente();
    janela.CForma->setEditText("30/60 DIAS");
    janela.CForma_Click();
    EXPECT_EQ(janela.Text6[FormaPagamento::Parcelas::Valor1]->text(), "15,00");
    EXPECT_EQ(janela.Text6[FormaPagamento::Parcelas::Valor2]->text(), "15,00");
    // Two instalments leave the third box empty and not at zero.
    EXPECT_EQ(janela.Text6[FormaPagamento::Parcelas::Valor3]->text(), "");
    EXPECT_EQ(janela.Text6[FormaPagamento::Parcelas::Vencimento1]->text(), "28/02/2026");
    EXPECT_EQ(janela.Text6[FormaPagamento::Parcelas::Vencimento2]->text(), "28/03/2026");
    // Shown again after the amount changed: worked out again.
    venda.valorPagar = Centavos(5000);
    // Splits the new 50,00 into 25,00 each with the form still chosen, without another click.
    janela.Reexibe();
    EXPECT_EQ(janela.Text6[FormaPagamento::Parcelas::Valor1]->text(), "25,00");
}

} // namespace

} // namespace pos
