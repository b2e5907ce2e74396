#pragma once
// PesquisaCheque ("Pesquisa Cheque"): finds the customers' cheques by one of
// six keys (PesquisaChequeDados), lists them, and hands the chosen one to the
// cheque register, which shows it (by customer code, set number, name and
// due date). A double click or any key that types a character in the grid
// chooses; the window stays open after a choice. Opened by
// "AbrePesquisaCheque" (right chequeLe).

#include "accounts/PesquisaChequeDados.h"
#include "janelas/JanelaPesquisa.h"
#include "accounts/EspacoNomes.h"

namespace accounts {

class PesquisaCheque : public JanelaPesquisa {
    Q_OBJECT
public:
    PesquisaCheque();

    // The keys of the options Option1 and the boxes Text1, by position.
    using Chaves = PesquisaChequeDados::Chave;
    void Option1_Click(int Index) override;
    void RetornaChequeEscolhido();

protected:
    int Pesquisa(Banco& banco, int chave, const QString& texto) override;
    void MostraBusca(int chave, int total) override;
    void Escolhe() override { RetornaChequeEscolhido(); }
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
};

} // namespace accounts
