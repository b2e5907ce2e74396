#include "products/ListaEstoque.h"

#include "nucleo/Valores.h"
#include "platform/saida/PastaTrabalho.h"
#include "platform/saida/Posicoes.h"
#include "platform/saida/SuperficieImpressao.h"
#include "products/EstoqueDados.h"
#include "products/EspacoNomes.h"

namespace products {

using namespace EstoqueDados;

namespace {

// The price columns and the distance of their right end from the right edge.
constexpr int Precos[3] = {PrecoCusto, PrecoVenda, PrecoMinimo};
constexpr int Margens[3] = {3000, 1500, 150};

// A price in two decimals with grouping; a text that is not a number prints
// as it is.
QString FormataPreco(const QString& texto)
{
    const auto valor = LeDinheiro(texto);
    return valor ? FormataDinheiro(*valor) : texto;
}

// One line: the code at 200, the description at 1600, the three prices
// right-aligned; all share the line's top.
void Linha(SuperficieImpressao& p, const QString& codigo, const QString& descricao, const QString (&precos)[3])
{
    const double largura = p.ScaleWidth();
    p.FontSize(8);
    const double y = p.CurrentY();
    p.CurrentX(200);
    p.PrintContinuo(codigo);
    p.CurrentY(y);
    p.CurrentX(1600);
    p.PrintContinuo(descricao);
    for (int i = 0; i < 3; ++i) {
        p.CurrentY(y);
        p.CurrentX(XDireita(largura, p.TextWidth(precos[i]), Margens[i]));
        if (i < 2)
            p.PrintContinuo(precos[i]);
        else
            p.Print(precos[i]);
    }
}

void Cabecalho(SuperficieImpressao& p, const ModeloEstoque& m)
{
    const QString precos[3] = {m.Cabecalho(PrecoCusto), m.Cabecalho(PrecoVenda), m.Cabecalho(PrecoMinimo)};
    Linha(p, m.Cabecalho(CodPeca), m.Cabecalho(Descricao), precos);
}

} // namespace

void ImprimeListaEstoque(SuperficieImpressao& impressora, ModeloEstoque& modelo)
{
    SuperficieImpressao& p = impressora;
    p.FontSize(8);
    const double limite = p.ScaleHeight() - 1440;
    int pagina = 1;
    p.Print(QStringLiteral("Página: %1").arg(pagina));
    p.Print();
    p.Print();
    Cabecalho(p, modelo);
    // The printed list puts 0,00 into empty price cells, in the grid too.
    modelo.ZeraPrecosVazios();
    for (int i = 0; i < modelo.ContaTotal(); ++i) {
        if (p.CurrentY() >= limite) {
            p.NewPage();
            ++pagina;
            p.Print(QStringLiteral("Página: %1").arg(pagina));
            p.Print();
            Cabecalho(p, modelo);
        }
        QString precos[3];
        for (int k = 0; k < 3; ++k)
            precos[k] = FormataPreco(modelo.Texto(i, Precos[k]));
        Linha(p, modelo.Texto(i, CodPeca), modelo.Texto(i, Descricao), precos);
    }
    p.EndDoc();
}

void ExportaListaEstoque(PlanilhaExcel& planilha, const ModeloEstoque& modelo,
                         const std::function<void(int)>& progresso)
{
    const FormatoCelula borda = FormatoCelula().Bordas();
    const FormatoCelula dinheiro = borda.Numero(FormatoDinheiro);
    // What a column holds: numbers and days are written as such, so the
    // spreadsheet sums and sorts them; codes and the rest stay texts.
    enum class Tipo { Texto, Dinheiro, Numero, Data };
    const auto tipo = [](int coluna) {
        switch (coluna) {
        case PrecoCusto: case PrecoVenda: case PrecoMinimo: case ValorComissao:
            return Tipo::Dinheiro;
        case QuantidadeEstoque: case QuantidadeMinima: case QuantidadeReservada: case Aliquota:
            return Tipo::Numero;
        case DataCompra:
            return Tipo::Data;
        default:
            return Tipo::Texto;
        }
    };
    const auto escreve = [&](int linha, int coluna, const QString& texto, Tipo t) {
        if (texto.isEmpty()) {
            planilha.EscreveVazio(linha, coluna, borda);
            return;
        }
        switch (t) {
        case Tipo::Dinheiro:
            if (const auto valor = LeDinheiro(texto)) {
                planilha.EscreveNumero(linha, coluna, double(valor->EmCentavos()) / 100.0, dinheiro);
                return;
            }
            break;
        case Tipo::Numero:
            if (const auto valor = LeNumeroDecimal(texto.trimmed(), 4)) {
                planilha.EscreveNumero(linha, coluna, double(*valor) / 10000.0, borda);
                return;
            }
            break;
        case Tipo::Data:
            if (const QDate dia = LeData(texto); dia.isValid()) {
                planilha.EscreveData(linha, coluna, dia, borda);
                return;
            }
            break;
        case Tipo::Texto:
            break;
        }
        planilha.EscreveTexto(linha, coluna, texto, borda);
    };
    // Row 1 stays empty; the captions in row 2; sheet columns 1..22 hold the
    // grid's columns 0..21.
    for (int c = 0; c < CodPecAut; ++c)
        escreve(2, c + 1, modelo.Cabecalho(c), Tipo::Texto);
    if (progresso)
        progresso(0);
    for (int i = 0; i < modelo.ContaTotal(); ++i) {
        for (int c = 0; c < CodPecAut; ++c)
            escreve(i + 3, c + 1, modelo.Texto(i, c), tipo(c));
        if (progresso)
            progresso(i + 1);
    }
}

} // namespace products
