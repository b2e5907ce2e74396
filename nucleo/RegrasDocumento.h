#pragma once
// The counter's rule of a document, one definition for the whole system:
// the database layer's check before every commit (ConfereDocumentos) and the
// generated day's checker (tools/ConfereLoja) both compute a document's
// balance here.
//
// A document is a repair order or visit booked at the counter, a till or
// desk sale, a receivable or payable typed by hand, or a cheque set:
//
//  - a booked document (its movement row, Movimento): what is due is the
//    total less the discount (a till sale keeps exactly that as its amount
//    to pay); what was paid now (at most what is due; less than nothing
//    when a deposit above the bill was given back as change) + its titles, open
//    and settled + its live cheques + the titles deleted on their own (the
//    shop's write-off) = what is due. A debt is held once: a cheque plan is
//    not also a receivable of the same document. One movement row per
//    document;
//  - an account typed by hand (its rows share the name, the date, the total
//    and the down payment): its instalments + the down payment = the total;
//  - a cheque set: its live cheques add up to the total every one of them
//    carries.
//
// Amounts are read as the shop stores them (LeDinheiroDocumento: Null and
// empty are 0; a text that is no amount is none).

#include "nucleo/Valores.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

// A stored amount: Null and empty read 0, a text that is no amount none.
std::optional<Centavos> LeDinheiroDocumento(const QVariant& valor);

// What is due of a booked document: the total less the discount.
Centavos DevidoDocumento(Centavos total, Centavos desconto);
// What of the money handed over pays the document now: never above what
// is due (the rest is change). Below zero only when the change given back
// passes what was handed over: a deposit received before the checkout that
// was more than the bill, its surplus given back there.
Centavos PagoAgoraDocumento(Centavos pago, Centavos devido);

// What of the money handed over stayed with the shop: what was paid (a
// stored amount below zero reads zero) less the change given back (the
// movement's difference, when positive; a debt left on an old exit reads
// negative there and changes nothing). A deposit received before the
// checkout makes the change larger than what was paid above the amount
// due, and when it was more than the bill, larger than what was paid.
Centavos PagoSemTroco(Centavos pago, Centavos diferenca);

// The balance of a booked document: paid now + titles + cheques + the
// titles written off - what is due. Zero when it holds.
Centavos DiferencaDocumento(Centavos devido, Centavos pago, Centavos titulos, Centavos cheques,
                            Centavos baixados = Centavos());
// The balance of an account typed by hand: instalments + down payment +
// the titles written off - the total. Zero when it holds.
Centavos DiferencaConta(Centavos total, Centavos entrada, Centavos parcelas, Centavos baixados = Centavos());
// The balance of a cheque set: its live cheques - its total.
Centavos DiferencaCheques(Centavos total, Centavos cheques);

// A finalised till or desk sale: its stored items add up to the total its
// movement booked. Their difference (zero when it holds), and its text.
Centavos DiferencaItensVenda(Centavos itens, Centavos lancado);
QString TextoItensVenda(const QString& nome, Centavos itens, Centavos lancado);

// A repair order's part lines are kept under its number and its customer's
// name: a line whose name is none of the order's (<nomesOrdem>: its rows')
// is lost to it (an orphan). How many of <nomesPecas> are, and the text.
qint64 PecasOrfas(const QStringList& nomesPecas, const QStringList& nomesOrdem);
QString TextoPecasOrfas(const QString& nome, qint64 orfas, const QString& nomePeca, const QString& nomeOrdem);

// A stored stock quantity in ten-thousandths of a unit: empty and Null
// read 0; a text that is no number none.
std::optional<qint64> LeEstoqueDocumento(const QVariant& valor);
// Stock lowered (from <antes> to <depois>) below zero: what a sale or an
// order may not leave behind. (Stock already below zero that does not go
// down, and stock that goes up, pass.)
bool EstoqueFicaNegativo(qint64 antes, qint64 depois);
QString TextoEstoqueNegativo(const QString& codigo, const QString& descricao, qint64 antes, qint64 depois);

// The kinds of a movement row and of the titles of the same document: a
// till sale is booked as "Produto" and owed as "Venda"; the other kinds
// ("Conserto", "Visita") are one name.
QString TipoTituloDoMovimento(const QString& tipoMovimento);
QString TipoMovimentoDoTitulo(const QString& tipoTitulo);
// The kind under which a payable's document is known (its CodDoc).
inline const QString TipoContaPagar = QStringLiteral("Pagar");

// A document named for a message: "Conserto 12", "Venda 5", "Conta a pagar
// NF-10", "Cheques 4".
QString NomeDocumento(const QString& tipo, const QString& numero);

} // namespace nucleo
