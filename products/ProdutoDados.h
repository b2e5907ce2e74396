#pragma once
// ProdutoDados: the product rows (table Produto) and their kit rows (table
// KitVenda) as the product register reads and writes them. Built on the
// registers' CadastroDados for the reads (a row by rowid = CodPecAUT, the
// list of products not soft-deleted in code order, its count and a row's
// neighbours); the writes are the product's own:
//
//  - the save turns the window's box texts into column values (empty boxes
//    take their defaults, prices become money text, the ICMS rate its
//    digits), refuses an internal code that another product holds (a
//    soft-deleted one too), and writes the product row and its kit rows in
//    one transaction: a failure leaves both as they were;
//  - the stock quantity is written only when the user changed that box, so
//    a sale or a workshop write-off made meanwhile is never overwritten;
//  - no lost update: given the row as the window showed it, the save writes
//    only the columns whose value differs from it, each checked in the write
//    transaction to still hold the shown value; when another workstation
//    changed one of them (a price, the stock), nothing is written and
//    ErroRegistroAlterado is thrown;
//  - a new product whose code box still holds the proposed code takes the
//    code again inside the save's transaction, so workstations creating
//    products at once never refuse each other; only a code typed by hand
//    can be refused as taken;
//  - a soft delete only marks the row (Excluidos), keeping its kit rows so a
//    restore brings the kit back whole; a physical delete removes the row
//    and its kit rows;
//  - a product handed over by another window is found by its exact keys.
//
// A kit's rows are those whose CodKit equals the kit product's internal code
// read as a number.

#include "products/ListaKit.h"
#include "janelas/CadastroDados.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include "products/EspacoNomes.h"

namespace products {

// Table Produto: code CodPeca (a number), soft delete by Excluidos, the
// columns the register shows.
DescricaoCadastro DescricaoProduto();

// What the window hands to the save: the texts of its boxes by column
// (CodPeca ... FotoImagem), the commission switch, whether the user changed
// the stock box, and the kit list; the row as the window showed it (a save
// of a shown product writes and checks only what differs from it), and
// whether the code box still holds the proposed code.
struct EntradaProduto {
    QHash<QString, QString> textos;
    bool ativaComissao = false;
    bool gravaEstoque = true;
    QList<ItemKit> kit;
    std::optional<Registro> mostrado;
    bool codigoProposto = false;
};

// The save refused a code that another product holds.
class ErroCodigoEmUso : public ErroBanco {
public:
    ErroCodigoEmUso();
};

class ProdutoDados : public CadastroDados {
public:
    explicit ProdutoDados(Banco& banco);

    // The columns the save writes, in their order (CodPeca ... KitProduto).
    static const QStringList& ColunasGravadas();

    // The column values of an entry, as the save writes them (KitProduto
    // included). Throws ErroBanco (number 13) for a code, bar code or price
    // that is not a number.
    static QHash<QString, QVariant> MontaValores(const EntradaProduto& entrada);
    // The ICMS box as stored: its digits without leading zeros, a zero rate
    // giving empty text; decimal zeros after the comma do not count
    // ("18,5" -> "185", "18,00" -> "18", "0" -> "").
    static QString FormataAliquota(const QString& texto);

    // The proposal for a new product's internal code: the largest number a
    // code reads as (soft-deleted products too) plus one.
    qint64 ProximoCodigoProduto();

    // The last product of the list (highest code), if any.
    std::optional<qint64> UltimoAtivo();

    // LePorChave (CadastroDados): the product with exactly these keys,
    // CodPeca and CodPecAUT (the rowid), soft-deleted ones too.

    // The kit rows of an internal code, in their order. Null values show as
    // "1" (quantity), "0,00" (amounts) or empty text.
    QList<ItemKit> LeKit(qint64 codKit);

    // Saves the entry into the row <linha> (rowid), or into a new row when
    // none, with its kit rows; returns the row's rowid (and in <codigo>, when
    // given, the code written). Throws ErroCodigoEmUso, ErroRegistroAlterado,
    // or ErroBanco for anything else (nothing written).
    qint64 Grava(const EntradaProduto& entrada, std::optional<qint64> linha, qint64* codigo = nullptr);

    // Deletes the product: softly (Excluidos, kit rows kept) or physically
    // (row and kit rows). Throws ErroBanco when the row is gone.
    void Exclui(qint64 linha, bool logico);

private:
    void ApagaKitSemDono(qint64 codigo, qint64 excetoLinha);
};

} // namespace products
