// The Word-template filler on a template that holds every placeholder (some
// split over runs, one in small letters, one twice) and a parts table; the
// sample order's values carry apostrophes, accents, line breaks, "&" and
// "<". Then the two ways out: printed through LibreOffice with nothing left
// behind, or shown after the offer to save a copy.

#include "BancoFichas.h"

#include "platform/saida/DocumentoDocx.h"
#include "platform/saida/testes/ModeloDocx.h"
#include "printing/FichaWord.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>
#include "printing/EspacoNomes.h"

namespace printing {

namespace {

// Position links three things: Valores must keep this order, the template numbers its paragraphs
// from 1 by it, and the tests index the result of ValoresFichaWord from 0 by it. @VALORPAGAR, for
// instance, is paragraph 31 and v[30]. A new placeholder goes into both arrays at the same place.
const char* const Marcadores[] = {
    "@OS", "@FABRICAOS", "@GARANTIAFABRICA", "@FABRICACONSERTO", "@GARANTIAOFICINA", "@GARANTIACONSERTO",
    "@CPFCNPJ", "@CODIGOCLIENTE", "@NOMECLIENTE", "@ENDERECOCLIENTE", "@TELEFONECLIENTE", "@CELULARCLIENTE",
    "@TIPOPRODUTO", "@MARCAPRODUTO", "@MODELOPRODUTO", "@NUMEROSERIE", "@NUMEROCERTIFICADO", "@NUMERONOTA",
    "@DATANOTA", "@REVENDEDOR", "@ESTADOPRODUTO", "@ACESSORIOPRODUTO", "@DEFEITORECLAMADO", "@CAMPOOBSERVACAO",
    "@LOCALARMAZENADO", "@DATAENTRADA", "@DATASAIDA", "@SERVICOEXECUTADO", "@NOMETECNICO", "@STATUSCONSERTO",
    "@VALORPAGAR", "@VALORPAGO", "@VALORDESCONTO", "@VALORMAOOBRA", "@VALORPECA", "@FUNCIONARIO",
    "@DATAPROMETIDA", "@CORPRODUTO", "@DEFEITOREAL", "@DATALONGAAGORA", "@DATASIMPLESAGORA",
};

// What the sample order puts in each, in the same order (the clock of the
// test services reads 14/12/2026).
const char* const Valores[] = {
    "123", "F-1234567", "Garantia da fábrica", "Fábrica", "Garantia da oficina", "Oficina",
    "12345678909", "0000042", "JOSÉ D'ÁVILA & FILHOS <ME>", "Rua Sete, \"fundos\"\nportão azul-45-Vila Nova-São Paulo",
    "(11)2222-1111", "(11)99999-0000",
    "TELEVISOR", "SEMP & CIA", "LED 42\" <X>", "SN-0099", "C-77", "4455",
    "2025/06/30", "LOJAS D'OURO", "Riscos na tampa", "Controle remoto", "Não liga,Sem imagem,",
    "Cliente pede orçamento ligar antes",
    "Prateleira 3", "01/12/2026", "10/12/2026", "Troca da fonte limpeza geral", "PEDRO", "Consertado",
    "R$ 1.250,00", "R$ 1.200,00", "R$ 50,00", "R$ 300,00", "R$ 950,00", "ANA",
    "08/12/2026", "PRETO", "Fonte queimada", "14 dezembro 2026", "14/12/2026",
};

// A Word table cell must hold at least one paragraph, so an empty text still yields one, only
// without a run inside.
QString Celula(const QString& texto)
{
    return QStringLiteral("<w:tc><w:p>") + (texto.isEmpty() ? QString() : TrechoDocx(texto)) +
           QStringLiteral("</w:p></w:tc>");
}

// A template: one paragraph "n=<placeholder>" per placeholder, every third
// one split over two runs; "@valorpagar" again in small letters and "@OS"
// twice in one paragraph; then the parts table (a title row and the empty
// row that takes the first part).
void GravaModelo(const QString& caminho)
{
    QString corpo;
    int n = 0;
    for (const char* m : Marcadores) {
        const QString marcador = QString::fromLatin1(m);
        // The number makes every paragraph distinct, so a value put in the wrong place shows in
        // the comparison even when two values are alike.
        const QString prefixo = QString::number(++n) + QLatin1Char('=');
        // The third placeholder is stored as "3=@GAR" and "ANTIAFABRICA", so a search run by run
        // would not find it. @OS, too short to be cut after four characters, is number 1 and stays
        // whole.
        if (n % 3 == 0)
            corpo += QStringLiteral("<w:p>") + TrechoDocx(prefixo + marcador.left(4)) + TrechoDocx(marcador.mid(4)) +
                     QStringLiteral("</w:p>");
        else
            corpo += QStringLiteral("<w:p>") + TrechoDocx(prefixo + marcador) + QStringLiteral("</w:p>");
    }
    corpo += QStringLiteral("<w:p>") + TrechoDocx(QStringLiteral("minúsculas=@valorpagar")) + QStringLiteral("</w:p>");
    corpo += QStringLiteral("<w:p>") + TrechoDocx(QStringLiteral("duas=@OS/@OS")) + QStringLiteral("</w:p>");
    // Two rows of four cells; the expected texts and the row counts of the tests rest on this
    // shape.
    corpo += QStringLiteral("<w:tbl><w:tr>") + Celula(QStringLiteral("Descrição")) + Celula(QStringLiteral("Quant")) +
             Celula(QStringLiteral("Unitário")) + Celula(QStringLiteral("Total")) + QStringLiteral("</w:tr><w:tr>") +
             Celula({}) + Celula({}) + Celula({}) + Celula({}) + QStringLiteral("</w:tr></w:tbl>");
    GravaModeloDocx(caminho, corpo);
}

// Takes the part cells as a flat list, four per part, and places them between the title row and
// the four empty texts of the last row. With an empty list this is the template's table as it was;
// with parts, a blank row still remains below them.
QString TextoEsperado(const QStringList& linhasTabela)
{
    QStringList linhas;
    int n = 0;
    // The break in the address survives as a new line of the text, while the breaks in the note
    // and in the service done come out as spaces. The address joins street, number, district and
    // city with hyphens.
    for (const char* v : Valores)
        linhas << QString::number(++n) + QLatin1Char('=') + QString::fromUtf8(v);
    linhas << QStringLiteral("minúsculas=R$ 1.250,00") << QStringLiteral("duas=123/123");
    linhas << QStringLiteral("Descrição") << QStringLiteral("Quant") << QStringLiteral("Unitário")
           << QStringLiteral("Total") << linhasTabela << QString() << QString() << QString() << QString();
    return linhas.join(QLatin1Char('\n'));
}

// Counts opening tags with and without attributes; the space or ">" after the name keeps tags such
// as "<w:trPr>" out of the count.
int Linhas(const QString& xml)
{
    return xml.count(QStringLiteral("<w:tr>")) + xml.count(QStringLiteral("<w:tr "));
}

// The reader also reports its end when it meets an error, so the loop stops on broken XML and
// hasError tells the two cases apart. A bare "&" or "<ME>" from the sample name would be caught
// here.
bool XmlBemFormado(const QString& xml)
{
    QXmlStreamReader leitor(xml);
    while (!leitor.atEnd())
        leitor.readNext();
    return !leitor.hasError();
}

} // namespace

// Each test gets a template of its own in the temporary folder, next to which saved copies land.
class FichaWord : public BancoFichas {
protected:
    QString modelo;

    void SetUp() override
    {
        // The base has to run first, as it prepares the database and settings that every call to
        // GeraFichaWord works from.
        BancoFichas::SetUp();
        modelo = pasta.Arquivo(QStringLiteral("Modelo.docx"));
        GravaModelo(modelo);
    }

    // The document the run handed to the desktop to show.
    DocumentoDocx Mostrado()
    {
        // An ASSERT cannot be used in a function that returns a value. On an empty list value(0)
        // gives an empty path instead of reading past the end.
        EXPECT_EQ(servicos.enderecos.size(), 1);
        return DocumentoDocx::AbreModelo(servicos.enderecos.value(0));
    }
};

TEST_F(FichaWord, TodosOsMarcadoresComOsValoresDaOrdem)
{
    // Replies are taken from a queue, so the answer to the question about saving must be there
    // before the call.
    servicos.respostas.push_back(Resposta::Nao);
    EXPECT_EQ(GeraFichaWord(sessao, Ficha::Saida, Chave(), modelo, QStringLiteral("True")), ResultadoWord::Mostrado);
    EXPECT_TRUE(Textos() == QStringList{QStringLiteral("Deseja salvar o arquivo gerado no Word")}) << Textos().join('|').toStdString();
    EXPECT_EQ(servicos.mensagens.front().titulo, QStringLiteral("Ordem de Serviço"));
    const DocumentoDocx doc = Mostrado();
    EXPECT_EQ(doc.Texto().toStdString(), TextoEsperado({}).toStdString());
    // Equal text does not prove that the stored XML is valid, hence a separate check on the
    // escaped values.
    EXPECT_TRUE(XmlBemFormado(doc.Xml()));
    // Not a quote: the first table is left as it was.
    EXPECT_EQ(Linhas(doc.Xml()), 2);
    // The template itself is unchanged.
    EXPECT_TRUE(DocumentoDocx::AbreModelo(modelo).Texto().contains(QStringLiteral("=@NOMECLIENTE")));
}

TEST_F(FichaWord, OrcamentoPreencheATabelaComAsPecas)
{
    // A raw negative amount shows the formatting of the total: '-1234,5' comes out as (1.234,50),
    // with thousands point, two decimals and brackets for the sign.
    banco.Altera(QStringLiteral("UPDATE PecasAplicadas SET ValorTotal = '-1234,5' WHERE Descricao = ?"),
                  {QStringLiteral("Fusível <5A>")});
    servicos.respostas.push_back(Resposta::Nao);
    // The edit flag is in small letters here and capitalised in the other tests; both spellings
    // lead to the shown document.
    EXPECT_EQ(GeraFichaWord(sessao, Ficha::Orcamento, Chave(), modelo, QStringLiteral("true")), ResultadoWord::Mostrado);
    const DocumentoDocx doc = Mostrado();
    // Only the two parts of the order itself are expected; the visit row that shares its number
    // and customer must stay out of the table.
    EXPECT_EQ(doc.Texto().toStdString(),
              TextoEsperado({QStringLiteral("Fonte 12V & filtro"), QStringLiteral("1"), QStringLiteral("900,00"),
                             QStringLiteral("900,00"), QStringLiteral("Fusível <5A>"), QStringLiteral("2"),
                             QStringLiteral("25,00"), QStringLiteral("(1.234,50)")})
                  .toStdString());
    // Title, two parts and the blank row make four, against two in the template.
    EXPECT_EQ(Linhas(doc.Xml()), 4);
}

TEST_F(FichaWord, GarantiaEFabricaEscolhemSeusTextos)
{
    struct Caso {
        int fabrica, garantia;
        const char *garantiaFabrica, *fabricaConserto, *garantiaOficina, *garantiaConserto;
    };
    // An unset flag gives an empty text in one place and XXXXX in the other, and which is which
    // differs between factory and workshop warranty. Both 1 and -1 count as set.
    const Caso casos[] = {
        {0, 0, "", "XXXXX", "XXXXX", ""},
        {-1, 0, "Garantia da fábrica", "Fábrica", "XXXXX", ""},
        {0, 1, "", "XXXXX", "Garantia da oficina", "Oficina"},
        {-1, -1, "Garantia da fábrica", "Fábrica", "Garantia da oficina", "Oficina"},
    };
    for (const Caso& c : casos) {
        // The row is built in memory with two fields, so the same pass also shows what missing
        // fields produce.
        LinhaFicha o({{"Fabrica", c.fabrica}, {"Garantia", c.garantia}});
        const auto v = ValoresFichaWord(o, QDate(2026, 3, 5));
        EXPECT_EQ(v[2].second, QString::fromUtf8(c.garantiaFabrica));
        EXPECT_EQ(v[3].second, QString::fromUtf8(c.fabricaConserto));
        EXPECT_EQ(v[4].second, QString::fromUtf8(c.garantiaOficina));
        EXPECT_EQ(v[5].second, QString::fromUtf8(c.garantiaConserto));
        // Fields without value go in empty; an address without street is empty.
        EXPECT_EQ(v[0].second, QString());
        EXPECT_EQ(v[9].second, QString());
        EXPECT_EQ(v[30].second, QString());
        EXPECT_EQ(v[39].second, QStringLiteral("05 março 2026"));
        EXPECT_EQ(v[40].second, QStringLiteral("05/03/2026"));
    }
    // The hyphens stay for missing parts once there is a street: "Rua A", no number, no district
    // and "Recife" give "Rua A---Recife".
    LinhaFicha semNumero({{"Endereco", "Rua A"}, {"Cidade", "Recife"}, {"ValorPagar", "-3,00"}});
    const auto v = ValoresFichaWord(semNumero, QDate(2026, 3, 5));
    EXPECT_EQ(v[9].second, QStringLiteral("Rua A---Recife"));
    // Here the minus goes before the currency sign, unlike the brackets used for totals in the
    // parts table.
    EXPECT_EQ(v[30].second, QStringLiteral("-R$ 3,00"));
}

TEST_F(FichaWord, SalvarUmaCopiaOuCancelar)
{
    // Yes and a name: the copy is saved under the name, the order number
    // and the extension, and that file is shown.
    servicos.respostas.push_back(Resposta::Sim);
    // The name is chosen without an extension; order number and extension are added to it, giving
    // "Cópia 123.docx".
    servicos.arquivos.push_back(pasta.Arquivo(QStringLiteral("Cópia")));
    EXPECT_EQ(GeraFichaWord(sessao, Ficha::Entrada, Chave(), modelo, QStringLiteral("True")), ResultadoWord::Mostrado);
    ASSERT_EQ(servicos.enderecos.size(), 1);
    EXPECT_EQ(servicos.enderecos.front(), pasta.Arquivo(QStringLiteral("Cópia 123.docx")));
    // Reads the saved copy back, so that it is known to be the filled document and not the bare
    // template.
    EXPECT_TRUE(DocumentoDocx::AbreModelo(servicos.enderecos.front()).Texto().contains(QStringLiteral("9=JOSÉ D'ÁVILA")));

    // Cancel in the save dialog: nothing saved, no message, the filled
    // document is shown all the same.
    servicos.enderecos.clear();
    // The recordings pile up over calls, so they are emptied for the counts below to cover the
    // second run alone.
    servicos.mensagens.clear();
    servicos.respostas.push_back(Resposta::Sim);
    // An empty name is how the test services play a cancelled dialog.
    servicos.arquivos.push_back(QString());
    EXPECT_EQ(GeraFichaWord(sessao, Ficha::Entrada, Chave(), modelo, QStringLiteral("True")), ResultadoWord::Mostrado);
    EXPECT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(Mostrado().Texto().toStdString(), TextoEsperado({}).toStdString());
    EXPECT_EQ(QDir(pasta.Caminho()).entryList({QStringLiteral("*.docx")}).size(), 2); // template and first copy
}

TEST_F(FichaWord, ImprimeComLibreOfficeENadaFica)
{
    // Makes LibreOffice findable; with no such entry the same call fails, as the first case of the
    // last test shows.
    saida.programas.insert(QStringLiteral("soffice"), QStringLiteral("/usr/bin/soffice"));
    QString documento;
    // Stands in for every program run: all of them report success, and for soffice the handler
    // also does the visible work of the conversion.
    saida.responde = [&](const QString& programa, const QStringList& args) {
        ResultadoPrograma r;
        r.iniciou = r.terminou = true;
        r.codigo = 0;
        if (programa.endsWith(QLatin1String("soffice"))) {
            // The document is the last argument; its path is kept to check after the run that it
            // has been removed.
            documento = args.last();
            EXPECT_TRUE(QFileInfo(documento).isFile());
            const QString pdf = QDir(args.at(args.indexOf(QStringLiteral("--outdir")) + 1))
                                    .filePath(QFileInfo(documento).completeBaseName() + QStringLiteral(".pdf"));
            QFile f(pdf);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
        return r;
    };
    // With "False" the document goes to the printer and no question is asked, so no reply is
    // queued.
    EXPECT_EQ(GeraFichaWord(sessao, Ficha::Orcamento, Chave(), modelo, QStringLiteral("False")), ResultadoWord::Impresso);
    EXPECT_TRUE(servicos.mensagens.empty());
    EXPECT_TRUE(servicos.enderecos.empty());
    // One run converts and the next prints; the assertion also guards the index 1 used below.
    ASSERT_EQ(saida.execucoes.size(), 2u);
    EXPECT_EQ(saida.execucoes[1].first(), QStringLiteral("lp"));
    EXPECT_TRUE(saida.execucoes[1].contains(QStringLiteral("Impressora Teste")));
    // The filled document and its folder are gone.
    ASSERT_FALSE(documento.isEmpty());
    // The path was checked as not empty just above, as an empty one would pass this without
    // proving anything.
    EXPECT_FALSE(QFileInfo::exists(documento));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(documento).absolutePath()));
}

TEST_F(FichaWord, FalhasSaoMostradasENadaSeguePendurado)
{
    // An empty modelo means the fixture's template, and numero is the number that opens the
    // message.
    struct Caso {
        const char* nome;
        QString modelo;
        QString edita;
        // May be empty; calling an empty std::function throws, so the loop tests it first.
        std::function<void()> prepara;
        int numero;
    };
    // The cases share one database and their changes stay, so the order matters. The unreadable
    // amount has to come before the rename: once the customer is OUTRO, the key no longer finds
    // the order and the money would not be reached. The rename still gives its own number with
    // 'abc' in the row, because the lookup fails first.
    const Caso casos[] = {
        {"sem LibreOffice para imprimir", {}, QStringLiteral("False"), nullptr, 5},
        {"editar sem valor", {}, QString(), nullptr, 13},
        {"modelo ausente", QStringLiteral("/nada/Modelo.docx"), QStringLiteral("True"), nullptr, 53},
        {"dinheiro ilegível", {}, QStringLiteral("True"),
         [this] { ComoCarga(QStringLiteral("UPDATE OrdemServico SET ValorPago = 'abc' WHERE CodOs = 123")); }, 13},
        {"ordem de outro nome", {}, QStringLiteral("True"),
         [this] { ComoCarga(QStringLiteral("UPDATE OrdemServico SET NomeCliente = 'OUTRO' WHERE CodOs = 123")); },
         3021},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Messages and addresses are emptied for each case, but the recorded program runs are not,
        // so the last check covers all cases so far.
        servicos.mensagens.clear();
        servicos.enderecos.clear();
        if (c.prepara)
            c.prepara();
        EXPECT_EQ(GeraFichaWord(sessao, Ficha::Orcamento, Chave(), c.modelo.isEmpty() ? modelo : c.modelo, c.edita),
                  ResultadoWord::Falhou);
        ASSERT_EQ(servicos.mensagens.size(), 1u);
        // The line break is part of the match; without it, number 5 would also accept a message
        // that starts with 53.
        EXPECT_TRUE(servicos.mensagens[0].texto.startsWith(QString::number(c.numero) + QLatin1Char('\n')))
            << servicos.mensagens[0].texto.toStdString();
        // A lone Ok button shows that the one message is the error and not the offer to save a
        // copy.
        EXPECT_EQ(servicos.mensagens[0].botoes, Botoes::Ok);
        EXPECT_TRUE(servicos.enderecos.empty());
        EXPECT_TRUE(saida.execucoes.empty());
    }
}

} // namespace printing
