// The exit window's rules and statements without a window: reading by exact
// keys, what a row shows, the commands' values and the checked save.

#include "delivery/SaidaDados.h"
#include "delivery/tests/BancoSaida.h"
#include "nucleo/Confere.h"
#include "orders/OrdemServicoDados.h"
#include "delivery/EspacoNomes.h"

namespace delivery {

namespace {

// The tests here play a counter window without opening one. Gravacao reads a row and fills in the
// save request as an untouched window would, the test then changes the fields it is about, and
// SaidaDados::Grava either stores the result or throws RecusaSaida. A change from another desk is
// an UPDATE run between the reading and the save, so the order of those two steps is what each
// conflict test depends on.
class SaidaDadosTeste : public BancoSaida {
protected:
    // Builds a request that changes nothing: the boxes hold what MontaVista shows of the row, and
    // mostrada keeps the row they came from. Labour, the amount let go, the decided row and the
    // command's changes stay unset for the tests that need them. The order must exist and its
    // amount must be readable, since both results are dereferenced unchecked.
    GravacaoSaida Gravacao(qint64 codOsAut)
    {
        SaidaDados d(banco);
        GravacaoSaida g;
        g.mostrada = *d.Le(codOsAut);
        const VistaSaida v = MontaVista(g.mostrada, 1, QDate(2026, 12, 14));
        g.observacao = v.texto[8];
        g.armazenado = v.texto[9];
        g.dataEntrega = v.dataEntrega;
        // The amount goes through its displayed text, as it would in the window: a stored "1500"
        // is shown as "1.500,00" and read back as 150000 centavos. The save must therefore compare
        // amounts with what was shown, not with the stored spelling.
        g.valorPagar = *LeDinheiro(v.valorPagar);
        g.dataSaida = v.dataSaida;
        g.usuario = QStringLiteral("MARIA");
        // Without this right Grava refuses with SemDireito, so it is granted here and
        // RefusalsWriteNothing takes it away again.
        g.osSaiAl = true;
        // A fixed clock, on the same day that was given to MontaVista, keeps the results
        // independent of the day the tests run.
        g.agora = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
        return g;
    }

    // What a save may write of order <codOsAut>.
    std::string Linha(qint64 codOsAut)
    {
        // Callers compare this text before and after a refused save, so one comparison covers all
        // the listed columns.
        return Gravadas("OrdemServico",
                        {"Saida", "DataSaida", "Armazenado", "Observacao", "MaoObra", "ValorPagar", "OsAlterado",
                         "SemCobranca", "Aprovado"},
                        "CodOSAut = ?", {codOsAut});
    }
};

// Two live orders share the number 25, so the number alone does not identify a row: the second
// key, CodOSAut or the customer code, has to decide.
TEST_F(SaidaDadosTeste, ReadsByExactKeysOnly)
{
    // The apostrophe would break a statement built by pasting text, and % and _ would act as
    // wildcards in a LIKE.
    const qint64 ana = Ordem(25, QStringLiteral("D'ÁVILA %_"), {}, {{"CodCliente", "0000001"}});
    const qint64 outra = Ordem(25, QStringLiteral("BRUNO"), {}, {{"CodCliente", "0000002"}});
    // Same name and customer as the first order, and a number that starts with 25: a search by
    // prefix would count it too, and the single record expected below would fail.
    Ordem(250, QStringLiteral("D'ÁVILA %_"), {}, {{"CodCliente", "0000001"}});
    const qint64 excluida = Ordem(3, QStringLiteral("CARLA"), {"Excluidos"});
    SaidaDados d(banco);

    auto l = d.PorChave(25, ana);
    ASSERT_TRUE(l.ordem);
    EXPECT_EQ(l.registros, 1);
    EXPECT_EQ(l.ordem->nomeCliente, QStringLiteral("D'ÁVILA %_"));
    l = d.PorCliente(25, QStringLiteral("0000002"));
    ASSERT_TRUE(l.ordem);
    EXPECT_EQ(l.ordem->codOsAut, outra);
    // 2 is the start of both 25 and 250, and customer 0000001 owns both, yet nothing may be found.
    EXPECT_FALSE(d.PorCliente(2, QStringLiteral("0000001")).ordem);
    // Both keys exist, but on different rows: 25 belongs to live orders and this CodOSAut to order
    // 3. The two must match on one row.
    EXPECT_FALSE(d.PorChave(25, excluida).ordem);
    // A deleted order opens by its keys, but never at the opening.
    EXPECT_TRUE(d.PorChave(3, excluida).ordem);
    l = d.Primeira();
    // Counts the two orders numbered 25 and the one numbered 250; order 3 is deleted and stays
    // out.
    EXPECT_EQ(l.registros, 3);
    EXPECT_EQ(l.ordem->codOs, 25);
}

// Stored flags can contradict each other, and the shown answer follows a precedence: Recusado
// beats Aprovado, Garantia beats Aprovado, and DEVOLVER beats both Aprovado and Garantia.
TEST_F(SaidaDadosTeste, AnswerShownFromTheFlagsLastRuleWins)
{
    struct Caso {
        QStringList sim;
        RespostaSaida resposta;
        // cobrada is what EntregaCobrada must say, true here just for Aprovado standing alone.
        // respostas tells whether the answer buttons are enabled; they follow the Garantia flag
        // rather than the shown answer, so Garantia with DEVOLVER shows Devolver and still has
        // them disabled.
        bool cobrada, respostas;
    };
    const Caso casos[] = {
        {{"Aprovado"}, RespostaSaida::Aprovado, true, true},
        {{"Recusado"}, RespostaSaida::Recusado, false, true},
        {{}, RespostaSaida::Indeciso, false, true},
        {{"Aprovado", "Garantia"}, RespostaSaida::Garantia, false, false},
        {{"Aprovado", "DEVOLVER"}, RespostaSaida::Devolver, false, true},
        {{"Garantia", "DEVOLVER"}, RespostaSaida::Devolver, false, false},
        {{"Aprovado", "Recusado"}, RespostaSaida::Recusado, false, true},
    };
    SaidaDados d(banco);
    int n = 1;
    for (const Caso& c : casos) {
        // Each case gets its own order, so no flag is left over from the case before.
        const auto o = d.Le(Ordem(n++, QStringLiteral("ANA"), c.sim));
        const VistaSaida v = MontaVista(*o, 1, QDate(2026, 12, 14));
        EXPECT_EQ(v.resposta, c.resposta) << c.sim.join(',').toStdString();
        EXPECT_EQ(EntregaCobrada(*o), c.cobrada) << c.sim.join(',').toStdString();
        EXPECT_EQ(v.respostasHabilitadas, c.respostas) << c.sim.join(',').toStdString();
    }
    EXPECT_EQ(Selo(RespostaSaida::Recusado).legenda, QStringLiteral("Recusado"));
    EXPECT_EQ(Selo(RespostaSaida::Garantia).cor, 0xFFFFC0);
}

TEST_F(SaidaDadosTeste, ShowsNullsMasksDatesAndGroupedMoney)
{
    SaidaDados d(banco);
    // The row mixes a null customer code with amounts stored in loose spellings, "1500" and
    // "1234,5", to show that the view tidies what is displayed whatever the stored form.
    auto o = d.Le(Ordem(7, QStringLiteral("ANA"), {"Saida"},
                        {{"CodCliente", QVariant()}, {"CpfCnpj", "12345678909"}, {"ValorPagar", "1500"},
                         {"MaoObra", "1234,5"}, {"Telefone", "1133334444"}, {"DataSaida", "2026/12/10"},
                         {"OsAlterado", "JOSE"}}));
    // The 4 is the record count, which comes back in the title checked below.
    VistaSaida v = MontaVista(*o, 4, QDate(2026, 12, 14));
    EXPECT_EQ(v.moldura, QStringLiteral("Cód:   Cpf/Cnpj: 12345678909")); // as stored
    EXPECT_EQ(v.label4, QStringLiteral("Não tem"));
    // Without a customer code there is no customer to open; the next order, with code 12, has the
    // button.
    EXPECT_FALSE(v.botaoCliente);
    EXPECT_EQ(v.texto[15], QStringLiteral("Sem resposta..."));
    EXPECT_EQ(v.texto[12], QStringLiteral("(11)3333-4444"));
    EXPECT_EQ(v.dataEntrega, QDate(2026, 12, 14));
    EXPECT_EQ(v.dataSaida, QStringLiteral("10/12/2026"));
    EXPECT_EQ(v.valorPagar, QStringLiteral("1.500,00"));
    EXPECT_EQ(v.maoObra, QStringLiteral("1.234,50"));
    EXPECT_TRUE(v.finalizada);
    EXPECT_EQ(v.titulo, QStringLiteral("Ordem de Serviço Saída Conserto  4   registros  --------   Alterado por: JOSE"));

    o = d.Le(Ordem(8, QStringLiteral("ANA"), {}, {{"CodCliente", "12"}, {"ValorPagar", QVariant()}}));
    v = MontaVista(*o, 1, QDate(2026, 12, 14));
    EXPECT_EQ(v.moldura, QStringLiteral("Cód: 12"));
    EXPECT_TRUE(v.botaoCliente);
    // A null amount is shown as zero, unlike the unreadable text further down, which is an error.
    EXPECT_EQ(v.valorPagar, QStringLiteral("0,00"));

    o = d.Le(Ordem(9, QStringLiteral("ANA"), {}, {{"ValorPagar", "abc"}}));
    // Text that is no amount must stop the view. Shown as 0,00 it would look like an order with
    // nothing to charge.
    EXPECT_THROW(MontaVista(*o, 1, QDate(2026, 12, 14)), ErroVista);
}

TEST_F(SaidaDadosTeste, ExitWithoutChargeWrittenOnceFromOneClockReading)
{
    const qint64 os = Ordem(5, QStringLiteral("ANA"), {"Recusado"}, {{"DataEntrega", "2026/12/20"}, {"DtEntrega", -1}});
    // One second before midnight: if the date and the note each read the clock, they could fall on
    // different days. Both come from this single reading.
    const CarimboSaida c = CarimbaSaida(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59)));
    EXPECT_EQ(c.dataSaida, QStringLiteral("2026/12/14"));
    EXPECT_EQ(c.nota, QStringLiteral("Saiu 14/12/2026 23:59:59"));
    GravacaoSaida g = Gravacao(os);
    g.dataSaida = c.dataSaida;
    g.armazenado = c.nota;
    // Naming the amount is what lets an exit with money still to charge go through; without it the
    // save refuses with Cobranca.
    g.semCobranca = ValorACobrar(g.mostrada); // the 150,00 let go by the clerk
    SaidaDados(banco).Grava(g);
    EXPECT_EQ(Coluna(os, "DataSaida").toString(), QStringLiteral("2026/12/14"));
    // The request has no flag of its own set for this: Saida follows from the exit date given
    // above.
    EXPECT_EQ(Coluna(os, "Saida").toInt(), -1);
    EXPECT_EQ(Coluna(os, "Armazenado").toString(), c.nota);
    EXPECT_EQ(Coluna(os, "OsAlterado").toString(), QStringLiteral("MARIA"));
    // Nothing else of the row moved: the money kept its stored text.
    EXPECT_EQ(Coluna(os, "ValorPagar").toString(), QStringLiteral("150,00"));
    // The planned delivery date is a different column from the exit date and must survive the
    // exit.
    EXPECT_EQ(Coluna(os, "DataEntrega").toString(), QStringLiteral("2026/12/20"));
    EXPECT_EQ(Coluna(os, "Recusado").toInt(), -1);
}

// A delivery without charge is let go for the amount its question named:
// stored with who confirmed it; an amount changed at another desk since
// then stops the save.
TEST_F(SaidaDadosTeste, ExitWithoutChargeKeepsWhoAndTheAmountItNamed)
{
    const qint64 os = Ordem(5, QStringLiteral("ANA"));
    const qint64 outra = Ordem(6, QStringLiteral("ANA"));
    const CarimboSaida c = CarimbaSaida(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    // Both orders make the same exit; the second has its amount changed in between, so the
    // difference in outcome can come from that change alone.
    for (const qint64 codOsAut : {os, outra}) {
        GravacaoSaida g = Gravacao(codOsAut);
        g.dataSaida = c.dataSaida;
        g.armazenado = c.nota;
        g.semCobranca = ValorACobrar(g.mostrada);
        if (codOsAut == outra) {
            // Runs after the request was built: the clerk let go 150,00, and the row now says
            // 175,00.
            banco.Altera(QStringLiteral("UPDATE OrdemServico SET ValorPagar = '175,00' WHERE CodOSAut = ?"), {outra});
            try {
                SaidaDados(banco).Grava(g);
                // Reaching this line means the save was accepted. ADD_FAILURE records it and goes
                // on, so the checks of the row below still run; FAIL would leave the test here.
                ADD_FAILURE();
            } catch (const RecusaSaida& r) {
                EXPECT_EQ(r.motivo, RecusaSaida::Alterada);
            }
            EXPECT_EQ(Coluna(outra, "Saida").toInt(), 0);
            EXPECT_EQ(Coluna(outra, "SemCobranca").toInt(), 0);
            // A refused exit must not leave the name of a person who let an amount go.
            EXPECT_TRUE(Coluna(outra, "SemCobrancaPor").isNull());
            continue;
        }
        SaidaDados(banco).Grava(g);
        EXPECT_EQ(Coluna(os, "Saida").toInt(), -1);
        EXPECT_EQ(Coluna(os, "SemCobranca").toInt(), -1);
        EXPECT_EQ(Coluna(os, "SemCobrancaPor").toString(), QStringLiteral("MARIA"));
        EXPECT_EQ(Coluna(os, "ValorPagar").toString(), QStringLiteral("150,00"));
    }
}

// Conflicts are judged by the boxes this desk changed. One left as shown is not written, so
// another desk's value in it survives; one changed at both desks refuses the whole save.
TEST_F(SaidaDadosTeste, AnotherWorkstationsChangeSurvivesOrStopsTheSave)
{
    const qint64 os = Ordem(5, QStringLiteral("ANA"), {}, {{"ValorPagar", "1500"}, {"Observacao", "RISCO"}});
    GravacaoSaida g = Gravacao(os);
    // Elsewhere: the phone and the amount change, then this one saves the
    // observation.
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET Telefone = '1199998888', ValorPagar = '200,00' "
                                 "WHERE CodOSAut = ?"),
                  {os});
    // The request still carries 1.500,00 in the amount box, the value first shown. Since that
    // equals what was shown, it counts as untouched and the other desk's 200,00 is kept.
    g.observacao = QStringLiteral("RISCO NA TELA");
    SaidaDados(banco).Grava(g);
    EXPECT_EQ(Coluna(os, "Observacao").toString(), QStringLiteral("RISCO NA TELA"));
    EXPECT_EQ(Coluna(os, "Telefone").toString(), QStringLiteral("1199998888"));
    EXPECT_EQ(Coluna(os, "ValorPagar").toString(), QStringLiteral("200,00"));

    // The same box changed elsewhere: nothing is written.
    g = Gravacao(os);
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET Observacao = 'OUTRA' WHERE CodOSAut = ?"), {os});
    g.observacao = QStringLiteral("MINHA");
    // An approval travels with the conflicting note. It clashes with nothing itself, so Aprovado
    // still being 0 afterwards proves that the save is all or nothing.
    g.alteracao = AlteracaoResposta(RespostaOrcamento::Autorizado, QDate(2026, 12, 14));
    try {
        SaidaDados(banco).Grava(g);
        FAIL();
    } catch (const RecusaSaida& r) {
        EXPECT_EQ(r.motivo, RecusaSaida::Alterada);
        EXPECT_EQ(r.Texto(), RegistroAlteradoFora::Mensagem());
    }
    EXPECT_EQ(Coluna(os, "Observacao").toString(), QStringLiteral("OUTRA"));
    EXPECT_EQ(Coluna(os, "Aprovado").toInt(), 0);
}

// Two desks answer for the customer on an order already contacted: the
// second answer, the opposite of the first given meanwhile, writes nothing
// (never approved and refused at once); a save that answers nothing goes
// through.
TEST_F(SaidaDadosTeste, AnAnswerGivenAtAnotherDeskStopsTheOppositeOne)
{
    const struct {
        const char* nome;
        const char* outra;                      // the column the other desk set
        // Empty when this desk gives no answer and saves just its note.
        std::optional<RespostaOrcamento> desta; // this desk's answer
        bool grava;
    } casos[] = {
        {"aprovada lá, recusada aqui", "Aprovado", RespostaOrcamento::NaoAutorizado, false},
        {"recusada lá, aprovada aqui", "Recusado", RespostaOrcamento::Autorizado, false},
        {"só a observação aqui", "Aprovado", std::nullopt, true},
    };
    qint64 numero = 20;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // DataContato already holds the day that the answer would write, so that column reveals no
        // conflict: it has to be noticed on the answer flags themselves.
        const qint64 os = Ordem(++numero, QStringLiteral("ANA"), {"Contato"}, {{"DataContato", "2026/12/14"}});
        GravacaoSaida g = Gravacao(os);
        // Runs after the request was built, so the request still believes the order is unanswered.
        // The column name is put in with arg because a bound parameter can stand for a value but
        // not for a column.
        banco.Altera(QStringLiteral("UPDATE OrdemServico SET %1 = -1 WHERE CodOSAut = ?").arg(QLatin1String(c.outra)),
                      {os});
        if (c.desta)
            g.alteracao = AlteracaoResposta(*c.desta, QDate(2026, 12, 14));
        // Gives each case something to write, including the one without an answer.
        g.observacao = QStringLiteral("LIGOU");
        bool gravou = true;
        try {
            SaidaDados(banco).Grava(g);
        } catch (const RecusaSaida& r) {
            gravou = false;
            EXPECT_EQ(r.motivo, RecusaSaida::Alterada);
        }
        EXPECT_EQ(gravou, c.grava);
        // The rule being protected: an order is not approved and refused at once, whether the save
        // went through or not.
        EXPECT_FALSE(Coluna(os, "Aprovado").toInt() != 0 && Coluna(os, "Recusado").toInt() != 0);
        EXPECT_EQ(Coluna(os, c.outra).toInt(), -1);
    }
}

// Each case breaks one condition of the save and expects the reason for that one. The open order
// serves several cases, which works because a refusal leaves it as it was.
TEST_F(SaidaDadosTeste, RefusalsWriteNothing)
{
    const qint64 aberta = Ordem(5, QStringLiteral("ANA"));
    const qint64 saiu = Ordem(6, QStringLiteral("ANA"), {"Saida"}, {{"DataSaida", "2026/12/01"}});
    struct Caso {
        qint64 os;
        // osSaiAl is the right to save here at all, and altOs the one that lets an order already
        // gone be saved.
        bool osSaiAl, altOs;
        Centavos pagar;
        RecusaSaida::Motivo motivo;
    };
    // (A text that is no amount is refused by the window: see
    // OrdemServicoSaidaTeste.)
    const Caso casos[] = {
        {aberta, false, false, Centavos(15000), RecusaSaida::SemDireito},
        {saiu, true, false, Centavos(15000), RecusaSaida::Finalizada},
        {aberta, true, false, Centavos(-1234), RecusaSaida::Valor},
        {aberta, true, false, MaximoDinheiro + Centavos(1), RecusaSaida::Valor},
    };
    for (const Caso& c : casos) {
        GravacaoSaida g = Gravacao(c.os);
        g.osSaiAl = c.osSaiAl;
        g.altOs = c.altOs;
        g.valorPagar = c.pagar;
        // A changed note makes any partial write visible: the column starts out null and must
        // still be null after the refusal.
        g.observacao = QStringLiteral("X");
        try {
            SaidaDados(banco).Grava(g);
            ADD_FAILURE() << int(c.motivo);
        } catch (const RecusaSaida& r) {
            EXPECT_EQ(r.motivo, c.motivo);
        }
        EXPECT_TRUE(Coluna(c.os, "Observacao").isNull());
        EXPECT_TRUE(Coluna(c.os, "OsAlterado").isNull());
    }
    // With AltOs the finished order saves.
    GravacaoSaida g = Gravacao(saiu);
    g.altOs = true;
    g.observacao = QStringLiteral("X");
    SaidaDados(banco).Grava(g);
    EXPECT_EQ(Coluna(saiu, "Observacao").toString(), QStringLiteral("X"));
}

TEST_F(SaidaDadosTeste, CommandsValuesAndGuaranteeInPlace)
{
    // The order has already left, so taking it back under guarantee has to undo the exit as well
    // as the approval, and needs altOs to be saved.
    const qint64 os = Ordem(5, QStringLiteral("ANA"), {"Aprovado", "CONSERTADO", "Saida"},
                            {{"DataSaida", "2026/12/01"}, {"Observacao", "RISCO"}});
    GravacaoSaida g = Gravacao(os);
    g.altOs = true;
    g.alteracao = AlteracaoResposta(RespostaOrcamento::NaoAutorizado, QDate(2026, 12, 14));
    // The guarantee is laid over the refusal, and the later value wins: Recusado ends at 0.
    // DataContato, which the guarantee does not set, keeps the day from the answer. Joined the
    // other way round, the refusal could come out on top.
    g.alteracao.Junta(AlteracaoGarantia());
    g.armazenado = TextosSaida::ArmazenadoGarantia;
    // Puts the guarantee sentence on a line before the existing note, so RISCO is kept.
    g.observacao = ObservacaoGarantia(g.observacao);
    // The emptied date takes the exit back, and the row must end with no exit date.
    g.dataSaida.clear();
    SaidaDados(banco).Grava(g);
    for (const char* c : {"Aprovado", "Recusado", "Contato", "CONSERTADO", "Saida"})
        EXPECT_EQ(Coluna(os, c).toInt(), 0) << c;
    EXPECT_EQ(Coluna(os, "Garantia").toInt(), -1);
    EXPECT_EQ(Coluna(os, "StatusConserto").toString(), QStringLiteral("Garantia pendente.."));
    EXPECT_EQ(Coluna(os, "DataSaida").toString(), QString());
    EXPECT_EQ(Coluna(os, "Observacao").toString(), QStringLiteral("APARELHO ESTÁ NA GARANTIA DA LOJA\r\nRISCO"));
    EXPECT_EQ(Coluna(os, "DataContato").toString(), QStringLiteral("2026/12/14"));
}

// The save of an exit keeps the charging rule on the row as stored: another
// desk's labour stored after this one showed 0,00 refuses the exit (and
// reports why); the amount let go by name of what is stored stands; a
// guarantee return owes only what lies beyond its booked first exit.
TEST_F(SaidaDadosTeste, AnExitKeepsTheChargingRuleOnTheStoredOrder)
{
    const CarimboSaida c = CarimbaSaida(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    const qint64 os = Ordem(5, QStringLiteral("ANA"), {}, {{"ValorPagar", "0,00"}});
    GravacaoSaida g = Gravacao(os);
    g.dataSaida = c.dataSaida;
    g.armazenado = c.nota;
    // This desk did not touch the amount, so the difference is no conflict between boxes. The
    // refusal comes from the charging rule applied to the stored 100,00, hence Cobranca and not
    // Alterada.
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET ValorPagar = '100,00' WHERE CodOSAut = ?"), {os});
    try {
        SaidaDados(banco).Grava(g);
        ADD_FAILURE() << "an exit with 100,00 to charge was stored";
    } catch (const RecusaSaida& r) {
        EXPECT_EQ(r.motivo, RecusaSaida::Cobranca);
        EXPECT_TRUE(r.Texto().contains(QStringLiteral("100,00"))) << r.Texto().toStdString();
    }
    EXPECT_EQ(Coluna(os, "Saida").toInt(), 0);
    EXPECT_TRUE(Coluna(os, "DataSaida").toString().isEmpty());
    EXPECT_EQ(Coluna(os, "OsAlterado").toString(), QString());

    // Entrega reads the row again, so the question names the stored 100,00 instead of the 0,00
    // shown earlier.
    const DecisaoEntrega d = SaidaDados(banco).Entrega(os);
    EXPECT_EQ(d.destino, DestinoEntrega::Pergunta);
    EXPECT_EQ(d.valor, Centavos(10000));
    g = Gravacao(os);
    g.dataSaida = c.dataSaida;
    // The amount let go is the one the question named, and it matches the stored one, so the same
    // exit is now accepted.
    g.semCobranca = d.valor;
    SaidaDados(banco).Grava(g);
    EXPECT_EQ(Coluna(os, "Saida").toInt(), -1);
    EXPECT_EQ(Coluna(os, "SemCobranca").toInt(), -1);

    // A guarantee return: 349,25 booked at its first exit.
    const qint64 garantia = Ordem(6, QStringLiteral("ANA"), {"Garantia"}, {{"ValorPagar", "349,25"}});
    Insere(QStringLiteral("Movimento"), {{"CodVenda", "6"}, {"TipoVenda", "Conserto"}, {"ValorTotal", "349,25"},
                                         {"ValorPagar", "349,25"}, {"ValorPago", "349,25"}});
    // A till sale numbered 6 is another document.
    Insere(QStringLiteral("Movimento"), {{"CodVenda", "6"}, {"TipoVenda", "Produto"}, {"ValorTotal", "80,00"},
                                         {"ValorPagar", "80,00"}, {"ValorPago", "80,00"}});
    // 349,25 on the order less 349,25 already booked leaves nothing, so the delivery needs no
    // question.
    EXPECT_EQ(SaidaDados(banco).Entrega(garantia).destino, DestinoEntrega::Livre);
    g = Gravacao(garantia);
    g.dataSaida = c.dataSaida;
    SaidaDados(banco).Grava(g);
    EXPECT_EQ(Coluna(garantia, "Saida").toInt(), -1);
    // Nothing was owed, so nothing was let go: the exit must not be marked as one without charge.
    EXPECT_EQ(Coluna(garantia, "SemCobranca").toInt(), 0);
    // Labour added on the return is what it owes.
    const qint64 mais = Ordem(8, QStringLiteral("ANA"), {"Garantia"}, {{"ValorPagar", "380,00"}});
    Insere(QStringLiteral("Movimento"), {{"CodVenda", "8"}, {"TipoVenda", "Conserto"}, {"ValorTotal", "349,25"},
                                         {"ValorPagar", "349,25"}, {"ValorPago", "349,25"}});
    const DecisaoEntrega m = SaidaDados(banco).Entrega(mais);
    EXPECT_EQ(m.destino, DestinoEntrega::Pergunta);
    // 380,00 less the 349,25 booked at the first exit is 30,75, or 3075 centavos.
    EXPECT_EQ(m.valor, Centavos(3075));
}

// "Entregar" decides on the stored row; another desk's change between that
// decision and the exit's save (an answer, a note, an amount) refuses the
// exit, whichever column it touched: nothing is written. Unchanged, the
// same exit is stored.
TEST_F(SaidaDadosTeste, AnExitIsSavedOnlyOnTheRowEntregarDecidedOn)
{
    const CarimboSaida c = CarimbaSaida(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    // An answer, a note and the labour: the exit below sets none of these on purpose, so a check
    // limited to the boxes it changes could miss them.
    const struct {
        const char* coluna;
        QVariant valor;
    } mudancas[] = {{"Aprovado", -1}, {"Observacao", "CLIENTE LIGOU"}, {"MaoObra", "10,00"}};
    qint64 codOs = 40;
    for (const auto& m : mudancas) {
        SCOPED_TRACE(m.coluna);
        const qint64 os = Ordem(++codOs, QStringLiteral("ANA"), {"Recusado"}, {{"ValorPagar", "0,00"}});
        const DecisaoEntrega d = SaidaDados(banco).Entrega(os);
        // Refused and with 0,00 to pay, the order can leave without a question, so charging plays
        // no part in the refusals below.
        ASSERT_EQ(d.destino, DestinoEntrega::Livre);
        ASSERT_TRUE(d.ordem);
        banco.Altera(QStringLiteral("UPDATE OrdemServico SET %1 = ? WHERE CodOSAut = ?").arg(QLatin1String(m.coluna)),
                     {m.valor, os});
        // Taken after the other desk's change, because that changed row is what must survive.
        const std::string antes = Linha(os);
        GravacaoSaida g = Gravacao(os);
        // Gravacao has just read the row with the change already in it. Putting back the row
        // Entrega saw restores the view of a desk that knows nothing of the change.
        g.mostrada = *d.ordem;
        g.dataSaida = c.dataSaida;
        g.armazenado = c.nota;
        // Ties the save to the row that was decided on. With it, a difference in any of the three
        // columns refuses the exit, even where this desk wrote nothing to that column.
        g.decidida = d.ordem;
        try {
            SaidaDados(banco).Grava(g);
            ADD_FAILURE() << "the exit was stored over another desk's change";
        } catch (const RecusaSaida& r) {
            EXPECT_EQ(r.motivo, RecusaSaida::Alterada);
        }
        EXPECT_EQ(Linha(os), antes);
    }
    // The control case: the same steps without a change in between must store the exit, or the
    // refusals above would prove little.
    const qint64 os = Ordem(50, QStringLiteral("ANA"), {"Recusado"}, {{"ValorPagar", "0,00"}});
    const DecisaoEntrega d = SaidaDados(banco).Entrega(os);
    GravacaoSaida g = Gravacao(os);
    g.dataSaida = c.dataSaida;
    g.armazenado = c.nota;
    g.decidida = d.ordem;
    SaidaDados(banco).Grava(g);
    EXPECT_EQ(Coluna(os, "Saida").toInt(), -1);
}

// An order that has left keeps the labour and the amount it left with
// (booked at the checkout, or let go): a change is refused by name of the
// order and its amount, and nothing is written; the guarantee in place,
// which brings it back to the shop, still saves.
TEST_F(SaidaDadosTeste, TheLabourOfAnOrderThatLeftStays)
{
    sessao.Concede(Direito::AltOs);
    const qint64 os = Ordem(29, QStringLiteral("ANA"), {"Aprovado", "Saida"},
                            {{"ValorPagar", "150,00"}, {"MaoObra", "150,00"}, {"DataSaida", "2026/12/10"}});
    Insere(QStringLiteral("Movimento"), {{"CodVenda", "29"}, {"TipoVenda", "Conserto"}, {"ValorTotal", "150,00"},
                                         {"ValorPagar", "150,00"}, {"ValorPago", "150,00"}});
    const std::string antes = Linha(os);
    GravacaoSaida g = Gravacao(os);
    g.altOs = true;
    // Labour and total are raised together, as a consistent edit would, from 150,00 to 200,00.
    g.maoObra = Centavos(20000);
    g.valorPagar = Centavos(20000);
    try {
        SaidaDados(banco).Grava(g);
        ADD_FAILURE() << "the labour of an order that left was changed";
    } catch (const RecusaSaida& r) {
        // With altOs granted the refusal is not Finalizada: the right opens the finished order for
        // editing but does not reach its labour and amount.
        EXPECT_EQ(r.motivo, RecusaSaida::Saiu);
        EXPECT_EQ(r.Texto(), TextosSaida::SaiuComValor(29, Centavos(15000)));
    }
    EXPECT_EQ(Linha(os), antes);
    EXPECT_EQ(Coluna(os, "MaoObra").toString(), QStringLiteral("150,00"));
    EXPECT_EQ(Coluna(os, "ValorPagar").toString(), QStringLiteral("150,00"));
    // Another note on it still saves.
    g = Gravacao(os);
    g.altOs = true;
    // A note does not touch the money the order left with, so the same right is enough for it.
    g.observacao = QStringLiteral("LIGAR DEPOIS");
    SaidaDados(banco).Grava(g);
    EXPECT_EQ(Coluna(os, "Observacao").toString(), QStringLiteral("LIGAR DEPOIS"));
}

} // namespace

} // namespace delivery
