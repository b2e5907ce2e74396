#pragma once
// The paper receipt of a sale, a sale order or a quote (the cashier's print
// button and the order desk's "&Imprime pedido"): per copy the company
// header, "Página:" with the page number, the six-column item table (a new
// page with its page line when a row would start one inch above the
// bottom), a five-line footer (seller, date and order number, customer,
// CPF/CNPJ, totals, paid or to pay, change, payment form) and four empty
// lines; all copies one after the other in one print job. A quote shows the
// moment of printing and "Pagar:"; a sale its stored date and "Pago :".
//
// A document that cannot be read prints what could be read. The print goes
// through the one print choice of every printout (ImprimeComEscolha: the
// printer dialog as AutoImpressora says; a failure told with its cause, the
// job thrown away).
//
//   ImprimeComprovante(numeroPedido);   // NumeroCopias copies
//
// DesenhaComprovante draws one document on a given surface (tests use the
// recording surface).

#include "nucleo/Banco.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <functional>
#include "pos/EspacoNomes.h"

namespace platform { class SuperficieImpressao; }

namespace pos {

struct OpcoesComprovante {
    int copias = 1;
    bool autoLinha = false;          // [Impressao] AutoLinha: the rules
    std::function<bool()> fotoImp;   // [Impressao] FotoImp, read for every copy: the logo
    QImage logo;                     // [Imagem] FotoImprimir
    QDateTime agora;                 // the moment a quote shows
};

// The copies of the document numbered <numeroPedido> drawn on <impressora>
// (EndDoc is the caller's).
void DesenhaComprovante(Banco& banco, SuperficieImpressao& impressora, const QString& numeroPedido,
                        const OpcoesComprovante& opcoes);

// The whole routine for the till and the order desk: the document of
// <numeroPedido>, NumeroCopias copies, the settings of Norvat.ini, on the
// printer chosen as the settings say (Cancel prints nothing).
void ImprimeComprovante(const QString& numeroPedido);

} // namespace pos
