#pragma once
// BuscaVenda ("Pesquisa venda"): the sale picker. Lists every movement row,
// newest day first (checkout/BuscaVendaDados.h), once when it opens; Enter in
// TxBusca selects the first listed sale whose code begins with the typed
// text ("Sem Registro!" when none); a double click or Enter in the list hands
// the selected sale (code and stored date) to the receiver the picker was
// opened with and closes the picker ("Sem itens para escolher!" first when
// the list is empty). The picker reads the database the program is connected
// to and never changes where that is (CaminhoBanco).
//
// No window of the program opens it yet; a window that wants a sale opens
// it with its own receiver:
//   BuscaVenda::Abre(sessao, [](const VendaEscolhida& v) { ... v.codVenda, v.data ... });

#include "nucleo/Sessao.h"
#include "checkout/BuscaVendaDados.h"
#include "janelas/JanelaPesquisa.h"

#include <functional>
#include "checkout/EspacoNomes.h"

namespace checkout {

class BuscaVenda : public JanelaPesquisa {
    Q_OBJECT
public:
    using Receptor = std::function<void(const VendaEscolhida&)>;

    explicit BuscaVenda(Sessao& sessao);

    // Opens the picker for <receptor>: a picker not open yet reads its list
    // (an open one keeps it and takes the new receiver).
    static BuscaVenda* Abre(Sessao& sessao, Receptor receptor);

    // Reads the list (the window's load).
    void CarregaLista();
    // Enter in TxBusca.
    void TxBusca_Enter();
    // A double click or Enter in the list.
    void RetornaVendaEscolhida();

    QTableView* LMov = nullptr; // the grid, named as the window names it
    QLineEdit* TxBusca = nullptr;

    // The text TxBusca shows while it does not have the focus.
    static const QString TextoBusca;

    void Option1_Click(int) override {}

protected:
    int Pesquisa(Banco& banco, int chave, const QString& texto) override;
    void MostraBusca(int chave, int total) override;
    void Escolhe() override { RetornaVendaEscolhida(); }
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    Receptor receptor_;
};

} // namespace checkout
