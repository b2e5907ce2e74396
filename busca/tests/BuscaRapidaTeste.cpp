/*
 * Runs the quick search against a database file copied afresh for each test and filled with a few
 * known orders. Codigos tests the queries through ModeloBusca alone, while Busca types into the
 * real panel and runs the search as Enter would. The commands that open other windows are replaced
 * by recorders: executados keeps their names in order and mostrada the keys last sent, so a test
 * can tell what would have opened. Messages are read from servicos. TearDown unloads the windows
 * before the session and the commands they use are reset.
 */
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "busca/BuscaRapida.h"
#include "shell/Conectar.h"
#include "nucleo/Sessao.h"
#include "platform/Janelas.h"
#include "platform/testes/PastaTeste.h"
#include "platform/testes/ServicosTeste.h"
#include "schema/BancoNovo.h"
#include "schema/testes/BancoLoja.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include "busca/EspacoNomes.h"

namespace busca {

namespace {


// One row to insert. The name is UTF-8; a null tipo stores Null in both Tipo and Marca; excluido
// is 0 for a live order and -1 for a deleted one.
struct Ordem {
    qint64 codOs;
    const char* nome;
    const char* telefone;
    const char* celular;
    const char* cpf;
    const char* tipo;
    int excluido;
};

// The rows are chosen to collide: 1234 is the start of 12340, the deleted 2234 repeats the phone
// and CPF of 1234, 1235 has only a mobile, and two names differ only after "O'BRIEN 100". Expected
// lists and counts below depend on the whole table, so another number beginning with 12 would
// change several tests.
const Ordem Ordens[] = {
    {1234, "JOÃO SILVA", "1133334444", "", "12345678901", "TV", 0},
    {1235, "JOANA", "", "11987654321", "", nullptr, 0},
    {12340, "MARIA", "33334444", "", "98765432100", "RADIO", 0},
    {2234, "JOÃO APAGADO", "1133334444", "", "12345678901", "TV", -1},
    {1200, "O'BRIEN 100%", "5550000", "", "", "SOM", 0},
    {1201, "O'BRIEN 1000", "5551111", "", "", "SOM", 0},
    {9000, "ÚNICO APAGADO", "7777", "7777", "", "TV", -1},
    {3000, "ÉDER LIMA", "4444", "", "", "TV", 0},
};

struct BuscaRapidaTeste : ::testing::Test {
    Sessao sessao;
    PastaTeste pasta;
    ServicosTeste servicos;
    // Members are destroyed in reverse order, so the database goes before the folder that holds
    // its file.
    Banco banco;
    QStringList executados;
    // Keys sent with the last command that opens an order; a test that sends none leaves it empty.
    Entregas::OsEscolhida mostrada;

    // Leaves an open database with the sample orders, a session pointing at the same folder, the
    // recorders registered and the search right granted. A test that needs the right missing takes
    // it away itself.
    void SetUp() override
    {
        ZeraSessao(sessao);
        ASSERT_TRUE(CopiaBancoModelo(ModeloBancoNovo(), pasta.Arquivo("Norvat.mdb")));
        ASSERT_TRUE(banco.Abre(pasta.Caminho()));
        for (const Ordem& o : Ordens)
            Insere(o);
        // The panel opens its own connection from this path, apart from banco, so it sees only
        // what banco has committed.
        sessao.local.caminhoBanco = pasta.Caminho();
        DefineAoFalharConexao(nullptr);
        Negado::DefineAoFechar(nullptr);
        // Cleared first, so that only the recorders answer the commands.
        Acoes::Limpa();
        Acoes::Registra(Acoes::AbrePesquisaOsSaida, [this] { executados << Acoes::AbrePesquisaOsSaida.Nome(); });
        Acoes::Registra(Acoes::MostraOsCompletaImagem, [this](const Entregas::OsEscolhida& os) {
            executados << Acoes::MostraOsCompletaImagem.Nome();
            mostrada = os;
        });
        Acoes::Registra(Acoes::MostraOsSaida, [this](const Entregas::OsEscolhida& os) {
            executados << Acoes::MostraOsSaida.Nome();
            mostrada = os;
        });
        sessao.Concede(Direito::OsSaiLe);
    }
    void TearDown() override
    {
        Janelas::DescarregaTodas();
        // No event loop runs between tests, so deletions left pending by deleteLater are carried
        // out here, while the session that the windows refer to still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The recorders capture this fixture and must not outlast it.
        Acoes::Limpa();
        ZeraSessao(sessao);
    }
    // CodOSAut is not given, so a test that needs it reads it back from the table.
    void Insere(const Ordem& o)
    {
        banco.Altera("INSERT INTO OrdemServico (CodOs, NomeCliente, Telefone, Celular, CpfCnpj, Tipo, Marca, Modelo, "
                      "Excluidos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {o.codOs, QString::fromUtf8(o.nome), o.telefone, o.celular, o.cpf,
                       o.tipo ? QVariant(o.tipo) : QVariant(), o.tipo ? QVariant("MARCA") : QVariant(), QVariant(),
                       o.excluido});
    }
    // Returns the order numbers in the order the model gives them, so the expected lists check
    // sorting as well as content.
    QList<qint64> Codigos(ChaveBusca chave, const QString& texto)
    {
        // The first page of a search, then the pages after it, as the grid reads them.
        ModeloBusca m;
        // Set before the search, which reads the first page itself. With two rows a page, five
        // hits arrive as 2, 2 and 1, so even small results cross page boundaries.
        m.DefineTamanhoPagina(2);
        const qint64 total = m.Pesquisa(banco, chave, texto);
        while (m.canFetchMore())
            m.fetchMore();
        QList<qint64> r;
        for (int l = 0; l < m.rowCount(); ++l)
            r << m.Linha(l)->CodOs.toLongLong();
        // The count and the rows come from separate reads and must agree; the samples stay far
        // below the counting limit.
        EXPECT_EQ(total, r.size());
        return r;
    }
    // Reuses the panel if it is already loaded, so a pointer from an earlier call stays good.
    // setText does not emit textEdited, so the text reaches the search exactly as given, whatever
    // TipoLetra says.
    BuscaRapida* Busca(int caixa, const QString& texto)
    {
        BuscaRapida* b = Janela<BuscaRapida>(sessao);
        b->Text1[caixa]->setText(texto);
        b->Pesquisa(caixa);
        return b;
    }
};

TEST_F(BuscaRapidaTeste, QuatroChavesSemOrdensExcluidas)
{
    struct Caso { ChaveBusca chave; const char* texto; QList<qint64> esperado; };
    // For "12" with 12340 as the largest number, the ranges tried are 12, 120 to 129, 1200 to 1299
    // and 12000 to 12999; 120000 is already past it. The third gives four live orders and the
    // fourth gives 12340. "0123" and "12%" are not plain numbers and take the text comparison,
    // where "%" stands for itself.
    const Caso casos[] = {
        {ChaveBusca::Ordem, "1234", {1234, 12340}},   // from the start, sorted by number
        {ChaveBusca::Ordem, "234", {}},
        {ChaveBusca::Ordem, "12", {1200, 1201, 1234, 1235, 12340}},
        {ChaveBusca::Ordem, "0123", {}},
        {ChaveBusca::Ordem, "12%", {}},
        {ChaveBusca::Nome, "maria", {12340}},
        {ChaveBusca::Nome, "éd", {3000}},
        {ChaveBusca::Nome, "o'brien 1000", {1201}},
        {ChaveBusca::Telefone, "1133334444", {1234}},
        {ChaveBusca::Telefone, "33334444x", {}},
        {ChaveBusca::Telefone, "(11)3333-4444", {1234}}, // as the screen shows it
        {ChaveBusca::Telefone, "3333-4444", {1234, 12340}},
        {ChaveBusca::Ordem, "2234", {}},              // only a deleted order
        {ChaveBusca::Nome, "joão", {1234}},           // letter case ignored, accents too
        {ChaveBusca::Nome, "joao", {1234}},
        {ChaveBusca::Nome, "JO", {1234, 1235}},
        {ChaveBusca::Nome, "SILVA", {}},              // the name matches from its start
        {ChaveBusca::Nome, "O'BRIEN 100%", {1200}},   // typed text is text, never SQL or a wildcard
        {ChaveBusca::Nome, "O'BRIEN 1_00", {}},
        {ChaveBusca::Telefone, "3333", {1234, 12340}}, // anywhere in the phone
        {ChaveBusca::Telefone, "98765", {1235}},      // no phone: the mobile is tried
        {ChaveBusca::Telefone, "7777", {}},           // deleted in both
        {ChaveBusca::CpfCnpj, "456789", {1234}},
        {ChaveBusca::CpfCnpj, "%", {}},
    };
    // The typed text is printed on failure, since the loop would otherwise not tell which case
    // broke.
    for (const Caso& c : casos)
        EXPECT_EQ(Codigos(c.chave, QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

// An order found by its number shows its own row's columns, on the first
// page and on each page after it; on a server the first page comes with its
// rows in one statement after the largest number (each crosses the
// connection).
TEST_F(BuscaRapidaTeste, OrdemPorNumeroTrazSuasColunas)
{
    // One line per row, joined by "|". Empty or Null fields still leave their space, which is why
    // JOANA is followed by two blanks in the expected text.
    const auto linhas = [](const ModeloBusca& m) {
        QStringList r;
        for (int l = 0; l < m.rowCount(); ++l) {
            const LinhaBusca b = *m.Linha(l);
            r << QStringLiteral("%1 %2 %3 %4").arg(b.CodOs.toString(), b.NomeCliente.toString(), b.Telefone.toString(),
                                                   b.Tipo.toString());
        }
        return r.join(QLatin1Char('|'));
    };
    ModeloBusca uma;
    // Taken as a difference, because SetUp has already run statements on this connection.
    const quint64 antes = banco.Comandos();
    EXPECT_EQ(uma.Pesquisa(banco, ChaveBusca::Ordem, "1201"), 1);
    EXPECT_EQ(banco.Comandos() - antes, banco.NoServidor() ? 2u : 3u);
    EXPECT_EQ(linhas(uma), QStringLiteral("1201 O'BRIEN 1000 5551111 SOM"));

    ModeloBusca paginas;
    // Five hits in pages of two, so rows from the later pages are compared as well.
    paginas.DefineTamanhoPagina(2);
    EXPECT_EQ(paginas.Pesquisa(banco, ChaveBusca::Ordem, "12"), 5);
    while (paginas.canFetchMore())
        paginas.fetchMore();
    EXPECT_EQ(linhas(paginas), QString::fromUtf8("1200 O'BRIEN 100% 5550000 SOM|1201 O'BRIEN 1000 5551111 SOM|"
                                                 "1234 JOÃO SILVA 1133334444 TV|1235 JOANA  |"
                                                 "12340 MARIA 33334444 RADIO"));
}

TEST_F(BuscaRapidaTeste, SemDireitoOuCaixaVazia)
{
    sessao.Concede(Direito::OsSaiLe, false);
    BuscaRapida* b = Busca(BuscaRapida::Caixas::Ordem, "1234");
    // The refusal shows its own window, not a message, so servicos must stay empty.
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_TRUE(executados.isEmpty());
    EXPECT_TRUE(servicos.mensagens.empty());
    b->AbrePesquisaCompleta();
    EXPECT_TRUE(executados.isEmpty());

    sessao.Concede(Direito::OsSaiLe);
    // Three orders begin with 123, which opens the grid; the empty box below then has something to
    // close.
    Busca(BuscaRapida::Caixas::Ordem, "123");
    EXPECT_EQ(b->Largura(), BuscaRapida::LarguraAberta);
    b = Busca(BuscaRapida::Caixas::Telefone, "");
    EXPECT_EQ(b->Largura(), BuscaRapida::LarguraFechada);
    EXPECT_FALSE(b->Grade->isEnabled());
    EXPECT_TRUE(servicos.mensagens.empty());
}

// A single hit skips the grid. The first half checks the exit window's command, the second the
// complete card, which must leave an open grid open.
TEST_F(BuscaRapidaTeste, UmaOrdemAbreDeUmaVez)
{
    BuscaRapida* b = Busca(BuscaRapida::Caixas::Nome, "MARIA");
    EXPECT_EQ(executados, QStringList{"MostraOsSaida"});
    EXPECT_EQ(mostrada.codOs, "12340");
    // The database gives this key, so it is read back and not written as a constant.
    EXPECT_EQ(mostrada.codOsAut, banco.Valor("SELECT CodOSAut FROM OrdemServico WHERE CodOs = 12340").toString());
    EXPECT_EQ(b->Largura(), BuscaRapida::LarguraFechada);
    EXPECT_EQ(b->Text1[BuscaRapida::Caixas::Nome]->text(), "MARIA"); // the boxes keep their text
    EXPECT_EQ(b->windowTitle(), "  Busca rápida");

    // With the complete card: the card, and the panel keeps its shape.
    executados.clear();
    sessao.empresa.OSAbreCompleta = true;
    // Five hits widen the panel first; otherwise the width check after the single hit would prove
    // nothing.
    Busca(BuscaRapida::Caixas::Ordem, "12");
    ASSERT_EQ(b->Largura(), BuscaRapida::LarguraAberta);
    Busca(BuscaRapida::Caixas::CpfCnpj, "9876543");
    EXPECT_EQ(executados, QStringList{"MostraOsCompletaImagem"});
    EXPECT_EQ(mostrada.codOs, "12340");
    EXPECT_EQ(b->Largura(), BuscaRapida::LarguraAberta);
}

// Follows one search from the filled grid to the opened order: 1234, 1235 and 12340 begin with
// 123.
TEST_F(BuscaRapidaTeste, VariasOrdensNaGrade)
{
    BuscaRapida* b = Busca(BuscaRapida::Caixas::Ordem, "123");
    EXPECT_TRUE(executados.isEmpty());
    EXPECT_EQ(b->Largura(), BuscaRapida::LarguraAberta);
    EXPECT_EQ(b->windowTitle(), "Busca rápida - 3 encontrados");
    EXPECT_EQ(b->ColunaGrade[0], 2);
    EXPECT_EQ(b->ColunaGrade[3], 5);
    // Fetched after the search, because a search with several hits deletes the previous model.
    ModeloBusca* m = b->Modelo;
    ASSERT_EQ(m->rowCount(), 3);
    QStringList titulos;
    for (int c = 0; c < 6; ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"O.S", "Nome", "Telefone", "Tipo", "Marca", "Modelo"}));
    EXPECT_TRUE(b->Grade->isColumnHidden(6));
    const auto celula = [m](int l, int c) { return m->data(m->index(l, c)).toString(); };
    EXPECT_EQ(celula(0, 0), "1234");
    // The cell shows the stored digits 1133334444 through the phone mask; a number of eight
    // digits, as in the last row, gets "(00)" for its area code.
    EXPECT_EQ(celula(0, 2), "(11)3333-4444");
    EXPECT_EQ(celula(1, 0), "1235");
    EXPECT_EQ(celula(1, 3), ""); // a Null type is an empty cell
    EXPECT_EQ(celula(2, 0), "12340");
    EXPECT_EQ(celula(2, 2), "(00)3333-4444");

    // Arrow keys move; a character opens the highlighted order.
    b->Grade->setCurrentIndex(m->index(1, 0));
    // An arrow key carries no text, which is how the panel tells moving from opening.
    QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(b->Grade, &baixo);
    EXPECT_TRUE(executados.isEmpty());
    // The arrow has moved the highlight, so it is put back on row 1 before the letter is sent.
    b->Grade->setCurrentIndex(m->index(1, 0));
    QKeyEvent letra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(b->Grade, &letra);
    EXPECT_EQ(executados, QStringList{"MostraOsSaida"});
    EXPECT_EQ(mostrada.codOs, "1235");
    // Row 1 of the model, counted from 1.
    EXPECT_EQ(b->LinhaGrade, 2);
    EXPECT_EQ(b->Text1[BuscaRapida::Caixas::Ordem]->text(), "");
    EXPECT_EQ(b->Largura(), BuscaRapida::LarguraFechada);
}

TEST_F(BuscaRapidaTeste, NenhumaOrdem)
{
    BuscaRapida* b = Janela<BuscaRapida>(sessao);
    // Text in a box that is not searched shows that an empty result clears the other boxes too.
    b->Text1[BuscaRapida::Caixas::Telefone]->setText("x");
    Busca(BuscaRapida::Caixas::Nome, "NINGUÉM");
    ASSERT_EQ(servicos.Textos(), QStringList{"Nenhum item encontrado"});
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Critico);
    EXPECT_EQ(b->Text1[BuscaRapida::Caixas::Nome]->text(), "");
    EXPECT_EQ(b->Text1[BuscaRapida::Caixas::Telefone]->text(), "");
    EXPECT_EQ(b->Largura(), BuscaRapida::LarguraFechada);
    EXPECT_TRUE(executados.isEmpty());
}

TEST_F(BuscaRapidaTeste, LetrasMaiusculasECliqueMais)
{
    sessao.empresa.TipoLetra = true;
    BuscaRapida* b = Janela<BuscaRapida>(sessao);
    b->Text1[BuscaRapida::Caixas::Nome]->setFocus();
    // Real key events are needed, since setText would not trigger the change to capitals. The
    // second letter goes through the handler with "Ma" in the box.
    for (const char* c : {"m", "a"}) {
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(c));
        QApplication::sendEvent(b->Text1[BuscaRapida::Caixas::Nome], &tecla);
    }
    EXPECT_EQ(b->Text1[BuscaRapida::Caixas::Nome]->text(), "MA");
    b->AbrePesquisaCompleta();
    EXPECT_EQ(executados, QStringList{"AbrePesquisaOsSaida"});
}

TEST_F(BuscaRapidaTeste, GradeBuscaMaisLinhasAoRolar)
{
    // One transaction for the 450 inserts, confirmed before the search because the panel reads on
    // another connection.
    Transacao t(banco);
    // Each tenth order is stored as deleted: 45 of 450, leaving 405 to find, which takes pages of
    // 200, 200 and 5.
    for (int i = 0; i < 450; ++i)
        Insere({500000 + i, "LOTE", "", "", "", "TV", i % 10 == 0 ? -1 : 0});
    t.Confirma();
    // Shown, not just loaded, because the wheel steps below depend on the height of a laid-out
    // viewport.
    BuscaRapida* b = BuscaRapida::Exibe(sessao);
    Busca(BuscaRapida::Caixas::Nome, "LOTE");
    EXPECT_EQ(b->windowTitle(), "Busca rápida - 405 encontrados");
    ASSERT_GT(b->Grade->viewport()->height(), 0);
    ModeloBusca* m = b->Modelo;
    // The search alone must load one page, although the title already gives the full count.
    EXPECT_EQ(m->rowCount(), ModeloBusca::Pagina);
    while (m->canFetchMore({}))
        m->fetchMore({});
    ASSERT_EQ(m->rowCount(), 405);
    // With 405 rows, 405 distinct numbers mean that no order was repeated or skipped between
    // pages.
    QSet<qint64> vistos;
    for (int l = 0; l < m->rowCount(); ++l) {
        const qint64 cod = m->Linha(l)->CodOs.toLongLong();
        // The numbers start at 500000, so the deleted ones are those ending in 0.
        EXPECT_NE((cod - 500000) % 10, 0) << cod;
        vistos.insert(cod);
    }
    EXPECT_EQ(vistos.size(), 405);
    // The wheel pages by at least ten rows and stops at the first row.
    b->Grade->scrollTo(m->index(100, 0), QAbstractItemView::PositionAtTop);
    const int topo = b->Grade->rowAt(0);
    // Positive, so the wheel moves towards the first row.
    int volta = 120;
    b->fMouseWheel(volta);
    EXPECT_LE(b->Grade->rowAt(0), topo - 10);
    // Forty turns of at least ten rows go well past the top from around row 100, so the last ones
    // must stay at row 0.
    for (int i = 0; i < 40; ++i)
        b->fMouseWheel(volta);
    EXPECT_EQ(b->Grade->rowAt(0), 0);
}

} // namespace

} // namespace busca
