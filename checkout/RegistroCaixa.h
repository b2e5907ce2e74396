#pragma once
// The checkout's rules and statements: the order the checkout window shows,
// read by its exact keys, and the registration of its charged exit as one
// write transaction, in this order:
//   customer (a new one when the order has no code) -> receivables (the
//   order's open ones replaced by the instalments or the pay-later debt) ->
//   stock (the order's parts not yet written off) and re-order requests ->
//   note lines -> sale lines (one per part and the labour line) -> note
//   header -> movement row -> the order's exit fields.
// Any failure rolls all of it back. An order that has left (its exit
// stored) is refused before anything is written, so an exit is never
// registered twice, also from two workstations at once.
//
// A guarantee return whose earlier exit was booked, or let go without
// charge, is charged only what lies beyond it (the amount to pay less what
// its movement rows hold and what was let go): a movement row of its own,
// the lines of the parts and labour not booked or let go yet (what was let
// go covers the labour first, then whole units of the parts in their
// order), titles for what is not paid now; the first booking's rows and
// titles stay as they are. The receivables an exit replaces are the
// order's open ones: a settled title (a deposit typed by hand, an
// instalment already received) keeps its receipt and counts as received
// before. A part leaves stock only when the stored stock holds it.
//
// The parts of an order are those whose CodOs and NomeCliente are exactly
// the order's (never those of order 112 or of "ANA PAULA" for order 12 of
// "ANA"). Parts typed by hand ("0000", "S/COd") never touch Produto; a part
// the bench already wrote off (BaixaEstoque) is not written off again.

#include "checkout/FormasPagamento.h"
#include "nucleo/Banco.h"
#include "nucleo/DinheiroGravado.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include "checkout/EspacoNomes.h"

namespace checkout {

// The counter's rule, kept by the registration (Registra refuses what
// breaks it): what is due = total - discount; paid now + owed later (the
// instalments of the chosen form, or one debt paid later) + a stated
// discount granted = what is due; paid above it is change given back, and
// so is what the settled titles hold above it (a deposit larger than the
// bill: the change is booked in the movement row, paid now is zero). An
// order whose earlier exit was booked is never booked again.
//
// The order as the checkout shows it (texts and amounts as stored, Null as
// empty).
struct OrdemCaixa {
    qint64 codOs = 0;
    qint64 codOsAut = 0;
    QString codCliente, nomeCliente, cpfCnpj;
    QString endereco, ncasa, bairro, cidade, telefone, celular;
    QString tipo, marca, modelo, codFabrica;
    QString dataEntrada, dataSaida; // stored "yyyy/MM/dd"
    DinheiroGravado valorPagar, valorPago, valorDesconto;
    QString tecnico, armazenado;
    DinheiroGravado maoObra;
    QString valorPorcentagem; // the technician's commission: an amount or a percentage
    DinheiroGravado valorVenda, valorPecas, valorDescontoPeca;
    bool tipoPorcentagem = false;
    bool pendurado = false;
    bool saida = false;
    // What earlier exits of the order settled (its movement rows and what
    // they let go without charge), what of it they let go, and what its
    // settled titles hold (a first booking keeps them as received before;
    // a return leaves them to the booking they belong to).
    Centavos jaCobrado, liberado, recebidoAntes;
    // The order has left: its exit is stored.
    bool Saiu() const { return saida || !dataSaida.trimmed().isEmpty(); }
    // A guarantee return on an order whose earlier exit was booked or let
    // go without charge.
    bool Retorno() const { return jaCobrado > Centavos(); }
    // What this exit charges: the amount to pay, or on a return what lies
    // beyond the earlier booking.
    Centavos ACobrar() const
    {
        const Centavos resto = valorPagar.Valor() - jaCobrado;
        return resto > Centavos() ? resto : Centavos();
    }
};

std::optional<OrdemCaixa> LeOrdemCaixa(Banco& banco, qint64 codOs, qint64 codOsAut);

// What the window hands the registration: the order it holds (its keys),
// the boxes as shown and the choice of payment.
struct PedidoRegistro {
    qint64 codOs = 0;
    qint64 codOsAut = 0;
    // Customer boxes (a new customer is made from them).
    QString codCliente, nomeCliente, cpfCnpj, endereco, numero, bairro, cidade, telefone, celular;
    // The money boxes as the window read them.
    Centavos total, desconto, pago, troco;
    // The order's settled titles as the window showed them (received
    // before: not paid now, not owed later).
    Centavos recebidoAntes;
    QString forma;                  // the payment-form text ("Pagar depois" when paid later)
    // What becomes of the rest when less than is due is paid now and no
    // instalment or debt paid later covers it: the clerk says, a debt of the
    // customer (one receivable, due on <vencimentoPendura>) or a discount
    // granted (stored as the order's and the movement's discount, with the
    // clerk who registers as its author).
    enum class Restante { NaoDito, Divida, Desconto };
    Restante restante = Restante::NaoDito;
    bool pendurar = false;          // "Pendurar divida."
    QDate vencimentoPendura;        // the picker's day for a debt paid later
    QList<Parcela> parcelas;        // the instalment table of the chosen form
    QString codUsuario, usuario;    // the author
    QString codTecnico;             // CodTecnicoAtual
    QDateTime agora;
};

struct ResultadoRegistro {
    QString codCliente;      // the order's customer code after the registration
    bool clienteNovo = false;
    QStringList pedidos;     // descriptions of the re-order requests added
};

// The order has already left (or another workstation registered it first):
// a refusal by the rules.
class ErroJaRegistrada : public ErroRegra {
public:
    using ErroRegra::ErroRegra;
};

// The exit's money as the rule settles it.
struct ContaSaida {
    Centavos devido;   // total - discount typed
    Centavos recebidoAntes; // the settled titles kept
    Centavos pago;     // paid now
    Centavos troco;    // given back: what was paid and received before above the due
    Centavos aPrazo;   // owed later: the instalments or the debt
    Centavos desconto; // the discount stored: the typed one plus a rest granted
    bool divida = false; // what is owed later is one debt paid later
};

// A registration that breaks the counter's rule: nothing was written. Its
// text says what is wrong.
class ErroRegraCaixa : public ErroBanco {
public:
    using ErroBanco::ErroBanco;
};

namespace RegistroCaixa {

// The rule applied to a request, before anything is written: throws
// ErroRegraCaixa when the discount passes the total, the instalments do not
// cover exactly what is neither
// received before nor paid now, a debt's due date is before the sale's day,
// or a rest is left with nothing said about it.
ContaSaida Confere(const PedidoRegistro& pedido);

// The instalments of <forma> for what is not paid now (<devido> - <pago>),
// from <hoje>; none when nothing is left or the form has none.
QList<Parcela> ParcelasDoResto(const QString& forma, Centavos devido, Centavos pago, const QDate& hoje);

// The message of a discount above the total: it names the discount, the
// total, and the most the discount may be.
QString TextoDescontoMaior(Centavos desconto, Centavos total);

// The message of a pay-later due date before the sale's day.
QString VencimentoAntesDaVenda(const QDate& vencimento, const QDate& hoje);

// The registration as a whole. Throws ErroBanco (ErroValor for an amount
// no money box takes, ErroJaRegistrada, a quantity that is no number,
// ErroRegistroAlterado when the order's amount to pay is no longer the total
// shown...); nothing stays written then.
ResultadoRegistro Registra(Banco& banco, const PedidoRegistro& pedido);

// The exit of order <o> (read inside <t>, not left yet) after its customer
// <codCliente> and receivables: the parts not yet written off leave stock
// (with their re-order requests), then note lines, sale lines (parts and
// labour), note header, movement row and the order's exit fields. Gives the
// descriptions of the re-order requests added. Throws ErroBanco; the caller
// rolls <t> back.
QStringList RegistraSaida(Transacao& t, const PedidoRegistro& pedido, const OrdemCaixa& o,
                          const QString& codCliente);

// The steps, in order, as the test hook below names them.
enum class Etapa { Cliente, Receber, Estoque, Notas, Vendas, Cabecalho, Movimento, Saida };
// Tests only: called before each step (a throw there is a failure of that
// step). Empty function: none.
void DefineAntesDaEtapa(std::function<void(Etapa)> gancho);

// "Saiu dd/MM/yyyy HH:mm:ss": the storage note of an order that left.
QString NotaSaida(const QDateTime& agora);

} // namespace RegistroCaixa

} // namespace checkout
