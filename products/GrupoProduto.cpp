/*
 * Runs a two-page window in which product groups and their subgroups are listed, picked, renamed,
 * added and deleted through the CadastroSimples commands. A move in a grid goes through its click
 * handler to TornaAtual, which changes the row shown; showing a page in turn refills that page's
 * grid and puts its pointer back. The two recarregando flags break this circle, one for each grid.
 * The lists grupos_ and subGrupos_ mirror the grids row by row, so a grid row number is also their
 * index. Before a save or a delete, EscolheLinhaDaGrade settles which row is meant when none is
 * shown yet.
 */
#include "products/GrupoProduto.h"

#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "products/CadastroSimples.h"
#include "products/Produto.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "shell/JanelaMdi.h"
#include "shell/LegendasBotao.h"
#include "nucleo/Sessao.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include "products/EspacoNomes.h"

namespace products {

namespace {

DescricaoCadastro DescricaoGrupos()
{
    return DescricaoCodigoAutomatico(QStringLiteral("GrupoProdutos"), QStringLiteral("CodGrupo"),
                                     {QStringLiteral("Grupo")}, QStringLiteral("Grupo"));
}

// The subgroups, tied to their group by its code written as text.
DescricaoCadastro DescricaoSubGrupos()
{
    return DescricaoCodigoAutomatico(QStringLiteral("SubGrupoProdutos"), QStringLiteral("CodSubGrupo"),
                                     {QStringLiteral("SubGrupo"), QStringLiteral("CodGrupo")},
                                     QStringLiteral("SubGrupo"));
}

} // namespace

GrupoProduto::GrupoProduto(Sessao& sessao)
    : CadastroSimples(sessao, QStringLiteral("Cadastro de grupo e subgrupo do produto"), QStringLiteral("Erro ao gravar grupo"),
                      DescricaoGrupos(), true, false)
{
    setObjectName(QStringLiteral("GrupoProduto"));
    setWindowTitle(QStringLiteral("Cadastro de grupo e subgrupo do produto"));
    DimensionaJanela(this, Twips(6225), TwipsAltura(4710));
    // Page 1 hangs on page 0 through CodGrupo, so the subgroup page follows the group that is
    // shown.
    AdicionaPagina(DescricaoSubGrupos(), PaginaGrupo, QStringLiteral("CodGrupo"));

    // The order must match the enum Etiquetas, which the layouts below use as index: 0 and 3 are
    // both "Cód:", one for each page.
    const char* etiquetas[] = {"Cód:", "Nome do grupo:", "Nome do SubGrupo:", "Cód:"};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(etiquetas[i]), this);
        l->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
        Etiqueta << l;
    }
    TxtCod = NovaCaixa(this, "TxtCod", true);
    TxtGrupo = NovaCaixa(this, "TxtGrupo", false);
    TxtCodSub = NovaCaixa(this, "TxtCodSub", true);
    TxtSubGrupo = NovaCaixa(this, "TxtSubGrupo", false);
    Text1 = {TxtGrupo, TxtSubGrupo};

    // The column order here is the order in which MostraGrupos and MostraSubGrupos append their
    // cells; change them together.
    modeloGrupos_ = new QStandardItemModel(0, 2, this);
    modeloGrupos_->setHorizontalHeaderLabels({QStringLiteral("CodGrupo"), QStringLiteral("Grupo")});
    modeloSubGrupos_ = new QStandardItemModel(0, 3, this);
    modeloSubGrupos_->setHorizontalHeaderLabels(
        {QStringLiteral("SubGrupo"), QStringLiteral("CódGrupo"), QStringLiteral("CodSub")});
    GradeGrupo = NovaGrade(this, "GradeGrupo", modeloGrupos_, {795, 2895});
    GradeSubGrupo = NovaGrade(this, "GradeSubGrupo", modeloSubGrupos_, {2505, 600, 600});
    connect(GradeGrupo, &QTableView::clicked, this, [this](const QModelIndex& i) { GradeGrupo_Click(i.row()); });
    // Both signals are needed: the arrow keys only change the current row, while a click on the
    // row that is already current only emits clicked. The selection model belongs to the model set
    // in the grid, so these connections last only while the grid keeps that model; refills
    // therefore empty and fill the same one.
    connect(GradeGrupo->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { GradeGrupo_Click(i.row()); });
    connect(GradeSubGrupo, &QTableView::clicked, this,
            [this](const QModelIndex& i) { GradeSubGrupo_Click(i.row()); });
    connect(GradeSubGrupo->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { GradeSubGrupo_Click(i.row()); });

    TabGrupo = new QTabWidget(this);
    TabGrupo->setObjectName(QStringLiteral("TabGrupo"));
    // The pages have no parent yet; addTab gives them one, and their layouts take over the labels,
    // boxes and grids created on the window.
    auto* pagGrupo = new QWidget;
    auto* g0 = new QGridLayout(pagGrupo);
    g0->addWidget(Etiqueta[Etiquetas::CodGrupo], 0, 0);
    g0->addWidget(TxtCod, 1, 0);
    g0->addWidget(Etiqueta[Etiquetas::NomeGrupo], 0, 1);
    g0->addWidget(TxtGrupo, 1, 1);
    g0->addWidget(GradeGrupo, 2, 0, 1, 2);
    g0->setColumnStretch(1, 3);
    auto* pagSub = new QWidget;
    auto* g1 = new QGridLayout(pagSub);
    g1->addWidget(Etiqueta[Etiquetas::CodSubGrupo], 0, 0);
    g1->addWidget(TxtCodSub, 1, 0);
    g1->addWidget(Etiqueta[Etiquetas::NomeSubGrupo], 0, 1);
    g1->addWidget(TxtSubGrupo, 1, 1);
    g1->addWidget(GradeSubGrupo, 2, 0, 1, 2);
    g1->setColumnStretch(1, 3);
    // The order of the tabs gives the page numbers: the first is PaginaGrupo (0), the second
    // PaginaSubGrupo (1).
    TabGrupo->addTab(pagGrupo, QStringLiteral("Grupo"));
    TabGrupo->addTab(pagSub, QStringLiteral("SubGrupo"));
    // Connected only after both tabs are in: adding the first tab already emits currentChanged,
    // and MudaPagina would then run on a half-built window.
    connect(TabGrupo, &QTabWidget::currentChanged, this, [this](int pagina) { MudaPagina(pagina); });

    CriaBotao(Botoes::IncluiSalva, LegendaIncluir);
    CriaBotao(Botoes::ExcluiCancela, LegendaExcluir);
    CriaBotao(Botoes::Fechar, QStringLiteral("&Fechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(TabGrupo);
    auto* h = new QHBoxLayout;
    for (QPushButton* b : Botao)
        h->addWidget(b);
    v->addLayout(h);

    AdicionaCampo({.coluna = QStringLiteral("Grupo"), .controle = TxtGrupo, .limite = LimiteDaColuna,
                   .pagina = PaginaGrupo});
    AdicionaCampo({.coluna = QStringLiteral("SubGrupo"), .controle = TxtSubGrupo, .limite = LimiteDaColuna,
                   .pagina = PaginaSubGrupo});
    DefineRotuloCodigo(TxtCod, PaginaGrupo);
    DefineRotuloCodigo(TxtCodSub, PaginaSubGrupo);
    // After the skeleton's own reaction to a typed name.
    connect(TxtGrupo, &QLineEdit::textEdited, this, [this] { AtualizaIndicadores(); });
    // Qt calls slots in the order they were connected, so the flags are read once the typed name
    // has been marked.
    connect(TxtSubGrupo, &QLineEdit::textEdited, this, [this] { AtualizaIndicadores(); });
    // Last, because loading shows pages and so needs the boxes, models and grids above. Called
    // from this constructor's body, it reaches this class's overrides, which it would not do from
    // the base constructor.
    Carrega();
}

// The flags are derived here and nowhere else, so run this after anything that may change the new
// page or the edited marks. PaginaNova names a single page, hence NovoGrupo and NovoSubGrupo are
// never both 1.
void GrupoProduto::AtualizaIndicadores()
{
    NovoGrupo = PaginaNova() == PaginaGrupo ? 1 : 0;
    NovoSubGrupo = PaginaNova() == PaginaSubGrupo ? 1 : 0;
    GrupoAlterado = Editado(TxtGrupo) ? 1 : 0;
    SubGrupoAlterado = Editado(TxtSubGrupo) ? 1 : 0;
}

// Refills the group grid from the database. Without a connection, or when the read fails, the list
// stays empty and the grid is disabled, with no message.
void GrupoProduto::MostraGrupos()
{
    // Emptying the model and moving the pointer both change the current row; the flag makes
    // GradeGrupo_Click ignore those moves, so a refill chooses no group.
    recarregandoGrupos_ = true;
    grupos_.clear();
    if (Conectado()) {
        try {
            grupos_ = GrupoProdutoDados(banco()).Grupos();
        } catch (const ErroBanco&) {
        }
    }
    modeloGrupos_->removeRows(0, modeloGrupos_->rowCount());
    for (const LinhaGrupo& g : grupos_)
        modeloGrupos_->appendRow({new QStandardItem(QString::number(g.codigo)), new QStandardItem(g.grupo)});
    GradeGrupo->setEnabled(!grupos_.isEmpty());
    // The pointer stands on the group shown in the boxes, else on the first.
    int linha = 0;
    // With codes 3, 7 and 9 and "7" in the box, linha becomes 1. An empty box equals no code, so
    // the pointer stands on row 0 though no group is shown; EscolheLinhaDaGrade builds on that.
    for (int i = 0; i < grupos_.size(); ++i)
        if (QString::number(grupos_[i].codigo) == TxtCod->text())
            linha = i;
    if (!grupos_.isEmpty())
        PoeLinhaAtual(GradeGrupo, linha);
    recarregandoGrupos_ = false;
}

// Works like MostraGrupos, but lists only the subgroups whose group code equals the text in
// TxtCod, so the group must be shown before this runs.
void GrupoProduto::MostraSubGrupos()
{
    recarregandoSubGrupos_ = true;
    subGrupos_.clear();
    if (Conectado()) {
        try {
            subGrupos_ = GrupoProdutoDados(banco()).SubGrupos(TxtCod->text());
        } catch (const ErroBanco&) {
        }
    }
    modeloSubGrupos_->removeRows(0, modeloSubGrupos_->rowCount());
    for (const LinhaSubGrupo& s : subGrupos_)
        modeloSubGrupos_->appendRow({new QStandardItem(s.subGrupo), new QStandardItem(s.codGrupo),
                                     new QStandardItem(QString::number(s.codigo))});
    GradeSubGrupo->setEnabled(!subGrupos_.isEmpty());
    int linha = 0;
    for (int i = 0; i < subGrupos_.size(); ++i)
        if (QString::number(subGrupos_[i].codigo) == TxtCodSub->text())
            linha = i;
    if (!subGrupos_.isEmpty())
        PoeLinhaAtual(GradeSubGrupo, linha);
    recarregandoSubGrupos_ = false;
}

void GrupoProduto::AposMostrarPagina(int pagina, const Registro* /*registro*/)
{
    // The page's grid lists its table anew and points at the row shown.
    if (pagina == PaginaGrupo && !recarregandoGrupos_)
        MostraGrupos();
    else if (pagina == PaginaSubGrupo && !recarregandoSubGrupos_)
        MostraSubGrupos();
}

void GrupoProduto::GradeGrupo_Click(int linha)
{
    // The row number is checked against the list, not the grid, because the list is what gets
    // indexed. A current row that vanished arrives as -1 and is ignored too.
    if (recarregandoGrupos_ || linha < 0 || linha >= grupos_.size())
        return;
    // The chosen row is the grid's current row and the group shown; the
    // subgroup page lists its subgroups.
    recarregandoGrupos_ = true;
    // A move by mouse or keyboard has already placed the pointer; this serves calls that come from
    // code with another row.
    if (GradeGrupo->currentIndex().row() != linha)
        PoeLinhaAtual(GradeGrupo, linha);
    // The flag is still set here, so AposMostrarPagina does not rebuild the grid in the middle of
    // its own signal.
    TornaAtual(PaginaGrupo, grupos_[linha].codigo);
    recarregandoGrupos_ = false;
    AtualizaIndicadores();
}

void GrupoProduto::GradeSubGrupo_Click(int linha)
{
    if (recarregandoSubGrupos_ || linha < 0 || linha >= subGrupos_.size())
        return;
    // The same guard as for the groups, with the subgroup's own flag, so choosing a subgroup never
    // blocks a refill of the group grid.
    recarregandoSubGrupos_ = true;
    if (GradeSubGrupo->currentIndex().row() != linha)
        PoeLinhaAtual(GradeSubGrupo, linha);
    TornaAtual(PaginaSubGrupo, subGrupos_[linha].codigo);
    recarregandoSubGrupos_ = false;
    AtualizaIndicadores();
}

// Gives a pending name or a delete a row to act on. It leaves a row that is already shown alone,
// and does nothing when the grid is empty.
void GrupoProduto::EscolheLinhaDaGrade(int pagina)
{
    if (RegistroMostrado(pagina))
        return;
    QTableView* grade = pagina == PaginaGrupo ? GradeGrupo : GradeSubGrupo;
    if (grade->model()->rowCount() == 0)
        return;
    QLineEdit* caixa = pagina == PaginaGrupo ? TxtGrupo : TxtSubGrupo;
    // Kept before the row is chosen, since showing it puts the stored name into the box.
    const bool editado = Editado(caixa);
    const QString texto = caixa->text();
    if (pagina == PaginaGrupo)
        GradeGrupo_Click(LinhaAtual(grade));
    else
        GradeSubGrupo_Click(LinhaAtual(grade));
    if (editado) {
        // The typed name stays: it is the chosen row's new name.
        PoeTexto(caixa, texto);
        // Text set by code does not count as typed, so the mark is put back; without it the save
        // would pass over the new name.
        MarcaEditado(caixa);
    }
}

// Checks the entries first and picks rows afterwards, so a refused save leaves the shown rows as
// they were. The chosen rows are not filled into g, because ConfereGravacao does not read them.
bool GrupoProduto::ConfereAntesDeGravar()
{
    GravacaoGrupo g;
    g.novoGrupo = PaginaNova() == PaginaGrupo;
    g.grupoAlterado = Editado(TxtGrupo);
    g.novoSubGrupo = PaginaNova() == PaginaSubGrupo;
    g.subGrupoAlterado = Editado(TxtSubGrupo);
    g.grupo = TxtGrupo->text();
    g.subGrupo = TxtSubGrupo->text();
    g.codGrupo = TxtCod->text();
    const QString recusa = GrupoProdutoDados::ConfereGravacao(g);
    if (!recusa.isEmpty()) {
        Mensagem(recusa, Icone::Critico);
        return false;
    }
    // Without a new row a typed name goes into the grid's current row.
    if (g.grupoAlterado && !g.novoGrupo)
        EscolheLinhaDaGrade(PaginaGrupo);
    if (g.subGrupoAlterado && !g.novoSubGrupo)
        EscolheLinhaDaGrade(PaginaSubGrupo);
    return true;
}

// Only a group asks, as its subgroups go with it. Any answer but Sim returns false.
bool GrupoProduto::ConfirmaExclusao(const Registro& alvo)
{
    if (PaginaAtual() == PaginaSubGrupo)
        return true; // a subgroup goes at once
    return Mensagem(QStringLiteral("Excluir registro Grupo ") + QStringLiteral(" [ ") + alvo.Texto(QStringLiteral("Grupo"))
                        + QStringLiteral(" ] ") + QStringLiteral(" os itens de Sub grupo serão deletados ."),
                    Icone::Pergunta, platform::Botoes::SimNao, QStringLiteral("Exclusão de registros"))
        == Resposta::Sim;
}

// The group page ignores logica and deletes rows physically, through the method that also removes
// the subgroups; the subgroup page leaves the work to the skeleton.
void GrupoProduto::ApagaRegistro(const Registro& alvo, bool logica)
{
    if (PaginaAtual() == PaginaGrupo)
        GrupoProdutoDados(banco()).ExcluiGrupo(alvo.codigo.toLongLong()); // its subgroups too
    else
        JanelaCadastro::ApagaRegistro(alvo, logica);
}

// The base command runs first because it changes the state that the flags are read from; the four
// commands below keep the same order.
void GrupoProduto::Incluir()
{
    CadastroSimples::Incluir();
    AtualizaIndicadores();
}

void GrupoProduto::Salvar()
{
    CadastroSimples::Salvar();
    AtualizaIndicadores();
}

void GrupoProduto::Cancelar()
{
    CadastroSimples::Cancelar();
    AtualizaIndicadores();
}

void GrupoProduto::Excluir()
{
    CadastroSimples::Excluir();
    AtualizaIndicadores();
}

// Closing can save and leave the window open, so the flags must be right after this command as
// well.
void GrupoProduto::Sair()
{
    CadastroSimples::Sair();
    AtualizaIndicadores();
}

void GrupoProduto::AntesDeExcluir()
{
    // A delete acts on the grid's current row.
    EscolheLinhaDaGrade(PaginaAtual());
}

// SeCarregada gives a product window only when one is loaded, so closing this register does not
// open one.
void GrupoProduto::AoFechar()
{
    AtualizaIndicadores();
    if (Produto* produto = SeCarregada<Produto>())
        produto->RecarregaGrupo();
}

} // namespace products
