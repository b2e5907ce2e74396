#pragma once
// The two outputs of the stock list, read from the rows it shows (after a
// fill, a search or filters), never from the database:
//
//  - the printed price list: "Página: n", the captions of code,
//    description, cost, sale and minimum price, one line per row with the
//    prices right-aligned in two decimals ("1.234,50"); each new page repeats
//    the heading and the captions. Empty price cells print "0,00" and the
//    grid shows "0,00" in them afterwards;
//  - the Excel workbook: a sheet "Estoque" with row 1 empty, the captions in
//    row 2 and one row per grid row, columns A to V (the automatic code left
//    out), every cell with its borders. Texts stay texts (one starting with
//    "=" is never a formula), codes included; the prices and the commission
//    are numbers shown with their cents, the quantities and the ICMS rate
//    plain numbers, the invoice's day a date.

#include <functional>
#include "products/EspacoNomes.h"

namespace platform { class PlanilhaExcel; }
namespace platform { class SuperficieImpressao; }

namespace products {

class ModeloEstoque;

// Prints the list and ends the document.
void ImprimeListaEstoque(SuperficieImpressao& impressora, ModeloEstoque& modelo);

// Writes the sheet; <progresso> is told each grid row written (0 for the
// captions, then 1, 2...).
void ExportaListaEstoque(PlanilhaExcel& planilha, const ModeloEstoque& modelo,
                         const std::function<void(int)>& progresso = {});

} // namespace products
