/*
 * Shows the stock list and runs the commands around it: search, stock filters, printing, export,
 * and opening the product, stock exit and price windows. Buttons, Enter and double clicks all end
 * in the same methods. Those work on one ModeloEstoque, which holds the list that the grid shows
 * and that printing and export use. Loads and searches need Conecta first and then restore the
 * column widths and the count in the caption.
 */
#include "products/Estoque.h"
#include "platform/saida/ListaImpressa.h"
#include "nucleo/Ini.h"
#include "shell/JanelaMdi.h"

#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/saida/ErroSaida.h"
#include "platform/saida/PastaTrabalho.h"
#include "platform/saida/ServicosSaida.h"
#include "products/AlteraPreco.h"
#include "products/ListaEstoque.h"
#include "products/Produto.h"
#include "products/SaidaProduto.h"
#include "shell/Avisos.h"
#include "shell/CaixaConferida.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include "janelas/MatrizBotoes.h"
#include "products/EspacoNomes.h"

namespace products {

namespace {

// One row of the button table: caption, tooltip and the Estoque method a click calls. A new button
// needs its row here, its place in Estoque::Botoes and the larger count in the table and in the
// tooltip loop.
struct DefinicaoBotao {
    // Read with fromUtf8, so accented captions depend on the source being UTF-8.
    const char* legenda;
    const char* dica;
    void (Estoque::*clique)();
};

// In the order of Estoque::Botoes.
const DefinicaoBotao Botoes_[11] = {
    {"&Incluir", "Clique para incluir um novo item", &Estoque::Incluir},
    {"Mos&tra tudo", "Clique para mostrar todos os itens cadastrados.", &Estoque::MostrarTudo},
    {"I&mprime", "Clique para imprimir a lista.", &Estoque::Imprime},
    {"E&xcel", "Clique para enviar criar uma lista no Microsoft Excel.", &Estoque::Excel},
    {"Buscar", "Clique para efetuar a busca.", &Estoque::Buscar},
    {"Saída produto", "Clique para efetuar a saída do produto.", &Estoque::SaidaDeProduto},
    {"Reajuste preço", "clique para alterar o preço de varios itens.", &Estoque::ReajustePreco},
    {"Estoque zerado", "Mostra todos que estão vazio.", &Estoque::EstoqueZerado},
    {"Estoque baixo", "mostra todos que estão abaixo do minimo.", &Estoque::EstoqueBaixo},
    {"Estoque acima", ",ostra todos que estão acima do minimo.", &Estoque::EstoqueAcima},
    {"Fechar", "Fecha formulário.", &Estoque::Fechar},
};

} // namespace

Estoque::Estoque(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(QStringLiteral("Estoque"));
    setWindowTitle(QStringLiteral("Estoque geral de produtos"));
    resize(Twips(13575), TwipsAltura(10400));

    Frame = new QGroupBox(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    const QStringList modos{QStringLiteral("Filtrar pesquisa."), QStringLiteral("Localizar na lista.")};
    const QStringList dicasModo{QStringLiteral("marque para pesquisar no banco de dados."),
                                QStringLiteral("Clique para localizar na lista abaixo os item mostrados.")};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(modos[i], Frame);
        o->setObjectName(QStringLiteral("OptPesquisa(%1)").arg(i));
        o->setToolTip(dicasModo[i]);
        OptPesquisa << o;
    }
    OptPesquisa[Modos::Filtrar]->setChecked(true);
    const QStringList rotulos{QStringLiteral("Selecione o tipo de busca:"),
                              QStringLiteral("Digite o item a ser pesquisado:")};
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(rotulos[i], Frame);
        l->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
        Etiqueta << l;
    }
    CBusca = new QComboBox(Frame);
    CBusca->setObjectName(QStringLiteral("CBusca"));
    CBusca->setToolTip(QStringLiteral("Selecione o tipo de busca."));
    // The choices come from the same list that BuscaEstoque looks up by text, so each entry has a
    // matching search type.
    for (const TipoBuscaEstoque& t : EstoqueDados::TiposBusca())
        CBusca->addItem(t.texto);
    CBusca->setCurrentText(QStringLiteral("Busca por descrição"));
    TxtBusca = new QLineEdit(Frame);
    TxtBusca->setObjectName(QStringLiteral("TxtBusca"));
    TxtBusca->setToolTip(QStringLiteral("Digite o item a ser pesquisado."));
    TrataTeclado(TxtBusca, {.enterAvanca = false}); // capitals; Enter searches
    InstalaConferencia(TxtBusca, {TipoValor::Texto, 255}, QStringLiteral("Busca"));

    std::vector<BotaoDaMatriz> definicoes;
    // The member pointer is copied into the handler, which calls it on this window when the button
    // is clicked.
    for (const DefinicaoBotao& d : Botoes_)
        definicoes.push_back({QString::fromUtf8(d.legenda), [this, clique = d.clique] { (this->*clique)(); }});
    Botao = CriaBotoes(this, definicoes);
    for (int i = 0; i < 11; ++i)
        Botao[i]->setToolTip(QString::fromUtf8(Botoes_[i].dica));
    // The search button sits beside the search box in the frame, not in the row at the bottom.
    Botao[Botoes::Buscar]->setParent(Frame);

    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setToolTip(QStringLiteral("Mostra os item dísponiveis."));
    Modelo = new ModeloEstoque(this);
    Grade->setModel(Modelo);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grade->verticalHeader()->setVisible(false);
    Grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lets eventFilter see the grid's keys before the table handles them.
    Grade->installEventFilter(this);
    connect(Grade, &QTableView::doubleClicked, this, [this] { AbreProdutoDaGrade(); });
    // LinhaGrade counts from 1: a click on the first row, index 0, stores 1.
    connect(Grade, &QTableView::clicked, this, [this](const QModelIndex& i) { LinhaGrade = i.row() + 1; });
    // A read that fails inside the model is reported through this signal, apart from the ErroBanco
    // that the load methods catch.
    connect(Modelo, &ModeloEstoque::FalhaLeitura, this, &MensagemErroCarga);
    AplicaLarguras();

    auto* busca = new QGridLayout(Frame);
    busca->addWidget(OptPesquisa[Modos::Filtrar], 0, 0);
    busca->addWidget(OptPesquisa[Modos::Localizar], 1, 0);
    busca->addWidget(Etiqueta[Etiquetas::TipoBusca], 0, 1);
    busca->addWidget(CBusca, 1, 1);
    busca->addWidget(Etiqueta[Etiquetas::ItemBusca], 0, 2);
    busca->addWidget(TxtBusca, 1, 2);
    busca->addWidget(Botao[Botoes::Buscar], 1, 3);
    busca->setColumnStretch(2, 1);
    auto* botoes = new QHBoxLayout;
    // Index 4 (Buscar) is missing because it is laid out in the frame, and 10 (Fechar) because it
    // goes after the stretch, at the far right.
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8, 9})
        botoes->addWidget(Botao[i]);
    botoes->addStretch(1);
    botoes->addWidget(Botao[Botoes::Fechar]);
    auto* geral = new QVBoxLayout(this);
    geral->addWidget(Frame);
    geral->addWidget(Grade, 1);
    geral->addLayout(botoes);

    AplicaCores(sessao_, this);
}

void Estoque::PrimeiraExibicao()
{
    // Its own place: at the left of the main window's work area.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (QMdiArea* area = moldura->mdiArea())
            moldura->move(0, area->window()->y() / 54);
        // The zero timer runs the animation after the current event is done. With the frame as
        // context, Qt drops the call if the frame is destroyed first.
        QTimer::singleShot(0, moldura, [moldura] { AbreFormAnimado(moldura, 10, 1); });
    }
}

// Reuses an open connection and tries to connect just when there is none, so each command that
// reads can call it first.
bool Estoque::Conecta()
{
    // A failure tells the database-missing window; the command then stops.
    return conexao_.Conectado() || conexao_.Conecta(sessao_);
}

// Runs when the window is built and again after each load or search, so widths the user has
// dragged go back to the defined ones.
void Estoque::AplicaLarguras()
{
    const auto& colunas = EstoqueDados::Colunas();
    for (int i = 0; i < EstoqueDados::TotalColunas; ++i) {
        Grade->setColumnWidth(i, Twips(colunas[size_t(i)].largura));
        // The automatic code stays in the model but out of sight; AbreProdutoDaGrade gets it
        // through the model to open the product.
        Grade->setColumnHidden(i, i == EstoqueDados::CodPecAut);
    }
}

void Estoque::MostraContagem(int total)
{
    setWindowTitle(QStringLiteral("Produtos cadastrado %1 registros encontrados..").arg(total));
}

// The right is tested before the product window is created. The window must be loaded and shown
// before Incluir starts the new entry in it.
void Estoque::Incluir()
{
    if (!TemDireito(sessao_, Direito::ProdutoAl))
        return;
    Produto* produto = Janela<Produto>(sessao_);
    Janelas::Mostra(produto);
    produto->Incluir();
}

void Estoque::MostrarTudo()
{
    MostraTudo();
}

void Estoque::Imprime()
{
    ImprimeLista();
}

void Estoque::Excel()
{
    ExportaExcel();
}

void Estoque::Buscar()
{
    BuscaEstoque();
}

void Estoque::SaidaDeProduto()
{
    SaidaProduto* saida = Janela<SaidaProduto>(sessao_);
    Janelas::Mostra(saida);
    saida->setFocus();
}

void Estoque::ReajustePreco()
{
    // The list is emptied because its prices may no longer hold after an adjustment; the user has
    // to load or search again to see rows.
    Modelo->Limpa();
    AlteraPreco* preco = Janela<AlteraPreco>(sessao_);
    Janelas::Mostra(preco);
    preco->setFocus();
}

void Estoque::EstoqueZerado()
{
    FiltraEstoque(FiltroEstoque::Zerado);
}

void Estoque::EstoqueBaixo()
{
    FiltraEstoque(FiltroEstoque::Baixo);
}

void Estoque::EstoqueAcima()
{
    FiltraEstoque(FiltroEstoque::Acima);
}

void Estoque::Fechar()
{
    Descarrega<Estoque>();
}

// Stops quietly when there is no connection. If the read fails, the message is shown and the
// widths and the caption are left untouched.
void Estoque::MostraTudo()
{
    if (!Conecta())
        return;
    Ampulheta ampulheta;
    try {
        Modelo->MostraTudo(conexao_.banco());
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        return;
    }
    AplicaLarguras();
    MostraContagem(Modelo->ContaTotal());
}

// The two options take different paths: "Filtrar" queries the database for a new list, while
// "Localizar" looks through the model and needs no connection check here.
void Estoque::BuscaEstoque()
{
    const int tipo = EstoqueDados::TipoBusca(CBusca->currentText());
    // A negative index means that the combo's text names no search type, and it must not reach the
    // at() call below.
    if (tipo < 0)
        return;
    if (!OptPesquisa[Modos::Filtrar]->isChecked()) {
        // Each search type carries the grid column it corresponds to, which is where the text is
        // looked for.
        LocalizaNaLista(EstoqueDados::TiposBusca().at(size_t(tipo)).colunaGrade);
        return;
    }
    if (!Conecta())
        return;
    Ampulheta ampulheta;
    try {
        Modelo->Busca(conexao_.banco(), tipo, TxtBusca->text());
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        return;
    }
    AplicaLarguras();
    MostraContagem(Modelo->ContaTotal());
}

// Brings the row found to the top of the view. The current cell does not move, so Enter in the
// grid still opens the row that was current before.
void Estoque::LocalizaNaLista(int coluna)
{
    const int linha = Modelo->Localiza(coluna, TxtBusca->text());
    if (linha < 0)
        return;
    Grade->scrollTo(Modelo->index(linha, coluna), QAbstractItemView::PositionAtTop);
}

// The model applies the filter and returns the count for the caption; the widths are not reset
// here.
void Estoque::FiltraEstoque(FiltroEstoque filtro)
{
    MostraContagem(Modelo->Filtra(filtro));
}

// Shared by the double click and the keys of the grid. Without a current cell, as in an empty
// grid, nothing opens.
void Estoque::AbreProdutoDaGrade()
{
    const QModelIndex atual = Grade->currentIndex();
    if (!atual.isValid())
        return;
    const int linha = atual.row();
    // Set here as well because the row may have been reached with the arrow keys, without a click
    // to update it.
    LinhaGrade = linha + 1;
    // Both keys are passed, the code's text and the automatic number, taken from the model at the
    // same row.
    Produto::AbrePorChave(sessao_, Modelo->Texto(linha, EstoqueDados::CodPeca), Modelo->CodPecAut(linha));
    // The window is looked up again rather than assumed, so focus moves just when a product window
    // is loaded.
    if (Produto* produto = SeCarregada<Produto>())
        produto->setFocus();
}

void Estoque::ImprimeLista()
{
    // The document is created inside the callback, so none exists until ImprimeComEscolha calls
    // it. It prints from the model the grid is showing.
    ImprimeComEscolha(ArquivoIni(), this, [this] {
        auto impressora = Saida().NovoDocumento(QStringLiteral("Estoque"));
        ImprimeListaEstoque(*impressora, *Modelo);
    });
    // Asks for a repaint of the grid once printing returns.
    Grade->viewport()->update();
}

// The path is set after Salva succeeds and is kept outside the try because it is used after it. A
// failure in the output code shows its number and description and returns, so AbrePlanilha is not
// called for a workbook that was not saved.
void Estoque::ExportaExcel()
{
    // The workbook goes to the user's documents; a failure says why.
    QString caminho;
    try {
        // Declared inside the try, so it is destroyed before the error message appears or the
        // workbook is opened. The same holds for pasta, which is gone by the time AbrePlanilha
        // gets the path.
        Ampulheta ampulheta;
        PastaTrabalho pasta(PastaTrabalho::CaminhoDocumentos(QStringLiteral("Estoque")));
        PlanilhaExcel folha = pasta.NovaPlanilha(QStringLiteral("Estoque"));
        ExportaListaEstoque(folha, *Modelo);
        MostraContagem(Modelo->ContaTotal());
        pasta.Salva();
        caminho = pasta.Caminho();
    } catch (const ErroSaida& e) {
        Mensagem(TextoErro(e.Numero(), e.Descricao()), Icone::Critico, platform::Botoes::Ok,
                 QStringLiteral("Erro ao exportar para o Excel,Informe o erro ao suporte."));
        return;
    }
    AbrePlanilha(caminho);
}

// Handles Enter in the search box and typed keys in the grid. Returning true ends the event there;
// the rest goes on to JanelaBase.
bool Estoque::eventFilter(QObject* objeto, QEvent* evento)
{
    // This test also makes the cast to QKeyEvent below valid.
    if (evento->type() != QEvent::KeyPress)
        return JanelaBase::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const QString texto = tecla->text();
    // Enter needs its own test because its text is a control character, which isPrint rejects. "A"
    // or a space passes isPrint, an arrow key has no text, and Esc goes on to the base.
    const bool enter = EhEnter(tecla);
    if (objeto == Grade) {
        // Any key that types a character opens the row's product; keys that
        // only move (arrows, pages) move.
        if (enter || (!texto.isEmpty() && texto.at(0).isPrint())) {
            AbreProdutoDaGrade();
            return true;
        }
        return JanelaBase::eventFilter(objeto, evento);
    }
    // Enter in the box does the same as a click on the search button.
    if (objeto == TxtBusca && enter) {
        Buscar();
        return true;
    }
    // The search box's capitals: the window base.
    return JanelaBase::eventFilter(objeto, evento);
}

} // namespace products
