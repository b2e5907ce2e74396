// The stock list: show-all and the seven database searches (order, soft-
// deleted products, typed wildcards and apostrophes), row colours by stock
// state, the three in-list filters, the find in the list, and the windows it
// opens.

#include "BancoProdutos.h"
#include "platform/testes/Teclado.h"

#include "products/AlteraPreco.h"
#include "products/ComandosEstoque.h"
#include "products/Estoque.h"
#include "products/EstoqueDados.h"
#include "products/Produto.h"
#include "products/SaidaProduto.h"
#include "shell/Avisos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include "products/EspacoNomes.h"

namespace products {

namespace {

using namespace EstoqueDados;

// The expected backgrounds are compared as whole QColor values, so another shade of the same
// colour fails.
const QColor Vermelho(255, 128, 128);
const QColor Verde(0, 255, 0);
const QColor Amarelo(255, 255, 0);

// The fixture's products are inserted as 30, 10, 20, 40, 50, 5 and 60, so a list sorted by code
// and one sorted by rowid can't be confused. Each product has at least one trait that a search,
// colour or filter case depends on; changing a value here changes the expected lists in the tests
// below.
struct EstoqueTeste : BancoProdutos {
    QHash<QString, qint64> linhas; // code -> rowid

    void SetUp() override
    {
        // The rows below go in through the base fixture's InsereProduto, so the base is set up
        // first.
        BancoProdutos::SetUp();
        // Inserted out of code order: show-all orders by code, searches by
        // the automatic code.
        Produto_(30, "GAMA", "10", "2", {{"Revendedor", "D'ÁVILA PEÇAS"}, {"NotaFiscal", "NF-77"}});
        // This is the only product with a module and a cost. Its stock and minimum are both zero,
        // which must count as without stock rather than as equal to the minimum.
        Produto_(10, "ALFA", "0", "0", {{"PrecoCusto", "1.234,50"}, {"Modulo", "M1"}});
        // The percent sign is part of the stored text, and the stock equals the minimum, which is
        // the edge of the low state.
        Produto_(20, "BETA", "5", "5", {{"Fabricante", "PHILCO"}, {"Equivalente", "100% COBRE"}});
        // A stock below zero comes only from an older shop's rows (a save
        // that leaves one is refused).
        ComoCarga([this] { Produto_(40, "  DELTA", "-1", "3", {}); });
        // The decimal comma matters: 2,5 against a minimum of 2 is above it only when the fraction
        // is read. The lower-case maker pairs with PHILCO, so one search has to find both
        // spellings.
        Produto_(50, "ÉPSILON", "2,5", "2", {{"Fabricante", "philips"}});
        Produto_(5, "FI", "", "", {});
        // The description begins with ALFA, so a search for "alf" would return this product too if
        // the soft-delete mark were not respected.
        Produto_(60, "ALFA EXCLUÍDO 0", "1", "0", {{"Excluidos", -1}});
    }

    // The hash is taken by value because the two stock fields are added to it here. A value given
    // under either of those names in extras is replaced by the argument.
    void Produto_(qint64 codigo, const char* descricao, const char* estoque, const char* minimo,
                  QHash<QString, QVariant> extras)
    {
        extras.insert("QuantidadeEstoque", QString::fromUtf8(estoque));
        extras.insert("QuantidadeMinima", QString::fromUtf8(minimo));
        // The key is the code as text, the form in which the tests name products, while the value
        // is the rowid used to compare records exactly.
        linhas.insert(QString::number(codigo), InsereProduto(codigo, QString::fromUtf8(descricao), extras));
    }

    // The window opens with an empty list; a test has to call MostrarTudo or run a search before
    // there are rows to look at.
    Estoque* Abre()
    {
        Estoque* e = Janela<Estoque>(sessao);
        Janelas::Mostra(e);
        return e;
    }

    // Codes are collected in display order, so one comparison checks both which products are shown
    // and how they are sorted.
    static QStringList Codigos(const Estoque* e)
    {
        QStringList r;
        for (int i = 0; i < e->Modelo->rowCount(); ++i)
            r << e->Modelo->Texto(i, CodPeca);
        return r;
    }

    // Finds the row by its code and reads the background of column 5, which stands for the row.
    static QColor CorDe(const Estoque* e, const QString& codigo)
    {
        for (int i = 0; i < e->Modelo->rowCount(); ++i)
            if (e->Modelo->Texto(i, CodPeca) == codigo)
                return e->Modelo->data(e->Modelo->index(i, 5), Qt::BackgroundRole).value<QColor>();
        // An invalid colour equals none of the three expected ones, so a product missing from the
        // list fails the colour check instead of passing unseen.
        return {};
    }

    // Searches the way a user does: choose the type, type the text, press Return. The box is
    // cleared first so that text from an earlier search is not mixed in, and an empty text amounts
    // to pressing Return in an empty box.
    static void Pesquisa(Estoque* e, const QString& tipo, const QString& texto)
    {
        e->CBusca->setCurrentText(tipo);
        e->TxtBusca->clear();
        Digita(e->TxtBusca, texto);
        QTest::keyClick(e->TxtBusca, Qt::Key_Return);
    }
};

TEST_F(EstoqueTeste, MostraTudoPorCodigoComAsCoresDoEstoque)
{
    Estoque* e = Abre();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Estoque geral de produtos"));
    EXPECT_EQ(e->Modelo->rowCount(), 0);
    e->MostrarTudo();
    // The order is numeric: as texts, "10" would come before "5". Product 60 is soft-deleted and
    // absent.
    EXPECT_EQ(Codigos(e), (QStringList{"5", "10", "20", "30", "40", "50"}));
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Produtos cadastrado 6 registros encontrados.."));
    // Every column of a row carries the row's state.
    const struct {
        const char* codigo;
        QColor cor;
    } casos[] = {
        {"10", Vermelho}, // 0 in stock, minimum 0
        {"20", Amarelo},  // equal to the minimum: low
        {"30", Verde},
        {"40", Vermelho}, // negative stock
        {"50", Verde},    // 2,5 above 2
        {"5", Vermelho},  // empty stock counts as none
    };
    for (const auto& c : casos)
        EXPECT_EQ(CorDe(e, c.codigo), c.cor) << c.codigo;
    EXPECT_EQ(e->Modelo->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cod/Peça"));
    EXPECT_EQ(e->Modelo->headerData(21, Qt::Horizontal).toString(), QStringLiteral("Observação"));
    EXPECT_EQ(e->Modelo->Texto(1, PrecoCusto), "1.234,50");
    // Row 1 is code 10, because code 5 sorts before it. The rowid is read through the model even
    // though its grid column is hidden.
    EXPECT_EQ(e->Modelo->CodPecAut(1), linhas["10"]);
    EXPECT_TRUE(e->Grade->isColumnHidden(CodPecAut));
}

TEST_F(EstoqueTeste, BuscaComecaPeloTextoEOrdenaPeloCodigoAutomatico)
{
    Estoque* e = Abre();
    struct Caso {
        const char* tipo;
        const char* texto;
        QStringList codigos;
    };
    // The cases share one window, and each search replaces the list before it. As a pattern, "1_0"
    // would match the "100% COBRE" of product 20, so its empty result shows that the underscore is
    // taken literally. The apostrophe in "d'ávila" must reach the query without ending a quoted
    // text.
    const Caso casos[] = {
        {"Busca por descrição", "alf", {"10"}},  // not the soft-deleted one, whatever digits follow
        {"Busca por descrição", "épsilon", {"50"}},
        {"Busca por descrição", "LFA", {}},      // begins with, not contains
        {"Busca por código", "", {"30", "10", "20", "40", "50", "5"}}, // empty: every product, by rowid
        {"Busca por código", "1", {"10"}},
        {"Busca por fornecedor", "d'ávila", {"30"}},
        {"Busca por nota fiscal", "NF-", {"30"}},
        {"Busca por equivalente", "100%", {"20"}},
        {"Busca por equivalente", "1_0", {}},   // a typed _ matches itself only
        {"Busca por marca/fabricante", "PHIL", {"20", "50"}},
        {"Busca por módulo", "M", {"10"}},
    };
    for (const Caso& c : casos) {
        Pesquisa(e, QString::fromUtf8(c.tipo), QString::fromUtf8(c.texto));
        EXPECT_EQ(Codigos(e), c.codigos) << c.tipo << " " << c.texto;
        EXPECT_EQ(e->windowTitle(),
                  QStringLiteral("Produtos cadastrado %1 registros encontrados..").arg(c.codigos.size()));
    }
}

TEST_F(EstoqueTeste, BuscaPorFabricanteEntreMuitasMarcas)
{
    Produto_(71, "M1", "1", "0", {{"Fabricante", "VISTEC"}});
    Produto_(72, "M2", "1", "0", {{"Fabricante", "Visão Digital"}});
    Produto_(73, "M3", "1", "0", {{"Fabricante", "TELEVIS"}});
    Produto_(74, "M4", "1", "0", {{"Fabricante", "VISTA"}, {"Excluidos", -1}});
    Produto_(75, "M5", "1", "0", {});
    Produto_(76, "M6", "1", "0", {{"Fabricante", "V_SOM"}});
    Produto_(77, "M7", "1", "0", {{"Fabricante", "100% NACIONAL"}});
    // Product 75 gets an empty maker, while 30, 10, 40 and 5 were inserted with no maker given.
    // The empty search at the end of the cases must return both kinds.
    banco.Altera("UPDATE Produto SET Fabricante = '' WHERE CodPeca = '75'");
    Estoque* e = Abre();
    struct Caso {
        const char* texto;
        QStringList codigos;
    };
    // As a pattern, "v_s" would also take VISTEC and "Visão Digital"; only V_SOM holds a real
    // underscore there. Likewise "lco" occurs inside PHILCO but does not begin it.
    const Caso casos[] = {
        {"vis", {"71", "72"}},  // not the deleted VISTA, nor TELEVIS
        {"VISÃO", {"72"}},
        {"visao", {}},          // accents are letters of their own
        {"ph", {"20", "50"}},
        {"lco", {}},
        {"v_s", {"76"}},        // a typed _ matches itself only
        {"100%", {"77"}},
        {"1", {"77"}},
        {"z", {}},
        {"", {"30", "10", "20", "40", "50", "5", "71", "72", "73", "75", "76", "77"}}, // makers absent or empty too
    };
    for (const Caso& c : casos) {
        Pesquisa(e, QStringLiteral("Busca por marca/fabricante"), QString::fromUtf8(c.texto));
        EXPECT_EQ(Codigos(e), c.codigos) << c.texto;
        EXPECT_EQ(e->windowTitle(),
                  QStringLiteral("Produtos cadastrado %1 registros encontrados..").arg(c.codigos.size()))
            << c.texto;
    }
}

TEST_F(EstoqueTeste, FiltrosNaListaMostrada)
{
    Estoque* e = Abre();
    struct Caso {
        void (Estoque::*botao)();
        const char* nome;
        QStringList ficam;
        QColor cor;
    };
    // The colour follows the filter and not only the product's state: 5, 10 and 40 are red under
    // show-all and under the zero filter, but yellow under the low filter.
    const Caso casos[] = {
        {&Estoque::EstoqueZerado, "zerado", {"5", "10", "40"}, Vermelho},
        {&Estoque::EstoqueBaixo, "baixo", {"5", "10", "20", "40"}, Amarelo}, // without stock counts as low, coloured yellow
        {&Estoque::EstoqueAcima, "acima", {"30", "50"}, Verde},
    };
    for (const Caso& c : casos) {
        // The full list is loaded again for each case, because a filter works on the rows left by
        // the previous one.
        e->MostrarTudo();
        (e->*c.botao)();
        EXPECT_EQ(Codigos(e), c.ficam) << c.nome;
        for (const QString& codigo : c.ficam)
            EXPECT_EQ(CorDe(e, codigo), c.cor) << c.nome << " " << codigo.toStdString();
        EXPECT_EQ(e->windowTitle(),
                  QStringLiteral("Produtos cadastrado %1 registros encontrados..").arg(c.ficam.size()));
    }
    // A filter narrows the list shown, filtered or not; none kept: empty.
    e->MostrarTudo();
    // The low filter leaves 5, 10, 20 and 40; the zero filter then drops 20, which has 5 in stock.
    e->EstoqueBaixo();
    e->EstoqueZerado();
    EXPECT_EQ(Codigos(e), (QStringList{"5", "10", "40"}));
    e->EstoqueAcima();
    EXPECT_TRUE(Codigos(e).isEmpty());
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Produtos cadastrado 0 registros encontrados.."));
    // A search result filters too.
    Pesquisa(e, QStringLiteral("Busca por marca/fabricante"), QStringLiteral("PHIL"));
    // The search leaves 20 and 50. Product 20 is equal to its minimum, so only 50, with 2,5
    // against 2, is above.
    e->EstoqueAcima();
    EXPECT_EQ(Codigos(e), (QStringList{"50"}));
}

TEST_F(EstoqueTeste, LocalizarNaListaNaoConsultaOBanco)
{
    Estoque* e = Abre();
    e->MostrarTudo();
    e->OptPesquisa[Estoque::Modos::Localizar]->setChecked(true);
    // The expected numbers are zero-based rows of the show-all order 5, 10, 20, 30, 40, 50: GAMA
    // is code 30 in row 3 and DELTA is code 40 in row 4. A text made only of blanks finds nothing,
    // although the DELTA cell begins with blanks.
    const struct {
        const char* tipo;
        const char* texto;
        int linha; // -1: not found
    } casos[] = {
        {"Busca por descrição", "gam", 3},
        {"Busca por descrição", "delta", 4}, // the cell's leading blanks do not count
        {"Busca por descrição", "AMA", -1},
        {"Busca por descrição", "   ", -1},
        {"Busca por fornecedor", "D'Á", 3},
        {"Busca por código", "4", 4},
    };
    // Rows written by another program (no folded copy of the description)
    // and rows with it find the same.
    for (bool copia : {false, true}) {
        // The first pass runs before the folded copy is filled here, the second after it, and both
        // must give the same row numbers.
        if (copia)
            banco.Altera(QStringLiteral("UPDATE Produto SET DescricaoBusca = dobra(Descricao)"));
        // TipoBusca turns the caption into an index of TiposBusca, whose entry names the grid
        // column that Localiza looks through.
        for (const auto& c : casos)
            EXPECT_EQ(e->Modelo->Localiza(TiposBusca().at(size_t(TipoBusca(QString::fromUtf8(c.tipo)))).colunaGrade,
                                          QString::fromUtf8(c.texto)),
                      c.linha)
                << c.texto << (copia ? " (copy)" : "");
    }
    // The window's search in list mode keeps the list.
    Pesquisa(e, QStringLiteral("Busca por descrição"), QStringLiteral("gam"));
    EXPECT_EQ(Codigos(e).size(), 6);
    // A product added meanwhile is not in the list: list mode reads no table.
    InsereProduto(70, QStringLiteral("GAMA NOVA"));
    // Only the new product begins with "GAMA N", so a search that went to the table would leave
    // one row instead of six.
    Pesquisa(e, QStringLiteral("Busca por descrição"), QStringLiteral("GAMA N"));
    EXPECT_EQ(Codigos(e).size(), 6);
}

TEST_F(EstoqueTeste, AbreOProdutoDaLinhaPelasChaves)
{
    Estoque* e = Abre();
    e->MostrarTudo();
    e->Grade->setCurrentIndex(e->Modelo->index(3, 2)); // code 30
    QTest::keyClick(e->Grade, Qt::Key_X);
    Produto* p = SeCarregada<Produto>();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->RegistroMostrado().has_value());
    // The comparison uses the rowid, so the window must have opened that very record and not just
    // one with a similar code.
    EXPECT_EQ(p->RegistroMostrado()->linha, linhas["30"]);
    EXPECT_EQ(e->LinhaGrade, 4);
}

TEST_F(EstoqueTeste, NovoProdutoPedeODireitoDeAlterar)
{
    // The right is withdrawn before the window opens and the window still opens; it is Incluir
    // that checks it. The same window obeys the later grant without being opened again.
    sessao.Concede(Direito::ProdutoAl, false);
    Estoque* e = Abre();
    e->Incluir();
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_FALSE(Carregada<Produto>());
    sessao.Concede(Direito::ProdutoAl);
    e->Incluir();
    ASSERT_TRUE(Carregada<Produto>());
    EXPECT_EQ(SeCarregada<Produto>()->NovoProduto, 1);
}

TEST_F(EstoqueTeste, ReajusteEsvaziaAListaESaidaAbre)
{
    Estoque* e = Abre();
    e->MostrarTudo();
    e->ReajustePreco();
    EXPECT_EQ(e->Modelo->rowCount(), 0);
    // The captions go together with the rows, so the emptied grid has no header text either.
    EXPECT_EQ(e->Modelo->headerData(0, Qt::Horizontal).toString(), QString());
    EXPECT_TRUE(Carregada<AlteraPreco>());
    e->SaidaDeProduto();
    EXPECT_TRUE(Carregada<SaidaProduto>());
    e->Fechar();
    Apaga();
    EXPECT_FALSE(Carregada<Estoque>());
}

TEST_F(EstoqueTeste, ComandosPedemLeituraDeProduto)
{
    RegistraComandosEstoque(sessao);
    sessao.Concede(Direito::ProdutoLe, false);
    // Executa succeeds even without the right, so the refusal shows only in the windows not being
    // loaded. The commands were registered before the right was withdrawn, so they check it each
    // time they run.
    ASSERT_TRUE(Acoes::Executa("AbreEstoque"));
    ASSERT_TRUE(Acoes::Executa("AbreAlteraPreco"));
    EXPECT_FALSE(Carregada<Estoque>());
    EXPECT_FALSE(Carregada<AlteraPreco>());
    sessao.Concede(Direito::ProdutoLe);
    ASSERT_TRUE(Acoes::Executa("AbreEstoque"));
    ASSERT_TRUE(Acoes::Executa("AbreAlteraPreco"));
    EXPECT_TRUE(Carregada<Estoque>());
    EXPECT_TRUE(Carregada<AlteraPreco>());
}

// Having no stock is decided before being low: "0" against "0" is equal to the minimum but still
// without stock. An empty or unreadable stock counts as none, an empty minimum leaves 0,5 above
// it, and "1.000" is one thousand, above 999,5.
TEST(EstoqueDados, EstadoDoEstoque)
{
    const struct {
        const char* estoque;
        const char* minimo;
        EstadoEstoque estado;
    } casos[] = {
        {"0", "0", EstadoEstoque::SemEstoque}, {"-2", "0", EstadoEstoque::SemEstoque},
        {"", "5", EstadoEstoque::SemEstoque},  {"x", "1", EstadoEstoque::SemEstoque},
        {"5", "5", EstadoEstoque::Baixo},      {"1", "2", EstadoEstoque::Baixo},
        {"0,5", "", EstadoEstoque::Acima},     {"1.000", "999,5", EstadoEstoque::Acima},
        {"2,51", "2,5", EstadoEstoque::Acima},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Estado(LeQuantidade(QString::fromUtf8(c.estoque)), LeQuantidade(QString::fromUtf8(c.minimo))),
                  c.estado)
            << c.estoque << " " << c.minimo;
}

} // namespace

} // namespace products
