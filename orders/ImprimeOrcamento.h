#pragma once
// The quote print's choice, read from section Impressao of Norvat.ini at
// every print: printer dialog first (AutoImpressora), the built-in sheet
// (ImprimePadrao, NOsSaida copies) or a Word template (OrdemOrcamento, or one
// chosen in a file dialog when AbreOrca), left open for editing (EditaOrca).
// A key that does not read as a truth value ("True"/"False" in any case, or a
// number) makes the print fail with "Erro ao imprimir" before anything else.

#include <QString>

struct EscolhaOrcamento {
    bool ok = false;          // false: "Erro ao imprimir"
    bool dialogoImpressora = false;
    bool fichaPadrao = false; // built-in sheet (kind 4)
    bool escolheModelo = false;
    QString copias;           // NumeroCopias, built-in sheet
    QString modeloWord;       // ModeloWord, stored template
    QString editaWord;        // EditaWord
};

EscolhaOrcamento LeEscolhaOrcamento(const QString& arquivoIni);

// The sheet kind of the quote with its parts.
inline constexpr short FichaOrcamento = 4;
