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

void RegistraComandosPessoas()
{
    Acoes::Registra(Acoes::AbreFuncionario, [] {
        if (!TemDireito(sessao_, Direito::FuncionarioLe))
            return;
        Janelas::Mostra(Janela<Funcionario>());
    });
    Acoes::Registra(Acoes::AbreAgenda, [] { Janelas::Mostra(Janela<Agenda>()); });
    Acoes::Registra(Acoes::AbrePesquisaFornecedor, [] {
        if (!TemDireito(sessao_, Direito::FornecedorLe))
            return;
        Janelas::Mostra(Janela<PesquisaFornecedor>());
    });
    Acoes::Registra(Acoes::AbrePesquisaContato, [] { Janelas::Mostra(Janela<PesquisaContato>()); });

    // Re-identification presses ExcluiSalva again, only on a window still open.
    RegistraRetomada(QStringLiteral("Funcionario"), [] {
        if (Funcionario* janela = SeCarregada<Funcionario>())
            janela->Botao_Click(Funcionario::Botoes::ExcluiSalva);
    });
}

} // namespace registers
