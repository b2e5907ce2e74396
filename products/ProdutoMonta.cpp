// The product window's controls and their layout.
#include "products/Produto.h"

#include "products/RotuloEan13.h"
#include "shell/Funcoes.h"
#include "shell/JanelaMdi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include "products/EspacoNomes.h"

namespace products {

namespace {

// Label1(0..27), by index.
const char* const Legendas[28] = {
    "Cód interno loja:", "Cód EAN13(barras):", "Cód DUN14:(caixa)", "Descrição:", "Equivalente:",
    "Local venda:", "Qtd/estoq:", "Qtd/mínima:", "Qtd/Embalagem:", "Fabricante:",
    "Fornecedor", "Nota fiscal:", "Data de compra:", "Valor de custo-------------", "Valor de venda------------ ",
    "--Lucro-", "Observação", "Categoria (Referência):", "ICMS:", "Valor mínimo de venda--",
    "--Lucro-", "Valor %", "Local estoque:", "Código  NCM:", "Grupo:",
    "SubGrupos:", "Classificação tributária:", "Unidade:",
};

// Read with fromLatin1, unlike Legendas, which is UTF-8; keep these entries in plain ASCII.
const char* const Unidades[18] = {"UN", "CX", "DZ", "PR", "FD", "PC", "LT", "VD", "MT",
                                  "ML", "M2", "M3", "CM", "MM", "PA", "MT", "GG", "SC"};

// A tooltip for one box: caixa is the index in Text1, so the entries may stand in any order. The
// text is UTF-8.
struct Dica {
    int caixa;
    const char* texto;
};
const Dica Dicas[] = {
    {10, "Digite o valor do produto"},
    {11, "Digite o valor de venda do produto."},
    {12, "Margem de lucro em porcentagem."},
    {16, "Digite o valor mínimo de venda do produto."},
    {17, "Margem de lucro em porcentagem."},
    {19, "Porcentagem sobre o lucro do produto."},
    {15, "Digite o valor icms."},
};

// An editable list that never adds typed text to its entries: with NoInsert, Enter leaves them as
// they are, so they come only from code, while the box can still hold a text that is not among
// them.
QComboBox* NovaLista(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

} // namespace

// Creates the shared controls first, then the pages, then the signals. The page builders only
// place what Label1, Text1, Frame, Botao and the lists already hold, so all of these must be
// filled before the first addTab. Only Lprod is created inside a page builder. Controls start as
// children of the window and move to their page when a layout takes them.
void Produto::MontaJanela()
{
    setObjectName(QStringLiteral("Produto"));
    setWindowTitle(QStringLiteral("Cadastro de produto"));
    DimensionaJanela(this, Twips(9975), TwipsAltura(8880));

    // Labels are appended in index order, so Label1[i] shows Legendas[i]. The layout code picks
    // captions by these numbers, so a caption inserted in the middle would shift the ones after
    // it.
    for (int i = 0; i < 28; ++i) {
        auto* l = new QLabel(QString::fromUtf8(Legendas[i]), this);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1 << l;
    }
    // Box 13 is a multi-line QPlainTextEdit and the other 22 are QLineEdit, which is why Text1
    // holds plain QWidget pointers. Code that needs a line edit must cast and must not do so for
    // index 13.
    for (int i = 0; i <= 22; ++i) {
        QWidget* caixa = i == 13 ? static_cast<QWidget*>(new QPlainTextEdit(this)) : new QLineEdit(this);
        caixa->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        // The window sees each box's events before the box does, through its eventFilter.
        caixa->installEventFilter(this);
        Text1 << caixa;
    }
    for (const Dica& d : Dicas)
        Text1[d.caixa]->setToolTip(QString::fromUtf8(d.texto));
    // The cast is unchecked and holds only while TotalKit is not index 13. The box is read-only
    // because MostraKit writes the kit's total into it.
    static_cast<QLineEdit*>(Text1[Caixas::TotalKit])->setReadOnly(true);
    Text1[Caixas::TotalKit]->setMaximumWidth(Twips(1500));
    // One frame for each Quadros index used by the page builders: three on the product page and
    // two on the values page. Each gets its layout there.
    for (int i = 0; i < 5; ++i) {
        auto* f = new QGroupBox(this);
        f->setObjectName(QStringLiteral("Frame(%1)").arg(i));
        Frame << f;
    }

    ComboFabricante = NovaLista(this, "ComboFabricante");
    Combo1 = NovaLista(this, "Combo1");
    Combo1->setToolTip(QStringLiteral("Escolha o fornecedor da lista."));
    ComboGrupo = NovaLista(this, "ComboGrupo");
    ComboSubGrupo = NovaLista(this, "ComboSubGrupo");
    ComboAliquota = NovaLista(this, "ComboAliquota");
    ComboUnidade = NovaLista(this, "ComboUnidade");
    ComboUnidade->setToolTip(QStringLiteral("Selecione o tipo unidade de medida."));
    for (const char* u : Unidades)
        ComboUnidade->addItem(QString::fromLatin1(u));
    ComboUnidade->setEditText(QStringLiteral("UN"));
    ComboUnidade->setMinimumWidth(Twips(1200));
    // The lists that are not fields (the supplier's is one): Enter moves on.
    for (QComboBox* c : {ComboFabricante, ComboGrupo, ComboSubGrupo, ComboAliquota, ComboUnidade})
        TrataTeclado(c);

    Check1 = new QCheckBox(QStringLiteral("Ativa comissão"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(QStringLiteral("Ativa Comissão para este item."));
    // This box is in no layout. Hidden explicitly, it stays hidden when the window is shown
    // instead of appearing in the corner.
    TxtImagem = new QLineEdit(this);
    TxtImagem->setObjectName(QStringLiteral("TxtImagem"));
    TxtImagem->setVisible(false);
    Label2 = new RotuloEan13(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ImgProduto = new QLabel(this);
    ImgProduto->setObjectName(QStringLiteral("ImgProduto"));
    // The picture is stretched to this fixed size, so its proportions are not kept.
    ImgProduto->setFixedSize(Twips(2400), TwipsAltura(1800));
    ImgProduto->setScaledContents(true);
    ImgProduto->setFrameShape(QFrame::Box);
    // Only the interval, 100 ms, is set here; this method does not start the timer.
    TVideo = new QTimer(this);
    TVideo->setObjectName(QStringLiteral("TVideo"));
    TVideo->setInterval(100);

    // In the order of Botoes; the skeleton's own (no slot) take the command
    // of their role.
    const std::pair<QString, void (Produto::*)()> definicoes[] = {
        {QStringLiteral("&Incluir"), nullptr},
        {QStringLiteral("Arquivo"), &Produto::Arquivo},
        {QStringLiteral("&Excluir"), nullptr},
        {QStringLiteral("Sai&r"), nullptr},
        {QStringLiteral("&Criar KIT"), &Produto::CriarKit},
        {QStringLiteral("Clique aqui para incluir um item na lista de produto do kit"), &Produto::IncluirItemKit},
        {QStringLiteral("..."), nullptr},
        {QStringLiteral("+"), &Produto::NovoGrupo},
        {QStringLiteral("+"), &Produto::NovoSubGrupo},
        {QStringLiteral("+"), &Produto::NovaClassificacao},
        {QStringLiteral("WebCam"), &Produto::WebCam},
        {QStringLiteral("Captura"), &Produto::Capturar},
        {QStringLiteral("Video"), &Produto::Video}};
    // The position in definicoes becomes the index in Botao. The Botoes names and the literal
    // indexes below depend on it, so a new button belongs at the end: one put at position 1, for
    // instance, would turn WebCam from 10 into 11 and the photo row would pick the wrong buttons.
    for (int i = 0; i < int(std::size(definicoes)); ++i) {
        const auto& [legenda, slot] = definicoes[i];
        if (slot)
            CriaBotao(i, legenda, {}, slot);
        else
            CriaBotao(i, legenda);
    }
    // These three buttons all read "+", so the tooltip is what tells them apart.
    Botao[Botoes::NovoGrupo]->setToolTip(QStringLiteral("Grupo"));
    Botao[Botoes::NovoSubGrupo]->setToolTip(QStringLiteral("SubGrupo"));
    Botao[Botoes::NovaClassificacao]->setToolTip(QStringLiteral("Classificação tributária"));
    // Entries 7, 8 and 9 of definicoes, the three "+" buttons.
    for (int i : {7, 8, 9})
        Botao[i]->setFixedWidth(Twips(375));

    // The pages are built while the tabs are added, so Lprod exists only after the third one.
    TabProduto = new QTabWidget(this);
    TabProduto->setObjectName(QStringLiteral("TabProduto"));
    TabProduto->addTab(MontaPaginaProduto(), QStringLiteral("Produto"));
    TabProduto->addTab(MontaPaginaValores(), QStringLiteral("Valores"));
    TabProduto->addTab(MontaPaginaKit(), QStringLiteral("Itens do Kit"));

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(TabProduto);
    auto* botoes = new QHBoxLayout;
    // Incluir, Excluir, Sair and Criar KIT stay visible under every tab. The other nine buttons
    // are placed by the page builders.
    for (int i : {0, 2, 3, 4})
        botoes->addWidget(Botao[i]);
    botoes->addStretch();
    principal->addLayout(botoes);

    // Comes last, when every control exists, Lprod included.
    LigaSinais();
}

// The page is a grid of four columns. Each poe call takes two rows, the caption and the box under
// it, so calls stacked in one column step by two: row 1 uses 1 and 2, and the next starts at 3.
// The frames at rows 7 and 8 take one row each.
QWidget* Produto::MontaPaginaProduto()
{
    auto* pagina = new QWidget;
    auto* grade = new QGridLayout(pagina);
    grade->setVerticalSpacing(2);
    // A label over its box at (linha, coluna).
    const auto poe = [&](int rotulo, QWidget* caixa, int linha, int coluna, int largura = 1) {
        grade->addWidget(Label1[rotulo], linha, coluna, 1, largura);
        grade->addWidget(caixa, linha + 1, coluna, 1, largura);
    };
    // Joins a list and its "+" button in one widget, so the pair fills a single grid cell. The
    // list takes the spare width, and the zero margins keep it in line with the plain lists. The
    // widget has no parent until the caller's grid takes it.
    const auto comBotao = [&](QComboBox* lista, QPushButton* botao) {
        auto* w = new QWidget;
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(lista, 1);
        h->addWidget(botao);
        return w;
    };

    auto* codigos = new QGridLayout(Frame[Quadros::QuadroCodigos]);
    codigos->addWidget(Label1[Rotulos::RotuloCodigo], 0, 0);
    codigos->addWidget(Text1[Caixas::Codigo], 1, 0);
    codigos->addWidget(Label1[Rotulos::RotuloBarras], 0, 1);
    codigos->addWidget(Text1[Caixas::CodEan13], 1, 1);
    codigos->addWidget(Label1[Rotulos::RotuloDun14], 0, 2);
    codigos->addWidget(Text1[Caixas::CodDun14], 1, 2);
    // The bar-code label spans both rows, beside the captions and the boxes.
    codigos->addWidget(Label2, 0, 3, 2, 1);
    grade->addWidget(Frame[Quadros::QuadroCodigos], 0, 0, 1, 4);

    poe(3, Text1[Caixas::Descricao], 1, 0, 4);
    poe(4, Text1[Caixas::Equivalente], 3, 0, 4);
    poe(5, Text1[Caixas::LocalVenda], 5, 0, 2);
    poe(22, Text1[Caixas::LocalEstoque], 5, 2, 2);

    auto* estoque = new QGridLayout(Frame[Quadros::QuadroEstoque]);
    // The captions run one number ahead of the boxes: Label1[6] goes over box 5, Label1[7] over
    // box 6 and Label1[8] over box 7.
    const int caixasEstoque[] = {5, 6, 7};
    for (int i = 0; i < 3; ++i) {
        estoque->addWidget(Label1[6 + i], 0, i);
        estoque->addWidget(Text1[caixasEstoque[i]], 1, i);
    }
    estoque->addWidget(Label1[Rotulos::RotuloUnidade], 0, 3);
    estoque->addWidget(ComboUnidade, 1, 3);
    grade->addWidget(Frame[Quadros::QuadroEstoque], 7, 0, 1, 4);

    auto* classes = new QGridLayout(Frame[Quadros::QuadroClasses]);
    classes->addWidget(Label1[Rotulos::RotuloFabricante], 0, 0);
    classes->addWidget(ComboFabricante, 1, 0);
    classes->addWidget(Label1[Rotulos::RotuloFornecedor], 0, 1);
    classes->addWidget(Combo1, 1, 1);
    classes->addWidget(Label1[Rotulos::RotuloGrupo], 2, 0);
    classes->addWidget(comBotao(ComboGrupo, Botao[Botoes::NovoGrupo]), 3, 0);
    classes->addWidget(Label1[Rotulos::RotuloSubGrupo], 2, 1);
    classes->addWidget(comBotao(ComboSubGrupo, Botao[Botoes::NovoSubGrupo]), 3, 1);
    grade->addWidget(Frame[Quadros::QuadroClasses], 8, 0, 1, 4);

    poe(11, Text1[Caixas::NotaFiscal], 9, 0);
    poe(12, Text1[Caixas::DataCompra], 9, 1);
    poe(17, Text1[Caixas::Categoria], 9, 2);
    poe(23, Text1[Caixas::CodNcm], 9, 3);
    poe(16, Text1[Caixas::Observacao], 11, 0, 2);

    // The picture spans four columns with one button under each. Button 1 goes to column 0, and
    // 10, 11 and 12 go to columns 1, 2 and 3 through i - 9.
    auto* foto = new QGridLayout;
    foto->addWidget(ImgProduto, 0, 0, 1, 4);
    for (int i : {1, 10, 11, 12})
        foto->addWidget(Botao[i], 1, i == 1 ? 0 : i - 9);
    // Fills rows 11 and 12 of the two right-hand columns, beside the caption and box placed at
    // columns 0 and 1.
    grade->addLayout(foto, 11, 2, 2, 2);
    // Row 13 is empty and takes the spare height, so the rows above stay together at the top.
    grade->setRowStretch(13, 1);
    return pagina;
}

QWidget* Produto::MontaPaginaValores()
{
    auto* pagina = new QWidget;
    auto* grade = new QVBoxLayout(pagina);

    auto* precos = new QGridLayout(Frame[Quadros::QuadroPrecos]);
    // One price per line: its caption and box, then the caption and box of its margin. -1 marks a
    // price without a margin, as on the cost line. {14, 11, 15, 12} puts the sale price in box 11
    // and its margin in box 12; these box numbers match RegrasPreco::Caixa.
    const struct {
        int rotulo, caixa, rotuloLucro, caixaLucro;
    } linhas[] = {{13, 10, -1, -1}, {14, 11, 15, 12}, {19, 16, 20, 17}};
    int l = 0;
    for (const auto& linha : linhas) {
        precos->addWidget(Label1[linha.rotulo], l, 0);
        precos->addWidget(Text1[linha.caixa], l, 1);
        if (linha.rotuloLucro >= 0) {
            precos->addWidget(Label1[linha.rotuloLucro], l, 2);
            precos->addWidget(Text1[linha.caixaLucro], l, 3);
        }
        ++l;
    }
    // After the loop l is 3, the first free row, so the commission goes under the prices and moves
    // down by itself if a line is added to the table.
    precos->addWidget(Check1, l, 0);
    precos->addWidget(Label1[Rotulos::RotuloComissao], l, 2);
    precos->addWidget(Text1[Caixas::ValorComissao], l, 3);
    grade->addWidget(Frame[Quadros::QuadroPrecos]);

    // The classification list stands beside the ICMS box, which ComboAliquota_Click fills with the
    // chosen entry's rate.
    auto* impostos = new QGridLayout(Frame[Quadros::QuadroImpostos]);
    impostos->addWidget(Label1[Rotulos::RotuloClassificacao], 0, 0);
    auto* aliquota = new QHBoxLayout;
    aliquota->addWidget(ComboAliquota, 1);
    aliquota->addWidget(Botao[Botoes::NovaClassificacao]);
    impostos->addLayout(aliquota, 1, 0);
    impostos->addWidget(Label1[Rotulos::RotuloIcms], 0, 1);
    impostos->addWidget(Text1[Caixas::Icms], 1, 1);
    grade->addWidget(Frame[Quadros::QuadroImpostos]);
    grade->addStretch();
    return pagina;
}

// Creates Lprod, so MostraKit and the other methods that use the list can run only after this one.
QWidget* Produto::MontaPaginaKit()
{
    auto* pagina = new QWidget;
    auto* grade = new QVBoxLayout(pagina);
    Lprod = new QTreeWidget(pagina);
    Lprod->setObjectName(QStringLiteral("Lprod"));
    Lprod->setToolTip(QStringLiteral("Para excluir de dois clique sobre o item."));
    Lprod->setRootIsDecorated(false);
    Lprod->setColumnCount(6);
    Lprod->setHeaderLabels({QStringLiteral("CodPeca"), QStringLiteral("Descrição"), QStringLiteral("QTD"),
                            QStringLiteral("Val/Venda"), QStringLiteral("Val/Total"), QStringLiteral("Fornecedor")});
    // A width of 0 hides the column: the part code and the supplier. They stay in the tree because
    // MostraKit writes six texts per row and aligns columns 2 to 4 by index.
    const int larguras[] = {0, 3700, 700, 1000, 1000, 0};
    for (int i = 0; i < 6; ++i) {
        Lprod->setColumnWidth(i, Twips(larguras[i]));
        Lprod->setColumnHidden(i, larguras[i] == 0);
    }
    // The description column takes the spare width instead of the last one, so its own width in
    // larguras does not hold once the Stretch mode is set.
    Lprod->header()->setStretchLastSection(false);
    Lprod->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The signal fires only for a double click on a row. Its item and column are dropped, since
    // Lprod_DblClick works on the current item.
    connect(Lprod, &QTreeWidget::itemDoubleClicked, this, [this] { Lprod_DblClick(); });
    grade->addWidget(Botao[Botoes::IncluirItemKit]);
    grade->addWidget(Lprod, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(Botao[Botoes::Reticencias]);
    rodape->addStretch();
    rodape->addWidget(Text1[Caixas::TotalKit]);
    grade->addLayout(rodape);
    return pagina;
}

} // namespace products
