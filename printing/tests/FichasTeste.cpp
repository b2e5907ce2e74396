// The sheets: each kind printed from the sample order compared with its
// expected transcript (positions, fonts, texts) kept in tests/esperado, one
// real PDF per kind read back with pdftotext, the failures that must throw
// the job away, and the rows each sheet may read.
//
// The expected transcripts are the recording surface's Transcricao(). After
// a deliberate change of a sheet, write them again with
//   NORVAT_REGRAVA_FICHAS=1 build/bin/printing_tests --gtest_filter='Fichas*'
// and review the difference in git before committing it.

#include "BancoFichas.h"
#include "nucleo/Dialeto.h"

#include "nucleo/saida/ErroSaida.h"
#include "platform/saida/Posicoes.h"
#include "platform/saida/testes/TextoPdf.h"
#include "platform/saida/testes/TranscricaoEsperada.h"
#include "printing/ImprimeAlinhado.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include "printing/EspacoNomes.h"

namespace printing {

namespace {

using Tipo = ChamadaImpressao::Tipo;

// QStringLiteral takes only a literal, so PASTA_ESPERADOS must expand to a quoted string when this
// is compiled.
QString Esperado(const QString& nome)
{
    return QDir(QStringLiteral(PASTA_ESPERADOS)).filePath(nome);
}

// One row serves two tests: the transcript comparison uses arquivo, and the PDF test looks for the
// noPdf texts and names its output after the same file, so "entrada.txt" gives "entrada.txt.pdf".
struct Amostra {
    Ficha tipo;
    const char* arquivo;
    std::vector<const char*> noPdf; // texts the PDF must hold
};

// The texts are read as UTF-8 and the file names as Latin-1, so accents belong in the texts only.
// Quotes, "&" and "<...>" are among them to show that such characters reach the PDF unchanged. A
// new row needs its transcript file too.
const Amostra Amostras[] = {
    {Ficha::Entrada, "entrada.txt",
     {"ELETRÔNICA SANT'ANA", "C.N.P.J: 12-345-678-0001/95--I.E: 110042490114", "Data entrada: 01/12/2026", "O.S: 123",
      "Nome: JOSÉ D'ÁVILA & FILHOS <ME>", "garantia O.S Loja/Fábrica: F-1234567", "Certficado: C-77",
      "Atendido por: MARIA", "Rua Sete, \"fundos\" - portão azul - 45 - Vila Nova"}},
    {Ficha::Saida, "saida.txt",
     {"Data saída: 10/12/2026", "Serv/Executado: Troca da fonte", "Valor Total: 1.250,00", "Valor pago: 1.200,00",
      "Dados para entrega no domicilio:"}},
    {Ficha::Orcamento, "orcamento.txt",
     {"Data saída: 2026/12/10", "Cód/Peça", "Fonte 12V & filtro", "Fusível <5A>", "Total de peças :", "950,00",
      "Mão de obra :"}},
    {Ficha::Visita, "visita.txt",
     {"Data Solicitada: 15/12/2026", "O.S: 7", "Endereço,Telefones:", "Tel (11)2222-1111", "Cabo coaxial",
      "Conector F", "Data Atendida :", "16/12/2026"}},
    {Ficha::Recibo, "recibo.txt",
     {"Data compra: 10/12/2026", "Origem:: Ordem Serviço", "Data pagamento: 09/01/2027", "Observação: Pago no balcão"}},
};

} // namespace

// Adds nothing to the base fixture; it gives these tests the suite name that the filter 'Fichas*'
// selects.
class Fichas : public BancoFichas {};

TEST_F(Fichas, CadaFichaDaAmostraIgualAoEsperado)
{
    for (const Amostra& a : Amostras) {
        SCOPED_TRACE(a.arquivo);
        // A fatal check leaves the whole test, so when one kind throws, the kinds after it in the
        // table are not compared in that run.
        ASSERT_NO_THROW(ImprimeFicha(sessao, a.tipo, QStringLiteral("1"), Pedido(a.tipo)));
        const GravacaoImpressao* doc = saida.UltimoDocumento();
        // Must be fatal: the checks below read through this pointer.
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(doc->Terminado());
        // One copy opens the job exactly once; the sheet itself must not start another.
        EXPECT_EQ(doc->DoTipo(Tipo::Inicio).size(), 1u);
        ComparaComEsperado(Esperado(QString::fromLatin1(a.arquivo)), doc->Transcricao());
    }
}

TEST_F(Fichas, CadaFichaNumPdfDeVerdade)
{
    // Without the reader there is nothing to compare with, so the test is skipped rather than
    // failed; the transcripts above still cover the five kinds.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    for (const Amostra& a : Amostras) {
        SCOPED_TRACE(a.arquivo);
        // One file per kind, so the text read back cannot be what an earlier kind left behind.
        saida.arquivoPdf = pasta.Arquivo(QString::fromLatin1(a.arquivo) + QStringLiteral(".pdf"));
        ASSERT_NO_THROW(ImprimeFicha(sessao, a.tipo, 1, Pedido(a.tipo)));
        // pdftotext joins the items of one row with blanks: compare without them.
        QString texto = TextoDoPdf(saida.arquivoPdf);
        // Both sides lose their blanks: "O.S: 123" is searched as "O.S:123". Line breaks stay, so
        // a text that pdftotext splits over two lines is not found.
        texto.remove(QLatin1Char(' '));
        for (const char* t : a.noPdf)
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t).remove(QLatin1Char(' ')))) << t;
    }
}

TEST_F(Fichas, FichaQueFalhaNaoDeixaPdf)
{
    // A temporary folder of this test's own: other test programs print at
    // the same time.
    const QByteArray tmpAntes = qgetenv("TMPDIR");
    // Lies inside the fixture's own folder, so the search for leftovers further down sees only
    // what this test produced.
    const QString tmp = pasta.Arquivo(QStringLiteral("tmp"));
    // The folder has to exist: a missing one also lists as empty, and the last check would then
    // pass without proving anything.
    QDir().mkpath(tmp);
    // Set before printing, because the temporary folder is looked up while the job runs.
    // encodeName gives the path in the form the file system uses.
    qputenv("TMPDIR", QFile::encodeName(tmp));
    saida.arquivoPdf = pasta.Arquivo(QStringLiteral("falha.pdf"));
    // Order 999 is not in the sample, so the job fails after it has begun; the two checks below
    // look for a finished PDF and for a temporary file left over.
    EXPECT_THROW(ImprimeFicha(sessao, Ficha::Saida, 1, PedidoFicha::DaOrdem(QStringLiteral("999"), Cliente())), ErroSaida);
    EXPECT_FALSE(QFile::exists(saida.arquivoPdf));
    EXPECT_TRUE(QDir(tmp).entryList({QStringLiteral("norvat-impressao-*")}).isEmpty());
    // An unset variable reads back as null, unlike one set to empty text, so it is removed again
    // instead of being left empty. Only non-fatal checks stand above, so a failed one still
    // reaches this and later tests find the environment as it was.
    if (tmpAntes.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpAntes);
}

TEST_F(Fichas, CopiasSeguemNoMesmoDocumentoCadaUmaComSeuCabecalho)
{
    // The count is text here and a number in other tests; ImprimeFicha accepts both. Text that is
    // no number is refused, as the next test shows.
    ImprimeFicha(sessao, Ficha::Entrada, QStringLiteral("2"), Pedido(Ficha::Entrada));
    const GravacaoImpressao& doc = *saida.UltimoDocumento();
    // Two copies share one start and one end, while the header and the closing line below are each
    // counted twice.
    EXPECT_EQ(doc.DoTipo(Tipo::Inicio).size(), 1u);
    EXPECT_EQ(doc.DoTipo(Tipo::Fim).size(), 1u);
    // count() compares whole items, so a longer text that merely contains the name would not be
    // counted.
    EXPECT_EQ(doc.Textos().count(QStringLiteral("ELETRÔNICA SANT'ANA")), 2);
    EXPECT_EQ(doc.Textos().count(QStringLiteral("Atendido por: MARIA")), 2);
    // The logo of every copy at (100, 200) of the page its header is on.
    for (const ChamadaImpressao& f : doc.DoTipo(Tipo::Figura)) {
        EXPECT_EQ(f.x, 100);
        EXPECT_EQ(f.y, 200);
        EXPECT_EQ(f.x2, 1100);
        EXPECT_EQ(f.y2, 1000);
    }
    // The loop above checks nothing when no figure was drawn; this count makes sure both logos
    // were there.
    EXPECT_EQ(doc.DoTipo(Tipo::Figura).size(), 2u);

    // No copy: only the opening line, an ended job.
    ImprimeFicha(sessao, Ficha::Entrada, QStringLiteral("0"), Pedido(Ficha::Entrada));
    // Zero copies is not an error: the job ends normally and holds no text, unlike the empty count
    // in the next test, which throws.
    EXPECT_TRUE(saida.UltimoDocumento()->Terminado());
    EXPECT_TRUE(saida.UltimoDocumento()->Textos().isEmpty());
}

TEST_F(Fichas, FalhaAntesDoTrabalhoNaoAbreDocumento)
{
    // prepara may be null, for rows where the copy count alone causes the failure; numero is the
    // error number the caller must receive.
    struct Caso {
        const char* nome;
        Ficha tipo;
        QString copias;
        std::function<void()> prepara;
        int numero;
    };
    // The rows cover three sources of failure: the copy count, the AutoLinha setting and the
    // database. Each must be noticed before the first call reaches the document.
    const Caso casos[] = {
        {"cópias vazias", Ficha::Entrada, QString(), nullptr, 13},
        {"cópias não numéricas", Ficha::Saida, QStringLiteral("dois"), nullptr, 13},
        {"AutoLinha sem sentido", Ficha::Orcamento, QStringLiteral("1"),
         [this] { Impressao(QStringLiteral("AutoLinha"), QStringLiteral("talvez")); }, 13},
        {"AutoLinha inválido", Ficha::Visita, QStringLiteral("1"),
         [this] { Impressao(QStringLiteral("AutoLinha"), QStringLiteral("sim")); }, 13},
        {"banco ausente", Ficha::Saida, QStringLiteral("1"),
         [this] { BancoAusente(); }, 3709},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every row starts from a good setting and a present database, since the row before may
        // have spoiled either. Without this, "banco ausente" would still find AutoLinha as "sim"
        // and could fail with 13 instead of 3709.
        Impressao(QStringLiteral("AutoLinha"), QStringLiteral("1"));
        BancoAusente(false);
        if (c.prepara)
            c.prepara();
        // Drops the documents of earlier rows, so the loop at the end judges only what this row
        // opened.
        saida.documentos.clear();
        try {
            ImprimeFicha(sessao, c.tipo, c.copias, Pedido(c.tipo));
            // Reached only when nothing was thrown. It records the failure and lets the remaining
            // rows run.
            ADD_FAILURE() << "imprimiu";
        } catch (const ErroSaida& e) {
            EXPECT_EQ(e.Numero(), c.numero);
        }
        // A document may exist, but nothing reached it.
        for (const auto& doc : saida.documentos)
            EXPECT_TRUE(doc->chamadas.empty());
    }
}

TEST_F(Fichas, ReciboNaoPrecisaDeAutoLinha)
{
    // Both settings are emptied: the receipt must print without AutoLinha, which stops the other
    // kinds when it makes no sense, and without FotoImp it draws no figure.
    Impressao(QStringLiteral("AutoLinha"), QString());
    Impressao(QStringLiteral("FotoImp"), QString());
    ASSERT_NO_THROW(ImprimeFicha(sessao, Ficha::Recibo, QStringLiteral("1"), Pedido(Ficha::Recibo)));
    const GravacaoImpressao& doc = *saida.UltimoDocumento();
    EXPECT_TRUE(doc.Terminado());
    EXPECT_EQ(doc.DoTipo(Tipo::CaixaCheia).size(), 2u); // the header's rule and the receipt's
    EXPECT_TRUE(doc.DoTipo(Tipo::Figura).empty());
}

TEST_F(Fichas, FalhaNoMeioDaFichaJogaForaOTrabalhoEOProximoComecaLimpo)
{
    // Each row carries its finished request, so requests that the database cannot satisfy stand
    // beside good ones whose table is taken away.
    struct Caso {
        const char* nome;
        Ficha tipo;
        PedidoFicha pedido;
        std::function<void()> prepara;
    };
    // The order matters: a dropped table is not restored between rows, so the rows that need
    // PecasAplicadas intact come first. The last two both lose that table, once for the order's
    // parts and once for the visit's material.
    const Caso casos[] = {
        {"ordem inexistente", Ficha::Entrada, PedidoFicha::DaOrdem(QStringLiteral("999"), Cliente()), nullptr},
        {"nome que não é o da ordem", Ficha::Saida, PedidoFicha::DaOrdem(QStringLiteral("123"), QStringLiteral("JOSE")),
         nullptr},
        {"número vazio", Ficha::Saida, PedidoFicha::DaOrdem(QString(), QString()), nullptr},
        {"número que não é número", Ficha::Orcamento, PedidoFicha::DaOrdem(QStringLiteral("12a"), Cliente()), nullptr},
        {"tabela de peças perdida", Ficha::Orcamento, Pedido(Ficha::Orcamento),
         [this] { ComoCarga(DialetoDaConexao(banco).ApagaTabela(QStringLiteral("PecasAplicadas"))); }},
        {"material da visita ilegível", Ficha::Visita, Pedido(Ficha::Visita),
         [this] { ComoCarga(DialetoDaConexao(banco).ApagaTabela(QStringLiteral("PecasAplicadas"))); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.prepara)
            c.prepara();
        try {
            ImprimeFicha(sessao, c.tipo, 2, c.pedido);
            ADD_FAILURE() << "imprimiu";
        } catch (const ErroSaida& e) {
            // An order that is not there is told as such, on either engine.
            if (!c.prepara) {
                // Checked only where the order itself is missing; for a lost table any ErroSaida
                // will do, since its wording comes from another failure.
                EXPECT_TRUE(e.Descricao().endsWith(QStringLiteral("não foi encontrada."))) << e.Descricao().toStdString();
            }
        }
        // Stays valid while the next sheet prints, because the output keeps its documents by
        // pointer and this loop does not clear them.
        const GravacaoImpressao& falho = *saida.UltimoDocumento();
        EXPECT_TRUE(falho.Abortado());
        EXPECT_FALSE(falho.Terminado());
        // The header's text proves that the failure came in the middle of the sheet, so an aborted
        // job really had something to throw away.
        EXPECT_TRUE(falho.Texto(QStringLiteral("ELETRÔNICA SANT'ANA"))) << "falhou depois do cabeçalho";

        // The next sheet is a job of its own, from its first line.
        ImprimeFicha(sessao, Ficha::Recibo, 1, Pedido(Ficha::Recibo));
        const GravacaoImpressao& proximo = *saida.UltimoDocumento();
        EXPECT_NE(&proximo, &falho);
        // Starting with Inicio, and with the shop's name as first text, shows that nothing of the
        // aborted sheet was carried over. The receipt suits this because it prints even with
        // PecasAplicadas gone.
        EXPECT_EQ(proximo.chamadas.front().tipo, Tipo::Inicio);
        EXPECT_TRUE(proximo.Terminado());
        EXPECT_EQ(proximo.Textos().front(), QStringLiteral("ELETRÔNICA SANT'ANA"));
    }
}

TEST_F(Fichas, SemImpressoraNadaFicaAberto)
{
    // The refusal comes when the job should open, so a document object exists but has received no
    // call at all.
    saida.semImpressora = true;
    try {
        ImprimeFicha(sessao, Ficha::Entrada, 1, Pedido(Ficha::Entrada));
        ADD_FAILURE() << "imprimiu";
    } catch (const ErroSaida& e) {
        EXPECT_EQ(e.Numero(), 482);
    }
    EXPECT_TRUE(saida.UltimoDocumento()->chamadas.empty());
}

TEST_F(Fichas, CadaFichaLeSoAsLinhasDaSuaChave)
{
    // Parts and visit material share the table PecasAplicadas, and an order and a visit may have
    // the same number: the sample has material for a visit 123 beside order 123. Selecting by
    // number alone would print "MATERIAL DA VISITA 123" on this sheet.
    ImprimeFicha(sessao, Ficha::Orcamento, 1, Pedido(Ficha::Orcamento));
    QStringList textos = saida.UltimoDocumento()->Textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("Fonte 12V & filtro")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Fusível <5A>")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Tipo: TELEVISOR")));
    for (const char* fora : {"MATERIAL DA VISITA 123", "Tipo: OUTRA"})
        EXPECT_FALSE(textos.contains(QString::fromUtf8(fora))) << fora;

    // The same check from the other side: visit 7 must not show the part of order 7, nor the
    // material of visit 17, whose number merely ends in the same digit.
    ImprimeFicha(sessao, Ficha::Visita, 1, Pedido(Ficha::Visita));
    textos = saida.UltimoDocumento()->Textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("Cabo coaxial")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Conector F")));
    for (const char* fora : {"MATERIAL DA VISITA 17", "PEÇA DA ORDEM 7"})
        EXPECT_FALSE(textos.contains(QString::fromUtf8(fora))) << fora;
}

TEST_F(Fichas, VisitaSemMaterialDeixaOnzeLinhas)
{
    // Starts from the sample visit and changes only the number, to one without material, and two
    // of the amounts.
    ValoresVisita v = VisitaAmostra();
    v.numero = QStringLiteral("8");
    v.maoObra = QStringLiteral("0,00");
    v.valorPagar = QString();
    ImprimeFicha(sessao, Ficha::Visita, 1, PedidoFicha::DaVisita(v));
    const GravacaoImpressao& doc = *saida.UltimoDocumento();
    const ChamadaImpressao* titulo = doc.Texto(QStringLiteral("Total"));
    const ChamadaImpressao* rotulo = doc.Texto(QStringLiteral("Total de peças :"));
    // Fatal, because the distances below are taken through both pointers.
    ASSERT_TRUE(titulo && rotulo);
    // Title row, its rule, eleven empty lines and the rule before the totals.
    const double linha = doc.Texto(QStringLiteral("Mão de obra :"))->y - rotulo->y;
    // The title row and the eleven empty lines make 12 line heights, and the two rules add 10
    // between them. A line height is measured on the sheet itself, as the distance between two
    // neighbouring total labels.
    EXPECT_NEAR(rotulo->y - titulo->y, 12 * linha + 10, 0.01);
    // The three amounts: "0,00" and empty text print nothing, the labels stay.
    for (const char* valor : {"0,00", "80,00", "110,00"})
        EXPECT_FALSE(doc.Texto(QString::fromLatin1(valor))) << valor;
}

TEST_F(Fichas, ValoresSemConteudoSaemVazios)
{
    // Empties at the source the fields that the sheets format as money, dates and phones; a NULL
    // must come out as empty text and not stop the job.
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET ValorVenda = NULL, MaoObra = NULL, DataSaida = NULL, "
                                 "Telefone = NULL, Celular = NULL WHERE CodOs = 123"));
    banco.Altera(QStringLiteral("UPDATE PecasAplicadas SET ValorTotal = NULL, ValorVenda = NULL WHERE CodOs = 123"));
    // 'grande' is no number, so the address size cannot be used and the loop below expects the
    // address at size 10.
    banco.Altera(QStringLiteral("UPDATE Empresa SET NomeEmpresa = NULL, EnderecoTamanho = 'grande'"));
    for (Ficha tipo : {Ficha::Entrada, Ficha::Saida, Ficha::Orcamento}) {
        ASSERT_NO_THROW(ImprimeFicha(sessao, tipo, 1, Pedido(tipo)));
        const GravacaoImpressao& doc = *saida.UltimoDocumento();
        EXPECT_TRUE(doc.Terminado());
        // With two phones the line is "Tel: ", the number, two blanks, "Cel: " and the number.
        // With both empty, the blank after "Tel:" and the two separating ones remain, which makes
        // three.
        EXPECT_TRUE(doc.Texto(QStringLiteral("Tel:   Cel: ")));
        EXPECT_EQ(doc.Texto(QStringLiteral("Rua das Flores, 12 - Centro"))->tamanho, 10);
    }
    // Reads the estimate, the last kind in the loop, so reordering that list changes which sheet
    // is checked here.
    EXPECT_TRUE(saida.UltimoDocumento()->Texto(QStringLiteral("Data saída: ")));
}

// The exit sheet of an order paid at the checkout: below the amount paid,
// the payment form and the instalments of the order, right-aligned in bold,
// the phones through their masks; a till sale of the same number and
// customer lends none of its rows.
TEST_F(Fichas, SaidaMostraFormaEParcelasDaOrdem)
{
    // Stored as bare digits, ten for the fixed line and eleven for the mobile, so that both mask
    // lengths are seen: "1122221111" prints as (11)2222-1111 and "11999990000" as (11)99999-0000.
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET Telefone = '1122221111', Celular = '11999990000' "
                                 "WHERE CodOs = 123"));
    const auto movimento = [this](const char* tipo, const char* pagamento) {
        Insere(QStringLiteral("Movimento"), {{"CodVenda", "123"}, {"TipoVenda", tipo}, {"Pagamento", pagamento}});
    };
    const auto parcela = [this](const char* tipo, const char* numero, const char* valor, const char* vencimento) {
        Insere(QStringLiteral("ContasReceber"),
               {{"CodVenda", "123"}, {"TipoVenda", tipo}, {"NomeCliente", Cliente()}, {"NumeroParcela", numero},
                {"ValorParcela", valor}, {"DataVencimento", vencimento}});
    };
    // Only what the printed form reads (the bookings' amounts left out): an
    // older shop's rows.
    ComoCarga([&] {
        // The till sale's rows are mixed in on purpose: its instalment falls due before those of
        // the order and its payment is inserted last, so picking by number and customer, by first
        // date or by last row would show on the sheet.
        movimento("Conserto", "30/60 DIAS");
        parcela("Conserto", "1 de 2", "625,00", "2027/01/10");
        parcela("Venda", "1 de 1", "99,00", "2027/01/05");
        parcela("Conserto", "2 de 2", "625,00", "2027/02/10");
        movimento("Venda", "CARTÃO CRÉDITO");
    });
    ImprimeFicha(sessao, Ficha::Saida, 1, Pedido(Ficha::Saida));
    const GravacaoImpressao& doc = *saida.UltimoDocumento();
    // Keeps the printed order, so the comparison below proves the sequence as well as the absence
    // of "1 de 1" and "CARTÃO CRÉDITO".
    QStringList linhas;
    for (const QString& t : doc.Textos())
        if (t.startsWith(QStringLiteral("Valor pago: ")) || t.startsWith(QStringLiteral("Forma pagamento: "))
            || t.startsWith(QStringLiteral("Parcela: ")))
            linhas << t;
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Valor pago: 1.200,00"), QStringLiteral("Forma pagamento: 30/60 DIAS"),
                                   QStringLiteral("Parcela: 1 de 2  Valor parcela: 625,00  Data vencimento: 10/01/2027"),
                                   QStringLiteral("Parcela: 2 de 2  Valor parcela: 625,00  Data vencimento: 10/02/2027")}));
    const auto* forma = doc.Texto(QStringLiteral("Forma pagamento: 30/60 DIAS"));
    ASSERT_TRUE(forma);
    EXPECT_EQ(forma->tamanho, 10);
    EXPECT_TRUE(forma->negrito);
    EXPECT_TRUE(doc.Texto(QStringLiteral("Tel: (11)2222-1111  Cel: (11)99999-0000")));
}

TEST(ImprimeAlinhado, PalavrasEPosicoes)
{
    // A recording surface alone is enough here; no session or database takes part.
    SuperficieGravacao p;
    const double W = p.ScaleWidth();
    // x receives the measured text width and returns the left edge expected for it.
    struct Caso {
        const char* palavra;
        const char* texto;
        double tamanho;
        std::function<double(double w)> x;
    };
    // The words are matched exactly, including case: "centro", "DIREITA" and empty text leave the
    // text at the current X, 333. On the right the margin is 200, so a text 1500 wide on a page
    // 11000 wide starts at 9300.
    const Caso casos[] = {
        {"Centro", "Texto centrado", 10, [&](double w) { return XCentro(W, w); }},
        {"Esquerda", "À esquerda", 14, [](double) { return 200.0; }},
        {"Direita", "À direita", 8, [&](double w) { return W - w - 200; }},
        {"Direita", "À direita, maior", 22, [&](double w) { return W - w - 200; }},
        {"centro", "palavra em minúsculas", 10, [](double) { return 333.0; }},
        {"DIREITA", "palavra em maiúsculas", 10, [](double) { return 333.0; }},
        {"", "sem palavra", 10, [](double) { return 333.0; }},
        {"Centro", "Um texto bem mais largo que a página inteira, repetido, repetido, repetido, repetido, repetido", 30,
         [&](double w) { return XCentro(W, w); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // Comes before TextWidth, because the width depends on the font size in force.
        p.FontSize(c.tamanho);
        // A value that none of the three known words would produce, which tells "position kept"
        // from "position set".
        p.CurrentX(333);
        const double y = p.CurrentY();
        const double w = p.TextWidth(QString::fromUtf8(c.texto));
        ImprimeAlinhado(p, QString::fromUtf8(c.texto), QString::fromUtf8(c.palavra));
        const ChamadaImpressao& feito = p.Gravacao().chamadas.back();
        EXPECT_NEAR(feito.x, c.x(w), 0.01); // the printer measures in single precision
        EXPECT_EQ(feito.y, y);
        // After the text the position goes back to the left edge, one line lower, so the next text
        // needs no line feed of its own.
        EXPECT_EQ(p.CurrentX(), 0);
        EXPECT_NEAR(p.CurrentY(), y + p.TextHeight(), 0.001);
    }
    // The centred X is whole; a text wider than the page starts left of it.
    EXPECT_LT(p.Gravacao().chamadas.back().x, 0);
    // Both checks read the last call, so the centred text wider than the page must remain the last
    // row of the table.
    EXPECT_EQ(p.Gravacao().chamadas.back().x, std::trunc(p.Gravacao().chamadas.back().x));
    const double y = p.CurrentY();
    // Empty text still moves down a line, so an empty field does not pull up the rows below it.
    ImprimeAlinhado(p, QString(), QStringLiteral("Centro"));
    EXPECT_GT(p.CurrentY(), y);
}

} // namespace printing
