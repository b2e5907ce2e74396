/*
 * Runs the product picker window: it takes a request, searches by the selected key and hands the
 * chosen row to the receiver. Abre stores the receiver in destino_ and presets the key and texts;
 * Pesquisa fills the shared Modelo, and MostraBusca records the search's key in chaveMostrada_.
 * RetornaProdutoEscolhido reads the row with that recorded key, because the grid position of the
 * code and the description changes with the key.
 */
#include "products/PesquisaProduto.h"
#include "shell/JanelaMdi.h"

#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Acoes.h"
#include "products/PedidoMaterial.h"
#include "products/PesquisaProdutoDados.h"
#include "products/Produto.h"
#include "products/RegrasPreco.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include "products/EspacoNomes.h"

namespace products {

namespace {

// Heights in twips; TwipsAltura converts them where they are used.
constexpr int AlturaNormal = 7035;
constexpr int AlturaCurta = 3765; // opened first by the technician's window

} // namespace

PesquisaProduto::PesquisaProduto(Sessao& sessao) : JanelaPesquisa(sessao)
{
    setObjectName(QStringLiteral("PesquisaProduto"));
    setWindowTitle(QStringLiteral("Pesquisa produto"));
    resize(Twips(7440), TwipsAltura(AlturaNormal));
    limpaAoTrocarChave_ = true;

    CriaFrame(PesquisaProdutoDados::Chaves());
    CriaGrade();

    auto* geral = new QVBoxLayout(this);
    geral->addWidget(Frame1);
    // The stretch factor 1 gives the grid all the extra height when the window grows; the key
    // frame keeps its own.
    geral->addWidget(Grade, 1);
}

PesquisaProduto* PesquisaProduto::Abre(Sessao& sessao, const PedidoPesquisaProduto& pedido)
{
    // Read before the Janela call, so that a picker already open keeps its present height.
    const bool nova = !Carregada<PesquisaProduto>();
    PesquisaProduto* p = Janela<PesquisaProduto>(sessao);
    // The height is chosen when the window loads: the technician's parts
    // command opens the short window.
    if (nova && pedido.destino == DestinoProduto::OsTecnico)
        p->resize(p->width(), TwipsAltura(AlturaCurta));
    p->destino_ = pedido.destino;
    Janelas::Mostra(p);
    // Keys outside 0 to 3, such as the default -1, leave the selected option alone.
    if (pedido.chave >= 0 && pedido.chave < 4) {
        p->Option1[pedido.chave]->setChecked(true);
        // setChecked does not emit clicked, so the handler is called directly.
        p->Option1_Click(pedido.chave);
    }
    if (pedido.descricao)
        p->Text1[PesquisaProdutoDados::Descricao]->setText(*pedido.descricao);
    // Comes after the plain description, so its text wins when a request carries both. A present
    // but empty text still enters here and leaves the header alone in the grid.
    if (pedido.buscaVisita) {
        p->Text1[PesquisaProdutoDados::Descricao]->setText(*pedido.buscaVisita);
        p->BuscaVisita(*pedido.buscaVisita);
    }
    return p;
}

void PesquisaProduto::showEvent(QShowEvent* evento)
{
    JanelaPesquisa::showEvent(evento);
    if (!primeiraVez_)
        return;
    // Positions the window on its first show only; later shows leave it where the user put it.
    primeiraVez_ = false;
    // The MDI frame is moved, not this widget, because the frame holds the place within the area.
    // A main window 1000 pixels wide gives x = 200; outside an MDI area nothing moves.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (QMdiArea* area = moldura->mdiArea())
            moldura->move(area->window()->width() / 5, area->window()->y() / 54);
}

void PesquisaProduto::AplicaLarguras(int chave)
{
    const auto larguras = PesquisaProdutoDados::Larguras(chave);
    for (int i = 0; i < PesquisaProdutoDados::TotalColunas; ++i) {
        // A width of 10 twips or less marks a column as hidden. With the widths from Larguras,
        // columns 5 to 15 are hidden for every key and 0 to 4 are shown.
        Grade->setColumnHidden(i, larguras[size_t(i)] <= 10);
        Grade->setColumnWidth(i, Twips(larguras[size_t(i)]));
    }
}

// Leaves the rows in Modelo and returns only their count; an ErroBanco passes through to the
// caller.
int PesquisaProduto::Pesquisa(Banco& banco, int chave, const QString& texto)
{
    return PesquisaProdutoDados::Busca(*Modelo, banco, chave, texto);
}

void PesquisaProduto::MostraBusca(int chave, int total)
{
    chaveMostrada_ = chave;
    AplicaLarguras(chave);
    MostraResultado(QStringLiteral("Busca produto - %1 encontrados").arg(ModeloPaginado::TextoTotal(total)), total, 1);
}

void PesquisaProduto::BuscaVisita(const QString& texto)
{
    if (texto.isEmpty()) {
        // Nothing to look for: the header alone.
        MostraSoCabecalho(Grade, Modelo, CabecalhoInicial());
        setWindowTitle(QStringLiteral("Busca produto"));
        return;
    }
    // Passes the Descricao key because this search lays its columns out as a search by description
    // does.
    Executa(PesquisaProdutoDados::Descricao,
            [&](Banco& banco) { return PesquisaProdutoDados::BuscaVisita(*Modelo, banco, texto); });
}

void PesquisaProduto::RetornaProdutoEscolhido()
{
    const std::optional<int> escolhida = LinhaEscolhida();
    if (!escolhida)
        return;
    const int linha = *escolhida;
    // Copies the fields out before the switch, so the receiver does not depend on the grid, which
    // may be unloaded below.
    const ProdutoEscolhido p = PesquisaProdutoDados::Escolhido(*Modelo, linha, chaveMostrada_);

    bool fecha = false;
    switch (destino_) {
    case DestinoProduto::Nenhum:
        // With no receiver the choice has no effect and the picker stays open.
        break;
    case DestinoProduto::Cadastro:
        Produto::AbrePorChave(sessao_, p.codPeca, p.codPecAut);
        fecha = true;
        break;
    case DestinoProduto::PedidoMaterial: {
        PedidoMaterial* pedido = Janela<PedidoMaterial>(sessao_);
        Janelas::Mostra(pedido);
        pedido->RecebeProduto(p.codPeca, p.descricao);
        fecha = true;
        break;
    }
    case DestinoProduto::OsTecnico:
        Acoes::Envia(Acoes::ProdutoParaOsTecnico, p);
        break;
    case DestinoProduto::OsCompleta:
        Acoes::Envia(Acoes::ProdutoParaOsCompleta, p);
        break;
    case DestinoProduto::Visita:
        Acoes::Envia(Acoes::ProdutoParaVisita, p);
        fecha = true;
        break;
    case DestinoProduto::Kit:
        // The kit list of the product window that asked; a closed window
        // takes nothing.
        if (Produto* produto = SeCarregada<Produto>())
            produto->AdicionaItemLista(p.codPeca, p.descricao, RegrasPreco::PrecoGravado(p.precoVenda), p.revendedor);
        break;
    }
    // The receiver is forgotten and the connection released before the unload, which comes last so
    // that no member is used after the window goes.
    if (fecha) {
        destino_ = DestinoProduto::Nenhum;
        conexao_.Disconecta();
        Descarrega<PesquisaProduto>();
    }
}

bool PesquisaProduto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != Grade || evento->type() != QEvent::KeyPress)
        return JanelaPesquisa::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const QString texto = tecla->text();
    // LinhaGrade counts from 1, so view row 0 is kept as 1. With no current row the earlier value
    // stays.
    if (Grade->currentIndex().isValid())
        LinhaGrade = Grade->currentIndex().row() + 1;
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        RetornaProdutoEscolhido();
        return true;
    }
    // A typed character chooses nothing (and does not jump to a row).
    if (!texto.isEmpty() && texto.at(0).isPrint())
        return true;
    // Other keys in the grid, such as the arrows, skip the JanelaPesquisa filter and go on to the
    // grid itself.
    return QWidget::eventFilter(objeto, evento);
}

// Accepts the close itself, without calling the base class handler.
void PesquisaProduto::closeEvent(QCloseEvent* evento)
{
    destino_ = DestinoProduto::Nenhum;
    conexao_.Disconecta();
    evento->accept();
}

} // namespace products
