/*
 * Decides which window an order or visit picked from a list goes to, and hands it over. The two
 * deciding functions take the origin and the company switch as plain arguments and touch neither
 * session nor window. AbreCompleta reads that switch from the session, and Envia carries out the
 * resulting route, either by a message through Acoes or by opening the entry window itself. A
 * default RotaOs has no receiver, and Envia answers false for it.
 */
#include "delivery/RotaOs.h"

#include "orders/OrdemServicoEntrada.h"
#include "platform/Janelas.h"
#include "nucleo/Valores.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "nucleo/Sessao.h"
#include "delivery/EspacoNomes.h"

namespace delivery {

namespace Rotas {

namespace {
constexpr int PaginaImagem = 2; // the card's "Imagem aparelho"
constexpr int PaginaDados = 0;  // the card's "Dados aparelho"
} // namespace

RotaOs DaLinhaPendencia(OrigemOs origem, bool abreCompleta, const QString& tipo)
{
    switch (origem) {
    case OrigemOs::Saida:
        return abreCompleta ? RotaOs{ReceptorOs::Completa, PaginaImagem} : RotaOs{ReceptorOs::Saida};
    case OrigemOs::Tecnico:
        // A "Visita" row goes to the visit window whatever the switch says; the switch matters on
        // this side for "Retirar" alone.
        if (tipo == QLatin1String("Visita"))
            return {ReceptorOs::Visita};
        if (tipo == QLatin1String("Retirar"))
            return abreCompleta ? RotaOs{ReceptorOs::Completa, PaginaImagem} : RotaOs{ReceptorOs::Entrada};
        return {ReceptorOs::Tecnico};
    // A board row comes from Saida or Tecnico, so the other origins get the empty route.
    default:
        return {};
    }
}

RotaOs DaPesquisa(OrigemOs origem, bool abreCompleta)
{
    switch (origem) {
    case OrigemOs::Saida:
        return abreCompleta ? RotaOs{ReceptorOs::Completa, PaginaImagem} : RotaOs{ReceptorOs::Saida};
    case OrigemOs::Entrada:
        return abreCompleta ? RotaOs{ReceptorOs::Completa, PaginaDados} : RotaOs{ReceptorOs::Entrada};
    case OrigemOs::Tecnico:
        return {ReceptorOs::Tecnico};
    case OrigemOs::Visita:
        return {ReceptorOs::Visita};
    case OrigemOs::Nenhuma:
        break;
    }
    return {};
}

bool AbreCompleta(const Sessao& sessao)
{
    return sessao.empresa.OSAbreCompleta;
}

bool Envia(Sessao& sessao, const RotaOs& rota, qint64 numero, qint64 codOsAut, const QString& nome)
{
    const QString os = QString::number(numero), aut = QString::number(codOsAut);
    switch (rota.receptor) {
    case ReceptorOs::Saida:
        return Acoes::Envia(Acoes::MostraOsSaida, Entregas::OsEscolhida{os, aut, {}, 0});
    case ReceptorOs::Completa:
        return Acoes::Envia(Acoes::MostraOsCompleta, Entregas::OsEscolhida{os, aut, {}, rota.pagina});
    case ReceptorOs::Tecnico:
        return Acoes::Envia(Acoes::MostraOsTecnico, Entregas::OsParaTecnico{numero, codOsAut});
    case ReceptorOs::Visita:
        return Acoes::Envia(Acoes::MostraVisita, Entregas::VisitaEscolhida{numero, nome});
    case ReceptorOs::Entrada: {
        // The right is tested before the window is asked for, so a refusal returns false with
        // nothing opened or changed.
        if (!TemDireito(sessao, Direito::OsEntLe))
            return false;
        auto* janela = Janela<OrdemServicoEntrada>(sessao);
        janela->MostraOrdem(numero, codOsAut);
        Janelas::Mostra(janela);
        janela->activateWindow();
        return true;
    }
    case ReceptorOs::Nenhum:
        break;
    }
    return false;
}

} // namespace Rotas

} // namespace delivery
