#pragma once
// The print choice of the order sheets: by the keys of section [Impressao]
// of Norvat.ini, read at every print, the built-in sheet (printing's
// ImprimeFicha, a number of copies) or a Word template filled with the
// order's data (printing's GeraFichaWord; the template fixed in the settings
// or chosen in a file dialog each time), optionally after the printer dialog
// (ImprimeComEscolha). The order is named by its number and
// customer as the asking window shows them; the sheet reads what is stored.
//
//   ImpressaoOs::Imprime(sessao, ImpressaoOs::ChavesEntrada, {codOs, nomeCliente}, ArquivoIni());

#include "printing/DadosFicha.h"
#include "printing/ImprimeFicha.h"

#include <QString>
#include "orders/EspacoNomes.h"

namespace orders {

namespace ImpressaoOs {

// The keys of one sheet in [Impressao].
struct ChavesFicha {
    const char* abre;    // "AbreEntrada": the template chosen in a file dialog
    const char* edita;   // "EditaEntrada": handed to the template filler
    const char* copias;  // "NOsEntrada": copies of the built-in sheet
    const char* modelo;  // "OrdemEntrada": the fixed template
    Ficha tipo;          // Ficha::Entrada
    // An "Abre" key that is neither yes nor no: true ends the print without a
    // word (the exit sheet's choosers); false says "Erro ao imprimir".
    bool abreCalado = false;
};
// The intake sheet; the exit sheet (the return keys); the quote, which prints
// as many copies as the exit sheet.
extern const ChavesFicha ChavesEntrada;
extern const ChavesFicha ChavesSaida;
extern const ChavesFicha ChavesOrcamento;

enum class Resultado { Impresso, Cancelado, Erro };

// Runs the choice for the order, through the shared print command
// (ImprimeComEscolha: the printer dialog as AutoImpressora says). A key never
// written reads as on a fresh install (LeImpressao), which prints the
// built-in sheet. "Erro ao imprimir" is shown with its cause (and Erro
// returned) when AutoImpressora, ImprimePadrao or the Abre key do not read as
// yes or no, the copies are not a whole number of at least one, or the sheet
// printer fails. A cancelled printer or file dialog ends the print without a
// word (Cancelado), and so does an Abre key that is missing or unreadable
// for a sheet whose abreCalado is set. The template filler reports its own failures (Erro,
// nothing more shown here).
Resultado Imprime(Sessao& sessao, const ChavesFicha& chaves, const ChaveOrdem& ordem, const QString& arquivoIni);

} // namespace ImpressaoOs

} // namespace orders
