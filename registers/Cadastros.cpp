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

void RegistraComandosCadastros(Sessao& sessao)
{
    Acoes::Registra(Acoes::NovoCliente, [&sessao] {
        if (!TemDireito(sessao, Direito::ClienteAl))
            return;
        Cliente* janela = Janela<Cliente>(sessao);
        Janelas::Mostra(janela);
        // Asked again while an entry is under way, "&Incluir" reads "&Cancelar".
        if (janela->Editando())
            janela->Cancelar();
        else
            janela->Incluir();
    });
    Acoes::Registra(Acoes::AbrePesquisaCliente, [&sessao] {
        if (!TemDireito(sessao, Direito::ClienteLe))
            return;
        PesquisaCliente::Abre(sessao, {DestinoCliente::Cadastro, -1, std::nullopt});
    });
    Acoes::Registra(Acoes::NovaOsPesquisaCliente, [&sessao] {
        if (!TemDireito(sessao, Direito::OsEntAl))
            return;
        PesquisaCliente::Abre(sessao, {DestinoCliente::OrdemServico, PesquisaClienteDados::Tel, std::nullopt});
    });
    Acoes::Registra(Acoes::NovoFornecedor, [&sessao] {
        if (!TemDireito(sessao, Direito::FornecedorAl))
            return;
        Fornecedor* janela = Janela<Fornecedor>(sessao);
        Janelas::Mostra(janela);
        // Asked again while an entry is under way, "&Incluir" reads "&Cancelar".
        if (janela->Editando())
            janela->Cancelar();
        else
            janela->Incluir();
    });

    // Re-identification resumes the save or delete, only on a window still
    // open: a new window would delete its first record.
    RegistraRetomada(QStringLiteral("Cliente"), [] {
        if (Cliente* janela = SeCarregada<Cliente>())
            janela->Retoma();
    });
    RegistraRetomada(QStringLiteral("Fornecedor"), [] {
        if (Fornecedor* janela = SeCarregada<Fornecedor>())
            janela->Retoma();
    });
}

} // namespace registers
