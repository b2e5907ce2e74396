/*
 * Runs ProdutoDados straight against a test database, with no window involved. Each test fills an
 * EntradaProduto and hands it to MontaValores, which turns typed text into column values, or to
 * Grava, which writes the product row and its kit rows together; the result is then read back from
 * the tables. Kit rows are tied to a product by its code, not by its rowid, so tests that change,
 * repeat or delete a code also look at KitVenda. The lookups by key and the two kinds of delete
 * are called on rows inserted directly.
 */
#include "BancoProdutos.h"
#include "nucleo/Dialeto.h"

#include "products/ProdutoDados.h"
#include "products/RegrasPreco.h"
#include "products/EspacoNomes.h"

namespace products {

namespace {

class ProdutoDadosTeste : public BancoProdutos {
protected:
    // Uses the fixture's own connection, so a test can break or query the same database session
    // that the save runs in.
    std::unique_ptr<ProdutoDados> dados;

    void SetUp() override
    {
        // The base goes first because the data object is built on banco, which belongs to it.
        BancoProdutos::SetUp();
        dados = std::make_unique<ProdutoDados>(banco);
    }

    // Fills just two boxes. The others are missing from textos, so a save of this entry falls back
    // on the default of each column.
    static EntradaProduto Entrada(const QString& codigo, const QString& descricao = QStringLiteral("Resistor"))
    {
        EntradaProduto e;
        e.textos.insert("CodPeca", codigo);
        e.textos.insert("Descricao", descricao);
        return e;
    }

    QList<ItemKit> Kit(qint64 codigo) { return dados->LeKit(codigo); }
    // A kit row's price, as a stored text reads.
    static Centavos Preco(const char* texto) { return RegrasPreco::PrecoGravado(QString::fromUtf8(texto)); }
};

TEST_F(ProdutoDadosTeste, CaixasVaziasGravamOsPadroes)
{
    // Thirteen typed digits come out as the number 123, and the bar code, which was not given,
    // takes the same number.
    const auto v = ProdutoDados::MontaValores(Entrada("0000000000123", ""));
    const QHash<QString, QVariant> esperado = {
        {"CodPeca", 123},          {"CodEAN13", 123},        {"CodDUN14", ""},        {"Descricao", ""},
        {"Equivalente", ""},       {"Armazenado", ""},       {"QuantidadeEstoque", "0"}, {"QuantidadeMinima", "0"},
        {"QuantidadeEmbalagem", "1"}, {"Fabricante", ""},    {"Revendedor", ""},      {"NotaFiscal", ""},
        {"DataCompra", ""},        {"PrecoCusto", "0,00"},   {"PrecoVenda", "0,00"},  {"PorcentagemLucro", "0,00"},
        {"Observacao", ""},        {"Categoria", ""},        {"Aliquota", ""},        {"PrecoMinimo", "0,00"},
        {"LucroMinimo", "0,00"},   {"ValorComissao", "0"},   {"ArmazenadoEstoque", ""}, {"CodNCM", ""},
        {"GrupoProduto", ""},      {"SubGrupoProduto", ""},  {"DescricaoAliquota", ""}, {"Unidade", "UN"},
        {"FotoImagem", ""},        {"AtivaComissao", 0},     {"KitProduto", 0},
    };
    // Needed besides the loop: a missing key reads as empty text, which would equal the many empty
    // defaults below and hide a dropped column.
    ASSERT_EQ(v.size(), esperado.size());
    for (auto it = esperado.begin(); it != esperado.end(); ++it)
        EXPECT_EQ(v.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    // A new stored column has to be added to ColunasGravadas, to MontaValores and to the table
    // above, or the counts part.
    EXPECT_EQ(ProdutoDados::ColunasGravadas().size(), esperado.size());
}

TEST_F(ProdutoDadosTeste, FormasGravadas)
{
    // The rate is kept without its comma: "18,50" loses the trailing zero and becomes "185",
    // "18,00" becomes "18", and a zero rate is stored as empty text. Money gets thousands dots and
    // two decimals, so "1234,5" becomes "1.234,50".
    struct {
        const char* coluna;
        const char* caixa;
        const char* gravado;
    } casos[] = {
        {"PrecoCusto", "1234,5", "1.234,50"}, {"PrecoVenda", "15", "15,00"},   {"PrecoMinimo", "1.000", "1.000,00"},
        {"Aliquota", "18,5", "185"},          {"Aliquota", "0", ""},           {"Aliquota", "18", "18"},
        {"Aliquota", "18,00", "18"},          {"Aliquota", "018", "18"},       {"Aliquota", "18,50", "185"},
        {"PorcentagemLucro", "50,00%", "50,00%"}, {"ValorComissao", "500,00%", "500,00%"},
        {"QuantidadeEstoque", "2,5", "2,5"},  {"DataCompra", "31/12/2026", "31/12/2026"},
        {"CodEAN13", "7891234567895", "7891234567895"},
    };
    for (const auto& c : casos) {
        EntradaProduto e = Entrada("7");
        e.textos.insert(c.coluna, c.caixa);
        EXPECT_EQ(ProdutoDados::MontaValores(e).value(c.coluna).toString(), c.gravado) << c.coluna << " " << c.caixa;
    }
    EntradaProduto e = Entrada("7");
    e.ativaComissao = true;
    // One row in the kit is enough to set KitProduto; no separate flag is filled in. Both flags
    // are stored as -1 when true.
    e.kit = {{"1", "A", " 1", Preco("1,00"), Preco("1,00"), ""}};
    const auto v = ProdutoDados::MontaValores(e);
    EXPECT_EQ(v.value("AtivaComissao").toInt(), -1);
    EXPECT_EQ(v.value("KitProduto").toInt(), -1);
}

TEST_F(ProdutoDadosTeste, ValoresQueNaoSaoNumerosSaoRecusados)
{
    // The nineteen-digit code would still fit a 64-bit integer, so its refusal comes from a limit
    // on the code and not from an overflow. A percent sign is refused in a price although the
    // margin column accepts one.
    struct {
        const char* coluna;
        const char* caixa;
    } casos[] = {{"CodPeca", "12A"},   {"CodPeca", ""},       {"CodPeca", "1234567890123456789"},
                 {"CodEAN13", "78-9"}, {"PrecoCusto", "abc"}, {"PrecoVenda", "1,2,3"}, {"PrecoMinimo", "10%"}};
    for (const auto& c : casos) {
        EntradaProduto e = Entrada("7");
        e.textos.insert(c.coluna, c.caixa);
        try {
            ProdutoDados::MontaValores(e);
            ADD_FAILURE() << c.coluna << " " << c.caixa;
        } catch (const ErroBanco& erro) {
            EXPECT_EQ(erro.Numero(), 13);
        }
    }
    // The refusal quotes at most 40 characters of what was typed.
    {
        EntradaProduto e = Entrada("7");
        e.textos.insert("PrecoVenda", QString(10000, 'x'));
        try {
            ProdutoDados::MontaValores(e);
            ADD_FAILURE() << "sem recusa";
        } catch (const ErroBanco& erro) {
            // The cut is marked by a single ellipsis character inside the closing quote, so a
            // shorter text would be quoted without it.
            EXPECT_EQ(erro.Texto(), "Tipos incompatíveis (PrecoVenda: \"" + QString(40, 'x') + QChar(0x2026) + "\")");
        }
    }
    // Nothing was written by a refused save.
    EntradaProduto e = Entrada("8");
    e.textos.insert("PrecoCusto", "dez");
    EXPECT_THROW(dados->Grava(e, std::nullopt), ErroBanco);
    EXPECT_EQ(Conta("Produto"), 0);
}

TEST_F(ProdutoDadosTeste, ProximoCodigoPeloMaiorNumero)
{
    EXPECT_EQ(dados->ProximoCodigoProduto(), 1);
    InsereProduto(123, "A");
    EXPECT_EQ(dados->ProximoCodigoProduto(), 124);
    // A soft-deleted product still holds its code: 500 moves the proposal to 501 instead of
    // leaving it at 124.
    InsereProduto(500, "excluído", {{"Excluidos", -1}});
    EXPECT_EQ(dados->ProximoCodigoProduto(), 501);
    // A longer code counts whole.
    InsereProduto(9876543210123LL, "longo");
    EXPECT_EQ(dados->ProximoCodigoProduto(), 9876543210124LL);
    // The proposal reads without holding the database.
    EXPECT_NO_THROW(dados->Grava(Entrada("9876543210124"), std::nullopt));
}

TEST_F(ProdutoDadosTeste, CodigoDeOutroProdutoRecusado)
{
    const qint64 ativo = InsereProduto(10, "Ativo");
    InsereProduto(20, "Excluído", {{"Excluidos", -1}});
    InsereKit(10, "99", "1", "1,00");

    // Codes are compared as numbers, so "0010" collides with 10, and 20 counts as taken although
    // its product is soft-deleted.
    for (const char* codigo : {"10", "20", "0010"}) {
        EntradaProduto e = Entrada(codigo, "Novo");
        // The refused entry brings a kit of its own. If kit rows were replaced before the code
        // check, product 10 would lose its row here.
        e.kit = {{"5", "X", " 1", Preco("2,00"), Preco("2,00"), ""}};
        EXPECT_THROW(dados->Grava(e, std::nullopt), ErroCodigoEmUso) << codigo;
    }
    EXPECT_EQ(Conta("Produto"), 2);
    EXPECT_EQ(Kit(10).size(), 1); // the other product's kit untouched

    // Changing a product's code to one in use is refused too; keeping its own is fine.
    EXPECT_THROW(dados->Grava(Entrada("20", "Ativo"), ativo), ErroCodigoEmUso);
    EntradaProduto mesmo = Entrada("10", "Ativo renomeado");
    // Grava replaces the whole kit, so an entry for an existing product must carry the current
    // rows; left empty, it would erase them.
    mesmo.kit = dados->LeKit(10);
    // An update returns the rowid it was given, an insert the new one, so callers can use the
    // result in both cases.
    EXPECT_EQ(dados->Grava(mesmo, ativo), ativo);
    EXPECT_EQ(Coluna(ativo, "Descricao").toString(), "Ativo renomeado");
}

TEST_F(ProdutoDadosTeste, EstoqueSoGravadoQuandoAlterado)
{
    const qint64 linha = InsereProduto(1, "Fonte", {{"QuantidadeEstoque", "5"}});
    const auto mostrado = dados->Le(linha);
    ASSERT_TRUE(mostrado);

    // Another workstation sells two meanwhile.
    Banco outro;
    // A second connection to the same file, so the sale is committed outside the connection that
    // dados uses.
    ASSERT_TRUE(outro.Abre(pasta.Caminho()));
    outro.Altera("UPDATE Produto SET QuantidadeEstoque = '3' WHERE CodPeca = 1");

    EntradaProduto e = Entrada("1", "Fonte 12V");
    e.textos.insert("QuantidadeEstoque", mostrado->Texto("QuantidadeEstoque")); // the box still shows 5
    // With the flag off the stale 5 in the box is ignored and the 3 left by the sale stays, while
    // the description is still written.
    e.gravaEstoque = false;
    dados->Grava(e, linha);
    EXPECT_EQ(Coluna(linha, "QuantidadeEstoque").toString(), "3");
    EXPECT_EQ(Coluna(linha, "Descricao").toString(), "Fonte 12V");

    // A stock the user typed is stored as typed.
    e.textos.insert("QuantidadeEstoque", "7");
    // This entry leaves mostrado unset, and the typed 7 replaces the stored 3 without a conflict
    // being raised.
    e.gravaEstoque = true;
    dados->Grava(e, linha);
    EXPECT_EQ(Coluna(linha, "QuantidadeEstoque").toString(), "7");

    // A new product always writes its box (empty: "0").
    e = Entrada("2");
    e.gravaEstoque = false;
    const qint64 novo = dados->Grava(e, std::nullopt);
    EXPECT_EQ(Coluna(novo, "QuantidadeEstoque").toString(), "0");
}

TEST_F(ProdutoDadosTeste, KitSubstituidoInteiro)
{
    EntradaProduto e = Entrada("0000000000012", "Kit");
    e.kit = {{"1", "A", " 1", Preco("10,00"), Preco("10,00"), "F"}, {"2", "B", "2", Preco("5,50"), Preco("11,00"), ""},
             {"3", "C", "1", Preco("1,00"), Preco("1,00"), ""}};
    const qint64 linha = dados->Grava(e, std::nullopt);
    EXPECT_EQ(Coluna(linha, "KitProduto").toInt(), -1);
    // The typed code lost its zeros and the kit is filed under 12. Lists are compared whole, so
    // the order of the rows counts too.
    EXPECT_EQ(Kit(12), e.kit);
    EXPECT_EQ(Conta("KitVenda", "CodKit = 12"), 3);
    // The amounts are stored in the money format.
    EXPECT_EQ(banco.Valor("SELECT ValorVenda || ' ' || ValorTotal FROM KitVenda WHERE CodKit = 12 AND CodPeca = '2'")
                  .toString(),
              "5,50 11,00");

    // Index 1 is item "2"; after the save only the first and third rows may remain, with nothing
    // left over from the earlier kit.
    e.kit.removeAt(1);
    dados->Grava(e, linha);
    EXPECT_EQ(Kit(12), e.kit);

    // An empty list is a valid kit: it removes the stored rows and turns KitProduto from -1 back
    // to 0.
    e.kit.clear();
    dados->Grava(e, linha);
    EXPECT_EQ(Conta("KitVenda"), 0);
    EXPECT_EQ(Coluna(linha, "KitProduto").toInt(), 0);
}

TEST_F(ProdutoDadosTeste, CodigoNovoLevaOKit)
{
    EntradaProduto e = Entrada("30", "Kit");
    e.kit = {{"1", "A", " 1", Preco("10,00"), Preco("10,00"), ""}};
    const qint64 linha = dados->Grava(e, std::nullopt);
    // Same row, new code. The kit rows must move from 30 to 31 in the same save, or they would
    // stay behind under a code that no product has.
    e.textos.insert("CodPeca", "31");
    dados->Grava(e, linha);
    EXPECT_EQ(Conta("KitVenda", "CodKit = 30"), 0);
    EXPECT_EQ(Kit(31), e.kit);
}

TEST_F(ProdutoDadosTeste, FalhaNoKitNaoGravaOProduto)
{
    const qint64 linha = InsereProduto(40, "Antes");
    banco.ExecutaProprio(DialetoDaConexao(banco).ApagaTabela(QStringLiteral("KitVenda"))); // the kit write fails after the product row
    EntradaProduto e = Entrada("40", "Depois");
    e.kit = {{"1", "A", " 1", Preco("1,00"), Preco("1,00"), ""}};
    EXPECT_THROW(dados->Grava(e, linha), ErroBanco);
    EXPECT_EQ(Coluna(linha, "Descricao").toString(), "Antes");
    // This entry has no kit and still fails, because a save goes to KitVenda even when there is no
    // item to store.
    EXPECT_THROW(dados->Grava(Entrada("41", "Novo"), std::nullopt), ErroBanco);
    EXPECT_EQ(Conta("Produto"), 1);
    // The connection is usable afterwards (the transaction was rolled back).
    EXPECT_NO_THROW(banco.Executa("SELECT 1"));
    EXPECT_NO_THROW(dados->ProximoCodigoProduto());
}

TEST_F(ProdutoDadosTeste, ExclusaoLogicaGuardaOKit)
{
    const qint64 kit = InsereProduto(50, "Kit", {{"KitProduto", -1}});
    InsereKit(50, "1", "2", "3,00");
    InsereKit(50, "2", "1", "4,00");

    // True only marks the row with -1 in Excluidos; false, used further down, removes the row and
    // its kit.
    dados->Exclui(kit, true);
    EXPECT_EQ(Coluna(kit, "Excluidos").toInt(), -1);
    EXPECT_EQ(Kit(50).size(), 2);

    // A restore (record maintenance) brings the kit back whole.
    banco.Altera("UPDATE Produto SET Excluidos = 0 WHERE rowid = ?", {kit});
    EXPECT_EQ(Kit(50).size(), 2);

    dados->Exclui(kit, false);
    EXPECT_FALSE(Coluna(kit, "CodPeca").isValid());
    EXPECT_EQ(Conta("KitVenda"), 0);
    EXPECT_THROW(dados->Exclui(kit, false), ErroBanco); // gone already
}

TEST_F(ProdutoDadosTeste, ExclusaoFisicaPoupaKitDeCodigoRepetido)
{
    // Two legacy rows share code 60: deleting one leaves the kit of the other.
    const qint64 a = InsereProduto(60, "A", {{"KitProduto", -1}});
    InsereProduto(60, "B", {{"KitProduto", -1}});
    InsereKit(60, "1", "1", "1,00");
    // Kit rows carry the code alone, so nothing tells which of the two products owns them; they
    // may go only with the last product of that code.
    dados->Exclui(a, false);
    EXPECT_EQ(Conta("KitVenda"), 1);
}

TEST_F(ProdutoDadosTeste, ChaveExata)
{
    // Run together, 12 and 345 give the same digits as 123 and 45, so a lookup that joined the two
    // parts would mix up these rows.
    Insere("Produto", {{"CodPecAUT", 345}, {"CodPeca", 12}, {"Descricao", "doze"}});
    Insere("Produto", {{"CodPecAUT", 45}, {"CodPeca", 123}, {"Descricao", "cento e vinte e três"}});
    Insere("Produto", {{"CodPecAUT", 46}, {"CodPeca", 7}, {"Descricao", "excluído"}, {"Excluidos", -1}});
    auto r = dados->LePorChave("12", 345);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Texto("Descricao"), "doze");
    r = dados->LePorChave("123", 45);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Texto("Descricao"), "cento e vinte e três");
    // Also 12345 when joined, but no product has this code and key.
    EXPECT_FALSE(dados->LePorChave("1", 2345));
    // Both parts exist, in different rows; they have to match in the same one.
    EXPECT_FALSE(dados->LePorChave("12", 45));
    // Text that is no number finds nothing and raises no error.
    EXPECT_FALSE(dados->LePorChave("x", 345));
    EXPECT_TRUE(dados->LePorChave("7", 46)); // soft-deleted ones too
}

TEST_F(ProdutoDadosTeste, KitLidoComNulos)
{
    // Just the two key columns are filled, which leaves the others null.
    Insere("KitVenda", {{"CodKit", 70}, {"CodPeca", "1"}});
    const auto kit = Kit(70);
    ASSERT_EQ(kit.size(), 1);
    // Nulls read as usable values: quantity "1", zero amounts and empty texts.
    EXPECT_EQ(kit[0], (ItemKit{"1", "", "1", Preco("0,00"), Preco("0,00"), ""}));
}

} // namespace

} // namespace products
