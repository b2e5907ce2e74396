/*
 * Hands a chosen customer or order to the cashier through callbacks, or to the order desk through
 * its window. Opening a picker records its origin in OrigemPesquisa, and the picker's callbacks
 * read it at the moment of the choice. The cashier's callbacks must be set through Caixa() first.
 */
#include "orderdesk/RotaCliente.h"

#include "orderdesk/ClienteCaixa.h"
#include "orderdesk/OrcamentoPedido.h"
#include "platform/Janelas.h"
#include "registers/PesquisaCliente.h"
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

namespace RotaCliente {

ReceptoresCaixa& Caixa()
{
    static ReceptoresCaixa r;
    return r;
}

bool EntregaCliente(Sessao& sessao, Origem origem, const QString& codigo)
{
    switch (origem) {
    case Origem::Caixa:
        // Calling an empty std::function would throw, so an unset receiver is reported as not
        // delivered.
        if (!Caixa().adicionaCliente)
            return false;
        Caixa().adicionaCliente(codigo);
        return true;
    case Origem::Balcao:
        Janela<OrcamentoPedido>(sessao)->AdicionaCliente(codigo);
        return true;
    case Origem::Nenhuma:
        break;
    }
    return false;
}

bool EntregaPedido(Sessao& sessao, Origem origem, const QString& codPedido, const QString& numeroPedido)
{
    switch (origem) {
    case Origem::Caixa:
        if (!Caixa().abrePedido)
            return false;
        Caixa().abrePedido(codPedido, numeroPedido);
        return true;
    case Origem::Balcao:
        Janela<OrcamentoPedido>(sessao)->AbrePedidoOrcamento(codPedido, numeroPedido);
        return true;
    case Origem::Nenhuma:
        break;
    }
    return false;
}

PesquisaCliente* AbrePesquisaCliente(Sessao& sessao, Origem origem)
{
    OrigemPesquisa = origem;
    PedidoPesquisaCliente p;
    p.destino = DestinoCliente::Programa;
    // The session is captured by reference and must outlive the picker; the origin is not
    // captured, so a later change to it redirects the choice.
    p.entrega = [&sessao](const QString& codigo, const QString&) { EntregaCliente(sessao, OrigemPesquisa, codigo); };
    p.novoCliente = [&sessao](const TextosNovoCliente& textos) { AbreCadastro(sessao, OrigemPesquisa, &textos); };
    return PesquisaCliente::Abre(sessao, p);
}

PesquisaCliente* AbrePesquisaClienteCheque(Sessao& sessao)
{
    OrigemPesquisa = Origem::Nenhuma;
    PedidoPesquisaCliente p;
    // No delivery or new-customer callback is set, so nothing here leads to an order.
    p.destino = DestinoCliente::Cheque;
    return PesquisaCliente::Abre(sessao, p);
}

ClienteCaixa* AbreCadastro(Sessao& sessao, Origem origem, const TextosNovoCliente* novo)
{
    ClienteCaixa* c = Janela<ClienteCaixa>(sessao);
    c->DefineOrigem(origem);
    Janelas::Mostra(c);
    // Without texts the register is only shown, and an entry under way is left alone.
    if (novo) {
        // Asked again while an entry is under way, "&Incluir" reads "&Cancelar".
        if (c->Editando())
            c->Cancelar();
        else
            c->Incluir();
        c->EscreveCaixa(ClienteCaixa::Caixas::Nome, novo->nome);
        c->EscreveCaixa(ClienteCaixa::Caixas::Telefone, novo->telefone);
        c->EscreveCaixa(ClienteCaixa::Caixas::TelFax, novo->telFax);
        c->EscreveCaixa(ClienteCaixa::Caixas::Celular, novo->celular);
        c->EscreveCaixa(ClienteCaixa::Caixas::CpfCnpj, novo->cpfCnpj);
    }
    return c;
}

void BalcaoFechado()
{
    // A choice made afterwards in a picker still open finds no destination, so EntregaCliente
    // returns false instead of asking for the desk's window again.
    OrigemPesquisa = Origem::Nenhuma;
}

} // namespace RotaCliente

} // namespace orderdesk
