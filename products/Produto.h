#pragma once
// Produto: the product register window ("Cadastro de produto"). It shows one
// product at a time on three pages ("Produto", "Valores", "Itens do Kit"),
// proposes the next internal code for a new product, saves and deletes
// through ProdutoDados, and keeps the state machine of its buttons (the
// flags NovoProduto and ProdutoAlterado decide; the captions only show it):
//
//   button 0  "&Incluir": a new product (disabled while one is being typed)
//   button 2  "&Excluir" deletes the product shown / "&Salvar" saves
//   button 3  "Sai&r" closes the window / "&Cancelar" drops the entry
//
// States: idle with a product shown (or, right after opening, with empty
// boxes), idle and empty (no product, or after a soft delete: boxes cleared
// and disabled, button 2 off), new (button 0), changed (any edit: "&Salvar"
// and "&Cancelar"). A save or delete asks for re-identification first when
// the user is so marked (context word "Produto"); closing an edited record
// asks "Você alterou o registro,deseja salvar ?".
//
// What the window keeps sound:
//  - a save edits only the product actually shown; with none shown and no
//    "&Incluir" it writes nothing;
//  - the stock quantity is written only when the user changed its box;
//  - a code that another product holds is refused; product and kit rows go
//    in one transaction; a soft delete keeps the kit rows;
//  - every edit of a box, list or check box marks the record changed (the
//    NCM box and the manufacturer, supplier, subgroup and unit lists too);
//  - a product handed over by another window is found by its exact keys
//    (MostraPorChave), never by joined text.
//
// The entry rules of the price boxes are RegrasPreco's; the kit list is
// ListaKit's; the lists come from ListasProdutoDados; the picture is a file
// whose path is stored (from a file dialog or the webcam, saved as JPEG).

#include "janelas/JanelaBase.h"
#include "platform/Camera.h"
#include "products/ListaKit.h"
#include "products/ProdutoDados.h"
#include "shell/Conectar.h"

#include <QImage>
#include <QVector>
#include <QWidget>
#include <memory>
#include <optional>

class ListasProdutoDados;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class RotuloEan13;

class Produto : public JanelaBase {
    Q_OBJECT
public:
    Produto();
    ~Produto() override;

    // Shows the window (loading it if needed) with the product of exactly
    // these keys, as the product picker and the stock list do. False when
    // there is no such product (the window is shown all the same).
    static bool AbrePorChave(const QString& codPeca, qint64 codPecAut);

    // The press of button Index (0 to 12); other indexes do nothing.
    void Botao_Click(int Index);

    // Shows the product with exactly these keys (soft-deleted ones too);
    // the window's list becomes that product. The buttons, the new-product
    // and changed flags and the caption stay as they are. False when there
    // is none (nothing changes).
    bool MostraPorChave(const QString& codPeca, qint64 codPecAut);

    // A product chosen in the product picker for the kit list.
    void AdicionaItemLista(const QString& codPeca, const QString& descricao, const QString& precoVenda,
                           const QString& fornecedor);
    // A double-click on the kit list: removes its selected row.
    void Lprod_DblClick();

    // Reloads the group list; the tax-class list and then the group list.
    // Called when the group and tax-class registers close.
    void RecarregaGrupo();
    void RecarregaAlioquota();

    // A choice in the group list (its index) and in the tax-class list.
    void ComboGrupo_Click(int indice);
    void ComboAliquota_Click(int indice);

    // A box of Text1 receives or loses the focus (the price rules).
    void Text1_GotFocus(int Index);
    void Text1_LostFocus(int Index);

    // The controls, by their names.
    QTabWidget* TabProduto = nullptr;
    QVector<QWidget*> Text1; // QLineEdit, except Text1(13) (several lines)
    QComboBox* ComboFabricante = nullptr;
    QComboBox* Combo1 = nullptr; // supplier
    QComboBox* ComboGrupo = nullptr;
    QComboBox* ComboSubGrupo = nullptr;
    QComboBox* ComboUnidade = nullptr;
    QComboBox* ComboAliquota = nullptr;
    QCheckBox* Check1 = nullptr;
    QLineEdit* TxtImagem = nullptr; // the picture's path (hidden)
    RotuloEan13* Label2 = nullptr;  // the EAN-13 code as bars
    QLabel* ImgProduto = nullptr;
    QTreeWidget* Lprod = nullptr;
    QTimer* TVideo = nullptr;
    QVector<QLabel*> Label1;
    QVector<QGroupBox*> Frame;
    QVector<QPushButton*> Botao;

    // 1 from the new-product command until the entry ends.
    short NovoProduto = 0;
    // 1 once an entry of the window was changed.
    short ProdutoAlterado = 0;
    // The code of the group last chosen in ComboGrupo.
    QString CodGrupoEscolhido;

    // The number of rows of the window's list (the caption's count).
    int TotalLista() const { return total_; }
    // The product shown in the boxes (none while empty, new or deleted).
    const std::optional<Registro>& RegistroMostrado() const { return mostrado_; }
    // The kit list as the window holds it.
    const ListaKit& Kit() const { return kit_; }
    // The picture shown.
    const QImage& Foto() const { return foto_; }

    // Text of a box, whatever its kind.
    static QString Texto(const QWidget* caixa);

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Building the window (ProdutoMonta.cpp).
    void MontaJanela();
    QWidget* MontaPaginaProduto();
    QWidget* MontaPaginaValores();
    QWidget* MontaPaginaKit();
    void LigaSinais();

    // States and the record (Produto.cpp).
    void Carrega();
    void EstadoInicial(bool mostra = true);
    void LimpaCampos();
    void HabilitaCampos();
    void DesabilitaCampos();
    void MarcaAlteracao();
    void NovoProdutoClick();
    void SalvaOuExclui();
    bool GravaProduto(bool fechando = false);
    void ExcluiProduto();
    void MostraProduto(const Registro& registro);
    EntradaProduto Entrada() const;
    void PoeTexto(QWidget* caixa, const QString& texto);
    void Fecha();

    // Lists and kit (ProdutoListas.cpp).
    void CarregaListas();
    void CarregaFornecedores();
    void CarregaAliquotas();
    void CarregaGrupos();
    void CarregaSubGrupos();
    void CarregaKit(qint64 codigo);
    void MostraKit();

    // Picture and webcam (FotoProduto.cpp).
    void MostraFoto();
    void PoeFoto(const QImage& imagem);
    void MostraFotoPadrao();
    QString NomeProposto() const;
    void FotoDeArquivo();
    void LigaWebCam();
    void DesligaWebCam();
    void TVideo_Timer();
    void Captura();

    ConexaoJanela conexao_;
    std::unique_ptr<ProdutoDados> dados_;
    std::unique_ptr<ListasProdutoDados> listas_;
    std::unique_ptr<FonteQuadros> camera_;
    std::optional<Registro> mostrado_;
    std::optional<qint64> posicao_; // the current row of the window's list
    bool soEncontrado_ = false;     // the list is the one product handed over
    int total_ = 0;
    bool estoqueEditado_ = false;
    QString codigoProposto_; // the code proposed to the new product
    bool preenchendo_ = false;
    ListaKit kit_;
    QImage foto_;
};
