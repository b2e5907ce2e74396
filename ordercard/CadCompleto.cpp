#include "ordercard/CadCompleto.h"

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
#include "shell/Variaveis.h"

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

using namespace Variaveis;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The several-line boxes of the card.
bool VariasLinhas(int i) { return i == 19 || i == 20 || i == 35 || i == 36 || i == 37 || i == 39; }

void PintaFundo(QWidget* w, const QVariant& cor)
{
    const QColor c = CorWindows(cor, QColor());
    if (!c.isValid())
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The PorcentSN switch: "0", "False" or empty is off.
bool PorcentagemPorTipo()
{
    const QString v = PorcentSN.toString();
    return !(v.isEmpty() || v == QLatin1String("0") || v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0);
}

bool Ligado(const QString& chave) { return chave == QLatin1String("True"); }

} // namespace

CadCompleto::CadCompleto()
{
    setObjectName(S("CadCompleto"));
    setWindowTitle(TextosCartao::Titulo);
    MontaJanela();
    Form_Load();
}

CadCompleto::~CadCompleto() { DesligaCamera(); }

QString CadCompleto::Texto(int i) const
{
    if (auto* l = qobject_cast<QLineEdit*>(Txt.value(i)))
        return l->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(Txt.value(i)))
        return TextoCaixa(p);
    return {};
}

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
    Etiqueta.resize(47);
    for (int i = 0; i < 40; ++i) {
        QWidget* caixa = VariasLinhas(i) ? static_cast<QWidget*>(new QPlainTextEdit(this))
                                         : static_cast<QWidget*>(new QLineEdit(this));
        caixa->setObjectName(QStringLiteral("Txt(%1)").arg(i));
        if (i != 30) {
            TrataTeclado(caixa, true, 0, !VariasLinhas(i));
            caixa->installEventFilter(this);
        }
        Txt << caixa;
    }
    Txt[30]->setEnabled(true);
    static_cast<QLineEdit*>(Txt[30])->setReadOnly(true);
    // The boxes that show a CPF/CNPJ and phones hold their longest picture.
    Janelas::DefineTextoMaisLongo(Txt[1], TextoMaisLongo(TipoValor::CpfCnpj));
    for (int i : {7, 8})
        Janelas::DefineTextoMaisLongo(Txt[i], TextoMaisLongo(TipoValor::Telefone));
    for (int i = 0; i < 4; ++i) {
        Ctxt[i] = new QComboBox(this);
        Ctxt[i]->setObjectName(QStringLiteral("Ctxt(%1)").arg(i));
        Ctxt[i]->setEditable(i != 3);
        connect(Ctxt[i], qOverload<int>(&QComboBox::activated), this, [this, i] { Ctxt_Click(i); });
        Ctxt[i]->installEventFilter(this);
        if (Ctxt[i]->lineEdit())
            Ctxt[i]->lineEdit()->installEventFilter(this);
    }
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

    const QStringList legendas = {
        S("&Incluir"), S("&Salvar"), S("&Retirar"), S("I&mprimir"), S("&Excluir"), S("Sai&r"),
        S("Garan&tia conserto"), S("Orça/Autori&zado"), S("Orça/&Não autorizado"), S("A&guarda autorização"),
        S("En&tregar aparelho"), S("..."), S("..."), S("Sin&toma"), S("Esconde lista"), S("&Remove item"),
        S("A&diciona item"), S("x"), S("Est&oque"), S("&Manual"), S("Re&move item"), S("&Altera item"), S("x"),
        S("Adiciona ser&viço executado"), S("x"), S("Inicia Web Cam"), S("Video continuo"), S("Abrir do arquivo"),
        S("Capturar imagem"), S("Im&primir"), S("+")};
    Botao = CriaMatrizBotoes(this, legendas, [this](int i) { Botao_Click(i); });
    const QList<QPair<int, const char*>> dicas = {
        {6, "Clique se for garantia da loja(retorno de conserto)."},
        {7, "Clique se o cliente autorizou o conserto."},
        {8, "Clique se o cliente não autorizou o conserto."},
        {9, "Clique se ocliente está indeciso."},
        {11, "Localiza cliente."},
        {12, "Localiza ordem de serviço."},
        {13, "Clique para mostrar a lista defeito."},
        {14, "Esconde lista de defeito."},
        {15, "Exclui item da lista."},
        {16, "Adiciona um novo item ou apenas altera."},
        {20, "Exclui item da lista."},
        {21, "Exclui item da lista."}};
    for (const auto& [i, d] : dicas)
        Botao[i]->setToolTip(S(d));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Txt[30]);
    raiz->addWidget(MontaCliente());
    auto* aparelho = new QHBoxLayout;
    for (auto [rotulo, indice] : {std::pair{"Tipo:", 0}, std::pair{"Marca:", 1}}) {
        aparelho->addWidget(new QLabel(S(rotulo), this));
        aparelho->addWidget(Ctxt[indice], 1);
    }
    aparelho->addWidget(new QLabel(S("Modelo:"), this));
    aparelho->addWidget(Txt[9], 1);
    raiz->addLayout(aparelho);

    TabDados = new QTabWidget(this);
    TabDados->setObjectName(S("TabDados"));
    TabDados->addTab(MontaAparelho(), S("Dados aparelho"));
    TabDados->addTab(MontaBancada(), S("Peças aplic../Mão obra"));
    TabDados->addTab(MontaImagem(), S("Imagem aparelho"));
    Frame[10] = new QGroupBox(this);
    Frame[10]->setObjectName(S("Frame(10)"));
    auto* historico = new QVBoxLayout(Frame[10]);
    GHistorico = new QTableView(Frame[10]);
    GHistorico->setObjectName(S("GHistorico"));
    ModeloHistorico = new ModeloPaginado(GHistorico);
    ModeloHistorico->Limpa(CartaoDados::CabecalhosHistorico());
    PreparaGradeLeitura(GHistorico, ModeloHistorico);
    GHistorico->installEventFilter(this);
    const int larguras[7] = {1100, 3000, 2900, 1700, 1100, 1200, 10};
    for (int c = 0; c < 7; ++c)
        GHistorico->setColumnWidth(c, Twips(larguras[c]));
    connect(GHistorico, &QTableView::doubleClicked, this, [this] { GHistorico_Abre(); });
    connect(GHistorico, &QTableView::clicked, this,
            [](const QModelIndex& i) { LinhaGrade = i.row() + 1; });
    historico->addWidget(GHistorico);
    TabDados->addTab(Frame[10], S("Histórico \"O.S\" cliente"));
    raiz->addWidget(TabDados, 1);
    raiz->addWidget(MontaRodape());

    TAvisaOrcamento = new QTimer(this);
    TAvisaOrcamento->setObjectName(S("TAvisaOrcamento"));
    TAvisaOrcamento->setInterval(1000);
    connect(TAvisaOrcamento, &QTimer::timeout, this, &CadCompleto::TAvisaOrcamento_Timer);
    TVideo = new QTimer(this);
    TVideo->setObjectName(S("TVideo"));
    TVideo->setInterval(100);
    connect(TVideo, &QTimer::timeout, this, &CadCompleto::TVideo_Timer);
}

QWidget* CadCompleto::MontaCliente()
{
    Frame[2] = new QGroupBox(S("Dados do cliente"), this);
    Frame[2]->setObjectName(S("Frame(2)"));
    auto* g = new QGridLayout(Frame[2]);
    auto rotulo = [this](const char* t) { return new QLabel(S(t), this); };
    Txt[2]->setToolTip(S("Digite o nome do cliente ou clique no icone de busca"));
    Txt[0]->setToolTip(S("Número da ordem de serviço"));
    OptGarantia = new QCheckBox(S("O.S/Fábrica"), this);
    OptGarantia->setObjectName(S("OptGarantia"));
    OptGarantia->setToolTip(S("Marque está caixa para digitar o numero da ordem de serviço da fábrica"));
    connect(OptGarantia, &QCheckBox::clicked, this, [this](bool marcado) {
        if (!HabilitaAlteracao()) {
            mostrando_ = true;
            OptGarantia->setChecked(!marcado);
            mostrando_ = false;
            return;
        }
        Txt[22]->setEnabled(marcado);
    });
    g->addWidget(rotulo("CPF/CNPJ:"), 0, 0);
    g->addWidget(Txt[1], 0, 1);
    g->addWidget(rotulo("Nome:"), 0, 2);
    g->addWidget(Txt[2], 0, 3, 1, 3);
    g->addWidget(Botao[11], 0, 6);
    g->addWidget(rotulo("Cód:"), 0, 7);
    g->addWidget(Txt[29], 0, 8);
    g->addWidget(rotulo("Ord/Serviço:"), 1, 0);
    g->addWidget(Txt[0], 1, 1);
    g->addWidget(Botao[12], 1, 2);
    g->addWidget(OptGarantia, 1, 3);
    g->addWidget(Txt[22], 1, 4);
    g->addWidget(rotulo("Data entrada"), 1, 5);
    g->addWidget(Txt[23], 1, 6);
    g->addWidget(rotulo("Data saída"), 1, 7);
    g->addWidget(Txt[24], 1, 8);
    g->addWidget(rotulo("Endereço:"), 2, 0);
    g->addWidget(Txt[3], 2, 1, 1, 3);
    g->addWidget(rotulo("Nº casa:"), 2, 4);
    g->addWidget(Txt[4], 2, 5);
    g->addWidget(rotulo("Telefone:"), 2, 6);
    g->addWidget(Txt[7], 2, 7, 1, 2);
    g->addWidget(rotulo("Bairro:"), 3, 0);
    g->addWidget(Txt[5], 3, 1);
    g->addWidget(rotulo("Cidade:"), 3, 2);
    g->addWidget(Txt[6], 3, 3, 1, 3);
    g->addWidget(rotulo("Celular:"), 3, 6);
    g->addWidget(Txt[8], 3, 7, 1, 2);
    return Frame[2];
}

QWidget* CadCompleto::MontaAparelho()
{
    Frame[0] = new QGroupBox(this);
    Frame[0]->setObjectName(S("Frame(0)"));
    auto* g = new QGridLayout(Frame[0]);
    const QList<QPair<const char*, int>> campos = {
        {"Cor produto:", 10},   {"Número de série:", 11},  {"Nº Certif/Garantia:", 12}, {"Nº Nota fiscal:", 13},
        {"Data nota fiscal:", 14}, {"Revendedor:", 15}, {"Estado do aparelho:", 16}, {"Acessórios:", 17}};
    int linha = 0;
    for (const auto& [rotulo, i] : campos) {
        g->addWidget(new QLabel(S(rotulo), Frame[0]), linha / 2, (linha % 2) * 2);
        g->addWidget(Txt[i], linha / 2, (linha % 2) * 2 + 1);
        ++linha;
    }
    Etiqueta[24] = new QLabel(S("Código defeito:"), Frame[0]);
    Etiqueta[25] = new QLabel(S("Digite o defeito ou selecione:"), Frame[0]);
    g->addWidget(new QLabel(S("Sintoma:"), Frame[0]), 4, 0);
    g->addWidget(Txt[19], 4, 1, 1, 3);
    g->addWidget(Etiqueta[24], 5, 0);
    g->addWidget(Txt[18], 5, 1);
    g->addWidget(Etiqueta[25], 5, 2);
    g->addWidget(Ctxt[2], 5, 3);
    g->addWidget(Botao[13], 6, 0);
    LDef = NovaListaLinhas(Frame[0], "LDef", {S("Cód"), S("Defeito")});
    connect(LDef, &QTreeWidget::itemClicked, this, [this] { LDef_Click(); });
    LDef->viewport()->installEventFilter(this);
    g->addWidget(LDef, 6, 1, 1, 3);
    Frame[5] = new QGroupBox(S("Defeito cadastrado"), Frame[0]);
    Frame[5]->setObjectName(S("Frame(5)"));
    auto* f5 = new QVBoxLayout(Frame[5]);
    LCad = NovaListaLinhas(Frame[5], "LCad", {S("Cód"), S("Defeito")});
    LCad->setToolTip(S("Clique duas vezes para adicionar a lista de sintoma."));
    f5->addWidget(LCad);
    connect(LCad, &QTreeWidget::itemDoubleClicked, this, [this] { LCad_DblClick(); });
    f5->addWidget(Botao[14]);
    Frame[5]->hide();
    g->addWidget(Frame[5], 7, 0, 1, 4);
    for (QWidget* w : {static_cast<QWidget*>(Txt[18]), static_cast<QWidget*>(Ctxt[2]),
                       static_cast<QWidget*>(Botao[13]), static_cast<QWidget*>(LDef),
                       static_cast<QWidget*>(Etiqueta[24]), static_cast<QWidget*>(Etiqueta[25])})
        w->hide();
    return Frame[0];
}

QWidget* CadCompleto::MontaBancada()
{
    Frame[8] = new QGroupBox(this);
    Frame[8]->setObjectName(S("Frame(8)"));
    auto* g = new QGridLayout(Frame[8]);
    Etiqueta[32] = new QLabel(S("Serviço executado:"), Frame[8]);
    g->addWidget(Etiqueta[32], 0, 0);
    g->addWidget(Txt[35], 0, 1, 1, 3);
    Etiqueta[37] = new QLabel(S("Cód->:"), Frame[8]);
    Text8 = new QLineEdit(Frame[8]);
    Text8->setObjectName(S("Text8"));
    LExec = NovaListaLinhas(Frame[8], "LExec",
                      {S("Cód"), S("Serviço"), S("V/Obra"), S("V/Desc"), S("Val/Total"), S("ValorMinimo")});
    LExec->setColumnHidden(5, true);
    g->addWidget(Botao[23], 1, 0);
    g->addWidget(Etiqueta[37], 1, 1);
    g->addWidget(Text8, 1, 2);
    g->addWidget(LExec, 2, 0, 1, 4);
    for (QWidget* w : {static_cast<QWidget*>(Etiqueta[37]), static_cast<QWidget*>(Text8),
                       static_cast<QWidget*>(Botao[23]), static_cast<QWidget*>(LExec)})
        w->hide();
    g->addWidget(new QLabel(S("Serviço real:"), Frame[8]), 3, 0);
    g->addWidget(Txt[36], 3, 1, 1, 3);
    g->addWidget(new QLabel(S("Nome do Técnico:"), Frame[8]), 4, 0);
    g->addWidget(Ctxt[3], 4, 1);

    Frame[1] = new QGroupBox(S("Situação do conserto."), Frame[8]);
    Frame[1]->setObjectName(S("Frame(1)"));
    auto* f1 = new QHBoxLayout(Frame[1]);
    auto* grupo = new QButtonGroup(this);
    grupo->setExclusive(false); // none on is allowed; MarcaSituacao keeps one at most
    const char* situacoes[4][2] = {
        {"Consertado.", "Marque se o produto já estiver Ok."},
        {"Orçamento.", "Marque se for somente orçamento"},
        {"Aguarda peça.", "Marque se o produto estiver aguardando peça"},
        {"Devolver ao cliente.",
         "Marque se for devolver ao cliente sem conserto,especifique o motivo na Observação."}};
    for (int i = 0; i < 4; ++i) {
        OptStatus[i] = new QRadioButton(S(situacoes[i][0]), Frame[1]);
        OptStatus[i]->setObjectName(QStringLiteral("OptStatus(%1)").arg(i));
        OptStatus[i]->setToolTip(S(situacoes[i][1]));
        OptStatus[i]->setAutoExclusive(false);
        grupo->addButton(OptStatus[i], i);
        connect(OptStatus[i], &QRadioButton::clicked, this, [this, i] { OptStatus_Click(i); });
        f1->addWidget(OptStatus[i]);
    }
    g->addWidget(Frame[1], 5, 0, 1, 4);

    Frame[3] = new QGroupBox(S("Lista de serviço cadastrada."), Frame[8]);
    Frame[3]->setObjectName(S("Frame(3)"));
    auto* f3 = new QVBoxLayout(Frame[3]);
    LServ = NovaListaLinhas(Frame[3], "LServ", {S("Cód"), S("Cód"), S("Serviço"), S("Valor"), S("Valorminimo")});
    LServ->setColumnHidden(0, true);
    LServ->setColumnHidden(4, true);
    f3->addWidget(LServ);
    connect(LServ, &QTreeWidget::itemDoubleClicked, this, [this] { LServ_DblClick(); });
    f3->addWidget(Botao[24]);
    Frame[3]->hide();
    g->addWidget(Frame[3], 6, 0, 1, 4);

    Frame[4] = new QGroupBox(Frame[8]);
    Frame[4]->setObjectName(S("Frame(4)"));
    auto* f4 = new QHBoxLayout(Frame[4]);
    for (int i = 4; i <= 6; ++i) {
        Text7[i] = new QLineEdit(Frame[4]);
        Text7[i]->setObjectName(QStringLiteral("Text7(%1)").arg(i));
        f4->addWidget(Text7[i]);
    }
    for (int b : {20, 21, 22})
        f4->addWidget(Botao[b]);
    Frame[4]->hide();
    g->addWidget(Frame[4], 7, 0, 1, 4);

    Frame[6] = new QGroupBox(S("Peças aplicadas:"), Frame[8]);
    Frame[6]->setObjectName(S("Frame(6)"));
    auto* f6 = new QGridLayout(Frame[6]);
    Frame[7] = new QGroupBox(Frame[6]);
    Frame[7]->setObjectName(S("Frame(7)"));
    auto* f7 = new QHBoxLayout(Frame[7]);
    const char* entrada[4] = {"Descrição:", "QT:", "Desc $:", "Valor:"};
    for (int i = 31; i <= 34; ++i) {
        f7->addWidget(new QLabel(S(entrada[i - 31]), Frame[7]));
        f7->addWidget(Txt[i]);
    }
    for (int b : {15, 16, 17})
        f7->addWidget(Botao[b]);
    Frame[7]->hide();
    f6->addWidget(Frame[7], 0, 0, 1, 4);
    ChekBloq = new QCheckBox(S("Orçamento bloqueado"), Frame[6]);
    ChekBloq->setObjectName(S("ChekBloq"));
    f6->addWidget(ChekBloq, 1, 0);
    LPeca = NovaListaLinhas(Frame[6], "LPeca",
                      {S("Código"), S("Descrição"), S("QT"), S("V/Custo"), S("V/Venda"), S("V/Desc"), S("V/Total"),
                       S("V/Minimo"), S("Aliquota"), S("TipoAliquota"), S("Fornecedor"), S("Departamento"),
                       S("Armazenado"), S("Grupo"), S("Unidade"), S("Controleetoque"), S("CodAutomatico"),
                       S("baixaEstoque"), S("SubGrupo")});
    for (int c : {3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18})
        LPeca->setColumnHidden(c, true);
    connect(LPeca, &QTreeWidget::itemDoubleClicked, this, [this] { LPeca_DblClick(); });
    f6->addWidget(LPeca, 2, 0, 1, 4);
    f6->addWidget(Botao[18], 3, 0);
    f6->addWidget(Botao[19], 3, 1);
    f6->addWidget(Botao[29], 3, 2);
    g->addWidget(Frame[6], 8, 0, 1, 4);
    g->addWidget(new QLabel(S("Mão Obra"), Frame[8]), 9, 0);
    g->addWidget(Txt[27], 9, 1);
    g->addWidget(new QLabel(S("Peça:"), Frame[8]), 9, 2);
    g->addWidget(Txt[26], 9, 3);
    return Frame[8];
}

QWidget* CadCompleto::MontaImagem()
{
    Frame[9] = new QGroupBox(this);
    Frame[9]->setObjectName(S("Frame(9)"));
    auto* g = new QGridLayout(Frame[9]);
    g->addWidget(new QLabel(S("Serviço executado:"), Frame[9]), 0, 0);
    g->addWidget(Txt[39], 0, 1);
    g->addWidget(new QLabel(S("Local armazenado:"), Frame[9]), 1, 0);
    g->addWidget(Txt[21], 1, 1);
    Frame[12] = new QGroupBox(Frame[9]);
    Frame[12]->setObjectName(S("Frame(12)"));
    auto* f12 = new QGridLayout(Frame[12]);
    f12->addWidget(new QLabel(S("Orçamento passado para:"), Frame[12]), 0, 0);
    f12->addWidget(Txt[38], 0, 1);
    Etiqueta[29] = new QLabel(S("Data Contato:"), Frame[12]);
    f12->addWidget(Etiqueta[29], 1, 0);
    f12->addWidget(Txt[25], 1, 1);
    Etiqueta[28] = new QLabel(S("Entregar Dia:"), Frame[12]);
    DTent = new QDateEdit(Frame[12]);
    DTent->setObjectName(S("DTent"));
    DTent->setDisplayFormat(S("dd/MM/yyyy"));
    DTent->setCalendarPopup(true);
    DTent->setToolTip(S("Data prometida para entregar o aparelho consertado."));
    connect(DTent, &QDateEdit::dateChanged, this, [this] {
        if (!mostrando_)
            HabilitaAlteracao();
    });
    DtHora = new QTimeEdit(Frame[12]);
    DtHora->setObjectName(S("DtHora"));
    DtHora->setDisplayFormat(S("HH:mm"));
    DtHora->hide();
    f12->addWidget(Etiqueta[28], 2, 0);
    f12->addWidget(DTent, 2, 1);
    f12->addWidget(DtHora, 2, 2);
    g->addWidget(Frame[12], 2, 0, 1, 2);

    Frame[11] = new QGroupBox(S("Imagem produto:"), Frame[9]);
    Frame[11]->setObjectName(S("Frame(11)"));
    auto* f11 = new QGridLayout(Frame[11]);
    ImgAparelho = new QLabel(Frame[11]);
    ImgAparelho->setObjectName(S("ImgAparelho"));
    ImgAparelho->setMinimumSize(320, 240);
    ImgAparelho->setScaledContents(true);
    f11->addWidget(ImgAparelho, 0, 0, 1, 4);
    const char* fotos[2] = {"Foto 1", "Foto 2"};
    for (int i = 0; i < 2; ++i) {
        BotImg[i] = new QPushButton(S(fotos[i]), Frame[11]);
        BotImg[i]->setObjectName(QStringLiteral("BotImg(%1)").arg(i));
        connect(BotImg[i], &QPushButton::clicked, this, [this, i] { BotImg_Click(i); });
        f11->addWidget(BotImg[i], 1, i);
    }
    f11->addWidget(Botao[30], 1, 3);
    for (int b = 25; b <= 28; ++b)
        f11->addWidget(Botao[b], 2 + (b - 25) / 2, (b - 25) % 2 * 2, 1, 2);
    g->addWidget(Frame[11], 0, 2, 3, 1);
    return Frame[9];
}

QWidget* CadCompleto::MontaRodape()
{
    auto* rodape = new QWidget(this);
    auto* g = new QGridLayout(rodape);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(S("Defeito constatado pelo técnico:"), rodape), 0, 0);
    g->addWidget(Txt[37], 0, 1, 1, 3);
    g->addWidget(new QLabel(S("Observação:"), rodape), 1, 0);
    g->addWidget(Txt[20], 1, 1, 1, 3);
    Orca = new QFrame(rodape);
    Orca->setObjectName(S("Orca"));
    Orca->setFrameShape(QFrame::Box);
    auto* painel = new QHBoxLayout(Orca);
    Etiqueta[33] = new QLabel(Orca);
    Etiqueta[34] = new QLabel(S("Valor à pagar"), Orca);
    painel->addWidget(Etiqueta[33]);
    painel->addWidget(Etiqueta[34]);
    painel->addWidget(Txt[28]);
    g->addWidget(Orca, 0, 4, 2, 1);
    auto* decisoes = new QHBoxLayout;
    for (int b = 6; b <= 10; ++b)
        decisoes->addWidget(Botao[b]);
    g->addLayout(decisoes, 2, 0, 1, 5);
    auto* principais = new QHBoxLayout;
    for (int b : {0, 1, 4, 2, 3, 5})
        principais->addWidget(Botao[b]);
    g->addLayout(principais, 3, 0, 1, 5);
    for (int i = 0; i < 47; ++i)
        if (Etiqueta[i])
            Etiqueta[i]->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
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
    if (conexao_.Conecta()) {
        try {
            const LeituraCartao l = CartaoDados(conexao_.banco()).Primeira();
            corrente_ = l.ordem;
            registros_ = l.registros;
        } catch (const ErroBanco& e) {
            Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok, TextosCartao::TituloErroMostrar);
        }
    }
    EstadoInicial();
    LimpaCampos();
    mostrando_ = true;
    DTent->setDate(Sistema().Agora().date());
    DtHora->setTime(Sistema().Agora().time());
    mostrando_ = false;
    corCartao_ = CorFundoForm;
    AplicaCoresCartao();
    if (!conexao_.Conectado())
        return;
    CarregaServicos();
    CarregaTecnicos();
    if (Ligado(AtivaDef)) {
        CarregaDefeitos();
        for (QWidget* w : {static_cast<QWidget*>(Ctxt[2]), static_cast<QWidget*>(LDef),
                           static_cast<QWidget*>(Botao[13]), static_cast<QWidget*>(Txt[18]),
                           static_cast<QWidget*>(Etiqueta[24]), static_cast<QWidget*>(Etiqueta[25])})
            w->show();
        Txt[19]->hide();
    }
    if (Ligado(AtivaSer)) {
        for (QWidget* w : {static_cast<QWidget*>(Etiqueta[37]), static_cast<QWidget*>(Text8),
                           static_cast<QWidget*>(Botao[23]), static_cast<QWidget*>(LExec)})
            w->show();
        Txt[35]->hide();
        Etiqueta[32]->hide();
    }
    CarregaTiposMarcas();
}

void CadCompleto::AplicaCoresCartao()
{
    AplicaCores(this);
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

void CadCompleto::LimpaCampos()
{
    mostrando_ = true;
    Text1->clear();
    for (QLineEdit* t : TxtImagem)
        t->clear();
    for (int i = 0; i < 40; ++i)
        PoeTexto(i, QString());
    for (int i = 0; i < 3; ++i)
        Ctxt[i]->setEditText(QString());
    MarcaSituacao(-1);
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

void CadCompleto::LimpaOrdem()
{
    mostrando_ = true;
    Ctxt[0]->setEditText(CatalogosEntrada::PromptTipo);
    Ctxt[1]->setEditText(CatalogosEntrada::PromptMarca);
    for (int i = 9; i <= 28; ++i)
        PoeTexto(i, QString());
    for (int i = 30; i <= 37; ++i)
        PoeTexto(i, QString());
    PoeTexto(0, QString());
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
        const QList<ItemCatalogo> itens = BancadaDados(conexao_.banco()).CatalogoDefeitos();
        LCad->clear();
        Ctxt[2]->clear();
        for (const ItemCatalogo& i : itens) {
            LCad->addTopLevelItem(new QTreeWidgetItem(QStringList{i.codigo, i.texto}));
            Ctxt[2]->addItem(i.texto, i.codigo.toLongLong());
        }
        Ctxt[2]->setEditText(QString());
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok, Mensagens::ErroAoCarregar);
    }
}

void CadCompleto::CarregaServicos()
{
    try {
        catalogoServicos_ = BancadaDados(conexao_.banco()).CatalogoServicos();
        QList<QStringList> linhas;
        for (const ItemCatalogo& i : catalogoServicos_)
            linhas << QStringList{QString::number(i.linha), i.codigo, i.texto, i.valor, i.minimo};
        PoeLinhasLista(LServ, linhas);
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok,
                 S("Erro ao carregar lista de serviço,\r\nhouve uma perda na comunicação ao banco de dados,\r\n"
                   "informe o erro ao suporte.\r\nFECHE O FORMULÁRIO E TENTE NOVAMENTE"));
    }
}

void CadCompleto::CarregaTecnicos()
{
    try {
        Ctxt[3]->clear();
        for (const TecnicoBancada& t : BancadaDados(conexao_.banco()).Tecnicos())
            Ctxt[3]->addItem(t.nome, t.codigo);
        Ctxt[3]->setCurrentIndex(Ctxt[3]->findText(NomeTecnicoAtual));
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok,
                 S("Erro ao carregar lista de funcionário,Informe o erro ao suporte."));
    }
}

void CadCompleto::CarregaTiposMarcas()
{
    try {
        for (const auto& t : CatalogosEntrada::Tipos(conexao_.banco()))
            Ctxt[0]->addItem(t.tipo, t.codigo);
        Ctxt[1]->addItems(CatalogosEntrada::Marcas(conexao_.banco()));
        for (int i : {0, 1})
            Ctxt[i]->setEditText(QString());
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok, S("TIPO"));
    }
}

// --- the idle state and showing an order ---------------------------------------------

void CadCompleto::EstadoInicial()
{
    setWindowTitle(TituloRegistros(registros_));
    bool comOrdem = registros_ != 0 && corrente_.has_value();
    if (comOrdem)
        comOrdem = MostraOs();
    if (comOrdem) {
        DesbloqueiaCampos();
    } else {
        if (registros_ == 0 || !corrente_)
            LimpaCampos();
        BloqueiaCampos();
    }
    OsNova = 0;
    OsEmEdicao = 0;
    alteracao_ = {};
    Botao[1]->setEnabled(false);
    for (int b = 2; b <= (comOrdem ? 10 : 12); ++b)
        Botao[b]->setEnabled(comOrdem);
    Botao[11]->setEnabled(false);
    Botao[0]->setText(S("&Incluir"));
    Botao[0]->setEnabled(true);
    PoeModoSaida(ModoSaida::Fecha);
    Botao[5]->setEnabled(true);
}

bool CadCompleto::MostraOs()
{
    if (!corrente_)
        return false;
    TAvisaOrcamento->stop();
    VistaCartao v;
    QList<LinhaDefeitoOs> defeitos = defeitos_;
    QList<LinhaServicoOs> servicos = servicos_;
    try {
        const QDateTime agora = Sistema().Agora();
        v = MontaVista(*corrente_, {registros_, agora.date(), agora.time(), UsuarioLogado, CorFundoForm});
        BancadaDados dados(conexao_.banco());
        const OrdemBancada chave = CartaoDados::Chave(*corrente_);
        if (Ligado(AtivaDef))
            defeitos = dados.Defeitos(chave);
        if (Ligado(AtivaSer))
            servicos = dados.Servicos(chave);
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok, TextosCartao::TituloErroMostrar);
        // Nothing half-shown stays editable: the card is emptied and locked
        // until an order is shown without error.
        mostrada_.reset();
        LimpaCampos();
        BloqueiaCampos();
        for (int b = 1; b <= 12; ++b)
            Botao[b]->setEnabled(b == 5);
        return false;
    }

    mostrando_ = true;
    for (auto it = v.txt.constBegin(); it != v.txt.constEnd(); ++it)
        PoeTexto(it.key(), it.value());
    Ctxt[0]->setEditText(v.tipo);
    Ctxt[1]->setEditText(v.marca);
    Option1->setChecked(v.tipoPorcentagem);
    Text1->setText(v.valorPorcentagem);
    OptGarantia->setChecked(v.fabrica);
    Txt[22]->setEnabled(v.fabrica);
    TxtStatus->setText(v.statusConserto);
    MarcaSituacao(-1);
    for (int i = 0; i < 4; ++i)
        if (v.situacao[i]) {
            MarcaSituacao(i);
            break;
        }
    consertadoAnterior_ = v.consertadoAnterior;
    for (int i = 0; i < 3; ++i)
        TxtImagem[i]->setText(v.imagens[i]);
    if (v.codTecnico)
        CodTecnicoAtual = *v.codTecnico;
    Ctxt[3]->setCurrentIndex(Ctxt[3]->findText(v.tecnico));
    if (Ctxt[3]->currentIndex() < 0) {
        Ctxt[3]->addItem(v.tecnico, v.codTecnico.value_or(QString()));
        Ctxt[3]->setCurrentIndex(Ctxt[3]->count() - 1);
    }
    DTent->setDate(v.dataEntrega);
    DtHora->setTime(v.hora);
    mostrando_ = false;
    defeitos_ = defeitos;
    servicos_ = servicos;

    const SeloDecisao selo = SeloDaDecisao(v.decisao);
    decisoesHabilitadas_ = v.decisoesHabilitadas;
    for (int b = 7; b <= 9; ++b)
        Botao[b]->setEnabled(v.decisoesHabilitadas);
    faseAviso_ = 0;
    PoeRetirada(v.chamadoTecnico, true);
    DtHora->setVisible(v.chamadoTecnico);
    osEntregue_ = v.osEntregue;
    corCartao_ = v.corCartao;
    AplicaCoresCartao();
    PoeDecisao(v.decisao);
    PintaFundo(Etiqueta[33], v.corPainel);
    PintaFundo(Etiqueta[34], v.corPainel);
    PintaFundo(Etiqueta[32], v.corEtiqueta32);
    ChekBloq->setChecked(v.bloqueada);
    PintaFundo(ChekBloq, v.corBloqueio);
    if (v.bloqueada)
        ChekBloq->show();
    PintaFundo(Txt[30], selo.cor);
    if (v.aviso)
        TAvisaOrcamento->start();
    if (Ligado(AtivaSer))
        Frame[3]->hide();

    mostrada_ = corrente_;
    FotoAtual = 1;
    MostraFoto();
    setWindowTitle(v.titulo);
    PoeListas();
    CarregaPecasOs();
    Frame[7]->hide();
    Frame[4]->hide();
    return true;
}

void CadCompleto::PoeModoSaida(ModoSaida modo)
{
    modoSaida_ = modo;
    Botao[5]->setText(modo == ModoSaida::Cancela ? S("&Cancelar") : S("Sai&r"));
}

void CadCompleto::PoeRetirada(bool chamado, bool naVista)
{
    retiradaMarcada_ = chamado;
    const LegendasRetirada leg = LegendasDaRetirada(chamado, naVista);
    Botao[2]->setText(leg.botao);
    Etiqueta[28]->setText(leg.etiqueta28);
    Etiqueta[29]->setText(leg.etiqueta29);
}

void CadCompleto::PoeDecisao(DecisaoCartao decisao)
{
    decisaoMostrada_ = decisao;
    const SeloDecisao selo = SeloDaDecisao(decisao);
    Etiqueta[33]->setText(selo.legenda);
    Etiqueta[33]->setToolTip(selo.dica);
    Etiqueta[33]->show();
    Orca->show();
    PintaFundo(Etiqueta[33], selo.cor);
    PintaFundo(Orca, selo.cor);
}

void CadCompleto::MarcaSituacao(int indice)
{
    const bool antes = mostrando_;
    mostrando_ = true;
    for (int i = 0; i < 4; ++i)
        OptStatus[i]->setChecked(i == indice);
    mostrando_ = antes;
}

int CadCompleto::Situacao() const
{
    for (int i = 0; i < 4; ++i)
        if (OptStatus[i]->isChecked())
            return i;
    return -1;
}

void CadCompleto::PoeListas()
{
    QList<QStringList> linhas;
    for (const LinhaDefeitoOs& d : defeitos_)
        linhas << QStringList{d.codigo, d.defeito};
    PoeLinhasLista(LDef, linhas);
    linhas.clear();
    for (const LinhaServicoOs& s : servicos_)
        linhas << QStringList{s.codigo, s.servico, s.valorObra, s.valorDesconto, s.liquido, s.valorMinimo};
    PoeLinhasLista(LExec, linhas);
    linhas.clear();
    for (const LinhaPecaOs& p : pecas_)
        linhas << p.Celulas();
    PoeLinhasLista(LPeca, linhas);
}

void CadCompleto::CarregaPecasOs()
{
    try {
        pecas_ = mostrada_ ? BancadaDados(conexao_.banco()).Pecas(CartaoDados::Chave(*mostrada_))
                           : QList<LinhaPecaOs>();
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok, TextosCartao::TituloErroPecas);
        return;
    }
    PecaManual = false;
    CalculaTotais();
    PreencheHistorico();
}

void CadCompleto::PreencheHistorico()
{
    const QString cliente = Texto(29).trimmed();
    if (cliente.isEmpty()) {
        ModeloHistorico->Limpa(CartaoDados::CabecalhosHistorico());
        return;
    }
    try {
        CartaoDados::ConsultaHistorico(*ModeloHistorico, &conexao_.banco(), cliente);
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok, TextosCartao::TituloErroMostrar);
        return;
    }
    GHistorico->setEnabled(ModeloHistorico->ContaTotal() > 0);
}

bool CadCompleto::CalculaTotais()
{
    ResultadoTotais r = CalculaTotaisOs(servicos_, pecas_, Ligado(AtivaSer), Texto(27));
    if (!r.ok) {
        Mensagem(TextoErro(13, r.erro), Icone::Critico, Botoes::Ok, TextosCartao::TituloErroMostrar);
        return false;
    }
    PoeTexto(27, r.totais.maoObra);
    PoeTexto(26, r.totais.pecas);
    PoeTexto(28, r.totais.pagar);
    Text9->setText(r.totais.custo);
    Text11->setText(r.totais.desconto);
    PoeListas();
    return true;
}

// --- the edit guard and the hooks ----------------------------------------------------------

bool CadCompleto::HabilitaAlteracao()
{
    if (mostrando_)
        return true;
    liberacao_.Recolhe();
    const qint64 chave = mostrada_ ? mostrada_->Valor(S("CodOSAut")).toLongLong() : 0;
    const DireitosBancada d = liberacao_.Efetivos(chave);
    if (Permite(d.altOrca))
        ChekBloq->setChecked(false);
    const ResultadoGuarda r = VerificaBloqueio({osEntregue_, ChekBloq->isChecked(), false}, d);
    if (r != ResultadoGuarda::Permite) {
        Mensagem(TextoGuarda(r), Icone::Exclamacao);
        liberacao_.Pede(chave);
        return false;
    }
    OsEmEdicao = 1;
    for (int b = 0; b <= 10; ++b)
        Botao[b]->setEnabled(false);
    PoeModoSaida(ModoSaida::Cancela);
    Botao[1]->setEnabled(true);
    Botao[5]->setEnabled(true);
    return true;
}

bool CadCompleto::MostraOrdem(qint64 codOs, qint64 codOsAut, int pagina)
{
    LeituraCartao l;
    try {
        l = CartaoDados(conexao_.banco()).PorChave(codOs, codOsAut);
    } catch (const ErroBanco&) {
        return false; // the hook reports nothing; the card stays as it was
    }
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
    Botao[5]->setFocus();
    return ok;
}

void CadCompleto::RecebeCliente(const QString& codigo, const QString& nome)
{
    std::optional<CatalogosEntrada::ClienteOs> c;
    try {
        c = CatalogosEntrada::ClientePorCodigo(conexao_.banco(), codigo, nome);
    } catch (const ErroBanco&) {
    }
    const CatalogosEntrada::ClienteOs vazio{};
    const CatalogosEntrada::ClienteOs& v = c ? *c : vazio;
    PoeTexto(29, v.codigo);
    PoeTexto(2, v.nome);
    PoeTexto(3, v.endereco);
    PoeTexto(4, v.numero);
    PoeTexto(5, v.bairro);
    PoeTexto(6, v.cidade);
    PoeTexto(7, v.telefone.isEmpty() ? QString() : MascaraTelefone(v.telefone));
    PoeTexto(8, v.celular.isEmpty() ? QString() : MascaraTelefone(v.celular));
    PoeTexto(1, v.cpfCnpj);
    Ctxt[0]->setFocus();
}

void CadCompleto::GHistorico_Abre()
{
    const QModelIndex i = GHistorico->currentIndex();
    if (!GHistorico->isEnabled() || !i.isValid() || i.row() >= ModeloHistorico->rowCount())
        return;
    bool ok1 = false, ok2 = false;
    const qint64 codOs = ModeloHistorico->Texto(i.row(), 0).toLongLong(&ok1);
    const qint64 codOsAut = ModeloHistorico->Texto(i.row(), 6).toLongLong(&ok2);
    if (ok1 && ok2)
        MostraOrdem(codOs, codOsAut);
}

void CadCompleto::LDef_Click()
{
    if (LDef->topLevelItemCount() == 0) {
        Mensagem(S("Não tem item"), Icone::Informacao, Botoes::Ok, S("Proibido"));
        return;
    }
    // The guard first: a removal it refuses does not happen.
    const int i = LDef->indexOfTopLevelItem(LDef->currentItem());
    if (i < 0 || !HabilitaAlteracao())
        return;
    if (i < defeitos_.size())
        defeitos_.removeAt(i);
    delete LDef->takeTopLevelItem(i);
    Excluido::Exibe(S("Removido"));
}

void CadCompleto::Ctxt_Click(int indice)
{
    if (indice == 0) {
        TxtTipo[0]->clear();
        TxtTipo[1]->clear();
        TxtTipo[1]->setText(Ctxt[0]->currentText());
        TxtTipo[0]->setText(Ctxt[0]->currentData().toString());
        TxtTipo_Change();
        HabilitaAlteracao();
    } else if (indice == 2) {
        HabilitaAlteracao();
    } else if (indice == 3) {
        CodTecnicoAtual = Ctxt[3]->currentData().toString();
        HabilitaAlteracao();
    }
}

// --- repair status and the quote warning --------------------------------------------------

void CadCompleto::OptStatus_Click(int indice)
{
    if (mostrando_)
        return;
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
    MarcaSituacao(ligou ? indice : -1);
    const int s = Situacao();
    if (s < 0)
        return;
    if (s != 0 && consertadoAnterior_) {
        Mensagem(TextosCartao::Consertado);
        return;
    }
    TxtStatus->setText(TextoSituacao(static_cast<SituacaoConserto>(s), Ctxt[0]->currentText()));
}

void CadCompleto::TAvisaOrcamento_Timer()
{
    const qint64 cor = faseAviso_ == 0 ? CoresCartao::Verde : CoresCartao::Amarelo;
    faseAviso_ = faseAviso_ == 0 ? 1 : 0;
    PintaFundo(Txt[30], cor);
    PintaFundo(Orca, cor);
    PintaFundo(Etiqueta[33], cor);
    PintaFundo(Etiqueta[34], cor);
    PintaFundo(Etiqueta[32], CorFundoForm);
}

// --- photos ----------------------------------------------------------------------------

void CadCompleto::MostraFoto()
{
    if (FotoAtual < 1 || FotoAtual > 3)
        return;
    if (FotoAtual == 1) {
        const PassoFotos p = LegendasFotoUm();
        BotImg[0]->setText(p.anterior);
        BotImg[1]->setText(p.proximo);
    }
    const QString caminho = TxtImagem[FotoAtual - 1]->text();
    if (!caminho.isEmpty()) {
        imagem_ = CarregaImagem(LocalizaImagem(caminho, PastaImagens(PastaImagem, CaminhoBanco)));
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
    if (imagem_.isNull())
        ImgAparelho->clear();
    else
        ImgAparelho->setPixmap(QPixmap::fromImage(imagem_));
}

void CadCompleto::BotImg_Click(int indice)
{
    const auto p = PassoFoto(FotoAtual, indice);
    if (!p)
        return;
    FotoAtual = p->slot;
    BotImg[0]->setText(p->anterior);
    BotImg[1]->setText(p->proximo);
    MostraFoto();
}

void CadCompleto::TVideo_Timer()
{
    if (!camera_)
        return;
    const QImage quadro = camera_->Quadro();
    if (quadro.isNull())
        return; // no new frame: the last one stays
    imagem_ = quadro;
    PoeFotoNaCaixa();
}

// --- events ------------------------------------------------------------------------------

bool CadCompleto::eventFilter(QObject* objeto, QEvent* evento)
{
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
        const bool doUsuario = motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && !mostrando_;
        if (i >= 0 && doUsuario)
            Txt_LostFocus(i);
        for (int j = 0; j < 3 && doUsuario; ++j)
            if (objeto == Ctxt[j] || (Ctxt[j]->lineEdit() && objeto == Ctxt[j]->lineEdit()))
                Ctxt_LostFocus(j);
        return JanelaBase::eventFilter(objeto, evento);
    }
    if (evento->type() == QEvent::KeyPress && !mostrando_) {
        const int i = Txt.indexOf(qobject_cast<QWidget*>(objeto));
        int combo = -1;
        for (int j = 0; j < 4; ++j)
            if (objeto == Ctxt[j] || (Ctxt[j]->lineEdit() && objeto == Ctxt[j]->lineEdit()))
                combo = j;
        auto* k = static_cast<QKeyEvent*>(evento);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const QChar tecla = enter                               ? QChar(EntradaCartao::Enter)
                            : k->key() == Qt::Key_Backspace     ? QChar(EntradaCartao::Retrocesso)
                            : k->text().isEmpty() || k->text().at(0).isNull() ? QChar()
                                                                 : k->text().at(0);
        if ((i >= 0 || combo >= 0) && !tecla.isNull()) {
            const TeclaCartao r = i >= 0 ? EntradaCartao::NaCaixa(i, tecla, false)
                                         : EntradaCartao::NoCombo(combo, tecla, false, PorcentagemPorTipo());
            // A typed change of the order passes the guard first; refused,
            // the key does nothing.
            if (r.edita && OsEmEdicao == 0 && !HabilitaAlteracao())
                return true;
            if (r.atalhoDefeito)
                AtalhoDefeito();
            if (combo >= 0 && r.proximo) {
                focusNextChild();
                return true;
            }
            if (!r.digita && !r.proximo)
                return true;
        }
    }
    return JanelaBase::eventFilter(objeto, evento);
}

} // namespace ordercard
