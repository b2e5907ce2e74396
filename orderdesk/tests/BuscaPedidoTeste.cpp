// The order desk's four product searches: what each finds, deleted products
// never listed, typed wildcards taken as text, and the result item with the
// defaults of empty fields.
#include "orderdesk/tests/BancoPedido.h"
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

namespace {

class BuscaProdutos : public BancoPedido {
protected:
    void SetUp() override
    {
        BancoPedido::SetUp();
        NovoProduto({1, 7891000, "TELA LCD 50%", "3", "100,00", 0, "TELAS", "SAMSUNG"});
        NovoProduto({2, 7892000, "Cabo_USB çedilha", "10", "5,00", 0, "CABOS", "MULTILASER"});
        NovoProduto({3, 1234789, "FONTE 12V", "2", "30,00", 0, "FONTES", "SAMSUNG 0"});
        // Deleted, with a 0 after every text searched below.
        NovoProduto({4, 7890789, "TELA LCD 50 0", "9", "1,00", -1, "TELAS 0", "SAMSUNG 0"});
        // No bar code, department or maker.
        NovoProduto({5, QVariant(), "PARAFUSO", "", "", 0, "", ""});
    }
};

TEST_F(BuscaProdutos, CadaModoSoAtivos)
{
    using M = BuscaPedido::Modo;
    struct Caso { M modo; const char* texto; QStringList achados; };
    const QStringList todos = {"TELA LCD 50%", "Cabo_USB çedilha", "FONTE 12V", "PARAFUSO"};
    const Caso casos[] = {
        {M::Codigo, "789", {"TELA LCD 50%", "Cabo_USB çedilha", "FONTE 12V"}},
        {M::Codigo, "78", {"TELA LCD 50%", "Cabo_USB çedilha", "FONTE 12V"}},
        {M::Codigo, "", todos},
        {M::Descricao, "tela", {"TELA LCD 50%"}},
        {M::Descricao, "50%", {"TELA LCD 50%"}}, // '%' is text
        {M::Descricao, "%", {"TELA LCD 50%"}},
        {M::Descricao, "o_u", {"Cabo_USB çedilha"}}, // '_' is text
        {M::Descricao, "_", {"Cabo_USB çedilha"}},
        {M::Descricao, "ÇEDI", {"Cabo_USB çedilha"}}, // accented letters whatever their case
        {M::Descricao, "'", {}},
        {M::Descricao, "", todos},
        {M::Departamento, "tel", {"TELA LCD 50%"}},
        {M::Departamento, "AB", {"Cabo_USB çedilha"}},
        {M::Departamento, "", todos},
        {M::Fabricante, "samsung", {"TELA LCD 50%", "FONTE 12V"}},
        {M::Fabricante, "g 0", {"FONTE 12V"}},
        {M::Fabricante, "0", {"FONTE 12V"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(int(c.modo)) + " " + c.texto);
        EXPECT_EQ(Busca(c.modo, c.texto), c.achados);
    }
}

TEST_F(BuscaProdutos, ItemComPadroes)
{
    const ItemBusca vazio = Item(BuscaPedido::Descricao, "parafuso");
    EXPECT_EQ(vazio[BusEAN13], "0000000000");
    EXPECT_EQ(vazio[BusDisponivel], "1");
    EXPECT_EQ(vazio[BusReservado], "0");
    EXPECT_EQ(vazio[BusValUnidade], "0,00");
    EXPECT_EQ(vazio[BusValorCusto], "0,00");
    EXPECT_EQ(vazio[BusPrecoMinimo], "0,00");
    EXPECT_EQ(vazio[BusArmazenado], "Não definido");
    EXPECT_EQ(vazio[BusGrupo], "Não definido");
    EXPECT_EQ(vazio[BusFormaDesconto], "False"); // yes/no fields always hold a value
    EXPECT_EQ(vazio[BusCodPeca], "5");
    const ItemBusca tela = Item(BuscaPedido::Codigo, "7891000");
    EXPECT_EQ(tela[BusEAN13], "7891000");
    EXPECT_EQ(tela[BusDisponivel], "3");
    EXPECT_EQ(tela[BusCategoria], "TELAS");
    EXPECT_EQ(tela[BusFabricante], "SAMSUNG");
}

TEST_F(BuscaProdutos, ProdutoExcluidoDepoisDaBuscaSaiDaLista)
{
    banco.Altera("UPDATE Produto SET Excluidos = -1 WHERE CodPeca = 1");
    EXPECT_EQ(Busca(BuscaPedido::Descricao, "TELA"), QStringList());
    EXPECT_EQ(Busca(BuscaPedido::Fabricante, "SAMSUNG"), QStringList({"FONTE 12V"}));
}

// Departments and makers among many distinct values: the ones that hold the
// text in the middle of their order, spelt in several cases, beside empty
// and absent ones and ones held by deleted products alone.
class BuscaEntreValores : public BancoPedido {
protected:
    void SetUp() override
    {
        BancoPedido::SetUp();
        NovoProduto({1, 1, "P1", "1", "1,00", 0, "TELAS", "Itapuã"});
        NovoProduto({2, 2, "P2", "1", "1,00", 0, "Semicondutores", "vistec"});
        NovoProduto({3, 3, "P3", "1", "1,00", 0, "", ""});
        NovoProduto({4, 4, "P4", "1", "1,00", 0, "SEMICONDUTORES", "ITAPUÃ ELETRO"});
        NovoProduto({5, 5, "P5", "1", "1,00", -1, "ÁUDIO", "TECNOVIS"});
        NovoProduto({6, 6, "P6", "1", "1,00", 0, "CABOS", "Tec"});
        NovoProduto({7, 7, "P7", "1", "1,00", 0, "semicondutores", "3M 2000"});
        NovoProduto({8, 8, "P8", "1", "1,00", 0, "Áudio e vídeo", "ZETA"});
        NovoProduto({9, 9, "P9", "1", "1,00", -1, "SEMICONDUTORES", "ITAPUÃ"});
        NovoProduto({10, 10, "P10", "1", "1,00", 0, "ACESSÓRIOS 10%", "A_B"});
        // Stored empty, not absent.
        banco.Altera("UPDATE Produto SET Categoria = '', Fabricante = '' WHERE CodPeca = 3");
    }
};

TEST_F(BuscaEntreValores, AcharOsProdutosDosValoresQueContemOTexto)
{
    using M = BuscaPedido::Modo;
    struct Caso { M modo; const char* texto; QStringList achados; };
    const Caso casos[] = {
        {M::Departamento, "semicond", {"P2", "P4", "P7"}}, // not the deleted P9
        {M::Departamento, "CONDUTORES", {"P2", "P4", "P7"}},
        {M::Departamento, "áudio", {"P8"}}, // the deleted P5's value is nobody else's
        {M::Departamento, "audio", {}},     // accents are letters of their own
        {M::Departamento, "s 1", {"P10"}},
        {M::Departamento, "10%", {"P10"}},
        {M::Departamento, "%", {"P10"}},
        {M::Departamento, "0", {"P10"}},
        {M::Departamento, "zz", {}},
        {M::Departamento, "", {"P1", "P2", "P3", "P4", "P6", "P7", "P8", "P10"}},
        {M::Fabricante, "itapuã", {"P1", "P4"}},
        {M::Fabricante, "ITAPUÃ", {"P1", "P4"}},
        {M::Fabricante, "tec", {"P2", "P6"}}, // not the deleted TECNOVIS
        {M::Fabricante, "0", {"P7"}},
        {M::Fabricante, "_", {"P10"}},
        {M::Fabricante, "a_b", {"P10"}},
        {M::Fabricante, "ab", {}},
        {M::Fabricante, "VIS", {"P2"}}, // the last value, not the deleted TECNOVIS
        {M::Fabricante, "3m", {"P7"}},  // the first one after the empty one
        {M::Fabricante, "zeta", {"P8"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(int(c.modo)) + " " + c.texto);
        EXPECT_EQ(Busca(c.modo, QString::fromUtf8(c.texto)), c.achados);
    }
}

} // namespace

} // namespace orderdesk
