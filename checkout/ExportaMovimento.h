#pragma once
// The movement list as an Excel workbook: one sheet row per list row from
// row 6 (rows 1 to 5 are the shop's template's when there is one, else row
// 5 heads the columns), the 36 list columns from "Cod/Venda/O.S"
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

// <feitas>, when given, is told the number of rows written after each;
// <planilhaModelo>, an .xlsx whose rows 1 to 5 head the sheet.
void ExportaMovimento(const ModeloMovimento& modelo, const QString& caminho,
                      const std::function<void(int)>& feitas = {}, const QString& planilhaModelo = {});

// The shop's template beside the program: Documentos/Movimento detalhado.xlsx,
// or the .xls of that name converted once; empty text when there is none (or
// the .xls cannot be converted).
QString ModeloMovimentoDetalhado();

} // namespace checkout
