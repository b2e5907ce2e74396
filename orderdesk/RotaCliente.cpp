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

bool EntregaCliente(Origem origem, const QString& codigo)
{
    switch (origem) {
    case Origem::Caixa:
        if (!Caixa().adicionaCliente)
            return false;
        Caixa().adicionaCliente(codigo);
        return true;
    case Origem::Balcao:
        Janela<OrcamentoPedido>()->AdicionaCliente(codigo);
        return true;
    case Origem::Nenhuma:
        break;
    }
    return false;
}

bool EntregaPedido(Origem origem, const QString& codPedido, const QString& numeroPedido)
{
    switch (origem) {
    case Origem::Caixa:
        if (!Caixa().abrePedido)
            return false;
        Caixa().abrePedido(codPedido, numeroPedido);
        return true;
    case Origem::Balcao:
        Janela<OrcamentoPedido>()->AbrePedidoOrcamento(codPedido, numeroPedido);
        return true;
    case Origem::Nenhuma:
        break;
    }
    return false;
}

PesquisaCliente* AbrePesquisaCliente(Origem origem)
{
    OrigemPesquisa = origem;
    PedidoPesquisaCliente p;
    p.destino = DestinoCliente::Programa;
    p.entrega = [](const QString& codigo, const QString&) { EntregaCliente(OrigemPesquisa, codigo); };
    p.novoCliente = [](const TextosNovoCliente& textos) { AbreCadastro(OrigemPesquisa, &textos); };
    return PesquisaCliente::Abre(p);
}

PesquisaCliente* AbrePesquisaClienteCheque()
{
    OrigemPesquisa = Origem::Nenhuma;
    PedidoPesquisaCliente p;
    p.destino = DestinoCliente::Cheque;
    return PesquisaCliente::Abre(p);
}

ClienteCaixa* AbreCadastro(Origem origem, const TextosNovoCliente* novo)
{
    ClienteCaixa* c = Janela<ClienteCaixa>();
    c->DefineOrigem(origem);
    Janelas::Mostra(c);
    if (novo) {
        c->Botao_Click(ClienteCaixa::Botoes::IncluirCancelar);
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
    OrigemPesquisa = Origem::Nenhuma;
}

} // namespace RotaCliente

} // namespace orderdesk
