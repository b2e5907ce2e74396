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

template <class T>
void Abre(short direito)
{
    if (!TemDireito(direito))
        return;
    Janelas::Mostra(Janela<T>());
}

void AbrePesquisa(DestinoProduto destino, int chave = -1)
{
    PesquisaProduto* p = PesquisaProduto::Abre({destino, chave, std::nullopt, std::nullopt});
    p->setFocus();
}

} // namespace

void RegistraComandosEstoque()
{
    Acoes::Registra(Acoes::AbrePesquisaProduto, [] {
        if (!TemDireito(sessao_, Direito::ProdutoLe))
            return;
        AbrePesquisa(DestinoProduto::Cadastro);
    });
    Acoes::Registra(Acoes::AbrePedidoMaterial, [] { Abre<PedidoMaterial>(sessao_.Permite(Direito::PedidoLe)); });
    Acoes::Registra(Acoes::AbreEstoque, [] { Abre<Estoque>(sessao_.Permite(Direito::ProdutoLe)); });
    Acoes::Registra(Acoes::AbreAlteraPreco, [] { Abre<AlteraPreco>(sessao_.Permite(Direito::ProdutoLe)); });

    Acoes::Registra(Acoes::AbrePesquisaProdutoKit, [] { AbrePesquisa(DestinoProduto::Kit); });
    Acoes::Registra(Acoes::AbrePesquisaProdutoOs,
                    [] { AbrePesquisa(DestinoProduto::OsTecnico, PesquisaProdutoDados::Descricao); });
    Acoes::Registra(Acoes::AbrePesquisaProdutoCompleta,
                    [] { AbrePesquisa(DestinoProduto::OsCompleta, PesquisaProdutoDados::Descricao); });
    Acoes::Registra(Acoes::AbrePesquisaProdutoVisita, [](const QString& texto) {
        PesquisaProduto* p = PesquisaProduto::Abre({DestinoProduto::Visita, PesquisaProdutoDados::Descricao,
                                                    std::nullopt, texto});
        p->setFocus();
    });
}

} // namespace products
