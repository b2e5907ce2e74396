#pragma once
// RegrasPreco: what the price boxes of the product register do while the
// user works in them. Entering or leaving a box rewrites it in the number
// format ("1.234,50") and recomputes cost, sale price and profit margin, or
// cost, minimum price and minimum margin; the commission box shows the
// typed fraction as a percentage. Nothing here touches the database: the
// boxes' texts are what the save stores.
//
// Values are computed in whole cents and hundredths of a percent, rounding
// half away from zero; never in floating point. Percentages show the value
// times 100 with two decimals and a percent sign (0,3 shows "30,00%").
//
// A rule that cannot compute (an empty or unreadable box, a cost of 0)
// stops where it is: the boxes it already rewrote keep their new text and
// the others keep theirs. On entering the sale or minimum-price box such a
// failure empties that box's margin.

#include "nucleo/Valores.h"

#include <QString>
#include <optional>
#include "products/EspacoNomes.h"

namespace products {

// The texts of the boxes the rules read and write, by their field: each
// rule reads the money boxes once into amounts and writes back only the
// boxes it rewrites, so a box it cannot read keeps its text as typed.
struct CaixasPreco {
    QString custo;       // Text1(10) PrecoCusto
    QString venda;       // Text1(11) PrecoVenda
    QString lucro;       // Text1(12) PorcentagemLucro
    QString icms;        // Text1(15) Aliquota
    QString minimo;      // Text1(16) PrecoMinimo
    QString lucroMinimo; // Text1(17) LucroMinimo
    QString comissao;    // Text1(19) ValorComissao

    bool operator==(const CaixasPreco&) const = default;
};

namespace RegrasPreco {

// Indexes of the boxes in the product window's Text1 array.
enum Caixa { Custo = 10, Venda = 11, Lucro = 12, Icms = 15, Minimo = 16, LucroMinimo = 17, Comissao = 19 };

// A number as the boxes hold it ("1.234,5", "15", "-3"), scaled by
// 10^casas and rounded half away from zero; dots group thousands, the comma
// is the decimal sign. Empty or unreadable text (a letter, a percent sign,
// two commas) gives nullopt.
std::optional<qint64> LeNumero(const QString& texto, int casas);
// A stored price (a product's, a kit row's) as an amount, read as the boxes
// read it; empty or unreadable text counts as 0.
Centavos PrecoGravado(const QString& texto);

// The number format: two decimals, grouping, minus sign ("-1.234,50").
QString FormatoNumero(Centavos valor);
// The percent format of a value held in hundredths of a percent
// (5000 -> "50,00%").
QString FormatoPorcento(qint64 centesimosPorcento);
// The plain form of a number scaled by 10^casas: no grouping, no trailing
// decimal zeros (3000 with 3 places -> "3", 2500 -> "2,5").
QString NumeroSimples(qint64 valor, int casas);

// The box <caixa> receives the focus.
void Entra(int caixa, CaixasPreco& c);
// The box <caixa> loses the focus.
void Sai(int caixa, CaixasPreco& c);

} // namespace RegrasPreco

} // namespace products
