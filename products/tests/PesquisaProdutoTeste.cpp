// The product picker: each key's match rule (accents, apostrophes, typed
// wildcards, soft-deleted products), the grid's column layout, the caption
// and grid states, the visit window's one-off search, and routing to each
// receiver with which of them close the picker.

#include "BancoProdutos.h"
#include "platform/testes/Teclado.h"

#include "products/ComandosEstoque.h"
#include "shell/Acoes.h"
#include "products/PedidoMaterial.h"
#include "products/PesquisaProduto.h"
#include "products/PesquisaProdutoDados.h"
#include "products/Produto.h"
#include "shell/Avisos.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>
#include <QTest>
#include <set>
#include "products/EspacoNomes.h"

namespace products {

namespace {

using namespace PesquisaProdutoDados;

// Every test starts from the same seven products. 1001 fills the fields that a choice copies, and
// the others each carry a detail that one of the match rules turns on, so changing a row here can
// alter expected sets in several tests.
struct PesquisaProdutoTeste : BancoProdutos {
    // What InsereProduto returned for product 1001. Tests compare it with codPecAut and with the
    // register's linha, while the code "1001" is compared separately.
    qint64 fonte = 0;

    void SetUp() override
    {
        // The base goes first because the lines below already use the session and insert products.
        BancoProdutos::SetUp();
        RegistraComandosEstoque(sessao);
        fonte = InsereProduto(1001, QStringLiteral("FONTE ATX 500W"),
                              {{"CodOriginal", "ABC-1"},
                               {"Equivalente", "FONTE 450W"},
                               {"Armazenado", "A1"},
                               {"PrecoVenda", "1.234,50"},
                               {"PrecoCusto", "800,00"},
                               {"PrecoMinimo", "1.000,00"},
                               {"Revendedor", "DISTRIBUIDORA SUL"},
                               {"ValorDesconto", "5,00"},
                               {"Aliquota", "18"},
                               {"Categoria", "INFORMÁTICA"},
                               {"GrupoProduto", "FONTES"},
                               {"SubGrupoProduto", "ATX"},
                               {"Unidade", "PC"}});
        // Lower case with an accent on purpose: a search for "FUSÍVEL" must find this row as well
        // as 1003. The apostrophe in F'2A serves the search for "f'2".
        InsereProduto(1002, QStringLiteral("fusível 2A"), {{"CodOriginal", "F'2A"}});
        InsereProduto(1003, QStringLiteral("FUSÍVEL 5A"), {{"CodOriginal", "F5A"}});
        // The two texts share no word, so "d'água" can find the row only by description and
        // "mangueira" only by equivalent.
        InsereProduto(1004, QStringLiteral("CABO D'ÁGUA"), {{"Equivalente", "MANGUEIRA"}});
        // Holds the characters that SQL LIKE treats as wildcards. If a typed "%" worked as one,
        // the description search would return every product that isn't deleted instead of this
        // one.
        InsereProduto(1005, QStringLiteral("100% ALGODÃO"), {{"CodOriginal", "X_1"}});
        // A short code that contains "2" but not "100", which separates the two searches by
        // product code.
        InsereProduto(12, QStringLiteral("PLACA"), {{"CodOriginal", "345"}});
        // Shares "FUSÍVEL" and "F'2" with 1002, so it would appear in those results as soon as the
        // deleted filter was lost. Only the visit search is expected to list it.
        InsereProduto(2001, QStringLiteral("FUSÍVEL EXCLUÍDO"), {{"Excluidos", -1}, {"CodOriginal", "F'2B"}});
    }

    // With chave left at -1 no key is asked for, and the picker then starts with the product code
    // box showing.
    PesquisaProduto* Abre(DestinoProduto destino, int chave = -1)
    {
        return PesquisaProduto::Abre(sessao, {destino, chave, std::nullopt, std::nullopt});
    }

    // Types the text into the key's box and presses Enter.
    static void Busca(PesquisaProduto* p, int chave, const QString& texto)
    {
        // The key is clicked before typing because a change of key empties every box and shows
        // only its own. Typed first, the text would be lost.
        p->Option1[chave]->click();
        Digita(p->Text1[chave], texto);
        QTest::keyClick(p->Text1[chave], Qt::Key_Return);
    }

    // The result is a set, so tests don't depend on row order, and a code listed twice counts
    // once.
    static std::set<QString> Codigos(const PesquisaProduto* p)
    {
        std::set<QString> r;
        // The product code has no fixed column, so its place comes from the layout of the key
        // being shown: column 1 when searching by code, 3 by description or equivalent, 4 by
        // original code.
        const int coluna = Chaves().at(size_t(p->ChaveMostrada())).colunas[0];
        for (int i = 0; i < p->Modelo->rowCount(); ++i)
            r.insert(p->Modelo->Texto(i, coluna));
        return r;
    }

    // Chooses grid row <linha> with Enter.
    static void Escolhe(PesquisaProduto* p, int linha)
    {
        // The row has to be current before Enter is sent, since the key press itself carries no
        // row.
        p->Grade->setCurrentIndex(p->Modelo->index(linha, 1));
        QTest::keyClick(p->Grade, Qt::Key_Return);
    }

    // Finds a product's row when a search returns several and their order isn't assumed. Gives -1
    // if the code isn't listed.
    int Linha(const PesquisaProduto* p, const QString& codigo)
    {
        const int coluna = Chaves().at(size_t(p->ChaveMostrada())).colunas[0];
        for (int i = 0; i < p->Modelo->rowCount(); ++i)
            if (p->Modelo->Texto(i, coluna) == codigo)
                return i;
        return -1;
    }
};

// One search and the exact set of codes it must list. The text is UTF-8, so it goes through
// fromUtf8 before being typed.
struct CasoBusca {
    int chave;
    const char* texto;
    std::set<QString> codigos;
};

// The caption and the grid state are derived from the same expected set as the rows. "100" by code
// expects five codes, the caption "Busca produto - 5 encontrados" and an enabled grid; "EXCLUÍDO"
// expects none, a count of 0 and a disabled grid.
TEST_F(PesquisaProdutoTeste, CadaChaveContemOTextoSemOsExcluidos)
{
    const CasoBusca casos[] = {
        {Descricao, "FUSÍVEL", {"1002", "1003"}},     // accented capitals match a lower-case row
        {Descricao, "fusível", {"1002", "1003"}},
        {Descricao, "d'água", {"1004"}},              // an apostrophe is plain text
        {Descricao, "%", {"1005"}},                   // a typed % matches itself only
        {Descricao, "ALGOD", {"1005"}},               // anywhere in the field
        {Descricao, "EXCLUÍDO", {}},                  // soft-deleted: never listed
        {CodPeca, "2", {"1002", "12"}},               // the code contains 2 (2001 is deleted)
        {CodPeca, "100", {"1001", "1002", "1003", "1004", "1005"}},
        {CodOriginal, "f'2", {"1002"}},               // not F'2B: deleted
        {CodOriginal, "_", {"1005"}},                 // a typed _ is not a wildcard
        {CodOriginal, "34", {"12"}},
        {Equivalente, "450", {"1001"}},
        {Equivalente, "mangueira", {"1004"}},
    };
    // One picker serves all the cases, so each search must also replace the rows, caption and grid
    // state left by the one before.
    PesquisaProduto* p = Abre(DestinoProduto::Nenhum);
    for (const CasoBusca& c : casos) {
        Busca(p, c.chave, QString::fromUtf8(c.texto));
        std::set<QString> esperado(c.codigos);
        EXPECT_EQ(Codigos(p), esperado) << c.chave << " " << c.texto;
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Busca produto - %1 encontrados").arg(esperado.size()))
            << c.texto;
        EXPECT_EQ(p->Grade->isEnabled(), !esperado.empty()) << c.texto;
    }
}

// Searches for the same product by each of the four keys. The columns change places with the key,
// but the product handed to a receiver must not change.
TEST_F(PesquisaProdutoTeste, OCampoProcuradoFicaNaColunaUm)
{
    PesquisaProduto* p = Abre(DestinoProduto::Nenhum);
    struct Caso {
        int chave;
        const char* texto;
        const char* coluna1;
        QStringList cabecalhos; // columns 0..4
    };
    // Each text matches product 1001 alone, which the single-row check and the field values below
    // rely on. The header wording varies a little from key to key and is compared exactly.
    const Caso casos[] = {
        {CodPeca, "1001", "1001", {"Local", "Cod/Peça", "Descriçao", "Equivalente", "Cód/Original"}},
        {CodOriginal, "ABC", "ABC-1", {"Local", "Cód/Original", "Descrição", "Equivalente", "Cód/Peça"}},
        {Descricao, "FONTE", "FONTE ATX 500W", {"Local", "Descrição", "Equivalente", "Cód/Peça", "Cód/Original"}},
        {Equivalente, "450", "FONTE 450W", {"Local", "Equivalente", "Descrição", "Cód/Peça", "Cód/Original"}},
    };
    for (const Caso& c : casos) {
        Busca(p, c.chave, QString::fromUtf8(c.texto));
        // An assertion that stops the test, because everything after it reads row 0.
        ASSERT_EQ(p->Modelo->rowCount(), 1) << c.texto;
        EXPECT_EQ(p->Modelo->Texto(0, 1), QString::fromUtf8(c.coluna1));
        // Column 0 stays the same for every key and shows the product's Armazenado value.
        EXPECT_EQ(p->Modelo->Texto(0, Local), "A1");
        QStringList cabecalhos;
        for (int i = 0; i < 5; ++i)
            cabecalhos << p->Modelo->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(cabecalhos, c.cabecalhos) << c.texto;
        // The hidden columns carry the fields the receivers copy.
        for (int i = PrecoVenda; i < TotalColunas; ++i)
            EXPECT_TRUE(p->Grade->isColumnHidden(i)) << i;
        // Whatever the key, the chosen product is the same.
        const ProdutoEscolhido e = Escolhido(*p->Modelo, 0, c.chave);
        // Escolhido needs the key to know where to read. Over the four cases the code comes from
        // columns 1, 4, 3 and 3.
        EXPECT_EQ(e.codPeca, "1001");
        EXPECT_EQ(e.descricao, "FONTE ATX 500W");
        EXPECT_EQ(e.codPecAut, fonte);
        // Prices travel as text in the stored form, with a dot for thousands and a comma for
        // decimals, so the comparison is with strings and not numbers.
        EXPECT_EQ(e.precoVenda, "1.234,50");
        EXPECT_EQ(e.precoCusto, "800,00");
        EXPECT_EQ(e.precoMinimo, "1.000,00");
        EXPECT_EQ(e.revendedor, "DISTRIBUIDORA SUL");
        EXPECT_EQ(e.valorDesconto, "5,00");
        EXPECT_EQ(e.aliquota, "18");
        EXPECT_EQ(e.categoria, QStringLiteral("INFORMÁTICA"));
        EXPECT_EQ(e.grupoProduto, "FONTES");
        EXPECT_EQ(e.subGrupoProduto, "ATX");
        EXPECT_EQ(e.unidade, "PC");
        EXPECT_EQ(e.armazenado, "A1");
    }
}

TEST_F(PesquisaProdutoTeste, EstadosDaGradeELegenda)
{
    PesquisaProduto* p = Abre(DestinoProduto::Nenhum);
    // Before the first search the caption carries no count and the grid shows only its initial
    // header.
    EXPECT_EQ(p->windowTitle(), "Pesquisa produto");
    EXPECT_FALSE(p->Grade->isEnabled());
    EXPECT_EQ(p->Modelo->headerData(0, Qt::Horizontal).toString(), JanelaPesquisa::CabecalhoInicial());
    EXPECT_TRUE(p->Text1[PesquisaProdutoDados::CodPeca]->isVisibleTo(p));
    EXPECT_FALSE(p->Text1[PesquisaProdutoDados::Descricao]->isVisibleTo(p));

    Busca(p, Descricao, QStringLiteral("FUS"));
    EXPECT_TRUE(p->Grade->isEnabled());
    // 1002 and 1003 match; 2001 also contains "FUS" but is deleted.
    EXPECT_EQ(p->Modelo->rowCount(), 2);

    // Enter in an empty box: the grid is disabled, the rows and caption stay.
    p->Text1[Descricao]->clear();
    QTest::keyClick(p->Text1[Descricao], Qt::Key_Return);
    EXPECT_FALSE(p->Grade->isEnabled());
    EXPECT_EQ(p->Modelo->rowCount(), 2);
    EXPECT_EQ(p->windowTitle(), "Busca produto - 2 encontrados");

    // Another key empties every box, shows only its own, keeps the grid.
    p->Text1[Descricao]->setText("x");
    p->Option1[Equivalente]->click();
    for (QLineEdit* t : p->Text1)
        EXPECT_TRUE(t->text().isEmpty());
    EXPECT_TRUE(p->Text1[Equivalente]->isVisibleTo(p));
    EXPECT_FALSE(p->Text1[Descricao]->isVisibleTo(p));
    EXPECT_EQ(p->Modelo->rowCount(), 2);

    // Nothing found: the header alone, a disabled grid.
    Busca(p, Equivalente, QStringLiteral("NADA"));
    // Unlike Enter in an empty box, a search that finds nothing does remove the earlier rows and
    // resets the count in the caption.
    EXPECT_EQ(p->Modelo->rowCount(), 0);
    EXPECT_FALSE(p->Grade->isEnabled());
    EXPECT_EQ(p->windowTitle(), "Busca produto - 0 encontrados");
}

TEST_F(PesquisaProdutoTeste, MaiusculasComOInterruptorDaEmpresa)
{
    // With this switch on, the typed "fusível" stands in the box as "FUSÍVEL". The result is the
    // same two products, since matching ignores case.
    sessao.empresa.TipoLetra = true;
    PesquisaProduto* p = Abre(DestinoProduto::Nenhum);
    Busca(p, Descricao, QStringLiteral("fusível"));
    EXPECT_EQ(p->Text1[Descricao]->text(), QStringLiteral("FUSÍVEL"));
    EXPECT_EQ(Codigos(p), (std::set<QString>{"1002", "1003"}));
}

TEST_F(PesquisaProdutoTeste, BuscaDaVisitaListaTambemOsExcluidos)
{
    // The text travels with the action and the picker arrives already searched: no key is clicked
    // and no Enter is sent before the rows are checked.
    Acoes::Envia(Acoes::AbrePesquisaProdutoVisita, QStringLiteral("fusível"));
    PesquisaProduto* p = SeCarregada<PesquisaProduto>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Destino(), DestinoProduto::Visita);
    EXPECT_TRUE(p->Option1[Descricao]->isChecked());
    EXPECT_EQ(p->Text1[Descricao]->text(), QStringLiteral("fusível"));
    // 2001 is the difference from a typed search for the same word, which lists only 1002 and
    // 1003.
    EXPECT_EQ(Codigos(p), (std::set<QString>{"1002", "1003", "2001"}));
    EXPECT_EQ(p->Modelo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    EXPECT_TRUE(p->Grade->isEnabled());

    // A search typed afterwards is a normal one again.
    p->Text1[Descricao]->clear();
    Digita(p->Text1[Descricao], QStringLiteral("fusível"));
    QTest::keyClick(p->Text1[Descricao], Qt::Key_Return);
    EXPECT_EQ(Codigos(p), (std::set<QString>{"1002", "1003"}));
}

// --- routing ------------------------------------------------------------------

struct Recebidos {
    // One list per receiver, so a test can show both that a choice reached the right one and that
    // the others got nothing.
    QList<ProdutoEscolhido> tecnico, completa, visita;
    void Registra()
    {
        // The handlers keep a pointer to this object, so it must stay where it is, neither copied
        // nor moved, while choices are being sent.
        Acoes::Registra(Acoes::ProdutoParaOsTecnico, [this](const ProdutoEscolhido& p) { tecnico << p; });
        Acoes::Registra(Acoes::ProdutoParaOsCompleta, [this](const ProdutoEscolhido& p) { completa << p; });
        Acoes::Registra(Acoes::ProdutoParaVisita, [this](const ProdutoEscolhido& p) { visita << p; });
    }
};

TEST_F(PesquisaProdutoTeste, CadastroMostraOProdutoPelasChavesEFecha)
{
    // The menu route: no key or text is passed, so the test does its own search.
    ASSERT_TRUE(Acoes::Executa("AbrePesquisaProduto"));
    PesquisaProduto* p = SeCarregada<PesquisaProduto>();
    ASSERT_NE(p, nullptr);
    Busca(p, CodOriginal, QStringLiteral("ABC"));
    Escolhe(p, 0);
    Produto* produto = SeCarregada<Produto>();
    ASSERT_NE(produto, nullptr);
    ASSERT_TRUE(produto->RegistroMostrado().has_value());
    // The register must land on the very record that was chosen, so this compares the inserted
    // row's key and not its code.
    EXPECT_EQ(produto->RegistroMostrado()->linha, fonte);
    // LinhaGrade counts from 1: grid row 0 gives 1. It is read before Apaga(), after which the
    // picker is gone and p must not be used.
    EXPECT_EQ(p->LinhaGrade, 1);
    Apaga();
    EXPECT_FALSE(Carregada<PesquisaProduto>());
}

TEST_F(PesquisaProdutoTeste, PedidoMaterialRecebeCodigoEDescricaoEFecha)
{
    // Granted before the order window is created.
    sessao.Concede(Direito::PedidoLe);
    PedidoMaterial* pedido = Janela<PedidoMaterial>(sessao);
    pedido->Text1[PedidoMaterial::Caixas::Descricao]->setText(QStringLiteral("fus"));
    pedido->Text1[PedidoMaterial::Caixas::Quantidade]->setText(QStringLiteral("3"));
    pedido->Pesquisa();
    PesquisaProduto* p = SeCarregada<PesquisaProduto>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Option1[Descricao]->isChecked());
    EXPECT_EQ(p->Text1[Descricao]->text(), "fus");
    EXPECT_EQ(p->Modelo->rowCount(), 0); // the text is put, not searched
    // Enter alone, without Busca, because the text under test is the one the order window put
    // there.
    QTest::keyClick(p->Text1[Descricao], Qt::Key_Return);
    // "fus" finds both fuses, so the row is looked up by code.
    Escolhe(p, Linha(p, "1003"));
    EXPECT_EQ(pedido->Text1[PedidoMaterial::Caixas::Codigo]->text(), "1003");
    // The chosen product's full description replaces the "fus" that started the search.
    EXPECT_EQ(pedido->Text1[PedidoMaterial::Caixas::Descricao]->text(), QStringLiteral("FUSÍVEL 5A"));
    EXPECT_EQ(pedido->Text1[PedidoMaterial::Caixas::Quantidade]->text(), "3"); // the quantity stays
    Apaga();
    EXPECT_FALSE(Carregada<PesquisaProduto>());
}

TEST_F(PesquisaProdutoTeste, TecnicoECartaoRecebemCadaEscolhaEOSeletorFica)
{
    Recebidos r;
    r.Registra();
    ASSERT_TRUE(Acoes::Executa(Acoes::AbrePesquisaProdutoOs));
    PesquisaProduto* p = SeCarregada<PesquisaProduto>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Option1[Descricao]->isChecked());
    Busca(p, Descricao, QStringLiteral("FONTE"));
    Escolhe(p, 0);
    // The same row chosen again is delivered again; repeats are not merged on the way to the
    // technician.
    Escolhe(p, 0);
    ASSERT_EQ(r.tecnico.size(), 2);
    EXPECT_EQ(r.tecnico[0].codPeca, "1001");
    EXPECT_EQ(r.tecnico[0].precoVenda, "1.234,50");
    EXPECT_EQ(r.tecnico[0].revendedor, "DISTRIBUIDORA SUL");
    EXPECT_TRUE(r.completa.isEmpty());
    Apaga();
    EXPECT_TRUE(Carregada<PesquisaProduto>());

    // The card opens it next: its choices go to the card only.
    ASSERT_TRUE(Acoes::Executa(Acoes::AbrePesquisaProdutoCompleta));
    // The second request reuses the loaded window and changes only where its choices go.
    EXPECT_EQ(SeCarregada<PesquisaProduto>(), p);
    EXPECT_EQ(Codigos(p), std::set<QString>{"1001"}); // an open picker keeps its results
    Escolhe(p, 0);
    // Still the two from before, so the new choice did not also go to the technician.
    EXPECT_EQ(r.tecnico.size(), 2);
    ASSERT_EQ(r.completa.size(), 1);
    Apaga();
    EXPECT_TRUE(Carregada<PesquisaProduto>());
}

TEST_F(PesquisaProdutoTeste, VisitaRecebeEFecha)
{
    Recebidos r;
    r.Registra();
    Acoes::Envia(Acoes::AbrePesquisaProdutoVisita, QStringLiteral("CABO"));
    PesquisaProduto* p = SeCarregada<PesquisaProduto>();
    ASSERT_NE(p, nullptr);
    // Row 0 can be chosen straight away because the visit request has already run the search, and
    // "CABO" matches only 1004.
    Escolhe(p, 0);
    ASSERT_EQ(r.visita.size(), 1);
    EXPECT_EQ(r.visita[0].codPeca, "1004");
    EXPECT_EQ(r.visita[0].descricao, QStringLiteral("CABO D'ÁGUA"));
    Apaga();
    EXPECT_FALSE(Carregada<PesquisaProduto>());
}

// Here repeats are merged by the kit itself: choosing 1001 twice leaves one item whose quantity
// has risen to 2.
TEST_F(PesquisaProdutoTeste, KitRecebeCadaEscolhaEOSeletorFica)
{
    Produto* produto = Janela<Produto>(sessao);
    Janelas::Mostra(produto);
    produto->Incluir(); // a new product, whose kit takes the items
    ASSERT_TRUE(Acoes::Executa("AbrePesquisaProdutoKit"));
    PesquisaProduto* p = SeCarregada<PesquisaProduto>();
    ASSERT_NE(p, nullptr);
    Busca(p, CodPeca, QStringLiteral("1001"));
    Escolhe(p, 0);
    Escolhe(p, 0);
    ASSERT_EQ(produto->Kit().Tamanho(), 1);
    EXPECT_EQ(produto->Kit().Itens()[0].codPeca, "1001");
    // The quantity is text, and trimming keeps any padding around the number out of the
    // comparison.
    EXPECT_EQ(produto->Kit().Itens()[0].quantidade.trimmed(), "2");
    // The list shows the stored price and the row's total in the money format.
    ASSERT_EQ(produto->Lprod->topLevelItemCount(), 1);
    EXPECT_EQ(produto->Lprod->topLevelItem(0)->text(3), "1.234,50");
    // Two units at 1.234,50 make 2.469,00.
    EXPECT_EQ(produto->Lprod->topLevelItem(0)->text(4), "2.469,00");
    Apaga();
    EXPECT_TRUE(Carregada<PesquisaProduto>());
}

TEST_F(PesquisaProdutoTeste, SemDestinoNadaAconteceEOUltimoPedidoDecide)
{
    Recebidos r;
    r.Registra();
    PesquisaProduto* p = Abre(DestinoProduto::Nenhum);
    Busca(p, Descricao, QStringLiteral("FUS"));
    Escolhe(p, 1);
    // The chosen row is recorded even when there is no receiver: grid row 1 gives 2.
    EXPECT_EQ(p->LinhaGrade, 2);
    Apaga();
    EXPECT_TRUE(Carregada<PesquisaProduto>());

    // Left open by the technician, then opened from the menu: the next
    // choice goes to the product register and closes the picker.
    Abre(DestinoProduto::OsTecnico);
    // The later request overrides the technician's, both in who receives the choice and in whether
    // the picker then closes.
    ASSERT_TRUE(Acoes::Executa("AbrePesquisaProduto"));
    // A typed letter chooses nothing; Enter then does.
    QTest::keyClick(p->Grade, Qt::Key_A);
    EXPECT_TRUE(r.tecnico.isEmpty());
    EXPECT_FALSE(Carregada<Produto>());
    Escolhe(p, 0);
    EXPECT_TRUE(r.tecnico.isEmpty());
    ASSERT_NE(SeCarregada<Produto>(), nullptr);
    Apaga();
    EXPECT_FALSE(Carregada<PesquisaProduto>());
}

// The height is settled when the window loads and not at each request. A picker loaded for the
// technician stays short when the menu asks for it again, and only a fresh load from the menu
// gives the taller one.
TEST_F(PesquisaProdutoTeste, OTecnicoAbreAJanelaCurtaDecididaNaCarga)
{
    ASSERT_TRUE(Acoes::Executa(Acoes::AbrePesquisaProdutoOs));
    PesquisaProduto* p = SeCarregada<PesquisaProduto>();
    const int curta = p->height();
    ASSERT_TRUE(Acoes::Executa("AbrePesquisaProduto"));
    EXPECT_EQ(p->height(), curta);
    p->close();
    // The short picker must be really gone here, or the next request would find it still loaded
    // and keep its height.
    Apaga();

    ASSERT_TRUE(Acoes::Executa("AbrePesquisaProduto"));
    // Fetched again because the earlier pointer belonged to the window just closed.
    p = SeCarregada<PesquisaProduto>();
    EXPECT_GT(p->height(), curta);
    p->close();
}

TEST_F(PesquisaProdutoTeste, SemDireitoOMenuNaoAbre)
{
    // Passing false takes the right away.
    sessao.Concede(Direito::ProdutoLe, false);
    // The action still counts as executed. The refusal shows only in its effect: the Negado window
    // is loaded and the picker is not.
    ASSERT_TRUE(Acoes::Executa("AbrePesquisaProduto"));
    EXPECT_FALSE(Carregada<PesquisaProduto>());
    EXPECT_TRUE(Carregada<Negado>());
}

} // namespace

} // namespace products
