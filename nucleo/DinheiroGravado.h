#pragma once
// DinheiroGravado: an amount together with the text its column keeps.
//
// A stored row carries its money as this value, never as a bare text. An
// amount the program computes is made from Centavos and is stored
// "1.234,50"; an amount copied from another record (a part's total as the
// product exit wrote it, "1234,5") or kept as typed (the amount received at
// a settlement, "150") is made with DoTexto and keeps that text to the
// column it is copied into, so no stored text changes on its way through
// the program. Either way the amount is read once, when the value is made:
// rules use Valor(), the binder of a row writes Texto(), a window shows
// Texto() or formats Valor().
//
//   DinheiroGravado total = Centavos(123450);           // "1.234,50"
//   DinheiroGravado copiado = DinheiroGravado::DoTexto(q.value(3).toString());
//   if (copiado.Valor() > total.Valor()) ...
//   valores << total.Texto();                            // bound as stored
//
// The text is kept as a QString keeps it: an empty text (a line with no
// such figure) and a null one (a Null read back, or a value never set) are
// the amount 0, and each binder writes them as it writes an empty or a null
// text of its other columns. Vazio() tells them apart from "0,00".

#include "nucleo/Valores.h"

#include <QString>
#include <ostream>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

class DinheiroGravado {
public:
    // None: a null text, the amount 0.
    DinheiroGravado() = default;
    // A computed amount, stored "1.234,50".
    DinheiroGravado(Centavos valor) : valor_(valor), texto_(FormataDinheiro(valor)) {}
    // A text as another record keeps it or as it was typed: the text is
    // kept, the amount read from it (unreadable text counts as 0, as
    // DinheiroOuZero reads it).
    static DinheiroGravado DoTexto(const QString& texto)
    {
        DinheiroGravado d;
        d.texto_ = texto;
        d.valor_ = DinheiroOuZero(texto);
        return d;
    }

    Centavos Valor() const { return valor_; }
    const QString& Texto() const { return texto_; }
    // The text is empty (or null).
    bool Vazio() const { return texto_.isEmpty(); }

    friend bool operator==(const DinheiroGravado& a, const DinheiroGravado& b)
    {
        return a.valor_ == b.valor_ && a.texto_ == b.texto_;
    }

private:
    Centavos valor_;
    QString texto_;
};

// What a test prints of one: its stored text, quoted.
inline void PrintTo(const DinheiroGravado& valor, std::ostream* saida)
{
    *saida << '"' << valor.Texto().toStdString() << '"';
}

} // namespace nucleo
