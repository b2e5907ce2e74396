#pragma once
// What the cashier writes of a sale, without widgets: the header writer
// GravaTextoNota ("&Salva" saves a pending order; the payment terms'
// confirmation finalises), the movement registration RegistraMovimento, the
// opening of a saved order (AbrePedidoOrcamento) and the customer put on the
// sale (AdicionaCliente).
//
// A save or a finalisation is one write transaction (BEGIN IMMEDIATE): the
// header with its number, the items, and on finalisation the receipt number,
// the Movimento row, one VendaDetalhada line per item and the re-order
// requests. On any failure all of it is rolled back, the cashier reads "Erro
// nº …" and the sale is not finalised. The stock is not touched here: it
// moved as the items were put on the list.
//
// The writer keeps the counter's rule for the sale it writes: the amounts
// follow the items being written (total = the lines, amount to pay = total
// less the discount or plus the surcharge); a form without instalments is
// paid in full now, the change being what was paid above it; a form in
// instalments takes what is paid now as a down payment and its instalments
// are exactly the rest. Paid now + owed later = the amount to pay, whatever
// window filled the sale and whatever changed after the payment terms
// worked the instalments out. A stored order is written only while its
// items are those this till read or wrote last (another desk may have
// changed it). A refusal writes nothing and says why (ErroRegra).
//
//   VendaAberta v = VendaAberta::DaTela(sessao, atual, linhas, valores, caixa);
//   if (GravaTextoNota(sessao, banco, atual, v)) ...   // sets the open sale's number

#include "accounts/RegistrosConta.h"
#include "pos/ItensCaixa.h"
#include "pos/LinhaVenda.h"
#include "pos/NotaFiscal.h"
#include "pos/ValoresCaixa.h"
#include "pos/VendaAtual.h"
#include "nucleo/Banco.h"
#include "nucleo/Sessao.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include "pos/EspacoNomes.h"

namespace pos {

// The open sale as the writers read it.
struct VendaAberta {
    QString numeroPedido, codPedido; // empty: never saved
    bool finaliza = false;           // PedidoFinalizado "True"
    bool itensMudaram = true;        // PedidoAtivo 1: the items are rewritten
    QString tipoVenda = QStringLiteral("Produto");
    ClientePedido cliente;
    QString codVendedor, nomeVendedor; // seller of an opened order; empty at the till
    QString codUsuario, usuario;       // the cashier
    QString formaPagamento = QStringLiteral("Dinheiro");
    // The sale's amounts (an amount paid left empty is 0).
    Centavos total, pagar, desconto, pago, troco;
    bool semPago = false;              // the amount paid left empty
    bool percentual = true;            // TipoDesconto(0) "%" chosen
    bool acrescimo = false;            // FormaDesconto(1) "Acréscimo" chosen
    QList<LinhaVenda> linhas;
    // The till whose open sale this is: its kept list is forgotten with the
    // save (empty: none kept).
    QString caixa;
    // Set by the payment terms when finalising: the sale's "Venda"
    // receivables are replaced by these in the header's transaction.
    std::optional<QList<ParcelaReceber>> parcelas;
    // The stored order's items as the till last read or wrote them (none:
    // nothing to compare).
    std::optional<QList<LinhaVenda>> itensGuardados;

    // The open sale <atual> with its lines and the amounts the sale cycle
    // holds, kept for the till <caixa>.
    static VendaAberta DaTela(const Sessao& sessao, const VendaAtual& atual, const QList<LinhaVenda>& linhas,
                              const ValoresVenda& valores, const QString& caixa);
};

// What a save refuses before it writes anything. DescontoMaior: the sale's
// discount above its total, or a total, discount or amount to pay below
// zero, whichever window filled the boxes. ValoresMudaram: the total is not
// the items' or the amount to pay not the total less the discount.
// PagoMenor: less paid than the amount to pay with a form paid at once.
// PagoCobreParcelas: a form in instalments with nothing left to split.
// ParcelasDiferem: the instalments are not what the payment leaves unpaid
// (the sale changed after they were worked out).
enum class RecusaNota {
    Nenhuma, SemItens, SemDireito, DescontoMaior, SemValorPago, PagoMenor, ValoresMudaram, PagoCobreParcelas,
    ParcelasDiferem
};
RecusaNota ConfereNota(const VendaAberta& venda, bool podeVender);
// The cashier's message for a refusal (empty for Nenhuma and SemDireito).
QString TextoRecusaNota(const VendaAberta& venda, RecusaNota recusa);

// What the payment of a finalised sale settles.
struct AcertoVenda {
    bool parcelada = false; // the form has instalments
    Centavos troco;         // given back: what was paid above the amount to pay
    Centavos aPrazo;        // owed later: what the instalments must hold
    Centavos parcelas;      // what the instalments handed over hold
};
AcertoVenda AcertoDaVenda(const VendaAberta& venda);

struct NotaGravada {
    qint64 numeroPedido = 0, codPedido = 0, numeroNota = 0;
    QStringList reposicoes; // descriptions of the products a re-order was asked for
    bool jaFinalizada = false; // the sale was finalised before: nothing was written
};

// Writes the sale in one transaction (see the top); throws ErroBanco with
// everything rolled back.
NotaGravada GravaVenda(Banco& banco, const VendaAberta& venda, const QDateTime& agora);

// The finalised sale into the movement, inside the caller's transaction:
// the Movimento row (rewritten for an order number already registered), the
// sale's "Produto" lines replaced by one line per item, and a re-order
// request (PedidoPeca) for each sold product whose stock is below its
// minimum. Returns the descriptions of those products.
QStringList RegistraMovimento(Transacao& t, const VendaAberta& venda, qint64 numeroPedido, const QDateTime& agora);

// The header writer with its messages: checks, writes, and on success sets
// the open sale's number, code and note number and cleans its customer
// values; on a refusal or failure it shows the message, takes the open
// sale's finalised mark off and writes nothing. Finalising a sale that is
// already finalised writes and moves nothing and keeps it finalised (the
// result says jaFinalizada). The window shows the notices and refreshes its
// lists from the result.
std::optional<NotaGravada> GravaTextoNota(const Sessao& sessao, Banco& banco, VendaAtual& atual, const VendaAberta& venda,
                                         const QDateTime& agora = QDateTime::currentDateTime());

// A saved order as the cashier opens it: the header (when it still exists)
// and the item lines with their defaults.
struct PedidoAberto {
    std::optional<CadastroNotaFiscal> cabecalho;
    QList<LinhaVenda> linhas;
};
PedidoAberto LePedidoOrcamento(Banco& banco, qint64 codPedido, qint64 numeroPedido);
// The line a stored item makes (empty fields get the list's defaults;
// "Armazenado" stays empty).
LinhaVenda LinhaDoItem(const CadastroPecasNota& item);
// Puts the opened header into the open sale (customer, seller, finalised
// state). The window sets its options from the header.
void AbrePedidoOrcamento(VendaAtual& atual, const CadastroNotaFiscal& cabecalho);
// The amounts and discount options an opened header brings into <valores>,
// each amount read once as the list reads one (ValorLista); an empty amount
// paid is none typed. A discount entry typed stays.
void PoeValoresCabecalho(ValoresVenda& valores, const CadastroNotaFiscal& cabecalho);

// The fourteen customer values of a live customer, by its code.
std::optional<ClientePedido> LeClientePedido(Banco& banco, const QString& codCliente);
// The window's caption for the sale's customer.
QString TituloCliente(const ClientePedido& c, const QString& inicio);

} // namespace pos
