#pragma once
// The printed movement reports: the rows of the movement list, each cell as
// the list shows it, as a paged landscape list (platform/saida/ListaImpressa)
// at 8 points. The first page opens with its page line in the printer's
// font, then the column headings and a rule; later pages carry only their
// page line. A row whose top reaches the printable height less one inch
// goes to a new page. After the rows come a closing rule and six totals of
// the panel under the list, each title with its value on a line of its own
// ("Qt/Itens:", "Valor Custo:", "Valor Venda:", "Val/Vendido:",
// "Val/Lucro Prod:", "Val/Desconto:").
//
// Detailed report, 15 columns: sale code, description, quantity, cost,
// sale, labour, amount sold, kind of sale, cashier, technician,
// technician's value, "%" or "$", technician's share, date, time. Simple
// report, 14 columns: sale code, customer, CPF/CNPJ, payment form, total,
// discount, to pay, paid, change, kind of sale, cashier, seller, date,
// time. Each column is fed by the list column its heading names.
//
//   RelatorioMovimento::Totais t{titulosDoPainel, valoresDoPainel}; // 12 each
//   RelatorioMovimento::Imprime(Combo1->currentText(), modelo, t);
//
// Every row of the list is printed, pages not yet shown included. Throws
// ErroSaida (the printer) or ErroBanco (a page of the list that cannot be
// read); the document is then thrown away, nothing of it printed.

#include <QString>
#include <QStringList>
#include "checkout/EspacoNomes.h"

namespace checkout {

class ModeloMovimento;

namespace RelatorioMovimento {

// The twelve totals of the panel under the list, as it shows them: the
// titles and the values, in the panel's order.
struct Totais {
    QStringList titulos;
    QStringList valores;
};

void ImprimeDetalhado(const ModeloMovimento& lista, const Totais& totais);
void ImprimeSimples(const ModeloMovimento& lista, const Totais& totais);
// The report of the view chosen: the simple one for the view "Simples",
// the detailed one for any other ("++Simples" included).
void Imprime(const QString& visao, const ModeloMovimento& lista, const Totais& totais);

} // namespace RelatorioMovimento

} // namespace checkout
