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
        janela->Incluir();
    });

    // Re-identification resumes the save or delete, only on a window still
    // open: a new window would delete.
    RegistraRetomada(QStringLiteral("Produto"), [&sessao] {
        if (Produto* janela = SeCarregada<Produto>())
            janela->Retoma();
    });
}

} // namespace products
