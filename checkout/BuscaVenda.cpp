/*
 * Shows the sales in a grid with a search box above it and hands the chosen one to a callback.
 * Abre stores the callback, shows the window and, for a newly loaded picker, runs CarregaLista,
 * whose query goes through Pesquisa. The event filter turns Enter into a search in the box or a
 * choice in the grid. Both work on the same Modelo, so a search moves the current row and leaves
 * the list as it is.
 */
#include "checkout/BuscaVenda.h"
#include "nucleo/Dialeto.h"

#include "janelas/JanelaBase.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "shell/JanelaMdi.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include "checkout/EspacoNomes.h"

namespace checkout {

const QString BuscaVenda::TextoBusca = QStringLiteral("Digite o código de venda aqui.");

BuscaVenda::BuscaVenda(Sessao& sessao) : JanelaPesquisa(sessao)
{
    setObjectName(QStringLiteral("BuscaVenda"));
    setWindowTitle(QStringLiteral("Pesquisa venda"));
    // The columns take 1200 + 1800 + 1100 + 900 = 5000 twips, which leaves 325 of this width for
    // the rest.
    resize(Twips(5325), TwipsAltura(3735));
    TxBusca = new QLineEdit(TextoBusca, this);
    TxBusca->setObjectName(QStringLiteral("TxBusca"));
    TxBusca->installEventFilter(this);
    CriaGrade(BuscaVendaDados::Cabecalhos().at(0), new ModeloBuscaVenda(this));
    LMov = Grade;
    LMov->setObjectName(QStringLiteral("LMov"));
    auto* geral = new QVBoxLayout(this);
    geral->addWidget(TxBusca);
    geral->addWidget(LMov, 1);
}

BuscaVenda* BuscaVenda::Abre(Sessao& sessao, Receptor receptor)
{
    // The list is read when the picker loads; an open picker keeps its
    // list and takes the new receiver.
    const bool carregada = Carregada<BuscaVenda>();
    // Carregada has to be asked before this call, which yields a window in either case.
    BuscaVenda* janela = Janela<BuscaVenda>(sessao);
    janela->receptor_ = std::move(receptor);
    Janelas::Mostra(janela);
    if (!carregada) {
        MoveJanela(janela, Twips(200), TwipsAltura(200));
        janela->CarregaLista();
    }
    return janela;
}

void BuscaVenda::CarregaLista()
{
    Ampulheta ampulheta;
    LMov->setEnabled(true);
    // Pesquisa ignores both the key and the text, so 0 and {} are only placeholders.
    Executa(0, [this](Banco& banco) { return Pesquisa(banco, 0, {}); });
}

int BuscaVenda::Pesquisa(Banco& banco, int, const QString&)
{
    return BuscaVendaDados::Lista(*Modelo, banco);
}

void BuscaVenda::MostraBusca(int, int)
{
    for (int i = 0; i < Modelo->columnCount(); ++i)
        LMov->setColumnWidth(i, Twips(BuscaVendaDados::Largura(i)));
    LMov->setEnabled(true);
    if (Modelo->rowCount() > 0)
        PoeLinhaAtual(LMov, 0);
}

void BuscaVenda::TxBusca_Enter()
{
    int linha = -1;
    try {
        linha = BuscaVendaDados::Procura(DialetoDaConexao(conexao_.banco()), *Modelo, TxBusca->text());
    } catch (const ErroBanco&) {
        // Leaving here keeps a failed query from being reported as "Sem Registro!".
        return; // the search ignores its failures
    }
    if (linha < 0) {
        Mensagem(QStringLiteral("Sem Registro!"));
        return;
    }
    PoeLinhaAtual(LMov, linha);
    LMov->scrollTo(Modelo->index(linha, 0));
    // Leaving the box fires its FocusOut, which puts the hint back; a second Enter then reaches
    // the grid and chooses the row found.
    LMov->setFocus();
}

void BuscaVenda::RetornaVendaEscolhida()
{
    if (Modelo->rowCount() == 0) {
        Mensagem(QStringLiteral("Sem itens para escolher!"), Icone::Informacao, Botoes::Ok,
                 QStringLiteral("Escolher"));
    } else {
        const VendaEscolhida venda = BuscaVendaDados::Escolhida(*Modelo, LinhaAtual(LMov));
        if (receptor_)
            receptor_(venda);
    }
    // Reached on both paths: an empty list closes the picker too, without calling the receiver.
    FechaJanela(this);
}

bool BuscaVenda::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == TxBusca) {
        switch (evento->type()) {
        case QEvent::FocusIn:
            // Without this the hint itself would be searched as a code. Enter on the emptied box
            // finds row 0 of a list that has rows.
            TxBusca->clear();
            break;
        case QEvent::FocusOut:
            TxBusca->setText(TextoBusca);
            break;
        case QEvent::KeyPress:
            if (EhEnter(static_cast<QKeyEvent*>(evento))) {
                TxBusca_Enter();
                return true;
            }
            break;
        default:
            break;
        }
        return JanelaPesquisa::eventFilter(objeto, evento);
    }
    if (objeto == LMov && evento->type() == QEvent::KeyPress && EhEnter(static_cast<QKeyEvent*>(evento))) {
        RetornaVendaEscolhida();
        return true;
    }
    return JanelaPesquisa::eventFilter(objeto, evento);
}

void BuscaVenda::closeEvent(QCloseEvent* evento)
{
    conexao_.Disconecta();
    evento->accept();
}

} // namespace checkout
