/*
 * Converts an applied part between its typed form and the row of texts a list shows, and puts a
 * chosen product into a list of parts. Celulas and DeCelulas are two halves of one contract: the
 * position of a cell is its only identity, so a column moved in one must move in the other. Totals
 * are not recomputed here; a line that is added or raised keeps its old total until a totals run.
 */
#include "orders/LinhasOs.h"
#include "orders/TotaisOs.h"
#include "shell/Acoes.h"
#include "orders/EspacoNomes.h"

namespace orders {

namespace {
QString Verdade(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }
} // namespace

bool CodigoDigitado(const QString& codigo)
{
    const QString c = codigo.trimmed();
    return c.isEmpty() || c == QLatin1String("0000") || c.compare(QLatin1String("S/COd"), Qt::CaseInsensitive) == 0;
}

bool LinhaPecaOs::Digitada() const
{
    return CodigoDigitado(codigo);
}

QStringList LinhaPecaOs::Celulas() const
{
    // Column 17 has three states: an unset baixaEstoque gives an empty cell, which differs from
    // "False" and is read back as unset.
    return {codigo,
            descricao,
            quantidade,
            FormataDinheiro(custo),
            FormataDinheiro(venda),
            FormataDinheiro(desconto),
            FormataDinheiro(total),
            FormataDinheiro(minimo),
            aliquota,
            tipoAliquota,
            fornecedor,
            departamento,
            armazenado,
            grupo,
            unidade,
            Verdade(controleEstoque),
            codPecAut > 0 ? QString::number(codPecAut) : QString(),
            baixaEstoque ? Verdade(*baixaEstoque) : QString(),
            subGrupo};
}

LinhaPecaOs LinhaPecaOs::DeCelulas(const QStringList& c)
{
    LinhaPecaOs l;
    // A row shorter than 19 cells is accepted: cells beyond its end read as empty text, so a
    // missing id becomes 0.
    auto celula = [&c](int i) { return i < c.size() ? c.at(i) : QString(); };
    l.codigo = celula(0);
    l.descricao = celula(1);
    l.quantidade = celula(2);
    l.custo = DinheiroOuZero(celula(3));
    l.venda = DinheiroOuZero(celula(4));
    l.desconto = DinheiroOuZero(celula(5));
    l.total = DinheiroOuZero(celula(6));
    l.minimo = DinheiroOuZero(celula(7));
    l.aliquota = celula(8);
    l.tipoAliquota = celula(9);
    l.fornecedor = celula(10);
    l.departamento = celula(11);
    l.armazenado = celula(12);
    l.grupo = celula(13);
    l.unidade = celula(14);
    // Only the exact text "True" sets the flag; "true" or an empty cell gives false.
    l.controleEstoque = celula(15) == QLatin1String("True");
    l.codPecAut = celula(16).toLongLong();
    if (!celula(17).isEmpty())
        l.baixaEstoque = celula(17) == QLatin1String("True");
    l.subGrupo = celula(18);
    return l;
}

void AdicionaProdutoLinhas(QList<LinhaPecaOs>& linhas, const ProdutoEscolhido& produto, const QString& quantidadeNova)
{
    for (LinhaPecaOs& l : linhas) {
        if (l.codigo.trimmed() != produto.codPeca.trimmed())
            continue;
        const auto q = LeQuantidadeOs(l.quantidade);
        // A quantity that cannot be read counts as zero, so the line becomes one unit. The first
        // matching line takes the unit and the search ends there.
        l.quantidade = FormaQuantidade(q.value_or(0) + UmaUnidade);
        return;
    }
    LinhaPecaOs l;
    l.codigo = produto.codPeca;
    l.descricao = produto.descricao;
    // An empty box gives " 1" (with its blank, as the lists show it).
    const auto q = LeQuantidadeOs(quantidadeNova);
    // The blank case is tested before the parsed value. A typed "0" is readable but not above
    // zero, so it falls through to "1".
    l.quantidade = quantidadeNova.trimmed().isEmpty() ? QStringLiteral(" 1")
                   : q && *q > 0                      ? FormaQuantidade(*q)
                                                      : QStringLiteral("1");
    // The product's stored prices, read here.
    l.custo = DinheiroOuZero(produto.precoCusto);
    l.venda = DinheiroOuZero(produto.precoVenda);
    l.desconto = DinheiroOuZero(produto.valorDesconto);
    // The lowest price the product may be sold for is its own minimum.
    l.minimo = DinheiroOuZero(produto.precoMinimo);
    l.aliquota = produto.aliquota;
    l.fornecedor = produto.revendedor;
    l.departamento = produto.categoria;
    l.armazenado = produto.armazenado;
    l.grupo = produto.grupoProduto;
    l.unidade = produto.unidade;
    l.subGrupo = produto.subGrupoProduto;
    linhas.append(l);
}

} // namespace orders
