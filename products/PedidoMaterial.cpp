/*
 * Runs the material-order window. The constructor builds the controls, opens the connection and
 * loads the list and the supplier choices; after that the buttons and the double-click drive
 * everything. dados_ exists only when the connection succeeded, so the methods test it before they
 * use it. MostraLinhas fills linhas_ and the rows of LvProd together and in the same order; the
 * document and the e-mail are made from linhas_, while the print reads the table again. Adding and
 * reviewing write first and then reload the list, and a removal takes the row out of both copies.
 */
#include "products/PedidoMaterial.h"
#include "shell/JanelaMdi.h"

#include "nucleo/Ini.h"
#include "nucleo/PastasInstalacao.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "platform/saida/DocumentoDocx.h"
#include "platform/saida/Email.h"
#include "nucleo/saida/ErroSaida.h"
#include "platform/saida/ListaImpressa.h"
#include "platform/saida/ServicosSaida.h"
#include "products/PesquisaProduto.h"
#include "products/PesquisaProdutoDados.h"
#include "shell/Avisos.h"
#include "shell/CaixaConferida.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include "janelas/MatrizBotoes.h"
#include "products/EspacoNomes.h"

namespace products {

namespace {

// The material order's own error text breaks its line with CR LF.
QString TextoErroPedido(int numero, const QString& texto)
{
    // The error text goes in last, so a "%1" inside it is shown as it stands and not taken for a
    // placeholder.
    return QStringLiteral("Erro nº %1\r\n%2").arg(numero).arg(texto);
}

const QString TituloDocumento = QStringLiteral("Erro gerar documento,Informe o erro ao suporte.");

// The shop's order template: a .docx when it was converted, else the
// legacy document (converted once by the document filler); without either,
// the template installed with the program.
QString ModeloPedido()
{
    const QDir pasta(QDir(PastaPrograma()).filePath(QStringLiteral("Documentos")));
    for (const char* nome : {"pedido.docx", "pedido.doc"})
        if (QFile::exists(pasta.filePath(QString::fromLatin1(nome))))
            return pasta.filePath(QString::fromLatin1(nome));
    return ModeloWordPadrao(QStringLiteral("pedido.docx"));
}

} // namespace

PedidoMaterial::PedidoMaterial(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(QStringLiteral("PedidoMaterial"));
    setWindowTitle(QStringLiteral("Pedido de Material."));
    resize(Twips(11930), TwipsAltura(7900));

    Frame = new QGroupBox(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    auto* linha = new QGridLayout(Frame);
    // Labels and boxes are created in the order of the Rotulos and Caixas enums, which index them
    // from here on. The fourth label has no box in Text1: the supplier is Combo1.
    const QStringList rotulos{QStringLiteral("Cód:"), QStringLiteral("Descrição:"), QStringLiteral("Quant:"),
                              QStringLiteral("Fornecedor:")};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(rotulos[i], Frame);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1 << l;
    }
    for (int i = 0; i < 3; ++i) {
        auto* t = new QLineEdit(Frame);
        t->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        TrataTeclado(t, {.enterAvanca = false}); // capitals
        Text1 << t;
    }
    Text1[Caixas::Codigo]->setMinimumWidth(Twips(1455));
    Text1[Caixas::Descricao]->setMinimumWidth(Twips(3735));
    Text1[Caixas::Quantidade]->setMaximumWidth(Twips(735));
    Combo1 = new QComboBox(Frame);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // A supplier outside the list can be typed and is saved with the line as text, but it does not
    // become an entry of the list and so has no code.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setMinimumWidth(Twips(3615));
    // What each box takes, typed or pasted: the code and the supplier within
    // their columns, a quantity above zero.
    InstalaConferencia(Text1[Caixas::Codigo], {TipoValor::Texto, 15}, QStringLiteral("Cód"));
    InstalaConferencia(Text1[Caixas::Descricao], {TipoValor::Texto, 255}, QStringLiteral("Descrição"));
    InstalaConferencia(Text1[Caixas::Quantidade], {TipoValor::Quantidade}, QStringLiteral("Quant"));
    InstalaConferencia(Combo1->lineEdit(), {TipoValor::Texto, 100}, QStringLiteral("Fornecedor"));

    // The order must match the Botoes enum, since Botao is indexed by it below. The first two have
    // no caption here and get their "..." and ">" afterwards.
    Botao = CriaBotoes(this, {{QString(), [this] { Pesquisa(); }},
                              {QString(), [this] { ListaFornecedor(); }},
                              {QStringLiteral("&Incluir"), [this] { Incluir(); }},
                              {QStringLiteral("&Revisar estoque"), [this] { RevisarEstoque(); }},
                              {QStringLiteral("&Atualiza lista"), [this] { AtualizarLista(); }},
                              {QStringLiteral("Enviar &Word"), [this] { EnviarWord(); }},
                              {QStringLiteral("Enviar e-&mail"), [this] { EnviarEmail(); }},
                              {QStringLiteral("Im&primir"), [this] { Imprimir(); }},
                              {QStringLiteral("Sa&ir"), [this] { Sair(); }}});
    Botao[Botoes::Pesquisa]->setText(QStringLiteral("..."));
    Botao[Botoes::Pesquisa]->setToolTip(QStringLiteral("Pesquisa produto"));
    Botao[Botoes::ListaFornecedor]->setText(QStringLiteral(">"));
    Botao[Botoes::ListaFornecedor]->setToolTip(QStringLiteral("Lista do fornecedor"));
    // These three work on the entry boxes and sit in the grid of Frame; the other six go into the
    // column beside the list.
    Botao[Botoes::Pesquisa]->setParent(Frame);
    Botao[Botoes::ListaFornecedor]->setParent(Frame);
    Botao[Botoes::Incluir]->setParent(Frame);

    linha->addWidget(Label1[Rotulos::RotuloCodigo], 0, 0);
    linha->addWidget(Label1[Rotulos::RotuloDescricao], 0, 1);
    linha->addWidget(Label1[Rotulos::RotuloQuantidade], 0, 3);
    linha->addWidget(Label1[Rotulos::RotuloFornecedor], 0, 4);
    linha->addWidget(Text1[Caixas::Codigo], 1, 0);
    linha->addWidget(Text1[Caixas::Descricao], 1, 1);
    linha->addWidget(Botao[Botoes::Pesquisa], 1, 2);
    linha->addWidget(Text1[Caixas::Quantidade], 1, 3);
    linha->addWidget(Combo1, 1, 4);
    linha->addWidget(Botao[Botoes::ListaFornecedor], 1, 5);
    linha->addWidget(Botao[Botoes::Incluir], 1, 6);

    LvProd = new QTreeWidget(this);
    LvProd->setObjectName(QStringLiteral("LvProd"));
    LvProd->setToolTip(QStringLiteral("Clique duas vezes para excluir o item."));
    LvProd->setRootIsDecorated(false);
    LvProd->setUniformRowHeights(true);
    LvProd->setHeaderLabels({QStringLiteral("CodPedido"), QStringLiteral("Código"), QStringLiteral("Quant"),
                             QStringLiteral("Descrição"), QStringLiteral("Fornecedor"),
                             QStringLiteral("Solicitado por:"), QStringLiteral("Data Pedido")});
    // Column 0 holds CodPedido. It is hidden from the user, but LvProd_DblClick reads it to know
    // which line to delete, so it must stay the first column.
    LvProd->setColumnHidden(0, true);
    // The leading 0 stands for the hidden column and is not used; it keeps the indexes equal to
    // the column numbers.
    const int larguras[] = {0, 1764, 1411, 7937, 2117, 1764, 2540};
    for (int i = 1; i < 7; ++i)
        LvProd->setColumnWidth(i, Twips(larguras[i]));
    // MostraLinhas sets the same two alignments on the rows, so a change here needs the same
    // change there.
    LvProd->headerItem()->setTextAlignment(1, Qt::AlignHCenter);
    LvProd->headerItem()->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    connect(LvProd, &QTreeWidget::itemDoubleClicked, this, [this] { LvProd_DblClick(); });

    auto* botoes = new QVBoxLayout;
    // Positions 3 to 8 run from RevisarEstoque to Sair; a new entry in the Botoes enum shifts this
    // range.
    for (int i = 3; i <= 8; ++i)
        botoes->addWidget(Botao[i]);
    botoes->addStretch(1);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(LvProd, 1);
    corpo->addLayout(botoes);
    auto* geral = new QVBoxLayout(this);
    geral->addWidget(Frame);
    geral->addLayout(corpo, 1);

    Ampulheta ampulheta;
    LimpaCampos();
    AplicaCores(sessao_, this);
    // When the connection fails dados_ stays null: the window still opens, and the two loads below
    // return at once and leave the list and the supplier box empty.
    if (Conecta())
        dados_ = std::make_unique<PedidoMaterialDados>(conexao_.banco());
    AtualizaLista();
    CarregaFornecedores();
}

PedidoMaterial::~PedidoMaterial() = default;

// An open connection is kept; a new one is tried only when there is none.
bool PedidoMaterial::Conecta()
{
    return conexao_.Conectado() || conexao_.Conecta(sessao_);
}

// The supplier's index and text are both reset, because FornecedorEscolhido compares one with the
// other.
void PedidoMaterial::LimpaCampos()
{
    for (QLineEdit* t : std::as_const(Text1))
        t->clear();
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}

// Replaces the stored lines and the rows together. Row i of LvProd is linhas_[i], which
// LvProd_DblClick relies on when it removes from both by one index; sorting the tree alone would
// break that pairing.
void PedidoMaterial::MostraLinhas(const QList<LinhaPedido>& linhas)
{
    linhas_ = linhas;
    LvProd->clear();
    QList<QTreeWidgetItem*> itens;
    itens.reserve(linhas.size());
    for (const LinhaPedido& l : linhas) {
        auto* item = new QTreeWidgetItem({QString::number(l.codPedido), l.codVenda, l.quantidade, l.descricao,
                                          l.fornecedor, l.solicitado,
                                          l.dataPedido.isEmpty() ? QString() : MostraData(l.dataPedido)});
        item->setTextAlignment(1, Qt::AlignHCenter);
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        itens << item;
    }
    // The rows are built without a parent and handed over in one call; from here on the tree owns
    // them.
    LvProd->addTopLevelItems(itens);
}

void PedidoMaterial::AtualizaLista()
{
    if (!dados_)
        return;
    try {
        // Lista runs before MostraLinhas touches anything, so a failed query leaves the earlier
        // lines on show and in linhas_.
        MostraLinhas(dados_->Lista());
    } catch (const ErroBanco& e) {
        Mensagem(TextoErroPedido(e.Numero(), e.Texto()), Icone::Critico, platform::Botoes::Ok, QStringLiteral("Atualiza lista"));
    }
}

// Filters by the text in the box and not by the supplier's code, so a typed name works as well as
// a chosen one. The filter is not remembered: adding a line, reviewing the stock or updating the
// list brings back all the lines.
void PedidoMaterial::ListaPorFornecedor()
{
    const QString fornecedor = Combo1->currentText();
    if (fornecedor.isEmpty()) {
        Mensagem(QStringLiteral("Selecione um fornecedor para mostrar a lista de peças referente a ele."));
        Combo1->setFocus();
        return;
    }
    if (!dados_)
        return;
    try {
        MostraLinhas(dados_->ListaPorFornecedor(fornecedor));
    } catch (const ErroBanco& e) {
        Mensagem(TextoErroPedido(e.Numero(), e.Texto()), Icone::Critico, platform::Botoes::Ok, QStringLiteral("Atualiza lista"));
    }
}

void PedidoMaterial::CarregaFornecedores()
{
    if (!dados_)
        return;
    try {
        for (const FornecedorPedido& f : dados_->Fornecedores())
            Combo1->addItem(f.nome, f.codigo);
    } catch (const ErroBanco& e) {
        Mensagem(TextoErroPedido(e.Numero(), e.Texto()), Icone::Critico, platform::Botoes::Ok,
                 QStringLiteral("Carregar Fornecedores"));
    }
    // QComboBox makes the first item added to an empty box the current one, so the box is set back
    // to no choice after loading. This also runs after a failed query.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}

// The code of the chosen supplier, or 0 when there is none. The text is compared too, because the
// index can still point to the entry picked before the user typed over it: with "ABC" picked and
// "ABCD" now in the box, the result is 0 and not the code of "ABC".
qint64 PedidoMaterial::FornecedorEscolhido() const
{
    const int i = Combo1->currentIndex();
    if (i < 0 || Combo1->itemText(i) != Combo1->currentText())
        return 0;
    return Combo1->itemData(i).toLongLong();
}

// Quantity and supplier are left as they are, so what was already typed there survives the choice
// of a product.
void PedidoMaterial::RecebeProduto(const QString& codigo, const QString& descricao)
{
    Text1[Caixas::Codigo]->setText(codigo);
    Text1[Caixas::Descricao]->setText(descricao);
}

void PedidoMaterial::Pesquisa()
{
    // The search starts from the description typed so far, and the destination names this window
    // as the one to receive the product.
    PesquisaProduto::Abre(sessao_, {DestinoProduto::PedidoMaterial, PesquisaProdutoDados::Descricao, Text1[Caixas::Descricao]->text(),
                           std::nullopt});
}

void PedidoMaterial::ListaFornecedor()
{
    ListaPorFornecedor();
}

void PedidoMaterial::Incluir()
{
    IncluiPedido();
}

void PedidoMaterial::RevisarEstoque()
{
    RevisaEstoque();
}

void PedidoMaterial::AtualizarLista()
{
    AtualizaLista();
}

void PedidoMaterial::EnviarWord()
{
    EnviaWord();
}

void PedidoMaterial::EnviarEmail()
{
    EnviaEmail();
}

void PedidoMaterial::Imprimir()
{
    Imprime();
}

void PedidoMaterial::Sair()
{
    Descarrega<PedidoMaterial>();
}

// Checks in steps, and a failed one ends the method before anything is written: the right, the two
// mandatory boxes, the content of all four boxes, the connection. Code and supplier have no test
// for emptiness here.
void PedidoMaterial::IncluiPedido()
{
    if (!TemDireito(sessao_, Direito::PedidoAl))
        return;
    if (Text1[Caixas::Descricao]->text().isEmpty()) {
        Mensagem(QStringLiteral("Coloque o nome do produto"));
        Text1[Caixas::Descricao]->setFocus();
        return;
    }
    if (Text1[Caixas::Quantidade]->text().isEmpty()) {
        Mensagem(QStringLiteral("Coloque a quantidade"));
        Text1[Caixas::Quantidade]->setFocus();
        return;
    }
    NovaLinhaPedido linha;
    // Pairs each box with the field it fills. The first invalid box stops the whole insert, and
    // what is saved is the value returned by ConfereCaixa, not the raw text of the box.
    for (auto [caixa, valor] : {std::pair{Text1[Caixas::Descricao], &linha.descricao}, std::pair{Text1[Caixas::Quantidade], &linha.quantidade},
                                std::pair{Text1[Caixas::Codigo], &linha.codVenda}, std::pair{Combo1->lineEdit(), &linha.fornecedor}}) {
        const ValorConferido r = ConfereCaixa(caixa);
        if (!r.valido)
            return;
        *valor = r.valor;
    }
    if (!dados_)
        return;
    try {
        dados_->Inclui(linha, sessao_.usuario.nome, Sistema().Agora().date());
    } catch (const ErroBanco& e) {
        Mensagem(TextoErroPedido(e.Numero(), e.Texto()), Icone::Critico, platform::Botoes::Ok, QStringLiteral("Incluir Pedido"));
        // The boxes keep their contents after a failure, so the user can try again without
        // retyping.
        return;
    }
    Gravado::Exibe(sessao_);
    // The new line is read back from the table, which gives its row the CodPedido that a later
    // removal needs.
    AtualizaLista();
    LimpaCampos();
}

void PedidoMaterial::RevisaEstoque()
{
    if (!TemDireito(sessao_, Direito::PedidoAl))
        return;
    if (!dados_)
        return;
    Ampulheta ampulheta;
    try {
        dados_->RevisaEstoque(sessao_.usuario.nome, Sistema().Agora().date());
    } catch (const ErroBanco& e) {
        Mensagem(TextoErroPedido(e.Numero(), e.Texto()), Icone::Critico, platform::Botoes::Ok, QStringLiteral("Revisar estoque"));
        return;
    }
    AtualizaLista();
    // The number is the size of the whole list after the reload.
    setWindowTitle(QStringLiteral("Pedido de material - %1 encontrados").arg(linhas_.size()));
}

void PedidoMaterial::LvProd_DblClick()
{
    if (LvProd->topLevelItemCount() == 0) {
        Mensagem(QStringLiteral("Sem itens para remover!"), Icone::Informacao, platform::Botoes::Ok, QStringLiteral("Remover"));
        return;
    }
    // The click may come with no current row even when the list has lines; then there is nothing
    // to ask about.
    QTreeWidgetItem* item = LvProd->currentItem();
    if (!item)
        return;
    if (!TemDireito(sessao_, Direito::PedidoAl))
        return;
    const QString pergunta = QStringLiteral("Confirma exclusão ") + QStringLiteral("\n\n") + item->text(3).toUpper();
    if (Mensagem(pergunta, Icone::Pergunta, platform::Botoes::SimNao, QStringLiteral("Remover Item")) != Resposta::Sim)
        return;
    if (!dados_)
        return;
    // The table comes first and the screen second: after an error or when no row was deleted, the
    // list and linhas_ stay untouched.
    bool removido = false;
    try {
        removido = dados_->Remove(item->text(0).toLongLong());
    } catch (const ErroBanco& e) {
        Mensagem(TextoErroPedido(e.Numero(), e.Texto()), Icone::Critico, platform::Botoes::Ok, QStringLiteral("Remover Item"));
        return;
    }
    if (!removido) {
        Mensagem(QStringLiteral("Não foi possível excluir este item"));
        return;
    }
    // One index serves both copies and is taken while the item is still in the tree.
    // takeTopLevelItem gives up ownership of the row, so it is deleted here.
    const int indice = LvProd->indexOfTopLevelItem(item);
    linhas_.removeAt(indice);
    delete LvProd->takeTopLevelItem(indice);
    Excluido::Exibe(sessao_);
}

void PedidoMaterial::EnviaWord()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Aguarde* aguarde = Aguarde::Exibe(sessao_, QStringLiteral("Gerando Documento"));
    // Ends the waiting state on both the normal and the error path. It can run twice, when saving
    // or opening fails after the first call; aguarde is null by then, so the wait window is closed
    // only once.
    const auto termina = [&] {
        if (aguarde)
            Descarrega<Aguarde>();
        aguarde = nullptr;
        QApplication::restoreOverrideCursor();
    };
    try {
        DocumentoDocx documento = DocumentoDocx::AbreModelo(ModeloPedido());
        if (aguarde)
            aguarde->Etiqueta->setText(QStringLiteral("Aguarde enviando lista"));
        PreencheDocumentoPedido(documento, linhas_);
        // The wait window and cursor must go before the question below, or the user would answer
        // it under an hourglass.
        termina();
        QString caminho;
        if (Mensagem(QStringLiteral("Deseja salvar o arquivo gerado no Word"), Icone::Nenhum, platform::Botoes::SimNao,
                     QStringLiteral("Pedido de Material"))
            == Resposta::Sim) {
            const QString nome = Sistema().EscolheArquivoSalvar(QStringLiteral("Salvar"), QStringLiteral("Pedido"),
                                                                QStringLiteral("Arquivos (*.doc*)"));
            if (nome.isEmpty())
                return; // cancelled: nothing saved, nothing shown
            caminho = NomeDocumentoPedido(nome, Sistema().Agora().date());
            documento.Salva(caminho);
        } else {
            // Without a chosen name the document still goes to a temporary file, because
            // AbreArquivo needs a path to open.
            caminho = documento.SalvaTemporario(QStringLiteral("Pedido"));
        }
        Sistema().AbreArquivo(caminho);
    } catch (const ErroSaida& e) {
        // The error may come from the template, the filling or the saving, so the waiting state
        // may still be on at this point.
        termina();
        Mensagem(TextoErroPedido(e.Numero(), e.Descricao()), Icone::Critico, platform::Botoes::Ok, TituloDocumento);
    }
}

void PedidoMaterial::EnviaEmail()
{
    // Every failing step is passed over: no message.
    QString endereco;
    // With no connection, no chosen supplier or a failed query the address stays empty, and the
    // e-mail is still opened with the shown lines in its body.
    if (dados_) {
        try {
            endereco = dados_->EmailFornecedor(FornecedorEscolhido());
        } catch (const ErroBanco&) {
        }
    }
    AbreEmail(Email{endereco, QStringLiteral("Pedido Material"), CorpoEmailPedido(linhas_), {}});
}

void PedidoMaterial::Imprime()
{
    ImprimeComEscolha(ArquivoIni(), this, [this] {
        if (!dados_)
            return;
        // The lines are read before the document is created, so a failing query leaves no print
        // job begun.
        const QList<LinhaImpressaPedido> linhas = LinhasImpressao(conexao_.banco());
        auto impressora = Saida().NovoDocumento(QStringLiteral("Pedido de Material"));
        ImprimeListaPedido(*impressora, linhas);
    });
}

} // namespace products

