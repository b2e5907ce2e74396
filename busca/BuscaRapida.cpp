/*
 * Turns what is typed in the panel's four boxes into a search, and its hits into an opened order
 * or a filled grid. Enter runs Pesquisa, which checks the right, the text and the connection,
 * queries into a fresh model and hands it with its count to MostraResultado. That reports an empty
 * result, opens a single hit through AbreOrdem, or puts the model in the grid, whose rows
 * AbreLinha opens later. Once loaded, the panel changes shape through DefineLargura, which keeps
 * largura_, the grid and the "<" button in step. Opening an order only sends a command; the
 * receiving window is not known here.
 */
#include "busca/BuscaRapida.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Conectar.h"
#include "shell/Grades.h"
#include "shell/JanelaMdi.h"
#include "nucleo/Sessao.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "platform/Cores.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>
#include "busca/EspacoNomes.h"

namespace busca {


namespace {

// Indexed by Caixas, like the three arrays below that describe the boxes. The same index becomes
// the ChaveBusca of the search, so a changed order here must be changed in both enums.
const char* const Rotulos[4] = {"Ordem Serviço:", "Nome Cliente:", "Telefone/Celular:", "CPF/CNPJ:"};
const char* const Dicas[4] = {"Digite o numero da Ordem de Serviço e prescione ENTER",
                              "Digite o nome do cliente e prescione ENTER",
                              "Digite o numero do telefone do cliente  e prescione ENTER", ""};
// Tops in twips. A box is 360 high, so box 0 runs from 225 to 585 and leaves 75 before the next
// label at 660.
const int TopoRotulo[4] = {0, 660, 1275, 1960};
const int TopoCaixa[4] = {225, 855, 1500, 2170};
// The six visible columns add up to 12850 twips against the grid's 7095, so they do not fit side
// by side.
const int LarguraColuna[ModeloBusca::Colunas] = {850, 4000, 2000, 2000, 2000, 2000, 10};

} // namespace

BuscaRapida::BuscaRapida(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("BuscaRapida"));
    setWindowTitle(QStringLiteral("  Busca rápida"));
    for (int i = 0; i < 4; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(Rotulos[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1[i]->setGeometry(Twips(120), TwipsAltura(TopoRotulo[i]), Twips(1455), TwipsAltura(255));
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1[i]->setGeometry(Twips(90), TwipsAltura(TopoCaixa[i]), Twips(1575), TwipsAltura(360));
        Text1[i]->setToolTip(QString::fromUtf8(Dicas[i]));
        Text1[i]->installEventFilter(this);
        connect(Text1[i], &QLineEdit::returnPressed, this, [this, i] { Pesquisa(i); });
        // textEdited comes from the user's edits only, so the setText below does not call this
        // again.
        connect(Text1[i], &QLineEdit::textEdited, this, [this, i](const QString& texto) {
            if (!sessao_.empresa.TipoLetra)
                return;
            const QString maiusculas = texto.toUpper();
            if (maiusculas != texto) {
                // setText sends the cursor to the end; without this, typing in the middle of a
                // name would jump there after each letter.
                const int pos = Text1[i]->cursorPosition();
                Text1[i]->setText(maiusculas);
                Text1[i]->setCursorPosition(pos);
            }
        });
    }
    Botao[Botoes::CliqueMais] = new QPushButton(QStringLiteral("Clique mais"), this);
    Botao[Botoes::CliqueMais]->setObjectName(QStringLiteral("Botao(1)"));
    Botao[Botoes::CliqueMais]->setGeometry(Twips(120), TwipsAltura(2580), Twips(1455), TwipsAltura(300));
    Botao[Botoes::Fecha] = new QPushButton(QStringLiteral("<"), this);
    Botao[Botoes::Fecha]->setObjectName(QStringLiteral("Botao(0)"));
    Botao[Botoes::Fecha]->setGeometry(Twips(8840), TwipsAltura(120), Twips(255), TwipsAltura(2295));
    connect(Botao[Botoes::Fecha], &QPushButton::clicked, this, &BuscaRapida::FechaGrade);
    connect(Botao[Botoes::CliqueMais], &QPushButton::clicked, this, &BuscaRapida::AbrePesquisaCompleta);

    // A model without rows gives the grid its headers until a search with several hits replaces
    // it.
    Modelo = new ModeloBusca(this);
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setModel(Modelo);
    Grade->setGeometry(Twips(1800), 0, Twips(7095), TwipsAltura(2445));
    Grade->setToolTip(QStringLiteral("Escolha o item desejado,pressione ENTER ou de dois cliques com o mouse."));
    PreparaGradeLeitura(Grade);
    Grade->verticalHeader()->setDefaultSectionSize(Grade->fontMetrics().height() + 6);
    for (int c = 0; c < ModeloBusca::Colunas; ++c)
        Grade->setColumnWidth(c, Twips(LarguraColuna[c]));
    // Column 6 holds CodOSAut, which AbreOrdem needs with the order number but the user need not
    // see.
    Grade->setColumnHidden(6, true);
    Grade->installEventFilter(this);
    connect(Grade, &QTableView::clicked, this, [this](const QModelIndex& i) { LinhaGrade = i.row() + 1; });
    connect(Grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { AbreLinha(i.row()); });
    // Last, because it touches the boxes, labels, grid and buttons created above.
    Form_Load();
}

void BuscaRapida::Form_Load()
{
    LimpaCampos();
    AplicaCores(sessao_, this);
    const QColor fundo = CorWindows(sessao_.local.corFundoForm, QColor());
    // An invalid colour means none to apply, and the labels keep their palette.
    if (fundo.isValid()) {
        for (QLabel* l : Label1) {
            QPalette p = l->palette();
            p.setColor(QPalette::Window, fundo);
            l->setPalette(p);
        }
    }
    // The same collapsed state as DefineLargura(LarguraFechada): width, largura_, grid and button
    // must agree from the start.
    resize(Twips(LarguraFechada), TwipsAltura(Altura));
    largura_ = LarguraFechada;
    Grade->setVisible(false);
    Botao[Botoes::Fecha]->setVisible(false);
}

BuscaRapida* BuscaRapida::Exibe(Sessao& sessao)
{
    // Asked before Janela, which loads the panel and would make the answer true every time.
    const bool nova = !Carregada<BuscaRapida>();
    BuscaRapida* b = Janela<BuscaRapida>(sessao);
    Janelas::Mostra(b);
    if (nova) {
        // A panel's frame: its title and a close button.
        Janelas::DefineMolduraFerramenta(b);
        MoveJanela(b, 0, 0);
        DimensionaJanela(b, Twips(LarguraFechada), TwipsAltura(Altura));
        AbreFormAnimado(MolduraDe(b), 10, 1);
    }
    b->Text1[BuscaRapida::Caixas::Ordem]->setFocus();
    return b;
}

void BuscaRapida::DefineLargura(int twips)
{
    // Takes one of the two width constants; any value other than LarguraFechada counts as open.
    // The height stays as it is.
    largura_ = twips;
    // Collapsed, only the column of boxes shows, however wide its frame is
    // for its title.
    const bool aberta = twips != LarguraFechada;
    Grade->setVisible(aberta);
    Botao[Botoes::Fecha]->setVisible(aberta);
    DimensionaJanela(this, Twips(twips), height());
}

void BuscaRapida::LimpaCampos()
{
    for (QLineEdit* t : Text1)
        t->clear();
}

void BuscaRapida::Pesquisa(int indice)
{
    // Within this range the index is also a valid ChaveBusca, which the cast below relies on.
    if (indice < Caixas::Ordem || indice > Caixas::CpfCnpj)
        return;
    if (!TemDireito(sessao_, Direito::OsSaiLe))
        return;
    const QString texto = Text1[indice]->text();
    if (texto.isEmpty()) {
        // An empty box closes the grid without a query; the model keeps its rows, but the grid
        // stays disabled until the next search.
        Grade->setEnabled(false);
        DefineLargura(LarguraFechada);
        return;
    }
    Grade->setEnabled(true);
    // The panel's own connection, opened by its first search: the searches
    // and the grid's pages are read on it (a connection opened for every
    // search would cost more than the search).
    if (!conexao_)
        conexao_ = std::make_unique<ConexaoJanela>();
    // A failed attempt leaves the panel unchanged and keeps the object, so the next Enter tries to
    // connect again.
    if (!conexao_->Conectado() && !conexao_->Conecta(sessao_))
        return;
    // Searching in a separate model leaves the grid's rows intact if the query fails. On an early
    // return the unique_ptr deletes it, which also takes it off the panel's children.
    auto modelo = std::make_unique<ModeloBusca>(this);
    qint64 total = 0;
    try {
        total = modelo->Pesquisa(conexao_->banco(), ChaveBusca(indice), texto);
    } catch (const ErroBanco&) {
        Mensagem(QStringLiteral("Não foi possível fazer a busca no banco de dados."), Icone::Critico);
        return;
    }
    MostraResultado(total, std::move(modelo));
}

void BuscaRapida::MostraResultado(qint64 total, std::unique_ptr<ModeloBusca> modelo)
{
    if (total == 0) {
        DefineLargura(LarguraFechada);
        Mensagem(QStringLiteral("Nenhum item encontrado"), Icone::Critico);
        LimpaCampos();
        return;
    }
    // The hit is read from the new model, which is then dropped; false keeps the typed text in the
    // boxes.
    if (total == 1) {
        if (const std::optional<LinhaBusca> l = modelo->Linha(0))
            AbreOrdem(l->CodOs, l->CodOsAut, false);
        return;
    }
    DefineLargura(LarguraAberta);
    ColunaGrade = {2, 3, 4, 5};
    // The grid takes the new model; the old one goes with its connection.
    QItemSelectionModel* selecao = Grade->selectionModel();
    // The view makes a new selection model here and does not delete the previous one, hence the
    // pointer taken beforehand. The old model goes only after the view has left it.
    Grade->setModel(modelo.get());
    delete selecao;
    delete Modelo;
    // From here the panel owns the model as its QObject parent.
    Modelo = modelo.release();
    // The header starts afresh with a new model, so widths and the hidden column are set again.
    for (int c = 0; c < ModeloBusca::Colunas; ++c)
        Grade->setColumnWidth(c, Twips(LarguraColuna[c]));
    Grade->setColumnHidden(6, true);
    setWindowTitle(QStringLiteral("Busca rápida - %1 encontrados").arg(ModeloPaginado::TextoTotal(total)));
    Grade->setEnabled(true);
    Grade->setFocus();
    // With a current row, Enter opens the first hit at once.
    Grade->setCurrentIndex(Modelo->index(0, 0));
}

// Sends the order's keys as text, a null key becoming an empty string. With OSAbreCompleta on, the
// panel keeps its text and width; otherwise it collapses, and limpaCampos decides whether the
// boxes are emptied too.
void BuscaRapida::AbreOrdem(const QVariant& codOs, const QVariant& codOsAut, bool limpaCampos)
{
    const Entregas::OsEscolhida os{codOs.toString(), codOsAut.toString(), {}};
    if (sessao_.empresa.OSAbreCompleta) {
        Acoes::Envia(Acoes::MostraOsCompletaImagem, os);
        return;
    }
    if (limpaCampos) {
        Acoes::Envia(Acoes::MostraOsSaida, os);
        LimpaCampos();
        DefineLargura(LarguraFechada);
        return;
    }
    DefineLargura(LarguraFechada);
    Acoes::Envia(Acoes::MostraOsSaida, os);
}

// <linha> counts from 0 and LinhaGrade from 1; a row outside those loaded does nothing.
void BuscaRapida::AbreLinha(int linha)
{
    const std::optional<LinhaBusca> l = Modelo->Linha(linha);
    if (!l)
        return;
    LinhaGrade = linha + 1;
    AbreOrdem(l->CodOs, l->CodOsAut, true);
}

void BuscaRapida::FechaGrade()
{
    // Rows, typed text and window title all stay.
    DefineLargura(LarguraFechada);
}

void BuscaRapida::AbrePesquisaCompleta()
{
    if (TemDireito(sessao_, Direito::OsSaiLe))
        Acoes::Executa(Acoes::AbrePesquisaOsSaida);
}

// Moves the grid one page, up for a positive distance. With rows of 20 pixels in a viewport of
// 300, a page is 15 rows and row 40 goes to 25; a viewport of 120 would give 6, raised to 10.
void BuscaRapida::fMouseWheel(int& distancia)
{
    const int alturaLinha = qMax(1, Grade->verticalHeader()->defaultSectionSize());
    int pagina = Grade->viewport()->height() / alturaLinha;
    if (pagina < 10)
        pagina = 10;
    // rowAt gives -1 when no row lies there, as in an empty grid.
    const int topo = qMax(0, Grade->rowAt(0));
    int novo = distancia > 0 ? topo - pagina : topo + pagina;
    // The inner qMax keeps the upper bound from falling to -1 when there are no rows.
    novo = qBound(0, novo, qMax(0, Modelo->rowCount() - 1));
    if (Modelo->rowCount() > 0)
        Grade->scrollTo(Modelo->index(novo, 0), QAbstractItemView::PositionAtTop);
}

bool BuscaRapida::eventFilter(QObject* alvo, QEvent* evento)
{
    // The press is not consumed, so the box still takes the focus and places its cursor.
    if (evento->type() == QEvent::MouseButtonPress) {
        for (QLineEdit* t : Text1)
            if (alvo == t)
                t->clear(); // a click empties the box, ready for a new key
    }
    // Enter counts as a character, since its text is "\r". Tab is left out so that it can still
    // move the focus.
    if (alvo == Grade && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Every key that gives a character opens the highlighted order;
        // arrows and paging keys only move.
        if (!tecla->text().isEmpty() && tecla->text() != QLatin1String("\t") && Grade->currentIndex().isValid()) {
            AbreLinha(Grade->currentIndex().row());
            // Consumed, or the table would also use the letter for its own keyboard search.
            return true;
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

bool BuscaRapida::event(QEvent* evento)
{
    AcompanhaRodaMouse(this, evento);
    return QWidget::event(evento);
}

// The commands keep a reference to sessao, which must outlive their registration.
void RegistraComandosBuscaRapida(Sessao& sessao)
{
    Acoes::Registra(Acoes::MostraBuscaRapida, [&sessao] { BuscaRapida::Exibe(sessao); });
    // Brings forward a panel already loaded; unlike MostraBuscaRapida, it does not load one.
    Acoes::Registra(Acoes::FocaBuscaRapida, [&sessao] {
        if (Carregada<BuscaRapida>())
            BuscaRapida::Exibe(sessao);
    });
    Acoes::Registra(Acoes::FechaBuscaRapida, [] { Descarrega<BuscaRapida>(); });
}

} // namespace busca
