/*
 * Keeps the items of a kit with their quantities and line totals. Quantities are texts, turned
 * into whole thousandths for the arithmetic, while money is counted in cents. Adding works on a
 * copy that replaces the list only when each step has succeeded, so a failed addition leaves the
 * kit as it was.
 */
#include "products/ListaKit.h"

#include "nucleo/Valores.h"
#include "products/RegrasPreco.h"
#include "products/EspacoNomes.h"

namespace products {

namespace {

constexpr int CasasQuantidade = 3;

// Text that cannot be read as a number counts as zero.
qint64 Quantidade(const QString& texto)
{
    return RegrasPreco::LeNumero(texto, CasasQuantidade).value_or(0);
}

} // namespace

// The division by 1000 takes the thousandths out again: 2.5 units at 12,50 are 1250 * 2500 / 1000
// = 3125 cents, or 31,25.
std::optional<Centavos> ListaKit::ValorTotal(const QString& quantidade, Centavos valorVenda)
{
    return MultiplicaArredonda(valorVenda, Quantidade(quantidade), 1000);
}

// A code already in the list, compared without outer spaces, gains one unit and keeps its own
// description and price; the ones passed in are then unused. Returns the item's row, or -1 when a
// value would be too large.
int ListaKit::Adiciona(const QString& codPeca, const QString& descricao, Centavos precoVenda,
                       const QString& fornecedor)
{
    const QString codigo = codPeca.trimmed();
    QList<ItemKit> novos = itens_;
    int linha = -1;
    for (int i = 0; i < novos.size() && linha < 0; ++i) {
        ItemKit& item = novos[i];
        if (item.codPeca.trimmed() != codigo)
            continue;
        const qint64 atual = Quantidade(item.quantidade);
        // Compared before adding, so the sum cannot overflow. One unit is 1000, so a quantity of 1
        // goes from 1000 to 2000.
        const auto quantidade = atual <= MaiorValor.EmCentavos() - 1000 ? std::optional<qint64>(atual + 1000) : std::nullopt;
        const auto total = quantidade ? ValorTotal(RegrasPreco::NumeroSimples(*quantidade, CasasQuantidade),
                                                   item.valorVenda)
                                      : std::nullopt;
        if (!total)
            return -1;
        item.quantidade = RegrasPreco::NumeroSimples(*quantidade, CasasQuantidade);
        item.valorTotal = *total;
        linha = i;
    }
    if (linha < 0) {
        ItemKit novo{codPeca, descricao, QStringLiteral(" 1"), precoVenda, Centavos(), fornecedor};
        const auto total = ValorTotal(novo.quantidade, novo.valorVenda);
        if (!total)
            return -1;
        novo.valorTotal = *total;
        novos.append(novo);
        linha = int(novos.size()) - 1;
    }
    // Each line may fit while the kit's total does not.
    if (!Soma(novos))
        return -1;
    itens_ = std::move(novos);
    return linha;
}

void ListaKit::Remove(int i)
{
    if (i >= 0 && i < itens_.size())
        itens_.removeAt(i);
}

// An empty list gives zero; once a sum fails, the result stays empty.
std::optional<Centavos> ListaKit::Soma(const QList<ItemKit>& itens)
{
    std::optional<Centavos> soma = Centavos();
    for (const ItemKit& item : itens)
        if (soma)
            soma = SomaValores(*soma, item.valorTotal);
    return soma;
}

std::optional<Centavos> ListaKit::Total() const
{
    return Soma(itens_);
}

} // namespace products
