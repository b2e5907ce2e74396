/*
 * Builds the order search window and links its four key boxes to the paged list. Enter in a box
 * connects on demand, runs Busca with that box's key and the kind chosen by the radio buttons, and
 * enables the list only when orders came back. Choosing a row then hands its key and number to
 * RotaCliente for the origin stored by Abre, so Abre must set that origin before a choice is made.
 * Keys and clicks arrive through one event filter, and closing the window drops the connection.
 */
#include "orderdesk/PesquisaPedido.h"

#include "janelas/JanelaPesquisa.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "shell/JanelaMdi.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

using namespace PesquisaPedidoDados;

PesquisaPedido::PesquisaPedido(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("PesquisaPedido"));
    setWindowTitle(QStringLiteral("Pesquisa pedido"));
    auto* geral = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        Etiqueta[i] = new QLabel(Rotulos().at(i), this);
        Etiqueta[i]->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
        txtBusca[i] = new QLineEdit(Dicas().at(i), this);
        txtBusca[i]->setObjectName(QStringLiteral("txtBusca(%1)").arg(i));
        txtBusca[i]->setAlignment(i == Nome ? Qt::AlignLeft : Qt::AlignHCenter);
        // Clicks and Enter in the boxes have no signal connections; they reach txtBusca_Click and
        // txtBusca_Enter only through this filter.
        txtBusca[i]->installEventFilter(this);
        topo->addWidget(Etiqueta[i], 0, i);
        topo->addWidget(txtBusca[i], 1, i);
    }
    auto* tipos = new QGroupBox(this);
    auto* caixaTipos = new QVBoxLayout(tipos);
    for (int i = 0; i < 2; ++i) {
        OptPedido[i] = new QRadioButton(Tipos().at(i), tipos);
        OptPedido[i]->setObjectName(QStringLiteral("OptPedido(%1)").arg(i));
        caixaTipos->addWidget(OptPedido[i]);
    }
    OptPedido[OpcoesPedido::PedidoVenda]->setChecked(true);
    topo->addWidget(tipos, 0, 4, 2, 1);
    geral->addLayout(topo);

    Lped = new QTableView(this);
    Lped->setObjectName(QStringLiteral("Lped"));
    Modelo = new ModeloPedidos(this);
    Modelo->Limpa(Cabecalhos());
    PreparaGradePaginada(this, Lped, Modelo, nullptr);
    const int larguras[] = {0, 1700, 1300, 1700, 1600, 1440, 800, 1700, 1700};
    for (int c = 0; c < NumColunas; ++c)
        Lped->setColumnWidth(c, Twips(larguras[c]));
    // The order's key stays in the model though unseen, because Lped_DblClick reads it from this
    // column.
    Lped->setColumnHidden(ColCodAuto, true);
    // The order date is a tenth column that Busca adds after the nine titled ones, so it does not
    // exist yet here. It is hidden after a model reset, once the column count shows it is there;
    // TextoLista still uses it when the sale date is blank.
    connect(Modelo, &QAbstractItemModel::modelReset, this, [this] {
        if (Modelo->columnCount() > ColDataPedido)
            Lped->setColumnHidden(ColDataPedido, true);
    });
    Lped->setEnabled(false);
    connect(Lped, &QTableView::doubleClicked, this, [this] { Lped_DblClick(); });
    connect(Lped, &QTableView::clicked, this, [this] { Lped_Click(); });
    geral->addWidget(Lped, 1);
    resize(Twips(12500), TwipsAltura(6000));
    AplicaCores(sessao_, this);
}

PesquisaPedido* PesquisaPedido::Abre(Sessao& sessao, RotaCliente::Origem origem)
{
    // This is one shared value, so the latest call decides which window receives the choice.
    RotaCliente::OrigemPesquisa = origem;
    PesquisaPedido* p = Janela<PesquisaPedido>(sessao);
    Janelas::Mostra(p);
    return p;
}

void PesquisaPedido::txtBusca_Enter(int Index)
{
    if (Index < 0 || Index > 3)
        return;
    if (!conexao_.Conectado())
        conexao_.Conecta(sessao_); // a failure is told by the connection; the search then fails below
    // Stays 0 if the search throws, which leaves the list disabled below.
    int total = 0;
    try {
        Ampulheta ampulheta;
        // Index doubles as the search key. With the quote option checked, 1 becomes true and the
        // condition looks for Orcamento = -1; otherwise it looks for 0.
        total = Busca(*Modelo, conexao_.banco(), Chave(Index), txtBusca[Index]->text(),
                      ListaOrcamentos(OptPedido[OpcoesPedido::PedidoOrcamento]->isChecked() ? 1 : 0));
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        // Clears the rows of an earlier search, so they can't be taken for the result of the
        // failed one.
        Modelo->Limpa(Cabecalhos());
    }
    Lped->setEnabled(total > 0);
    if (total > 0)
        PoeLinhaAtual(Lped, 0);
}

void PesquisaPedido::txtBusca_Click(int Index)
{
    if (Index >= 0 && Index < 4)
        txtBusca[Index]->clear();
}

bool PesquisaPedido::SemItens()
{
    if (Modelo->rowCount() > 0)
        return false;
    Mensagem(QStringLiteral("não tem item a exibir"));
    return true;
}

void PesquisaPedido::Lped_DblClick()
{
    if (SemItens())
        return;
    const int linha = LinhaAtual(Lped);
    if (linha < 0 || linha >= Modelo->rowCount())
        return; // nothing chosen
    RotaCliente::EntregaPedido(sessao_, RotaCliente::OrigemPesquisa, Modelo->TextoLista(linha, ColCodAuto),
                               Modelo->TextoLista(linha, ColNumero));
}

void PesquisaPedido::Lped_Click()
{
    // The result is dropped: a single click chooses nothing.
    SemItens();
}

bool PesquisaPedido::eventFilter(QObject* alvo, QEvent* evento)
{
    for (int i = 0; i < 4; ++i) {
        if (alvo != txtBusca[i])
            continue;
        // The press is not consumed, so the box still receives it after being emptied.
        if (evento->type() == QEvent::MouseButtonPress) {
            txtBusca_Click(i);
        } else if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                txtBusca_Enter(i);
                return true;
            }
        }
    }
    if (alvo == Lped && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Lped_DblClick();
            return true;
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

void PesquisaPedido::closeEvent(QCloseEvent* evento)
{
    // A later search finds the connection closed and opens it again in txtBusca_Enter.
    conexao_.Disconecta();
    evento->accept();
}

} // namespace orderdesk
