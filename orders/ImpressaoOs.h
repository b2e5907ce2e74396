#pragma once
// The print choice of the order sheets: by the keys of section [Impressao]
// of Norvat.ini, the built-in sheet (drawn by the sheet printer, a number of
// copies) or a Word template filled with the order's data (fixed in the
// settings or chosen in a file dialog each time), optionally after the
// printer dialog. The sheet printer and the template filler belong to the
// printing subsystem, which installs them here at start-up; until it does,
// a print ends in "Erro ao imprimir".

#include <QString>
#include <functional>

// The order a sheet is printed for: its number and customer as the window
// shows them, and its key.
struct PedidoFicha {
    QString codOs, nomeCliente;
    qint64 codOsAut = 0;
};

// Kinds of sheet.
inline constexpr int FichaEntrada = 1;
inline constexpr int FichaOrcamento = 4;

namespace ImpressaoOs {

// The sheet printer: prints <tipo> <copias> times for the order. Throws
// (any std::exception) on failure.
using ImprimeFichaFn = std::function<void(int tipo, int copias, const PedidoFicha& pedido)>;
// The template filler: <modelo> the template's path, <editaWord> the
// settings' text ("True": left open for editing; "False": printed).
using GeraFichaWordFn = std::function<void(int tipo, const QString& modelo, const QString& editaWord,
                                           const PedidoFicha& pedido)>;
// The printer dialog: false when the user cancelled it.
using EscolheImpressoraFn = std::function<bool()>;

void DefineImprimeFicha(ImprimeFichaFn f);
void DefineGeraFichaWord(GeraFichaWordFn f);
void DefineEscolheImpressora(EscolheImpressoraFn f);

// The keys of one sheet in [Impressao].
struct ChavesFicha {
    const char* abre;    // "AbreEntrada"
    const char* edita;   // "EditaEntrada"
    const char* copias;  // "NOsEntrada"
    const char* modelo;  // "OrdemEntrada"
    int tipo;            // FichaEntrada
};
extern const ChavesFicha ChavesEntrada;

enum class Resultado { Impresso, Cancelado, Erro };

// Runs the choice for the order; "Erro ao imprimir" is shown (and Erro
// returned) when a key cannot be read or the sheet printer fails; a
// cancelled dialog and every failure of the template path end silently.
Resultado Imprime(const ChavesFicha& chaves, const PedidoFicha& pedido, const QString& arquivoIni);

} // namespace ImpressaoOs
