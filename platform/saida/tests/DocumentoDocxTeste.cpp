// The .docx filler: placeholders split over runs, the table rows, templates
// and legacy documents, and LibreOffice (for real where it is installed).

#include "platform/saida/DocumentoDocx.h"
#include "nucleo/saida/ErroSaida.h"
#include "platform/saida/LibreOffice.h"
#include "nucleo/saida/Zip.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "platform/saida/testes/TextoPdf.h"
#include "platform/testes/PastaTeste.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

// Salva is expected to turn the template type into the document type, so the tests look for these
// two strings in [Content_Types].xml.
const char* TipoDoc = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
const char* TipoDot = "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";

// Writes the package and returns its bytes as read back from disk, so a test can later prove that
// the file was not changed. The result is empty when the file cannot be opened. The type parameter
// lets the same body pass as a document, a template or a macro file.
QByteArray Pacote(const QString& caminho, const QString& corpo, const char* tipo = TipoDoc)
{
    const QByteArray tipos =
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                   "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                   "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                   "<Override PartName=\"/word/document.xml\" ContentType=\"") +
        tipo + "\"/></Types>";
    const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>";
    // The w14 prefix is declared because the table rows of CorpoModelo carry w14:paraId; without
    // it a namespace-aware reader would reject the part.
    const QByteArray documento =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:body>" +
        corpo.toUtf8() + "<w:sectPr/></w:body></w:document>";
    GravaZip(caminho, {{QStringLiteral("[Content_Types].xml"), tipos},
                       {QStringLiteral("_rels/.rels"), rels},
                       {QStringLiteral("word/document.xml"), documento}});
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Takes finished runs, not plain text, so that a paragraph can mix runs with bookmarks and
// spelling marks.
QString Par(const QString& runs)
{
    return QStringLiteral("<w:p>") + runs + QStringLiteral("</w:p>");
}

// The run properties must stand before the text element. The text is not escaped here.
QString Trecho(const QString& texto, const QString& rPr = QString())
{
    return QStringLiteral("<w:r>") + rPr + QStringLiteral("<w:t xml:space=\"preserve\">") + texto +
           QStringLiteral("</w:t></w:r>");
}

// Widths are in twentieths of a point, so the default 2000 is 100 points. An empty text gives a
// paragraph with no run at all, as in a blank table row.
QString Celula(const QString& texto, const QString& largura = QStringLiteral("2000"))
{
    // An empty cell carries its text format on the paragraph mark.
    const QString marca = texto.isEmpty() ? QStringLiteral("<w:rPr><w:sz w:val=\"18\"/><w:ins w:id=\"9\" w:author=\"a\"/></w:rPr>")
                                          : QString();
    // The three values go in one arg call, which substitutes them in a single pass, so a percent
    // sign followed by a digit inside a cell text is not taken for a place marker.
    return QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"%1\" w:type=\"dxa\"/></w:tcPr>"
                          "<w:p><w:pPr><w:jc w:val=\"right\"/>%3</w:pPr>%2</w:p></w:tc>")
        .arg(largura, texto.isEmpty() ? QString() : Trecho(texto, QStringLiteral("<w:rPr><w:sz w:val=\"18\"/></w:rPr>")), marca);
}

// A template with placeholders split over runs in several ways, and a parts
// table (a heading row and the empty row that receives the first part).
QString CorpoModelo()
{
    // The first paragraph spreads @OS over three runs with spelling marks between them, and only
    // the "@" is bold. The others split a name between two runs, put a bookmark inside one, leave
    // one whole, and place a tab in the middle of one. The blank table row differs from the
    // heading by its height of 300 and its first cell of 4000, which lets the tests count copies
    // of it.
    return Par(Trecho(QStringLiteral("Ordem nº ")) + Trecho(QStringLiteral("@"), QStringLiteral("<w:rPr><w:b/></w:rPr>")) +
               Trecho(QStringLiteral("O")) + QStringLiteral("<w:proofErr w:type=\"spellStart\"/>") + Trecho(QStringLiteral("S")) +
               QStringLiteral("<w:proofErr w:type=\"spellEnd\"/>")) +
           Par(Trecho(QStringLiteral("Cliente: @nome")) + Trecho(QStringLiteral("cliente (@CodigoCliente)"))) +
           Par(Trecho(QStringLiteral("@NOMECLIENTE")) + QStringLiteral("<w:bookmarkStart w:id=\"0\" w:name=\"m\"/>") +
               Trecho(QStringLiteral("@NOME")) + QStringLiteral("<w:bookmarkEnd w:id=\"0\"/>") +
               Trecho(QStringLiteral("CLIENTE")) + Trecho(QStringLiteral(" fim"))) +
           Par(Trecho(QStringLiteral("Obs: @CAMPOOBSERVACAO."))) +
           Par(QStringLiteral("<w:r><w:t>@NOME</w:t><w:tab/><w:t>CLIENTE</w:t></w:r>")) +
           QStringLiteral("<w:tbl><w:tblPr><w:tblW w:w=\"8000\" w:type=\"dxa\"/></w:tblPr>") +
           QStringLiteral("<w:tr w14:paraId=\"1A2B3C4D\">") + Celula(QStringLiteral("Descrição")) + Celula(QStringLiteral("Quant")) +
           Celula(QStringLiteral("Unitário")) + Celula(QStringLiteral("Total")) + QStringLiteral("</w:tr>") +
           QStringLiteral("<w:tr w14:paraId=\"5E6F7A8B\"><w:trPr><w:trHeight w:val=\"300\"/></w:trPr>") +
           Celula(QString(), QStringLiteral("4000")) + Celula(QString()) + Celula(QString()) + Celula(QString()) +
           QStringLiteral("</w:tr></w:tbl>") + Par(Trecho(QStringLiteral("Data: @DATASIMPLESAGORA")));
}

// A parse error also makes atEnd true, so the loop ends either way and only hasError tells a
// complete document from a broken one.
bool XmlBemFormado(const QString& xml)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        r.readNext();
    return !r.hasError();
}

// The rows of the first table, each as the texts of its cells.
QList<QStringList> LinhasDaTabela(const QString& xml)
{
    QList<QStringList> linhas;
    QXmlStreamReader r(xml);
    // Current nesting of tbl elements. Only depth 1 is read, so rows and texts of a table inside a
    // cell are ignored.
    int profundidade = 0;
    // Gathers the text of one cell, which may be spread over several runs, and is stored when the
    // cell ends.
    QString celula;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"tbl")
            ++profundidade;
        else if (r.isEndElement() && r.name() == u"tbl")
            --profundidade;
        else if (profundidade == 1 && r.isStartElement() && r.name() == u"tr")
            linhas.append(QStringList());
        else if (profundidade == 1 && r.isStartElement() && r.name() == u"tc")
            celula.clear();
        else if (profundidade == 1 && r.isEndElement() && r.name() == u"tc")
            linhas.last() << celula;
        else if (profundidade == 1 && r.isStartElement() && r.name() == u"t")
            celula += r.readElementText();
        else if (profundidade == 1 && r.isStartElement() && r.name() == u"br")
            celula += QLatin1Char('\n');
    }
    return linhas;
}

} // namespace

TEST(DocumentoDocx, SubstituiMarcadoresDivididosEmVariasPartes)
{
    PastaTeste pasta;
    const QString modelo = pasta.Arquivo(QStringLiteral("modelo.docx"));
    // Kept to compare with the template file after the filled document is saved.
    const QByteArray original = Pacote(modelo, CorpoModelo());

    DocumentoDocx doc = DocumentoDocx::AbreModelo(modelo);
    // Substitui returns the number of replacements. This placeholder is found although its three
    // characters sit in three runs.
    EXPECT_EQ(doc.Substitui(QStringLiteral("@OS"), QStringLiteral("0000123")), 1);
    // Every occurrence, any letter case, across runs and a bookmark; not
    // across a tab, which is a character of its own.
    EXPECT_EQ(doc.Substitui(QStringLiteral("@NOMECLIENTE"), QStringLiteral("João & Cia <Ltda>")), 3);
    EXPECT_EQ(doc.Substitui(QStringLiteral("@CODIGOCLIENTE"), QStringLiteral("0000042")), 1);
    // The pair \r\n must count as one break; two would add an empty line and shift the indexes
    // checked below.
    EXPECT_EQ(doc.Substitui(QStringLiteral("@CAMPOOBSERVACAO"), QStringLiteral("linha 1\r\nlinha 2")), 1);
    EXPECT_EQ(doc.Substitui(QStringLiteral("@DATASIMPLESAGORA"), QStringLiteral("14/12/2026")), 1);
    EXPECT_EQ(doc.Substitui(QStringLiteral("@NUMERONOTA"), QStringLiteral("x")), 0);  // not in the template

    const QStringList linhas = doc.Texto().split(QLatin1Char('\n'));
    EXPECT_EQ(linhas.value(0), QStringLiteral("Ordem nº 0000123"));
    // The placeholder was written in lower case over two runs, and the second run also held the
    // code, so both replacements meet in one run.
    EXPECT_EQ(linhas.value(1), QStringLiteral("Cliente: João & Cia <Ltda> (0000042)"));
    // Two of the three replacements are here, side by side. The text after the second must
    // survive, since it followed the bookmark and the split runs.
    EXPECT_EQ(linhas.value(2), QStringLiteral("João & Cia <Ltda>João & Cia <Ltda> fim"));
    EXPECT_EQ(linhas.value(3), QStringLiteral("Obs: linha 1"));  // the break is a line break of the document
    EXPECT_EQ(linhas.value(4), QStringLiteral("linha 2."));
    EXPECT_EQ(linhas.value(5), QStringLiteral("@NOME\tCLIENTE"));
    EXPECT_TRUE(doc.Texto().contains(QStringLiteral("Data: 14/12/2026")));
    EXPECT_EQ(doc.Texto().count(QLatin1Char('@')), 1);  // only the one split by the tab
    // The inserted name contains & and <, which would break the XML if they went in unescaped.
    EXPECT_TRUE(XmlBemFormado(doc.Xml()));
    // The replacement takes the format of the run where the placeholder starts.
    EXPECT_TRUE(doc.Xml().contains(QStringLiteral("<w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">0000123</w:t>")));
    EXPECT_TRUE(doc.Xml().contains(QStringLiteral("João &amp; Cia &lt;Ltda&gt;")));

    // Saved, it reads back the same; the template is untouched.
    const QString destino = pasta.Arquivo(QStringLiteral("Ordem 0000123.docx"));
    // Saved under another name, so that the comparison with the original bytes below means
    // something.
    doc.Salva(destino);
    const DocumentoDocx lido = DocumentoDocx::AbreModelo(destino);
    EXPECT_EQ(lido.Texto(), doc.Texto());
    EXPECT_EQ(pasta.Le(QStringLiteral("modelo.docx")), original);
    // dados is used within the same statement, while the list returned by LeZip still exists.
    EXPECT_TRUE(XmlBemFormado(QString::fromUtf8(EntradaNomeada(LeZip(destino), QStringLiteral("[Content_Types].xml"))->dados)));
}

TEST(DocumentoDocx, TextoInseridoNaoEhProcuradoDeNovoMasOsSeguintesSim)
{
    PastaTeste pasta;
    const QString modelo = pasta.Arquivo(QStringLiteral("m.docx"));
    Pacote(modelo, Par(Trecho(QStringLiteral("[@A] [@a]"))));
    DocumentoDocx doc = DocumentoDocx::AbreModelo(modelo);
    // The inserted text contains the placeholder itself. If the search went back over it, the
    // replacement would feed itself without end; a count of 2 shows that it resumes after the
    // inserted text.
    EXPECT_EQ(doc.Substitui(QStringLiteral("@A"), QStringLiteral("@A@B")), 2);
    EXPECT_EQ(doc.Texto(), QStringLiteral("[@A@B] [@A@B]"));
    // A separate call searches the whole text again, including what earlier calls inserted, so the
    // order of the calls affects the result.
    EXPECT_EQ(doc.Substitui(QStringLiteral("@B"), QStringLiteral("x")), 2);
    EXPECT_EQ(doc.Texto(), QStringLiteral("[@Ax] [@Ax]"));
    // An empty placeholder would match at every position, so it must replace nothing.
    EXPECT_EQ(doc.Substitui(QString(), QStringLiteral("x")), 0);
}

TEST(DocumentoDocx, TabelaGanhaUmaLinhaPorItemETerminaComUmaVazia)
{
    PastaTeste pasta;
    const QString modelo = pasta.Arquivo(QStringLiteral("orcamento.docx"));
    Pacote(modelo, CorpoModelo());
    DocumentoDocx doc = DocumentoDocx::AbreModelo(modelo);
    // The second item needs escaping and the third has an empty unit price, which must still take
    // up its own cell.
    const QList<QStringList> itens = {
        {QStringLiteral("FUSIVEL 2A"), QStringLiteral("2"), QStringLiteral("1,50"), QStringLiteral("3,00")},
        {QStringLiteral("CAPACITOR <100uF>"), QStringLiteral("1"), QStringLiteral("1.234,50"), QStringLiteral("1.234,50")},
        {QStringLiteral("Placa"), QStringLiteral("1"), QString(), QStringLiteral("(5,00)")},
    };
    // Each call fills the blank row and leaves a new blank one after it. Three items give the
    // heading, three filled rows and one blank row, five in all.
    for (const QStringList& item : itens)
        doc.AcrescentaLinhaTabela(item);
    ASSERT_TRUE(XmlBemFormado(doc.Xml()));

    const QList<QStringList> linhas = LinhasDaTabela(doc.Xml());
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas[0], (QStringList{QStringLiteral("Descrição"), QStringLiteral("Quant"), QStringLiteral("Unitário"),
                                      QStringLiteral("Total")}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(linhas[i + 1], itens[i]);
    // The blank row stays at the end, ready for the next item.
    EXPECT_EQ(linhas[4], QStringList(4, QString()));
    // Each cell keeps its width, alignment and text format; the row its height;
    // the copy does not repeat the row's identifier.
    EXPECT_EQ(doc.Xml().count(QStringLiteral("<w:tcW w:w=\"4000\" w:type=\"dxa\"/>")), 4);
    // Three filled rows and the blank one have this height; the heading has none. The 4000 width
    // is counted the same way, as it appears only in the first cell of those rows.
    EXPECT_EQ(doc.Xml().count(QStringLiteral("<w:trHeight w:val=\"300\"/>")), 4);
    // The blank cell had its format on the paragraph mark, together with a revision mark. The new
    // run takes the size but not the w:ins element.
    EXPECT_TRUE(doc.Xml().contains(QStringLiteral("<w:r><w:rPr><w:sz w:val=\"18\"/></w:rPr>"
                                                  "<w:t xml:space=\"preserve\">FUSIVEL 2A</w:t>")));
    // A paragraph identifier must be unique in a document, so copies of the row drop it.
    EXPECT_EQ(doc.Xml().count(QStringLiteral("5E6F7A8B")), 1);

    // Fewer texts than cells leave the others as they were.
    doc.AcrescentaLinhaTabela({QStringLiteral("só a descrição")});
    // Index 4 was the blank row until this call; the new blank row is now at index 5.
    EXPECT_EQ(LinhasDaTabela(doc.Xml()).value(4), (QStringList{QStringLiteral("só a descrição"), QString(), QString(), QString()}));
    // More texts than cells, or no table at all: a clear failure.
    EXPECT_THROW(doc.AcrescentaLinhaTabela(QStringList(5, QStringLiteral("x"))), ErroSaida);
    // A body without any tbl element, to reach the other failure.
    Pacote(pasta.Arquivo(QStringLiteral("sem.docx")), Par(Trecho(QStringLiteral("sem tabela"))));
    DocumentoDocx sem = DocumentoDocx::AbreModelo(pasta.Arquivo(QStringLiteral("sem.docx")));
    try {
        sem.AcrescentaLinhaTabela({QStringLiteral("x")});
        // Reached only when nothing was thrown. FAIL records the failure and returns from the
        // test.
        FAIL();
    } catch (const ErroSaida& e) {
        EXPECT_EQ(e.Descricao(), QStringLiteral("O modelo não tem tabela para receber as linhas."));
    }
}

TEST(DocumentoDocx, TabelaDentroDeCelulaNaoEhAPrimeira)
{
    // A table nested in a cell belongs to the outer one; the rows go to the outer table.
    PastaTeste pasta;
    // The inner table has one cell and the outer row has two. Sending two texts to the inner one
    // would throw, so a wrong choice of table cannot pass unnoticed.
    const QString interna = QStringLiteral("<w:tbl><w:tr>") + Celula(QStringLiteral("in")) + QStringLiteral("</w:tr></w:tbl>");
    // A cell must end with a paragraph, hence the empty one after the nested table.
    const QString corpo = QStringLiteral("<w:tbl><w:tr><w:tc>") + interna + QStringLiteral("<w:p/></w:tc>") +
                          Celula(QString()) + QStringLiteral("</w:tr></w:tbl>");
    Pacote(pasta.Arquivo(QStringLiteral("n.docx")), corpo);
    DocumentoDocx doc = DocumentoDocx::AbreModelo(pasta.Arquivo(QStringLiteral("n.docx")));
    doc.AcrescentaLinhaTabela({QStringLiteral("a"), QStringLiteral("b")});
    ASSERT_TRUE(XmlBemFormado(doc.Xml()));
    // The only row serves as the blank one: it receives the texts and a blank copy follows. The
    // text "in" is absent because LinhasDaTabela skips depth 2.
    EXPECT_EQ(LinhasDaTabela(doc.Xml()), (QList<QStringList>{{QStringLiteral("a"), QStringLiteral("b")}, {QString(), QString()}}));
}

TEST(DocumentoDocx, ModelosAceitosERecusados)
{
    PastaTeste pasta;
    // Stays in place for the whole test, so the result does not depend on what the machine has
    // installed.
    ServicosSaidaTeste saida;  // no LibreOffice installed

    // A .dotx template gives a document.
    Pacote(pasta.Arquivo(QStringLiteral("m.dotx")), Par(Trecho(QStringLiteral("@OS"))), TipoDot);
    DocumentoDocx doc = DocumentoDocx::AbreModelo(pasta.Arquivo(QStringLiteral("m.dotx")));
    doc.Salva(pasta.Arquivo(QStringLiteral("d.docx")));
    // The bytes are copied out at once, because the list returned by LeZip lasts only until the
    // end of this statement.
    const QByteArray tipos = EntradaNomeada(LeZip(pasta.Arquivo(QStringLiteral("d.docx"))), QStringLiteral("[Content_Types].xml"))->dados;
    EXPECT_TRUE(tipos.contains(TipoDoc));
    EXPECT_FALSE(tipos.contains(TipoDot));
    EXPECT_TRUE(EntradaNomeada(LeZip(pasta.Arquivo(QStringLiteral("m.dotx"))), QStringLiteral("[Content_Types].xml"))
                    ->dados.contains(TipoDot));  // the template itself is unchanged

    // Gives the description of the error, or an empty string when the file opens, which then fails
    // the contains checks below.
    const auto mensagem = [&](const QString& arquivo) {
        try {
            DocumentoDocx::AbreModelo(pasta.Arquivo(arquivo));
        } catch (const ErroSaida& e) {
            return e.Descricao();
        }
        return QString();
    };
    EXPECT_TRUE(mensagem(QStringLiteral("falta.docx")).contains(QStringLiteral("não foi encontrado")));
    // Starts like a ZIP file but has no archive behind it, so looking at the first bytes is not
    // enough to accept it.
    pasta.Escreve(QStringLiteral("texto.docx"), "PK\x03\x04 isto não é um zip");
    EXPECT_TRUE(mensagem(QStringLiteral("texto.docx")).contains(QStringLiteral("não é um documento do Word")));
    // A real ZIP archive, but without the main Word part; the .docx extension alone does not make
    // it a document.
    GravaZip(pasta.Arquivo(QStringLiteral("planilha.docx")), {{QStringLiteral("xl/workbook.xml"), "<x/>"}});
    EXPECT_TRUE(mensagem(QStringLiteral("planilha.docx")).contains(QStringLiteral("não é um documento do Word")));
    // The same package as the accepted ones except for the declared type and the extension.
    Pacote(pasta.Arquivo(QStringLiteral("macro.docm")), Par(Trecho(QStringLiteral("x"))),
           "application/vnd.ms-word.document.macroEnabled.main+xml");
    EXPECT_TRUE(mensagem(QStringLiteral("macro.docm")).contains(QStringLiteral("contém macros")));

    // A legacy .doc without LibreOffice: a message that says what to do.
    pasta.Escreve(QStringLiteral("pedido.doc"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
    // The file is 512 bytes long, 8 of signature and 504 zeros, so recognising the old format
    // cannot depend on any real content.
    const QString antigo = mensagem(QStringLiteral("pedido.doc"));
    EXPECT_TRUE(antigo.contains(QStringLiteral("formato antigo do Word")));
    EXPECT_TRUE(antigo.contains(QStringLiteral("LibreOffice")));
    // With no program located, the refusal must come before any attempt to run one.
    EXPECT_TRUE(saida.execucoes.empty());
}

TEST(DocumentoDocx, ModeloAntigoConvertidoUmaVezComLibreOffice)
{
    PastaTeste pasta;
    ServicosSaidaTeste saida;
    // LocalizaPrograma answers from this map, so the path needs no real program behind it.
    saida.programas[QStringLiteral("soffice")] = QStringLiteral("/usr/bin/soffice");
    const QString convertido = pasta.Arquivo(QStringLiteral("convertido.docx"));
    // Prepared beforehand under another name, so the fake conversion only has to copy it.
    Pacote(convertido, Par(Trecho(QStringLiteral("Pedido de @NOMECLIENTE"))));
    // The stand-in for LibreOffice writes its output where it was asked to.
    saida.responde = [&](const QString&, const QStringList& args) {
        // The output folder is the argument after --outdir. args holds the arguments alone, while
        // execucoes also has the program at index 0.
        const QString pastaSaida = args.at(args.indexOf(QStringLiteral("--outdir")) + 1);
        // LibreOffice names its output after the input with the last extension replaced, so
        // pedido.doc becomes pedido.docx.
        const QString nome = QFileInfo(args.last()).completeBaseName() + QStringLiteral(".docx");
        QFile::copy(convertido, QDir(pastaSaida).filePath(nome));
        ResultadoPrograma r;
        r.iniciou = r.terminou = true;
        r.codigo = 0;
        return r;
    };
    // The program's cache in the test's folder, so it starts empty.
    const QByteArray cacheAnterior = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(pasta.Arquivo(QStringLiteral("cache"))));
    // Restores the variable in a destructor, so it also happens when an ASSERT leaves the test
    // early. A null value means that it was not set before, and it is then removed instead of
    // being set to empty. Being declared after pasta, it runs before the folder object is
    // destroyed.
    struct Restaura {
        QByteArray valor;
        ~Restaura() { valor.isNull() ? qunsetenv("XDG_CACHE_HOME") : qputenv("XDG_CACHE_HOME", valor); }
    } restaura{cacheAnterior};
    const QString modelo = pasta.Arquivo(QStringLiteral("pedido.doc"));
    QFile f(modelo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    // Closed explicitly so the bytes are on disk before AbreModelo opens the file by its path.
    f.close();

    DocumentoDocx doc = DocumentoDocx::AbreModelo(modelo);
    EXPECT_EQ(doc.Substitui(QStringLiteral("@nomecliente"), QStringLiteral("Fornecedor")), 1);
    ASSERT_EQ(saida.execucoes.size(), 1u);
    // A reference into a vector, valid only until another run is recorded, so its checks come
    // before the second AbreModelo.
    const QStringList& chamada = saida.execucoes[0];
    EXPECT_EQ(chamada.first(), QStringLiteral("/usr/bin/soffice"));
    EXPECT_TRUE(chamada.contains(QStringLiteral("--headless")));
    EXPECT_EQ(chamada.at(chamada.indexOf(QStringLiteral("--convert-to")) + 1), QStringLiteral("docx"));
    // Index 1 is the first argument after the program. A separate profile lets the conversion work
    // while the user has LibreOffice open with the normal one.
    EXPECT_TRUE(chamada.at(1).startsWith(QStringLiteral("-env:UserInstallation=file://")));

    DocumentoDocx::AbreModelo(modelo);  // the converted copy is reused
    EXPECT_EQ(saida.execucoes.size(), 1u);
    // One stored conversion for one template: the second opening neither adds a copy nor leaves
    // another file beside it.
    EXPECT_EQ(QDir(pasta.Arquivo(QStringLiteral("cache/Norvat/modelos"))).entryList(QDir::Files).size(), 1);
}

TEST(DocumentoDocx, ImpressaoConverteEmPdfEEnviaAImpressora)
{
    PastaTeste pasta;
    ServicosSaidaTeste saida;
    const QString docx = pasta.Arquivo(QStringLiteral("Ordem.docx"));
    Pacote(docx, Par(Trecho(QStringLiteral("x"))));

    // Without LibreOffice: a clear message, nothing run.
    try {
        // programas is still empty here, so the missing program must be reported before anything
        // is launched.
        ImprimeComLibreOffice(docx);
        FAIL();
    } catch (const ErroSaida& e) {
        EXPECT_TRUE(e.Descricao().startsWith(QStringLiteral("O LibreOffice não está instalado")));
    }
    EXPECT_TRUE(saida.execucoes.empty());

    // Registered under the name libreoffice, while the conversion test uses soffice; either name
    // has to be found.
    saida.programas[QStringLiteral("libreoffice")] = QStringLiteral("/usr/bin/libreoffice");
    saida.impressora = QStringLiteral("Balcao");
    // Answers both runs: LibreOffice must leave a PDF behind, while the printing command only
    // needs to report success.
    saida.responde = [&](const QString& programa, const QStringList& args) {
        if (programa.endsWith(QLatin1String("libreoffice"))) {
            const QString pastaSaida = args.at(args.indexOf(QStringLiteral("--outdir")) + 1);
            QFile pdf(QDir(pastaSaida).filePath(QFileInfo(args.last()).completeBaseName() + QStringLiteral(".pdf")));
            // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda must
            // return a result.
            EXPECT_TRUE(pdf.open(QIODevice::WriteOnly));
            pdf.write("%PDF-1.4\n");
        }
        ResultadoPrograma r;
        r.iniciou = r.terminou = true;
        r.codigo = 0;
        return r;
    };
    ImprimeComLibreOffice(docx, QStringLiteral("Ordem de Serviço"));
    // The conversion comes first and the printing second, and the indexes below rely on that
    // order.
    ASSERT_EQ(saida.execucoes.size(), 2u);
    EXPECT_EQ(saida.execucoes[0].at(saida.execucoes[0].indexOf(QStringLiteral("--convert-to")) + 1), QStringLiteral("pdf"));
    const QStringList& lp = saida.execucoes[1];
    // The printer comes from the services, one copy is asked for, and the title names the job. The
    // final "--" ends the options, so a path starting with a dash is still taken as a file.
    EXPECT_EQ(lp.mid(0, 8), (QStringList{QStringLiteral("lp"), QStringLiteral("-d"), QStringLiteral("Balcao"), QStringLiteral("-n"),
                                         QStringLiteral("1"), QStringLiteral("-t"), QStringLiteral("Ordem de Serviço"),
                                         QStringLiteral("--")}));
    // What is printed is the converted PDF, not the .docx given to the function.
    EXPECT_TRUE(lp.last().endsWith(QLatin1String(".pdf")));

    // LibreOffice failing is an error, not a silent nothing.
    saida.responde = [](const QString&, const QStringList&) {
        // The program started and finished normally, so only the exit code 1 signals the failure.
        ResultadoPrograma r;
        r.iniciou = r.terminou = true;
        r.codigo = 1;
        return r;
    };
    EXPECT_THROW(ImprimeComLibreOffice(docx), ErroSaida);
}

TEST(DocumentoDocx, LibreOfficeAbreODocumentoPreenchido)
{
    // No test services are installed here, so the check and the conversion below use the real
    // program.
    if (!LibreOfficeInstalado())
        GTEST_SKIP() << "LibreOffice is not installed";
    PastaTeste pasta;
    const QString modelo = pasta.Arquivo(QStringLiteral("modelo.docx"));
    Pacote(modelo, CorpoModelo());
    DocumentoDocx doc = DocumentoDocx::AbreModelo(modelo);
    doc.Substitui(QStringLiteral("@OS"), QStringLiteral("0000123"));
    doc.Substitui(QStringLiteral("@NOMECLIENTE"), QStringLiteral("José & Filhos"));
    doc.Substitui(QStringLiteral("@CODIGOCLIENTE"), QStringLiteral("0000042"));
    // Breaks with a plain \n, where the first test uses \r\n; both forms are accepted.
    doc.Substitui(QStringLiteral("@CAMPOOBSERVACAO"), QStringLiteral("linha 1\nlinha 2"));
    doc.Substitui(QStringLiteral("@DATASIMPLESAGORA"), QStringLiteral("14/12/2026"));
    doc.AcrescentaLinhaTabela({QStringLiteral("FUSIVEL 2A"), QStringLiteral("2"), QStringLiteral("1,50"), QStringLiteral("3,00")});
    doc.AcrescentaLinhaTabela({QStringLiteral("CAPACITOR"), QStringLiteral("1"), QStringLiteral("9,90"), QStringLiteral("9,90")});
    // The saved name may carry a suffix in parentheses, so the check accepts "Ordem 0000123.docx"
    // as well as "Ordem 0000123 (" followed by more.
    const QString docx = doc.SalvaTemporario(QStringLiteral("Ordem 0000123"));
    EXPECT_TRUE(docx.endsWith(QLatin1String("Ordem 0000123.docx")) || docx.contains(QLatin1String("Ordem 0000123 (")));

    const QString pdf = ConverteComLibreOffice(docx, QStringLiteral("pdf"), pasta.Caminho());
    // The temporary document lies outside the test's folder, so it is removed by hand, and before
    // the assertion that could end the test.
    QFile::remove(docx);
    ASSERT_TRUE(QFileInfo(pdf).size() > 0);
    // Without the layout option, since only the presence of the values matters and not their
    // position on the page.
    const QString texto = TextoDoPdf(pdf, false);
    // A null text means that the tool is missing. The skip comes after the size check, so the
    // conversion itself has been verified by then.
    if (texto.isNull())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (const QString& valor : {QStringLiteral("Ordem nº 0000123"), QStringLiteral("José & Filhos"), QStringLiteral("0000042"),
                                 QStringLiteral("linha 2"), QStringLiteral("14/12/2026"), QStringLiteral("FUSIVEL 2A"),
                                 QStringLiteral("CAPACITOR"), QStringLiteral("9,90")})
        EXPECT_TRUE(texto.contains(valor)) << valor.toStdString();
    // The name split by a tab is still in the page, but its two halves are not adjacent in the
    // text, so it does not trip the search for the whole placeholder.
    EXPECT_FALSE(texto.contains(QStringLiteral("@OS")));
    EXPECT_FALSE(texto.contains(QStringLiteral("@NOMECLIENTE"), Qt::CaseInsensitive));
}

} // namespace platform
