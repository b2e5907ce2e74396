/*
 * Runs the service order intake window: builds its controls, shows one order, and saves, deletes,
 * prints or requests a visit for it through OrdemServicoDados and its neighbours. The state lives
 * in OsNova, OsEmAlteracao and the button mode, with <atual_> as the key to return to and
 * <mostrada_> as the row last shown, against which a save is compared. IncluirCancelar starts a
 * new order and HabilitaAlteracao an edit; both lead to GravaOs, and EstadoInicial ends either by
 * reading <atual_> again. Defects flow from the catalogue into LDef, and from there into the
 * complaint box.
 */
#include "orders/OrdemServicoEntrada.h"

#include "janelas/MatrizBotoes.h"
#include "janelas/Mensagens.h"
#include "orders/CobrancaSaida.h"
#include "orders/ImpressaoOs.h"
#include "orders/VisitaTecnico.h"
#include "nucleo/Confere.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "registers/CaixasCliente.h"
#include "registers/PesquisaCliente.h"
#include "registers/PesquisaClienteDados.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/OrdensAlteradas.h"
#include "shell/Funcoes.h"
#include "shell/Identificacao.h"
#include "shell/JanelaMdi.h"
#include "shell/SenhaPde.h"
#include "nucleo/Sessao.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include "orders/EspacoNomes.h"

namespace orders {

using namespace CatalogosEntrada;
namespace Dados = OrdemServicoDados;

namespace {

using Caixas = OrdemServicoEntrada::Caixas;

const QString TituloErroGravacao = QStringLiteral(
    "Erro ao gravar formulário,\nhouve uma perda na comunicação ao banco de dados,\ninforme o erro ao suporte.\n"
    "FECHE O FORMULÁRIO E TENTE NOVAMENTE");
const QString TituloErroCarga = QStringLiteral(
    "Erro ao carregar formulário,\nhouve uma perda na comunicação ao banco de dados,\ninforme o erro ao suporte.\n"
    "FECHE O FORMULÁRIO E TENTE NOVAMENTE");
// Shown when an order that has gone out is edited or deleted without the right to do so.
const QString TextoFinalizada =
    QStringLiteral("Está ordem de serviço já foi finalizada,você não tem permissão para alterar.");

// The boxes of Text1 that show and take one text of the order.
const QPair<int, QString CamposOs::*> CaixasDoRegistro[] = {
    {Caixas::NumeroOs, &CamposOs::codOs},           {Caixas::NumeroFabrica, &CamposOs::codFabrica},
    {Caixas::CodCliente, &CamposOs::codCliente},    {Caixas::Nome, &CamposOs::nomeCliente},
    {Caixas::CpfCnpj, &CamposOs::cpfCnpj},          {Caixas::Endereco, &CamposOs::endereco},
    {Caixas::NumeroCasa, &CamposOs::ncasa},         {Caixas::Bairro, &CamposOs::bairro},
    {Caixas::Cidade, &CamposOs::cidade},            {Caixas::Telefone, &CamposOs::telefone},
    {Caixas::Celular, &CamposOs::celular},          {Caixas::Cor, &CamposOs::corProduto},
    {Caixas::ValorTipoCx, &CamposOs::valorPorcentagem}, {Caixas::Modelo, &CamposOs::modelo},
    {Caixas::NumeroSerie, &CamposOs::numeroSerie},  {Caixas::Certificado, &CamposOs::certificado},
    {Caixas::NotaFiscal, &CamposOs::notaFiscal},    {Caixas::DataNota, &CamposOs::dataNota},
    {Caixas::Revendedor, &CamposOs::revendedor},    {Caixas::EstadoAparelho, &CamposOs::estadoAparelho},
    {Caixas::Acessorio, &CamposOs::acessorio},      {Caixas::SintomaCx, &CamposOs::sintoma},
    {Caixas::Observacao, &CamposOs::observacao},    {Caixas::Local, &CamposOs::armazenado},
};

// Wider than the 7440 twips of the old screens: the customer and device
// rows hold three labelled boxes each.
constexpr int LarguraJanela = 11400;

// A label and its box side by side in a grid row.
void PoePar(QGridLayout* g, QLabel* l, QWidget* w, int linha, int coluna, int largura = 1)
{
    // The label takes <coluna>, the box starts at the next column and spans <largura>; a pair thus
    // uses 1 + largura columns.
    g->addWidget(l, linha, coluna);
    g->addWidget(w, linha, coluna + 1, 1, largura);
}

} // namespace

OrdemServicoEntrada::OrdemServicoEntrada(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(QStringLiteral("OrdemServicoEntrada"));
    setWindowTitle(QStringLiteral("Ordem de serviço de entrada de produto"));
    // The controls must exist before Form_Load, which clears, fills and hides them.
    MontaJanela();
    Form_Load();
}

OrdemServicoEntrada::~OrdemServicoEntrada() = default;

// --- building ----------------------------------------------------------------

void OrdemServicoEntrada::MontaJanela()
{
    // These four only create controls; the frame builders after them place them by index, so they
    // have to come later.
    MontaCaixas();
    MontaListas();
    MontaBotoes();
    MontaRotulos();
    auto* v = new QVBoxLayout(this);
    MontaCliente(v);
    MontaAparelho(v);
    MontaSintoma(v);
    MontaNotas(v);
    MontaComandos(v);
    Frame2->hide();

    // Tab order of the Part's list (hidden and disabled controls are passed over).
    const QList<QWidget*> ordem = {
        Text1[Caixas::CpfCnpj], Text1[Caixas::Nome], Text1[Caixas::Endereco], Text1[Caixas::Telefone],
        Text1[Caixas::Celular], Combo1[Combos::Tipo], Combo1[Combos::Marca], Text1[Caixas::Modelo],
        Text1[Caixas::Cor], Text1[Caixas::NumeroSerie], Text1[Caixas::Certificado], Text1[Caixas::NotaFiscal],
        Text1[Caixas::DataNota], Text1[Caixas::Revendedor], Text1[Caixas::EstadoAparelho], Text1[Caixas::Acessorio],
        Text9, Combo2, Text1[Caixas::SintomaCx], Text1[Caixas::Observacao], Text1[Caixas::Local],
        Text1[Caixas::NumeroOs], Check1, Text1[Caixas::NumeroFabrica], Text1[Caixas::CodCliente],
        Text5[Datas::DataEntrada], Text5[Datas::DataSaida], LDef, Botao[Botoes::IncluirCancelar], Botao[Botoes::ExcluirSalvar],
        Botao[Botoes::Imprimir], Botao[Botoes::Visita], Botao[Botoes::Sair], Botao[Botoes::BuscaCliente],
        Botao[Botoes::Sintoma], Botao[Botoes::FechaSintoma], LCad, Text1[Caixas::NumeroCasa], Text1[Caixas::Bairro],
        Text1[Caixas::Cidade]};
    // setTabOrder links two widgets at a time, so the whole chain is built from neighbouring
    // pairs.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    resize(Twips(LarguraJanela), TwipsAltura(7965));
}

void OrdemServicoEntrada::MontaCaixas()
{
    // A box's place in Text1 is its Caixas value, so the loop must append without gaps. Observacao
    // and Local are the plain text edits; code that casts a box to QLineEdit must not be given
    // these two.
    for (int i = 0; i <= 24; ++i) {
        QWidget* caixa;
        if (i == Caixas::Observacao || i == Caixas::Local)
            caixa = new QPlainTextEdit(this);
        else
            caixa = new QLineEdit(this);
        caixa->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        // Enter moves on (the several-line boxes break the line), capitals,
        // and a typed change enters the edit state.
        if (i != Caixas::ValorTipoCx && i != Caixas::SemUso && i != Caixas::CodCliente)
            TrataTeclado(caixa);
        Text1 << caixa;
    }
    // None of the two several-line boxes is listed, which is what makes the cast below valid.
    const QList<QPair<int, int>> limites = {
        {Caixas::CpfCnpj, LimiteCpfCnpj}, {Caixas::Nome, 150},          {Caixas::Telefone, 15},
        {Caixas::Celular, 15},            {Caixas::NumeroOs, 10},       {Caixas::NumeroFabrica, 10},
        {Caixas::Modelo, 100},            {Caixas::Cor, 50},            {Caixas::NumeroSerie, 150},
        {Caixas::Certificado, 150},       {Caixas::NotaFiscal, 150},    {Caixas::DataNota, 150},
        {Caixas::Revendedor, 150},        {Caixas::EstadoAparelho, 150}, {Caixas::SintomaCx, 150}};
    for (const auto& [i, n] : limites)
        static_cast<QLineEdit*>(Text1[i])->setMaxLength(n);
    for (int i : {Caixas::CpfCnpj, Caixas::CodCliente, Caixas::Telefone, Caixas::Celular, Caixas::NumeroOs,
                  Caixas::NumeroFabrica})
        static_cast<QLineEdit*>(Text1[i])->setAlignment(Qt::AlignCenter);
    // The code is never typed: it comes from a customer found or chosen, or from the save that
    // registers one.
    static_cast<QLineEdit*>(Text1[Caixas::CodCliente])->setReadOnly(true);
    Text1[Caixas::Nome]->setToolTip(QStringLiteral("Digite o nome do cliente ou clique no icone de busca"));
    QFont negrito = Text1[Caixas::Nome]->font();
    negrito.setBold(true);
    Text1[Caixas::Nome]->setFont(negrito);
    QFont numero = negrito;
    numero.setPointSizeF(13.5);
    Text1[Caixas::NumeroOs]->setFont(numero);
    Text1[Caixas::NumeroOs]->setStyleSheet(QStringLiteral("color: red;"));
    Text1[Caixas::NumeroFabrica]->setFont(negrito);
    // Opened by Check1, or by showing an order with the factory mark.
    Text1[Caixas::NumeroFabrica]->setEnabled(false);
    // Hidden but not idle: ValorTipoCx carries the commission that Combo1_Click fetches, and
    // LeCampos saves it with the rest.
    for (int i : {Caixas::ValorTipoCx, Caixas::SemUso})
        Text1[i]->hide();

    for (int i = 0; i < 2; ++i) {
        Text5[i] = new QLineEdit(this);
        Text5[i]->setObjectName(QStringLiteral("Text5(%1)").arg(i));
        Text5[i]->setAlignment(Qt::AlignCenter);
        // The event filter turns a double click on a date box into an enabled box and an edit.
        Text5[i]->installEventFilter(this);
    }
    Text5[Datas::DataEntrada]->setToolTip(QStringLiteral("A data será inserida quando você salvar o registro,caso queira apagar de dois "
                                        "cliques com o mouse para liberar a caixa de texto."));
    Text5[Datas::DataSaida]->setToolTip(QStringLiteral("A data será inserida quando você salvar o registro,caso queira alterar de dois "
                                        "cliques com o mouse para liberar a caixa de texto."));
    Text9 = new QLineEdit(this);
    Text9->setObjectName(QStringLiteral("Text9"));
    Text9->setToolTip(QStringLiteral("Digite o código do defeito e precione enter"));
    Text9->installEventFilter(this);

    for (int i = 0; i < 2; ++i) {
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1(%1)").arg(i));
        // A name not in the list may be typed. NoInsert keeps Qt from adding it to the list on
        // Enter; Combo1_LostFocus hands it to the catalogue instead.
        Combo1[i]->setEditable(true);
        Combo1[i]->setInsertPolicy(QComboBox::NoInsert);
        TrataTeclado(Combo1[i], {.maiusculasNaLista = true});
    }
    Combo1[Combos::Tipo]->lineEdit()->setPlaceholderText(PromptTipo);
    Combo1[Combos::Marca]->lineEdit()->setPlaceholderText(PromptMarca);
    // <activated> comes from the user's choice only, so filling the list or showing an order does
    // not fetch a new commission or start an edit.
    connect(Combo1[Combos::Tipo], qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(Combos::Tipo); });
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->setToolTip(QStringLiteral("Selecione o defeito reclamado"));
    Combo2->lineEdit()->setPlaceholderText(PromptDefeito);
    TrataTeclado(Combo2, {.maiusculasNaLista = true});

    Check1 = new QCheckBox(QStringLiteral("O.S/Fábrica"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(QStringLiteral("Marque está caixa para digitar o numero da ordem de serviço da fábrica"));
    // <clicked> is not sent by setChecked, so code that sets the mark has to enable the number box
    // itself, as MostraOs and RetornoDeGarantia do.
    connect(Check1, &QCheckBox::clicked, this, [this](bool marcado) { Text1[Caixas::NumeroFabrica]->setEnabled(marcado); });
}

void OrdemServicoEntrada::MontaListas()
{
    // Both lists keep the code in column 0 and the text in column 1; DefeitosDaLista and
    // LCad_DblClick read them by those positions.
    const auto lista = [this](const char* nome) {
        auto* l = new QTreeWidget(this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Defeito")});
        l->setRootIsDecorated(false);
        l->setColumnWidth(0, 60);
        return l;
    };
    LDef = lista("LDef");
    LCad = lista("LCad");
    LCad->setToolTip(QStringLiteral("Clique duas vezes para adicionar a lista de sintoma."));
    connect(LDef, &QTreeWidget::itemDoubleClicked, this, [this] { LDef_DblClick(); });
    connect(LCad, &QTreeWidget::itemDoubleClicked, this, [this] { LCad_DblClick(); });
}

void OrdemServicoEntrada::MontaBotoes()
{
    // The captions stand in the order of the Botoes indexes. Those of the first two are
    // provisional: PoeModoBotoes sets them by the window's state.
    Botao = CriaMatrizBotoes(this,
                             {QStringLiteral("&Incluir"), QStringLiteral("&Salvar"), QStringLiteral("I&mprimir"),
                              QStringLiteral("Sai&r"), QString(), QStringLiteral("&Visita"),
                              QStringLiteral("Sin&toma"), QString()});
    const std::pair<int, void (OrdemServicoEntrada::*)()> acoes[] = {
        {Botoes::IncluirCancelar, &OrdemServicoEntrada::IncluirCancelar},
        {Botoes::ExcluirSalvar, &OrdemServicoEntrada::ExcluirSalvar},
        {Botoes::Imprimir, &OrdemServicoEntrada::Imprimir},
        {Botoes::Sair, &OrdemServicoEntrada::Sair},
        {Botoes::BuscaCliente, &OrdemServicoEntrada::BuscaCliente},
        {Botoes::Visita, &OrdemServicoEntrada::Visita},
        {Botoes::Sintoma, &OrdemServicoEntrada::Sintoma},
        {Botoes::FechaSintoma, &OrdemServicoEntrada::FechaSintoma},
    };
    LigaBotoes(this, Botao, acoes);
    Botao[Botoes::BuscaCliente]->setToolTip(QStringLiteral("Buscar cliente"));
    Botao[Botoes::BuscaCliente]->setText(QStringLiteral("..."));
    Botao[Botoes::BuscaCliente]->setFixedSize(Twips(375), TwipsAltura(375));
    Botao[Botoes::Sintoma]->setToolTip(QStringLiteral("Clique para mostrar a lista defeito."));
    Botao[Botoes::FechaSintoma]->setText(QStringLiteral("x"));
}

void OrdemServicoEntrada::MontaRotulos()
{
    // The position is the index: a label shares the number of its box (Label1 and Text1 both take
    // Caixas values), and the type and brand labels come after the last box. Inserting a text in
    // the middle would shift the captions after it.
    const char* rotulos[] = {"",          "",           "Modelo",       "Número de série", "Nº Certif/Garantia",
                             "Nº Nota fiscal", "Data nota fiscal", "Revendedor", "Estado do aparelho", "Acessórios",
                             "Sintoma",   "Observação", "Local",        "Nome:",           "Endereço:",
                             "Telefone:", "Ord/Serviço:", "",           "Cód:",            "Celular:",
                             "Cor produto", "CPF/CNPJ:", "Nº casa:",    "Bairro:",         "Cidade:",
                             "Tipo",      "Marca"};
    for (int i = 0; i < 27; ++i) {
        auto* l = new QLabel(QString::fromUtf8(rotulos[i]), this);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1 << l;
    }
    for (int i = 0; i < 2; ++i) {
        Label2[i] = new QLabel(i == 0 ? QStringLiteral("Data entrada") : QStringLiteral("Data saída"), this);
        Label2[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
    }
}

// The customer frame.
void OrdemServicoEntrada::MontaCliente(QVBoxLayout* v)
{
    Frame1 = new QGroupBox(QStringLiteral("Dados do cliente"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g1 = new QGridLayout(Frame1);
    PoePar(g1, Label1[Caixas::CpfCnpj], Text1[Caixas::CpfCnpj], 0, 0);
    // The name box spans columns 3 to 5, which leaves column 6 for the search button.
    PoePar(g1, Label1[Caixas::Nome], Text1[Caixas::Nome], 0, 2, 3);
    g1->addWidget(Botao[Botoes::BuscaCliente], 0, 6);
    PoePar(g1, Label1[Caixas::CodCliente], Text1[Caixas::CodCliente], 0, 7);
    PoePar(g1, Label1[Caixas::Endereco], Text1[Caixas::Endereco], 1, 0, 3);
    PoePar(g1, Label1[Caixas::NumeroCasa], Text1[Caixas::NumeroCasa], 1, 4);
    PoePar(g1, Label1[Caixas::Bairro], Text1[Caixas::Bairro], 1, 7);
    PoePar(g1, Label1[Caixas::Cidade], Text1[Caixas::Cidade], 2, 0, 3);
    PoePar(g1, Label1[Caixas::Telefone], Text1[Caixas::Telefone], 2, 4);
    PoePar(g1, Label1[Caixas::Celular], Text1[Caixas::Celular], 2, 7);
    PoePar(g1, Label1[Caixas::NumeroOs], Text1[Caixas::NumeroOs], 3, 0);
    g1->addWidget(Check1, 3, 2);
    g1->addWidget(Text1[Caixas::NumeroFabrica], 3, 3);
    // The extra width goes to the columns holding boxes; label and button columns keep their own
    // size.
    for (int coluna : {1, 3, 4, 5, 8})
        g1->setColumnStretch(coluna, 1);

    v->addWidget(Frame1);
}

// The device: type, brand and the boxes below them.
void OrdemServicoEntrada::MontaAparelho(QVBoxLayout* v)
{
    auto* g2 = new QGridLayout;
    PoePar(g2, Label1[Rotulos::TipoRotulo], Combo1[Combos::Tipo], 0, 0);
    PoePar(g2, Label1[Rotulos::MarcaRotulo], Combo1[Combos::Marca], 0, 2);
    PoePar(g2, Label1[Caixas::Modelo], Text1[Caixas::Modelo], 0, 4);
    PoePar(g2, Label1[Caixas::Cor], Text1[Caixas::Cor], 1, 0);
    PoePar(g2, Label1[Caixas::NumeroSerie], Text1[Caixas::NumeroSerie], 1, 2);
    PoePar(g2, Label1[Caixas::Certificado], Text1[Caixas::Certificado], 1, 4);
    PoePar(g2, Label1[Caixas::NotaFiscal], Text1[Caixas::NotaFiscal], 2, 0);
    PoePar(g2, Label1[Caixas::DataNota], Text1[Caixas::DataNota], 2, 2);
    PoePar(g2, Label1[Caixas::Revendedor], Text1[Caixas::Revendedor], 2, 4);
    PoePar(g2, Label1[Caixas::EstadoAparelho], Text1[Caixas::EstadoAparelho], 3, 0);
    PoePar(g2, Label1[Caixas::Acessorio], Text1[Caixas::Acessorio], 3, 2, 3);
    for (int coluna : {1, 3, 5})
        g2->setColumnStretch(coluna, 1);

    v->addLayout(g2);
}

// The reported defect: the catalogue code and list, the complaint box and
// the order's defect list, and the catalogue frame.
void OrdemServicoEntrada::MontaSintoma(QVBoxLayout* v)
{
    auto* defeitos = new QHBoxLayout;
    defeitos->addWidget(Botao[Botoes::Sintoma]);
    defeitos->addWidget(Text9);
    defeitos->addWidget(Combo2, 1);
    auto* sintoma = new QVBoxLayout;
    sintoma->addWidget(Label1[Caixas::SintomaCx]);
    sintoma->addWidget(Text1[Caixas::SintomaCx]);
    sintoma->addWidget(LDef);

    Frame2 = new QGroupBox(QStringLiteral("Defeito cadastrado"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setToolTip(QStringLiteral("Cadastro de  defeitos."));
    auto* f2 = new QVBoxLayout(Frame2);
    auto* f2topo = new QHBoxLayout;
    f2topo->addWidget(new QLabel(QStringLiteral("Sintoma:"), Frame2));
    f2topo->addStretch();
    f2topo->addWidget(Botao[Botoes::FechaSintoma]);
    f2->addLayout(f2topo);
    f2->addWidget(LCad);
    v->addLayout(defeitos);
    // The catalogue opens beside the order's defects, not below them: the
    // notes and dates under them stay in sight.
    auto* linha = new QHBoxLayout;
    linha->addLayout(sintoma, 1);
    // Same stretch as the complaint side, so the open catalogue takes half the row; hidden, it
    // gives the space back.
    linha->addWidget(Frame2, 1);
    v->addLayout(linha);
}

// Observation, storage place and the dates.
void OrdemServicoEntrada::MontaNotas(QVBoxLayout* v)
{
    auto* g3 = new QGridLayout;
    g3->addWidget(Label1[Caixas::Observacao], 0, 0);
    g3->addWidget(Label1[Caixas::Local], 0, 1);
    g3->addWidget(Label2[RotulosData::DataEntradaRotulo], 0, 2);
    // Each note spans rows 1 to 3, the height of the entry box, the exit label and the exit box
    // beside it.
    g3->addWidget(Text1[Caixas::Observacao], 1, 0, 3, 1);
    g3->addWidget(Text1[Caixas::Local], 1, 1, 3, 1);
    g3->addWidget(Text5[Datas::DataEntrada], 1, 2);
    g3->addWidget(Label2[RotulosData::DataSaidaRotulo], 2, 2);
    g3->addWidget(Text5[Datas::DataSaida], 3, 2);

    v->addLayout(g3);
}

void OrdemServicoEntrada::MontaComandos(QVBoxLayout* v)
{
    auto* botoes = new QHBoxLayout;
    // This list fixes the order on screen, which differs from the index order.
    for (int i : {Botoes::IncluirCancelar, Botoes::ExcluirSalvar, Botoes::Imprimir, Botoes::Visita, Botoes::Sair}) {
        Botao[i]->setFixedSize(Twips(975), TwipsAltura(375));
        botoes->addWidget(Botao[i]);
    }
    botoes->addStretch();

    v->addLayout(botoes);
}

bool OrdemServicoEntrada::EhAtivaDef() const { return sessao_.empresa.AtivaDef; }

void OrdemServicoEntrada::Form_Load()
{
    Ampulheta ampulheta;
    // Without a connection the window still opens, empty, and the catalogue loaders return at
    // once.
    if (conexao_.Conecta(sessao_)) {
        try {
            total_ = Dados::ContaAtivas(conexao_.banco());
        } catch (const ErroBanco& e) {
            MensagemErroGravacao(e, TituloErroCarga);
        }
    }
    // Comes after the count, since both the title and the state of the date boxes depend on
    // total_.
    EstadoInicial();
    LimpaCampos();
    AplicaCores(sessao_, this);
    const bool ativaDef = EhAtivaDef();
    if (ativaDef)
        CarregaDefeitos();
    Combo2->setVisible(ativaDef);
    LDef->setVisible(ativaDef);
    Botao[Botoes::Sintoma]->setVisible(ativaDef);
    Text9->setVisible(ativaDef);
    // The lower height is for shops without the defect list, whose controls have just been hidden.
    resize(Twips(LarguraJanela), TwipsAltura(ativaDef ? 7965 : 7335));
    CarregaTiposMarcas();
}

// --- states ----------------------------------------------------------------

OrdemServicoEntrada::Estado OrdemServicoEntrada::EstadoAtual() const
{
    // Typing into a new order sets OsEmAlteracao as well, so OsNova has to be asked first.
    if (OsNova == 1)
        return Estado::Nova;
    if (OsEmAlteracao == 1)
        return Estado::Alterando;
    return mostrada_ ? Estado::Vendo : Estado::Vazio;
}

void OrdemServicoEntrada::Legenda(const QString& alteradoPor, bool comAlterado)
{
    QString t = QStringLiteral("Cadastro de Ordem de Serviço   %1   registros").arg(total_);
    if (comAlterado)
        t += QStringLiteral("  --------   Alterado por: ") + alteradoPor;
    setWindowTitle(t);
}

void OrdemServicoEntrada::EstadoInicial()
{
    Legenda({}, false);
    // The order is read again, not redrawn from <mostrada_>: cancelling drops the edits and also
    // brings in what other workstations saved. A failed read ends in the empty window.
    std::optional<OrdemLida> ordem;
    if (atual_ && conexao_.Conectado()) {
        try {
            ordem = Dados::Le(conexao_.banco(), *atual_);
        } catch (const ErroBanco& e) {
            MensagemErroGravacao(e, TituloErroCarga);
        }
    }
    if (ordem) {
        MostraOs(*ordem);
        LiberaCampos();
        for (int i : {Botoes::ExcluirSalvar, Botoes::Imprimir, Botoes::Visita})
            Botao[i]->setEnabled(true);
        // A stored order does not search for another customer; IncluirCancelar enables the button
        // for a new one.
        Botao[Botoes::BuscaCliente]->setEnabled(false);
    } else {
        // Nothing shown: the buttons that act on an order wait for one.
        atual_.reset();
        mostrada_.reset();
        LimpaCampos();
        BloqueiaCampos();
        // With orders in the list the date boxes stay open for the next new
        // order, as after loading.
        Text5[Datas::DataEntrada]->setEnabled(total_ > 0);
        Text5[Datas::DataSaida]->setEnabled(total_ > 0);
        for (int i : {Botoes::ExcluirSalvar, Botoes::Imprimir, Botoes::BuscaCliente, Botoes::Visita})
            Botao[i]->setEnabled(false);
    }
    // From here on nothing is pending: RecarregaDados may refresh the window again and closing it
    // asks no question.
    OsNova = 0;
    OsEmAlteracao = 0;
    Frame2->hide();
    PoeModoBotoes(ModoBotoes::Inclui);
}

void OrdemServicoEntrada::PoeModoBotoes(ModoBotoes modo)
{
    // The commands decide by this mode, not by the caption. The first two buttons are Incluir and
    // Excluir at rest, Cancelar and Salvar while entering or editing.
    modoBotoes_ = modo;
    const bool grava = modo == ModoBotoes::Grava;
    Botao[Botoes::IncluirCancelar]->setText(grava ? QStringLiteral("&Cancelar") : QStringLiteral("&Incluir"));
    Botao[Botoes::ExcluirSalvar]->setText(grava ? QStringLiteral("&Salvar") : QStringLiteral("&Excluir"));
}

void OrdemServicoEntrada::LiberaCampos()
{
    Combo1[Combos::Tipo]->setEnabled(true);
    // The range ends at the order number. The factory number is governed by its mark, not by this
    // loop.
    for (int i = 0; i <= 16; ++i)
        Text1[i]->setEnabled(true);
    Check1->setEnabled(true);
}

void OrdemServicoEntrada::BloqueiaCampos()
{
    Combo1[Combos::Tipo]->setEnabled(false);
    for (int i = 0; i <= 16; ++i)
        Text1[i]->setEnabled(false);
    Text5[Datas::DataEntrada]->setEnabled(false);
    Text5[Datas::DataSaida]->setEnabled(false);
    Check1->setEnabled(false);
}

void OrdemServicoEntrada::LimpaCampos()
{
    // Must come before the boxes are emptied: it makes the complaint editable and forgets the
    // typed text set aside, which would otherwise return with the next order.
    LiberaSintoma();
    Combo1[Combos::Tipo]->setEditText(QString());
    Combo1[Combos::Marca]->setEditText(QString());
    for (int i = 0; i <= 24; ++i)
        PoeTexto(i, QString());
    Text5[Datas::DataEntrada]->clear();
    Text5[Datas::DataSaida]->clear();
    Check1->setChecked(false);
    LDef->clear();
    Combo2->setEditText(QString());
    Text9->clear();
}

// A new order of the same customer: the customer stays; the device, its
// colour, its defects and the numbers go.
void OrdemServicoEntrada::LimpaAparelho()
{
    LiberaSintoma();
    Combo1[Combos::Tipo]->setEditText(QString());
    Combo1[Combos::Marca]->setEditText(QString());
    for (int i = Caixas::ValorTipoCx; i <= Caixas::Local; ++i)
        PoeTexto(i, QString());
    // These three lie outside the range above and are cleared by name; the customer's boxes are
    // left as they are.
    for (int i : {Caixas::NumeroOs, Caixas::NumeroFabrica, Caixas::Cor})
        PoeTexto(i, QString());
    Text5[Datas::DataEntrada]->clear();
    Text5[Datas::DataSaida]->clear();
    Check1->setChecked(false);
    LDef->clear();
    Combo2->setEditText(QString());
    Text9->clear();
}

void OrdemServicoEntrada::ComecaRetorno()
{
    // Only the shown row is forgotten. <atual_> still points at the returned order, so Cancelar
    // brings it back.
    mostrada_.reset();
    LiberaSintoma();
    PoeTexto(Caixas::SintomaCx, QString());
    // Where the returned device is kept is the new order's own: the old
    // order's place says it left the shop.
    PoeTexto(Caixas::Local, QString());
    Text5[Datas::DataEntrada]->clear();
    Text5[Datas::DataSaida]->clear();
    LDef->clear();
    Combo2->setEditText(QString());
    Text9->clear();
}

QList<DefeitoOs> OrdemServicoEntrada::DefeitosDaLista() const
{
    QList<DefeitoOs> r;
    // Goes from top to bottom, the order in which the defects are stored and the complaint is
    // built.
    for (int i = 0; i < LDef->topLevelItemCount(); ++i)
        r.append({LDef->topLevelItem(i)->text(0), LDef->topLevelItem(i)->text(1)});
    return r;
}

void OrdemServicoEntrada::LiberaSintoma()
{
    static_cast<QLineEdit*>(Text1[Caixas::SintomaCx])->setReadOnly(false);
    sintomaDigitado_.clear();
}

void OrdemServicoEntrada::AtualizaSintoma()
{
    // The read-only flag tells whose text the box holds. Typed "NAO LIGA", then defect "TELA"
    // added: the typed text is set aside and the box shows "TELA,". A second defect finds the box
    // read-only and leaves the saved text alone; removing the last defect puts "NAO LIGA" back.
    auto* caixa = static_cast<QLineEdit*>(Text1[Caixas::SintomaCx]);
    const bool daLista = EhAtivaDef() && LDef->topLevelItemCount() > 0;
    if (daLista) {
        if (!caixa->isReadOnly())
            sintomaDigitado_ = caixa->text();
        PoeTexto(Caixas::SintomaCx, Dados::SintomaDaLista(DefeitosDaLista()));
    } else if (caixa->isReadOnly()) {
        PoeTexto(Caixas::SintomaCx, sintomaDigitado_);
        sintomaDigitado_.clear();
    }
    // Has to be last, because the branches above ask what the flag was before this change.
    caixa->setReadOnly(daLista);
}

void OrdemServicoEntrada::HabilitaAlteracao()
{
    // With no order shown and none being entered there is nothing to change.
    if (OsNova != 1 && !mostrada_)
        return;
    // An order that has gone out needs the AltOs right. Without it the user is asked for a release
    // and the window stays outside the edit state.
    if (OsFinalizada == 1 && !DireitoNaJanela(sessao_, this, Direito::AltOs)) {
        Mensagem(TextoFinalizada, Icone::Informacao);
        PedeLiberacao();
        return;
    }
    OsEmAlteracao = 1;
    PoeModoBotoes(ModoBotoes::Grava);
    Botao[Botoes::ExcluirSalvar]->setEnabled(true);
    // The visit is made from the texts in the boxes, so it waits until they are saved.
    Botao[Botoes::Visita]->setEnabled(false);
}

void OrdemServicoEntrada::PedeLiberacao()
{
    shell::PedeLiberacao(sessao_, this);
}

// --- boxes -----------------------------------------------------------------

QString OrdemServicoEntrada::Texto(int indice) const
{
    return TextoCaixa(Text1[indice]);
}

void OrdemServicoEntrada::PoeTexto(int indice, const QString& texto)
{
    // A CPF's limit never cuts a CNPJ put into the box.
    if (indice == Caixas::CpfCnpj)
        LiberaLimiteCpfCnpj();
    PoeTextoCaixa(Text1[indice], texto);
}

void OrdemServicoEntrada::LiberaLimiteCpfCnpj()
{
    static_cast<QLineEdit*>(Text1[Caixas::CpfCnpj])->setMaxLength(LimiteCpfCnpj);
}

void OrdemServicoEntrada::MostraOs(const OrdemLida& ordem)
{
    // With the box editable again, AtualizaSintoma below treats the stored complaint as typed text
    // and keeps it in case the defect list is emptied.
    LiberaSintoma();
    const CamposOs c = Dados::CamposDe(ordem);
    for (const auto& [indice, campo] : CaixasDoRegistro)
        PoeTexto(indice, c.*campo);
    Combo1[Combos::Tipo]->setEditText(c.tipo);
    Combo1[Combos::Marca]->setEditText(c.marca);
    // No control shows this flag. It is kept so that LeCampos returns it unchanged and the save
    // does not take it for an edit.
    porcentagem_ = c.tipoPorcentagem;
    Text5[Datas::DataEntrada]->setText(c.dataEntrada);
    Text5[Datas::DataSaida]->setText(c.dataSaida);
    Check1->setChecked(c.fabrica);
    Text1[Caixas::NumeroFabrica]->setEnabled(c.fabrica);
    if (EhAtivaDef()) {
        LDef->clear();
        try {
            for (const DefeitoOs& d : Dados::Defeitos(conexao_.banco(), ordem.CodOs()))
                LDef->addTopLevelItem(new QTreeWidgetItem({d.codigo, d.texto}));
        } catch (const ErroBanco& e) {
            MensagemErroGravacao(e, TituloErroCarga);
        }
    }
    AtualizaSintoma();
    // Judged by the stored flag, not by the date box: an exit date being typed does not lock the
    // order before it is saved.
    OsFinalizada = ordem.Finalizada() ? 1 : 0;
    atual_ = ordem.codOsAut;
    // This copy is what the save compares the boxes with, and its stored values are the ones
    // expected to be still in the database.
    mostrada_ = ordem;
    Legenda(ordem.Texto(QStringLiteral("OsAlterado")), true);
}

CamposOs OrdemServicoEntrada::LeCampos() const
{
    // The counterpart of MostraOs: a member shown there but not read here would look emptied by
    // the user and be written as such.
    CamposOs c;
    for (const auto& [indice, campo] : CaixasDoRegistro)
        c.*campo = Texto(indice);
    c.fabrica = Check1->isChecked();
    // A prompt is never a type or a brand.
    c.tipo = EhNome(Combo1[Combos::Tipo]->currentText()) ? Combo1[Combos::Tipo]->currentText() : QString();
    c.marca = EhNome(Combo1[Combos::Marca]->currentText()) ? Combo1[Combos::Marca]->currentText() : QString();
    c.tipoPorcentagem = porcentagem_;
    c.dataEntrada = Text5[Datas::DataEntrada]->text();
    c.dataSaida = Text5[Datas::DataSaida]->text();
    // Always the full list; whether it is stored is decided in the save by op.ativaDef.
    c.defeitos = DefeitosDaLista();
    return c;
}

// The values typed or pasted, checked again before the save.
bool OrdemServicoEntrada::ConfereCampos(bool nova)
{
    // Holds the widget itself so that a refused value can get the focus back.
    struct Conferencia {
        QWidget* caixa;
        TipoValor tipo;
        const char* campo;
    };
    const Conferencia lista[] = {
        {Text1[Caixas::NumeroOs], TipoValor::Inteiro, "Ord/Serviço"},
        {Text1[Caixas::Telefone], TipoValor::Telefone, "Telefone"},
        {Text1[Caixas::Celular], TipoValor::Telefone, "Celular"},
        {Text5[Datas::DataEntrada], TipoValor::Data, "Data entrada"},
        {Text5[Datas::DataSaida], TipoValor::Data, "Data saída"},
    };
    for (const Conferencia& c : lista) {
        const QString texto = TextoCaixa(c.caixa);
        // A new order's number is given by the save, whatever the box holds.
        if (texto.trimmed().isEmpty() || (nova && c.caixa == Text1[Caixas::NumeroOs]))
            continue;
        const ValorConferido v = ConfereValor(c.tipo, texto, QString::fromUtf8(c.campo));
        if (!v.valido) {
            Mensagem(v.mensagem, Icone::Exclamacao);
            c.caixa->setFocus();
            return false;
        }
    }
    // Unlike the boxes above, these two are checked even when empty, under the caption of their
    // label.
    for (int i : {Caixas::Observacao, Caixas::Local}) {
        const ValorConferido v = ConfereValor(TipoValor::Texto, Texto(i), Label1[i]->text());
        if (!v.valido) {
            Mensagem(v.mensagem, Icone::Exclamacao);
            Text1[i]->setFocus();
            return false;
        }
    }
    return true;
}

// --- commands --------------------------------------------------------------

void OrdemServicoEntrada::IncluirCancelar()
{
    // A disabled button does nothing.
    if (!Botao[Botoes::IncluirCancelar]->isEnabled())
        return;
    // In save mode this button is Cancelar: EstadoInicial returns to the order in <atual_>, or to
    // the empty window.
    if (modoBotoes_ != ModoBotoes::Inclui) {
        EstadoInicial();
        return;
    }
    // The order shown before may have been a finished one; its lock must not stop typing in the
    // new order.
    OsFinalizada = 0;
    if (RetornoGarantia == 1) {
        // The returned order's customer and device stay; the new order
        // enters today with its own complaint.
        LiberaCampos();
        // The factory box is left alone: RetornoDeGarantia has just put the returned order's
        // number there.
        PoeTexto(Caixas::NumeroOs, QString());
        ComecaRetorno();
        OsNova = 1;
        Text1[Caixas::CpfCnpj]->setFocus();
    } else if (Texto(Caixas::Nome).isEmpty()) {
        // No customer in the window, so there is nothing to offer for reuse and the question is
        // skipped.
        LimpaCampos();
        LiberaCampos();
        OsNova = 1;
        Text1[Caixas::CpfCnpj]->setFocus();
    } else if (Mensagem(QStringLiteral("Incluir mesmo cliente ?"), Icone::Informacao, platform::Botoes::SimNao)
               == Resposta::Sim) {
        LimpaAparelho();
        LiberaCampos();
        OsNova = 1;
        // The customer is already filled in, so entry goes on at the device.
        Combo1[Combos::Tipo]->setFocus();
    } else {
        LimpaCampos();
        LiberaCampos();
        OsNova = 1;
        Text1[Caixas::Nome]->setFocus();
    }
    Botao[Botoes::ExcluirSalvar]->setEnabled(true);
    PoeModoBotoes(ModoBotoes::Grava);
    Botao[Botoes::BuscaCliente]->setEnabled(true);
    Botao[Botoes::Imprimir]->setEnabled(false);
    Botao[Botoes::Visita]->setEnabled(false);
}

void OrdemServicoEntrada::ExcluirSalvar()
{
    // A disabled button does nothing.
    if (!Botao[Botoes::ExcluirSalvar]->isEnabled())
        return;
    // A true answer ends the command before anything is saved or deleted.
    if (PedeIdentificacao(sessao_, QStringLiteral("OrdemEntrada")))
        return;
    // The same button saves or deletes, by the mode. Outside save mode it needs a shown order.
    if (modoBotoes_ == ModoBotoes::Grava)
        GravaOs();
    else if (mostrada_)
        ExcluiOs();
}

void OrdemServicoEntrada::Imprimir()
{
    // A disabled button does nothing.
    if (!Botao[Botoes::Imprimir]->isEnabled())
        return;
    if (mostrada_)
        Imprime();
}

void OrdemServicoEntrada::Sair()
{
    // A disabled button does nothing.
    if (!Botao[Botoes::Sair]->isEnabled())
        return;
    FechaJanela(this);
}

void OrdemServicoEntrada::BuscaCliente()
{
    // A disabled button does nothing.
    if (!Botao[Botoes::BuscaCliente]->isEnabled())
        return;
    // The search opens with whatever name has been typed so far.
    PesquisaCliente::Abre(sessao_, {DestinoCliente::OrdemServico, PesquisaClienteDados::Nome, Texto(Caixas::Nome)});
}

void OrdemServicoEntrada::Visita()
{
    // A disabled button does nothing.
    if (!Botao[Botoes::Visita]->isEnabled())
        return;
    PedeVisita();
}

void OrdemServicoEntrada::Sintoma()
{
    // A disabled button does nothing.
    if (!Botao[Botoes::Sintoma]->isEnabled())
        return;
    Frame2->show();
}

void OrdemServicoEntrada::FechaSintoma()
{
    // A disabled button does nothing.
    if (!Botao[Botoes::FechaSintoma]->isEnabled())
        return;
    Frame2->hide();
}

bool OrdemServicoEntrada::GravaOs()
{
    if (Texto(Caixas::Nome).isEmpty()) {
        Mensagem(QStringLiteral("Coloque o nome do cliente"), Icone::Exclamacao);
        Text1[Caixas::Nome]->setFocus();
        return false;
    }
    // The right is tested before anything is written.
    if (!sessao_.Permite(Direito::OsEntAl)) {
        // Without the right the edits are dropped and the stored order is shown again.
        Negado::Exibe(sessao_);
        EstadoInicial();
        return false;
    }
    const bool nova = OsNova == 1;
    if (!nova && !mostrada_)
        return false;
    if (!ConfereCampos(nova))
        return false;
    Dados::OpcoesGravacao op;
    op.ativaOs = sessao_.empresa.AtivaOs;
    op.ativaOsFabrica = sessao_.empresa.AtivaOsFabrica;
    op.ativaDef = EhAtivaDef();
    // Set by BuscaClienteCpf when the typed CPF/CNPJ belongs to no registered customer.
    op.clienteNovo = ClienteNovo == 1;
    op.retornoGarantia = RetornoGarantia == 1;
    op.usuario = UsuarioNaJanela(sessao_, this);
    op.hoje = Sistema().Agora().date();
    Banco& banco = conexao_.banco();
    try {
        // Asked before the save opens its write transaction, so the database is not held while the
        // user decides. The number shown is a proposal; the save may take a higher one.
        if (nova && op.ativaOsFabrica && Check1->isChecked()) {
            const qint64 proposta = Dados::PropostaFabrica(banco);
            op.copiaFabrica =
                Mensagem(QStringLiteral("Quer copiar o numero da -OS- de fábrica na caixa Nº- ordem de serviço. ")
                             + QStringLiteral("\n\n") + QStringLiteral(" O.S: %1").arg(proposta).toUpper(),
                         Icone::Pergunta, platform::Botoes::SimNao, QStringLiteral("Alterar registro"))
                == Resposta::Sim;
        }
        const Dados::ResultadoGravacao r = Dados::Grava(banco, LeCampos(), nova ? nullptr : &*mostrada_, op);
        // Cleared at once, or the next save would register the same customer again.
        if (r.clienteCriado) {
            ClienteNovo = 0;
            PoeTexto(Caixas::CodCliente, r.codCliente);
        }
        // The numbers are known only now. They go into the boxes because Imprime, a few lines
        // below, takes the order number from there.
        PoeTexto(Caixas::NumeroOs, QString::number(r.codOs));
        PoeTexto(Caixas::NumeroFabrica, r.codFabrica);
        // Makes the EstadoInicial below show the order just saved, read from the database.
        atual_ = r.codOsAut;
        if (nova)
            total_ = Dados::ContaAtivas(banco); // the count the window opened with, one more
    } catch (const ErroRegistroAlterado&) {
        // Nothing was written; the callback reloads the order with the other workstation's values.
        AvisaAlteradoEmOutro([this] { EstadoInicial(); });
        return false;
    } catch (const CobrancaSaida::SaidaSemPagamento& e) {
        // Nothing stored: the window keeps what was typed.
        Mensagem(e.Texto(), Icone::Exclamacao);
        return false;
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroGravacao);
        return false;
    }
    Gravado::Exibe(sessao_);
    AvisaOrdensAlteradas();
    // Reset only after success: a refused save leaves the window a guarantee return, so trying
    // again saves it as one.
    RetornoGarantia = 0;
    bool ok = false;
    // The setting is read as a number: "1" or " 1 " prints, while an empty or non-numeric text
    // leaves <ok> false and does not.
    if (LeImpressao(QStringLiteral("AutoEntrada"), ArquivoIni()).trimmed().toDouble(&ok) == 1
        && ok)
        Imprime();
    // Comes after printing and gives the next edit a fresh <mostrada_>; the old copy would no
    // longer match the row.
    EstadoInicial();
    // A double click opens them again.
    Text5[Datas::DataEntrada]->setEnabled(false);
    Text5[Datas::DataSaida]->setEnabled(false);
    // A keyboard left on "&Salvar" goes to the next order: that button now
    // deletes the one saved. A box that had it keeps it.
    if (focusWidget() == Botao[Botoes::ExcluirSalvar] && Botao[Botoes::IncluirCancelar]->isEnabled())
        Botao[Botoes::IncluirCancelar]->setFocus();
    return true;
}

void OrdemServicoEntrada::ExcluiOs()
{
    if (OsFinalizada == 1 && !DireitoNaJanela(sessao_, this, Direito::AltOs)) {
        Mensagem(TextoFinalizada, Icone::Informacao);
        PedeLiberacao();
        return;
    }
    if (!sessao_.Permite(Direito::OsEntAl)) {
        Negado::Exibe(sessao_);
        EstadoInicial();
        return;
    }
    if (Mensagem(Mensagens::SeraExcluido, Icone::Informacao, platform::Botoes::SimNao)
        != Resposta::Sim)
        return;
    Banco& banco = conexao_.banco();
    // A copy, because <mostrada_> is cleared or replaced along the way while the key is still
    // needed in the handlers below.
    const OrdemLida ordem = *mostrada_;
    try {
        // The right Permanente decides the kind of delete: without it the row is only marked and
        // the window ends empty, with it the row is removed and a neighbour is shown.
        if (!sessao_.Permite(Direito::Permanente)) {
            Dados::ExcluiLogico(banco, ordem.codOsAut, UsuarioNaJanela(sessao_, this));
            LimpaCampos();
            BloqueiaCampos();
            OsNova = 0;
            OsEmAlteracao = 0;
            atual_.reset();
            mostrada_.reset();
            for (int i : {Botoes::ExcluirSalvar, Botoes::Imprimir, Botoes::Visita})
                Botao[i]->setEnabled(false);
        } else {
            // <atual_> already points at the neighbour when the delete is tried, which is why both
            // handlers below set it back.
            atual_ = Dados::Vizinha(banco, ordem.CodOs(), ordem.codOsAut);
            Dados::ExcluiFisico(banco, ordem.codOsAut);
            // MostraOrdem sets the count to 1 whatever the table holds, so repeated deletes could
            // pass below zero without the limit.
            total_ = qMax(0, total_ - 1);
            EstadoInicial();
        }
    } catch (const ErroRegra& e) {
        // Money hangs on the order: nothing was deleted, the order stays shown.
        atual_ = ordem.codOsAut;
        Mensagem(e.Texto(), Icone::Exclamacao);
        return;
    } catch (const ErroBanco& e) {
        Mensagem(QStringLiteral("Sem registro") + QString::number(e.Numero()) + QLatin1Char('\n') + e.Texto(),
                 Icone::Critico, platform::Botoes::Ok, QStringLiteral("Erro ao excluir o formulario"));
        // EstadoInicial reads this order again; if it is really gone, the window ends empty.
        atual_ = ordem.codOsAut;
        LimpaCampos();
        EstadoInicial();
        return;
    }
    // Reached only when the delete went through, since both handlers return.
    Excluido::Exibe(sessao_);
    AvisaOrdensAlteradas();
}

void OrdemServicoEntrada::PedeVisita()
{
    // The visit needs a name and an address to go to, so both are required before the user is
    // asked anything else.
    if (Texto(Caixas::Nome).isEmpty()) {
        Mensagem(QStringLiteral("Coloque o nome do cliente"), Icone::Exclamacao);
        Text1[Caixas::Nome]->setFocus();
        return;
    }
    if (Texto(Caixas::Endereco).isEmpty()) {
        Mensagem(QStringLiteral("Coloque o endereço do cliente"), Icone::Exclamacao);
        Text1[Caixas::Endereco]->setFocus();
        return;
    }
    if (PedeIdentificacao(sessao_, QStringLiteral("EntradaVisita")))
        return;
    if (Mensagem(QStringLiteral("Buscar aparelho no domicílio ?"), Icone::Informacao, platform::Botoes::SimNao) != Resposta::Sim)
        return;
    try {
        const qint64 numero = VisitaTecnico::GeraVisitaBusca(
            conexao_.banco(), {Texto(Caixas::CodCliente), Texto(Caixas::Nome), Texto(Caixas::Endereco), Texto(Caixas::NumeroOs)},
            sessao_.usuario.nome, Sistema().Agora());
        Mensagem(QStringLiteral("OS de visita nº  %1").arg(numero));
    } catch (const ErroBanco&) {
        Mensagem(QStringLiteral("Erro ao gerar OS de visita pelo forumlário de entrada de aparelho"));
    }
}

void OrdemServicoEntrada::Imprime()
{
    // The order is identified by the texts in the boxes, so they must be the saved ones when this
    // runs.
    ImpressaoOs::Imprime(sessao_, ImpressaoOs::ChavesEntrada, {Texto(Caixas::NumeroOs), Texto(Caixas::Nome)}, ArquivoIni());
}

// --- customer --------------------------------------------------------------

void OrdemServicoEntrada::Text1_LostFocus(int Index)
{
    if (Index == Caixas::NumeroOs) {
        try {
            // A warning only: the number stays in the box and nothing is blocked. If the lookup
            // fails, the user simply gets no warning.
            const QString existe = Dados::NumeroExistente(conexao_.banco(), Texto(Caixas::NumeroOs));
            if (!existe.isEmpty())
                Mensagem(existe, Icone::Critico, platform::Botoes::Ok, QStringLiteral("Este numero já existe"));
        } catch (const ErroBanco&) {
        }
        return;
    }
    if (Index != Caixas::CpfCnpj)
        return;
    const EntradaCpfCnpj r = ConfereCpfCnpjEntrada(Texto(Caixas::CpfCnpj));
    auto* caixa = static_cast<QLineEdit*>(Text1[Caixas::CpfCnpj]);
    // A limit of 0 means the check set none.
    if (r.limite)
        caixa->setMaxLength(r.limite);
    // Writes to the box directly, because PoeTexto on this box would widen the limit that was just
    // set.
    PoeTextoCaixa(caixa, r.texto);
    if (!r.mensagem.isEmpty())
        Mensagem(r.mensagem);
    if (r.devolveFoco)
        caixa->setFocus();
    // The lookup gets the digits alone, without the mask.
    if (r.busca)
        BuscaClienteCpf(SoDigitos(r.texto));
}

void OrdemServicoEntrada::BuscaClienteCpf(const QString& digitos)
{
    std::optional<ClienteOs> c;
    try {
        c = ClientePorCpfCnpj(conexao_.banco(), digitos);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroCarga);
        return;
    }
    if (!c) {
        // Unknown customer: the boxes stay as typed and the save will register them.
        ClienteNovo = 1;
        return;
    }
    ClienteNovo = 0;
    // The CPF/CNPJ box already holds the number just checked, so it is left out.
    PreencheCliente(*c, false);
    // A blocked customer is still filled in; the message only informs.
    if (c->bloqueado)
        Mensagem(QStringLiteral("Cliente bloqueado,verifique o seu cadastro para saber o motivo."),
                 Icone::Informacao);
    Combo1[Combos::Tipo]->setFocus();
}

void OrdemServicoEntrada::PreencheCliente(const ClienteOs& c, bool comCpf)
{
    PoeTexto(Caixas::CodCliente, c.codigo);
    PoeTexto(Caixas::Nome, c.nome);
    PoeTexto(Caixas::Endereco, c.endereco);
    PoeTexto(Caixas::NumeroCasa, c.numero);
    PoeTexto(Caixas::Bairro, c.bairro);
    PoeTexto(Caixas::Cidade, c.cidade);
    PoeTexto(Caixas::Telefone, c.telefone);
    PoeTexto(Caixas::Celular, c.celular);
    if (comCpf)
        PoeTexto(Caixas::CpfCnpj, c.cpfCnpj);
}

void OrdemServicoEntrada::RecebeCliente(const Entregas::ClienteEscolhido& e)
{
    using NovaOs = Entregas::ClienteEscolhido::NovaOs;
    // In save mode IncluirCancelar would cancel, so SeNenhumaEmCurso leaves an order already being
    // entered alone and just changes its customer.
    if (e.novaOs == NovaOs::Sempre || (e.novaOs == NovaOs::SeNenhumaEmCurso && OsNova == 0))
        IncluirCancelar();
    std::optional<ClienteOs> c;
    try {
        c = ClientePorCodigo(conexao_.banco(), e.codigo, e.nome);
    } catch (const ErroBanco&) {
    }
    if (c) {
        PreencheCliente(*c, true);
        ClienteNovo = 0;
    } else {
        // No such customer, or the lookup failed: the nine boxes are emptied so that data of the
        // previous customer is not saved with this order.
        for (int i : {Caixas::CodCliente, Caixas::Nome, Caixas::Endereco, Caixas::NumeroCasa, Caixas::Bairro, Caixas::Cidade, Caixas::Telefone, Caixas::Celular, Caixas::CpfCnpj})
            PoeTexto(i, QString());
    }
    Combo1[Combos::Tipo]->setFocus();
}

void OrdemServicoEntrada::CopiaCliente(const Entregas::ClienteParaOs& c)
{
    // The new order is started first, because starting it may clear the customer's boxes. The
    // texts come from the caller, without a lookup here.
    IncluirCancelar();
    PreencheCaixasCliente(c, {Caixas::CodCliente, Caixas::Nome, Caixas::CpfCnpj, Caixas::Endereco, Caixas::NumeroCasa,
                               Caixas::Bairro, Caixas::Cidade, Caixas::Telefone, Caixas::Celular},
                          [this](int caixa, const QString& texto) { PoeTexto(caixa, texto); });
}

bool OrdemServicoEntrada::MostraOrdem(qint64 codOs, qint64 codOsAut)
{
    std::optional<OrdemLida> ordem;
    try {
        ordem = Dados::LeEntregue(conexao_.banco(), codOs, codOsAut);
    } catch (const ErroBanco&) {
        return false;
    }
    if (!ordem)
        return false;
    // The title then speaks of the single order handed over, not of the whole table.
    total_ = 1;
    // At rest, EstadoInicial reads the order again and sets the buttons. While something is being
    // entered, only the boxes are filled, so the state and the buttons stay as they are.
    if (OsNova == 0 && OsEmAlteracao == 0) {
        atual_ = ordem->codOsAut;
        EstadoInicial();
    } else {
        MostraOs(*ordem);
    }
    return true;
}

void OrdemServicoEntrada::RecarregaDados()
{
    // A refresh asked from outside must not wipe what is being typed.
    if (OsNova == 0 && OsEmAlteracao == 0)
        EstadoInicial();
}

void OrdemServicoEntrada::RetornoDeGarantia(qint64 codOs, qint64 codOsAut)
{
    // The order of the steps matters: show the old order, put its number in the factory box (1234
    // becomes factory number 1234), set the flag, then start. With the flag set later,
    // IncluirCancelar would ask about keeping the customer.
    MostraOrdem(codOs, codOsAut);
    PoeTexto(Caixas::NumeroFabrica, QString::number(codOs));
    Check1->setChecked(true);
    Text1[Caixas::NumeroFabrica]->setEnabled(true);
    RetornoGarantia = 1;
    IncluirCancelar();
}

// --- device and defects ----------------------------------------------------

void OrdemServicoEntrada::CarregaTiposMarcas()
{
    if (!conexao_.Conectado())
        return;
    try {
        for (const TipoAparelho& t : Tipos(conexao_.banco()))
            Combo1[Combos::Tipo]->addItem(t.tipo, t.codigo);
        Combo1[Combos::Marca]->addItems(Marcas(conexao_.banco()));
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, QStringLiteral("TIPO"));
    }
    // Qt selects the first entry when items are added to an empty combo box; clearing the text
    // lets the prompt show and keeps that entry out of the order.
    Combo1[Combos::Tipo]->setEditText(QString());
    Combo1[Combos::Marca]->setEditText(QString());
}

void OrdemServicoEntrada::CarregaDefeitos()
{
    if (!conexao_.Conectado())
        return;
    // Clearing the combo box would lose what the user typed, so the text is kept and put back
    // after loading.
    const QString texto = Combo2->currentText();
    LCad->clear();
    Combo2->clear();
    try {
        for (const DefeitoCatalogo& d : Defeitos(conexao_.banco())) {
            LCad->addTopLevelItem(new QTreeWidgetItem({QString::number(d.codigo), d.defeito}));
            // The code travels as the item's data, where Text9_Enter looks for it.
            Combo2->addItem(d.defeito, d.codigo);
        }
    } catch (const ErroBanco&) {
    }
    Combo2->setEditText(texto);
}

void OrdemServicoEntrada::Combo1_Click(int Index)
{
    if (Index != Combos::Tipo)
        return;
    const int i = Combo1[Combos::Tipo]->currentIndex();
    if (i < 0)
        return;
    codTipo_ = Combo1[Combos::Tipo]->itemData(i).toLongLong();
    try {
        // Only a picked type brings its commission; a type without one leaves the hidden box and
        // the flag as they were.
        if (const auto v = ValorDoTipo(conexao_.banco(), codTipo_)) {
            PoeTexto(Caixas::ValorTipoCx, v->valor);
            porcentagem_ = v->porcentagem;
        }
    } catch (const ErroBanco&) {
    }
    HabilitaAlteracao();
}

void OrdemServicoEntrada::Combo1_LostFocus(int Index)
{
    // Leaving the box offers its name to the catalogue, so a typed type or brand can be picked
    // next time.
    try {
        if (Index == Combos::Tipo)
            AdicionaTipo(conexao_.banco(), Combo1[Combos::Tipo]->currentText());
        else
            AdicionaMarca(conexao_.banco(), Combo1[Combos::Marca]->currentText());
    } catch (const ErroBanco&) {
        // The catalogue stays as it was; the order keeps the typed name.
    }
}

void OrdemServicoEntrada::AdicionaDefeitoLista(const QString& codigo, const QString& texto, bool avisa)
{
    // The code alone decides: a defect already listed is not added twice, even under another text.
    bool achou = false;
    for (int i = 0; i < LDef->topLevelItemCount() && !achou; ++i)
        achou = LDef->topLevelItem(i)->text(0) == codigo;
    if (!achou)
        LDef->addTopLevelItem(new QTreeWidgetItem({codigo, texto}));
    AtualizaSintoma();
    if (avisa) {
        HabilitaAlteracao();
        Gravado::Exibe(sessao_, QStringLiteral("Adicionado lista"));
    }
}

void OrdemServicoEntrada::Combo2_LostFocus()
{
    if (Combo2->currentText().isEmpty())
        return;
    std::optional<DefeitoConfirmado> d;
    try {
        d = ConfirmaDefeito(conexao_.banco(), Combo2->currentText());
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico);
        return;
    }
    if (!d)
        return;
    // The text comes from the confirmed defect, not from the box.
    AdicionaDefeitoLista(QString::number(d->codigo), d->defeito, !d->novo);
    // Brings a newly registered defect into both lists. The box keeps its text, so leaving it
    // again repeats the confirmation, and the code test in AdicionaDefeitoLista prevents a second
    // line.
    CarregaDefeitos();
}

void OrdemServicoEntrada::Text9_Enter()
{
    bool ok = false;
    // Typing 7 and Enter puts the text of defect 7 into Combo2. Nothing is added yet: that happens
    // when Combo2 loses the focus. An unknown code just moves on.
    const qint64 codigo = Text9->text().trimmed().toLongLong(&ok);
    if (ok) {
        for (int i = 0; i < Combo2->count(); ++i) {
            if (Combo2->itemData(i).toLongLong() == codigo) {
                Combo2->setEditText(Combo2->itemText(i));
                break;
            }
        }
    }
    Combo2->setFocus();
}

void OrdemServicoEntrada::LCad_DblClick()
{
    QTreeWidgetItem* item = LCad->currentItem();
    if (!item)
        return;
    AdicionaDefeitoLista(item->text(0), item->text(1), true);
}

void OrdemServicoEntrada::LDef_DblClick()
{
    if (LDef->topLevelItemCount() == 0) {
        Mensagem(QStringLiteral("Não tem item"), Icone::Informacao, platform::Botoes::Ok, QStringLiteral("Proibido"));
        return;
    }
    QTreeWidgetItem* item = LDef->currentItem();
    if (!item)
        return;
    // Deleting a QTreeWidgetItem also takes it out of its tree, so AtualizaSintoma already sees
    // the shorter list.
    delete item;
    AtualizaSintoma();
    Excluido::Exibe(sessao_, QStringLiteral("Removido"));
    HabilitaAlteracao();
}

// --- keys and closing -------------------------------------------------------

bool OrdemServicoEntrada::eventFilter(QObject* objeto, QEvent* evento)
{
    // The limit the last check set fits what it checked: typing again, a CPF
    // or a formatted CNPJ fits.
    if (evento->type() == QEvent::FocusIn && objeto == Text1[Caixas::CpfCnpj])
        LiberaLimiteCpfCnpj();
    if (evento->type() == QEvent::FocusOut) {
        // A closing window (its connection closed) looks nothing up.
        if (fechando_)
            return JanelaBase::eventFilter(objeto, evento);
        // Switching windows or opening a drop-down list also takes the focus away, but the user
        // has not left the box; without this test lookups and messages would appear in the middle
        // of a choice.
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
            return JanelaBase::eventFilter(objeto, evento);
        // An object outside Text1 gives -1, matches neither box and falls through to the combo
        // boxes. Those are tested with their inner line edit, as either may be the one that
        // reports the event.
        const int i = int(Text1.indexOf(static_cast<QWidget*>(objeto)));
        if (i == Caixas::NumeroOs || i == Caixas::CpfCnpj)
            Text1_LostFocus(i);
        else if (objeto == Combo1[Combos::Tipo] || objeto == Combo1[Combos::Tipo]->lineEdit())
            Combo1_LostFocus(Combos::Tipo);
        else if (objeto == Combo1[Combos::Marca] || objeto == Combo1[Combos::Marca]->lineEdit())
            Combo1_LostFocus(Combos::Marca);
        else if (objeto == Combo2 || objeto == Combo2->lineEdit())
            Combo2_LostFocus();
        return JanelaBase::eventFilter(objeto, evento);
    }
    if (evento->type() == QEvent::MouseButtonDblClick && (objeto == Text5[Datas::DataEntrada] || objeto == Text5[Datas::DataSaida])) {
        // Returning false lets the box handle the double click as well.
        static_cast<QWidget*>(objeto)->setEnabled(true);
        HabilitaAlteracao();
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return JanelaBase::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const QString texto = tecla->text();
    if (objeto == Text9) {
        // Enter is consumed here, so it looks the code up instead of moving to the next control.
        if (EhEnter(tecla)) {
            Text9_Enter();
            return true;
        }
        return false;
    }
    if ((objeto == Combo1[Combos::Tipo] || objeto == Combo1[Combos::Tipo]->lineEdit()) && sessao_.empresa.PorcentSN && !EhEnter(tecla)) {
        // The type can only be picked from the list.
        if (tecla->key() == Qt::Key_Backspace)
            return false;
        // Keys that carry text are swallowed; arrows and other keys without text still reach the
        // list.
        return !texto.isEmpty();
    }
    if (objeto == Text1[Caixas::NumeroOs] && !EhEnter(tecla)) {
        // A key without text, such as an arrow, gives a null character here and is let through by
        // the test below.
        const QChar c = texto.isEmpty() ? QChar() : texto.at(0);
        // Digits, the comma and Backspace; moving keys pass; every other
        // character is swallowed.
        const bool numero = tecla->key() == Qt::Key_Backspace || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                            || c == QLatin1Char(',');
        if (!numero && !texto.isEmpty())
            return true;
    }
    // Enter as Tab, capitals, and the edit state on a change: the window base.
    return JanelaBase::eventFilter(objeto, evento);
}

bool OrdemServicoEntrada::PodeEditar(QWidget*)
{
    HabilitaAlteracao();
    return true;
}

void OrdemServicoEntrada::closeEvent(QCloseEvent* evento)
{
    // Not saved (or the resumed ExcluirSalvar saves): the window stays with the edits.
    const bool fecha = PerguntaAoFechar(OsEmAlteracao == 1, [this] {
        // Closing goes on only if identification does not interrupt and the save succeeds; any
        // refusal in GravaOs keeps the window open.
        return !PedeIdentificacao(sessao_, QStringLiteral("OrdemEntrada")) && GravaOs();
    });
    if (!fecha) {
        evento->ignore();
        return;
    }
    // Set before disconnecting: the closing window still sends focus events, and the event filter
    // must not query a closed connection.
    fechando_ = true;
    conexao_.Disconecta();
    evento->accept();
    EncerraLiberacao(sessao_, this);
}

} // namespace orders
