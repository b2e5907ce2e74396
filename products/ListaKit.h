#pragma once
// ListaKit: the components of a sale kit as the product window's kit list
// shows them, one row per component product, and the running kit total.
// Adding a product that is already in the list (the same code, compared
// whole: "12" never matches "123") raises that row's quantity by one;
// otherwise a row with quantity " 1" is added. "Val/Total" is quantity x
// unit price in the number format; the total is the sum of the rows'
// "Val/Total". Amounts are computed in cents; an unreadable quantity or
// price counts as 0.

#include "nucleo/Valores.h"

#include <QList>
#include <QString>
#include <optional>
#include "products/EspacoNomes.h"

namespace products {

// One component row, with the texts the list shows and KitVenda stores.
struct ItemKit {
    QString codPeca;    // column "CodPeca" (hidden)
    QString descricao;  // "Descrição"
    QString quantidade; // "QTD"
    QString valorVenda; // "Val/Venda"
    QString valorTotal; // "Val/Total"
    QString fornecedor; // "Fornecedor" (hidden)

    bool operator==(const ItemKit&) const = default;
};

class ListaKit {
public:
    const QList<ItemKit>& Itens() const { return itens_; }
    void Define(QList<ItemKit> itens) { itens_ = std::move(itens); }
    void Limpa() { itens_.clear(); }
    int Tamanho() const { return int(itens_.size()); }

    // Adds the chosen product; returns the row it went into, or -1 (nothing
    // changed) when the item's or the kit's total would pass MaiorValor.
    int Adiciona(const QString& codPeca, const QString& descricao, const QString& precoVenda,
                 const QString& fornecedor);
    // Removes row i (an index outside the list removes nothing).
    void Remove(int i);

    // The kit total in the number format ("0,00" for an empty list); a
    // stored list whose sum passes MaiorValor shows TextoValorGrande().
    QString Total() const;

    // Quantity x unit price in the number format; nullopt past MaiorValor.
    static std::optional<QString> ValorTotal(const QString& quantidade, const QString& valorVenda);

private:
    static std::optional<Centavos> Soma(const QList<ItemKit>& itens);
    QList<ItemKit> itens_;
};

} // namespace products
