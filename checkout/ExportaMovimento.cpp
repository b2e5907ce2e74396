#include "checkout/ExportaMovimento.h"

#include "checkout/ConsultaMovimento.h"
#include "nucleo/Valores.h"
#include "platform/saida/PastaTrabalho.h"
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

namespace C = ColunaMovimento;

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

// A date as the spreadsheet counts it: days since 30/12/1899.
double SerialData(const QDate& d)
{
    return double(QDate(1899, 12, 30).daysTo(d));
}

} // namespace

void ExportaMovimento(const ModeloMovimento& modelo, const QString& caminho, const std::function<void(int)>& feitas)
{
    PastaTrabalho pasta(caminho);
    PlanilhaExcel folha = pasta.NovaPlanilha(QStringLiteral("Movimento"));
    const QStringList cabecalhos = ConsultaMovimento::Cabecalhos();
    const FormatoCelula titulo = FormatoCelula().Bordas().Negrito();
    for (int c = 1; c <= ColunasExportadas; ++c) {
        const int k = c + PrimeiraColunaExportada - 1;
        folha.EscreveTexto(PrimeiraLinhaPlanilha - 1, c, cabecalhos[k], titulo);
        folha.LarguraColuna(c, c, std::max(10, ConsultaMovimento::Largura(k) / 6));
    }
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
                    folha.EscreveNumero(linha, c, double(*centavos) / 100.0, fundo.Numero(FormatoDinheiro));
                    continue;
                }
            } else if (k == C::Data) {
                const QDate d = LeData(texto);
                if (d.isValid()) {
                    folha.EscreveNumero(linha, c, SerialData(d), fundo.Numero(FormatoData));
                    continue;
                }
            }
            folha.EscreveTexto(linha, c, texto, fundo);
        }
        if (cor == 56)
            cor = 2;
        ++cor;
        if (feitas)
            feitas(i + 1);
    }
    pasta.Salva();
}

} // namespace checkout
