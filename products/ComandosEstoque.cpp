#include "products/ComandosEstoque.h"

#include "platform/Janelas.h"
#include "products/AlteraPreco.h"
#include "products/EntregasProduto.h"
#include "products/Estoque.h"
#include "products/PedidoMaterial.h"
#include "products/PesquisaProduto.h"
#include "products/PesquisaProdutoDados.h"
#include "registers/Entregas.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Variaveis.h"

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
    Acoes::Registra(QStringLiteral("AbrePesquisaProduto"), [] {
        if (!TemDireito(Variaveis::ProdutoLe))
            return;
        AbrePesquisa(DestinoProduto::Cadastro);
    });
    Acoes::Registra(QStringLiteral("AbrePedidoMaterial"), [] { Abre<PedidoMaterial>(Variaveis::PedidoLe); });
    Acoes::Registra(QStringLiteral("AbreEstoque"), [] { Abre<Estoque>(Variaveis::ProdutoLe); });
    Acoes::Registra(QStringLiteral("AbreAlteraPreco"), [] { Abre<AlteraPreco>(Variaveis::ProdutoLe); });

    Acoes::Registra(QStringLiteral("AbrePesquisaProdutoKit"), [] { AbrePesquisa(DestinoProduto::Kit); });
    Acoes::Registra(EntregasProduto::AbrePesquisaProdutoOs,
                    [] { AbrePesquisa(DestinoProduto::OsTecnico, PesquisaProdutoDados::Descricao); });
    Acoes::Registra(EntregasProduto::AbrePesquisaProdutoCompleta,
                    [] { AbrePesquisa(DestinoProduto::OsCompleta, PesquisaProdutoDados::Descricao); });
    Acoes::Registra(EntregasProduto::AbrePesquisaProdutoVisita, [] {
        const QString* texto = Entregas::Recebe<QString>();
        PesquisaProduto* p = PesquisaProduto::Abre({DestinoProduto::Visita, PesquisaProdutoDados::Descricao,
                                                    std::nullopt, texto ? *texto : QString()});
        p->setFocus();
    });
}
