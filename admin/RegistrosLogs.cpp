// The record maintenance window.
#include "admin/RegistrosLogs.h"
#include "shell/Funcoes.h"
#include "shell/JanelaMdi.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/Dialeto.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include "admin/EspacoNomes.h"

namespace admin {

using namespace Registros;

// Lays the text of a fresh marking over column 5 without reading the table again; other cells and
// roles come from the source model. The entries are keyed by row number, so they hold only for the
// rows now shown and must be cleared when those are replaced.
QVariant RegistrosLogs::Marcas::data(const QModelIndex& indice, int papel) const
{
    if (papel == Qt::DisplayRole && indice.column() == 5 && coluna5.contains(indice.row()))
        return coluna5.value(indice.row());
    return QIdentityProxyModel::data(indice, papel);
}

// Builds and connects the widgets without touching the database; Form_Load opens the connection
// and fills the grid.
RegistrosLogs::RegistrosLogs(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("RegistrosLogs"));
    setWindowTitle(QStringLiteral("Manutenção de registros"));
    Frame = new QGroupBox(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    const char* rotulos[6] = {"Selecione o tipo de registro:", "Selecione mostrar registros:", "De:", "Até:",
                              "Da O.S:", "Até O.S"};
    for (int i = 0; i < 6; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(rotulos[i]), Frame);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
    }
    Combo1 = new QComboBox(Frame);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // Being editable, the box can hold a text that is no entry, so the code reads currentText and
    // not the index.
    Combo1->setEditable(true);
    Combo1->addItems(TextosTabela());
    Combo1->setCurrentIndex(0);
    Combo2 = new QComboBox(Frame);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->addItems(TextosModo());
    // Has to come after addItems, which selects the first entry of a box that was empty and would
    // replace this text.
    Combo2->setEditText(QStringLiteral("Excluidos"));
    // The signal comes from a choice by the user, not from text set by code, which is why
    // Form_Load calls Combo2_Click itself.
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    DTInicio = new QDateEdit(Frame);
    DTInicio->setObjectName(QStringLiteral("DTInicio"));
    DTFim = new QDateEdit(Frame);
    DTFim->setObjectName(QStringLiteral("DTFim"));
    for (QDateEdit* d : {DTInicio, DTFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new QLineEdit(Frame);
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
    }
    Botao = CriaMatrizBotoes(this, {QStringLiteral("&Mostrar"), QStringLiteral("Excluir"), QStringLiteral("Imprimir"),
                                    QStringLiteral("Sair")});
    connect(Botao[Botoes::Mostrar], &QPushButton::clicked, this, &RegistrosLogs::MostraRegistros);
    connect(Botao[Botoes::Excluir], &QPushButton::clicked, this, &RegistrosLogs::ExcluiRegistros);
    connect(Botao[Botoes::Sair], &QPushButton::clicked, this, &RegistrosLogs::Fecha);
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setToolTip(QStringLiteral("Clique sobre o registro para removelo desta lista."));
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->verticalHeader()->hide();
    // The view reads through marcas_, which sits on modelo_. An identity proxy keeps row and
    // column numbers, so a row clicked in the view can be used directly on modelo_.
    marcas_.setSourceModel(&modelo_);
    Grade->setModel(&marcas_);
    connect(Grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { Grade_DblClick(i.row()); });

    auto* g = new QGridLayout(Frame);
    g->addWidget(Label1[Rotulos::RotuloTipo], 0, 0);
    g->addWidget(Combo1, 0, 1);
    g->addWidget(Label1[Rotulos::RotuloMostrar], 1, 0);
    g->addWidget(Combo2, 1, 1);
    g->addWidget(Label1[Rotulos::RotuloDe], 0, 2);
    g->addWidget(DTInicio, 0, 3);
    g->addWidget(Label1[Rotulos::RotuloAte], 1, 2);
    g->addWidget(DTFim, 1, 3);
    g->addWidget(Label1[Rotulos::RotuloDaOs], 0, 4);
    g->addWidget(Text1[Caixas::DaOs], 0, 5);
    g->addWidget(Label1[Rotulos::RotuloAteOs], 1, 4);
    g->addWidget(Text1[Caixas::AteOs], 1, 5);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : Botao)
        botoes->addWidget(b);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(Frame);
    tudo->addWidget(Grade, 1);
    tudo->addLayout(botoes);
    resize(Twips(10155), TwipsAltura(7800));
}

RegistrosLogs::~RegistrosLogs()
{
    // The view is a child widget, destroyed by the QWidget base after the member models are gone.
    // Detaching it here keeps it from holding a model that no longer exists.
    Grade->setModel(nullptr);
}

RegistrosLogs* RegistrosLogs::Exibe(Sessao& sessao)
{
    // Read before the window is obtained, since afterwards one is loaded either way. A window
    // already open keeps its choices and listing and is just shown again.
    const bool nova = !Carregada<RegistrosLogs>();
    RegistrosLogs* j = Janela<RegistrosLogs>(sessao);
    if (nova)
        j->Form_Load();
    Janelas::Mostra(j);
    return j;
}

// The date boxes are set and the unused ones disabled before the first listing, which uses the
// starting choices: service orders, "Excluidos". The result of Conecta is not needed here, because
// Mostra connects again when there is no connection.
void RegistrosLogs::Form_Load()
{
    AplicaCores(sessao_, this);
    const QDate hoje = Sistema().Agora().date();
    DTInicio->setDate(hoje);
    DTFim->setDate(hoje);
    Combo2_Click();
    conexao_.Conecta(sessao_);
    MostraRegistros();
}

// Enables just the pair of boxes the mode uses. With "Excluidos" or an unknown text both pairs are
// disabled; their contents are still passed to PreparaLista, which reads only those of its mode.
void RegistrosLogs::Combo2_Click()
{
    const auto modo = ModoDoTexto(Combo2->currentText());
    const bool data = modo == Modo::Data, codigo = modo == Modo::Codigo;
    DTInicio->setEnabled(data);
    DTFim->setEnabled(data);
    Text1[Caixas::DaOs]->setEnabled(codigo);
    Text1[Caixas::AteOs]->setEnabled(codigo);
}

void RegistrosLogs::MostraRegistros()
{
    Mostra();
}

void RegistrosLogs::ExcluiRegistros()
{
    Exclui();
}

void RegistrosLogs::Fecha()
{
    FechaJanela(this);
}

// Goes through marcas_ so that the text is the one the user sees, including a mark set since the
// listing.
QString RegistrosLogs::TextoGrade(int linha, int coluna) const
{
    return marcas_.data(marcas_.index(linha, coluna), Qt::DisplayRole).toString();
}

void RegistrosLogs::MostraGrade(const QVector<ColunaGrade>& colunas)
{
    QStringList titulos;
    for (const ColunaGrade& c : colunas)
        titulos << c.titulo;
    modelo_.Limpa(titulos);
    for (int i = 0; i < colunas.size(); ++i) {
        // Set for each column in both directions, so one hidden by the previous listing comes
        // back. Service orders by date hide column 5 and show 4; by code it is the reverse.
        Grade->setColumnHidden(i, colunas[i].largura == 1);
        // A width of 0 is skipped along with 1, leaving the column as wide as the grid already has
        // it.
        if (colunas[i].largura > 1)
            Grade->setColumnWidth(i, Twips(colunas[i].largura));
    }
}

// Returns true only when a listing was read, and only then is lista_ set. Exclui and
// Grade_DblClick depend on this: without lista_ they do nothing. An unknown text or a table
// without dates returns early and leaves the previous rows, marks and lista_ as they were.
bool RegistrosLogs::Mostra()
{
    const Preparo p = PreparaLista(DialetoDaConexao(conexao_.banco()), Combo1->currentText(), Combo2->currentText(), DTInicio->date(), DTFim->date(),
                                   Text1[Caixas::DaOs]->text(), Text1[Caixas::AteOs]->text());
    switch (p.tipo) {
    case Preparo::Nada:
        return false;
    case Preparo::SemData:
        Mensagem(QStringLiteral("Este formulário não tem opçao de data."));
        return false;
    case Preparo::Atividades:
        Mensagem(QStringLiteral("Não disponivel"));
        lista_.reset();
        marcas_.coluna5.clear();
        MostraGrade(GradeAtividades());
        setWindowTitle(QStringLiteral("Logs usuários - 0 encontrados"));
        // A disabled grid makes Grade_DblClick return at once.
        Grade->setEnabled(false);
        return false;
    case Preparo::CodigoInvalido:
        // As a statement the database refuses: the headings only, the
        // previous caption.
        lista_.reset();
        marcas_.coluna5.clear();
        MostraGrade(p.lista.grade);
        return false;
    case Preparo::Listar:
        break;
    }
    // Dropped before the query, so a failed connection or read leaves no listing that a deletion
    // or marking could act on. The overlaid marks go too, as their row numbers belong to the old
    // rows.
    lista_.reset();
    marcas_.coluna5.clear();
    MostraGrade(p.lista.grade);
    if (!conexao_.Conectado() && !conexao_.Conecta(sessao_))
        return false;
    try {
        modelo_.Consulta(&conexao_.banco(), p.lista.nomeTabela, p.lista.colunas, p.lista.condicao,
                         p.lista.valores);
    } catch (const ErroBanco&) {
        return false;
    }
    // Kept only after the query succeeded; later steps then use the same condition and values the
    // grid was filled with, even if the boxes are edited meanwhile.
    lista_ = p.lista;
    const int n = modelo_.ContaTotal();
    setWindowTitle(p.lista.prefixo + QString::number(n) + QStringLiteral(" encontrados"));
    // With no rows the grid is disabled, and focus moves to it only when there is something to
    // select.
    Grade->setEnabled(n > 0);
    if (n > 0)
        Grade->setFocus();
    return true;
}

// Lists again, takes the keys, asks with their number, deletes, and lists once more. The choices
// are read anew by Mostra, so the boxes as they stand now decide what is deleted, not the rows
// shown before the click.
void RegistrosLogs::Exclui()
{
    // The deletion concerns what a fresh listing holds now.
    if (!Mostra() || !lista_)
        return;
    QVector<Chave> chaves;
    try {
        // The keys are taken before the question, so the number shown is the most that can be
        // deleted. Records that start to match while the question is open stay out; if 12 were
        // counted and one stops matching, 11 are deleted.
        chaves = ListaChaves(conexao_.banco(), *lista_);
    } catch (const ErroBanco&) {
        return;
    }
    // Any answer other than Sim ends here with nothing deleted. The button set is qualified with
    // platform because Botoes alone names the window's own button indexes in this class.
    if (Mensagem(QStringLiteral("Os registros serão excluidos permanentemente\n do banco de dados,quer continuar?"
                                "\n\nRegistros: %1")
                     .arg(chaves.size()),
                 Icone::Critico, platform::Botoes::SimNao)
        != Resposta::Sim)
        return;
    try {
        ExcluiDefinitivo(conexao_.banco(), *lista_, chaves);
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico);
    }
    // Runs after a failed deletion as well, so the grid shows what the table really holds.
    Mostra();
}

// Sim sets the mark, a refusal clears it, and Cancelar changes nothing. The row is marked in the
// table first and on the screen only after that succeeded.
void RegistrosLogs::Grade_DblClick(int linha)
{
    if (!Grade->isEnabled() || linha < 0 || linha >= modelo_.rowCount())
        return;
    // The code and the name or description of the row become the title of the question, so the
    // user sees which record it concerns.
    const QString titulo = TextoGrade(linha, 0) + QLatin1Char(' ') + TextoGrade(linha, 1);
    const Resposta r =
        Mensagem(QStringLiteral("Quer marcar como excluido ?"), Icone::Exclamacao, platform::Botoes::SimNaoCancelar,
                 titulo);
    if (r == Resposta::Cancelar)
        return;
    const auto tabela = TabelaDoTexto(Combo1->currentText());
    // Reached when Combo1 was moved to activities while rows of an earlier listing are still
    // shown, since listing the activities disables the grid.
    if (tabela == Tabela::Atividades) {
        Mensagem(QStringLiteral("Neste formulário esse recurso não é necessário"));
        return;
    }
    // Combo1 must still name the table that was listed. With customers in the grid and products
    // chosen but not yet listed, the double click changes nothing.
    if (!tabela || !lista_ || lista_->tabela != *tabela)
        return;
    // The key positions come from lista_: columns 0 and 6 for service orders, 0 and 1 for the
    // other tables. They are read from modelo_, beneath the overlaid marks.
    const Chave chave{modelo_.Rowid(linha), modelo_.Valor(linha, lista_->colunaChave1),
                      modelo_.Valor(linha, lista_->colunaChave2)};
    const bool excluido = r == Resposta::Sim;
    try {
        if (!MarcaExcluido(conexao_.banco(), *lista_, chave, excluido)) {
            Mensagem(QStringLiteral("Registro não encontrado."), Icone::Exclamacao);
            return;
        }
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico);
        return;
    }
    // The row stays in its place until the next Mostra, even when a cleared mark takes it out of
    // an "Excluidos" listing. For service orders and customers this text covers the OsAlterado or
    // Alterado value that column 5 otherwise shows.
    marcas_.coluna5.insert(linha, excluido ? QStringLiteral("Excluido") : QStringLiteral("Não"));
    const QModelIndex celula = marcas_.index(linha, 5);
    // Inserting into coluna5 tells the view nothing, so the change is announced for this one cell
    // to have it repainted.
    emit marcas_.dataChanged(celula, celula);
}

} // namespace admin
