#pragma once
// ConfereLoja: the generated day's model of the shop (what it expects each
// product's stock, each order and each sale to hold) and the checks of the
// stored shop against it. The checks read the database with statements of
// their own; the day never uses them to do its work.
//
// The checks:
//  - the counter's rule for every document after every step: a repair
//    order, a till or desk sale, a receivable or payable typed by hand and
//    a cheque set. What is due is the total less the discount (a discount
//    never below zero nor above the total; a till sale's stored amount to
//    pay is exactly that, an order's checkout stores its total there and
//    the discount beside it); what was paid now (what was handed over, less the
//    change) + its titles, open and settled + its cheques + the titles the
//    day deleted = what is due, each debt held once (a cheque plan is not
//    also a receivable of the same document);
//  - a delivered order was delivered on its stored amount (the movement's
//    total is the order's), or a delivery without charge is stored; an
//    order that left keeps the parts it left with;
//  - titles: a settled title was paid in full; a title seen settled stays
//    settled and is never deleted; the receipts of a document add up to
//    what the day paid on it (none lost); a title disappears only when the
//    day deleted it, or when its own document replaced it;
//  - cheques: each live set adds up to its total, a cheque number is held
//    by one live cheque, and a settled cheque stays settled and live;
//  - no document booked twice: one movement row per document, and its
//    detailed sale lines are exactly what it sold (one labour line per
//    order);
//  - no stored amount to pay, paid, change or total is negative, and the
//    change of a till sale is what was paid less the amount to pay;
//  - every order's stored totals equal its lines (parts, labour), its
//    part lines stay under its customer's name, a finalised sale's stored
//    items add up to the total its movement booked, and the stock of every
//    product equals the model's and never went below zero in a step;
//  - a saved visit keeps the material typed in its grid, and its booking
//    at the counter charges the labour only (no stock moves for a visit);
//  - numbers are unique per kind (orders, sales, customers), and an
//    order's number is never given again once its order was deleted;
//  - a deleted order left nothing behind: its row (or its deleted mark),
//    no title, no booking.

#include "nucleo/Banco.h"
#include "nucleo/Valores.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include "tools/EspacoNomes.h"

namespace tools {

struct ProdutoModelo {
    QString codigo, ean, descricao;
    Centavos preco, custo;
    qint64 estoque = 0; // whole units
    // The stock as the checks last read it (ten-thousandths of a unit).
    std::optional<qint64> estoqueLido;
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
    // Back in the shop on a guarantee return of this same order: its first
    // exit's money and titles stay as they were.
    bool emGarantia = false;
    bool garantiaNaMesma = false; // it came back so once: its amount to pay is the guarantee's
    // What it left for: labour and parts as the model had them at its last
    // exit through the checkout (a guarantee's extra charged there too).
    Centavos totalEntregue;
    // The parts it left with (product code -> units), once it left; the
    // parts its checkouts booked.
    QMap<QString, qint64> pecasEntregues, pecasVendidas;
    // An exit let something go without charge: what it let go is kept as
    // an amount, not line by line, so which lines a later booking sells is
    // the checkout's choice.
    bool liberada = false;
    // How many times the checkout booked it (a first exit, and the extra
    // of a guarantee return on the order itself).
    int cobrancas = 0;
    // A deposit typed by hand before the checkout (a settled receivable of
    // the order's number): part of what the order received.
    Centavos deposito;
    // Deleted by the clerk (the intake window's or the order card's
    // Excluir): its row, its lines and its open titles are gone; nothing
    // else hung on it.
    bool excluida = false;
    // Its booking deleted in the movement browser (nothing hung on it): the
    // order stays delivered with no movement row.
    bool lancamentoExcluido = false;

    Centavos Pecas(const QList<ProdutoModelo>& produtos) const;
    QMap<QString, qint64> Unidades(const QList<ProdutoModelo>& produtos) const;
};

struct VendaModelo {
    QString caixa;
    qint64 numeroPedido = 0;
    QMap<QString, qint64> itens; // product code -> units
    bool finalizada = false;
    bool parcelada = false;
    Centavos entrada; // handed over now by a sale in instalments
};

// A home visit booked at the counter: the labour is charged; its material
// is kept with the visit and moves no stock.
struct VisitaModelo {
    qint64 codManu = 0;
    QString nome;
    Centavos maoObra, material;
    QMap<QString, qint64> unidades; // material: product code -> units
    bool registrada = false;
};

// A document by its kind and number: "Conserto"/"Venda" and the number as
// the receivables name them, the kind a clerk typed for a receivable typed
// by hand, "Pagar" and the document for a payable.
using Documento = QPair<QString, QString>;
inline const QString DocumentoPagar = QStringLiteral("Pagar");

// A title (a receivable or payable row) the day has seen.
struct ContaModelo {
    QString tipoVenda, codVenda, nomeCliente;
    bool quitada = false; // seen settled: it stays so
    Documento Doc() const { return {tipoVenda, codVenda}; }
};

// A receivable or payable typed by hand: what was typed.
struct AvulsaModelo {
    Centavos total, entrada;
};

// A settled cheque, by its number: it stays settled and live.
struct ChequeModelo {
    Centavos valor;
};

struct ModeloLoja {
    QList<ProdutoModelo> produtos;
    QList<OrdemModelo> ordens;
    QList<VendaModelo> vendas;
    QList<VisitaModelo> visitas;
    QMap<qint64, ContaModelo> contas; // receivables known, by CodContAut
    QMap<qint64, ContaModelo> pagar;  // payables known, by Codigo
    // What the day received on each document's titles (each payment up to
    // what was open), and the open amounts of the titles it deleted.
    QMap<Documento, Centavos> recebido, cancelado;
    QMap<Documento, AvulsaModelo> avulsas;
    QMap<QString, ChequeModelo> chequesQuitados;
    // Sets of their own a cheque was deleted from in the register: they no
    // longer add up to their total.
    QSet<QString> conjuntosCortados; // by CodCadastro
    // Every number an order was given, deleted orders' included: none is
    // given twice.
    QSet<qint64> numerosOrdens;

    int ProdutoPorCodigo(const QString& codigo) const;
};

// What a step touched: the documents whose own rows it may replace or
// remove, the titles it deleted, and the orders and sales to check now.
struct Tocados {
    QSet<Documento> documentos;
    QSet<qint64> excluidas, excluidasPagar; // by rowid
    QSet<qint64> ordens; // by CodOSAut
    QSet<qint64> vendas; // by NumeroPedido
    QSet<qint64> visitas; // by CodManu
};

// A stored amount read as the checks read it (Null and empty are 0; a
// text that is no amount: none).
std::optional<Centavos> DinheiroGravadoLoja(const QVariant& v);

// The checks after a step. <tudo>: every order and sale, not only those the
// step touched. The receivables that appeared are added to the model.
QStringList ConfereLoja(Banco& banco, ModeloLoja& modelo, const Tocados& tocados, bool tudo);

// Where an order's part lines are found: by the order's key when its lines
// carry it, else by its number and customer name. The condition and its
// values.
QPair<QString, QVariantList> PecasDaOrdem(Banco& banco, const OrdemModelo& o);

// The amount to pay of a till sale's stored header, by its number (0 when
// there is none).
Centavos ValorVendaGravado(Banco& banco, qint64 numeroPedido, const char* coluna);

} // namespace tools
