#include "products/PesquisaProduto.h"
#include "shell/JanelaMdi.h"

#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "products/EntregasProduto.h"
#include "products/PedidoMaterial.h"
#include "products/PesquisaProdutoDados.h"
#include "products/Produto.h"
#include "registers/Entregas.h"
#include "shell/Funcoes.h"
#include "shell/Variaveis.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The picker's origin flags, kept for the windows that still read them.
void LimpaFlagsEscolha()
{
    const QVariant vazio = QStringLiteral("");
    Variaveis::OrigemPesqOsVisita = vazio;
    Variaveis::OrigemPesqProdutoCadastro = vazio;
    Variaveis::OrigemPesqProdutoVisita = vazio;
}

void LimpaFlagsDescarga()
{
    const QVariant vazio = QStringLiteral("");
    Variaveis::OrigemPesqOsEntrada = vazio;
    Variaveis::OrigemPesqOsSaida = vazio;
    Variaveis::OrigemPesqOsTecnico = vazio;
    Variaveis::OrigemPesqOsVisita = vazio;
    Variaveis::OrigemPesqProdutoVisita = vazio;
    Variaveis::OrigemPesqProdutoOs = vazio;
    Variaveis::OrigemPesqProdutoKit = vazio;
    Variaveis::OrigemPesqProdutoCadastro = vazio;
}

constexpr int AlturaNormal = 7035;
constexpr int AlturaCurta = 3765; // opened first by the technician's window

} // namespace

PesquisaProduto::PesquisaProduto()
{
    setObjectName(QStringLiteral("PesquisaProduto"));
    setWindowTitle(QStringLiteral("Pesquisa produto"));
    resize(Twips(7440), Twips(AlturaNormal));

    Frame1 = new QGroupBox(QStringLiteral("Busca por"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* opcoes = new QHBoxLayout;
    const auto& chaves = PesquisaProdutoDados::Chaves();
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(chaves[size_t(i)].legenda, Frame1);
        o->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        connect(o, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        opcoes->addWidget(o);
        Option1 << o;
    }
    auto* caixas = new QVBoxLayout(Frame1);
    caixas->addLayout(opcoes);
    for (int i = 0; i < 4; ++i) {
        auto* t = new QLineEdit(Frame1);
        t->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        t->setToolTip(QStringLiteral("Digite e tecle enter"));
        t->installEventFilter(this);
        t->setVisible(i == 0);
        caixas->addWidget(t);
        Text1 << t;
    }

    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setToolTip(QStringLiteral("Escolha o item desejado,pressione ENTER ou de dois cliques com o mouse."));
    Modelo = new ModeloPaginado(this);
    Grade->setModel(Modelo);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->verticalHeader()->setVisible(false);
    Grade->installEventFilter(this);
    connect(Grade, &QTableView::doubleClicked, this, [this] { RetornaProdutoEscolhido(); });
    connect(Grade, &QTableView::clicked, this, [](const QModelIndex& i) { Variaveis::LinhaGrade = i.row() + 1; });
    connect(Modelo, &ModeloPaginado::FalhaLeitura, this, [](int numero, const QString& texto) {
        Mensagem(TextoErro(numero, texto), Icone::Critico, Botoes::Ok,
                 QStringLiteral("Erro ao carregar formulário,Informe o erro ao suporte."));
    });

    auto* geral = new QVBoxLayout(this);
    geral->addWidget(Frame1);
    geral->addWidget(Grade, 1);

    AplicaCores(this);
    Option1[0]->setChecked(true);
    Modelo->Limpa({PesquisaProdutoDados::CabecalhoInicial()});
    Grade->setColumnWidth(0, Twips(10000));
    Grade->setEnabled(false);
}

PesquisaProduto* PesquisaProduto::Abre(const PedidoPesquisaProduto& pedido)
{
    const bool nova = !Carregada<PesquisaProduto>();
    PesquisaProduto* p = Janela<PesquisaProduto>();
    // The height is chosen when the window loads: the technician's parts
    // command opens the short window.
    if (nova && pedido.destino == DestinoProduto::OsTecnico)
        p->resize(p->width(), Twips(AlturaCurta));
    p->destino_ = pedido.destino;
    Janelas::Mostra(p);
    if (pedido.chave >= 0 && pedido.chave < 4) {
        p->Option1[pedido.chave]->setChecked(true);
        p->Option1_Click(pedido.chave);
    }
    if (pedido.descricao)
        p->Text1[PesquisaProdutoDados::Descricao]->setText(*pedido.descricao);
    if (pedido.buscaVisita) {
        p->Text1[PesquisaProdutoDados::Descricao]->setText(*pedido.buscaVisita);
        p->BuscaVisita(*pedido.buscaVisita);
    }
    return p;
}

void PesquisaProduto::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!primeiraVez_)
        return;
    primeiraVez_ = false;
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (QMdiArea* area = moldura->mdiArea())
            moldura->move(area->window()->width() / 5, area->window()->y() / 54);
}

void PesquisaProduto::Option1_Click(int Index)
{
    if (Index < 0 || Index >= Text1.size())
        return;
    for (QLineEdit* t : std::as_const(Text1))
        t->clear();
    for (int i = 0; i < Text1.size(); ++i)
        Text1[i]->setVisible(i == Index);
    Text1[Index]->setFocus();
}

bool PesquisaProduto::Conecta()
{
    // A failure tells the database-missing window; the search then stops.
    return conexao_.Conectado() || conexao_.Conecta();
}

void PesquisaProduto::AplicaLarguras(int chave)
{
    const auto larguras = PesquisaProdutoDados::Larguras(chave);
    for (int i = 0; i < PesquisaProdutoDados::TotalColunas; ++i) {
        Grade->setColumnHidden(i, larguras[size_t(i)] <= 10);
        Grade->setColumnWidth(i, Twips(larguras[size_t(i)]));
    }
}

void PesquisaProduto::MostraResultado(int total)
{
    setWindowTitle(QStringLiteral("Busca produto - %1 encontrados").arg(total));
    if (total > 0 && Modelo->rowCount() > 0) {
        Grade->setEnabled(true);
        Grade->setCurrentIndex(Modelo->index(0, 1));
        Grade->setFocus();
    } else {
        Grade->setEnabled(false);
    }
}

void PesquisaProduto::Busca(int chave)
{
    if (chave < 0 || chave >= Text1.size())
        return;
    Ampulheta ampulheta;
    const QString texto = Text1[chave]->text();
    if (texto.isEmpty()) {
        Grade->setEnabled(false); // the earlier rows stay in view
        return;
    }
    Grade->setEnabled(true);
    if (!Conecta())
        return;
    int total = 0;
    try {
        total = PesquisaProdutoDados::Busca(*Modelo, conexao_.banco(), chave, texto);
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e.Numero(), e.Texto()), Icone::Critico, Botoes::Ok,
                 QStringLiteral("Erro ao fazer a busca,tente de novo,Informe o erro ao suporte."));
        return;
    }
    chaveMostrada_ = chave;
    AplicaLarguras(chave);
    MostraResultado(total);
}

void PesquisaProduto::BuscaVisita(const QString& texto)
{
    if (texto.isEmpty()) {
        // Nothing to look for: the header alone.
        Modelo->Limpa({PesquisaProdutoDados::CabecalhoInicial()});
        Grade->setColumnWidth(0, Twips(10000));
        Grade->setEnabled(false);
        setWindowTitle(QStringLiteral("Busca produto"));
        return;
    }
    if (!Conecta())
        return;
    int total = 0;
    try {
        total = PesquisaProdutoDados::BuscaVisita(*Modelo, conexao_.banco(), texto);
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e.Numero(), e.Texto()), Icone::Critico, Botoes::Ok,
                 QStringLiteral("Erro ao fazer a busca,tente de novo,Informe o erro ao suporte."));
        return;
    }
    chaveMostrada_ = PesquisaProdutoDados::Descricao;
    AplicaLarguras(PesquisaProdutoDados::Descricao);
    MostraResultado(total);
}

void PesquisaProduto::RetornaProdutoEscolhido()
{
    if (!Grade->isEnabled())
        return;
    const QModelIndex atual = Grade->currentIndex();
    if (!atual.isValid())
        return;
    const int linha = atual.row();
    Variaveis::LinhaGrade = linha + 1;
    const ProdutoEscolhido p = PesquisaProdutoDados::Escolhido(*Modelo, linha, chaveMostrada_);

    bool fecha = false;
    switch (destino_) {
    case DestinoProduto::Nenhum:
        break;
    case DestinoProduto::Cadastro:
        Produto::AbrePorChave(p.codPeca, p.codPecAut);
        fecha = true;
        break;
    case DestinoProduto::PedidoMaterial: {
        PedidoMaterial* pedido = Janela<PedidoMaterial>();
        Janelas::Mostra(pedido);
        pedido->RecebeProduto(p.codPeca, p.descricao);
        fecha = true;
        break;
    }
    case DestinoProduto::OsTecnico:
        Entregas::Envia(EntregasProduto::ProdutoParaOsTecnico, p);
        break;
    case DestinoProduto::OsCompleta:
        Entregas::Envia(EntregasProduto::ProdutoParaOsCompleta, p);
        break;
    case DestinoProduto::Visita:
        Entregas::Envia(EntregasProduto::ProdutoParaVisita, p);
        fecha = true;
        break;
    case DestinoProduto::Kit:
        // The kit list of the product window that asked; a closed window
        // takes nothing.
        if (Produto* produto = SeCarregada<Produto>())
            produto->AdicionaItemLista(p.codPeca, p.descricao, p.precoVenda, p.revendedor);
        break;
    }
    LimpaFlagsEscolha();
    if (fecha) {
        destino_ = DestinoProduto::Nenhum;
        LimpaFlagsDescarga();
        conexao_.Disconecta();
        Descarrega<PesquisaProduto>();
    }
}

bool PesquisaProduto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const QString texto = tecla->text();
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (objeto == Grade) {
        if (Grade->currentIndex().isValid())
            Variaveis::LinhaGrade = Grade->currentIndex().row() + 1;
        if (enter) {
            RetornaProdutoEscolhido();
            return true;
        }
        // A typed character chooses nothing (and does not jump to a row).
        if (!texto.isEmpty() && texto.at(0).isPrint())
            return true;
        return QWidget::eventFilter(objeto, evento);
    }
    const int chave = int(Text1.indexOf(qobject_cast<QLineEdit*>(objeto)));
    if (chave < 0)
        return QWidget::eventFilter(objeto, evento);
    if (enter) {
        Busca(chave);
        return true;
    }
    if (DigitaMaiuscula(objeto, tecla))
        return true;
    return QWidget::eventFilter(objeto, evento);
}

void PesquisaProduto::closeEvent(QCloseEvent* evento)
{
    destino_ = DestinoProduto::Nenhum;
    LimpaFlagsDescarga();
    conexao_.Disconecta();
    evento->accept();
}
