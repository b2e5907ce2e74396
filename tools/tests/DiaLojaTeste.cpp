// The generated shop day: a day on the test's engine (its file, or the
// run's server) keeps the shop's books, and a seed always makes the same
// day.

#include "tools/DiaLoja.h"
#include "nucleo/ConfereDocumentos.h"
#include "nucleo/Banco.h"
#include "schema/testes/BancoServidor.h"

#include <QStringList>
#include <gtest/gtest.h>
#include "tools/EspacoNomes.h"

namespace tools {

namespace {

// Each DiaLoja in these tests is built with this answer, so the same tests cover the shared file
// and, when the run names a test service, the PostgreSQL server.
bool NoServidor()
{
    return !schema::ServicoDeTeste().isEmpty();
}

// The steps of a day of <passos> steps, and what it found.
QStringList Dia(quint64 semente, int passos, QStringList* violacoes)
{
    DiaLoja dia(semente, NoServidor());
    QString erro;
    // ADD_FAILURE rather than ASSERT_TRUE, because the fatal assertions of gtest return without a
    // value and cannot be used in a function that returns a list. The caller gets an empty list,
    // which its check on the number of steps then rejects too.
    if (!dia.Prepara(&erro)) {
        ADD_FAILURE() << erro.toStdString();
        return {};
    }
    QStringList acoes;
    // Steps count from 1, as in the DiaLoja program, so a step number reported here can be looked
    // up in that program's output for the same seed and engine.
    for (int i = 1; i <= passos; ++i)
        acoes << dia.Passo(i);
    // The closing check adds what it finds to the same list as the steps, so it has to run before
    // Violacoes() is read.
    dia.ConfereTudo();
    // Results are appended to the caller's list without clearing it, so each day needs a list of
    // its own. The action and the text go into one arg() call: a percent sign followed by a digit
    // inside the action is then not taken for a place to fill.
    for (const Violacao& v : dia.Violacoes())
        *violacoes << QStringLiteral("passo %1 (%2): %3").arg(v.passo).arg(v.acao, v.texto);
    return acoes;
}

TEST(DiaLojaTeste, ADayOfTheShopKeepsItsBooks)
{
    // Another seed in the braces adds another whole day, with its own shop and its own list of
    // violations; the seed is printed with a failure so that the day can be made again.
    for (quint64 semente : {11}) {
        QStringList violacoes;
        const QStringList acoes = Dia(semente, 250, &violacoes);
        // One text is kept for each step, so a count other than 250 means the day did not start.
        // Without this an empty list of violations could pass for a good day.
        EXPECT_EQ(acoes.size(), 250);
        EXPECT_TRUE(violacoes.isEmpty()) << semente << ": " << violacoes.join('\n').toStdString();
    }
}

TEST(DiaLojaTeste, TheSameSeedMakesTheSameDay)
{
    QStringList v1, v2, v3;
    // The two days of seed 7 are made one after the other in one process, each with its own
    // DiaLoja, so state that leaked from the first into the second would show as a difference.
    // Seed 8 is the counterproof: a generator that ignored its seed would still make the first two
    // equal.
    const QStringList a = Dia(7, 120, &v1);
    const QStringList b = Dia(7, 120, &v2);
    const QStringList c = Dia(8, 120, &v3);
    // Two days that failed to start would both be empty and so compare equal; the test stops here
    // in that case.
    ASSERT_EQ(a.size(), 120);
    EXPECT_EQ(a, b);
    EXPECT_EQ(v1, v2);
    EXPECT_NE(a, c);
    // The day does every kind of work.
    const QString tudo = a.join('\n');
    // These are pieces of the texts that Passo returns, so rewording a step in the generator means
    // changing them here as well. They must all turn up within the 120 steps of seed 7; a change
    // in how steps are drawn can call for another seed or a longer day.
    for (const char* trabalho : {"entrada de", "bancada da ordem", "resposta da ordem", "entrega da ordem", "CAIXA1",
                                 "CAIXA2", "finaliza"})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(trabalho))) << trabalho;
}

// A save the day's model holds valid that the shop refuses is a violation
// of its own, named with its step: here the database refuses every
// receivable typed by hand (behind the program's back), and the day says
// so instead of going on as if the step had not been drawn.
TEST(DiaLojaTeste, ASaveRefusedWhereTheStepIsValidIsReported)
{
    DiaLoja dia(5, NoServidor());
    QString erro;
    ASSERT_TRUE(dia.Prepara(&erro)) << erro.toStdString();
    // The trigger goes in after Prepara, since it needs the ContasReceber table to exist, and
    // before the first step, so that no typed receivable gets through.
    Banco& b = dia.BancoDaLoja();
    // PostgreSQL wants the trigger's body in a function, which must exist before the trigger that
    // names it; SQLite takes the body inline. Both raise the same message, and both look only at
    // rows of type AVULSA, so receivables of other types are still accepted.
    if (b.NoServidor()) {
        b.ExecutaProprio(QStringLiteral("CREATE FUNCTION recusa_avulsa() RETURNS trigger LANGUAGE plpgsql AS "
                                        "$$ BEGIN RAISE EXCEPTION 'conta recusada'; END $$"));
        b.ExecutaProprio(QStringLiteral("CREATE TRIGGER recusa_avulsa BEFORE INSERT ON ContasReceber FOR EACH ROW "
                                        "WHEN (NEW.TipoVenda = 'AVULSA') EXECUTE FUNCTION recusa_avulsa()"));
    } else {
        b.ExecutaProprio(QStringLiteral("CREATE TRIGGER recusa_avulsa BEFORE INSERT ON ContasReceber "
                                        "WHEN NEW.TipoVenda = 'AVULSA' BEGIN SELECT RAISE(ABORT, 'conta recusada'); END"));
    }
    QStringList acoes;
    for (int i = 1; i <= 200; ++i)
        acoes << dia.Passo(i);
    // Two independent counts: the typed receivables among the steps' own texts, and the refusals
    // among the violations. ConfereTudo is not called here, so the refusals must have been
    // reported by the steps themselves.
    int digitadas = 0, recusadas = 0;
    for (const QString& a : acoes)
        digitadas += a.startsWith(QStringLiteral("nova conta a receber")) ? 1 : 0;
    // The document's name carries the step's number, which ties a refusal to its own step: for
    // step 37 the text must begin with "passo válido recusado: a conta a receber D37 (".
    for (const Violacao& v : dia.Violacoes())
        if (v.acao.startsWith(QStringLiteral("nova conta a receber"))
            && v.texto.startsWith(QStringLiteral("passo válido recusado: a conta a receber D%1 (").arg(v.passo)))
            ++recusadas;
    // Without a typed receivable in the 200 steps, the comparison below would be 0 with 0 and
    // prove nothing.
    EXPECT_GT(digitadas, 0);
    EXPECT_EQ(recusadas, digitadas);
}

// Each check of the day reports a shop that breaks it: after a day, one row
// at a time is changed behind the program's back, and the next check names
// it. (The day before may have found faults of its own: only what the
// change brought is looked at.)
TEST(DiaLojaTeste, EachCheckReportsAShopThatBreaksIt)
{
    // Seed and length go together: these 500 steps must bring up each text listed below and leave
    // a row for each case of the table. A change to the generator may need another pair.
    DiaLoja dia(24, NoServidor());
    // Called before Prepara, as the DiaLoja program does. It turns on the paths that are otherwise
    // off, so that the list below can ask for them.
    dia.LigaTodos();
    QString erro;
    ASSERT_TRUE(dia.Prepara(&erro)) << erro.toStdString();
    QStringList acoes;
    for (int i = 1; i <= 500; ++i)
        acoes << dia.Passo(i);
    // Whatever the day itself left wrong is recorded now; otherwise the first case would count it
    // among the results of its own change.
    dia.ConfereTudo();
    // Every kind of step runs in such a day.
    const QString tudo = acoes.join('\n');
    // Some entries are kinds of step and others, such as ": recusada", are outcomes of one. EXPECT
    // is used so that a single run names each one that is missing.
    for (const char* trabalho :
         {"entrada de", "bancada da ordem", "resposta da ordem", "entrega da ordem", "retorno de garantia da ordem",
          "garantia na própria ordem", "pagamento inteira da conta", "pagamento em parte da conta",
          "pagamento acima da conta", "vencimento da conta", "exclusão da conta", "nova conta a receber",
          "nova conta a pagar", "cheques de", "compensado", "gravado de novo", "nome corrigido", "saída de produto:",
          "saída de produto na ordem", "balcão:", "balcão largado", "morto sem gravar", "cancelado sem gravar",
          "duas mesas: a 1 mostra", "duas mesas: resposta", "duas mesas: conta", "visita de", "cartão completo",
          "entregar aparelho", "CAIXA1", "CAIXA2", "finaliza", "bancada da ordem", "de volta da garantia",
          "falta fica como dívida", "falta vira desconto", "a 2 muda na bancada antes da gravação", "corrigido na entrada",
          "que saiu digitada de novo", "depósito de", "passado com a forma aberta", "o balcão abre o pedido",
          "duas mesas: cheque", "cadastrados", "só os compensados", "exclusão da ordem", "exclusão do movimento da ordem",
          ": excluída", ": excluído", ": recusada"})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(trabalho))) << trabalho;
    Banco& b = dia.BancoDaLoja();
    struct Caso {
        const char* invariante;
        const char* acha;   // the row changed: its rowid (the first found)
        QStringList muda;   // statements on that row (? = its rowid)
        const char* falha;  // what the check must say
    };
    // The cases share one shop and nothing is undone between them, so their order matters and
    // later queries step around earlier changes. The case that adds cheque set 99999 is followed
    // by one that skips that set, and the one that looks for a delivered total passes over the
    // first Conserto movement, already changed, and any number that has two. Amounts are text with
    // a decimal comma, and a true flag is written as -1 and tested with <> 0.
    const Caso casos[] = {
        {"desconto acima do total", "SELECT rowid FROM Movimento WHERE TipoVenda = 'Conserto' ORDER BY rowid",
         {"UPDATE Movimento SET ValorDesconto = '99.999,00' WHERE rowid = ?"}, "desconto 99.999,00 sobre o total"},
        {"a pagar = total - desconto", "SELECT rowid FROM Movimento WHERE TipoVenda = 'Produto' ORDER BY rowid",
         {"UPDATE Movimento SET ValorPagar = '0,01' WHERE rowid = ?"}, "a pagar 0,01 não é o total"},
        {"pago + títulos = devido",
         "SELECT rowid FROM ContasReceber WHERE TipoVenda = 'Conserto' AND Quitado = 0 ORDER BY rowid",
         {"UPDATE ContasReceber SET ValorParcela = '0,01' WHERE rowid = ?"}, "não são o devido"},
        {"quitada fica quitada", "SELECT rowid FROM ContasReceber WHERE Quitado <> 0 ORDER BY rowid",
         {"UPDATE ContasReceber SET Quitado = 0 WHERE rowid = ?"}, "voltou a ficar em aberto"},
        {"quitada foi paga inteira", "SELECT rowid FROM ContasReceber WHERE Quitado = 0 AND COALESCE(ValorRecebido, '') = '' "
                                     "ORDER BY rowid",
         {"UPDATE ContasReceber SET Quitado = -1 WHERE rowid = ?"}, "quitada com 0,00 de"},
        {"nenhum recebimento perdido",
         "SELECT rowid FROM ContasReceber WHERE Quitado <> 0 AND ValorRecebido <> '' ORDER BY rowid",
         {"UPDATE ContasReceber SET ValorRecebido = '0,01' WHERE rowid = ?"}, "o dia recebeu"},
        {"quitada nunca apagada", "SELECT rowid FROM ContasReceber WHERE Quitado <> 0 ORDER BY rowid",
         {"DELETE FROM ContasReceber WHERE rowid = ?"}, "quitada foi apagada"},
        {"aprovada e recusada", "SELECT rowid FROM OrdemServico WHERE Aprovado <> 0 ORDER BY rowid",
         {"UPDATE OrdemServico SET Recusado = -1 WHERE rowid = ?"}, "aprovada e recusada"},
        {"conta não some", "SELECT rowid FROM ContasReceber WHERE Quitado = 0 ORDER BY rowid DESC",
         {"DELETE FROM ContasReceber WHERE rowid = ?"}, "desapareceu"},
        {"conta a pagar digitada soma o total", "SELECT rowid FROM ContasPagar ORDER BY rowid",
         {"UPDATE ContasPagar SET ValorParcela = '0,01' WHERE rowid = ?"}, "não são o total"},
        {"entrada gravada", "SELECT rowid FROM ContasPagar WHERE ValorEntrada NOT IN ('', '0,00') ORDER BY rowid",
         {"UPDATE ContasPagar SET ValorEntrada = '' WHERE CodDoc = (SELECT CodDoc FROM ContasPagar WHERE rowid = ?)"},
         "não foi gravada"},
        {"movimento uma vez", "SELECT rowid FROM Movimento WHERE TipoVenda = 'Conserto' ORDER BY rowid DESC",
         {"INSERT INTO Movimento (CodVenda, TipoVenda, ValorTotal, ValorPagar, ValorDesconto, ValorPago, ValorDiferenca) "
          "SELECT CodVenda, TipoVenda, ValorTotal, ValorPagar, ValorDesconto, ValorPago, ValorDiferenca FROM Movimento "
          "WHERE rowid = ?"},
         "número repetido de movimento"},
        {"venda detalhada uma vez",
         "SELECT rowid FROM VendaDetalhada WHERE TipoVenda = 'Conserto' AND Descricao LIKE 'M%' ORDER BY rowid DESC",
         {"INSERT INTO VendaDetalhada (CodVenda, TipoVenda, CodPeca, Quantidade, Descricao) SELECT CodVenda, TipoVenda, "
          "CodPeca, Quantidade, Descricao FROM VendaDetalhada WHERE rowid = ?"},
         "linhas de mão de obra"},
        {"cheque de plano também conta", "SELECT rowid FROM Movimento WHERE TipoVenda = 'Conserto' ORDER BY rowid",
         {"INSERT INTO CadastroCheque (CodCadastro, NomeCliente, NumeroCheque, TipoVenda, CodVenda, ValorTotal, "
          "ValorParcela, Quitado, Excluidos) SELECT '99999', NomeCliente, '999999', 'Conserto', CodVenda, '5,00', '5,00', "
          "0, 0 FROM Movimento WHERE rowid = ?"},
         "não são o devido"},
        {"conjunto de cheques soma o total", "SELECT rowid FROM CadastroCheque WHERE Excluidos = 0 AND CodCadastro <> '99999' "
                                             "ORDER BY rowid",
         {"UPDATE CadastroCheque SET ValorParcela = '0,01' WHERE rowid = ?"}, "os cheques somam"},
        {"cheque uma vez", "SELECT rowid FROM CadastroCheque WHERE Excluidos = 0 ORDER BY rowid",
         {"INSERT INTO CadastroCheque (CodCadastro, NomeCliente, NumeroCheque, ValorTotal, ValorParcela, Quitado, Excluidos) "
          "SELECT '88888', NomeCliente, NumeroCheque, '1,00', '1,00', 0, 0 FROM CadastroCheque WHERE rowid = ?"},
         "guardado"},
        {"estoque", "SELECT rowid FROM Produto ORDER BY rowid",
         {"UPDATE Produto SET QuantidadeEstoque = '1' WHERE rowid = ?"}, "estoque do produto"},
        {"ordem não renumerada", "SELECT rowid FROM OrdemServico ORDER BY rowid",
         {"UPDATE OrdemServico SET CodOs = CodOs + 100000 WHERE rowid = ?"}, "renumerada para"},
        {"entregue pelo total guardado", "SELECT MIN(rowid) FROM Movimento WHERE TipoVenda = 'Conserto' AND "
                                         "LENGTH(CodVenda) < 4 AND rowid > (SELECT MIN(rowid) FROM Movimento WHERE "
                                         "TipoVenda = 'Conserto') AND (SELECT COUNT(*) FROM Movimento m2 WHERE "
                                         "m2.TipoVenda = 'Conserto' AND m2.CodVenda = Movimento.CodVenda) = 1",
         {"UPDATE Movimento SET ValorTotal = '12.345,00' WHERE rowid = ?"}, "o movimento cobra o total 12.345,00"},
        {"peças de ordem que saiu", "SELECT p.rowid FROM PecasAplicadas p JOIN Movimento m ON m.TipoVenda = 'Conserto' AND "
                                    "m.CodVenda = CAST(p.CodOs AS TEXT) WHERE COALESCE(p.TipoVisita, '') = '' "
                                    "AND LENGTH(m.CodVenda) < 4 "
                                    "ORDER BY p.rowid",
         {"UPDATE PecasAplicadas SET Quantidade = '77' WHERE rowid = ?"}, "saiu com as peças"},
        {"visita cobra a mão de obra", "SELECT rowid FROM Movimento WHERE TipoVenda = 'Visita' ORDER BY rowid",
         {"UPDATE Movimento SET ValorTotal = '0,01' WHERE rowid = ?"}, "o movimento cobra 0,01 (total)"},
        {"visita não cobra o material", "SELECT rowid FROM Movimento WHERE TipoVenda = 'Visita' ORDER BY rowid DESC",
         {"UPDATE Movimento SET ValorPagar = (SELECT v.ValorPagar FROM VisitaTecnico v WHERE v.CodManu = "
          "CAST(Movimento.CodVenda AS INTEGER)) WHERE rowid = ?"},
         "(a pagar)"},
        {"visita guarda o material", "SELECT rowid FROM PecasAplicadas WHERE TipoVisita = 'VisitaTecnico' ORDER BY rowid",
         {"UPDATE PecasAplicadas SET Quantidade = '77' WHERE rowid = ?"}, "material gravado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.invariante);
        // Only the first row of the query is used, so its ORDER BY decides which row is broken:
        // ascending takes the oldest rowid, DESC the newest.
        const QVariant linha = b.Valor(QString::fromUtf8(c.acha));
        // A null rowid would match no row, and the case would then fail as if the check were
        // blind. Stopping here says instead that the day did not produce the row; the cases after
        // it are not run.
        ASSERT_FALSE(linha.isNull()) << "the day left no such row: " << c.acha;
        {
            // Put in as a restore would: around the layer's checks and the
            // settled rows' triggers, which refuse them (the day's own check
            // must still see each).
            Transacao t(b);
            CargaInteira carga(b);
            for (const QString& sql : c.muda)
                b.Grava(sql, {linha});
            // The commit comes while the CargaInteira is still alive, because documents are
            // weighed just before a commit and these are meant not to balance. The block ends both
            // objects before the day's check runs.
            t.Confirma();
        }
        // Taken after the change and before the check, so the new entries are those from this
        // index on: with 4 violations already listed and 2 added, the loop reads indexes 4 and 5.
        const qsizetype antes = dia.Violacoes().size();
        dia.ConfereTudo();
        QStringList novas;
        for (qsizetype i = antes; i < dia.Violacoes().size(); ++i)
            novas << dia.Violacoes()[i].texto;
        // The expected text is searched for among the new entries instead of compared with them,
        // since one changed row can break more than one rule.
        EXPECT_TRUE(novas.join('\n').contains(QString::fromUtf8(c.falha)))
            << "expected \"" << c.falha << "\", got:\n" << novas.join('\n').toStdString();
    }
}

// A number given to an order is never given again, also once its order is
// gone: here the newest order and the counter's last step are taken away
// behind the program's back, and the next intake, which then takes that
// number again, is reported with its step.
TEST(DiaLojaTeste, ANumberGivenAgainIsReported)
{
    DiaLoja dia(13, NoServidor());
    QString erro;
    ASSERT_TRUE(dia.Prepara(&erro)) << erro.toStdString();
    // Declared outside the loop because the numbering goes on below: this loop leaves it at 61,
    // the number of the next step.
    int passo = 1;
    for (; passo <= 60; ++passo)
        dia.Passo(passo);
    Banco& b = dia.BancoDaLoja();
    // With no order left the maximum is null and converts to 0, which the assertion below rejects.
    const qint64 ultima = b.Valor(QStringLiteral("SELECT MAX(CodOs) FROM OrdemServico")).toLongLong();
    ASSERT_GT(ultima, 0);
    {
        Transacao t(b);
        CargaInteira carga(b);
        b.Grava(QStringLiteral("DELETE FROM OrdemServico WHERE CodOs = ?"), {ultima});
        // Both changes are needed: deleting the row frees the number, and the counter set one
        // below makes the next intake take it. With 30 as the newest order, Ultimo becomes 29 and
        // the next intake gets 30. The value comes from the order found, not from the counter, so
        // it also holds when the counter was already ahead.
        b.Grava(QStringLiteral("UPDATE Numeracao SET Ultimo = ? WHERE lower(Tabela) = 'ordemservico' AND "
                               "lower(Coluna) = 'codos'"),
                {ultima - 1});
        t.Confirma();
    }
    bool entrou = false;
    // The limit is fixed once, at 261, so at most steps 61 to 260 run. The increment still happens
    // after the step that finds an intake: if that is step 64, the loop ends with passo at 65,
    // which is why the violations are looked up under passo - 1.
    for (const int fim = passo + 200; passo < fim && !entrou; ++passo)
        entrou = dia.Passo(passo).startsWith(QStringLiteral("entrada de"));
    // Without an intake nobody has taken the freed number, and there would be nothing to report.
    ASSERT_TRUE(entrou);
    QStringList textos;
    for (const Violacao& v : dia.Violacoes())
        if (v.passo == passo - 1)
            textos << v.texto;
    // No full check is run in this test, so the report has to come from the intake step itself and
    // name the number that was removed.
    EXPECT_TRUE(textos.join('\n').contains(QStringLiteral("o número %1 foi dado de novo").arg(ultima)))
        << textos.join('\n').toStdString();
}

} // namespace

} // namespace tools
