#pragma once
// TotaisOs: the money of an order at the bench and in the parts list of the
// exit window, computed in whole cents and quantities in ten-thousandths:
//
//   labour       = sum of (service value - service discount), each row
//                  rounded to the cent before it is added (services list on;
//                  off, the labour box as typed)
//   parts        = sum of quantity x (unit sale value - unit discount), each
//                  row rounded before it is added
//   to pay       = labour + parts
//   parts cost   = sum of quantity x unit cost, rounded once at the end
//   parts discount = sum of quantity x unit discount, rounded once at the end
//
// A quantity that is not a number, a labour box that is no amount, or a sum
// too large to keep stops the run with a message naming it; nothing is
// wrapped.
//
// GravaTotaisOs applies the same rule to a stored order whose parts changed
// outside the bench, so its stored totals always follow its lines.

#include "orders/LinhasOs.h"
#include "nucleo/Banco.h"
#include "nucleo/Valores.h"

#include <QList>
#include <QString>
#include <optional>
#include "orders/EspacoNomes.h"

namespace orders {

// A quantity: "2", " 1", "1,5", "1.000". Kept in ten-thousandths; empty or
// unreadable text gives nullopt.
using Quantidade = qint64;
inline constexpr Quantidade UmaUnidade = 10000;
std::optional<Quantidade> LeQuantidadeOs(const QString& texto);
// "2", "1,5", "0,25" (no grouping, no trailing zeros).
QString FormaQuantidade(Quantidade q);

// Quantity x unit value in cents, rounded half away from zero; nullopt on
// overflow.
std::optional<Centavos> ValorLinha(Quantidade q, Centavos unitario);

struct TotaisOs {
    Centavos maoObra, pecas, pagar, custo, desconto;
    bool operator==(const TotaisOs&) const = default;
};

struct ResultadoTotais {
    bool ok = true;
    QString erro; // the cell that stopped the run, for "Erro nº …"
    TotaisOs totais;
};

// Recomputes the bench's totals and the computed cells of both lists.
// <caixaMaoObra> is the labour box as typed, read here (and only when
// <listaServicos> is off: the services list makes the labour then). The
// services' line totals are worked out either way.
ResultadoTotais CalculaTotaisOs(QList<LinhaServicoOs>& servicos, QList<LinhaPecaOs>& pecas, bool listaServicos,
                                const QString& caixaMaoObra);

// Whether the services list makes the labour of a stored order: with the
// list in use (<listaServicos>), once its lines differ from <gravados>, the
// ones stored with the order. Lines left as stored keep the labour the order
// holds, which may have been typed where no list is kept (the parts
// window's labour) or before the list was switched on: showing or
// delivering the order never turns it into the sum of its lines.
bool ListaFazMaoObra(bool listaServicos, const QList<LinhaServicoOs>& servicos, const QList<LinhaServicoOs>& gravados);

// The stored totals of order <codOsAut> computed again from its stored
// lines, inside the caller's write transaction: its applied parts (this
// order's number and customer name, no visit material; an empty quantity
// counts as one, as the exit window's parts list counts it) with the stored
// labour, through CalculaTotaisOs. Writes ValorVenda (parts), ValorPecas
// (parts cost), ValorDescontoPeca and ValorPagar (labour + parts), as the
// bench stores them; the labour stays. Throws ErroBanco when the order is
// not there or a line cannot be totalled (the caller's write rolls back).
TotaisOs GravaTotaisOs(Transacao& t, qint64 codOsAut);

// The minimum-price rule of a discount box: accepted when the price after
// the discount is at least the minimum (a discount above the price is always
// refused).
bool DescontoPermitido(Centavos valor, Centavos desconto, Centavos minimo);

// What a line's value typed that is no amount is refused with (the part by
// its description, the service by its code).
QString RecusaValorPeca(const QString& descricao);
QString RecusaValorServico(const QString& codigo);

// The two-decimal form of a money box: "" -> "0,00", "80" -> "80,00";
// nullopt when it is not money.
std::optional<QString> FormaDinheiroCaixa(const QString& texto);

} // namespace orders
