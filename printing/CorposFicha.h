#pragma once
// The bodies of the sheets, each drawn below the company header of its copy:
// the service-order intake sheet, the exit sheet, the quote with its parts,
// the technical-visit sheet with its material and the instalment receipt.
// Every item is a label followed directly by its value, placed by the rules
// of DesenhoFicha; a value without content prints empty. The bodies start no
// page and end no document.

#include "printing/ImprimeFicha.h"
#include "printing/EspacoNomes.h"

namespace printing {

class DesenhoFicha;

// The order's address for the intake and exit sheets: street, number and
// district joined by " - ", each line break turned into " - " as well.
QString EnderecoEmUmaLinha(const LinhaFicha& ordem);

void CorpoEntrada(DesenhoFicha& d, const LinhaFicha& ordem, const LinhaFicha& empresa, const AmbienteFicha& a);
// Below the amount paid, the payment form and each instalment with its due
// date, as the checkout stored them.
void CorpoSaida(DesenhoFicha& d, const LinhaFicha& ordem, const PagamentoFicha& pagamento, const LinhaFicha& empresa,
                const AmbienteFicha& a);
void CorpoOrcamento(DesenhoFicha& d, const LinhaFicha& ordem, const QList<LinhaFicha>& pecas,
                    const AmbienteFicha& a);
void CorpoVisita(DesenhoFicha& d, const ValoresVisita& visita, const QList<LinhaFicha>& material,
                 const AmbienteFicha& a);
void CorpoRecibo(DesenhoFicha& d, const ValoresRecibo& recibo);

} // namespace printing
