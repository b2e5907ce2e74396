// The movement list as a workbook, read back: the cents of every amount
// kept as numbers, the date as a date, the columns from row 6, a colour per
// row and borders on every cell.

#include "checkout/ConsultaMovimento.h"
#include "checkout/ExportaMovimento.h"
#include "checkout/RegistrosVenda.h"
#include "platform/saida/PastaTrabalho.h"
#include "platform/saida/testes/PastaLida.h"
#include "schema/testes/BancoLoja.h"
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

class ExportaMovimentoTeste : public BancoLoja<> {
protected:
    void SetUp() override { PreparaBanco(ModeloBancoNovo()); }
};

TEST_F(ExportaMovimentoTeste, AmountsKeepTheirCentsAndDatesAreDates)
{
    const QDate dia(2024, 3, 5);
    Transacao t(banco);
    VendaDetalhada l;
    l.codVenda = QStringLiteral("40");
    l.quantidade = QStringLiteral("2");
    l.valorVenda = QStringLiteral("1.234,56");
    l.valorCusto = QStringLiteral("0,40");
    l.descricao = QStringLiteral("FONTE");
    l.data = DataMovimento(dia);
    RegistrosVenda::AcrescentaLinha(t, l);
    t.Confirma();
    FiltroMovimento f;
    f.de = f.ate = dia;
    ModeloMovimento m;
    ConsultaMovimento::Lista(banco, f, m);
    ASSERT_EQ(m.rowCount(), 2);

    const QString arquivo = pasta.Arquivo(QStringLiteral("Movimento.xlsx"));
    QList<int> contados;
    ExportaMovimento(m, arquivo, [&contados](int n) { contados << n; });
    EXPECT_EQ(contados, (QList<int>{1, 2}));

    const LeituraPasta::PastaLida lida(arquivo);
    auto celula = [&lida](const char* nome) { return lida.celulas.value(QStringLiteral("Movimento!") + QLatin1String(nome)); };
    EXPECT_EQ(celula("A5").valor, QStringLiteral("Cod/Venda/O.S"));
    EXPECT_EQ(celula("AJ5").valor, QStringLiteral("Forma Pagamento"));
    EXPECT_EQ(celula("A6").valor, QStringLiteral("40"));
    EXPECT_EQ(celula("D6").valor, QStringLiteral("FONTE"));
    // Sale 1.234,56 and cost 0,40 as numbers with cents.
    EXPECT_EQ(celula("G6").valor.toDouble(), 1234.56);
    EXPECT_FALSE(celula("G6").texto);
    EXPECT_EQ(celula("G6").estilo.formatoNumero, FormatoDinheiro);
    EXPECT_EQ(celula("F6").valor.toDouble(), 0.4);
    EXPECT_EQ(celula("J7").valor.toDouble(), 1234.56); // sold, derived
    EXPECT_EQ(celula("M7").valor.toDouble(), 1234.16); // profit
    // 05/03/2024 as a date.
    EXPECT_EQ(celula("AA6").valor.toDouble(), double(QDate(1899, 12, 30).daysTo(dia)));
    EXPECT_EQ(celula("AA6").estilo.formatoNumero, FormatoData);
    EXPECT_TRUE(celula("AE6").valor.isEmpty()); // sale amounts: simple list only
    EXPECT_TRUE(celula("AE6").estilo.bordas);
    EXPECT_TRUE(celula("A7").estilo.bordas);
    // One colour per row: 2, then 3.
    EXPECT_EQ(celula("A6").estilo.fundo.toUpper(), CorPaletaExcel(2).name().mid(1).toUpper());
    EXPECT_EQ(celula("A7").estilo.fundo.toUpper(), CorPaletaExcel(3).name().mid(1).toUpper());
    EXPECT_TRUE(lida.celulas.value(QStringLiteral("Movimento!AK6")).valor.isEmpty());
}

} // namespace

} // namespace checkout
