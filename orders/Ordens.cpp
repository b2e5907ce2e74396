/*
 * Registers action and resumption handlers that drive the service-order intake window from
 * elsewhere in the program. The handlers run later and those that open the window hold the session
 * by reference, so the Sessao passed in must outlive the registrations. Commands fetch the window,
 * show it and then call one method on it; resumptions act only on a window that is already loaded.
 */
#include "orders/Ordens.h"

#include "orders/OrdemServicoEntrada.h"
#include "orders/TotaisOs.h"
#include "platform/Janelas.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Identificacao.h"
#include "nucleo/Sessao.h"
#include "orders/EspacoNomes.h"

namespace orders {

void RegistraTotaisOsDasPecas()
{
    Acoes::Registra(Acoes::TotaisOsDasPecas, [](const Entregas::PecasOsAlteradas& p) {
        // The totals are written in the sender's transaction, so they stand or fall with its part
        // changes; without one, the handler throws before writing.
        if (!p.transacao)
            throw ErroBanco(QStringLiteral("Houve um erro nada foi executado,tente outra vez."));
        GravaTotaisOs(*p.transacao, p.codOsAut);
    });
}

void RegistraComandosOrdens(Sessao& sessao)
{
    RegistraTotaisOsDasPecas();
    Acoes::Registra(Acoes::NovaOsEntrada, [&sessao] {
        if (!TemDireito(sessao, Direito::OsEntAl))
            return;
        OrdemServicoEntrada* janela = Janela<OrdemServicoEntrada>(sessao);
        Janelas::Mostra(janela);
        janela->IncluirCancelar();
    });
    Acoes::Registra(Acoes::NovaOsEntradaParaCliente, [&sessao](const Entregas::ClienteParaOs& valor) {
        const auto* cliente = &valor;
        if (!cliente)
            return;
        OrdemServicoEntrada* janela = Janela<OrdemServicoEntrada>(sessao);
        Janelas::Mostra(janela);
        janela->CopiaCliente(*cliente);
    });
    Acoes::Registra(Acoes::ClienteParaOsEntrada, [&sessao](const Entregas::ClienteEscolhido& valor) {
        const auto* escolhido = &valor;
        if (!escolhido)
            return;
        OrdemServicoEntrada* janela = Janela<OrdemServicoEntrada>(sessao);
        if (!janela->isVisible())
            Janelas::Mostra(janela);
        janela->RecebeCliente(*escolhido);
    });

    RegistraRetomada(QStringLiteral("OrdemEntrada"), [&sessao] {
        // SeCarregada gives null once the window is closed, and the resumption then does nothing
        // instead of opening an empty intake.
        if (OrdemServicoEntrada* janela = SeCarregada<OrdemServicoEntrada>())
            janela->ExcluirSalvar();
    });
    RegistraRetomada(QStringLiteral("EntradaVisita"), [&sessao] {
        if (OrdemServicoEntrada* janela = SeCarregada<OrdemServicoEntrada>())
            janela->Visita();
    });
}

} // namespace orders
