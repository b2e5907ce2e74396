/*
 * Builds and runs a window that, depending on the chosen radio button, either adds a part to a
 * service order or lists parts in a grid. Keys typed in the boxes pass through eventFilter, which
 * hands Enter to TxtBusca_Enter; the buttons go to Envia, Excluir and Sair. Database work runs
 * through dados_, which CarregaListaProdutos creates once the connection succeeds and which is
 * null otherwise. Lista stores its rows, their kind and the number asked for together,
 * PreencheGrade draws them, Grade_Click picks one, and RemovePeca acts on that stored state rather
 * than on what the boxes show by then.
 */
#include "products/SaidaProduto.h"
#include "shell/JanelaMdi.h"

#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Avisos.h"
#include "shell/CaixaConferida.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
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
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include "janelas/MatrizBotoes.h"
#include "products/EspacoNomes.h"

namespace products {

namespace {

// Caption shared by the messages of the send, the order lookup and the listings; the removal uses
// a caption of its own.
const QString TituloSaida = QStringLiteral("Saída produto");
const QString MensagemErroEnvio = QStringLiteral("Houve um erro nada foi executado,tente outra vez.");

} // namespace

// Creates the widgets in the order of the enums in the header, because the rest of the class
// reaches them by position. The frames come first, as parents of other widgets, and the labels
// precede the input checks that read their texts.
SaidaProduto::SaidaProduto(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(QStringLiteral("SaidaProduto"));
    setWindowTitle(QStringLiteral("Saída de prduto."));
    resize(Twips(8955), TwipsAltura(2505));

    for (int i = 0; i < 3; ++i) {
        auto* f = new QGroupBox(this);
        f->setObjectName(QStringLiteral("Frame(%1)").arg(i));
        Frame << f;
    }
    const QStringList modos{QStringLiteral("Oficina"), QStringLiteral("Ver O.S"), QStringLiteral("Venda")};
    auto* opcoes = new QHBoxLayout(Frame[Quadros::QuadroTipo]);
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(modos[i], Frame[Quadros::QuadroTipo]);
        o->setObjectName(QStringLiteral("OptTipo(%1)").arg(i));
        // The index is captured by value, so each button keeps its own number after the loop ends.
        // It must equal the Modo value, since OptTipo_Click compares it with Oficina.
        connect(o, &QRadioButton::clicked, this, [this, i] { OptTipo_Click(i); });
        opcoes->addWidget(o);
        OptTipo << o;
    }
    const QStringList rotulos{QStringLiteral("Código peça:"), QStringLiteral("Descrição do produto:"),
                              QStringLiteral("Qauntidde:"), QStringLiteral("Ordem serviço:")};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(rotulos[i], this);
        l->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
        Etiqueta << l;
    }
    for (int i = 0; i < 3; ++i) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("TxtBusca(%1)").arg(i));
        // Sends the box's events to eventFilter below, which handles Enter, the accepted
        // characters and the lookup on leaving the order box.
        t->installEventFilter(this);
        TxtBusca << t;
    }
    CProduto = new QComboBox(this);
    CProduto->setObjectName(QStringLiteral("CProduto"));
    CProduto->setMinimumWidth(Twips(3500));
    TrataTeclado(CProduto, {.maiusculas = false}); // Enter moves on
    // activated fires for a choice by the user only, so the setCurrentIndex calls in this class do
    // not run CProduto_Click and rewrite the code box.
    connect(CProduto, &QComboBox::activated, this, [this](int i) { CProduto_Click(i); });
    for (int i = 0; i < 3; ++i) {
        auto* d = new QLineEdit(Frame[Quadros::QuadroOrdem]);
        d->setObjectName(QStringLiteral("Dcliente(%1)").arg(i));
        d->setReadOnly(true);
        // These fields only display the order found, so they take no focus and Enter does not stop
        // on them.
        d->setFocusPolicy(Qt::NoFocus);
        Dcliente << d;
    }
    // The quantity, typed or pasted, is a quantity above zero; the numbers
    // keep to the length of a key.
    InstalaConferencia(TxtBusca[Buscas::Quantidade], {TipoValor::Quantidade}, QStringLiteral("Quantidade"));
    // The labels have one entry more than the boxes, the one for the product list at position 1.
    // So box 0 is named by label 0, but box 2, the order number, by label 3.
    for (int i : {0, 2})
        InstalaConferencia(TxtBusca[i], {TipoValor::Texto, 20}, Etiqueta[i == 0 ? 0 : 3]->text());
    // The list order must follow Botoes, by which the buttons are addressed. The first caption is
    // not fixed: OptTipo_Click changes it with the mode.
    Botao = CriaBotoes(this, {{QStringLiteral("&Envia"), [this] { Envia(); }},
                              {QStringLiteral("E&xcluir"), [this] { Excluir(); }},
                              {QStringLiteral("Sa&ir"), [this] { Sair(); }}});
    Botao[Botoes::Envia]->setToolTip(QStringLiteral("Envia para formulário do técnico."));
    // Stays off until Grade_Click selects a row that can be removed.
    Botao[Botoes::Excluir]->setEnabled(false);

    Grade = new QTableWidget(0, 4, this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setHorizontalHeaderLabels(
        {QStringLiteral("Local"), QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtd")});
    Grade->setColumnWidth(0, Twips(1300));
    Grade->setColumnWidth(1, Twips(1300));
    Grade->setColumnWidth(2, Twips(5200));
    Grade->setColumnWidth(3, Twips(800));
    PreparaGradeLeitura(Grade);
    Grade->setVisible(false);
    connect(Grade, &QTableWidget::cellClicked, this, [this](int linha, int) { Grade_Click(linha); });

    // Layout: the mode, the product row, the order frame, the buttons.
    auto* ordem = new QGridLayout(Frame[Quadros::QuadroOrdem]);
    ordem->addWidget(Etiqueta[Etiquetas::EtiquetaOrdem], 0, 0);
    ordem->addWidget(TxtBusca[Buscas::OrdemServico], 1, 0);
    ordem->addWidget(Dcliente[DadosOrdem::NomeCliente], 1, 1);
    ordem->addWidget(Dcliente[DadosOrdem::TipoMarca], 1, 2);
    ordem->addWidget(Dcliente[DadosOrdem::CodOsAut], 1, 3);
    auto* produto = new QGridLayout(Frame[Quadros::QuadroProduto]);
    produto->addWidget(Etiqueta[Etiquetas::EtiquetaCodigo], 0, 0);
    produto->addWidget(Etiqueta[Etiquetas::EtiquetaDescricao], 0, 1);
    produto->addWidget(Etiqueta[Etiquetas::EtiquetaQuantidade], 0, 2);
    produto->addWidget(TxtBusca[Buscas::CodigoPeca], 1, 0);
    produto->addWidget(CProduto, 1, 1);
    produto->addWidget(TxtBusca[Buscas::Quantidade], 1, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Botao[Botoes::Envia]);
    botoes->addWidget(Botao[Botoes::Excluir]);
    botoes->addStretch(1);
    botoes->addWidget(Botao[Botoes::Sair]);
    auto* geral = new QVBoxLayout(this);
    geral->addWidget(Frame[Quadros::QuadroTipo]);
    geral->addWidget(Frame[Quadros::QuadroProduto]);
    geral->addWidget(Frame[Quadros::QuadroOrdem]);
    geral->addLayout(botoes);
    geral->addWidget(Grade, 1);

    // Enter uses focusNextChild, so this chain is also the path of Enter: code, quantity, order
    // number, then the send button. The product list comes after "Sa&ir", out of the way of plain
    // typing.
    setTabOrder(TxtBusca[Buscas::CodigoPeca], TxtBusca[Buscas::Quantidade]);
    setTabOrder(TxtBusca[Buscas::Quantidade], TxtBusca[Buscas::OrdemServico]);
    setTabOrder(TxtBusca[Buscas::OrdemServico], Botao[Botoes::Envia]);
    setTabOrder(Botao[Botoes::Envia], Botao[Botoes::Sair]);
    setTabOrder(Botao[Botoes::Sair], CProduto);
    setTabOrder(CProduto, Botao[Botoes::Excluir]);

    // setChecked does not emit clicked, so OptTipo_Click does not run here. The captions, the
    // enabled boxes and the hidden grid set above already match this mode.
    OptTipo[Oficina]->setChecked(true);
    CarregaListaProdutos();
    AplicaCores(sessao_, this);
}

SaidaProduto::~SaidaProduto() = default;

// Places the MDI frame and starts its opening animation; without an MDI frame as parent it does
// nothing.
void SaidaProduto::PrimeiraExibicao()
{
    // Its own place: a quarter of the main window in from the left.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // A main window 1600 pixels wide puts the frame at x = 400.
        if (QMdiArea* area = moldura->mdiArea())
            moldura->move(area->window()->width() / 4, area->window()->y() / 54);
        // The zero delay lets the current event finish before the animation starts. With the frame
        // as context object, the call is dropped if the frame is destroyed first.
        QTimer::singleShot(0, moldura, [moldura] { AbreFormAnimado(moldura, 10, 1); });
    }
}

// Connects, creates the data object and fills the product list once, during construction. If the
// connection fails, dados_ stays null and the methods that query must test it. If only the query
// fails, dados_ remains usable and the list is empty.
void SaidaProduto::CarregaListaProdutos()
{
    if (!conexao_.Conecta(sessao_))
        return;
    dados_ = std::make_unique<SaidaProdutoDados>(conexao_.banco());
    auto* modelo = new QStandardItemModel(CProduto);
    try {
        const auto produtos = dados_->ListaProdutos();
        QList<QStandardItem*> itens;
        itens.reserve(produtos.size());
        for (const auto& [descricao, codigo] : produtos) {
            auto* item = new QStandardItem(descricao);
            // The code travels with the description as user data; CProduto_Click reads it from
            // there and BuscaProdutoCodigo searches by it.
            item->setData(codigo, Qt::UserRole);
            itens << item;
        }
        modelo->insertColumn(0, itens);
    } catch (const ErroBanco&) {
        // An empty list: the code box still finds products.
    }
    CProduto->setModel(modelo);
    // Setting a model can select its first entry; -1 undoes that, so no product appears chosen
    // while the code box is empty.
    CProduto->setCurrentIndex(-1);
}

// Derives the mode from the radio buttons, so there is no second copy to keep in step. With
// neither of the other two checked the answer is Oficina.
SaidaProduto::Modo SaidaProduto::ModoAtual() const
{
    if (OptTipo[VerOs]->isChecked())
        return VerOs;
    if (OptTipo[Venda]->isChecked())
        return Venda;
    return Oficina;
}

// Adapts the fields to a mode. The code box serves all three modes, holding a part code, an order
// number or a sale number, so its label changes while its text is kept.
void SaidaProduto::OptTipo_Click(int Index)
{
    if (Index < 0 || Index > 2)
        return;
    // Needed when the method is called directly rather than by a click; it emits no clicked
    // signal, so it does not come back here.
    OptTipo[Index]->setChecked(true);
    const bool oficina = Index == Oficina;
    // Only a send uses the product list, the quantity and the order box. Disabling them also makes
    // focusNextChild pass over them in the listing modes.
    CProduto->setEnabled(oficina);
    TxtBusca[Buscas::Quantidade]->setEnabled(oficina);
    TxtBusca[Buscas::OrdemServico]->setEnabled(oficina);
    static const QString rotulos[] = {QStringLiteral("Código peça:"), QStringLiteral("Numero OS:"),
                                      QStringLiteral("Código venda:")};
    Etiqueta[Etiquetas::EtiquetaCodigo]->setText(rotulos[Index]);
    Botao[Botoes::Envia]->setText(oficina ? QStringLiteral("&Envia") : QStringLiteral("&Mostra"));
    if (oficina)
        Grade->setVisible(false);
}

// Looks up a code and selects the product in the list, returning whether it was found. A failed
// query and a null dados_ are reported as not found too. limpa empties the code box on failure:
// Enter asks for that, while leaving the product list keeps the text.
bool SaidaProduto::BuscaProdutoCodigo(const QString& codigo, bool limpa)
{
    std::optional<ProdutoSaida> produto;
    if (dados_) {
        try {
            produto = dados_->ProdutoPorCodigo(codigo);
        } catch (const ErroBanco&) {
        }
    }
    if (!produto) {
        Mensagem(QStringLiteral("Não foi encontrado!"));
        if (limpa)
            TxtBusca[Buscas::CodigoPeca]->clear();
        return false;
    }
    // The list was filled at construction, so a product added later is in the database but not
    // here. findData then gives -1, which drops the earlier selection.
    const int i = CProduto->findData(produto->codPeca, Qt::UserRole);
    CProduto->setCurrentIndex(i);
    if (i < 0)
        CProduto->setCurrentText(produto->descricao);
    return true;
}

void SaidaProduto::CProduto_Click(int indice)
{
    if (indice < 0)
        return;
    TxtBusca[Buscas::CodigoPeca]->setText(CProduto->itemData(indice, Qt::UserRole).toString());
}

// Looks up the typed order and shows its customer data. An empty box is no error, so it ends
// without a message.
void SaidaProduto::BuscaOrdemServico()
{
    const QString numero = TxtBusca[Buscas::OrdemServico]->text();
    if (numero.isEmpty())
        return;
    if (!dados_)
        return;
    std::optional<OrdemSaida> ordem;
    try {
        ordem = dados_->OrdemPorNumero(numero);
    } catch (const ErroBanco&) {
    }
    if (!ordem) {
        Mensagem(QStringLiteral("Ordem serviço não encontrada"), Icone::Informacao, platform::Botoes::Ok, TituloSaida);
        buscandoOs_ = true; // the box empties and takes the focus back: no second lookup
        TxtBusca[Buscas::OrdemServico]->clear();
        TxtBusca[Buscas::OrdemServico]->setFocus();
        buscandoOs_ = false;
        return;
    }
    Dcliente[DadosOrdem::NomeCliente]->setText(ordem->nomeCliente);
    Dcliente[DadosOrdem::TipoMarca]->setText(ordem->tipoMarca);
    Dcliente[DadosOrdem::CodOsAut]->setText(ordem->codOsAut);
}

// Runs the action of Enter for one box and moves the focus on. An empty code box keeps the focus,
// as there is nothing to look up.
void SaidaProduto::TxtBusca_Enter(int Index)
{
    switch (Index) {
    case Buscas::CodigoPeca: {
        const QString texto = TxtBusca[Buscas::CodigoPeca]->text();
        if (texto.isEmpty())
            return;
        switch (ModoAtual()) {
        case Oficina:
            Grade->setVisible(false);
            BuscaProdutoCodigo(texto, true);
            break;
        case VerOs:
            // Rows listed by Faturados cannot be removed, since Grade_Click enables "E&xcluir" for
            // PecasAplicadas alone. The button, through Envia, gives that other listing.
            Lista(ListagemSaida::Faturados);
            break;
        case Venda:
            Lista(ListagemSaida::Venda);
            break;
        }
        // Runs whether or not anything was found. In the listing modes the quantity and order
        // boxes are disabled, so the focus lands on the send button.
        focusNextChild();
        break;
    }
    case Buscas::Quantidade:
        focusNextChild();
        break;
    case Buscas::OrdemServico:
        // Moving the focus raises FocusOut on the order box, and eventFilter would then do a
        // lookup of its own. The flag stops it, so an unknown order is reported once. The focus
        // moves before the lookup because a failed lookup has to bring it back.
        buscandoOs_ = true;
        focusNextChild();
        buscandoOs_ = false;
        BuscaOrdemServico();
        break;
    default:
        break;
    }
}

// Reading the state before switching off lets Excluir test and disarm in one step.
bool SaidaProduto::DesligaExcluir()
{
    const bool ligado = Botao[Botoes::Excluir]->isEnabled();
    Botao[Botoes::Excluir]->setEnabled(false);
    return ligado;
}

// Sends in Oficina and lists in the other modes. "E&xcluir" goes off first, since a new listing
// drops the selected row.
void SaidaProduto::Envia()
{
    DesligaExcluir();
    if (ModoAtual() == Oficina)
        EnviaPeca();
    else
        Lista(ModoAtual() == VerOs ? ListagemSaida::PecasAplicadas : ListagemSaida::Venda);
}

void SaidaProduto::Excluir()
{
    // Each removal needs a fresh click on a row, because the button is disarmed before the
    // question is even asked.
    if (DesligaExcluir())
        RemovePeca();
}

void SaidaProduto::Sair()
{
    DesligaExcluir();
    Descarrega<SaidaProduto>();
}

// Checks the right and the fields, has the data class write the part, and turns a refusal into a
// message. Each failure returns before the boxes are cleared, so the user can correct the entry
// and send again.
void SaidaProduto::EnviaPeca()
{
    if (!TemDireito(sessao_, Direito::OsTecAl))
        return;
    Ampulheta ampulheta;
    if (TxtBusca[Buscas::OrdemServico]->text().isEmpty()) {
        Mensagem(QStringLiteral("Digite o numero da ordem de serviço"), Icone::Informacao, platform::Botoes::Ok,
                 QStringLiteral("Saída de produto"));
        return;
    }
    if (!dados_)
        return;
    try {
        // Tells an empty product table from an unknown code, which the data class reports itself.
        if (!dados_->TemProdutos()) {
            Mensagem(QStringLiteral("Produto não foi encontrado"), Icone::Informacao, platform::Botoes::Ok, TituloSaida);
            return;
        }
    } catch (const ErroBanco&) {
        Mensagem(MensagemErroEnvio);
        return;
    }
    // Shows the user the default quantity that is about to be recorded.
    if (TxtBusca[Buscas::Quantidade]->text().isEmpty())
        TxtBusca[Buscas::Quantidade]->setText(QStringLiteral("1"));
    ProdutoSaida enviado;
    try {
        enviado = dados_->EnviaPeca(TxtBusca[Buscas::OrdemServico]->text(), TxtBusca[Buscas::CodigoPeca]->text(), TxtBusca[Buscas::Quantidade]->text());
    } catch (const ErroEnvioPeca& e) {
        if (e.motivo == ErroEnvioPeca::ProdutoNaoEncontrado || e.motivo == ErroEnvioPeca::QuantidadeInvalida)
            Mensagem(e.Texto());
        else if (e.motivo == ErroEnvioPeca::OrdemNaoEncontrada)
            Mensagem(e.Texto(), Icone::Informacao, platform::Botoes::Ok, TituloSaida);
        else if (e.motivo == ErroEnvioPeca::ValorGrande || e.motivo == ErroEnvioPeca::OrdemSaiu)
            Mensagem(e.Texto(), Icone::Exclamacao, platform::Botoes::Ok, TituloSaida);
        else
            Mensagem(MensagemErroEnvio);
        return;
    } catch (const ErroBanco&) {
        Mensagem(MensagemErroEnvio);
        return;
    }
    Gravado* aviso = Gravado::Exibe(sessao_);
    aviso->Label2->setText(enviado.descricao);
    aviso->Label2->setVisible(true);
    // The order box is emptied after a successful send, while the part code and quantity stay as
    // typed.
    TxtBusca[Buscas::OrdemServico]->clear();
    Dcliente[DadosOrdem::NomeCliente]->clear();
    Dcliente[DadosOrdem::TipoMarca]->clear();
}

// Reads the number from the code box, whatever the mode calls it, and loads the rows for it.
void SaidaProduto::Lista(ListagemSaida listagem)
{
    if (!dados_)
        return;
    const QString numero = TxtBusca[Buscas::CodigoPeca]->text();
    // Filled locally first: if the query throws, the grid, itens_, listagem_ and numeroListado_
    // still describe the previous listing together.
    QList<ItemSaida> itens;
    try {
        itens = dados_->Lista(listagem, numero);
    } catch (const ErroBanco& e) {
        Mensagem(QStringLiteral("Erro nº %1\n%2").arg(e.Numero()).arg(e.Texto()), Icone::Critico, platform::Botoes::Ok,
                 TituloSaida);
        return;
    }
    itens_ = itens;
    listagem_ = listagem;
    numeroListado_ = numero;
    PreencheGrade();
}

// Redraws the grid from itens_. Grid row i is itens_[i], and Grade_Click and RemovePeca depend on
// that match.
void SaidaProduto::PreencheGrade()
{
    // The old index would point into the new rows, at an unrelated part.
    LinhaSelecionada = -1;
    Grade->setRowCount(0);
    Grade->setRowCount(int(itens_.size()));
    for (int i = 0; i < itens_.size(); ++i) {
        const ItemSaida& item = itens_[i];
        // In the order of the column headings set in the constructor.
        const QString textos[] = {item.armazenado, item.codPeca, item.descricao, item.quantidade};
        for (int c = 0; c < 4; ++c)
            Grade->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
    // Rows shown: the window opens to the grid; none: the fields alone.
    Grade->setVisible(!itens_.isEmpty());
    resize(width(), itens_.isEmpty() ? TwipsAltura(2505) : TwipsAltura(9900));
}

void SaidaProduto::Grade_Click(int linha)
{
    if (linha < 0 || linha >= itens_.size())
        return;
    LinhaSelecionada = linha;
    Grade->selectRow(linha);
    // Only an applied part of the listed order can be taken off it.
    Botao[Botoes::Excluir]->setEnabled(listagem_ == ListagemSaida::PecasAplicadas);
}

// Deletes the selected part after a confirmation. dados_ needs no test here: a selected row exists
// only after Lista has loaded rows through it.
void SaidaProduto::RemovePeca()
{
    // Enter in the code box can replace the listing while "E&xcluir" is still on from an earlier
    // row. These tests then end the call, as the new listing has no selected row.
    if (listagem_ != ListagemSaida::PecasAplicadas || LinhaSelecionada < 0 || LinhaSelecionada >= itens_.size())
        return;
    if (!TemDireito(sessao_, Direito::OsTecAl))
        return;
    const ItemSaida item = itens_[LinhaSelecionada];
    const QString pergunta = QStringLiteral("Confirma exclusão ") + QStringLiteral("\n\n")
        + (QStringLiteral(" O.S: ") + item.codPeca + QStringLiteral(" - ") + item.descricao).toUpper();
    if (Mensagem(pergunta, Icone::Pergunta, platform::Botoes::SimNao, QStringLiteral("Excluir registro")) != Resposta::Sim)
        return;
    // The stock of a part that had left comes back with the removal (the
    // data class does it), so nothing is left for the user to put back.
    try {
        // Uses the number the rows were listed for, because the user may have typed another one in
        // the box since.
        dados_->RemovePeca(item.chave, numeroListado_);
    } catch (const ErroEnvioPeca& e) {
        Mensagem(e.Texto(), Icone::Exclamacao, platform::Botoes::Ok, QStringLiteral("Excluir registro"));
        return;
    } catch (const ErroBanco& e) {
        Mensagem(QStringLiteral("Erro nº %1\n%2").arg(e.Numero()).arg(e.Texto()), Icone::Critico, platform::Botoes::Ok,
                 QStringLiteral("Excluir registro"));
        return;
    }
    // The listing again, as the order was listed.
    const QString numero = TxtBusca[Buscas::CodigoPeca]->text();
    // Lista reads its number from the code box, so the listed number is put there for the call and
    // the user's own text is restored after it. This also runs when the data class found no row to
    // delete, so the grid shows the table as it now stands.
    TxtBusca[Buscas::CodigoPeca]->setText(numeroListado_);
    Lista(ListagemSaida::PecasAplicadas);
    TxtBusca[Buscas::CodigoPeca]->setText(numero);
}

// Watches the product list and the boxes. Events it does not consume go on to JanelaBase, so the
// base class and the widgets keep their own handling.
bool SaidaProduto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == CProduto) {
        // Leaving the product list: the product is the one whose code the
        // code box shows.
        if (evento->type() == QEvent::FocusOut && CProduto->isEnabled() && !TxtBusca[Buscas::CodigoPeca]->text().isEmpty())
            BuscaProdutoCodigo(TxtBusca[Buscas::CodigoPeca]->text(), false);
        return JanelaBase::eventFilter(objeto, evento);
    }
    // An object that is no line edit casts to null, which is not in TxtBusca, so it gives -1 like
    // a foreign line edit.
    const int indice = int(TxtBusca.indexOf(qobject_cast<QLineEdit*>(objeto)));
    if (indice < 0)
        return JanelaBase::eventFilter(objeto, evento);
    // Leaving the order box by mouse or Tab looks the order up as Enter does. The flag is held
    // meanwhile, so focus changes caused by the lookup, such as its message opening, start no
    // second one.
    if (evento->type() == QEvent::FocusOut && indice == 2 && !buscandoOs_ && !TxtBusca[Buscas::OrdemServico]->text().isEmpty()) {
        buscandoOs_ = true;
        BuscaOrdemServico();
        buscandoOs_ = false;
        return JanelaBase::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress)
        return JanelaBase::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (EhEnter(tecla)) {
        TxtBusca_Enter(indice);
        // Consumes the key, so Enter is not handled a second time by the box or its parents.
        return true;
    }
    // Digits, the comma and Backspace; every other character is dropped.
    const QString texto = tecla->text();
    // Arrows have no text and Ctrl combinations give control characters, so both pass and
    // shortcuts keep working. Text set by CProduto_Click or pasted does not come through here, so
    // a code with letters can still arrive that way.
    if (!texto.isEmpty() && texto.at(0).isPrint()) {
        const QChar c = texto.at(0);
        // The explicit range accepts 0 to 9 alone; QChar::isDigit would let digits of other
        // scripts in.
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char(','))
            return true;
    }
    return JanelaBase::eventFilter(objeto, evento);
}

} // namespace products
