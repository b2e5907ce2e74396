/*
 * Turns the listed movement rows into a one-sheet workbook. Heading cells come first, either from
 * a template or from the list's captions; then each list row is written as typed cells, and the
 * workbook is saved last. The cells are read back from the text the list shows, so a text that
 * does not parse as its column's type is written as text and not lost. The template finder is
 * separate: its result, which may be empty, is passed in by the caller.
 */
#include "checkout/ExportaMovimento.h"

#include "checkout/ConsultaMovimento.h"
#include "nucleo/Valores.h"
#include "nucleo/Ini.h"
#include "nucleo/saida/ErroSaida.h"
#include "platform/saida/LeituraPlanilha.h"
#include "platform/saida/LibreOffice.h"
#include "platform/saida/PastaTrabalho.h"

#include <QDir>
#include <QFileInfo>
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

namespace C = ColunaMovimento;

// The two percentage columns, PorcVendedor and PorcTecnico, belong here too, so they get the same
// two-decimal number format as the amounts.
bool ColunaDinheiro(int k)
{
    switch (k) {
    case C::Custo: case C::Venda: case C::Minimo: case C::Desconto: case C::Vendido: case C::PorcVendedor:
    case C::ValVendedor: case C::LucroProduto: case C::MaoObra: case C::PorcTecnico: case C::ValTecnico:
    case C::LucroMaoObra: case C::Total: case C::Pagar: case C::DescontoVenda: case C::Pago: case C::Troco:
        return true;
    default:
        return false;
    }
}


} // namespace

QString ModeloMovimentoDetalhado()
{
    const QDir documentos(QDir(PastaPrograma()).filePath(QStringLiteral("Documentos")));
    const QString xlsx = documentos.filePath(QStringLiteral("Movimento detalhado.xlsx"));
    // The .xlsx wins when both templates exist; the .xls is looked at only without it.
    if (QFileInfo(xlsx).isFile())
        return xlsx;
    const QString xls = documentos.filePath(QStringLiteral("Movimento detalhado.xls"));
    if (!QFileInfo(xls).isFile())
        return {};
    try {
        return ConverteModeloAntigo(xls, QStringLiteral("xlsx"));
    } catch (const ErroSaida&) {
        // A failed conversion counts as no template, so the export still runs with the plain
        // captions.
        return {};
    }
}

void ExportaMovimento(const ModeloMovimento& modelo, const QString& caminho, const std::function<void(int)>& feitas,
                      const QString& planilhaModelo)
{
    // The template is read first: a template that cannot be read writes nothing.
    const QList<CelulaModelo> titulos =
        planilhaModelo.isEmpty() ? QList<CelulaModelo>() : LeCelulasPlanilha(planilhaModelo, PrimeiraLinhaPlanilha - 1);
    PastaTrabalho pasta(caminho);
    PlanilhaExcel folha = pasta.NovaPlanilha(QStringLiteral("Movimento"));
    const QStringList cabecalhos = ConsultaMovimento::Cabecalhos();
    const FormatoCelula titulo = FormatoCelula().Bordas().Negrito();
    for (int c = 1; c <= ColunasExportadas; ++c) {
        // Sheet columns count from 1 and start at list column 3: c = 1 gives k = 3 (CodVenda), c =
        // 36 gives k = 38 (FormaPagamento).
        const int k = c + PrimeiraColunaExportada - 1;
        if (planilhaModelo.isEmpty())
            folha.EscreveTexto(PrimeiraLinhaPlanilha - 1, c, cabecalhos[k], titulo);
        // A column hidden in the list has width 0 and still gets 10 here; a width of 120 gives 20.
        folha.LarguraColuna(c, c, std::max(10, ConsultaMovimento::Largura(k) / 6));
    }
    for (const CelulaModelo& t : titulos) {
        if (t.numero)
            folha.EscreveNumero(t.linha, t.coluna, *t.numero);
        else
            folha.EscreveTexto(t.linha, t.coluna, t.texto);
    }
    if (feitas)
        feitas(0);
    int cor = 2;
    for (int i = 0; i < modelo.rowCount(); ++i) {
        const int linha = PrimeiraLinhaPlanilha + i;
        const FormatoCelula fundo = FormatoCelula().Bordas().Fundo(CorPaletaExcel(cor));
        folha.FormatoLinha(linha, FormatoCelula().Fundo(CorPaletaExcel(cor)));
        for (int c = 1; c <= ColunasExportadas; ++c) {
            const int k = c + PrimeiraColunaExportada - 1;
            const QString texto = modelo.Celula(i, k);
            if (texto.isEmpty()) {
                folha.EscreveVazio(linha, c, fundo);
                continue;
            }
            if (ColunaDinheiro(k)) {
                if (const auto centavos = LeDinheiro(texto)) {
                    // Cents become units: 1234 is written as 12.34.
                    folha.EscreveNumero(linha, c, double(centavos->EmCentavos()) / 100.0, fundo.Numero(FormatoDinheiro));
                    continue;
                }
            } else if (k == C::Data) {
                const QDate d = LeData(texto);
                if (d.isValid()) {
                    folha.EscreveData(linha, c, d, fundo);
                    continue;
                }
            } else if (k == C::Quantidade) {
                // A quantity is a number the spreadsheet sums ("2", "1,5").
                if (const auto q = LeNumeroDecimal(texto.trimmed(), 4)) {
                    // The quantity was read with four decimals: "1,5" comes back as 15000 and is
                    // written as 1.5.
                    folha.EscreveNumero(linha, c, double(*q) / 10000.0, fundo);
                    continue;
                }
            }
            folha.EscreveTexto(linha, c, texto, fundo);
        }
        // The first row has colour 2, the 55th has 56, and the 56th has 3, since the reset to 2 is
        // followed by the increment.
        if (cor == 56)
            cor = 2;
        ++cor;
        if (feitas)
            feitas(i + 1);
    }
    pasta.Salva();
}

} // namespace checkout
