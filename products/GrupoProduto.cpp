#include "products/GrupoProduto.h"

#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "products/Produto.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "shell/JanelaMdi.h"
#include "shell/Variaveis.h"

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

namespace {

QTableView* NovaGrade(QWidget* pai, const char* nome, QStandardItemModel* modelo, const QList<int>& larguras)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    PreparaGradeLeitura(g, modelo);
    for (int i = 0; i < larguras.size(); ++i)
        g->setColumnWidth(i, Twips(larguras[i]));
    return g;
}

} // namespace

GrupoProduto::GrupoProduto()
{
    setObjectName(QStringLiteral("GrupoProduto"));
    setWindowTitle(QStringLiteral("Cadastro de grupo e subgrupo do produto"));
    DimensionaJanela(this, Twips(6225), Twips(4710));

    const char* etiquetas[] = {"Cód:", "Nome do grupo:", "Nome do SubGrupo:", "Cód:"};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(etiquetas[i]), this);
        l->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
        Etiqueta << l;
    }
    TxtCod = NovaCaixa("TxtCod", true);
    TxtGrupo = NovaCaixa("TxtGrupo", false);
    TxtCodSub = NovaCaixa("TxtCodSub", true);
    TxtSubGrupo = NovaCaixa("TxtSubGrupo", false);

    modeloGrupos_ = new QStandardItemModel(0, 2, this);
    modeloGrupos_->setHorizontalHeaderLabels({QStringLiteral("CodGrupo"), QStringLiteral("Grupo")});
    modeloSubGrupos_ = new QStandardItemModel(0, 3, this);
    modeloSubGrupos_->setHorizontalHeaderLabels(
        {QStringLiteral("SubGrupo"), QStringLiteral("CódGrupo"), QStringLiteral("CodSub")});
    GradeGrupo = NovaGrade(this, "GradeGrupo", modeloGrupos_, {795, 2895});
    GradeSubGrupo = NovaGrade(this, "GradeSubGrupo", modeloSubGrupos_, {2505, 600, 600});
    connect(GradeGrupo, &QTableView::clicked, this, [this](const QModelIndex& i) { GradeGrupo_Click(i.row()); });
    connect(GradeGrupo->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { GradeGrupo_Click(i.row()); });
    connect(GradeSubGrupo, &QTableView::clicked, this,
            [this](const QModelIndex& i) { GradeSubGrupo_Click(i.row()); });
    connect(GradeSubGrupo->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { GradeSubGrupo_Click(i.row()); });
    connect(TxtGrupo, &QLineEdit::textEdited, this, [this] { Marca(true); });
    connect(TxtSubGrupo, &QLineEdit::textEdited, this, [this] { Marca(false); });

    TabGrupo = new QTabWidget(this);
    TabGrupo->setObjectName(QStringLiteral("TabGrupo"));
    auto* pagGrupo = new QWidget;
    auto* g0 = new QGridLayout(pagGrupo);
    g0->addWidget(Etiqueta[0], 0, 0);
    g0->addWidget(TxtCod, 1, 0);
    g0->addWidget(Etiqueta[1], 0, 1);
    g0->addWidget(TxtGrupo, 1, 1);
    g0->addWidget(GradeGrupo, 2, 0, 1, 2);
    g0->setColumnStretch(1, 3);
    auto* pagSub = new QWidget;
    auto* g1 = new QGridLayout(pagSub);
    g1->addWidget(Etiqueta[3], 0, 0);
    g1->addWidget(TxtCodSub, 1, 0);
    g1->addWidget(Etiqueta[2], 0, 1);
    g1->addWidget(TxtSubGrupo, 1, 1);
    g1->addWidget(GradeSubGrupo, 2, 0, 1, 2);
    g1->setColumnStretch(1, 3);
    TabGrupo->addTab(pagGrupo, QStringLiteral("Grupo"));
    TabGrupo->addTab(pagSub, QStringLiteral("SubGrupo"));

    CriaBotoes();
    auto* v = new QVBoxLayout(this);
    v->addWidget(TabGrupo);
    auto* h = new QHBoxLayout;
    for (QPushButton* b : Botao)
        h->addWidget(b);
    v->addLayout(h);

    AplicaCores(this);
    LimpaCampos();
    dados_ = std::make_unique<GrupoProdutoDados>(conexao_.banco());
    conexao_.Conecta(); // a failure shows the database-missing window
    MostraGrupos();
    MostraSubGrupos();
}

bool GrupoProduto::PaginaSubGrupo() const
{
    return TabGrupo->currentIndex() == 1;
}

void GrupoProduto::LimpaCampos()
{
    if (PaginaSubGrupo()) {
        TxtSubGrupo->clear();
        TxtCodSub->clear();
    } else {
        TxtCod->clear();
        TxtGrupo->clear();
    }
}

void GrupoProduto::MostraGrupos()
{
    grupos_.clear();
    if (conexao_.Conectado()) {
        try {
            grupos_ = dados_->Grupos();
        } catch (const ErroBanco&) {
        }
    }
    modeloGrupos_->removeRows(0, modeloGrupos_->rowCount());
    for (const LinhaGrupo& g : grupos_)
        modeloGrupos_->appendRow({new QStandardItem(QString::number(g.codigo)), new QStandardItem(g.grupo)});
    const bool temLinhas = !grupos_.isEmpty();
    GradeGrupo->setEnabled(temLinhas);
    Botao[1]->setEnabled(temLinhas);
    TxtGrupo->setEnabled(temLinhas);
    TxtSubGrupo->setEnabled(false);
    if (!temLinhas)
        return;
    // The pointer stands on the group shown in the boxes, else on the first.
    int linha = 0;
    for (int i = 0; i < grupos_.size(); ++i)
        if (QString::number(grupos_[i].codigo) == TxtCod->text())
            linha = i;
    PoeLinhaAtual(GradeGrupo, linha);
}

void GrupoProduto::MostraSubGrupos()
{
    subGrupos_.clear();
    if (conexao_.Conectado()) {
        try {
            subGrupos_ = dados_->SubGrupos(TxtCod->text());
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
}

void GrupoProduto::GradeGrupo_Click(int linha)
{
    if (linha < 0 || linha >= grupos_.size())
        return;
    // The chosen row is the grid's current row: save and delete act on it.
    if (GradeGrupo->currentIndex().row() != linha)
        PoeLinhaAtual(GradeGrupo, linha);
    TxtCod->setText(QString::number(grupos_[linha].codigo));
    TxtGrupo->setText(grupos_[linha].grupo);
    MostraSubGrupos();
}

void GrupoProduto::GradeSubGrupo_Click(int linha)
{
    if (linha < 0 || linha >= subGrupos_.size())
        return;
    if (GradeSubGrupo->currentIndex().row() != linha)
        PoeLinhaAtual(GradeSubGrupo, linha);
    TxtCodSub->setText(QString::number(subGrupos_[linha].codigo));
    TxtSubGrupo->setText(subGrupos_[linha].subGrupo);
}

void GrupoProduto::Marca(bool grupo)
{
    MostraEdicao();
    (grupo ? GrupoAlterado : SubGrupoAlterado) = 1;
}

void GrupoProduto::Ocioso()
{
    NovoGrupo = GrupoAlterado = NovoSubGrupo = SubGrupoAlterado = 0;
    MostraOcioso();
}

void GrupoProduto::Botao_Click(int Index)
{
    if (Index == 0) {
        if (BotaoIncluir()) {
            MostraEdicao();
            Botao[1]->setEnabled(true);
            (PaginaSubGrupo() ? NovoSubGrupo : NovoGrupo) = 1;
            TxtGrupo->setEnabled(true);
            TxtSubGrupo->setEnabled(true);
            LimpaCampos();
        } else {
            GravaGrupo();
        }
    } else if (Index == 1) {
        if (BotaoExcluir())
            ExcluiGrupo();
        else
            Ocioso(); // the boxes keep their text
    } else if (Index == 2) {
        FechaJanela(this);
    }
}

void GrupoProduto::GravaGrupo()
{
    if (!TemDireito(Variaveis::ProdutoAl))
        return; // "Acesso Negado": nothing written
    GravacaoGrupo g;
    g.novoGrupo = NovoGrupo == 1;
    g.grupoAlterado = GrupoAlterado == 1;
    g.novoSubGrupo = NovoSubGrupo == 1;
    g.subGrupoAlterado = SubGrupoAlterado == 1;
    g.grupo = TxtGrupo->text();
    g.subGrupo = TxtSubGrupo->text();
    g.codGrupo = TxtCod->text();
    if (!grupos_.isEmpty())
        g.grupoAtual = grupos_.value(LinhaAtual(GradeGrupo)).codigo;
    if (!subGrupos_.isEmpty())
        g.subGrupoAtual = subGrupos_.value(LinhaAtual(GradeSubGrupo)).codigo;
    const QString recusa = GrupoProdutoDados::ConfereGravacao(g);
    if (!recusa.isEmpty()) {
        Mensagem(recusa, Icone::Critico);
        return;
    }
    try {
        // A row just added is the one the boxes show from now on.
        const GrupoProdutoDados::Gravados novos = dados_->Grava(g);
        if (novos.grupo)
            TxtCod->setText(QString::number(*novos.grupo));
        if (novos.subGrupo)
            TxtCodSub->setText(QString::number(*novos.subGrupo));
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok,
                 QStringLiteral("Erro ao gravar grupo"));
        return;
    }
    Ocioso();
    if (PaginaSubGrupo())
        MostraSubGrupos();
    else
        MostraGrupos();
}

void GrupoProduto::ExcluiGrupo()
{
    if (!TemDireito(Variaveis::ProdutoAl))
        return; // "Acesso Negado": nothing written
    try {
        if (!PaginaSubGrupo()) {
            if (grupos_.isEmpty()) {
                Mensagem(QStringLiteral("Não tem registro para excluir"), Icone::Critico);
                return;
            }
            const LinhaGrupo alvo = grupos_.value(LinhaAtual(GradeGrupo));
            const Resposta r = Mensagem(QStringLiteral("Excluir registro Grupo ") + QStringLiteral(" [ ") + alvo.grupo
                                            + QStringLiteral(" ] ")
                                            + QStringLiteral(" os itens de Sub grupo serão deletados ."),
                                        Icone::Pergunta, Botoes::SimNao, QStringLiteral("Exclusão de registros"));
            if (r == Resposta::Sim)
                dados_->ExcluiGrupo(alvo.codigo);
            MostraGrupos();
        } else {
            if (subGrupos_.isEmpty()) {
                Mensagem(QStringLiteral("Não tem registro para excluir"), Icone::Critico);
                return;
            }
            dados_->ExcluiSubGrupo(subGrupos_.value(LinhaAtual(GradeSubGrupo)).codigo);
            MostraSubGrupos();
        }
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok,
                 QStringLiteral("Exclusão de registros"));
    }
}

void GrupoProduto::closeEvent(QCloseEvent* evento)
{
    // "Sim": the window stays open with the save's outcome.
    const bool fica = !PerguntaAoFechar(GrupoAlterado == 1 || SubGrupoAlterado == 1, [this] {
        GravaGrupo();
        return false;
    });
    if (Produto* produto = SeCarregada<Produto>())
        produto->RecarregaGrupo();
    if (fica) {
        evento->ignore();
        return;
    }
    conexao_.Disconecta();
    evento->accept();
}
