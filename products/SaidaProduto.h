#pragma once
// SaidaProduto: the parts-out window ("Saída de prduto."), opened from the
// stock list. In the mode "Oficina" it records a product as an applied part
// of a service order (one row per send, no stock change); in "Ver O.S" it
// lists an order's applied parts (button) or the items billed for it (Enter),
// and in "Venda" the items of a sale. A part of the applied-parts listing can
// be taken off the order (its stock back, when it had left). An order that
// has left the shop is refused for both, with the reason.
//
// Sending and removing need the OsTecAl right ("Acesso Negado" otherwise,
// nothing written). A send writes the product whose code the code box shows
// and the order whose number the order box shows; "E&xcluir" works only on a
// row of the applied-parts listing, removed by its own key. The statements
// are SaidaProdutoDados'.

#include "nucleo/Sessao.h"
#include "products/SaidaProdutoDados.h"
#include "janelas/JanelaBase.h"
#include "shell/Conectar.h"

#include <QVector>
#include <QWidget>
#include <memory>
#include <optional>
#include "products/EspacoNomes.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace products {

class SaidaProduto : public JanelaBase {
    Q_OBJECT
public:
    explicit SaidaProduto(Sessao& sessao);
    ~SaidaProduto() override;

    enum Modo { Oficina = 0, VerOs = 1, Venda = 2 };

    // The window's handlers, doing what the user's action does.
    void OptTipo_Click(int Index);
    // "&Envia", "E&xcluir" (the row chosen, while the button is on) and
    // "Sa&ir"; each turns "E&xcluir" off.
    void Envia();
    void Excluir();
    void Sair();
    void TxtBusca_Enter(int Index);
    void CProduto_Click(int indice); // an entry of the product list chosen
    void Grade_Click(int linha);     // a data row (from 0) clicked

    Modo ModoAtual() const;
    // The rows the grid shows.
    const QList<ItemSaida>& Itens() const { return itens_; }

    enum Quadros : int { QuadroTipo, QuadroProduto, QuadroOrdem };
    QVector<QGroupBox*> Frame;
    QVector<QRadioButton*> OptTipo;
    enum Buscas : int { CodigoPeca, Quantidade, OrdemServico };
    QVector<QLineEdit*> TxtBusca;
    enum Etiquetas : int { EtiquetaCodigo, EtiquetaDescricao, EtiquetaQuantidade, EtiquetaOrdem };
    QVector<QLabel*> Etiqueta;
    QComboBox* CProduto = nullptr;
    enum DadosOrdem : int { NomeCliente, TipoMarca, CodOsAut };
    QVector<QLineEdit*> Dcliente;
    // (the positions, in a struct of their own: the slots take the names)
    struct Botoes {
        enum : int { Envia, Excluir, Sair };
    };
    QVector<QPushButton*> Botao;
    QTableWidget* Grade = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void PrimeiraExibicao() override;

private:
    // Turns "E&xcluir" off; whether it was on.
    bool DesligaExcluir();
    void CarregaListaProdutos();
    bool BuscaProdutoCodigo(const QString& codigo, bool limpa);
    void BuscaOrdemServico();
    void EnviaPeca();
    void Lista(ListagemSaida listagem);
    void PreencheGrade();
    void RemovePeca();

    ConexaoJanela conexao_;
    std::unique_ptr<SaidaProdutoDados> dados_;
    QList<ItemSaida> itens_;
    std::optional<ListagemSaida> listagem_; // what the grid shows
    QString numeroListado_;                 // the number it was listed for
    int LinhaSelecionada = -1;
    bool buscandoOs_ = false;
};

} // namespace products
