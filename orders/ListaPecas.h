#pragma once
// ListaPecas ("Peças aplicadas no produto"): the parts list beside the exit
// window. It lists exactly the order's applied parts (ListaPecasDados), shows
// the labour and the parts total computed with the bench's rule, lets a user
// with AltOrca change the labour (the exit window saves it through the
// GravaMaoObraSaida hand-over), prints the quote and hands the order to the
// technician's window.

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
    ListaPecas();
    ~ListaPecas() override;

    // Loads the order the exit window shows.
    void MostraOrdem(const OsListaPecas& os);
    void Botao_Click(int indice);
    // The amount to pay for the exit window (labour + parts).
    QString ValorPagar() const { return valorPagar_; }
    bool Alterado() const { return alterado_; }

    QTableWidget* Grade;
    QLineEdit* Text2[2];
    QLabel* Label1[2];
    QVector<QPushButton*> Botao;

private:
    void CarregaPecasAplicadas(bool mantemMaoObra);
    bool CalculaTotais();
    void ImprimeOrcamento();
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    bool PodeEditar(QWidget* caixa) override; // the quote's right
    void closeEvent(QCloseEvent* e) override;

    ConexaoJanela conexao_;
    OsListaPecas os_;
    QList<LinhaListaPecas> linhas_;
    QString valorPagar_;
    bool alterado_ = false; // SaidaAlterada / MaoObraAlterada
    LiberacaoOs liberacao_{this};
};

} // namespace orders
