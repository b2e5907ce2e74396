#pragma once
// SaidaProdutoDados: the statements of the parts-out window. A send adds one
// applied-part row (table PecasAplicadas, marked ControleEstoque = 1) for a
// service order, copying the product's prices and classification; no stock
// changes here (the workshop writes applied parts off). The window also lists
// an order's applied parts, the items billed for an order and the items of a
// sale, and takes an applied part off an order.
//
//  - a send looks up, inside its transaction, the order with exactly the
//    typed number and the product with exactly the code the code box shows
//    (soft-deleted ones too); either missing, nothing is written;
//  - a removal deletes the one applied-part row that the applied-parts
//    listing showed, by its own key and for the order listed: never a row of
//    another order, of a technical visit with that number, of a sale or of
//    the billed items;
//  - a send and a removal bring the order's stored totals in line with its
//    parts in the same transaction (the service orders compute them: the
//    hand-over TotaisOsDasPecas);
//  - an order that has left the shop (Saida) was charged on the parts it
//    held then: neither a send nor a removal touches it (ErroEnvioPeca
//    OrdemSaiu), whatever another desk showed;
//  - a part whose stock already left (BaixaEstoque: the order was saved as
//    repaired) goes back to its product's stock in the removal's transaction;
//    a part whose stock never left moves no stock.

#include "nucleo/Banco.h"
#include "nucleo/Valores.h"

#include <QList>
#include <QString>
#include <optional>
#include "products/EspacoNomes.h"

namespace products {

// The product a send copies: its row's texts as stored, written as they
// are into the applied part.
struct ProdutoSaida {
    QString codPeca, descricao, precoCusto, precoVenda, precoMinimo, aliquota, revendedor, categoria, armazenado,
        modulo, unidade;
};

// The order a lookup shows: its customer, "Tipo-Marca" and internal key.
struct OrdemSaida {
    QString codOs, nomeCliente, tipoMarca, codOsAut;
    bool saiu = false; // Saida: delivered and charged
};

// A listed row: storage place, code, description, quantity; the key of an
// applied-part row (0 for billed and sale items).
struct ItemSaida {
    qint64 chave = 0;
    QString armazenado, codPeca, descricao, quantidade;
};

enum class ListagemSaida {
    PecasAplicadas, // the order's applied parts ("&Mostra" in "Ver O.S")
    Venda,          // the items of a sale ("Venda")
    Faturados,      // the items billed for an order (Enter in "Ver O.S")
};

// Why a send wrote nothing.
class ErroEnvioPeca : public ErroBanco {
public:
    enum Motivo { ProdutoNaoEncontrado, OrdemNaoEncontrada, QuantidadeInvalida, ValorGrande, OrdemSaiu };
    // <texto>: the message, when not the motive's own.
    ErroEnvioPeca(Motivo motivo, const QString& texto = {});
    Motivo motivo;
};

class SaidaProdutoDados {
public:
    explicit SaidaProdutoDados(Banco& banco) : banco_(banco) {}

    // The product list: every product (soft-deleted ones too) as description
    // and code, in the table's order.
    QList<QPair<QString, QString>> ListaProdutos();
    bool TemProdutos();
    // The product with exactly this code (soft-deleted ones too).
    std::optional<ProdutoSaida> ProdutoPorCodigo(const QString& codigo);
    // The order with exactly this number (soft-deleted ones too).
    std::optional<OrdemSaida> OrdemPorNumero(const QString& numero);

    // Adds the applied part: quantity empty means "1"; any other must be a
    // quantity above zero. Returns the product written. Throws ErroEnvioPeca
    // (nothing written), or ErroBanco.
    ProdutoSaida EnviaPeca(const QString& numeroOs, const QString& codigo, const QString& quantidade);

    QList<ItemSaida> Lista(ListagemSaida listagem, const QString& numero);

    // Takes the applied part with this key off the order <numeroOs>, its
    // stock back when it had left; false when no such row is left. Throws
    // ErroEnvioPeca(OrdemSaiu) (nothing written), or ErroBanco.
    bool RemovePeca(qint64 chave, const QString& numeroOs);

    // The refusal of a change to the parts of the order <numero>, which left.
    static QString TextoOrdemSaiu(const QString& numero);

    // Quantity x sale price, as the applied part stores it: a plain number
    // ("2" x 10,50 -> "21", "3" x 10,25 -> "30,75"); nullopt when the
    // quantity is not a number. A total past MaiorValor throws
    // ErroEnvioPeca(ValorGrande).
    static std::optional<QString> ValorTotal(const QString& quantidade, Centavos precoVenda);

private:
    Banco& banco_;
};

} // namespace products
