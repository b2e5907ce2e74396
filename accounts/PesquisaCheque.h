#pragma once
// PesquisaCheque ("Pesquisa Cheque"): finds the customers' cheques by one of
// six keys (PesquisaChequeDados), lists them, and hands the chosen one to the
// cheque register, which shows it (by customer code, set number, name and
// due date). A double click or any key that types a character in the grid
// chooses; the window stays open after a choice. A change of key empties the
// search boxes. Opened by
// "AbrePesquisaCheque" (right chequeLe).

#include "nucleo/Sessao.h"
#include "accounts/PesquisaChequeDados.h"
#include "janelas/JanelaPesquisa.h"
#include "accounts/EspacoNomes.h"

namespace accounts {

class PesquisaCheque : public JanelaPesquisa {
    Q_OBJECT
public:
    explicit PesquisaCheque(Sessao& sessao);

    // The keys of the options Option1 and the boxes Text1, by position.
    using Chaves = PesquisaChequeDados::Chave;
    void RetornaChequeEscolhido();

protected:
    int Pesquisa(Banco& banco, int chave, const QString& texto) override;
    void MostraBusca(int chave, int total) override;
    void Escolhe() override { RetornaChequeEscolhido(); }
    void closeEvent(QCloseEvent* evento) override;
};

} // namespace accounts
