/*
 * Builds the tax-class window and keeps its grid, its boxes and the register's current record in
 * step. Picking a row goes through GradeAliquota_Click to TornaAtual; a record shown by the
 * register comes back through AposMostrar, which refills the grid. The flag recarregando_ is
 * shared by these paths and stops one from setting off the other. Before a save, AliquotaDados
 * checks the typed texts and formats the rate.
 */
#include "products/ClassificacaoAliquota.h"

#include "platform/Janelas.h"
#include "platform/Servicos.h"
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
#include <QTableView>
#include <QVBoxLayout>
#include "products/EspacoNomes.h"

namespace products {

namespace {

// CodAliquota is named as the key and left out of the list of written columns, because the
// database gives the code.
DescricaoCadastro DescricaoAliquota()
{
    return DescricaoCodigoAutomatico(QStringLiteral("ClassificaAliquota"), QStringLiteral("CodAliquota"),
                                     {QStringLiteral("Descricao"), QStringLiteral("ICMS")},
                                     QStringLiteral("Descricao"));
}

} // namespace

ClassificacaoAliquota::ClassificacaoAliquota(Sessao& sessao)
    : CadastroSimples(sessao, QStringLiteral("Classificação alíquota"), QStringLiteral("Erro ao gravar alíquota"),
                      DescricaoAliquota(), false, true)
{
    setObjectName(QStringLiteral("ClassificacaoAliquota"));
    setWindowTitle(QStringLiteral("Classificação alíquota"));
    DimensionaJanela(this, Twips(7950), TwipsAltura(3540));

    // The order must follow the enum Etiquetas, which indexes these labels when the layout is
    // built.
    const char* etiquetas[] = {"Cód:", "Descrição:", "Valor Alíquota:"};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromUtf8(etiquetas[i]), this);
        l->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
        Etiqueta << l;
    }
    TxtCod = NovaCaixa(this, "TxtCod", true);
    TxtDescricao = NovaCaixa(this, "TxtDescricao", false);
    TxtICMS = NovaCaixa(this, "TxtICMS", false);
    Text1 = {TxtDescricao, TxtICMS};

    modelo_ = new QStandardItemModel(0, 3, this);
    modelo_->setHorizontalHeaderLabels({QStringLiteral("Cod"), QStringLiteral("Descrição"), QStringLiteral("ICMS")});
    GradeAliquota = NovaGrade(this, "GradeAliquota", modelo_, {900, 3000, 900});
    connect(GradeAliquota, &QTableView::clicked, this, [this](const QModelIndex& i) { GradeAliquota_Click(i.row()); });
    // Moving with the arrow keys changes the current row without a click, while clicking the row
    // that is already current changes no row; the two connections cover both cases.
    connect(GradeAliquota->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { GradeAliquota_Click(i.row()); });

    CriaBotao(Botoes::IncluiSalva, LegendaIncluir);
    CriaBotao(Botoes::ExcluiCancela, LegendaExcluir);
    CriaBotao(Botoes::Fechar, QStringLiteral("&Fechar"));

    auto* grade = new QGridLayout;
    grade->addWidget(Etiqueta[Etiquetas::Codigo], 0, 0);
    grade->addWidget(TxtCod, 1, 0);
    grade->addWidget(Etiqueta[Etiquetas::Descricao], 0, 1);
    grade->addWidget(TxtDescricao, 1, 1);
    grade->addWidget(Etiqueta[Etiquetas::Icms], 0, 2);
    grade->addWidget(TxtICMS, 1, 2);
    grade->setColumnStretch(1, 3);
    auto* botoes = new QVBoxLayout;
    for (QPushButton* b : Botao)
        botoes->addWidget(b);
    botoes->addStretch();
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(grade);
    esquerda->addWidget(GradeAliquota, 1);
    auto* h = new QHBoxLayout(this);
    h->addLayout(esquerda, 1);
    h->addLayout(botoes);

    // The boxes are tied to their columns before Carrega, so the first load finds them. TxtCod is
    // not tied: AposMostrar fills it and LimpaExtras clears it.
    AdicionaCampo({.coluna = QStringLiteral("Descricao"), .controle = TxtDescricao});
    AdicionaCampo({.coluna = QStringLiteral("ICMS"), .controle = TxtICMS});
    Carrega();
    // Comes after Carrega because the row to mark is found from the code in TxtCod.
    MostraAliquotas();
}

// Rebuilds the grid from the database. Model rows and linhas_ are filled in the same order, since
// GradeAliquota_Click uses the grid's row number as an index into linhas_. Without a connection,
// or when the read fails, linhas_ stays empty and the grid is disabled.
void ClassificacaoAliquota::MostraAliquotas()
{
    // Removing rows and placing the pointer both emit currentRowChanged; the flag makes
    // GradeAliquota_Click ignore those signals, which are not the user's choice.
    recarregando_ = true;
    linhas_.clear();
    if (Conectado()) {
        try {
            linhas_ = AliquotaDados(banco()).Aliquotas();
        } catch (const ErroBanco&) {
        }
    }
    modelo_->removeRows(0, modelo_->rowCount());
    for (const LinhaAliquota& a : linhas_)
        modelo_->appendRow({new QStandardItem(QString::number(a.codigo)), new QStandardItem(a.descricao),
                            new QStandardItem(a.icms)});
    GradeAliquota->setEnabled(!linhas_.isEmpty());
    // The pointer stands on the class shown in the boxes, else on the first.
    int linha = 0;
    // With codes 3, 7 and 9 in the grid and "7" in TxtCod, the pointer goes to row 1. An empty
    // TxtCod matches nothing and leaves row 0.
    for (int i = 0; i < linhas_.size(); ++i)
        if (QString::number(linhas_[i].codigo) == TxtCod->text())
            linha = i;
    if (!linhas_.isEmpty())
        PoeLinhaAtual(GradeAliquota, linha);
    recarregando_ = false;
}

void ClassificacaoAliquota::AposMostrar(const Registro& registro)
{
    TxtCod->setText(registro.codigo);
    // When the record is shown because a grid row was picked, rebuilding here would replace the
    // rows in mid-selection and clear the flag too early.
    if (!recarregando_)
        MostraAliquotas();
}

void ClassificacaoAliquota::LimpaExtras()
{
    TxtCod->clear();
}

void ClassificacaoAliquota::GradeAliquota_Click(int linha)
{
    // The row is -1 when the current index is invalid, as after the grid is emptied.
    if (recarregando_ || linha < 0 || linha >= linhas_.size())
        return;
    // The chosen row is the grid's current row and the class shown.
    recarregando_ = true;
    // Moving the pointer calls this method again through currentRowChanged; the flag set above
    // ends that inner call at once.
    if (GradeAliquota->currentIndex().row() != linha)
        PoeLinhaAtual(GradeAliquota, linha);
    TornaAtual(linhas_[linha].codigo);
    recarregando_ = false;
}

// Passes the texts as typed, together with the new and changed states, to the rules in
// AliquotaDados. An empty answer lets the save go on; any other text is shown and stops it.
bool ClassificacaoAliquota::ConfereAntesDeGravar()
{
    GravacaoAliquota g;
    g.nova = Incluindo();
    g.alterada = Alterado();
    g.descricao = TxtDescricao->text();
    g.icms = TxtICMS->text();
    const QString recusa = AliquotaDados::ConfereGravacao(g);
    if (recusa.isEmpty())
        return true;
    Mensagem(recusa, Icone::Critico);
    return false;
}

// The hash is changed in place, so the formatted rate is what gets written. A save that does not
// carry ICMS is left without it.
void ClassificacaoAliquota::ComplementaGravacao(QHash<QString, QVariant>& valores, bool /*novo*/)
{
    // The rate is stored as its digits.
    if (valores.contains(QStringLiteral("ICMS")))
        valores.insert(QStringLiteral("ICMS"), AliquotaDados::FormataIcms(valores.value(QStringLiteral("ICMS")).toString()));
}

bool ClassificacaoAliquota::ConfirmaExclusao(const Registro& alvo)
{
    return Mensagem(QStringLiteral("Excluir registro classificação ") + QStringLiteral(" [ ")
                        + alvo.Texto(QStringLiteral("Descricao")) + QStringLiteral(" ]"),
                    Icone::Pergunta, platform::Botoes::SimNao, QStringLiteral("Exclusão de registros"))
        == Resposta::Sim;
}

// SeCarregada gives null when no product window is loaded, and none is opened just to refresh its
// lists.
void ClassificacaoAliquota::AoFechar()
{
    if (Produto* produto = SeCarregada<Produto>())
        produto->RecarregaAlioquota();
}

} // namespace products
