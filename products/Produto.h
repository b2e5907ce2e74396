#pragma once
// Produto: the product register window ("Cadastro de produto"). It shows one
// product at a time on three pages ("Produto", "Valores", "Itens do Kit"),
// proposes the next internal code for a new product, saves and deletes
// through ProdutoDados. It is the register window skeleton (JanelaCadastro)
// with its buttons at other indexes (the state decides; the captions only
// show it; NovoProduto and ProdutoAlterado read it):
//
//   Incluir      "&Incluir": a new product (disabled while one is being typed)
//   ExcluiSalva  "&Excluir" deletes the product shown / "&Salvar" saves
//   SaiCancela   "Sai&r" closes the window / "&Cancelar" drops the entry
//
// States: idle with a product shown (or, right after opening, with empty
// boxes), idle and empty (no product, or after a soft delete: boxes cleared
// and disabled, ExcluiSalva off), new (Incluir), changed (any edit: "&Salvar"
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

#include "nucleo/Sessao.h"
#include "janelas/JanelaCadastro.h"
#include "platform/Camera.h"
#include "products/ListaKit.h"
#include "products/ProdutoDados.h"

#include <QImage>
#include <functional>
#include <QVector>
#include <QWidget>
#include <memory>
#include <optional>
#include "products/EspacoNomes.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTimer;
class QTreeWidget;

namespace products {

class ListasProdutoDados;
class RotuloEan13;

class Produto : public JanelaCadastro {
    Q_OBJECT
public:
    explicit Produto(Sessao& sessao);
    ~Produto() override;

    // Shows the window (loading it if needed) with the product of exactly
    // these keys, as the product picker and the stock list do. False when
    // there is no such product (the window is shown all the same).
    static bool AbrePorChave(Sessao& sessao, const QString& codPeca, qint64 codPecAut);

    // "&Salvar" and "&Excluir" need a code before anything else.
    void Salvar() override;
    void Excluir() override;
    // "Arquivo": a photo from a file; "&Criar KIT": the kit's page; the
    // kit page's button: the product picker for the kit list.
    void Arquivo();
    void CriarKit();
    void IncluirItemKit();
    // The "+" beside the group, subgroup and tax-class lists: their registers.
    void NovoGrupo();
    void NovoSubGrupo();
    void NovaClassificacao();
    // "WebCam" turns the preview on, "Desligar" off; "Captura" takes its
    // frame as the photo; "Video" restarts the preview.
    void WebCam();
    void Capturar();
    void Video();

    // Shows the product with exactly these keys (CodPeca, CodPecAUT),
    // soft-deleted ones too; the window's list becomes that product. The
    // buttons, the new-product and changed flags and the caption stay as
    // they are. False when there is none (nothing changes).
    using JanelaCadastro::MostraPorChave;

    // A product chosen in the product picker for the kit list, with its
    // sale price.
    void AdicionaItemLista(const QString& codPeca, const QString& descricao, Centavos precoVenda,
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

    // The controls, by their names (Text1 and Botao are the skeleton's:
    // Text1 QLineEdit, except Observacao with several lines).
    enum Caixas : int {
        Codigo, CodEan13, Descricao, Equivalente, LocalVenda, QuantidadeEstoque, QuantidadeMinima, QuantidadeEmbalagem,
        NotaFiscal, DataCompra, PrecoCusto, PrecoVenda, Lucro, Observacao, Categoria, Icms, PrecoMinimo, LucroMinimo,
        CodDun14, ValorComissao, TotalKit, LocalEstoque, CodNcm
    };
    // (the positions, in a struct of their own: the slots take the names;
    // "..." does nothing)
    struct Botoes {
        enum : int {
            Incluir, Arquivo, ExcluiSalva, SaiCancela, CriarKit, IncluirItemKit, Reticencias, NovoGrupo, NovoSubGrupo,
            NovaClassificacao, WebCam, Capturar, Video
        };
    };
    QTabWidget* TabProduto = nullptr;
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
    enum Rotulos : int {
        RotuloCodigo, RotuloBarras, RotuloDun14, RotuloDescricao, RotuloEquivalente, RotuloLocalVenda, RotuloEstoque,
        RotuloQuantidadeMinima, RotuloEmbalagem, RotuloFabricante, RotuloFornecedor, RotuloNotaFiscal,
        RotuloDataCompra, RotuloCusto, RotuloVenda, RotuloLucro, RotuloObservacao, RotuloCategoria, RotuloIcms,
        RotuloMinimo, RotuloLucroMinimo, RotuloComissao, RotuloLocalEstoque, RotuloNcm, RotuloGrupo, RotuloSubGrupo,
        RotuloClassificacao, RotuloUnidade
    };
    QVector<QLabel*> Label1;
    enum Quadros : int { QuadroCodigos, QuadroEstoque, QuadroClasses, QuadroPrecos, QuadroImpostos };
    QVector<QGroupBox*> Frame;

    // The window's state as the register's flags: 1 from the new-product
    // command until the entry ends; 1 once an entry of the window changed.
    class Sinal {
    public:
        explicit Sinal(std::function<bool()> le) : le_(std::move(le)) {}
        operator short() const { return le_() ? 1 : 0; }
    private:
        std::function<bool()> le_;
    };
    const Sinal NovoProduto{[this] { return Incluindo(); }};
    const Sinal ProdutoAlterado{[this] { return Alterado(); }};
    // The code of the group last chosen in ComboGrupo.
    QString CodGrupoEscolhido;

    // The kit list as the window holds it.
    const ListaKit& Kit() const { return kit_; }
    // The picture shown.
    const QImage& Foto() const { return foto_; }

protected:
    bool ConfereAntesDeGravar() override;
    void AposMostrar(const Registro& registro) override;
    void LimpaExtras() override;
    void AposNovo() override;
    qint64 EscreveRegistro(const QHash<QString, QVariant>& valores, const QHash<QString, QVariant>& conferidos) override;
    void ApagaRegistro(const Registro& alvo, bool logica) override;
    bool AvisaErroGravacao(const ErroBanco& erro) override;
    void FalhaExclusao(const ErroBanco& erro) override { AvisaFalhaExclusao(erro); }
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Building the window (ProdutoMonta.cpp).
    void MontaJanela();
    QWidget* MontaPaginaProduto();
    QWidget* MontaPaginaValores();
    QWidget* MontaPaginaKit();
    void LigaSinais();

    // The record (Produto.cpp).
    bool CodigoVazio();
    EntradaProduto Entrada() const;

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
    // The group register on its tab (0: groups, 1: subgroups).
    void MostraGrupos(int aba);
    void LigaWebCam();
    void DesligaWebCam();
    void TVideo_Timer();
    void Captura();

    std::unique_ptr<ProdutoDados> dados_;
    std::unique_ptr<ListasProdutoDados> listas_;
    std::unique_ptr<FonteQuadros> camera_;
    bool estoqueEditado_ = false;
    QString codigoProposto_; // the code proposed to the new product
    ListaKit kit_;
    QImage foto_;
};

} // namespace products
