/*
 * Passes one Sessao to the registering function of each subsystem in turn, so that the program's
 * start needs a single call and no knowledge of the separate windows.
 */
#include "apps/ComandosNorvat.h"

#include "accounts/ComandosCheque.h"
#include "accounts/ComandosConta.h"
#include "admin/BackupDados.h"
#include "admin/ConfiguraSistema.h"
#include "busca/BuscaRapida.h"
#include "checkout/JanelaMovimento.h"
#include "checkout/RegistraValorSaida.h"
#include "delivery/ComandosEntrega.h"
#include "orders/ComandosBancada.h"
#include "ordercard/ComandosCartao.h"
#include "orders/Ordens.h"
#include "products/ComandosEstoque.h"
#include "products/Produtos.h"
#include "registers/Cadastros.h"
#include "registers/Pessoas.h"
#include "shell/Inicio.h"
#include "visits/Visitas.h"
#include "apps/EspacoNomes.h"

namespace apps {

// A subsystem needs both its include above and its call here; if the call is forgotten the code
// still builds, and its commands are simply not registered. Nothing is caught, so an exception in
// one call leaves the later ones undone.
void RegistraComandosNorvat(Sessao& sessao)
{
    RegistraComandosInicio(sessao);
    RegistraComandosBuscaRapida(sessao);
    RegistraComandosCadastros(sessao);
    RegistraComandosPessoas(sessao);
    RegistraComandosProdutos(sessao);
    RegistraComandosEstoque(sessao);
    RegistraComandosOrdens(sessao);
    RegistraComandosBancada(sessao);
    RegistraComandosAdministracao(sessao);
    RegistraComandosCopias(sessao);
    RegistraComandosEntrega(sessao);
    RegistraComandosVisitas(sessao);
    RegistraComandosCaixa(sessao);
    RegistraComandosMovimento(sessao);
    RegistraComandosCartao(sessao);
    RegistraComandosConta(sessao);
    RegistraComandosCheque(sessao);
}

} // namespace apps
