// The settings window's controls: six tabs, the button array and the rules of
// typing (ConfiguraSistemaRegras.cpp holds the loading, the save and the
// commands; ConfiguraSistemaCatalogos.cpp the tab "Aparelho").
#include "admin/ConfiguraSistema.h"
#include "janelas/MatrizBotoes.h"
#include "shell/CaixaConferida.h"
#include "shell/Funcoes.h"
#include "shell/JanelaMdi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include "admin/EspacoNomes.h"

namespace admin {

namespace {

const char* const Legendas[17] = {"&Salvar",
                                  "Sai&r",
                                  "&Testar conexão",
                                  "Resta&ura Banco",
                                  "Cor &Fundo",
                                  "Cor &Texto",
                                  "&Padrão",
                                  "Clique aqui para um novo item",
                                  "Excluir",
                                  "Clique aqui para um novo item",
                                  "Excluir",
                                  "",
                                  "",
                                  "",
                                  "Clique aqui para um novo item",
                                  "Clique aqui para um novo item",
                                  ""};

const char* const RotulosEmpresa[12] = {"Nome da empresa", "Endereço",         "Site",
                                        "Telefone",        "E-mail SAC",       "Telefone SAC",
                                        "E-mail Suporte",  "Telefone suporte", "E-mail Vendas",
                                        "Telefone vendas", "CPF\\CNPJ",        "I.E"};
// Column sizes of Empresa for the header boxes.
const int LimitesEmpresa[12] = {100, 150, 100, 20, 100, 20, 100, 20, 100, 20, 18, 20};

QLabel* Rotulo(const QString& texto, QWidget* pai)
{
    return new QLabel(texto, pai);
}

QGroupBox* Moldura(const QString& nome, const QString& titulo, QWidget* pai)
{
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(nome);
    return g;
}

} // namespace

ConfiguraSistema::ConfiguraSistema(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(QStringLiteral("ConfiguraSistema"));
    setWindowTitle(QStringLiteral("Configuração do sistema"));
    Tabuleiro = new QTabWidget(this);
    Tabuleiro->setObjectName(QStringLiteral("Tabuleiro"));
    const char* abas[6] = {" Dados da empresa", "Mensagem", "Geral", "Banco de Dados", "Aparelho", "Impressão"};
    QWidget* paginas[6];
    for (int i = 0; i < 6; ++i) {
        paginas[i] = new QWidget(Tabuleiro);
        Tabuleiro->addTab(paginas[i], QString::fromUtf8(abas[i]));
    }
    QStringList legendas;
    for (const char* l : Legendas)
        legendas << QString::fromUtf8(l);
    Botao = CriaMatrizBotoes(this, legendas);
    const std::pair<int, void (ConfiguraSistema::*)()> ligacoes[] = {
        {Botoes::Salvar, &ConfiguraSistema::Salva},
        {Botoes::Sair, &ConfiguraSistema::SaiCancela},
        {Botoes::TestarConexao, &ConfiguraSistema::GravaETestaConexao},
        {Botoes::RestaurarBanco, &ConfiguraSistema::AbreRestauracao},
        {Botoes::CorFundo, &ConfiguraSistema::EscolheCorFundo},
        {Botoes::CorTexto, &ConfiguraSistema::EscolheCorCampo},
        {Botoes::CoresPadrao, &ConfiguraSistema::VoltaCoresPadrao},
        {Botoes::IncluirTipo, &ConfiguraSistema::IncluiTipo},
        {Botoes::ExcluirTipo, &ConfiguraSistema::ExcluiTipo},
        {Botoes::IncluirMarca, &ConfiguraSistema::IncluiMarca},
        {Botoes::ExcluirMarca, &ConfiguraSistema::ExcluiMarca},
        {Botoes::LocalizaEntrada, &ConfiguraSistema::LocalizaModeloEntrada},
        {Botoes::LocalizaSaida, &ConfiguraSistema::LocalizaModeloSaida},
        {Botoes::LocalizaOrcamento, &ConfiguraSistema::LocalizaModeloOrcamento},
        {Botoes::IncluirServico, &ConfiguraSistema::IncluiServico},
        {Botoes::IncluirDefeito, &ConfiguraSistema::IncluiDefeito},
        {Botoes::LocalizaDevolucao, &ConfiguraSistema::LocalizaModeloDevolucao},
    };
    LigaBotoes(this, Botao, ligacoes);
    Botao[Botoes::Sair]->setToolTip(QStringLiteral("Fecha formulário"));
    for (int i : {Botoes::LocalizaEntrada, Botoes::LocalizaSaida, Botoes::LocalizaOrcamento, Botoes::LocalizaDevolucao})
        Botao[i]->setToolTip(QStringLiteral("Localiza documento"));
    Botao[Botoes::RestaurarBanco]->setVisible(false);

    MontaDadosEmpresa(paginas[0]);
    MontaMensagem(paginas[1]);
    MontaGeral(paginas[2]);
    MontaBanco(paginas[3]);
    MontaAparelho(paginas[4]);
    MontaImpressao(paginas[5]);

    auto* base = new QHBoxLayout;
    base->addStretch();
    base->addWidget(Botao[Botoes::Salvar]);
    base->addWidget(Botao[Botoes::Sair]);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(Tabuleiro);
    tudo->addLayout(base);
    resize(Twips(8130), TwipsAltura(7155));

    // Enter moves to the next field in the header boxes, the CPF/CNPJ, the
    // sizes, the days, the labour prices and the kind of device and its
    // price (no capitals in this window).
    for (QLineEdit* c : Text1)
        TrataTeclado(c, false);
    for (QLineEdit* c : {Text6[CaixasAparelho::NomeTipo], Text6[CaixasAparelho::ValorTipo]})
        TrataTeclado(c, false);
    for (QComboBox* c : Tamanho)
        TrataTeclado(c->lineEdit(), false);
    for (QWidget* c : {static_cast<QWidget*>(ComboDia->lineEdit()),
                       static_cast<QWidget*>(Text16[CaixasCatalogo::ValorTotalServico]),
                       static_cast<QWidget*>(Text16[CaixasCatalogo::ValorMinimoServico])})
        TrataTeclado(c, false);
}

ConfiguraSistema::~ConfiguraSistema() = default;

QLineEdit* ConfiguraSistema::NovaCaixa(const QString& nome, QWidget* pai)
{
    auto* c = new QLineEdit(pai);
    c->setObjectName(nome);
    c->installEventFilter(this);
    connect(c, &QLineEdit::textEdited, this, [this] { MarcaAlteracao(); });
    return c;
}

QCheckBox* ConfiguraSistema::NovaMarca(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* c = new QCheckBox(legenda, pai);
    c->setObjectName(nome);
    return c;
}

QRadioButton* ConfiguraSistema::NovaOpcao(const QString& nome, const QString& legenda, QWidget* pai,
                                          QButtonGroup* grupo)
{
    auto* o = new QRadioButton(legenda, pai);
    o->setObjectName(nome);
    grupo->addButton(o);
    o->installEventFilter(this);
    return o;
}

void ConfiguraSistema::MontaDadosEmpresa(QWidget* aba)
{
    auto* grade = new QGridLayout(aba);
    grade->addWidget(Rotulo(QStringLiteral("Imprime"), aba), 0, 2);
    grade->addWidget(Rotulo(QStringLiteral("Negrito"), aba), 0, 3);
    grade->addWidget(Rotulo(QStringLiteral("Tamanho"), aba), 0, 4);
    for (int i = 0; i < 12; ++i) {
        grade->addWidget(Rotulo(QString::fromUtf8(RotulosEmpresa[i]), aba), i + 1, 0);
        Text1[i] = NovaCaixa(QStringLiteral("Text1(%1)").arg(i), aba);
        grade->addWidget(Text1[i], i + 1, 1);
        if (i == 10) {
            // Digits, the comma and the letters of an alphanumeric CNPJ.
            Text1[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z,]*")), Text1[i]));
            Text1[i]->setMaxLength(LimitesEmpresa[i]);
        } else {
            InstalaConferencia(Text1[i], {TipoValor::Texto, LimitesEmpresa[i]}, QString::fromUtf8(RotulosEmpresa[i]));
        }
    }
    // Rows of the seven header lines: name, address, site, SAC, support,
    // sales, CPF/CNPJ.
    const int linhas[7] = {Caixas::NomeEmpresa, Caixas::Endereco,    Caixas::Site,   Caixas::EmailSac,
                           Caixas::EmailSuporte, Caixas::EmailVendas, Caixas::CpfCnpj};
    for (int i = 0; i < 7; ++i) {
        Check1[i] = NovaMarca(QStringLiteral("Check1(%1)").arg(i), {}, aba);
        Check1[MarcasEmpresa::NegritoNome + i] =
            NovaMarca(QStringLiteral("Check1(%1)").arg(MarcasEmpresa::NegritoNome + i), {}, aba);
        Check1[MarcasEmpresa::NegritoNome + i]->setToolTip(QStringLiteral("Imprime em negrito"));
        Tamanho[i] = new QComboBox(aba);
        Tamanho[i]->setObjectName(QStringLiteral("Tamanho(%1)").arg(i));
        Tamanho[i]->setEditable(true);
        Tamanho[i]->addItems({"8", "10", "12", "14", "18", "24"});
        InstalaConferencia(Tamanho[i]->lineEdit(), {TipoValor::Inteiro, 3, SinalValor::Positivo},
                           QStringLiteral("Tamanho"));
        Tamanho[i]->lineEdit()->installEventFilter(this);
        connect(Tamanho[i]->lineEdit(), &QLineEdit::textEdited, this, [this] { MarcaAlteracao(); });
        grade->addWidget(Check1[i], linhas[i] + 1, 2);
        grade->addWidget(Check1[MarcasEmpresa::NegritoNome + i], linhas[i] + 1, 3);
        grade->addWidget(Tamanho[i], linhas[i] + 1, 4);
    }
    auto* imagens = Moldura(QStringLiteral("Frame(0)"), QStringLiteral("Clique na imagem"), aba);
    Frame[Quadros::Imagens] = imagens;
    auto* gi = new QGridLayout(imagens);
    Logo = new QLabel(imagens);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setToolTip(QStringLiteral("Clique sobre a imagem para alterar."));
    ImagemImprimir = new QLabel(imagens);
    ImagemImprimir->setObjectName(QStringLiteral("ImagemImprimir"));
    for (QLabel* l : {Logo, ImagemImprimir}) {
        l->setFixedSize(Twips(1800), TwipsAltura(1200));
        l->setScaledContents(true);
        l->setFrameShape(QFrame::Box);
        l->installEventFilter(this);
    }
    Check1[MarcasEmpresa::ImprimeImagem] = NovaMarca(QStringLiteral("Check1(7)"), QStringLiteral("Imprime"), imagens);
    gi->addWidget(Rotulo(QStringLiteral("Logo"), imagens), 0, 0);
    gi->addWidget(Rotulo(QStringLiteral("Imagem imprimir"), imagens), 0, 1);
    gi->addWidget(Logo, 1, 0);
    gi->addWidget(ImagemImprimir, 1, 1);
    gi->addWidget(Check1[MarcasEmpresa::ImprimeImagem], 2, 1);
    grade->addWidget(imagens, 13, 0, 1, 5);
    for (QCheckBox* c : Check1)
        c->installEventFilter(this);
}

void ConfiguraSistema::MontaMensagem(QWidget* aba)
{
    auto* grade = new QGridLayout(aba);
    const char* rotulos[3] = {"Mensagem O.S  de entrada", "Mensagem O.S  de saída", "Mensagem venda"};
    for (int i = 0; i < 3; ++i) {
        grade->addWidget(Rotulo(QString::fromUtf8(rotulos[i]), aba), i * 2, 0);
        Text2[i] = new QPlainTextEdit(aba);
        Text2[i]->setObjectName(QStringLiteral("Text2(%1)").arg(i));
        Text2[i]->setToolTip(QStringLiteral("No máximo 140 caracteres por linha, em letras minúsculas."));
        connect(Text2[i], &QPlainTextEdit::textChanged, this, [this] {
            if (!preenchendo_)
                MarcaAlteracao();
        });
        Check2[i] = NovaMarca(QStringLiteral("Check2(%1)").arg(i), QStringLiteral("Imprime"), aba);
        Check2[i]->installEventFilter(this);
        grade->addWidget(Text2[i], i * 2 + 1, 0);
        grade->addWidget(Check2[i], i * 2 + 1, 1);
    }
}

void ConfiguraSistema::MontaGeral(QWidget* aba)
{
    auto* grade = new QGridLayout(aba);
    grade->addWidget(Rotulo(QStringLiteral("Senha exclusão"), aba), 0, 0);
    Text9 = NovaCaixa(QStringLiteral("Text9"), aba);
    Text9->setEchoMode(QLineEdit::Password);
    Text9->setToolTip(QStringLiteral("Digite uma semha para excluir os itens de venda."));
    InstalaConferencia(Text9, {TipoValor::Texto, 100}, QStringLiteral("Senha exclusão"));
    grade->addWidget(Text9, 0, 1);

    grade->addWidget(Rotulo(QStringLiteral("Avisar"), aba), 1, 0);
    ComboDia = new QComboBox(aba);
    ComboDia->setObjectName(QStringLiteral("ComboDia"));
    ComboDia->setEditable(true);
    for (int d = 1; d <= 30; ++d)
        ComboDia->addItem(QString::number(d));
    InstalaConferencia(ComboDia->lineEdit(), {TipoValor::Inteiro, 5, SinalValor::NaoNegativo},
                       QStringLiteral("Avisar"));
    ComboDia->lineEdit()->installEventFilter(this);
    connect(ComboDia->lineEdit(), &QLineEdit::textEdited, this, [this] { MarcaAlteracao(); });
    grade->addWidget(ComboDia, 1, 1);
    grade->addWidget(Rotulo(QStringLiteral("dias antes,para consertar o aparelho."), aba), 1, 2);

    grade->addWidget(Rotulo(QStringLiteral("Escolha o item:"), aba), 2, 0);
    CMenu = new QComboBox(aba);
    CMenu->setObjectName(QStringLiteral("CMenu"));
    CMenu->addItems(GruposMenu());
    connect(CMenu, &QComboBox::activated, this, [this] { MarcaAlteracao(); });
    grade->addWidget(CMenu, 2, 1);

    auto* numeros = Moldura(QStringLiteral("Frame(1)"), QStringLiteral("Nº \"OS\" pré-definida"), aba);
    Frame[Quadros::NumeroOs] = numeros;
    auto* gn = new QGridLayout(numeros);
    AtvOs = NovaMarca(QStringLiteral("AtvOs"), QStringLiteral("Ativa OS"), numeros);
    AtvOsFabrica = NovaMarca(QStringLiteral("AtvOsFabrica"), QStringLiteral("Ativa OS fabrica"), numeros);
    connect(AtvOs, &QCheckBox::toggled, this, [this] { MarcaAlteracao(); });
    connect(AtvOsFabrica, &QCheckBox::toggled, this, [this] { MarcaAlteracao(); });
    TxtOS = NovaCaixa(QStringLiteral("TxtOS"), numeros);
    TxtOsFabrica = NovaCaixa(QStringLiteral("TxtOsFabrica"), numeros);
    InstalaConferencia(TxtOS, {TipoValor::Inteiro, 15, SinalValor::NaoNegativo}, QStringLiteral("Ativa OS"));
    InstalaConferencia(TxtOsFabrica, {TipoValor::Inteiro, 15, SinalValor::NaoNegativo},
                       QStringLiteral("Ativa OS fabrica"));
    gn->addWidget(AtvOs, 0, 0);
    gn->addWidget(TxtOS, 0, 1);
    gn->addWidget(AtvOsFabrica, 1, 0);
    gn->addWidget(TxtOsFabrica, 1, 1);
    grade->addWidget(numeros, 3, 0, 1, 3);

    auto* caixa = Moldura(QStringLiteral("Frame(2)"), QStringLiteral("Ponto de Venda e Caixa"), aba);
    Frame[Quadros::PontoVendaCaixa] = caixa;
    auto* gc = new QVBoxLayout(caixa);
    const char* marcas[6] = {"Ponto de venda",
                             "Enviar O.S saida ao caixa",
                             "Letras em maiusculo.",
                             "Permitir o usuário definir.",
                             "Ao clicar em novo cadastro abrir  pesquisa cliente.",
                             "Abrir cadastro completo."};
    for (int i = 0; i < 6; ++i) {
        Check4[i] = NovaMarca(QStringLiteral("Check4(%1)").arg(i), QString::fromUtf8(marcas[i]), caixa);
        Check4[i]->installEventFilter(this);
        gc->addWidget(Check4[i]);
    }
    Check4[MarcasCaixa::PontoDeVenda]->setToolTip(QStringLiteral("Se este computador for um ponto de venda ,marque está caixa."));
    grade->addWidget(caixa, 4, 0, 1, 3);

    TxtImagem = NovaCaixa(QStringLiteral("TxtImagem"), aba);
    TxtImagem->setToolTip(QStringLiteral("Nome da pasta onde vão ser salvas as imagens dos aparelhos."));
    InstalaConferencia(TxtImagem, {TipoValor::Texto, 30}, QStringLiteral("Pasta de imagens"));
    TxtServidor = NovaCaixa(QStringLiteral("TxtServidor"), aba);
    TxtServidor->setReadOnly(true);
    grade->addWidget(Rotulo(QStringLiteral("Pasta de imagens"), aba), 5, 0);
    grade->addWidget(TxtImagem, 5, 1);
    grade->addWidget(TxtServidor, 5, 2);

    auto* cores = Moldura(QStringLiteral("Frame(3)"), QStringLiteral("Definir Cor"), aba);
    Frame[Quadros::DefinirCor] = cores;
    auto* gcor = new QHBoxLayout(cores);
    for (int i : {Botoes::CorFundo, Botoes::CorTexto, Botoes::CoresPadrao}) {
        Botao[i]->setParent(cores);
        gcor->addWidget(Botao[i]);
    }
    grade->addWidget(cores, 6, 0, 1, 3);
}

void ConfiguraSistema::MontaBanco(QWidget* aba)
{
    auto* grade = new QGridLayout(aba);
    auto* modo = Moldura(QStringLiteral("Frame(4)"), QStringLiteral("Defina o tipo de estação de trabalho"), aba);
    Frame[Quadros::TipoEstacao] = modo;
    auto* gm = new QGridLayout(modo);
    auto* grupo = new QButtonGroup(this);
    Option1[Estacoes::Servidor] = NovaOpcao(QStringLiteral("Option1(0)"), QStringLiteral("Servidor"), modo, grupo);
    Option1[Estacoes::EstacaoTrabalho] = NovaOpcao(QStringLiteral("Option1(1)"), QStringLiteral("Estação de trabalho"), modo, grupo);
    Option1[Estacoes::Servidor]->setToolTip(QStringLiteral("Os outros computadores se conectão a ele."));
    Option1[Estacoes::EstacaoTrabalho]->setToolTip(QStringLiteral("O computador se conecta ao servidor"));
    for (int i = 0; i < 2; ++i)
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    Text3 = NovaCaixa(QStringLiteral("Text3"), modo);
    InstalaConferencia(Text3, {TipoValor::Texto, 250}, QStringLiteral("Caminho do Banco de Dados"));
    Text4 = NovaCaixa(QStringLiteral("Text4"), modo);
    Text4->setReadOnly(true);
    Label4 = new QLabel(modo);
    Label4->setObjectName(QStringLiteral("Label4"));
    gm->addWidget(Option1[Estacoes::Servidor], 0, 0);
    gm->addWidget(Option1[Estacoes::EstacaoTrabalho], 0, 1);
    gm->addWidget(Text4, 1, 0, 1, 2);
    gm->addWidget(Rotulo(QStringLiteral("Caminho do Banco de Dados"), modo), 2, 0, 1, 2);
    gm->addWidget(Text3, 3, 0, 1, 2);
    gm->addWidget(Label4, 4, 0, 1, 2);
    Botao[Botoes::TestarConexao]->setParent(modo);
    Botao[Botoes::RestaurarBanco]->setParent(modo);
    gm->addWidget(Botao[Botoes::TestarConexao], 5, 0);
    gm->addWidget(Botao[Botoes::RestaurarBanco], 5, 1);
    grade->addWidget(modo, 0, 0);
    auto* rede = Moldura(QStringLiteral("Frame(5)"), QStringLiteral("Configuração de rede."), aba);
    Frame[Quadros::ConfiguracaoRede] = rede;
    auto* gr = new QVBoxLayout(rede);
    Text7 = NovaCaixa(QStringLiteral("Text7"), rede);
    Text7->setReadOnly(true);
    gr->addWidget(Text7);
    LocalDoBanco = new QLabel(rede);
    LocalDoBanco->setObjectName(QStringLiteral("LocalDoBanco"));
    LocalDoBanco->setWordWrap(true);
    gr->addWidget(LocalDoBanco);
    grade->addWidget(rede, 1, 0);
}

void ConfiguraSistema::MontaAparelho(QWidget* aba)
{
    auto* grade = new QGridLayout(aba);
    QGroupBox* tipos = MontaTipos(aba);
    QGroupBox* marcas = MontaMarcas(aba);
    for (QTableWidget* g : {Grade, GradeMarca}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->verticalHeader()->hide();
        g->horizontalHeader()->hide();
    }
    Grade->setColumnHidden(3, true);
    GradeMarca->setColumnHidden(1, true);
    connect(Grade, &QTableWidget::cellClicked, this, [this](int l, int) { Grade_Click(l); });
    connect(GradeMarca, &QTableWidget::cellClicked, this, [this](int l, int) { GradeMarca_Click(l); });
    const auto [servicos, defeitos] = MontaServicosDefeitos(aba);
    Frame[Quadros::EntradaTipo]->hide();
    Frame[Quadros::EntradaMarca]->hide();
    Frame[Quadros::EntradaServico]->hide();
    Frame[Quadros::EntradaDefeito]->hide();
    grade->addWidget(tipos, 0, 0);
    grade->addWidget(marcas, 0, 1);
    grade->addWidget(servicos, 1, 0);
    grade->addWidget(defeitos, 1, 1);
}

// Device types.
QGroupBox* ConfiguraSistema::MontaTipos(QWidget* aba)
{
    auto* tipos = Moldura(QStringLiteral("Frame(10)"), QStringLiteral("Cadastra Tipo Aparelho"), aba);
    Frame[Quadros::CadastraTipo] = tipos;
    auto* gt = new QVBoxLayout(tipos);
    Check5 = NovaMarca(QStringLiteral("Check5"), QStringLiteral("Trabalhar com porcentagem"), tipos);
    Grade = new QTableWidget(0, 4, tipos);
    Grade->setObjectName(QStringLiteral("Grade"));
    Frame[Quadros::EntradaTipo] = Moldura(QStringLiteral("Frame(11)"), {}, tipos);
    auto* gf = new QGridLayout(Frame[Quadros::EntradaTipo]);
    Text6[CaixasAparelho::NomeTipo] = NovaCaixa(QStringLiteral("Text6(0)"), Frame[Quadros::EntradaTipo]);
    Text6[CaixasAparelho::ValorTipo] = NovaCaixa(QStringLiteral("Text6(1)"), Frame[Quadros::EntradaTipo]);
    InstalaConferencia(Text6[CaixasAparelho::NomeTipo], {TipoValor::Texto, 50}, QStringLiteral("Tipo"));
    InstalaConferencia(Text6[CaixasAparelho::ValorTipo], {TipoValor::Dinheiro, 15, SinalValor::NaoNegativo}, QStringLiteral("Valor"));
    auto* unidade = new QButtonGroup(this);
    Option2[Unidades::EmReais] =
        NovaOpcao(QStringLiteral("Option2(0)"), QStringLiteral("$"), Frame[Quadros::EntradaTipo], unidade);
    Option2[Unidades::EmPorcentagem] =
        NovaOpcao(QStringLiteral("Option2(1)"), QStringLiteral("%"), Frame[Quadros::EntradaTipo], unidade);
    Botao[Botoes::ExcluirTipo]->setParent(Frame[Quadros::EntradaTipo]);
    gf->addWidget(Rotulo(QStringLiteral("Tipo"), Frame[Quadros::EntradaTipo]), 0, 0);
    gf->addWidget(Text6[CaixasAparelho::NomeTipo], 0, 1);
    gf->addWidget(Rotulo(QStringLiteral("Valor"), Frame[Quadros::EntradaTipo]), 1, 0);
    gf->addWidget(Text6[CaixasAparelho::ValorTipo], 1, 1);
    gf->addWidget(Option2[Unidades::EmReais], 1, 2);
    gf->addWidget(Option2[Unidades::EmPorcentagem], 1, 3);
    gf->addWidget(Botao[Botoes::ExcluirTipo], 2, 1);
    Botao[Botoes::IncluirTipo]->setParent(tipos);
    gt->addWidget(Check5);
    gt->addWidget(Botao[Botoes::IncluirTipo]);
    gt->addWidget(Frame[Quadros::EntradaTipo]);
    gt->addWidget(Grade);
    return tipos;
}

// Brands.
QGroupBox* ConfiguraSistema::MontaMarcas(QWidget* aba)
{
    auto* marcas = Moldura(QStringLiteral("Frame(15)"), QStringLiteral("Cadastra Marca Aparelho"), aba);
    Frame[Quadros::CadastraMarca] = marcas;
    auto* gma = new QVBoxLayout(marcas);
    GradeMarca = new QTableWidget(0, 2, marcas);
    GradeMarca->setObjectName(QStringLiteral("GradeMarca"));
    Frame[Quadros::EntradaMarca] = Moldura(QStringLiteral("Frame(16)"), {}, marcas);
    auto* gfm = new QGridLayout(Frame[Quadros::EntradaMarca]);
    Text6[CaixasAparelho::NomeMarca] = NovaCaixa(QStringLiteral("Text6(2)"), Frame[Quadros::EntradaMarca]);
    InstalaConferencia(Text6[CaixasAparelho::NomeMarca], {TipoValor::Texto, 50}, QStringLiteral("Marca"));
    Botao[Botoes::ExcluirMarca]->setParent(Frame[Quadros::EntradaMarca]);
    gfm->addWidget(Rotulo(QStringLiteral("Marca"), Frame[Quadros::EntradaMarca]), 0, 0);
    gfm->addWidget(Text6[CaixasAparelho::NomeMarca], 0, 1);
    gfm->addWidget(Botao[Botoes::ExcluirMarca], 1, 1);
    Botao[Botoes::IncluirMarca]->setParent(marcas);
    gma->addWidget(Botao[Botoes::IncluirMarca]);
    gma->addWidget(Frame[Quadros::EntradaMarca]);
    gma->addWidget(GradeMarca);
    return marcas;
}

// Services done and reported defects, with their entry frames.
std::pair<QGroupBox*, QGroupBox*> ConfiguraSistema::MontaServicosDefeitos(QWidget* aba)
{
    auto* servicos = Moldura(QStringLiteral("Frame(25)"), QStringLiteral("Serviço executado"), aba);
    Frame[Quadros::ServicoExecutado] = servicos;
    auto* gs = new QVBoxLayout(servicos);
    Check7 = NovaMarca(QStringLiteral("Check7"), QStringLiteral("Ativa"), servicos);
    LServ = new QTreeWidget(servicos);
    LServ->setObjectName(QStringLiteral("LServ"));
    LServ->setHeaderLabels({QStringLiteral("Nº"), QStringLiteral("Código"), QStringLiteral("Serviço"),
                            QStringLiteral("Valor")});
    LServ->setToolTip(QStringLiteral("para excluir de dois cliques sobre oitem desejado."));
    Frame[Quadros::EntradaServico] = Moldura(QStringLiteral("Frame(26)"), {}, servicos);
    auto* gfs = new QGridLayout(Frame[Quadros::EntradaServico]);
    const char* rotulos[6] = {"Código:", "Serviço executado:", "Val/Total:", "Código:", "Defeito reclamado:",
                              "Val/Mínimo:"};
    Frame[Quadros::EntradaDefeito] = nullptr;
    auto* defeitos = Moldura(QStringLiteral("Frame(28)"), QStringLiteral("Sintoma"), aba);
    Frame[Quadros::Sintoma] = defeitos;
    auto* gd = new QVBoxLayout(defeitos);
    Check8 = NovaMarca(QStringLiteral("Check8"), QStringLiteral("Ativa"), defeitos);
    LDef = new QTreeWidget(defeitos);
    LDef->setObjectName(QStringLiteral("LDef"));
    LDef->setHeaderLabels({QStringLiteral("Nº"), QStringLiteral("Código"), QStringLiteral("Defeito")});
    Frame[Quadros::EntradaDefeito] = Moldura(QStringLiteral("Frame(27)"), {}, defeitos);
    auto* gfd = new QGridLayout(Frame[Quadros::EntradaDefeito]);
    for (int i = 0; i < 6; ++i) {
        const bool defeito = i == CaixasCatalogo::CodigoDefeito || i == CaixasCatalogo::NomeDefeito;
        QWidget* dono = defeito ? static_cast<QWidget*>(Frame[Quadros::EntradaDefeito])
                                : static_cast<QWidget*>(Frame[Quadros::EntradaServico]);
        Text16[i] = NovaCaixa(QStringLiteral("Text16(%1)").arg(i), dono);
        QGridLayout* g = defeito ? gfd : gfs;
        const int linha = g->rowCount();
        g->addWidget(Rotulo(QString::fromUtf8(rotulos[i]), dono), linha, 0);
        g->addWidget(Text16[i], linha, 1);
    }
    Text16[CaixasCatalogo::ValorTotalServico]->setToolTip(QStringLiteral("Valor total da mão de obra."));
    Text16[CaixasCatalogo::ValorMinimoServico]->setToolTip(QStringLiteral("Valor mínimo da mão de obra"));
    const RegraValor codigo{TipoValor::Inteiro, 9, SinalValor::NaoNegativo};
    const RegraValor dinheiro{TipoValor::Dinheiro, 15, SinalValor::NaoNegativo};
    InstalaConferencia(Text16[CaixasCatalogo::CodigoServico], codigo, QStringLiteral("Código"));
    InstalaConferencia(Text16[CaixasCatalogo::NomeServico], {TipoValor::Texto, 100}, QStringLiteral("Serviço executado"));
    InstalaConferencia(Text16[CaixasCatalogo::ValorTotalServico], dinheiro, QStringLiteral("Val/Total"));
    InstalaConferencia(Text16[CaixasCatalogo::CodigoDefeito], codigo, QStringLiteral("Código"));
    InstalaConferencia(Text16[CaixasCatalogo::NomeDefeito], {TipoValor::Texto, 100}, QStringLiteral("Defeito reclamado"));
    InstalaConferencia(Text16[CaixasCatalogo::ValorMinimoServico], dinheiro, QStringLiteral("Val/Mínimo"));
    Botao[Botoes::IncluirServico]->setParent(servicos);
    Botao[Botoes::IncluirDefeito]->setParent(defeitos);
    gs->addWidget(Check7);
    gs->addWidget(Botao[Botoes::IncluirServico]);
    gs->addWidget(Frame[Quadros::EntradaServico]);
    gs->addWidget(LServ);
    gd->addWidget(Check8);
    gd->addWidget(Botao[Botoes::IncluirDefeito]);
    gd->addWidget(Frame[Quadros::EntradaDefeito]);
    gd->addWidget(LDef);
    for (QTreeWidget* l : {LServ, LDef}) {
        l->setRootIsDecorated(false);
        l->viewport()->installEventFilter(this);
    }
    return {servicos, defeitos};
}

void ConfiguraSistema::MontaImpressao(QWidget* aba)
{
    auto* grade = new QGridLayout(aba);
    const char* linhas[4] = {"O.S Entrada", "O.S Saída", "Venda", "Visita"};
    const int automatico[4] = {MarcasImpressao::AutomaticoEntrada, MarcasImpressao::AutomaticoSaida,
                               MarcasImpressao::AutomaticoVenda, MarcasImpressao::AutomaticoVisita};
    for (int i = 0; i < 4; ++i) {
        grade->addWidget(Rotulo(QString::fromUtf8(linhas[i]), aba), i, 0);
        ComboQTD[i] = new QComboBox(aba);
        ComboQTD[i]->setObjectName(QStringLiteral("ComboQTD(%1)").arg(i));
        ComboQTD[i]->setEditable(true);
        ComboQTD[i]->addItems({"1", "2", "3", "4", "5", "6"});
        ComboQTD[i]->setToolTip(QStringLiteral("Selecione a quantidade de cópias"));
        InstalaConferencia(ComboQTD[i]->lineEdit(), {TipoValor::Inteiro, 2, SinalValor::Positivo},
                           QString::fromUtf8(linhas[i]));
        grade->addWidget(ComboQTD[i], i, 1);
    }
    for (int i = 0; i < 6; ++i) {
        Check3[i] = NovaMarca(QStringLiteral("Check3(%1)").arg(i), QStringLiteral("Automático"), aba);
        Check3[i]->installEventFilter(this);
    }
    Check3[MarcasImpressao::SelecionarImpressora]->setText(QStringLiteral("Selecionar impressora"));
    Check3[MarcasImpressao::SelecionarImpressora]->setToolTip(QStringLiteral("Pemite abrir a caixa de seleção de impressoras."));
    Check3[MarcasImpressao::ImprimirComLinhas]->setText(QStringLiteral("Imprimir com linhas"));
    for (int i = 0; i < 4; ++i)
        grade->addWidget(Check3[automatico[i]], i, 2);
    grade->addWidget(Check3[MarcasImpressao::SelecionarImpressora], 4, 0);
    grade->addWidget(Check3[MarcasImpressao::ImprimirComLinhas], 4, 1);
    Check6[MarcasNota::DadosNotaFiscal] = NovaMarca(QStringLiteral("Check6(0)"), QStringLiteral("Dados nota fiscal"), aba);
    grade->addWidget(Check6[MarcasNota::DadosNotaFiscal], 4, 2);

    auto* modo = new QButtonGroup(this);
    Option3[ModosImpressao::ImpressaoPadrao] = NovaOpcao(QStringLiteral("Option3(0)"), QStringLiteral("Impressão padrão"), aba, modo);
    Option3[ModosImpressao::ImpressaoWord] = NovaOpcao(QStringLiteral("Option3(1)"), QStringLiteral("Impressão pelo Word"), aba, modo);
    Option3[ModosImpressao::ImpressaoPadrao]->setToolTip(QStringLiteral("Imprime ficha padrão do sistema"));
    Option3[ModosImpressao::ImpressaoWord]->setToolTip(QStringLiteral("Imprime ficha feita noMicrosot Word pelo usuário."));
    for (int i = 0; i < 2; ++i)
        connect(Option3[i], &QRadioButton::toggled, this, [this, i](bool ligado) {
            if (ligado)
                Option3_Click(i);
        });
    grade->addWidget(Option3[ModosImpressao::ImpressaoPadrao], 5, 0);
    grade->addWidget(Option3[ModosImpressao::ImpressaoWord], 5, 1);

    Frame[Quadros::DocumentosWord] = Moldura(QStringLiteral("Frame(19)"), QStringLiteral("Dados impressão documento criado no Microsoft Word"), aba);
    auto* gw = new QGridLayout(Frame[Quadros::DocumentosWord]);
    const char* documentos[4] = {"Documento para imprimir OS de entrada", "Documento para imprimir OS de saída",
                                 "Documento para imprimir OS de orçamento", "Documento para imprimir OS de devolução"};
    const int botoes[4] = {Botoes::LocalizaEntrada, Botoes::LocalizaSaida, Botoes::LocalizaOrcamento,
                           Botoes::LocalizaDevolucao};
    QRadioButton** opcoes[4] = {Option4, Option5, Option6, Option7};
    const char* nomes[4] = {"Option4", "Option5", "Option6", "Option7"};
    const char* legendas[3] = {"Direto", "Abre", "Editar"};
    const char* dicas[3] = {"Imprime direto", "Abre caixa de seleção de documento.", "Permite editar antes de imprimir."};
    for (int d = 0; d < 4; ++d) {
        gw->addWidget(Rotulo(QString::fromUtf8(documentos[d]), Frame[Quadros::DocumentosWord]), d * 2, 0, 1, 4);
        Text15[d] = NovaCaixa(QStringLiteral("Text15(%1)").arg(d), Frame[Quadros::DocumentosWord]);
        InstalaConferencia(Text15[d], {TipoValor::Texto, 250}, QString::fromUtf8(documentos[d]));
        disconnect(Text15[d], &QLineEdit::textEdited, this, nullptr);
        gw->addWidget(Text15[d], d * 2 + 1, 0);
        Botao[botoes[d]]->setParent(Frame[Quadros::DocumentosWord]);
        Botao[botoes[d]]->setText(QStringLiteral("..."));
        gw->addWidget(Botao[botoes[d]], d * 2 + 1, 1);
        auto* grupo = new QButtonGroup(this);
        for (int k = 0; k < 3; ++k) {
            opcoes[d][k] = NovaOpcao(QStringLiteral("%1(%2)").arg(QString::fromLatin1(nomes[d])).arg(k),
                                     QString::fromUtf8(legendas[k]), Frame[Quadros::DocumentosWord], grupo);
            opcoes[d][k]->setToolTip(QString::fromUtf8(dicas[k]));
            gw->addWidget(opcoes[d][k], d * 2 + 1, 2 + k);
        }
    }
    grade->addWidget(Frame[Quadros::DocumentosWord], 6, 0, 1, 3);
}

bool ConfiguraSistema::eventFilter(QObject* alvo, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::MouseButtonRelease) {
        if (alvo == Logo)
            Logo_Click();
        else if (alvo == ImagemImprimir)
            ImagemImprimir_Click();
        return JanelaBase::eventFilter(alvo, evento);
    }
    if (tipo == QEvent::MouseButtonDblClick) {
        if (alvo == LServ->viewport()) {
            LServ_DblClick();
            return true;
        }
        if (alvo == LDef->viewport()) {
            LDef_DblClick();
            return true;
        }
    }
    if (tipo == QEvent::FocusIn) {
        // Reaching a check box, or a print option, marks the window changed.
        if (auto* c = qobject_cast<QCheckBox*>(alvo)) {
            const QString n = c->objectName();
            if (n.startsWith(QLatin1String("Check1(")) || n.startsWith(QLatin1String("Check2("))
                || n.startsWith(QLatin1String("Check3(")) || n.startsWith(QLatin1String("Check4(")))
                MarcaAlteracao();
        } else if (auto* o = qobject_cast<QRadioButton*>(alvo)) {
            const QString n = o->objectName();
            if (n.startsWith(QLatin1String("Option3(")) || n.startsWith(QLatin1String("Option4("))
                || n.startsWith(QLatin1String("Option5(")) || n.startsWith(QLatin1String("Option6(")))
                MarcaAlteracao();
            if (o == Option2[Unidades::EmReais] || o == Option2[Unidades::EmPorcentagem]) {
                TipoEmEdicao = true;
                MarcaAlteracao();
            }
        }
    }
    if (tipo == QEvent::FocusOut && alvo == Text1[Caixas::CpfCnpj])
        Text1_LostFocus(Caixas::CpfCnpj);
    if (tipo == QEvent::KeyPress) {
        // A key in the kind or its price edits the kinds' list (Enter moves
        // on: the window base); a key in the make edits the makes' list.
        if ((alvo == Text6[CaixasAparelho::NomeTipo] || alvo == Text6[CaixasAparelho::ValorTipo])
            && !EhEnter(static_cast<QKeyEvent*>(evento))) {
            TipoEmEdicao = true;
            MarcaEmEdicao = false;
            MarcaAlteracao();
            return false;
        }
        if (alvo == Text6[CaixasAparelho::NomeMarca]) {
            MarcaEmEdicao = true;
            TipoEmEdicao = false;
            MarcaAlteracao();
            return false;
        }
    }
    return JanelaBase::eventFilter(alvo, evento);
}

} // namespace admin
