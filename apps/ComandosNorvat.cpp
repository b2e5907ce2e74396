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

void RegistraComandosNorvat()
{
    RegistraComandosInicio(sessao_);
    RegistraComandosBuscaRapida();
    RegistraComandosCadastros();
    RegistraComandosPessoas();
    RegistraComandosProdutos();
    RegistraComandosEstoque();
    RegistraComandosOrdens();
    RegistraComandosBancada();
    RegistraComandosAdministracao();
    RegistraComandosCopias();
    RegistraComandosEntrega();
    RegistraComandosVisitas();
    RegistraComandosCaixa();
    RegistraComandosMovimento();
    RegistraComandosCartao();
    RegistraComandosConta();
    RegistraComandosCheque();
}

} // namespace apps
