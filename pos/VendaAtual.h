#pragma once
// VendaAtual: the open sale (or order) of one window, as a typed value: its
// number and code once stored, its kind, whether it was finalised, whether
// its list changed since the last save, the seller of an opened order, the
// customer, the payment form and amount, and the instalments the payment
// terms hand to the header writer. The till's sale cycle owns the till's
// and hands it by reference to the payment terms; the order desk's cycle
// owns the desk's. Nothing else keeps a copy: a new sale starts from
// ComecaVenda, which forgets every trace of the order shown before.

#include "accounts/RegistrosConta.h"
#include "nucleo/Valores.h"
#include "pos/LinhaVenda.h"

#include <QList>
#include <QString>
#include <optional>
#include "pos/EspacoNomes.h"

namespace pos {

// The customer of the open sale (the fourteen copies).
struct ClientePedido {
    QString CodClientePedido, NomeClientePedido, TelefoneClientePedido, CelularClientePedido,
        CnpjCpfClientePedido, RGIEClientePedido, EnderecoClientePedido, ComplementoClientePedido,
        NumeroClientePedido, BairroClientePedido, CidadeClientePedido, CepClientePedido, EstadoClientePedido,
        EmailClientePedido;
};

struct VendaAtual {
    // Whether the list changed since it was last stored: Nenhuma before the
    // first sale, Parada after a save, a cancel or a release, Alterada from
    // the start of a sale and after every change of its items.
    enum class Atividade { Nenhuma, Parada, Alterada };

    bool finalizado = false; // every change is then refused
    Atividade atividade = Atividade::Nenhuma;
    QString tipoVenda;
    Centavos valorPagar;
    // What the customer hands over now, as "&Finaliza" read it with the
    // amount to pay: the payment terms split only what it leaves unpaid.
    Centavos valorPago;
    QString formaPagamento = QStringLiteral("Dinheiro");
    // The stored order the sale is (empty: never stored).
    QString numeroPedido, codPedido, numeroNota;
    // The seller of an opened order (empty at the till).
    QString codVendedor, nomeVendedor;
    int linhaPedido = 0; // the pending order chosen (from 1)
    ClientePedido cliente;
    // The instalments the payment terms hand to the header writer with the
    // sale being finalised; emptied once they were written with it.
    std::optional<QList<ParcelaReceber>> parcelas;
    // The items of the stored order as this till last read or wrote them
    // (none: no stored order). The header writer compares them with the
    // order's items as stored when it writes, so an order another desk
    // changed meanwhile is never saved or finalised over that change.
    std::optional<QList<LinhaVenda>> itensGuardados;

    bool Alterada() const { return atividade == Atividade::Alterada; }
    // A new sale of its own: no number, no code, not finalised, no seller,
    // no instalments, the payment form and kind back to their defaults. The
    // customer stays only when <mantemCliente> (one identified at the till
    // before the first item).
    void ComecaVenda(bool mantemCliente);
};

} // namespace pos
