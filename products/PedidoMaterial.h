#pragma once
// PedidoMaterial: the material-order window ("Pedido de Material."), the
// shop's list of parts to buy. A line is added by hand (code and description,
// which the product picker can fill, quantity, supplier), the stock review
// adds a line for every product below its minimum, and a double-click removes
// a line. The list shows every line or one supplier's, and the shown lines go
// into the order document from the shop's template (Documentos/pedido.docx,
// or the legacy pedido.doc converted once) and into an e-mail to the chosen
// supplier; the printed list holds every line.
//
// Adding, reviewing and removing lines need the PedidoAl right ("Acesso
// Negado" otherwise, nothing written). The statements are
// PedidoMaterialDados'.

#include "nucleo/Sessao.h"
#include "products/PedidoMaterialDados.h"
#include "janelas/JanelaBase.h"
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
class QTreeWidget;

namespace products {

class PedidoMaterial : public JanelaBase {
    Q_OBJECT
public:
    explicit PedidoMaterial(Sessao& sessao);
    ~PedidoMaterial() override;

    // The buttons' commands: "..." the product picker, ">" the supplier's
    // list, "&Incluir", "&Revisar estoque", "&Atualiza lista", "Enviar
    // &Word", "Enviar e-&mail", "Im&primir" and "Sa&ir".
    void Pesquisa();
    void ListaFornecedor();
    void Incluir();
    void RevisarEstoque();
    void AtualizarLista();
    void EnviarWord();
    void EnviarEmail();
    void Imprimir();
    void Sair();
    // A double-click on the list: removes its current line.
    void LvProd_DblClick();
    // A product chosen in the product picker: its code and description.
    void RecebeProduto(const QString& codigo, const QString& descricao);

    // The lines the list shows, in its order.
    const QList<LinhaPedido>& Linhas() const { return linhas_; }

    QGroupBox* Frame = nullptr;
    enum Rotulos : int { RotuloCodigo, RotuloDescricao, RotuloQuantidade, RotuloFornecedor };
    QVector<QLabel*> Label1;
    enum Caixas : int { Codigo, Descricao, Quantidade };
    QVector<QLineEdit*> Text1;
    QComboBox* Combo1 = nullptr;
    QTreeWidget* LvProd = nullptr;
    // (the positions, in a struct of their own: the slots take the names)
    struct Botoes {
        enum : int {
            Pesquisa, ListaFornecedor, Incluir, RevisarEstoque, AtualizarLista, EnviarWord, EnviarEmail, Imprimir, Sair
        };
    };
    QVector<QPushButton*> Botao;

private:
    void LimpaCampos();
    void AtualizaLista();
    void ListaPorFornecedor();
    void CarregaFornecedores();
    void IncluiPedido();
    void RevisaEstoque();
    void EnviaWord();
    void EnviaEmail();
    void Imprime();
    void MostraLinhas(const QList<LinhaPedido>& linhas);
    qint64 FornecedorEscolhido() const;
    bool Conecta();

    ConexaoJanela conexao_;
    std::unique_ptr<PedidoMaterialDados> dados_;
    QList<LinhaPedido> linhas_;
};

} // namespace products
