#include "registers/Cadastros.h"

#include "platform/Janelas.h"
#include "registers/Cliente.h"
#include "registers/Fornecedor.h"
#include "registers/PesquisaCliente.h"
#include "registers/PesquisaClienteDados.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Identificacao.h"
#include "nucleo/Sessao.h"
#include "registers/EspacoNomes.h"

namespace registers {

void RegistraComandosCadastros()
{
    Acoes::Registra(Acoes::NovoCliente, [] {
        if (!TemDireito(sessao_, Direito::ClienteAl))
            return;
        Cliente* janela = Janela<Cliente>();
        Janelas::Mostra(janela);
        janela->Botao_Click(Cliente::Botoes::IncluiCancela);
    });
    Acoes::Registra(Acoes::AbrePesquisaCliente, [] {
        if (!TemDireito(sessao_, Direito::ClienteLe))
            return;
        PesquisaCliente::Abre({DestinoCliente::Cadastro, -1, std::nullopt});
    });
    Acoes::Registra(Acoes::NovaOsPesquisaCliente, [] {
        if (!TemDireito(sessao_, Direito::OsEntAl))
            return;
        PesquisaCliente::Abre({DestinoCliente::OrdemServico, PesquisaClienteDados::Tel, std::nullopt});
    });
    Acoes::Registra(Acoes::NovoFornecedor, [] {
        if (!TemDireito(sessao_, Direito::FornecedorAl))
            return;
        Fornecedor* janela = Janela<Fornecedor>();
        Janelas::Mostra(janela);
        janela->Botao_Click(Fornecedor::Botoes::IncluiCancela);
    });

    // Re-identification presses ExcluiSalva again, only on a window still open:
    // a new window would read its idle caption and delete its first record.
    RegistraRetomada(QStringLiteral("Cliente"), [] {
        if (Cliente* janela = SeCarregada<Cliente>())
            janela->Botao_Click(Cliente::Botoes::ExcluiSalva);
    });
    RegistraRetomada(QStringLiteral("Fornecedor"), [] {
        if (Fornecedor* janela = SeCarregada<Fornecedor>())
            janela->Botao_Click(Fornecedor::Botoes::ExcluiSalva);
    });
}

} // namespace registers
