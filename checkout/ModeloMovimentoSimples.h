#pragma once
// The sale-items list (window MovimentoSimples): a narrower copy of the
// movement browser's list in the mode "++Simples", one row per listed sale,
// in nineteen columns taken from the browser's columns
// (checkout/ConsultaMovimento.h); a sale whose description (the customer's
// name in that mode) is empty shows "Venda Produtos".
//
// The copy is of the browser's result: the same rows in the same order,
// with no statement run for it, read by rowid as they are shown; it stays
// as it was when the browser lists something else, until the next copy.
//
//   ModeloMovimentoSimples itens;
//   itens.CarregaLista(janelaMovimento->Modelo);   // replaces the rows
//   itens.data(itens.index(0, ModeloMovimentoSimples::Descricao));

#include "checkout/ConsultaMovimento.h"
#include "checkout/EspacoNomes.h"

namespace checkout {

class ModeloMovimentoSimples : public ModeloMovimento {
    Q_OBJECT
public:
    enum Coluna : int {
        Cod = 0, CodAutVen, CodAutOs, CodVenda, Descricao, Quantidade, Total, Desconto, Pago, Troco,
        FormaPagamento, TipoVenda, TipoAparelho, Tecnico, Vendedor, Caixa, Data, Hora, Cliente, Quantas
    };

    explicit ModeloMovimentoSimples(QObject* pai = nullptr);

    // Empties the list, then copies every row of <lista>.
    void CarregaLista(const ModeloMovimento& lista);

    // A column's width in twips (0: hidden).
    static int Largura(int coluna);

    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
};

} // namespace checkout
