#include "visits/Visitas.h"

#include "platform/Janelas.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Identificacao.h"
#include "nucleo/Sessao.h"
#include "visits/OrdemVisita.h"
#include "visits/EspacoNomes.h"

namespace visits {

void RegistraComandosVisitas()
{
    Acoes::Registra(Acoes::NovaVisitaParaCliente, [](const Entregas::ClienteParaVisita& cliente) {
        if (!TemDireito(sessao_, Direito::OsTecLe))
            return;
        OrdemVisita* janela = Janela<OrdemVisita>();
        Janelas::Mostra(janela);
        janela->NovaVisitaCliente(cliente);
    });
    Acoes::Registra(Acoes::ProdutoParaVisita, [](const ProdutoEscolhido& produto) {
        if (OrdemVisita* janela = SeCarregada<OrdemVisita>())
            janela->RecebeProduto(produto);
    });
    // From the pending-work board and the order search.
    Acoes::Registra(Acoes::MostraVisita, [](const Entregas::VisitaEscolhida& visita) {
        if (!TemDireito(sessao_, Direito::OsTecLe))
            return;
        OrdemVisita* janela = Janela<OrdemVisita>();
        Janelas::Mostra(janela);
        janela->AbreVisita(visita.codManu, visita.nomeCliente);
        janela->activateWindow();
    });
    Acoes::Registra(Acoes::NovaVisita, [] {
        if (!TemDireito(sessao_, Direito::OsTecLe))
            return;
        OrdemVisita* janela = Janela<OrdemVisita>();
        Janelas::Mostra(janela);
        janela->Botao_Click(OrdemVisita::Botoes::IncluirVisita);
    });
    RegistraRetomada(QStringLiteral("OrdemVisita"), [] {
        if (OrdemVisita* janela = SeCarregada<OrdemVisita>())
            janela->Botao_Click(OrdemVisita::Botoes::Excluir);
    });
}

} // namespace visits
