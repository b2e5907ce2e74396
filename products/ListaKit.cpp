#include "products/ListaKit.h"

#include "platform/Valores.h"
#include "products/RegrasPreco.h"

namespace {

constexpr int CasasQuantidade = 3;

qint64 Quantidade(const QString& texto)
{
    return RegrasPreco::LeNumero(texto, CasasQuantidade).value_or(0);
}

} // namespace

QString ListaKit::ValorTotal(const QString& quantidade, const QString& valorVenda)
{
    const Centavos preco = RegrasPreco::LeNumero(valorVenda, 2).value_or(0);
    return RegrasPreco::FormatoNumero(MultiplicaArredonda(preco, Quantidade(quantidade), 1000));
}

int ListaKit::Adiciona(const QString& codPeca, const QString& descricao, const QString& precoVenda,
                       const QString& fornecedor)
{
    const QString codigo = codPeca.trimmed();
    for (int i = 0; i < itens_.size(); ++i) {
        ItemKit& item = itens_[i];
        if (item.codPeca.trimmed() != codigo)
            continue;
        item.quantidade = RegrasPreco::NumeroSimples(Quantidade(item.quantidade) + 1000, CasasQuantidade);
        item.valorTotal = ValorTotal(item.quantidade, item.valorVenda);
        return i;
    }
    ItemKit novo{codPeca, descricao, QStringLiteral(" 1"), precoVenda, QString(), fornecedor};
    novo.valorTotal = ValorTotal(novo.quantidade, novo.valorVenda);
    itens_.append(novo);
    return int(itens_.size()) - 1;
}

void ListaKit::Remove(int i)
{
    if (i >= 0 && i < itens_.size())
        itens_.removeAt(i);
}

QString ListaKit::Total() const
{
    Centavos soma = 0;
    for (const ItemKit& item : itens_)
        soma += RegrasPreco::LeNumero(item.valorTotal, 2).value_or(0);
    return RegrasPreco::FormatoNumero(soma);
}
