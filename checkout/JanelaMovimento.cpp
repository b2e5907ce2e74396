/*
 * Builds the movement browser and its cash-summary window, and runs the commands of the browser.
 * The view button and the search buttons each build a filter, which gets its period in
 * ListaNoPeriodo and goes to ListaPor; that method fills the grid and the totals and opens the
 * companion windows of the simple modes. The filter last listed is kept in listado_, which the
 * delete needs and uses to list again. Printing and export work from the model and the labels as
 * they stand, without a new query. Closing the browser takes its companion windows and its
 * connection with it.
 */
#include "checkout/JanelaMovimento.h"

#include "checkout/ExportaMovimento.h"
#include "checkout/RelatorioMovimento.h"
#include "checkout/MovimentoSimples.h"
#include "janelas/CaixaData.h"
#include "janelas/MatrizBotoes.h"
#include "janelas/Mensagens.h"
#include "nucleo/Ini.h"
#include "nucleo/saida/ErroSaida.h"
#include "platform/saida/ListaImpressa.h"
#include "platform/saida/PastaTrabalho.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "shell/JanelaMdi.h"
#include "nucleo/Sessao.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

const QString TituloErroMovimento = QStringLiteral("Erro ao carregar movimento,Informe o erro ao suporte.");
const QString PerguntaExclui = QStringLiteral("Serão excluídos todos os itens da grade,deseja excluir ?");

// The views of "Escolha:" (typed "Técnico" too) and of the two simple modes.
std::optional<FiltroMovimento> FiltroDaVisao(const QString& texto)
{
    // The defaults are the detailed mode and the full view, so the two simple names change just
    // the mode. The text must match exactly, accents and capitals included; another text gives no
    // filter, and Mostrar then does nothing. The period stays unset here.
    FiltroMovimento f;
    if (texto == QLatin1String("Mostra Tudo"))
        f.visao = VisaoMovimento::MostraTudo;
    else if (texto == QLatin1String("Venda Produto"))
        f.visao = VisaoMovimento::VendaProduto;
    else if (texto == QStringLiteral("Saída Conserto"))
        f.visao = VisaoMovimento::SaidaConserto;
    else if (texto == QStringLiteral("Técnico"))
        f.visao = VisaoMovimento::Tecnico;
    else if (texto == QLatin1String("Simples"))
        f.modo = ModoMovimento::Simples;
    else if (texto == QLatin1String("++Simples"))
        f.modo = ModoMovimento::MaisSimples;
    else
        return std::nullopt;
    return f;
}

} // namespace

FluxoCaixa::FluxoCaixa(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("FluxoCaixa"));
    setWindowTitle(QStringLiteral("Fluxo do caixa."));
    // Five coloured frames from top to bottom; each names the box it holds.
    struct Quadro {
        int indice;
        const char* legenda;
        QRgb cor;
    };
    // The order here is the order on screen, while indice is the place of the value in
    // TotaisMovimento::caixa. The second frame, for example, shows caixa[3], the amount paid.
    // Changing an indice puts an amount under the wrong caption.
    const Quadro quadros[] = {
        {0, "Valor total da venda:", qRgb(0xFF, 0xC0, 0x80)},
        {3, "Valor pago pelo cliente:", qRgb(0x00, 0xFF, 0x00)},
        {2, "Desconto valor à pagar :", qRgb(0xFF, 0xFF, 0x00)},
        {4, "Valor dado de troco :", qRgb(0xC0, 0xC0, 0xFF)},
        {1, "Valor de dinheiro no caixa:", qRgb(0xC0, 0xC0, 0x00)},
    };
    // Sized beforehand because the loop fills the boxes out of order: 0, 3, 2, 4, 1.
    TxtValor.resize(5);
    auto* pilha = new QVBoxLayout(this);
    for (int q = 0; q < 5; ++q) {
        const Quadro& d = quadros[q];
        auto* quadro = new QFrame(this);
        quadro->setObjectName(QStringLiteral("Frame(%1)").arg(q));
        quadro->setFrameShape(QFrame::StyledPanel);
        // Without this the child frame would not paint its Window colour, and the palette set
        // below would not show.
        quadro->setAutoFillBackground(true);
        QPalette cores = quadro->palette();
        cores.setColor(QPalette::Window, QColor(d.cor));
        quadro->setPalette(cores);
        auto* linha = new QVBoxLayout(quadro);
        auto* legenda = new QLabel(QString::fromUtf8(d.legenda), quadro);
        legenda->setObjectName(QStringLiteral("Label(%1)").arg(q));
        auto* t = new QLineEdit(QStringLiteral("0,00"), quadro);
        // The box is named by its value's index, while the frame and the label are named by their
        // position on screen.
        t->setObjectName(QStringLiteral("TxtValor(%1)").arg(d.indice));
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight);
        legenda->setBuddy(t);
        linha->addWidget(legenda);
        linha->addWidget(t);
        pilha->addWidget(quadro);
        TxtValor[d.indice] = t;
    }
    DimensionaJanela(this, Twips(5145), TwipsAltura(4710));
    // The form's colour around the frames, which keep their own.
    PintaFundoForm(sessao_, this);
}

// Takes the figures in the order of TotaisMovimento::caixa; the constructor has already placed
// each box at its figure's index.
void FluxoCaixa::Mostra(const std::array<Centavos, 5>& valores)
{
    for (int i = 0; i < 5; ++i)
        TxtValor[i]->setText(FormataDinheiro(valores[size_t(i)]));
}

JanelaMovimento::JanelaMovimento(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("Movimento"));
    setWindowTitle(QStringLiteral("Movimento"));
    resize(Twips(13365), TwipsAltura(7850));
    // Must come before the Monta methods: CriaBotao stores by index into this list and does not
    // grow it. A further button needs a larger size here.
    Botao.resize(16);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(MontaTopo());
    todo->addWidget(MontaBusca());
    todo->addWidget(MontaLista(), 1);
    todo->addWidget(MontaTotais());
    // Runs after the panels are built, since it connects the buttons that they put in Botao.
    LigaComandos();
    // Without a connection the window still opens, with the employee box empty. ListaPor tries to
    // connect again when a listing is asked for.
    if (conexao_.Conecta(sessao_))
        CarregaFuncionarios();
}

QPushButton* JanelaMovimento::CriaBotao(int i, const QString& legenda, const QString& dica, QWidget* pai)
{
    // The button array: captions, or tooltips of the picture buttons.
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QStringLiteral("Botao(%1)").arg(i));
    if (!dica.isEmpty())
        b->setToolTip(dica);
    // The index is the button's identity: LigaComandos uses the same number to find its slot.
    Botao[i] = b;
    return b;
}

// The view, the period and the kind of list, with "&Mostrar" and the button
// that opens the search panel.
QHBoxLayout* JanelaMovimento::MontaTopo()
{
    auto* topo = new QHBoxLayout;

    auto* visualizar = new QGroupBox(QStringLiteral("Visualizar:"), this);
    auto* lv = new QVBoxLayout(visualizar);
    // The order must agree with the Modos indices, because Option2 is read by those indices and
    // the position is what Option2_Click receives.
    const QStringList modos = {QStringLiteral("Detalhada"), QStringLiteral("Simples"), QStringLiteral("++Simples")};
    for (int i = 0; i < modos.size(); ++i) {
        auto* o = new QRadioButton(modos[i], visualizar);
        o->setObjectName(QStringLiteral("Option2(%1)").arg(i));
        connect(o, &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
        lv->addWidget(o);
        Option2 << o;
    }
    // A check made by code does not emit clicked, so Option2_Click does not run here, before
    // Combo1 and the model exist.
    Option2[Modos::Detalhada]->setChecked(true);
    topo->addWidget(visualizar);

    auto* datas = new QGroupBox(QStringLiteral("Selecione a data:"), this);
    datas->setToolTip(QStringLiteral("Para fazer a busca selecione a data desejada"));
    auto* ld = new QFormLayout(datas);
    // Read once, so both ends of the period start on the same day even if midnight passes while
    // the window is built.
    const QDate hoje = Sistema().Agora().date();
    DtDe = new QDateEdit(hoje, datas);
    DtDe->setObjectName(QStringLiteral("DtDe"));
    DtDe->setToolTip(QStringLiteral("Data de inicio"));
    DtAte = new QDateEdit(hoje, datas);
    DtAte->setObjectName(QStringLiteral("DtAte"));
    DtAte->setToolTip(QStringLiteral("Data final"));
    for (QDateEdit* d : {DtDe, DtAte}) {
        d->setDisplayFormat(QString::fromLatin1(FormatoDataMostrada));
        d->setCalendarPopup(true);
        TrataCaixaData(d);
    }
    ld->addRow(QStringLiteral("De:"), DtDe);
    ld->addRow(QStringLiteral("Até:"), DtAte);
    topo->addWidget(datas);

    auto* selecione = new QGroupBox(QStringLiteral("Selecione:"), this);
    auto* ls = new QHBoxLayout(selecione);
    ls->addWidget(new QLabel(QStringLiteral("Escolha:"), selecione));
    Combo1 = new QComboBox(selecione);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // Must stay editable: "Técnico", "Simples" and "++Simples" are not among the items, and
    // setCurrentText on a box that is not editable ignores a text it does not have.
    Combo1->setEditable(true);
    Combo1->setToolTip(QStringLiteral("Selecione o tipo de busca desejada."));
    Combo1->addItems({QStringLiteral("Mostra Tudo"), QStringLiteral("Venda Produto"), QStringLiteral("Saída Conserto")});
    Combo1->setCurrentText(QStringLiteral("Mostra Tudo"));
    ls->addWidget(Combo1, 1);
    topo->addWidget(selecione, 1);

    ls->addWidget(CriaBotao(Botoes::Mostrar, QStringLiteral("&Mostrar"), QStringLiteral("Busca."), selecione));
    ls->addWidget(CriaBotao(Botoes::AbreBusca, QStringLiteral("…"), QStringLiteral("Abre busca."), selecione));
    return topo;
}

// The search panel: one box or list per field and its buttons.
QFrame* JanelaMovimento::MontaBusca()
{
    Frame3 = new QFrame(this);
    Frame3->setObjectName(QStringLiteral("Frame(3)"));
    Frame3->setFrameShape(QFrame::StyledPanel);
    auto* lb = new QGridLayout(Frame3);
    // Sized before the texto lambda stores its boxes by index.
    TxtBusca.resize(5);
    auto texto = [this](int i, const QString& dica) {
        auto* t = new QLineEdit(Frame3);
        t->setObjectName(QStringLiteral("TxtBusca(%1)").arg(i));
        t->setToolTip(dica);
        TxtBusca[i] = t;
        return t;
    };
    CModulo = new QComboBox(Frame3);
    CModulo->setObjectName(QStringLiteral("CModulo"));
    CModulo->setEditable(true);
    CModulo->setToolTip(QStringLiteral("Busca por módulo produto ex;CI,MEMO,PLACA."));
    CTec = new QComboBox(Frame3);
    CTec->setObjectName(QStringLiteral("CTec"));
    CTec->setEditable(true);
    CTec->setToolTip(QStringLiteral("Busca por nome funcionário."));
    int linha = 0;
    // Adds one grid row: caption in column 0, box in column 1, buttons from column 2 on. The row
    // counter moves on with each call, so the order of the calls is the order on screen.
    auto fila = [&](const QString& rotulo, QWidget* caixa, std::initializer_list<QPushButton*> botoes) {
        lb->addWidget(new QLabel(rotulo, Frame3), linha, 0);
        lb->addWidget(caixa, linha, 1);
        int c = 2;
        for (QPushButton* b : botoes)
            lb->addWidget(b, linha, c++);
        ++linha;
    };
    fila(QStringLiteral("Cód\\OS\\Venda:"),
         texto(Buscas::Codigo, QStringLiteral("Busca por código de venda ou ordem de serviço.")),
         {CriaBotao(Botoes::BuscaCodigo, QStringLiteral("…"), QStringLiteral("busca ór codigo de venda ou ordem de serviço."),
                Frame3)});
    fila(QStringLiteral("Cód/Peça:"), texto(Buscas::CodPeca, QStringLiteral("busca por código de cadastro do produto.")),
         {CriaBotao(Botoes::BuscaCodPeca, QStringLiteral("…"), QStringLiteral("Busca por código da peça."), Frame3)});
    fila(QStringLiteral("Módulo:"), CModulo,
         {CriaBotao(Botoes::BuscaModulo, QStringLiteral("…"), QStringLiteral("Busca por módulo."), Frame3)});
    fila(QStringLiteral("Descrição:"), texto(Buscas::Descricao, QStringLiteral("Busca por descrição do produto")),
         {CriaBotao(Botoes::BuscaDescricao, QStringLiteral("…"), QStringLiteral("busca por nome produto."), Frame3)});
    fila(QStringLiteral("Funcionário:"), CTec,
         {CriaBotao(Botoes::BuscaTecnico, QStringLiteral("Técnico"), QStringLiteral("Busca por nome do técnico."), Frame3),
          CriaBotao(Botoes::BuscaVendedor, QStringLiteral("Vendedor"), QStringLiteral("Busca por nome vendedor."), Frame3),
          CriaBotao(Botoes::BuscaCaixa, QStringLiteral("Caixa"), QStringLiteral("Busca por nome do caixa"), Frame3)});
    fila(QStringLiteral("Cliente:"), texto(Buscas::Cliente, QStringLiteral("Busca por nome cliente.")),
         {CriaBotao(Botoes::BuscaCliente, QStringLiteral("…"), QStringLiteral("busca por cliente."), Frame3)});
    fila(QStringLiteral("Fornecedor:"), texto(Buscas::Fornecedor, QStringLiteral("Busca por nome distribuidor.")),
         {CriaBotao(Botoes::BuscaFornecedor, QStringLiteral("…"), QStringLiteral("Busca por distribuidor"), Frame3),
          CriaBotao(Botoes::FechaBusca, QStringLiteral("X"), QStringLiteral("Fecha busca."), Frame3)});
    // The panel starts closed; AbreBusca and FechaBusca show and hide it without clearing what was
    // typed.
    Frame3->hide();
    return Frame3;
}

// The list of the movement.
QTableView* JanelaMovimento::MontaLista()
{
    LMov = new QTableView(this);
    LMov->setObjectName(QStringLiteral("LMov"));
    Modelo = new ModeloMovimento(this);
    Modelo->Limpa(ConsultaMovimento::Cabecalhos());
    PreparaGradeLeitura(LMov, Modelo);
    for (int k = 0; k < ColunaMovimento::Quantas; ++k) {
        const int largura = ConsultaMovimento::Largura(k);
        LMov->setColumnHidden(k, largura == 0);
        // The widths are in points and the grid takes pixels, at 96 to 72: 60 points become 80
        // pixels. A width of 0 means hidden and is not set.
        if (largura)
            LMov->setColumnWidth(k, largura * 4 / 3);
    }
    return LMov;
}

// The twelve totals under the list and the commands.
QGroupBox* JanelaMovimento::MontaTotais()
{
    auto* dados = new QGroupBox(QStringLiteral("Dados peças e mão de obra"), this);
    auto* lt = new QGridLayout(dados);
    // The captions follow the order of TotaisMovimento::valores, because ListaPor puts the texts
    // into EtValor by position. A caption moved alone would name another total.
    const QStringList rotulos = {
        QStringLiteral("Qt/Itens:"),       QStringLiteral("Valor Custo:"),    QStringLiteral("Valor Venda:"),
        QStringLiteral("Val/Desconto:"),   QStringLiteral("Val/Vendido:"),    QStringLiteral("Val/Lucro Prod:"),
        QStringLiteral("Val/Mão Obra:"),   QStringLiteral("Val/Técnico:"),    QStringLiteral("Val/Lucro M.O:"),
        QStringLiteral("Val/Vendedor:"),   QStringLiteral("Lucro P + M - D:"), QStringLiteral("Desconto:")};
    for (int i = 0; i < rotulos.size(); ++i) {
        auto* r = new QLabel(rotulos[i], dados);
        r->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        Label3 << r;
        auto* v = new QLabel(QStringLiteral("0,00"), dados);
        v->setObjectName(QStringLiteral("EtValor(%1)").arg(i));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setFrameShape(QFrame::Panel);
        v->setMinimumWidth(90);
        // Two rows of six pairs, caption then value: total 8 goes to row 1, columns 4 and 5. The
        // commands take row 2 across the twelve columns.
        lt->addWidget(r, i / 6, (i % 6) * 2);
        lt->addWidget(v, i / 6, (i % 6) * 2 + 1);
        EtValor << v;
    }
    auto* comandos = new QHBoxLayout;
    comandos->addWidget(CriaBotao(Botoes::Sair, QStringLiteral("Sa&ir"), {}, dados));
    comandos->addWidget(CriaBotao(Botoes::Excluir, QStringLiteral("&Excluir"), {}, dados));
    comandos->addWidget(CriaBotao(Botoes::Imprimir, QStringLiteral("&Imprime"), {}, dados));
    comandos->addWidget(CriaBotao(Botoes::Excel, QStringLiteral("Excel"), {}, dados));
    lt->addLayout(comandos, 2, 0, 1, 12);
    return dados;
}

// Each button to the slot that does what its click does.
void JanelaMovimento::LigaComandos()
{
    // A button created with CriaBotao does nothing until it has its pair here.
    const std::pair<int, void (JanelaMovimento::*)()> acoes[] = {
        {Botoes::Mostrar, &JanelaMovimento::Mostrar},
        {Botoes::Imprimir, &JanelaMovimento::Imprimir},
        {Botoes::Excluir, &JanelaMovimento::Excluir},
        {Botoes::Sair, &JanelaMovimento::Sair},
        {Botoes::BuscaCodigo, &JanelaMovimento::BuscaCodigo},
        {Botoes::BuscaCodPeca, &JanelaMovimento::BuscaCodPeca},
        {Botoes::BuscaModulo, &JanelaMovimento::BuscaModulo},
        {Botoes::BuscaDescricao, &JanelaMovimento::BuscaDescricao},
        {Botoes::BuscaTecnico, &JanelaMovimento::BuscaTecnico},
        {Botoes::BuscaVendedor, &JanelaMovimento::BuscaVendedor},
        {Botoes::BuscaCaixa, &JanelaMovimento::BuscaCaixa},
        {Botoes::BuscaCliente, &JanelaMovimento::BuscaCliente},
        {Botoes::BuscaFornecedor, &JanelaMovimento::BuscaFornecedor},
        {Botoes::FechaBusca, &JanelaMovimento::FechaBusca},
        {Botoes::AbreBusca, &JanelaMovimento::AbreBusca},
        {Botoes::Excel, &JanelaMovimento::Excel},
    };
    LigaBotoes(this, Botao, acoes);
}

// A failure is reported and the browser stays usable, since CTec also takes a typed name. The
// names are appended to the box, so a second call would list them twice.
void JanelaMovimento::CarregaFuncionarios()
{
    try {
        CTec->addItems(ConsultaMovimento::Funcionarios(conexao_.banco()));
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, QStringLiteral("Erro ao carregar lista de funcionário,Informe o erro ao suporte."));
    }
}

// The mode chosen for the next search. It can differ from Modelo->Modo(), the mode of the rows
// already listed, because clicking a simple mode does not list anything.
ModoMovimento JanelaMovimento::Modo() const
{
    if (Option2[Modos::Simples]->isChecked())
        return ModoMovimento::Simples;
    if (Option2[Modos::MaisSimples]->isChecked())
        return ModoMovimento::MaisSimples;
    return ModoMovimento::Detalhada;
}

// The one path by which rows reach the grid: connect if needed, fill the model, compute the
// totals, then update the labels and the companion windows. Returns false, with listado_ and the
// labels as they were, when there is no connection or a query fails.
bool JanelaMovimento::ListaPor(const FiltroMovimento& f)
{
    if (!conexao_.Conectado() && !conexao_.Conecta(sessao_))
        return false;
    Ampulheta ampulheta;
    TotaisMovimento totais;
    try {
        ConsultaMovimento::Lista(conexao_.banco(), f, *Modelo);
        totais = ConsultaMovimento::Totais(conexao_.banco(), f);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroMovimento);
        return false;
    }
    // The hidden columns are set again after each listing, so the grid does not depend on the
    // header keeping them through the refill.
    for (int k = 0; k < ColunaMovimento::Quantas; ++k)
        LMov->setColumnHidden(k, ConsultaMovimento::Largura(k) == 0);
    // When ExcluiLista lists again, f refers to the filter held in listado_ itself. The assignment
    // then changes nothing, but resetting listado_ before the last use of f would leave f without
    // an object.
    listado_ = f;
    const QStringList textos = totais.Textos();
    for (int i = 0; i < EtValor.size(); ++i)
        EtValor[i]->setText(textos[i]);
    // The cash summary has figures in the simple modes only, so a detailed listing leaves that
    // window as it is.
    if (f.modo != ModoMovimento::Detalhada) {
        // Asked before Janela creates the window. The position and the opening animation are for
        // the first time; later listings refresh the figures and leave the window where the user
        // put it.
        const bool nova = !Carregada<FluxoCaixa>();
        FluxoCaixa* caixa = Janela<FluxoCaixa>(sessao_);
        caixa->Mostra(totais.caixa);
        Janelas::Mostra(caixa);
        if (nova) {
            MoveJanela(caixa, Twips(7650), TwipsAltura(3000));
            AbreFormAnimado(MolduraDe(caixa), 10, 1);
        }
    }
    if (Modo() == ModoMovimento::MaisSimples)
        MostraItens();
    return true;
}

void JanelaMovimento::MostraItens()
{
    const bool nova = !Carregada<MovimentoSimples>();
    MovimentoSimples* itens = Janela<MovimentoSimples>(sessao_);
    Janelas::Mostra(itens);
    if (nova) { // over the upper part of the browser
        MoveJanela(itens, MolduraDe(this)->x(), MolduraDe(this)->y());
        AbreFormAnimado(MolduraDe(itens), 10, 1);
    }
    itens->setFocus();
    // Done on each listing, for a new window as for one already open, so that it shows the rows
    // now in the model.
    itens->CarregaLista(*Modelo);
}

// The mode comes from the text of Combo1 and not from the option buttons; Option2_Click writes the
// simple modes' names there for this purpose. The employee name goes along in each case and
// matters to the "Técnico" view.
void JanelaMovimento::Mostrar()
{
    const auto visao = FiltroDaVisao(Combo1->currentText());
    if (!visao)
        return;
    FiltroMovimento f = *visao;
    f.funcionario = CTec->currentText();
    ListaNoPeriodo(f);
}

// Here the mode comes from the option buttons, and the view stays at its default.
void JanelaMovimento::Procura(BuscaMovimento busca, const QString& texto)
{
    FiltroMovimento f;
    f.modo = Modo();
    f.busca = busca;
    f.texto = texto;
    // Leaves the present list alone when the mode has no such search, for example a module search
    // in "Simples"; a listing would have emptied the grid.
    if (!ConsultaMovimento::TemConsulta(f))
        return;
    ListaNoPeriodo(f);
}

// Takes the filter by value in order to fill in the period, so the views and the searches read the
// date boxes in one place.
void JanelaMovimento::ListaNoPeriodo(FiltroMovimento f)
{
    f.de = DtDe->date();
    f.ate = DtAte->date();
    ListaPor(f);
}

// The searches differ in the field and in the box they read. Technician, seller and cashier share
// CTec, so the button pressed decides which field the name is compared with.
void JanelaMovimento::BuscaCodigo() { Procura(BuscaMovimento::Codigo, TxtBusca[Buscas::Codigo]->text()); }
void JanelaMovimento::BuscaCodPeca() { Procura(BuscaMovimento::CodPeca, TxtBusca[Buscas::CodPeca]->text()); }
void JanelaMovimento::BuscaModulo() { Procura(BuscaMovimento::Modulo, CModulo->currentText()); }
void JanelaMovimento::BuscaDescricao() { Procura(BuscaMovimento::Descricao, TxtBusca[Buscas::Descricao]->text()); }
void JanelaMovimento::BuscaTecnico() { Procura(BuscaMovimento::Tecnico, CTec->currentText()); }
void JanelaMovimento::BuscaVendedor() { Procura(BuscaMovimento::Vendedor, CTec->currentText()); }
void JanelaMovimento::BuscaCaixa() { Procura(BuscaMovimento::Caixa, CTec->currentText()); }
void JanelaMovimento::BuscaCliente() { Procura(BuscaMovimento::Cliente, TxtBusca[Buscas::Cliente]->text()); }
void JanelaMovimento::BuscaFornecedor() { Procura(BuscaMovimento::Fornecedor, TxtBusca[Buscas::Fornecedor]->text()); }

void JanelaMovimento::Imprimir() { Imprime(); }
void JanelaMovimento::Excluir() { ExcluiLista(); }
// Goes through closeEvent, which does the clearing up.
void JanelaMovimento::Sair() { close(); }
void JanelaMovimento::FechaBusca() { Frame3->hide(); }
void JanelaMovimento::Excel() { ExportaExcel(); }
void JanelaMovimento::AbreBusca() { Frame3->show(); }

// Prepares a mode without listing it. Going back to the detailed mode empties the grid; going to a
// simple mode leaves the old rows, still under their own mode, until the next listing.
void JanelaMovimento::Option2_Click(int Index)
{
    Option2[Index]->setChecked(true);
    // The box is closed to the user in the simple modes, but its text can still be set and is what
    // Mostrar reads.
    Combo1->setEnabled(Index == Modos::Detalhada);
    if (Index == Modos::Detalhada) {
        Combo1->setCurrentText(QStringLiteral("Mostra Tudo"));
        Modelo->DefineModo(ModoMovimento::Detalhada);
        Modelo->Limpa(ConsultaMovimento::Cabecalhos());
        // With the grid emptied there is no listing to delete or repeat, and ExcluiLista stops at
        // this.
        listado_.reset();
    } else {
        Combo1->setCurrentText(Index == Modos::Simples ? QStringLiteral("Simples") : QStringLiteral("++Simples"));
    }
}

void JanelaMovimento::ExcluiLista()
{
    if (Mensagem(PerguntaExclui, Icone::Informacao, platform::Botoes::SimNao) != Resposta::Sim)
        return;
    // A physical delete of the shop's records: the right is asked again.
    if (!listado_ || !TemDireito(sessao_, Direito::Movimento))
        return;
    try {
        // The mode is the model's and not that of the option buttons. If sale lines are listed and
        // "Simples" is then clicked, the row numbers still belong to the sale lines; Modo() would
        // apply them to the movement table.
        ConsultaMovimento::Exclui(conexao_.banco(), Modelo->Modo(), Modelo->Rowids());
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, Mensagens::ErroAoGravar);
        return;
    }
    // Lists again with the filter of the deleted rows, even if the date boxes or the view have
    // changed since. This also brings the totals up to date.
    ListaPor(*listado_);
}

void JanelaMovimento::Imprime()
{
    // The totals are copied from the labels, so the paper carries the same captions and figures as
    // the screen.
    RelatorioMovimento::Totais totais;
    for (int i = 0; i < EtValor.size(); ++i) {
        totais.titulos << Label3[i]->text();
        totais.valores << EtValor[i]->text();
    }
    const QString visao = Combo1->currentText();
    // The lambda holds visao and totais by reference, so it must run before this method returns.
    ImprimeComEscolha(ArquivoIni(), this, [&] { RelatorioMovimento::Imprime(visao, *Modelo, totais); });
}

void JanelaMovimento::ExportaExcel()
{
    const QString caminho = PastaTrabalho::CaminhoDocumentos(QStringLiteral("Movimento"));
    try {
        // Declared inside the try block, so it is gone before the error message appears and before
        // the workbook is opened.
        Ampulheta ampulheta;
        // The row counter counts the rows as they are written.
        ExportaMovimento(
            *Modelo, caminho,
            [this](int feitas) {
                EtValor[Totais::QtItens]->setText(QString::number(feitas));
                // The export runs without returning to the event loop, so setText alone would not
                // show the count until the end; repaint draws it at once.
                EtValor[Totais::QtItens]->repaint();
            },
            ModeloMovimentoDetalhado());
    } catch (const ErroSaida& e) {
        Mensagem(TextoErro(e.Numero(), e.Descricao()), Icone::Critico, platform::Botoes::Ok,
                 QStringLiteral("Erro ao exportar para o Excel,Informe o erro ao suporte."));
        return;
    }
    // Reached only after the export ended without an error, so a workbook that failed is not
    // opened.
    AbrePlanilha(caminho);
}

// SeCarregada gives null for a window that is not open, so nothing is created just to be
// destroyed. The connection goes last, after the windows fed from this browser. The close is
// accepted without a question.
void JanelaMovimento::closeEvent(QCloseEvent* evento)
{
    if (FluxoCaixa* caixa = SeCarregada<FluxoCaixa>())
        Janelas::Destroi(caixa);
    if (MovimentoSimples* itens = SeCarregada<MovimentoSimples>())
        Janelas::Destroi(itens);
    conexao_.Disconecta();
    evento->accept();
}

void RegistraComandosMovimento(Sessao& sessao)
{
    // The action keeps a reference to the session, which must outlive the registration. The right
    // is checked each time the action runs, not when it is registered.
    Acoes::Registra(Acoes::AbreMovimento, [&sessao] {
        if (!TemDireito(sessao, Direito::Movimento))
            return;
        Janelas::Mostra(Janela<JanelaMovimento>(sessao));
    });
}

} // namespace checkout
