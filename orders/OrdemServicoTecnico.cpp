/*
 * The technician's bench: shows one service order with its services, defects and parts, recomputes
 * its amounts and guards it against changes that are not allowed. The constructor builds the
 * controls, connects, loads the catalogues and shows the first order. An order is read into
 * ordem_, MostraOs fills the boxes from it, then PreencheListas and CarregaPecasOs read the lines
 * and CalculaTotais draws them with the totals. While this runs mostrando_ is up, so filling a box
 * does not count as a change. An edit by the user goes through VerificaBloqueioOrdem, which either
 * refuses it or sets alterado_ and turns the exit button into "&Cancelar".
 */
#include "orders/OrdemServicoTecnico.h"
#include "janelas/MatrizBotoes.h"
#include "janelas/Mensagens.h"
#include "orders/TotaisOs.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "shell/Identificacao.h"
#include "shell/JanelaMdi.h"
#include "shell/SenhaPde.h"
#include "nucleo/Sessao.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include "orders/EspacoNomes.h"

namespace orders {

namespace {

const QString& TituloErroGravar = Mensagens::ErroAoGravarFormulario;
const QString& TituloErroMostrar = Mensagens::ErroAoCarregar;
// Title both for parts that could not be read (CarregaPecasOs) and for totals that could not be
// computed (CalculaTotais).
const QString TituloErroPecas = QStringLiteral(
    "Erro ao carregar lista de peças aplicadas,\r\nhouve uma perda na comunicação ao banco de dados,\r\ninforme o "
    "erro ao suporte.\r\nFECHE O FORMULÁRIO E TENTE NOVAMENTE");

// What a money box takes as it is typed.
QRegularExpression FiltroValor() { return QRegularExpression(QStringLiteral("[0-9,.\\-]*")); }

} // namespace

// The controls come before the connection, so without a database the window still stands, with
// empty lists and no order. MostraOrdem tries to connect again when an order is handed to it.
OrdemServicoTecnico::OrdemServicoTecnico(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(QStringLiteral("OrdemServicoTecnico"));
    setWindowTitle(QStringLiteral("Ordem serviço do técnico"));
    MontaControles();
    AplicaCores(sessao_, this);
    // Two company settings choose between free text and lists. The symptom box shares its grid
    // cell with Ldef, and the executed service box shares its cell with LExec, so exactly one of
    // each pair may be visible.
    const bool listaDefeitos = sessao_.empresa.AtivaDef;
    const bool listaServicos = sessao_.empresa.AtivaSer;
    Text1[Caixas::Sintoma]->setVisible(!listaDefeitos);
    Combo2->setVisible(listaDefeitos);
    Ldef->setVisible(listaDefeitos);
    Text1[Caixas::ServicoExecutado]->setVisible(!listaServicos);
    LExec->setVisible(listaServicos);
    Text8->setVisible(listaServicos);
    Botao[Botoes::AdicionaServico]->setVisible(listaServicos);
    if (!conexao_.Conecta(sessao_))
        return;
    Ampulheta ampulheta;
    // Loaded before the order, so the technicians' names are already in Combo1 when MostraOs picks
    // one.
    CarregaCatalogos();
    try {
        ordem_ = BancadaDados(conexao_.banco()).PrimeiraOrdem();
    } catch (const ErroBanco& e) {
        MostraErro(e, TituloErroMostrar);
    }
    if (ordem_)
        MostraOs();
    else
        Mensagem(TextoErro(0, QStringLiteral("Nenhuma ordem de serviço")), Icone::Critico, platform::Botoes::Ok,
                 TituloErroMostrar);
}

OrdemServicoTecnico::~OrdemServicoTecnico()
{
    conexao_.Disconecta();
}

// The order of these calls matters. MontaCabecalho makes the frames that later steps use as
// parents, MontaEntradas and MontaBotoes make the boxes and buttons that MontaQuadrosItens lays
// out, and MontaGrade places what the others made. The loops after them need the frames' layouts
// to exist.
void OrdemServicoTecnico::MontaControles()
{
    MontaCabecalho();
    MontaTextos();
    MontaSituacao();
    MontaValores();
    MontaListas();
    MontaEntradas();
    MontaBotoes();
    MontaQuadrosItens();
    MontaGrade();
    // Narrow gaps: with the services' catalogue and a part's entry open
    // the whole bench fits a short screen at a large text size.
    for (QGroupBox* f : {Frame1, Frame2, Frame3, Frame4, Frame5, Frame6, Frame7, Frame8})
        if (QLayout* l = f->layout()) {
            l->setContentsMargins(4, 2, 4, 2);
            l->setSpacing(2);
        }
    // The entry frames lie inside others: no frame of their own.
    for (QGroupBox* f : {Frame7, Frame8}) {
        // A second pass, after the one above gave these two frames the common margins; both got
        // their layout in MontaQuadrosItens, hence no check here.
        f->setFlat(true);
        f->layout()->setContentsMargins(0, 0, 0, 0);
    }
    // The window has a layout only once MontaGrade has run.
    layout()->setSpacing(3);
}

// The frames, and the order's customer and device in Frame2 and Frame3.
void OrdemServicoTecnico::MontaCabecalho()
{
    auto quadro = [this](const char* nome, const QString& titulo) {
        auto* f = new QGroupBox(titulo, this);
        f->setObjectName(QString::fromLatin1(nome));
        return f;
    };
    Frame3 = quadro("Frame3", QStringLiteral("Código O.S:"));
    Frame2 = quadro("Frame2", QStringLiteral("Cód:"));
    Frame1 = quadro("Frame1", QStringLiteral("Situação do conserto."));
    Frame4 = quadro("Frame4", {});
    // The parts' caption heads the line of their buttons (MontaQuadrosItens).
    Frame5 = quadro("Frame5", {});
    Frame6 = quadro("Frame6", QStringLiteral("Lista de serviço executado:"));
    Frame7 = quadro("Frame7", {});
    Frame8 = quadro("Frame8", {});
    for (int i = 0; i < 7; ++i) {
        // Customer labels go into Frame2, device labels into Frame3 and the approval seal straight
        // into the window. The cast gives the conditional one common pointer type, which a
        // QGroupBox and this class do not have by themselves.
        Label2[i] = new QLabel(i <= Rotulos::TelefoneCliente ? Frame2
                               : i < Rotulos::Aprovacao ? Frame3
                                                         : static_cast<QWidget*>(this));
        Label2[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
    }
    // Without an order there is no approval to tell; MostraOs fills the seal and shows it.
    Label2[Rotulos::Aprovacao]->hide();
    Frame3->setToolTip(QStringLiteral("Mostra os dados da ordem de serviço"));
    Frame2->setToolTip(QStringLiteral("Dados do cliente"));
    const char* dicasRotulos[6] = {"Nome do cliente",  "Telefone do cliene", "Descrição do produto",
                                   "Marca do produto", "Modelo do produto",  "Data de entrada do produto na oficina"};
    for (int i = 0; i < 6; ++i)
        Label2[i]->setToolTip(QString::fromUtf8(dicasRotulos[i]));
    auto* l2 = new QVBoxLayout(Frame2);
    l2->addWidget(Label2[Rotulos::NomeCliente]);
    l2->addWidget(Label2[Rotulos::TelefoneCliente]);
    // The device two by two: the head keeps the height of the customer's
    // two lines, so the lists below stay in sight.
    auto* l3 = new QGridLayout(Frame3);
    // Labels 2 to 5 fill the grid row by row: label 3 gives 1 / 2 = 0 and 1 % 2 = 1, the first
    // row's second column; label 4 starts the second row.
    for (int i = 2; i < 6; ++i)
        l3->addWidget(Label2[i], (i - 2) / 2, (i - 2) % 2);
}

// The technician and defect lists and the text boxes.
void OrdemServicoTecnico::MontaTextos()
{
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setToolTip(QStringLiteral("Nome do Técnico que consertou o produto ou fez orçamento."));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->setToolTip(QStringLiteral("Selecione o defeito."));
    // Seen only while the edit line is empty, which is why CarregaDefeitos leaves the combo
    // without a choice.
    Combo2->lineEdit()->setPlaceholderText(QStringLiteral("Selecione o defeito"));
    for (int i = 0; i < 6; ++i) {
        Text1[i] = new QPlainTextEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        // A plain text edit would otherwise take Tab as a character, and the keyboard could not
        // leave the box with it.
        Text1[i]->setTabChangesFocus(true);
    }
    // Enter moves on from the symptom and the storage place and breaks the
    // line in the others; every box but the real defect passes the order's
    // lock before a change.
    TrataTeclado(Text1[Caixas::Sintoma], {.enterAvancaSempre = true});
    TrataTeclado(Text1[Caixas::Local], {.enterAvancaSempre = true});
    for (int i : {Caixas::ServicoExecutado, Caixas::Observacao, Caixas::ServicoReal})
        TrataTeclado(Text1[i]);
    const char* dicas[] = {"Defeito reclamado pelo cliente", "",
                           "Descreva o local onde o produto está armazenado (ex:Pratileira A-6 ou PRAT/A-6)",
                           "Descreva algo sobre o produto ou conserto.",
                           "Descreva o que foi feito realmente no aparelho,este não será impresso na OS.",
                           "Descreva o que foi feito realmente no aparelho,este não será impresso na OS."};
    // The tips are taken by position, so their order has to follow Caixas; the empty one leaves
    // its box without a tip.
    for (int i = 0; i < 6; ++i)
        Text1[i]->setToolTip(QString::fromUtf8(dicas[i]));
}

// The repair status.
void OrdemServicoTecnico::MontaSituacao()
{
    const char* opcoes[] = {"Consertado.", "Orçamento.", "Aguarda peça.", "Devolver ao cliente."};
    // On one line, beside the amounts: the bench keeps its lists, entry
    // frames and buttons in sight on a short screen.
    auto* l1 = new QGridLayout(Frame1);
    // The button's position is the status itself: Situacao casts it to SituacaoConserto, and
    // MostraOs lists the stored flags in this same order. Moving a caption means moving all three.
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(opcoes[i]), Frame1);
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        TrataTeclado(Option1[i], {.maiusculas = false, .guarda = false}); // Enter moves on
        l1->addWidget(Option1[i], 0, i);
        // clicked comes from the user, not from setChecked, so MostraOs can select the stored
        // status without running Option1_Click.
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    Text3 = new QLineEdit(Frame1);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->hide();
}

// Labour, parts and the amount to pay; the hidden cost and discount.
void OrdemServicoTecnico::MontaValores()
{
    auto* l4 = new QGridLayout(Frame4);
    const char* rotulos[] = {"Mão de obra", "Valor peças", "Valor à pagar"};
    for (int i = 0; i < 3; ++i) {
        Text2[i] = new QLineEdit(Frame4);
        Text2[i]->setObjectName(QStringLiteral("Text2(%1)").arg(i));
        // The filter limits the characters, not the form: "1,,2" or an empty box still passes.
        // Whether the text is an amount shows later, when CalculaTotaisOs reports through ok. Text
        // set by the program does not pass the filter.
        Text2[i]->setValidator(new QRegularExpressionValidator(FiltroValor(), Text2[i]));
        TrataTeclado(Text2[i]);
        l4->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), Frame4), 0, i);
        l4->addWidget(Text2[i], 1, i);
    }
    // Not for the user's eyes: CalculaTotais writes the order's total cost into Text9 and the
    // total discount into Text11.
    Text9 = new QLineEdit(this);
    Text9->setObjectName(QStringLiteral("Text9"));
    Text9->hide();
    Text11 = new QLineEdit(this);
    Text11->setObjectName(QStringLiteral("Text11"));
    Text11->hide();
}

// The part, service and defect lists.
void OrdemServicoTecnico::MontaListas()
{
    // CalculaTotais fills each row from LinhaPecaOs::Celulas, so these headings and those cells
    // have to keep the same order.
    LPeca = NovaListaLinhas(Frame5, "LPeca",
                      {"Código", "Descrição", "QT", "V/Custo", "V/Venda", "V/Desc", "V/Total", "V/Minimo", "Aliquota",
                       "TipoAliquota", "Fornecedor", "Departamento", "Armazenado", "GrupoProduto", "Unidade",
                       "Controleestoque", "Codigo Automatico", "Baixaestoque", "Subgrupo"});
    ChekBloq = new QCheckBox(QStringLiteral("Orçamento bloqueado"), Frame5);
    ChekBloq->setObjectName(QStringLiteral("ChekBloq"));
    ChekBloq->hide();
    // The click has already switched the box when this runs. Without the altOrca right it is put
    // back to checked, so the user cannot lift the block by hand; setChecked sends no clicked, so
    // this does not call itself. With no order the rights are asked for key 0.
    connect(ChekBloq, &QCheckBox::clicked, this, [this] {
        if (!liberacao_.Efetivos(ordem_ ? ordem_->codOsAut : 0).altOrca)
            ChekBloq->setChecked(true);
    });
    // The first six cells of a service line, as CalculaTotais writes them: code, service, labour,
    // discount, net value and minimum value, in that order.
    LExec = NovaListaLinhas(this, "LExec", {"Cód", "Serviço", "V/Obra", "V/Desc", "Val/Total", "ValorMinimo"});
    LServ = NovaListaLinhas(Frame6, "LServ", {"Cód", "Cód", "Serviço", "Valor", "Valorminimo"});
    Ldef = NovaListaLinhas(this, "Ldef", {"Cód", "Descrição"});
    Text8 = new QLineEdit(this);
    Text8->setObjectName(QStringLiteral("Text8"));
    Text8->installEventFilter(this);
}

// The boxes of the part and service entry frames.
void OrdemServicoTecnico::MontaEntradas()
{
    for (int i = 0; i < 7; ++i) {
        // The boxes up to ValorPeca belong to the part's entry, the others to the service's. As
        // children of the frame they appear and vanish with it.
        Text7[i] = new QLineEdit(i <= CaixasItem::ValorPeca ? Frame7 : Frame8);
        Text7[i]->setObjectName(QStringLiteral("Text7(%1)").arg(i));
        // From the quantity to the part's value a change has to pass the order's lock; the other
        // boxes are set up without that guard.
        if (i >= CaixasItem::Quantidade && i <= CaixasItem::ValorPeca)
            TrataTeclado(Text7[i]);
        else
            TrataTeclado(Text7[i], {.maiusculas = false, .guarda = false});
        // The part and the service hold descriptions, so any text goes; the rest are numbers and
        // take the money filter.
        if (i != CaixasItem::Peca && i != CaixasItem::Servico)
            Text7[i]->setValidator(new QRegularExpressionValidator(FiltroValor(), Text7[i]));
    }
    // The service's name is not typed here: a disabled box still takes text from the program but
    // none from the user.
    Text7[CaixasItem::Servico]->setEnabled(false);
}

void OrdemServicoTecnico::MontaBotoes()
{
    // Captions go by position and have to follow the Botoes values, because the table below and
    // the layouts pick the buttons by those names. The two blank ones get their "X" at the end.
    Botao = CriaMatrizBotoes(this,
                             {"&Salvar", "Orça/Autori&zado", "Sai&r", "Est&oque", "&Manual",
                              "Adiciona ser&viço executado", "&Remove item", "A&diciona item", "", "Re&move item",
                              "&Altera item", ""});
    const std::pair<int, void (OrdemServicoTecnico::*)()> acoes[] = {
        {Botoes::Salvar, &OrdemServicoTecnico::Salvar},
        {Botoes::Autorizado, &OrdemServicoTecnico::Autorizado},
        {Botoes::Sair, &OrdemServicoTecnico::Sair},
        {Botoes::Estoque, &OrdemServicoTecnico::Estoque},
        {Botoes::Manual, &OrdemServicoTecnico::Manual},
        {Botoes::AdicionaServico, &OrdemServicoTecnico::AdicionaServico},
        {Botoes::RemoveItem, &OrdemServicoTecnico::RemoveItem},
        {Botoes::AdicionaItem, &OrdemServicoTecnico::AdicionaItem},
        {Botoes::FechaItem, &OrdemServicoTecnico::FechaItem},
        {Botoes::RemoveServico, &OrdemServicoTecnico::RemoveServico},
        {Botoes::AlteraServico, &OrdemServicoTecnico::AlteraServico},
        {Botoes::FechaServico, &OrdemServicoTecnico::FechaServico},
    };
    LigaBotoes(this, Botao, acoes);
    Botao[Botoes::Autorizado]->setToolTip(QStringLiteral("Clique se o cliente autorizou o conserto."));
    Botao[Botoes::Sair]->setToolTip(QStringLiteral("Fecha o formulário"));
    Botao[Botoes::RemoveItem]->setToolTip(QStringLiteral("Exclui item da lista."));
    Botao[Botoes::AdicionaItem]->setToolTip(QStringLiteral("Adiciona um novo item ou apenas altera."));
    Botao[Botoes::FechaItem]->setText(QStringLiteral("X"));
    Botao[Botoes::FechaServico]->setText(QStringLiteral("X"));
}

// The entry frames, the service catalogue and the parts frame.
void OrdemServicoTecnico::MontaQuadrosItens()
{
    // The part's boxes and their buttons on one line: the entry opens
    // under the parts list without pushing the window past the screen.
    auto* l7 = new QHBoxLayout(Frame7);
    const char* r7[] = {"Peça:", "Qtd:", "Desc $:", "Valor:"};
    for (int i = 0; i < 4; ++i) {
        l7->addWidget(new QLabel(QString::fromUtf8(r7[i]), Frame7));
        // The part's description takes 3 of the 6 shares of the stretch (3 + 1 + 1 + 1), as it
        // holds the longest text.
        l7->addWidget(Text7[i], i == CaixasItem::Peca ? 3 : 1);
    }
    // Adding a button to this layout also makes it a child of Frame7, so hiding the frame hides
    // its buttons too. The same goes for the service's buttons in Frame8.
    l7->addWidget(Botao[Botoes::RemoveItem]);
    l7->addWidget(Botao[Botoes::AdicionaItem]);
    l7->addWidget(Botao[Botoes::FechaItem]);
    Frame7->hide();
    auto* l8 = new QGridLayout(Frame8);
    l8->addWidget(Text7[CaixasItem::Servico], 0, 0);
    l8->addWidget(new QLabel(QStringLiteral("Desc $:"), Frame8), 0, 1);
    l8->addWidget(Text7[CaixasItem::DescontoServico], 0, 2);
    l8->addWidget(new QLabel(QStringLiteral("Valor:"), Frame8), 0, 3);
    l8->addWidget(Text7[CaixasItem::ValorServico], 0, 4);
    l8->addWidget(Botao[Botoes::RemoveServico], 1, 0);
    l8->addWidget(Botao[Botoes::AlteraServico], 1, 1);
    l8->addWidget(Botao[Botoes::FechaServico], 1, 2);
    Frame8->hide();
    auto* l6 = new QVBoxLayout(Frame6);
    l6->addWidget(LServ);
    // The entry frames and the service catalogue start closed, and MostraOs closes them again for
    // each order it shows.
    Frame6->hide();

    // The parts' caption and buttons on one line above their list.
    auto* l5 = new QVBoxLayout(Frame5);
    auto* b5 = new QHBoxLayout;
    b5->addWidget(new QLabel(QStringLiteral("Peças aplicadas:"), Frame5));
    b5->addWidget(Botao[Botoes::Estoque], 1);
    b5->addWidget(Botao[Botoes::Manual], 1);
    b5->addWidget(ChekBloq, 1);
    l5->addLayout(b5);
    l5->addWidget(LPeca);
    l5->addWidget(Frame7);
}

// The window's grid, and the lists' and the technician's signals.
void OrdemServicoTecnico::MontaGrade()
{
    // Rows and columns are fixed numbers here, so a control that grows by a row pushes all those
    // below it. Rows without a control take no height of their own.
    auto* grade = new QGridLayout(this);
    grade->addWidget(Frame3, 0, 0);
    grade->addWidget(Frame2, 0, 1);
    grade->addWidget(Label2[Rotulos::Aprovacao], 0, 2);
    // The technician and the defect side by side, each after its label.
    auto* tecnico = new QHBoxLayout;
    tecnico->addWidget(new QLabel(QStringLiteral("Técnico:"), this));
    tecnico->addWidget(Combo1, 1);
    grade->addLayout(tecnico, 2, 0);
    auto* sintoma = new QHBoxLayout;
    sintoma->addWidget(new QLabel(QStringLiteral("Sintoma:"), this));
    sintoma->addWidget(Combo2, 1);
    grade->addLayout(sintoma, 2, 1);
    // The same cell twice on purpose, here and for the executed service: the constructor hides one
    // of the two.
    grade->addWidget(Text1[Caixas::Sintoma], 3, 0);
    grade->addWidget(Ldef, 3, 0);
    grade->addWidget(new QLabel(QStringLiteral("Serviço executado"), this), 2, 2);
    grade->addWidget(Text1[Caixas::ServicoExecutado], 3, 1, 1, 2);
    grade->addWidget(LExec, 3, 1, 1, 2);
    grade->addWidget(Text8, 4, 1);
    grade->addWidget(Botao[Botoes::AdicionaServico], 4, 2);
    // The services' catalogue opens under the defects, where the column
    // has room, beside the service's entry.
    grade->addWidget(Frame6, 4, 0, 3, 1);
    grade->addWidget(Frame8, 6, 1, 1, 2);
    // The four notes on one line.
    auto* notas = new QGridLayout;
    const std::pair<const char*, int> rotulosNotas[] = {{"Local:", Caixas::Local},
                                                        {"Observação:", Caixas::Observacao},
                                                        {"Serviço real:", Caixas::ServicoReal},
                                                        {"Defeito constatado:", Caixas::DefeitoConstatado}};
    for (int i = 0; i < 4; ++i) {
        notas->addWidget(new QLabel(QString::fromUtf8(rotulosNotas[i].first), this), 0, i);
        notas->addWidget(Text1[rotulosNotas[i].second], 1, i);
        notas->setColumnStretch(i, 1);
    }
    // Four rows from row 7, thus 7 to 10; the status and the amounts therefore start at row 11.
    grade->addLayout(notas, 7, 0, 4, 3);
    grade->addWidget(Frame1, 11, 0, 1, 2);
    grade->addWidget(Frame4, 11, 2);
    grade->addWidget(Frame5, 12, 0, 1, 3);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Botao[Botoes::Salvar]);
    botoes->addWidget(Botao[Botoes::Autorizado]);
    botoes->addWidget(Botao[Botoes::Sair]);
    grade->addLayout(botoes, 13, 0, 1, 3);

    connect(LPeca, &QTreeWidget::itemDoubleClicked, this, [this] { LPeca_DblClick(); });
    connect(LExec, &QTreeWidget::itemDoubleClicked, this, [this] { LExec_DblClick(); });
    // The service is handed on as its row number in the catalogue list, not as its code.
    connect(LServ, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { AdicionaServicoLista(LServ->indexOfTopLevelItem(item)); });
    // activated is sent for a choice the user makes, not when MostraNaLista selects a name, so
    // showing an order does not come through here. The code taken is the item data stored by
    // CarregaTecnicos.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        sessao_.tecnico.codigo = Combo1->itemData(i).toString();
        VerificaBloqueioOrdem();
    });
    TrataTeclado(Combo1, {.maiusculasNaLista = true});
    TrataTeclado(Combo2->lineEdit());
}

// Each loader catches its own database error, so one list that fails does not keep the others from
// loading.
void OrdemServicoTecnico::CarregaCatalogos()
{
    CarregaTecnicos();
    CarregaDefeitos();
    if (sessao_.empresa.AtivaSer)
        CarregaServicos();
}

// Adds to Combo1 without clearing it, so it is to be called once; a second call would list each
// name twice. The session's technician is selected even when the read failed.
void OrdemServicoTecnico::CarregaTecnicos()
{
    BancadaDados dados(conexao_.banco());
    try {
        for (const TecnicoBancada& t : dados.Tecnicos())
            Combo1->addItem(t.nome, t.codigo);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, QStringLiteral("Erro ao carregar lista de funcionário,Informe o erro ao suporte."));
    }
    MostraNaLista(Combo1, sessao_.tecnico.nome);
}

void OrdemServicoTecnico::CarregaDefeitos()
{
    BancadaDados dados(conexao_.banco());
    try {
        // Cleared first, so the list can be loaded again without doubling its entries.
        Combo2->clear();
        for (const ItemCatalogo& d : dados.CatalogoDefeitos())
            Combo2->addItem(d.texto, d.codigo);
        // A combo that was empty selects the first item added to it; without this line the bench
        // would open with a defect nobody chose.
        Combo2->setCurrentIndex(-1);
    } catch (const ErroBanco& e) {
        MostraErro(e, QStringLiteral("Erro ao carregar lista de defeito,\r\nhouve uma perda na comunicação ao banco "
                                     "de dados,\r\ninforme o erro ao suporte.\r\nFECHE O FORMULÁRIO E TENTE NOVAMENTE"));
    }
}

void OrdemServicoTecnico::CarregaServicos()
{
    BancadaDados dados(conexao_.banco());
    try {
        // The catalogue is kept as read, and LServ is filled from that same copy.
        catalogoServicos_ = dados.CatalogoServicos();
        PoeLinhasLista(LServ, LinhasCatalogo(catalogoServicos_));
    } catch (const ErroBanco& e) {
        MostraErro(e, QStringLiteral("Erro ao carregar lista de serviço,\r\nhouve uma perda na comunicação ao banco "
                                     "de dados,\r\ninforme o erro ao suporte.\r\nFECHE O FORMULÁRIO E TENTE NOVAMENTE"));
    }
}

void OrdemServicoTecnico::MostraErro(const ErroBanco& e, const QString& titulo)
{
    MensagemErroGravacao(e, titulo);
}

// Reads into a local first and replaces ordem_ only when the order was found, so no connection, an
// unknown order or a database error all give false with the window unchanged. True means the order
// itself was read; trouble with its lists is reported by PreencheListas and does not change the
// result. Unsaved changes are not asked about: MostraOs resets alterado_, so a caller that wants
// to keep them has to look first, as RecarregaDados does.
bool OrdemServicoTecnico::MostraOrdem(qint64 codOs, qint64 codOsAut)
{
    if (!conexao_.Conectado() && !conexao_.Conecta(sessao_))
        return false;
    try {
        auto o = BancadaDados(conexao_.banco()).LeOrdem(codOs, codOsAut);
        if (!o)
            return false;
        ordem_ = o;
    } catch (const ErroBanco&) {
        return false; // the hook says nothing; the window keeps what it shows
    }
    MostraOs();
    return true;
}

// An order being changed is left alone, or the reload would overwrite what the user typed.
void OrdemServicoTecnico::RecarregaDados()
{
    if (!alterado_ && ordem_)
        MostraOrdem(ordem_->codOs, ordem_->codOsAut);
}

// Fills the whole window from ordem_ and leaves it in the viewing state. The flag mostrando_ has
// to be up before the first box is touched and down after the lists are in; the viewing state and
// alterado_ are set last, so nothing the filling sets off counts as a change.
void OrdemServicoTecnico::MostraOs()
{
    if (!ordem_)
        return;
    // A reference into ordem_, used down to the last line: nothing called from here may replace
    // ordem_.
    const OrdemBancada& o = *ordem_;
    mostrando_ = true;
    autorizado_ = false;
    Frame3->setTitle(o.codOsNulo ? QStringLiteral("Código O.S:") : QStringLiteral("Código da O.S: %1").arg(o.codOs));
    Frame2->setTitle(o.codCliente.isEmpty() ? QStringLiteral("Cód:") : QStringLiteral("Cód: ") + o.codCliente);
    Label2[Rotulos::NomeCliente]->setText(o.nomeCliente);
    Label2[Rotulos::TelefoneCliente]->setText(o.telefone.isEmpty() ? QString() : MascaraTelefone(o.telefone));
    Label2[Rotulos::DescricaoProduto]->setText(o.tipo);
    Label2[Rotulos::MarcaProduto]->setText(o.marca);
    Label2[Rotulos::ModeloProduto]->setText(o.modelo);
    Label2[Rotulos::DataEntrada]->setText(o.dataEntrada.isEmpty() ? QString() : QStringLiteral("Entrada  ") + MostraData(o.dataEntrada));
    PoeTextoCaixa(Text1[Caixas::Local], o.armazenado);
    // An order without a technician's code leaves the session's code as it was.
    if (!o.codTecnico.isEmpty())
        sessao_.tecnico.codigo = o.codTecnico;
    // With no technician on the order the session's user is proposed in the combo, but the
    // session's technician name is not touched; a name that comes from the order is also put into
    // the session.
    if (o.tecnico.isEmpty()) {
        MostraNaLista(Combo1, sessao_.usuario.nome);
    } else {
        MostraNaLista(Combo1, o.tecnico);
        sessao_.tecnico.nome = o.tecnico;
    }
    PoeTextoCaixa(Text1[Caixas::Observacao], o.observacao);
    PoeTextoCaixa(Text1[Caixas::ServicoReal], o.servicoReal);
    PoeTextoCaixa(Text1[Caixas::DefeitoConstatado], o.defeitoReal);
    PoeTextoCaixa(Text1[Caixas::Sintoma], o.sintoma);
    PoeTextoCaixa(Text1[Caixas::ServicoExecutado], o.servicoExecutado);
    // The stored amounts, with an empty one shown as 0,00. CalculaTotais rewrites the parts and
    // the total as soon as the lists are read, so the stored ones stay only when reading or
    // computing fails. The labour stays the input of the sum when there is no service list.
    Text2[Valores::MaoObra]->setText(o.maoObra.isEmpty() ? QStringLiteral("0,00") : o.maoObra);
    Text2[Valores::ValorPecas]->setText(o.valorVenda.isEmpty() ? QStringLiteral("0,00") : o.valorVenda);
    Text2[Valores::ValorPagar]->setText(o.valorPagar.isEmpty() ? QStringLiteral("0,00") : o.valorPagar);
    Text3->setText(o.statusConserto);

    // The status as stored; selecting it here is not the technician's click.
    const bool estados[] = {o.consertado, o.orcamento, o.aguardaPeca, o.devolver};
    // In an exclusive group Qt does not let the checked button be unchecked, so an order without a
    // status would keep the earlier order's choice. Exclusiveness goes off for the four, and comes
    // back one by one below, with at most one checked.
    for (int i = 0; i < 4; ++i)
        Option1[i]->setAutoExclusive(false);
    // The last flag set wins: with consertado and aguardaPeca both stored the result is 2, the
    // third button. With none it stays -1 and no button is checked.
    int escolhida = -1;
    for (int i = 0; i < 4; ++i)
        if (estados[i])
            escolhida = i;
    for (int i = 0; i < 4; ++i) {
        Option1[i]->setChecked(i == escolhida);
        Option1[i]->setAutoExclusive(true);
    }
    consertadoAoMostrar_ = o.consertado;
    // Without a stored status the cast takes -1, which has to be the value of Nenhuma for this to
    // agree with what Situacao returns.
    situacaoAceita_ = static_cast<SituacaoConserto>(escolhida);

    // Set by the program, so the check of the right on a click does not run. VerificaBloqueioOrdem
    // reads this box, not ordem_, to know whether the order is blocked.
    ChekBloq->setChecked(o.bloqueada);
    ChekBloq->setStyleSheet(o.bloqueada ? QStringLiteral("background-color: rgb(255,128,128)")
                                        : QStringLiteral("background-color: rgb(0,192,0)"));
    if (o.bloqueada)
        ChekBloq->show();

    // Caption, tip and background colour of the approval label.
    struct Selo {
        const char *legenda, *dica;
        int r, g, b;
    };
    // Later cases override earlier ones: refused beats approved, and guarantee beats both, so an
    // approved order under guarantee reads "Garantia". With neither approval nor refusal
    // "Indeciso" is set, so selo holds a value when it is read below.
    std::optional<Selo> selo;
    if (o.aprovado)
        selo = Selo{"Aprovado", "O cliente autorizou o conserto", 192, 192, 0};
    if (o.recusado)
        selo = Selo{"Recusado", "O cliente não autorizou o orçamento", 255, 128, 128};
    if (!o.aprovado && !o.recusado)
        selo = Selo{"Indeciso", "O cliente ainda não autorizou o conserto", 255, 255, 128};
    if (o.garantia)
        selo = Selo{"Garantia", "Aparelho na garantia", 192, 255, 255};
    Label2[Rotulos::Aprovacao]->setText(QString::fromUtf8(selo->legenda));
    Label2[Rotulos::Aprovacao]->setToolTip(QString::fromUtf8(selo->dica));
    Label2[Rotulos::Aprovacao]->setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3)").arg(selo->r).arg(selo->g).arg(selo->b));
    Label2[Rotulos::Aprovacao]->show();
    // There is no authorization to record for a device under guarantee. The loop at the end sets
    // this button again and adds the condition that the order is not deleted.
    Botao[Botoes::Autorizado]->setEnabled(!o.garantia);
    osFinalizada_ = o.saida;

    PreencheListas();
    pecaDigitada_ = false;
    Frame6->hide();
    Frame7->hide();
    Frame8->hide();
    // -1 stands for no line open: a part or service entry begun on the earlier order must not
    // carry over to this one.
    linhaPeca_ = linhaServico_ = -1;
    mostrando_ = false;
    EstadoVisualizando();
    alterado_ = false;
    // A deleted order is only looked at.
    for (QPushButton* b : {Botao[Botoes::Salvar], Botao[Botoes::Autorizado], Botao[Botoes::Estoque], Botao[Botoes::Manual]})
        b->setEnabled(!o.excluida && (b != Botao[Botoes::Autorizado] || !o.garantia));
}

// Needs ordem_ to be set. An error in the services or defects ends the load before the parts, so
// no total is made from half the lines.
void OrdemServicoTecnico::PreencheListas()
{
    BancadaDados dados(conexao_.banco());
    try {
        // The lines are kept twice: servicos_ is worked on, while servicosGravados_ stays as read,
        // so that CalculaTotais can tell whether the services still are what was stored.
        if (sessao_.empresa.AtivaSer)
            servicosGravados_ = servicos_ = dados.Servicos(*ordem_);
        if (sessao_.empresa.AtivaDef) {
            defeitos_ = dados.Defeitos(*ordem_);
            QList<QStringList> linhas;
            for (const LinhaDefeitoOs& d : defeitos_)
                linhas << QStringList{d.codigo, d.defeito};
            PoeLinhasLista(Ldef, linhas);
        }
    } catch (const ErroBanco& e) {
        MostraErro(e, TituloErroMostrar);
        return;
    }
    CarregaPecasOs();
}

void OrdemServicoTecnico::CarregaPecasOs()
{
    try {
        pecas_ = BancadaDados(conexao_.banco()).Pecas(*ordem_);
    } catch (const ErroBanco& e) {
        MostraErro(e, TituloErroPecas);
        return;
    }
    // Needed even when the stored totals would do: LPeca and LExec get their rows there, not here.
    CalculaTotais();
}

// Works on copies of the lines and takes them over only when the sum succeeds. On failure it tells
// the user and returns false, with the lines, the lists and the boxes as they were.
bool OrdemServicoTecnico::CalculaTotais()
{
    const bool listaServicos = sessao_.empresa.AtivaSer;
    QList<LinhaServicoOs> servicos = servicos_;
    QList<LinhaPecaOs> pecas = pecas_;
    // Lines left as stored keep the stored labour.
    const bool listaFaz = ListaFazMaoObra(listaServicos, servicos_, servicosGravados_);
    // The labour handed over depends on the lines. With a service list still as stored it is the
    // order's own amount: a stored labour of 80,00 goes in as 80,00 even if the lines add up to
    // 60,00. Otherwise it is the text of the labour box, with listaFaz telling whether the list
    // makes the labour.
    const ResultadoTotais r =
        CalculaTotaisOs(servicos, pecas, listaFaz,
                        listaServicos && !listaFaz && ordem_ ? ordem_->maoObra : Text2[Valores::MaoObra]->text());
    if (!r.ok) {
        Mensagem(TextoErro(0, r.erro), Icone::Critico, platform::Botoes::Ok, TituloErroPecas);
        return false;
    }
    servicos_ = servicos;
    pecas_ = pecas;
    // Only with the service list is the labour box rewritten; without it the box is the
    // technician's own entry and stays as typed.
    if (listaServicos) {
        QList<QStringList> linhas;
        for (const LinhaServicoOs& s : servicos_)
            linhas << QStringList{s.codigo, s.servico, FormataDinheiro(s.valorObra), FormataDinheiro(s.valorDesconto),
                                  FormataDinheiro(s.liquido), FormataDinheiro(s.valorMinimo)};
        PoeLinhasLista(LExec, linhas);
        Text2[Valores::MaoObra]->setText(FormataDinheiro(r.totais.maoObra));
    }
    QList<QStringList> linhas;
    for (const LinhaPecaOs& p : pecas_)
        linhas << p.Celulas();
    PoeLinhasLista(LPeca, linhas);
    Text2[Valores::ValorPecas]->setText(FormataDinheiro(r.totais.pecas));
    Text2[Valores::ValorPagar]->setText(FormataDinheiro(r.totais.pagar));
    Text9->setText(FormataDinheiro(r.totais.custo));
    Text11->setText(FormataDinheiro(r.totais.desconto));
    return true;
}

// The mode, the caption and the tip change together here and in EstadoAlterando, so the button's
// text matches modoSaida_. Set them through these two methods, not one at a time.
void OrdemServicoTecnico::EstadoVisualizando()
{
    modoSaida_ = ModoSaida::Fecha;
    Botao[Botoes::Sair]->setText(QStringLiteral("Sai&r"));
    Botao[Botoes::Sair]->setToolTip(QStringLiteral("Fecha o formulário"));
}

void OrdemServicoTecnico::EstadoAlterando()
{
    modoSaida_ = ModoSaida::Cancela;
    Botao[Botoes::Sair]->setText(QStringLiteral("&Cancelar"));
    Botao[Botoes::Sair]->setToolTip(QStringLiteral("Cancela a alteração"));
}

// Asked before a change: true lets it through. While an order is being shown it answers true at
// once without marking a change; with no order it answers false without a message.
bool OrdemServicoTecnico::VerificaBloqueioOrdem()
{
    if (mostrando_)
        return true;
    liberacao_.Recolhe();
    if (!ordem_)
        return false;
    const DireitosBancada d = liberacao_.Efetivos(ordem_->codOsAut);
    // The right to change a blocked estimate lifts the block on the screen. This has to come
    // before the guard, which reads the box: a blocked order then reaches VerificaBloqueio as not
    // blocked.
    if (d.altOrca)
        ChekBloq->setChecked(false);
    const ResultadoGuarda r = VerificaBloqueio({osFinalizada_, ChekBloq->isChecked(), ordem_->excluida}, d);
    if (r != ResultadoGuarda::Permite) {
        Mensagem(TextoGuarda(r), Icone::Exclamacao);
        // A refusal offers to ask for a release, except for a deleted order, which is refused with
        // the message alone.
        if (r != ResultadoGuarda::Excluida)
            PedeLiberacao();
        return false;
    }
    // Reached only when the guard permits, so a refused change leaves the window in the state it
    // had. Passing here again for the next change does no harm.
    alterado_ = true;
    EstadoAlterando();
    return true;
}

void OrdemServicoTecnico::PedeLiberacao()
{
    liberacao_.Pede(ordem_ ? ordem_->codOsAut : 0);
}

// The checked button's position is the status, as laid down in MontaSituacao; Nenhuma when none is
// checked, as for an order stored without a status.
SituacaoConserto OrdemServicoTecnico::Situacao() const
{
    for (int i = 0; i < 4; ++i)
        if (Option1[i]->isChecked())
            return static_cast<SituacaoConserto>(i);
    return SituacaoConserto::Nenhuma;
}

} // namespace orders

