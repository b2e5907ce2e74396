/*
 * Runs the window in which a finished repair is shown, edited and handed back to the customer. An
 * order read from the database becomes a view in MostraOs, which fills the boxes and clears the
 * edit state; the stored copy stays in mostrada_. Edits by the user pass HabilitaAlteracao, which
 * sets alterado_, and that flag decides whether the two main buttons mean deliver and leave or
 * save and cancel. GravaTexto gathers the screen, the pending answer in alteracao_ and the parts
 * list's labour in maoObra_ into one save, then reads the order again. A delivery either goes to
 * the checkout or is stamped here and takes the same save path.
 */
#include "delivery/OrdemServicoSaida.h"

#include "delivery/EntregasSaida.h"
#include "janelas/MatrizBotoes.h"
#include "janelas/Mensagens.h"
#include "orders/ImpressaoOs.h"
#include "orders/ListaPecas.h"
#include "orders/BancadaDados.h"
#include "orders/ListaPecasDados.h"
#include "orders/OrdemServicoEntrada.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "platform/Cores.h"
#include "registers/Cliente.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/OrdensAlteradas.h"
#include "shell/CaixaConferida.h"
#include "shell/Funcoes.h"
#include "shell/Identificacao.h"
#include "shell/JanelaMdi.h"
#include "shell/SenhaPde.h"
#include "nucleo/Sessao.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>
#include "delivery/EspacoNomes.h"

namespace delivery {

namespace {

// Caption and tip of the Entregar button while edits are pending. They are display only:
// EntregarSalvar chooses between saving and delivering by alterado_, not by the caption.
const QString Salvar = QStringLiteral("Sal&var");
const QString DicaSalvar = QStringLiteral("Clique para salvar a alteração");
const QString TituloErroGravar = QStringLiteral(
    "Erro ao gravar formulário,\r\nhouve uma perda na comunicação ao banco de dados,\r\ninforme o erro ao suporte.\r\n"
    "FECHE O FORMULÁRIO E TENTE NOVAMENTE");
const QString TituloErroMostrar = QStringLiteral("Erro ao carregar formulário,Informe o erro ao suporte.");
// A failure of the exit without charge outside its save.
const QString TituloErroSaida = QStringLiteral(
    "Erro ao enviar ao movimwento caixa,\r\nhouve uma perda na comunicação ao banco de dados,\r\ninforme o erro ao "
    "suporte.\r\nFECHE O FORMULÁRIO E TENTE NOVAMENTE");

// The exit sheet's keys: the window takes the return sheet's Word keys and
// the exit sheet's copies.
using ImpressaoOs::ChavesSaida;

// Tells whether a key on the promised date counts as a change: one that yields text, or Backspace
// and Delete. Those two are named so that the answer does not hang on the platform giving them a
// text.
bool TeclaQueEdita(const QKeyEvent* k)
{
    return !k->text().isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete;
}

// An amount the save writes, read from the text shown: blank is 0; a text
// that is no amount is refused naming the field (nullopt, the refusal shown).
std::optional<Centavos> LeValorGravado(const QString& texto, const QString& campo)
{
    if (texto.trimmed().isEmpty())
        return Centavos();
    // The amount returned is read from the value the check hands back, not from the raw text, so
    // what is stored is what was checked.
    const ValorConferido v = ConfereValor(TipoValor::Dinheiro, texto, campo);
    if (!v.valido) {
        Mensagem(v.mensagem);
        return std::nullopt;
    }
    return LeDinheiro(v.valor).value_or(Centavos());
}

// An amount handed over to be stored, by the check of the field <campo>;
// false (the refusal shown) when it may not be stored.
bool ConfereValorGravado(Centavos valor, const QString& campo)
{
    // The amount is turned into its shown text first, so that it meets the same check as an amount
    // read from a box.
    const ValorConferido v = ConfereValor(TipoValor::Dinheiro, FormataDinheiro(valor), campo);
    if (!v.valido)
        Mensagem(v.mensagem);
    return v.valido;
}

} // namespace

// The widgets must exist before Form_Load, which clears them, sets their enabled state and shows
// the first order.
OrdemServicoSaida::OrdemServicoSaida(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(QStringLiteral("OrdemServicoSaida"));
    setWindowTitle(QStringLiteral("Ordem de serviço de saída de produto"));
    MontaJanela();
    Form_Load();
}

OrdemServicoSaida::~OrdemServicoSaida() = default;

// --- building ----------------------------------------------------------------------

void OrdemServicoSaida::MontaJanela()
{
    // The order matters: MontaCliente and MontaAparelho place boxes, captions and a button created
    // by the first four steps, and MontaDisposicao places the two group boxes as well.
    MontaCaixas();
    MontaRotulos();
    MontaPainel();
    MontaBotoes();
    MontaCliente();
    MontaAparelho();
    MontaDisposicao();
}

// The order's boxes (only the observation and the storage place take typing)
// and the amounts.
void OrdemServicoSaida::MontaCaixas()
{
    // Text1 is filled by appending, so a box's position in the list is its Caixas index. Leaving
    // one out or reordering the loop would shift the boxes after it.
    for (int i = 0; i <= 21; ++i) {
        QWidget* caixa;
        if (i == Caixas::ServicoExecutado || i == Caixas::Observacao || i == Caixas::Endereco) {
            auto* p = new QPlainTextEdit(this);
            p->setReadOnly(i != Caixas::Observacao);
            p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            caixa = p;
        } else {
            auto* l = new QLineEdit(this);
            l->setReadOnly(i != Caixas::Local);
            caixa = l;
        }
        caixa->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1 << caixa;
        // The boxes from Certificado on stay off screen, yet they are created because MostraOs
        // writes a text to all 22 positions.
        if (i >= Caixas::Certificado)
            caixa->hide();
    }
    // Enter moves on (from the observation too), capitals, and a typed
    // change passes the edit lock.
    TrataTeclado(Text1[Caixas::Observacao], {.enterAvancaSempre = true});
    TrataTeclado(Text1[Caixas::Local]);
    // A change that comes by no key (a paste from the menu, a drop) passes the
    // edit lock too; a refused one is put back.
    connect(static_cast<QPlainTextEdit*>(Text1[Caixas::Observacao]), &QPlainTextEdit::textChanged, this,
            [this] { MudouCaixa(Caixas::Observacao); });
    connect(static_cast<QLineEdit*>(Text1[Caixas::Local]), &QLineEdit::textChanged, this,
            [this] { MudouCaixa(Caixas::Local); });
    InstalaConferencia(static_cast<QLineEdit*>(Text1[Caixas::Local]), {TipoValor::Texto, 100},
                       QStringLiteral("Local"));
    const QList<QPair<int, const char*>> dicas = {
        {Caixas::Modelo, "Modelo do produto"},
        {Caixas::NumeroSerie, "Número de série"},
        {Caixas::Sintoma, "Defeito que o produto apresenta"},
        {Caixas::ServicoExecutado, "Serviço executado pelo técnico"},
        {Caixas::Observacao, "Descreve algo sobre o produto"},
        {Caixas::Local, "Local onde o produto está armazenado"},
        {Caixas::Endereco, "Endereço da residência do cliente"},
        {Caixas::Telefone, "Telefone de contato do cliente"},
        {Caixas::Celular, "Telefone de contato do cliente"}};
    for (const auto& [i, d] : dicas)
        Text1[i]->setToolTip(QString::fromUtf8(d));
    for (int i : {Caixas::NumeroOs, Caixas::OsFabrica})
        static_cast<QLineEdit*>(Text1[i])->setAlignment(Qt::AlignCenter);
    Text1[Caixas::NumeroOs]->setStyleSheet(QStringLiteral("color: red;"));
    Text1[Caixas::OsFabrica]->setStyleSheet(QStringLiteral("color: blue;"));

    for (int i : {Valores::ValorPagar, Valores::MaoObra}) {
        Text2[i] = new QLineEdit(this);
        Text2[i]->setObjectName(QStringLiteral("Text2(%1)").arg(i));
        // Both amounts are read-only: they come from the stored order or from the parts list, and
        // GravaTexto reads the amount to pay back from its box.
        Text2[i]->setReadOnly(true);
    }
    Text2[Valores::ValorPagar]->setAlignment(Qt::AlignRight);
    Text2[Valores::ValorPagar]->setToolTip(QStringLiteral("Valor do conserto"));
    // Hidden but in use: ParaLista reads the labour handed to the parts list from this box.
    Text2[Valores::MaoObra]->hide();
}

// The captions of the boxes and the dates.
void OrdemServicoSaida::MontaRotulos()
{
    // A caption's position here is its Rotulos index, so the table must keep its order and its 22
    // entries.
    const char* rotulos[22] = {"Tipo", "Marca", "Modelo", "Número de série", "Estado do aparelho",
                               "Serviço executato por : ", "", "Acessórios", "Sintoma", "Observação", "Local",
                               "Nome", "Endereço", "Telefones", "Ord/Serviço", "Os/Fábrica", "Situação do conserto",
                               "Cor produto", "Entregar Dia:", "Data entrada:", "Data saída:", "Data Contato:"};
    for (int i = 0; i < 22; ++i) {
        auto* l = new QLabel(QString::fromUtf8(rotulos[i]), this);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1 << l;
    }
    Label1[Rotulos::Tecnico]->setToolTip(QStringLiteral("Técnico que consertou ou fez orçamento"));
    // Three tips serve four labels. The fourth label is the caption of the amount to pay, and the
    // i < 3 test below keeps it from reading past this table and from getting a date cell's frame.
    const char* dicasDatas[3] = {"Data de entrada na oficina", "Data de saída da oficina", "Data de contato"};
    for (int i = 0; i < 4; ++i) {
        Label3[i] = new QLabel(this);
        Label3[i]->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        if (i < 3) {
            Label3[i]->setToolTip(QString::fromUtf8(dicasDatas[i]));
            // Each date in a sunken cell as wide as a date, under its own
            // caption: an empty one (no exit yet) shows as an empty cell,
            // and the next date does not take its place in the row.
            Label3[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // The width is that of a date's text, the frame on both sides and one average
            // character to spare. With a text of 60 pixels, a frame of 1 and a character of 6,
            // that gives 60 + 2 + 6 = 68.
            Label3[i]->setMinimumWidth(Label3[i]->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000"))
                                       + 2 * Label3[i]->frameWidth() + Label3[i]->fontMetrics().averageCharWidth());
        }
    }
    Label3[Datas::ValorPagarRotulo]->setText(QStringLiteral("Valor à pagar:"));
}

// The promised date, the customer's answer, the warning and the hidden keys.
void OrdemServicoSaida::MontaPainel()
{
    DTent = new QDateEdit(this);
    DTent->setObjectName(QStringLiteral("DTent"));
    DTent->setCalendarPopup(true);
    DTent->setDisplayFormat(QString::fromLatin1(FormatoDataMostrada));
    DTent->setToolTip(QStringLiteral("Data prometida para entregar o aparelho consertado."));
    // The filter goes on the date box and on its inner line edit, since clicks and keys can reach
    // either one. eventFilter recognises the inner one by its parent.
    DTent->installEventFilter(this);
    if (QLineEdit* l = DTent->findChild<QLineEdit*>())
        l->installEventFilter(this);

    Orca = new QFrame(this);
    Orca->setObjectName(QStringLiteral("Orca"));
    // Without this the frame would not paint the background colour that MostraOs puts in its
    // palette for the customer's answer.
    Orca->setAutoFillBackground(true);
    Label2 = new QLabel(Orca);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    (new QHBoxLayout(Orca))->addWidget(Label2);
    Orca->hide();
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->hide();
    TxtAviso = new QLineEdit(this);
    TxtAviso->setObjectName(QStringLiteral("TxtAviso"));
    TxtAviso->setReadOnly(true);
    TxtAviso->setAlignment(Qt::AlignCenter);
    TxtAviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    TxtAviso->hide();
    Text7 = new QLineEdit(this);
    Text7->setObjectName(QStringLiteral("Text7"));
    Text7->hide();
}

void OrdemServicoSaida::MontaBotoes()
{
    // The captions stand in the order of the Botoes indexes. The blank one belongs to the button
    // that gets an icon below instead of a text.
    Botao = CriaMatrizBotoes(this,
                             {QStringLiteral("&Peças aplicadas"), QStringLiteral("&Entregar"), QStringLiteral("Sai&r"),
                              QStringLiteral("Orça/Autori&zado"), QStringLiteral("Orça/&Não autorizado"),
                              QStringLiteral("A&guarda autorização"), QString(), QStringLiteral("Garan&tia conserto")});
    // Ties a button index to the method that carries out its command. The methods test the
    // button's enabled state themselves, because a command can also be called without a click.
    const std::pair<int, void (OrdemServicoSaida::*)()> acoes[] = {
        {Botoes::PecasAplicadas, &OrdemServicoSaida::PecasAplicadas},
        {Botoes::Entregar, &OrdemServicoSaida::EntregarSalvar},
        {Botoes::Sair, &OrdemServicoSaida::SairCancelar},
        {Botoes::Autorizado, &OrdemServicoSaida::Autorizado},
        {Botoes::NaoAutorizado, &OrdemServicoSaida::NaoAutorizado},
        {Botoes::AguardaAutorizacao, &OrdemServicoSaida::AguardaAutorizacao},
        {Botoes::CadastroCliente, &OrdemServicoSaida::CadastroCliente},
        {Botoes::GarantiaConserto, &OrdemServicoSaida::GarantiaConserto},
    };
    LigaBotoes(this, Botao, acoes);
    // The tips follow the button indexes too, so a new button needs an entry in the caption list,
    // in this table and in the loop's limit.
    const char* dicasBotoes[8] = {"Mostra as peças aplicadas no conserto.",
                                  "Clique se o cliente veio retirar o produto.",
                                  "Clique se deseja fechar este formulário.",
                                  "Clique se o cliente autorizou o conserto.",
                                  "Clique se o cliente não autorizou o conserto.",
                                  "Clique se ocliente está indeciso.",
                                  "Busca cadastro do cliente.",
                                  "Clique se for garantia da loja(retorno de conserto)."};
    for (int i = 0; i < 8; ++i)
        Botao[i]->setToolTip(QString::fromUtf8(dicasBotoes[i]));
    Botao[Botoes::CadastroCliente]->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
}

void OrdemServicoSaida::MontaCliente()
{
    Frame[Quadros::DadosCliente] = new QGroupBox(this);
    Frame[Quadros::DadosCliente]->setObjectName(QStringLiteral("Frame(4)"));
    Frame[Quadros::DadosCliente]->setToolTip(QStringLiteral("Dados do cliente"));
    // The boxes, captions and button were created as children of the window; adding them to this
    // layout makes the group box their parent.
    auto* g4 = new QGridLayout(Frame[Quadros::DadosCliente]);
    g4->addWidget(Label1[Rotulos::NomeRotulo], 0, 0);
    g4->addWidget(Text1[Caixas::Nome], 0, 1, 1, 3);
    g4->addWidget(Botao[Botoes::CadastroCliente], 0, 4);
    g4->addWidget(Label1[Rotulos::EnderecoRotulo], 1, 0);
    g4->addWidget(Text1[Caixas::Endereco], 1, 1, 1, 4);
    g4->addWidget(Label1[Rotulos::Telefones], 2, 0);
    g4->addWidget(Text1[Caixas::Telefone], 2, 1);
    // The second telephone has no caption of its own and shares the one at the start of the row.
    g4->addWidget(Text1[Caixas::Celular], 2, 2);
}

void OrdemServicoSaida::MontaAparelho()
{
    Frame[Quadros::DadosAparelho] = new QGroupBox(this);
    Frame[Quadros::DadosAparelho]->setObjectName(QStringLiteral("Frame(3)"));
    auto* g3 = new QGridLayout(Frame[Quadros::DadosAparelho]);
    const QList<QPair<int, int>> aparelho = {{Rotulos::TipoRotulo, Caixas::Tipo},
                                             {Rotulos::MarcaRotulo, Caixas::Marca},
                                             {Rotulos::ModeloRotulo, Caixas::Modelo},
                                             {Rotulos::NumeroSerieRotulo, Caixas::NumeroSerie},
                                             {Rotulos::CorProdutoRotulo, Caixas::CorProduto},
                                             {Rotulos::EstadoAparelhoRotulo, Caixas::EstadoAparelho},
                                             {Rotulos::AcessoriosRotulo, Caixas::Acessorios},
                                             {Rotulos::SintomaRotulo, Caixas::Sintoma}};
    // Two caption and box pairs go on a row: the row is n / 2 and the caption's column (n % 2) *
    // 2, with the box beside it. For n = 5, the device's state, that is row 2, caption in column 2
    // and box in column 3.
    int n = 0;
    for (const auto& [rotulo, caixa] : aparelho) {
        g3->addWidget(Label1[rotulo], n / 2, (n % 2) * 2);
        g3->addWidget(Text1[caixa], n / 2, (n % 2) * 2 + 1);
        ++n;
    }
}

// Everything in its place: numbers, customer, device, texts, dates and
// commands, top to bottom.
void OrdemServicoSaida::MontaDisposicao()
{
    auto* numeros = new QGridLayout;
    numeros->addWidget(Label1[Rotulos::NumeroOsRotulo], 0, 0);
    numeros->addWidget(Text1[Caixas::NumeroOs], 1, 0);
    numeros->addWidget(Label1[Rotulos::OsFabricaRotulo], 0, 1);
    numeros->addWidget(Text1[Caixas::OsFabrica], 1, 1);
    numeros->addWidget(Label1[Rotulos::SituacaoConsertoRotulo], 0, 2);
    numeros->addWidget(Text1[Caixas::SituacaoConserto], 1, 2);
    // The badge with the customer's answer sits in the row of the boxes, with no caption above it.
    numeros->addWidget(Orca, 1, 3);

    auto* tecnico = new QHBoxLayout;
    tecnico->addWidget(Label1[Rotulos::ServicoExecutadoPor]);
    tecnico->addWidget(Label1[Rotulos::Tecnico], 1);
    auto* textos = new QGridLayout;
    textos->addLayout(tecnico, 0, 0, 1, 2);
    textos->addWidget(Text1[Caixas::ServicoExecutado], 1, 0, 1, 2);
    textos->addWidget(Label1[Rotulos::ObservacaoRotulo], 2, 0);
    textos->addWidget(Label1[Rotulos::LocalRotulo], 2, 1);
    textos->addWidget(Text1[Caixas::Observacao], 3, 0);
    textos->addWidget(Text1[Caixas::Local], 3, 1);

    auto* datas = new QGridLayout;
    // Captions go in row 0 and values in row 1, column by column. The list fills columns 0 to 3,
    // which is why the amount to pay is put in column 4 below.
    const QList<QPair<int, QWidget*>> colunas = {{Rotulos::DataEntradaRotulo, Label3[Datas::DataEntrada]},
                                                 {Rotulos::DataSaidaRotulo, Label3[Datas::DataSaida]},
                                                 {Rotulos::DataContatoRotulo, Label3[Datas::DataContato]},
                                                 {Rotulos::EntregarDia, DTent}};
    for (int c = 0; c < colunas.size(); ++c) {
        datas->addWidget(Label1[colunas[c].first], 0, c);
        datas->addWidget(colunas[c].second, 1, c);
    }
    datas->addWidget(Label3[Datas::ValorPagarRotulo], 0, 4);
    datas->addWidget(Text2[Valores::ValorPagar], 1, 4);

    auto* respostas = new QHBoxLayout;
    for (int i : {Botoes::Autorizado, Botoes::NaoAutorizado, Botoes::AguardaAutorizacao,
                  Botoes::GarantiaConserto})
        respostas->addWidget(Botao[i]);
    auto* botoes = new QHBoxLayout;
    for (int i : {Botoes::PecasAplicadas, Botoes::Entregar, Botoes::Sair})
        botoes->addWidget(Botao[i]);
    botoes->addStretch();

    auto* v = new QVBoxLayout(this);
    // The warning comes first, but a hidden widget takes no room in the layout, so the space
    // appears only with a finalised order.
    v->addWidget(TxtAviso);
    v->addLayout(numeros);
    v->addWidget(Frame[Quadros::DadosCliente]);
    v->addWidget(Frame[Quadros::DadosAparelho]);
    v->addLayout(textos);
    v->addLayout(datas);
    v->addLayout(respostas);
    v->addLayout(botoes);
}

void OrdemServicoSaida::Form_Load()
{
    Ampulheta ampulheta;
    // The window starts empty and disabled, so that a failed connection or a database without
    // orders leaves it in a consistent state with Sair still working.
    LimpaCampos();
    AplicaCores(sessao_, this);
    resize(Twips(7470), TwipsAltura(7965));
    Habilita(false);
    // A missing database is reported by the connection itself; the window
    // then stays empty, its commands disabled.
    if (!conexao_.Conecta(sessao_))
        return;
    try {
        // An empty reading makes Mostra return false and changes nothing, so the window then stays
        // as cleared above.
        Mostra(SaidaDados(conexao_.banco()).Primeira());
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroMostrar);
    }
}

// --- showing -----------------------------------------------------------------------

QString OrdemServicoSaida::Texto(int indice) const
{
    return TextoCaixa(Text1[indice]);
}

void OrdemServicoSaida::PoeTexto(int indice, const QString& texto)
{
    // Hands over preenchendo_, the flag by which MudouCaixa, PodeEditar and eventFilter tell the
    // program's own writing from the user's. Setting a box's text directly would look like an
    // edit.
    PoeTextoPreenchendo(Text1[indice], texto, preenchendo_);
}

// Clears texts only. The badge, the warning, the enabled state and mostrada_ are left to the
// caller, as the failure path of MostraOs and the end of MostraDeNovo show.
void OrdemServicoSaida::LimpaCampos()
{
    Frame[Quadros::DadosCliente]->setTitle(QString());
    for (int i = 0; i <= 17; ++i)
        PoeTexto(i, QString());
    for (QLabel* l :
         {Label3[Datas::DataEntrada], Label3[Datas::DataSaida], Label3[Datas::DataContato], Label1[Rotulos::Tecnico]})
        l->clear();
    Text2[Valores::ValorPagar]->clear();
    Text7->clear();
}

// Sair stays enabled without an order, so that the window can still be closed. With an order this
// enables every button; MostraOs narrows that down afterwards.
void OrdemServicoSaida::Habilita(bool comOrdem)
{
    for (int i = 0; i < Botao.size(); ++i)
        Botao[i]->setEnabled(comOrdem || i == Botoes::Sair);
    for (int i : {Caixas::Observacao, Caixas::Local})
        Text1[i]->setEnabled(comOrdem);
    DTent->setEnabled(comOrdem);
}

// Shows a reading and reports whether an order is now on screen. A reading without an order leaves
// the shown one and registros_ untouched. The records are kept because MostraDeNovo reads a single
// order again and builds its view with them.
bool OrdemServicoSaida::Mostra(const SaidaDados::Leitura& leitura)
{
    if (!leitura.ordem)
        return false;
    registros_ = leitura.registros;
    return MostraOs(*leitura.ordem);
}

// Puts an order on screen in three stages: build the whole view, write it to the widgets, then
// reset the edit state. Returns false, with the window emptied, when the view cannot be built.
bool OrdemServicoSaida::MostraOs(const OrdemSaida& ordem)
{
    Ampulheta ampulheta;
    VistaSaida v;
    try {
        // Everything read from the database for the view is gathered here, before the first widget
        // changes, so an error cannot leave a mixture of two orders on screen.
        v = MontaVista(ordem, registros_, Sistema().Agora().date());
    } catch (const ErroBanco& e) {
        // Nothing of the order is left on screen and no command acts on it.
        MensagemErroGravacao(e, TituloErroMostrar);
        mostrada_.reset();
        OsFinalizada = 0;
        LimpaCampos();
        Orca->hide();
        TxtAviso->hide();
        Habilita(false);
        return false;
    }
    for (int i = 0; i < 22; ++i)
        PoeTexto(i, v.texto[i]);
    // Whatever the bench wrote of this device's repair shows whole.
    QString situacaoMaisLonga;
    using orders::SituacaoConserto;
    for (SituacaoConserto s : {SituacaoConserto::Consertado, SituacaoConserto::Orcamento,
                               SituacaoConserto::AguardaPeca, SituacaoConserto::Devolver})
        if (const QString t = TextoSituacao(s, v.texto[Caixas::Tipo]); t.size() > situacaoMaisLonga.size())
            situacaoMaisLonga = t;
    // The box is sized for the longest of the four situation texts for this type of device, not
    // for the one now shown, so its width does not depend on the current situation.
    Janelas::DefineTextoMaisLongo(Text1[Caixas::SituacaoConserto], situacaoMaisLonga);
    Frame[Quadros::DadosCliente]->setTitle(v.moldura);
    Label4->setText(v.label4);
    Label1[Rotulos::Tecnico]->setText(v.tecnico);
    Label3[Datas::DataEntrada]->setText(v.dataEntrada);
    Label3[Datas::DataSaida]->setText(v.dataSaida);
    Label3[Datas::DataContato]->setText(v.dataContato);
    // Setting the date is the program's doing, so it runs under the same flag as the texts.
    preenchendo_ = true;
    DTent->setDate(v.dataEntrega);
    preenchendo_ = false;
    Text2[Valores::ValorPagar]->setText(v.valorPagar);
    Text2[Valores::MaoObra]->setText(v.maoObra);
    Text7->setText(v.codOsAut);
    const SeloSaida selo = Selo(v.resposta);
    Label2->setText(selo.legenda);
    Label2->setToolTip(selo.dica);
    QPalette p = Orca->palette();
    p.setColor(QPalette::Window, CorWindows(selo.cor));
    Orca->setPalette(p);
    Orca->show();
    TxtAviso->setText(v.finalizada ? TextosSaida::Aviso : QString());
    TxtAviso->setVisible(v.finalizada);
    // Kept as 1 or 0 for HabilitaAlteracao, which asks for a release before a finalised order may
    // be changed.
    OsFinalizada = v.finalizada ? 1 : 0;
    setWindowTitle(v.titulo);

    // From here on the window works on this order. The copy goes along with each save, gives
    // MudouCaixa the stored texts to put back and tells the parts list's messages whether they
    // concern this order.
    mostrada_ = ordem;
    // What was pending belonged to the order shown before. Leaving an answer or a labour amount
    // here would write it into this order at the next save.
    alteracao_ = {};
    maoObra_.reset();
    alterado_ = false;
    // Must come before the lines below: it enables every button, and they then switch off those
    // this order does not allow.
    Habilita(true);
    Botao[Botoes::CadastroCliente]->setEnabled(v.botaoCliente);
    for (int i : {Botoes::Autorizado, Botoes::NaoAutorizado, Botoes::AguardaAutorizacao})
        Botao[i]->setEnabled(v.respostasHabilitadas);
    EstadoEntrega();
    return true;
}

// Reads the shown order again by its internal key. It serves both to show what a save stored and
// to drop edits, since MostraOs clears the edit state. An order that is gone or cannot be read
// leaves the window empty and disabled.
void OrdemServicoSaida::MostraDeNovo()
{
    if (!mostrada_)
        return;
    std::optional<OrdemSaida> ordem;
    try {
        ordem = SaidaDados(conexao_.banco()).Le(mostrada_->codOsAut);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroMostrar);
    }
    if (ordem) {
        MostraOs(*ordem);
        return;
    }
    // Reached both after a read error, already reported, and when the order no longer exists.
    // Without clearing mostrada_, commands and parts list messages would go on acting on it.
    mostrada_.reset();
    OsFinalizada = 0;
    alterado_ = false;
    LimpaCampos();
    Orca->hide();
    TxtAviso->hide();
    Habilita(false);
    EstadoEntrega();
}

// Finds the order by its number and internal key together, and returns false when it is not shown.
bool OrdemServicoSaida::MostraOrdem(qint64 codOs, qint64 codOsAut)
{
    return MostraEntregue([&](SaidaDados& d) { return d.PorChave(codOs, codOsAut); });
}

// Pending edits win over reloading: while alterado_ is set nothing is read and the screen stays as
// it is.
void OrdemServicoSaida::RecarregaDados()
{
    // An order the restored data does not hold leaves the window empty.
    if (!alterado_ && mostrada_ && (conexao_.Conectado() || conexao_.Conecta(sessao_)))
        MostraDeNovo();
}

bool OrdemServicoSaida::MostraOrdemCliente(qint64 codOs, const QString& codCliente)
{
    return MostraEntregue([&](SaidaDados& d) { return d.PorCliente(codOs, codCliente); });
}

// The common path of the two searches: connect if needed, settle pending edits, read with the
// given function, show. It returns true only when the requested order ended up on screen.
bool OrdemServicoSaida::MostraEntregue(const std::function<SaidaDados::Leitura(SaidaDados&)>& le)
{
    // closeEvent drops the connection, so an order arriving later may have to open it again.
    if (!conexao_.Conectado() && !conexao_.Conecta(sessao_))
        return false;
    // Changes not yet saved are not dropped by another order arriving: the
    // user saves them (the window keeps its order when that does not happen)
    // or lets them go.
    if (alterado_ && !ResolvePendentes())
        return false;
    SaidaDados::Leitura l;
    try {
        SaidaDados d(conexao_.banco());
        l = le(d);
    } catch (const ErroBanco&) {
        return false; // the window keeps what it shows
    }
    return Mostra(l);
}

// --- editing and saving ------------------------------------------------------------

void OrdemServicoSaida::EstadoEntrega()
{
    Botao[Botoes::Entregar]->setText(QStringLiteral("&Entregar"));
    if (mostrada_)
        Botao[Botoes::Entregar]->setToolTip(QStringLiteral("Clique para dar saída do produto"));
    Botao[Botoes::Sair]->setText(QStringLiteral("Sai&r"));
}

// The counterpart of EstadoEntrega. Callers set alterado_ themselves; changing the captions alone
// would leave Entregar delivering instead of saving.
void OrdemServicoSaida::EstadoEdicao()
{
    Botao[Botoes::Entregar]->setText(Salvar);
    Botao[Botoes::Entregar]->setToolTip(DicaSalvar);
    Botao[Botoes::Sair]->setText(QStringLiteral("&Cancelar"));
}

// The open parts list, provided it shows this window's order by internal key; otherwise null. The
// comparison keeps this window from taking totals from, or resetting, a list that belongs to
// another order.
ListaPecas* OrdemServicoSaida::ListaDaOrdem() const
{
    ListaPecas* lista = SeCarregada<ListaPecas>();
    return lista && mostrada_ && lista->CodOsAut() == mostrada_->codOsAut ? lista : nullptr;
}

// Needs an order on screen, since mostrada_ is read without a test. PecasAplicadas relies on its
// button being enabled, and SairCancelar tests mostrada_ before calling.
OsListaPecas OrdemServicoSaida::ParaLista() const
{
    const OrdemSaida& o = *mostrada_;
    // The hidden labour box holds the stored labour as shown, or the parts
    // list's; both are amounts.
    return OsListaPecas{o.codOs, o.codOsAut, o.nomeCliente,
                        LeDinheiro(Text2[Valores::MaoObra]->text()).value_or(Centavos())};
}

// The gate for the user's changes: true means the window is in its edit state and the caller may
// go on. False means no order is shown or a finalised one is not released, and the caller must
// then undo or swallow the change.
bool OrdemServicoSaida::HabilitaAlteracao()
{
    if (!mostrada_)
        return false;
    liberacao_.Recolhe();
    // An order that is not finalised passes without a release. With OsFinalizada at 1 the altOs
    // right must hold for this very order, so a release for one internal key does not open
    // another.
    if (OsFinalizada == 1 && !liberacao_.Efetivos(mostrada_->codOsAut).altOs) {
        // Refused: the change does not happen; an entitled person may release
        // this order in this window.
        Mensagem(TextosSaida::Finalizada, Icone::Informacao);
        liberacao_.Pede(mostrada_->codOsAut);
        // The context says what the identification is for and is set before the password window is
        // fetched and shown. This method returns false whatever is entered there, so the refused
        // change is not applied by this call.
        sessao_.identificacao.contexto = QStringLiteral("LiberaAltOs");
        SenhaPde* senha = Janela<SenhaPde>(sessao_);
        Janelas::Mostra(senha);
        senha->Text1[SenhaPde::Caixas::Codigo]->setFocus();
        return false;
    }
    alterado_ = true;
    EstadoEdicao();
    return true;
}

// Runs after the text has already changed, so a refusal has to write the old text back. The stored
// text is the right one: with alterado_ still false the box held it until now. PoeTexto keeps this
// write from being taken for a new edit.
void OrdemServicoSaida::MudouCaixa(int indice)
{
    if (preenchendo_ || alterado_ || !mostrada_)
        return;
    if (!HabilitaAlteracao())
        PoeTexto(indice, indice == Caixas::Observacao ? mostrada_->observacao : mostrada_->armazenado);
}

// Saves what is on screen and returns whether it was stored. Failures are of two kinds: some keep
// the edits so that the user can try again, others read the order anew and so clear alterado_.
// ResolvePendentes depends on that difference.
bool OrdemServicoSaida::GravaTexto()
{
    if (!mostrada_)
        return false;
    // The releases are collected before the rights are read, here for altOs and liberadoPor
    // further down.
    liberacao_.Recolhe();
    if (!sessao_.Permite(Direito::OsSaiAl)) {
        Negado::Exibe(sessao_);
        MostraDeNovo(); // the pending changes are dropped
        return false;
    }
    // A labour changed in the parts list: its box as it stands now, and the
    // amount to pay totalled with it.
    ListaPecas* lista = maoObra_ ? ListaDaOrdem() : nullptr;
    // The list is null when no labour is pending, or when it was closed or shows another order; a
    // pending labour is then saved as it was last received. With the list open, totals that fail
    // stop the save with the edits intact.
    if (lista) {
        if (!lista->CalculaTotais())
            return false;
        maoObra_ = lista->ValorMaoObra();
        Text2[Valores::ValorPagar]->setText(FormataDinheiro(lista->ValorPagar()));
    }
    GravacaoSaida g;
    // Read from the box because the amount may come from the stored order or from the parts list.
    // A blank box gives 0, and a text that is no amount stops the save.
    const auto pagar = LeValorGravado(Text2[Valores::ValorPagar]->text(), QStringLiteral("Valor à pagar"));
    if (!pagar)
        return false;
    g.valorPagar = *pagar;
    // Labour goes into the save only when the parts list has changed it; a save of the texts or
    // the date alone leaves g.maoObra unset here.
    if (maoObra_) {
        if (!ConfereValorGravado(*maoObra_, QStringLiteral("Mão obra")))
            return false;
        g.maoObra = *maoObra_;
    }
    // The save carries the order as this window read it beside the values now on screen.
    g.mostrada = *mostrada_;
    g.observacao = Texto(Caixas::Observacao);
    g.armazenado = Texto(Caixas::Local);
    g.dataEntrega = DTent->date();
    // Taken from the label's text, so stamping or clearing that label, as DaSaidaOs and Garantia
    // do, is what changes the exit date in a save.
    g.dataSaida = Label3[Datas::DataSaida]->text();
    g.alteracao = alteracao_;
    g.usuario = sessao_.usuario.nome;
    g.osSaiAl = sessao_.Permite(Direito::OsSaiAl);
    g.altOs = liberacao_.Efetivos(mostrada_->codOsAut).altOs;
    g.liberadoPor = liberacao_.LiberadoPor(mostrada_->codOsAut);
    // Both are set only during a delivery without passing through the checkout; Entrega and
    // DaSaidaOs clear them once their save has ended.
    g.semCobranca = semCobranca_;
    g.decidida = decidida_;
    g.agora = Sistema().Agora();
    try {
        // Declared inside the try block so that it is gone before a handler below shows its
        // message.
        Ampulheta ampulheta;
        SaidaDados(conexao_.banco()).Grava(g);
    } catch (const RecusaSaida& r) {
        // A missing right, or an order that changed, vanished, has left or must be charged, reads
        // the order again and drops the edits. A finalised order or a refused amount keeps them,
        // since a release or a corrected value may let the same save through.
        switch (r.motivo) {
        case RecusaSaida::SemDireito:
            Negado::Exibe(sessao_);
            MostraDeNovo();
            return false;
        case RecusaSaida::Alterada:
        case RecusaSaida::NaoEncontrada:
        case RecusaSaida::Cobranca:
        case RecusaSaida::Saiu:
            Mensagem(r.Texto(), Icone::Exclamacao);
            MostraDeNovo();
            return false;
        case RecusaSaida::Finalizada:
            Mensagem(r.Texto(), Icone::Informacao);
            return false;
        case RecusaSaida::Valor:
            Mensagem(r.Texto());
            return false;
        }
        return false;
    } catch (const ErroBanco& e) {
        // Not stored: the window keeps the edited values.
        MensagemErroGravacao(e, TituloErroGravar);
        return false;
    }
    Gravado::Exibe(sessao_);
    // The rest of the program is told once the save has gone through, before this window reads its
    // own order again.
    AvisaOrdensAlteradas();
    MostraDeNovo();
    // The pointer was taken at the start because MostraDeNovo clears maoObra_, the condition for
    // looking the list up. The list's edit ends only after a successful save.
    if (lista)
        lista->EncerraAlteracao();
    return true;
}

// Takes the parts list's labour and saves at once. Both amounts must be in their boxes before
// GravaTexto runs, since it reads the amount to pay from the screen. Returns whether the save
// succeeded.
bool OrdemServicoSaida::RecebeMaoObra(const MaoObraSaida& m)
{
    if (!mostrada_ || mostrada_->codOsAut != m.codOsAut) {
        Mensagem(QStringLiteral("A janela de saída não mostra esta ordem; a mão de obra não foi gravada."),
                 Icone::Exclamacao);
        return false;
    }
    maoObra_ = m.maoObra;
    Text2[Valores::ValorPagar]->setText(FormataDinheiro(m.valorPagar));
    Text2[Valores::MaoObra]->setText(FormataDinheiro(m.maoObra));
    alterado_ = true;
    return GravaTexto();
}

// Enters the edit state without saving. Setting maoObra_ marks the labour as pending, which later
// makes GravaTexto ask the list for its totals and SairCancelar restore the list. A message for
// another order is ignored without notice.
bool OrdemServicoSaida::RecebeAlteracaoMaoObra(const MaoObraSaida& m)
{
    if (!mostrada_ || mostrada_->codOsAut != m.codOsAut)
        return false;
    maoObra_ = m.maoObra;
    alterado_ = true;
    EstadoEdicao();
    return true;
}

// Only refreshes the amount shown; alterado_ is not touched, so a totals run does not by itself
// turn viewing into editing.
bool OrdemServicoSaida::RecebeValorPagar(const MaoObraSaida& m)
{
    if (!mostrada_ || mostrada_->codOsAut != m.codOsAut)
        return false;
    Text2[Valores::ValorPagar]->setText(FormataDinheiro(m.valorPagar));
    // The labour follows only when one is already pending. Setting it here otherwise would put an
    // unchanged labour into the next save.
    if (maoObra_)
        maoObra_ = m.maoObra;
    return true;
}

bool OrdemServicoSaida::eventFilter(QObject* objeto, QEvent* evento)
{
    // Events from the date box or its direct children are examined; while the program fills the
    // window, or with no order shown, they go straight on.
    if (!preenchendo_ && mostrada_ && (objeto == DTent || objeto->parent() == DTent)) {
        // Opening the calendar, clicking, typing or turning the wheel on the
        // promised date enters the edit state, or is refused.
        const auto t = evento->type();
        const bool edita = t == QEvent::MouseButtonPress || t == QEvent::Wheel
            || (t == QEvent::KeyPress && TeclaQueEdita(static_cast<QKeyEvent*>(evento)));
        // Returning true swallows the event, so the date stays as it was. Once alterado_ is set,
        // events pass without asking again.
        if (edita && !alterado_ && !HabilitaAlteracao())
            return true;
    }
    // The observation and the place: Enter as Tab, capitals, the lock.
    return JanelaBase::eventFilter(objeto, evento);
}

// Answers true while the program is filling the boxes or no order is shown, as there is then
// nothing to protect. Otherwise the edit lock decides.
bool OrdemServicoSaida::PodeEditar(QWidget*)
{
    if (preenchendo_ || !mostrada_)
        return true;
    return HabilitaAlteracao(); // a refused change does not happen
}

// Settles unsaved edits before another order is shown or the window closes. True means the caller
// may go on: the edits were saved, let go, or dropped by a refused save. False means the window
// must keep its order.
bool OrdemServicoSaida::ResolvePendentes()
{
    if (Mensagem(Mensagens::AlterouDesejaSalvar, Icone::Exclamacao, platform::Botoes::SimNao)
        != Resposta::Sim) {
        // Let go here, not asked again by the parts list.
        if (ListaPecas* lista = maoObra_ ? ListaDaOrdem() : nullptr)
            lista->EncerraAlteracao();
        // Only the flag is cleared here; the texts stay on screen until the caller shows another
        // order or closes the window.
        alterado_ = false;
        return true;
    }
    if (PedeIdentificacao(sessao_, QStringLiteral("OrdemSaida")))
        return false; // the resumed Entregar button saves
    // A failed save does not have to hold the caller back. If the order had changed meanwhile,
    // GravaTexto read it again and alterado_ is false, so the result is true; after a database
    // error the edits are still there and the result is false.
    return GravaTexto() || !alterado_;
}

// --- commands ----------------------------------------------------------------------

void OrdemServicoSaida::PecasAplicadas()
{
    // A disabled button does nothing.
    if (!Botao[Botoes::PecasAplicadas]->isEnabled())
        return;
    // Opens the parts list with the labour in the hidden box, which is a pending one if the list
    // has already sent it.
    Acoes::Envia(Acoes::AbreListaPecas, ParaLista());
}

// Reached by the button and also by the "OrdemSaida" resumption after an identification, which is
// why the button's state is tested here.
void OrdemServicoSaida::EntregarSalvar()
{
    // A disabled button does nothing.
    if (!Botao[Botoes::Entregar]->isEnabled())
        return;
    // When an identification is asked for, nothing has been done yet; the resumed call starts from
    // the top and chooses again between saving and delivering.
    if (PedeIdentificacao(sessao_, QStringLiteral("OrdemSaida")))
        return;
    if (alterado_)
        GravaTexto();
    else
        Entrega();
}

void OrdemServicoSaida::SairCancelar()
{
    // A disabled button does nothing.
    if (!Botao[Botoes::Sair]->isEnabled())
        return;
    if (alterado_) {
        // Looked up before MostraDeNovo, which clears maoObra_ and with it the sign that the list
        // has a labour change to undo.
        ListaPecas* lista = maoObra_ ? ListaDaOrdem() : nullptr;
        alterado_ = false;
        // Reading the order first also puts the stored labour back in the hidden box, and
        // ParaLista below passes it to the parts list.
        MostraDeNovo(); // the pending changes are dropped
        EstadoEntrega();
        // A labour change is dropped too: the parts list shows the
        // stored labour again.
        if (lista && mostrada_)
            lista->MostraOrdem(ParaLista());
    } else {
        FechaJanela(this);
    }
}

void OrdemServicoSaida::Autorizado()
{
    // A disabled button does nothing.
    if (!Botao[Botoes::Autorizado]->isEnabled())
        return;
    Responde(RespostaOrcamento::Autorizado);
}

void OrdemServicoSaida::NaoAutorizado()
{
    // A disabled button does nothing.
    if (!Botao[Botoes::NaoAutorizado]->isEnabled())
        return;
    Responde(RespostaOrcamento::NaoAutorizado);
}

void OrdemServicoSaida::AguardaAutorizacao()
{
    // A disabled button does nothing.
    if (!Botao[Botoes::AguardaAutorizacao]->isEnabled())
        return;
    Responde(RespostaOrcamento::AguardaAutorizacao);
}

void OrdemServicoSaida::CadastroCliente()
{
    // A disabled button does nothing.
    if (!Botao[Botoes::CadastroCliente]->isEnabled())
        return;
    AbreCliente();
}

void OrdemServicoSaida::GarantiaConserto()
{
    // A disabled button does nothing.
    if (!Botao[Botoes::GarantiaConserto]->isEnabled())
        return;
    Garantia();
}

// Notes the customer's answer, dated today, among the pending changes. Nothing is stored until the
// save, and the badge changes only when the order is shown again.
void OrdemServicoSaida::Responde(RespostaOrcamento resposta)
{
    if (HabilitaAlteracao())
        alteracao_.Junta(AlteracaoResposta(resposta, Sistema().Agora().date()));
}

// Delivers the order in one of two ways: the checkout takes it for payment, or the exit is saved
// here and a print is offered. An order that has already left skips the save and goes to the print
// question.
void OrdemServicoSaida::Entrega()
{
    // A copy, because the save below ends in MostraDeNovo, which replaces or clears mostrada_.
    const OrdemSaida o = *mostrada_;
    // The decision is the stored order's, not the one shown: another
    // workstation may have changed its amount since.
    DecisaoEntrega d;
    try {
        d = SaidaDados(conexao_.banco()).Entrega(o.codOsAut);
    } catch (const ErroBanco& e) {
        Mensagem(e.Texto(), Icone::Exclamacao);
        return;
    }
    // An exit without charge is saved here: the right is asked before the
    // question, and a refused delivery offers no print.
    if (d.destino != DestinoEntrega::Caixa && !d.saiu && !TemDireito(sessao_, Direito::OsSaiAl))
        return;
    if (Mensagem(QStringLiteral("Entrega do produto ao cliente ?"), Icone::Pergunta, platform::Botoes::SimNao)
        != Resposta::Sim)
        return;
    // On this path nothing is saved here: the order is passed on for payment and the window
    // closes.
    if (d.destino == DestinoEntrega::Caixa) {
        EnviaAoCaixa(o);
        return;
    }
    // An amount to pay never leaves unnoticed: the checkout takes it unless
    // the clerk lets it go by name of the amount.
    std::optional<Centavos> semCobranca;
    // With 50,00 to pay, answering no sends the order to the checkout, while yes puts 50,00 in
    // semCobranca. The save thus knows which amount was waived, not just that one was.
    if (d.destino == DestinoEntrega::Pergunta) {
        if (Mensagem(PerguntaSemCobranca(d.valor), Icone::Exclamacao, platform::Botoes::SimNao) != Resposta::Sim) {
            EnviaAoCaixa(o);
            return;
        }
        semCobranca = d.valor;
    }
    if (!d.saiu) {
        // The order the decision was based on goes with this one save. The guard clears it however
        // the block is left, so a later ordinary save does not carry an old decision.
        decidida_ = d.ordem;
        const auto esquece = qScopeGuard([this] { decidida_.reset(); });
        DaSaidaOs(semCobranca);
        // Success is judged by the order read back after the save: it must still be shown and hold
        // an exit. DaSaidaOs returns nothing, and a message alone would not stop the print
        // question.
        if (!mostrada_ || !mostrada_->saida)
            return; // not stored: nothing left the shop
    }
    if (Mensagem(QStringLiteral("Quer imprimir ordem serviço saída?"), Icone::Pergunta, platform::Botoes::SimNao)
        == Resposta::Sim)
        ImprimeSaida();
}

void OrdemServicoSaida::EnviaAoCaixa(const OrdemSaida& o)
{
    // Sending fails while no window has registered to receive payments. The exit window then stays
    // open and the order is not delivered.
    if (!Acoes::Envia(Acoes::RegistraValorSaida, OsParaCaixa{o.codOs, o.codOsAut, o.nomeCliente})) {
        Mensagem(QStringLiteral("O registro do pagamento não está disponível; o aparelho não foi entregue."),
                 Icone::Exclamacao);
        return;
    }
    FechaJanela(this);
}

// Stamps the exit date and the storage note on screen and saves them through GravaTexto, so a
// delivery meets the same checks and refusals as an edit. The waived amount is empty when there
// was nothing to waive.
void OrdemServicoSaida::DaSaidaOs(const std::optional<Centavos>& semCobranca)
{
    // One clock reading for the exit date and the note, and one save (which
    // reports its own failures).
    semCobranca_ = semCobranca;
    // Clears the waived amount even when the save fails or throws, so that it cannot reach another
    // save.
    const auto limpa = qScopeGuard([this] { semCobranca_.reset(); });
    try {
        const CarimboSaida c = CarimbaSaida(Sistema().Agora());
        Label3[Datas::DataSaida]->setText(c.dataSaida);
        PoeTexto(Caixas::Local, c.nota);
        // Set directly, without HabilitaAlteracao, since this change comes from the delivery and
        // not from typing.
        alterado_ = true;
        EstadoEdicao();
        GravaTexto();
    } catch (const std::exception& e) {
        Mensagem(TextoErro(0, QString::fromUtf8(e.what())), Icone::Critico, platform::Botoes::Ok, TituloErroSaida);
    }
}

void OrdemServicoSaida::ImprimeSaida()
{
    // The sheet is chosen by the number and the customer's name shown on screen, which after a
    // delivery come from the order read back.
    ImpressaoOs::Imprime(sessao_, ChavesSaida, ChaveOrdem{Texto(Caixas::NumeroOs), Texto(Caixas::Nome)}, ArquivoIni());
}

// Works as a switch on the stored answer: an order already under guarantee loses it, another one
// gains it after a question. Both directions only prepare a change that the user still has to
// save.
void OrdemServicoSaida::Garantia()
{
    const OrdemSaida o = *mostrada_;
    if (RespostaDaOrdem(o) == RespostaSaida::Garantia) {
        // Undo the guarantee: no question.
        if (!HabilitaAlteracao())
            return;
        // The three answers may have been disabled for the guarantee order; without the guarantee
        // the customer's answer can be given again.
        for (int i : {Botoes::Autorizado, Botoes::NaoAutorizado, Botoes::AguardaAutorizacao})
            Botao[i]->setEnabled(true);
        alteracao_.Junta(AlteracaoSemGarantia());
        return;
    }
    if (Mensagem(QStringLiteral("Tem certeza que é garantia ?"), Icone::Exclamacao, platform::Botoes::SimNao)
        != Resposta::Sim)
        return;
    if (Mensagem(QStringLiteral("Quer gerar uma nova O.S para esse cliente ?"), Icone::Exclamacao,
                 platform::Botoes::SimNao)
        == Resposta::Sim) {
        // A new order in the intake window; this window and its order stay.
        OrdemServicoEntrada* entrada = Janela<OrdemServicoEntrada>(sessao_);
        Janelas::Mostra(entrada);
        entrada->RetornoDeGarantia(o.codOs, o.codOsAut);
        return;
    }
    if (!HabilitaAlteracao())
        return;
    // The lock has been passed, so the changes below are written as the program's own. The new
    // observation is built from the text on screen, which keeps typing not yet saved.
    alteracao_.Junta(AlteracaoGarantia());
    PoeTexto(Caixas::Local, TextosSaida::ArmazenadoGarantia);
    PoeTexto(Caixas::Observacao, ObservacaoGarantia(Texto(Caixas::Observacao)));
    // The save reads the exit date from this label, so clearing it makes the order go back into
    // the shop without an exit date.
    Label3[Datas::DataSaida]->clear();
}

void OrdemServicoSaida::AbreCliente()
{
    const OrdemSaida& o = *mostrada_;
    // A missing customer code and an empty one count alike: there is no register to open. Past
    // this test the code can be read without a further check.
    if (o.codCliente.value_or(QString()).isEmpty()) {
        Mensagem(QStringLiteral("Cliente não possui cadastro"), Icone::Informacao, platform::Botoes::Ok,
                 QStringLiteral("Cadastro saída"));
        return;
    }
    Cliente* cliente = Janela<Cliente>(sessao_);
    cliente->MostraCliente(*o.codCliente, o.nomeCliente);
    Janelas::Mostra(cliente);
    cliente->setFocus();
}

// --- closing -----------------------------------------------------------------------

void OrdemServicoSaida::closeEvent(QCloseEvent* evento)
{
    // Not saved (or waiting for the identification, whose resumed Entregar button
    // saves): the window stays with the edits.
    if (alterado_ && !ResolvePendentes()) {
        // Refuses the close before anything has been released, so the parts list, the connection
        // and the edits remain usable.
        evento->ignore();
        return;
    }
    // The parts list is closed along with this window, whichever order it shows, and before the
    // connection is dropped.
    if (ListaPecas* pecas = SeCarregada<ListaPecas>())
        FechaJanela(pecas);
    conexao_.Disconecta();
    // Ends the releases obtained in this window, so they do not outlast it.
    liberacao_.Encerra();
    QWidget::closeEvent(evento);
}

} // namespace delivery
