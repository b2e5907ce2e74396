/*
 * Runs one window for receivables and payables: it searches accounts into a grid, shows the chosen
 * instalment, settles it, moves its due date, deletes it, prints a receipt and enters new
 * accounts. ModoReceber (1 receivable, 0 payable) steers the search, the detail text and the kind
 * of account entered. A search fills modelo_, a row choice fills escolhida_, and the commands on
 * an existing account work on that value, not on the grid. Each write may find that another
 * workstation was faster; the handlers then tell the clerk and usually read the list again, which
 * drops the choice.
 */
#include "accounts/ContaReceber.h"
#include "janelas/MatrizBotoes.h"
#include "platform/saida/ListaImpressa.h"
#include "nucleo/Ini.h"

#include "janelas/AlteraConferindo.h"
#include "nucleo/Confere.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/saida/ErroSaida.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/JanelaMdi.h"
#include "nucleo/Sessao.h"
#include "nucleo/Dialeto.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QFontMetrics>
#include <QTableView>
#include <QVBoxLayout>
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace {

QDateEdit* NovaData(QWidget* pai, const QString& nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(nome);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QString::fromLatin1(FormatoDataMostrada));
    return d;
}

QLineEdit* NovaCaixa(QWidget* pai, const QString& nome)
{
    auto* c = new QLineEdit(pai);
    c->setObjectName(nome);
    return c;
}

// A box of the settle panel or the new-account frame that takes digits,
// the comma and Backspace only (a paste is checked at save).
void SoNumeros(QLineEdit* caixa)
{
    // The pattern limits the characters, not their form: "1,,2." and an empty box both pass, so
    // code that reads the box must still parse it. The box owns the validator.
    caixa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), caixa));
}

} // namespace

ContaReceber::ContaReceber(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(QStringLiteral("ContaReceber"));
    setWindowTitle(QStringLiteral("Contas a receber"));
    // Closing the window deletes it, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    MontaJanela();
    // The result is not tested here: BuscaContas and the name lookups try to connect again when no
    // connection is open.
    conexao_.Conecta(sessao_);
    LimpaCampos();
    AplicaCores(sessao_, this);
    ModoReceber = 1;
}

ContaReceber::~ContaReceber()
{
    conexao_.Disconecta();
}

// The order matters. The frames take over buttons made by MontaBotoes, MontaCadastroConta puts its
// boxes into a frame made by MontaPagamento, and MontaDisposicao places widgets from all the
// earlier steps.
void ContaReceber::MontaJanela()
{
    MontaBotoes();
    MontaBusca();
    MontaPagamento();
    MontaCadastroConta();
    MontaDisposicao();
}

void ContaReceber::MontaBotoes()
{
    // The captions go by position, so their order must match the Botoes constants used as indexes.
    // The empty one belongs to the search button, which gets an icon instead.
    Botao = CriaMatrizBotoes(this,
                             {QStringLiteral("Efe&tuar pagamento"), QStringLiteral("Im&primir"), QStringLiteral("Sai&r"),
                              QString(), QStringLiteral("E&xcluir"), QStringLiteral("A&lterar data"),
                              QStringLiteral("C&onfirma"), QStringLiteral("&Cancelar"), QStringLiteral("Contas &Pagar"),
                              QStringLiteral("&Incluir"), QStringLiteral("&Salvar"), QStringLiteral("&Fechar")});
    // Pairs a button index with the method it runs; a new button needs a caption above and a pair
    // here.
    const std::pair<int, void (ContaReceber::*)()> comandos[] = {
        {Botoes::EfetuarPagamento, &ContaReceber::EfetuarPagamento},
        {Botoes::Imprimir, &ContaReceber::Imprimir},
        {Botoes::Sair, &ContaReceber::Sair},
        {Botoes::Busca, &ContaReceber::Busca},
        {Botoes::Excluir, &ContaReceber::Excluir},
        {Botoes::AlterarData, &ContaReceber::AlterarData},
        {Botoes::Confirma, &ContaReceber::Confirma},
        {Botoes::Cancelar, &ContaReceber::Cancelar},
        {Botoes::Modo, &ContaReceber::Modo},
        {Botoes::Incluir, &ContaReceber::Incluir},
        {Botoes::Salvar, &ContaReceber::Salvar},
        {Botoes::Fechar, &ContaReceber::Fechar},
    };
    LigaBotoes(this, Botao, comandos);
    Botao[Botoes::Busca]->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Botao[Botoes::Busca]->setToolTip(QStringLiteral("Clique para fazer a busca."));
}

void ContaReceber::MontaBusca()
{
    modelo_ = new ModeloContas(this);
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setModel(modelo_);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->verticalHeader()->hide();
    // Both signals are needed: currentRowChanged follows the arrow keys, while clicked also
    // reports a click on the row that is already current. A click on another row runs EscolheLinha
    // twice with the same row, which does no harm because it only fills the panel again.
    connect(Grade, &QTableView::clicked, this, [this](const QModelIndex& i) { EscolheLinha(i.row()); });
    connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { EscolheLinha(i.row()); });

    Ltd = new QListWidget(this);
    Ltd->setObjectName(QStringLiteral("Ltd"));

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->addItems(ListasConta::TiposBusca());
    Combo1->setToolTip(QStringLiteral("Selecione o tipo de busca"));
    Combo1->setCurrentText(QStringLiteral("Busca por nome"));
    // The signal activated comes from the user's choice only, so setting the text in code starts
    // no search.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { BuscaContas(); });
    Text1 = NovaCaixa(this, QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral("Digite o nome do cliente"));
    TrataTeclado(Text1, false);
    Dt = NovaData(this, QStringLiteral("Dt"));
    Dt->setToolTip(QStringLiteral("Selecione a data."));
}

void ContaReceber::MontaPagamento()
{
    // The settle panel; the date change inside its foot.
    for (int i = 0; i < 3; ++i) {
        Frame[i] = new QGroupBox(this);
        Frame[i]->setObjectName(QStringLiteral("Frame(%1)").arg(i));
        // Hidden by an explicit call, because EfetuaPagamento later asks the date frame for
        // isHidden() to decide what "Confirma" does.
        Frame[i]->hide();
    }
    Frame[Quadros::CadastroConta]->setTitle(QStringLiteral("Cadastro contas a pagar"));
    const char* rotulos2[] = {"Cód/Vend:", "Cli/Tit:", "Parcela:", "Valor:", "Vencimento:", "Valor pago:",
                              "Observação:", "Data atual:"};
    for (int i = 0; i < 8; ++i) {
        // Text2 has no line edit at 6: the observation needs several lines and lives in Obs, which
        // carries that object name. Loops over Text2 must skip 6, as LimpaCampos and
        // EsqueceEscolha do.
        if (i == 6)
            continue;
        QWidget* pai = i == CaixasPagamento::DataAtual ? Frame[Quadros::TrocaData] : Frame[Quadros::Pagamento];
        Text2[i] = NovaCaixa(pai, QStringLiteral("Text2(%1)").arg(i));
    }
    // These boxes only show the chosen instalment. The amount paid stays open for typing, and a
    // new due date is picked in DtA.
    for (int i : {0, 1, 2, 3, 4, 7})
        Text2[i]->setReadOnly(true);
    SoNumeros(Text2[CaixasPagamento::ValorPago]);
    TrataTeclado(Text2[CaixasPagamento::ValorPago], false);
    Obs = new QPlainTextEdit(Frame[Quadros::Pagamento]);
    Obs->setObjectName(QStringLiteral("Text2(6)"));
    Combo2 = new QComboBox(Frame[Quadros::Pagamento]);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->addItems({QStringLiteral("DINHEIRO"), QStringLiteral("CHEQUE"), QStringLiteral("CARTÃO DE DÉBITO"),
                      QStringLiteral("CARTÃO DE CRÉDITO"), QStringLiteral("DEPÓSITO BANCÁRIO"),
                      QStringLiteral("TRANSFRÊNCIA BANCÁRIA"), QStringLiteral("OUTROS")});
    Combo2->setCurrentText(QString());
    DtR = NovaData(Frame[Quadros::Pagamento], QStringLiteral("DtR"));
    DtA = NovaData(Frame[Quadros::TrocaData], QStringLiteral("DtA"));
    {
        auto* g = new QGridLayout(Frame[Quadros::Pagamento]);
        int linha = 0;
        // Adds one row, label left and widget right, and moves linha on, so the order of the calls
        // below is the order on screen.
        const auto poe = [&](const char* rotulo, QWidget* w) {
            g->addWidget(new QLabel(QString::fromUtf8(rotulo), Frame[Quadros::Pagamento]), linha, 0);
            g->addWidget(w, linha++, 1);
        };
        for (int i = 0; i < 5; ++i)
            poe(rotulos2[i], Text2[i]);
        poe("Forma de pagamento:", Combo2);
        poe(rotulos2[5], Text2[CaixasPagamento::ValorPago]);
        poe("Pago dia:", DtR);
        poe(rotulos2[6], Obs);
        auto* f1 = new QGridLayout(Frame[Quadros::TrocaData]);
        f1->addWidget(new QLabel(QStringLiteral("Data atual:"), Frame[Quadros::TrocaData]), 0, 0);
        f1->addWidget(Text2[CaixasPagamento::DataAtual], 0, 1);
        f1->addWidget(new QLabel(QStringLiteral("Nova data:"), Frame[Quadros::TrocaData]), 1, 0);
        f1->addWidget(DtA, 1, 1);
        // Adding the date frame to this layout makes it a child of the settle panel, so it can be
        // seen only while that panel is shown too. That is why AlterarData shows both.
        g->addWidget(Frame[Quadros::TrocaData], linha++, 0, 1, 2);
        auto* pe = new QHBoxLayout;
        // The buttons were created on the window itself; as children of the frame they appear and
        // vanish with it.
        Botao[Botoes::Confirma]->setParent(Frame[Quadros::Pagamento]);
        Botao[Botoes::Cancelar]->setParent(Frame[Quadros::Pagamento]);
        pe->addWidget(Botao[Botoes::Confirma]);
        pe->addWidget(Botao[Botoes::Cancelar]);
        g->addLayout(pe, linha, 0, 1, 2);
    }
}

void ContaReceber::MontaCadastroConta()
{
    // The new account.
    DtCompra = NovaData(Frame[Quadros::CadastroConta], QStringLiteral("DtCompra"));
    for (int i = 0; i < 7; ++i)
        Txt[i] = NovaCaixa(Frame[Quadros::CadastroConta], QStringLiteral("Txt(%1)").arg(i));
    for (int i = 3; i <= 6; ++i)
        SoNumeros(Txt[i]);
    for (int i = 0; i < 7; ++i)
        TrataTeclado(Txt[i], true, 0, i >= 3);
    // When one of these two boxes is left, a readable amount is rewritten in the money format.
    // Text that LeDinheiro cannot read stays as typed, for the check at save to refuse.
    for (int i : {4, 6})
        connect(Txt[i], &QLineEdit::editingFinished, this, [this, i] {
            const auto v = LeDinheiro(Txt[i]->text());
            if (v)
                Txt[i]->setText(FormataDinheiro(*v));
        });
    connect(Txt[CaixasConta::CodCliFor], &QLineEdit::editingFinished, this, &ContaReceber::MostraNomeDoCodigo);
    CBCliFor = new QComboBox(Frame[Quadros::CadastroConta]);
    CBCliFor->setObjectName(QStringLiteral("CBCliFor"));
    CBCliFor->setEditable(true);
    TrataTeclado(CBCliFor);
    // Names loaded by CarregaFornecedores carry their code as item data, which is copied to the
    // code box. An item without data leaves that box alone. Setting the text in code does not emit
    // editingFinished, so no name lookup follows.
    connect(CBCliFor, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        const QVariant codigo = CBCliFor->itemData(i);
        if (codigo.isValid())
            Txt[CaixasConta::CodCliFor]->setText(QString::number(codigo.toLongLong()));
    });
    CbConta = new QComboBox(Frame[Quadros::CadastroConta]);
    CbConta->setObjectName(QStringLiteral("CbConta"));
    CbConta->setEditable(true);
    CbConta->addItems({QStringLiteral("Boleto"), QStringLiteral("Cartão crédito"), QStringLiteral("Cheque")});
    TrataTeclado(CbConta);
    {
        auto* g = new QGridLayout(Frame[Quadros::CadastroConta]);
        const std::pair<const char*, QWidget*> campos[] = {
            {"Data Compra:", DtCompra},
            {"Cód/Cli/Forn:", Txt[CaixasConta::CodCliFor]},
            {"Razão Social/Nome:", CBCliFor},
            {"Tipo de contas a pagar:", CbConta},
            {"Referente:", Txt[CaixasConta::Referente]},
            {"Nº Documento:", Txt[CaixasConta::Documento]},
            {"Nº Dias:", Txt[CaixasConta::Dias]},
            {"Valor total:", Txt[CaixasConta::ValorTotal]},
            {"Nº Parcelas:", Txt[CaixasConta::Parcelas]},
            {"Valor Entrada:", Txt[CaixasConta::Entrada]}};
        int i = 0;
        for (const auto& [rotulo, w] : campos) {
            auto* l = new QLabel(QString::fromUtf8(rotulo), Frame[Quadros::CadastroConta]);
            l->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
            // Two fields share a grid row: field i goes to row i / 2, with its label in column 0
            // or 2 and its widget one column to the right. Field 5 gives row 2, columns 2 and 3.
            // The ten fields fill rows 0 to 4, so the buttons below take row 5; an eleventh field
            // would meet them there.
            g->addWidget(l, i / 2, (i % 2) * 2);
            g->addWidget(w, i / 2, (i % 2) * 2 + 1);
            ++i;
        }
        Botao[Botoes::Salvar]->setParent(Frame[Quadros::CadastroConta]);
        Botao[Botoes::Fechar]->setParent(Frame[Quadros::CadastroConta]);
        g->addWidget(Botao[Botoes::Salvar], 5, 2);
        g->addWidget(Botao[Botoes::Fechar], 5, 3);
    }
}

void ContaReceber::MontaDisposicao()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Frame[Quadros::CadastroConta]);
    auto* meio = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(Grade, 1);
    auto* busca = new QGridLayout;
    busca->addWidget(Combo1, 0, 0);
    busca->addWidget(Text1, 1, 0);
    busca->addWidget(Dt, 2, 0);
    busca->addWidget(Botao[Botoes::Busca], 0, 1, 3, 1);
    esquerda->addLayout(busca);
    auto* fundo = new QHBoxLayout;
    fundo->addWidget(Botao[Botoes::Modo]);
    fundo->addWidget(Botao[Botoes::Incluir]);
    fundo->addStretch();
    esquerda->addLayout(fundo);
    meio->addLayout(esquerda, 3);
    auto* direita = new QVBoxLayout;
    direita->addWidget(Ltd, 1);
    direita->addWidget(Frame[Quadros::Pagamento]);
    for (int i : {Botoes::AlterarData, Botoes::EfetuarPagamento, Botoes::Excluir, Botoes::Imprimir, Botoes::Sair})
        direita->addWidget(Botao[i]);
    meio->addLayout(direita, 2);
    raiz->addLayout(meio, 1);
    resize(Twips(8655) + 300, TwipsAltura(7440));
    // Must come after the other parts are built: it ends in EsqueceEscolha, which writes to Ltd,
    // Text2, Obs and the frames.
    PreparaGrade();
}

// Runs when the window is built and on each change of mode. It ends with no account chosen, so a
// command cannot work on a choice made in the mode just left.
void ContaReceber::PreparaGrade()
{
    modelo_->Prepara();
    // On screen: the columns with a header; the others carry values for the
    // commands. A date is never cut.
    const QFontMetrics letras(Grade->font());
    // Measured in the grid's own font: the width of a full date plus four average letters of
    // slack. Date columns use it as a minimum, so a larger font widens them.
    const int data = letras.horizontalAdvance(QStringLiteral("00/00/0000")) + 4 * letras.averageCharWidth();
    for (int c = 0; c < ListasConta::TotalColunas; ++c) {
        const int largura = ListasConta::LarguraColuna(c);
        // A width of 10 or less hides the column even if it has a header; a wider column without a
        // header is hidden too.
        const bool mostra = largura > 10 && !modelo_->headerData(c, Qt::Horizontal).toString().isEmpty();
        Grade->setColumnHidden(c, !mostra);
        if (mostra)
            Grade->setColumnWidth(c, ListasConta::ColunaData(c) ? qMax(Twips(largura), data) : Twips(largura));
    }
    EsqueceEscolha();
}

void ContaReceber::LimpaCampos()
{
    Text1->clear();
    // One loop serves both arrays. At 6 the payment side has Obs instead of a line edit, while Txt
    // has an ordinary box there.
    for (int i = 0; i <= 6; ++i) {
        if (i == 6)
            Obs->clear();
        else
            Text2[i]->clear();
        Txt[i]->clear();
    }
    // The number of days starts at 28 and can be typed over. LimpaCadastroConta sets the same
    // value, so the two must be changed together.
    Txt[CaixasConta::Dias]->setText(QStringLiteral("28"));
    CBCliFor->setCurrentText(QString());
    CbConta->setCurrentText(QString());
    const QDate hoje = Sistema().Agora().date();
    DtCompra->setDate(hoje);
    Dt->setDate(hoje);
    DtA->setDate(hoje);
}

// Fills the name list for a payable, with each supplier's code behind the name. Without a
// connection the list stays as it was.
void ContaReceber::CarregaFornecedores()
{
    if (!conexao_.Conectado() && !conexao_.Conecta(sessao_))
        return;
    try {
        // The query runs before the combo box is touched, so an error leaves the old names in
        // place.
        const auto lista = Fornecedores(conexao_.banco());
        // clear() also empties the edit line of the combo box, so the text already typed is saved
        // here and put back after the names are loaded.
        const QString texto = CBCliFor->currentText();
        CBCliFor->clear();
        for (const auto& [codigo, nome] : lista)
            CBCliFor->addItem(nome, codigo);
        CBCliFor->setCurrentText(texto);
    } catch (const ErroBanco& e) {
        MensagemErroCarga(e.Numero(), e.Texto());
    }
}

// Drops the choice together with what shows it and closes the settle panel, so the screen never
// offers an account that escolhida_ no longer holds. Combo2 and DtR keep their last values until
// MostraRecibo sets them for the next choice.
void ContaReceber::EsqueceEscolha()
{
    escolhida_.reset();
    Ltd->clear();
    for (int i : {0, 1, 2, 3, 4, 5, 7})
        Text2[i]->clear();
    Obs->clear();
    Frame[Quadros::Pagamento]->hide();
    Frame[Quadros::TrocaData]->hide();
}

// The only method that fills the grid; the commands also call it after a write or when a row turns
// out to have changed elsewhere. A completed search resets escolhida_, so a caller must finish
// with the choice before calling. An early return leaves the list and the choice untouched.
void ContaReceber::BuscaContas()
{
    if (!conexao_.Conectado() && !conexao_.Conecta(sessao_))
        return;
    const auto busca = ListasConta::MontaBusca(DialetoDaConexao(conexao_.banco()), ModoReceber == 1,
                                               Combo1->currentText(), Text1->text(), Dt->date());
    if (!busca)
        return;
    // An empty holder name is refused here, before the query runs, and the focus goes to the box
    // that needs it.
    if (busca->lista == TipoLista::Cheques && Combo1->currentText() == QLatin1String("Busca cheques por Titular")
        && Text1->text().isEmpty()) {
        Mensagem(QStringLiteral("Digite o nome do titular da conta"));
        Text1->setFocus();
        return;
    }
    Ampulheta ampulheta;
    try {
        modelo_->Preenche(conexao_.banco(), *busca);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, ListasConta::TituloErro(busca->lista));
        return;
    }
    // Reached only when the new rows are in: a query that throws returns above and does not clear
    // the choice.
    EsqueceEscolha();
    const int n = modelo_->ContaTotal();
    setWindowTitle(ListasConta::Legenda(busca->lista, n));
    Grade->setEnabled(n != 0);
    TipoListaConta = int(busca->lista);
}

// An invalid index arrives as row -1. If EscolheConta yields no account for the row, the earlier
// choice and its panel stay as they are.
void ContaReceber::EscolheLinha(int linha)
{
    auto c = EscolheConta(*modelo_, linha);
    if (!c)
        return;
    escolhida_ = std::move(c);
    MostraRecibo();
}

// Fills the detail list and the settle panel from escolhida_, without showing or hiding the panel.
// If the panel is open while another row is chosen, the amount, form, date and note typed for the
// earlier row are replaced.
void ContaReceber::MostraRecibo()
{
    Ltd->clear();
    if (!escolhida_)
        return;
    for (const LinhaDetalhe& l : DetalheConta(*escolhida_, ModoReceber == 1)) {
        auto* item = new QListWidgetItem(l.texto, Ltd);
        item->setData(Qt::UserRole, l.figura);
    }
    const PainelConta p = MostraPagamento(*escolhida_, Sistema().Agora().date());
    Text2[CaixasPagamento::CodVend]->setText(p.codigo);
    Text2[CaixasPagamento::CliTit]->setText(p.clienteTit);
    Combo2->setCurrentText(p.forma);
    Text2[CaixasPagamento::Parcela]->setText(p.parcela);
    Text2[CaixasPagamento::Valor]->setText(p.valor);
    Text2[CaixasPagamento::Vencimento]->setText(p.vencimento);
    // The due date is shown twice: in the panel, and beside the new date in the date frame.
    Text2[CaixasPagamento::DataAtual]->setText(p.vencimento);
    Text2[CaixasPagamento::ValorPago]->setText(p.valorPago);
    DtR->setDate(p.pagoDia);
    PoeTextoCaixa(Obs, p.observacao);
}

// Guards the commands that need an account: after true, escolhida_ holds a value and may be
// dereferenced. After false the clerk has already seen the message, so the caller just returns.
bool ContaReceber::ExigeEscolha(const QString& texto, const QString& titulo, int icone)
{
    if (escolhida_)
        return true;
    Mensagem(texto, Icone(icone), platform::Botoes::Ok, titulo);
    Combo1->setFocus();
    return false;
}

// The caption of the button is itself the state tested. It names the mode a press leads to, so
// "Contas &Pagar" means receivables are on screen. The same text stands in MontaBotoes; changing
// it in one place only would break the switch.
void ContaReceber::TrocaModo()
{
    if (Botao[Botoes::Modo]->text() == QLatin1String("Contas &Pagar")) {
        Botao[Botoes::Modo]->setText(QStringLiteral("Contas Rece&ber"));
        ModoReceber = 0;
        PreparaGrade();
        setWindowTitle(QStringLiteral("Contas a pagar"));
    } else {
        Botao[Botoes::Modo]->setText(QStringLiteral("Contas &Pagar"));
        ModoReceber = 1;
        PreparaGrade();
        setWindowTitle(QStringLiteral("Contas a receber"));
    }
}

// Only opens the panel. The payment is checked and stored by EfetuaPagamento once "Confirma" is
// pressed, and the need for a chosen account is also tested there.
void ContaReceber::EfetuarPagamento()
{
    // A settled instalment is shown as such and never offered for payment.
    if (escolhida_ && escolhida_->Quitada()) {
        Mensagem(TextoJaQuitada, Icone::Exclamacao);
        Frame[Quadros::Pagamento]->hide();
        Frame[Quadros::TrocaData]->hide();
        return;
    }
    Frame[Quadros::Pagamento]->show();
    // With the date frame hidden, "Confirma" settles the instalment instead of changing its due
    // date.
    Frame[Quadros::TrocaData]->hide();
    // What the clerk types next is the amount received.
    Text2[CaixasPagamento::ValorPago]->setFocus();
    // The amount already in the box is selected, so the first key typed replaces it.
    Text2[CaixasPagamento::ValorPago]->selectAll();
}

void ContaReceber::Imprimir()
{
    Imprime();
}

void ContaReceber::Sair()
{
    FechaJanela(this);
}

void ContaReceber::Busca()
{
    BuscaContas();
}

// Makes the checks and asks the question; ExcluiConta does the deletion. Another workstation can
// still act while the question is open, so ExcluiConta handles those cases again.
void ContaReceber::Excluir()
{
    if (!TemDireito(sessao_, Direito::ContaAl))
        return;
    if (!ExigeEscolha(QStringLiteral("Escolha um registro"), QStringLiteral("Proibido"), int(Icone::Informacao)))
        return;
    // Settled or deleted at another workstation since the list was read:
    // refused at once, before the question.
    std::optional<bool> quitada;
    try {
        quitada = QuitadaAgora(conexao_.banco(), *escolhida_);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, Mensagens::ErroAoGravar);
        return;
    }
    // QuitadaAgora has three answers: no value when the row is gone, true when it is settled,
    // false when it is still owed.
    if (!quitada) {
        // The message needs escolhida_->lista, so it must come before BuscaContas, which resets
        // escolhida_.
        Mensagem(TextoExcluidaEmOutro(escolhida_->lista), Icone::Exclamacao);
        BuscaContas();
        return;
    }
    if (escolhida_->Quitada() || *quitada) {
        Mensagem(TextoQuitadaNaoExclui, Icone::Exclamacao);
        // If the choice already showed the account as settled, the list is up to date. Only a
        // settlement just discovered in the database calls for a new search.
        if (!escolhida_->Quitada())
            BuscaContas();
        return;
    }
    if (Mensagem(QStringLiteral("Registro será excluído permanentemente,deseja excluir ?"), Icone::Informacao,
                 platform::Botoes::SimNao)
        == Resposta::Sim)
        ExcluiConta();
}

// The visible date frame is what turns "Confirma" into a change of due date.
void ContaReceber::AlterarData()
{
    Frame[Quadros::Pagamento]->show();
    Frame[Quadros::TrocaData]->show();
}

void ContaReceber::Confirma()
{
    EfetuaPagamento();
}

// Hides the panels but keeps the choice and the values typed, so they are still there when the
// panel is opened again.
void ContaReceber::Cancelar()
{
    Frame[Quadros::TrocaData]->hide();
    Frame[Quadros::Pagamento]->hide();
}

void ContaReceber::Modo()
{
    TrocaModo();
}

// For payables the supplier names are read again at each opening. For receivables the name comes
// from the code typed, through MostraNomeDoCodigo.
void ContaReceber::Incluir()
{
    Frame[Quadros::CadastroConta]->show();
    if (ModoReceber == 0)
        CarregaFornecedores();
}

void ContaReceber::Salvar()
{
    IncluiConta();
}

void ContaReceber::Fechar()
{
    Frame[Quadros::CadastroConta]->hide();
    // The next "Incluir" starts a new account: nothing typed for the one
    // closed stays to be typed over.
    LimpaCadastroConta();
}

// Resets only the boxes of the new account; the search text, the chosen account and the payment
// boxes are left alone.
void ContaReceber::LimpaCadastroConta()
{
    for (int i = 0; i < 7; ++i)
        Txt[i]->clear();
    Txt[CaixasConta::Dias]->setText(QStringLiteral("28"));
    CBCliFor->setCurrentText(QString());
    CbConta->setCurrentText(QString());
    DtCompra->setDate(Sistema().Agora().date());
}

// Runs when the code box is left. A code without a customer leaves the name as it stands, and a
// payable is skipped because its name comes from the supplier list.
void ContaReceber::MostraNomeDoCodigo()
{
    // A receivable's customer by the code typed: the name follows it.
    if (ModoReceber != 1 || Txt[CaixasConta::CodCliFor]->text().trimmed().isEmpty())
        return;
    if (!conexao_.Conectado() && !conexao_.Conecta(sessao_))
        return;
    try {
        if (const auto nome = NomeDoCliente(conexao_.banco(), Txt[CaixasConta::CodCliFor]->text()))
            CBCliFor->setCurrentText(*nome);
    } catch (const ErroBanco& e) {
        MensagemErroCarga(e.Numero(), e.Texto());
    }
}

// Stores either a settlement or a new due date for the chosen instalment. The checks come first
// and return before anything is written. The write can still refuse, by an exception, an account
// that changed meanwhile. After success the receipt is offered, the list is read again and the
// panels close.
void ContaReceber::EfetuaPagamento()
{
    if (!TemDireito(sessao_, Direito::ContaAl))
        return;
    if (!ExigeEscolha(QStringLiteral("Selecione um registro"), QString(), int(Icone::Critico)))
        return;
    if (Text2[CaixasPagamento::ValorPago]->text().isEmpty()) {
        Mensagem(QStringLiteral("Coloque o valor recebido"), Icone::Critico);
        Text2[CaixasPagamento::ValorPago]->setFocus();
        return;
    }
    // isHidden() gives the frame's own state, set by the show and hide calls of the commands. It
    // does not depend on whether the panel around it can be seen, as isVisible() would.
    const bool quitando = Frame[Quadros::TrocaData]->isHidden();
    Centavos troco;
    // EfetuarPagamento made this test when the panel opened, but the panel stays open while
    // another row is chosen, so a settled one can be current by now.
    if (quitando && escolhida_->Quitada()) {
        Mensagem(TextoJaQuitada, Icone::Exclamacao);
        return;
    }
    if (quitando) {
        const ValorConferido v =
            ConfereValor(TipoValor::Dinheiro, Text2[CaixasPagamento::ValorPago]->text(), QStringLiteral("Valor pago"));
        if (!v.valido) {
            Mensagem(v.mensagem, Icone::Critico);
            Text2[CaixasPagamento::ValorPago]->setFocus();
            return;
        }
        // Nothing paid, or more than a payable: refused; less than the
        // instalment: the rest stays owed, once the clerk agrees.
        const Quitacao q = ConfereQuitacao(*escolhida_, DinheiroGravado::DoTexto(v.valor).Valor());
        if (q.recusa) {
            Mensagem(*q.recusa, Icone::Critico);
            Text2[CaixasPagamento::ValorPago]->setFocus();
            return;
        }
        // With a resto of 40,00, for example, the clerk must answer yes before the part payment is
        // stored; with zero the question is skipped. Any other answer returns to the amount with
        // nothing written.
        if (q.resto > Centavos()
            && Mensagem(PerguntaResto(q.resto), Icone::Informacao, platform::Botoes::SimNao) != Resposta::Sim) {
            Text2[CaixasPagamento::ValorPago]->setFocus();
            return;
        }
        // Carried out of the block so that the change due is announced only after the payment is
        // stored.
        troco = q.troco;
    }
    const QString titulo = QStringLiteral("Erro ao gravar pagamento,Informe o erro ao suporte.");
    try {
        if (quitando)
            QuitaConta(conexao_.banco(), *escolhida_,
                       {DinheiroGravado::DoTexto(Text2[CaixasPagamento::ValorPago]->text()), Combo2->currentText(),
                        DtR->date(), TextoCaixa(Obs)});
        else
            AlteraVencimento(conexao_.banco(), *escolhida_, DtA->date());
    } catch (const ErroRegistroAlterado&) {
        AvisaAlteradoEmOutro([this] { BuscaContas(); });
        return;
    } catch (const ErroContaMudou& e) {
        // Paid in part or deleted at another workstation: said once, and
        // the list shows it so.
        Mensagem(e.Texto(), Icone::Exclamacao);
        BuscaContas();
        // A search that succeeds has already closed the panels through EsqueceEscolha. These calls
        // also close them when the search returned early, for instance without a connection.
        Frame[Quadros::TrocaData]->hide();
        Frame[Quadros::Pagamento]->hide();
        return;
    } catch (const ErroQuitacao& e) {
        // The list is not read again here: the panel and the typed values stay, so the clerk can
        // correct them and confirm once more.
        Mensagem(e.Texto(), Icone::Critico);
        return;
    } catch (const ErroBanco& e) {
        // These two outcomes arrive as an ordinary ErroBanco and are known by their text alone, so
        // the code that throws them must use the same constants.
        if (e.Texto() == TextoJaQuitada || e.Texto() == Mensagens::RegistroNaoEncontrado) {
            // Settled or deleted meanwhile at another workstation: the list
            // shows it so.
            Mensagem(e.Texto(), Icone::Exclamacao);
            BuscaContas();
            return;
        }
        MensagemErroGravacao(e, titulo);
        return;
    }
    // The row is stored: whether or not its receipt is printed, the list
    // is read again (the instalment shows settled) and the panels close,
    // so no later command works on the values shown before the settlement.
    if (troco > Centavos())
        Mensagem(TextoTroco(troco), Icone::Informacao);
    // The receipt must be printed before BuscaContas below, because Imprime reads escolhida_ and
    // the payment boxes, which the search clears. A change of due date offers no receipt.
    if (quitando
        && Mensagem(QStringLiteral("imprimir recibo ?"), Icone::Informacao, platform::Botoes::SimNao) == Resposta::Sim)
        Imprime();
    BuscaContas();
    Ltd->clear();
    Frame[Quadros::TrocaData]->hide();
    Frame[Quadros::Pagamento]->hide();
    Gravado::Exibe(sessao_);
}

// The account comes from escolhida_, but the date, form, amount and note come from the boxes as
// they stand. The print button gets here without a settlement too, so the receipt does not depend
// on a payment having been stored.
void ContaReceber::Imprime()
{
    if (!ExigeEscolha(QStringLiteral("Selecione um registro"), QString(), int(Icone::Critico)))
        return;
    ImprimeComEscolha(ArquivoIni(), this, [&] {
        ImprimeFicha(sessao_, Ficha::Recibo, 1,
                     PedidoFicha::DoRecibo(ReciboConta(*escolhida_, DtR->date(), Combo2->currentText(),
                                                       Text2[CaixasPagamento::ValorPago]->text(), TextoCaixa(Obs))));
    });
}

// Tests the right and the choice again, so it does not rely on Excluir having done so. The cases
// where nothing is deleted return before the final notice.
void ContaReceber::ExcluiConta()
{
    if (!TemDireito(sessao_, Direito::ContaAl))
        return;
    if (!ExigeEscolha(QStringLiteral("Escolha um registro"), QStringLiteral("Proibido"), int(Icone::Informacao)))
        return;
    try {
        // The namespace prefix is needed: inside the class the plain name finds this method, which
        // takes no arguments. A result of 0 means that no row was deleted.
        if (accounts::ExcluiConta(conexao_.banco(), *escolhida_) == 0) {
            // Deleted meanwhile at another workstation: nothing was deleted
            // here, and the list shows it so.
            Mensagem(Mensagens::RegistroNaoEncontrado, Icone::Exclamacao);
            BuscaContas();
            return;
        }
    } catch (const ErroRegistroAlterado&) {
        // Changed at another workstation since the list showed it: nothing
        // was deleted; the list shows the row as it is now.
        AvisaAlteradoEmOutro([this] { BuscaContas(); });
        return;
    } catch (const ErroQuitacao& e) {
        // Settled meanwhile at another workstation: the list shows it so.
        Mensagem(e.Texto(), Icone::Exclamacao);
        BuscaContas();
        return;
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, Mensagens::ErroAoGravar);
        return;
    }
    BuscaContas();
    // Repeats what a completed search already does, for the case where BuscaContas returned early:
    // the deleted account must not stay chosen.
    EsqueceEscolha();
    Excluido::Exibe(sessao_);
}

// Gathers the form into a NovaConta, lets ConfereNovaConta accept or refuse it, and stores it.
// Only the amounts are parsed here; the code, days and number of instalments are passed on as
// text.
void ContaReceber::IncluiConta()
{
    if (!TemDireito(sessao_, Direito::ContaAl))
        return;
    NovaConta n;
    n.receber = ModoReceber == 1;
    n.compra = DtCompra->date();
    n.codigo = Txt[CaixasConta::CodCliFor]->text();
    n.nome = CBCliFor->currentText();
    n.tipoConta = CbConta->currentText();
    n.referente = Txt[CaixasConta::Referente]->text();
    n.documento = Txt[CaixasConta::Documento]->text();
    n.dias = Txt[CaixasConta::Dias]->text();
    n.parcelas = Txt[CaixasConta::Parcelas]->text();
    n.usuario = sessao_.usuario.nome;
    n.hoje = Sistema().Agora().date();
    // The amounts are read once, here: a box that holds no amount is
    // refused before anything else is checked.
    std::optional<Centavos> entrada;
    // The test stops at the first box refused, so the clerk gets one message and the focus stays
    // on that box.
    if (!LeValorConta(CaixasConta::ValorTotal, QStringLiteral("Valor total"), n.total)
        || !LeValorConta(CaixasConta::Entrada, QStringLiteral("Valor Entrada"), entrada))
        return;
    // An empty down payment counts as zero. An empty total stays without a value, so
    // ConfereNovaConta can tell it from a typed zero.
    n.entrada = entrada.value_or(Centavos());
    if (const auto recusa = ConfereNovaConta(n)) {
        Mensagem(recusa->mensagem, Icone::Critico);
        // A negative index stands for the name, which is a combo box and has no place in Txt.
        if (recusa->caixa < 0)
            CBCliFor->setFocus();
        else
            Txt[recusa->caixa]->setFocus();
        return;
    }
    try {
        GravaNovaConta(conexao_.banco(), n);
    } catch (const ErroBanco& e) {
        // The frame stays open with all that was typed, so the clerk can try to save again.
        MensagemErroGravacao(e, Mensagens::ErroAoGravar);
        return;
    }
    Frame[Quadros::CadastroConta]->hide();
    Gravado::Exibe(sessao_);
}

// Tells a blank box from a bad one: blank returns true with valor empty, a valid amount returns
// true with valor set, and anything else shows the message, sets the focus and returns false. The
// caller decides whether blank is allowed.
bool ContaReceber::LeValorConta(int caixa, const QString& campo, std::optional<Centavos>& valor)
{
    valor.reset();
    const QString texto = Txt[caixa]->text();
    if (texto.trimmed().isEmpty())
        return true;
    const ValorConferido lido = ConfereValor(TipoValor::Dinheiro, texto, campo);
    if (!lido.valido) {
        Mensagem(lido.mensagem, Icone::Critico);
        Txt[caixa]->setFocus();
        return false;
    }
    // The checked text is parsed, not the raw one; if LeDinheiro yields nothing, the amount
    // becomes zero, so valor is set whenever the box was not blank.
    valor = LeDinheiro(lido.valor).value_or(Centavos());
    return true;
}

} // namespace accounts
