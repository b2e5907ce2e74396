/*
 * Connects the application's command registry and the re-identification words to the complete
 * order card. Opening commands go through MostraCartao, which brings the card up and focuses it
 * before an order or a customer is handed over. A part for the list and the resumed save or delete
 * act only on a card that SeCarregada returns, and otherwise do nothing. The registered lambdas
 * hold the session by reference, so it must outlive them.
 */
#include "ordercard/ComandosCartao.h"

#include "ordercard/CadCompleto.h"
#include "platform/Janelas.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Identificacao.h"
#include "nucleo/Sessao.h"

#include <QTabWidget>
#include "ordercard/EspacoNomes.h"

namespace ordercard {

namespace {

// Gives nullopt for empty or non-numeric text, so a missing key is not mistaken for key 0: " 12 "
// gives 12, "12a" gives nothing.
std::optional<qint64> Numero(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

CadCompleto* MostraCartao(Sessao& sessao)
{
    CadCompleto* cartao = Janela<CadCompleto>(sessao);
    Janelas::Mostra(cartao);
    cartao->setFocus();
    return cartao;
}

void AbreOrdem(Sessao& sessao, const QString& codOs, const QString& codOsAut, int pagina)
{
    CadCompleto* cartao = MostraCartao(sessao);
    // Both values must read as numbers before an order is loaded. With number "15" and an empty
    // key, only the page changes, and a page outside the tabs is ignored.
    const auto n = Numero(codOs);
    const auto aut = Numero(codOsAut);
    if (n && aut)
        cartao->MostraOrdem(*n, *aut, pagina);
    else if (pagina >= 0 && pagina < cartao->TabDados->count())
        cartao->TabDados->setCurrentIndex(pagina);
}

void RecebeCliente(Sessao& sessao, const Entregas::ClienteEscolhido& e, bool sempre)
{
    using NovaOs = Entregas::ClienteEscolhido::NovaOs;
    CadCompleto* cartao = MostraCartao(sessao);
    // IncluirOrdem has to run before RecebeCliente, so that the customer lands on the new order.
    // Under SeNenhumaEmCurso, a nonzero OsNova keeps the entry in progress.
    if (sempre || e.novaOs == NovaOs::Sempre || (e.novaOs == NovaOs::SeNenhumaEmCurso && cartao->OsNova == 0))
        cartao->IncluirOrdem();
    cartao->RecebeCliente(e.codigo, e.nome);
    cartao->TabDados->setCurrentIndex(0);
}

} // namespace

void RegistraComandosCartao(Sessao& sessao)
{
    Acoes::Registra(Acoes::MostraOsCompleta,
                    [&sessao](const Entregas::OsEscolhida& os) { AbreOrdem(sessao, os.codOs, os.codOsAut, os.pagina); });
    Acoes::Registra(Acoes::MostraOsCompletaImagem,
                    [&sessao](const Entregas::OsEscolhida& os) { AbreOrdem(sessao, os.codOs, os.codOsAut, 2); });
    Acoes::Registra(Acoes::NovaOsCompletaParaCliente,
                    [&sessao](const Entregas::ClienteEscolhido& e) { RecebeCliente(sessao, e, true); });
    Acoes::Registra(Acoes::ClienteParaOsCompleta,
                    [&sessao](const Entregas::ClienteEscolhido& e) { RecebeCliente(sessao, e, false); });
    Acoes::Registra(Acoes::ProdutoParaOsCompleta, [&sessao](const ProdutoEscolhido& p) {
        if (CadCompleto* cartao = SeCarregada<CadCompleto>())
            cartao->AdicionaPecaLista(p);
    });
    Acoes::Registra(Acoes::NovaOsCompleta, [&sessao] {
        // The right is tested before MostraCartao, so a refused user does not get the card opened.
        if (!TemDireito(sessao, Direito::OsEntAl))
            return;
        MostraCartao(sessao)->IncluirOrdem();
    });
    RegistraRetomada(TextosCartao::PalavraSalvar, [&sessao] {
        if (CadCompleto* cartao = SeCarregada<CadCompleto>())
            cartao->SalvarOrdem();
    });
    RegistraRetomada(TextosCartao::PalavraExcluir, [&sessao] {
        if (CadCompleto* cartao = SeCarregada<CadCompleto>())
            cartao->Excluir();
    });
}

} // namespace ordercard
