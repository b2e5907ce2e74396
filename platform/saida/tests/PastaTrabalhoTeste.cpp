// Excel workbooks: what is written reads back from the .xlsx file with its
// cells, number formats, borders, fills and widths.

#include "nucleo/saida/ErroSaida.h"
#include "platform/saida/PastaTrabalho.h"
#include "platform/saida/testes/DocumentosTeste.h"
#include "platform/saida/testes/PastaLida.h"
#include "platform/testes/PastaTeste.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

namespace platform {

using LeituraPasta::CelulaLida;
using LeituraPasta::PastaLida;

// The writer lives in an inner block and the file is read back after it, so the checks see what
// reached the disk and not the writer's memory. Rows and columns count from 1, row first: (2, 22)
// is read back as V2.
TEST(PastaTrabalho, PlanilhaGravadaLeDeVoltaComCelulasEFormatos)
{
    PastaTeste pasta;
    const QString caminho = pasta.Arquivo(QStringLiteral("Estoque.xlsx"));
    {
        PastaTrabalho pt(caminho);
        PlanilhaExcel estoque = pt.NovaPlanilha(QStringLiteral("Estoque"));
        // This base format is const, so the chained calls further down derive new formats from it
        // and the borders stay the same for the cells that share it.
        const FormatoCelula borda = FormatoCelula().Bordas();
        estoque.EscreveTexto(2, 1, QStringLiteral("Código"), FormatoCelula().Bordas().Negrito());
        estoque.EscreveTexto(2, 22, QStringLiteral("Observação"), borda);
        estoque.EscreveTexto(3, 1, QStringLiteral("0000000000123"), borda);  // digits stay text
        estoque.EscreveTexto(3, 2, QString(), borda);                         // an empty cell keeps its border
        estoque.EscreveNumero(3, 10, 1234.5, borda.Numero(FormatoDinheiro).Alinhado(FormatoCelula::Direita));
        estoque.EscreveNumero(3, 11, -3, FormatoCelula().Numero(FormatoReais));
        // The ampersand and the angle brackets are markup in the file's XML, so they must be
        // escaped on writing to read back unchanged. The text starts like a date and must still
        // come back as these characters.
        estoque.EscreveTexto(3, 12, QStringLiteral("05/03/2024 & <x>"));
        estoque.LarguraColuna(1, 3, 20);

        PlanilhaExcel mov = pt.NovaPlanilha(QStringLiteral("Movimento"));
        const FormatoCelula linha6 = FormatoCelula().Bordas().Fundo(CorPaletaExcel(3));
        // The row's format serves the cells that have none of their own. A cell's format replaces
        // it in Excel, so linha6 repeats the fill for the two cells written below.
        mov.FormatoLinha(6, FormatoCelula().Fundo(CorPaletaExcel(3)));
        mov.EscreveTexto(6, 1, QStringLiteral("V000001"), linha6);
        mov.EscreveNumero(6, 6, 1235, linha6.Numero(FormatoInteiro));
        EXPECT_FALSE(QFileInfo::exists(caminho));  // nothing before Salva
        pt.Salva();
    }
    const PastaLida lida(caminho);
    EXPECT_EQ(lida.planilhas, (QStringList{QStringLiteral("Estoque"), QStringLiteral("Movimento")}));
    EXPECT_FALSE(lida.celulas.contains(QStringLiteral("Estoque!A1")));  // row 1 stays empty

    const CelulaLida a2 = lida.celulas.value(QStringLiteral("Estoque!A2"));
    EXPECT_EQ(a2.valor, QStringLiteral("Código"));
    EXPECT_TRUE(a2.estilo.bordas);
    EXPECT_TRUE(a2.estilo.negrito);
    EXPECT_EQ(lida.celulas.value(QStringLiteral("Estoque!V2")).valor, QStringLiteral("Observação"));

    const CelulaLida a3 = lida.celulas.value(QStringLiteral("Estoque!A3"));
    EXPECT_TRUE(a3.texto);
    EXPECT_EQ(a3.valor, QStringLiteral("0000000000123"));
    // value() gives a default cell for a missing key, so the presence of B3 is checked first;
    // otherwise a cell that was not written could not be told from one without borders.
    ASSERT_TRUE(lida.celulas.contains(QStringLiteral("Estoque!B3")));
    EXPECT_TRUE(lida.celulas.value(QStringLiteral("Estoque!B3")).estilo.bordas);

    const CelulaLida j3 = lida.celulas.value(QStringLiteral("Estoque!J3"));
    EXPECT_FALSE(j3.texto);
    // 1234.5 has an exact binary form, so the comparison needs no tolerance.
    EXPECT_EQ(j3.valor.toDouble(), 1234.5);
    EXPECT_EQ(j3.estilo.formatoNumero, QStringLiteral("#,##0.00"));
    EXPECT_EQ(j3.estilo.alinhamento, QStringLiteral("right"));
    EXPECT_TRUE(j3.estilo.bordas);
    EXPECT_EQ(lida.celulas.value(QStringLiteral("Estoque!K3")).estilo.formatoNumero,
              QStringLiteral("\"R$\" #,##0.00;-\"R$\" #,##0.00"));
    EXPECT_EQ(lida.celulas.value(QStringLiteral("Estoque!L3")).valor, QStringLiteral("05/03/2024 & <x>"));
    EXPECT_FALSE(lida.celulas.value(QStringLiteral("Estoque!L3")).estilo.bordas);

    // The width is accepted within one unit of 20. A and C are the two ends of the range 1 to 3,
    // and D shows that it stops there.
    EXPECT_NEAR(lida.larguras.value(QStringLiteral("Estoque!A")), 20, 1);
    EXPECT_NEAR(lida.larguras.value(QStringLiteral("Estoque!C")), 20, 1);
    EXPECT_FALSE(lida.larguras.contains(QStringLiteral("Estoque!D")));

    EXPECT_EQ(lida.estiloLinhas.value(QStringLiteral("Movimento!6")).fundo, QStringLiteral("FF0000"));
    const CelulaLida f6 = lida.celulas.value(QStringLiteral("Movimento!F6"));
    EXPECT_EQ(f6.estilo.fundo, QStringLiteral("FF0000"));
    EXPECT_EQ(f6.estilo.formatoNumero, QStringLiteral("#,##0"));
    EXPECT_EQ(lida.celulas.value(QStringLiteral("Movimento!A6")).valor, QStringLiteral("V000001"));
}

// A number is stored rounded to the places its format shows: a product of
// binary fractions (1,4 x 7 = 9.799999999999999) is written as the figure
// the cell shows (9,8), and reads back as that figure.
TEST(PastaTrabalho, NumerosArredondadosAsCasasDoFormato)
{
    struct Caso {
        QString formato;
        int casas;
    };
    // An empty format gives 10 places and a date format gives -1, the mark for no rounding. In the
    // last case just the first section counts: one place, although both sections together show
    // two.
    for (const Caso& c : {Caso{FormatoDinheiro, 2}, Caso{FormatoReais, 2}, Caso{FormatoInteiro, 0},
                          Caso{QStringLiteral("0.000"), 3}, Caso{QString(), 10}, Caso{FormatoData, -1},
                          Caso{QStringLiteral("[Red]#,##0.0;-#,##0.0"), 1}})
        EXPECT_EQ(CasasDoFormato(c.formato), c.casas) << c.formato.toStdString();
    // Both values lie just past the half, so they go away from zero: 267.5000000000001 hundredths
    // become 268, and -100.5000000001 become -101.
    EXPECT_EQ(ArredondaCasas(2.675000000000001, 2), 2.68);
    EXPECT_EQ(ArredondaCasas(-1.005000000001, 2), -1.01);

    PastaTeste pasta;
    const QString caminho = pasta.Arquivo(QStringLiteral("Soma.xlsx"));
    const double soma = 1.4 * 7; // 9.799999999999999
    // If the product were exactly 9.8 on some platform, the equalities at the end would hold
    // without any rounding and prove nothing.
    ASSERT_NE(soma, 9.8);
    {
        PastaTrabalho pt(caminho);
        PlanilhaExcel p = pt.NovaPlanilha(QStringLiteral("Soma"));
        p.EscreveNumero(1, 1, soma, FormatoCelula().Numero(FormatoDinheiro));
        // 0.1 + 0.2 is 0.30000000000000004 in binary; three places bring it to the double nearest
        // 0.3.
        p.EscreveNumero(1, 2, 0.1 + 0.2, FormatoCelula().Numero(QStringLiteral("0.000")));
        // Without a format the ten places apply, and they too turn 9.799999999999999 into 9.8.
        p.EscreveNumero(1, 3, soma);
        pt.Salva();
    }
    const PastaLida lida(caminho);
    EXPECT_EQ(lida.celulas.value(QStringLiteral("Soma!A1")).valor.toDouble(), 9.8);
    EXPECT_EQ(lida.celulas.value(QStringLiteral("Soma!B1")).valor.toDouble(), 0.3);
    EXPECT_EQ(lida.celulas.value(QStringLiteral("Soma!C1")).valor.toDouble(), 9.8);
}

TEST(PastaTrabalho, PaletaDe56Cores)
{
    // The palette counts from 1 to 56. The last two rows, 0 and 57, lie just outside it and must
    // give black instead of failing.
    const struct {
        int indice;
        QRgb cor;
    } casos[] = {{1, 0x000000}, {2, 0xFFFFFF}, {3, 0xFF0000}, {6, 0xFFFF00}, {15, 0xC0C0C0}, {36, 0xFFFF99},
                 {48, 0x969696}, {56, 0x333333}, {0, 0x000000}, {57, 0x000000}};
    // rgb() carries the alpha in its top eight bits; the mask leaves the colour to compare.
    for (const auto& c : casos)
        EXPECT_EQ(CorPaletaExcel(c.indice).rgb() & 0xFFFFFF, c.cor) << c.indice;
}

TEST(PastaTrabalho, FalhasENadaGravadoSemSalvar)
{
    PastaTeste pasta;
    {
        PastaTrabalho pt(pasta.Arquivo(QStringLiteral("nao.xlsx")));
        pt.NovaPlanilha(QStringLiteral("Estoque")).EscreveTexto(1, 1, QStringLiteral("x"));
        EXPECT_THROW(pt.NovaPlanilha(QStringLiteral("Estoque")), ErroSaida);  // the same name twice
        EXPECT_THROW(pt.NovaPlanilha(QStringLiteral("a/b")), ErroSaida);
        // Excel allows 31 characters in a sheet's name, so 32 is the first length refused.
        EXPECT_THROW(pt.NovaPlanilha(QString(32, QLatin1Char('x'))), ErroSaida);
        // The refusals above must leave the workbook usable: a further sheet is still accepted.
        PlanilhaExcel p = pt.NovaPlanilha(QStringLiteral("Outra"));
        EXPECT_THROW(p.EscreveTexto(0, 1, QStringLiteral("x")), ErroSaida);
        // An .xlsx sheet ends at column 16384.
        EXPECT_THROW(p.EscreveNumero(1, 20000, 1), ErroSaida);  // beyond the last column
    }
    EXPECT_FALSE(QFileInfo::exists(pasta.Arquivo(QStringLiteral("nao.xlsx"))));

    // Neither the constructor nor the new sheet reports the bad path. A plain file then takes the
    // folder's name, and the error has to come from Salva.
    PastaTrabalho bloqueada(pasta.Arquivo(QStringLiteral("arquivo/sub.xlsx")));
    pasta.Escreve(QStringLiteral("arquivo"), "um arquivo onde a pasta devia estar");
    bloqueada.NovaPlanilha(QStringLiteral("x"));
    try {
        bloqueada.Salva();
        FAIL();
    } catch (const ErroSaida& e) {
        EXPECT_EQ(e.Numero(), 75);
    }

    // The colon and the slash become underscores and the blank stays. The second form is accepted
    // because the system's temporary folder may already hold a file of that name, which adds a
    // number in brackets.
    const QString temporario = PastaTrabalho::CaminhoTemporario(QStringLiteral("Movimento: 12/2026"));
    EXPECT_TRUE(temporario.endsWith(QLatin1String("Movimento_ 12_2026.xlsx")) ||
                temporario.contains(QLatin1String("Movimento_ 12_2026 (")));
}

TEST(PastaTrabalho, ExportacaoNosDocumentosDoUsuarioComDatas)
{
    PastaTeste pasta;
    // Declared after the folder it lies in, so it is destroyed before that folder is.
    const DocumentosTeste documentos(pasta.Caminho(), QStringLiteral("Documentos"));
    // The desktop's own documents folder, made when missing; a second
    // export beside the first.
    const QString primeiro = PastaTrabalho::CaminhoDocumentos(QStringLiteral("Movimento: 12/2026"));
    EXPECT_EQ(primeiro, QDir(documentos.Caminho()).filePath(QStringLiteral("Movimento_ 12_2026.xlsx")));
    EXPECT_TRUE(QFileInfo(documentos.Caminho()).isDir());
    {
        PastaTrabalho pt(primeiro);
        PlanilhaExcel folha = pt.NovaPlanilha(QStringLiteral("Datas"));
        folha.EscreveData(1, 1, QDate(2024, 3, 5));
        // Serial 61 follows from Excel's calendar, which counts a 29 February 1900 that never
        // existed: 31 days of January, 29 of February, then 1 March. A format with borders alone
        // must also receive the date format.
        folha.EscreveData(1, 2, QDate(1900, 3, 1), FormatoCelula().Bordas());
        folha.EscreveData(1, 3, QDate(2024, 3, 5), FormatoCelula().Numero(QStringLiteral("yyyy-mm-dd")));
        // A null date is refused without spoiling the workbook, which is saved right after.
        EXPECT_THROW(folha.EscreveData(1, 4, QDate()), ErroSaida);
        pt.Salva();
    }
    // The same title gives another name now because Salva has put the first file in the folder;
    // without that save the number (2) would not be due.
    EXPECT_EQ(PastaTrabalho::CaminhoDocumentos(QStringLiteral("Movimento: 12/2026")),
              QDir(documentos.Caminho()).filePath(QStringLiteral("Movimento_ 12_2026 (2).xlsx")));
    const PastaLida lida(primeiro);
    const struct {
        const char* celula;
        double serial;
        const char* formato;
    } casos[] = {{"Datas!A1", 45356, "dd/mm/yyyy"}, {"Datas!B1", 61, "dd/mm/yyyy"}, {"Datas!C1", 45356, "yyyy-mm-dd"}};
    for (const auto& c : casos) {
        const CelulaLida d = lida.celulas.value(QString::fromLatin1(c.celula));
        EXPECT_FALSE(d.texto) << c.celula;
        EXPECT_EQ(d.valor.toDouble(), c.serial) << c.celula;
        EXPECT_EQ(d.estilo.formatoNumero, QString::fromLatin1(c.formato)) << c.celula;
    }
    EXPECT_TRUE(lida.celulas.value(QStringLiteral("Datas!B1")).estilo.bordas);
}

} // namespace platform
