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
// Empty value cells become "0,00" in the lines, as the lists show them. A
// cell that is not a number, or a sum too large to keep, stops the run with a
// message naming the cell; nothing is wrapped.

#include "orders/LinhasOs.h"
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
    QString maoObra, pecas, pagar, custo, desconto;
    bool operator==(const TotaisOs&) const = default;
};

struct ResultadoTotais {
    bool ok = true;
    QString erro; // the cell that stopped the run, for "Erro nº …"
    TotaisOs totais;
};

// Recomputes the bench's totals and the computed cells of both lists.
// <maoObraDigitada> is the labour box, used when <listaServicos> is off.
ResultadoTotais CalculaTotaisOs(QList<LinhaServicoOs>& servicos, QList<LinhaPecaOs>& pecas, bool listaServicos,
                                const QString& maoObraDigitada);

// The minimum-price rule of a discount box: accepted when the price after
// the discount is at least the minimum (a discount above the price is always
// refused). nullopt when a value is not a number.
std::optional<bool> DescontoPermitido(const QString& valor, const QString& desconto, const QString& minimo);

// The two-decimal form of a money box: "" -> "0,00", "80" -> "80,00";
// nullopt when it is not money.
std::optional<QString> FormaDinheiroCaixa(const QString& texto);

} // namespace orders
