/*
 * Turns the text cells of material lines into cent amounts and writes the results back as text.
 * Text that does not parse counts as zero, so a half-typed cell does not stop a recalculation.
 * CalculaTotais rewrites and sums all the lines it gets, while SaiDaCelula updates one line as the
 * cursor leaves it; both multiply through Vezes, so their line totals round alike.
 */
#include "visits/TotaisVisita.h"

#include "nucleo/Valores.h"
#include "visits/EspacoNomes.h"

namespace visits {

namespace TotaisVisita {

namespace {

using VisitaTecnico::LinhaMaterial;

constexpr qint64 Unidade = 10000; // quantities in ten-thousandths

qint64 Quantidade(const QString& texto) { return LeNumeroDecimal(QStringView(texto).trimmed(), 4).value_or(0); }

// A quantity of "1,5" is read as 15000, so with a value of 10,00 this gives 1000 cents x 15000 /
// 10000 = 1500 cents, or 15,00.
Centavos Vezes(const QString& quantidade, Centavos valor)
{
    return MultiplicaArredonda(valor, Quantidade(quantidade), Unidade).value_or(Centavos());
}

// "####.00": no grouping, two decimals, no leading zero below one.
QString SemMilhar(Centavos c)
{
    // The dots go first, so "1.234,50" becomes "1234,50"; then "0,50" becomes ",50" and "-0,50"
    // becomes "-,50".
    QString t = FormataDinheiro(c).remove(QLatin1Char('.'));
    if (t.startsWith(QLatin1String("0,")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0,")))
        t.remove(1, 1);
    return t;
}

void Padroes(LinhaMaterial& l)
{
    if (l.quantidade.isEmpty())
        l.quantidade = QStringLiteral("1");
    if (l.valorUnitario.isEmpty())
        l.valorUnitario = QStringLiteral("0,00");
    if (l.custo.isEmpty())
        l.custo = QStringLiteral("0,00");
}

} // namespace

Centavos LeValor(const QString& texto) { return LeDinheiro(texto).value_or(Centavos()); }

Totais CalculaTotais(QList<LinhaMaterial>& linhas, Centavos maoObra)
{
    Centavos pecas, custo;
    for (LinhaMaterial& l : linhas) {
        Padroes(l);
        const Centavos total = Vezes(l.quantidade, LeValor(l.valorUnitario));
        const Centavos custoUnitario = LeValor(l.custo);
        l.total = FormataDinheiro(total);
        l.custo = FormataDinheiro(custoUnitario);
        // A sum that fails keeps the running value, so that line drops out of the total instead of
        // resetting it.
        pecas = SomaValores(pecas, total).value_or(pecas);
        custo = SomaValores(custo, Vezes(l.quantidade, custoUnitario)).value_or(custo);
    }
    const Centavos pagar = SomaValores(maoObra, pecas).value_or(pecas);
    return {pecas, custo, pagar};
}

void SaiDaCelula(LinhaMaterial& l, int coluna)
{
    // Leaving column 3 recomputes nothing here, so a typed total stays in the line until
    // CalculaTotais replaces it.
    if (coluna == 1 || coluna == 2) {
        if (l.quantidade.isEmpty())
            l.quantidade = QStringLiteral("1");
        if (l.valorUnitario.isEmpty())
            l.valorUnitario = QStringLiteral("0,00");
        l.total = SemMilhar(Vezes(l.quantidade, LeValor(l.valorUnitario)));
    }
    if (!l.valorUnitario.isEmpty())
        l.valorUnitario = FormataDinheiro(LeValor(l.valorUnitario));
}

QString FormataCaixa(const QString& texto)
{
    const std::optional<Centavos> v = LeDinheiro(texto);
    if (!v)
        return texto;
    return FormataDinheiro(*v).remove(QLatin1Char('.'));
}

} // namespace TotaisVisita

} // namespace visits
