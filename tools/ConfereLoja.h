#pragma once
// ConfereLoja: the generated day's model of the shop (what it expects each
// product's stock, each order and each sale to hold) and the checks of the
// stored shop against it. The checks read the database with statements of
// their own; the day never uses them to do its work.
//
// The checks:
//  - every delivered order with an amount to pay above zero is paid: its
//    movement row and its receivables cover the amount (the receivables of
//    an instalment form or of a debt paid later the whole amount, none
//    otherwise and the amount paid at least the amount), or a delivery
//    without charge is stored;
//  - the receivables of a document add up as above, and a receivable never
//    disappears but by its own document's payment, cancellation or
//    replacement;
//  - no stored amount to pay, paid, change or total is negative, and the
//    change is what was paid less the amount to pay;
//  - every order's stored totals equal its lines (parts, labour);
//  - every product's stock equals the model's;
//  - numbers are unique per kind (orders, sales, customers);
//  - each finished sale's item lines are exactly what was sold.

#include "nucleo/Banco.h"
#include "nucleo/Valores.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include "tools/EspacoNomes.h"

namespace tools {

struct ProdutoModelo {
    QString codigo, ean, descricao;
    Centavos preco, custo;
    qint64 estoque = 0; // whole units
};

struct PecaModelo {
    qint64 codPecAut = 0;
    int produto = -1;   // index into the model's products
    qint64 quantidade = 0;
    bool baixada = false; // taken from stock
};

// How an order left the shop.
enum class SaidaOrdem { NaLoja, AVista, Parcelada, Depois, SemCobranca };

struct OrdemModelo {
    qint64 codOsAut = 0, codOs = 0;
    QString nome, codCliente, tipo;
    Centavos maoObra;
    QList<PecaModelo> pecas;
    SaidaOrdem saida = SaidaOrdem::NaLoja;
    Centavos pago;
    bool aprovada = false;
    bool consertada = false;
    bool garantia = false; // made by a guarantee return

    Centavos Pecas(const QList<ProdutoModelo>& produtos) const;
};

struct VendaModelo {
    QString caixa;
    qint64 numeroPedido = 0;
    QMap<QString, qint64> itens; // product code -> units
    bool finalizada = false;
    bool parcelada = false;
};

struct ContaModelo {
    QString tipoVenda, codVenda, nomeCliente;
};

// A document by its kind and number ("Conserto"/"Produto" as the
// receivables and the movement name them).
using Documento = QPair<QString, QString>;

struct ModeloLoja {
    QList<ProdutoModelo> produtos;
    QList<OrdemModelo> ordens;
    QList<VendaModelo> vendas;
    QMap<qint64, ContaModelo> contas; // receivables known, by CodContAut

    int ProdutoPorCodigo(const QString& codigo) const;
};

// What a step touched: the documents whose own rows it may replace or
// remove, and the orders and sales to check now.
struct Tocados {
    QSet<Documento> documentos;
    QSet<qint64> ordens; // by CodOSAut
    QSet<qint64> vendas; // by NumeroPedido
};

// The checks after a step. <tudo>: every order and sale, not only those the
// step touched. The receivables that appeared are added to the model.
QStringList ConfereLoja(Banco& banco, ModeloLoja& modelo, const Tocados& tocados, bool tudo);

// The amount to pay of a till sale's stored header, by its number (0 when
// there is none).
Centavos ValorVendaGravado(Banco& banco, qint64 numeroPedido, const char* coluna);

} // namespace tools
