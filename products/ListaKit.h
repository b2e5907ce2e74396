#pragma once
// ListaKit: the components of a sale kit as the product window's kit list
// shows them, one row per component product, and the running kit total.
// Adding a product that is already in the list (the same code, compared
// whole: "12" never matches "123") raises that row's quantity by one;
// otherwise a row with quantity " 1" is added. "Val/Total" is quantity x
// unit price in the number format; the total is the sum of the rows'
// "Val/Total". Amounts travel as Centavos: the stored rows' texts are read
// once (RegrasPreco::PrecoGravado) and formatted again for the list and the
// save; an unreadable quantity counts as 0.

#include "nucleo/Valores.h"

#include <QList>
#include <QString>
#include <optional>
#include "products/EspacoNomes.h"

namespace products {

// One component row, as the list shows it and KitVenda stores it.
struct ItemKit {
    QString codPeca;     // column "CodPeca" (hidden)
    QString descricao;   // "Descrição"
    QString quantidade;  // "QTD"
    Centavos valorVenda; // "Val/Venda"
    Centavos valorTotal; // "Val/Total"
    QString fornecedor;  // "Fornecedor" (hidden)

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
    int Adiciona(const QString& codPeca, const QString& descricao, Centavos precoVenda, const QString& fornecedor);
    // Removes row i (an index outside the list removes nothing).
    void Remove(int i);

    // The kit total (0 for an empty list); nullopt when a stored list's sum
    // passes MaiorValor.
    std::optional<Centavos> Total() const;

    // Quantity x unit price, rounded to the cent; nullopt past MaiorValor.
    static std::optional<Centavos> ValorTotal(const QString& quantidade, Centavos valorVenda);

private:
    static std::optional<Centavos> Soma(const QList<ItemKit>& itens);
    QList<ItemKit> itens_;
};

} // namespace products
