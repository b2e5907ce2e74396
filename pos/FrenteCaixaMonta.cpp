// Building the till's window: its frames, boxes, lists and clocks, in the
// order Tab visits them.
#include "pos/FrenteCaixa.h"
#include "platform/Servicos.h"
#include "shell/Funcoes.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPalette>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

// An item view repaints its whole viewport when its window is activated or
// deactivated (the chosen row's colours may differ); a view whose colours
// are the same in both states is left as it is.
class MesmaCorAtiva : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        return (tipo == QEvent::WindowActivate || tipo == QEvent::WindowDeactivate) && alvo->isWidgetType()
            && static_cast<QWidget*>(alvo)->palette().isEqual(QPalette::Active, QPalette::Inactive);
    }
};

QLineEdit* Caixa(QWidget* pai, const QString& nome, int indice, const QString& dica = {})
{
    auto* c = new QLineEdit(pai);
    c->setObjectName(QStringLiteral("%1(%2)").arg(nome).arg(indice));
    c->setToolTip(dica);
    return c;
}

QTreeWidget* Lista(QWidget* pai, const QString& nome, const QStringList& titulos)
{
    auto* l = new QTreeWidget(pai);
    l->setObjectName(nome);
    l->setRootIsDecorated(false);
    l->setHeaderLabels(titulos);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setUniformRowHeights(true);
    return l;
}

} // namespace

void FrenteCaixa::MontaJanela()
{
    // The controls in a body of their own: the panels of the sale's windows
    // and questions cover it (Palco.h).
    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    corpo_ = new QWidget(this);
    corpo_->setObjectName(QStringLiteral("CorpoCaixa"));
    fora->addWidget(corpo_);
    auto* grade = new QGridLayout(corpo_);
    MontaTopo(grade);
    MontaBotoes(grade);
    MontaItem(grade);
    MontaBusca(grade);
    MontaItens(grade);
    MontaPendentes(grade);
    MontaValores(grade);
    MontaDesconto(grade);
    MontaPreco(grade);
    MontaRelogios();
    // Behind the windows it opens (the payment terms, a question) the till
    // looks as in front: taking the keyboard back repaints none of it.
    QPalette cores = palette();
    for (int papel = 0; papel < QPalette::NColorRoles; ++papel)
        cores.setBrush(QPalette::Inactive, QPalette::ColorRole(papel),
                       cores.brush(QPalette::Active, QPalette::ColorRole(papel)));
    setPalette(cores);
    auto* mesmaCor = new MesmaCorAtiva(this);
    for (QAbstractItemView* lista : {static_cast<QAbstractItemView*>(LBusca), static_cast<QAbstractItemView*>(LProd),
                                     static_cast<QAbstractItemView*>(LPed)})
        lista->viewport()->installEventFilter(mesmaCor);
}

QGroupBox* FrenteCaixa::Moldura(int i, const QString& legenda)
{
    Frame[i] = new QGroupBox(legenda, this);
    Frame[i]->setObjectName(QStringLiteral("Frame(%1)").arg(i));
    return Frame[i];
}

void FrenteCaixa::MontaTopo(QGridLayout* grade)
{
    // The user, the computer's role and name, the picture.
    auto* topo = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        txtInfo[i] = Caixa(this, QStringLiteral("txtInfo"), i);
        txtInfo[i]->setReadOnly(true);
        // Information only: the focus never stops there.
        txtInfo[i]->setFocusPolicy(Qt::NoFocus);
        topo->addWidget(txtInfo[i]);
    }
    Etiqueta0 = new QLabel(QStringLiteral("CAIXA:"), this);
    Etiqueta0->setObjectName(QStringLiteral("Etiqueta(0)"));
    Etiqueta27 = new QLabel(this);
    Etiqueta27->setObjectName(QStringLiteral("Etiqueta(27)"));
    topo->addWidget(Etiqueta0);
    topo->addWidget(Etiqueta27);
    ImgLogo = new QLabel(this);
    ImgLogo->setObjectName(QStringLiteral("ImgLogo"));
    ImgLogo->setFixedSize(120, 60);
    ImgLogo->setScaledContents(true);
    topo->addWidget(ImgLogo);
    grade->addLayout(topo, 0, 0, 1, 2);
}

void FrenteCaixa::MontaBotoes(QGridLayout* grade)
{
    // The command row.
    // Utilitario, Configura, MenuFiscal and Relogio have no command.
    struct B { int i; const char* legenda; const char* dica; void (FrenteCaixa::*acao)(); };
    const B botoes[] = {
        {Botoes::InicioVenda, "I&nicia venda",
         "Se estiver esrito Inicio inicia a venda,Cancelar cancela a venda,Libera libera o caixa.",
         &FrenteCaixa::InicioVenda},
        {Botoes::Pedido, "&Pedido", "Abre a busca de pedidos.", &FrenteCaixa::Pedido},
        {Botoes::Produto, "P&roduto", "Abre a busca de produtos.", &FrenteCaixa::Produto},
        {Botoes::Utilitario, "&Utilitário", "Clique para dar desconto na venda ou no produto.", nullptr},
        {Botoes::Calculadora, "Calcula&dora", "Escolhe a forma de pagamento,padrão é dinheiro",
         &FrenteCaixa::Calculadora},
        {Botoes::Salva, "&Salva", "Salva o pedido.", &FrenteCaixa::Salva},
        {Botoes::Finaliza, "&Finaliza", "Finaliza o pedido e imprime o recibo.", &FrenteCaixa::Finaliza},
        {Botoes::Configura, "&Configura", "", nullptr},
        {Botoes::CadastroCliente, "&Clien&te", "", &FrenteCaixa::CadastroCliente},
        {Botoes::Usuario, "Usuá&rio", "", &FrenteCaixa::TrocaUsuario},
        {Botoes::MenuFiscal, "&Menu Fiscal", "", nullptr},
        {Botoes::Sair, "Sa&ir", "Fecha o programa.", &FrenteCaixa::Sair},
        {Botoes::FechaBusca, "X", "Fecha a tela busca produto.", &FrenteCaixa::FechaBusca},
        {Botoes::FechaDescontoItem, "X", "Fecha a tela busca produto.", &FrenteCaixa::FechaDescontoItem},
        {Botoes::FechaDescontoGeral, "X", "Fecha a tela busca produto.", &FrenteCaixa::FechaDescontoGeral},
        {Botoes::Relogio, "", "Clique aqui para imprimir o recibo.", nullptr},
        {Botoes::Remove, "Remove item", "Fecha a tela busca produto.", &FrenteCaixa::Remove},
        {Botoes::Altera, "Altera item", "Fecha a tela busca produto.", &FrenteCaixa::Altera},
        {Botoes::Imprimir, "I&mprimir", "Clique aqui para imprimir o recibo.", &FrenteCaixa::Imprimir},
    };
    for (const B& b : botoes) {
        auto* p = new QPushButton(QString::fromUtf8(b.legenda), this);
        p->setObjectName(QStringLiteral("Botao(%1)").arg(b.i));
        p->setToolTip(QString::fromUtf8(b.dica));
        p->setFocusPolicy(Qt::TabFocus);
        if (b.acao)
            connect(p, &QPushButton::clicked, this, b.acao);
        Botao[b.i] = p;
    }
    // Alt+D is the discount's ("&Desconto:"); the calculator keeps F5.
    Botao[Botoes::Calculadora]->setShortcut(QKeySequence());
    auto* comandos = new QHBoxLayout;
    for (int i = 0; i <= 11; ++i)
        comandos->addWidget(Botao[i]);
    grade->addLayout(comandos, 1, 0, 1, 2);
}

void FrenteCaixa::MontaItem(QGridLayout* grade)
{
    // The item line and the customer's CPF/CNPJ.
    auto* linhas = new QVBoxLayout(Moldura(Quadros::Item, QString()));
    // The frame has no caption: its notice line takes the room the caption
    // would, so the lists below keep their rows at any text size.
    const QMargins m = linhas->contentsMargins();
    linhas->setContentsMargins(m.left(), 2, m.right(), 0);
    linhas->setSpacing(0);
    auto* item = new QHBoxLayout;
    linhas->addLayout(item);
    const char* rotulos[] = {"CÓDIGO BARRA:", "Descrição:", "R$ unitário:", "X", "Quantidade:"};
    const char* dicas[] = {"Código do produto,código de barra.", "Descrição do produto", "Valor unitário", "", ""};
    for (int i = 0; i < 5; ++i) {
        TxtItem[i] = Caixa(Frame[Quadros::Item], QStringLiteral("TxtItem"), i, QString::fromUtf8(dicas[i]));
        TxtItem[i]->installEventFilter(this);
        if (i == Itens::CodigoPeca) {
            TxtItem[i]->hide();
            continue;
        }
        item->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), Frame[Quadros::Item]));
        item->addWidget(TxtItem[i], i == Itens::Descricao ? 3 : 1);
    }
    TxtItem[Itens::Descricao]->setReadOnly(true);
    TxtItem[Itens::Unitario]->setReadOnly(true);
    TxtCPFCNPJ = new QLineEdit(this);
    TxtCPFCNPJ->setObjectName(QStringLiteral("TxtCPFCNPJ"));
    TxtCPFCNPJ->setPlaceholderText(QStringLiteral("Digite CPF-CNPJ"));
    TxtCPFCNPJ->setToolTip(QStringLiteral("Digite o CPF ou CNPJ e precione <ENTER>"));
    TxtCPFCNPJ->setMaxLength(18);
    TxtCPFCNPJ->installEventFilter(this);
    item->addWidget(TxtCPFCNPJ);
    LinhaAviso = new QLabel(Frame[Quadros::Item]);
    LinhaAviso->setObjectName(QStringLiteral("LinhaAviso"));
    LinhaAviso->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    // Its line is kept when empty: the till does not move when it speaks.
    LinhaAviso->setMinimumHeight(LinhaAviso->fontMetrics().height());
    linhas->addWidget(LinhaAviso);
    grade->addWidget(Frame[Quadros::Item], 2, 0, 1, 2);
}

void FrenteCaixa::MontaBusca(QGridLayout* grade)
{
    // The product search (filled by the product lookup).
    auto* busca = new QGridLayout(Moldura(Quadros::ListaProduto, QStringLiteral("Lista produto")));
    const char* dicasBusca[] = {"Busca por código do produto.", "Busca por descrição do produto.", "Qauntidade solicitada."};
    for (int i = 0; i < 3; ++i) {
        TxtBusca[i] =
            Caixa(Frame[Quadros::ListaProduto], QStringLiteral("TxtBusca"), i, QString::fromUtf8(dicasBusca[i]));
        // No caption of their own: each empty box says what it takes.
        TxtBusca[i]->setPlaceholderText(QString::fromUtf8(dicasBusca[i]));
        TxtBusca[i]->installEventFilter(this);
        busca->addWidget(TxtBusca[i], 0, i);
    }
    busca->addWidget(Botao[Botoes::FechaBusca], 0, 3);
    // The lookup list reads its rows a page at a time as it scrolls.
    LBusca = new QTreeView(Frame[Quadros::ListaProduto]);
    LBusca->setObjectName(QStringLiteral("LBusca"));
    LBusca->setRootIsDecorated(false);
    LBusca->setSelectionMode(QAbstractItemView::SingleSelection);
    LBusca->setUniformRowHeights(true);
    // The description's width is that of the rows shown: measuring every
    // row read would convert and lay out a whole page at every search.
    LBusca->header()->setResizeContentsPrecision(0);
    modeloBusca_ = new ModeloBuscaCaixa(LBusca);
    // Pages of a few screens: the tree reads one page more than it shows
    // whenever it lays itself out.
    modeloBusca_->DefineTamanhoPagina(64);
    modeloBusca_->Limpa(TitulosLBuscaCaixa());
    LBusca->setModel(modeloBusca_);
    QObject::connect(modeloBusca_, &ModeloPaginado::FalhaLeitura, this, &MensagemErroCarga);
    for (int c : {3, 6, 7, 8, 9, 14, 17, 18, 19})
        LBusca->setColumnHidden(c, true);
    LBusca->setColumnWidth(1, LBusca->fontMetrics().averageCharWidth() * 40);
    LBusca->installEventFilter(this);
    LBusca->setEnabled(false);
    busca->addWidget(LBusca, 1, 0, 1, 4);
    Frame[Quadros::ListaProduto]->hide();
    grade->addWidget(Frame[Quadros::ListaProduto], 3, 0, 1, 2);
}

void FrenteCaixa::MontaItens(QGridLayout* grade)
{
    // The sale's items, the total and its sums.
    auto* itens = new QGridLayout(Moldura(Quadros::ItensPedido, QStringLiteral("Item do pedido.")));
    LProd = new QTreeView(Frame[Quadros::ItensPedido]);
    LProd->setObjectName(QStringLiteral("LProd"));
    LProd->setRootIsDecorated(false);
    LProd->setSelectionMode(QAbstractItemView::SingleSelection);
    LProd->setUniformRowHeights(true);
    modeloLinhas_ = new ModeloLinhasVenda(LProd);
    LProd->setModel(modeloLinhas_);
    LProd->installEventFilter(this);
    for (int c = 8; c < NumColunasLProd; ++c)
        LProd->setColumnHidden(c, true);
    // Every column in sight: the figures as wide as they are, the
    // description takes the rest of the list's width.
    LProd->header()->setStretchLastSection(false);
    LProd->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    LProd->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(LProd, &QTreeView::clicked, this, [this](const QModelIndex& indice) {
        ciclo_->ClicaLProd(indice.row());
        Atualiza();
    });
    itens->addWidget(LProd, 0, 0, 1, 6);
    itens->addWidget(new QLabel(QStringLiteral("Total:"), Frame[Quadros::ItensPedido]), 1, 0);
    const char* dicasValor[] = {"Valor total do pedido.", "Valor a pagar.", "Desconto ou acréscimo geral.", "Valor pago.",
                                "Troco.", "Desconto ou acrescimo geral.", "Valor de venda.",
                                "Digite o valor e precione ENTER.", "Digite a quantidade."};
    for (int i = 0; i < 9; ++i) {
        TxtValor[i] = Caixa(this, QStringLiteral("TxtValor"), i, QString::fromUtf8(dicasValor[i]));
        TxtValor[i]->setAlignment(Qt::AlignRight);
        TxtValor[i]->installEventFilter(this);
        connect(TxtValor[i], &QLineEdit::textChanged, this, [this, i] { TxtValor_Change(i); });
    }
    // Shown, never typed: the focus (and a scan) never stops there.
    for (int i : {Valores::Total, Valores::ValorPagar, Valores::ValorTroco, Valores::PrecoDe}) {
        TxtValor[i]->setReadOnly(true);
        TxtValor[i]->setFocusPolicy(Qt::NoFocus);
    }
    // What is pasted is held to the same characters as what is typed (the
    // program's own texts may carry a grouping dot or a minus sign).
    for (int i : {Valores::Total, Valores::ValorPagar, Valores::ValorDesconto, Valores::ValorPago,
                  Valores::ValorDescontoGeral, Valores::PrecoPor, Valores::QuantidadeItem}) {
        const QString padrao =
            i == Valores::QuantidadeItem ? QStringLiteral("[0-9,]*") : QStringLiteral("-?[0-9.,]*");
        TxtValor[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), TxtValor[i]));
    }
    itens->addWidget(TxtValor[Valores::Total], 1, 1);
    // The sums of the lines, each under its own name: what the shown boxes
    // say is never left to be guessed, and none of them takes the focus (a
    // scan never lands there).
    const char* somas[] = {"Bruto:", "Desc. itens:", "Custo:"};
    const char* dicasSoma[] = {"Valor bruto dos itens.", "Total dos descontos dos itens.", "Custo dos itens."};
    auto* linhaSomas = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Text2[i] = Caixa(Frame[Quadros::ItensPedido], QStringLiteral("Text2"), i, QString::fromUtf8(dicasSoma[i]));
        Text2[i]->setReadOnly(true);
        Text2[i]->setFocusPolicy(Qt::NoFocus);
        Text2[i]->setAlignment(Qt::AlignRight);
        auto* rotulo = new QLabel(QString::fromUtf8(somas[i]), Frame[Quadros::ItensPedido]);
        rotulo->setBuddy(Text2[i]);
        linhaSomas->addWidget(rotulo);
        linhaSomas->addWidget(Text2[i]);
    }
    itens->addLayout(linhaSomas, 1, 2, 1, 3);
    itens->addWidget(Botao[Botoes::Imprimir], 1, 5);
    grade->addWidget(Frame[Quadros::ItensPedido], 4, 0);
}

void FrenteCaixa::MontaPendentes(QGridLayout* grade)
{
    // The pending sale orders.
    auto* pedidos = new QVBoxLayout(Moldura(Quadros::Pendentes, QStringLiteral("Pedido de venda  pendente:")));
    LPed = Lista(Frame[Quadros::Pendentes], QStringLiteral("LPed"),
                 {"CodAuto", "Pedido", "Situação", "Valor pagar", "Vendedor", "Cliente", "Tipovenda", "Data", "Hora"});
    LPed->installEventFilter(this);
    LPed->setEnabled(false);
    // Each column at least as wide as its caption, at any text size.
    LPed->header()->setStretchLastSection(false);
    LPed->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Measured on the rows in view: a shop keeps hundreds of pending orders,
    // and every paint of the heading would measure each of them.
    LPed->header()->setResizeContentsPrecision(0);
    connect(LPed, &QTreeWidget::itemClicked, this, [this] { Lped_Click(); });
    pedidos->addWidget(LPed);
    grade->addWidget(Frame[Quadros::Pendentes], 4, 1);
}

void FrenteCaixa::MontaValores(QGridLayout* grade)
{
    // The money frames.
    auto* valores = new QHBoxLayout;
    const std::pair<int, const char*> quadros[] = {
        {Quadros::Pagar, "Valor a pagar"}, {Quadros::Desconto, "&Desconto:"}, {Quadros::Pago, "Valor &pago:"},
        {Quadros::Troco, "Troco:"}};
    int caixa = 1;
    for (const auto& [i, legenda] : quadros) {
        auto* l = new QVBoxLayout(Moldura(i, QString::fromUtf8(legenda)));
        TxtValor[caixa]->setParent(Frame[i]);
        l->addWidget(TxtValor[caixa]);
        valores->addWidget(Frame[i]);
        ++caixa;
    }
    valores->addWidget(Botao[Botoes::Relogio]);
    grade->addLayout(valores, 5, 0, 1, 2);
}

void FrenteCaixa::MontaDesconto(QGridLayout* grade)
{
    // The sale discount frame.
    auto* desconto = new QGridLayout(Moldura(Quadros::DescontoVenda, QStringLiteral("&Desconto:")));
    // The options side by side and the amount on their line: the frame
    // opens under the totals without taking the lists' rows.
    auto* forma = new QHBoxLayout(Moldura(Quadros::Forma, QStringLiteral("Forma:")));
    auto* tipo = new QHBoxLayout(Moldura(Quadros::Tipo, QStringLiteral("Tipo:")));
    const char* formas[] = {"Desconto", "Acréscimo"};
    const char* tipos[] = {"%", "$"};
    for (int i = 0; i < 2; ++i) {
        FormaDesconto[i] = new QRadioButton(QString::fromUtf8(formas[i]), Frame[Quadros::Forma]);
        FormaDesconto[i]->setObjectName(QStringLiteral("FormaDesconto(%1)").arg(i));
        forma->addWidget(FormaDesconto[i]);
        TipoDesconto[i] = new QRadioButton(QString::fromUtf8(tipos[i]), Frame[Quadros::Tipo]);
        TipoDesconto[i]->setObjectName(QStringLiteral("TipoDesconto(%1)").arg(i));
        tipo->addWidget(TipoDesconto[i]);
        // The caption follows the option however it was set (a click, an
        // opened order, a new sale), so it always names what the amount does.
        connect(FormaDesconto[i], &QRadioButton::toggled, this, [this] { MostraLegendaDesconto(); });
        connect(FormaDesconto[i], &QRadioButton::toggled, this, [this] { LeOpcoesDesconto(); });
        connect(TipoDesconto[i], &QRadioButton::toggled, this, [this] { LeOpcoesDesconto(); });
        connect(FormaDesconto[i], &QRadioButton::clicked, this, [this] { DescontoOpcao_Click(); });
        connect(TipoDesconto[i], &QRadioButton::clicked, this, [this] { DescontoOpcao_Click(); });
    }
    FormaDesconto[Formas::DescontoForma]->setChecked(true);
    TipoDesconto[Tipos::Reais]->setChecked(true);
    desconto->addWidget(Frame[Quadros::Forma], 0, 0);
    desconto->addWidget(Frame[Quadros::Tipo], 0, 1);
    Frame[Quadros::DescontoVenda]->installEventFilter(this);
    Frame[Quadros::Desconto]->installEventFilter(this);
    TxtValor[Valores::ValorDescontoGeral]->setParent(Frame[Quadros::DescontoVenda]);
    desconto->addWidget(TxtValor[Valores::ValorDescontoGeral], 0, 2, Qt::AlignBottom);
    desconto->addWidget(Botao[Botoes::FechaDescontoGeral], 0, 3, Qt::AlignBottom);
    desconto->setColumnStretch(2, 1);
    Frame[Quadros::DescontoVenda]->hide();
    grade->addWidget(Frame[Quadros::DescontoVenda], 6, 0);
}

void FrenteCaixa::MontaPreco(QGridLayout* grade)
{
    // The item price frame (filled by the item change).
    auto* preco = new QGridLayout(Moldura(Quadros::DescontoItem, QStringLiteral("Desconto do item")));
    const char* rotulosPreco[] = {"De:", "Por:", "Qtd:"};
    for (int i = 6; i <= 8; ++i) {
        TxtValor[i]->setParent(Frame[Quadros::DescontoItem]);
        preco->addWidget(new QLabel(QString::fromUtf8(rotulosPreco[i - 6]), Frame[Quadros::DescontoItem]), 0, i - 6);
        preco->addWidget(TxtValor[i], 1, i - 6);
    }
    preco->addWidget(Botao[Botoes::Remove], 2, 0);
    preco->addWidget(Botao[Botoes::Altera], 2, 1);
    preco->addWidget(Botao[Botoes::FechaDescontoItem], 2, 2);
    Frame[Quadros::DescontoItem]->hide();
    grade->addWidget(Frame[Quadros::DescontoItem], 6, 1);
}

void FrenteCaixa::MostraRelogio()
{
    Botao[Botoes::Relogio]->setText(CicloVenda::TextoRelogio(Sistema().Agora()));
}

void FrenteCaixa::MontaRelogios()
{
    Trelogio = new QTimer(this);
    Trelogio->setObjectName(QStringLiteral("Trelogio"));
    Trelogio->setInterval(500);
    connect(Trelogio, &QTimer::timeout, this, [this] { MostraRelogio(); });
    TimePedido = new QTimer(this);
    TimePedido->setObjectName(QStringLiteral("TimePedido"));
    TimePedido->setInterval(65000);
    connect(TimePedido, &QTimer::timeout, this, [this] { ListaPedidosPendentes(); });
}

} // namespace pos
