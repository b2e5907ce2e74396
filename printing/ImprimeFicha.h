#pragma once
// The sheet printer: prints one kind of sheet on the current printer (see
// Saida()), a number of copies one after the other in one print job, each
// under the company header (the compact one for the instalment receipt).
// The window that wants a sheet names the kind, the copies and what to print
// in the call itself; nothing is left behind between calls:
//
//   ImprimeFicha(sessao, Ficha::Saida, LeImpressao("NOsSaida", ArquivoIni()),
//                PedidoFicha::DaOrdem(codOs, nomeCliente));
//
// The order sheets (intake, exit, quote) read the order from the database by
// its number and customer; the visit sheet and the receipt print the values
// their windows show, handed over in ValoresVisita and ValoresRecibo.
//
// Any failure (copies that are not a number, AutoLinha that is neither yes
// nor no for a sheet with the full header, no database, an order or company
// row not found, the printer) throws ErroSaida. The checks of the request and
// the settings come before the print job opens; a failure in the middle of a
// sheet throws the job away, so nothing of it reaches the printer or joins the
// next job, and every connection is closed.

#include "printing/DadosFicha.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <functional>
#include "printing/EspacoNomes.h"

namespace platform { class SuperficieImpressao; }

namespace printing {

// The kinds of sheet, by their numbers.
enum class Ficha {
    Entrada = 1,   // service-order intake sheet
    Saida = 2,     // service-order exit sheet
    Orcamento = 4, // quote with parts
    Visita = 7,    // technical-visit sheet
    Recibo = 9,    // instalment receipt
};

// The visit window's values as they stand when the sheet prints (saved or
// not); the material is read from the database by number and customer.
struct ValoresVisita {
    QDate dataSolicitada;      // "Dia marcado para atendimento"
    QString numero;            // the visit number (CodManu)
    QString cliente;           // the customer's name
    QString enderecoTelefones; // "Endereço,telefones:", several lines
    QString solicitacao;       // "Solicitação:", several lines
    QString dataAtendida;      // the date the visit was attended, as typed
    QString maoObra;           // money text, "0,00" when none
    QString valorPecas;
    QString valorPagar;
};

// The receivables window's chosen instalment (its grid row's cells, as
// texts) and payment fields.
struct ValoresRecibo {
    QString cliente;        // column 0: customer, supplier or cheque holder
    QString dataVencimento; // column 1, "dd/MM/yyyy"
    QString dataCompra;     // column 3, "dd/MM/yyyy"
    QString valorParcela;   // column 5
    QString codVenda;       // column 6: sale or service-order code
    QString numeroParcela;  // column 7
    QString tipoVenda;      // column 9: kind of sale
    QString tipoPagamento;  // column 10: payment terms
    QDate dataPagamento;    // the payment date
    QString formaPagamento; // the form of payment chosen
    QString valorPago;      // as typed
    QString troco;          // the change given back; empty when none
    QString observacao;     // as typed
};

// What one call prints: the order for the intake, exit and quote sheets, the
// visit's values for the visit sheet, the instalment for the receipt.
struct PedidoFicha {
    ChaveOrdem ordem;
    ValoresVisita visita;
    ValoresRecibo recibo;

    static PedidoFicha DaOrdem(const QString& codOs, const QString& nomeCliente)
    {
        PedidoFicha p;
        p.ordem = {codOs, nomeCliente};
        return p;
    }
    static PedidoFicha DaVisita(const ValoresVisita& v)
    {
        PedidoFicha p;
        p.visita = v;
        return p;
    }
    static PedidoFicha DoRecibo(const ValoresRecibo& r)
    {
        PedidoFicha p;
        p.recibo = r;
        return p;
    }
};

// Prints the sheet. copias as the settings file gives it ("2"): a text that
// is not a whole number fails before anything is printed.
void ImprimeFicha(Sessao& sessao, Ficha tipo, const QString& copias, const PedidoFicha& pedido);
void ImprimeFicha(Sessao& sessao, Ficha tipo, int copias, const PedidoFicha& pedido);

// A yes/no option of the settings file ("1", "0", "True", "False"); throws
// ErroSaida (13) naming the option when it is neither (an absent key too).
bool OpcaoSimNao(const QString& valor, const QString& opcao);

// What a run takes from the settings file and the module variables at the
// moment of printing.
struct AmbienteFicha {
    bool autoLinha = false;          // [Impressao] AutoLinha: rules between groups of lines
    std::function<bool()> fotoImp;   // [Impressao] FotoImp, read for every copy: the logo in the header
    QImage logo;                     // the main window's logo ([Imagem] Foto)
    QString usuario;                 // the user logged in ("Atendido por: ")
    bool dadoNota = false;           // the company switch of the invoice lines
};

// The settings and variables as they stand now. Throws ErroSaida when
// AutoLinha is neither yes nor no and the kind has the full header.
AmbienteFicha AmbienteAtual(const Sessao& sessao, Ficha tipo);

// The run itself on a surface and a database: the opening empty line, then
// for each copy the company header, the body of the kind and two empty lines.
// The job is left open for the caller to end (EndDoc) or throw away.
void DesenhaFichas(SuperficieImpressao& impressora, DadosFicha& dados, Ficha tipo, int copias,
                   const PedidoFicha& pedido, const AmbienteFicha& ambiente);

} // namespace printing
