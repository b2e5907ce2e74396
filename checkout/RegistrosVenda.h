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
//   - money "1.234,50": amounts a writer computes are formatted with
//     FormataDinheiro (nucleo/Valores.h); amounts copied from another
//     record keep that record's text. Readers convert with DinheiroOuZero.
//   - Data "yyyy/MM/dd" (DataMovimento), Hora "HH:mm:ss" (HoraMovimento).
//   - TipoPorcentagem yes/no (-1/0): set, the commission is a percentage of
//     the labour; clear, an amount.
// A member left unset (std::nullopt) is not written: on an append the
// column stays Null, on a rewrite it keeps what the row held. Readers get
// Null back as nullopt.
//
// API:
//   Transacao t(banco);                           // the caller's write transaction
//   Movimento m;  m.codVenda = "12"; m.tipoVenda = "Conserto"; ...
//   qint64 codMov = RegistrosVenda::AcrescentaMovimento(t, m);
//   VendaDetalhada l; l.codVenda = "12"; ...
//   qint64 codDet = RegistrosVenda::AcrescentaLinha(t, l);
//   // a sale finalised again (point of sale): rewrites the first row of
//   // the same CodVenda and TipoVenda (lines: same CodVenda, codpeca and
//   // TipoVenda), appends when there is none; returns the row number
//   RegistrosVenda::RegravaMovimento(t, m);  RegistrosVenda::RegravaLinha(t, l);
//   t.Confirma();
//   // reading (exact CodVenda, in row order):
//   QList<Movimento> ms = RegistrosVenda::MovimentosDaVenda(banco, "12");
//   QList<VendaDetalhada> ls = RegistrosVenda::LinhasDaVenda(banco, "12");
//   std::optional<Movimento> um = RegistrosVenda::LeMovimento(banco, codMov);
//
// Each writer fills the members its kind of movement owns. All functions
// throw ErroBanco; the caller's transaction rolls everything back.

#include "nucleo/Banco.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>
#include "checkout/EspacoNomes.h"

namespace checkout {

// A text column: nullopt is Null (not written).
using TextoVenda = std::optional<QString>;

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
    TextoVenda valorTotal, valorPagar, valorDesconto;
    TextoVenda valorDescontoPeca, valorPeca, valorCusto;
    TextoVenda valorPago, valorDiferenca;
    TextoVenda valorMaoObra; // labour
    TextoVenda valorPorcTecnico; // the technician's commission value
    std::optional<bool> tipoPorcentagem;
    TextoVenda tipoAparelho;
    TextoVenda codTecnico, nomeTecnico;
    TextoVenda codFuncionario, funcionario; // seller
    TextoVenda codCaixa, caixa; // cashier (counter sale)
    TextoVenda codCliente, nomeCliente, cpfCnpj;
    TextoVenda pagamento; // payment form text
    TextoVenda codOsAut, codVenAut, fornecedor, valorMinimo; // no writer fills them
};

// One line of VendaDetalhada.
struct VendaDetalhada {
    qint64 codDet = 0; // line number, given on append
    TextoVenda codVenda; // equal to the movement row's CodVenda
    TextoVenda codOsAut; // the service order's automatic number
    TextoVenda tipoVenda;
    TextoVenda codPeca, quantidade, descricao, unidade;
    TextoVenda valorCusto, valorVenda, valorMinimo; // unit figures
    TextoVenda pecaDesconto, valorTotal;
    TextoVenda maoObra; // labour line only
    TextoVenda departamento, fornecedor, modulo, armazenado;
    TextoVenda tecnico, codTec, tipo, valorPorcentagem;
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

QList<Movimento> MovimentosDaVenda(Banco& banco, const QString& codVenda);
QList<VendaDetalhada> LinhasDaVenda(Banco& banco, const QString& codVenda);
std::optional<Movimento> LeMovimento(Banco& banco, qint64 codMov);
std::optional<VendaDetalhada> LeLinha(Banco& banco, qint64 codDet);

} // namespace RegistrosVenda

} // namespace checkout
