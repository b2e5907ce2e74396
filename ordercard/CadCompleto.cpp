/*
 * Builds the service order card and moves one order at a time between the database and its
 * widgets. The constructor first creates the numbered boxes and buttons, then lays them out in the
 * tabs, and only then reads data. An order travels from corrente_ through MostraOs into the
 * widgets and becomes mostrada_ once it has been read without error. A user's change goes through
 * HabilitaAlteracao, which may refuse it and otherwise turns the card to editing. The flag
 * mostrando_ marks changes made by the code itself, so the handlers don't take them for typing.
 */
#include "ordercard/CadCompleto.h"

#include "janelas/CaixaData.h"
#include "janelas/MatrizBotoes.h"
#include "janelas/ModeloPaginado.h"
#include "orders/CatalogosEntrada.h"
#include "ordercard/EntradaCartao.h"
#include "orders/TotaisOs.h"
#include "platform/Camera.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Jpeg.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "platform/Cores.h"
#include "janelas/Mensagens.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "shell/JanelaMdi.h"
#include "nucleo/Sessao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include "nucleo/Confere.h"
#include "ordercard/EspacoNomes.h"

namespace ordercard {


namespace {

// The source literals hold accented Portuguese in UTF-8, so they must be decoded as such to show
// correctly.
QString S(const char* t) { return QString::fromUtf8(t); }

// The several-line boxes of the card.
bool VariasLinhas(int i)
{
    using C = CadCompleto::Caixas;
    // This choice decides the widget class in MontaCaixas. SituacaoOs must stay out of the list,
    // because MontaCaixas casts that box to QLineEdit without a check.
    return i == C::Sintoma || i == C::Observacao || i == C::ServicoExecutado || i == C::ServicoReal
           || i == C::DefeitoConstatado || i == C::ServicoExecutadoImagem;
}

// The form colour of Norvat.ini as the painting takes it (null: none).
QVariant CorFundo(const std::optional<qint64>& cor)
{
    return cor ? QVariant(*cor) : QVariant();
}

// Paints a widget's background from a colour value. Both palette roles are set, since labels and
// frames draw with Window and text boxes with Base, and auto-fill is needed for widgets that
// otherwise let their parent show through.
void PintaFundo(QWidget* w, const QVariant& cor)
{
    const QColor c = CorWindows(cor, QColor());
    // A value that gives no colour leaves the widget as it was. It doesn't restore an earlier or
    // default colour, so a caller who wants one must paint it.
    if (!c.isValid())
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

CadCompleto::CadCompleto(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(S("CadCompleto"));
    setWindowTitle(TextosCartao::Titulo);
    MontaJanela();
    // Form_Load writes into boxes, combos and lists, so it can run only after MontaJanela has
    // created them.
    Form_Load();
}

CadCompleto::~CadCompleto() { DesligaCamera(); }

// Reads a box by number whichever of the two widget classes it is. A number outside the list gives
// a null pointer from value(), both casts then fail, and the result is an empty string.
QString CadCompleto::Texto(int i) const
{
    if (auto* l = qobject_cast<QLineEdit*>(Txt.value(i)))
        return l->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(Txt.value(i)))
        return TextoCaixa(p);
    return {};
}

// Writes a box by number as a change of the program's, not the user's. The flag goes back to its
// earlier value rather than to false, so that calls from inside MostraOs or LimpaCampos don't end
// the caller's own protected stretch.
void CadCompleto::PoeTexto(int i, const QString& texto)
{
    const bool antes = mostrando_;
    mostrando_ = true;
    if (auto* l = qobject_cast<QLineEdit*>(Txt.value(i)))
        l->setText(texto);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(Txt.value(i)))
        PoeTextoCaixa(p, texto);
    mostrando_ = antes;
}

// --- building -----------------------------------------------------------------

void CadCompleto::MontaJanela()
{
    // Labels that nobody creates stay null in this list, so every loop over Etiqueta has to test
    // its entries. The naming loop in MontaRodape counts to the same 47.
    Etiqueta.resize(47);
    // The boxes and buttons come before the layouts, because the functions below take them from
    // Txt, Ctxt and Botao by number.
    MontaCaixas();
    MontaBotoes();
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Txt[Caixas::SituacaoOs]);
    raiz->addWidget(MontaCliente());
    raiz->addLayout(MontaTipoMarca());
    TabDados = new QTabWidget(this);
    TabDados->setObjectName(S("TabDados"));
    TabDados->addTab(MontaAparelho(), S("Dados aparelho"));
    TabDados->addTab(MontaBancada(), S("Peças aplic../Mão obra"));
    TabDados->addTab(MontaImagem(), S("Imagem aparelho"));
    TabDados->addTab(MontaHistorico(), S("Histórico \"O.S\" cliente"));
    raiz->addWidget(TabDados, 1);
    raiz->addWidget(MontaRodape());
    raiz->addLayout(MontaBotoesRodape());
    MontaTemporizadores();
}

// The text boxes, the combos and the hidden boxes the commands use.
void CadCompleto::MontaCaixas()
{
    // The position in Txt is the box's number, used across the card both as named constants and as
    // plain ranges. Boxes must therefore be appended in this order with none skipped.
    for (int i = 0; i < 40; ++i) {
        QWidget* caixa = VariasLinhas(i) ? static_cast<QWidget*>(new QPlainTextEdit(this))
                                         : static_cast<QWidget*>(new QLineEdit(this));
        caixa->setObjectName(QStringLiteral("Txt(%1)").arg(i));
        // The status box only shows text, so it gets neither the keyboard treatment nor the event
        // filter, and eventFilter has no typing rule to apply to it.
        if (i != Caixas::SituacaoOs) {
            TrataTeclado(caixa, true, 0, !VariasLinhas(i));
            caixa->installEventFilter(this);
        }
        Txt << caixa;
    }
    Txt[Caixas::SituacaoOs]->setEnabled(true);
    static_cast<QLineEdit*>(Txt[Caixas::SituacaoOs])->setReadOnly(true);
    // The boxes that show a CPF/CNPJ and phones hold their longest picture.
    Janelas::DefineTextoMaisLongo(Txt[Caixas::CpfCnpj], TextoMaisLongo(TipoValor::CpfCnpj));
    for (int i : {Caixas::Telefone, Caixas::Celular})
        Janelas::DefineTextoMaisLongo(Txt[i], TextoMaisLongo(TipoValor::Telefone));
    for (int i = 0; i < 4; ++i) {
        Ctxt[i] = new QComboBox(this);
        Ctxt[i]->setObjectName(QStringLiteral("Ctxt(%1)").arg(i));
        // The technician must be picked from the list, while the other three combos also accept
        // typed text.
        Ctxt[i]->setEditable(i != Combos::Tecnico);
        // The activated signal comes only from a user's choice. Setting the index from code, as
        // MostraOs does, doesn't reach Ctxt_Click.
        connect(Ctxt[i], qOverload<int>(&QComboBox::activated), this, [this, i] { Ctxt_Click(i); });
        // In an editable combo the keys and focus go to its inner line edit, so the filter sits on
        // both objects and eventFilter compares against both.
        Ctxt[i]->installEventFilter(this);
        if (Ctxt[i]->lineEdit())
            Ctxt[i]->lineEdit()->installEventFilter(this);
    }
    // These line edits are never laid out. They serve as storage for values the commands pass
    // around, such as the photo paths in TxtImagem or the cost and discount totals in Text9 and
    // Text11.
    auto oculta = [this](const QString& nome) {
        auto* l = new QLineEdit(this);
        l->setObjectName(nome);
        l->hide();
        return l;
    };
    Text1 = oculta(S("Text1(0)"));
    for (int i = 0; i < 2; ++i)
        TxtTipo[i] = oculta(QStringLiteral("TxtTipo(%1)").arg(i));
    for (int i = 0; i < 3; ++i)
        TxtImagem[i] = oculta(QStringLiteral("TxtImagem(%1)").arg(i));
    TxtStatus = oculta(S("TxtStatus"));
    Text9 = oculta(S("Text9"));
    Text11 = oculta(S("Text11"));
    Option1 = new QCheckBox(this);
    Option1->setObjectName(S("Option1"));
    Option1->hide();
}

void CadCompleto::MontaBotoes()
{
    // A caption's place in this list is its button's number. Other code relies on those numbers as
    // ranges: 2 to 10 act on an order, 6 to 10 form the first footer row and 7 to 9 are the
    // answers to a quote. Insert a caption in the middle and those ranges shift.
    const QStringList legendas = {
        S("&Incluir"), S("&Salvar"), S("&Retirar"), S("I&mprimir"), S("&Excluir"), S("Sai&r"),
        S("Garan&tia conserto"), S("Orça/Autori&zado"), S("Orça/&Não autorizado"), S("A&guarda autorização"),
        S("En&tregar aparelho"), S("..."), S("..."), S("Sin&toma"), S("Esconde lista"), S("&Remove item"),
        S("A&diciona item"), S("x"), S("Est&oque"), S("&Manual"), S("Re&move item"), S("&Altera item"), S("x"),
        S("Adiciona ser&viço executado"), S("x"), S("Inicia Web Cam"), S("Video continuo"), S("Abrir do arquivo"),
        S("Capturar imagem"), S("Im&primir"), S("+")};
    Botao = CriaMatrizBotoes(this, legendas);
    // Sin&toma and "Esconde lista" only show and hide the defect list.
    const std::pair<int, void (CadCompleto::*)()> acoes[] = {
        {Botoes::IncluirOrdem, &CadCompleto::IncluirOrdem},
        {Botoes::SalvarOrdem, &CadCompleto::SalvarOrdem},
        {Botoes::RetirarAparelho, &CadCompleto::RetirarAparelho},
        {Botoes::Imprimir, &CadCompleto::Imprimir},
        {Botoes::Excluir, &CadCompleto::Excluir},
        {Botoes::Sair, &CadCompleto::Sair},
        {Botoes::GarantiaConserto, &CadCompleto::GarantiaConserto},
        {Botoes::Autorizado, &CadCompleto::Autorizado},
        {Botoes::NaoAutorizado, &CadCompleto::NaoAutorizado},
        {Botoes::AguardaAutorizacao, &CadCompleto::AguardaAutorizacao},
        {Botoes::EntregarAparelho, &CadCompleto::EntregarAparelho},
        {Botoes::LocalizarCliente, &CadCompleto::LocalizarCliente},
        {Botoes::LocalizarOrdem, &CadCompleto::LocalizarOrdem},
        {Botoes::RemoverPeca, &CadCompleto::RemoverPeca},
        {Botoes::AdicionarPeca, &CadCompleto::AdicionarPeca},
        {Botoes::FecharPeca, &CadCompleto::FecharPeca},
        {Botoes::Estoque, &CadCompleto::Estoque},
        {Botoes::Manual, &CadCompleto::Manual},
        {Botoes::RemoverServico, &CadCompleto::RemoverServico},
        {Botoes::AlterarServico, &CadCompleto::AlterarServico},
        {Botoes::FecharServico, &CadCompleto::FecharServico},
        {Botoes::AdicionarServico, &CadCompleto::AdicionarServico},
        {Botoes::FecharServicos, &CadCompleto::FecharServicos},
        {Botoes::IniciaWebCam, &CadCompleto::IniciaWebCam},
        {Botoes::VideoContinuo, &CadCompleto::VideoContinuo},
        {Botoes::AbrirArquivo, &CadCompleto::AbrirArquivo},
        {Botoes::CapturarImagem, &CadCompleto::CapturarImagem},
        {Botoes::ImprimirOrcamento, &CadCompleto::ImprimirOrcamento},
        {Botoes::AmpliarFoto, &CadCompleto::AmpliarFoto},
    };
    LigaBotoes(this, Botao, acoes);
    const QList<QPair<int, const char*>> dicas = {
        {Botoes::GarantiaConserto, "Clique se for garantia da loja(retorno de conserto)."},
        {Botoes::Autorizado, "Clique se o cliente autorizou o conserto."},
        {Botoes::NaoAutorizado, "Clique se o cliente não autorizou o conserto."},
        {Botoes::AguardaAutorizacao, "Clique se ocliente está indeciso."},
        {Botoes::LocalizarCliente, "Localiza cliente."},
        {Botoes::LocalizarOrdem, "Localiza ordem de serviço."},
        {Botoes::MostraDefeitos, "Clique para mostrar a lista defeito."},
        {Botoes::EscondeDefeitos, "Esconde lista de defeito."},
        {Botoes::RemoverPeca, "Exclui item da lista."},
        {Botoes::AdicionarPeca, "Adiciona um novo item ou apenas altera."},
        {Botoes::RemoverServico, "Exclui item da lista."},
        {Botoes::AlterarServico, "Exclui item da lista."}};
    for (const auto& [i, d] : dicas)
        Botao[i]->setToolTip(S(d));
}

// The device's type, brand and model, above the tabs.
QLayout* CadCompleto::MontaTipoMarca()
{
    auto* aparelho = new QHBoxLayout;
    for (auto [rotulo, indice] : {std::pair{"Tipo:", Combos::Tipo}, std::pair{"Marca:", Combos::Marca}}) {
        aparelho->addWidget(new QLabel(S(rotulo), this));
        aparelho->addWidget(Ctxt[indice], 1);
    }
    aparelho->addWidget(new QLabel(S("Modelo:"), this));
    aparelho->addWidget(Txt[Caixas::Modelo], 1);
    return aparelho;
}

// The customer's earlier orders.
QWidget* CadCompleto::MontaHistorico()
{
    Frame[Quadros::Historico] = new QGroupBox(this);
    Frame[Quadros::Historico]->setObjectName(S("Frame(10)"));
    auto* historico = new QVBoxLayout(Frame[Quadros::Historico]);
    GHistorico = new QTableView(Frame[Quadros::Historico]);
    GHistorico->setObjectName(S("GHistorico"));
    ModeloHistorico = new ModeloPaginado(GHistorico);
    // The headings are set before the grid is prepared and any customer is known, so an empty
    // history still shows its columns.
    ModeloHistorico->Limpa(CartaoDados::CabecalhosHistorico());
    PreparaGradeLeitura(GHistorico, ModeloHistorico);
    // The filter lets Enter open the selected order, as a double click does.
    GHistorico->installEventFilter(this);
    // Widths are in twips, 15 to a pixel at 96 dpi. The seventh column, 10 twips wide, practically
    // vanishes, but it carries the second key that GHistorico_Abre reads from column 6, so it must
    // stay in the model.
    const int larguras[7] = {1100, 3000, 2900, 1700, 1100, 1200, 10};
    for (int c = 0; c < 7; ++c)
        GHistorico->setColumnWidth(c, Twips(larguras[c]));
    connect(GHistorico, &QTableView::doubleClicked, this, [this] { GHistorico_Abre(); });
    historico->addWidget(GHistorico);
    return Frame[Quadros::Historico];
}

void CadCompleto::MontaTemporizadores()
{
    TAvisaOrcamento = new QTimer(this);
    TAvisaOrcamento->setObjectName(S("TAvisaOrcamento"));
    // Once a second the warning swaps its two colours. The timer is only created here; MostraOs
    // starts it for an order that calls for the warning.
    TAvisaOrcamento->setInterval(1000);
    connect(TAvisaOrcamento, &QTimer::timeout, this, &CadCompleto::TAvisaOrcamento_Timer);
    TVideo = new QTimer(this);
    TVideo->setObjectName(S("TVideo"));
    // A tick every 100 ms asks the camera for at most ten frames a second.
    TVideo->setInterval(100);
    connect(TVideo, &QTimer::timeout, this, &CadCompleto::TVideo_Timer);
}

QWidget* CadCompleto::MontaCliente()
{
    Frame[Quadros::DadosCliente] = new QGroupBox(S("Dados do cliente"), this);
    Frame[Quadros::DadosCliente]->setObjectName(S("Frame(2)"));
    auto* g = new QGridLayout(Frame[Quadros::DadosCliente]);
    auto rotulo = [this](const char* t) { return new QLabel(S(t), this); };
    Txt[Caixas::NomeCliente]->setToolTip(S("Digite o nome do cliente ou clique no icone de busca"));
    Txt[Caixas::NumeroOs]->setToolTip(S("Número da ordem de serviço"));
    OptGarantia = new QCheckBox(S("O.S/Fábrica"), this);
    OptGarantia->setObjectName(S("OptGarantia"));
    OptGarantia->setToolTip(S("Marque está caixa para digitar o numero da ordem de serviço da fábrica"));
    // The clicked signal arrives after the box has already changed, so a refusal has to put back
    // the opposite of marcado. Code that calls setChecked doesn't trigger it.
    connect(OptGarantia, &QCheckBox::clicked, this, [this](bool marcado) {
        if (!HabilitaAlteracao()) {
            mostrando_ = true;
            OptGarantia->setChecked(!marcado);
            mostrando_ = false;
            return;
        }
        // The factory's order number can be typed only while this box is ticked. MostraOs applies
        // the same rule when it shows an order.
        Txt[Caixas::OsFabrica]->setEnabled(marcado);
    });
    g->addWidget(rotulo("CPF/CNPJ:"), 0, 0);
    g->addWidget(Txt[Caixas::CpfCnpj], 0, 1);
    g->addWidget(rotulo("Nome:"), 0, 2);
    g->addWidget(Txt[Caixas::NomeCliente], 0, 3, 1, 3);
    g->addWidget(Botao[Botoes::LocalizarCliente], 0, 6);
    g->addWidget(rotulo("Cód:"), 0, 7);
    g->addWidget(Txt[Caixas::CodigoCliente], 0, 8);
    g->addWidget(rotulo("Ord/Serviço:"), 1, 0);
    g->addWidget(Txt[Caixas::NumeroOs], 1, 1);
    g->addWidget(Botao[Botoes::LocalizarOrdem], 1, 2);
    g->addWidget(OptGarantia, 1, 3);
    g->addWidget(Txt[Caixas::OsFabrica], 1, 4);
    g->addWidget(rotulo("Data entrada"), 1, 5);
    g->addWidget(Txt[Caixas::DataEntrada], 1, 6);
    g->addWidget(rotulo("Data saída"), 1, 7);
    g->addWidget(Txt[Caixas::DataSaida], 1, 8);
    g->addWidget(rotulo("Endereço:"), 2, 0);
    g->addWidget(Txt[Caixas::Endereco], 2, 1, 1, 3);
    g->addWidget(rotulo("Nº casa:"), 2, 4);
    g->addWidget(Txt[Caixas::NumeroCasa], 2, 5);
    g->addWidget(rotulo("Telefone:"), 2, 6);
    g->addWidget(Txt[Caixas::Telefone], 2, 7, 1, 2);
    g->addWidget(rotulo("Bairro:"), 3, 0);
    g->addWidget(Txt[Caixas::Bairro], 3, 1);
    g->addWidget(rotulo("Cidade:"), 3, 2);
    g->addWidget(Txt[Caixas::Cidade], 3, 3, 1, 3);
    g->addWidget(rotulo("Celular:"), 3, 6);
    g->addWidget(Txt[Caixas::Celular], 3, 7, 1, 2);
    return Frame[Quadros::DadosCliente];
}

QWidget* CadCompleto::MontaAparelho()
{
    Frame[Quadros::DadosAparelho] = new QGroupBox(this);
    Frame[Quadros::DadosAparelho]->setObjectName(S("Frame(0)"));
    auto* g = new QGridLayout(Frame[Quadros::DadosAparelho]);
    const QList<QPair<const char*, int>> campos = {
        {"Cor produto:", Caixas::CorProduto},         {"Número de série:", Caixas::NumeroSerie},
        {"Nº Certif/Garantia:", Caixas::Certificado}, {"Nº Nota fiscal:", Caixas::NotaFiscal},
        {"Data nota fiscal:", Caixas::DataNota},      {"Revendedor:", Caixas::Revendedor},
        {"Estado do aparelho:", Caixas::EstadoAparelho}, {"Acessórios:", Caixas::Acessorios}};
    // Two fields share a row, each a label with its box to the right. The sixth field, counted as
    // 5, lands in row 5 / 2 = 2 with its label in column 2 and its box in column 3. Eight fields
    // fill rows 0 to 3, which is why the symptom starts at row 4.
    int linha = 0;
    for (const auto& [rotulo, i] : campos) {
        g->addWidget(new QLabel(S(rotulo), Frame[Quadros::DadosAparelho]), linha / 2, (linha % 2) * 2);
        g->addWidget(Txt[i], linha / 2, (linha % 2) * 2 + 1);
        ++linha;
    }
    Etiqueta[Rotulos::CodigoDefeitoRotulo] = new QLabel(S("Código defeito:"), Frame[Quadros::DadosAparelho]);
    Etiqueta[Rotulos::DigiteDefeito] = new QLabel(S("Digite o defeito ou selecione:"), Frame[Quadros::DadosAparelho]);
    g->addWidget(new QLabel(S("Sintoma:"), Frame[Quadros::DadosAparelho]), 4, 0);
    g->addWidget(Txt[Caixas::Sintoma], 4, 1, 1, 3);
    g->addWidget(Etiqueta[Rotulos::CodigoDefeitoRotulo], 5, 0);
    g->addWidget(Txt[Caixas::CodigoDefeito], 5, 1);
    g->addWidget(Etiqueta[Rotulos::DigiteDefeito], 5, 2);
    g->addWidget(Ctxt[Combos::Defeito], 5, 3);
    g->addWidget(Botao[Botoes::MostraDefeitos], 6, 0);
    LDef = NovaListaLinhas(Frame[Quadros::DadosAparelho], "LDef", {S("Cód"), S("Defeito")});
    connect(LDef, &QTreeWidget::itemClicked, this, [this] { LDef_Click(); });
    // An empty list has no item to emit itemClicked, so the filter watches the viewport's mouse
    // release and calls LDef_Click, which then tells the user there is nothing to remove.
    LDef->viewport()->installEventFilter(this);
    g->addWidget(LDef, 6, 1, 1, 3);
    Frame[Quadros::DefeitoCadastrado] = new QGroupBox(S("Defeito cadastrado"), Frame[Quadros::DadosAparelho]);
    Frame[Quadros::DefeitoCadastrado]->setObjectName(S("Frame(5)"));
    auto* f5 = new QVBoxLayout(Frame[Quadros::DefeitoCadastrado]);
    LCad = NovaListaLinhas(Frame[Quadros::DefeitoCadastrado], "LCad", {S("Cód"), S("Defeito")});
    LCad->setToolTip(S("Clique duas vezes para adicionar a lista de sintoma."));
    f5->addWidget(LCad);
    connect(LCad, &QTreeWidget::itemDoubleClicked, this, [this] { LCad_DblClick(); });
    f5->addWidget(Botao[Botoes::EscondeDefeitos]);
    Frame[Quadros::DefeitoCadastrado]->hide();
    g->addWidget(Frame[Quadros::DefeitoCadastrado], 7, 0, 1, 4);
    // The defect catalogue's widgets start hidden and the free symptom box is visible. Form_Load
    // swaps them when the company has AtivaDef on.
    for (QWidget* w : {static_cast<QWidget*>(Txt[Caixas::CodigoDefeito]), static_cast<QWidget*>(Ctxt[Combos::Defeito]),
                       static_cast<QWidget*>(Botao[Botoes::MostraDefeitos]), static_cast<QWidget*>(LDef),
                       static_cast<QWidget*>(Etiqueta[Rotulos::CodigoDefeitoRotulo]),
                       static_cast<QWidget*>(Etiqueta[Rotulos::DigiteDefeito])})
        w->hide();
    return Frame[Quadros::DadosAparelho];
}

QWidget* CadCompleto::MontaBancada()
{
    Frame[Quadros::Bancada] = new QGroupBox(this);
    Frame[Quadros::Bancada]->setObjectName(S("Frame(8)"));
    auto* g = new QGridLayout(Frame[Quadros::Bancada]);
    Etiqueta[Rotulos::ServicoExecutadoRotulo] = new QLabel(S("Serviço executado:"), Frame[Quadros::Bancada]);
    g->addWidget(Etiqueta[Rotulos::ServicoExecutadoRotulo], 0, 0);
    g->addWidget(Txt[Caixas::ServicoExecutado], 0, 1, 1, 3);
    Etiqueta[Rotulos::CodigoServico] = new QLabel(S("Cód->:"), Frame[Quadros::Bancada]);
    Text8 = new QLineEdit(Frame[Quadros::Bancada]);
    Text8->setObjectName(S("Text8"));
    LExec = NovaListaLinhas(Frame[Quadros::Bancada], "LExec",
                      {S("Cód"), S("Serviço"), S("V/Obra"), S("V/Desc"), S("Val/Total"), S("ValorMinimo")});
    // The minimum price is still filled in by PoeListas, so the column has to exist even though
    // the user doesn't see it.
    LExec->setColumnHidden(5, true);
    // The services' catalogue opens beside the services done and their
    // code, not below them: the card keeps its parts' buttons and totals in
    // sight.
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(Botao[Botoes::AdicionarServico]);
    codigo->addWidget(Etiqueta[Rotulos::CodigoServico]);
    codigo->addWidget(Text8, 1);
    auto* feitos = new QVBoxLayout;
    feitos->addLayout(codigo);
    feitos->addWidget(LExec);
    // This row is completed further down, when the services' catalogue frame is added to its right
    // side. The stretches 3 and 2 share the width between them.
    auto* execucao = new QHBoxLayout;
    execucao->addLayout(feitos, 3);
    g->addLayout(execucao, 1, 0, 2, 4);
    // As with the defects, the list of services done starts hidden and the free text box is shown.
    // Form_Load reverses that when AtivaSer is on.
    for (QWidget* w : {static_cast<QWidget*>(Etiqueta[Rotulos::CodigoServico]), static_cast<QWidget*>(Text8),
                       static_cast<QWidget*>(Botao[Botoes::AdicionarServico]), static_cast<QWidget*>(LExec)})
        w->hide();
    g->addWidget(new QLabel(S("Serviço real:"), Frame[Quadros::Bancada]), 3, 0);
    g->addWidget(Txt[Caixas::ServicoReal], 3, 1);
    g->addWidget(new QLabel(S("Nome do Técnico:"), Frame[Quadros::Bancada]), 4, 0);
    g->addWidget(Ctxt[Combos::Tecnico], 4, 1);

    Frame[Quadros::QuadroSituacao] = new QGroupBox(S("Situação do conserto."), Frame[Quadros::Bancada]);
    Frame[Quadros::QuadroSituacao]->setObjectName(S("Frame(1)"));
    auto* f1 = new QHBoxLayout(Frame[Quadros::QuadroSituacao]);
    auto* grupo = new QButtonGroup(this);
    grupo->setExclusive(false); // none on is allowed; MarcaSituacao keeps one at most
    const char* situacoes[4][2] = {
        {"Consertado.", "Marque se o produto já estiver Ok."},
        {"Orçamento.", "Marque se for somente orçamento"},
        {"Aguarda peça.", "Marque se o produto estiver aguardando peça"},
        {"Devolver ao cliente.",
         "Marque se for devolver ao cliente sem conserto,especifique o motivo na Observação."}};
    for (int i = 0; i < 4; ++i) {
        OptStatus[i] = new QRadioButton(S(situacoes[i][0]), Frame[Quadros::QuadroSituacao]);
        OptStatus[i]->setObjectName(QStringLiteral("OptStatus(%1)").arg(i));
        OptStatus[i]->setToolTip(S(situacoes[i][1]));
        // Radio buttons with one parent exclude each other by default, and a click then can't
        // switch the chosen one off. Both this and the group's exclusivity must be off for
        // OptStatus_Click to see a button go out.
        OptStatus[i]->setAutoExclusive(false);
        grupo->addButton(OptStatus[i], i);
        connect(OptStatus[i], &QRadioButton::clicked, this, [this, i] { OptStatus_Click(i); });
        f1->addWidget(OptStatus[i]);
    }
    // Beside the technician, the check of the quote lock beside the parts'
    // buttons: the card keeps its buttons and lists in sight on a short
    // screen.
    g->addWidget(Frame[Quadros::QuadroSituacao], 3, 2, 2, 2);

    Frame[Quadros::ListaServicos] = new QGroupBox(S("Lista de serviço cadastrada."), Frame[Quadros::Bancada]);
    Frame[Quadros::ListaServicos]->setObjectName(S("Frame(3)"));
    auto* f3 = new QHBoxLayout(Frame[Quadros::ListaServicos]);
    f3->setContentsMargins(2, 2, 2, 2);
    LServ = NovaListaLinhas(Frame[Quadros::ListaServicos], "LServ",
                            {S("Cód"), S("Cód"), S("Serviço"), S("Valor"), S("Valorminimo")});
    // Column 0 holds the catalogue's own line number and column 4 the minimum price. Both are
    // hidden, but the order of the columns must match the rows built in CarregaServicos.
    LServ->setColumnHidden(0, true);
    LServ->setColumnHidden(4, true);
    f3->addWidget(LServ);
    connect(LServ, &QTreeWidget::itemDoubleClicked, this, [this] { LServ_DblClick(); });
    f3->addWidget(Botao[Botoes::FecharServicos], 0, Qt::AlignTop);
    Frame[Quadros::ListaServicos]->hide();
    execucao->addWidget(Frame[Quadros::ListaServicos], 2);

    Frame[Quadros::EdicaoServico] = new QGroupBox(Frame[Quadros::Bancada]);
    Frame[Quadros::EdicaoServico]->setObjectName(S("Frame(4)"));
    auto* f4 = new QHBoxLayout(Frame[Quadros::EdicaoServico]);
    // The three edit boxes keep the numbers 4 to 6, in the array as well as in their object names.
    for (int i = 4; i <= 6; ++i) {
        Text7[i] = new QLineEdit(Frame[Quadros::EdicaoServico]);
        Text7[i]->setObjectName(QStringLiteral("Text7(%1)").arg(i));
        f4->addWidget(Text7[i]);
    }
    for (int b : {Botoes::RemoverServico, Botoes::AlterarServico, Botoes::FecharServico})
        f4->addWidget(Botao[b]);
    Frame[Quadros::EdicaoServico]->hide();
    g->addWidget(Frame[Quadros::EdicaoServico], 7, 0, 1, 4);

    Frame[Quadros::PecasAplicadas] = new QGroupBox(S("Peças aplicadas:"), Frame[Quadros::Bancada]);
    Frame[Quadros::PecasAplicadas]->setObjectName(S("Frame(6)"));
    auto* f6 = new QGridLayout(Frame[Quadros::PecasAplicadas]);
    Frame[Quadros::EntradaPeca] = new QGroupBox(Frame[Quadros::PecasAplicadas]);
    Frame[Quadros::EntradaPeca]->setObjectName(S("Frame(7)"));
    // The part typed by hand opens beside the parts' list in three short
    // rows, not above it: the card keeps its buttons and totals in sight.
    auto* f7 = new QGridLayout(Frame[Quadros::EntradaPeca]);
    f7->setContentsMargins(2, 2, 2, 2);
    const char* entrada[4] = {"Descrição:", "QT:", "Desc $:", "Valor:"};
    // Each entry places a label, and its box goes one column to the right. Box 33, "Desc $:",
    // reads {1, 2, 1}: label in row 1, column 2, box in column 3, one column wide.
    const int lugar[4][3] = {{0, 0, 3}, {1, 0, 1}, {1, 2, 1}, {2, 0, 1}}; // row, column, columns of the box
    for (int i = 31; i <= 34; ++i) {
        const int* l = lugar[i - 31];
        f7->addWidget(new QLabel(S(entrada[i - 31]), Frame[Quadros::EntradaPeca]), l[0], l[1]);
        f7->addWidget(Txt[i], l[0], l[1] + 1, 1, l[2]);
    }
    auto* botoesPeca = new QHBoxLayout;
    for (int b : {Botoes::RemoverPeca, Botoes::AdicionarPeca, Botoes::FecharPeca})
        botoesPeca->addWidget(Botao[b]);
    f7->addLayout(botoesPeca, 2, 2, 1, 2);
    Frame[Quadros::EntradaPeca]->hide();
    ChekBloq = new QCheckBox(S("Orçamento bloqueado"), Frame[Quadros::PecasAplicadas]);
    ChekBloq->setObjectName(S("ChekBloq"));
    f6->addWidget(ChekBloq, 3, 3);
    LPeca = NovaListaLinhas(Frame[Quadros::PecasAplicadas], "LPeca",
                      {S("Código"), S("Descrição"), S("QT"), S("V/Custo"), S("V/Venda"), S("V/Desc"), S("V/Total"),
                       S("V/Minimo"), S("Aliquota"), S("TipoAliquota"), S("Fornecedor"), S("Departamento"),
                       S("Armazenado"), S("Grupo"), S("Unidade"), S("Controleetoque"), S("CodAutomatico"),
                       S("baixaEstoque"), S("SubGrupo")});
    // Of the 19 columns six remain visible: code, description, quantity, sale price, discount and
    // total. The hidden ones still hold cells, since PoeListas writes the whole row that Celulas
    // returns, so headings and cells must keep the same order.
    for (int c : {3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18})
        LPeca->setColumnHidden(c, true);
    connect(LPeca, &QTreeWidget::itemDoubleClicked, this, [this] { LPeca_DblClick(); });
    auto* pecas = new QHBoxLayout;
    pecas->addWidget(LPeca, 3);
    pecas->addWidget(Frame[Quadros::EntradaPeca], 2);
    f6->addLayout(pecas, 2, 0, 1, 8);
    f6->addWidget(Botao[Botoes::Estoque], 3, 0);
    f6->addWidget(Botao[Botoes::Manual], 3, 1);
    f6->addWidget(Botao[Botoes::ImprimirOrcamento], 3, 2);
    // The totals on the row of the parts' buttons: the card keeps its
    // buttons and totals in sight on a short screen.
    f6->addWidget(new QLabel(S("Mão Obra"), Frame[Quadros::PecasAplicadas]), 3, 4);
    f6->addWidget(Txt[Caixas::MaoObra], 3, 5);
    f6->addWidget(new QLabel(S("Peça:"), Frame[Quadros::PecasAplicadas]), 3, 6);
    f6->addWidget(Txt[Caixas::TotalPecas], 3, 7);
    g->addWidget(Frame[Quadros::PecasAplicadas], 8, 0, 1, 4);
    return Frame[Quadros::Bancada];
}

QWidget* CadCompleto::MontaImagem()
{
    Frame[Quadros::AbaImagem] = new QGroupBox(this);
    Frame[Quadros::AbaImagem]->setObjectName(S("Frame(9)"));
    auto* g = new QGridLayout(Frame[Quadros::AbaImagem]);
    g->addWidget(new QLabel(S("Serviço executado:"), Frame[Quadros::AbaImagem]), 0, 0);
    g->addWidget(Txt[Caixas::ServicoExecutadoImagem], 0, 1);
    g->addWidget(new QLabel(S("Local armazenado:"), Frame[Quadros::AbaImagem]), 1, 0);
    g->addWidget(Txt[Caixas::LocalArmazenado], 1, 1);
    Frame[Quadros::Contato] = new QGroupBox(Frame[Quadros::AbaImagem]);
    Frame[Quadros::Contato]->setObjectName(S("Frame(12)"));
    auto* f12 = new QGridLayout(Frame[Quadros::Contato]);
    f12->addWidget(new QLabel(S("Orçamento passado para:"), Frame[Quadros::Contato]), 0, 0);
    f12->addWidget(Txt[Caixas::OrcamentoPassadoPara], 0, 1);
    Etiqueta[Rotulos::DataContatoRotulo] = new QLabel(S("Data Contato:"), Frame[Quadros::Contato]);
    f12->addWidget(Etiqueta[Rotulos::DataContatoRotulo], 1, 0);
    f12->addWidget(Txt[Caixas::DataContato], 1, 1);
    Etiqueta[Rotulos::EntregarDia] = new QLabel(S("Entregar Dia:"), Frame[Quadros::Contato]);
    DTent = new QDateEdit(Frame[Quadros::Contato]);
    DTent->setObjectName(S("DTent"));
    DTent->setDisplayFormat(S("dd/MM/yyyy"));
    DTent->setCalendarPopup(true);
    TrataCaixaData(DTent);
    DTent->setToolTip(S("Data prometida para entregar o aparelho consertado."));
    // The date also changes when the code sets it, and those changes must not start an edit;
    // mostrando_ tells the two apart.
    connect(DTent, &QDateEdit::dateChanged, this, [this] {
        if (!mostrando_)
            HabilitaAlteracao();
    });
    DtHora = new QTimeEdit(Frame[Quadros::Contato]);
    DtHora->setObjectName(S("DtHora"));
    DtHora->setDisplayFormat(S("HH:mm"));
    // The hour stays hidden until MostraOs shows an order marked as a technician's call.
    DtHora->hide();
    f12->addWidget(Etiqueta[Rotulos::EntregarDia], 2, 0);
    f12->addWidget(DTent, 2, 1);
    f12->addWidget(DtHora, 2, 2);
    g->addWidget(Frame[Quadros::Contato], 2, 0, 1, 2);

    Frame[Quadros::ImagemProduto] = new QGroupBox(S("Imagem produto:"), Frame[Quadros::AbaImagem]);
    Frame[Quadros::ImagemProduto]->setObjectName(S("Frame(11)"));
    auto* f11 = new QGridLayout(Frame[Quadros::ImagemProduto]);
    ImgAparelho = new QLabel(Frame[Quadros::ImagemProduto]);
    ImgAparelho->setObjectName(S("ImgAparelho"));
    ImgAparelho->setMinimumSize(320, 240);
    // The picture is stretched to the label's size, so its proportions follow the label and not
    // the photo.
    ImgAparelho->setScaledContents(true);
    f11->addWidget(ImgAparelho, 0, 0);
    // These captions hold only until a photo is shown; MostraFoto and PassaFoto replace them with
    // the ones for the current position.
    const char* fotos[2] = {"Foto 1", "Foto 2"};
    for (int i = 0; i < 2; ++i) {
        BotImg[i] = new QPushButton(S(fotos[i]), Frame[Quadros::ImagemProduto]);
        BotImg[i]->setObjectName(QStringLiteral("BotImg(%1)").arg(i));
    }
    connect(BotImg[BotoesFoto::FotoAnterior], &QPushButton::clicked, this, &CadCompleto::FotoAnterior);
    connect(BotImg[BotoesFoto::FotoSeguinte], &QPushButton::clicked, this, &CadCompleto::FotoSeguinte);
    // The camera's buttons and the photos' in a column beside the photo.
    auto* camera = new QVBoxLayout;
    // The loop needs the camera's buttons to have consecutive numbers, from IniciaWebCam to
    // CapturarImagem.
    for (int b = Botoes::IniciaWebCam; b <= Botoes::CapturarImagem; ++b)
        camera->addWidget(Botao[b]);
    camera->addStretch(1);
    for (QPushButton* b : {BotImg[BotoesFoto::FotoAnterior], BotImg[BotoesFoto::FotoSeguinte], Botao[Botoes::AmpliarFoto]})
        camera->addWidget(b);
    f11->addLayout(camera, 0, 1);
    g->addWidget(Frame[Quadros::ImagemProduto], 0, 2, 3, 1);
    return Frame[Quadros::AbaImagem];
}

// The two rows of command buttons at the bottom: the customer's answer
// and the record's commands (in sight on a short screen, below what
// scrolls).
QLayout* CadCompleto::MontaBotoesRodape()
{
    auto* botoes = new QVBoxLayout;
    auto* decisoes = new QHBoxLayout;
    // Buttons 6 to 10 run from the repair guarantee to the delivery of the device.
    for (int b = 6; b <= 10; ++b)
        decisoes->addWidget(Botao[b]);
    botoes->addLayout(decisoes);
    auto* principais = new QHBoxLayout;
    for (int b : {Botoes::IncluirOrdem, Botoes::SalvarOrdem, Botoes::Excluir, Botoes::RetirarAparelho,
                   Botoes::Imprimir, Botoes::Sair})
        principais->addWidget(Botao[b]);
    botoes->addLayout(principais);
    return botoes;
}

QWidget* CadCompleto::MontaRodape()
{
    auto* rodape = new QWidget(this);
    auto* g = new QGridLayout(rodape);
    g->setContentsMargins(0, 0, 0, 0);
    // One row: the technician's finding, the remark and the amount to pay
    // side by side, so the card fits a short screen at a large text size.
    g->addWidget(new QLabel(S("Defeito constatado pelo técnico:"), rodape), 0, 0);
    g->addWidget(Txt[Caixas::DefeitoConstatado], 0, 1);
    g->addWidget(new QLabel(S("Observação:"), rodape), 0, 2);
    g->addWidget(Txt[Caixas::Observacao], 0, 3);
    // This panel carries the colour of the customer's decision. PoeDecisao paints it, and the
    // warning timer makes it blink.
    Orca = new QFrame(rodape);
    Orca->setObjectName(S("Orca"));
    Orca->setFrameShape(QFrame::Box);
    auto* painel = new QHBoxLayout(Orca);
    painel->setContentsMargins(2, 2, 2, 2);
    Etiqueta[Rotulos::DecisaoOrcamento] = new QLabel(Orca);
    Etiqueta[Rotulos::ValorPagarRotulo] = new QLabel(S("Valor à pagar"), Orca);
    painel->addWidget(Etiqueta[Rotulos::DecisaoOrcamento]);
    painel->addWidget(Etiqueta[Rotulos::ValorPagarRotulo]);
    painel->addWidget(Txt[Caixas::ValorPagar]);
    g->addWidget(Orca, 0, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(4, 1);
    // The labels are created in several functions, so their object names are given here in one go,
    // taken from their place in the list.
    for (int i = 0; i < 47; ++i)
        if (Etiqueta[i])
            Etiqueta[i]->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
    // Frames that no layout uses get a hidden box, so that AplicaCoresCartao can paint the whole
    // array without testing for null.
    for (int i = 0; i < 13; ++i)
        if (!Frame[i]) {
            Frame[i] = new QGroupBox(this);
            Frame[i]->setObjectName(QStringLiteral("Frame(%1)").arg(i));
            Frame[i]->hide();
        }
    return rodape;
}

// --- loading, colours, clearing, locking ------------------------------------------

void CadCompleto::Form_Load()
{
    Ampulheta ampulheta;
    // If the connection or the read fails, corrente_ stays without an order and EstadoInicial then
    // leaves the card empty and locked. The window still opens.
    if (conexao_.Conecta(sessao_)) {
        try {
            const LeituraCartao l = CartaoDados(conexao_.banco()).Primeira();
            corrente_ = l.ordem;
            registros_ = l.registros;
        } catch (const ErroBanco& e) {
            MensagemErroGravacao(e, TextosCartao::TituloErroMostrar);
        }
    }
    EstadoInicial();
    // This empties the boxes that EstadoInicial may just have filled, so the card opens with blank
    // boxes while corrente_ still holds the order read.
    LimpaCampos();
    // Setting the date emits dateChanged, which without the flag would be taken for an edit by the
    // user.
    mostrando_ = true;
    DTent->setDate(Sistema().Agora().date());
    DtHora->setTime(Sistema().Agora().time());
    mostrando_ = false;
    // Showing the first order may have put that order's colour in corCartao_, so the form's own
    // colour is set again for the blank card.
    corCartao_ = CorFundo(sessao_.local.corFundoForm);
    AplicaCoresCartao();
    // Everything below reads catalogues from the database, so without a connection the combos and
    // lists stay empty.
    if (!conexao_.Conectado())
        return;
    CarregaServicos();
    CarregaTecnicos();
    // With the defect catalogue on, coded defects take the place of the free symptom text: the
    // combo, the list and their labels appear and the symptom box goes.
    if (sessao_.empresa.AtivaDef) {
        CarregaDefeitos();
        for (QWidget* w : {static_cast<QWidget*>(Ctxt[Combos::Defeito]), static_cast<QWidget*>(LDef),
                           static_cast<QWidget*>(Botao[Botoes::MostraDefeitos]),
                           static_cast<QWidget*>(Txt[Caixas::CodigoDefeito]),
                           static_cast<QWidget*>(Etiqueta[Rotulos::CodigoDefeitoRotulo]),
                           static_cast<QWidget*>(Etiqueta[Rotulos::DigiteDefeito])})
            w->show();
        Txt[Caixas::Sintoma]->hide();
    }
    // The same exchange for the services: lines with prices replace the free text of the work
    // done.
    if (sessao_.empresa.AtivaSer) {
        for (QWidget* w : {static_cast<QWidget*>(Etiqueta[Rotulos::CodigoServico]), static_cast<QWidget*>(Text8),
                           static_cast<QWidget*>(Botao[Botoes::AdicionarServico]), static_cast<QWidget*>(LExec)})
            w->show();
        Txt[Caixas::ServicoExecutado]->hide();
        Etiqueta[Rotulos::ServicoExecutadoRotulo]->hide();
    }
    CarregaTiposMarcas();
}

// Paints the card in corCartao_, after AplicaCores so that the card's colour wins where both touch
// a widget. It covers every label and frame, so colours with a meaning of their own, such as the
// decision's, must be painted after this call or they are lost.
void CadCompleto::AplicaCoresCartao()
{
    AplicaCores(sessao_, this);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(OptGarantia),
                       static_cast<QWidget*>(TabDados)})
        PintaFundo(w, corCartao_);
    for (QRadioButton* o : OptStatus)
        PintaFundo(o, corCartao_);
    for (QLabel* e : Etiqueta)
        if (e)
            PintaFundo(e, corCartao_);
    for (QGroupBox* f : Frame)
        PintaFundo(f, corCartao_);
}

// Empties the whole card, all 40 boxes included, and puts the program's icon where the photo goes.
// The flag covers the changes so none counts as an edit. It leaves the lines of services done
// alone; LimpaBancada clears those.
void CadCompleto::LimpaCampos()
{
    mostrando_ = true;
    Text1->clear();
    for (QLineEdit* t : TxtImagem)
        t->clear();
    for (int i = 0; i < 40; ++i)
        PoeTexto(i, QString());
    // The technician's combo is left out: it isn't editable, and setEditText works only on an
    // editable one.
    for (int i = 0; i < 3; ++i)
        Ctxt[i]->setEditText(QString());
    // No option has the number -1, so this switches all four off.
    MarcaSituacao(-1);
    // The lists in memory and the ones on screen are emptied together, because LDef_Click uses a
    // row's position in the widget as its position in defeitos_.
    pecas_.clear();
    defeitos_.clear();
    LPeca->clear();
    LDef->clear();
    TxtStatus->clear();
    OptGarantia->setChecked(false);
    mostrando_ = false;
    imagem_ = CarregaImagem(PastaPrograma() + S("/Norvat.ico"));
    PoeFotoNaCaixa();
    // A cleared card neither blinks nor remembers a repaired order.
    TAvisaOrcamento->stop();
    consertadoAnterior_ = false;
}

// Clears the order's own data but not the whole card. Boxes outside 9 to 28 and 30 to 37 keep
// their text, apart from NumeroOs, which is cleared by name. The type and brand go back to their
// prompts instead of to blank.
void CadCompleto::LimpaOrdem()
{
    mostrando_ = true;
    Ctxt[Combos::Tipo]->setEditText(CatalogosEntrada::PromptTipo);
    Ctxt[Combos::Marca]->setEditText(CatalogosEntrada::PromptMarca);
    for (int i = 9; i <= 28; ++i)
        PoeTexto(i, QString());
    for (int i = 30; i <= 37; ++i)
        PoeTexto(i, QString());
    PoeTexto(Caixas::NumeroOs, QString());
    OptGarantia->setChecked(false);
    for (QLineEdit* t : TxtImagem)
        t->clear();
    MarcaSituacao(-1);
    pecas_.clear();
    defeitos_.clear();
    LPeca->clear();
    LDef->clear();
    mostrando_ = false;
    imagem_ = CarregaImagem(PastaPrograma() + S("/Norvat.ico"));
    PoeFotoNaCaixa();
    TAvisaOrcamento->stop();
    consertadoAnterior_ = false;
}

// Takes back what PoeDecisao put on the label. The timer has to stop first, otherwise its next
// tick would colour the panel again. The title returns to the plain count of records.
void CadCompleto::SemDecisao()
{
    TAvisaOrcamento->stop();
    Etiqueta[Rotulos::DecisaoOrcamento]->clear();
    Etiqueta[Rotulos::DecisaoOrcamento]->setToolTip(QString());
    Etiqueta[Rotulos::DecisaoOrcamento]->hide();
    PintaFundo(Etiqueta[Rotulos::DecisaoOrcamento], corCartao_);
    setWindowTitle(TituloRegistros(registros_));
}

// Empties the bench side of the card: status, totals, parts, defects and the services done. It
// also drops the pending change in alteracao_, returns the pickup captions to their unmarked state
// and ends with SemDecisao, so no decision remains on view.
void CadCompleto::LimpaBancada()
{
    mostrando_ = true;
    for (int i : {Caixas::Sintoma, Caixas::DataEntrada, Caixas::DataSaida, Caixas::DataContato, Caixas::TotalPecas,
                  Caixas::MaoObra, Caixas::ValorPagar, Caixas::SituacaoOs, Caixas::ServicoExecutado,
                  Caixas::ServicoReal, Caixas::DefeitoConstatado, Caixas::OrcamentoPassadoPara})
        PoeTexto(i, QString());
    Text9->clear();
    Text11->clear();
    TxtStatus->clear();
    MarcaSituacao(-1);
    ChekBloq->setChecked(false);
    pecas_.clear();
    defeitos_.clear();
    servicos_.clear();
    LPeca->clear();
    LDef->clear();
    LExec->clear();
    mostrando_ = false;
    alteracao_ = {};
    consertadoAnterior_ = false;
    PoeRetirada(false, false);
    DtHora->setVisible(false);
    SemDecisao();
}

// Opens boxes 0 to 28, the first three combos and the factory box for typing. BloqueiaCampos
// covers the same range, so a change to one needs the same change in the other.
void CadCompleto::DesbloqueiaCampos()
{
    for (int i = 0; i <= 28; ++i) {
        if (auto* l = qobject_cast<QLineEdit*>(Txt[i]))
            l->setReadOnly(false);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(Txt[i]))
            p->setReadOnly(false);
    }
    for (int i = 0; i < 3; ++i)
        Ctxt[i]->setEnabled(true);
    OptGarantia->setEnabled(true);
}

// The boxes become read-only instead of disabled, so their text can still be selected and copied.
// A combo has no read-only state, so it is disabled. Boxes from 29 up and the technician's combo
// aren't touched.
void CadCompleto::BloqueiaCampos()
{
    for (int i = 0; i <= 28; ++i) {
        if (auto* l = qobject_cast<QLineEdit*>(Txt[i]))
            l->setReadOnly(true);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(Txt[i]))
            p->setReadOnly(true);
    }
    for (int i = 0; i < 3; ++i)
        Ctxt[i]->setEnabled(false);
    OptGarantia->setEnabled(false);
}

// --- catalogues ------------------------------------------------------------------

void CadCompleto::CarregaDefeitos()
{
    try {
        // The read comes before the clearing, so a failed one leaves the earlier list in place.
        const QList<ItemCatalogo> itens = BancadaDados(conexao_.banco()).CatalogoDefeitos();
        LCad->clear();
        Ctxt[Combos::Defeito]->clear();
        for (const ItemCatalogo& i : itens) {
            LCad->addTopLevelItem(new QTreeWidgetItem(QStringList{i.codigo, i.texto}));
            // The combo shows the description and keeps the code as a number beside it. A code
            // that isn't a number becomes 0 here, while the list above keeps it as text.
            Ctxt[Combos::Defeito]->addItem(i.texto, i.codigo.toLongLong());
        }
        // The first item added to an empty combo becomes the current one, so its text has to be
        // cleared for the combo to start blank.
        Ctxt[Combos::Defeito]->setEditText(QString());
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, Mensagens::ErroAoCarregar);
    }
}

void CadCompleto::CarregaServicos()
{
    try {
        // The catalogue is also kept in memory, where the values remain amounts and not formatted
        // text.
        catalogoServicos_ = BancadaDados(conexao_.banco()).CatalogoServicos();
        QList<QStringList> linhas;
        for (const ItemCatalogo& i : catalogoServicos_)
            linhas << QStringList{QString::number(i.linha), i.codigo, i.texto, FormataDinheiro(i.valor),
                                  FormataDinheiro(i.minimo)};
        PoeLinhasLista(LServ, linhas);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, S("Erro ao carregar lista de serviço,\r\nhouve uma perda na comunicação ao banco de dados,\r\n"
                   "informe o erro ao suporte.\r\nFECHE O FORMULÁRIO E TENTE NOVAMENTE"));
    }
}

void CadCompleto::CarregaTecnicos()
{
    try {
        Ctxt[Combos::Tecnico]->clear();
        for (const TecnicoBancada& t : BancadaDados(conexao_.banco()).Tecnicos())
            Ctxt[Combos::Tecnico]->addItem(t.nome, t.codigo);
        // A name that isn't in the list gives -1, which leaves the combo with nothing chosen.
        Ctxt[Combos::Tecnico]->setCurrentIndex(Ctxt[Combos::Tecnico]->findText(sessao_.tecnico.nome));
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, S("Erro ao carregar lista de funcionário,Informe o erro ao suporte."));
    }
}

void CadCompleto::CarregaTiposMarcas()
{
    try {
        for (const auto& t : CatalogosEntrada::Tipos(conexao_.banco()))
            Ctxt[Combos::Tipo]->addItem(t.tipo, t.codigo);
        Ctxt[Combos::Marca]->addItems(CatalogosEntrada::Marcas(conexao_.banco()));
        // Filling an empty combo selects its first entry, and the card would then suggest a type
        // and a brand that nobody chose.
        for (int i : {Combos::Tipo, Combos::Marca})
            Ctxt[i]->setEditText(QString());
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, S("TIPO"));
    }
}

// --- the idle state and showing an order ---------------------------------------------

void CadCompleto::EstadoInicial()
{
    setWindowTitle(TituloRegistros(registros_));
    // An order counts as present only when it was read and MostraOs also manages to show it. If
    // showing fails, the card takes the same locked path as with no order at all.
    bool comOrdem = registros_ != 0 && corrente_.has_value();
    if (comOrdem)
        comOrdem = MostraOs();
    if (comOrdem) {
        DesbloqueiaCampos();
    } else {
        // After a failed MostraOs the card has already been emptied there, so clearing is needed
        // only when there was no order to show.
        if (registros_ == 0 || !corrente_)
            LimpaCampos();
        BloqueiaCampos();
    }
    // Both zero means the card is neither adding nor changing an order. In that state eventFilter
    // asks the guard before a typed change and lets Enter look up an order number.
    OsNova = 0;
    OsEmEdicao = 0;
    alteracao_ = {};
    Botao[Botoes::SalvarOrdem]->setEnabled(false);
    // Buttons 2 to 10 follow the presence of an order. Without one the range runs on to 12, which
    // also turns off the search for an order.
    for (int b = 2; b <= (comOrdem ? 10 : 12); ++b)
        Botao[b]->setEnabled(comOrdem);
    Botao[Botoes::LocalizarCliente]->setEnabled(false);
    Botao[Botoes::IncluirOrdem]->setText(S("&Incluir"));
    Botao[Botoes::IncluirOrdem]->setEnabled(true);
    PoeModoSaida(ModoSaida::Fecha);
    Botao[Botoes::Sair]->setEnabled(true);
}

// Puts corrente_ on the card and returns whether that worked. The database is asked for the
// defects and services before any widget is filled, and the parts are read near the end, once
// mostrada_ is set. Unlocking the boxes and enabling the commands is left to the callers.
bool CadCompleto::MostraOs()
{
    if (!corrente_)
        return false;
    // The order shown before may have been blinking; its timer must not tick on over the new one.
    TAvisaOrcamento->stop();
    VistaCartao v;
    // Reading into local copies keeps the members as they were if the second query fails. With
    // AtivaDef or AtivaSer off nothing is read, and the copy hands the current list back
    // unchanged.
    QList<LinhaDefeitoOs> defeitos = defeitos_;
    QList<LinhaServicoOs> servicos = servicos_;
    try {
        const QDateTime agora = Sistema().Agora();
        v = MontaVista(*corrente_, {registros_, agora.date(), agora.time(), sessao_.usuario.nome, CorFundo(sessao_.local.corFundoForm)});
        BancadaDados dados(conexao_.banco());
        const OrdemBancada chave = CartaoDados::Chave(*corrente_);
        if (sessao_.empresa.AtivaDef)
            defeitos = dados.Defeitos(chave);
        if (sessao_.empresa.AtivaSer)
            servicos = dados.Servicos(chave);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TextosCartao::TituloErroMostrar);
        // Nothing half-shown stays editable: the card is emptied and locked
        // until an order is shown without error.
        mostrada_.reset();
        LimpaCampos();
        BloqueiaCampos();
        // Buttons 1 to 12 go off except the exit, so no command can act on the emptied card.
        // Button 0, which starts a new order, keeps its state.
        for (int b = 1; b <= 12; ++b)
            Botao[b]->setEnabled(b == Botoes::Sair);
        return false;
    }

    // From here to the end of the block the widgets change by program. Without the flag the date
    // alone would start an edit of the order being shown.
    mostrando_ = true;
    // Only the boxes present in the view are written; a box it doesn't mention keeps its text.
    for (auto it = v.txt.constBegin(); it != v.txt.constEnd(); ++it)
        PoeTexto(it.key(), it.value());
    Ctxt[Combos::Tipo]->setEditText(v.tipo);
    Ctxt[Combos::Marca]->setEditText(v.marca);
    Option1->setChecked(v.tipoPorcentagem);
    Text1->setText(v.valorPorcentagem);
    OptGarantia->setChecked(v.fabrica);
    Txt[Caixas::OsFabrica]->setEnabled(v.fabrica);
    TxtStatus->setText(v.statusConserto);
    MarcaSituacao(-1);
    // The first situation marked wins, so at most one option lights up even if the view had
    // several.
    for (int i = 0; i < 4; ++i)
        if (v.situacao[i]) {
            MarcaSituacao(i);
            break;
        }
    consertadoAnterior_ = v.consertadoAnterior;
    for (int i = 0; i < 3; ++i)
        TxtImagem[i]->setText(v.imagens[i]);
    // Showing an order also makes its technician the session's current one. An order without a
    // technician's code leaves the session as it was.
    if (v.codTecnico)
        sessao_.tecnico.codigo = *v.codTecnico;
    Ctxt[Combos::Tecnico]->setCurrentIndex(Ctxt[Combos::Tecnico]->findText(v.tecnico));
    // A technician missing from the loaded list is added to it, so the combo can show the name
    // stored in the order. The next order with that name then finds it in the list.
    if (Ctxt[Combos::Tecnico]->currentIndex() < 0) {
        Ctxt[Combos::Tecnico]->addItem(v.tecnico, v.codTecnico.value_or(QString()));
        Ctxt[Combos::Tecnico]->setCurrentIndex(Ctxt[Combos::Tecnico]->count() - 1);
    }
    DTent->setDate(v.dataEntrega);
    DtHora->setTime(v.hora);
    mostrando_ = false;
    defeitos_ = defeitos;
    // The second copy keeps the lines as stored. CalculaTotais compares the two to know whether
    // the user has changed them and the labour must be summed afresh.
    servicosGravados_ = servicos_ = servicos;

    const SeloDecisao selo = SeloDaDecisao(v.decisao);
    decisoesHabilitadas_ = v.decisoesHabilitadas;
    for (int b = 7; b <= 9; ++b)
        Botao[b]->setEnabled(v.decisoesHabilitadas);
    // Starting the phase at 0 makes the first blink green for each order.
    faseAviso_ = 0;
    PoeRetirada(v.chamadoTecnico, true);
    DtHora->setVisible(v.chamadoTecnico);
    osEntregue_ = v.osEntregue;
    corCartao_ = v.corCartao;
    // The general colour goes first, since it covers all labels and frames. The decision, panel
    // and lock colours that follow are painted over it.
    AplicaCoresCartao();
    PoeDecisao(v.decisao);
    // This comes after PoeDecisao, which has just given the label its own colour. A view without a
    // panel colour therefore leaves that one standing.
    PintaFundo(Etiqueta[Rotulos::DecisaoOrcamento], v.corPainel);
    PintaFundo(Etiqueta[Rotulos::ValorPagarRotulo], v.corPainel);
    PintaFundo(Etiqueta[Rotulos::ServicoExecutadoRotulo], v.corEtiqueta32);
    ChekBloq->setChecked(v.bloqueada);
    PintaFundo(ChekBloq, v.corBloqueio);
    if (v.bloqueada)
        ChekBloq->show();
    PintaFundo(Txt[Caixas::SituacaoOs], selo.cor);
    if (v.aviso)
        TAvisaOrcamento->start();
    if (sessao_.empresa.AtivaSer)
        Frame[Quadros::ListaServicos]->hide();

    // Set only now, after the reads above succeeded, and before CarregaPecasOs, which takes the
    // order's key from mostrada_. CalculaTotais also looks there for the stored labour.
    mostrada_ = corrente_;
    semCobranca_.reset();
    FotoAtual = 1;
    MostraFoto();
    setWindowTitle(v.titulo);
    PoeListas();
    CarregaPecasOs();
    Frame[Quadros::EntradaPeca]->hide();
    Frame[Quadros::EdicaoServico]->hide();
    return true;
}

// One button serves both as exit and as cancel. The mode is remembered apart from the caption, so
// the caption should be changed only through here.
void CadCompleto::PoeModoSaida(ModoSaida modo)
{
    modoSaida_ = modo;
    Botao[Botoes::Sair]->setText(modo == ModoSaida::Cancela ? S("&Cancelar") : S("Sai&r"));
}

// Keeps whether the pickup is marked and words the button and the two date labels to match, so
// flag and captions can't drift apart.
void CadCompleto::PoeRetirada(bool chamado, bool naVista)
{
    retiradaMarcada_ = chamado;
    const LegendasRetirada leg = LegendasDaRetirada(chamado, naVista);
    Botao[Botoes::RetirarAparelho]->setText(leg.botao);
    Etiqueta[Rotulos::EntregarDia]->setText(leg.etiqueta28);
    Etiqueta[Rotulos::DataContatoRotulo]->setText(leg.etiqueta29);
}

// Shows the customer's answer to the quote as caption, hint and colour, and remembers it in
// decisaoMostrada_. SemDecisao hides the label again, which is why it is shown explicitly here.
void CadCompleto::PoeDecisao(DecisaoCartao decisao)
{
    decisaoMostrada_ = decisao;
    const SeloDecisao selo = SeloDaDecisao(decisao);
    Etiqueta[Rotulos::DecisaoOrcamento]->setText(selo.legenda);
    Etiqueta[Rotulos::DecisaoOrcamento]->setToolTip(selo.dica);
    Etiqueta[Rotulos::DecisaoOrcamento]->show();
    Orca->show();
    PintaFundo(Etiqueta[Rotulos::DecisaoOrcamento], selo.cor);
    PintaFundo(Orca, selo.cor);
}

// Lights the option of that number and puts out the others; -1 puts out all. This is what keeps at
// most one option on, since the buttons themselves no longer exclude each other.
void CadCompleto::MarcaSituacao(int indice)
{
    const bool antes = mostrando_;
    mostrando_ = true;
    for (int i = 0; i < 4; ++i)
        OptStatus[i]->setChecked(i == indice);
    mostrando_ = antes;
}

// Gives the number of the lit option, or -1 when none is lit, the same convention MarcaSituacao
// takes.
int CadCompleto::Situacao() const
{
    for (int i = 0; i < 4; ++i)
        if (OptStatus[i]->isChecked())
            return i;
    return -1;
}

// Redraws the three lists from the data in memory. Each row's cells must follow the headings set
// when the list was built, hidden columns included. The screen lists hold no data of their own, so
// a change goes into defeitos_, servicos_ or pecas_ first.
void CadCompleto::PoeListas()
{
    QList<QStringList> linhas;
    for (const LinhaDefeitoOs& d : defeitos_)
        linhas << QStringList{d.codigo, d.defeito};
    PoeLinhasLista(LDef, linhas);
    linhas.clear();
    for (const LinhaServicoOs& s : servicos_)
        linhas << QStringList{s.codigo, s.servico, FormataDinheiro(s.valorObra), FormataDinheiro(s.valorDesconto),
                              FormataDinheiro(s.liquido), FormataDinheiro(s.valorMinimo)};
    PoeLinhasLista(LExec, linhas);
    linhas.clear();
    for (const LinhaPecaOs& p : pecas_)
        linhas << p.Celulas();
    PoeLinhasLista(LPeca, linhas);
}

void CadCompleto::CarregaPecasOs()
{
    try {
        // With no order shown the parts become an empty list, and the totals below are then worked
        // out without parts.
        pecas_ = mostrada_ ? BancadaDados(conexao_.banco()).Pecas(CartaoDados::Chave(*mostrada_))
                           : QList<LinhaPecaOs>();
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TextosCartao::TituloErroPecas);
        return;
    }
    PecaManual = false;
    // The totals also redraw the lists, so this is where the parts just read appear on the card.
    CalculaTotais();
    PreencheHistorico();
}

void CadCompleto::PreencheHistorico()
{
    // The customer comes from the box on the card, so the box must be filled before this runs.
    // Without a code the grid shows only its headings.
    const QString cliente = Texto(Caixas::CodigoCliente).trimmed();
    if (cliente.isEmpty()) {
        ModeloHistorico->Limpa(CartaoDados::CabecalhosHistorico());
        return;
    }
    try {
        CartaoDados::ConsultaHistorico(*ModeloHistorico, &conexao_.banco(), cliente);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TextosCartao::TituloErroMostrar);
        return;
    }
    // An empty history disables the grid, and GHistorico_Abre then ignores Enter and double
    // clicks.
    GHistorico->setEnabled(ModeloHistorico->ContaTotal() > 0);
}

// Works out labour, parts, amount to pay, cost and discount, writes them to their boxes and
// redraws the lists. If a value can't be calculated it shows the error and returns false, with the
// earlier totals still in place.
bool CadCompleto::CalculaTotais()
{
    // A stored order's service lines left as stored keep its stored labour.
    const bool lista = sessao_.empresa.AtivaSer
                       && (!mostrada_ || ListaFazMaoObra(true, servicos_, servicosGravados_));
    // Labour has three sources. Changed service lines, or lines of an order not yet stored, are
    // summed; unchanged lines keep the stored MaoObra; with AtivaSer off the typed box counts.
    // mostrada_ can be read here because AtivaSer on with lista false happens only when an order
    // is shown.
    ResultadoTotais r =
        CalculaTotaisOs(servicos_, pecas_, lista,
                        sessao_.empresa.AtivaSer && !lista ? mostrada_->Texto(S("MaoObra")) : Texto(Caixas::MaoObra));
    if (!r.ok) {
        Mensagem(TextoErro(13, r.erro), Icone::Critico, platform::Botoes::Ok, TextosCartao::TituloErroMostrar);
        return false;
    }
    PoeTexto(Caixas::MaoObra, FormataDinheiro(r.totais.maoObra));
    PoeTexto(Caixas::TotalPecas, FormataDinheiro(r.totais.pecas));
    PoeTexto(Caixas::ValorPagar, FormataDinheiro(r.totais.pagar));
    Text9->setText(FormataDinheiro(r.totais.custo));
    Text11->setText(FormataDinheiro(r.totais.desconto));
    PoeListas();
    return true;
}

// --- the edit guard and the hooks ----------------------------------------------------------

bool CadCompleto::HabilitaAlteracao()
{
    // Changes made by the program pass without a check. For a user's change the answer matters:
    // false means refused, and the caller has to undo the change or drop it.
    if (mostrando_)
        return true;
    liberacao_.Recolhe();
    // An order not yet stored has no key, so 0 stands for it.
    const qint64 chave = mostrada_ ? mostrada_->Valor(S("CodOSAut")).toLongLong() : 0;
    const DireitosBancada d = liberacao_.Efetivos(chave);
    // The right to change quotes lifts the lock mark before the check, so VerificaBloqueio already
    // sees the quote as unlocked.
    if (d.altOrca)
        ChekBloq->setChecked(false);
    const ResultadoGuarda r = VerificaBloqueio({osEntregue_, ChekBloq->isChecked(), false}, d);
    if (r != ResultadoGuarda::Permite) {
        Mensagem(TextoGuarda(r), Icone::Exclamacao);
        // After telling the user why, the card asks for a release for this same key; a later
        // attempt picks up the rights again at the top.
        liberacao_.Pede(chave);
        return false;
    }
    OsEmEdicao = 1;
    // During an edit the other commands would act on half-typed data, so 0 to 10 all go off.
    // Saving and leaving lie within that range and are switched on again below, with the exit now
    // meaning cancel.
    for (int b = 0; b <= 10; ++b)
        Botao[b]->setEnabled(false);
    PoeModoSaida(ModoSaida::Cancela);
    Botao[Botoes::SalvarOrdem]->setEnabled(true);
    Botao[Botoes::Sair]->setEnabled(true);
    return true;
}

// Shows the order with these two keys and, if pagina is a valid tab, turns to it; a negative
// number leaves the tab alone. It returns false when the order can't be read, isn't found or can't
// be shown.
bool CadCompleto::MostraOrdem(qint64 codOs, qint64 codOsAut, int pagina)
{
    LeituraCartao l;
    try {
        l = CartaoDados(conexao_.banco()).PorChave(codOs, codOsAut);
    } catch (const ErroBanco&) {
        return false; // the hook reports nothing; the card stays as it was
    }
    // Nothing has been assigned yet, so an unknown key leaves the current order and the card
    // untouched.
    if (!l.ordem)
        return false;
    corrente_ = l.ordem;
    registros_ = l.registros;
    const bool ok = MostraOs();
    if (ok) {
        DesbloqueiaCampos();
        // The quote-decision buttons (7 to 9) keep what the order allows:
        // none for a guarantee order.
        for (int b = 2; b <= 10; ++b)
            Botao[b]->setEnabled(OsEmEdicao == 0 && (b < 7 || b > 9 || decisoesHabilitadas_));
    }
    if (pagina >= 0 && pagina < TabDados->count())
        TabDados->setCurrentIndex(pagina);
    // Focus on the exit button keeps stray keys out of the order's boxes.
    Botao[Botoes::Sair]->setFocus();
    return ok;
}

// Fills the customer's boxes from the record with this code and name. The texts go in through
// PoeTexto, so they don't count as typing, and focus then moves on to the device's type.
void CadCompleto::RecebeCliente(const QString& codigo, const QString& nome)
{
    std::optional<CatalogosEntrada::ClienteOs> c;
    try {
        c = CatalogosEntrada::ClientePorCodigo(conexao_.banco(), codigo, nome);
    } catch (const ErroBanco&) {
    }
    // A customer not found, or a read that failed, is treated as an empty one: all the boxes below
    // are cleared, so nothing of the previous customer stays beside the new choice.
    const CatalogosEntrada::ClienteOs vazio{};
    const CatalogosEntrada::ClienteOs& v = c ? *c : vazio;
    PoeTexto(Caixas::CodigoCliente, v.codigo);
    PoeTexto(Caixas::NomeCliente, v.nome);
    PoeTexto(Caixas::Endereco, v.endereco);
    PoeTexto(Caixas::NumeroCasa, v.numero);
    PoeTexto(Caixas::Bairro, v.bairro);
    PoeTexto(Caixas::Cidade, v.cidade);
    // An empty phone stays empty instead of going through the mask.
    PoeTexto(Caixas::Telefone, v.telefone.isEmpty() ? QString() : MascaraTelefone(v.telefone));
    PoeTexto(Caixas::Celular, v.celular.isEmpty() ? QString() : MascaraTelefone(v.celular));
    PoeTexto(Caixas::CpfCnpj, v.cpfCnpj);
    Ctxt[Combos::Tipo]->setFocus();
}

void CadCompleto::GHistorico_Abre()
{
    const QModelIndex i = GHistorico->currentIndex();
    // The current index can outlive the rows it pointed to, so the row is checked against the
    // model as well.
    if (!GHistorico->isEnabled() || !i.isValid() || i.row() >= ModeloHistorico->rowCount())
        return;
    bool ok1 = false, ok2 = false;
    // Columns 0 and 6 carry the two keys of the order. Both have to be whole numbers, or nothing
    // opens.
    const qint64 codOs = ModeloHistorico->Texto(i.row(), 0).toLongLong(&ok1);
    const qint64 codOsAut = ModeloHistorico->Texto(i.row(), 6).toLongLong(&ok2);
    if (ok1 && ok2)
        MostraOrdem(codOs, codOsAut);
}

void CadCompleto::LDef_Click()
{
    if (LDef->topLevelItemCount() == 0) {
        Mensagem(S("Não tem item"), Icone::Informacao, platform::Botoes::Ok, S("Proibido"));
        return;
    }
    // The guard first: a removal it refuses does not happen.
    const int i = LDef->indexOfTopLevelItem(LDef->currentItem());
    if (i < 0 || !HabilitaAlteracao())
        return;
    if (i < defeitos_.size())
        defeitos_.removeAt(i);
    // Taking the item out of the tree hands over its ownership, so it has to be deleted here.
    delete LDef->takeTopLevelItem(i);
    Excluido::Exibe(sessao_, S("Removido"));
}

// Handles a user's choice in one of the four combos. Combo 1 needs nothing here. For the type,
// both hidden boxes receive their values before TxtTipo_Change is called by hand, so it finds the
// name and the code already in step.
void CadCompleto::Ctxt_Click(int indice)
{
    if (indice == 0) {
        TxtTipo[CaixasTipo::CodigoTipo]->clear();
        TxtTipo[CaixasTipo::NomeTipo]->clear();
        TxtTipo[CaixasTipo::NomeTipo]->setText(Ctxt[Combos::Tipo]->currentText());
        TxtTipo[CaixasTipo::CodigoTipo]->setText(Ctxt[Combos::Tipo]->currentData().toString());
        TxtTipo_Change();
        HabilitaAlteracao();
    } else if (indice == 2) {
        HabilitaAlteracao();
    } else if (indice == 3) {
        // The chosen technician's code goes to the session at once, before the order is saved.
        sessao_.tecnico.codigo = Ctxt[Combos::Tecnico]->currentData().toString();
        HabilitaAlteracao();
    }
}

// --- repair status and the quote warning --------------------------------------------------

void CadCompleto::OptStatus_Click(int indice)
{
    if (mostrando_)
        return;
    // The click has already switched the button, so this is the new state, not the old one.
    const bool ligou = OptStatus[indice]->isChecked();
    // The guard before the change: refused, the options stay as they were.
    const int antes = [&] {
        for (int i = 0; i < 4; ++i)
            if (i != indice && OptStatus[i]->isChecked())
                return i;
        return ligou ? -1 : indice;
    }();
    if (!HabilitaAlteracao()) {
        MarcaSituacao(antes);
        return;
    }
    // Accepted, the clicked option stays alone. With option 1 on and 0 clicked, both are lit for a
    // moment and this puts out 1. A second click on 0 puts it out and leaves none.
    MarcaSituacao(ligou ? indice : -1);
    const int s = Situacao();
    if (s < 0)
        return;
    // An order that had already been repaired doesn't take another status text: the user gets a
    // message and TxtStatus keeps what it had.
    if (s != 0 && consertadoAnterior_) {
        Mensagem(TextosCartao::Consertado);
        return;
    }
    TxtStatus->setText(TextoSituacao(static_cast<SituacaoConserto>(s), Ctxt[Combos::Tipo]->currentText()));
}

// Each tick paints the status box and the decision panel in one of two colours and turns the
// phase, so green and yellow alternate every second. The service label is set to the form's colour
// each time and doesn't blink.
void CadCompleto::TAvisaOrcamento_Timer()
{
    const qint64 cor = faseAviso_ == 0 ? CoresCartao::Verde : CoresCartao::Amarelo;
    faseAviso_ = faseAviso_ == 0 ? 1 : 0;
    PintaFundo(Txt[Caixas::SituacaoOs], cor);
    PintaFundo(Orca, cor);
    PintaFundo(Etiqueta[Rotulos::DecisaoOrcamento], cor);
    PintaFundo(Etiqueta[Rotulos::ValorPagarRotulo], cor);
    PintaFundo(Etiqueta[Rotulos::ServicoExecutadoRotulo], CorFundo(sessao_.local.corFundoForm));
}

// --- photos ----------------------------------------------------------------------------

void CadCompleto::MostraFoto()
{
    // There are three photo places, and place n has its path in TxtImagem[n - 1]. Any other number
    // is ignored.
    if (FotoAtual < 1 || FotoAtual > 3)
        return;
    // Showing an order starts again at photo 1, so the captions are reset here. For the other
    // photos PassaFoto has already set them.
    if (FotoAtual == 1) {
        const PassoFotos p = LegendasFotoUm();
        BotImg[BotoesFoto::FotoAnterior]->setText(p.anterior);
        BotImg[BotoesFoto::FotoSeguinte]->setText(p.proximo);
    }
    const QString caminho = TxtImagem[FotoAtual - 1]->text();
    // A path that can't be loaded falls back to the program's icon. Without a path the default
    // picture named in the ini file is used; if none is named the box stays blank, and if that one
    // won't load the icon serves again.
    if (!caminho.isEmpty()) {
        imagem_ = CarregaImagem(LocalizaImagem(caminho, PastaImagens(sessao_.empresa.PastaImagem, sessao_.local.caminhoBanco)));
        if (imagem_.isNull())
            imagem_ = CarregaImagem(PastaPrograma() + S("/Norvat.ico"));
    } else {
        const QString padrao = LeIni(S("Imagem"), S("Foto"), ArquivoIni());
        imagem_ = padrao.isEmpty() ? QImage() : CarregaImagem(padrao);
        if (!padrao.isEmpty() && imagem_.isNull())
            imagem_ = CarregaImagem(PastaPrograma() + S("/Norvat.ico"));
    }
    PoeFotoNaCaixa();
}

void CadCompleto::PoeFotoNaCaixa()
{
    // A null image has to clear the label, or the photo shown before would remain.
    if (imagem_.isNull())
        ImgAparelho->clear();
    else
        ImgAparelho->setPixmap(QPixmap::fromImage(imagem_));
}

void CadCompleto::PassaFoto(bool seguinte)
{
    // PassoFoto gives the next place and the captions that go with it. When it gives nothing,
    // there is no photo in that direction and the card stays as it is.
    const auto p = PassoFoto(FotoAtual, seguinte ? 1 : 0);
    if (!p)
        return;
    FotoAtual = p->slot;
    BotImg[BotoesFoto::FotoAnterior]->setText(p->anterior);
    BotImg[BotoesFoto::FotoSeguinte]->setText(p->proximo);
    MostraFoto();
}

void CadCompleto::FotoAnterior()
{
    PassaFoto(false);
}

void CadCompleto::FotoSeguinte()
{
    PassaFoto(true);
}

void CadCompleto::TVideo_Timer()
{
    if (!camera_)
        return;
    const QImage quadro = camera_->Quadro();
    if (quadro.isNull())
        return; // no new frame: the last one stays
    // The frame takes the place of the stored photo in imagem_, on screen and in memory only; the
    // paths in TxtImagem don't change.
    imagem_ = quadro;
    PoeFotoNaCaixa();
}

// --- events ------------------------------------------------------------------------------

bool CadCompleto::eventFilter(QObject* objeto, QEvent* evento)
{
    // The filter is installed on the boxes before this list exists, so events can arrive while
    // LDef is still null. The same holds for GHistorico below.
    if (LDef && objeto == LDef->viewport() && evento->type() == QEvent::MouseButtonRelease && LDef->topLevelItemCount() == 0) {
        LDef_Click();
        return true;
    }
    if (GHistorico && objeto == GHistorico && evento->type() == QEvent::KeyPress
        && (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Return
            || static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Enter)) {
        GHistorico_Abre();
        return true;
    }
    if (evento->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        const int i = Txt.indexOf(qobject_cast<QWidget*>(objeto));
        // Switching to another window or opening a popup also takes the focus away, but the user
        // hasn't left the field. Those cases, and changes made by the program, must not run the
        // checks for leaving a box.
        const bool doUsuario = motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && !mostrando_;
        if (i >= 0 && doUsuario)
            Txt_LostFocus(i);
        // Only the first three combos have work to do on leaving. Either the combo or its inner
        // editor may be the one that lost the focus.
        for (int j = 0; j < 3 && doUsuario; ++j)
            if (objeto == Ctxt[j] || (Ctxt[j]->lineEdit() && objeto == Ctxt[j]->lineEdit()))
                Ctxt_LostFocus(j);
        // The event still goes on after the handlers, since the widget itself needs it to drop its
        // cursor and repaint.
        return JanelaBase::eventFilter(objeto, evento);
    }
    if (evento->type() == QEvent::FocusIn && objeto == Txt[Caixas::NumeroOs]) {
        // A number typed there replaces the one shown (a click places no
        // cursor inside it first).
        if (auto* numero = qobject_cast<QLineEdit*>(objeto))
            QTimer::singleShot(0, numero, [numero] { numero->selectAll(); });
        return JanelaBase::eventFilter(objeto, evento);
    }
    if (evento->type() == QEvent::KeyPress && !mostrando_) {
        const int i = Txt.indexOf(qobject_cast<QWidget*>(objeto));
        // Selecting and copying change nothing: they pass every box's rule.
        const auto* atalho = static_cast<QKeyEvent*>(evento);
        if (i >= 0 && (atalho->matches(QKeySequence::SelectAll) || atalho->matches(QKeySequence::Copy)))
            return JanelaBase::eventFilter(objeto, evento);
        int combo = -1;
        for (int j = 0; j < 4; ++j)
            if (objeto == Ctxt[j] || (Ctxt[j]->lineEdit() && objeto == Ctxt[j]->lineEdit()))
                combo = j;
        auto* k = static_cast<QKeyEvent*>(evento);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter and backspace are turned into the codes the typing rules know. Keys that carry no
        // text, such as arrows and function keys, give a null character and skip the rules
        // altogether.
        const QChar tecla = enter                               ? QChar(EntradaCartao::Enter)
                            : k->key() == Qt::Key_Backspace     ? QChar(EntradaCartao::Retrocesso)
                            : k->text().isEmpty() || k->text().at(0).isNull() ? QChar()
                                                                 : k->text().at(0);
        if ((i >= 0 || combo >= 0) && !tecla.isNull()) {
            // The rule for this box or combo says what the key does: whether it edits, types a
            // character, moves on, or triggers a search or shortcut. The steps below act on that
            // answer in order, with the guard ahead of anything that changes the order.
            const TeclaCartao r = i >= 0 ? EntradaCartao::NaCaixa(i, tecla, false)
                                         : EntradaCartao::NoCombo(combo, tecla, false, sessao_.empresa.PorcentSN);
            // A typed change of the order passes the guard first; refused,
            // the key does nothing.
            if (r.edita && OsEmEdicao == 0 && !HabilitaAlteracao())
                return true;
            if (r.atalhoDefeito)
                AtalhoDefeito();
            // Enter in the number box shows the order of that number; while
            // an order is being typed or changed it only moves on.
            if (r.buscaOrdem && OsEmEdicao == 0) {
                LocalizaOrdem();
                return true;
            }
            // For a combo, moving on is done here and the key ends with it. For a box, the key
            // goes on to the base class.
            if (combo >= 0 && r.proximo) {
                focusNextChild();
                return true;
            }
            // A key that neither types nor moves on isn't allowed in this field. Returning true
            // swallows it, so the character never appears.
            if (!r.digita && !r.proximo)
                return true;
        }
    }
    return JanelaBase::eventFilter(objeto, evento);
}

} // namespace ordercard
