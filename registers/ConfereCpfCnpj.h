#pragma once
// The check of a CPF/CNPJ box when it loses the focus, shared by the customer
// and supplier registers: the number of digits decides CPF (11) or CNPJ (14)
// (an alphanumeric CNPJ counts its fourteen characters, letters kept),
// the check digits are tested, and the box gets its length limit (14 or 18
// characters from then on). The customer register then shows the number
// through its mask; the supplier register keeps the text as typed.

#include <QString>
#include "registers/EspacoNomes.h"

namespace registers {

struct ResultadoCpfCnpj {
    QString texto;       // what the box holds afterwards
    QString mensagem;    // message box text (OK button, no icon); empty: none
    int limite = 0;      // new length limit of the box; 0: unchanged
    bool devolveFoco = false; // the box is emptied and takes the focus back
};

// <mascara> true: the customer's rule (the box becomes its digits, a valid
// number is shown through its mask); false: the supplier's (the text stays
// as typed).
ResultadoCpfCnpj ConfereCpfCnpj(const QString& texto, bool mascara);

} // namespace registers
