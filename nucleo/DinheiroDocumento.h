#pragma once
// What money hangs on a document (a repair order, a visit, a till or desk
// sale) that a delete would leave behind: its booking in the movement, its
// titles (open and settled) and its live cheques, reached by the document's
// kind and number. A delete takes only what carries no money received (an
// open title with no down payment) and refuses, naming what hangs on it,
// when anything else is there: a settled title, a cheque, a booking.

#include "nucleo/Banco.h"
#include "nucleo/Valores.h"

#include <QString>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

struct DinheiroDocumento {
    // Movement rows booking the document, with what they booked.
    int lancamentos = 0;
    Centavos lancado;
    // Titles settled.
    int quitados = 0;
    Centavos valorQuitados;
    // Titles open; of them, those with money received on them (a down
    // payment, an amount received), which a delete may not take.
    int abertos = 0;
    Centavos valorAbertos;
    int abertosComDinheiro = 0;
    // Live cheques (not deleted).
    int cheques = 0;
    Centavos valorCheques;

    // Nothing a delete could leave behind but open titles with nothing
    // received, which it takes.
    bool SoTitulosAbertos() const
    {
        return lancamentos == 0 && quitados == 0 && cheques == 0 && abertosComDinheiro == 0;
    }
};

// The money of the document of kind <tipoTitulo> ("Conserto", "Visita",
// "Venda": the kind its titles carry) and number <numero>. The booking is
// read when <comLancamento> (a delete of the booking itself reads none).
// Throws ErroBanco.
DinheiroDocumento DinheiroDoDocumento(Banco& banco, const QString& tipoTitulo, const QString& numero,
                                      bool comLancamento = true);

// The refusal of a delete of <documento> ("a ordem de serviço 400") that
// would leave <d> behind: each thing that hangs on it, by kind, count and
// amount.
QString TextoDinheiroPreso(const QString& documento, const DinheiroDocumento& d);

// Deletes the open titles of the document that carry no money received
// (what a delete takes with it). Inside the delete's write transaction.
// Returns how many went. Throws ErroBanco.
int ExcluiTitulosAbertos(Transacao& t, const QString& tipoTitulo, const QString& numero);

} // namespace nucleo
