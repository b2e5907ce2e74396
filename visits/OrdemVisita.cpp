/*
 * Runs the window in which visits are scheduled, shown, edited, marked as attended, saved, deleted
 * and printed. conjunto_ holds the rowids that can be shown, atual_ the position in it (-1 for
 * none) and visita_ the record last read. MostraVisita fills the boxes from that record; a user's
 * edit goes through HabilitaAlteracao, which turns the delete button into save and the close
 * button into cancel. GravaVisita reads the boxes, writes the visit with its material and, when
 * registraCaixa_ is set, its cash booking, then rebuilds conjunto_ and shows the saved visit.
 * mostrando_ marks the window's own filling, so that it does not count as an edit.
 */
#include "visits/OrdemVisita.h"

#include "janelas/AlteraConferindo.h"
#include "janelas/CaixaData.h"
#include "janelas/Mensagens.h"
#include "janelas/ModeloPaginado.h"
#include "nucleo/Confere.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "platform/saida/ListaImpressa.h"
#include "platform/saida/ServicosSaida.h"
#include "printing/ImprimeFicha.h"
#include "registers/PesquisaCliente.h"
#include "registers/PesquisaClienteDados.h"
#include "shell/Avisos.h"
#include "shell/OrdensAlteradas.h"
#include "shell/Funcoes.h"
#include "shell/Identificacao.h"
#include "shell/JanelaMdi.h"
#include "shell/LegendasBotao.h"
#include "shell/Usuarios.h"
#include "nucleo/Sessao.h"
#include "visits/CaixaVisita.h"
#include "visits/TotaisVisita.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <exception>
#include "visits/EspacoNomes.h"

namespace visits {

using VisitaTecnico::LinhaMaterial;

namespace {

const QString TituloErroMostrar = Mensagens::ErroAoCarregar;
// A visit saved before the phones were kept apart reads "Tel: (47)4598-2059Cel:":
// the sheet prints them apart.
QString SeparaTelefones(const QString& endTel)
{
    // The pattern is anchored to the start of the text and stays on its first line. "Tel: 123Cel:
    // 456" becomes "Tel: 123  Cel: 456". The last character before "Cel: " must not be a space, so
    // a text that already has them apart is left unchanged.
    static const QRegularExpression junto(QStringLiteral("^(Tel: [^\\r\\n]*\\S)Cel: "));
    QString r = endTel;
    r.replace(junto, QStringLiteral("\\1  Cel: "));
    return r;
}

const QString TituloErroGravar = QStringLiteral("Erro ao gravar formulário,Informe o erro ao suporte.");
const QString TituloErroCaixa = QStringLiteral(
    "Erro ao enviar para o movimento de caixa formulário,Informe o erro ao suporte.");
const QString TituloErroTecnicos = QStringLiteral("Erro ao carregar lista de funcionário,Informe o erro ao suporte.");
const QString DicaSair = QStringLiteral("Fecha o formulário");
const QString DicaExcluir = QStringLiteral("Exclui registro");

constexpr int Colunas = 6;
// Widths in twips, in the same order as Cabecalhos; LayoutGrade converts them for the screen. The
// last two columns, cost and part code, are hidden there, so their width of 1 is never seen.
const int Larguras[Colunas] = {4440, 600, 800, 900, 1, 1};
const char* const Cabecalhos[Colunas] = {"Descriçao", "Quant", "Val/Unt", "Total", "     Valor/Custo", "Cod/Peça"};

} // namespace

// The controls are made before LigaEdicao connects them, and the database is opened last, so a
// failed connection still leaves a complete window that can be closed. If only the reading of the
// list fails, conjunto_ stays empty, atual_ becomes -1 and EstadoInicial ends in the empty state.
OrdemVisita::OrdemVisita(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(QStringLiteral("OrdemVisita"));
    setWindowTitle(QStringLiteral("Agendamento de visita"));
    MontaControles();
    LigaEdicao();
    AplicaCores(sessao_, this);
    DimensionaJanela(this, Twips(7305), TwipsAltura(7875));
    if (!conexao_.Conecta(sessao_)) {
        // Without the database the window shows nothing and allows nothing
        // but closing.
        for (QPushButton* b : Botao)
            b->setEnabled(false);
        Botao[Botoes::Sair]->setEnabled(true);
        BloqueiaCampos();
        return;
    }
    Ampulheta ampulheta;
    try {
        conjunto_ = VisitaTecnico::ListaVisitas(conexao_.banco());
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroMostrar);
    }
    atual_ = conjunto_.isEmpty() ? -1 : 0;
    EstadoInicial();
}

// A window closed through closeEvent has disconnected there already, so Disconecta can run twice
// for the same connection.
OrdemVisita::~OrdemVisita() { conexao_.Disconecta(); }

// The window's controls, part by part. Tab visits them in the order they
// are made here: keep the parts in this order.
void OrdemVisita::MontaControles()
{
    // The frames and labels must come first: the later parts use them as parents and place them in
    // their layouts. DispoeControles and TrataTeclas come last because they use controls made by
    // the parts before them.
    MontaQuadros();
    MontaAgenda();
    MontaCliente();
    MontaValores();
    MontaTextos();
    MontaMaterial();
    MontaBotoes();
    DispoeControles();
    TrataTeclas();
}

// The frames, the labels and the progress options.
void OrdemVisita::MontaQuadros()
{
    const char* titulos[6] = {"Endereço,telefones:", "Solicitação:", "Material  utilizado:", "", "", "Andamento"};
    for (int i = 0; i < 6; ++i) {
        Frame[i] = new QGroupBox(QString::fromUtf8(titulos[i]), this);
        Frame[i]->setObjectName(QStringLiteral("Frame(%1)").arg(i));
    }
    // The position in this list is the label's index, the one the Rotulos names stand for. Entries
    // 5, 6 and 7 must stay together and in this order, since MontaValores takes them by number as
    // the headings of the three value boxes.
    const char* rotulos[12] = {"", "", "", "Agendado para:", "Hora:", "Mão de obra", "Valor peças",
                               "Valor à pagar", "O.S:", "Nome:  Cód:", "Atendida dia:", "Técnico:"};
    for (int i = 0; i < 12; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(rotulos[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
    }
    Label1[Rotulos::SemRotulo]->hide(); // the form has no label there
    Label1[Rotulos::CodigoCliente]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label1[Rotulos::NumeroOs]->setTextInteractionFlags(Qt::TextSelectableByMouse);

    const char* opcoes[4] = {"Aguarda", "A-caminho", "Orçamento", "Executado"};
    const char* dicasOpcoes[4] = {
        "Aguarda parav ser atendida.", "O Técnico já saiu para atender",
        "Marque está se o cliente foi atendido ou foi feito somente orçamento no local.",
        "Marque se foi feito a manutenção no domicílio do cliente."};
    auto* andamento = new QVBoxLayout(Frame[Quadros::Andamento]);
    for (int i = 0; i < 4; ++i) {
        // The four options share one parent frame, and Qt makes radio buttons of the same parent
        // exclude each other. MostraVisita and LimpaCampos have to switch that off for a moment to
        // set them freely.
        Option1[i] = new QRadioButton(QString::fromUtf8(opcoes[i]), Frame[Quadros::Andamento]);
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        Option1[i]->setToolTip(QString::fromUtf8(dicasOpcoes[i]));
        andamento->addWidget(Option1[i]);
    }
}

// The day and hour of the visit.
void OrdemVisita::MontaAgenda()
{
    DTData = new QDateEdit(this);
    DTData->setObjectName(QStringLiteral("DTData"));
    DTData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTData->setCalendarPopup(true);
    TrataCaixaData(DTData);
    DTData->setToolTip(QStringLiteral("Dia marcado para atendimento"));
    DTHora = new QTimeEdit(this);
    DTHora->setObjectName(QStringLiteral("DTHora"));
    DTHora->setDisplayFormat(QStringLiteral("HH:mm"));
    DTHora->setToolTip(QStringLiteral("Hora marcada para atendimento"));
}

// The customer's and the technician's lists; the customer's frame.
void OrdemVisita::MontaCliente()
{
    Combo1 = new QComboBox(Frame[Quadros::QuadroCliente]);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr); // the list can hold every customer of the shop
    // A name typed takes no row of the list by itself (the box's own match
    // on leaving it or on Enter takes the first customer of that name): only
    // a row picked from the open list is taken; the save looks a typed name up.
    QObject::disconnect(Combo1->lineEdit(), &QLineEdit::editingFinished, Combo1, nullptr);
    QObject::disconnect(Combo1->lineEdit(), &QLineEdit::returnPressed, Combo1, nullptr);
    Combo1->lineEdit()->setMaxLength(100);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->lineEdit()->setMaxLength(20);
    Combo2->setToolTip(QStringLiteral("Selecione o técnico que vai atender o pedido"));
    auto* cliente = new QGridLayout(Frame[Quadros::QuadroCliente]);
    cliente->addWidget(Label1[Rotulos::NomeCodigo], 0, 0);
    cliente->addWidget(Label1[Rotulos::CodigoCliente], 0, 1);
    cliente->addWidget(Label1[Rotulos::OsRotulo], 0, 2);
    cliente->addWidget(Label1[Rotulos::NumeroOs], 0, 3);
    cliente->addWidget(Combo1, 1, 0, 1, 4);
}

// The labour, the parts and the amount to pay; the hidden boxes.
void OrdemVisita::MontaValores()
{
    const char* dicasValor[3] = {"Mostra valor da mão de obra", "Mostra valor das peças aplicadas",
                                 "Valor à pagar pelo cliente"};
    auto* valores = new QGridLayout(Frame[Quadros::QuadroValores]);
    for (int i = 0; i < 3; ++i) {
        Text2[i] = new QLineEdit(Frame[Quadros::QuadroValores]);
        Text2[i]->setObjectName(QStringLiteral("Text2(%1)").arg(i));
        Text2[i]->setToolTip(QString::fromUtf8(dicasValor[i]));
        Text2[i]->setMaxLength(10);
        // Box 0 gets label 5 (labour), box 1 label 6 (parts) and box 2 label 7 (amount to pay).
        // LeCampos relies on the same order of boxes.
        valores->addWidget(Label1[5 + i], 0, i);
        valores->addWidget(Text2[i], 1, i);
    }
    // Never shown: it carries the cost of the parts as text. LimpaCampos sets it to "0,00" and
    // LeCampos reads it into valorPecas, while the visible parts box holds the sale value.
    Text9 = new QLineEdit(this);
    Text9->setObjectName(QStringLiteral("Text9"));
    Text9->hide();
    Text6 = new QLineEdit(this);
    Text6->setObjectName(QStringLiteral("Text6"));
    Text6->hide();
}

// The request, the address and phones, the day it was attended.
void OrdemVisita::MontaTextos()
{
    Text1_0 = new QPlainTextEdit(Frame[Quadros::Solicitacao]);
    Text1_0->setObjectName(QStringLiteral("Text1(0)"));
    Text1_2 = new QPlainTextEdit(Frame[Quadros::EnderecoTelefones]);
    Text1_2->setObjectName(QStringLiteral("Text1(2)"));
    Text1_1 = new QLineEdit(this);
    Text1_1->setObjectName(QStringLiteral("Text1(1)"));
    Text1_1->setToolTip(QStringLiteral("Coloque a data em que foi atendido o pedido"));
    // The validator limits only what is typed: up to ten digits and slashes, in whatever
    // arrangement. Whether they make a date is decided by LeCampos when saving. Text set by the
    // program does not pass through the validator, so MostraVisita can show a stored text of
    // another form.
    Text1_1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/]{0,10}")), Text1_1));
    (new QVBoxLayout(Frame[Quadros::Solicitacao]))->addWidget(Text1_0);
    (new QVBoxLayout(Frame[Quadros::EnderecoTelefones]))->addWidget(Text1_2);
}

// The material grid and its cell editor.
void OrdemVisita::MontaMaterial()
{
    Grade = new QTableWidget(1, Colunas, Frame[Quadros::QuadroMaterial]);
    Grade->setObjectName(QStringLiteral("Grade"));
    // The grid's own editing is off because cells are edited through Text10. That box is a child
    // of the viewport, so it shares the coordinates of the cells and scrolls and clips with them.
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSelectionMode(QAbstractItemView::NoSelection);
    Grade->verticalHeader()->hide();
    Grade->setTabKeyNavigation(false); // Tab moves on through Grade_KeyPress and the editor
    Grade->installEventFilter(this);
    Text10 = new QLineEdit(Grade->viewport());
    Text10->setObjectName(QStringLiteral("Text10"));
    Text10->setText(QStringLiteral("Digite"));
    Text10->hide();
    Text10->installEventFilter(this);
    (new QVBoxLayout(Frame[Quadros::QuadroMaterial]))->addWidget(Grade);
}

// The buttons, their slots and tips.
void OrdemVisita::MontaBotoes()
{
    // The order of the captions gives each button its index, which the Botoes names and the tips
    // below must match. EstadoInicial also depends on it: it enables the first three by number.
    Botao = CriaMatrizBotoes(this,
                             {LegendaIncluir, QStringLiteral("&Atendida"), LegendaExcluir, QStringLiteral("Im&primir"),
                              LegendaSair});
    connect(Botao[Botoes::IncluirVisita], &QPushButton::clicked, this, &OrdemVisita::IncluirVisita);
    connect(Botao[Botoes::MarcaAtendida], &QPushButton::clicked, this, &OrdemVisita::MarcaAtendida);
    connect(Botao[Botoes::Excluir], &QPushButton::clicked, this, &OrdemVisita::ExcluirSalvar);
    connect(Botao[Botoes::Imprimir], &QPushButton::clicked, this, &OrdemVisita::Imprimir);
    connect(Botao[Botoes::Sair], &QPushButton::clicked, this, &OrdemVisita::SairCancelar);
    const char* dicasBotao[5] = {"Incluir nova solicitação", "Clique aqui para concluir o atendimento ao cliente",
                                 "Exclui registro", "Imprime solicitação", "Fecha forumulário"};
    for (int i = 0; i < 5; ++i)
        Botao[i]->setToolTip(QString::fromUtf8(dicasBotao[i]));
}

// The window's layout: the customer on top, the schedule beside the
// progress, the request beside the address, the material, the values and
// the buttons.
void OrdemVisita::DispoeControles()
{
    auto* grade = new QGridLayout(this);
    // These inner layouts are made without a parent; the addLayout calls below hand them to the
    // window's grid, which then owns them.
    auto* agenda = new QGridLayout;
    agenda->addWidget(Label1[Rotulos::AgendadoPara], 0, 0);
    agenda->addWidget(DTData, 0, 1);
    agenda->addWidget(Label1[Rotulos::HoraRotulo], 0, 2);
    agenda->addWidget(DTHora, 0, 3);
    agenda->addWidget(Label1[Rotulos::TecnicoRotulo], 1, 0);
    agenda->addWidget(Combo2, 1, 1, 1, 3);
    agenda->addWidget(Label1[Rotulos::AtendidaDia], 2, 0);
    agenda->addWidget(Text1_1, 2, 1);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : Botao)
        botoes->addWidget(b);

    grade->addWidget(Frame[Quadros::QuadroCliente], 0, 0, 1, 2);
    grade->addLayout(agenda, 1, 0);
    grade->addWidget(Frame[Quadros::Andamento], 1, 1);
    grade->addWidget(Frame[Quadros::Solicitacao], 2, 0);
    grade->addWidget(Frame[Quadros::EnderecoTelefones], 2, 1);
    grade->addWidget(Frame[Quadros::QuadroMaterial], 3, 0, 1, 2);
    grade->addWidget(Frame[Quadros::QuadroValores], 4, 0, 1, 2);
    grade->addLayout(botoes, 5, 0, 1, 2);
}

// What the keyboard does in each box.
void OrdemVisita::TrataTeclas()
{
    TrataTeclado(Text1_0, true, 0, false);
    TrataTeclado(Text1_2, true, 0, false);
    TrataTeclado(Text1_1, false, 10);
    for (QLineEdit* t : Text2)
        TrataTeclado(t, false, 10);
    TrataTeclado(Combo1, true, 100);
    TrataTeclado(Combo2, true, 20);
}

// Every edit of the user's puts the window into edit mode; the window's own
// filling (mostrando_) does not.
void OrdemVisita::LigaEdicao()
{
    // textEdited, activated and clicked fire only for the user, but textChanged, dateChanged and
    // timeChanged also fire when the program sets a value. For those the test of mostrando_ is
    // essential: without it, merely showing a visit would put the window into edit mode.
    auto edita = [this] {
        if (!mostrando_)
            HabilitaAlteracao();
    };
    connect(Combo1, &QComboBox::activated, this, &OrdemVisita::EscolheCliente);
    connect(Combo1->lineEdit(), &QLineEdit::textEdited, this, edita);
    // A name typed is no longer the customer picked before: the save looks
    // the name up again.
    connect(Combo1->lineEdit(), &QLineEdit::textEdited, this, [this] {
        // An empty code is what makes GravaVisita call ConfereClienteDigitado. If the old code
        // stayed, the visit would be saved with the new name under the former customer's code.
        if (!mostrando_)
            Label1[Rotulos::CodigoCliente]->clear();
        FiltraClientes();
    });
    // Typing while the list is open types into the name, never picks the
    // row the list happens to stand on.
    Combo1->view()->installEventFilter(this);
    connect(Combo2->lineEdit(), &QLineEdit::textEdited, this, edita);
    connect(Combo2, &QComboBox::activated, this, edita);
    connect(DTData, &QDateEdit::dateChanged, this, edita);
    connect(DTHora, &QTimeEdit::timeChanged, this, edita);
    for (QRadioButton* o : Option1)
        connect(o, &QRadioButton::clicked, this, edita);
    connect(Text1_0, &QPlainTextEdit::textChanged, this, edita);
    connect(Text1_2, &QPlainTextEdit::textChanged, this, edita);
    connect(Text1_1, &QLineEdit::textEdited, this, edita);
    // Only the labour box triggers the totals while typing; the other two value boxes just start
    // the edit mode.
    connect(Text2[Caixas::MaoObra], &QLineEdit::textEdited, this, &OrdemVisita::AtualizaTotais);
    for (QLineEdit* t : Text2) {
        connect(t, &QLineEdit::textEdited, this, edita);
        // The amount is put into its final form only on leaving the box, so the text does not
        // change under the user's cursor. The former mostrando_ is put back instead of plain
        // false, because the box may lose the focus while a filling is under way, and that filling
        // must stay marked.
        connect(t, &QLineEdit::editingFinished, this, [this, t] {
            const bool antes = mostrando_;
            mostrando_ = true;
            t->setText(TotaisVisita::FormataCaixa(t->text()));
            mostrando_ = antes;
        });
    }
    connect(Grade, &QTableWidget::cellClicked, this, &OrdemVisita::Grade_Click);
    // The signal gives the new cell first and the previous one after it; Grade_LeaveCell needs
    // only the cell being left.
    connect(Grade, &QTableWidget::currentCellChanged, this,
            [this](int, int, int linhaAnterior, int colunaAnterior) { Grade_LeaveCell(linhaAnterior, colunaAnterior); });
    // Each keystroke goes straight into the current cell, so the grid and the totals are up to
    // date even if the editor is hidden without being confirmed. Row and column are -1 when the
    // grid has no current cell, and then there is nowhere to write.
    connect(Text10, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (Grade->currentRow() >= 0 && Grade->currentColumn() >= 0) {
            PoeCelula(Grade->currentRow(), Grade->currentColumn(), texto);
            AtualizaTotais();
        }
    });
}

// --- states -----------------------------------------------------------------

void OrdemVisita::LegendaRegistros()
{
    legenda_ = QStringLiteral("Cadastro de Ordem de Visita   %1   registros").arg(conjunto_.size());
    setWindowTitle(legenda_);
}

// Shows the visit at atual_, or the empty state when that position is outside conjunto_, which
// covers both -1 and an empty list. It leaves modoBotoes_ and the caption of the delete button
// alone, so a caller coming from edit mode must run RestauraLegendas first, as Cancela and
// GravaVisita do.
void OrdemVisita::EstadoInicial()
{
    LegendaRegistros();
    if (atual_ >= 0 && atual_ < conjunto_.size()) {
        visitaNova_ = visitaAlterada_ = 0;
        for (int i = 0; i < 3; ++i)
            Botao[i]->setEnabled(true);
        MostraVisita();
        LiberaCampos();
    } else {
        EstadoVazio();
    }
    Botao[Botoes::IncluirVisita]->setText(LegendaIncluir);
    Botao[Botoes::Sair]->setText(LegendaSair);
}

// No visit to show: the window cleared and locked, only "&Incluir" (and
// closing) offered, the lists loaded for a new visit.
void OrdemVisita::EstadoVazio()
{
    // Without this a later command would still act on the visit shown before: ExcluiVisita and
    // Atendida both test visita_.
    visita_.reset();
    LimpaCampos();
    BloqueiaCampos();
    visitaNova_ = visitaAlterada_ = 0;
    Botao[Botoes::IncluirVisita]->setEnabled(true);
    Botao[Botoes::MarcaAtendida]->setEnabled(false);
    Botao[Botoes::Excluir]->setEnabled(false);
    // This must come after LimpaCampos, which empties the technician's name: CarregaClientes ends
    // in CarregaTecnicos, which fills in the session's technician.
    CarregaClientes();
}

// The text boxes become read-only instead of disabled, so their content can still be selected and
// scrolled. LiberaCampos must undo the same set: a control added to one belongs in the other.
void OrdemVisita::BloqueiaCampos()
{
    Text1_0->setReadOnly(true);
    Text1_1->setReadOnly(true);
    Text1_2->setReadOnly(true);
    for (QLineEdit* t : Text2)
        t->setReadOnly(true);
    Combo1->setEnabled(false);
    Combo2->setEnabled(false);
}

void OrdemVisita::LiberaCampos()
{
    Text1_0->setReadOnly(false);
    Text1_1->setReadOnly(false);
    Text1_2->setReadOnly(false);
    for (QLineEdit* t : Text2)
        t->setReadOnly(false);
    Combo1->setEnabled(true);
    Combo2->setEnabled(true);
}

// Runs on every edit, so it must do no harm when repeated. modoBotoes_ is what decides:
// ExcluirSalvar and SairCancelar test it, not the captions. The button has to be enabled
// explicitly because EstadoVazio disables it and a new visit can start from there.
void OrdemVisita::HabilitaAlteracao()
{
    visitaAlterada_ = 1;
    modoBotoes_ = ModoBotoes::Edita;
    Botao[Botoes::Excluir]->setText(LegendaSalvar);
    Botao[Botoes::Excluir]->setToolTip(QStringLiteral("Salva registro"));
    Botao[Botoes::Sair]->setText(LegendaCancelar);
    Botao[Botoes::Sair]->setToolTip(QStringLiteral("Cancela a alteração"));
    Botao[Botoes::Excluir]->setEnabled(true);
}

// Puts back the mode, captions and tips only. The flags visitaNova_ and visitaAlterada_ are
// cleared by the callers, and as long as visitaAlterada_ is 1 closeEvent reports an unsaved
// change.
void OrdemVisita::RestauraLegendas()
{
    modoBotoes_ = ModoBotoes::Mostra;
    Botao[Botoes::Sair]->setText(LegendaSair);
    Botao[Botoes::Sair]->setToolTip(DicaSair);
    Botao[Botoes::Excluir]->setText(LegendaExcluir);
    Botao[Botoes::Excluir]->setToolTip(DicaExcluir);
}

// --- showing ------------------------------------------------------------------

void OrdemVisita::MostraVisita()
{
    try {
        // A position outside the list gives rowid 0 here instead of failing. Both error paths
        // below return before a box is touched.
        visita_ = VisitaTecnico::Le(conexao_.banco(), conjunto_.value(atual_));
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroMostrar);
        return;
    }
    if (!visita_) {
        Mensagem(TextoErro(0, Mensagens::RegistroNaoEncontrado), Icone::Critico, platform::Botoes::Ok,
                 TituloErroMostrar);
        return;
    }
    const VisitaTecnico::Visita& v = *visita_;
    mostrando_ = true;
    Label1[Rotulos::NumeroOs]->setText(QString::number(v.codManu));
    Label1[Rotulos::CodigoCliente]->setText(v.codCliente);
    Combo1->setEditText(v.nomeCliente);
    PoeTextoCaixa(Text1_2, v.endTel);
    PoeTextoCaixa(Text1_0, v.solicitacao);
    const QDate data = LeData(v.dataSolicitada);
    // A stored day or hour that cannot be read is replaced by the present one, because these
    // controls cannot stay blank.
    DTData->setDate(data.isValid() ? data : Sistema().Agora().date());
    const QTime hora = QTime::fromString(v.horaSolicitada, QStringLiteral("HH:mm"));
    DTHora->setTime(hora.isValid() ? hora : Sistema().Agora().time());
    const QDate atendida = LeData(v.dataAtendida);
    // A text that is no date is shown exactly as stored, so the user sees it; LeCampos will refuse
    // it on saving until it is corrected or cleared.
    Text1_1->setText(atendida.isValid() ? DataMostrada(atendida) : v.dataAtendida);
    Combo2->setEditText(v.tecnico.isEmpty() ? sessao_.tecnico.nome : v.tecnico);
    Text2[Caixas::MaoObra]->setText(v.maoObra.isEmpty() ? QStringLiteral("0,00") : v.maoObra);
    // The box labelled as the parts' value shows valorVenda, the sale value. The cost, valorPecas,
    // does not appear in the visible boxes. LeCampos keeps the same pairing when it reads them
    // back.
    Text2[Caixas::ValorPecas]->setText(v.valorVenda.isEmpty() ? QStringLiteral("0,00") : v.valorVenda);
    Text2[Caixas::ValorPagar]->setText(v.valorPagar.isEmpty() ? QStringLiteral("0,00") : v.valorPagar);
    const bool progresso[4] = {v.aguarda, v.acaminho, v.orcamento, v.executado};
    // While the options exclude each other, Qt does not let the checked one be unchecked, so a
    // visit with no progress marked would keep the mark of the visit shown before. With the
    // exclusion off, each option takes exactly its stored value.
    for (QRadioButton* o : Option1)
        o->setAutoExclusive(false);
    for (int i = 0; i < 4; ++i)
        Option1[i]->setChecked(progresso[i]);
    for (QRadioButton* o : Option1)
        o->setAutoExclusive(true);
    mostrando_ = false;
    CarregaMaterialVisita();
}

// Empties every box and the grid for a new visit or the empty state. It leaves mostrando_ false at
// the end whatever it was before, so a caller that goes on filling boxes must set it again, as
// NovaVisitaCliente does.
void OrdemVisita::LimpaCampos()
{
    mostrando_ = true;
    Label1[Rotulos::CodigoCliente]->clear();
    Label1[Rotulos::NumeroOs]->clear();
    Text1_0->clear();
    Text1_1->clear();
    Text1_2->clear();
    for (QLineEdit* t : Text2)
        t->setText(QStringLiteral("0,00"));
    // The hidden cost has to go with the rest, or the cost of the former visit's parts could be
    // saved with the new one.
    Text9->setText(QStringLiteral("0,00"));
    Combo1->setEditText(QString());
    Combo2->setEditText(QString());
    const QDateTime agora = Sistema().Agora();
    DTHora->setTime(agora.time());
    DTData->setDate(agora.date());
    for (QRadioButton* o : Option1)
        o->setAutoExclusive(false);
    for (QRadioButton* o : Option1)
        o->setChecked(false);
    for (QRadioButton* o : Option1)
        o->setAutoExclusive(true);
    LayoutGrade();
    mostrando_ = false;
}

void OrdemVisita::LayoutGrade()
{
    Text10->hide();
    // Changing the rows and the current cell would emit currentCellChanged, and Grade_LeaveCell
    // would then run for a cell of the grid being cleared.
    const QSignalBlocker bloqueio(Grade);
    Grade->setRowCount(1);
    Grade->setCurrentCell(0, 0);
    QStringList cabecalhos;
    for (int c = 0; c < Colunas; ++c) {
        cabecalhos << QString::fromUtf8(Cabecalhos[c]);
        Grade->setColumnWidth(c, Twips(Larguras[c]));
    }
    Grade->setHorizontalHeaderLabels(cabecalhos);
    // Hidden columns keep their cells: cost and part code stay in the grid beside the visible
    // values of the same line.
    Grade->setColumnHidden(4, true);
    Grade->setColumnHidden(5, true);
    // Reducing the grid to one row drops the other rows but not the content of the first, which is
    // blanked here cell by cell.
    for (int c = 0; c < Colunas; ++c)
        PoeCelula(0, c, QString());
    linhaMaterial_ = 0;
}

// Clears and refills both lists; the customer's code is kept as text.
void OrdemVisita::CarregaClientes()
{
    // The model is made once, owned by the window, and refilled on later calls.
    if (!clientes_) {
        clientes_ = new ModeloPaginado(this);
        Combo1->setModel(clientes_);
        Combo1->setModelColumn(0);
    }
    // Refilling the model and setting the index to -1 can both change the text of the editable
    // box, so the name is kept here and put back afterwards.
    const QString texto = Combo1->currentText();
    try {
        VisitaTecnico::ConsultaClientes(*clientes_, conexao_.banco());
    } catch (const ErroBanco&) {
        // the list stays as it was; the lists are a help, not a need
    }
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(texto);
    CarregaTecnicos();
}

// Runs on each keystroke in the customer box and asks the database again with the text typed so
// far, so the list holds what the query finds for it. It does nothing while the window fills
// itself, before the list has been made or without a connection.
void OrdemVisita::FiltraClientes()
{
    if (mostrando_ || !clientes_ || !conexao_.Conectado())
        return;
    QLineEdit* linha = Combo1->lineEdit();
    const QString texto = linha->text();
    // Putting the text back moves the cursor to the end; someone correcting the middle of a name
    // would otherwise be thrown out of place at every key.
    const int cursor = linha->cursorPosition();
    try {
        VisitaTecnico::ConsultaClientes(*clientes_, conexao_.banco(), texto);
    } catch (const ErroBanco&) {
        // the list stays as it was; the lists are a help, not a need
    }
    // The list's new rows never replace what is typed.
    const bool antes = mostrando_;
    mostrando_ = true;
    Combo1->setCurrentIndex(-1);
    if (linha->text() != texto)
        Combo1->setEditText(texto);
    linha->setCursorPosition(cursor);
    mostrando_ = antes;
}

// Refills the technicians and always ends with the session's technician in the box, whatever stood
// there before. Run while a saved visit is shown, it would replace that visit's technician. If the
// reading fails, the box and its list stay as they were.
void OrdemVisita::CarregaTecnicos()
{
    QList<LinhaUsuario> usuarios;
    try {
        usuarios = Usuarios(conexao_.banco()).Lista();
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroTecnicos);
        return;
    }
    const bool antes = mostrando_;
    mostrando_ = true;
    Combo2->clear();
    for (const LinhaUsuario& u : usuarios)
        Combo2->addItem(u.nome, u.codigo);
    // Qt makes the first item added to an empty box the current one; without this the first user
    // of the list would be selected by accident.
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(sessao_.tecnico.nome);
    mostrando_ = antes;
}

// --- commands -----------------------------------------------------------------

void OrdemVisita::IncluirVisita()
{
    Incluir();
}

void OrdemVisita::MarcaAtendida()
{
    Atendida();
}

// One button serves two commands, told apart by modoBotoes_. A true result from PedeIdentificacao
// ends the command before anything is saved or deleted. The totals are calculated before
// GravaVisita because LeCampos takes the amounts from the boxes.
void OrdemVisita::ExcluirSalvar()
{
    if (PedeIdentificacao(sessao_, QStringLiteral("OrdemVisita")))
        return;
    if (modoBotoes_ == ModoBotoes::Edita) {
        CalculaTotais();
        GravaVisita();
    } else {
        ExcluiVisita();
    }
}

void OrdemVisita::Imprimir()
{
    Imprime();
}

void OrdemVisita::SairCancelar()
{
    if (modoBotoes_ == ModoBotoes::Edita)
        Cancela();
    else
        FechaJanela(this);
}

// Starts a new visit without touching atual_ or visita_, so Cancela can return to the visit shown
// before. Only visitaNova_ tells GravaVisita that the record still held in visita_ is not the one
// to update.
void OrdemVisita::Incluir()
{
    LiberaCampos();
    LimpaCampos();
    // The caption of the visit shown before (its material, who saved it)
    // says nothing of a new one.
    LegendaRegistros();
    Botao[Botoes::IncluirVisita]->setEnabled(false);
    visitaNova_ = 1;
    HabilitaAlteracao(); // "&Salvar" / "&Cancelar"
    Combo1->setFocus();
    // Comes after LimpaCampos so that the session's technician, filled in here, is not erased
    // again.
    CarregaClientes();
}

void OrdemVisita::EscolheCliente(int indice)
{
    if (indice < 0 || !clientes_)
        return;
    // Column 1 of the list holds the customer's code and column 0 the name shown.
    TomaCliente(clientes_->Texto(indice, 1), clientes_->Texto(indice, 0));
    HabilitaAlteracao();
}

// Takes over a customer's code and name, and the address only if that loses nothing typed. The
// address box is replaced when it is blank or still holds the text this method put there last.
// Choosing A and then B therefore replaces A's address by B's; if the user changed A's address in
// between, the changed text stays.
void OrdemVisita::TomaCliente(const QString& codigo, const QString& nome)
{
    Label1[Rotulos::CodigoCliente]->setText(codigo);
    if (Combo1->currentText() != nome) {
        const bool antes = mostrando_;
        mostrando_ = true;
        Combo1->setEditText(nome);
        mostrando_ = antes;
    }
    const QString atual = TextoCaixa(Text1_2);
    if (atual.trimmed().isEmpty() || atual == endTelEscolhido_) {
        try {
            const std::optional<QString> endTel = VisitaTecnico::EnderecoCliente(conexao_.banco(), codigo, nome);
            if (endTel) {
                PoeTextoCaixa(Text1_2, *endTel);
                // Keeps the text as the box gives it back, not as the database returned it,
                // because the comparison above also reads the box and any change the box makes to
                // the text would look like an edit.
                endTelEscolhido_ = TextoCaixa(Text1_2);
            }
        } catch (const ErroBanco&) {
            // the address stays to be typed; choosing a customer never fails
        }
    }
}

// Returns true when the save may go on. One customer of that name is taken over with code and
// address; with several, the search window opens and this save ends; with none, the user decides
// whether to save without a code. A failed lookup also ends the save.
bool OrdemVisita::ConfereClienteDigitado()
{
    const QString nome = Combo1->currentText().trimmed();
    QList<VisitaTecnico::ClienteDoNome> achados;
    try {
        achados = VisitaTecnico::ClientesComNome(conexao_.banco(), nome);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroGravar);
        return false;
    }
    if (achados.size() == 1) {
        TomaCliente(achados[0].codigo, achados[0].nome);
        return true;
    }
    if (achados.size() > 1) {
        // Several of that name: the clerk picks one, then saves again.
        PesquisaCliente* p = PesquisaCliente::Abre(sessao_,
            {DestinoCliente::Programa, PesquisaClienteDados::Nome, nome,
             [this](const QString& codigo, const QString& escolhido) {
                 // The choice arrives after this method has returned, when the window may be
                 // closed or the edit cancelled. The test for the open window must come first,
                 // since the members read after it belong to that window.
                 if (!Carregada<OrdemVisita>() || modoBotoes_ != ModoBotoes::Edita)
                     return;
                 TomaCliente(codigo, escolhido);
                 Descarrega<PesquisaCliente>();
                 Janelas::Mostra(this);
                 // The focus goes to the save button so that the clerk can save again at once; the
                 // code is now filled, so the name is not looked up a second time.
                 Botao[Botoes::Excluir]->setFocus();
             }});
        p->Busca(PesquisaClienteDados::Nome);
        return false;
    }
    if (Mensagem(QStringLiteral("Cliente não cadastrado. Salvar a visita sem o cadastro do cliente ?"),
                 Icone::Pergunta, platform::Botoes::SimNao)
        == Resposta::Sim)
        return true;
    Combo1->setFocus();
    return false;
}

// IncluirVisita has to run first because it clears the boxes filled here, and it also leaves
// mostrando_ false. The code is set together with the name, so when it is not blank the save skips
// the search by name.
void OrdemVisita::NovaVisitaCliente(const Entregas::ClienteParaVisita& c)
{
    IncluirVisita();
    mostrando_ = true;
    Label1[Rotulos::CodigoCliente]->setText(c.codigo);
    Combo1->setEditText(c.nome);
    PoeTextoCaixa(Text1_2, c.endTel);
    mostrando_ = false;
}

// Changes only the window: the date goes into its box, and a wish to book the visit is kept in
// registraCaixa_ until GravaVisita carries it out. The question about the booking appears only
// after a yes, with the VendasAl right and when no booking is waiting already.
void OrdemVisita::Atendida()
{
    const bool atendida = Mensagem(QStringLiteral("Este cliente já foi atendido ?"), Icone::Informacao,
                                   platform::Botoes::SimNao)
                          == Resposta::Sim;
    if (atendida)
        Text1_1->setText(DataGravada(Sistema().Agora().date()));
    else
        Text1_1->clear();
    HabilitaAlteracao();
    if (!atendida || !sessao_.Permite(Direito::VendasAl) || registraCaixa_)
        return;
    if (Mensagem(QStringLiteral("Registrar esta visita no movimento de caixa ?"), Icone::Pergunta,
                 platform::Botoes::SimNao)
        != Resposta::Sim)
        return;
    try {
        // An early answer for a visit already saved; a new one has no number to look for yet. It
        // does not replace the check in CaixaVisita::Registra, which runs inside the transaction
        // and also sees a booking made in the meantime.
        if (visitaNova_ != 1 && visita_
            && CaixaVisita::JaRegistrada(conexao_.banco(), visita_->codManu, visita_->nomeCliente)) {
            Mensagem(CaixaVisita::TextoJaRegistrada, Icone::Exclamacao);
            return;
        }
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroCaixa);
        return;
    }
    registraCaixa_ = true;
}

// Drops the edit and reads the stored visit again. The waiting booking must be dropped too, or the
// next save would book a visit nobody asked for. The add button is enabled again because Incluir
// disabled it.
void OrdemVisita::Cancela()
{
    registraCaixa_ = false;
    RestauraLegendas();
    visitaAlterada_ = visitaNova_ = 0;
    EstadoInicial();
    Text10->hide();
    Botao[Botoes::IncluirVisita]->setEnabled(true);
}

// Reads the boxes into the stored forms; a value that cannot be stored is
// refused with a message naming its box, and nothing is written.
bool OrdemVisita::LeCampos(VisitaTecnico::CamposVisita& c)
{
    // The fields are filled one after the other and the first bad value ends the reading, so after
    // a false result <c> is only partly filled and must not be used.
    c.codCliente = Label1[Rotulos::CodigoCliente]->text();
    c.nomeCliente = Combo1->currentText();
    c.endTel = TextoCaixa(Text1_2);
    c.solicitacao = TextoCaixa(Text1_0);
    c.dataSolicitada = DataGravada(DTData->date().isValid() ? DTData->date() : Sistema().Agora().date());
    c.horaSolicitada = HoraGravada(DTHora->time().isValid() ? DTHora->time() : Sistema().Agora().time());
    const QString atendida = Text1_1->text().trimmed();
    if (!atendida.isEmpty()) {
        const QDate d = LeData(atendida);
        if (!d.isValid()) {
            Mensagem(MensagemRecusa(QStringLiteral("Atendida dia"), QStringLiteral("não é uma data"), atendida),
                     Icone::Exclamacao);
            Text1_1->setFocus();
            return false;
        }
        c.dataAtendida = DataGravada(d);
    }
    c.tecnico = Combo2->currentText().isEmpty() ? sessao_.tecnico.nome : Combo2->currentText();
    const char* nomes[3] = {"Mão de obra", "Valor peças", "Valor à pagar"};
    // Pairs each box with its field: 80,00 typed in the parts box (index 1) goes to valorVenda,
    // not to valorPecas. The order must match the boxes and the names in the line above.
    Centavos* destinos[3] = {&c.maoObra, &c.valorVenda, &c.valorPagar};
    for (int i = 0; i < 3; ++i) {
        const ValorConferido v = ConfereValor(TipoValor::Dinheiro, Text2[i]->text(), QString::fromUtf8(nomes[i]), 10);
        if (!v.valido) {
            Mensagem(v.mensagem, Icone::Exclamacao);
            Text2[i]->setFocus();
            return false;
        }
        *destinos[i] = LeDinheiro(v.valor).value_or(Centavos());
    }
    // The parts' cost the material grid's totals wrote (blank is 0).
    c.valorPecas = DinheiroOuZero(Text9->text());
    c.aguarda = Option1[Opcoes::Aguarda]->isChecked();
    c.acaminho = Option1[Opcoes::ACaminho]->isChecked();
    c.orcamento = Option1[Opcoes::Orcamento]->isChecked();
    c.executado = Option1[Opcoes::Executado]->isChecked();
    return true;
}

// Checks first and writes last: a name, the right to save, a known or accepted customer, then
// valid boxes. Everything is written by the one call to Grava, and each failure returns with its
// own message. On success the flags and captions go back to showing mode before the list is
// rebuilt and the visit is read again.
void OrdemVisita::GravaVisita()
{
    if (Combo1->currentText().isEmpty()) {
        Mensagem(QStringLiteral("Coloque o nome do cliente"), Icone::Critico);
        Combo1->setFocus();
        return;
    }
    if (!TemDireito(sessao_, Direito::OsTecAl)) {
        // With this flag cleared, closing the window no longer reports a change to save, which
        // this user could not save anyway.
        visitaAlterada_ = 0;
        return;
    }
    // Must run before LeCampos: it may fill in the code and the address that LeCampos reads.
    if (Label1[Rotulos::CodigoCliente]->text().trimmed().isEmpty() && !ConfereClienteDigitado())
        return;
    VisitaTecnico::CamposVisita campos;
    if (!LeCampos(campos))
        return;
    Text10->hide();
    // visita_ alone is not enough to decide this: after Incluir it still holds the visit shown
    // before, which would then be overwritten.
    const bool nova = visitaNova_ == 1 || !visita_;
    VisitaTecnico::Visita gravada;
    const QString usuario = sessao_.usuario.nome;
    const bool osCaixa = sessao_.empresa.OsCaixa;
    // Stays empty when no booking was asked for. Grava gets it together with the visit so that
    // both share one transaction. It holds campos and usuario by reference, which is valid because
    // both outlive the call. The amount booked is the labour just read from the box.
    std::function<void(Transacao&, const VisitaTecnico::Visita&)> caixa;
    if (registraCaixa_)
        caixa = [&campos, &usuario, osCaixa](Transacao& t, const VisitaTecnico::Visita& v) {
            CaixaVisita::Registra(t, v, campos.maoObra, usuario, osCaixa,
                                  Sistema().Agora());
        };
    try {
        Ampulheta ampulheta;
        gravada = VisitaTecnico::Grava(conexao_.banco(), campos, nova ? nullptr : &*visita_, Material(), usuario,
                                       caixa);
    } catch (const ErroRegistroAlterado&) {
        // Someone else changed the record after it was read here. The steps passed along give up
        // this window's edits and the waiting booking, then show the visit as it is stored now.
        AvisaAlteradoEmOutro([this] {
            registraCaixa_ = false;
            RestauraLegendas();
            visitaAlterada_ = visitaNova_ = 0;
            EstadoInicial();
        });
        return;
    } catch (const VisitaTecnico::ErroGravaMaterial& e) {
        // Nothing was written: neither the visit nor its material.
        MensagemErroGravacao(e, Mensagens::ErroAoGravarPecas);
        return;
    } catch (const ErroBanco& e) {
        // Nothing was written: neither the visit nor its booking.
        if (registraCaixa_ && e.Texto() == CaixaVisita::TextoJaRegistrada) {
            // With the flag dropped, pressing save again stores the visit without the booking.
            // After the other errors it stays set, so a new attempt tries to book as well.
            registraCaixa_ = false;
            Mensagem(CaixaVisita::TextoJaRegistrada, Icone::Exclamacao);
        } else {
            MensagemErroGravacao(e, registraCaixa_ ? TituloErroCaixa : TituloErroGravar);
        }
        return;
    }
    registraCaixa_ = false;
    RestauraLegendas();
    Gravado::Exibe(sessao_);
    AvisaOrdensAlteradas();
    // Must come before EstadoInicial, which shows whatever atual_ points to. For a new visit the
    // rowid is known only from the record Grava returned.
    RecarregaConjunto(gravada.rowid);
    EstadoInicial();
    visitaAlterada_ = 0;
    // A keyboard left on "Salvar" goes to the next visit: that button now
    // deletes. A box that had it keeps it.
    if (focusWidget() == Botao[Botoes::Excluir] && Botao[Botoes::IncluirVisita]->isEnabled())
        Botao[Botoes::IncluirVisita]->setFocus();
}

// The visit set again (the visits not deleted), its current row the saved
// visit.
void OrdemVisita::RecarregaConjunto(qint64 rowid)
{
    // After this atual_ is always a valid position. If the list cannot be read, it holds just the
    // saved visit; if the list lacks that visit, it is added at the end. With 5 and 8 listed and
    // 11 saved, the set becomes 5, 8, 11 and atual_ 2.
    try {
        conjunto_ = VisitaTecnico::ListaVisitas(conexao_.banco());
    } catch (const ErroBanco&) {
        conjunto_ = {rowid};
    }
    atual_ = conjunto_.indexOf(rowid);
    if (atual_ < 0) {
        conjunto_.append(rowid);
        atual_ = conjunto_.size() - 1;
    }
}

// The Permanente right decides the kind of deletion. Without it the visit is only marked as
// deleted, under the user's name, and the window is left empty. With it the row is removed and a
// neighbouring visit is shown.
void OrdemVisita::ExcluiVisita()
{
    if (!TemDireito(sessao_, Direito::OsTecAl))
        return;
    if (Mensagem(Mensagens::SeraExcluido, Icone::Informacao, platform::Botoes::SimNao) != Resposta::Sim)
        return;
    try {
        // Thrown as a database error so that a missing visit takes the same way out as a failed
        // deletion: a message, then the window shown afresh.
        if (!visita_)
            throw ErroBanco(Mensagens::RegistroNaoEncontrado);
        if (!sessao_.Permite(Direito::Permanente)) {
            VisitaTecnico::ExcluiLogico(conexao_.banco(), visita_->rowid, sessao_.usuario.nome);
            conjunto_.removeAt(atual_);
            atual_ = -1;
            EstadoVazio();
        } else {
            VisitaTecnico::ExcluiFisico(conexao_.banco(), visita_->rowid);
            conjunto_.removeAt(atual_);
            // Goes to the visit before the deleted one: with 5, 8, 11 and atual_ 2, deleting 11
            // shows 8. At position 0 the next visit moves up into its place. If the list is now
            // empty, the test below sets -1 and EstadoInicial shows the empty state.
            if (atual_ > 0)
                --atual_;
            if (atual_ >= conjunto_.size())
                atual_ = conjunto_.size() - 1;
            EstadoInicial();
        }
    } catch (const ErroRegra& e) {
        // Money hangs on the visit: nothing was deleted, it stays shown.
        Mensagem(e.Texto(), Icone::Exclamacao);
        return;
    } catch (const ErroBanco& e) {
        Mensagem(QStringLiteral("Sem registro") + QString::number(e.Numero()) + QLatin1Char('\n') + e.Texto(),
                 Icone::Critico, platform::Botoes::Ok, QStringLiteral("Erro ao excluir o formulario"));
        LimpaCampos();
        EstadoInicial();
        return;
    }
    // Reached only after a deletion that worked, since both error paths return earlier; the other
    // windows are not told of a change that did not happen.
    Excluido::Exibe(sessao_);
    AvisaOrdensAlteradas();
}

// The sheet is made from the boxes and not from visita_, so it shows edits that are not saved yet.
// SeparaTelefones changes only the printed text; the address box and the stored record keep
// theirs.
void OrdemVisita::Imprime()
{
    const QString arquivo = ArquivoIni();
    // The one print choice of every printout (AutoImpressora).
    ImprimeComEscolha(arquivo, this, [&] {
        ValoresVisita v;
        v.dataSolicitada = DTData->date();
        v.numero = Label1[Rotulos::NumeroOs]->text();
        v.cliente = Combo1->currentText();
        v.enderecoTelefones = SeparaTelefones(TextoCaixa(Text1_2));
        v.solicitacao = TextoCaixa(Text1_0);
        v.dataAtendida = Text1_1->text();
        v.maoObra = Text2[Caixas::MaoObra]->text();
        v.valorPecas = Text2[Caixas::ValorPecas]->text();
        v.valorPagar = Text2[Caixas::ValorPagar]->text();
        ImprimeFicha(sessao_, Ficha::Visita, LeImpressao(QStringLiteral("Visita"), arquivo),
                     PedidoFicha::DaVisita(v));
    });
}

// An unsaved change is handed to PerguntaAoFechar with the save as its action. ExcluirSalvar may
// end without saving, for example on an invalid date, so the window stays open to show the result.
// The connection is closed only once the closing is certain.
void OrdemVisita::closeEvent(QCloseEvent* e)
{
    if (!PerguntaAoFechar(visitaAlterada_ == 1, [this] {
            ExcluirSalvar();
            return false; // the window stays open after the save
        })) {
        e->ignore();
        return;
    }
    conexao_.Disconecta();
    e->accept();
}

// Replaces the whole set by the visits found for this number and customer, so moving on after a
// deletion stays among them until a save rebuilds the full list. With no match or a failed search
// it returns false and leaves the window as it was.
bool OrdemVisita::AbreVisita(qint64 numero, const QString& nomeCliente)
{
    QList<qint64> achadas;
    try {
        achadas = VisitaTecnico::ProcuraVisita(conexao_.banco(), numero, nomeCliente);
    } catch (const ErroBanco&) {
        return false;
    }
    if (achadas.isEmpty())
        return false;
    conjunto_ = achadas;
    atual_ = 0;
    MostraVisita();
    return true;
}

} // namespace visits

