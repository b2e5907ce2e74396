// The sale header and item records: numbering, the columns each writer owns,
// the rewrite of an open order and the replacement of its items.
#include "pos/NotaFiscal.h"
#include "pos/tests/TelaFalsa.h"
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

// Writes sale headers and item lists to a new shop database and reads them back, through the
// record readers or plain SQL. A header goes in under one EscritorNota, which decides the columns
// that reach the row, and comes back carrying its key and number; the next write of the same sale
// must start from that returned record. Item lists are written per order number and replace what
// the order had. Numbers are taken inside a writing transaction, and refused writes must leave the
// tables as they were.
class NotaFiscal : public BancoCaixa {
protected:
    // Works on its own copy, so the key and order number given by the writer reach the caller only
    // through the return value: use n = Grava(n, e) to go on with the same row. When the writer
    // throws, Confirma is never reached and the ErroBanco goes to the caller.
    CadastroNotaFiscal Grava(CadastroNotaFiscal n, EscritorNota e)
    {
        Transacao t(banco);
        GravaCabecalhoNota(t, n, e);
        t.Confirma();
        return n;
    }
    // Unit price and line total stay 10,00 whatever the quantity, so Linha("7", "3") is not an
    // arithmetically consistent line; these tests check storage, not sums. The text in porcento
    // comes back as the formaDesconto flag.
    LinhaVenda Linha(const QString& codigo, const QString& qt, const QString& porcento = "True")
    {
        LinhaVenda l;
        l.PoeTexto(ColCodigo, codigo);
        l.PoeTexto(ColDescricao, "ITEM " + codigo);
        l.PoeTexto(ColQt, qt);
        l.PoeTexto(ColValUnit, "10,00");
        l.PoeTexto(ColPorcento, porcento);
        l.PoeTexto(ColValTotal, "10,00");
        l.PoeTexto(ColGrupo, "GRUPO");
        l.PoeTexto(ColArmazenado, "PRATELEIRA 2");
        return l;
    }
};

TEST_F(NotaFiscal, NumeracaoComecaEmUmESegueOMaior)
{
    {
        // Closed in its own block so that the transaction has ended before the rows below are
        // inserted.
        Transacao t(banco);
        EXPECT_EQ(ProximoNumeroPedido(t), 1);
        EXPECT_EQ(ProximoNumeroNota(t), 1);
    }
    // A bill without a number, an order past seven digits, a finished sale.
    Insere("CadastroNotaFiscal", {{"NumeroOS", 77}, {"Finalizado", -1}});
    // The order and sale numbers run apart: 9999999 leads to 10000000 and 41 to 42. The order 12
    // inserted afterwards shows that the highest number counts, not the latest row.
    Insere("CadastroNotaFiscal", {{"NumeroPedido", 9999999}, {"NumeroNota", 41}});
    Insere("CadastroNotaFiscal", {{"NumeroPedido", 12}});
    Transacao t(banco);
    EXPECT_EQ(ProximoNumeroPedido(t), 10000000);
    EXPECT_EQ(ProximoNumeroNota(t), 42);
    t.Desfaz();
    Transacao leitura(banco, Transacao::Leitura);
    // Taking a number needs a writing transaction; a reading one throws.
    EXPECT_THROW(ProximoNumeroPedido(leitura), ErroBanco);
}

// The header writer is the sale's last check, whatever window filled it:
// no negative amount and no discount above the total is stored; a
// surcharge may pass the total, and the whole total may be given.
TEST_F(NotaFiscal, CabecalhoNuncaGravaDescontoAcimaDoTotal)
{
    struct Caso {
        const char *total, *desconto, *pagar;
        bool acrescimo, gravado;
    };
    // Each refused row isolates a cause where it can: 150,00 off 100,00 is refused even when the
    // amount to pay is a harmless 100,00, and a negative total, discount or amount to pay is
    // refused with the discount within the total. The same 150,00 as a surcharge passes, with
    // 250,00 to pay.
    const Caso casos[] = {
        {"100,00", "150,00", "-50,00", false, false}, {"100,00", "150,00", "100,00", false, false},
        {"100,00", "0,00", "-50,00", false, false},   {"100,00", "-10,00", "110,00", false, false},
        {"-5,00", "0,00", "-5,00", false, false},     {"100,00", "150,00", "250,00", true, true},
        {"100,00", "100,00", "0,00", false, true},    {"100,00", "10,00", "90,00", false, true},
    };
    for (const EscritorNota e : {EscritorNota::Salva, EscritorNota::Finaliza, EscritorNota::Balcao}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.total) + " " + c.desconto + " " + c.pagar + " " + std::to_string(int(e)));
            CadastroNotaFiscal n;
            n.valorTotal = DinheiroGravado::DoTexto(c.total);
            n.valorDesconto = DinheiroGravado::DoTexto(c.desconto);
            n.valorPagar = DinheiroGravado::DoTexto(c.pagar);
            n.acrescimoDesconto = c.acrescimo;
            // Counted anew for each case because the accepted rows pile up, three for each writer.
            const int antes = Conta("CadastroNotaFiscal");
            if (c.gravado) {
                EXPECT_NO_THROW(Grava(n, e));
                EXPECT_EQ(Conta("CadastroNotaFiscal"), antes + 1);
            } else {
                try {
                    Grava(n, e);
                    // Reached only when the writer accepted a row it had to refuse.
                    ADD_FAILURE() << "gravado";
                } catch (const ErroBanco& erro) {
                    // Negative amounts are refused with this same discount message.
                    EXPECT_EQ(erro.Texto(), QStringLiteral("valor de desconto é maior que valor à pagar"));
                }
                EXPECT_EQ(Conta("CadastroNotaFiscal"), antes);
            }
        }
    }
}

TEST_F(NotaFiscal, NovoPedidoGanhaNumeroEVendedorQueRegravarMantem)
{
    CadastroNotaFiscal n;
    n.cliente.NomeClientePedido = "MARIA";
    n.valorTotal = DinheiroGravado::DoTexto("20,00");
    n.codVendedor = "3";
    n.nomeVendedor = "ANA";
    n.codCaixa = "3";
    n.dataPedido = "2026/12/01";
    n.tipoVenda = "Produto";
    n = Grava(n, EscritorNota::Salva);
    EXPECT_EQ(n.numeroPedido, 1);
    ASSERT_GT(n.codPedido, 0);

    // Saved again by another cashier, then finalised: same row and number.
    n.codVendedor = "9";
    n.nomeVendedor = "OUTRO";
    n.codCaixa = "9";
    n.cliente.NomeClientePedido.clear();
    n.dataPedido = "2026/12/02";
    n = Grava(n, EscritorNota::Salva);
    n.numeroNota = 5;
    n.finalizado = true;
    n.dataNota = "2026/12/03";
    n.dataPedido = "2030/01/01"; // not the finalisation's column
    n = Grava(n, EscritorNota::Finaliza);

    const auto lido = LeCabecalhoNota(banco, n.codPedido);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->numeroPedido, 1);
    EXPECT_EQ(lido->codVendedor, "3");
    EXPECT_EQ(lido->nomeVendedor, "ANA");
    EXPECT_EQ(lido->codCaixa, "9");
    EXPECT_EQ(lido->cliente.NomeClientePedido, "");
    EXPECT_EQ(lido->dataPedido, "2026/12/02");
    EXPECT_EQ(lido->dataNota, "2026/12/03");
    EXPECT_EQ(lido->numeroNota, 5);
    EXPECT_TRUE(lido->finalizado);
    EXPECT_FALSE(lido->orcamento);
    EXPECT_EQ(banco.Valor("SELECT COUNT(*) FROM CadastroNotaFiscal").toInt(), 1);
    // The pending list's filter reads a finished sale as -1 and 0.
    EXPECT_EQ(banco.Valor("SELECT CAST(Finalizado AS TEXT) || CAST(Orcamento AS TEXT) FROM CadastroNotaFiscal").toString(), "-10");

    // A finalised row is never rewritten.
    n.cliente.NomeClientePedido = "TARDE";
    EXPECT_THROW(Grava(n, EscritorNota::Salva), ErroBanco);
    EXPECT_EQ(LeCabecalhoNota(banco, n.codPedido)->cliente.NomeClientePedido, "");
    EXPECT_TRUE(NotaFinalizada(banco, n.codPedido));
    // A key that matches no row is an error; the writer does not fall back to inserting a new
    // sale.
    n.codPedido = 999;
    EXPECT_THROW(Grava(n, EscritorNota::Salva), ErroBanco);
}

TEST_F(NotaFiscal, CadaEscritorGravaSuasColunas)
{
    CadastroNotaFiscal orc;
    orc.orcamento = true;
    orc.valorMaoObra = DinheiroGravado::DoTexto("99,00"); // a checkout column: the desk leaves it
    orc = Grava(orc, EscritorNota::Balcao);
    // Reads as Finalizado 0, Orcamento -1 and a null ValorMaoObra. IFNULL is needed because
    // joining a null with || would make the whole text null.
    EXPECT_EQ(banco.Valor("SELECT CAST(Finalizado AS TEXT) || CAST(Orcamento AS TEXT) || IFNULL(ValorMaoObra, 'nulo') "
                          "FROM CadastroNotaFiscal "
                          "WHERE CodPedido = ?", {orc.codPedido}).toString(),
              "0-1nulo");

    CadastroNotaFiscal conta;
    conta.numeroOS = 314;
    conta.finalizado = true;
    conta.tipoVenda = "Conserto";
    conta.valorMaoObra = DinheiroGravado::DoTexto("80,00");
    conta.codVendedor = "1";
    conta = Grava(conta, EscritorNota::Checkout);
    const auto lida = LeCabecalhoNota(banco, conta.codPedido);
    EXPECT_EQ(lida->numeroPedido, 0); // bills carry no order number
    EXPECT_EQ(lida->numeroOS, 314);
    EXPECT_EQ(lida->valorMaoObra, DinheiroGravado::DoTexto("80,00"));
    EXPECT_EQ(lida->codVendedor, "1");
    EXPECT_NE(conta.codPedido, orc.codPedido);
    Transacao t(banco);
    // The quote took order number 1 and the bill took none, so the next is 2.
    EXPECT_EQ(ProximoNumeroPedido(t), 2);
}

TEST_F(NotaFiscal, ItensSaoSubstituidosPelaLista)
{
    Insere("CadastroPecasNota", {{"NumeroPedido", 12}, {"CodPeca", "OUTRO"}});
    {
        Transacao t(banco);
        GravaItensPedido(t, 1, {Linha("5", "1"), Linha("6", "2,5", "False"), Linha("7", "1")});
        t.Confirma();
    }
    {
        Transacao t(banco);
        // Drops item 6 and turns the order round: the reading must follow the new list, 7 before
        // 5, with nothing left of the old one.
        GravaItensPedido(t, 1, {Linha("7", "3"), Linha("5", "1")});
        t.Confirma();
    }
    const auto itens = LeItensPedido(banco, 1);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].codPeca, "7");
    EXPECT_EQ(itens[0].quantidade, "3");
    EXPECT_EQ(itens[1].codPeca, "5");
    EXPECT_TRUE(itens[0].formaDesconto);
    // Both modulo and grupo are filled from the line's one ColGrupo text.
    EXPECT_EQ(itens[0].modulo, "GRUPO");
    EXPECT_EQ(itens[0].grupo, "GRUPO");
    EXPECT_EQ(itens[0].armazenado, "PRATELEIRA 2");
    EXPECT_EQ(itens[0].valorVariavel, DinheiroGravado::DoTexto(""));
    EXPECT_EQ(LeItensPedido(banco, 12).size(), 1); // another order's rows stay

    {
        Transacao t(banco);
        GravaItensPedido(t, 2, {Linha("6", "2,5", "False")});
        t.Confirma();
    }
    EXPECT_FALSE(LeItensPedido(banco, 2).at(0).formaDesconto);

    // A failure rolls the replacement back: the old items stay.
    {
        Transacao t(banco);
        GravaItensPedido(t, 1, {Linha("8", "1")});
        // Had the replacement stayed, order 1 would hold the single item 8 instead of its two.
        t.Desfaz();
    }
    EXPECT_EQ(LeItensPedido(banco, 1).size(), 2);
}

TEST_F(NotaFiscal, LimpezaDoClienteDeixaSoOsAlgarismos)
{
    ClientePedido c;
    c.TelefoneClientePedido = "(11) 3456-7890";
    c.CnpjCpfClientePedido = "123.456.789-09";
    c.RGIEClientePedido = "12.345.678-9";
    LimpaClienteNota(c);
    EXPECT_EQ(c.TelefoneClientePedido, "1134567890");
    EXPECT_EQ(c.CnpjCpfClientePedido, "12345678909");
    EXPECT_EQ(c.RGIEClientePedido, "12.345.678-9");
    // The RG/IE keeps its punctuation unless the second argument is true; the phone and the
    // CNPJ/CPF lose theirs either way.
    LimpaClienteNota(c, true);
    EXPECT_EQ(c.RGIEClientePedido, "123456789");
}

} // namespace

} // namespace pos
