#pragma once
// AlteraPreco: the bulk price change ("Reajuste de preço"). The user picks
// the price (cost, sale, minimum), a percentage or an amount, the value and
// up to three filters (description, manufacturer, category: typed, or picked
// from lists of the products' values) and presses "Reajuste". The run needs
// the ProdutoAl right and a Yes to a question that says how many products
// will change; a value that is not a number is refused before anything
// changes. After a run the window reports the count and closes. The rules
// and statements are AlteraPrecoDados'.

#include "nucleo/Sessao.h"
#include "products/AlteraPrecoDados.h"
#include "shell/Conectar.h"

#include <QVector>
#include <QWidget>
#include <memory>
#include "products/EspacoNomes.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace products {

class AlteraPreco : public QWidget {
    Q_OBJECT
public:
    explicit AlteraPreco(Sessao& sessao);
    ~AlteraPreco() override;

    // "Reajuste" runs the change; "Fecha" closes the window.
    void Reajuste();
    void Fecha();

    enum Quadros : int { Filtragem, Ajuste, ValorAjuste, Progresso };
    QVector<QGroupBox*> Frame;
    enum Ajustes : int { Custo, Venda, Minimo };
    QVector<QRadioButton*> OptAjuste;
    enum Valores : int { Percentual, Quantia };
    QVector<QRadioButton*> OptValor;
    QLineEdit* TxtValor = nullptr;
    enum Selecoes : int { Descricao, Fabricante, Categoria };
    QVector<QComboBox*> CSeleciona;
    enum Etiquetas : int { DescricaoEtiqueta, FabricanteEtiqueta, CategoriaEtiqueta, ValorEtiqueta };
    QVector<QLabel*> Etiqueta;
    // (the positions, in a struct of their own: the slots take the names)
    struct Botoes {
        enum : int { Reajuste, Fecha };
    };
    QVector<QPushButton*> Botao;
    QLabel* Label1 = nullptr; // progress: product code
    QLabel* Label2 = nullptr; // progress: description
    QLabel* Label3 = nullptr; // progress: state

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void CarregaFiltros();
    void ReajustaPrecos();
    FiltrosPreco Filtros() const;
    CampoPreco Campo() const;

    ConexaoJanela conexao_;
    std::unique_ptr<AlteraPrecoDados> dados_;
    bool primeiraVez_ = true;

protected:
    Sessao& sessao_;
};

} // namespace products
