#pragma once
// ListaPecas ("Peças aplicadas no produto"): the parts list beside the exit
// window. It lists exactly the order's applied parts (ListaPecasDados), shows
// the labour and the parts total computed with the bench's rule, lets a user
// with AltOrca change the labour, prints the quote and hands the order to the
// technician's window.
//
// The exit window saves the labour: each allowed key puts it in its edit
// state (HabilitaAlteracaoSaida), every totals run writes the amount to pay
// into it (ValorPagarSaida), and closing this window with a change asks and
// saves through it (GravaMaoObraSaida). "&Incluir peças" closes it
// (FechaSaida).

#include "nucleo/Sessao.h"
#include "janelas/JanelaBase.h"
#include "orders/GuardaBancada.h"
#include "orders/ListaPecasDados.h"
#include "shell/Conectar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include "orders/EspacoNomes.h"

namespace orders {

class ListaPecas : public JanelaBase {
    Q_OBJECT
public:
    explicit ListaPecas(Sessao& sessao);
    ~ListaPecas() override;

    // Loads the order the exit window shows.
    void MostraOrdem(const OsListaPecas& os);
    // The buttons.
    void IncluirPecas();
    void Imprimir();
    void Sair();
    // The labour and the amount to pay (labour + parts) of the last totals
    // run, for the exit window.
    Centavos ValorMaoObra() const { return maoObra_; }
    Centavos ValorPagar() const { return valorPagar_; }
    bool Alterado() const { return alterado_; }
    qint64 CodOsAut() const { return os_.codOsAut; }
    // Line totals, parts total and the amount to pay, handed to the exit
    // window; false (and the message) when a value is not a number.
    bool CalculaTotais();
    // The exit window saved or let go of the labour change.
    void EncerraAlteracao() { alterado_ = false; }

    QTableWidget* Grade;
    enum Caixas : int { MaoObra, ValorPecas };
    QLineEdit* Text2[2];
    enum Rotulos : int { ValorPecasRotulo, MaoObraRotulo };
    QLabel* Label1[2];
    struct Botoes {
        enum Indice : int { IncluirPecas, Imprimir, Sair };
    };
    QVector<QPushButton*> Botao;

private:
    // Reads the order's parts and totals them; false when they could not be
    // read or totalled (the message shown).
    bool CarregaPecasAplicadas(bool mantemMaoObra);
    void ImprimeOrcamento();
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    bool PodeEditar(QWidget* caixa) override; // the quote's right
    void closeEvent(QCloseEvent* e) override;

    ConexaoJanela conexao_;
    OsListaPecas os_;
    QList<LinhaListaPecas> linhas_;
    Centavos maoObra_, valorPagar_;
    bool alterado_ = false; // SaidaAlterada / MaoObraAlterada
    LiberacaoOs liberacao_{sessao_, this};
};

} // namespace orders
