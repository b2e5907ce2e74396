/*
 * Builds the order desk window and ties its boxes, lists and buttons to the objects that hold the
 * rules. A command copies the item editor's texts into ciclo_, runs one action there and repaints
 * the window from the state ciclo_ then holds, so the widgets are a view and not the record of the
 * order. Opening, saving and looking up orders and customers go through balcao_, which shares
 * ciclo_ and the desk's name with the stock. Keyboard and focus rules of the boxes sit together in
 * eventFilter. The actions that reach other windows, the save and the printer go first to an
 * optional hook and otherwise to the real thing.
 */
#include "orderdesk/OrcamentoPedido.h"

#include "janelas/MatrizBotoes.h"
#include "janelas/MotivoFoco.h"
#include "orderdesk/PesquisaPedido.h"
#include "orderdesk/RegistrosPedido.h"
#include "orderdesk/RotaCliente.h"
#include "platform/Cores.h"
#include "pos/Comprovante.h"
#include "pos/InicioCaixa.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "nucleo/Sessao.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

namespace {

// &H80FFFF: the box to type into next.
const QColor Destaque = CorWindows(0x80FFFF);

// A negative index gives the plain name, anything else the name with its index: "TxtItem" and 3
// make "TxtItem(3)", while "TxtPedido" and -1 stay "TxtPedido". The parent widget owns the box, so
// nobody deletes it here.
QLineEdit* Caixa(QWidget* pai, const QString& nome, int indice, const QString& dica = {})
{
    auto* c = new QLineEdit(pai);
    c->setObjectName(indice < 0 ? nome : QStringLiteral("%1(%2)").arg(nome).arg(indice));
    c->setToolTip(dica);
    return c;
}

} // namespace

// One set of hooks serves the whole program, made on the first call and shared by every order desk
// window. A hook left empty means the window does the real action itself, so a hook once set stays
// in force until it is cleared.
OrcamentoPedido::Ganchos& OrcamentoPedido::ganchos()
{
    static Ganchos g;
    return g;
}

// The objects are made in the order they need each other: the cycle takes the stock, and the desk
// takes the cycle and the stock's desk name, so both work under the same name. They get the
// database object before the connection is opened below.
OrcamentoPedido::OrcamentoPedido(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(QStringLiteral("OrcamentoPedido"));
    DefineMaiusculas(false);
    estoque_ = std::make_unique<EstoquePedidoBanco>(conexao_.banco());
    TelaPedido& tela = *this;
    ciclo_ = std::make_unique<CicloPedido>(tela, *estoque_, pedido_);
    balcao_ = std::make_unique<BalcaoPedido>(sessao_, conexao_.banco(), *ciclo_, estoque_->Balcao());
    // The widgets must exist before anything that shows state, since Atualiza at the end writes
    // into nearly all of them without testing for null.
    MontaJanela();
    // Start-up: the working connection (a failure is told when it opens,
    // and nothing is read without it), the rules' own start, the colours.
    const bool conectado = conexao_.Conecta(sessao_);
    // The cycle starts even without a connection and is told so by the flag; only the supplier
    // list is skipped.
    ciclo_->Carrega(conectado);
    if (conectado)
        ListaFornecedores();
    CarregaCores(sessao_);
    AplicaCores(sessao_, this);
    Atualiza();
}

// The body runs before the members are destroyed, so the connection closes while the cycle, the
// desk and the stock still exist. Nothing in their own destruction can count on an open database.
OrcamentoPedido::~OrcamentoPedido()
{
    conexao_.Disconecta();
}

// MontaQuadros comes before the search, the item, the lines and the values because each of those
// lays its widgets out inside a frame it creates. The grid rows are 0 the order, 1 the search, 2
// the item, 3 the lines beside the values, 4 the buttons.
void OrcamentoPedido::MontaJanela()
{
    auto* grade = new QGridLayout(this);
    MontaPedido(grade);
    MontaQuadros();
    MontaBusca(grade);
    MontaItem(grade);
    MontaLista(grade);
    MontaValores(grade);
    MontaBotoes(grade);
    // Spare width goes to column 0, where the lines are, and spare height is shared equally by the
    // results (row 1) and the lines (row 3). The other rows keep their natural height.
    grade->setColumnStretch(0, 3);
    grade->setRowStretch(1, 2);
    grade->setRowStretch(3, 2);
    resize(1000, 720);
}

// The order number and the kind.
void OrcamentoPedido::MontaPedido(QGridLayout* grade)
{
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* topo = new QHBoxLayout(frame1);
    TxtCodPedido = Caixa(frame1, QStringLiteral("TxtCodPedido"), -1);
    TxtCodPedido->setReadOnly(true);
    TxtPedido = Caixa(frame1, QStringLiteral("TxtPedido"), -1, QStringLiteral("Digite o código do pedido."));
    TxtPedido->installEventFilter(this);
    topo->addWidget(TxtCodPedido);
    topo->addWidget(TxtPedido);
    const char* tipos[] = {"Venda", "Orçamento", "Busca pedido"};
    for (int i = 0; i < 3; ++i) {
        OptPedido[i] = new QRadioButton(QString::fromUtf8(tipos[i]), frame1);
        OptPedido[i]->setObjectName(QStringLiteral("OptPedido(%1)").arg(i));
        // Cleared by code with every option off: not exclusive.
        OptPedido[i]->setAutoExclusive(false);
        // The signal is clicked, not toggled: it comes from the user and not from the setChecked
        // calls in Atualiza, which would otherwise run the option's action again on each repaint.
        connect(OptPedido[i], &QRadioButton::clicked, this, [this, i] { OptPedido_Click(i); });
        topo->addWidget(OptPedido[i]);
    }
    grade->addWidget(frame1, 0, 0, 1, 2);
}

// The frames of the search, the item, the lines and the customer.
void OrcamentoPedido::MontaQuadros()
{
    // The order of the titles is the order of the Quadros indices used by the methods that fill
    // the frames; moving one means moving the other.
    const char* molduras[] = {"    Busca produto por:", "", "", "Adiciona cliente ao pedido."};
    for (int i = 0; i < 4; ++i) {
        Frame[i] = new QGroupBox(QString::fromUtf8(molduras[i]), this);
        Frame[i]->setObjectName(QStringLiteral("Frame(%1)").arg(i));
    }
}

// The product search.
void OrcamentoPedido::MontaBusca(QGridLayout* grade)
{
    auto* busca = new QGridLayout(Frame[Quadros::QuadroBusca]);
    const char* rotulos[] = {"Código (barra):", "Descriçao:", "Departamento:"};
    // Three boxes take columns 0 to 2; the manufacturer is a combo box in column 3 and has no
    // txtBusca of its own. Box indices and search modes therefore differ from the third on, which
    // eventFilter allows for.
    for (int i = 0; i < 3; ++i) {
        busca->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), Frame[Quadros::QuadroBusca]), 0, i);
        txtBusca[i] = Caixa(Frame[Quadros::QuadroBusca], QStringLiteral("txtBusca"), i);
        txtBusca[i]->installEventFilter(this);
        busca->addWidget(txtBusca[i], 1, i);
    }
    busca->addWidget(new QLabel(QStringLiteral("Fabricante/Marca:"), Frame[Quadros::QuadroBusca]), 0, 3);
    CCtxtFornecedor = new QComboBox(Frame[Quadros::QuadroBusca]);
    CCtxtFornecedor->setObjectName(QStringLiteral("CCtxtFornecedor"));
    CCtxtFornecedor->setToolTip(QStringLiteral("Digite ou escolha o fabricante"));
    CCtxtFornecedor->setEditable(true);
    // Without NoInsert, Enter in the editable box would add the typed text to the list of
    // manufacturers.
    CCtxtFornecedor->setInsertPolicy(QComboBox::NoInsert);
    // The combo box and its inner line edit are both watched, as eventFilter accepts Enter from
    // either.
    CCtxtFornecedor->installEventFilter(this);
    CCtxtFornecedor->lineEdit()->installEventFilter(this);
    // Picking a manufacturer from the list only marks the kind of search; the search itself waits
    // for Enter.
    connect(CCtxtFornecedor, &QComboBox::activated, this, [this] { OptBusca[BuscaPedido::Fabricante]->setChecked(true); });
    busca->addWidget(CCtxtFornecedor, 1, 3);
    auto* opcoes = new QHBoxLayout;
    const char* modos[] = {"Código", "Descrição", "Fabricante", "Departamento"};
    for (int i = 0; i < 4; ++i) {
        OptBusca[i] = new QRadioButton(QString::fromUtf8(modos[i]), Frame[Quadros::QuadroBusca]);
        OptBusca[i]->setObjectName(QStringLiteral("OptBusca(%1)").arg(i));
        // The options take no keyboard focus, so clicking one leaves the cursor in the box being
        // typed. They share a parent and stay exclusive: checking one clears the others.
        OptBusca[i]->setFocusPolicy(Qt::NoFocus);
        opcoes->addWidget(OptBusca[i]);
    }
    busca->addLayout(opcoes, 2, 0, 1, 4);
    LBusca = new QTableView(Frame[Quadros::QuadroBusca]);
    LBusca->setObjectName(QStringLiteral("LBusca"));
    ModeloLBusca = new BuscaPedido::ModeloBusca(this);
    // The headings are set now so that the empty list already shows its columns before the first
    // search.
    ModeloLBusca->Limpa(TitulosLBusca());
    PreparaGradeLeitura(LBusca, ModeloLBusca);
    LBusca->installEventFilter(this);
    // The list stays disabled until a search finds something; Busca switches it on and off.
    LBusca->setEnabled(false);
    connect(LBusca, &QTableView::clicked, this, [this](const QModelIndex& i) { LBusca_Click(i.row()); });
    connect(ModeloLBusca, &ModeloPaginado::FalhaLeitura, this, &MensagemErroCarga);
    busca->addWidget(LBusca, 3, 0, 1, 4);
    grade->addWidget(Frame[Quadros::QuadroBusca], 1, 0, 1, 2);
}

// The item editor.
void OrcamentoPedido::MontaItem(QGridLayout* grade)
{
    auto* item = new QGridLayout(Frame[Quadros::QuadroItem]);
    // Captions, hints and boxes run in parallel by index, in the same order as the editor texts in
    // Atualiza. A new field has to be added in each of them, in LeEditor too.
    const char* itens[] = {"Código:", "Descrição:", "Valor Unitário:", "Quantidade:", "$ com Desconto:", "Valor Total:"};
    const char* dicas[] = {"", "", "", "Digite a quantidade se for ignorado o sistema coloca 1.",
                           "Digite o valor unitário com o desconto.", ""};
    for (int i = 0; i < 6; ++i) {
        item->addWidget(new QLabel(QString::fromUtf8(itens[i]), Frame[Quadros::QuadroItem]), 0, i);
        TxtItem[i] = Caixa(Frame[Quadros::QuadroItem], QStringLiteral("TxtItem"), i, QString::fromUtf8(dicas[i]));
        TxtItem[i]->installEventFilter(this);
        // Enter moves on (the quantity and the value with discount have
        // their own Enter).
        if (i != Itens::Quantidade && i != Itens::ComDesconto)
            TrataTeclado(TxtItem[i], false);
        item->addWidget(TxtItem[i], 1, i);
    }
    item->setColumnStretch(1, 3);
    grade->addWidget(Frame[Quadros::QuadroItem], 2, 0, 1, 2);
}

// The order's lines: description, Qt, Val/Unit, V/Desc and Val/Total show.
void OrcamentoPedido::MontaLista(QGridLayout* grade)
{
    auto* lista = new QVBoxLayout(Frame[Quadros::QuadroLista]);
    LProd = new QTreeView(Frame[Quadros::QuadroLista]);
    LProd->setObjectName(QStringLiteral("LProd"));
    LProd->setRootIsDecorated(false);
    LProd->setUniformRowHeights(true);
    LProd->setSelectionMode(QAbstractItemView::SingleSelection);
    modeloLinhas_ = new ModeloLinhasVenda(LProd);
    modeloLinhas_->DefineEstilo(ModeloLinhasVenda::Estilo::Balcao);
    LProd->setModel(modeloLinhas_);
    // The hidden columns stay in the model, so a line keeps its full data; the view shows five of
    // them.
    for (int c = 0; c < NumColunasLProd; ++c)
        LProd->setColumnHidden(c, c != ColDescricao && c != ColQt && c != ColValUnit && c != ColVDesc && c != ColValTotal);
    LProd->setColumnWidth(ColDescricao, 300);
    connect(LProd, &QTreeView::clicked, this, [this] { LProd_Click(); });
    lista->addWidget(LProd);
    grade->addWidget(Frame[Quadros::QuadroLista], 3, 0);
}

// The customer and the values.
void OrcamentoPedido::MontaValores(QGridLayout* grade)
{
    auto* lado = new QVBoxLayout;
    auto* cliente = new QVBoxLayout(Frame[Quadros::QuadroCliente]);
    TxtCPFCNPJ = Caixa(Frame[Quadros::QuadroCliente], QStringLiteral("TxtCPFCNPJ"), -1);
    // The prompt is the box's own text, not a placeholder. It goes away because eventFilter clears
    // the box on entry.
    TxtCPFCNPJ->setText(QStringLiteral("Digite CPF/CNPJ<ENTER>"));
    TxtCPFCNPJ->setToolTip(QStringLiteral("Digite o CPF ou CNPJ e precione a tecla enter."));
    TxtCPFCNPJ->installEventFilter(this);
    cliente->addWidget(TxtCPFCNPJ);
    lado->addWidget(Frame[Quadros::QuadroCliente]);
    const char* valores[] = {"Valor total:", "Valor desconto $:", "Valor à pagar:"};
    const char* dicasValor[] = {"", "Digite o valor de desconteo.", ""};
    for (int i = 0; i < 3; ++i) {
        auto* e = new QLabel(QString::fromUtf8(valores[i]), this);
        e->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
        lado->addWidget(e);
        TxtValor[i] = Caixa(this, QStringLiteral("TxtValor"), i, QString::fromUtf8(dicasValor[i]));
        TxtValor[i]->setAlignment(Qt::AlignRight);
        TxtValor[i]->installEventFilter(this);
        lado->addWidget(TxtValor[i]);
    }
    // textEdited comes only from the user's typing. The setText in Atualiza does not raise it, so
    // repainting the discount cannot loop back into the cycle.
    connect(TxtValor[Valores::Desconto], &QLineEdit::textEdited, this, [this](const QString& t) {
        ciclo_->DescontoDigitado(t);
        Atualiza();
    });
    TxtValor[Valores::Total]->setReadOnly(true);
    TxtValor[Valores::Pagar]->setReadOnly(true);
    auto* somas = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        TxtValorItem[i] = Caixa(this, QStringLiteral("TxtValorItem"), i);
        TxtValorItem[i]->setReadOnly(true);
        // These three boxes are never shown by this code, yet Atualiza keeps filling them with the
        // cycle's item sums.
        TxtValorItem[i]->setVisible(false);
        somas->addWidget(TxtValorItem[i]);
    }
    lado->addLayout(somas);
    lado->addStretch();
    grade->addLayout(lado, 3, 1);
}

// The ten commands.
void OrcamentoPedido::MontaBotoes(QGridLayout* grade)
{
    // The position of a caption is its button index in Botoes, and the hints below follow the same
    // order. The commands are paired by index name, so only the captions and hints depend on
    // position.
    Botao = CriaMatrizBotoes(this,
                             {QStringLiteral("&Adiciona"), QStringLiteral("Al&tera item"), QStringLiteral("Re&move item"),
                              QStringLiteral("&Adiciona cliente"), QStringLiteral("&Cancela pedido"),
                              QStringLiteral("&Salva pedido"), QStringLiteral("&Imprime pedido"),
                              QStringLiteral("Sai&r pedido"), QStringLiteral("&Novo pedido"),
                              QStringLiteral("Abre pesqsuisa")});
    // The buttons call the window's methods and not the cycle's, because the editor has to be read
    // before the action and the window repainted after it.
    const std::pair<int, void (OrcamentoPedido::*)()> comandosBotao[] = {
        {Botoes::Adiciona, &OrcamentoPedido::Adiciona},
        {Botoes::AlteraItem, &OrcamentoPedido::AlteraItem},
        {Botoes::RemoveItem, &OrcamentoPedido::RemoveItem},
        {Botoes::AdicionaCliente, &OrcamentoPedido::EscolheCliente},
        {Botoes::CancelaPedido, &OrcamentoPedido::CancelaPedido},
        {Botoes::SalvaPedido, &OrcamentoPedido::SalvaPedido},
        {Botoes::Imprime, &OrcamentoPedido::Imprime},
        {Botoes::Sair, &OrcamentoPedido::Sair},
        {Botoes::NovoPedido, &OrcamentoPedido::NovoPedido},
        {Botoes::AbrePesquisa, &OrcamentoPedido::AbrePesquisa},
    };
    LigaBotoes(this, Botao, comandosBotao);
    // Alt+A adds the item ("&Adiciona"); the customer picker has its button.
    Botao[Botoes::AdicionaCliente]->setShortcut(QKeySequence());
    const char* dicasBotao[] = {"Adiciona item na lista.", "Altera item da lista.", "Remove item da lista.",
                                "Abre pesquisa cliente.", "Cancela pedido", "Salva pedido.", "Imprime pedido.",
                                "fecha formulário", "Inicia novo pedido.", "Abre pesquisa de pedido."};
    auto* comandos = new QHBoxLayout;
    for (int i = 0; i < Botao.size(); ++i) {
        Botao[i]->setToolTip(QString::fromUtf8(dicasBotao[i]));
        // A click leaves the focus where it is: the box being left is not
        // checked twice.
        Botao[i]->setFocusPolicy(Qt::TabFocus);
        comandos->addWidget(Botao[i]);
    }
    grade->addLayout(comandos, 4, 0, 1, 2);
}

// Copies the six boxes as raw text, with no check or conversion. It has to run before an action
// that uses the editor: otherwise the cycle works on older texts, and Atualiza then writes those
// over what was typed.
void OrcamentoPedido::LeEditor()
{
    EditorItem& e = ciclo_->editor;
    e.codigo = TxtItem[Itens::CodigoItem]->text();
    e.descricao = TxtItem[Itens::DescricaoItem]->text();
    e.unitario = TxtItem[Itens::Unitario]->text();
    e.quantidade = TxtItem[Itens::Quantidade]->text();
    e.comDesconto = TxtItem[Itens::ComDesconto]->text();
    e.total = TxtItem[Itens::TotalItem]->text();
}

// Shows the cycle's state and changes nothing in it, so it can be called after any action, failed
// ones included. Text in the item boxes not yet taken by LeEditor is replaced by the cycle's.
void OrcamentoPedido::Atualiza()
{
    const EstadoTelaPedido& t = ciclo_->Tela();
    preenchendo_ = true;
    setWindowTitle(t.titulo);
    TxtCodPedido->setText(t.codPedido);
    Frame[Quadros::QuadroLista]->setTitle(t.legendaLista);
    for (int i = 0; i < Botao.size(); ++i)
        Botao[i]->setEnabled(t.botao[size_t(i)]);
    for (int i = 0; i < 3; ++i) {
        OptPedido[i]->setChecked(t.opcao[size_t(i)]);
        OptPedido[i]->setEnabled(t.opcaoHabilitada[size_t(i)]);
        // A box is rewritten only when its text differs, because setText moves the cursor to the
        // end and drops the selection. Someone correcting the middle of a discount, with a repaint
        // at each key, would otherwise lose their place.
        if (TxtValor[i]->text() != t.valor[size_t(i)])
            TxtValor[i]->setText(t.valor[size_t(i)]);
        TxtValorItem[i]->setText(t.valorItem[size_t(i)]);
    }
    TxtPedido->setEnabled(t.txtPedidoHabilitado);
    const EditorItem& e = ciclo_->editor;
    const QString editor[] = {e.codigo, e.descricao, e.unitario, e.quantidade, e.comDesconto, e.total};
    for (int i = 0; i < 6; ++i)
        if (TxtItem[i]->text() != editor[i])
            TxtItem[i]->setText(editor[i]);
    // The lines are refreshed before the chosen one is marked, since the range check below uses
    // the model's new row count. With no valid choice, the current line is left alone.
    MostraLinhas();
    const int escolhida = ciclo_->LinhaPedido();
    if (escolhida >= 0 && escolhida < modeloLinhas_->rowCount())
        LProd->setCurrentIndex(modeloLinhas_->index(escolhida, 0));
    LProd->setEnabled(t.lprodHabilitado);
    preenchendo_ = false;
}

void OrcamentoPedido::MostraLinhas()
{
    // Rewritten only when the lines changed: a click on a line keeps its item.
    if (modeloLinhas_->Linhas() != ciclo_->Linhas())
        modeloLinhas_->PoeLinhas(ciclo_->Linhas());
}

// The one path of the button commands: read the editor, run the action, repaint. An action that
// may close the window must not use it, as the repaint would follow; that is why Sair stands
// apart.
void OrcamentoPedido::Comando(void (CicloPedido::*acao)())
{
    LeEditor();
    ((*ciclo_).*acao)();
    Atualiza();
}

void OrcamentoPedido::Adiciona() { Comando(&CicloPedido::AdicionaItem); }
void OrcamentoPedido::AlteraItem() { Comando(&CicloPedido::AlteraItem); }
void OrcamentoPedido::RemoveItem() { Comando(&CicloPedido::RemoveItem); }
void OrcamentoPedido::EscolheCliente() { Comando(&CicloPedido::EscolheCliente); }
void OrcamentoPedido::CancelaPedido() { Comando(&CicloPedido::CancelaPedido); }
void OrcamentoPedido::SalvaPedido() { Comando(&CicloPedido::SalvaPedido); }
void OrcamentoPedido::Imprime() { Comando(&CicloPedido::Imprime); }
void OrcamentoPedido::NovoPedido() { Comando(&CicloPedido::NovoPedido); }
void OrcamentoPedido::AbrePesquisa() { Comando(&CicloPedido::AbrePesquisa); }

void OrcamentoPedido::Sair()
{
    LeEditor();
    // "Sai&r pedido" may have closed the window: nothing is shown after.
    ciclo_->Sair();
}

// Runs for a click on an option and also when the order number box is entered, which counts as
// choosing the search by number.
void OrcamentoPedido::OptPedido_Click(int Index)
{
    ciclo_->OptPedido_Click(Index);
    Atualiza();
}

// Runs the search and always goes through the same closing steps. A failed search counts as zero
// hits: the message is shown, the list emptied and disabled, and the focus not moved.
void OrcamentoPedido::Busca(BuscaPedido::Modo modo, const QString& texto)
{
    int achados = 0;
    try {
        // The hourglass lasts only for the try block; on an error it is gone before the message in
        // the catch appears.
        Ampulheta ampulheta;
        achados = BuscaPedido::Busca(*ModeloLBusca, conexao_.banco(), modo, texto);
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        // A search that throws leaves the model as it was, so the previous hits are cleared here;
        // otherwise old products would stay listed under the new text.
        ModeloLBusca->Limpa(TitulosLBusca());
    }
    for (int c = 0; c < NumColunasLBusca; ++c)
        LBusca->setColumnHidden(c, !ColunaLBuscaVisivel(c));
    LBusca->setColumnWidth(BusDescricao, 300);
    ciclo_->ResultadoListado(achados);
    // The flag comes from the option marked on screen, not from the mode this search ran with.
    ciclo_->DefineBuscaPorCodigo(OptBusca[BuscaPedido::Codigo]->isChecked());
    LBusca->setEnabled(achados > 0);
    // The list was enabled just above, as a disabled widget cannot take the focus. The first row
    // is made current so that Enter picks it at once.
    if (achados > 0) {
        PoeLinhaAtual(LBusca, 0);
        LBusca->setFocus();
    }
}

// Only texts are compared, and entering a box empties that box alone. So "12" typed under the
// department while "12" still stands in the code box searches by code; with other texts in the
// first two boxes it searches by department.
void OrcamentoPedido::txtBusca_Enter(int Index)
{
    // The first box, in the order code, description, department, whose text
    // is the text typed decides the search.
    const QString t = txtBusca[Index]->text();
    const BuscaPedido::Modo modo = t == txtBusca[CaixasBusca::BuscaCodigo]->text()   ? BuscaPedido::Codigo
                                   : t == txtBusca[CaixasBusca::BuscaDescricao]->text() ? BuscaPedido::Descricao
                                                              : BuscaPedido::Departamento;
    Busca(modo, t);
}

void OrcamentoPedido::CCtxtFornecedor_Enter()
{
    Busca(BuscaPedido::Fabricante, CCtxtFornecedor->currentText());
}

// Serves the mouse click and Enter in the list. The range check covers Enter with no current row
// and an empty list, for which there is no item to take.
void OrcamentoPedido::LBusca_Click(int linha)
{
    if (linha < 0 || linha >= ModeloLBusca->rowCount())
        return;
    ciclo_->EscolheResultado(ModeloLBusca->Item(linha));
    // The highlight starts again at the quantity, and the discount box loses what an earlier item
    // may have left on it.
    PintaCampo(TxtItem[Itens::Quantidade], true);
    PintaCampo(TxtItem[Itens::ComDesconto], false);
    Atualiza();
}

void OrcamentoPedido::LProd_Click()
{
    const QModelIndex atual = LProd->currentIndex();
    LeEditor();
    // Without a current line the cycle gets -1, not row 0, so no line is taken as chosen by
    // mistake.
    ciclo_->LProd_Click(atual.isValid() ? atual.row() : -1);
    Atualiza();
}

void OrcamentoPedido::PintaCampo(QLineEdit* caixa, bool destaque)
{
    QPalette p = caixa->palette();
    const QColor campo = CorWindows(sessao_.local.corFundoCampo, p.color(QPalette::Base));
    p.setColor(QPalette::Base, destaque ? Destaque : campo);
    caixa->setPalette(p);
}

// Returns true when the key is used up here and must not reach the box. Digits, the comma and
// Backspace pass; "-", "." and letters are dropped. Arrows have no text and Delete no printable
// one, so they pass as well.
bool OrcamentoPedido::TeclaValor(QKeyEvent* tecla)
{
    if (EhEnter(tecla)) {
        focusNextChild();
        return true;
    }
    const QString t = tecla->text();
    if (tecla->key() == Qt::Key_Backspace || t == QLatin1String(",") || (t.size() == 1 && t.at(0).isDigit()))
        return false;
    // Moving keys move; what types anything else is dropped.
    return !t.isEmpty() && t.at(0).isPrint();
}

// Returning true stops the event before the widget sees it. Focus events are not stopped here,
// since the widgets need them for their own cursor and selection; handled Enter keys are.
bool OrcamentoPedido::eventFilter(QObject* alvo, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    auto* tecla = tipo == QEvent::KeyPress ? static_cast<QKeyEvent*>(evento) : nullptr;
    if (alvo == TxtCPFCNPJ || alvo == TxtPedido) {
        // Entered, the box is typed afresh; the window or a panel over it
        // giving the keyboard back leaves what was typed.
        if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
            if (Entrou(alvo, evento)) {
                // The option is switched before the box is cleared, and only if it is not yet
                // marked, so coming back to the box does not run the option's action again.
                if (alvo == TxtPedido && !OptPedido[OpcoesPedido::BuscaNumero]->isChecked())
                    OptPedido_Click(OpcoesPedido::BuscaNumero);
                static_cast<QLineEdit*>(alvo)->clear();
            }
        } else if (tecla && EhEnter(tecla)) {
            if (alvo == TxtCPFCNPJ)
                TxtCPFCNPJ_Enter();
            else
                TxtPedido_Enter();
            return true;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (alvo != txtBusca[i])
            continue;
        if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
            // Entering a box empties it and marks its kind of search.
            if (Entrou(alvo, evento)) {
                txtBusca[i]->clear();
                // Boxes 0 and 1 have the same number as their option. Box 2 is the department,
                // whose option is 3, because option 2 is the manufacturer's.
                OptBusca[i == CaixasBusca::BuscaDepartamento ? BuscaPedido::Departamento : i]->setChecked(true);
            }
        } else if (tecla && EhEnter(tecla)) {
            txtBusca_Enter(i);
            return true;
        }
    }
    if ((alvo == CCtxtFornecedor || alvo == CCtxtFornecedor->lineEdit()) && tecla && EhEnter(tecla)) {
        CCtxtFornecedor_Enter();
        return true;
    }
    if (alvo == LBusca && tecla) {
        if (EhEnter(tecla)) {
            // Enter does the same as a click and then moves on to the quantity, which a click does
            // not.
            LBusca_Click(LinhaAtual(LBusca));
            TxtItem[Itens::Quantidade]->setFocus();
            return true;
        }
        // Moving keys move; every other key is dropped.
        return !tecla->text().isEmpty();
    }
    // The highlighting on leaving the quantity and the price check below apply only while results
    // are listed.
    const bool listados = ModeloLBusca->rowCount() > 0;
    if (alvo == TxtItem[Itens::Quantidade]) {
        // setFocus makes the quantity lose the focus, which re-enters this filter at once and
        // paints the same colours. They are still painted here because that branch does nothing
        // when no results are listed.
        if (tecla && EhEnter(tecla)) {
            PintaCampo(TxtItem[Itens::Quantidade], false);
            TxtItem[Itens::ComDesconto]->setFocus();
            PintaCampo(TxtItem[Itens::ComDesconto], true);
            return true;
        }
        if (tipo == QEvent::FocusOut && listados) {
            PintaCampo(TxtItem[Itens::Quantidade], false);
            PintaCampo(TxtItem[Itens::ComDesconto], true);
        }
    }
    if (alvo == TxtItem[Itens::ComDesconto] && !conferindo_ && listados
        && ((tecla && EhEnter(tecla)) || tipo == QEvent::FocusOut)) {
        // The check may move the focus or open a message, and either can send another FocusOut to
        // this filter. The flag keeps that from starting a second check inside the first.
        conferindo_ = true;
        LeEditor();
        // The cycle is told whether Enter was pressed (true) or the box was merely left (false).
        ciclo_->ConferePrecoEditor(tecla != nullptr);
        Atualiza();
        conferindo_ = false;
        // Enter ends here; a FocusOut goes on, so that the box itself also learns that it lost the
        // focus.
        if (tecla)
            return true;
    }
    for (int i = 0; i < 3; ++i) {
        if (alvo != TxtValor[i])
            continue;
        if (tecla)
            return TeclaValor(tecla);
        // Entering the discount empties it. clear() does not raise textEdited, so the cycle is
        // told of the empty discount by hand; otherwise its totals would still count the old one.
        // While a check runs this is skipped, so a focus that comes back does not wipe the value.
        if (i == Valores::Desconto && tipo == QEvent::FocusIn && !conferindo_) {
            TxtValor[Valores::Desconto]->clear();
            ciclo_->DescontoDigitado(QString());
            Atualiza();
        } else if (i == Valores::Desconto && tipo == QEvent::FocusOut && !conferindo_) {
            conferindo_ = true;
            ciclo_->DescontoSai();
            Atualiza();
            conferindo_ = false;
        }
    }
    return JanelaBase::eventFilter(alvo, evento);
}

// A refusal by the cycle keeps the window open and its link to the customer picker intact; the
// link is cut only once closing is certain.
void OrcamentoPedido::closeEvent(QCloseEvent* e)
{
    if (!ciclo_->PodeFechar()) {
        e->ignore();
        return;
    }
    // Choices made later in the picker or the search reach nobody.
    RotaCliente::BalcaoFechado();
    JanelaBase::closeEvent(e);
}

// Plain Escape takes the same way out as the exit button. It returns at once because the window
// may already be closed.
void OrcamentoPedido::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Sair();
        return;
    }
    JanelaBase::keyPressEvent(e);
}

// The desk's call takes no argument and finds the customer through the order, so the code is
// stored there first.
void OrcamentoPedido::AdicionaCliente(const QString& codCliente)
{
    pedido_.cliente.CodClientePedido = codCliente;
    balcao_->AdicionaCliente();
    Atualiza();
}

// The window is repainted whether or not the order opened; the caller gets the outcome.
bool OrcamentoPedido::AbrePedidoOrcamento(const QString& codPedido, const QString& numeroPedido)
{
    const bool aberto = balcao_->AbrePedidoOrcamento(codPedido, numeroPedido);
    Atualiza();
    return aberto;
}

void OrcamentoPedido::ListaFornecedores()
{
    QStringList nomes;
    try {
        nomes = RegistrosPedido::ListaFornecedores(conexao_.banco());
    } catch (const ErroBanco&) {
        return; // no connection: the list stays as it was (the connection told it)
    }
    if (nomes.isEmpty())
        return;
    // Filling an empty combo box makes its first item the current one, which would look like a
    // chosen manufacturer, so the text from before is put back. addItems appends: a second run
    // would list the names twice.
    const QString texto = CCtxtFornecedor->currentText();
    CCtxtFornecedor->addItems(nomes);
    CCtxtFornecedor->setEditText(texto);
}

void OrcamentoPedido::TxtCPFCNPJ_Enter()
{
    balcao_->BuscaCpfCnpj(TxtCPFCNPJ->text());
    Atualiza();
}

// Only a number that matches several orders opens the search window, with the typed text carried
// over; any other outcome is left to the desk and shown by the repaint.
void OrcamentoPedido::TxtPedido_Enter()
{
    const QString texto = TxtPedido->text();
    if (balcao_->BuscaNumero(texto) == BalcaoPedido::Numero::Varios) {
        PesquisaPedido* p = PesquisaPedido::Abre(sessao_, RotaCliente::Origem::Balcao);
        p->txtBusca[PesquisaPedidoDados::Numero]->setText(texto);
    }
    Atualiza();
}

// Moving the focus sets off the entry rules in eventFilter. Going to the discount, for instance,
// empties it unless a check is running, so callers should not use this as a mere cursor move.
void OrcamentoPedido::Foca(Foco foco)
{
    switch (foco) {
    case Foco::BuscaCodigo: txtBusca[CaixasBusca::BuscaCodigo]->setFocus(); break;
    case Foco::Quantidade: TxtItem[Itens::Quantidade]->setFocus(); break;
    case Foco::ComDesconto: TxtItem[Itens::ComDesconto]->setFocus(); break;
    case Foco::Adiciona: Botao[Botoes::Adiciona]->setFocus(); break;
    case Foco::Desconto: TxtValor[Valores::Desconto]->setFocus(); break;
    }
}

void OrcamentoPedido::AvisoExcluido(const QString& texto)
{
    Excluido::Exibe(sessao_, texto);
}

// An empty text takes the notice down, any other shows it. The shell:: prefix is needed because
// this method's name hides the class of the same name.
void OrcamentoPedido::AguardeBaixa(const QString& texto)
{
    if (texto.isEmpty())
        Descarrega<shell::AguardeBaixa>();
    else
        shell::AguardeBaixa::Exibe(sessao_, texto);
}

void OrcamentoPedido::AbrePesquisaCliente()
{
    if (ganchos().adicionaCliente)
        ganchos().adicionaCliente();
    else
        RotaCliente::AbrePesquisaCliente(sessao_, RotaCliente::Origem::Balcao);
}

// A hook replaces the save itself, but the news that the orders changed goes out in both cases.
void OrcamentoPedido::GravaPedido()
{
    if (ganchos().gravaPedido)
        ganchos().gravaPedido();
    else
        balcao_->GravaPedido();
    PedidosMudaram();
}

// Without a hook nothing happens; there is no default action to fall back on.
void OrcamentoPedido::PedidosMudaram()
{
    if (ganchos().pedidosMudaram)
        ganchos().pedidosMudaram();
}

void OrcamentoPedido::AbrePesquisaPedido()
{
    if (ganchos().pesquisaPedido)
        ganchos().pesquisaPedido();
    else
        PesquisaPedido::Abre(sessao_, RotaCliente::Origem::Balcao);
}

void OrcamentoPedido::ImprimePedido()
{
    // The stored order prints; nothing is saved first.
    // Only a stored order has a document to print.
    if (pedido_.numeroPedido.trimmed().isEmpty())
        return;
    // The number of copies is read from the settings file at each print, so a changed setting
    // counts from the next one without reopening the window.
    const QString copias = LeCopiasRecibo(ArquivoIni());
    if (ganchos().imprimeComprovante)
        ganchos().imprimeComprovante(pedido_.numeroPedido, copias);
    else
        ImprimeComprovante(sessao_, pedido_.numeroPedido, copias);
}

void OrcamentoPedido::Fecha()
{
    FechaJanela(this);
}

} // namespace orderdesk
