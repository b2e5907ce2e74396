#pragma once
// CaixaVisita: a visit booked into the sales movement, as the checkout books
// a service order: one sale line (VendaDetalhada) and one movement row
// (Movimento), both of kind "Visita", written in the visit save's own write
// transaction, so the visit, its material and both rows are stored together
// or not at all. A visit is booked once: a second booking of the same
// number and customer is refused (JaRegistrada).
//
// The movement's time is "Pendente" while the company sends service orders
// to the cash desk (OsCaixa on), else the time of the booking.

#include "orders/VisitaTecnico.h"
#include "nucleo/Banco.h"

#include <QDateTime>
#include <QString>
#include "visits/EspacoNomes.h"

namespace visits {

namespace CaixaVisita {

inline const QString TipoVenda = QStringLiteral("Visita");
inline const QString TextoJaRegistrada = QStringLiteral("Esta visita já foi registrada no movimento de caixa.");

// Whether a "Visita" movement row of this number and customer exists.
bool JaRegistrada(Banco& banco, qint64 codManu, const QString& nomeCliente);

// Writes the sale line and the movement row of the saved visit <v> inside
// <t>. <maoObra> is the labour box's amount (the amount booked); <usuario>
// the user delivering it. Throws ErroBanco(TextoJaRegistrada) when the visit
// was booked already.
void Registra(Transacao& t, const VisitaTecnico::Visita& v, Centavos maoObra, const QString& usuario,
              bool osCaixa, const QDateTime& agora);

} // namespace CaixaVisita

} // namespace visits
