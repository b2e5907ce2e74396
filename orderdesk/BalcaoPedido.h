#pragma once
// BalcaoPedido: the order desk's procedures that reach the stored orders and
// customers, without widgets: saving the order on screen (GravaPedido), a
// customer put on it (AdicionaCliente), a stored order shown again
// (AbrePedidoOrcamento) and the two quick look-ups of the window, the typed
// CPF/CNPJ and the typed order number. They read and write the desk's own
// order and the rules' state (CicloPedido); the window mirrors the rules
// after each call.
//
// A save is one write transaction: the number (the shared numbering of
// pos/NotaFiscal), the header and, when the list changed, the lines. The
// "Registro Salvo" notice and the new number come only after the commit; a
// failure writes nothing and is told.

#include "orderdesk/CicloPedido.h"
#include "nucleo/Banco.h"
#include "nucleo/Sessao.h"

#include <QString>
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

class BalcaoPedido {
public:
    static inline const QString TituloCliente = QStringLiteral("Lista de pedido venda ou  orçamento para:  ");

    // The desk of the user logged in <sessao> (its seller and cashier).
    // <balcao>: the desk's name for its record of unsaved lines (EstoquePedido).
    BalcaoPedido(Sessao& sessao, Banco& banco, CicloPedido& ciclo, QString balcao = {})
        : sessao_(sessao), banco_(banco), ciclo_(ciclo), balcao_(std::move(balcao)) {}

    // "&Salva pedido": true when the order was stored.
    bool GravaPedido();
    // The customer the order's CodClientePedido names on the order: the fourteen variables, the
    // title, and the "Registro cliente" box (shown whether found or not).
    void AdicionaCliente();
    // The stored order <codPedido> with the lines of <numeroPedido> on
    // screen; the desk's order takes its code and number once it is shown.
    // Refused ("Pedido em andamento") while the list holds unsaved changes,
    // the order on screen then kept whole; the list is replaced otherwise.
    // False when refused or failed.
    bool AbrePedidoOrcamento(const QString& codPedido, const QString& numeroPedido);
    // Enter in TxtCPFCNPJ.
    void BuscaCpfCnpj(const QString& texto);
    // Enter in TxtPedido: one header opens; several are left to the order
    // search (Varios); none does nothing.
    enum class Numero { Nenhum, Aberto, Varios };
    Numero BuscaNumero(const QString& texto);

private:
    Sessao& sessao_;
    Banco& banco_;
    CicloPedido& ciclo_;
    QString balcao_;
};

} // namespace orderdesk
