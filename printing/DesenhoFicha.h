#pragma once
// The drawing rules every sheet shares: where an item goes on its line (the
// left margin 200, centred, a third, against the right margin, the column
// rules of the parts table...), items that share a row (each further item
// goes back to the row's top), and the rule between groups of lines, a box
// 5 twips high across the whole page drawn only when AutoLinha is on.

#include <QString>
#include "printing/EspacoNomes.h"

namespace platform { class SuperficieImpressao; }

namespace printing {

enum class Posicao {
    Esquerda,    // X 200
    Centro,      // (W - w) rounded, halved with the remainder dropped
    Terco,       // (W - w) rounded, divided by 3 with the remainder dropped
    Direita,     // W - w - 200
    Direita4000, // W - w - 4000
    RotuloTotal, // W - w - 1400: the labels of the totals
    Coluna2,     // (W - w) / 4.9
    Coluna3,     // (W - w) / 1.4
    Coluna4,     // (W - w) / 1.15
    Recuo,       // X 235: the visit's address and request
    Margem100,   // X 100: the compact header and the receipt
};

class DesenhoFicha {
public:
    DesenhoFicha(SuperficieImpressao& impressora, bool autoLinha) : p(impressora), autoLinha_(autoLinha) {}

    // The X of the text at that place, in the current font.
    double X(Posicao posicao, const QString& texto) const;
    // Sets the size, places the text and prints it (ending its line); returns
    // the X it was printed at.
    double Escreve(const QString& texto, Posicao posicao, double tamanho);
    // The same at an X given.
    void EscreveEm(const QString& texto, double x, double tamanho);

    // A new row starts at the current Y; Volta() puts Y back to its top
    // before each further item of the row.
    void NovaLinha();
    void Volta();

    // The rule, when AutoLinha is on; ReguaSempre draws it regardless.
    void Regua();
    void ReguaSempre();
    bool AutoLinha() const { return autoLinha_; }

    SuperficieImpressao& p;

    // Where the titles "Descrição" and "Quant" of the last parts table went:
    // the part rows print their description and quantity there.
    double xDescricao = 0;
    double xQuant = 0;

private:
    bool autoLinha_;
    double topo_ = 0;
};

} // namespace printing
