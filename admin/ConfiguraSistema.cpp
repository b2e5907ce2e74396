// The settings window's controls: six tabs, the button array and the rules of
// typing (ConfiguraSistemaRegras.cpp holds the loading, the save and the
// commands; ConfiguraSistemaCatalogos.cpp the tab "Aparelho").
#include "admin/ConfiguraSistema.h"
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

ConfiguraSistema::ConfiguraSistema()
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
    Botao = CriaMatrizBotoes(this, legendas, [this](int i) { Botao_Click(i); });
    Botao[1]->setToolTip(QStringLiteral("Fecha formulário"));
    for (int i : {11, 12, 13, 16})
        Botao[i]->setToolTip(QStringLiteral("Localiza documento"));
    Botao[3]->setVisible(false);

    MontaDadosEmpresa(paginas[0]);
    MontaMensagem(paginas[1]);
    MontaGeral(paginas[2]);
    MontaBanco(paginas[3]);
    MontaAparelho(paginas[4]);
    MontaImpressao(paginas[5]);

    auto* base = new QHBoxLayout;
    base->addStretch();
    base->addWidget(Botao[0]);
    base->addWidget(Botao[1]);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(Tabuleiro);
    tudo->addLayout(base);
    resize(Twips(8130), TwipsAltura(7155));

    // Enter moves to the next field in the header boxes, the CPF/CNPJ, the
    // sizes, the days, the labour prices and the kind of device and its
    // price (no capitals in this window).
    for (QLineEdit* c : Text1)
        TrataTeclado(c, false);
    for (QLineEdit* c : {Text6[0], Text6[1]})
        TrataTeclado(c, false);
    for (QComboBox* c : Tamanho)
        TrataTeclado(c->lineEdit(), false);
    for (QWidget* c : {static_cast<QWidget*>(ComboDia->lineEdit()), static_cast<QWidget*>(Text16[2]),
                       static_cast<QWidget*>(Text16[5])})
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
    // sales, CPF/CNPJ (the boxes 0, 1, 2, 4, 6, 8, 10).
    const int linhas[7] = {0, 1, 2, 4, 6, 8, 10};
    for (int i = 0; i < 7; ++i) {
        Check1[i] = NovaMarca(QStringLiteral("Check1(%1)").arg(i), {}, aba);
        Check1[i + 8] = NovaMarca(QStringLiteral("Check1(%1)").arg(i + 8), {}, aba);
        Check1[i + 8]->setToolTip(QStringLiteral("Imprime em negrito"));
        Tamanho[i] = new QComboBox(aba);
        Tamanho[i]->setObjectName(QStringLiteral("Tamanho(%1)").arg(i));
        Tamanho[i]->setEditable(true);
        Tamanho[i]->addItems({"8", "10", "12", "14", "18", "24"});
        InstalaConferencia(Tamanho[i]->lineEdit(), {TipoValor::Inteiro, 3, SinalValor::Positivo},
                           QStringLiteral("Tamanho"));
        Tamanho[i]->lineEdit()->installEventFilter(this);
        connect(Tamanho[i]->lineEdit(), &QLineEdit::textEdited, this, [this] { MarcaAlteracao(); });
        grade->addWidget(Check1[i], linhas[i] + 1, 2);
        grade->addWidget(Check1[i + 8], linhas[i] + 1, 3);
        grade->addWidget(Tamanho[i], linhas[i] + 1, 4);
    }
    auto* imagens = Moldura(QStringLiteral("Frame(0)"), QStringLiteral("Clique na imagem"), aba);
    Frame[0] = imagens;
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
    Check1[7] = NovaMarca(QStringLiteral("Check1(7)"), QStringLiteral("Imprime"), imagens);
    gi->addWidget(Rotulo(QStringLiteral("Logo"), imagens), 0, 0);
    gi->addWidget(Rotulo(QStringLiteral("Imagem imprimir"), imagens), 0, 1);
    gi->addWidget(Logo, 1, 0);
    gi->addWidget(ImagemImprimir, 1, 1);
    gi->addWidget(Check1[7], 2, 1);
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
    Frame[1] = numeros;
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
    Frame[2] = caixa;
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
    Check4[0]->setToolTip(QStringLiteral("Se este computador for um ponto de venda ,marque está caixa."));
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
    Frame[3] = cores;
    auto* gcor = new QHBoxLayout(cores);
    for (int i : {4, 5, 6}) {
        Botao[i]->setParent(cores);
        gcor->addWidget(Botao[i]);
    }
    grade->addWidget(cores, 6, 0, 1, 3);
}

void ConfiguraSistema::MontaBanco(QWidget* aba)
{
    auto* grade = new QGridLayout(aba);
    auto* modo = Moldura(QStringLiteral("Frame(4)"), QStringLiteral("Defina o tipo de estação de trabalho"), aba);
    Frame[4] = modo;
    auto* gm = new QGridLayout(modo);
    auto* grupo = new QButtonGroup(this);
    Option1[0] = NovaOpcao(QStringLiteral("Option1(0)"), QStringLiteral("Servidor"), modo, grupo);
    Option1[1] = NovaOpcao(QStringLiteral("Option1(1)"), QStringLiteral("Estação de trabalho"), modo, grupo);
    Option1[0]->setToolTip(QStringLiteral("Os outros computadores se conectão a ele."));
    Option1[1]->setToolTip(QStringLiteral("O computador se conecta ao servidor"));
    for (int i = 0; i < 2; ++i)
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    Text3 = NovaCaixa(QStringLiteral("Text3"), modo);
    InstalaConferencia(Text3, {TipoValor::Texto, 250}, QStringLiteral("Caminho do Banco de Dados"));
    Text4 = NovaCaixa(QStringLiteral("Text4"), modo);
    Text4->setReadOnly(true);
    Label4 = new QLabel(modo);
    Label4->setObjectName(QStringLiteral("Label4"));
    gm->addWidget(Option1[0], 0, 0);
    gm->addWidget(Option1[1], 0, 1);
    gm->addWidget(Text4, 1, 0, 1, 2);
    gm->addWidget(Rotulo(QStringLiteral("Caminho do Banco de Dados"), modo), 2, 0, 1, 2);
    gm->addWidget(Text3, 3, 0, 1, 2);
    gm->addWidget(Label4, 4, 0, 1, 2);
    Botao[2]->setParent(modo);
    Botao[3]->setParent(modo);
    gm->addWidget(Botao[2], 5, 0);
    gm->addWidget(Botao[3], 5, 1);
    grade->addWidget(modo, 0, 0);
    auto* rede = Moldura(QStringLiteral("Frame(5)"), QStringLiteral("Configuração de rede."), aba);
    Frame[5] = rede;
    auto* gr = new QVBoxLayout(rede);
    Text7 = NovaCaixa(QStringLiteral("Text7"), rede);
    Text7->setReadOnly(true);
    gr->addWidget(Text7);
    grade->addWidget(rede, 1, 0);
}

void ConfiguraSistema::MontaAparelho(QWidget* aba)
{
    auto* grade = new QGridLayout(aba);
    // Device types.
    auto* tipos = Moldura(QStringLiteral("Frame(10)"), QStringLiteral("Cadastra Tipo Aparelho"), aba);
    Frame[10] = tipos;
    auto* gt = new QVBoxLayout(tipos);
    Check5 = NovaMarca(QStringLiteral("Check5"), QStringLiteral("Trabalhar com porcentagem"), tipos);
    Grade = new QTableWidget(0, 4, tipos);
    Grade->setObjectName(QStringLiteral("Grade"));
    Frame[11] = Moldura(QStringLiteral("Frame(11)"), {}, tipos);
    auto* gf = new QGridLayout(Frame[11]);
    Text6[0] = NovaCaixa(QStringLiteral("Text6(0)"), Frame[11]);
    Text6[1] = NovaCaixa(QStringLiteral("Text6(1)"), Frame[11]);
    InstalaConferencia(Text6[0], {TipoValor::Texto, 50}, QStringLiteral("Tipo"));
    InstalaConferencia(Text6[1], {TipoValor::Dinheiro, 15, SinalValor::NaoNegativo}, QStringLiteral("Valor"));
    auto* unidade = new QButtonGroup(this);
    Option2[0] = NovaOpcao(QStringLiteral("Option2(0)"), QStringLiteral("$"), Frame[11], unidade);
    Option2[1] = NovaOpcao(QStringLiteral("Option2(1)"), QStringLiteral("%"), Frame[11], unidade);
    Botao[8]->setParent(Frame[11]);
    gf->addWidget(Rotulo(QStringLiteral("Tipo"), Frame[11]), 0, 0);
    gf->addWidget(Text6[0], 0, 1);
    gf->addWidget(Rotulo(QStringLiteral("Valor"), Frame[11]), 1, 0);
    gf->addWidget(Text6[1], 1, 1);
    gf->addWidget(Option2[0], 1, 2);
    gf->addWidget(Option2[1], 1, 3);
    gf->addWidget(Botao[8], 2, 1);
    Botao[7]->setParent(tipos);
    gt->addWidget(Check5);
    gt->addWidget(Botao[7]);
    gt->addWidget(Frame[11]);
    gt->addWidget(Grade);
    // Brands.
    auto* marcas = Moldura(QStringLiteral("Frame(15)"), QStringLiteral("Cadastra Marca Aparelho"), aba);
    Frame[15] = marcas;
    auto* gma = new QVBoxLayout(marcas);
    GradeMarca = new QTableWidget(0, 2, marcas);
    GradeMarca->setObjectName(QStringLiteral("GradeMarca"));
    Frame[16] = Moldura(QStringLiteral("Frame(16)"), {}, marcas);
    auto* gfm = new QGridLayout(Frame[16]);
    Text6[2] = NovaCaixa(QStringLiteral("Text6(2)"), Frame[16]);
    InstalaConferencia(Text6[2], {TipoValor::Texto, 50}, QStringLiteral("Marca"));
    Botao[10]->setParent(Frame[16]);
    gfm->addWidget(Rotulo(QStringLiteral("Marca"), Frame[16]), 0, 0);
    gfm->addWidget(Text6[2], 0, 1);
    gfm->addWidget(Botao[10], 1, 1);
    Botao[9]->setParent(marcas);
    gma->addWidget(Botao[9]);
    gma->addWidget(Frame[16]);
    gma->addWidget(GradeMarca);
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
    // Services and defects.
    auto* servicos = Moldura(QStringLiteral("Frame(25)"), QStringLiteral("Serviço executado"), aba);
    Frame[25] = servicos;
    auto* gs = new QVBoxLayout(servicos);
    Check7 = NovaMarca(QStringLiteral("Check7"), QStringLiteral("Ativa"), servicos);
    LServ = new QTreeWidget(servicos);
    LServ->setObjectName(QStringLiteral("LServ"));
    LServ->setHeaderLabels({QStringLiteral("Nº"), QStringLiteral("Código"), QStringLiteral("Serviço"),
                            QStringLiteral("Valor")});
    LServ->setToolTip(QStringLiteral("para excluir de dois cliques sobre oitem desejado."));
    Frame[26] = Moldura(QStringLiteral("Frame(26)"), {}, servicos);
    auto* gfs = new QGridLayout(Frame[26]);
    const char* rotulos[6] = {"Código:", "Serviço executado:", "Val/Total:", "Código:", "Defeito reclamado:",
                              "Val/Mínimo:"};
    Frame[27] = nullptr;
    auto* defeitos = Moldura(QStringLiteral("Frame(28)"), QStringLiteral("Sintoma"), aba);
    Frame[28] = defeitos;
    auto* gd = new QVBoxLayout(defeitos);
    Check8 = NovaMarca(QStringLiteral("Check8"), QStringLiteral("Ativa"), defeitos);
    LDef = new QTreeWidget(defeitos);
    LDef->setObjectName(QStringLiteral("LDef"));
    LDef->setHeaderLabels({QStringLiteral("Nº"), QStringLiteral("Código"), QStringLiteral("Defeito")});
    Frame[27] = Moldura(QStringLiteral("Frame(27)"), {}, defeitos);
    auto* gfd = new QGridLayout(Frame[27]);
    for (int i = 0; i < 6; ++i) {
        QWidget* dono = (i == 3 || i == 4) ? static_cast<QWidget*>(Frame[27]) : static_cast<QWidget*>(Frame[26]);
        Text16[i] = NovaCaixa(QStringLiteral("Text16(%1)").arg(i), dono);
        QGridLayout* g = (i == 3 || i == 4) ? gfd : gfs;
        const int linha = g->rowCount();
        g->addWidget(Rotulo(QString::fromUtf8(rotulos[i]), dono), linha, 0);
        g->addWidget(Text16[i], linha, 1);
    }
    Text16[2]->setToolTip(QStringLiteral("Valor total da mão de obra."));
    Text16[5]->setToolTip(QStringLiteral("Valor mínimo da mão de obra"));
    const RegraValor codigo{TipoValor::Inteiro, 9, SinalValor::NaoNegativo};
    const RegraValor dinheiro{TipoValor::Dinheiro, 15, SinalValor::NaoNegativo};
    InstalaConferencia(Text16[0], codigo, QStringLiteral("Código"));
    InstalaConferencia(Text16[1], {TipoValor::Texto, 100}, QStringLiteral("Serviço executado"));
    InstalaConferencia(Text16[2], dinheiro, QStringLiteral("Val/Total"));
    InstalaConferencia(Text16[3], codigo, QStringLiteral("Código"));
    InstalaConferencia(Text16[4], {TipoValor::Texto, 100}, QStringLiteral("Defeito reclamado"));
    InstalaConferencia(Text16[5], dinheiro, QStringLiteral("Val/Mínimo"));
    Botao[14]->setParent(servicos);
    Botao[15]->setParent(defeitos);
    gs->addWidget(Check7);
    gs->addWidget(Botao[14]);
    gs->addWidget(Frame[26]);
    gs->addWidget(LServ);
    gd->addWidget(Check8);
    gd->addWidget(Botao[15]);
    gd->addWidget(Frame[27]);
    gd->addWidget(LDef);
    for (QTreeWidget* l : {LServ, LDef}) {
        l->setRootIsDecorated(false);
        l->viewport()->installEventFilter(this);
    }
    Frame[11]->hide();
    Frame[16]->hide();
    Frame[26]->hide();
    Frame[27]->hide();
    grade->addWidget(tipos, 0, 0);
    grade->addWidget(marcas, 0, 1);
    grade->addWidget(servicos, 1, 0);
    grade->addWidget(defeitos, 1, 1);
}

void ConfiguraSistema::MontaImpressao(QWidget* aba)
{
    auto* grade = new QGridLayout(aba);
    const char* linhas[4] = {"O.S Entrada", "O.S Saída", "Venda", "Visita"};
    const int automatico[4] = {0, 1, 2, 5};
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
    Check3[3]->setText(QStringLiteral("Selecionar impressora"));
    Check3[3]->setToolTip(QStringLiteral("Pemite abrir a caixa de seleção de impressoras."));
    Check3[4]->setText(QStringLiteral("Imprimir com linhas"));
    for (int i = 0; i < 4; ++i)
        grade->addWidget(Check3[automatico[i]], i, 2);
    grade->addWidget(Check3[3], 4, 0);
    grade->addWidget(Check3[4], 4, 1);
    Check6[0] = NovaMarca(QStringLiteral("Check6(0)"), QStringLiteral("Dados nota fiscal"), aba);
    grade->addWidget(Check6[0], 4, 2);

    auto* modo = new QButtonGroup(this);
    Option3[0] = NovaOpcao(QStringLiteral("Option3(0)"), QStringLiteral("Impressão padrão"), aba, modo);
    Option3[1] = NovaOpcao(QStringLiteral("Option3(1)"), QStringLiteral("Impressão pelo Word"), aba, modo);
    Option3[0]->setToolTip(QStringLiteral("Imprime ficha padrão do sistema"));
    Option3[1]->setToolTip(QStringLiteral("Imprime ficha feita noMicrosot Word pelo usuário."));
    for (int i = 0; i < 2; ++i)
        connect(Option3[i], &QRadioButton::toggled, this, [this, i](bool ligado) {
            if (ligado)
                Option3_Click(i);
        });
    grade->addWidget(Option3[0], 5, 0);
    grade->addWidget(Option3[1], 5, 1);

    Frame[19] = Moldura(QStringLiteral("Frame(19)"), QStringLiteral("Dados impressão documento criado no Microsoft Word"), aba);
    auto* gw = new QGridLayout(Frame[19]);
    const char* documentos[4] = {"Documento para imprimir OS de entrada", "Documento para imprimir OS de saída",
                                 "Documento para imprimir OS de orçamento", "Documento para imprimir OS de devolução"};
    const int botoes[4] = {11, 12, 13, 16};
    QRadioButton** opcoes[4] = {Option4, Option5, Option6, Option7};
    const char* nomes[4] = {"Option4", "Option5", "Option6", "Option7"};
    const char* legendas[3] = {"Direto", "Abre", "Editar"};
    const char* dicas[3] = {"Imprime direto", "Abre caixa de seleção de documento.", "Permite editar antes de imprimir."};
    for (int d = 0; d < 4; ++d) {
        gw->addWidget(Rotulo(QString::fromUtf8(documentos[d]), Frame[19]), d * 2, 0, 1, 4);
        Text15[d] = NovaCaixa(QStringLiteral("Text15(%1)").arg(d), Frame[19]);
        InstalaConferencia(Text15[d], {TipoValor::Texto, 250}, QString::fromUtf8(documentos[d]));
        disconnect(Text15[d], &QLineEdit::textEdited, this, nullptr);
        gw->addWidget(Text15[d], d * 2 + 1, 0);
        Botao[botoes[d]]->setParent(Frame[19]);
        Botao[botoes[d]]->setText(QStringLiteral("..."));
        gw->addWidget(Botao[botoes[d]], d * 2 + 1, 1);
        auto* grupo = new QButtonGroup(this);
        for (int k = 0; k < 3; ++k) {
            opcoes[d][k] = NovaOpcao(QStringLiteral("%1(%2)").arg(QString::fromLatin1(nomes[d])).arg(k),
                                     QString::fromUtf8(legendas[k]), Frame[19], grupo);
            opcoes[d][k]->setToolTip(QString::fromUtf8(dicas[k]));
            gw->addWidget(opcoes[d][k], d * 2 + 1, 2 + k);
        }
    }
    grade->addWidget(Frame[19], 6, 0, 1, 3);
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
            if (o == Option2[0] || o == Option2[1]) {
                TipoEmEdicao = true;
                MarcaAlteracao();
            }
        }
    }
    if (tipo == QEvent::FocusOut && alvo == Text1[10])
        Text1_LostFocus(10);
    if (tipo == QEvent::KeyPress) {
        // A key in the kind or its price edits the kinds' list (Enter moves
        // on: the window base); a key in the make edits the makes' list.
        if ((alvo == Text6[0] || alvo == Text6[1]) && !EhEnter(static_cast<QKeyEvent*>(evento))) {
            TipoEmEdicao = true;
            MarcaEmEdicao = false;
            MarcaAlteracao();
            return false;
        }
        if (alvo == Text6[2]) {
            MarcaEmEdicao = true;
            TipoEmEdicao = false;
            MarcaAlteracao();
            return false;
        }
    }
    return JanelaBase::eventFilter(alvo, evento);
}

} // namespace admin
