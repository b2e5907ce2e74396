/*
 * Builds the price change window and runs the change from it. The constructor creates the widgets,
 * connects to the database and fills the filter lists; the "Reajuste" button then leads to
 * ReajustaPrecos, which checks the right and the value, asks AlteraPrecoDados for a preview, has
 * the user confirm and applies the change. conexao_ and dados_ are shared between loading the
 * filters and the run, and dados_ stays null until a connection succeeds. Refusals and errors
 * leave the window open; a finished run closes it.
 */
#include "products/AlteraPreco.h"
#include "shell/JanelaMdi.h"

#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Avisos.h"
#include "shell/CaixaConferida.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include "janelas/MatrizBotoes.h"
#include "products/EspacoNomes.h"

namespace products {

namespace {

const QString Titulo = QStringLiteral("Reajuste de preço");

} // namespace

AlteraPreco::AlteraPreco(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("AlteraPreco"));
    setWindowTitle(Titulo);
    resize(Twips(4755), TwipsAltura(5865));

    // Created first, because the widgets below take these boxes as parents. The position in the
    // list is what the Quadros values index, so the two must keep the same order.
    for (int i = 0; i < 4; ++i) {
        auto* f = new QGroupBox(this);
        f->setObjectName(QStringLiteral("Frame(%1)").arg(i));
        Frame << f;
    }

    // Filters.
    const QStringList rotulos{QStringLiteral("Descrição:"), QStringLiteral("Marca-fabricante:"),
                              QStringLiteral("Departamento-categoria:"), QStringLiteral("Valor $ :")};
    // The labels start as children of the window. The first three move to the filter box in the
    // next loop and the fourth to the value box, beside its field.
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(rotulos[i], this);
        l->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
        Etiqueta << l;
    }
    auto* filtros = new QFormLayout(Frame[Quadros::Filtragem]);
    for (int i = 0; i < 3; ++i) {
        auto* c = new QComboBox(Frame[Quadros::Filtragem]);
        c->setObjectName(QStringLiteral("CSeleciona(%1)").arg(i));
        c->setEditable(true);
        // A typed filter is used as it stands and is not added to the list when Enter is pressed.
        c->setInsertPolicy(QComboBox::NoInsert);
        Etiqueta[i]->setParent(Frame[Quadros::Filtragem]);
        filtros->addRow(Etiqueta[i], c);
        CSeleciona << c;
    }

    // Price to change, kind of value, value.
    const QStringList ajustes{QStringLiteral("Ajuste valor de custo."), QStringLiteral("Ajuste valor de venda."),
                              QStringLiteral("Ajuste valor mínimo:")};
    auto* caixaAjuste = new QVBoxLayout(Frame[Quadros::Ajuste]);
    for (int i = 0; i < 3; ++i) {
        // Radio buttons with the same parent exclude each other, so this group and the % / $ pair
        // need separate boxes to be chosen independently.
        auto* o = new QRadioButton(ajustes[i], Frame[Quadros::Ajuste]);
        o->setObjectName(QStringLiteral("OptAjuste(%1)").arg(i));
        caixaAjuste->addWidget(o);
        OptAjuste << o;
    }
    OptAjuste[Ajustes::Venda]->setChecked(true);
    auto* caixaValor = new QHBoxLayout(Frame[Quadros::ValorAjuste]);
    const QStringList valores{QStringLiteral("%"), QStringLiteral("$")};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(valores[i], Frame[Quadros::ValorAjuste]);
        o->setObjectName(QStringLiteral("OptValor(%1)").arg(i));
        caixaValor->addWidget(o);
        OptValor << o;
    }
    OptValor[Valores::Quantia]->setChecked(true);
    TxtValor = new QLineEdit(QStringLiteral("0,00"), Frame[Quadros::ValorAjuste]);
    TxtValor->setObjectName(QStringLiteral("TxtValor"));
    // A number with at most two decimals, typed or pasted; its bounds are
    // checked when the change runs.
    InstalaConferencia(TxtValor, {TipoValor::Dinheiro, 0, SinalValor::Qualquer}, QStringLiteral("Valor"));
    Etiqueta[Etiquetas::ValorEtiqueta]->setParent(Frame[Quadros::ValorAjuste]);
    caixaValor->addWidget(Etiqueta[Etiquetas::ValorEtiqueta]);
    caixaValor->addWidget(TxtValor, 1);

    // Progress panel, shown during a run.
    auto* progresso = new QVBoxLayout(Frame[Quadros::Progresso]);
    Label1 = new QLabel(Frame[Quadros::Progresso]);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(Frame[Quadros::Progresso]);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(Frame[Quadros::Progresso]);
    Label3->setObjectName(QStringLiteral("Label3"));
    progresso->addWidget(Label1);
    progresso->addWidget(Label2);
    progresso->addWidget(Label3);
    // Hidden until the user has confirmed a run; each way out of the run hides it again.
    Frame[Quadros::Progresso]->setVisible(false);

    auto* botoes = new QHBoxLayout;
    Botao = CriaBotoes(this, {{QStringLiteral("Reajuste"), [this] { Reajuste(); }},
                              {QStringLiteral("Fecha"), [this] { Fecha(); }}});
    for (QPushButton* b : std::as_const(Botao)) {
        b->setToolTip(QStringLiteral("clique para alterar o preço de varios itens."));
        botoes->addWidget(b);
    }

    auto* geral = new QVBoxLayout(this);
    geral->addWidget(Frame[Quadros::Filtragem]);
    geral->addWidget(Frame[Quadros::Progresso]);
    geral->addWidget(Frame[Quadros::Ajuste]);
    geral->addWidget(Frame[Quadros::ValorAjuste]);
    geral->addStretch(1);
    geral->addLayout(botoes);

    // Needs the three combo boxes, so it comes after they are built.
    CarregaFiltros();
    AplicaCores(sessao_, this);
}

AlteraPreco::~AlteraPreco() = default;

void AlteraPreco::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // The event comes at every showing; the window is placed and animated only at the first, so it
    // later stays where the user moved it.
    if (!primeiraVez_)
        return;
    primeiraVez_ = false;
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (QMdiArea* area = moldura->mdiArea()) {
            const QWidget* principal = area->window();
            // A third of the main window's width from the left and centred in its height: in a
            // window of 1200 by 800, a frame 300 high goes to (400, 250).
            moldura->move(principal->width() / 3, principal->height() / 2 - moldura->height() / 2);
        }
        // Waits until control returns to the event loop, so the animation starts after this event
        // is handled. With the frame as context, the call is dropped if the frame is destroyed
        // first.
        QTimer::singleShot(0, moldura, [moldura] { AbreFormAnimado(moldura, 10, 1); });
    }
}

void AlteraPreco::CarregaFiltros()
{
    ListasFiltroPreco listas{{QStringLiteral("Todos")}, {QStringLiteral("Todos")}, {QStringLiteral("Todos")}};
    if (conexao_.Conecta(sessao_)) {
        dados_ = std::make_unique<AlteraPrecoDados>(conexao_.banco());
        listas = dados_->CarregaFiltros();
    }
    CSeleciona[Selecoes::Descricao]->addItems(listas.descricoes);
    CSeleciona[Selecoes::Fabricante]->addItems(listas.fabricantes);
    CSeleciona[Selecoes::Categoria]->addItems(listas.categorias);
    for (QComboBox* c : std::as_const(CSeleciona))
        c->setCurrentIndex(0);
}

FiltrosPreco AlteraPreco::Filtros() const
{
    // The current text covers both a picked entry and one typed by hand.
    return {CSeleciona[Selecoes::Descricao]->currentText(), CSeleciona[Selecoes::Fabricante]->currentText(), CSeleciona[Selecoes::Categoria]->currentText()};
}

CampoPreco AlteraPreco::Campo() const
{
    if (OptAjuste[Ajustes::Custo]->isChecked())
        return CampoPreco::Custo;
    if (OptAjuste[Ajustes::Minimo]->isChecked())
        return CampoPreco::Minimo;
    // The sale price is also the answer if no button were checked, matching the choice set at the
    // start.
    return CampoPreco::Venda;
}

void AlteraPreco::Reajuste()
{
    ReajustaPrecos();
}

void AlteraPreco::Fecha()
{
    Descarrega<AlteraPreco>();
}

void AlteraPreco::ReajustaPrecos()
{
    if (!TemDireito(sessao_, Direito::ProdutoAl))
        return;
    // No value means the text could not be read as a number; a readable one may still be refused
    // below, by limits that depend on whether it is a percentage.
    const auto valor = AlteraPrecoDados::LeValor(TxtValor->text());
    if (!valor) {
        Mensagem(QStringLiteral("Tipo de dado incorreto."), Icone::Exclamacao, platform::Botoes::Ok, Titulo);
        TxtValor->setFocus();
        return;
    }
    const bool percentual = OptValor[Valores::Percentual]->isChecked();
    if (const auto recusa = AlteraPrecoDados::RecusaValor(percentual, *valor)) {
        Mensagem(*recusa, Icone::Exclamacao, platform::Botoes::Ok, Titulo);
        TxtValor->setFocus();
        return;
    }
    // Tries again when the connection failed while the window was opening; with a connection
    // already there, the existing object is kept.
    if (!dados_ && conexao_.Conecta(sessao_))
        dados_ = std::make_unique<AlteraPrecoDados>(conexao_.banco());
    if (!dados_)
        return;
    // Read once, before the question, so the preview and the change work with the same filters and
    // price.
    const FiltrosPreco filtros = Filtros();
    const CampoPreco campo = Campo();

    int alterados = 0;
    try {
        const PreviaReajuste previa = dados_->Previa(filtros, campo);
        // Nothing found is announced only when a filter narrowed the search. Either way the run
        // goes on to the final report, with a count of 0, and the window closes.
        if (previa.encontrados == 0) {
            if (!AlteraPrecoDados::TodosOsProdutos(filtros))
                Mensagem(QStringLiteral("Nenhum produto encontrado"), Icone::Exclamacao, platform::Botoes::Ok, Titulo);
        } else {
            // The question gives the number of products that can change, which the preview keeps
            // apart from the number found.
            const QString pergunta =
                QStringLiteral("Serão alterados os preços de %1 produtos. Deseja continuar ?").arg(previa.alteraveis);
            // Any answer but Yes returns here with nothing changed and the window still open with
            // its choices.
            if (Mensagem(pergunta, Icone::Pergunta, platform::Botoes::SimNao, Titulo) != Resposta::Sim)
                return;
            Frame[Quadros::Progresso]->setVisible(true);
            Label3->setText(QStringLiteral("Aguarde alterando"));
            // Draws the panel at once, since the change below keeps the event loop from painting
            // it.
            Frame[Quadros::Progresso]->repaint();
            // Lives until the end of this block, so it is also released when the change throws.
            Ampulheta ampulheta;
            alterados = dados_->ReajustaPrecos(filtros, campo, percentual, *valor);
            Frame[Quadros::Progresso]->setVisible(false);
        }
    } catch (const ReajusteRecusado& e) {
        // The exception skipped the line that hides the panel, so each handler does it before
        // showing its message.
        Frame[Quadros::Progresso]->setVisible(false);
        Mensagem(e.Texto(), Icone::Exclamacao, platform::Botoes::Ok, Titulo);
        return;
    } catch (const ErroBanco& e) {
        Frame[Quadros::Progresso]->setVisible(false);
        Mensagem(QStringLiteral("Erro nº %1\n%2").arg(e.Numero()).arg(e.Texto()), Icone::Critico, platform::Botoes::Ok,
                 Titulo);
        return;
    }
    Mensagem(QStringLiteral("Registros alterados %1").arg(alterados), Icone::Informacao, platform::Botoes::Ok, Titulo);
    conexao_.Disconecta();
    // dados_ was built on this connection's database, so it is given up along with it before the
    // window closes.
    dados_.reset();
    Descarrega<AlteraPreco>();
}

} // namespace products
