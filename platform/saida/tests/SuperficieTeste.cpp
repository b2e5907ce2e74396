// The print surfaces: the arithmetic of the sheets' positions, the printer's
// state machine on the recording surface, a real PDF from the painting one,
// and the hand-over of a finished document to the printer.

#include "nucleo/saida/ErroSaida.h"
#include "platform/saida/Posicoes.h"
#include "platform/saida/ServicosSaida.h"
#include "platform/saida/SuperficieGravacao.h"
#include "platform/saida/SuperficieImpressora.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "platform/saida/testes/TextoPdf.h"
#include "platform/testes/PastaTeste.h"

#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

using Tipo = ChamadaImpressao::Tipo;

} // namespace

// Covers the position functions without any surface: first the two that give whole numbers, then
// the rounding they rest on, then the two that keep fractions.
TEST(Posicoes, ArredondamentoEDivisoesComoNasFichas)
{
    struct Caso {
        double W, w;
        double centro, terco;
    };
    // (W - w) is rounded with halves to the even number, then divided with
    // the remainder dropped (towards zero for a text wider than the page).
    const Caso casos[] = {
        {11520, 1001, 5259, 3506},     // 10519
        {11520, 1000.5, 5260, 3506},   // 10519.5 -> 10520
        {11520, 1001.5, 5259, 3506},   // 10518.5 -> 10518
        {11520, 1000.4, 5260, 3506},   // 10519.6 -> 10520
        {11520, 1000, 5260, 3506},     // 10520
        {11520, 1002.5, 5259, 3506},   // 10517.5 -> 10518
        {11520, 1003.5, 5258, 3505},   // 10516.5 -> 10516
        {1000, 3001, -1000, -667},     // -2001
        {1000, 3000.5, -1000, -666},   // -2000.5 -> -2000
        {1000, 1000, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "W=" << c.W << " w=" << c.w);
        // Traced for 11520 and 1002.5: the difference 10517.5 goes to the even 10518, and half of
        // that is 5259. Rounding down to 10517 would give 5258.
        EXPECT_EQ(XCentro(c.W, c.w), c.centro);
        // The case 1000 and 3000.5 separates the rounding rules: -2000.5 goes to the even -2000,
        // and a third of it is cut to -666. Rounded away from zero it would be -2001 and give
        // -667.
        EXPECT_EQ(XTerco(c.W, c.w), c.terco);
    }
    EXPECT_EQ(ArredondaPar(2.5), 2);
    EXPECT_EQ(ArredondaPar(3.5), 4);
    EXPECT_EQ(ArredondaPar(-2.5), -2);
    EXPECT_EQ(ArredondaPar(-3.5), -4);
    // The result may be a negative zero, which compares equal to 0.
    EXPECT_EQ(ArredondaPar(-0.4), 0);

    // Right alignment and the column rules keep their fractions.
    EXPECT_DOUBLE_EQ(XDireita(11520, 1000.25), 10319.75);
    // The third argument takes the place of the default margin of 200 twips: 11520 - 1000.25 -
    // 4000 is 6519.75.
    EXPECT_DOUBLE_EQ(XDireita(11520, 1000.25, 4000), 6519.75);
    // A text wider than the page gets a negative X; it is not held at the left edge.
    EXPECT_DOUBLE_EQ(XDireita(1000, 3000), -2200);
    // The quotient is expected to pass through float, so the test repeats that conversion and can
    // compare exactly.
    EXPECT_EQ(XColuna(11520, 1000, 4.9), static_cast<double>(static_cast<float>(10520 / 4.9)));
    EXPECT_EQ(XColuna(11520, 1000, 1.15), static_cast<double>(static_cast<float>(10520 / 1.15)));
    EXPECT_NE(XColuna(11520, 1000, 4.9), 10520 / 4.9);  // single precision, not double
}

TEST(SuperficieGravacao, FonteFixaMedidaDeVerdade)
{
    SuperficieGravacao s;
    // QFontInfo reports the font the system really found, not the one asked for, so a missing
    // Liberation Sans fails here instead of shifting the widths measured later.
    EXPECT_EQ(QFontInfo(s.FonteAtual()).family(), QStringLiteral("Liberation Sans"));
    s.FontBold(true);
    EXPECT_EQ(QFontInfo(s.FonteAtual()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(QFontInfo(s.FonteAtual()).bold());

    s.FontBold(false);
    s.FontSize(10);
    // Widths are in twips, 1440 to the inch; the two bounds below are roughly 0.7 and 2.1 inches.
    const double w10 = s.TextWidth(QStringLiteral("ORDEM DE SERVIÇO"));
    EXPECT_GT(w10, 1000);  // about 1.5 inches at 10 points
    EXPECT_LT(w10, 3000);
    // (Capitals have the same widths in both weights of this face.)
    const double normal = s.TextWidth(QStringLiteral("Garantia da oficina"));
    s.FontBold(true);
    EXPECT_GT(s.TextWidth(QStringLiteral("Garantia da oficina")), normal * 1.03);
    s.FontBold(false);
    s.FontSize(20);
    // Twice the size must give about twice the width; the 2 percent leaves room for the rounding
    // of glyph widths.
    EXPECT_NEAR(s.TextWidth(QStringLiteral("ORDEM DE SERVIÇO")), 2 * w10, w10 * 0.02);
    // The widest line of a text of several lines; one line height per line.
    s.FontSize(10);
    // This equality holds because size and weight are back to those under which w10 was measured.
    EXPECT_DOUBLE_EQ(s.TextWidth(QStringLiteral("ab\r\nORDEM DE SERVIÇO\nc")), w10);
    // A lone CR ends a line just as CRLF does, so this text counts three lines.
    EXPECT_DOUBLE_EQ(s.TextHeight(QStringLiteral("a\r\nb\rc")), 3 * s.TextHeight());
    // Ten points are 200 twips, the figure compared with here.
    EXPECT_GT(s.TextHeight(), 200);  // a 10-point line is taller than 10 points
}

// Follows the steps a sheet takes for one text: set the font, measure, work out X, set it, print.
// The recorded call is then compared with those values and, apart from the formulas, with where
// the text should lie.
TEST(SuperficieGravacao, PosicoesAlinhadasParaUmaTabelaDeTextos)
{
    struct Caso {
        QString texto;
        double tamanho;
        bool negrito;
        QString alinhamento;  // "Centro", "Direita", "Terco" or a column divisor
    };
    const Caso casos[] = {
        {QStringLiteral("OFICINA TESTE LTDA"), 12, true, QStringLiteral("Centro")},
        {QStringLiteral("Rua Um, 10 - Centro"), 10, false, QStringLiteral("Centro")},
        {QStringLiteral("i"), 8, false, QStringLiteral("Centro")},
        {QStringLiteral("1.234,50"), 10, true, QStringLiteral("Direita")},
        {QStringLiteral("0,00"), 8, false, QStringLiteral("Direita")},
        {QStringLiteral("Pedido : 123"), 10, false, QStringLiteral("Terco")},
        {QStringLiteral("Descrição"), 10, false, QStringLiteral("4.9")},
        {QStringLiteral("Quant"), 10, false, QStringLiteral("1.4")},
        {QStringLiteral("Valor"), 10, false, QStringLiteral("1.15")},
        {QString(200, QLatin1Char('W')), 10, false, QStringLiteral("Centro")},  // wider than the page
    };
    // One surface serves all the rows, so Y grows from row to row and font settings persist; each
    // row therefore sets both size and weight.
    SuperficieGravacao s;
    const double W = s.ScaleWidth();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.left(20).toStdString() + " " + c.alinhamento.toStdString());
        s.FontSize(c.tamanho);
        s.FontBold(c.negrito);
        // Measured after the font is set, since TextWidth uses the current font; the other order
        // would place the text by the width of the row before.
        const double w = s.TextWidth(c.texto);
        // Read before printing, because Print moves Y to the next line.
        const double y = s.CurrentY();
        double x;
        if (c.alinhamento == QLatin1String("Centro"))
            x = XCentro(W, w);
        else if (c.alinhamento == QLatin1String("Direita"))
            x = XDireita(W, w);
        else if (c.alinhamento == QLatin1String("Terco"))
            x = XTerco(W, w);
        else
            x = XColuna(W, w, c.alinhamento.toDouble());
        s.CurrentX(x);
        s.Print(c.texto);

        // Print has just added its call at the end of the list. On the first row the start of the
        // document is recorded as well, ahead of the text.
        const ChamadaImpressao& r = s.Gravacao().chamadas.back();
        ASSERT_EQ(r.tipo, Tipo::Texto);
        EXPECT_EQ(r.x, x);
        EXPECT_EQ(r.y, y);
        EXPECT_EQ(r.tamanho, c.tamanho);
        EXPECT_EQ(r.negrito, c.negrito);
        if (c.alinhamento == QLatin1String("Centro")) {
            EXPECT_EQ(r.x, std::trunc(r.x));          // a whole number
            // The tolerance covers both losses in XCentro: rounding shifts the difference by at
            // most 0.5, so 0.25 after halving, and dropping the remainder takes at most 0.5 more.
            EXPECT_NEAR(r.x + w / 2, W / 2, 1.0);     // centred within a twip
        } else if (c.alinhamento == QLatin1String("Direita")) {
            EXPECT_NEAR(r.x + w, W - 200, 0.01);      // ends 200 twips from the edge
        } else if (c.alinhamento == QLatin1String("Terco")) {
            // Here the losses are at most a sixth from rounding and two thirds from the dropped
            // remainder, still under 1.
            EXPECT_NEAR(r.x, (W - w) / 3, 1.0);
        } else {
            // Single precision is off by less than a thousandth of a twip at these sizes, well
            // inside 0.01.
            EXPECT_NEAR(r.x, (W - w) / c.alinhamento.toDouble(), 0.01);
        }
        // The line ends: X back to 0, Y one line lower.
        EXPECT_EQ(s.CurrentX(), 0);
        EXPECT_DOUBLE_EQ(s.CurrentY(), y + s.TextHeight());
    }
    // Relies on the row with 200 letters W being the last of the table.
    EXPECT_LT(s.Gravacao().chamadas.back().x, 0);  // not clipped, not wrapped
}

TEST(SuperficieGravacao, EstadoDaImpressoraComoAsFichasEsperam)
{
    // Shared with the surface, so the calls can still be examined after the surface is destroyed
    // at the end of the block.
    auto gravacao = std::make_shared<GravacaoImpressao>();
    {
        // The page is made just 3000 twips high so that a line can run past its end after little
        // output.
        SuperficieGravacao s(gravacao, 11000, 3000);
        s.FontSize(10);
        const double h = s.TextHeight();
        // Setting the font and measuring do not open the document; output does.
        EXPECT_TRUE(gravacao->chamadas.empty());  // nothing before the first output
        EXPECT_FALSE(s.DocumentoAberto());

        s.Print();  // the opening empty line starts the job
        EXPECT_TRUE(s.DocumentoAberto());
        EXPECT_DOUBLE_EQ(s.CurrentY(), h);

        // Items of one line: remember Y, set it back before each.
        const double linha = s.CurrentY();
        s.CurrentX(200);
        s.Print(QStringLiteral("Cliente:"));
        // Print has moved Y down a line and X to 0, so both are set again to put the next item on
        // the same line.
        s.CurrentY(linha);
        s.CurrentX(5000.5);
        s.Print(QStringLiteral("Fulano"));
        EXPECT_DOUBLE_EQ(gravacao->Texto(QStringLiteral("Fulano"))->y, linha);
        EXPECT_DOUBLE_EQ(gravacao->Texto(QStringLiteral("Fulano"))->x, 5000.5);

        // A text with line breaks: each line below the other, from the same X.
        s.CurrentX(235);
        const double y0 = s.CurrentY();
        s.Print(QStringLiteral("Rua A\r\nBairro B\nCidade C"));
        // The text is recorded as one call for each line, which is why the second and third lines
        // can be looked up by themselves.
        EXPECT_DOUBLE_EQ(gravacao->Texto(QStringLiteral("Bairro B"))->y, y0 + h);
        EXPECT_DOUBLE_EQ(gravacao->Texto(QStringLiteral("Cidade C"))->x, 235);
        EXPECT_DOUBLE_EQ(s.CurrentY(), y0 + 3 * h);
        EXPECT_EQ(s.CurrentX(), 0);

        // Printing without ending the line moves X to the text's end.
        s.CurrentX(100);
        s.PrintContinuo(QStringLiteral("Página: "));
        EXPECT_DOUBLE_EQ(s.CurrentX(), 100 + s.TextWidth(QStringLiteral("Página: ")));
        s.Print(QStringLiteral("1"));
        // X was left where the label ended, so the number follows it directly, with no position
        // set between the two.
        EXPECT_DOUBLE_EQ(gravacao->Texto(QStringLiteral("1"))->x, 100 + s.TextWidth(QStringLiteral("Página: ")));

        // The rule: a filled box, and the position at its far corner.
        const double yRegra = s.CurrentY();
        // The four values are two corners, not a corner and a size: the rule is 5 twips high
        // because its second Y is yRegra + 5.
        s.LineBF(0, yRegra, s.ScaleWidth(), yRegra + 5);
        const ChamadaImpressao& regra = gravacao->chamadas.back();
        EXPECT_EQ(regra.tipo, Tipo::CaixaCheia);
        EXPECT_EQ(regra.y2, yRegra + 5);
        EXPECT_EQ(s.CurrentX(), s.ScaleWidth());
        EXPECT_EQ(s.CurrentY(), yRegra + 5);

        // A picture lies where it is put and does not move the position.
        QImage logo(40, 30, QImage::Format_RGB32);
        logo.fill(Qt::red);
        // Unlike LineBF this takes a corner and a size, while the record holds two corners: 100 +
        // 1000 gives 1100 and 200 + 800 gives 1000.
        s.PaintPicture(logo, 100, 200, 1000, 800);
        EXPECT_EQ(s.CurrentY(), yRegra + 5);
        const ChamadaImpressao& fig = gravacao->chamadas.back();
        EXPECT_EQ(fig.tipo, Tipo::Figura);
        EXPECT_EQ(fig.x2, 1100);
        EXPECT_EQ(fig.y2, 1000);
        // The record keeps the image's own size in pixels, apart from the area it covers on paper.
        EXPECT_EQ(fig.figura, QSize(40, 30));

        // A line that would end below the page goes to the next one, at the top.
        s.CurrentY(3000 - h / 2);
        s.CurrentX(200);
        s.Print(QStringLiteral("Na página 2"));
        EXPECT_EQ(s.Page(), 2);
        EXPECT_EQ(gravacao->Texto(QStringLiteral("Na página 2"))->y, 0);
        EXPECT_EQ(gravacao->Texto(QStringLiteral("Na página 2"))->pagina, 2);

        s.NewPage();
        EXPECT_EQ(s.Page(), 3);
        EXPECT_EQ(s.CurrentY(), 0);
        s.EndDoc();
        EXPECT_FALSE(s.DocumentoAberto());
        // EndDoc also resets the page count, so the next document on this surface would begin at
        // page 1.
        EXPECT_EQ(s.Page(), 1);
    }
    // Checked after the surface is gone: destroying it once EndDoc has run must leave the document
    // finished.
    EXPECT_TRUE(gravacao->Terminado());
    EXPECT_EQ(gravacao->DoTipo(Tipo::Inicio).size(), 1u);
    // One page change came from the line that did not fit, the other from NewPage.
    EXPECT_EQ(gravacao->DoTipo(Tipo::NovaPagina).size(), 2u);
    // The first text recorded is "Cliente:" at X 200, directly after the start: the opening empty
    // line moves Y but leaves no text in the record.
    EXPECT_TRUE(gravacao->Transcricao().startsWith(QStringLiteral("inicio\ntexto p1 x=200 y=")));
    EXPECT_TRUE(gravacao->Transcricao().contains(QStringLiteral("caixa-cheia p1 (0,")));
    EXPECT_TRUE(gravacao->Transcricao().contains(QStringLiteral("figura p1 (100,200)-(1100,1000) 40x30")));
}

TEST(SuperficieGravacao, DocumentoInacabadoEhDescartado)
{
    auto gravacao = std::make_shared<GravacaoImpressao>();
    try {
        // The exception leaves this block with the document open, and the surface's destructor has
        // to record the abort. That keeps half a sheet from being printed when an error interrupts
        // it.
        SuperficieGravacao s(gravacao);
        s.Print(QStringLiteral("meia ficha"));
        throw ErroSaida(QStringLiteral("falha no meio"));
    } catch (const ErroSaida&) {
    }
    EXPECT_TRUE(gravacao->Abortado());
    EXPECT_FALSE(gravacao->Terminado());

    // EndDoc without output prints nothing; KillDoc throws the job away.
    auto vazio = std::make_shared<GravacaoImpressao>();
    // The temporary surface is destroyed at the end of this statement, so the empty list also
    // shows that its destructor records no abort when no document was opened.
    SuperficieGravacao(vazio).EndDoc();
    EXPECT_TRUE(vazio->chamadas.empty());
    auto morto = std::make_shared<GravacaoImpressao>();
    {
        SuperficieGravacao s(morto);
        s.Print(QStringLiteral("x"));
        s.KillDoc();
        EXPECT_FALSE(s.DocumentoAberto());
    }
    // Exactly one abort: the destructor must not add a second after KillDoc.
    EXPECT_EQ(morto->DoTipo(Tipo::Aborto).size(), 1u);
}

// The sheets compute positions from the page's size and the text widths of the surface they draw
// on. Equal figures on both surfaces let positions checked on the recording hold for the PDF as
// well.
TEST(SuperficieImpressora, MesmaAreaEMesmasLargurasQueAGravacao)
{
    PastaTeste pasta;
    SuperficieImpressora pdf(pasta.Arquivo(QStringLiteral("a.pdf")));
    SuperficieGravacao gravacao;
    EXPECT_DOUBLE_EQ(pdf.ScaleWidth(), gravacao.ScaleWidth());
    EXPECT_DOUBLE_EQ(pdf.ScaleHeight(), gravacao.ScaleHeight());
    // A4 is 11906 twips wide, and 6.35 mm is a quarter of an inch, 360 twips. That leaves 11186;
    // the tolerance of 10 absorbs rounding of the page size.
    EXPECT_NEAR(pdf.ScaleWidth(), 11906 - 2 * 360, 10);  // A4 less 6.35 mm each side
    pdf.FontSize(14);
    gravacao.FontSize(14);
    EXPECT_DOUBLE_EQ(pdf.TextWidth(QStringLiteral("Garantia da fábrica")),
                     gravacao.TextWidth(QStringLiteral("Garantia da fábrica")));
}

TEST(SuperficieImpressora, PdfContemOsTextosEAsPaginas)
{
    PastaTeste pasta;
    const QString arquivo = pasta.Arquivo(QStringLiteral("ficha.pdf"));
    {
        SuperficieImpressora s(arquivo, QStringLiteral("Ficha"));
        s.Print();
        s.FontSize(12);
        s.FontBold(true);
        // Size and weight are set before this line because the centring uses the width in the
        // current font.
        s.CurrentX(XCentro(s.ScaleWidth(), s.TextWidth(QStringLiteral("OFICINA TESTE LTDA"))));
        s.Print(QStringLiteral("OFICINA TESTE LTDA"));
        s.FontBold(false);
        s.FontSize(10);
        s.CurrentX(200);
        s.Print(QStringLiteral("Cliente: José da Conceição"));
        s.LineBF(0, s.CurrentY(), s.ScaleWidth(), s.CurrentY() + 5);
        QImage logo(20, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        s.PaintPicture(logo, 100, 200, 1000, 800);
        s.NewPage();
        s.Print(QStringLiteral("Página: 2"));
        // Two pages have been drawn by now and the target still does not exist; EndDoc is what
        // puts it there.
        EXPECT_FALSE(QFileInfo::exists(arquivo));  // nothing before the end
        s.EndDoc();
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // This check needs no outside tool, so it runs even where the rest of the test is skipped.
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
    f.close();

    // A null string means the text could not be extracted, which is different from a PDF without
    // text; the first skips the test, the second fails it.
    const QString texto = TextoDoPdf(arquivo);
    if (texto.isNull())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(texto.contains(QStringLiteral("OFICINA TESTE LTDA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente: José da Conceição")));
    // pdftotext closes each page with a form feed, so the empty part after the last one is
    // dropped.
    const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // ASSERT, because the next lines index the second page.
    ASSERT_GE(paginas.size(), 2);
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Página: 2")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Página: 2")));
}

TEST(SuperficieImpressora, AbortoNaoDeixaArquivo)
{
    PastaTeste pasta;
    const QString arquivo = pasta.Arquivo(QStringLiteral("ficha.pdf"));
    // The target already has content, so the test can tell whether an abandoned document
    // overwrites or deletes it. Both ways of abandoning one are tried before the content is read
    // again.
    pasta.Escreve(QStringLiteral("ficha.pdf"), "anterior");
    {
        SuperficieImpressora s(arquivo);
        s.Print(QStringLiteral("meia ficha"));
        s.KillDoc();
    }
    {
        SuperficieImpressora s(arquivo);
        s.Print(QStringLiteral("meia ficha"));
    }  // destroyed open
    EXPECT_EQ(pasta.Le(QStringLiteral("ficha.pdf")), QByteArray("anterior"));
}

namespace {
// The production services with the programs they run recorded, not run.
class SaidaSemProgramas : public ServicosSaida {
public:
    // Registers itself as the service that Saida() returns, and the destructor clears that again.
    // The tests declare this object before their documents, so it outlives them.
    SaidaSemProgramas() { DefineSaida(this); }
    ~SaidaSemProgramas() override { DefineSaida(nullptr); }
    // Takes the last argument for the document's path, so the argument list must not be empty. The
    // program counts as started and ended, with the exit code the test has set.
    ResultadoPrograma ExecutaPrograma(const QString& programa, const QStringList& argumentos, int) override
    {
        execucoes.push_back(QStringList{programa} + argumentos);
        const QString arquivo = argumentos.last();
        QFile f(arquivo);
        // Read during the call because the file is removed once the hand-over is done; a later
        // look would find nothing. A file that cannot be opened leaves this empty.
        inicioArquivo = f.open(QIODevice::ReadOnly) ? f.read(5) : QByteArray();
        ResultadoPrograma r;
        r.iniciou = true;
        r.terminou = true;
        r.codigo = codigo;
        return r;
    }
    // A chosen PDF path goes before the printer's name; with neither the result is empty, which
    // stands for no printer.
    QString ImpressoraAtual() override { return Destino().arquivoPdf.isEmpty() ? impressora : Destino().arquivoPdf; }

    QString impressora;
    // A value other than 0 plays a printer that refuses the file.
    int codigo = 0;
    std::vector<QStringList> execucoes;
    QByteArray inicioArquivo;
};
} // namespace

TEST(ServicosSaida, DocumentoTerminadoVaiParaAImpressoraEscolhida)
{
    SaidaSemProgramas saida;
    saida.impressora = QStringLiteral("Balcao");
    // The parts used in these tests are the printer's name first and the path of a PDF second; the
    // third stays unset.
    saida.DefineDestino({QStringLiteral("Balcao"), QString(), std::nullopt});
    {
        auto doc = Saida().NovoDocumento(QStringLiteral("Ordem de Serviço"));
        doc->Copies(2);
        doc->Print(QStringLiteral("texto"));
        // Print draws into the document without running a program; the hand-over belongs to
        // EndDoc.
        EXPECT_TRUE(saida.execucoes.empty());
        doc->EndDoc();
    }
    ASSERT_EQ(saida.execucoes.size(), 1u);
    const QStringList& lp = saida.execucoes[0];
    // Eight fixed elements and the path of the PDF. The path is left out of the comparison below
    // because its name is not known beforehand.
    ASSERT_EQ(lp.size(), 9);
    // The copies and the title come from the document and the printer from the destination. The
    // closing "--" ends lp's options, so the path after it cannot be read as one.
    EXPECT_EQ(lp.mid(0, 8), (QStringList{QStringLiteral("lp"), QStringLiteral("-d"), QStringLiteral("Balcao"),
                                         QStringLiteral("-n"), QStringLiteral("2"), QStringLiteral("-t"),
                                         QStringLiteral("Ordem de Serviço"), QStringLiteral("--")}));
    EXPECT_EQ(saida.inicioArquivo, QByteArray("%PDF-"));  // the finished PDF was handed over
    EXPECT_FALSE(QFileInfo::exists(lp.last()));          // and removed afterwards

    // A document thrown away never reaches the printer.
    {
        auto doc = Saida().NovoDocumento(QStringLiteral("x"));
        doc->Print(QStringLiteral("meia ficha"));
    }
    // The count is still that of the first document: leaving the block without EndDoc ran no
    // program.
    EXPECT_EQ(saida.execucoes.size(), 1u);

    // The printer refusing the file is an error of the print.
    saida.codigo = 1;
    auto doc = Saida().NovoDocumento(QStringLiteral("x"));
    doc->Print(QStringLiteral("a"));
    try {
        // The refusal becomes known when the program returns its code, so the exception comes from
        // EndDoc and not from Print.
        doc->EndDoc();
        FAIL() << "expected ErroSaida";
    } catch (const ErroSaida& e) {
        EXPECT_EQ(e.Numero(), 482);
        EXPECT_TRUE(e.Descricao().contains(QStringLiteral("Balcao")));
    }
}

TEST(ServicosSaida, SemImpressoraAPrimeiraSaidaFalhaEArquivoPdfEscolhido)
{
    SaidaSemProgramas saida;
    // Neither a printer nor a PDF path. Creating the document still succeeds, and the error waits
    // for the first output.
    saida.DefineDestino({});
    auto doc = Saida().NovoDocumento(QStringLiteral("x"));
    try {
        doc->Print(QStringLiteral("a"));
        FAIL() << "expected ErroSaida";
    } catch (const ErroSaida& e) {
        EXPECT_EQ(e.Numero(), 482);
        EXPECT_EQ(e.Descricao(), QStringLiteral("Nenhuma impressora está instalada."));
    }
    // The failed start must not leave a document half open.
    EXPECT_FALSE(doc->DocumentoAberto());

    // "Print to file" in the dialog: the document becomes that PDF.
    PastaTeste pasta;
    saida.DefineDestino({QString(), pasta.Arquivo(QStringLiteral("saida.pdf")), std::nullopt});
    auto pdf = Saida().NovoDocumento(QStringLiteral("x"));
    pdf->Print(QStringLiteral("a"));
    pdf->EndDoc();
    EXPECT_TRUE(pasta.Le(QStringLiteral("saida.pdf")).startsWith("%PDF-"));
    // Covers both halves of the test: neither the failed print nor the PDF written to its path
    // started a program.
    EXPECT_TRUE(saida.execucoes.empty());
}

TEST(ServicosSaidaTeste, DialogoRoteirizadoEImpressoraUsadaDepois)
{
    ServicosSaidaTeste saida;
    // The answers are used up in order, one for each dialog: the empty one is Cancel, the next
    // picks a printer.
    saida.respostasImpressora = {std::nullopt, QStringLiteral("Oficina")};
    EXPECT_FALSE(Saida().EscolheImpressora());  // Cancel: a plain answer
    EXPECT_TRUE(Saida().EscolheImpressora());
    auto doc = Saida().NovoDocumento(QStringLiteral("Orçamento"));
    doc->Print(QStringLiteral("a"));
    doc->EndDoc();
    ASSERT_NE(saida.UltimoDocumento(), nullptr);
    // The choice made in the dialog is kept by the service and reaches the document created
    // afterwards.
    EXPECT_EQ(saida.UltimoDocumento()->impressora, QStringLiteral("Oficina"));
    EXPECT_EQ(saida.UltimoDocumento()->titulo, QStringLiteral("Orçamento"));
    // The cancelled dialog counts too.
    EXPECT_EQ(saida.dialogosImpressora, 2);

    // From here on the fake behaves like the production service without a printer: the document is
    // created and its first Print throws.
    saida.semImpressora = true;
    auto falha = Saida().NovoDocumento(QStringLiteral("x"));
    EXPECT_THROW(falha->Print(QStringLiteral("a")), ErroSaida);
}

TEST(ServicosSaida, ExecutaProgramaEsperaOFimEDizOQueHouve)
{
    // The real service, which starts real programs; sh and sleep must be on the machine.
    ServicosSaida producao;
    // With sh -c, the argument after the script becomes $0. The script prints it and exits with 3,
    // so one run shows the argument, the output and the code.
    const ResultadoPrograma ok =
        producao.ExecutaPrograma(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo \"$0\"; exit 3"),
                                                         QStringLiteral("texto; com $(aspas)")});
    EXPECT_TRUE(ok.iniciou);
    EXPECT_TRUE(ok.terminou);
    EXPECT_EQ(ok.codigo, 3);
    // Starting and ending is not enough for success: code 3 makes it false.
    EXPECT_FALSE(ok.Sucesso());
    EXPECT_EQ(ok.saida, QStringLiteral("texto; com $(aspas)\n"));  // an argument is never read by a shell

    // A program that cannot be found gives a result with iniciou false; no exception is expected.
    EXPECT_FALSE(producao.ExecutaPrograma(QStringLiteral("programa-que-nao-existe-norvat"), {}).iniciou);
    // The limit is 200 ms against a sleep of 30 s, so the wait gives up first. Started but not
    // ended is how a caller recognises a timeout.
    const ResultadoPrograma demorado =
        producao.ExecutaPrograma(QStringLiteral("sleep"), {QStringLiteral("30")}, 200);
    EXPECT_TRUE(demorado.iniciou);
    EXPECT_FALSE(demorado.terminou);
    EXPECT_TRUE(producao.LocalizaPrograma(QStringLiteral("programa-que-nao-existe-norvat")).isEmpty());
    EXPECT_FALSE(producao.LocalizaPrograma(QStringLiteral("sh")).isEmpty());
}

} // namespace platform
