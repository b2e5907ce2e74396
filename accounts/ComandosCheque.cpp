/*
 * Ties the shell's cheque actions to the cheque windows. The handlers keep a reference to the
 * session, so it must outlive them. Actions that need the register go through MostraRegistro,
 * which gets the window with the stored options, brings it to the front and only then hands over
 * the data.
 */
#include "accounts/ComandosCheque.h"

#include "accounts/PesquisaCheque.h"
#include "platform/Janelas.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Identificacao.h"
#include "nucleo/Sessao.h"
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace {

// The static keeps the options from registration for each later opening of the register; until
// then they hold their defaults.
OpcoesRegCheque& OpcoesGuardadas()
{
    static OpcoesRegCheque opcoes;
    return opcoes;
}

RegCheque* MostraRegistro(Sessao& sessao)
{
    RegCheque* janela = JanelaRegCheque(sessao);
    Janelas::Mostra(janela);
    janela->activateWindow();
    janela->setFocus();
    return janela;
}

} // namespace

RegCheque* JanelaRegCheque(Sessao& sessao)
{
    RegCheque* janela = Janela<RegCheque>(sessao);
    janela->DefineOpcoes(OpcoesGuardadas());
    return janela;
}

void RegistraComandosCheque(Sessao& sessao, const OpcoesRegCheque& opcoes)
{
    OpcoesGuardadas() = opcoes;
    Acoes::Registra(Acoes::NovoCheque, [&sessao] {
        if (!TemDireito(sessao, Direito::chequeAl))
            return;
        MostraRegistro(sessao)->Incluir();
    });
    Acoes::Registra(Acoes::AbrePesquisaCheque, [&sessao] {
        if (!TemDireito(sessao, Direito::chequeLe))
            return;
        Janelas::Mostra(Janela<PesquisaCheque>(sessao));
    });
    Acoes::Registra(Acoes::ClienteParaCheque, [&sessao](const Entregas::ClienteEscolhido& c) {
        MostraRegistro(sessao)->MostraClienteCheque(c.codigo, c.nome);
    });
    Acoes::Registra(Acoes::ChequeDoCaixa, [&sessao](const Entregas::ChequeDoCaixa& c) {
        MostraRegistro(sessao)->RecebeChequeDoCaixa(c);
    });
    RegistraRetomada(QStringLiteral("Cheque"), [&sessao] {
        // With no register loaded the pointer is null and nothing is saved.
        if (RegCheque* janela = SeCarregada<RegCheque>())
            janela->Salvar();
    });
}

} // namespace accounts
