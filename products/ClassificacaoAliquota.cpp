#include "products/ClassificacaoAliquota.h"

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
#include <QTableView>
#include <QVBoxLayout>

ClassificacaoAliquota::ClassificacaoAliquota()
{
    setObjectName(QStringLiteral("ClassificacaoAliquota"));
    setWindowTitle(QStringLiteral("Classificação alíquota"));
    DimensionaJanela(this, Twips(7950), Twips(3540));

    const char* etiquetas[] = {"Cód:", "Descrição:", "Valor Alíquota:"};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromUtf8(etiquetas[i]), this);
        l->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
        Etiqueta << l;
    }
    TxtCod = NovaCaixa("TxtCod", true);
    TxtDescricao = NovaCaixa("TxtDescricao", false);
    TxtICMS = NovaCaixa("TxtICMS", false);
    for (QLineEdit* t : {TxtDescricao, TxtICMS})
        connect(t, &QLineEdit::textEdited, this, [this] {
            MostraEdicao();
            AliquotaAlterada = 1;
        });

    modelo_ = new QStandardItemModel(0, 3, this);
    modelo_->setHorizontalHeaderLabels({QStringLiteral("Cod"), QStringLiteral("Descrição"), QStringLiteral("ICMS")});
    GradeAliquota = new QTableView(this);
    GradeAliquota->setObjectName(QStringLiteral("GradeAliquota"));
    PreparaGradeLeitura(GradeAliquota, modelo_);
    const int larguras[] = {900, 3000, 900};
    for (int i = 0; i < 3; ++i)
        GradeAliquota->setColumnWidth(i, Twips(larguras[i]));
    connect(GradeAliquota, &QTableView::clicked, this, [this](const QModelIndex& i) { GradeAliquota_Click(i.row()); });
    connect(GradeAliquota->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { GradeAliquota_Click(i.row()); });

    CriaBotoes();

    auto* grade = new QGridLayout;
    grade->addWidget(Etiqueta[0], 0, 0);
    grade->addWidget(TxtCod, 1, 0);
    grade->addWidget(Etiqueta[1], 0, 1);
    grade->addWidget(TxtDescricao, 1, 1);
    grade->addWidget(Etiqueta[2], 0, 2);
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

    AplicaCores(this);
    LimpaCampos();
    dados_ = std::make_unique<AliquotaDados>(conexao_.banco());
    conexao_.Conecta(); // a failure shows the database-missing window
    MostraAliquotas();
}

void ClassificacaoAliquota::LimpaCampos()
{
    TxtCod->clear();
    TxtDescricao->clear();
    TxtICMS->clear();
}

void ClassificacaoAliquota::MostraAliquotas()
{
    linhas_.clear();
    if (conexao_.Conectado()) {
        try {
            linhas_ = dados_->Aliquotas();
        } catch (const ErroBanco&) {
        }
    }
    modelo_->removeRows(0, modelo_->rowCount());
    for (const LinhaAliquota& a : linhas_)
        modelo_->appendRow({new QStandardItem(QString::number(a.codigo)), new QStandardItem(a.descricao),
                            new QStandardItem(a.icms)});
    const bool temLinhas = !linhas_.isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(GradeAliquota), static_cast<QWidget*>(Botao[1]),
                       static_cast<QWidget*>(TxtDescricao), static_cast<QWidget*>(TxtICMS)})
        w->setEnabled(temLinhas);
    if (!temLinhas)
        return;
    // The pointer stands on the class shown in the boxes, else on the first.
    int linha = 0;
    for (int i = 0; i < linhas_.size(); ++i)
        if (QString::number(linhas_[i].codigo) == TxtCod->text())
            linha = i;
    PoeLinhaAtual(GradeAliquota, linha);
}

void ClassificacaoAliquota::GradeAliquota_Click(int linha)
{
    if (linha < 0 || linha >= linhas_.size())
        return;
    // The chosen row is the grid's current row: save and delete act on it.
    if (GradeAliquota->currentIndex().row() != linha)
        PoeLinhaAtual(GradeAliquota, linha);
    TxtCod->setText(QString::number(linhas_[linha].codigo));
    TxtDescricao->setText(linhas_[linha].descricao);
    TxtICMS->setText(linhas_[linha].icms);
}

void ClassificacaoAliquota::Ocioso()
{
    NovaAliquota = AliquotaAlterada = 0;
    MostraOcioso();
}

void ClassificacaoAliquota::Botao_Click(int Index)
{
    if (Index == 0) {
        if (BotaoIncluir()) {
            MostraEdicao();
            Botao[1]->setEnabled(true);
            TxtDescricao->setEnabled(true);
            TxtICMS->setEnabled(true);
            LimpaCampos();
            NovaAliquota = 1;
        } else {
            GravaAliquota();
        }
    } else if (Index == 1) {
        if (BotaoExcluir())
            ExcluiAliquota();
        else
            Ocioso(); // the boxes keep their text
    } else if (Index == 2) {
        FechaJanela(this);
    }
}

void ClassificacaoAliquota::GravaAliquota()
{
    if (!TemDireito(Variaveis::ProdutoAl))
        return; // "Acesso Negado": nothing written
    GravacaoAliquota g;
    g.nova = NovaAliquota == 1;
    g.alterada = AliquotaAlterada == 1;
    g.descricao = TxtDescricao->text();
    g.icms = TxtICMS->text();
    if (!linhas_.isEmpty())
        g.atual = linhas_.value(LinhaAtual(GradeAliquota)).codigo;
    const QString recusa = AliquotaDados::ConfereGravacao(g);
    if (!recusa.isEmpty()) {
        Mensagem(recusa, Icone::Critico);
        return;
    }
    try {
        if (const auto nova = dados_->Grava(g))
            TxtCod->setText(QString::number(*nova)); // the new class is the one shown
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok,
                 QStringLiteral("Erro ao gravar alíquota"));
        return;
    }
    Ocioso();
    MostraAliquotas();
}

void ClassificacaoAliquota::ExcluiAliquota()
{
    if (!TemDireito(Variaveis::ProdutoAl))
        return; // "Acesso Negado": nothing written
    if (linhas_.isEmpty()) {
        Mensagem(QStringLiteral("Não tem registro para excluir"), Icone::Critico);
        return;
    }
    const LinhaAliquota alvo = linhas_.value(LinhaAtual(GradeAliquota));
    const Resposta r = Mensagem(QStringLiteral("Excluir registro classificação ") + QStringLiteral(" [ ")
                                    + alvo.descricao + QStringLiteral(" ]"),
                                Icone::Pergunta, Botoes::SimNao, QStringLiteral("Exclusão de registros"));
    try {
        if (r == Resposta::Sim)
            dados_->Exclui(alvo.codigo);
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok,
                 QStringLiteral("Exclusão de registros"));
    }
    MostraAliquotas();
}

void ClassificacaoAliquota::closeEvent(QCloseEvent* evento)
{
    // "Sim": the window stays open with the save's outcome.
    const bool fica = !PerguntaAoFechar(AliquotaAlterada == 1, [this] {
        GravaAliquota();
        return false;
    });
    if (Produto* produto = SeCarregada<Produto>())
        produto->RecarregaAlioquota();
    if (fica) {
        evento->ignore();
        return;
    }
    conexao_.Disconecta();
    evento->accept();
}
