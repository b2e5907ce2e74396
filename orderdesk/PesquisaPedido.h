#pragma once
// PesquisaPedido ("Pesquisa pedido"): the search of stored sale orders and
// quotes by seller code, order number, customer name or CPF/CNPJ (Enter in
// its box; a click empties the box), of the kind its two options choose. The
// chosen header (double click, or Enter in the list) goes to the window that
// opened the search (RotaCliente::OrigemPesquisa), which shows it with its
// lines; the search stays open with its list.

#include "nucleo/Sessao.h"
#include "orderdesk/PesquisaPedidoDados.h"
#include "orderdesk/RotaCliente.h"
#include "shell/Conectar.h"

#include <QWidget>
#include "orderdesk/EspacoNomes.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;

namespace orderdesk {

class PesquisaPedido : public QWidget {
    Q_OBJECT
public:
    explicit PesquisaPedido(Sessao& sessao);

    // Shows the search for <origem> (OrigemPesquisa takes it).
    static PesquisaPedido* Abre(Sessao& sessao, RotaCliente::Origem origem);

    // Enter in box <Index>: the search.
    void txtBusca_Enter(int Index);
    // A click in box <Index>: empties it.
    void txtBusca_Click(int Index);
    // Double click or Enter in the list: the chosen header goes on.
    void Lped_DblClick();
    void Lped_Click();

    // Etiqueta and txtBusca by search key: PesquisaPedidoDados::Chave.
    QLabel* Etiqueta[4];
    QLineEdit* txtBusca[4];
    enum OpcoesPedido : int { PedidoVenda, PedidoOrcamento };
    QRadioButton* OptPedido[2];
    QTableView* Lped;
    PesquisaPedidoDados::ModeloPedidos* Modelo;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool SemItens();

    ConexaoJanela conexao_;

protected:
    Sessao& sessao_;
};

} // namespace orderdesk
