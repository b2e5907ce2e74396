/*
 * Shows an order's applied parts with an editable labour amount and keeps the exit window informed
 * of the result. MostraOrdem stores the order and loads its parts; CalculaTotais then refreshes
 * the grid, the boxes and the kept amounts, and sends the amount to pay. The same totals run
 * follows when the labour box loses focus. A permitted edit sets alterado_, which makes closing
 * ask and, if saving, reload the parts before the labour is handed over. Messages to the exit
 * window carry codOsAut to tell which order they concern.
 */
#include "orders/ListaPecas.h"
#include "orders/EntregasOrdens.h"
#include "orders/ImpressaoOs.h"
#include "orders/OrdemServicoTecnico.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Acoes.h"
#include "shell/Funcoes.h"
#include "shell/Identificacao.h"
#include "shell/SenhaPde.h"
#include "nucleo/Sessao.h"

#include <QCloseEvent>
#include <QPointer>
#include <QShowEvent>
#include <QGridLayout>
#include <QHeaderView>
#include "orders/EspacoNomes.h"

namespace orders {

ListaPecas::ListaPecas(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(QStringLiteral("ListaPecas"));
    setWindowTitle(QStringLiteral("Peças aplicadas no produto"));
    auto* grade = new QGridLayout(this);
    Grade = new QTableWidget(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setColumnCount(6);
    Grade->setHorizontalHeaderLabels(
        {"Descriçao", "Quant", "Val/Unt", "Total", "     Valor/Custo", "Cod/Peça"});
    // Cost and product code are still filled in by CalculaTotais, but the user does not see them.
    Grade->setColumnHidden(4, true);
    Grade->setColumnHidden(5, true);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->verticalHeader()->hide();
    // Labels and boxes are indexed in opposite orders: Label1[0] captions the parts total in
    // Text2[1], and Label1[1] the labour in Text2[0]. Use the enums rather than a shared index.
    const char* rotulos[] = {"Valor peças", "Mão obra"};
    const char* dicas[] = {"Digite o valor da mão de obra", "Não pode ser alterado por este formulário."};
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(rotulos[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Text2[i] = new QLineEdit(this);
        Text2[i]->setObjectName(QStringLiteral("Text2(%1)").arg(i));
        Text2[i]->setToolTip(QString::fromUtf8(dicas[i]));
    }
    Text2[Caixas::ValorPecas]->setReadOnly(true);
    // The labour: a change passes the quote's right first; Enter stays.
    TrataTeclado(Text2[Caixas::MaoObra], {.maiusculas = false, .enterAvanca = false});
    Botao = CriaMatrizBotoes(this, {"&Incluir peças", "&Imprimir", "Sa&ir"});
    connect(Botao[Botoes::IncluirPecas], &QPushButton::clicked, this, &ListaPecas::IncluirPecas);
    connect(Botao[Botoes::Imprimir], &QPushButton::clicked, this, &ListaPecas::Imprimir);
    connect(Botao[Botoes::Sair], &QPushButton::clicked, this, &ListaPecas::Sair);
    grade->addWidget(Grade, 0, 0, 1, 4);
    grade->addWidget(Label1[Rotulos::MaoObraRotulo], 1, 0);
    grade->addWidget(Text2[Caixas::MaoObra], 1, 1);
    grade->addWidget(Label1[Rotulos::ValorPecasRotulo], 1, 2);
    grade->addWidget(Text2[Caixas::ValorPecas], 1, 3);
    for (int i = 0; i < 3; ++i)
        grade->addWidget(Botao[i], 2, i);
    AplicaCores(sessao_, this);
    conexao_.Conecta(sessao_);
}

ListaPecas::~ListaPecas()
{
    conexao_.Disconecta();
}

// Starts the order afresh: a successful load replaces the labour box with the order's own amount,
// so text typed for the previous order does not carry over.
void ListaPecas::MostraOrdem(const OsListaPecas& os)
{
    os_ = os;
    alterado_ = false;
    CarregaPecasAplicadas(false);
}

// With mantemMaoObra the typed labour survives the reload; without it the box and maoObra_ are
// reset from os_. A failed read returns before either is touched.
bool ListaPecas::CarregaPecasAplicadas(bool mantemMaoObra)
{
    try {
        linhas_ = ListaPecasDados(conexao_.banco()).Pecas(os_);
    } catch (const ErroBanco& e) {
        MensagemErroCarga(e.Numero(), e.Texto());
        return false;
    }
    if (!mantemMaoObra) {
        Text2[Caixas::MaoObra]->setText(FormataDinheiro(os_.maoObra));
        maoObra_ = os_.maoObra;
    }
    setWindowTitle(QStringLiteral("Peças Aplicadas - %1 encontrados").arg(linhas_.size()));
    Grade->setRowCount(linhas_.size());
    if (!linhas_.isEmpty())
        return CalculaTotais();
    // The count was set to zero just above, which drops the old cells, so this single row is
    // blank. No totals run takes place on this path.
    Grade->setRowCount(1);
    return true;
}

// Works from the labour box as it stands. On failure it returns before the grid, the boxes, the
// kept amounts or the exit window are changed.
bool ListaPecas::CalculaTotais()
{
    const TotaisListaPecas t = ListaPecasDados::Calcula(linhas_, Text2[Caixas::MaoObra]->text());
    if (!t.ok) {
        Mensagem(TextoErro(0, t.erro), Icone::Critico, platform::Botoes::Ok, QStringLiteral("Erro ao somar os valores"));
        return false;
    }
    Grade->setRowCount(linhas_.size());
    for (int i = 0; i < linhas_.size(); ++i) {
        const LinhaListaPecas& l = linhas_[i];
        const QString celulas[] = {l.descricao,           l.quantidade,         FormataDinheiro(l.valor),
                                   FormataDinheiro(l.total), FormataDinheiro(l.custo), l.codPeca};
        for (int c = 0; c < 6; ++c)
            Grade->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    Text2[Caixas::ValorPecas]->setText(FormataDinheiro(t.pecas));
    // The box is rewritten with the formatted amount, so the next run reads the same value that
    // maoObra_ holds.
    Text2[Caixas::MaoObra]->setText(FormataDinheiro(t.maoObra));
    maoObra_ = t.maoObra;
    valorPagar_ = t.pagar;
    Acoes::Envia(Acoes::ValorPagarSaida, MaoObraSaida{os_.codOsAut, t.maoObra, t.pagar});
    return true;
}

void ListaPecas::IncluirPecas()
{
    OrdemServicoTecnico* t = Janela<OrdemServicoTecnico>(sessao_);
    t->MostraOrdem(os_.codOs, os_.codOsAut);
    Janelas::Mostra(t);
    // The exit window closes first (its closing saves or lets go of a
    // labour change), then this one.
    const QPointer<ListaPecas> esta(this);
    // If this list is destroyed during the call, the QPointer reads null and FechaJanela is
    // skipped. That is also why os_ is used before this point.
    Acoes::Executa(Acoes::FechaSaida);
    if (esta)
        FechaJanela(this);
}

void ListaPecas::Imprimir()
{
    ImprimeOrcamento();
}

void ListaPecas::Sair()
{
    FechaJanela(this);
}

void ListaPecas::ImprimeOrcamento()
{
    // The quote with its parts, as the exit sheet's copies; the sheet reads
    // the stored order.
    ImpressaoOs::Imprime(sessao_, ImpressaoOs::ChavesOrcamento, {QString::number(os_.codOs), os_.nomeCliente}, ArquivoIni());
}

bool ListaPecas::eventFilter(QObject* alvo, QEvent* evento)
{
    // Leaving the labour box totals the typed text. The event still goes on to the base class, so
    // normal focus handling is kept.
    if (alvo == Text2[Caixas::MaoObra] && evento->type() == QEvent::FocusOut)
        CalculaTotais();
    return JanelaBase::eventFilter(alvo, evento);
}

// Rights are looked up for this particular order at each call. A refusal asks for a release and
// returns false, leaving alterado_ alone. The amounts sent on success are those of the last totals
// run, since the new text has not been totalled yet.
bool ListaPecas::PodeEditar(QWidget*)
{
    liberacao_.Recolhe();
    if (!liberacao_.Efetivos(os_.codOsAut).altOrca) {
        Mensagem(QStringLiteral("Você não tem autorização para alterar o orçamento."), Icone::Exclamacao);
        liberacao_.Pede(os_.codOsAut);
        return false;
    }
    alterado_ = true;
    Acoes::Envia(Acoes::HabilitaAlteracaoSaida, MaoObraSaida{os_.codOsAut, maoObra_, valorPagar_});
    return true;
}

void ListaPecas::closeEvent(QCloseEvent* e)
{
    // The save step passes true to keep the typed labour; false would overwrite it with the
    // order's old amount. An order without parts skips the totals while loading, so they are run
    // here, otherwise maoObra_ and valorPagar_ would not reflect the box.
    const bool fecha = PerguntaAoFechar(alterado_, [this] {
        // The labour box is read by the totals run; one that is no amount
        // stays to be mended and nothing is handed over.
        if (!CarregaPecasAplicadas(true) || (linhas_.isEmpty() && !CalculaTotais()))
            return false;
        if (Acoes::Envia(Acoes::GravaMaoObraSaida, MaoObraSaida{os_.codOsAut, maoObra_, valorPagar_}))
            return true;
        Mensagem(QStringLiteral("A janela de saída não está aberta; a mão de obra não foi gravada."), Icone::Exclamacao);
        return false;
    });
    if (!fecha) {
        e->ignore();
        return;
    }
    // Reached only when the close goes ahead; an ignored close keeps both the change flag and the
    // release.
    alterado_ = false;
    liberacao_.Encerra();
    QWidget::closeEvent(e);
}

} // namespace orders

