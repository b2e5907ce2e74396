// The movement rows and sale lines as every writer stores them: each member
// in its column, unset members Null, money text kept, the rewrite of a sale
// finalised again by exact keys only.

#include "checkout/RegistrosVenda.h"
#include "nucleo/ConfereDocumentos.h"
#include "nucleo/Valores.h"
#include "schema/testes/BancoLoja.h"
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

// Test fixture: every test starts from a database set up anew by SetUp, writes rows through
// RegistrosVenda, then checks them either as raw columns through Coluna or through the class's own
// readers.
class RegistrosVendaTeste : public BancoLoja<> {
protected:
    void SetUp() override { PreparaBanco(ModeloBancoNovo()); }

    // Reads one raw column of the row whose key column holds the given number. It bypasses
    // RegistrosVenda's readers, so a mistake made alike in writing and reading still shows.
    QVariant Coluna(const char* tabela, const char* chave, qint64 linha, const char* coluna)
    {
        return Valor(QString::fromLatin1(tabela), QString::fromLatin1(chave), linha, QString::fromLatin1(coluna));
    }
};

// A repair movement with only some members set. Those left out, such as caixa and cpfCnpj, are
// what the Null checks rely on, so setting one here breaks them. The apostrophe and the accent in
// the client's name test that text survives storage unchanged.
Movimento MovimentoExemplo()
{
    Movimento m;
    m.codVenda = QStringLiteral("12");
    m.tipoVenda = QStringLiteral("Conserto");
    m.data = DataMovimento(QDate(2026, 12, 14));
    m.hora = HoraMovimento(QTime(9, 5, 7));
    // The amount goes in as formatted text: 123450 cents becomes "1.234,50", which is what the
    // column must hold.
    m.valorTotal = DinheiroGravado::DoTexto(FormataDinheiro(Centavos(123450)));
    m.valorPagar = DinheiroGravado::DoTexto(FormataDinheiro(Centavos(123450)));
    m.valorDesconto = DinheiroGravado::DoTexto(FormataDinheiro(Centavos()));
    m.valorMaoObra = DinheiroGravado::DoTexto(QStringLiteral("80,00"));
    // Plain text, unlike the money members around it; its whole copy is still scaled by a hundred,
    // so "10" is expected as 1000.
    m.valorPorcTecnico = QStringLiteral("10");
    m.tipoPorcentagem = true;
    m.nomeCliente = QStringLiteral("D'ÁVILA");
    m.pagamento = QStringLiteral("30/60 DIAS");
    return m;
}

TEST_F(RegistrosVendaTeste, MovementRowStoredColumnByColumnAndReadBack)
{
    // A movement row alone, with no document it balances: written as a load.
    Transacao t(banco);
    CargaInteira carga(banco);
    const qint64 cod = RegistrosVenda::AcrescentaMovimento(t, MovimentoExemplo());
    t.Confirma();
    // Stops the test here if no key came back, since all the reads below look the row up by it.
    ASSERT_GT(cod, 0);

    // The stored forms every reader relies on.
    EXPECT_EQ(Coluna("Movimento", "CodMov", cod, "Data").toString(), QStringLiteral("2026/12/14"));
    // Hour, minute and second are padded to two digits, so 9:05:07 sorts correctly as text.
    EXPECT_EQ(Coluna("Movimento", "CodMov", cod, "Hora").toString(), QStringLiteral("09:05:07"));
    EXPECT_EQ(Coluna("Movimento", "CodMov", cod, "ValorTotal").toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(DinheiroOuZero(Coluna("Movimento", "CodMov", cod, "ValorTotal")), Centavos(123450));
    EXPECT_EQ(Coluna("Movimento", "CodMov", cod, "ValorMaoObra").toString(), QStringLiteral("80,00"));
    // True is stored as -1, not 1, so a query comparing the column with 1 would miss this row.
    EXPECT_EQ(Coluna("Movimento", "CodMov", cod, "TipoPorcentagem").toInt(), -1);
    // The whole copies the totals add up, kept with the row.
    EXPECT_EQ(Coluna("Movimento", "CodMov", cod, "ValorTotalCentesimos").toLongLong(), 123450);
    EXPECT_EQ(Coluna("Movimento", "CodMov", cod, "ValorMaoObraCentesimos").toLongLong(), 8000);
    EXPECT_EQ(Coluna("Movimento", "CodMov", cod, "ValorPorctecnicoCentesimos").toLongLong(), 1000);
    // valorCusto is unset in the example. toLongLong gives 0 for a stored zero and for Null alike,
    // so this holds for either.
    EXPECT_EQ(Coluna("Movimento", "CodMov", cod, "ValorCustoCentesimos").toLongLong(), 0);
    // Unset members stay Null.
    for (const char* c : {"CodCaixa", "Caixa", "CpfCnpj", "CodOSAUT", "CodVenAUT", "Fornecedor", "ValorMinimo"})
        EXPECT_TRUE(Coluna("Movimento", "CodMov", cod, c).isNull()) << c;

    const auto lido = RegistrosVenda::LeMovimento(banco, cod);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->codMov, cod);
    EXPECT_EQ(lido->nomeCliente, QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(lido->pagamento, QStringLiteral("30/60 DIAS"));
    // The optional separates three states: the stored -1 must come back as set and true, not
    // merely as present.
    EXPECT_EQ(lido->tipoPorcentagem, std::optional<bool>(true));
    EXPECT_FALSE(lido->caixa);
    // Only one row was written, so the next key has none and the reader returns an empty optional.
    EXPECT_FALSE(RegistrosVenda::LeMovimento(banco, cod + 1));
}

TEST_F(RegistrosVendaTeste, SaleLinesReadByExactSaleCodeInOrder)
{
    Transacao t(banco);
    // Sale 12 of the till is another document than order 12.
    const std::pair<const char*, const char*> vendas[] = {
        {"12", TipoVendaConserto}, {"112", TipoVendaConserto}, {"12", TipoVendaProduto},
        {"12", TipoVendaConserto}, {"1", TipoVendaConserto}};
    // Of the five lines, only the first and the fourth match sale 12 of the repair type. "112" and
    // "1" would slip in under a partial comparison of codes, and the third under one that ignores
    // the type.
    for (const auto& [venda, tipo] : vendas) {
        VendaDetalhada l;
        l.codVenda = QString::fromLatin1(venda);
        l.tipoVenda = QString::fromLatin1(tipo);
        l.descricao = QStringLiteral("MÃO DE OBRA O.S: ") + l.codVenda.value();
        l.valorCusto = l.valorVenda = l.pecaDesconto = DinheiroGravado::DoTexto(QStringLiteral("0,00"));
        l.tipoPorcentagem = false;
        RegistrosVenda::AcrescentaLinha(t, l);
    }
    t.Confirma();

    const auto linhas = RegistrosVenda::LinhasDaVenda(banco, QStringLiteral("12"), QString::fromLatin1(TipoVendaConserto));
    // Must stop the test on failure, because the lines below index into the list.
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_LT(linhas[0].codDet, linhas[1].codDet);
    EXPECT_EQ(linhas[0].descricao, QStringLiteral("MÃO DE OBRA O.S: 12"));
    EXPECT_EQ(linhas[0].tipoPorcentagem, std::optional<bool>(false));
    EXPECT_FALSE(linhas[0].codPeca);
    EXPECT_FALSE(linhas[0].valorTotal);
    // A stored "0,00" comes back as a set amount, distinct from valorTotal above, which was never
    // set and comes back empty.
    EXPECT_EQ(linhas[0].pecaDesconto, DinheiroGravado::DoTexto(QStringLiteral("0,00")));
    EXPECT_TRUE(RegistrosVenda::LinhasDaVenda(banco, QStringLiteral("9"), QString::fromLatin1(TipoVendaConserto)).isEmpty());
    EXPECT_EQ(RegistrosVenda::LinhasDaVenda(banco, QStringLiteral("12"), QString::fromLatin1(TipoVendaProduto)).size(), 1);
}

TEST_F(RegistrosVendaTeste, RewriteFindsTheSameSaleOnlyAndKeepsUnsetColumns)
{
    // Movement rows alone, with no document they balance: written as a load.
    Transacao t(banco);
    CargaInteira carga(banco);
    Movimento venda;
    venda.codVenda = QStringLiteral("70");
    venda.tipoVenda = QStringLiteral("Produto");
    venda.valorTotal = DinheiroGravado::DoTexto(QStringLiteral("10,00"));
    venda.caixa = QStringLiteral("ANA");
    const qint64 primeira = RegistrosVenda::AcrescentaMovimento(t, venda);
    Movimento outra = venda;
    // "170" ends in "70", so a rewrite that matched part of the code would touch this row too.
    outra.codVenda = QStringLiteral("170");
    RegistrosVenda::AcrescentaMovimento(t, outra);
    Movimento conserto = venda;
    // Same code 70 under another type: the rewrite must tell the two apart by tipoVenda.
    conserto.tipoVenda = QStringLiteral("Conserto");
    RegistrosVenda::AcrescentaMovimento(t, conserto);

    // Built from scratch rather than copied from venda, so caixa is unset and the rewrite has to
    // leave the stored "ANA" alone.
    Movimento de_novo;
    de_novo.codVenda = QStringLiteral("70");
    de_novo.tipoVenda = QStringLiteral("Produto");
    de_novo.valorTotal = DinheiroGravado::DoTexto(QStringLiteral("25,00"));
    EXPECT_EQ(RegistrosVenda::RegravaMovimento(t, de_novo), primeira);
    // A sale with no row yet is appended.
    de_novo.codVenda = QStringLiteral("71");
    // A key above the first one shows that a new row was added instead of the old one being
    // reused.
    EXPECT_GT(RegistrosVenda::RegravaMovimento(t, de_novo), primeira);

    VendaDetalhada item;
    item.codVenda = QStringLiteral("70");
    item.codPeca = QStringLiteral("5");
    item.tipoVenda = QStringLiteral("Produto");
    item.quantidade = QStringLiteral("1");
    const qint64 linha = RegistrosVenda::AcrescentaLinha(t, item);
    item.quantidade = QStringLiteral("3");
    EXPECT_EQ(RegistrosVenda::RegravaLinha(t, item), linha);
    // Piece "55" on the same sale is another line: "5" must not match it, so RegravaLinha appends
    // and returns a different key.
    item.codPeca = QStringLiteral("55");
    EXPECT_NE(RegistrosVenda::RegravaLinha(t, item), linha);
    t.Confirma();

    EXPECT_EQ(Coluna("Movimento", "CodMov", primeira, "ValorTotal").toString(), QStringLiteral("25,00"));
    EXPECT_EQ(Coluna("Movimento", "CodMov", primeira, "Caixa").toString(), QStringLiteral("ANA"));
    // The two rows left at 10,00 are sale 170 and the repair 70; sale 70 was rewritten to 25,00
    // and sale 71 was added with that value.
    EXPECT_EQ(Conta(QStringLiteral("Movimento"), QStringLiteral("ValorTotal = '10,00'")), 2);
    EXPECT_EQ(Coluna("VendaDetalhada", "CodDet", linha, "Quantidade").toString(), QStringLiteral("3"));
    // The rewrite keeps the whole copies with the text.
    EXPECT_EQ(Coluna("Movimento", "CodMov", primeira, "ValorTotalCentesimos").toLongLong(), 2500);
    // Quantities are kept as whole units, so "3" gives 3, while the money copy above is in
    // hundredths.
    EXPECT_EQ(Coluna("VendaDetalhada", "CodDet", linha, "QuantidadeUnidades").toLongLong(), 3);
    // One line for piece 5, rewritten in place, and one appended for piece 55.
    EXPECT_EQ(Conta(QStringLiteral("VendaDetalhada")), 2);
}

TEST_F(RegistrosVendaTeste, NothingStaysWhenTheTransactionIsNotConfirmed)
{
    {
        // The inner block ends the transaction's life without Confirma, which must undo both
        // inserts. The counts come after the block because the same connection would still see its
        // own pending rows inside it.
        Transacao t(banco);
        RegistrosVenda::AcrescentaMovimento(t, MovimentoExemplo());
        VendaDetalhada l;
        l.codVenda = QStringLiteral("12");
        RegistrosVenda::AcrescentaLinha(t, l);
    }
    EXPECT_EQ(Conta(QStringLiteral("Movimento")), 0);
    EXPECT_EQ(Conta(QStringLiteral("VendaDetalhada")), 0);
}

} // namespace

} // namespace checkout
