#include "products/Produtos.h"

#include "platform/Janelas.h"
#include "products/Produto.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Identificacao.h"
#include "nucleo/Sessao.h"
#include "products/EspacoNomes.h"

namespace products {

void RegistraComandosProdutos(Sessao& sessao)
{
    Acoes::Registra(Acoes::NovoProduto, [&sessao] {
        if (!TemDireito(sessao, Direito::ProdutoAl))
            return;
        Produto* janela = Janela<Produto>(sessao);
        Janelas::Mostra(janela);
        janela->Botao_Click(Produto::Botoes::Incluir);
    });

    // Re-identification presses ExcluiSalva again, only on a window still open:
    // a new window would read its idle caption and delete.
    RegistraRetomada(QStringLiteral("Produto"), [&sessao] {
        if (Produto* janela = SeCarregada<Produto>())
            janela->Botao_Click(Produto::Botoes::ExcluiSalva);
    });
}

} // namespace products
