#pragma once
// The cashier's money boxes as rules: the sale discount or surcharge (in
// percent or as an amount) and the change for the amount paid. Every box is
// read defensively: a text that is no amount (",", ",,", letters) counts as
// zero, so a half-typed entry never stops the till.

#include "nucleo/Valores.h"

#include <QString>
#include <optional>
#include "pos/EspacoNomes.h"

namespace pos {

// A money box's text in cents; empty or unreadable text, or an amount
// beyond the largest a box takes (MaximoDinheiro), is 0.
Centavos LeCaixaValor(const QString& texto);
// The same, with a blank box (nothing typed) told apart: nullopt.
std::optional<Centavos> LeCaixaPreenchida(const QString& texto);

struct DescontoGeral {
    Centavos valor;   // the discount or surcharge as an amount (box 2)
    Centavos apagar;  // the amount to pay (box 1)
    // The entry was refused and is not applied (valor 0, apagar the total):
    // a discount above the total, or a negative entry.
    bool recusado = false;
};

// <total>: the order total; <entrada>: the typed discount or surcharge as
// the box reads it (LeCaixaValor: a percentage counts with two decimals, so
// "10" is 10,00%); <percentual>: "%" chosen, else "$"; <acrescimo>:
// "Acréscimo" chosen, else "Desconto". A discount may take the whole total
// (amount to pay 0,00) but never more: above it, as a negative entry, it is
// refused, so no amount to pay is ever negative.
DescontoGeral CalculaDescontoGeral(Centavos total, Centavos entrada, bool percentual, bool acrescimo);

// What the till and the sale's own check say when a discount is refused.
inline constexpr const char* TextoDescontoMaior = "valor de desconto é maior que valor à pagar";
inline constexpr const char* TituloDescontoMaior = "proibido verifique o valor";

// The change shown for the amount paid (box 3) against the amount to pay
// (box 1).
Centavos CalculaTroco(Centavos pago, Centavos apagar);

// The open sale's amounts, held by the sale cycle and written with the sale
// as they are held; the value boxes TxtValor(0) to (4) show them. The total
// follows the lines; the discount and the amount paid are what the cashier
// types, or the sale discount or surcharge applied; the amount to pay and
// the change follow them. An opened order brings its header's.
struct ValoresVenda {
    Centavos total, pagar, desconto, troco;
    std::optional<Centavos> pago; // nullopt: nothing typed
    // The sale discount or surcharge typed (nullopt: nothing typed), read
    // as CalculaDescontoGeral takes it, and its options: "%" chosen
    // (TipoDesconto(0)), "Acréscimo" chosen (FormaDesconto(1)).
    std::optional<Centavos> entrada;
    bool percentual = false, acrescimo = false;

    // The lines' total: a discount entry typed is applied to it again, else
    // the amount to pay keeps the discount (or surcharge) held; the change
    // follows an amount paid.
    void PoeTotal(Centavos novo);
    // The discount entry applied to the total; false when it is refused
    // (then nothing is applied).
    bool AplicaDesconto();
    // The amount paid typed, and the change for it.
    void PoePago(std::optional<Centavos> valor);
    // Every amount and the entry emptied; the options stay.
    void Esvazia();

    bool operator==(const ValoresVenda&) const = default;
};

} // namespace pos
