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

// A box rewritten in the number format when it reads as a number.
void FormataSeNumero(QString& caixa)
{
    if (const auto v = LeNumero(caixa, 2))
        caixa = FormatoNumero(Centavos(*v));
}

// Entering the sale (or minimum-price) box: reformat it, then its margin
// over the cost, an empty cost counting as 1. Any failure empties the
// margin box.
void EntraPreco(const QString& custo, QString& preco, QString& margem)
{
    FormataSeNumero(preco);
    const auto p = LeNumero(preco, 2);
    const auto c = custo.trimmed().isEmpty() ? std::optional<qint64>(100) : LeNumero(custo, 2);
    const auto m = (p && c) ? Margem(Centavos(*p), Centavos(*c)) : std::nullopt;
    margem = m ? FormatoPorcento(*m) : QString();
}

// Leaving the sale (or minimum-price) box: reformat it, then its margin
// over the cost, an empty cost counting as 0 (which computes nothing).
void SaiPreco(const QString& custo, QString& preco, QString& margem)
{
    if (preco.trimmed().isEmpty())
        return;
    FormataSeNumero(preco);
    const auto p = LeNumero(preco, 2);
    const auto c = custo.trimmed().isEmpty() ? std::optional<qint64>(0) : LeNumero(custo, 2);
    if (!p || !c)
        return;
    if (const auto m = Margem(Centavos(*p), Centavos(*c)))
        margem = FormatoPorcento(*m);
}

// Leaving a margin box: the price becomes cost + cost * margin / 100 (empty
// cost and empty margin count as 0); then the margin shows in the percent
// format. A margin that is not a plain number changes nothing.
void SaiMargem(const QString& custo, QString& preco, QString& margem)
{
    const auto c = custo.trimmed().isEmpty() ? std::optional<qint64>(0) : LeNumero(custo, 2);
    const bool vazia = margem.trimmed().isEmpty();
    const auto m = vazia ? std::optional<qint64>(0) : LeNumero(margem, 4); // ten-thousandths of a percent
    if (!c || !m)
        return;
    // A price past MaiorValor is not computed: both boxes stay as typed.
    const auto aumento = MultiplicaArredonda(Centavos(*c), *m, 1000000);
    const auto novo = aumento ? SomaValores(Centavos(*c), *aumento) : std::nullopt;
    if (!novo)
        return;
    preco = FormatoNumero(*novo);
    if (!vazia)
        margem = FormatoPorcento(ArredondaProduto(*m, 1, 100).value_or(0));
}

} // namespace

std::optional<qint64> LeNumero(const QString& texto, int casas)
{
    return LeNumeroDecimal(texto, casas);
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
        FormataSeNumero(c.custo);
        break;
    case Venda:
        EntraPreco(c.custo, c.venda, c.lucro);
        break;
    case Minimo:
        EntraPreco(c.custo, c.minimo, c.lucroMinimo);
        break;
    default:
        break;
    }
}

void Sai(int caixa, CaixasPreco& c)
{
    switch (caixa) {
    case Custo:
        FormataSeNumero(c.custo);
        break;
    case Venda:
        SaiPreco(c.custo, c.venda, c.lucro);
        break;
    case Lucro:
        SaiMargem(c.custo, c.venda, c.lucro);
        break;
    case Icms:
        FormataSeNumero(c.icms);
        break;
    case Minimo:
        SaiPreco(c.custo, c.minimo, c.lucroMinimo);
        break;
    case LucroMinimo:
        SaiMargem(c.custo, c.minimo, c.lucroMinimo);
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
