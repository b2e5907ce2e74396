#include "delivery/ComandosEntrega.h"

#include "delivery/EntregasSaida.h"
#include "delivery/OrdemServicoSaida.h"
#include "delivery/Pendencia.h"
#include "delivery/PesquisaOs.h"
#include "orders/EntregasOrdens.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/Identificacao.h"
#include "shell/OrdensAlteradas.h"
#include "nucleo/Sessao.h"
#include "delivery/EspacoNomes.h"

namespace delivery {

namespace {

// The number of an order as handed over in a text; nullopt when it is none.
std::optional<qint64> Numero(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

void RegistraComandosEntrega(Sessao& sessao)
{
    Acoes::Registra(Acoes::MostraOsSaida, [&sessao](const Entregas::OsEscolhida& os) {
        if (!TemDireito(sessao, Direito::OsSaiLe))
            return;
        OrdemServicoSaida* janela = Janela<OrdemServicoSaida>(sessao);
        const auto n = Numero(os.codOs);
        const auto aut = Numero(os.codOsAut);
        if (n && !os.codCliente.isEmpty())
            janela->MostraOrdemCliente(*n, os.codCliente);
        else if (n && aut)
            janela->MostraOrdem(*n, *aut);
        Janelas::Mostra(janela);
    });
    Acoes::Registra(Acoes::GravaMaoObraSaida, [&sessao](const MaoObraSaida& valor) {
        const auto* m = &valor;
        if (!m)
            return;
        if (OrdemServicoSaida* janela = SeCarregada<OrdemServicoSaida>())
            janela->RecebeMaoObra(*m);
        else
            Mensagem(QStringLiteral("A janela de saída não está aberta; a mão de obra não foi gravada."),
                     Icone::Exclamacao);
    });
    Acoes::Registra(Acoes::HabilitaAlteracaoSaida, [&sessao](const MaoObraSaida& m) {
        if (OrdemServicoSaida* janela = SeCarregada<OrdemServicoSaida>())
            janela->RecebeAlteracaoMaoObra(m);
    });
    Acoes::Registra(Acoes::ValorPagarSaida, [&sessao](const MaoObraSaida& m) {
        if (OrdemServicoSaida* janela = SeCarregada<OrdemServicoSaida>())
            janela->RecebeValorPagar(m);
    });
    Acoes::Registra(Acoes::FechaSaida, [&sessao] {
        if (OrdemServicoSaida* janela = SeCarregada<OrdemServicoSaida>())
            FechaJanela(janela);
    });
    // The pending-work board, shown after the login and by the menu.
    Acoes::Registra(Acoes::MostraPendencia, [&sessao] {
        const bool nova = !Carregada<Pendencia>();
        Pendencia* janela = Janela<Pendencia>(sessao);
        Janelas::Mostra(janela);
        if (nova) {
            // A fixed border without minimise and maximise, below the quick
            // search (or wherever it covers no window of the start).
            Janelas::DefineMolduraFerramenta(janela);
            Janelas::PoeLivre(janela->parentWidget());
        }
    });
    Acoes::Registra(Acoes::FechaPendencia, [] { Descarrega<Pendencia>(); });
    // This program's own saves of orders and visits: the open board counts.
    ReceptorOrdensAlteradas() = [&sessao] {
        if (Pendencia* janela = SeCarregada<Pendencia>()) {
            janela->TimerAparelho_Timer();
            janela->AtualizaListaAberta();
        }
    };
    // The order search: the command that opens it last decides where its
    // picks go (the menu tested the command's right).
    const auto pesquisa = [&sessao](OrigemOs origem) {
        PesquisaOs* janela = Janela<PesquisaOs>(sessao);
        janela->Abre(origem);
        Janelas::Mostra(janela);
        janela->activateWindow();
        janela->FocaBusca();
    };
    Acoes::Registra(Acoes::AbrePesquisaOsEntrada, [pesquisa] { pesquisa(OrigemOs::Entrada); });
    Acoes::Registra(Acoes::AbrePesquisaOsSaida, [pesquisa] { pesquisa(OrigemOs::Saida); });
    Acoes::Registra(Acoes::AbrePesquisaOsTecnico, [pesquisa] { pesquisa(OrigemOs::Tecnico); });
    Acoes::Registra(Acoes::AbrePesquisaOsVisita, [pesquisa] { pesquisa(OrigemOs::Visita); });
    RegistraRetomada(QStringLiteral("OrdemSaida"), [&sessao] {
        if (OrdemServicoSaida* janela = SeCarregada<OrdemServicoSaida>())
            janela->EntregarSalvar();
    });
}

} // namespace delivery
