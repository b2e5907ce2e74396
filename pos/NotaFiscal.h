#pragma once
// The sale tables as records: CadastroNotaFiscal, one header for every
// counter sale, sale order, quote and service-order bill, and
// CadastroPecasNota, its item rows (linked by NumeroPedido, or by NumeroOS
// for a bill). With them the one numbering of NumeroPedido and NumeroNota
// that the cashier and the order desk share, and the statements that write
// and read both tables.
//
// Every writer runs inside the caller's write transaction (Transacao,
// BEGIN IMMEDIATE): a number is taken and stored in the same transaction,
// so two tills or a till and the order desk never get one number, and a
// header is never left without its items.
//
//   Transacao t(banco);
//   CadastroNotaFiscal nota;            // codPedido 0: a new header
//   ... fill the customer and values ...
//   GravaCabecalhoNota(t, nota, EscritorNota::Balcao);  // numbers it
//   GravaItensPedido(t, nota.numeroPedido, linhas);
//   t.Confirma();

#include "nucleo/Banco.h"
#include "nucleo/DinheiroGravado.h"
#include "pos/LinhaVenda.h"
#include "pos/VendaAtual.h"

#include <QList>
#include <QString>
#include <optional>
#include "pos/EspacoNomes.h"

namespace pos {

// Who writes a header; each writes its own columns.
enum class EscritorNota {
    Salva,    // the cashier's save of a pending order
    Finaliza, // the cashier's finalisation
    Balcao,   // the order desk's save of a sale order or quote
    Checkout, // the main program's service-order checkout (always a new row)
};

// One row of CadastroNotaFiscal. Numbers are 0 when the row has none;
// amounts are DinheiroGravado (a computed one stored "1.234,50"; Null and
// an empty text read back empty).
struct CadastroNotaFiscal {
    qint64 codPedido = 0; // 0: not stored yet
    qint64 numeroPedido = 0, numeroOS = 0, numeroNota = 0;
    bool finalizado = false, orcamento = false;
    ClientePedido cliente;
    DinheiroGravado valorTotal, valorDesconto, valorCusto, valorDescontoPeca, valorPeca, valorPagar, valorPago,
        valorTroco, valorMaoObra;
    QString valorPorcTecnico; // the technician's commission: an amount or a percentage
    bool acrescimoDesconto = false; // ValorDesconto is a surcharge
    bool formaDesconto = false;     // the sale discount was typed as an amount ("$")
    bool tipoPorcentagem = false;
    QString formaPagamento, dataNota, dataOS, codVendedor, nomeVendedor, nomeTecnico, tipoAparelho, codCaixa,
        nomeCaixa, tipoVenda, horaSaida, horaPedido, dataPedido;
};

// One row of CadastroPecasNota (amounts as in CadastroNotaFiscal).
struct CadastroPecasNota {
    qint64 numeroPedido = 0, numeroOS = 0;
    QString nomeCliente, codPeca, descricao, quantidade, unidade, aliquota;
    DinheiroGravado valorVenda, valorCusto, valorDesconto, valorVariavel, valorItemTotal, valorMinimo;
    bool formaDesconto = false; // the item discount is an amount
    QString departamento, fornecedor, armazenado, tipoVenda, modulo, dataOS, fabricante, codEAN13, codEAN14, grupo,
        subGrupo;

    // The row an item-list line makes (the cashier's and the order desk's
    // item save): texts and amounts as the list holds them, "$%" read as
    // yes/no, Modulo and Grupo both the line's group.
    static CadastroPecasNota DaLinha(const LinhaVenda& linha, qint64 numeroPedido);
    // The line the stored item makes back on the list: the same texts (an
    // empty quantity, amount or group gets the list's default), "Armazenado"
    // and "VendaTipo" empty.
    LinhaVenda Linha() const;
};

// The next order number / receipt number, taken: one more than the last
// handed out (the database's counter of the kind, or the highest stored
// number when larger; 1 for the first; 9999999 is followed by 10000000),
// so a number is never handed out twice. Run inside the write transaction
// that stores it.
qint64 ProximoNumeroPedido(Transacao& t);
qint64 ProximoNumeroNota(Transacao& t);

// Writes the header's columns that <escritor> owns. A new row (codPedido 0)
// is added and gets its CodPedido; the cashier's and the order desk's new
// rows also get the next NumeroPedido (when numeroPedido is 0) and keep
// their seller. A stored row is rewritten in place, its NumeroPedido,
// CodVendedor and NomeVendedor untouched, and only while it is still open:
// a finalised or vanished row throws ErroBanco and nothing is written.
// A negative total, discount or amount to pay, or a discount (not a
// surcharge) above the total, is refused: ErroBanco, nothing written.
void GravaCabecalhoNota(Transacao& t, CadastroNotaFiscal& nota, EscritorNota escritor);

// The header by its CodPedido.
std::optional<CadastroNotaFiscal> LeCabecalhoNota(Banco& banco, qint64 codPedido);
// Whether the header is finalised (false when absent).
bool NotaFinalizada(Banco& banco, qint64 codPedido);

// Replaces the items of an order with the lines, in their order: the rows of
// <numeroPedido> are deleted and one row per line is added.
void GravaItensPedido(Transacao& t, qint64 numeroPedido, const QList<LinhaVenda>& linhas);
// Adds one item row as the service-order checkout writes it (NumeroOS,
// TipoVenda, DataOS and the part's fields).
void GravaItemOrdem(Transacao& t, const CadastroPecasNota& item);
// The item rows of an order, in stored order.
QList<CadastroPecasNota> LeItensPedido(Banco& banco, qint64 numeroPedido);

// Cleans the customer's phone, mobile and CPF/CNPJ for the header (accents
// and punctuation out, blanks out), and the RGIE too when <limpaRgie> (the
// order desk).
void LimpaClienteNota(ClientePedido& cliente, bool limpaRgie = false);

} // namespace pos
