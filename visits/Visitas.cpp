/*
 * Connects the commands sent through Acoes to the visit window. Those that open a visit check the
 * OsTecLe right first, then get the window, show it and act on it; those that continue work
 * already begun use the window only if it is loaded. Every handler holds sessao by reference, so
 * the session must outlive the registrations.
 */
#include "visits/Visitas.h"

#include "platform/Janelas.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Identificacao.h"
#include "nucleo/Sessao.h"
#include "visits/OrdemVisita.h"
#include "visits/EspacoNomes.h"

namespace visits {

void RegistraComandosVisitas(Sessao& sessao)
{
    Acoes::Registra(Acoes::NovaVisitaParaCliente, [&sessao](const Entregas::ClienteParaVisita& cliente) {
        if (!TemDireito(sessao, Direito::OsTecLe))
            return;
        OrdemVisita* janela = Janela<OrdemVisita>(sessao);
        Janelas::Mostra(janela);
        janela->NovaVisitaCliente(cliente);
    });
    Acoes::Registra(Acoes::ProdutoParaVisita, [&sessao](const ProdutoEscolhido& produto) {
        // With no visit window loaded the choice is dropped, as there is no material row to
        // receive it.
        if (OrdemVisita* janela = SeCarregada<OrdemVisita>())
            janela->RecebeProduto(produto);
    });
    // From the pending-work board and the order search.
    Acoes::Registra(Acoes::MostraVisita, [&sessao](const Entregas::VisitaEscolhida& visita) {
        if (!TemDireito(sessao, Direito::OsTecLe))
            return;
        OrdemVisita* janela = Janela<OrdemVisita>(sessao);
        Janelas::Mostra(janela);
        janela->AbreVisita(visita.codManu, visita.nomeCliente);
        janela->activateWindow();
    });
    Acoes::Registra(Acoes::NovaVisita, [&sessao] {
        if (!TemDireito(sessao, Direito::OsTecLe))
            return;
        OrdemVisita* janela = Janela<OrdemVisita>(sessao);
        Janelas::Mostra(janela);
        janela->IncluirVisita();
    });
    RegistraRetomada(QStringLiteral("OrdemVisita"), [&sessao] {
        // A refused save leaves the window in edit mode, where this call saves; in show mode the
        // same call is the delete button.
        if (OrdemVisita* janela = SeCarregada<OrdemVisita>())
            janela->ExcluirSalvar();
    });
}

} // namespace visits
