#include "accounts/ComandosConta.h"

#include "accounts/ContaReceber.h"
#include "platform/Janelas.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "nucleo/Sessao.h"
#include "accounts/EspacoNomes.h"

namespace accounts {

void RegistraComandosConta()
{
    Acoes::Registra(Acoes::AbreContaReceber, [] {
        if (!TemDireito(sessao_, Direito::ContaLe))
            return;
        Janelas::Mostra(Janela<ContaReceber>());
    });
}

} // namespace accounts
