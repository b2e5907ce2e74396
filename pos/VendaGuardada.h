#pragma once
// The till's open sale as the database keeps it between the first stock move
// and the save: the list's lines (and the stored order they came from, if
// any). Each stock move of the till writes the list in the transaction of the
// move itself, so a till that dies between an item and the save leaves no
// stock moved without its line; on the next start it finds its sale and
// resumes it or gives the stock back. A save or a finalisation forgets it in
// its own transaction.
//
// The rows are keyed by the till (one open sale per till): the computer's
// name and the folder the program runs from, so two tills on one computer
// never share a sale. The working table is made on first use.

#include "nucleo/Banco.h"
#include "pos/LinhaVenda.h"

#include <QList>
#include <QString>
#include <optional>
#include "pos/EspacoNomes.h"

namespace pos {

struct VendaGuardada {
    QList<LinhaVenda> linhas;
    QString codPedido, numeroPedido; // the stored order the list came from, if any
};

// This till: the computer's name and the program's folder.
QString NomeDoCaixa();

namespace VendaAbertaCaixa {

// Inside the caller's write transaction: the list as it is now.
void GuardaLinhas(Transacao& t, const QString& caixa, const QList<LinhaVenda>& linhas, const QString& codPedido,
                  const QString& numeroPedido);
// The cancellation of the sale the till left open: the stock of its product
// lines given back (for a list that came from a stored order, only what the
// till moved beyond the stored items) and the sale forgotten.
void Devolve(Transacao& t, const QString& caixa);
// Forgets the till's sale (stored, or released by the cashier).
void Esquece(Transacao& t, const QString& caixa);
// The sale the till left open; nothing when it left none.
std::optional<VendaGuardada> Le(Banco& banco, const QString& caixa);
// A sale kept under <antiga> (the computer's name alone, as the till was
// keyed before it knew its folder) taken over by <caixa>, in one
// transaction; nothing when there is none.
std::optional<VendaGuardada> AdotaAntiga(Banco& banco, const QString& caixa, const QString& antiga);

} // namespace VendaAbertaCaixa

} // namespace pos
