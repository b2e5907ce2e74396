#pragma once
// The movement list as an Excel workbook: one sheet row per list row from
// row 6 (row 5 heads the columns), the 36 list columns from "Cod/Venda/O.S"
// to "Forma Pagamento"; money as numeric cells "#,##0.00" (cents kept),
// "Data" as date cells; every row filled with the next colour of the
// spreadsheet's palette (2 to 56, then again from 3) and every cell bordered.
//
//   ExportaMovimento(modelo, PastaTrabalho::CaminhoTemporario("Movimento"));
//
// Throws ErroSaida when the file cannot be written.

#include <QString>
#include <functional>
#include "checkout/EspacoNomes.h"

namespace checkout {

class ModeloMovimento;

// The first sheet row of the list and the list's first exported column.
inline constexpr int PrimeiraLinhaPlanilha = 6;
inline constexpr int PrimeiraColunaExportada = 3;
inline constexpr int ColunasExportadas = 36;

// <feitas>, when given, is told the number of rows written after each.
void ExportaMovimento(const ModeloMovimento& modelo, const QString& caminho,
                      const std::function<void(int)>& feitas = {});

} // namespace checkout
