#pragma once
// Estoque: the stock list ("Estoque geral de produtos"). It lists every
// product ("Mos&tra tudo") or searches the database by one of seven kinds
// (the field begins with the typed text), or finds a row in the list shown
// ("Localizar na lista"); rows are coloured by their stock state and the
// three filters narrow the list to products without stock, at or below their
// minimum, or above it. From here the user opens a product (double-click or
// a key in the grid), a new product, the parts-out window and the price
// change, prints the price list and exports the list to a workbook
// (ListaEstoque.h). The window only reads the database.

#include "nucleo/Sessao.h"
#include "products/EstoqueDados.h"
#include "janelas/JanelaBase.h"
#include "shell/Conectar.h"

#include <QVector>
#include <QWidget>
#include "products/EspacoNomes.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace products {

class Estoque : public JanelaBase {
    Q_OBJECT
public:
    explicit Estoque(Sessao& sessao);

    // The grid row last clicked or opened, from 1 (0: none yet).
    int LinhaGrade = 0;

    // The buttons' commands: "&Incluir" a new product (the product
    // register), "Mos&tra tudo", "I&mprime", "E&xcel", "Buscar", "Saída
    // produto" and "Reajuste preço" (their windows), the three stock
    // filters and "Fechar".
    void Incluir();
    void MostrarTudo();
    void Imprime();
    void Excel();
    void Buscar();
    void SaidaDeProduto();
    void ReajustePreco();
    void EstoqueZerado();
    void EstoqueBaixo();
    void EstoqueAcima();
    void Fechar();
    // Double-click or a key in the grid: the current row's product.
    void AbreProdutoDaGrade();

    QGroupBox* Frame = nullptr;
    enum Modos : int { Filtrar, Localizar };
    QVector<QRadioButton*> OptPesquisa;
    enum Etiquetas : int { TipoBusca, ItemBusca };
    QVector<QLabel*> Etiqueta;
    QComboBox* CBusca = nullptr;
    QLineEdit* TxtBusca = nullptr;
    // (the positions, in a struct of their own: the slots take the names)
    struct Botoes {
        enum : int {
            Incluir, MostrarTudo, Imprime, Excel, Buscar, SaidaDeProduto, ReajustePreco, EstoqueZerado, EstoqueBaixo,
            EstoqueAcima, Fechar
        };
    };
    QVector<QPushButton*> Botao;
    QTableView* Grade = nullptr;
    ModeloEstoque* Modelo = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void PrimeiraExibicao() override;

private:
    void MostraTudo();
    void BuscaEstoque();
    void LocalizaNaLista(int coluna);
    void FiltraEstoque(FiltroEstoque filtro);
    void ImprimeLista();
    void ExportaExcel();
    void MostraContagem(int total);
    void AplicaLarguras();
    bool Conecta();

    ConexaoJanela conexao_;
};

} // namespace products
