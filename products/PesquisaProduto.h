#pragma once
// PesquisaProduto: the product picker. The user chooses one of four search
// keys, types and presses Enter, and chooses a product in the grid (double
// click or Enter); the choice goes to the window that asked, named in the
// request the picker was opened with:
//
//   Cadastro        the product register shows the product with exactly its
//                   keys (Produto::AbrePorChave); the picker closes;
//   PedidoMaterial  the material order's code and description boxes; the
//                   picker closes;
//   OsTecnico       the technician's parts list (hand-over
//                   Acoes::ProdutoParaOsTecnico); the picker stays;
//   OsCompleta      the complete card's parts list (ProdutoParaOsCompleta);
//                   the picker stays;
//   Visita          the visit window's material grid (ProdutoParaVisita); the
//                   picker closes;
//   Kit             the product register's kit list (AdicionaItemLista); the
//                   picker stays.
//
// The last request decides the receiver (a second opener replaces the
// first); the receiver gets the chosen product's fields, not a row of this
// grid to read. Closing the picker forgets the receiver and clears the
// picker's origin flags. An open picker keeps its key, texts and results.

#include "nucleo/Sessao.h"
#include "janelas/JanelaPesquisa.h"
#include "janelas/ModeloPaginado.h"

#include <optional>
#include "products/EspacoNomes.h"

namespace products {

enum class DestinoProduto { Nenhum, Cadastro, PedidoMaterial, OsTecnico, OsCompleta, Visita, Kit };

struct PedidoPesquisaProduto {
    DestinoProduto destino = DestinoProduto::Nenhum;
    int chave = -1;                        // key to select; -1 keeps the current one
    std::optional<QString> descricao;      // text for the description box (no search)
    std::optional<QString> buscaVisita;    // the visit window's one-off search by description
};

class PesquisaProduto : public JanelaPesquisa {
    Q_OBJECT
public:
    explicit PesquisaProduto(Sessao& sessao);

    // Opens (or brings forward) the picker for a receiver.
    static PesquisaProduto* Abre(Sessao& sessao, const PedidoPesquisaProduto& pedido);

    DestinoProduto Destino() const { return destino_; }
    // The key of the rows shown (the last search's).
    int ChaveMostrada() const { return chaveMostrada_; }

    // The window's handlers, doing what the user's action does.
    void BuscaVisita(const QString& texto);
    void RetornaProdutoEscolhido();

protected:
    int Pesquisa(Banco& banco, int chave, const QString& texto) override;
    void MostraBusca(int chave, int total) override;
    void Escolhe() override { RetornaProdutoEscolhido(); }
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void AplicaLarguras(int chave);

    DestinoProduto destino_ = DestinoProduto::Nenhum;
    int chaveMostrada_ = 0;
    bool primeiraVez_ = true;
};

} // namespace products
