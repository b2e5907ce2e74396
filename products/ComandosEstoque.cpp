/*
 * Registers the named commands that open the stock and product windows, so that menus and other
 * windows can call them without knowing the window classes. Some test a right first and then open;
 * the product picker commands differ in the destination and search key they hand over. The
 * handlers hold the session by reference, so it must outlive the registrations.
 */
#include "products/ComandosEstoque.h"

#include "platform/Janelas.h"
#include "products/AlteraPreco.h"
#include "shell/Acoes.h"
#include "products/Estoque.h"
#include "products/PedidoMaterial.h"
#include "products/PesquisaProduto.h"
#include "products/PesquisaProdutoDados.h"
#include "shell/Avisos.h"
#include "nucleo/Sessao.h"
#include "products/EspacoNomes.h"

namespace products {

namespace {

// The right is tested before Janela<T> is asked for, so a refused user gets no window.
template <class T>
void Abre(Sessao& sessao, Direito direito)
{
    if (!TemDireito(sessao, direito))
        return;
    Janelas::Mostra(Janela<T>(sessao));
}

// The key stays -1 for commands that do not name one; the two service-order commands pass
// Descricao.
void AbrePesquisa(Sessao& sessao, DestinoProduto destino, int chave = -1)
{
    PesquisaProduto* p = PesquisaProduto::Abre(sessao, {destino, chave, std::nullopt, std::nullopt});
    p->setFocus();
}

} // namespace

void RegistraComandosEstoque(Sessao& sessao)
{
    Acoes::Registra(Acoes::AbrePesquisaProduto, [&sessao] {
        if (!TemDireito(sessao, Direito::ProdutoLe))
            return;
        AbrePesquisa(sessao, DestinoProduto::Cadastro);
    });
    Acoes::Registra(Acoes::AbrePedidoMaterial, [&sessao] { Abre<PedidoMaterial>(sessao, Direito::PedidoLe); });
    Acoes::Registra(Acoes::AbreEstoque, [&sessao] { Abre<Estoque>(sessao, Direito::ProdutoLe); });
    Acoes::Registra(Acoes::AbreAlteraPreco, [&sessao] { Abre<AlteraPreco>(sessao, Direito::ProdutoLe); });

    // From here on no right is tested before the picker opens.
    Acoes::Registra(Acoes::AbrePesquisaProdutoKit, [&sessao] { AbrePesquisa(sessao, DestinoProduto::Kit); });
    Acoes::Registra(Acoes::AbrePesquisaProdutoOs,
                    [&sessao] { AbrePesquisa(sessao, DestinoProduto::OsTecnico, PesquisaProdutoDados::Descricao); });
    Acoes::Registra(Acoes::AbrePesquisaProdutoCompleta,
                    [&sessao] { AbrePesquisa(sessao, DestinoProduto::OsCompleta, PesquisaProdutoDados::Descricao); });
    // This handler takes a QString, so it must be sent with one; the text goes to the picker as
    // its last opening value.
    Acoes::Registra(Acoes::AbrePesquisaProdutoVisita, [&sessao](const QString& texto) {
        PesquisaProduto* p = PesquisaProduto::Abre(sessao, {DestinoProduto::Visita, PesquisaProdutoDados::Descricao,
                                                    std::nullopt, texto});
        p->setFocus();
    });
}

} // namespace products
