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

std::optional<qint64> Numero(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

CadCompleto* MostraCartao()
{
    CadCompleto* cartao = Janela<CadCompleto>();
    Janelas::Mostra(cartao);
    cartao->setFocus();
    return cartao;
}

void AbreOrdem(const QString& codOs, const QString& codOsAut, int pagina)
{
    CadCompleto* cartao = MostraCartao();
    const auto n = Numero(codOs);
    const auto aut = Numero(codOsAut);
    if (n && aut)
        cartao->MostraOrdem(*n, *aut, pagina);
    else if (pagina >= 0 && pagina < cartao->TabDados->count())
        cartao->TabDados->setCurrentIndex(pagina);
}

void RecebeCliente(const Entregas::ClienteEscolhido& e, bool sempre)
{
    using NovaOs = Entregas::ClienteEscolhido::NovaOs;
    CadCompleto* cartao = MostraCartao();
    if (sempre || e.novaOs == NovaOs::Sempre || (e.novaOs == NovaOs::SeNenhumaEmCurso && cartao->OsNova == 0))
        cartao->Botao_Click(CadCompleto::Botoes::IncluirOrdem);
    cartao->RecebeCliente(e.codigo, e.nome);
    cartao->TabDados->setCurrentIndex(0);
}

} // namespace

void RegistraComandosCartao()
{
    Acoes::Registra(Acoes::MostraOsCompleta,
                    [](const Entregas::OsEscolhida& os) { AbreOrdem(os.codOs, os.codOsAut, os.pagina); });
    Acoes::Registra(Acoes::MostraOsCompletaImagem,
                    [](const Entregas::OsEscolhida& os) { AbreOrdem(os.codOs, os.codOsAut, 2); });
    Acoes::Registra(Acoes::NovaOsCompletaParaCliente,
                    [](const Entregas::ClienteEscolhido& e) { RecebeCliente(e, true); });
    Acoes::Registra(Acoes::ClienteParaOsCompleta,
                    [](const Entregas::ClienteEscolhido& e) { RecebeCliente(e, false); });
    Acoes::Registra(Acoes::ProdutoParaOsCompleta, [](const ProdutoEscolhido& p) {
        if (CadCompleto* cartao = SeCarregada<CadCompleto>())
            cartao->AdicionaPecaLista(p);
    });
    Acoes::Registra(Acoes::NovaOsCompleta, [] {
        if (!TemDireito(sessao_, Direito::OsEntAl))
            return;
        MostraCartao()->Botao_Click(CadCompleto::Botoes::IncluirOrdem);
    });
    RegistraRetomada(TextosCartao::PalavraSalvar, [] {
        if (CadCompleto* cartao = SeCarregada<CadCompleto>())
            cartao->Botao_Click(CadCompleto::Botoes::SalvarOrdem);
    });
    RegistraRetomada(TextosCartao::PalavraExcluir, [] {
        if (CadCompleto* cartao = SeCarregada<CadCompleto>())
            cartao->Botao_Click(CadCompleto::Botoes::Excluir);
    });
}

} // namespace ordercard
