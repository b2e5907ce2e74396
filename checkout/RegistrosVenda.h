#pragma once
// The records of what the shop sold, for the whole system: `Movimento`, one
// row per cash movement (the checkout of a service order, a counter sale of
// the point of sale, a visit charged as a sale), and `VendaDetalhada`, one
// line per item of such a movement (each part applied, the labour line of a
// checkout, each product of a counter sale). Every writer and reader goes
// through this file, so the columns are named one way and the values have
// one format.
//
// Stored forms (all text, except the row numbers and TipoPorcentagem):
//   - money: each amount is a DinheiroGravado (nucleo/DinheiroGravado.h),
//     written by the binder here as its text: an amount a writer computes
//     is stored "1.234,50", an amount copied from another record keeps that
//     record's text, a line without such a figure an empty text. Readers
//     get the amount and the text back.
//   - the technician's commission (ValorPorcTecnico, ValorPorcentagem) is
//     an amount or a percentage by TipoPorcentagem: one text, as the order
//     keeps it.
//   - Data "yyyy/MM/dd" (DataMovimento), Hora "HH:mm:ss" (HoraMovimento).
//   - TipoPorcentagem yes/no (-1/0): set, the commission is a percentage of
//     the labour; clear, an amount.
// A member left unset (std::nullopt) is not written: on an append the
// column stays Null, on a rewrite it keeps what the row held. Readers get
// Null back as nullopt.
//
// API:
//   Transacao t(banco);                           // the caller's write transaction
//   Movimento m;  m.codVenda = "12"; m.tipoVenda = "Conserto";
//   m.valorTotal = total;                         // Centavos: "1.234,50"
//   m.valorMaoObra = ordem.maoObra;               // as the order keeps it
//   qint64 codMov = RegistrosVenda::AcrescentaMovimento(t, m);
//   VendaDetalhada l; l.codVenda = "12"; ...
//   qint64 codDet = RegistrosVenda::AcrescentaLinha(t, l);
//   // a sale finalised again (point of sale): rewrites the first row of
//   // the same CodVenda and TipoVenda (lines: same CodVenda, codpeca and
//   // TipoVenda), appends when there is none; returns the row number
//   RegistrosVenda::RegravaMovimento(t, m);  RegistrosVenda::RegravaLinha(t, l);
//   t.Confirma();
//   // reading (exact CodVenda and TipoVenda, in row order: orders, sales
//   // and visits are numbered apart):
//   QList<Movimento> ms = RegistrosVenda::MovimentosDaVenda(banco, "12", "Conserto");
//   QList<VendaDetalhada> ls = RegistrosVenda::LinhasDaVenda(banco, "12", "Conserto");
//   std::optional<Movimento> um = RegistrosVenda::LeMovimento(banco, codMov);
//
// Each writer fills the members its kind of movement owns. All functions
// throw ErroBanco; the caller's transaction rolls everything back.

#include "nucleo/Banco.h"
#include "nucleo/DinheiroGravado.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>
#include "checkout/EspacoNomes.h"

namespace checkout {

// A text column: nullopt is Null (not written).
using TextoVenda = std::optional<QString>;
// A money column: nullopt is Null (not written).
using DinheiroVenda = std::optional<DinheiroGravado>;

inline constexpr const char* FormatoHoraMovimento = "HH:mm:ss";
// The day and time of a movement as stored.
QString DataMovimento(const QDate& dia);
QString HoraMovimento(const QTime& hora);

// Kinds of movement (TipoVenda) the writers use.
inline constexpr const char* TipoVendaConserto = "Conserto";
inline constexpr const char* TipoVendaProduto = "Produto";

// One row of Movimento.
struct Movimento {
    qint64 codMov = 0; // row number, given on append
    TextoVenda codVenda; // order number (checkout) or sale number
    TextoVenda tipoVenda; // "Conserto", "Produto", ...
    TextoVenda data, hora;
    DinheiroVenda valorTotal, valorPagar, valorDesconto;
    DinheiroVenda valorDescontoPeca, valorPeca, valorCusto;
    DinheiroVenda valorPago, valorDiferenca;
    DinheiroVenda valorMaoObra; // labour
    TextoVenda valorPorcTecnico; // the technician's commission: an amount or a percentage
    std::optional<bool> tipoPorcentagem;
    TextoVenda tipoAparelho;
    TextoVenda codTecnico, nomeTecnico;
    TextoVenda codFuncionario, funcionario; // seller
    TextoVenda codCaixa, caixa; // cashier (counter sale)
    TextoVenda codCliente, nomeCliente, cpfCnpj;
    TextoVenda pagamento; // payment form text
    TextoVenda codOsAut, codVenAut, fornecedor; // no writer fills them
    DinheiroVenda valorMinimo;                   // no writer fills it
};

// One line of VendaDetalhada.
struct VendaDetalhada {
    qint64 codDet = 0; // line number, given on append
    TextoVenda codVenda; // equal to the movement row's CodVenda
    TextoVenda codOsAut; // the service order's automatic number
    TextoVenda tipoVenda;
    TextoVenda codPeca, quantidade, descricao, unidade;
    DinheiroVenda valorCusto, valorVenda, valorMinimo; // unit figures
    DinheiroVenda pecaDesconto, valorTotal;
    DinheiroVenda maoObra; // labour line only
    TextoVenda departamento, fornecedor, modulo, armazenado;
    TextoVenda tecnico, codTec, tipo;
    TextoVenda valorPorcentagem; // the technician's commission: an amount or a percentage
    std::optional<bool> tipoPorcentagem;
    TextoVenda codFun, vendedor; // seller
    TextoVenda codCaixa, caixa; // cashier
    TextoVenda codCli, nomeCliente;
    TextoVenda tipoPagamento;
    TextoVenda data, hora;
    TextoVenda porcentagemVendedor, codVenAut; // no writer fills them
};

namespace RegistrosVenda {

qint64 AcrescentaMovimento(Transacao& t, const Movimento& m);
qint64 AcrescentaLinha(Transacao& t, const VendaDetalhada& l);
// Rewrite the first row with the record's keys (exact match; a key left
// unset matches Null or empty text), or append when none.
qint64 RegravaMovimento(Transacao& t, const Movimento& m);
qint64 RegravaLinha(Transacao& t, const VendaDetalhada& l);

QList<Movimento> MovimentosDaVenda(Banco& banco, const QString& codVenda, const QString& tipoVenda);
QList<VendaDetalhada> LinhasDaVenda(Banco& banco, const QString& codVenda, const QString& tipoVenda);
std::optional<Movimento> LeMovimento(Banco& banco, qint64 codMov);
std::optional<VendaDetalhada> LeLinha(Banco& banco, qint64 codDet);

} // namespace RegistrosVenda

} // namespace checkout
