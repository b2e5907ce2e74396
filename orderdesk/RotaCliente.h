#pragma once
// Where the point of sale hands a customer chosen in its customer picker or
// in its register ("Adiconar no &pedido"), and an order chosen in the order
// search: to the cashier window (origin 1) or to the order desk (origin 2).
//
// OrigemPesquisa is the window that opened the picker or the order search
// last; the choice goes by its value at the moment of the choice. The order
// desk's closing forgets it, and a picker opened for the cheque register
// forgets it too and hands its choices to the cheque register alone: a
// customer chosen for a cheque never becomes the open order's customer (the
// order's variables are not touched). Closing the picker keeps the origin,
// so a register opened by its "&Novo cliente" still hands its customer on.

#include <QString>
#include <functional>
#include "orderdesk/EspacoNomes.h"

namespace registers { class PesquisaCliente; }
namespace registers { struct TextosNovoCliente; }

namespace orderdesk {

class ClienteCaixa;

namespace RotaCliente {

enum class Origem { Nenhuma = 0, Caixa = 1, Balcao = 2 };
inline Origem OrigemPesquisa = Origem::Nenhuma;

// The cashier window's customer chosen (by its code) and stored order
// opened (the order's CodPedido and NumeroPedido), set by the program.
struct ReceptoresCaixa {
    std::function<void(const QString& codCliente)> adicionaCliente;
    std::function<void(const QString& codPedido, const QString& numeroPedido)> abrePedido;
};
ReceptoresCaixa& Caixa();

// The customer <codigo> handed to the window of <origem> (its sale's or
// order's customer). False when no window is named (nothing changes).
bool EntregaCliente(Origem origem, const QString& codigo);
// The chosen order to the AbrePedidoOrcamento of the window of <origem>.
bool EntregaPedido(Origem origem, const QString& codPedido, const QString& numeroPedido);

// The customer picker for <origem> (OrigemPesquisa takes it).
PesquisaCliente* AbrePesquisaCliente(Origem origem);
// The customer picker for the cheque register.
PesquisaCliente* AbrePesquisaClienteCheque();
// The point of sale's customer register, its "Adiconar no &pedido" handing
// to <origem>; with <novo>, a new customer with those texts.
ClienteCaixa* AbreCadastro(Origem origem, const TextosNovoCliente* novo = nullptr);

// The order desk closed.
void BalcaoFechado();

} // namespace RotaCliente

} // namespace orderdesk
