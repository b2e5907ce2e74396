// The printed movement reports compared with their expected transcripts:
// the detailed one on a short landscape page, so that its rows run onto a
// second page (page line only, no headings), and the simple one on A4 in
// landscape; both read every row of the list, pages not yet shown included.
// A page of the list that cannot be read throws the document away. Once
// through a real PDF.

#include "checkout/ConsultaMovimento.h"
#include "nucleo/ConfereDocumentos.h"
#include "nucleo/Dialeto.h"
#include "checkout/RegistrosVenda.h"
#include "checkout/RelatorioMovimento.h"
#include "nucleo/saida/ErroSaida.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "platform/saida/testes/TextoPdf.h"
#include "platform/saida/testes/TranscricaoEsperada.h"
#include "schema/testes/BancoLoja.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

QString Esperado(const char* nome)
{
    return QDir(QStringLiteral(PASTA_ESPERADOS)).filePath(QString::fromLatin1(nome));
}

const QStringList TitulosPainel = {
    QStringLiteral("Qt/Itens:"),     QStringLiteral("Valor Custo:"),   QStringLiteral("Valor Venda:"),
    QStringLiteral("Val/Desconto:"), QStringLiteral("Val/Vendido:"),   QStringLiteral("Val/Lucro Prod:"),
    QStringLiteral("Val/Mão Obra:"), QStringLiteral("Val/Técnico:"),   QStringLiteral("Val/Lucro M.O:"),
    QStringLiteral("Val/Vendedor:"), QStringLiteral("Lucro P + M - D:"), QStringLiteral("Desconto:")};

class RelatorioMovimentoTeste : public BancoLoja<> {
protected:
    void SetUp() override
    {
        PreparaBanco(ModeloBancoNovo());
        Transacao t(banco);
        auto linha = [&](const char* cod, const char* descricao, const char* qt, const char* venda, const char* custo) {
            VendaDetalhada l;
            l.codVenda = QString::fromUtf8(cod);
            l.descricao = QString::fromUtf8(descricao);
            l.quantidade = QString::fromUtf8(qt);
            l.valorVenda = DinheiroGravado::DoTexto(QString::fromUtf8(venda));
            l.valorCusto = DinheiroGravado::DoTexto(QString::fromUtf8(custo));
            l.tipoVenda = QStringLiteral("Venda Produto");
            l.caixa = QStringLiteral("MARIA");
            l.data = DataMovimento(dia);
            l.hora = QStringLiteral("09:15:00");
            return l;
        };
        // Two units of a power supply, a cable sold by the metre (1,5: one
        // row) and a repair's labour with a fixed technician's value.
        RegistrosVenda::AcrescentaLinha(t, linha("101", "FONTE ATX 500W", "2", "1.234,56", "0,40"));
        RegistrosVenda::AcrescentaLinha(t, linha("102", "CABO PARALELO", "1,5", "10,00", "4,00"));
        VendaDetalhada mo = linha("OS 55", "MÃO DE OBRA", "1", "0,00", "0,00");
        mo.tipoVenda = QStringLiteral("Saída Conserto");
        mo.maoObra = DinheiroGravado::DoTexto(QStringLiteral("80,00"));
        mo.tecnico = QStringLiteral("JOÃO D'ÁVILA");
        mo.valorPorcentagem = QStringLiteral("25,00");
        mo.tipoPorcentagem = false;
        RegistrosVenda::AcrescentaLinha(t, mo);

        Movimento m;
        m.codVenda = QStringLiteral("101");
        m.nomeCliente = QStringLiteral("ANA SANT'ANNA");
        m.cpfCnpj = QStringLiteral("12345678909");
        m.pagamento = QStringLiteral("Cartão Crédito");
        m.valorTotal = DinheiroGravado::DoTexto(QStringLiteral("2.479,12"));
        m.valorDesconto = DinheiroGravado::DoTexto(QStringLiteral("9,12"));
        m.valorPagar = DinheiroGravado::DoTexto(QStringLiteral("2.470,00"));
        m.valorPago = DinheiroGravado::DoTexto(QStringLiteral("2.500,00"));
        m.valorDiferenca = DinheiroGravado::DoTexto(QStringLiteral("30,00"));
        m.tipoVenda = QStringLiteral("Venda Produto");
        m.caixa = QStringLiteral("MARIA");
        m.funcionario = QStringLiteral("PEDRO");
        m.data = DataMovimento(dia);
        m.hora = QStringLiteral("09:15:00");
        RegistrosVenda::AcrescentaMovimento(t, m);
        Movimento v;
        v.codVenda = QStringLiteral("OS 55");
        v.nomeCliente = QStringLiteral("CONDOMÍNIO EDIFÍCIO SOLAR DAS ACÁCIAS DA BARRA");
        v.valorTotal = v.valorPagar = v.valorPago = DinheiroGravado::DoTexto(QStringLiteral("80,00"));
        v.tipoVenda = QStringLiteral("Saída Conserto");
        v.pagamento = QStringLiteral("Dinheiro");
        v.data = DataMovimento(dia);
        v.hora = QStringLiteral("16:40:00");
        RegistrosVenda::AcrescentaMovimento(t, v);
        t.Confirma();
    }

    // The list of the mode, read one row a page: printing must read the
    // pages the grid has not shown.
    RelatorioMovimento::Totais Lista(ModoMovimento modo)
    {
        FiltroMovimento f;
        f.de = f.ate = dia;
        f.modo = modo;
        modelo.DefineTamanhoPagina(1);
        ConsultaMovimento::Lista(banco, f, modelo);
        return {TitulosPainel, ConsultaMovimento::Totais(banco, f).Textos()};
    }

    const QDate dia{2024, 3, 5};
    ModeloMovimento modelo;
    ServicosSaidaTeste saida;
};

TEST_F(RelatorioMovimentoTeste, DetailedReportRunsOntoASecondPage)
{
    const RelatorioMovimento::Totais totais = Lista(ModoMovimento::Detalhada);
    ASSERT_EQ(modelo.rowCount(), 4);
    // A page 6 cm high: two rows on the first page, the rest on the second.
    saida.DefineDestino({QString(), QString(),
                         QPageLayout(QPageSize(QSizeF(60, 297), QPageSize::Millimeter), QPageLayout::Portrait,
                                     QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter)});
    RelatorioMovimento::Imprime(QStringLiteral("Mostra Tudo"), modelo, totais);
    const GravacaoImpressao* doc = saida.UltimoDocumento();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->Terminado());
    ComparaComEsperado(Esperado("movimento-detalhado.txt"), doc->Transcricao());
    // The printer's page is left as chosen, portrait.
    EXPECT_EQ(saida.Destino().pagina->orientation(), QPageLayout::Portrait);
}

TEST_F(RelatorioMovimentoTeste, SimpleReportOnALandscapePage)
{
    const RelatorioMovimento::Totais totais = Lista(ModoMovimento::Simples);
    ASSERT_EQ(modelo.rowCount(), 2);
    RelatorioMovimento::Imprime(QStringLiteral("Simples"), modelo, totais);
    const GravacaoImpressao* doc = saida.UltimoDocumento();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->Terminado());
    ComparaComEsperado(Esperado("movimento-simples.txt"), doc->Transcricao());
}

// Drawn for real: a landscape page whose lines read as printed.
TEST_F(RelatorioMovimentoTeste, SimpleReportInARealPdfIsLandscape)
{
    const RelatorioMovimento::Totais totais = Lista(ModoMovimento::Simples);
    saida.arquivoPdf = pasta.Arquivo(QStringLiteral("movimento.pdf"));
    RelatorioMovimento::ImprimeSimples(modelo, totais);
    QFile arquivo(saida.arquivoPdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch caixa =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]")).match(QString::fromLatin1(arquivo.readAll()));
    ASSERT_TRUE(caixa.hasMatch());
    EXPECT_GT(caixa.captured(1).toDouble(), caixa.captured(2).toDouble());
    const QString texto = TextoDoPdf(saida.arquivoPdf);
    if (texto.isNull())
        GTEST_SKIP() << "pdftotext is not installed";
    const QRegularExpression linha(QStringLiteral("101\\s+ANA SANT'ANNA\\s+12345678909\\s+Cartão Crédito\\s+2\\.479,12"));
    EXPECT_TRUE(linha.match(texto).hasMatch()) << texto.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Valor Venda:\\s+0,00")).match(texto).hasMatch());
}

TEST_F(RelatorioMovimentoTeste, AListPageThatCannotBeReadThrowsTheDocumentAway)
{
    const RelatorioMovimento::Totais totais = Lista(ModoMovimento::Detalhada);
    {
        // (A table the books' journal watches goes only in a whole-table load.)
        Transacao t(banco);
        CargaInteira carga(banco);
        banco.ExecutaProprio(DialetoDaConexao(banco).ApagaTabela(QStringLiteral("VendaDetalhada")));
        t.Confirma();
    }
    EXPECT_THROW(RelatorioMovimento::ImprimeDetalhado(modelo, totais), ErroBanco);
    const GravacaoImpressao* doc = saida.UltimoDocumento();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->Abortado());
    EXPECT_FALSE(doc->Terminado());
}

} // namespace

} // namespace checkout
