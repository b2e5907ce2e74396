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

OpcoesRegCheque& OpcoesGuardadas()
{
    static OpcoesRegCheque opcoes;
    return opcoes;
}

RegCheque* MostraRegistro()
{
    RegCheque* janela = JanelaRegCheque();
    Janelas::Mostra(janela);
    janela->activateWindow();
    janela->setFocus();
    return janela;
}

} // namespace

RegCheque* JanelaRegCheque()
{
    RegCheque* janela = Janela<RegCheque>();
    janela->DefineOpcoes(OpcoesGuardadas());
    return janela;
}

void RegistraComandosCheque(const OpcoesRegCheque& opcoes)
{
    OpcoesGuardadas() = opcoes;
    Acoes::Registra(Acoes::NovoCheque, [] {
        if (!TemDireito(sessao_, Direito::chequeAl))
            return;
        MostraRegistro()->Botao_Click(RegCheque::Botoes::Incluir);
    });
    Acoes::Registra(Acoes::AbrePesquisaCheque, [] {
        if (!TemDireito(sessao_, Direito::chequeLe))
            return;
        Janelas::Mostra(Janela<PesquisaCheque>());
    });
    Acoes::Registra(Acoes::ClienteParaCheque, [](const Entregas::ClienteEscolhido& c) {
        MostraRegistro()->MostraClienteCheque(c.codigo, c.nome);
    });
    Acoes::Registra(Acoes::ChequeDoCaixa, [](const Entregas::ChequeDoCaixa& c) {
        MostraRegistro()->RecebeChequeDoCaixa(c);
    });
    RegistraRetomada(QStringLiteral("Cheque"), [] {
        if (RegCheque* janela = SeCarregada<RegCheque>())
            janela->Botao_Click(RegCheque::Botoes::Salvar);
    });
}

} // namespace accounts
