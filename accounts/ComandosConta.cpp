/*
 * Opens the accounts window for a user with the right ContaLe; the handler keeps a reference to
 * the session, which must outlive it.
 */
#include "accounts/ComandosConta.h"

#include "accounts/ContaReceber.h"
#include "platform/Janelas.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "nucleo/Sessao.h"
#include "accounts/EspacoNomes.h"

namespace accounts {

void RegistraComandosConta(Sessao& sessao)
{
    Acoes::Registra(Acoes::AbreContaReceber, [&sessao] {
        if (!TemDireito(sessao, Direito::ContaLe))
            return;
        Janelas::Mostra(Janela<ContaReceber>(sessao));
    });
}

} // namespace accounts
