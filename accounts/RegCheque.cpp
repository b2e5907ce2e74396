/*
 * Keeps the form for a set of cheques, from typing or loading to saving, deleting and closing.
 * Choosing a plan runs Combo1_Click, which computes the rows in Text6 and sets QuantidadeCheques;
 * GravaCheque then gathers the boxes with Conjunto, reads the amounts with LeValores and stores
 * the set. mostrado_ is the cheque on screen, lidos_ the set as last read and Label2 its number:
 * the three must agree, because a save replaces what they describe. ChequeAlterado records typing
 * not yet saved and decides what closeEvent asks.
 */
#include "accounts/RegCheque.h"

#include "janelas/AlteraConferindo.h"
#include "janelas/MatrizBotoes.h"
#include "janelas/Mensagens.h"
#include "nucleo/Confere.h"
#include "nucleo/ConfereDocumentos.h"
#include "platform/Servicos.h"
#include "registers/PesquisaCliente.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/Identificacao.h"
#include "nucleo/Sessao.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace {

const QString Titulo = QStringLiteral("Cadastro de cheques");


} // namespace

RegCheque::RegCheque(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(QStringLiteral("RegCheque"));
    setWindowTitle(Titulo);
    setAttribute(Qt::WA_DeleteOnClose);
    // MontaJanela comes before LimpaCampos, which writes into the boxes it creates. The due date
    // is set separately below because LimpaCampos leaves DtVen alone.
    MontaJanela();
    conexao_.Conecta(sessao_);
    LimpaCampos();
    AplicaCores(sessao_, this);
    DtVen->setDate(Sistema().Agora().date());
    ChequeAberto = 0;
}

// WA_DeleteOnClose destroys the window after an accepted close, which is how closing it gives back
// the connection opened in the constructor.
RegCheque::~RegCheque()
{
    conexao_.Disconecta();
}

void RegCheque::MontaJanela()
{
    Botao = CriaMatrizBotoes(this,
                             {QStringLiteral("&Incluir"), QStringLiteral("&Excluir"), QStringLiteral("&Busca"),
                              QStringLiteral("Sai&r"), QString(), QStringLiteral("&Salvar"),
                              QStringLiteral("&Cancelar"), QStringLiteral("OK")});
    const std::pair<int, void (RegCheque::*)()> acoes[] = {
        {Botoes::Incluir, &RegCheque::Incluir},
        {Botoes::Excluir, &RegCheque::Excluir},
        {Botoes::Sair, &RegCheque::Sair},
        {Botoes::PesquisaCliente, &RegCheque::AbrePesquisaCliente},
        {Botoes::Salvar, &RegCheque::Salvar},
        {Botoes::Cancelar, &RegCheque::Cancelar},
        {Botoes::OkPlano, &RegCheque::OkPlano},
    };
    LigaBotoes(this, Botao, acoes);
    Botao[Botoes::Busca]->setEnabled(false);
    Botao[Botoes::PesquisaCliente]->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Botao[Botoes::PesquisaCliente]->setToolTip(QStringLiteral("Pesquisa nome cliente"));

    Label1_14 = new QLabel(this);
    Label1_14->setObjectName(QStringLiteral("Label1(14)"));
    Label1_14->setToolTip(QStringLiteral("Código de cadastro do cliente."));
    // Hidden from the user: this label is the storage for the set number, which Conjunto reads
    // back and a save or load rewrites. SemConjunto marks a set not stored yet.
    Label2 = new QLabel(QString::fromLatin1(CadastroCheque::SemConjunto), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->hide();

    // The labels follow the box numbers of Caixas, the same order MostraLido uses to fill the
    // first twelve, so a box added or moved has to change in both lists.
    const char* rotulos[] = {"Nome:",     "CPF/CNPJ:", "Tel-Cel:",      "Banco:",       "Agência:",
                             "Nº conta:", "Nº cheque:", "Titular:",     "Endereço/Tel:", "CPF/CNPJ:",
                             "Valor total:", "Valor cheque:", "Data compra:"};
    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Código:"), this), 0, 0);
    grade->addWidget(Label1_14, 0, 1);
    for (int i = 0; i < 13; ++i) {
        QWidget* caixa = i == Caixas::EnderecoTel ? static_cast<QWidget*>(new QPlainTextEdit(this)) : new QLineEdit(this);
        // The object name has a use at run time: refusals carry it, and Controle looks the box up
        // by it to move the focus.
        caixa->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1[i] = caixa;
        TrataTeclado(caixa);
        grade->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), this), i + 1, 0);
        if (i == Caixas::Nome) {
            auto* linha = new QHBoxLayout;
            linha->addWidget(caixa);
            linha->addWidget(Botao[Botoes::PesquisaCliente]);
            grade->addLayout(linha, i + 1, 1);
        } else {
            grade->addWidget(caixa, i + 1, 1);
        }
        // A typed key marks the register edited; what the window writes does not.
        if (auto* l = qobject_cast<QLineEdit*>(caixa))
            connect(l, &QLineEdit::textEdited, this, [this] { ChequeAlterado = 1; });
        else
            connect(static_cast<QPlainTextEdit*>(caixa), &QPlainTextEdit::textChanged, this, [this] {
                // QLineEdit has textEdited for typing alone, but QPlainTextEdit only has
                // textChanged, which setting the text also fires; preenchendo_ tells the two
                // apart.
                if (!preenchendo_)
                    ChequeAlterado = 1;
            });
    }
    for (int i : {Caixas::CpfCnpj, Caixas::CpfCnpjTitular}) {
        auto* l = static_cast<QLineEdit*>(Text1[i]);
        connect(l, &QLineEdit::editingFinished, this, [this, i] { ConfereCpfCnpj(i); });
    }

    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->addItems({QStringLiteral("Conserto"), QStringLiteral("VendaOutros")});
    Combo2->setCurrentText(QStringLiteral("Conserto"));
    DtVen = new QDateEdit(this);
    DtVen->setObjectName(QStringLiteral("DtVen"));
    DtVen->setCalendarPopup(true);
    DtVen->setDisplayFormat(QString::fromLatin1(FormatoDataMostrada));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    for (const PlanoCheque& p : CadastroCheque::Planos())
        Combo1->addItem(p.nome);
    // Adding items to an empty combo selects the first one; -1 undoes that, so no plan counts as
    // chosen until the clerk picks one.
    Combo1->setCurrentIndex(-1);
    // activated comes from the user's choice alone, so filling the combo while a cheque is loaded
    // does not recompute its plan.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo1_Click(); });
    grade->addWidget(new QLabel(QStringLiteral("Tipo venda:"), this), 14, 0);
    grade->addWidget(Combo2, 14, 1);
    grade->addWidget(new QLabel(QStringLiteral("Data vencimento:"), this), 15, 0);
    grade->addWidget(DtVen, 15, 1);
    grade->addWidget(new QLabel(QStringLiteral("Forma pagamento:"), this), 16, 0);
    auto* plano = new QHBoxLayout;
    plano->addWidget(Combo1, 1);
    plano->addWidget(Botao[Botoes::OkPlano]);
    grade->addLayout(plano, 16, 1);

    Frame = new QGroupBox(QStringLiteral("Forma pagamento:"), this);
    Frame->setObjectName(QStringLiteral("Frame"));
    auto* painel = new QGridLayout(Frame);
    // Each plan row takes three boxes whose numbers are four apart: k = 1 gives Text6(1), Text6(5)
    // and Text6(9), labelled 2º, Dia and Nº.
    for (int k = 0; k < 4; ++k) {
        Label3[k] = new QLabel(QStringLiteral("%1º").arg(k + 1), Frame);
        Label3[k + 4] = new QLabel(QStringLiteral("Dia"), Frame);
        Label3[k + 8] = new QLabel(QStringLiteral("Nº"), Frame);
        for (int j : {k, k + 4, k + 8}) {
            Label3[j]->setObjectName(QStringLiteral("Label3(%1)").arg(j));
            auto* caixa = new QLineEdit(Frame);
            caixa->setObjectName(QStringLiteral("Text6(%1)").arg(j));
            Text6[j] = caixa;
            TrataTeclado(caixa);
        }
        painel->addWidget(Label3[k], k, 0);
        painel->addWidget(Text6[k], k, 1);
        painel->addWidget(Label3[k + 4], k, 2);
        painel->addWidget(Text6[k + 4], k, 3);
        painel->addWidget(Label3[k + 8], k, 4);
        painel->addWidget(Text6[k + 8], k, 5);
    }
    auto* botoesPainel = new QHBoxLayout;
    botoesPainel->addWidget(Botao[Botoes::Salvar]);
    botoesPainel->addWidget(Botao[Botoes::Cancelar]);
    painel->addLayout(botoesPainel, 4, 0, 1, 6);
    Frame->hide();

    auto* comandos = new QHBoxLayout;
    for (int i : {Botoes::Incluir, Botoes::Excluir, Botoes::Busca, Botoes::Sair})
        comandos->addWidget(Botao[i]);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(grade);
    tudo->addWidget(Frame);
    tudo->addLayout(comandos);
    tudo->addWidget(Label2);
}

QString RegCheque::T(int i) const
{
    return TextoCaixa(Text1[i]);
}

void RegCheque::Poe(int i, const QString& texto)
{
    PoeTextoPreenchendo(Text1[i], texto, preenchendo_);
}

// findChild searches the whole tree, so it also reaches the Text6 boxes inside Frame; an unknown
// name gives a null pointer, which the caller has to test.
QWidget* RegCheque::Controle(const QString& nome) const
{
    return findChild<QWidget*>(nome);
}

// Empties the boxes and the link to a sale, but not mostrado_, lidos_ or Label2. A caller that
// starts a new set must reset those too, or the next save would still refer to the set read
// before.
void RegCheque::LimpaCampos()
{
    Label1_14->clear();
    for (int i = 0; i < 13; ++i)
        Poe(i, QString());
    for (QWidget* c : Text6)
        PoeTextoCaixa(c, QString());
    codVendaCheque_.clear();
    formaVendaCheque_.clear();
}

void RegCheque::Incluir()
{
    LimpaCampos();
    mostrado_.reset();
    lidos_.reset();
    Label2->setText(QString::fromLatin1(CadastroCheque::SemConjunto));
    Poe(Caixas::DataCompra, DataMostrada(Sistema().Agora().date()));
    Poe(Caixas::ValorTotal, QStringLiteral("0,00"));
    Poe(Caixas::ValorCheque, QStringLiteral("0,00"));
}

void RegCheque::Excluir()
{
    ExcluiCheque();
    ChequeAlterado = 0;
}

void RegCheque::Sair()
{
    close();
}

void RegCheque::AbrePesquisaCliente()
{
    PesquisaCliente::Abre(sessao_, {DestinoCliente::Cheque, -1, std::nullopt});
}

void RegCheque::Salvar()
{
    GravaCheque();
}

void RegCheque::Cancelar()
{
    Frame->hide();
}

// The combo is editable, and a plan name typed into it need not fire activated; this button
// computes the plan for such a text.
void RegCheque::OkPlano()
{
    if (Combo1->currentText().isEmpty()) {
        Mensagem(QStringLiteral("Informe o tipo de pagamento"), Icone::Nenhum, platform::Botoes::Ok, Titulo);
        Combo1->setFocus();
    } else {
        Combo1_Click();
    }
}

// Takes the texts as they stand, unchecked. The amounts are missing from the result: LeValores has
// to add them before a check or a save uses it.
ConjuntoCheque RegCheque::Conjunto() const
{
    ConjuntoCheque c;
    c.codCliente = Label1_14->text();
    c.nomeCliente = T(Caixas::Nome);
    c.cpfCnpjCliente = T(Caixas::CpfCnpj);
    c.telCel = T(Caixas::TelCel);
    c.nomeBanco = T(Caixas::Banco);
    c.numeroAgencia = T(Caixas::Agencia);
    c.numeroConta = T(Caixas::Conta);
    c.numeroCheque = T(Caixas::Cheque);
    c.titularConta = T(Caixas::Titular);
    c.endereco = T(Caixas::EnderecoTel);
    c.cpfCnpjTitular = T(Caixas::CpfCnpjTitular);
    c.tipoVenda = Combo2->currentText();
    c.tipoPagamento = Combo1->currentText();
    // A sale's cheques keep the sale's number; only a loose cheque at the
    // point of sale carries "0000".
    c.codVenda = opcoes_.vendaAvulsa && codVendaCheque_.isEmpty()
        ? QString::fromLatin1(CadastroCheque::VendaAvulsa)
        : codVendaCheque_;
    c.formaDaVenda = formaVendaCheque_;
    c.codCadastro = Label2->text();
    c.lidos = lidos_;
    c.funcionario = sessao_.usuario.nome;
    c.quantidadeCheques = QuantidadeCheques;
    for (int k = 0; k < 4; ++k) {
        c.linhas[k].vencimento = TextoCaixa(Text6[Parcelas::Vencimento1 + k]);
        c.linhas[k].numero = TextoCaixa(Text6[Parcelas::Numero1 + k]);
    }
    return c;
}

// Reads the two main amounts and the first <linhas> plan rows, stopping at the first refusal so
// that one message is shown. With linhas 2, rows 0 and 1 are read and rows 2 and 3 lose their
// amounts, whatever their boxes hold; an empty box is no error here and leaves nullopt for the
// later checks.
bool RegCheque::LeValores(ConjuntoCheque& c, int linhas)
{
    // An empty box holds no amount; a text that is no amount is refused
    // naming the field, with the focus in its box.
    const auto le = [this](QWidget* caixa, const QString& campo, std::optional<Centavos>& valor) {
        valor.reset();
        const QString texto = TextoCaixa(caixa);
        if (texto.trimmed().isEmpty())
            return true;
        const ValorConferido lido = ConfereValor(TipoValor::Dinheiro, texto, campo);
        if (!lido.valido) {
            Recusa({lido.mensagem, caixa->objectName()});
            return false;
        }
        valor = LeDinheiro(lido.valor).value_or(Centavos());
        return true;
    };
    if (!le(Text1[Caixas::ValorTotal], QStringLiteral("Valor total"), c.valorTotal)
        || !le(Text1[Caixas::ValorCheque], QStringLiteral("Valor do cheque"), c.valorCheque))
        return false;
    for (int k = 0; k < 4; ++k) {
        if (k >= linhas) {
            c.linhas[k].valor.reset();
            continue;
        }
        if (!le(Text6[Parcelas::Valor1 + k], QStringLiteral("Valor do cheque %1").arg(k + 1), c.linhas[k].valor))
            return false;
    }
    return true;
}

void RegCheque::Recusa(const RecusaCheque& r)
{
    Mensagem(r.mensagem, Icone::Nenhum, platform::Botoes::Ok, Titulo);
    if (QWidget* c = Controle(r.foco))
        c->setFocus();
}

void RegCheque::Combo1_Click()
{
    ConjuntoCheque c = Conjunto();
    // The plan rows are about to be rewritten, so 0 of them are read: a bad text left in one must
    // not block a new calculation.
    if (!LeValores(c, 0))
        return;
    if (const auto r = CadastroCheque::ConfereEntrada(c)) {
        Recusa(*r);
        return;
    }
    const Centavos valor = *c.valorTotal;
    Poe(Caixas::ValorTotal, FormataDinheiro(valor));
    Frame->show();
    PoeTextoCaixa(Text6[Parcelas::Numero1], T(Caixas::Cheque));
    const auto cheques = CadastroCheque::CalculaPlano(Combo1->currentText(), valor, Sistema().Agora().date());
    if (cheques) {
        const auto linhas = CadastroCheque::LinhasDoPlano(*cheques);
        // All four rows are written, those without an amount as blank, so a shorter plan does not
        // keep the amounts of a longer one.
        for (int k = 0; k < 4; ++k) {
            PoeTextoCaixa(Text6[Parcelas::Valor1 + k], linhas[k].valor ? FormataDinheiro(*linhas[k].valor) : QString());
            PoeTextoCaixa(Text6[Parcelas::Vencimento1 + k], linhas[k].vencimento);
        }
        // This count decides how many rows LeValores reads on a save. The dereference of Plano
        // relies on CalculaPlano having just accepted the same name.
        QuantidadeCheques = CadastroCheque::Plano(Combo1->currentText())->cheques;
    }
    Text1[Caixas::Cheque]->setFocus();
}

// Returns true once the set is stored and false on a refusal or error; closeEvent hands this on,
// so a false keeps the window open.
bool RegCheque::GravaCheque()
{
    ConjuntoCheque c = Conjunto();
    if (!LeValores(c, QuantidadeCheques))
        return false;
    if (const auto r = CadastroCheque::ConfereGravacao(c)) {
        Recusa(*r);
        return false;
    }
    try {
        const QString numero = CadastroCheque::GravaConjunto(conexao_.banco(), c, Sistema().Agora().date());
        // Conjunto reads the number back from Label2, so a second save addresses this set and does
        // not start another.
        Label2->setText(numero);
        // What is stored now is what a further save replaces; the cheque
        // shown stays shown while its row was kept.
        lidos_ = CadastroCheque::DoNumero(conexao_.banco(), numero);
        // Rows are matched by id. When the shown row was not kept, mostrado_ ends up empty and
        // ExcluiCheque has nothing to delete until a cheque is shown again.
        std::optional<ChequeGravado> mantido;
        for (const ChequeGravado& g : *lidos_)
            if (mostrado_ && g.id == mostrado_->id)
                mantido = g;
        mostrado_ = mantido;
    } catch (const ErroRegistroAlterado&) {
        AvisaAlteradoEmOutro([this] { MostraDeNovo(); });
        return false;
    } catch (const ErroValor& e) {
        // The set's rule refused it (a settled cheque left out, cheques that
        // do not hold the sale's debt once): nothing was written.
        Mensagem(e.Texto(), Icone::Nenhum, platform::Botoes::Ok, Titulo);
        return false;
    } catch (const ErroBanco& e) {
        // Only the text tells a set that is gone from other database errors, so this branch
        // depends on that wording staying the same.
        if (e.Texto() == Mensagens::RegistroNaoEncontrado) {
            // The set was deleted at another workstation: nothing written.
            Mensagem(e.Texto(), Icone::Exclamacao, platform::Botoes::Ok, Titulo);
            MostraDeNovo();
            return false;
        }
        MensagemErroGravacao(e, Mensagens::ErroAoGravar);
        return false;
    }
    // Saved: nothing typed is left to ask about.
    ChequeAlterado = 0;
    Gravado::Exibe(sessao_);
    Frame->hide();
    return true;
}

// Fills the customer's boxes and, if the clerk agrees, the holder's. A failed read or an unknown
// customer returns before any box changes.
void RegCheque::MostraClienteCheque(const QString& codigo, const QString& nome)
{
    std::optional<ClienteCheque> cliente;
    try {
        cliente = CadastroCheque::ClienteDoCheque(conexao_.banco(), codigo, nome);
    } catch (const ErroBanco& e) {
        MensagemErroCarga(e.Numero(), e.Texto());
        return;
    }
    if (!cliente)
        return;
    Label1_14->setText(cliente->codigo);
    Poe(Caixas::Nome, cliente->nome);
    Poe(Caixas::CpfCnpj, cliente->cpfCnpj);
    Poe(Caixas::TelCel, cliente->telCel);
    if (Mensagem(QStringLiteral("O nome do cliente é o mesmo do titular da conta ?"), Icone::Informacao,
                 platform::Botoes::SimNao, Titulo)
        != Resposta::Sim)
        return;
    Poe(Caixas::Titular, T(Caixas::Nome));
    Poe(Caixas::EnderecoTel, cliente->endereco);
    Poe(Caixas::CpfCnpjTitular, cliente->cpfCnpj);
}

void RegCheque::MostraCheque(const QString& codCliente, const QString& codCadastro, const QString& nome,
                             const QString& vencimento)
{
    // The set is read whole, once: the cheque shown is its first row of
    // exactly that key, and a save replaces the set as read.
    LimpaCampos();
    // These are reset before the read, so an error or a cheque not found leaves a new set on
    // screen, not the old number beside empty boxes.
    mostrado_.reset();
    lidos_.reset();
    Label2->setText(QString::fromLatin1(CadastroCheque::SemConjunto));
    QList<ChequeGravado> conjunto;
    try {
        conjunto = CadastroCheque::DoNumero(conexao_.banco(), codCadastro);
    } catch (const ErroBanco& e) {
        MensagemErroCarga(e.Numero(), e.Texto());
        return;
    }
    // The due date is compared as text in its stored form. The search grid gives that column no
    // formatter; one added there for display could make this match fail.
    for (const ChequeGravado& g : conjunto)
        if (g.codCliente == codCliente && g.nomeCliente == nome && g.dataVencimento == vencimento) {
            MostraLido(conjunto, g);
            return;
        }
}

// Expects g to be a row of conjunto, since mostrado_ and lidos_ are set from them as a pair. Fills
// the boxes without marking the form edited.
void RegCheque::MostraLido(const QList<ChequeGravado>& conjunto, const ChequeGravado& g)
{
    LimpaCampos();
    Label2->setText(g.codCadastro);
    Label1_14->setText(g.codCliente);
    const QString campos[] = {g.nomeCliente,   g.cpfCnpjCliente, g.telCel,        g.nomeBanco,
                              g.numeroAgencia, g.numeroConta,    g.numeroCheque,  g.titularConta,
                              g.endereco,      g.cpfCnpjTitular, g.valorTotal.Texto(), g.valorParcela.Texto()};
    for (int i = 0; i < 12; ++i)
        Poe(i, campos[i]);
    Combo2->setCurrentText(g.tipoVenda);
    Poe(Caixas::DataCompra, MostraData(g.dataCompra));
    const QDate vence = LeData(g.dataVencimento);
    if (vence.isValid())
        DtVen->setDate(vence);
    MostraNaLista(Combo1, g.tipoPagamento);
    mostrado_ = g;
    lidos_ = conjunto;
    ChequeAberto = 1;
}

// Reads the current set again after a conflict. No number, a set that is gone and a failed read
// all end in Incluir, so the form does not go on showing rows that could not be confirmed.
void RegCheque::MostraDeNovo()
{
    const std::optional<ChequeGravado> antes = mostrado_;
    // After a save that did not keep the shown row there is no mostrado_, and the number in Label2
    // is then what leads back to the set.
    const QString numero = antes ? antes->codCadastro : Label2->text();
    QList<ChequeGravado> conjunto;
    try {
        if (numero != QLatin1String(CadastroCheque::SemConjunto))
            conjunto = CadastroCheque::DoNumero(conexao_.banco(), numero);
    } catch (const ErroBanco& e) {
        MensagemErroCarga(e.Numero(), e.Texto());
    }
    if (conjunto.isEmpty()) {
        Incluir();
        return;
    }
    // The cheque shown, by its key, as stored now; else the set's first.
    for (const ChequeGravado& g : conjunto)
        if (antes && g.id == antes->id) {
            MostraLido(conjunto, g);
            return;
        }
    MostraLido(conjunto, conjunto.first());
}

// The order matters: Incluir clears the boxes and the sale link, so the customer, the total and
// the link are filled in after it.
void RegCheque::RecebeChequeDoCaixa(const Entregas::ChequeDoCaixa& c)
{
    Incluir();
    MostraClienteCheque(c.codCliente, c.nomeCliente);
    // The cheques take over what the sale still owes on that plan (the
    // receivables its checkout wrote); without any, the amount handed over.
    Centavos total = c.valorTotal;
    try {
        // total is assigned only when the call returns, so a failed read shows its message and
        // goes on with the amount handed over.
        total = CadastroCheque::AReceberDaVenda(conexao_.banco(), c.codVenda, c.tipoVenda, c.plano).value_or(total);
    } catch (const ErroBanco& e) {
        MensagemErroCarga(e.Numero(), e.Texto());
    }
    Poe(Caixas::ValorTotal, FormataDinheiro(total));
    Combo2->setCurrentText(c.tipoVenda);
    MostraNaLista(Combo1, c.plano);
    codVendaCheque_ = c.codVenda;
    formaVendaCheque_ = c.plano;
}

void RegCheque::ExcluiCheque()
{
    if (!TemDireito(sessao_, Direito::chequeAl))
        return;
    // Only the cheque shown is deleted; with none shown there is nothing to ask.
    if (!mostrado_)
        return;
    // A settled cheque keeps its row and its receipt: refused before the
    // question.
    if (mostrado_->quitado) {
        Mensagem(nucleo::TextoChequeQuitado(), Icone::Exclamacao, platform::Botoes::Ok, Titulo);
        return;
    }
    if (Mensagem(Mensagens::SeraExcluido, Icone::Informacao, platform::Botoes::SimNao, Titulo) != Resposta::Sim)
        return;
    // A permanent deletion needs both soExclusaoMole off and the Permanente right; with either
    // missing, Exclui gets false.
    const bool permanente = !opcoes_.soExclusaoMole && sessao_.Permite(Direito::Permanente);
    bool excluiu = false;
    try {
        excluiu = CadastroCheque::Exclui(conexao_.banco(), *mostrado_, permanente, sessao_.usuario.nome);
    } catch (const ErroRegistroAlterado&) {
        // Settled or changed at another workstation: nothing was deleted.
        AvisaAlteradoEmOutro([this] { MostraDeNovo(); });
        return;
    } catch (const ErroValor& e) {
        Mensagem(e.Texto(), Icone::Exclamacao, platform::Botoes::Ok, Titulo);
        return;
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, Mensagens::ErroAoGravar);
        return;
    }
    // The window forgets the cheque and its set: what is typed next is a
    // new set, never a replacement of the set the cheque came from.
    LimpaCampos();
    mostrado_.reset();
    lidos_.reset();
    Label2->setText(QString::fromLatin1(CadastroCheque::SemConjunto));
    // The form is cleared in this case too: the row was already gone, so there is no cheque left
    // to keep on screen.
    if (!excluiu) {
        Mensagem(Mensagens::RegistroNaoEncontrado, Icone::Informacao, platform::Botoes::Ok, Titulo);
        return;
    }
    Excluido::Exibe(sessao_);
}

// Runs when editing of a tax number box ends. The text is first cut down to its digits, so one
// typed with dots and dashes is judged like one without; 3 digits are refused by length, 11 go to
// ValidaCpf and 14 to ValidaCnpj.
void RegCheque::ConfereCpfCnpj(int indice)
{
    const QString digitos = SoDigitos(T(indice));
    Poe(indice, digitos);
    if (digitos.isEmpty())
        return;
    const int n = digitos.size();
    QString recusa;
    const QString tamanho = QStringLiteral("Tem que ser 11 numeros para CPF e 14 numeros para CNPJ");
    if (n < 11 || n == 13)
        recusa = tamanho;
    else if (n == 12)
        recusa = tamanho + QLatin1Char('"');
    else if (n == 11 && !ValidaCpf(digitos))
        recusa = QStringLiteral("CPF com DV incorreto !!!");
    else if (n == 14 && !ValidaCnpj(digitos))
        recusa = QStringLiteral("CNPJ com DV incorreto !!! ");
    // A refused number is erased, not kept for correction, and the focus returns to its box.
    if (!recusa.isEmpty()) {
        Mensagem(recusa, Icone::Nenhum, platform::Botoes::Ok, Titulo);
        Poe(indice, QString());
        Text1[indice]->setFocus();
        return;
    }
    if (n == 11 || n == 14)
        Poe(indice, MascaraCpfCnpj(digitos));
}

void RegCheque::closeEvent(QCloseEvent* evento)
{
    // PerguntaAoFechar gets the edited flag and the save to run. When PedeIdentificacao returns
    // true the save is not tried and the callback answers false.
    const bool fecha = PerguntaAoFechar(ChequeAlterado == 1, [this] {
        if (PedeIdentificacao(sessao_, QStringLiteral("Cheque")))
            return false;
        // "Sim" saves; without a computed plan the window stays open with
        // the save's message, so nothing typed is lost.
        return GravaCheque();
    });
    if (!fecha) {
        // ignore() cancels the close; without it Qt would go on and, with WA_DeleteOnClose,
        // destroy the window together with what was typed.
        evento->ignore();
        return;
    }
    JanelaBase::closeEvent(evento);
}

} // namespace accounts
