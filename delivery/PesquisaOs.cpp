/*
 * Drives a search window that runs one query at a time by the chosen key and passes the picked row
 * on. The constructor builds one radio button and one text box per key, and the event filter turns
 * Enter in a box into Pesquisa and Enter on the grid into RetornaOsEscolhida. Pesquisa has Monta
 * build the statement, gives it to the paged model and keeps the matching column layout, which the
 * pick later reads. Mode, origin and current key are shared state: DefineOrigem or Abre must set
 * the origin before a pick can be routed.
 */
#include "delivery/PesquisaOs.h"
#include "janelas/JanelaPesquisa.h"

#include "platform/Servicos.h"
#include "shell/Acoes.h"
#include "shell/Conectar.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "nucleo/Sessao.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include "platform/Medidas.h"
#include "delivery/EspacoNomes.h"

namespace delivery {

using namespace PesquisaOsDados;

PesquisaOs::PesquisaOs(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("PesquisaOs"));
    setWindowTitle(QStringLiteral("Pesquisa Ordem Serviço"));
    resize(Medidas::Tamanho(8550, 7480));
    auto* todo = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Busca por"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* linha = new QHBoxLayout(Frame1);
    // Captions and tooltips are indexed by key, so their order must follow Chave; the order on
    // screen comes from ordem alone.
    const QStringList legendas = {QStringLiteral("O.S"),    QStringLiteral("Nome"),   QStringLiteral("Tel"),
                                  QStringLiteral("Tipo"),   QStringLiteral("Marca"),  QStringLiteral("Modelo"),
                                  QStringLiteral("Cód Cliente"), QStringLiteral("Revendedor")};
    const QStringList dicas = {QStringLiteral("Busca por código do cliente."),
                               QStringLiteral("Busca pelo nome do cliente."),
                               QStringLiteral("Busca pelo numero de telefone nº1 do cliente"),
                               QStringLiteral("Busca por tipo do produto ex; Tv,DVD."),
                               QStringLiteral("Busca por marca do produto"),
                               QStringLiteral("Busca por modelo produto."),
                               QStringLiteral("Busca por CPF ou CGC do cliente."),
                               QStringLiteral("Busca por nome do revendedor.")};
    // Left to right in the frame: O.S, Cód Cliente, Nome, Tel, ... Revendedor.
    const int ordem[TotalChaves] = {0, 6, 1, 2, 3, 4, 5, 7};
    Option1.resize(TotalChaves);
    for (int i = 0; i < TotalChaves; ++i) {
        auto* o = new QRadioButton(legendas[i], Frame1);
        o->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        o->setToolTip(dicas[i]);
        connect(o, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        Option1[i] = o;
    }
    for (int i : ordem)
        linha->addWidget(Option1[i]);
    // setChecked does not emit clicked, so Option1_Click does not run here; chave_ starts at 0 and
    // the loop below shows the matching box.
    Option1[Chave::Os]->setChecked(true);
    todo->addWidget(Frame1);
    for (int i = 0; i < TotalChaves; ++i) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        t->setToolTip(QStringLiteral("Digite e tecle enter"));
        t->installEventFilter(this);
        t->setVisible(i == Chave::Os);
        todo->addWidget(t);
        Text1.append(t);
    }
    Botao = new QPushButton(QStringLiteral("&Incluir novo pedido de Visita"), this);
    Botao->setObjectName(QStringLiteral("Botao"));
    Botao->hide();
    connect(Botao, &QPushButton::clicked, this, [this] { NovaVisita(); });
    todo->addWidget(Botao);
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setToolTip(QStringLiteral("Escolha o item desejado,pressione ENTER ou de dois cliques com o mouse."));
    Modelo = new ModeloPaginado(this);
    PreparaGradeLeitura(Grade, Modelo);
    // Needs both Grade and Modelo, so it can only run once the grid has been prepared.
    LimpaResultado();
    Grade->installEventFilter(this);
    connect(Grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { RetornaOsEscolhida(i.row()); });
    connect(Modelo, &ModeloPaginado::FalhaLeitura, this, [](int n, const QString& t) { MensagemErroCarga(n, t); });
    todo->addWidget(Grade, 1);
    shell::AplicaCores(sessao_, this);
}

void PesquisaOs::DefineOrigem(OrigemOs origem)
{
    // Stored before the early return: two origins of the same mode keep the rows on screen, but
    // the next pick must already go to the new caller.
    origem_ = origem;
    const bool visita = origem == OrigemOs::Visita;
    if (visita == visita_)
        return;
    // The other mode: its keys, caption and button; the rows of the other
    // mode go.
    visita_ = visita;
    for (int i = 0; i < TotalChaves; ++i)
        Option1[i]->setEnabled(!visita || ChaveDeVisita(i));
    Botao->setVisible(visita);
    LimpaResultado();
    // A key that visit mode lacks cannot stay chosen. After a search by Marca, for example, its
    // button is now disabled and the choice falls back to Os.
    if (!Option1[chave_]->isEnabled())
        Option1_Click(Os);
}

void PesquisaOs::Abre(OrigemOs origem)
{
    DefineOrigem(origem);
    // DefineOrigem empties the grid only when the mode changes, so reopening in the same mode
    // needs this call.
    LimpaResultado();
    // Choosing the current key again clears the boxes and sets the focus; the key itself survives
    // from the last use.
    Option1_Click(chave_);
}

void PesquisaOs::LimpaResultado()
{
    MostraSoCabecalho(Grade, Modelo, JanelaPesquisa::CabecalhoInicial());
    layout_ = {};
    setWindowTitle(visita_ ? QStringLiteral("Pesquisa O.S de Visita") : QStringLiteral("Pesquisa Ordem Serviço"));
}

// Also called from code, so it checks the range and refuses a key disabled in the current mode.
// Text typed for one key is not carried over to another.
void PesquisaOs::Option1_Click(int Index)
{
    if (Index < 0 || Index >= TotalChaves || !Option1[Index]->isEnabled())
        return;
    chave_ = Index;
    Option1[Index]->setChecked(true);
    for (int i = 0; i < TotalChaves; ++i) {
        Text1[i]->clear();
        Text1[i]->setVisible(i == Index);
    }
    Text1[Index]->setFocus();
}

void PesquisaOs::FocaBusca()
{
    Text1[chave_]->setFocus(Qt::OtherFocusReason);
}

void PesquisaOs::Pesquisa(int Index)
{
    Ampulheta ampulheta;
    const QString texto = Text1[Index]->text();
    if (texto.isEmpty()) {
        // An empty text runs no query: the rows and caption of the last search stay, but the grid
        // is disabled.
        Grade->setEnabled(false);
        return;
    }
    // The connection is opened by the first search that needs it and kept for the following ones
    // until the window closes.
    if (!conexao_.Conectado() && !conexao_.Conecta(sessao_))
        return;
    const auto consulta = Monta(DialetoDaConexao(conexao_.banco()), Index, texto, visita_);
    if (!consulta)
        return;
    try {
        Modelo->UmPlanoPorBusca(consulta->umPlano);
        Modelo->ConsultaOrdenada(&conexao_.banco(), consulta->tabela, consulta->colunas, consulta->condicao, consulta->valores,
                                 consulta->ordem, consulta->origem, consulta->indice);
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        return;
    }
    // Set only after the query was accepted, so that the layout describes the columns now in the
    // model.
    layout_ = LayoutDaChave(Index, visita_);
    // Widths go by position, not by field. An order search has nine columns and a visit search
    // two, which take the first two widths; a query with more than nine would read past the array.
    const int larguras[9] = {850, 4000, 2000, 2000, 2000, 2000, 850, 2000, 1000};
    for (int c = 0; c < Modelo->columnCount(); ++c)
        Grade->setColumnWidth(c, Medidas::Largura(larguras[c]));
    const qint64 total = Modelo->ContaTotal();
    setWindowTitle(Legenda(total, visita_));
    // With no hits the focus stays in the search box, ready for another text.
    Grade->setEnabled(total > 0);
    if (total > 0)
        Grade->setFocus();
}

void PesquisaOs::RetornaOsEscolhida(int linha)
{
    if (linha < 0 || linha >= Modelo->rowCount())
        return;
    const RotaOs rota = Rotas::DaPesquisa(origem_, Rotas::AbreCompleta(sessao_));
    // The number's column depends on the key searched: a search by Revendedor puts the customer
    // code first and the order number in column 2, the other layouts may have it in column 0.
    const qint64 numero = Modelo->Valor(linha, layout_.numero).toLongLong();
    // Visit rows have no CodOSAut column, so 0 is sent; every order layout ends with it, so one
    // fixed column serves all keys.
    const qint64 aut = visita_ ? 0 : Modelo->Valor(linha, ColunaCodOsAut).toLongLong();
    Rotas::Envia(sessao_, rota, numero, aut, Modelo->Texto(linha, layout_.nome));
}

void PesquisaOs::NovaVisita()
{
    Acoes::Executa(Acoes::NovaVisita);
}

bool PesquisaOs::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Esc closes the search, from its boxes and its grid alike.
        if (tecla->key() == Qt::Key_Escape && tecla->modifiers() == Qt::NoModifier) {
            FechaJanela(this);
            return true;
        }
        // Key_Return is the main Enter key, Key_Enter the one on the numeric keypad.
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (objeto == Grade) {
            if (enter) {
                RetornaOsEscolhida(LinhaAtual(Grade));
                return true;
            }
            return QWidget::eventFilter(objeto, evento);
        }
        // Any object that is not one of the boxes gives -1 and falls through to the base class;
        // otherwise the position is the search key.
        const int i = int(Text1.indexOf(qobject_cast<QLineEdit*>(objeto)));
        if (i >= 0) {
            if (enter) {
                Pesquisa(i);
                return true;
            }
            if (DigitaMaiuscula(sessao_, objeto, tecla))
                return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void PesquisaOs::closeEvent(QCloseEvent* evento)
{
    // A closed window has no caller until DefineOrigem names one again; the mode and the chosen
    // key are kept.
    origem_ = OrigemOs::Nenhuma;
    conexao_.Disconecta();
    evento->accept();
}

} // namespace delivery
