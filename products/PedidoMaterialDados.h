#pragma once
// PedidoMaterialDados: the material-order lines (table PedidoPeca) as the
// material-order window lists, adds, reviews and removes them, and the three
// outputs of the listed lines: the order document filled from the shop's
// Word template, the e-mail body for the supplier and the printed list.
//
//  - every line is addressed by its own key (CodPedido): removing line 5
//    never touches 15 or 50;
//  - the stock review adds, in one transaction, a line for every product
//    (soft-deleted ones too) whose stock is below its minimum, both read as
//    numbers; a product whose stock or minimum is empty or not a number gets
//    no line;
//  - the supplier's e-mail address is found by its exact code;
//  - the supplier list matches the lines whose supplier contains the text.

#include "nucleo/Banco.h"

#include <QDate>
#include <QList>
#include <QString>
#include "products/EspacoNomes.h"

namespace platform { class DocumentoDocx; }
namespace platform { class SuperficieImpressao; }

namespace products {

// One line as the list shows it (null columns as empty text, the quantity
// "1" when null, the date as stored).
struct LinhaPedido {
    qint64 codPedido = 0;
    QString codVenda;
    QString quantidade;
    QString descricao;
    QString fornecedor;
    QString solicitado;
    QString dataPedido;

    bool operator==(const LinhaPedido&) const = default;
};

// An entry of the supplier list: the blank entry has code 0.
struct FornecedorPedido {
    QString nome;
    qint64 codigo = 0;
};

// What "&Incluir" writes.
struct NovaLinhaPedido {
    QString descricao;
    QString quantidade;
    QString codVenda;
    QString fornecedor;
};

class PedidoMaterialDados {
public:
    explicit PedidoMaterialDados(Banco& banco) : banco_(banco) {}

    // Every line, by CodPedido.
    QList<LinhaPedido> Lista();
    // The lines whose supplier contains <fornecedor> (any letter case), by
    // CodPedido.
    QList<LinhaPedido> ListaPorFornecedor(const QString& fornecedor);
    // The blank entry, then every supplier (soft-deleted ones too) in name
    // order; nothing at all when there is no supplier.
    QList<FornecedorPedido> Fornecedores();

    // Adds a line asked by <usuario> on <hoje>; returns its CodPedido.
    qint64 Inclui(const NovaLinhaPedido& linha, const QString& usuario, const QDate& hoje);
    // The stock review; returns the number of lines added.
    int RevisaEstoque(const QString& usuario, const QDate& hoje);
    // Removes the line with exactly this key; false when it is gone.
    bool Remove(qint64 codPedido);

    // The sales address of the supplier with exactly this code; empty for
    // code 0, an unknown supplier or a null address.
    QString EmailFornecedor(qint64 codFornecedor);

private:
    QList<LinhaPedido> Le(QSqlQuery& q);
    Banco& banco_;
};

// Whether a stock quantity is below the minimum (both read as numbers with a
// decimal comma); false when either is empty or not a number.
bool AbaixoDoMinimo(const QString& estoque, const QString& minimo);

// The e-mail body: one block per line ("Cód:", the code, "Quantidade:_",
// the quantity, "Produto:_", the description, each value ending at a fixed
// column with underscores before it, CR LF and 140 asterisks).
QString CorpoEmailPedido(const QList<LinhaPedido>& linhas);

// Fills the first table of the order document: code, quantity and
// description of each line in the table's last row, then a new empty row.
void PreencheDocumentoPedido(DocumentoDocx& documento, const QList<LinhaPedido>& linhas);

// The name the filled document is saved under: the chosen name, a blank,
// the day as dd_MM_yyyy and ".docx" ("Pedido" -> "Pedido 13_12_2026.docx").
QString NomeDocumentoPedido(const QString& escolhido, const QDate& hoje);

// Every row of PedidoPeca for the printed list, by CodPedido: description,
// quantity and requester as stored, a null one as "***".
struct LinhaImpressaPedido {
    QString descricao, quantidade, solicitado;
};
QList<LinhaImpressaPedido> LinhasImpressao(Banco& banco);

// The printed list: page number, heading ("Descrição", "Quantidade" centred,
// "Solicitado por:" on the right) with a rule under it and under each line;
// later pages have no heading. Ends the document.
void ImprimeListaPedido(SuperficieImpressao& impressora, const QList<LinhaImpressaPedido>& linhas);

} // namespace products
