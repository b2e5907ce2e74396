#include "products/RegrasPreco.h"
#include "products/EspacoNomes.h"

namespace products {

namespace RegrasPreco {

namespace {

// Hundredths of a percent of (valor - base) over base: (v - b) * 100 / b
// shown with two decimals. nullopt when base is 0.
std::optional<qint64> Margem(Centavos valor, Centavos base)
{
    if (base.EhZero())
        return std::nullopt;
    return ArredondaProduto((valor - base).EmCentavos(), 10000, base.EmCentavos());
}

// The cost box as a rule reads it, once: an empty box counts as <vazia>;
// nullopt when it holds no number.
std::optional<Centavos> LeCusto(const QString& caixa, Centavos vazia)
{
    if (caixa.trimmed().isEmpty())
        return vazia;
    if (const auto v = LeNumero(caixa, 2))
        return Centavos(*v);
    return std::nullopt;
}

// A box read once (two decimals) and rewritten in the number format when it
// holds a number; nullopt (the box kept as typed) otherwise.
std::optional<Centavos> LeEFormata(QString& caixa)
{
    const auto v = LeNumero(caixa, 2);
    if (!v)
        return std::nullopt;
    caixa = FormatoNumero(Centavos(*v));
    return Centavos(*v);
}

// Entering the sale (or minimum-price) box: reformat it, then its margin
// over the cost (an empty cost box counts as 1). Any failure empties the
// margin box.
void EntraPreco(std::optional<Centavos> custo, QString& caixaPreco, QString& caixaMargem)
{
    const auto preco = LeEFormata(caixaPreco);
    const auto m = (preco && custo) ? Margem(*preco, *custo) : std::nullopt;
    caixaMargem = m ? FormatoPorcento(*m) : QString();
}

// Leaving the sale (or minimum-price) box: reformat it, then its margin
// over the cost (an empty cost box counts as 0, which computes nothing).
void SaiPreco(std::optional<Centavos> custo, QString& caixaPreco, QString& caixaMargem)
{
    if (caixaPreco.trimmed().isEmpty())
        return;
    const auto preco = LeEFormata(caixaPreco);
    if (!preco || !custo)
        return;
    if (const auto m = Margem(*preco, *custo))
        caixaMargem = FormatoPorcento(*m);
}

// Leaving a margin box: the price becomes cost + cost * margin / 100 (an
// empty cost box and an empty margin count as 0); then the margin shows in
// the percent format. A margin that is not a plain number changes nothing.
void SaiMargem(std::optional<Centavos> custo, QString& caixaPreco, QString& caixaMargem)
{
    const bool vazia = caixaMargem.trimmed().isEmpty();
    const auto m = vazia ? std::optional<qint64>(0) : LeNumero(caixaMargem, 4); // ten-thousandths of a percent
    if (!custo || !m)
        return;
    // A price past MaiorValor is not computed: both boxes stay as typed.
    const auto aumento = MultiplicaArredonda(*custo, *m, 1000000);
    const auto novo = aumento ? SomaValores(*custo, *aumento) : std::nullopt;
    if (!novo)
        return;
    caixaPreco = FormatoNumero(*novo);
    if (!vazia)
        caixaMargem = FormatoPorcento(ArredondaProduto(*m, 1, 100).value_or(0));
}

} // namespace

std::optional<qint64> LeNumero(const QString& texto, int casas)
{
    return LeNumeroDecimal(texto, casas);
}

Centavos PrecoGravado(const QString& texto)
{
    return Centavos(LeNumero(texto, 2).value_or(0));
}

QString FormatoNumero(Centavos valor)
{
    return FormataDinheiro(valor);
}

QString FormatoPorcento(qint64 centesimosPorcento)
{
    // Two decimals with grouping, as money is written.
    return FormataDinheiro(Centavos(centesimosPorcento)) + QLatin1Char('%');
}

QString NumeroSimples(qint64 valor, int casas)
{
    const qint64 escala = PotenciaDez(casas);
    const bool negativo = valor < 0;
    const qint64 absoluto = negativo ? -valor : valor;
    QString r = QString::number(absoluto / escala);
    if (casas > 0 && absoluto % escala != 0) {
        QString fracao = QString::number(absoluto % escala).rightJustified(casas, QLatin1Char('0'));
        while (fracao.endsWith(QLatin1Char('0')))
            fracao.chop(1);
        r += QLatin1Char(',') + fracao;
    }
    return negativo ? QLatin1Char('-') + r : r;
}

void Entra(int caixa, CaixasPreco& c)
{
    switch (caixa) {
    case Custo:
        LeEFormata(c.custo);
        break;
    case Venda:
        EntraPreco(LeCusto(c.custo, Centavos(100)), c.venda, c.lucro);
        break;
    case Minimo:
        EntraPreco(LeCusto(c.custo, Centavos(100)), c.minimo, c.lucroMinimo);
        break;
    default:
        break;
    }
}

void Sai(int caixa, CaixasPreco& c)
{
    switch (caixa) {
    case Custo:
        LeEFormata(c.custo);
        break;
    case Venda:
        SaiPreco(LeCusto(c.custo, Centavos()), c.venda, c.lucro);
        break;
    case Lucro:
        SaiMargem(LeCusto(c.custo, Centavos()), c.venda, c.lucro);
        break;
    case Icms:
        LeEFormata(c.icms);
        break;
    case Minimo:
        SaiPreco(LeCusto(c.custo, Centavos()), c.minimo, c.lucroMinimo);
        break;
    case LucroMinimo:
        SaiMargem(LeCusto(c.custo, Centavos()), c.minimo, c.lucroMinimo);
        break;
    case Comissao:
        // The typed number is a fraction: 0,1 shows 10,00%.
        if (const auto v = LeNumero(c.comissao, 4))
            c.comissao = FormatoPorcento(*v);
        break;
    default:
        break;
    }
}

} // namespace RegrasPreco

} // namespace products
