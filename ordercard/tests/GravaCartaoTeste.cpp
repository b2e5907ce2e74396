// The save of the complete card: one transaction (a failure injected at every
// step leaves nothing of the save), the rights (a refused new order writes
// nothing; without the bench right the intake part is stored alone), the
// write-off table shared with the bench, and two workstations saving new
// cards at once.

#include "ordercard/GravaCartao.h"
#include "ordercard/CartaoDados.h"
#include "orders/NumeracaoOs.h"
#include "orders/tests/BancoBancada.h"
#include "orders/tests/CasosBaixa.h"

#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include "ordercard/EspacoNomes.h"

namespace ordercard {

namespace {

// Passed to each Grava in place of the clock, so the results do not depend on the day the tests
// run.
const QDate Hoje(2026, 12, 14);

// Builds the two kinds of card the tests save, a new one and one read back from the database, and
// takes the snapshot that proves a refused or failed save left the tables alone.
class BancoGravaCartao : public BancoBancada {
protected:
    // A new card: a new customer, one defect, one service, one part of
    // product 5, saved as repaired.
    static GravacaoCartao NovaOs(const QString& nome)
    {
        GravacaoCartao g;
        g.campos = Campos(nome, {{QStringLiteral("1"), QStringLiteral("NAO LIGA")}});
        // Typed with its punctuation on purpose: the customer row is expected to hold the eleven
        // digits alone.
        g.campos.cpfCnpj = QStringLiteral("123.456.789-09");
        g.opcoes = Opcoes();
        g.opcoes.clienteNovo = true;
        g.opcoes.clienteSemApostrofo = true;
        g.opcoes.colunasProprias.insert(QStringLiteral("DadosContato"), QStringLiteral("JOSE"));
        // Both rights are granted here; the tests of a refusal take one of them away afterwards.
        g.osEntAl = g.osTecAl = true;
        GravacaoBancada& b = g.bancada;
        b.tecnico = QStringLiteral("PEDRO");
        b.statusConserto = QStringLiteral("Consertado.");
        b.situacao = SituacaoConserto::Consertado;
        b.listaServicos = b.listaDefeitos = true;
        b.servicos = {{"7", "TROCA", Centavos(3000), Centavos(), Centavos(3000), Centavos()}};
        b.defeitos = {{"1", "NAO LIGA"}};
        // Two kinds of part: two pieces of product 5, which move its stock, and a typed line under
        // "0000", for which the tests insert no product.
        b.pecas = {LinhaNova("5", "2"), LinhaNova("0000", "1")};
        b.direitos = {true, true, false};
        // With this set the typed "0000" line is also marked as written off, which is why the
        // first test counts two such parts.
        b.digitadasBaixadas = true;
        return g;
    }

    // A card showing the stored order <codOsAut> as it is now.
    GravacaoCartao Existente(qint64 codOsAut, SituacaoConserto s)
    {
        GravacaoCartao g;
        // The row as read now stays in the card as what the user was shown. A test that changes
        // the database after this call therefore saves a card that is out of date.
        g.mostrada = CartaoDados(banco).Le(codOsAut);
        const OrdemLida lida =
            OrdemServicoDados::OrdemDe(codOsAut, [&](const QString& c) { return g.mostrada->Valor(c); });
        g.campos = OrdemServicoDados::CamposDe(lida);
        g.opcoes = Opcoes();
        // Unlike the new card, a stored one is saved with this option off.
        g.opcoes.ativaDef = false;
        g.osEntAl = g.osTecAl = true;
        BancadaDados d(banco);
        g.bancada = Gravacao(d, codOsAut, s);
        return g;
    }

    // Every row of the tables a save writes.
    QStringList Retrato()
    {
        // Two snapshots are equal only if the rows, their order and their values as text are
        // equal. NULL and an empty text both read as an empty string here, so a change between
        // those two would not show.
        QStringList r;
        for (const char* tabela : {"Cliente", "OrdemServico", "ServicoOS", "SintomaOS", "PecasAplicadas", "Produto",
                                   "PedidoPeca", "Empresa"}) {
            QSqlQuery q = banco.Executa(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabela));
            while (q.next()) {
                // The table name leads the line, so a row that moved from one table to another
                // could not pass for the same row.
                QStringList linha{QString::fromLatin1(tabela)};
                for (int i = 0; i < q.record().count(); ++i)
                    linha << q.value(i).toString();
                r << linha.join('|');
            }
        }
        return r;
    }
};

TEST_F(BancoGravaCartao, NovaOsGravaTudoNumaVez)
{
    // Stock 10 and the card's two pieces lead to the 8 checked at the end.
    InsereProduto(5, "FUSIVEL", "10");
    InsereCliente(QStringLiteral("9"), QStringLiteral("VELHO"));
    InsereCliente(QStringLiteral("10"), QStringLiteral("OUTRO"));
    // Order 41 is the highest stored number, so the new card must become 42.
    InsereOrdem(41, QStringLiteral("VELHO"));
    GravacaoCartao g = NovaOs(QStringLiteral("D'AVILA"));
    const ResultadoCartao r = GravaCartao(banco).Grava(g, Hoje);
    ASSERT_TRUE(r.gravada);
    EXPECT_EQ(r.ordem.codOs, 42);
    EXPECT_EQ(r.ordem.codCliente, "11"); // numeric maximum, not "9" sorted last
    // The apostrophe is dropped in the customer's row, as clienteSemApostrofo asks, while the
    // order's own column keeps the name as typed.
    EXPECT_EQ(Valor("Cliente", "CodCliente", "11", "NomeCliente").toString(), "DAVILA");
    EXPECT_EQ(Valor("Cliente", "CodCliente", "11", "CnpjCpf").toString(), "12345678909");
    EXPECT_EQ(Coluna(r.ordem.codOsAut, "NomeCliente").toString(), "D'AVILA");
    EXPECT_EQ(Coluna(r.ordem.codOsAut, "Tecnico").toString(), "PEDRO");
    EXPECT_EQ(Coluna(r.ordem.codOsAut, "DadosContato").toString(), "JOSE");
    EXPECT_EQ(Coluna(r.ordem.codOsAut, "OrdemBloqueada").toInt(), -1);
    EXPECT_EQ(Conta("ServicoOS", "CodOS = 42"), 1);
    EXPECT_EQ(Conta("SintomaOS", "CodOS = 42"), 1);
    EXPECT_EQ(Conta("PecasAplicadas", "CodOs = 42 AND BaixaEstoque <> 0"), 2); // the typed one too
    EXPECT_EQ(Estoque(5), "8");
    // The save writes the new key back into the caller's card, so saving the same card again can
    // find the row it already has.
    EXPECT_GT(g.bancada.pecas[0].codPecAut, 0);
}

class FalhaCartao : public BancoGravaCartao, public ::testing::WithParamInterface<const char*> {};

TEST_P(FalhaCartao, NadaFicaDaGravacao)
{
    InsereProduto(5, "FUSIVEL", "10", "9");
    // The counter stands at 100 and ativaOs is switched on below, so the number given must be 101,
    // whatever orders are stored.
    banco.Altera(QStringLiteral("UPDATE Empresa SET CodOS = 100, CodOSFabrica = 7"));
    const QStringList antes = Retrato();
    GravacaoCartao g = NovaOs(QStringLiteral("ANA"));
    g.opcoes.ativaOs = true;
    GravaCartao grava(banco);
    const QString etapa = QString::fromLatin1(GetParam());
    // The save calls this hook with the name of the step it has reached. Throwing the same
    // exception type as a database error sends the save down its real failure path.
    grava.aoPassar = [&etapa](const char* nome) {
        if (etapa == QLatin1String(nome))
            throw ErroBanco(QStringLiteral("falha de teste"), 10);
    };
    EXPECT_THROW(grava.Grava(g, Hoje), ErroBanco);
    // The earlier steps had already written when the hook threw, so equality here shows that the
    // rollback covers them too, the number counter included.
    EXPECT_EQ(Retrato(), antes);
    // A key left in the card after the rollback would point to a part row that does not exist, and
    // the retry below uses this same card.
    EXPECT_EQ(g.bancada.pecas[0].codPecAut, 0);

    // The same object and the same card must save normally once the fault is gone. The number is
    // 101 and not 102 because the failed attempt gave its number back, and the stock falls once,
    // from 10 to 8.
    grava.aoPassar = nullptr;
    const ResultadoCartao r = grava.Grava(g, Hoje);
    EXPECT_EQ(r.ordem.codOs, 101);
    EXPECT_EQ(Estoque(5), "8");
    EXPECT_EQ(r.bancada.pedidos, QStringList{"PECA 5"});
}

// These names must match the ones the save passes to aoPassar. A name it never passes would throw
// nothing, and EXPECT_THROW would fail.
INSTANTIATE_TEST_SUITE_P(Etapas, FalhaCartao,
                         ::testing::Values("entrada", "ordem", "servicos", "defeitos", "pecas", "baixa"));

TEST_F(BancoGravaCartao, NovaOsSemDireitoNaoGravaNada)
{
    InsereProduto(5, "FUSIVEL", "10");
    // An order already in the table gives a wrongly continued save something to land on, and its
    // technician is checked at the end.
    const qint64 outra = InsereOrdem(7, QStringLiteral("OUTRA"));
    const QStringList antes = Retrato();
    GravacaoCartao g = NovaOs(QStringLiteral("ANA"));
    g.osEntAl = false;
    const ResultadoCartao r = GravaCartao(banco).Grava(g, Hoje);
    EXPECT_TRUE(r.entradaNegada);
    EXPECT_FALSE(r.gravada);
    EXPECT_EQ(Retrato(), antes); // nothing landed on order 7 either
    EXPECT_EQ(Coluna(outra, "Tecnico").toString(), "");
}

// One save carries an intake change and bench changes together, and the missing right must
// separate them: the note is stored while the technician, the part and the stock stay as they
// were. gravada and bancadaNegada are both true in that case.
TEST_F(BancoGravaCartao, SemDireitoDeBancadaGravaSoAEntrada)
{
    InsereProduto(5, "FUSIVEL", "10");
    const qint64 os = InsereOrdem(100, QStringLiteral("ANA"), {{"Saida", 0}, {"Observacao", "ANTES"}});
    GravacaoCartao g = Existente(os, SituacaoConserto::Consertado);
    g.campos.observacao = QStringLiteral("DEPOIS");
    g.bancada.tecnico = QStringLiteral("PEDRO");
    g.bancada.pecas.append(LinhaNova("5", "2"));
    g.osTecAl = false;
    const ResultadoCartao r = GravaCartao(banco).Grava(g, Hoje);
    EXPECT_TRUE(r.gravada);
    EXPECT_TRUE(r.bancadaNegada);
    EXPECT_EQ(Coluna(os, "Observacao").toString(), "DEPOIS");
    EXPECT_EQ(Coluna(os, "Tecnico").toString(), "");
    EXPECT_EQ(Conta("PecasAplicadas"), 0);
    EXPECT_EQ(Estoque(5), "10");
}

TEST_F(BancoGravaCartao, BancadaAlteradaEmOutroComputadorNaoGravaNada)
{
    const qint64 os = InsereOrdem(100, QStringLiteral("ANA"), {{"Saida", 0}, {"Tecnico", "JOAO"}});
    GravacaoCartao g = Existente(os, SituacaoConserto::Orcamento);
    g.campos.observacao = QStringLiteral("DEPOIS");
    // The change comes after Existente has read the order, so the card still shows JOAO while the
    // table says OUTRO.
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET Tecnico = 'OUTRO' WHERE CodOSAut = ?"), {os});
    EXPECT_THROW(GravaCartao(banco).Grava(g, Hoje), RecusaBancada);
    // The note is an intake field that nobody else touched, yet it must stay empty: a refusal on
    // the bench side undoes the whole save.
    EXPECT_EQ(Coluna(os, "Observacao").toString(), "");
}

// The bench's write-off table, run through the card's save.
class BaixaCartao : public BancoGravaCartao, public ::testing::WithParamInterface<CasoBaixa> {};

// A row gives the part already stored, if there is one, the quantity to save and how many times to
// save it. The expected stock always starts from 10.
TEST_P(BaixaCartao, MesmoEstoqueQueABancada)
{
    const CasoBaixa c = GetParam();
    InsereProduto(5, "FUSIVEL", "10");
    const qint64 os = InsereOrdem(100, "ANA", {{"Saida", 0}});
    if (c.gravada)
        InserePeca(100, "ANA", "5", c.gravada,
                   {{"BaixaEstoque", SimNao(c.baixada)}, {"ControleEstoque", SimNao(c.baixada)}});
    // The card is read again on each pass, as if reopened. With no stored part and two passes, the
    // first appends the line and the second finds it stored and sets the same quantity, so a
    // repeated write-off would show in the stock.
    for (int i = 0; i < c.vezes; ++i) {
        GravacaoCartao g = Existente(os, c.situacao);
        if (!c.gravada && i == 0)
            g.bancada.pecas.append(LinhaNova("5", c.nova));
        else
            g.bancada.pecas[0].quantidade = c.nova;
        GravaCartao(banco).Grava(g, Hoje);
    }
    EXPECT_EQ(Estoque(5), c.estoque) << c.nome;
    EXPECT_EQ(EhSim(banco.Valor("SELECT BaixaEstoque FROM PecasAplicadas")), c.marcada) << c.nome;
}

// GoogleTest accepts only letters, digits and underscores in these names, so the row's index is
// used and c.nome appears in the failure message instead.
INSTANTIATE_TEST_SUITE_P(Casos, BaixaCartao, ::testing::ValuesIn(CasosBaixa()),
                         [](const auto& info) { return std::to_string(info.index); });

// Two workstations, each with its own connection, saving new cards at once.
class DuasEstacoesCartao : public BancoGravaCartao, public ::testing::WithParamInterface<bool> {};

TEST_P(DuasEstacoesCartao, NuncaRepetemOrdemNemCliente)
{
    constexpr int PorEstacao = 25;
    const bool ativaOs = GetParam();
    const QString caminho = sessao.local.caminhoBanco;
    // Both threads add to it, hence the atomic; the assertion is left to the main thread.
    std::atomic<int> falhas{0};
    auto estacao = [&](int n) {
        // Opened inside the callable because a Qt SQL connection may only be used from the thread
        // that created it.
        Banco proprio;
        if (!proprio.Abre(caminho)) {
            ++falhas;
            return;
        }
        for (int i = 0; i < PorEstacao; ++i) {
            GravacaoCartao g = NovaOs(QStringLiteral("CLIENTE %1-%2").arg(n).arg(i));
            g.opcoes.ativaOs = ativaOs;
            // Replaces the parts of NovaOs, since product 5 is not inserted in this test.
            g.bancada.pecas = {LinhaNova("0000", "1")};
            try {
                GravaCartao(proprio).Grava(g, Hoje);
            } catch (const ErroBanco&) {
                // A lock or a clash of numbers is counted and the loop goes on, so one failure
                // does not hide how the remaining saves went.
                ++falhas;
            }
        }
    };
    EmDuasEstacoes(estacao);
    EXPECT_EQ(falhas.load(), 0);
    // Two stations with 25 cards each make 50. DISTINCT is what reveals a repeated number, since
    // two orders sharing one would bring the count down to 49.
    EXPECT_EQ(banco.Valor("SELECT COUNT(DISTINCT CodOs) FROM OrdemServico").toInt(), 2 * PorEstacao);
    EXPECT_EQ(banco.Valor("SELECT COUNT(DISTINCT CodCliente) FROM Cliente").toInt(), 2 * PorEstacao);
    EXPECT_EQ(Conta("PecasAplicadas"), 2 * PorEstacao);
    if (ativaOs) {
        // The counter must have advanced once per card: a lost update between the stations would
        // leave it below 50.
        EXPECT_EQ(NumeracaoOs::ContadorOs(banco), 2 * PorEstacao);
    }
}

// false takes the number after the last stored order, true takes it from the company's counter;
// both must hold with two writers.
INSTANTIATE_TEST_SUITE_P(UltimoEContador, DuasEstacoesCartao, ::testing::Bool());

} // namespace

} // namespace ordercard
