#pragma once
// Reading the cells of the first sheet of an .xlsx workbook (its values
// only: text and numbers), through the project's own zip and XML code. Used
// to carry a shop's title rows of a template into a new workbook.
//
//   for (const CelulaModelo& c : LeCelulasPlanilha(modelo, 5))
//       c.numero ? folha.EscreveNumero(c.linha, c.coluna, *c.numero)
//                : folha.EscreveTexto(c.linha, c.coluna, c.texto);
//
// Throws ErroSaida when the file is missing or is no readable workbook.

#include <QList>
#include <QString>
#include <optional>
#include "platform/EspacoNomes.h"

namespace platform {

struct CelulaModelo {
    int linha = 0;  // from 1
    int coluna = 0; // from 1 (A = 1)
    QString texto;
    std::optional<double> numero;
    bool operator==(const CelulaModelo&) const = default;
};

// The cells of rows 1 to <ateLinha> of the workbook's first sheet.
QList<CelulaModelo> LeCelulasPlanilha(const QString& caminho, int ateLinha);

} // namespace platform
