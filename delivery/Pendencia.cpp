/*
 * Shows a board of service orders grouped by category, with a count on each category button, and
 * lets the user open, print or search a list, record a customer's answer and send a repaired order
 * to delivery. A category button runs a query into the single grid, which switches between two
 * models, one for orders and one for visits; tipoLista_ tells which is in place and decides what a
 * click, a save or a search may do. Clicking an order row fills the side panel, and the row,
 * status and answer kept in linha_, status_ and resposta_ are what the save reads later. Counts
 * run on a worker thread with its own connection and come back to the window's thread, where they
 * set the captions and start the blinking reminders. Opening the matching list stops its reminder.
 */
#include "delivery/Pendencia.h"

#include "janelas/AlteraConferindo.h"
#include "janelas/MatrizBotoes.h"
#include "janelas/Mensagens.h"
#include "platform/Janelas.h"
#include "platform/Medidas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "platform/Cores.h"
#include "nucleo/Ini.h"
#include "platform/saida/ListaImpressa.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "shell/Identificacao.h"
#include "shell/JanelaMdi.h"
#include "shell/MensagenBd.h"
#include "nucleo/Sessao.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QPointer>
#include <QTableView>
#include <QShowEvent>
#include <QThread>
#include <QTimer>
#include "delivery/EspacoNomes.h"

namespace delivery {

using namespace PendenciaDados;

namespace {

constexpr qint64 FaceBotao = 0x8000000F;

// The Windows colour as shown (the system's button face for its number).
QColor Cor(qint64 numero)
{
    // The test compares the whole number before any conversion. The invalid colour is a signal to
    // Pintura, which then takes the button colour of the window's own palette.
    if (numero == FaceBotao)
        return QColor();
    return CorWindows(numero);
}

const QString TituloErroLista = QStringLiteral(
    "Erro ao carregar lista,\r\nhouve uma perda na comunicação ao banco de dados,\r\ninforme o erro ao "
    "suporte.\r\nFECHE O FORMULÁRIO E TENTE NOVAMENTE");

// The visit list: its rows as read, each cell's text made when the grid
// shows it (a busy shop has thousands of visits and pick-ups waiting).
class ModeloVisitas : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Takes the rows by value and moves them in, so a caller that moves its list pays for no copy.
    // Rows and headers change between begin and end of the reset, because the grid must drop its
    // old indexes before the sizes differ.
    void Mostra(QList<LinhaVisita> linhas)
    {
        beginResetModel();
        linhas_ = std::move(linhas);
        cabecalhos_ = CabecalhosVisita();
        endResetModel();
    }
    // The table is flat: a valid parent index has no children, so row and column counts are 0
    // below it.
    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(linhas_.size()); }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(cabecalhos_.size()); }
    QVariant data(const QModelIndex& i, int papel = Qt::DisplayRole) const override
    {
        // Display and edit roles share the same text. Other roles get an empty value, which leaves
        // colours and alignment to the view.
        if (!i.isValid() || i.row() >= linhas_.size() || (papel != Qt::DisplayRole && papel != Qt::EditRole))
            return {};
        const LinhaVisita& l = linhas_.at(i.row());
        switch (i.column()) {
        case 0: return QString::number(l.numero);
        case 1: return l.nome;
        case 2: return l.tipo;
        case 6: return l.dataHora;
        // A key of 0 shows as an empty cell. AbreOsEscolhida turns the cells it reads back into
        // numbers, and empty text converts to 0 again.
        case 8: return l.codOsAut ? QString::number(l.codOsAut) : QString();
        default: return QString();
        }
    }
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override
    {
        if (papel != Qt::DisplayRole || orientacao != Qt::Horizontal || secao < 0 || secao >= cabecalhos_.size())
            return {};
        return cabecalhos_.at(secao);
    }

private:
    QList<LinhaVisita> linhas_;
    // Empty until the first Mostra, so the model has no columns before then.
    QStringList cabecalhos_;
};

} // namespace

// The order list: the rows of a customer not yet contacted marked yellow.
class ModeloPendencia : public ModeloPaginado {
public:
    using ModeloPaginado::ModeloPaginado;
    // Only the background role is answered here, and only for rows whose contact date is empty;
    // everything else falls through to the paged model. The colour is worked out on each paint, so
    // it follows the data without any stored mark.
    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (papel == Qt::BackgroundRole && i.isValid() && Texto(i.row(), DataContato).isEmpty())
            return QColor(Qt::yellow);
        return ModeloPaginado::data(i, papel);
    }
};

// The widgets must exist before AplicaCores, which paints the buttons by index. The result of the
// connection is not checked here, since both list readers try again when they find it closed. The
// board starts collapsed: grid, collapse button and side panel are hidden until a list with rows
// opens.
Pendencia::Pendencia(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("Pendencia"));
    setWindowTitle(QStringLiteral("  Aparelho , atualização a cada 1 minuto."));
    MontaJanela();
    conexao_.Conecta(sessao_);
    AplicaCores();
    resize(Twips(LarguraFechada), TwipsAltura(Altura));
    move(0, TwipsAltura(3400));
    Grade->setVisible(false);
    Botao[Botoes::Recolhe]->setVisible(false);
    Frame->setVisible(false);
}

Pendencia::~Pendencia()
{
    // A count still running ends first; its result goes nowhere.
    if (contando_) {
        // The thread is deleted here because the finished handler, which would normally do it, is
        // bound to this window and is not run once the window is gone. Waiting first matters:
        // destroying a QThread that is still running aborts the program.
        contando_->wait();
        delete contando_.data();
    }
}

void Pendencia::MontaJanela()
{
    // MontaCategorias comes first because MontaFicha moves four of the labels it creates into the
    // side panel. The timers come last, when everything their handlers touch is in place.
    MontaCategorias();
    MontaLista();
    MontaFicha();
    MontaTemporizadores();
}

// The search box, the category buttons with their counts and their labels.
void Pendencia::MontaCategorias()
{
    const QStringList etiquetas = {QStringLiteral("Autorizado"), QStringLiteral("Aguarda peça"),
                                   QStringLiteral("Consertado"), QStringLiteral("Devolver"),
                                   QStringLiteral("Pendente"),   QStringLiteral("Na Fila"),
                                   QStringLiteral("Não Autorizado"), QStringLiteral("Visita técnica"),
                                   QStringLiteral("Telefone:"),  QStringLiteral("Celular:"),
                                   QStringLiteral("Valor pagar:"), QStringLiteral("Data prometida:")};
    const QStringList dicas = {QStringLiteral("Conserto autorizado pelo cliente."),
                               QStringLiteral("Aguarda peça para conserto."),
                               QStringLiteral("Consertado e aprovado pelo cliente."),
                               QStringLiteral("Devolver ao cliente."),
                               QStringLiteral("Aguardando autorização do cliente."),
                               QStringLiteral("Aguardando para se orçamentado."),
                               QStringLiteral("Consertado mas não foi autorizado pelo cliente,desfazer serviço."),
                               QStringLiteral("Recolhe a lista."),
                               QStringLiteral("Selecione um item e clique para imprimir."),
                               QStringLiteral("Consertado mas não foi autorizado pelo cliente,desfazer serviço.")};
    // Button tops of the category column (twips).
    const int topos[10] = {600, 1320, 2005, 2715, 3435, 4155, 4870, 0, 6045, 5570};
    // Both tables go by button number. The zero entries belong to the collapse button, which gets
    // its own geometry below, as the print button does for its left edge and size.
    const int esquerdas[10] = {60, 60, 60, 60, 60, 60, 45, 0, 180, 45};
    // The category labels: tip, left, top and width (twips).
    struct Rotulo {
        const char* dica;
        int esquerda, topo, largura;
    };
    // Eight entries for the labels above the category buttons. The other four labels of the twelve
    // belong to the side panel and are placed in MontaFicha.
    const Rotulo rotulos[8] = {
        {"Produto autorizado á consertar.", 480, 400, 975},
        {"Produtos aguardado peças para orçamento ou conserto.", 300, 1125, 1215},
        {"Consertado e ainda está na oficina", 375, 1815, 975},
        {"Produtos sem conserto", 480, 2520, 855},
        {"Produtos aguardando resposta do cliente", 480, 3240, 975},
        {"Produtos aguardando para ser orçamentado.", 555, 3960, 735},
        {"Produtos não foi autorizado desfazer serviço", 240, 4670, 1335},
        {"Produtos não foi autorizado desfazer serviço", 240, 5370, 1215},
    };
    TxtBusca = new QLineEdit(this);
    TxtBusca->setObjectName(QStringLiteral("TxtBusca"));
    TxtBusca->setPlaceholderText(QStringLiteral("Busca \"OS\" na lista"));
    TxtBusca->setGeometry(Medidas::Retangulo(0, 20, 1815, 300));
    TxtBusca->installEventFilter(this);
    for (int i = 0; i < 12; ++i) {
        auto* e = new QLabel(etiquetas[i], this);
        e->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
        // Without its own background fill a label would not show the window colour that
        // ListaOrdens sets in its palette.
        e->setAutoFillBackground(true);
        Etiqueta.append(e);
    }
    for (int i = 0; i < 10; ++i) {
        auto* b = new QPushButton(i == Botoes::Imprime   ? QStringLiteral("Imprimir")
                                  : i == Botoes::Recolhe ? QString()
                                                         : QStringLiteral("0 Itens,Ver"),
                                  this);
        b->setObjectName(QStringLiteral("Botao(%1)").arg(i));
        b->setToolTip(dicas[i]);
        b->setAutoFillBackground(true);
        Botao.append(b);
        if (i == Botoes::Recolhe)
            b->setGeometry(Medidas::Retangulo(9960, 0, 375, 6420));
        else if (i == Botoes::Imprime)
            b->setGeometry(Medidas::Retangulo(180, topos[i], 1455, 315));
        else
            b->setGeometry(Medidas::Retangulo(esquerdas[i], topos[i], 1695, 420));
    }
    // Each handler is paired with its button by name, so the order of this table does not matter,
    // unlike the captions and tips above, which go by position.
    const std::pair<int, void (Pendencia::*)()> acoes[] = {
        {Botoes::Autorizado, &Pendencia::VerAutorizados}, {Botoes::AguardaPeca, &Pendencia::VerAguardaPeca},
        {Botoes::Consertado, &Pendencia::VerConsertados}, {Botoes::Devolver, &Pendencia::VerDevolver},
        {Botoes::Pendente, &Pendencia::VerPendentes},     {Botoes::NaFila, &Pendencia::VerNaFila},
        {Botoes::NaoAutorizado, &Pendencia::VerNaoAutorizados}, {Botoes::Recolhe, &Pendencia::Recolher},
        {Botoes::Imprime, &Pendencia::Imprimir},          {Botoes::Visitas, &Pendencia::VerVisitas},
    };
    LigaBotoes(this, Botao, acoes);
    for (int e = Rotulos::AutorizadoRotulo; e <= Rotulos::VisitaTecnicaRotulo; ++e) {
        const Rotulo& r = rotulos[e];
        // The tips are narrow strings with accented letters, so they have to be decoded as UTF-8.
        Etiqueta[e]->setToolTip(QString::fromUtf8(r.dica));
        Etiqueta[e]->setGeometry(Medidas::Retangulo(r.esquerda, r.topo, r.largura, 255));
    }
}

// The list of the category chosen.
void Pendencia::MontaLista()
{
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setToolTip(QStringLiteral("Mostra os item dísponiveis."));
    Grade->setGeometry(Medidas::Retangulo(1800, 0, 8175, 6375));
    // Both models live as long as the window and the grid only switches between them, so going
    // from orders to visits builds no new model.
    modeloOs_ = new ModeloPendencia(this);
    modeloOs_->Limpa(CabecalhosOs());
    modeloVisitas_ = new ModeloVisitas(this);
    PreparaGradeLeitura(Grade, modeloOs_);
    Grade->setEnabled(false);
    Grade->installEventFilter(this);
    // Qt sends a click before a double click, so opening a row first fills the side panel for it;
    // AbreOsEscolhida hides the panel again.
    connect(Grade, &QTableView::clicked, this, [this](const QModelIndex& i) { EscolheLinha(i.row()); });
    connect(Grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { AbreOsEscolhida(i.row()); });
    // The paged model reports a failed read through this signal, apart from the exceptions that
    // ListaOrdens catches around its query.
    connect(modeloOs_, &ModeloPaginado::FalhaLeitura, this, [](int n, const QString& t) {
        Mensagem(TextoErro(n, t), Icone::Critico, platform::Botoes::Ok, TituloErroLista);
    });
}

// The panel of the row chosen: its status, picture, answers, phones, amount
// and promised date.
void Pendencia::MontaFicha()
{
    Frame = new QFrame(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    Frame->setToolTip(QStringLiteral("Menu com desrição do registro do cliente."));
    Frame->setAutoFillBackground(true);
    Frame->setGeometry(Medidas::Retangulo(8115, 0, 1900, 6480));
    Frame->hide();
    CStatus = new QComboBox(Frame);
    CStatus->setObjectName(QStringLiteral("CStatus"));
    CStatus->setEditable(true);
    // The number stored with each entry is what CStatus_Click puts in status_, where 0 means that
    // no status was chosen. The box is editable so that it can also show words that are not
    // entries, such as the initial one.
    CStatus->addItem(QStringLiteral("Aguarda peça"), 1);
    CStatus->addItem(QStringLiteral("Consertado"), 2);
    CStatus->addItem(QStringLiteral("Orçamento"), 3);
    CStatus->addItem(QStringLiteral("Devolver"), 4);
    CStatus->setEditText(QStringLiteral("Sem Resposta"));
    CStatus->setGeometry(Medidas::Retangulo(110, 120, 1725, 315));
    // The activated signal comes from a choice by the user only. The text FormataGrade writes when
    // a row is shown therefore does not count as a new status.
    connect(CStatus, qOverload<int>(&QComboBox::activated), this, [this](int i) { CStatus_Click(i); });
    ImgAparelho = new QLabel(Frame);
    ImgAparelho->setObjectName(QStringLiteral("ImgAparelho"));
    ImgAparelho->setScaledContents(true);
    ImgAparelho->setGeometry(Medidas::Retangulo(105, 390, 1695, 1215));
    const QStringList status = {QStringLiteral("Autorizado"), QStringLiteral("Recusado"), QStringLiteral("Indeciso"),
                                QStringLiteral("Salvar"), QStringLiteral("Entregar")};
    const QStringList dicasStatus = {QStringLiteral("Cliente autoriza o orçamento."),
                                     QStringLiteral("Cliente recusou o orçamento."),
                                     QStringLiteral("Cliente está indeciso."),
                                     QStringLiteral("Salva a alteração do registro."),
                                     QStringLiteral("Salva a alteração do registro.")};
    const int toposStatus[5] = {4680, 5115, 5550, 6015, 1630};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(status[i], Frame);
        b->setObjectName(QStringLiteral("BotStatus(%1)").arg(i));
        b->setToolTip(dicasStatus[i]);
        b->setGeometry(Medidas::Retangulo(120, toposStatus[i], 1695, i == BotoesStatus::Entregar ? 300 : 375));
        BotStatus.append(b);
    }
    const std::pair<int, void (Pendencia::*)()> acoesStatus[] = {
        {BotoesStatus::AutorizaCliente, &Pendencia::AutorizaCliente},
        {BotoesStatus::RecusaCliente, &Pendencia::RecusaCliente},
        {BotoesStatus::IndecisoCliente, &Pendencia::IndecisoCliente},
        {BotoesStatus::Salvar, &Pendencia::Salvar},
        {BotoesStatus::Entregar, &Pendencia::Entregar},
    };
    LigaBotoes(this, BotStatus, acoesStatus);
    // Nothing chosen yet: the two buttons that act on a row wait for one.
    BotStatus[BotoesStatus::Salvar]->setEnabled(false);
    BotStatus[BotoesStatus::Entregar]->setEnabled(false);
    const QStringList dicasTxt = {QStringLiteral("Telefone do cliente"), QStringLiteral("Telefone do cliente."),
                                  QStringLiteral("Valor a pagar.")};
    const int toposTxt[3] = {2175, 2835, 3500};
    for (int i = 0; i < 3; ++i) {
        auto* t = new QLineEdit(Frame);
        t->setObjectName(QStringLiteral("Txt(%1)").arg(i));
        t->setToolTip(dicasTxt[i]);
        t->setReadOnly(true);
        t->setGeometry(Medidas::Retangulo(120, toposTxt[i], 1695, 360));
        Txt.append(t);
    }
    const int toposEtiqueta[4] = {1995, 2640, 3315, 3960};
    for (int i = Rotulos::TelefoneRotulo; i <= Rotulos::DataPrometida; ++i) {
        // Once inside the panel, a label's position is relative to the panel and no longer to the
        // window. The subtraction turns the label number into a table index: the telephone label
        // takes entry 0 (1995), the next one entry 1 (2640).
        Etiqueta[i]->setParent(Frame);
        Etiqueta[i]->setGeometry(Medidas::Retangulo(120, toposEtiqueta[i - Rotulos::TelefoneRotulo], 1695, 255));
    }
    DtEntrega = new QDateEdit(Frame);
    DtEntrega->setObjectName(QStringLiteral("DtEntrega"));
    DtEntrega->setToolTip(QStringLiteral("Data prometida para entrega do aparelho."));
    DtEntrega->setDisplayFormat(QString::fromLatin1(FormatoDataMostrada));
    DtEntrega->setCalendarPopup(true);
    DtEntrega->setGeometry(Medidas::Retangulo(120, 4200, 1695, 375));
}

// The refresh of the list and the blinking of the categories that call for
// attention.
void Pendencia::MontaTemporizadores()
{
    TimerAparelho = new QTimer(this);
    TimerAparelho->setObjectName(QStringLiteral("TimerAparelho"));
    // In milliseconds, so 65 seconds. The first tick comes only after that time, which is why
    // showEvent makes a count of its own.
    TimerAparelho->setInterval(65000);
    connect(TimerAparelho, &QTimer::timeout, this, [this] { TimerAparelho_Timer(); });
    TimerAparelho->start();
    // Creates a blinking timer and stores it in the member passed by reference, but does not start
    // it. MostraContagem does that when a count calls for the reminder.
    const auto pisca = [this](QTimer*& t, const char* nome, void (Pendencia::*f)()) {
        t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(nome));
        t->setInterval(1500);
        connect(t, &QTimer::timeout, this, f);
    };
    pisca(TimerEntrega, "TimerEntrega", &Pendencia::TimerEntrega_Timer);
    pisca(TimerRecusado, "TimerRecusado", &Pendencia::TimerRecusado_Timer);
    pisca(TimerSolicitada, "TimerSolicitada", &Pendencia::TimerSolicitada_Timer);
}

void Pendencia::AplicaCores()
{
    // Painting every button back to the button face also removes the highlight of the open
    // category and a colour left by a blink. The blink phases are not touched, so a running
    // reminder goes on at its next tick.
    shell::AplicaCores(sessao_, this);
    for (int i = 0; i < Botao.size(); ++i)
        Pintura(i, FaceBotao);
}

void Pendencia::Pintura(int botao, qint64 cor)
{
    QPalette p = Botao[botao]->palette();
    const QColor c = Cor(cor);
    // The fallback reads the window's palette, not the button's, because the button's may still
    // hold the previous category colour.
    p.setColor(QPalette::Button, c.isValid() ? c : palette().color(QPalette::Button));
    Botao[botao]->setPalette(p);
    // Keeps the number asked for, not the resulting colour, so the button face stays
    // distinguishable from an ordinary colour that looks the same.
    Botao[botao]->setProperty("corFundo", cor);
}

void Pendencia::DefineLargura(int twips)
{
    // Collapsed, only the column of category buttons shows, however wide
    // its frame is for its title.
    const bool aberta = twips != LarguraFechada;
    // Width and visibility change together here, so callers give only a width. Collapsing also
    // hides the side panel, but opening does not show it; that waits for a row.
    Grade->setVisible(aberta);
    Botao[Botoes::Recolhe]->setVisible(aberta);
    if (!aberta)
        Frame->setVisible(false);
    DimensionaJanela(this, Twips(twips), height());
}

void Pendencia::MostraFrame(bool mostra)
{
    Frame->setVisible(mostra);
    // The grid starts at 1800 twips, so its right edge moves from 9975 to 8150, about where the
    // panel begins (8115). Hiding the panel gives the space back.
    Grade->resize(Twips(mostra ? 6350 : 8175), Grade->height());
}

// ---- counts and reminders

void Pendencia::showEvent(QShowEvent* evento)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored, and do not start a count.
    QWidget::showEvent(evento);
    // The buttons count when the board opens, not one interval later.
    if (!evento->spontaneous())
        ContaNaAbertura();
}

void Pendencia::ContaNaAbertura()
{
    // The first count runs directly on the shared connection, so the captions are filled without
    // waiting for a thread. It is skipped when a count is already running, the connection is
    // closed or a transaction is open on it. In those cases, and when the query fails, the
    // threaded count below takes over.
    Banco& compartilhada = Conexao(1);
    if (!contando_ && compartilhada.Aberto() && !compartilhada.EmTransacao()) {
        try {
            MostraContagem(Conta(compartilhada, Sistema().Agora(), sessao_.empresa.DiaAviso));
            return;
        } catch (const ErroBanco&) {
            // Counted again on a connection of its own, which says why it fails.
        }
    }
    TimerAparelho_Timer();
}

void Pendencia::EsperaContagem()
{
    // Blocks the window's thread until no count is left. Once the worker ends, its finished
    // handler is still queued for this window, so the posted events are delivered by hand; the
    // handler clears contando_ and may start the follow-up count, which the next turn of the loop
    // waits for. For two counts in a row the loop runs twice.
    while (QThread* t = contando_.data()) {
        t->wait();
        QCoreApplication::sendPostedEvents(this);
        if (contando_ == t) // its end was not delivered: nothing more to wait for
            break;
    }
}

void Pendencia::TimerAparelho_Timer(bool espera)
{
    // At most one count runs at a time. Several requests during a run collapse into one follow-up,
    // because only a flag is set.
    if (contando_) {
        // A count is running: it may have read before the change that asks
        // for this one, so another follows it.
        contaDeNovo_ = true;
        if (!espera)
            return;
        EsperaContagem(); // that one and the one after it
        return;
    }
    contaDeNovo_ = false;
    // Session values and the clock are read here, on the window's thread, and copied into the
    // worker, which then needs neither the session nor a widget.
    const QString pasta = sessao_.local.caminhoBanco;
    const double dias = sessao_.empresa.DiaAviso;
    const QDateTime agora = Sistema().Agora();
    // Shared by the worker and the finished handler, so the values live until the last of the two
    // is done. No lock is needed: the worker writes before it ends, the handler reads afterwards.
    auto resultado = std::make_shared<std::optional<Contagem>>();
    auto falhouAbrir = std::make_shared<bool>(false);
    QThread* t = QThread::create([=] {
        // The connection is opened inside the thread and belongs to it alone, so the count does
        // not share the one the window uses for its lists.
        Banco banco;
        if (!banco.Abre(pasta)) {
            *falhouAbrir = true;
            return;
        }
        // An exception must not leave the thread function. It is dropped here, and the handler
        // recognises the failure by the result still being empty.
        try {
            *resultado = Conta(banco, agora, dias);
        } catch (const ErroBanco&) {
        }
    });
    // Set before the start, so that a second request finds the count already registered.
    contando_ = t;
    // Naming this window as the context makes the handler run on the window's thread, where it may
    // touch widgets, and drops it if the window is destroyed first.
    connect(t, &QThread::finished, this, [this, t, resultado, falhouAbrir] {
        t->deleteLater();
        contando_ = nullptr;
        if (*resultado) {
            MostraContagem(**resultado);
            // The flag is cleared at the start of the new count, so one request leads to one extra
            // count and not to an endless chain.
            if (contaDeNovo_)
                TimerAparelho_Timer();
            return;
        }
        // Drops the pending follow-up, so that a wait in EsperaContagem ends instead of starting
        // another count against a failing database.
        contaDeNovo_ = false;
        // Only a database failure ends here: the notice, which closes the board.
        if (*falhouAbrir)
            sessao_.local.conectado = false;
        MensagenBd::Exibe(sessao_);
    });
    t->start();
    if (espera)
        EsperaContagem();
}

void Pendencia::AtualizaListaAberta()
{
    // Nothing is read again when no list was opened, when visits are shown or when the board is
    // collapsed. The visibility test is needed because Recolher leaves lista_ on the last
    // category. Asking relative to this window keeps it true while the window itself is hidden.
    if (lista_ < 0 || lista_ == Visitas || tipoLista_ != 0 || !Grade->isVisibleTo(this))
        return;
    // ListaOrdens moves the focus to the grid, which would interrupt someone typing elsewhere, so
    // the old focus is put back. The guarded pointer becomes null if that widget disappears
    // meanwhile.
    const QPointer<QWidget> foco = QApplication::focusWidget();
    LimpaEscolha();
    ListaOrdens(lista_);
    if (foco && foco != QApplication::focusWidget())
        foco->setFocus(Qt::OtherFocusReason);
}

void Pendencia::MostraContagem(const Contagem& c)
{
    // The counts are indexed by the same numbers as the buttons. The collapse and print buttons
    // are left out because they have no count.
    for (int i : {Botoes::Autorizado, Botoes::AguardaPeca, Botoes::Consertado, Botoes::Devolver, Botoes::Pendente,
                  Botoes::NaFila, Botoes::NaoAutorizado, Botoes::Visitas})
        Botao[i]->setText(Legenda(c.itens[size_t(i)]));
    // A count only starts reminders and does not stop them. That happens when the user opens the
    // matching list, and a later count starts the reminder again if it is still due.
    if (c.entrega)
        TimerEntrega->start();
    if (c.recusado)
        TimerRecusado->start();
    if (c.solicitada)
        TimerSolicitada->start();
}

void Pendencia::Pisca(QTimer*, int botao, qint64 cor, bool& fase)
{
    // The phase tells which colour comes next: false paints the reminder colour, true the button
    // face, and then it flips. With ticks of 1500 ms a full cycle takes 3 seconds.
    Pintura(botao, fase ? FaceBotao : cor);
    fase = !fase;
}

void Pendencia::TimerEntrega_Timer() { Pisca(TimerEntrega, 0, 0x00C000, faseEntrega_); }
void Pendencia::TimerRecusado_Timer() { Pisca(TimerRecusado, 6, 0x8080FF, faseRecusado_); }
void Pendencia::TimerSolicitada_Timer() { Pisca(TimerSolicitada, 9, 0xFFFF, faseSolicitada_); }

// ---- category buttons and lists

void Pendencia::LimpaEscolha()
{
    // Closes the panel and disables the two buttons that act on a row, but leaves linha_, status_
    // and resposta_ alone. Callers that load or collapse a list reset linha_ themselves.
    MostraFrame(false);
    AplicaCores();
    BotStatus[BotoesStatus::Entregar]->setEnabled(false);
    BotStatus[BotoesStatus::Salvar]->setEnabled(false);
}

void Pendencia::VerCategoria(int categoria)
{
    LimpaEscolha();
    // Repaired, to return and pending orders need the right to read the exit window, the others
    // the right to read the technician's. Without it the list already open stays in the grid, with
    // its panel closed and its highlight gone.
    const bool saida = categoria == Consertado || categoria == Devolver || categoria == Pendente;
    if (!TemDireito(sessao_, saida ? Direito::OsSaiLe : Direito::OsTecLe))
        return;
    ListaOrdens(categoria);
}

void Pendencia::VerAutorizados() { VerCategoria(Autorizado); }
void Pendencia::VerAguardaPeca() { VerCategoria(AguardaPeca); }
void Pendencia::VerConsertados() { VerCategoria(Consertado); }
void Pendencia::VerDevolver() { VerCategoria(Devolver); }
void Pendencia::VerPendentes() { VerCategoria(Pendente); }
void Pendencia::VerNaFila() { VerCategoria(NaFila); }
void Pendencia::VerNaoAutorizados() { VerCategoria(NaoAutorizado); }

void Pendencia::Recolher()
{
    LimpaEscolha();
    DefineLargura(LarguraFechada);
    // With the origin and the row cleared, nothing from the collapsed list can be saved or
    // delivered. The grid keeps its model and lista_ its category.
    origem_ = OrigemOs::Nenhuma;
    linha_.reset();
}

void Pendencia::Imprimir()
{
    LimpaEscolha();
    ImprimeComEscolha(ArquivoIni(), this, [this] { ImprimeLista(); });
}

void Pendencia::VerVisitas()
{
    LimpaEscolha();
    if (!TemDireito(sessao_, Direito::OsTecLe))
        return;
    TimerSolicitada->stop();
    PreencheListaVisita();
}

void Pendencia::ListaOrdens(int botao)
{
    // One colour for each category from 0 to 6, so the number passed must lie in that range.
    // Visits have their own reader, PreencheListaVisita, and must not come through here.
    static const qint64 cores[7] = {65280, 16761024, 16384, 33023, 65535, 8454143, 8421631};
    const bool saida = botao == Consertado || botao == Devolver || botao == Pendente;
    try {
        if (!conexao_.Conectado() && !conexao_.Conecta(sessao_))
            return;
        // The model receives the address of the window's connection because it goes on fetching
        // rows after this call. That connection must therefore stay open as long as the list is in
        // use.
        modeloOs_->ConsultaEmTrechos(&conexao_.banco(), QStringLiteral("OrdemServico"), ColunasOs(),
                                     CondicaoLista(botao), TrechosLista(DialetoDaConexao(conexao_.banco()), botao));
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroLista);
        // Leaves before lista_, linha_ and origem_ change, so they still describe the list opened
        // earlier.
        return;
    }
    MontaGrade();
    lista_ = botao;
    // The old row number would point to a different order in the new list.
    linha_.reset();
    // Remembers which side of the work the list belongs to; AbreOsEscolhida passes it on to choose
    // the window for a row.
    origem_ = saida ? OrigemOs::Saida : OrigemOs::Tecnico;
    // An empty category collapses the board, but its button is still highlighted below.
    const bool comLinhas = modeloOs_->rowCount() > 0;
    Grade->setEnabled(comLinhas);
    DefineLargura(comLinhas ? LarguraAberta : LarguraFechada);
    if (comLinhas)
        Grade->setFocus();
    for (int i = Rotulos::TelefoneRotulo; i <= Rotulos::DataPrometida; ++i) {
        QPalette p = Etiqueta[i]->palette();
        p.setColor(QPalette::Window, CorWindows(cores[botao]));
        Etiqueta[i]->setPalette(p);
    }
    QPalette pf = Frame->palette();
    pf.setColor(QPalette::Window, CorWindows(cores[botao]));
    Frame->setPalette(pf);
    Pintura(botao, cores[botao]);
    // Opening the list answers the reminder. If it was still blinking, columns 1 and 2 are also
    // set to 2000 twips each, in place of the 2850 and 650 from MontaGrade.
    if (botao == Autorizado && TimerEntrega->isActive()) {
        Grade->setColumnWidth(1, Twips(2000));
        Grade->setColumnWidth(2, Twips(2000));
        TimerEntrega->stop();
    }
    if (botao == NaoAutorizado)
        TimerRecusado->stop();
}

void Pendencia::MontaGrade()
{
    Grade->setModel(modeloOs_);
    tipoLista_ = 0;
    // A width of 1 marks a column that is hidden but still read by its number, such as keys and
    // status flags. The widths and the visibility are set on each load, because EscolheLinha
    // narrows column 1 and hides columns 4 and 5. Testing c >= 16 first keeps the lookup inside
    // the table when the model has more columns.
    const int larguras[16] = {900, 2850, 650, 650, 1400, 1400, 1300, 1300, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int c = 0; c < modeloOs_->columnCount(); ++c)
        Grade->setColumnHidden(c, c >= 16 || larguras[c] <= 1);
    for (int c = 0; c < 8; ++c)
        Grade->setColumnWidth(c, Twips(larguras[c]));
}

void Pendencia::PreencheListaVisita()
{
    // The rows are read into a local list first, so a failed query leaves the grid and its state
    // as they were.
    QList<LinhaVisita> linhas;
    try {
        if (!conexao_.Conectado() && !conexao_.Conecta(sessao_))
            return;
        linhas = PendenciaDados::ListaVisitas(conexao_.banco());
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroLista);
        return;
    }
    // Has to be taken before the list is moved into the model, after which its content can no
    // longer be relied on.
    const bool comLinhas = !linhas.isEmpty();
    static_cast<ModeloVisitas*>(modeloVisitas_)->Mostra(std::move(linhas));
    Grade->setModel(modeloVisitas_);
    const int larguras[16] = {900, 4100, 500, 500, 1, 1, 1800, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int c = 0; c < 16; ++c) {
        Grade->setColumnHidden(c, larguras[c] <= 1);
        Grade->setColumnWidth(c, Twips(larguras[c]));
    }
    tipoLista_ = 1;
    lista_ = Visitas;
    linha_.reset();
    origem_ = OrigemOs::Tecnico;
    Grade->setEnabled(comLinhas);
    DefineLargura(comLinhas ? LarguraAberta : LarguraFechada);
    if (comLinhas)
        Grade->setFocus();
    AplicaCores();
}

int Pendencia::Linhas() const
{
    // For orders this counts the rows loaded so far, which can be fewer than the query finds,
    // because the model fetches in pieces.
    return Grade->model() ? Grade->model()->rowCount() : 0;
}

QString Pendencia::Celula(int linha, int coluna) const
{
    if (!Grade->model())
        return {};
    // Returns the text as displayed. Code that needs the stored value, such as a key or a null
    // flag, uses modeloOs_->Valor instead.
    return Grade->model()->index(linha, coluna).data().toString();
}

// ---- the side frame and its answers

void Pendencia::EscolheLinha(int linha)
{
    if (linha < 0 || linha >= Linhas())
        return;
    // Visits have no side panel, so a click on one changes nothing.
    if (tipoLista_ != 0)
        return;
    linha_ = linha;
    FormataGrade(linha);
    MostraFrame(true);
    // Room for the panel: the grid is now 6350 twips wide, so the name column gives up some width
    // and the two columns 4 and 5 disappear until the list is loaded again.
    Grade->setColumnWidth(1, Twips(2500));
    Grade->setColumnHidden(4, true);
    Grade->setColumnHidden(5, true);
    // A status picked for the previous row must not be saved on this one. An answer already
    // pressed is kept, and it alone is enough to enable the save.
    status_ = 0;
    BotStatus[BotoesStatus::Salvar]->setEnabled(resposta_ != 0);
    // Delivery starts from the list of repaired orders only.
    BotStatus[BotoesStatus::Entregar]->setEnabled(lista_ == Consertado);
}

void Pendencia::FormataGrade(int linha)
{
    // Works on the stored values and turns null into empty text before anything is masked or
    // parsed.
    const auto valor = [&](int c) { return modeloOs_->Valor(linha, c); };
    const auto texto = [&](int c) { return valor(c).isNull() ? QString() : valor(c).toString(); };
    Txt[Caixas::TelefoneCaixa]->setText(MascaraTelefone(texto(Telefone)));
    Txt[Caixas::CelularCaixa]->setText(MascaraTelefone(texto(Celular)));
    Txt[Caixas::ValorPagarCaixa]->setText(FormataDinheiro(DinheiroOuZero(valor(ValorPagar))));
    const QDate prometida = LeData(texto(DataEntrega));
    // Without a valid promised date the field shows today. GravaStatus passes on whatever date the
    // field holds, whether or not the user touched it.
    DtEntrega->setDate(prometida.isValid() ? prometida : Sistema().Agora().date());
    QPixmap figura;
    const QString arquivo = texto(Imagem);
    // Three cases: a picture that loads is shown and the status follows; an empty path shows the
    // default icon and the status still follows; a path that does not load shows the icon and
    // stops here.
    if (arquivo.isEmpty() || !figura.load(arquivo)) {
        figura.load(QCoreApplication::applicationDirPath() + QStringLiteral("/Norvat.ico"));
        ImgAparelho->setPixmap(figura);
        if (!arquivo.isEmpty())
            return; // a picture that cannot be read: the status stays
    }
    ImgAparelho->setPixmap(figura);
    // When the four flags give no word, the box keeps the text it had.
    if (const auto palavra = PalavraStatus(EhSim(valor(ColConsertado)), EhSim(valor(ColOrcamento)),
                                           EhSim(valor(ColAguardaPeca)), EhSim(valor(ColDevolver))))
        CStatus->setEditText(*palavra);
}

void Pendencia::AlternaResposta(QPushButton* botao, const QString& legenda, int resposta)
{
    // The caption itself holds the state of the button. With its own caption, a click on
    // "Autorizado" sets resposta_ to 1 and shows "Cancela"; the next click finds another caption,
    // restores it and sets resposta_ to 0.
    if (botao->text() == legenda) {
        resposta_ = resposta;
        botao->setText(QStringLiteral("Cancela"));
        // An answer can only be saved on a row, so the button also waits for one to be chosen.
        BotStatus[BotoesStatus::Salvar]->setEnabled(linha_.has_value());
    } else {
        botao->setText(legenda);
        resposta_ = 0;
        BotStatus[BotoesStatus::Salvar]->setEnabled(false);
    }
}

void Pendencia::AutorizaCliente()
{
    AlternaResposta(BotStatus[BotoesStatus::AutorizaCliente], QStringLiteral("Autorizado"), 1);
}

void Pendencia::RecusaCliente()
{
    AlternaResposta(BotStatus[BotoesStatus::RecusaCliente], QStringLiteral("Recusado"), 2);
}

void Pendencia::IndecisoCliente()
{
    AlternaResposta(BotStatus[BotoesStatus::IndecisoCliente], QStringLiteral("Indeciso"), 3);
}

void Pendencia::Salvar()
{
    // Save and delivery act on this list's chosen row only.
    if (!linha_ || tipoLista_ != 0 || *linha_ >= Linhas())
        return;
    const int l = *linha_;
    // Only the part that identifies the order is put in capitals; the question before it keeps its
    // case.
    const QString texto = QStringLiteral("Confirma alteração \n\n")
                          + (QStringLiteral(" O.S: ") + Celula(l, CodOs) + QStringLiteral(" - ") + Celula(l, NomeCliente)
                             + QStringLiteral(" - ") + Celula(l, Tipo))
                                .toUpper();
    if (Mensagem(texto, Icone::Pergunta, platform::Botoes::SimNao, QStringLiteral("Alterar registro"))
        == Resposta::Sim)
        GravaStatus();
}

void Pendencia::Entregar()
{
    if (!linha_ || tipoLista_ != 0 || *linha_ >= Linhas())
        return;
    const int l = *linha_;
    // Nothing is stored here. The two keys and the customer's name are handed to the checkout
    // action, with the keys taken from the stored values and not from the displayed text.
    Acoes::Envia(Acoes::RegistraValorSaida,
                 Entregas::OsParaCaixa{modeloOs_->Valor(l, CodOs).toLongLong(),
                                       modeloOs_->Valor(l, CodOsAut).toLongLong(), Celula(l, NomeCliente)});
}

void Pendencia::CStatus_Click(int indice)
{
    // An entry without a stored number converts to 0, which counts as no status.
    status_ = CStatus->itemData(indice).toInt();
    BotStatus[BotoesStatus::Salvar]->setEnabled(linha_.has_value());
}

void Pendencia::GravaStatus()
{
    // The board's save changes an order's answer: the exit window's right.
    if (!TemDireito(sessao_, Direito::OsSaiAl))
        return;
    // Relies on Salvar having checked that a row is chosen, belongs to the order list and still
    // exists.
    const int l = *linha_;
    OsMostrada os;
    os.codOs = modeloOs_->Valor(l, CodOs).toLongLong();
    os.codOsAut = modeloOs_->Valor(l, CodOsAut).toLongLong();
    // The flags and the date go along exactly as the list read them, nulls included, so that the
    // save can tell whether the order was changed elsewhere since then.
    os.consertado = modeloOs_->Valor(l, ColConsertado);
    os.orcamento = modeloOs_->Valor(l, ColOrcamento);
    os.aguardaPeca = modeloOs_->Valor(l, ColAguardaPeca);
    os.devolver = modeloOs_->Valor(l, ColDevolver);
    os.aprovado = modeloOs_->Valor(l, ColAprovado);
    os.recusado = modeloOs_->Valor(l, ColRecusado);
    os.dataEntrega = modeloOs_->Valor(l, DataEntrega);
    try {
        // The save uses a connection of its own, apart from the one the list is still reading
        // from.
        Banco banco;
        if (!AbreConexao(banco, sessao_))
            return;
        switch (PendenciaDados::GravaStatus(banco, os, {resposta_, status_, DtEntrega->date()}, Sistema().Agora().date())) {
        case ResultadoAlteracao::Gravado:
            break;
        case ResultadoAlteracao::AlteradoEmOutro:
            // The list again, as stored: the next answer starts from it.
            AvisaAlteradoEmOutro([this] {
                status_ = resposta_ = 0;
                if (lista_ >= 0)
                    ListaOrdens(lista_);
                TimerAparelho_Timer();
            });
            return;
        case ResultadoAlteracao::SemLinha:
            // Nothing was written, and the status and answer chosen stay as they are.
            Mensagem(Mensagens::RegistroNaoEncontrado, Icone::Exclamacao);
            return;
        }
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, Mensagens::ErroAoGravarFormulario);
        return;
    }
    // Reached only after a successful write. After an error both values are kept, so the user can
    // try again without choosing anew.
    status_ = 0;
    resposta_ = 0;
    TimerAparelho_Timer(); // the buttons count the order where it went
}

// ---- opening a row, printing, searching

void Pendencia::AbreOsEscolhida(int linha)
{
    // LinhaAtual in the key handler may give no valid row, so the range is checked here for
    // keyboard and mouse alike.
    if (linha < 0 || linha >= Linhas())
        return;
    // A row is taken as blank only when both cells are empty: the first column and, depending on
    // the list, the promised date or the internal key.
    if (Celula(linha, 0).isEmpty() && Celula(linha, tipoLista_ == 0 ? DataEntrega : CodOsAut).isEmpty())
        return;
    const QString tipo = Celula(linha, Tipo);
    const RotaOs rota = Rotas::DaLinhaPendencia(origem_, Rotas::AbreCompleta(sessao_), tipo);
    Rotas::Envia(sessao_, rota, Celula(linha, CodOs).toLongLong(), Celula(linha, CodOsAut).toLongLong(),
                 Celula(linha, NomeCliente));
    MostraFrame(false);
}

void Pendencia::ImprimeLista()
{
    // The paged model has to load its remaining rows first, otherwise only those already scrolled
    // into view would be printed. Visits are already complete in memory.
    if (tipoLista_ == 0)
        modeloOs_->LeTudo();
    ListaImpressa lista(QStringLiteral("Pendência"), 500);
    lista.Impressora().FontSize(8);
    lista.LinhaPagina();
    // Reduces the number to its digits before the mask is applied, so one stored with punctuation
    // is not masked twice. Text without a digit is passed on unchanged.
    const auto telefone = [](const QString& t) { return MascaraTelefone(SoDigitos(t).isEmpty() ? t : SoDigitos(t)); };
    const int n = Linhas();
    // Runs from the last row to the first, so the print is in the reverse order of the grid.
    for (int r = n - 1; r >= 0; --r) {
        lista.ComecaLinha();
        lista.Esquerda(200, Celula(r, 0));
        lista.Esquerda(1200, Celula(r, 1));
        lista.Esquerda(5000, Celula(r, 2));
        lista.Esquerda(7300, Celula(r, 3));
        QString servico = Celula(r, Servico);
        // The pair must be replaced before the single line feed; the other way round a carriage
        // return would stay in the text and each break would still leave a control character.
        servico.replace(QStringLiteral("\r\n"), QStringLiteral(","));
        servico.replace(QLatin1Char('\n'), QLatin1Char(','));
        // The dots are added before the cut at 50 characters. A text of 20 characters prints with
        // all three dots, one of 60 prints its first 50 characters and no dots.
        lista.Esquerda(9300, (servico + QStringLiteral("...")).left(50));
        lista.Direita(1450, telefone(Celula(r, 4)));
        lista.Direita(150, telefone(Celula(r, 5)));
        lista.TerminaLinha();
    }
    lista.Termina();
}

void Pendencia::Busca(const QString& texto)
{
    if (texto.trimmed().isEmpty() || !Grade->model())
        return;
    const QString procura = texto.toUpper();
    const auto aceita = [&](const QString& valor) {
        // Matches the beginning of the number, ignoring case: "12" finds 12, 120 or 1234,
        // whichever comes first in the list.
        return valor.trimmed().left(procura.size()).toUpper() == procura;
    };
    int achada = -1;
    if (tipoLista_ == 0) {
        try {
            achada = modeloOs_->Procura(CodOs, aceita);
        } catch (const ErroBanco&) {
            return;
        }
        // The search can find a row beyond those loaded. Pieces are fetched until the grid has
        // that row, since it cannot scroll to one it does not know; canFetchMore ends the loop if
        // the rows run out.
        while (achada >= modeloOs_->rowCount() && modeloOs_->canFetchMore())
            modeloOs_->fetchMore();
    } else {
        for (int i = 0; i < Linhas() && achada < 0; ++i)
            if (aceita(Celula(i, 0)))
                achada = i;
    }
    // Only scrolls. The row is not chosen, so the panel and linha_ do not change.
    if (achada >= 0)
        Grade->scrollTo(Grade->model()->index(achada, 0), QAbstractItemView::PositionAtTop);
}

bool Pendencia::eventFilter(QObject* objeto, QEvent* evento)
{
    // Each visit to the search box starts empty, so the old number need not be deleted.
    if (objeto == TxtBusca && evento->type() == QEvent::FocusIn)
        TxtBusca->clear();
    if (objeto == TxtBusca && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            Busca(TxtBusca->text());
        // Any key in the box closes the panel and removes the highlight. The event is not
        // consumed, so the key still reaches the box.
        MostraFrame(false);
        AplicaCores();
    }
    if (objeto == Grade && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString t = tecla->text();
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // Enter, Backspace and any printable character open the current row. Returning true keeps
        // the key from the grid, which would otherwise use typed characters for its own search;
        // arrow keys carry no text and still move the selection.
        if (enter || tecla->key() == Qt::Key_Backspace || (!t.isEmpty() && t.at(0).isPrint())) {
            AbreOsEscolhida(LinhaAtual(Grade));
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void Pendencia::closeEvent(QCloseEvent* evento)
{
    // Stops the periodic count before the connection closes. A count already running has its own
    // connection and is not affected.
    TimerAparelho->stop();
    origem_ = OrigemOs::Nenhuma;
    conexao_.Disconecta();
    QWidget::closeEvent(evento);
}

} // namespace delivery
