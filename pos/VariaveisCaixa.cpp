/*
 * Puts the shared sale variables back to their starting values; a variable added to the header
 * needs its reset here too, or its value would carry over from one test to the next.
 */
#include "pos/VariaveisCaixa.h"
#include "pos/EspacoNomes.h"

namespace pos {

namespace VariaveisCaixa {

void ZeraVariaveisCaixa()
{
    PedidoFinalizado = QStringLiteral("False");
    PedidoAtivo = -1;
    TipoVendaAtual.clear();
    ValorPagarAtual = Centavos();
    FormaPagamentoAtual = QStringLiteral("Dinheiro");
    ParcelasPagamento.reset();
    LoginEfetuado = 0;
    NumeroPedidoAtual.clear();
    CodPedidoAtual.clear();
    NumeroNotaAtual.clear();
    CodVendedorAtual.clear();
    NomeVendedorAtual.clear();
    LinhaPedido = 0;
    Cliente = {};
    RetornoFiscal = 0;
}

} // namespace VariaveisCaixa

} // namespace pos
