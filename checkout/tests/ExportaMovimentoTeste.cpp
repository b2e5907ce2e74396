// The movement list as a workbook, read back: the cents of every amount
// kept as numbers, the date as a date, the columns from row 6, a colour per
// row and borders on every cell.

#include "checkout/ConsultaMovimento.h"
#include "checkout/ExportaMovimento.h"
#include "checkout/RegistrosVenda.h"
#include "nucleo/Ini.h"
#include "platform/saida/LeituraPlanilha.h"
#include "platform/saida/PastaTrabalho.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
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
    l.valorVenda = DinheiroGravado::DoTexto(QStringLiteral("1.234,56"));
    l.valorCusto = DinheiroGravado::DoTexto(QStringLiteral("0,40"));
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
    EXPECT_EQ(contados, (QList<int>{0, 1, 2}));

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

// With the shop's template its rows 1 to 5 head the sheet (texts and
// numbers as the template has them) and the list follows from row 6; the
// template's folder and an .xlsx template beside the program are found.
TEST_F(ExportaMovimentoTeste, TemplateRowsHeadTheSheet)
{
    const QString modelo = pasta.Arquivo(QStringLiteral("Modelo.xlsx"));
    {
        PastaTrabalho p(modelo);
        PlanilhaExcel f = p.NovaPlanilha(QStringLiteral("Plan1"));
        f.EscreveTexto(1, 1, QStringLiteral("ELETRÔNICA SÃO JOÃO & FILHOS"));
        f.EscreveTexto(2, 3, QStringLiteral("Movimento <detalhado>"));
        f.EscreveNumero(3, 2, 2024);
        f.EscreveTexto(5, 1, QStringLiteral("Venda"));
        f.EscreveTexto(5, 36, QStringLiteral("Pagamento"));
        f.EscreveTexto(7, 1, QStringLiteral("fora do título"));
        p.Salva();
    }
    Transacao t(banco);
    VendaDetalhada l;
    l.codVenda = QStringLiteral("41");
    l.quantidade = QStringLiteral("1");
    l.data = DataMovimento(QDate(2024, 3, 5));
    RegistrosVenda::AcrescentaLinha(t, l);
    t.Confirma();
    FiltroMovimento filtro;
    filtro.de = filtro.ate = QDate(2024, 3, 5);
    ModeloMovimento m;
    ConsultaMovimento::Lista(banco, filtro, m);
    ASSERT_GT(m.rowCount(), 0);

    const QString arquivo = pasta.Arquivo(QStringLiteral("Com modelo.xlsx"));
    ExportaMovimento(m, arquivo, {}, modelo);
    const LeituraPasta::PastaLida lida(arquivo);
    auto celula = [&lida](const char* nome) { return lida.celulas.value(QStringLiteral("Movimento!") + QLatin1String(nome)); };
    EXPECT_EQ(celula("A1").valor, QStringLiteral("ELETRÔNICA SÃO JOÃO & FILHOS"));
    EXPECT_EQ(celula("C2").valor, QStringLiteral("Movimento <detalhado>"));
    EXPECT_EQ(celula("B3").valor.toDouble(), 2024.0);
    EXPECT_FALSE(celula("B3").texto);
    EXPECT_EQ(celula("A5").valor, QStringLiteral("Venda"));
    EXPECT_EQ(celula("AJ5").valor, QStringLiteral("Pagamento"));
    EXPECT_TRUE(celula("B5").valor.isEmpty()); // no header of ours over the template's
    EXPECT_EQ(celula("A6").valor, QStringLiteral("41"));
    EXPECT_FALSE(lida.celulas.contains(QStringLiteral("Movimento!A7")) && celula("A7").valor == QStringLiteral("fora do título"));
    EXPECT_EQ(LeCelulasPlanilha(modelo, 5).size(), 5);

    // Found beside the program, under Documentos.
    DefinePastaPrograma(pasta.Caminho());
    const auto volta = qScopeGuard([] { DefinePastaPrograma(QString()); });
    EXPECT_TRUE(ModeloMovimentoDetalhado().isEmpty());
    QDir(pasta.Caminho()).mkdir(QStringLiteral("Documentos"));
    const QString beside = QDir(pasta.Caminho()).filePath(QStringLiteral("Documentos/Movimento detalhado.xlsx"));
    ASSERT_TRUE(QFile::copy(modelo, beside));
    EXPECT_EQ(ModeloMovimentoDetalhado(), beside);
}

} // namespace

} // namespace checkout
