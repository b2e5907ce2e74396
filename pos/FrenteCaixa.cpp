#include "pos/FrenteCaixa.h"
#include "pos/AcessoCaixa.h"
#include "pos/Documentos.h"
#include "pos/GravacaoVenda.h"
#include "pos/FormaPagamento.h"
#include "pos/ImpressoraFiscal.h"
#include "pos/InicioCaixa.h"
#include "pos/LoginCaixa.h"
#include "pos/ValoresCaixa.h"
#include "janelas/MotivoFoco.h"
#include "nucleo/Ini.h"
#include "platform/FocoTeclado.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/ProgramasDesktop.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

// Whether two lists of pending orders show the same rows.
bool MesmosPedidos(const QList<PedidoPendente>& a, const QList<PedidoPendente>& b)
{
    const auto campos = [](const PedidoPendente& p) {
        return std::tie(p.codAuto, p.pedido, p.situacao, p.valorPagar, p.vendedor, p.cliente, p.tipoVenda, p.data,
                        p.hora);
    };
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [&](const PedidoPendente& x, const PedidoPendente& y) { return campos(x) == campos(y); });
}

// "De:": the chosen line's unit price, as the item frame shows it.
Centavos PrecoDaEscolhida(const CicloVenda& ciclo)
{
    const int i = ciclo.ItemSelecionado();
    return i >= 0 && i < ciclo.Linhas().size() ? ValorLista(ciclo.Linhas().at(i).unitario) : Centavos();
}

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

FrenteCaixa::Ganchos& FrenteCaixa::ganchos()
{
    static Ganchos g;
    return g;
}

FrenteCaixa::FrenteCaixa(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("FrenteCaixa"));
    setWindowTitle(QStringLiteral("Caixa principal"));
    // Keys that reach a window of the till after it has closed (the payment
    // terms, a question) are the bar-code box's.
    guarda_ = new GuardaTeclado(this);
    dados_ = std::make_unique<DadosVendaBanco>(conexao_.banco());
    TelaCaixa& tela = *this;
    ciclo_ = std::make_unique<CicloVenda>(sessao_, tela, *dados_);
    itens_ = std::make_unique<ItensCaixa>(*ciclo_, *dados_);
    ciclo_->RemoveItem = [this] {
        if (itens_->RemoveItem(ciclo_->ItemSelecionado()))
            Excluido::Exibe(sessao_, QStringLiteral("Removido"));
        FechaPrecoItem();
    };
    ciclo_->AlteraItem = [this] {
        QString quantidade = TxtValor[Valores::QuantidadeItem]->text();
        const PrecoLido r = itens_->AlteraItem(ciclo_->ItemSelecionado(), PrecoDaEscolhida(*ciclo_),
                                               ValorCaixa(Valores::PrecoPor), quantidade);
        MostraPrecoPor(r);
        PoeTextoPreenchendo(TxtValor[Valores::QuantidadeItem], quantidade, preenchendo_);
        if (r.feito)
            FechaPrecoItem();
    };
    MontaJanela();
}

FrenteCaixa::~FrenteCaixa()
{
    conexao_.Disconecta();
}

void FrenteCaixa::MontaJanela()
{
    auto* grade = new QGridLayout(this);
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

bool FrenteCaixa::Form_Load()
{
    if (Sistema().OutraCopiaAberta(QStringLiteral("Kasslo")))
        return false;
    const LocalBanco local = LeLocalBanco(ArquivoIni(), PastaPrograma());
    sessao_.local.caminhoBanco = local.pasta;
    txtInfo[Informacoes::Papel]->setText(PapelComputador(local.servidor));
    QString nome;
    NomeComputador(nome);
    Etiqueta27->setText(nome);
    // The till's own connection, on the folder just read.
    conexao_.Conecta(sessao_);
    ConfiguraImpressoraFiscal(ArquivoIni());
    ciclo_->Carrega();
    CarregaCores(sessao_);
    // The clock shows the time from the start, not blank until its first tick.
    MostraRelogio();
    Trelogio->start();
    TimePedido->start();
    Atualiza();
    // The bar-code box takes the keys from the start: a scan, or F10 for the
    // login.
    TxtItem[Itens::CodigoBarra]->setFocus(Qt::OtherFocusReason);
    return true;
}

void FrenteCaixa::UsuarioAtivado()
{
    // A login read the database: the till's own connection, if it could
    // not open before, opens now.
    conexao_.Reabre(sessao_, true);
    ciclo_->UsuarioAtivado();
    Atualiza();
    // The first scan after the login goes to the bar-code box.
    PassaTeclado(this);
    FocaItem();
}

void FrenteCaixa::Comando(void (CicloVenda::*acao)())
{
    conexao_.Reabre(sessao_, true);
    ((*ciclo_).*acao)();
    Atualiza();
}

void FrenteCaixa::InicioVenda() { Comando(&CicloVenda::InicioVenda); }
void FrenteCaixa::Pedido() { Comando(&CicloVenda::Pedido); }
void FrenteCaixa::Produto() { Comando(&CicloVenda::Produto); }
void FrenteCaixa::Calculadora() { Comando(&CicloVenda::Calculadora); }
void FrenteCaixa::Salva() { Comando(&CicloVenda::Salva); }
void FrenteCaixa::Finaliza() { Comando(&CicloVenda::Finaliza); }
void FrenteCaixa::CadastroCliente() { Comando(&CicloVenda::CadastroCliente); }
void FrenteCaixa::TrocaUsuario() { Comando(&CicloVenda::TrocaUsuario); }
void FrenteCaixa::Sair() { Comando(&CicloVenda::Sair); }
void FrenteCaixa::FechaBusca() { Comando(&CicloVenda::FechaBusca); }
void FrenteCaixa::FechaDescontoItem() { Comando(&CicloVenda::FechaDescontoItem); }
void FrenteCaixa::FechaDescontoGeral() { Comando(&CicloVenda::FechaDescontoGeral); }
void FrenteCaixa::Remove() { Comando(&CicloVenda::Remove); }
void FrenteCaixa::Altera() { Comando(&CicloVenda::Altera); }
void FrenteCaixa::Imprimir() { Comando(&CicloVenda::Imprimir); }

void FrenteCaixa::ListaPedidosPendentes()
{
    // The timer's turn also connects a till that opened while the database
    // was away, once it is back (no word while it is not).
    conexao_.Reabre(sessao_, true);
    ciclo_->ListaPedidosPendentes();
    Atualiza();
}

void FrenteCaixa::Lped_Click()
{
    QTreeWidgetItem* atual = LPed->currentItem();
    ciclo_->Lped_Click(atual && atual->isSelected() ? LPed->indexOfTopLevelItem(atual) : -1);
    Atualiza();
}

void FrenteCaixa::ImprimeRecibo()
{
    if (ganchos().imprimeComprovante)
        ganchos().imprimeComprovante(Venda().numeroPedido, LeCopiasRecibo(ArquivoIni()));
}

void FrenteCaixa::Atualiza()
{
    const EstadoTelaCaixa& t = ciclo_->Tela();
    Botao[Botoes::InicioVenda]->setText(t.legendaInicia);
    Botao[Botoes::Pedido]->setEnabled(t.pedidoHabilitado);
    Botao[Botoes::Finaliza]->setEnabled(t.finalizaHabilitado);
    Botao[Botoes::Imprimir]->setVisible(t.imprimirVisivel);
    Botao[Botoes::Sair]->setText(t.legendaSair);
    Botao[Botoes::Sair]->setToolTip(t.dicaSair);
    setWindowTitle(t.titulo);
    txtInfo[Informacoes::Usuario]->setText(t.usuario);
    Frame[Quadros::ItensPedido]->setTitle(t.legendaItens);
    if (t.timePedido != TimePedido->isActive())
        t.timePedido ? TimePedido->start() : TimePedido->stop();

    modeloLinhas_->PoeLinhas(ciclo_->Linhas());
    LProd->setEnabled(t.lprodHabilitado);

    const QList<PedidoPendente>& pendentes = ciclo_->Pendentes();
    if (!MesmosPedidos(pendentes, pedidosMostrados_) || LPed->topLevelItemCount() != pendentes.size()) {
        const QString escolhido = LPed->currentItem() ? LPed->currentItem()->text(0) : QString();
        LPed->clear();
        QList<QTreeWidgetItem*> itens;
        itens.reserve(pendentes.size());
        QTreeWidgetItem* atual = nullptr;
        for (const PedidoPendente& p : pendentes) {
            itens << new QTreeWidgetItem(QStringList{p.codAuto, p.pedido, p.situacao, p.valorPagar, p.vendedor,
                                                     p.cliente, p.tipoVenda, p.data, p.hora});
            if (!escolhido.isEmpty() && p.codAuto == escolhido)
                atual = itens.constLast();
        }
        LPed->addTopLevelItems(itens);
        if (atual)
            LPed->setCurrentItem(atual);
        pedidosMostrados_ = pendentes;
    }
    LPed->setEnabled(t.lpedHabilitado);
}

void FrenteCaixa::closeEvent(QCloseEvent* e)
{
    if (!ciclo_->PodeFechar()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

bool FrenteCaixa::eventFilter(QObject* alvo, QEvent* evento)
{
    const auto indice = [](QLineEdit* const* caixas, int n, QObject* o) {
        for (int i = 0; i < n; ++i)
            if (caixas[i] == o)
                return i;
        return -1;
    };
    const int item = indice(TxtItem, 5, alvo);
    const int busca = indice(TxtBusca, 3, alvo);
    const int valor = indice(TxtValor, 9, alvo);
    if (evento->type() == QEvent::Shortcut && (alvo == Frame[Quadros::Desconto] || alvo == Frame[Quadros::DescontoVenda])) {
        // Both discount frames read "&Desconto:" (or "&Acrécimo:"): their
        // key always goes to the sale's discount, whichever frame shows.
        TxtValor[Valores::ValorDesconto]->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // F1..F12 press the command buttons from the lists and the boxes.
        if (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12
            && (alvo == LPed || alvo == LProd || item >= 0 || busca >= 0 || valor >= 0)) {
            // The cycle takes the key by its code, F1 = 112.
            ciclo_->TeclaFuncao(112 + (k->key() - Qt::Key_F1));
            Atualiza();
            return false;
        }
        if (enter && item == Itens::CodigoBarra) {
            Escaneia(TxtItem[item]->text());
            return true;
        }
        if (item == Itens::CodigoBarra && !codigoRecusado_.isEmpty() && !k->text().isEmpty()
            && k->text().at(0).isPrint()) {
            // A refused code is never joined with what is typed next: the
            // first key of the next scan (or of a code typed by hand)
            // replaces it, wherever the cursor was left.
            if (TxtItem[item]->text() == codigoRecusado_)
                TxtItem[item]->clear();
            codigoRecusado_.clear();
        }
        if (enter && item >= 0) {
            if (!conexao_.Reabre(sessao_))
                return true;
            ciclo_->EnterItem(item, TxtItem[item]->text());
            Atualiza();
            return true;
        }
        if (enter && busca == Buscas::BuscaCodigo && !ciclo_->PodeAlterar())
            return true;
        if (enter && busca == Buscas::BuscaQuantidade) {
            // The product chosen in the list is the product sold; with no
            // choice the single row found, else the list takes the choice.
            const QModelIndex atual = LBusca->currentIndex();
            if (atual.isValid() && LBusca->selectionModel()->isSelected(atual))
                EscolheBusca(atual.row());
            else if (modeloBusca_->rowCount() == 1)
                EscolheBusca(0);
            else if (LBusca->isEnabled())
                LBusca->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (enter && busca >= 0) {
            BuscaProduto(busca);
            return true;
        }
        if (alvo == LBusca) {
            // Typing in the list does not search; Enter picks the row.
            const QModelIndex atual = LBusca->currentIndex();
            if (enter && atual.isValid() && LBusca->selectionModel()->isSelected(atual))
                EscolheBusca(atual.row());
            return !(k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_PageUp
                     || k->key() == Qt::Key_PageDown || k->key() == Qt::Key_Home || k->key() == Qt::Key_End
                     || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab);
        }
        if (enter && valor == Valores::PrecoPor) {
            const PrecoLido r =
                itens_->NovoPreco(ciclo_->ItemSelecionado(), PrecoDaEscolhida(*ciclo_), ValorCaixa(Valores::PrecoPor));
            MostraPrecoPor(r);
            if (r.feito)
                FechaPrecoItem();
            Atualiza();
            return true;
        }
        if (enter && alvo == TxtCPFCNPJ) {
            TxtCPFCNPJ_Enter();
            return true;
        }
        if (enter && alvo == LPed) {
            Lped_Click();
            return true;
        }
        if ((enter || k->key() == Qt::Key_Space) && alvo == LProd) {
            // The keyboard's click on the chosen line: its price frame.
            const QModelIndex atual = LProd->currentIndex();
            ciclo_->ClicaLProd(atual.isValid() ? atual.row() : -1);
            Atualiza();
            return true;
        }
        if (enter && valor >= 0 && PareceCodigoBarras(TxtValor[valor]->text())) {
            // A bar code read into a value box is a scan, not an amount.
            const QString codigo = TxtValor[valor]->text();
            TxtValor[valor]->clear();
            Escaneia(codigo);
            return true;
        }
        if (enter && valor >= 0) {
            TxtValor_Enter(valor);
            return true;
        }
        if (valor >= 0 && !AceitaTecla(valor, k->text()))
            return true; // discarded: the box never sees it
    } else if (evento->type() == QEvent::FocusIn) {
        // Only the cashier moving to a box (Tab, a click, the program's own
        // focus call) counts: the window coming back to the front or a
        // closed pop-up hands the focus back to the box it was in, and what
        // was typed there stays.
        if (!MovidoPeloUsuario(evento))
            ;
        else if (alvo == TxtCPFCNPJ) {
            // Typed afresh: a CNPJ after a CPF is not cut to a CPF's length.
            TxtCPFCNPJ->clear();
            TxtCPFCNPJ->setMaxLength(18);
        }
        else if (valor >= 0)
            TxtValor_GotFocus(valor);
    } else if (evento->type() == QEvent::FocusOut && alvo == TxtCPFCNPJ) {
        TxtCPFCNPJ_LostFocus();
    } else if (evento->type() == QEvent::FocusOut && (valor == Valores::ValorDesconto || valor == Valores::ValorPago)
               && MovidoPeloUsuario(evento)) {
        // The discount and the amount paid are never left empty (by the
        // cashier moving on: the window losing the keyboard for a moment
        // leaves what is being typed as it is).
        if (TxtValor[valor]->text().trimmed().isEmpty())
            TxtValor[valor]->setText(QStringLiteral("0,00"));
    }
    return QWidget::eventFilter(alvo, evento);
}

void FrenteCaixa::TxtValor_Change(int Index)
{
    if (preenchendo_)
        return;
    switch (Index) {
    case Valores::Total:
    case Valores::ValorPagar:
    case Valores::ValorDesconto:
        if (TxtValor[Index]->text().isEmpty()) {
            preenchendo_ = true;
            TxtValor[Index]->setText(QStringLiteral("0,00"));
            preenchendo_ = false;
        }
        return;
    case Valores::ValorPago:
        if (TxtValor[Valores::ValorPagar]->text().isEmpty())
            TxtValor[Valores::ValorPagar]->setText(QStringLiteral("0,00"));
        MostraTroco();
        return;
    case Valores::ValorDescontoGeral:
        CalculaDescontoGeral();
        return;
    case Valores::PrecoPor:
        TxtValor[Valores::ValorDesconto]->clear();
        return;
    default:
        return;
    }
}

bool FrenteCaixa::AceitaTecla(int Index, const QString& texto)
{
    // Keys that type nothing (Backspace, arrows, Delete, shortcuts) pass.
    if (texto.isEmpty() || !texto.at(0).isPrint())
        return true;
    if (Index == Valores::ValorTroco || Index == Valores::PrecoDe)
        return true; // no filter
    for (QChar c : texto)
        if (!c.isDigit() && !(c == QLatin1Char(',') && Index != Valores::QuantidadeItem))
            return false;
    return true;
}

void FrenteCaixa::TxtValor_Enter(int Index)
{
    switch (Index) {
    case Valores::ValorDesconto:
    case Valores::ValorPago:
        // The value written back in the money form; the amount paid keeps
        // the focus, the discount hands it on.
        TxtValor[Index]->setText(FormataDinheiro(Valor(Index)));
        if (Index == Valores::ValorDesconto)
            focusNextChild();
        return;
    case Valores::ValorDescontoGeral:
        if (!CalculaDescontoGeral()) {
            Mensagem(QString::fromUtf8(TextoDescontoMaior), Icone::Critico, platform::Botoes::Ok,
                     QString::fromUtf8(TituloDescontoMaior));
            FocaDescontoGeral();
            return;
        }
        Frame[Quadros::DescontoVenda]->hide();
        FocaItem();
        return;
    case Valores::ValorTroco:
    case Valores::PrecoDe:
        return;
    default:
        focusNextChild();
        return;
    }
}

void FrenteCaixa::TxtValor_GotFocus(int Index)
{
    if (Index == Valores::ValorDesconto)
        Frame[Quadros::DescontoVenda]->show();
    else if (Index == Valores::ValorPago)
        TxtValor[Valores::ValorPago]->clear();
    else if (Index == Valores::PrecoPor)
        TxtValor[Valores::ValorDesconto]->clear();
}

bool FrenteCaixa::CalculaDescontoGeral()
{
    const DescontoGeral d =
        pos::CalculaDescontoGeral(Valor(Valores::Total), Valor(Valores::ValorDescontoGeral),
                                  TipoDesconto[Tipos::Percentual]->isChecked(), FormaDesconto[Formas::Acrescimo]->isChecked());
    TxtValor[Valores::ValorDesconto]->setText(FormataDinheiro(d.valor));
    TxtValor[Valores::ValorPagar]->setText(FormataDinheiro(d.apagar));
    return !d.recusado;
}

void FrenteCaixa::FocaDescontoGeral()
{
    Frame[Quadros::DescontoVenda]->show();
    TxtValor[Valores::ValorDescontoGeral]->setFocus();
    TxtValor[Valores::ValorDescontoGeral]->selectAll();
}

void FrenteCaixa::DescontoOpcao_Click()
{
    CalculaDescontoGeral();
}

void FrenteCaixa::TxtCPFCNPJ_Enter()
{
    if (!ciclo_->PodeAlterar())
        return;
    const QString texto = TxtCPFCNPJ->text();
    QStringList codigos;
    try {
        codigos = dados_->ClientesPorCpfCnpj(texto);
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        return;
    }
    if (codigos.size() == 1) {
        Venda().cliente.CodClientePedido = codigos.first();
        if (ganchos().adicionaCliente)
            ganchos().adicionaCliente();
        else
            AdicionaCliente();
    } else if (codigos.isEmpty()) {
        if (Mensagem(QStringLiteral("Você quer cadastrar este cliente ? Clique Sim para abrir o cadastro cliente e Não para "
                                    "incluir somente o numero do CPJ-CNPJ no pedido"),
                     Icone::Pergunta, platform::Botoes::SimNao, QStringLiteral("Registro não encontrado"))
                == Resposta::Sim
            && ganchos().cliente)
            ganchos().cliente(texto);
    }
    // The CPF or CNPJ done (the box checked as it loses the keyboard): the
    // next scan goes to the bar-code box.
    FocaItem();
}

void FrenteCaixa::TxtCPFCNPJ_LostFocus()
{
    const SaidaCpfCnpj s = ConfereSaidaCpfCnpj(TxtCPFCNPJ->text());
    if (s.tamanho)
        TxtCPFCNPJ->setMaxLength(s.tamanho);
    if (s.acao == SaidaCpfCnpj::Nada) {
        TxtCPFCNPJ->setText(s.texto);
        return;
    }
    TxtCPFCNPJ->setText(s.texto);
    if (s.acao == SaidaCpfCnpj::Aceita) {
        // The sale keeps the box's text; the header writer stores its
        // characters alone.
        Venda().cliente.CnpjCpfClientePedido = TxtCPFCNPJ->text();
        return;
    }
    Mensagem(s.mensagem, s.icone, platform::Botoes::Ok, s.titulo);
    if (s.limpaCliente) {
        // A wrong number: off the sale, and the customer register opened
        // for it (the lookup's "Sim") closes with it.
        Venda().cliente.CnpjCpfClientePedido.clear();
        if (ganchos().descarregaCliente)
            ganchos().descarregaCliente();
    }
    TxtCPFCNPJ->setFocus();
}

bool FrenteCaixa::PareceCodigoBarras(const QString& texto)
{
    // Bar codes run from 8 (EAN-8) to 14 digits; no amount or quantity
    // typed at a till does.
    const QString t = texto.trimmed();
    return t.size() >= 8 && t.size() <= 14 && SoDigitos(t) == t;
}

void FrenteCaixa::Escaneia(const QString& codigo)
{
    QLineEdit* caixa = TxtItem[Itens::CodigoBarra];
    LinhaAviso->clear();
    if (caixa->text() != codigo)
        caixa->setText(codigo);
    caixa->setFocus(Qt::OtherFocusReason);
    // The database away since the till opened: told why, the code kept
    // (selected, so the next scan replaces it).
    if (!conexao_.Reabre(sessao_)) {
        caixa->selectAll();
        return;
    }
    ciclo_->EnterItem(Itens::CodigoBarra, codigo);
    Atualiza();
    // A refused code stays selected, so the next scan replaces it; one
    // refused because the sale is finished waits there for the next sale.
    codigoRecusado_ = caixa->text();
    esperaProximaVenda_ = !codigoRecusado_.isEmpty() && ciclo_->Estado() == CicloVenda::EstadoCaixa::Finalizada;
    if (!codigoRecusado_.isEmpty())
        caixa->selectAll();
}

void FrenteCaixa::FechaPrecoItem()
{
    Frame[Quadros::DescontoItem]->hide();
    // The next scan goes to the item line.
    FocaItem();
}

void FrenteCaixa::MostraLegendaDesconto()
{
    const QString legenda = FormaDesconto[Formas::Acrescimo]->isChecked() ? QStringLiteral("&Acrécimo:")
                                                                          : QStringLiteral("&Desconto:");
    Frame[Quadros::DescontoVenda]->setTitle(legenda);
    Frame[Quadros::Desconto]->setTitle(legenda);
}

// TelaCaixa

void FrenteCaixa::LimpaTelaVenda()
{
    // A code scanned onto the finished sale is the next sale's first item:
    // it stays in the bar-code box, selected, for Enter.
    const QString esperando =
        esperaProximaVenda_ && TxtItem[Itens::CodigoBarra]->text() == codigoRecusado_ ? codigoRecusado_ : QString();
    esperaProximaVenda_ = false;
    for (QLineEdit* c : TxtBusca)
        c->clear();
    for (QLineEdit* c : TxtItem)
        c->clear();
    codigoRecusado_ = esperando;
    if (!esperando.isEmpty()) {
        TxtItem[Itens::CodigoBarra]->setText(esperando);
        TxtItem[Itens::CodigoBarra]->selectAll();
    }
    for (QLineEdit* c : TxtValor)
        c->clear();
    txtInfo[Informacoes::Usuario]->clear();
    LinhaAviso->clear();
    // The customer's number goes with the customer.
    TxtCPFCNPJ->clear();
    MostraZeros();
    const QString foto = LeIni(QStringLiteral("Imagem"), QStringLiteral("FotoImprimir"), ArquivoIni());
    QPixmap imagem;
    if (!foto.isEmpty() && !imagem.load(foto))
        imagem.load(QDir(PastaPrograma()).filePath(QStringLiteral("Norvat.ico")));
    ImgLogo->setPixmap(imagem);
}

void FrenteCaixa::LimpaValores()
{
    // The discount typed for the last sale goes with its values, and its
    // options go back to the shop's defaults: a discount, as an amount.
    TxtValor[Valores::ValorDescontoGeral]->clear();
    FormaDesconto[Formas::DescontoForma]->setChecked(true);
    TipoDesconto[Tipos::Reais]->setChecked(true);
    for (int i = 0; i <= 4; ++i)
        TxtValor[i]->clear();
    for (QLineEdit* c : Text2)
        c->clear();
    MostraZeros();
}

void FrenteCaixa::MostraZeros()
{
    // What the boxes' change events show for an empty total, amount to pay
    // and discount (clearing an empty box raises no change).
    for (int i = 0; i <= 2; ++i)
        TxtValor_Change(i);
}

void FrenteCaixa::MostraTotais(Centavos total)
{
    TxtValor[Valores::Total]->setText(FormataDinheiro(total));
    const TotaisVenda somas = CalculaTotais(ciclo_->Linhas());
    Text2[Somas::Bruto]->setText(FormataDinheiro(somas.bruto));
    Text2[Somas::DescontoItens]->setText(FormataDinheiro(somas.desconto));
    Text2[Somas::Custo]->setText(FormataDinheiro(somas.custo));
    // The amount to pay keeps the sale's discount or surcharge: a typed entry
    // is applied to the new total; without one (an opened order) the amount
    // in ValorDesconto stays.
    if (!TxtValor[Valores::ValorDescontoGeral]->text().trimmed().isEmpty()) {
        CalculaDescontoGeral();
    } else {
        const Centavos desconto = Valor(Valores::ValorDesconto);
        TxtValor[Valores::ValorPagar]->setText(
            FormataDinheiro(FormaDesconto[Formas::Acrescimo]->isChecked() ? total + desconto : total - desconto));
    }
    // And the change follows the amount to pay.
    if (!TxtValor[Valores::ValorPago]->text().trimmed().isEmpty())
        MostraTroco();
}

Centavos FrenteCaixa::Valor(int indice) const
{
    return LeCaixaValor(TxtValor[indice]->text());
}

void FrenteCaixa::MostraPrecoPor(const PrecoLido& r)
{
    if (r.por)
        PoeTextoPreenchendo(TxtValor[Valores::PrecoPor], FormataDinheiro(*r.por), preenchendo_);
}

void FrenteCaixa::MostraTroco()
{
    TxtValor[Valores::ValorTroco]->setText(
        FormataDinheiro(CalculaTroco(Valor(Valores::ValorPago), Valor(Valores::ValorPagar))));
}

void FrenteCaixa::FocaItem()
{
    TxtItem[Itens::CodigoBarra]->setFocus();
}

void FrenteCaixa::FocaValorPago()
{
    TxtValor[Valores::ValorPago]->setEnabled(true);
    TxtValor[Valores::ValorPago]->setFocus();
}

void FrenteCaixa::MostraLogin()
{
    LoginCaixa* login = Janela<LoginCaixa>(sessao_);
    Janelas::Mostra(login);
    // The password typed at once goes to the login, never into the till.
    guarda_->Desvia(login);
}

void FrenteCaixa::LogOut()
{
    LoginCaixa::Sai(sessao_);
}

void FrenteCaixa::MostraOrcamentoPedido()
{
    if (ganchos().orcamentoPedido)
        ganchos().orcamentoPedido();
}

void FrenteCaixa::MostraCliente()
{
    if (ganchos().cliente)
        ganchos().cliente(QString());
}

void FrenteCaixa::MostraBuscaProduto(bool mostra)
{
    Frame[Quadros::ListaProduto]->setVisible(mostra);
    if (!mostra) {
        // Closed: the keys go back to the bar code.
        FocaItem();
        return;
    }
    // The list opens with every column as wide as its head, at any text size.
    QHeaderView* cabecalho = LBusca->header();
    const int margem = cabecalho->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho);
    for (int c = 0; c < cabecalho->count(); ++c) {
        if (cabecalho->isSectionHidden(c))
            continue;
        const QString titulo = modeloBusca_->headerData(c, Qt::Horizontal).toString();
        const int precisa = cabecalho->fontMetrics().size(Qt::TextShowMnemonic, titulo).width() + 2 * margem;
        if (cabecalho->sectionSize(c) < precisa)
            cabecalho->resizeSection(c, precisa);
    }
    // The keys go where the search is typed.
    TxtBusca[Buscas::BuscaDescricao]->setFocus(Qt::OtherFocusReason);
}

void FrenteCaixa::MostraDescontoGeral(bool mostra)
{
    Frame[Quadros::DescontoVenda]->setVisible(mostra);
}

void FrenteCaixa::MostraAlteraItem(bool mostra)
{
    const int i = ciclo_->ItemSelecionado();
    if (mostra && i >= 0) {
        const LinhaVenda& l = ciclo_->Linhas().at(i);
        Frame[Quadros::DescontoItem]->setTitle(QStringLiteral("Desconto do item: ") + l.descricao);
        TxtValor[Valores::PrecoDe]->setText(l.unitario.Texto());
        // This line's own price: nothing typed for another line stays.
        PoeTextoPreenchendo(TxtValor[Valores::PrecoPor], FormataDinheiro(PrecoDaLinha(l)), preenchendo_);
        TxtValor[Valores::QuantidadeItem]->setText(l.quantidade.Texto());
        Frame[Quadros::DescontoItem]->show();
        TxtValor[Valores::PrecoPor]->setFocus();
        // Selected: the price typed replaces it.
        TxtValor[Valores::PrecoPor]->selectAll();
    } else if (!mostra) {
        FechaPrecoItem();
    }
}

void FrenteCaixa::IniciaCalculadora()
{
    // As the main program says it when no calculator can be started.
    if (!IniciaProgramaDesktop(ProgramaDesktop::Calculadora))
        Mensagem(QStringLiteral("Não foi possível iniciar a calculadora."), Icone::Critico);
}

void FrenteCaixa::GravaTextoNota()
{
    if (ganchos().gravaTextoNota) {
        ganchos().gravaTextoNota();
        return;
    }
    std::array<std::optional<Centavos>, 5> valores;
    for (int i = 0; i < 5; ++i)
        valores[size_t(i)] = ValorCaixa(i);
    const VendaAberta venda =
        VendaAberta::DaTela(sessao_, Venda(), ciclo_->Linhas(), valores, TipoDesconto[Tipos::Percentual]->isChecked(),
                            FormaDesconto[Formas::Acrescimo]->isChecked(), dados_->Caixa());
    if (ConfereNota(venda, sessao_.Permite(Direito::VendasLe)) == RecusaNota::SemDireito
        && ConfereDireitoVenda(sessao_) == DireitoVenda::SemLogin)
        MostraLogin();
    if (venda.finaliza && ConfereNota(venda, true) == RecusaNota::SemValorPago)
        FocaValorPago();
    // The finalisation records the sale's movement: the wait notice stays
    // up while it is written.
    const bool registra = venda.finaliza && ConfereNota(venda, sessao_.Permite(Direito::VendasLe)) == RecusaNota::Nenhuma;
    // The keys typed while the sale is written (the next sale's F1 and
    // scans) are the till's: the keyboard comes to it before the write, not
    // after, or the display would queue them to the payment terms, which
    // close when the write ends, and they would go with them.
    const QPointer<QWidget> termos = QApplication::activeWindow();
    if (registra) {
        guarda_->Desvia(nullptr);
        PassaTeclado(this);
        AguardeBaixa::Exibe(sessao_, QStringLiteral("Registrando movimento"));
    }
    const auto r = pos::GravaTextoNota(sessao_, conexao_.banco(), Venda(), venda, Sistema().Agora());
    if (registra)
        Descarrega<AguardeBaixa>();
    // Refused: the keyboard back where the cashier was.
    if (!r && registra && termos && termos != this && termos->isVisible())
        PassaTeclado(termos);
    if (!r) {
        if (venda.finaliza && ConfereNota(venda, true) == RecusaNota::PagoMenor)
            FocaValorPago();
        if (ConfereNota(venda, true) == RecusaNota::DescontoMaior)
            FocaDescontoGeral();
        Atualiza();
        return;
    }
    if (r->jaFinalizada) {
        Atualiza();
        return;
    }
    if (venda.finaliza) {
        // The finished sale shows what was stored (paid, change) until the
        // next sale starts.
        const std::pair<int, Centavos> mostrados[] = {{Valores::Total, venda.total},
                                                       {Valores::ValorPagar, venda.pagar},
                                                       {Valores::ValorDesconto, venda.desconto},
                                                       {Valores::ValorPago, venda.pago},
                                                       {Valores::ValorTroco, venda.troco}};
        for (const auto& [caixa, valor] : mostrados)
            PoeTextoPreenchendo(TxtValor[caixa], FormataDinheiro(valor), preenchendo_);
    }
    Gravado::Exibe(sessao_);
    for (const QString& produto : r->reposicoes)
        if (Gravado* aviso = Gravado::Exibe(sessao_, QStringLiteral("Pedido estoque"))) {
            aviso->Label2->setText(produto);
            aviso->Label2->show();
        }
    ciclo_->NotaGravada(venda.finaliza);
    Atualiza();
    // The sale is over: the next keys (F1, a scan) go to the bar-code box,
    // not to the amount paid.
    if (venda.finaliza)
        ProntoParaVenda();
    if (venda.finaliza && LeImpressao(QStringLiteral("AutoVenda"), ArquivoIni()).trimmed() == QLatin1String("1"))
        Imprimir();
}

void FrenteCaixa::EscolheCliente(const QString& codCliente)
{
    Venda().cliente.CodClientePedido = codCliente;
    AdicionaCliente(true);
}

void FrenteCaixa::AbrePedido(const QString& codPedido, const QString& numeroPedido)
{
    ciclo_->AbrePedido(codPedido, numeroPedido, QStringLiteral("Produto"));
    Atualiza();
}

void FrenteCaixa::AdicionaCliente(bool escolhido)
{
    ClientePedido& Cliente = Venda().cliente;
    std::optional<ClientePedido> c;
    try {
        c = LeClientePedido(conexao_.banco(), Cliente.CodClientePedido);
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        return;
    }
    const QString inicio = QStringLiteral("Lista de pedido venda ou  orçamento para:  ");
    if (c) {
        Cliente = *c;
        ciclo_->PoeTitulo(TituloCliente(Cliente, inicio));
    }
    if (escolhido ? c.has_value() : !TxtCPFCNPJ->text().isEmpty()) {
        Mensagem(QStringLiteral("Nome: ") + Cliente.NomeClientePedido + QStringLiteral("\r\n Tel:  ") + Cliente.TelefoneClientePedido
                     + QStringLiteral("\r\n End:  ") + Cliente.EnderecoClientePedido + QStringLiteral("\r\n Bairro:  ")
                     + Cliente.BairroClientePedido + QStringLiteral("\r\n Cidade:  ") + Cliente.CidadeClientePedido
                     + QStringLiteral("\r\n CPF/CNPJ: ") + Cliente.CnpjCpfClientePedido,
                 Icone::Informacao, platform::Botoes::Ok, QStringLiteral("Registro cliente"));
    } else if (!escolhido) {
        Cliente = {};
        ciclo_->PoeTitulo(TituloCliente(Cliente, inicio));
    }
    Atualiza();
}

void FrenteCaixa::BuscaProduto(int indice)
{
    BuscaCaixa achados;
    try {
        achados = dados_->PaginaProdutos(*modeloBusca_,
                                         indice == 0 ? ChaveBuscaProduto::CodigoBarras : ChaveBuscaProduto::Descricao,
                                         TxtBusca[indice]->text());
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        return;
    }
    if (achados.total > 0)
        TxtItem[Itens::CodigoPeca]->setText(achados.ultimoCodigo);
    LBusca->setEnabled(achados.total > 0);
    // The description shows whole.
    LBusca->setColumnWidth(1, std::max(LBusca->columnWidth(1), static_cast<QAbstractItemView*>(LBusca)->sizeHintForColumn(1)));
}

void FrenteCaixa::EscolheBusca(int linha)
{
    if (linha < 0 || linha >= modeloBusca_->rowCount())
        return;
    const ProdutoVenda p = modeloBusca_->Produto(linha);
    TxtItem[Itens::CodigoPeca]->setText(p.codPeca);
    TxtItem[Itens::CodigoBarra]->setText(p.ean13);
    TxtItem[Itens::Descricao]->setText(p.descricao);
    TxtItem[Itens::Unitario]->setText(FormataDinheiro(LeCaixaValor(p.precoVenda.Texto())));
    ciclo_->EscolheProduto(p);
    Atualiza();
}

std::optional<Centavos> FrenteCaixa::ValorCaixa(int indice)
{
    return LeCaixaPreenchida(TxtValor[indice]->text());
}

QString FrenteCaixa::QuantidadeBusca()
{
    return TxtBusca[Buscas::BuscaQuantidade]->text();
}

void FrenteCaixa::PoeQuantidadeBusca(const QString& texto)
{
    TxtBusca[Buscas::BuscaQuantidade]->setText(texto);
    // The quantity taken or refused leaves the "X" box for the next item.
    if (texto.isEmpty())
        TxtItem[Itens::Vezes]->clear();
}

void FrenteCaixa::ItemAdicionado(const LinhaVenda& linha)
{
    TxtItem[Itens::Descricao]->setText(linha.descricao);
    TxtItem[Itens::Unitario]->setText(FormataDinheiro(ValorLista(linha.unitario)));
    TxtItem[Itens::CodigoPeca]->setText(linha.codigo);
    TxtItem[Itens::CodigoBarra]->clear();
    TxtItem[Itens::Vezes]->clear();
}

void FrenteCaixa::AvisoExcluido(const QString& texto)
{
    Excluido::Exibe(sessao_, texto);
}

void FrenteCaixa::AvisoCaixa(const QString& texto)
{
    LinhaAviso->setText(texto);
    QApplication::beep();
}

void FrenteCaixa::ProntoParaVenda()
{
    FocaItem();
    // The keyboard comes back now, before the window that ended the step
    // goes: the keys typed at once (F1, the next scan) reach the bar-code box.
    PassaTeclado(this);
    // The window that ended the step (the payment terms) closes after this
    // call returns: the till takes the keyboard back once it has gone,
    // unless another window of the program was opened meanwhile (the cheque
    // register of a sale paid by cheque) or has the keyboard.
    QList<QPointer<QWidget>> abertas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            abertas << w;
    QTimer::singleShot(0, this, [this, abertas] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible() && !qobject_cast<JanelaAviso*>(w) && !w->inherits("QMenu")
                && !abertas.contains(w))
                return;
        QWidget* ativa = QApplication::activeWindow();
        if (ativa && ativa != this && ativa->isVisible() && !qobject_cast<JanelaAviso*>(ativa))
            return;
        activateWindow();
        FocaItem();
    });
}

void FrenteCaixa::MostraFormaPagamento()
{
    if (!ganchos().formaPagamento)
        return;
    ganchos().formaPagamento();
    // The keys typed at once (the form's Enter) go to the payment terms.
    if (FormaPagamento* termos = SeCarregada<FormaPagamento>(); termos && termos->isVisible())
        guarda_->Desvia(termos);
}

void FrenteCaixa::AbrePedidoOrcamento()
{
    if (ganchos().abrePedidoOrcamento) {
        ganchos().abrePedidoOrcamento();
        return;
    }
    PedidoAberto p;
    try {
        p = LePedidoOrcamento(conexao_.banco(), Venda().codPedido.toLongLong(), Venda().numeroPedido.toLongLong());
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        return;
    }
    ciclo_->PoePedidoAberto(p.linhas);
    if (p.cabecalho) {
        const CadastroNotaFiscal& c = *p.cabecalho;
        pos::AbrePedidoOrcamento(Venda(), c);
        TipoDesconto[c.formaDesconto ? 1 : 0]->setChecked(true);
        FormaDesconto[c.acrescimoDesconto ? 1 : 0]->setChecked(true);
        const QString caixas[] = {c.valorTotal.Texto(), c.valorPagar.Texto(), c.valorDesconto.Texto(),
                                  c.valorPago.Texto(), c.valorTroco.Texto()};
        for (int i = 0; i < 5; ++i)
            PoeTextoPreenchendo(TxtValor[i], caixas[i], preenchendo_);
        ciclo_->PoeTitulo(TituloCliente(Venda().cliente, QStringLiteral("Caixa principal --- Lista de pedido venda para:  ")));
    }
    Atualiza();
}

int16_t FrenteCaixa::EmiteCupomFiscal()
{
    QList<ItemCupom> itens;
    for (const LinhaVenda& l : ciclo_->Linhas())
        itens.append({l.codigo, l.descricao, l.aliquota, l.quantidade.Texto(), l.unitario.Texto(), l.desconto.Texto()});
    return pos::EmiteCupomFiscal(ImpressoraFiscalAtual(), Venda().cliente.CnpjCpfClientePedido, itens, Venda().formaPagamento,
                          TxtValor[Valores::ValorPago]->text());
}

void FrenteCaixa::EncerraPrograma()
{
    Sistema().Encerra();
}

} // namespace pos
