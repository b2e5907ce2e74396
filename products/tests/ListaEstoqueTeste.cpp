// The stock list's outputs: the printed price list on the recording surface
// (page headings, captions and right-aligned prices, page breaks) and once
// as a real PDF file; the Excel export read back from the workbook.

#include "BancoProdutos.h"
#include "PlanilhaLida.h"

#include "platform/saida/PastaTrabalho.h"
#include "platform/saida/SuperficieGravacao.h"
#include "platform/saida/testes/DocumentosTeste.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "products/Estoque.h"
#include "products/EstoqueDados.h"
#include "products/ListaEstoque.h"

#include <QProcess>
#include <QStandardPaths>
#include "products/EspacoNomes.h"

namespace products {

namespace {

using namespace EstoqueDados;
using Tipo = ChamadaImpressao::Tipo;

// Product 10 has all three prices, one of them negative, and product 20 only a sale price, so both
// outputs meet full and empty price cells. The recorded text positions and the worksheet cells
// checked below depend on these two rows and their order.
struct ListaEstoqueTeste : BancoProdutos {
    ServicosSaidaTeste saida;

    void SetUp() override
    {
        BancoProdutos::SetUp();
        // The cost is stored without a thousands point and with one decimal, so the output has to
        // format it. The note looks like a formula and must not become one.
        InsereProduto(10, QStringLiteral("FONTE ATX"),
                      {{"PrecoCusto", "1234,5"}, {"PrecoVenda", "2.000"}, {"PrecoMinimo", "-3"},
                       {"QuantidadeEstoque", "4"}, {"DataCompra", "2024/05/03"}, {"Observacao", "=SOMA(A1:A2)"}});
        InsereProduto(20, QStringLiteral("CABO D'ÁGUA"), {{"PrecoVenda", "10,5"}, {"CodOriginal", "0012"}});
    }

    // Printing and export work on the rows in the window, so the list is filled before it is
    // handed over. Code 10 is then row 0 and code 20 row 1.
    Estoque* Lista()
    {
        Estoque* e = Janela<Estoque>(sessao);
        Janelas::Mostra(e);
        e->MostrarTudo();
        return e;
    }

    // The line height and text widths of the 8-point font.
    static SuperficieGravacao& Medida()
    {
        // One surface serves all the calls. Its font is set to 8 points each time, and the tests
        // only measure with it.
        static SuperficieGravacao m;
        m.FontSize(8);
        return m;
    }

    // The texts keep the order in which they were printed, so a test can address them by position
    // within the page.
    static std::vector<ChamadaImpressao> TextosDaPagina(const GravacaoImpressao& g, int pagina)
    {
        std::vector<ChamadaImpressao> r;
        for (const ChamadaImpressao& c : g.DoTipo(Tipo::Texto))
            if (c.pagina == pagina)
                r.push_back(c);
        return r;
    }
};

TEST_F(ListaEstoqueTeste, ListaImpressaComCabecalhoEPrecosAlinhados)
{
    Estoque* e = Lista();
    e->Imprime();
    const GravacaoImpressao* g = saida.UltimoDocumento();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->Terminado());
    // The positions used further down come from this list: 0 is the page heading, 1 to 5 the
    // captions, 6 to 10 the first product and 11 to 15 the second.
    EXPECT_EQ(g->Textos(), (QStringList{"Página: 1", "Cod/Peça", "Descrição", "Valor custo", "Valor venda",
                                        "Valor minimo", "10", "FONTE ATX", "1.234,50", "2.000,00", "-3,00", "20",
                                        QStringLiteral("CABO D'ÁGUA"), "0,00", "10,50", "0,00"}));
    const double W = AreaA4Twips().width();
    const double linha = Medida().TextHeight();
    const auto textos = TextosDaPagina(*g, 1);
    EXPECT_EQ(textos[0].x, 0);
    EXPECT_EQ(textos[0].y, 0);
    for (const ChamadaImpressao& c : textos)
        EXPECT_EQ(c.tamanho, 8) << c.texto.toStdString();
    // Captions after two empty lines; every text of a line shares its top.
    for (int i = 1; i <= 5; ++i)
        EXPECT_DOUBLE_EQ(textos[size_t(i)].y, 3 * linha) << i;
    // The first product follows the captions directly, one line height lower, with no empty line
    // between.
    for (int i = 6; i <= 10; ++i)
        EXPECT_DOUBLE_EQ(textos[size_t(i)].y, 4 * linha) << i;
    EXPECT_EQ(textos[1].x, 200);
    EXPECT_EQ(textos[2].x, 1600);
    EXPECT_EQ(textos[6].x, 200);
    EXPECT_EQ(textos[7].x, 1600);
    // Prices (and their captions) end 3000, 1500 and 150 twips before the edge.
    const double margens[] = {3000, 1500, 150};
    for (int k = 0; k < 3; ++k) {
        // For each price column this takes the caption and both products' prices: with k = 1 these
        // are texts 4, 9 and 14. Start plus measured width gives the right end, which must be the
        // same distance from the edge however long the text is.
        for (size_t i : {size_t(3 + k), size_t(8 + k), size_t(13 + k)})
            EXPECT_NEAR(textos[i].x + Medida().TextWidth(textos[i].texto), W - margens[k], 0.01)
                << textos[i].texto.toStdString();
    }
    // The empty price cells show 0,00 in the grid from then on.
    EXPECT_EQ(e->Modelo->Texto(1, PrecoCusto), "0,00");
    EXPECT_EQ(e->Modelo->Texto(1, PrecoMinimo), "0,00");
    // A price that was already filled keeps its stored form in the grid; only the printed text
    // became "10,50".
    EXPECT_EQ(e->Modelo->Texto(1, PrecoVenda), "10,5");
}

TEST_F(ListaEstoqueTeste, CadaPaginaNovaRepeteTituloELegendas)
{
    // Codes from 1000 up sort after 10 and 20, and 150 of them are enough to pass the end of the
    // first page but not of the second.
    for (int i = 0; i < 150; ++i)
        InsereProduto(1000 + i, QStringLiteral("ITEM %1").arg(i), {{"PrecoVenda", "1,00"}});
    Lista()->Imprime();
    const GravacaoImpressao* g = saida.UltimoDocumento();
    ASSERT_NE(g, nullptr);
    const double H = AreaA4Twips().height();
    const double linha = Medida().TextHeight();
    const auto pagina2 = TextosDaPagina(*g, 2);
    ASSERT_FALSE(pagina2.empty());
    EXPECT_EQ(g->DoTipo(Tipo::NovaPagina).size(), 1u);
    EXPECT_EQ(pagina2[0].texto, "Página: 2");
    EXPECT_EQ(pagina2[0].y, 0);
    // One empty line under a later page's heading, then the captions.
    EXPECT_EQ(pagina2[1].texto, "Cod/Peça");
    EXPECT_DOUBLE_EQ(pagina2[1].y, 2 * linha);
    EXPECT_EQ(pagina2[5].texto, "Valor minimo");
    // No line starts at or below the bottom limit; every product printed once.
    int codigos = 0;
    // Texts at x = 200 are the codes, once the caption that stands in the same column is left out.
    // The 150 added products and the fixture's two make 152.
    for (const ChamadaImpressao& c : g->DoTipo(Tipo::Texto)) {
        EXPECT_LT(c.y, H - 1440 + linha);
        if (c.x == 200 && c.texto != "Cod/Peça")
            ++codigos;
    }
    EXPECT_EQ(codigos, 152);
    const auto pagina1 = TextosDaPagina(*g, 1);
    // The last line of page 1 must reach the limit. Together with the upper bound above, this
    // shows that the page breaks neither too late nor too early.
    EXPECT_GE(pagina1.back().y + linha, H - 1440);
}

TEST_F(ListaEstoqueTeste, SemImpressoraAvisaENaoImprime)
{
    saida.semImpressora = true;
    Lista()->Imprime();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, "Erro ao imprimir\nNenhuma impressora está instalada.");
    // A recording exists even without a printer, but it was not finished.
    EXPECT_FALSE(saida.UltimoDocumento()->Terminado());
}

TEST_F(ListaEstoqueTeste, ListaImpressaEmPdf)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The path is set before printing, so that the output goes to a real file which can be read
    // back.
    saida.arquivoPdf = pasta.Arquivo(QStringLiteral("estoque.pdf"));
    Lista()->Imprime();
    QProcess p;
    // The layout option keeps the texts of a printed line on one output line, and the final dash
    // sends the result to standard output.
    p.start(programa, {QStringLiteral("-layout"), saida.arquivoPdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Página: 1"))) << texto.toStdString();
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    // Returns the first line holding the text, with its runs of blanks reduced to one because the
    // column padding varies. When nothing matches it returns an empty string, which fails the
    // comparison.
    const auto linhaCom = [&](const QString& s) {
        for (const QString& l : linhas)
            if (l.contains(s))
                return l.simplified();
        return QString();
    };
    EXPECT_EQ(linhaCom("Cod/Peça"), QStringLiteral("Cod/Peça Descrição Valor custo Valor venda Valor minimo"));
    EXPECT_EQ(linhaCom("FONTE ATX"), QStringLiteral("10 FONTE ATX 1.234,50 2.000,00 -3,00"));
    EXPECT_EQ(linhaCom("CABO"), QStringLiteral("20 CABO D'ÁGUA 0,00 10,50 0,00"));
}

TEST_F(ListaEstoqueTeste, PlanilhaComCelulasBordasEDinheiroComCentavos)
{
    Estoque* e = Lista();
    const QString caminho = pasta.Arquivo(QStringLiteral("estoque.xlsx"));
    {
        // The inner block ends the workbook's life before the saved file is opened for reading.
        PastaTrabalho pt(caminho);
        PlanilhaExcel folha = pt.NovaPlanilha(QStringLiteral("Estoque"));
        QList<int> progresso;
        // For two products the callback receives 0, 1 and 2, so it is called once more than there
        // are rows.
        ExportaListaEstoque(folha, *e->Modelo, [&](int i) { progresso << i; });
        EXPECT_EQ(progresso, (QList<int>{0, 1, 2}));
        pt.Salva();
    }
    const PlanilhaLida lida(caminho);
    EXPECT_EQ(lida.planilhas, QStringList{"Estoque"});
    // Row 1 of the sheet stays empty: the captions are in row 2 and the products start in row 3.
    EXPECT_FALSE(lida.Tem("Estoque!A1"));
    EXPECT_EQ(lida.Celula("Estoque!A2").valor, QStringLiteral("Cod/Peça"));
    // V is the 22nd letter and so holds grid column 21; W would be the next column, the hidden
    // key.
    EXPECT_EQ(lida.Celula("Estoque!V2").valor, QStringLiteral("Observação"));
    EXPECT_FALSE(lida.Tem("Estoque!W2")); // the automatic code is not exported
    EXPECT_FALSE(lida.Tem("Estoque!W3"));
    // B3 and V4 belong to products inserted without an original code or a note, so empty cells
    // must be bordered as well.
    for (const char* ref : {"Estoque!A2", "Estoque!A3", "Estoque!J3", "Estoque!B3", "Estoque!V4"})
        EXPECT_TRUE(lida.Celula(ref).bordas) << ref;

    const CelulaLida codigo = lida.Celula("Estoque!A3");
    EXPECT_TRUE(codigo.texto);
    EXPECT_EQ(codigo.valor, "10");
    EXPECT_EQ(lida.Celula("Estoque!B4").valor, "0012"); // a maker's code keeps its zeros
    // Prices are numbers shown with their cents.
    const struct {
        const char* ref;
        double valor;
    } precos[] = {{"Estoque!J3", 1234.5}, {"Estoque!K3", 2000}, {"Estoque!L3", -3}, {"Estoque!K4", 10.5}};
    for (const auto& p : precos) {
        const CelulaLida c = lida.Celula(p.ref);
        EXPECT_FALSE(c.texto) << p.ref;
        EXPECT_DOUBLE_EQ(c.valor.toDouble(), p.valor) << p.ref;
        EXPECT_EQ(c.formatoNumero, QStringLiteral("#,##0.00")) << p.ref;
    }
    // An empty price cell keeps its border and holds nothing.
    ASSERT_TRUE(lida.Tem("Estoque!J4"));
    // Nothing was printed in this test, so the grid's empty cost has not been turned into "0,00"
    // and the export leaves the cell blank.
    EXPECT_TRUE(lida.Celula("Estoque!J4").valor.isEmpty());
    // A text starting with "=" stays text.
    const CelulaLida obs = lida.Celula("Estoque!V3");
    EXPECT_TRUE(obs.texto);
    EXPECT_FALSE(obs.formula);
    EXPECT_EQ(obs.valor, "=SOMA(A1:A2)");
    // The quantity is a number and the invoice's day a date: a spreadsheet
    // sums and sorts them.
    const CelulaLida quantidade = lida.Celula("Estoque!G3");
    EXPECT_FALSE(quantidade.texto);
    EXPECT_DOUBLE_EQ(quantidade.valor.toDouble(), 4);
    const CelulaLida data = lida.Celula("Estoque!T3");
    EXPECT_FALSE(data.texto);
    // The stored day is a count from 30 December 1899: 3 May 2024 becomes 45415.
    EXPECT_DOUBLE_EQ(data.valor.toDouble(), double(QDate(1899, 12, 30).daysTo(QDate(2024, 5, 3))));
    EXPECT_EQ(data.formatoNumero, FormatoData);
    EXPECT_EQ(lida.Celula("Estoque!D4").valor, QStringLiteral("CABO D'ÁGUA"));
}

TEST_F(ListaEstoqueTeste, ExcelDaJanelaAbreAPastaGravada)
{
    // The documents folder comes from this object, so it is made before Excel() runs and kept
    // until the path has been compared.
    const DocumentosTeste documentos(pasta.Caminho());
    Estoque* e = Lista();
    // Product 20 was inserted without a quantity and counts as having no stock; product 10 has 4
    // and drops out.
    e->EstoqueZerado(); // without stock: CABO D'ÁGUA alone
    // Cleared so that the list compared below holds only what Excel() itself says.
    servicos.mensagens.clear();
    e->Excel();
    ASSERT_EQ(servicos.enderecos.size(), 1);
    // Saved in the user's documents, and the message says where.
    const QString caminho = QDir(documentos.Caminho()).filePath(QStringLiteral("Estoque.xlsx"));
    EXPECT_EQ(servicos.enderecos[0], caminho);
    EXPECT_EQ(servicos.Textos(), QStringList{TextoPlanilhaAberta(caminho)});
    const PlanilhaLida lida(servicos.enderecos[0]);
    EXPECT_EQ(lida.Celula("Estoque!D3").valor, QStringLiteral("CABO D'ÁGUA"));
    // The single product is in row 3, so an empty row 4 shows that the export follows the filtered
    // list and not the whole table.
    EXPECT_FALSE(lida.Tem("Estoque!A4"));
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Produtos cadastrado 1 registros encontrados.."));
    QFile::remove(servicos.enderecos[0]);
}

} // namespace

} // namespace products
