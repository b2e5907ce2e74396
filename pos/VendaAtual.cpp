/*
 * Starts a sale by overwriting the whole object, so fields not set here return to their defaults.
 */
#include "pos/VendaAtual.h"
#include "pos/EspacoNomes.h"

namespace pos {

void VendaAtual::ComecaVenda(bool mantemCliente)
{
    VendaAtual nova;
    if (mantemCliente)
        nova.cliente = cliente;
    nova.tipoVenda = QStringLiteral("Produto");
    nova.atividade = Atividade::Alterada;
    *this = nova;
}

} // namespace pos
