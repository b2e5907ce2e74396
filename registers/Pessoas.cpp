/*
 * Ties four commands to windows that are loaded and shown on demand, and one resumption to the
 * employee register. The command lambdas hold sessao by reference, so it must outlive their
 * registration.
 */
#include "registers/Pessoas.h"

#include "platform/Janelas.h"
#include "registers/Agenda.h"
#include "registers/Funcionario.h"
#include "registers/PesquisaLista.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Identificacao.h"
#include "nucleo/Sessao.h"
#include "registers/EspacoNomes.h"

namespace registers {

void RegistraComandosPessoas(Sessao& sessao)
{
    Acoes::Registra(Acoes::AbreFuncionario, [&sessao] {
        // Checked before Janela is called, so without the right the window is not even loaded.
        if (!TemDireito(sessao, Direito::FuncionarioLe))
            return;
        Janelas::Mostra(Janela<Funcionario>(sessao));
    });
    Acoes::Registra(Acoes::AbreAgenda, [&sessao] { Janelas::Mostra(Janela<Agenda>(sessao)); });
    Acoes::Registra(Acoes::AbrePesquisaFornecedor, [&sessao] {
        if (!TemDireito(sessao, Direito::FornecedorLe))
            return;
        Janelas::Mostra(Janela<PesquisaFornecedor>(sessao));
    });
    Acoes::Registra(Acoes::AbrePesquisaContato, [&sessao] { Janelas::Mostra(Janela<PesquisaContato>(sessao)); });

    // Re-identification resumes the save or delete, only on a window still open.
    RegistraRetomada(QStringLiteral("Funcionario"), [] {
        if (Funcionario* janela = SeCarregada<Funcionario>())
            janela->Retoma();
    });
}

} // namespace registers
