#pragma once
// The point-of-sale program's own module variables: the open sale that the
// cashier window, the payment terms and the order desk share (its number,
// kind, state, payment and customer). The user, the three rights the till
// keeps (ClienteAl, chequeAl, VendasLe), CaminhoBanco, the colours and
// NumeroCopias are the shell's (shell/Variaveis.h), so the customer register
// and the other windows Kasslo shares with the main program read the same
// values. ZeraVariaveisCaixa() brings everything back to the start (tests).

#include "accounts/RegistrosConta.h"
#include "nucleo/Valores.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include "pos/EspacoNomes.h"

namespace pos {

namespace VariaveisCaixa {

// The customer of the open sale (the fourteen copies).
struct ClientePedido {
    QString CodClientePedido, NomeClientePedido, TelefoneClientePedido, CelularClientePedido,
        CnpjCpfClientePedido, RGIEClientePedido, EnderecoClientePedido, ComplementoClientePedido,
        NumeroClientePedido, BairroClientePedido, CidadeClientePedido, CepClientePedido, EstadoClientePedido,
        EmailClientePedido;
};

// "True" once the open sale was finalised; every change is then refused.
inline QString PedidoFinalizado = QStringLiteral("False");
// 1 from the start of a sale and after every change of its items; 0 after a
// cancel or a release; -1 before the first sale (counts as "not 1").
inline int PedidoAtivo = -1;
inline QString TipoVendaAtual;
inline Centavos ValorPagarAtual;
inline QString FormaPagamentoAtual = QStringLiteral("Dinheiro");
inline int LoginEfetuado = 0;
inline QString NumeroPedidoAtual, CodPedidoAtual, NumeroNotaAtual;
inline QString CodVendedorAtual, NomeVendedorAtual;
inline int LinhaPedido = 0;
inline ClientePedido Cliente;
// The instalments the payment terms hand to the header writer with the
// sale being finalised; emptied once they were written with it.
inline std::optional<QList<ParcelaReceber>> ParcelasPagamento;
// The return code of the last fiscal-printer call (ImpressoraFiscal).
inline int16_t RetornoFiscal = 0;

inline bool Finalizado() { return PedidoFinalizado == QLatin1String("True"); }

void ZeraVariaveisCaixa();

} // namespace VariaveisCaixa

} // namespace pos
