/*
 * Takes the payment for a repair order leaving the workshop and registers it. Recebe brings the
 * order, CarregaOrdem reads it into ordem_ and MostraOs fills the boxes. From then on the boxes
 * hold the working state: a change in one runs Txt_Change, which refills those that depend on it
 * (discount, then amount paid, then change and instalments). Registra checks the boxes and settles
 * an unpaid remainder; RegistraValor builds one PedidoRegistro from them for RegistroCaixa and
 * then loads the order again. While ordem_ is empty nothing can be registered.
 */
#include "checkout/RegistraValorSaida.h"

#include "janelas/AlteraConferindo.h"
#include "janelas/CaixaData.h"
#include "janelas/Mensagens.h"
#include "orders/ImpressaoOs.h"
#include "registers/CaixasCliente.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "shell/Avisos.h"
#include "shell/OrdensAlteradas.h"
#include "shell/CaixaConferida.h"
#include "shell/Funcoes.h"
#include "shell/Identificacao.h"
#include "nucleo/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

const QString Zero = QStringLiteral("0,00");
const QString DataVazia = QStringLiteral("00/00/0000");
const QString TituloRegistrar = QStringLiteral("Registrar valor");
// Ties two calls together: Registra passes it to PedeIdentificacao, and RegistraComandosCaixa
// registers under it the callback that runs Registra again. Both must use the same text.
const QString ContextoCaixa = QStringLiteral("RegistraValorSaida");

// The exit sheet's keys of [Impressao].
const ImpressaoOs::ChavesFicha ChavesSaidaCaixa{"AbreSaida", "EditaSaida", "NOsSaida", "OrdemSaida", Ficha::Saida,
                                                true};

// Money text formatted; text that is not a number stays as it is.
QString Formata(const QString& texto)
{
    const auto v = LeDinheiro(texto);
    return v ? FormataDinheiro(*v) : texto;
}

// Empty or unreadable text counts as zero here, so a caller cannot tell a bad amount from 0,00.
// That is why Registra checks the money boxes with ConfereCaixa before MontaPedido reads them
// through this function.
Centavos Valor(const QString& texto)
{
    return LeDinheiro(texto).value_or(Centavos());
}

// The change shown: what is paid beyond what is due, never below zero (a
// shortfall is asked about when the exit is registered).
QString TextoTroco(Centavos troco)
{
    return FormataDinheiro(std::max(Centavos(), troco));
}

} // namespace

RegistraValorSaida::RegistraValorSaida(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(QStringLiteral("RegistraValorSaida"));
    setWindowTitle(QStringLiteral("Saída de conserto da oficina,registre o valor."));
    // The order matters: the boxes' change handlers are already connected when LimpaCampos writes
    // the first texts, and they reach into CForma, Text6 and the other boxes, so the whole window
    // must be built by then. MostraOs then puts the buttons in their state for no order.
    MontaJanela();
    LimpaCampos();
    MostraOs();
}

RegistraValorSaida::~RegistraValorSaida() = default;

// --- building -----------------------------------------------------------------------

void RegistraValorSaida::MontaJanela()
{
    // The labels are made together with the boxes but placed only by MontaDisposicao, which finds
    // each by its box's index. It comes last because it lays out the widgets the three calls
    // before it create.
    QList<QLabel*> etiquetas;
    MontaCaixas(etiquetas);
    MontaFormaPagamento();
    MontaBotoes();
    MontaDisposicao(etiquetas);
}

void RegistraValorSaida::MontaCaixas(QList<QLabel*>& etiquetas)
{
    // Captions by box index, so their order must follow the values of Caixas. The empty one has no
    // caption to show.
    const char* rotulos[18] = {"Ord/Serviço:", "CPF/CNPJ:", "Nome:",        "Endereço:",    "Nº casa:", "Bairro:",
                               "Cidade:",      "Telefone:", "Celular:",     "Modelo:",      "Valor total", "Valor pago",
                               "Valor troco",  "",          "Data entrada", "Data saída", "Cód:",        "Desconto"};
    for (int i = 0; i < 18; ++i) {
        Txt[i] = new QLineEdit(this);
        Txt[i]->setObjectName(QStringLiteral("Txt(%1)").arg(i));
        // Only these boxes take typing; the rest are filled by the window. The range test needs
        // Endereco to Celular to be consecutive values, so a box inserted between them would
        // become editable too.
        const bool digita = i == Caixas::CpfCnpj || (i >= Caixas::Endereco && i <= Caixas::Celular)
            || i == Caixas::Pago || i == Caixas::Desconto;
        Txt[i]->setReadOnly(!digita);
        if (digita)
            TrataTeclado(Txt[i]);
        auto* l = new QLabel(QString::fromUtf8(rotulos[i]), this);
        l->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
        etiquetas << l;
        connect(Txt[i], &QLineEdit::textChanged, this, [this, i] { Txt_Change(i); });
        Txt[i]->installEventFilter(this);
    }
    for (int i : {int(Caixas::Total), int(Caixas::Pago), int(Caixas::Troco), int(Caixas::Desconto)})
        Txt[i]->setAlignment(Qt::AlignRight);
    // The change is the window's to fill: Tab passes it by.
    Txt[Caixas::Troco]->setFocusPolicy(Qt::NoFocus);
    // Registra later calls ConfereCaixa for Pago and Desconto with the box alone, relying on the
    // rule installed here. Total and Troco get no rule here and are given theirs in that call.
    InstalaConferencia(Txt[Caixas::Pago], {TipoValor::Dinheiro}, QStringLiteral("Valor pago"));
    InstalaConferencia(Txt[Caixas::Desconto], {TipoValor::Dinheiro}, QStringLiteral("Desconto"));
    InstalaConferencia(Txt[Caixas::CpfCnpj], {TipoValor::Texto, 20}, QStringLiteral("CPF/CNPJ"));
    InstalaConferencia(Txt[Caixas::Telefone], {TipoValor::Texto, 20}, QStringLiteral("Telefone"));
    InstalaConferencia(Txt[Caixas::Celular], {TipoValor::Texto, 20}, QStringLiteral("Celular"));

    // Editable, because setEditText has no effect on a combo box that is not, and these lists are
    // empty: the order's own text is shown. Disabled, because the type and make are only displayed
    // here.
    for (int i = 0; i < 2; ++i) {
        Ctxt[i] = new QComboBox(this);
        Ctxt[i]->setObjectName(QStringLiteral("Ctxt(%1)").arg(i));
        Ctxt[i]->setEditable(true);
        Ctxt[i]->setEnabled(false);
    }
}

void RegistraValorSaida::MontaFormaPagamento()
{
    CForma = new QComboBox(this);
    CForma->setObjectName(QStringLiteral("CForma"));
    CForma->setEditable(true);
    TrataTeclado(CForma, false);
    // Filled before the signals below are connected: the first item added to an empty combo box
    // becomes its current text, and the text handler would then recalculate the instalments into
    // Text6 boxes that are made further down.
    for (const FormaPagamento& f : FormasPagamento())
        CForma->addItem(f.nome);
    connect(CForma, qOverload<int>(&QComboBox::activated), this, [this] { CForma_Click(); });
    // A typed text equal to a name selects that form.
    // Any other text is no form: the table of the form chosen before goes.
    // ("Pagar depois", written by the pay-later box, keeps the form's
    // table and its cheque offer.)
    connect(CForma, &QComboBox::editTextChanged, this, [this](const QString& texto) {
        // OptPagar_Click writes the pay-later text while the combo box may still be enabled, so
        // the text itself has to be tested as well. The test for a disabled box covers
        // LimpaCampos, which blanks the text of a window left in pay-later state and clears the
        // table itself.
        if (!CForma->isEnabled() || texto == PagarDepois)
            return;
        if (FormaPorNome(texto)) {
            CForma_Click();
        } else {
            LimpaParcelas();
            PagamentoCheque = 0;
        }
    });

    // Two groups of four: boxes 0 to 3 hold the amounts of the instalments and 4 to 7 their due
    // dates, so instalment k uses boxes k and k + 4.
    for (int i = 0; i < 8; ++i) {
        Text6[i] = new QLineEdit(this);
        Text6[i]->setObjectName(QStringLiteral("Text6(%1)").arg(i));
        Text6[i]->setReadOnly(true);
        if (i < 4)
            Text6[i]->setAlignment(Qt::AlignRight);
    }

    DtData = new QDateEdit(this);
    DtData->setObjectName(QStringLiteral("DtData"));
    DtData->setCalendarPopup(true);
    DtData->setDisplayFormat(QString::fromLatin1(FormatoDataMostrada));
    DtData->setDate(Sistema().Agora().date());
    DtData->setEnabled(false);
    // The due date typed digit by digit from where the caret is.
    TrataCaixaData(DtData);

    OptPagar = new QCheckBox(QStringLiteral("Pendurar divida."), this);
    OptPagar->setObjectName(QStringLiteral("OptPagar"));
    // clicked is emitted for the user's click but not for setChecked. Code that ticks the box
    // itself therefore calls OptPagar_Click afterwards (MostraOs, PerguntaRestante), and
    // LimpaCampos, which unticks it, resets the enabled states by hand.
    connect(OptPagar, &QCheckBox::clicked, this, [this] { OptPagar_Click(); });
    OptGarantia = new QCheckBox(QStringLiteral("O.S/Fábrica"), this);
    OptGarantia->setObjectName(QStringLiteral("OptGarantia"));
    OptGarantia->setToolTip(QStringLiteral("Marque está caixa para digitar o numero da ordem de serviço da fábrica"));
}

void RegistraValorSaida::MontaBotoes()
{
    const QList<QPair<int, QPair<const char*, const char*>>> botoes = {
        {Botoes::Registra, {"&Registra", "Clique para registrar valor e liberar botão de imprimir."}},
        {Botoes::Imprimir, {"&Imprimir", "Clique para imprimir ficha de sa´da de conserto."}},
        {Botoes::Sair, {"Sai&r", "Clique se deseja fechar este formulário."}},
        {Botoes::LocalizaCliente, {"", "Localiza cliente."}},
        {Botoes::LocalizaOs, {"", "Localiza ordem de serviço."}},
    };
    for (const auto& [i, b] : botoes) {
        Botao[i] = new QPushButton(QString::fromUtf8(b.first), this);
        Botao[i]->setObjectName(QStringLiteral("Botao(%1)").arg(i));
        Botao[i]->setToolTip(QString::fromUtf8(b.second));
        if (i >= Botoes::LocalizaCliente)
            Botao[i]->setEnabled(false);
    }
    connect(Botao[Botoes::Registra], &QPushButton::clicked, this, &RegistraValorSaida::Registra);
    connect(Botao[Botoes::Imprimir], &QPushButton::clicked, this, &RegistraValorSaida::Imprimir);
    connect(Botao[Botoes::Sair], &QPushButton::clicked, this, &RegistraValorSaida::Sair);
}

void RegistraValorSaida::MontaDisposicao(const QList<QLabel*>& etiquetas)
{
    // Layout: customer, payment data, payment form, buttons.
    auto* cliente = new QGroupBox(QStringLiteral("Dados do cliente"), this);
    cliente->setObjectName(QStringLiteral("Frame(0)"));
    auto* gc = new QGridLayout(cliente);
    // Two boxes a line; the name and the street take a whole line, so a
    // long name shows whole.
    int linha = 0;
    int coluna = 0;
    for (int i : {Caixas::NumeroOs, Caixas::CodCliente, Caixas::Nome, Caixas::CpfCnpj, Caixas::Modelo,
                  Caixas::Endereco, Caixas::NCasa, Caixas::Bairro, Caixas::Cidade, Caixas::Telefone, Caixas::Celular,
                  Caixas::DataEntrada, Caixas::DataSaida}) {
        const bool inteira = i == Caixas::Nome || i == Caixas::Endereco;
        if (inteira && coluna > 0) {
            ++linha;
            coluna = 0;
        }
        gc->addWidget(etiquetas[i], linha, coluna * 2);
        gc->addWidget(Txt[i], linha, coluna * 2 + 1, 1, inteira ? 3 : 1);
        // For a whole-line box the increment is skipped, and either way the next box starts at
        // column 0 of a new line. The exit date, the last and thirteenth box, is left alone on its
        // line, hence the extra step after the loop.
        if (inteira || ++coluna == 2) {
            ++linha;
            coluna = 0;
        }
    }
    if (coluna > 0)
        ++linha;
    auto* tipo = new QLabel(QStringLiteral("Tipo:"), this);
    auto* marca = new QLabel(QStringLiteral("Marca:"), this);
    gc->addWidget(tipo, linha, 0);
    gc->addWidget(Ctxt[Aparelhos::Tipo], linha, 1);
    gc->addWidget(marca, linha, 2);
    gc->addWidget(Ctxt[Aparelhos::Marca], linha, 3);
    // The tick box stands where the caption would be, so the label made for CodFabrica is not
    // placed.
    gc->addWidget(OptGarantia, linha + 1, 0);
    gc->addWidget(Txt[Caixas::CodFabrica], linha + 1, 1);

    auto* pagamento = new QGroupBox(QStringLiteral("Dados pagamento:"), this);
    pagamento->setObjectName(QStringLiteral("Frame(1)"));
    auto* gp = new QGridLayout(pagamento);
    linha = 0;
    for (int i : {int(Caixas::Total), int(Caixas::Desconto), int(Caixas::Pago), int(Caixas::Troco)}) {
        gp->addWidget(etiquetas[i], linha, 0);
        gp->addWidget(Txt[i], linha, 1);
        ++linha;
    }
    // The order's settled titles (a deposit, an instalment received):
    // shown when there are any.
    LblRecebido = new QLabel(this);
    LblRecebido->setObjectName(QStringLiteral("LblRecebido"));
    LblRecebido->setVisible(false);
    gp->addWidget(LblRecebido, linha++, 0, 1, 2);
    gp->addWidget(OptPagar, linha++, 0, 1, 2);
    gp->addWidget(new QLabel(QStringLiteral("Data escolhida:"), this), linha, 0);
    gp->addWidget(DtData, linha, 1);

    auto* forma = new QGroupBox(QStringLiteral("Forma pagamento:"), this);
    forma->setObjectName(QStringLiteral("Frame(2)"));
    auto* gf = new QGridLayout(forma);
    gf->addWidget(CForma, 0, 0, 1, 4);
    for (int k = 0; k < 4; ++k) {
        gf->addWidget(new QLabel(QStringLiteral("%1º").arg(k + 1), this), k + 1, 0);
        gf->addWidget(Text6[k], k + 1, 1);
        gf->addWidget(new QLabel(QStringLiteral("Dia"), this), k + 1, 2);
        gf->addWidget(Text6[k + 4], k + 1, 3);
    }

    auto* raiz = new QGridLayout(this);
    raiz->addWidget(cliente, 0, 0, 2, 1);
    raiz->addWidget(pagamento, 0, 1);
    raiz->addWidget(forma, 1, 1);
    auto* linhaBotoes = new QHBoxLayout;
    for (int i = Botoes::Registra; i <= Botoes::LocalizaOs; ++i)
        linhaBotoes->addWidget(Botao[i]);
    raiz->addLayout(linhaBotoes, 2, 0, 1, 2);
}

// --- loading ------------------------------------------------------------------------

void RegistraValorSaida::PoeTexto(int indice, const QString& texto)
{
    // Leaving equal text alone is what ends the chains between the change handlers. Total, for
    // example, rewrites itself formatted from its own handler; the second pass finds the same text
    // and stops. It also keeps the caret where it is.
    if (Txt[indice]->text() != texto)
        Txt[indice]->setText(texto);
}

void RegistraValorSaida::LimpaCampos()
{
    for (int i = 0; i < 18; ++i)
        PoeTexto(i, QString());
    // A second pass over the money boxes, because emptying them above ran their handlers, which
    // write into each other. With 50,00 received before on the order still held in ordem_,
    // emptying the discount leaves 50,00 in the change box; here it goes back to 0,00.
    for (int i : {int(Caixas::Total), int(Caixas::Pago), int(Caixas::Troco), int(Caixas::Desconto)})
        PoeTexto(i, Zero);
    CForma->setEditText(QString());
    LimpaParcelas();
    PagamentoCheque = 0;
    valorPago_ = valorDesconto_ = Zero;
    OptPagar->setChecked(false);
    // Done by hand, since setChecked above does not run OptPagar_Click.
    CForma->setEnabled(true);
    DtData->setEnabled(false);
    Ctxt[Aparelhos::Tipo]->setEditText(QString());
    Ctxt[Aparelhos::Marca]->setEditText(QString());
}

void RegistraValorSaida::Recebe(const Entregas::OsParaCaixa& os)
{
    CarregaOrdem(os.codOs, os.codOsAut);
}

void RegistraValorSaida::CarregaOrdem(qint64 codOs, qint64 codOsAut)
{
    Ampulheta a;
    LimpaCampos();
    // Dropped before reading, so that a failed load leaves no order rather than the previous one:
    // MostraOs then disables the Registra button, and the registration cannot go to the wrong
    // order.
    ordem_.reset();
    try {
        Banco banco;
        if (!banco.Abre(sessao_.local.caminhoBanco))
            throw ErroBanco(banco.Erro());
        ordem_ = LeOrdemCaixa(banco, codOs, codOsAut);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, Mensagens::ErroAoCarregar);
    }
    MostraOs();
}

void RegistraValorSaida::MostraOs()
{
    if (!ordem_) {
        // No order: the window keeps its boxes and buttons open, but there is
        // nothing to register (a registration would write a sale, a cash
        // movement and receivables of no order). "&Imprimir" asks for the
        // sheet of the boxes' order, which the printing reports as not found.
        Botao[Botoes::Registra]->setEnabled(false);
        Botao[Botoes::Imprimir]->setEnabled(true);
        Txt[Caixas::Pago]->setEnabled(true);
        OptPagar->setEnabled(true);
        return;
    }
    const OrdemCaixa& o = *ordem_;
    PoeTexto(Caixas::NumeroOs, QString::number(o.codOs));
    PoeTexto(Caixas::CodFabrica, o.codFabrica);
    PreencheCaixasCliente({o.codCliente, o.nomeCliente, o.cpfCnpj, o.endereco, o.ncasa, o.bairro, o.cidade, o.telefone,
                           o.celular},
                          {Caixas::CodCliente, Caixas::Nome, Caixas::CpfCnpj, Caixas::Endereco, Caixas::NCasa,
                           Caixas::Bairro, Caixas::Cidade, Caixas::Telefone, Caixas::Celular},
                          [this](int caixa, const QString& texto) { PoeTexto(caixa, texto); });
    Ctxt[Aparelhos::Tipo]->setEditText(o.tipo);
    Ctxt[Aparelhos::Marca]->setEditText(o.marca);
    PoeTexto(Caixas::Modelo, o.modelo);
    PoeTexto(Caixas::DataEntrada, o.dataEntrada.isEmpty() ? QString() : MostraData(o.dataEntrada));
    PoeTexto(Caixas::DataSaida, o.dataSaida.isEmpty() ? QString() : MostraData(o.dataSaida));
    const bool saiu = o.Saiu();
    if (o.Retorno() && !saiu) {
        // A guarantee return: only what lies beyond the earlier booking,
        // paid now or owed anew.
        PoeTexto(Caixas::Desconto, Zero);
        PoeTexto(Caixas::Total, FormataDinheiro(o.ACobrar()));
        PoeTexto(Caixas::Pago, Zero);
    } else {
        // Desconto comes before Pago because its change handler proposes an amount paid, which the
        // stored amount must replace. Total comes before Pago as well, since the change is worked
        // out when Pago changes: with total 200,00, discount 10,00 and paid 190,00 it is 190,00 -
        // 190,00 = 0,00.
        PoeTexto(Caixas::Desconto, o.valorDesconto.Vazio() ? Zero : o.valorDesconto.Texto());
        PoeTexto(Caixas::Total, o.valorPagar.Vazio() ? Zero : Formata(o.valorPagar.Texto()));
        PoeTexto(Caixas::Pago, o.valorPago.Vazio() ? Zero : o.valorPago.Texto());
    }
    LblRecebido->setText(QStringLiteral("Recebido antes: %1").arg(FormataDinheiro(o.recebidoAntes)));
    LblRecebido->setVisible(!saiu && o.recebidoAntes > Centavos());
    // Received before beyond what is due: the surplus is shown as the
    // change given back.
    if (const Centavos aReceber = AReceber(Valor(Txt[Caixas::Total]->text()), Valor(Txt[Caixas::Desconto]->text()));
        !saiu && aReceber < Centavos())
        PoeTexto(Caixas::Troco, TextoTroco(Valor(Txt[Caixas::Pago]->text()) - aReceber));
    // Only a difference is acted on, so an order without a pending debt does not set off the
    // notices of OptPagar_Click. The call is needed because setChecked does not emit clicked; it
    // opens the date box and locks the payment form.
    if (o.pendurado != OptPagar->isChecked()) {
        OptPagar->setChecked(o.pendurado);
        OptPagar_Click();
    }
    // With an order loaded, registering and printing exclude each other: the sheet is offered once
    // the exit is registered, and from then on the amounts and the pay-later box are closed.
    Botao[Botoes::Registra]->setEnabled(!saiu);
    Botao[Botoes::Imprimir]->setEnabled(saiu);
    Txt[Caixas::Pago]->setEnabled(!saiu);
    OptPagar->setEnabled(!saiu);
}

// --- money boxes ----------------------------------------------------------------------

void RegistraValorSaida::Txt_Change(int Index)
{
    // Runs at each keystroke and also when code writes a box through PoeTexto. Total and Troco are
    // formatted at once, as nobody types in them. Pago and Desconto keep the raw text until the
    // focus leaves: formatting a typed "1" on the spot would turn it into "1,00" under the
    // typist's hands.
    switch (Index) {
    case Caixas::Total:
    case Caixas::Troco:
        PoeTexto(Index, Txt[Index]->text().isEmpty() ? Zero : Formata(Txt[Index]->text()));
        break;
    case Caixas::Pago: {
        valorPago_ = Txt[Caixas::Pago]->text().isEmpty() ? Zero : Txt[Caixas::Pago]->text();
        if (Txt[Caixas::Desconto]->text().isEmpty())
            PoeTexto(Caixas::Desconto, Zero);
        const auto pago = LeDinheiro(valorPago_);
        const auto total = LeDinheiro(Txt[Caixas::Total]->text());
        const auto desconto = LeDinheiro(Txt[Caixas::Desconto]->text());
        // While one of the three is not readable as money, as can happen halfway through typing,
        // the last change worked out stays on show.
        if (pago && total && desconto)
            PoeTexto(Caixas::Troco, TextoTroco(*pago - AReceber(*total, *desconto)));
        AtualizaParcelas();
        break;
    }
    // A new discount sets the amount paid, whose own handler then sets the change. With total
    // 200,00, 50,00 received before and a discount of 20,00, Pago becomes 130,00 and Troco 130,00
    // - (180,00 - 50,00) = 0,00. An amount paid typed earlier is replaced.
    case Caixas::Desconto: {
        valorDesconto_ = Txt[Caixas::Desconto]->text().isEmpty() ? Zero : Formata(Txt[Caixas::Desconto]->text());
        const auto desconto = LeDinheiro(valorDesconto_);
        // The net amount proposed as paid; nothing when the discount passes
        // the total (the registration says so, naming the discount).
        if (desconto)
            PoeTexto(Caixas::Pago,
                     FormataDinheiro(std::max(Centavos(), Valor(Txt[Caixas::Total]->text()) - *desconto - RecebidoAntes())));
        // Called here too because Pago's handler runs only if its text changed. Raising the
        // discount from 100,00 to 110,00 on a total of 100,00 leaves Pago at 0,00, yet Devido
        // moves from 0,00 to -10,00.
        AtualizaParcelas();
        break;
    }
    default:
        break;
    }
}

void RegistraValorSaida::Txt_LostFocus(int Index)
{
    switch (Index) {
    case Caixas::Total:
    case Caixas::Troco:
        PoeTexto(Index, Formata(Txt[Index]->text()));
        break;
    // Formatting the box runs Txt_Change again, so valorPago_ holds the formatted text when it is
    // read below. Unlike Txt_Change, this reads total and discount through Valor, so an unreadable
    // one counts as zero instead of leaving the old change standing.
    case Caixas::Pago: {
        valorPago_ = Txt[Caixas::Pago]->text().isEmpty() ? Zero : Txt[Caixas::Pago]->text();
        if (Txt[Caixas::Desconto]->text().isEmpty())
            PoeTexto(Caixas::Desconto, Zero);
        PoeTexto(Caixas::Pago, Formata(valorPago_));
        const auto pago = LeDinheiro(valorPago_);
        if (pago)
            PoeTexto(Caixas::Troco, TextoTroco(*pago - AReceber(Valor(Txt[Caixas::Total]->text()),
                                                                 Valor(Txt[Caixas::Desconto]->text()))));
        break;
    }
    case Caixas::Desconto:
        valorDesconto_ = Txt[Caixas::Desconto]->text().isEmpty() ? Zero : Formata(Txt[Caixas::Desconto]->text());
        // A discount already in its formatted form is not written again, so merely passing through
        // this box does not propose a new amount paid over one typed by hand.
        PoeTexto(Caixas::Desconto, valorDesconto_);
        break;
    default:
        break;
    }
}

bool RegistraValorSaida::eventFilter(QObject* objeto, QEvent* evento)
{
    // The filter is installed on all eighteen boxes, but only the four money boxes have work to do
    // on losing focus. The event is not consumed: it still goes to the base class, whose answer is
    // returned.
    if (evento->type() == QEvent::FocusOut)
        for (int i : {int(Caixas::Total), int(Caixas::Pago), int(Caixas::Troco), int(Caixas::Desconto)})
            if (objeto == Txt[i])
                Txt_LostFocus(i);
    return JanelaBase::eventFilter(objeto, evento);
}

// --- payment form ------------------------------------------------------------------

void RegistraValorSaida::CForma_Click()
{
    // A text that names no form changes nothing here; clearing the table in that case is left to
    // the text handler in MontaFormaPagamento. Picking another form from the list can run this
    // twice, by text change and by activation, with the same outcome.
    const auto forma = FormaPorNome(CForma->currentText());
    if (!forma)
        return;
    PagamentoCheque = forma->cheque ? 1 : 0;
    AtualizaParcelas();
}

Centavos RegistraValorSaida::RecebidoAntes() const
{
    // Zero without an order, because the change handlers already use this while the window is
    // being built or cleared.
    return ordem_ ? ordem_->recebidoAntes : Centavos();
}

// What is still to be received, where a negative result is money to give back. Total 100,00 with
// 130,00 received before gives -30,00, shown as change of 30,00 when nothing more is paid. The
// discount is capped first: 120,00 off a total of 100,00 gives 0,00, not -20,00, so an excessive
// discount never turns into change.
Centavos RegistraValorSaida::AReceber(Centavos total, Centavos desconto) const
{
    return std::max(Centavos(), total - desconto) - RecebidoAntes();
}

// Like AReceber but without the cap, so a discount of 120,00 on a total of 100,00 gives -20,00. It
// is compared with the amount paid in Registra and is the base for the instalments.
Centavos RegistraValorSaida::Devido() const
{
    return Valor(Txt[Caixas::Total]->text()) - Valor(Txt[Caixas::Desconto]->text()) - RecebidoAntes();
}

void RegistraValorSaida::LimpaParcelas()
{
    // The first four boxes are amounts, the last four due dates. The stored list is emptied along
    // with them, since MontaPedido sends parcelas_ and not what the boxes show.
    for (int i = 0; i < 8; ++i)
        Text6[i]->setText(i < 4 ? Zero : DataVazia);
    parcelas_.clear();
    QuantidadeParcelas = 0;
}

void RegistraValorSaida::AtualizaParcelas()
{
    // The table belongs to the form chosen in the list; a debt paid later
    // keeps the last table, as the registration writes none of it.
    if (!CForma->isEnabled() || !FormaPorNome(CForma->currentText()))
        return;
    // Blanked first, because the new table may have fewer instalments than the one on show.
    for (QLineEdit* c : Text6)
        c->clear();
    parcelas_ = RegistroCaixa::ParcelasDoResto(CForma->currentText(), Devido(), Valor(Txt[Caixas::Pago]->text()),
                                               Sistema().Agora().date());
    QuantidadeParcelas = int(parcelas_.size());
    // Only four instalments fit on the window. Any beyond that stay in parcelas_, which is what
    // goes into the registration, and QuantidadeParcelas keeps the full count.
    for (int k = 0; k < QuantidadeParcelas && k < 4; ++k) {
        Text6[k]->setText(FormataDinheiro(parcelas_[k].valor));
        Text6[k + 4]->setText(DataMostrada(parcelas_[k].vencimento));
    }
}

void RegistraValorSaida::OptPagar_Click()
{
    // These two messages only inform: the box stays as clicked and the code goes on. The missing
    // CPF/CNPJ is enforced later, in RegistraValor.
    if (Txt[Caixas::CodCliente]->text().isEmpty())
        Mensagem(QStringLiteral("Este cliente não é registrado"), Icone::Critico, platform::Botoes::Ok,
                 TituloRegistrar);
    if (Txt[Caixas::CpfCnpj]->text().isEmpty())
        Mensagem(QStringLiteral("É necessário cadastrar o CPF/CNPJ deste cliente"), Icone::Critico, platform::Botoes::Ok,
                 TituloRegistrar);
    if (OptPagar->isChecked()) {
        DtData->setEnabled(true);
        CForma->setEditText(PagarDepois);
        CForma->setEnabled(false);
        // Ticked by the clerk: what is typed next is the due date, from its
        // day (the box itself takes no digits).
        if (OptPagar->hasFocus())
            DtData->setFocus(Qt::TabFocusReason);
    } else {
        DtData->setEnabled(false);
        CForma->setEnabled(true);
    }
}

// --- commands ------------------------------------------------------------------------

void RegistraValorSaida::Registra()
{
    // Repeated here although the button is disabled in these cases, because the callback
    // registered for ContextoCaixa calls this method directly. The code after it relies on ordem_
    // holding a value.
    if (!ordem_ || ordem_->Saiu())
        return;
    if (PedeIdentificacao(sessao_, ContextoCaixa))
        return;
    // The right first: a refused user writes nothing.
    if (!TemDireito(sessao_, Direito::OsSaiAl))
        return;
    // Every amount the registration stores, as the boxes show it (the
    // total and the change are filled by the window).
    if (!ConfereCaixa(Txt[Caixas::Total], {TipoValor::Dinheiro}, QStringLiteral("Total")).valido)
        return;
    if (!ConfereCaixa(Txt[Caixas::Desconto]).valido)
        return;
    // A discount above the total is named as such (the amount paid the
    // window proposed from it would be below zero).
    if (const Centavos total = Valor(Txt[Caixas::Total]->text()), desconto = Valor(Txt[Caixas::Desconto]->text());
        desconto > total) {
        Mensagem(RegistroCaixa::TextoDescontoMaior(desconto, total), Icone::Exclamacao, platform::Botoes::Ok,
                 TituloRegistrar);
        Txt[Caixas::Desconto]->setFocus();
        Txt[Caixas::Desconto]->selectAll();
        return;
    }
    if (!ConfereCaixa(Txt[Caixas::Pago]).valido)
        return;
    if (!ConfereCaixa(Txt[Caixas::Troco], {TipoValor::Dinheiro, 0, SinalValor::Qualquer}, QStringLiteral("Troco"))
             .valido)
        return;
    // What is due is the total less the discount.
    restante_ = PedidoRegistro::Restante::NaoDito;
    // With total 200,00, discount 20,00 and 50,00 received before, 130,00 is due; 100,00 paid
    // leads to the questions about the missing 30,00. restante_ is reset just above so that an
    // answer given in an abandoned attempt does not carry over to this one.
    if (Devido() > Valor(Txt[Caixas::Pago]->text())) {
        if (Mensagem(QStringLiteral("Valor pago é menor que o valor total,quer continuar ?"), Icone::Informacao,
                     platform::Botoes::SimNao)
            != Resposta::Sim)
            return;
        if (!PerguntaRestante())
            return;
    }
    RegistraValor();
}

// Decides what becomes of the unpaid remainder; true lets the registration go on, false ends this
// attempt with nothing written.
bool RegistraValorSaida::PerguntaRestante()
{
    // Instalments of the form shown, or a debt paid later, already take
    // what is not paid now.
    if (OptPagar->isChecked() || (!parcelas_.isEmpty() && FormaPorNome(CForma->currentText())))
        return true;
    const Centavos resto = Devido() - Valor(Txt[Caixas::Pago]->text());
    const Resposta r = Mensagem(
        QStringLiteral("Falta pagar %1.\r\nSim: o restante fica como dívida do cliente (contas a receber).\r\n"
                       "Não: o restante é dado como desconto, concedido por %2.\r\nCancelar: nada é registrado.")
            .arg(FormataDinheiro(resto), sessao_.usuario.nome),
        Icone::Pergunta, platform::Botoes::SimNaoCancelar, TituloRegistrar);
    // After this answer the clerk picks the date and clicks Registra again. On that second pass
    // the box is ticked, so the test at the top of this method returns true and this question is
    // not repeated.
    if (r == Resposta::Sim) {
        // A debt is due on a day the clerk chooses: the pay-later box is
        // ticked and the registration waits for the date.
        OptPagar->setChecked(true);
        OptPagar_Click();
        DtData->setFocus(Qt::OtherFocusReason);
        Mensagem(QStringLiteral("Escolha em \"Data escolhida:\" o vencimento da dívida de %1 e clique em \"Registra\".")
                     .arg(FormataDinheiro(resto)),
                 Icone::Informacao, platform::Botoes::Ok, TituloRegistrar);
        return false;
    }
    // Only "Não" goes on from here, with the remainder marked as a discount. Cancelling returns
    // false and leaves restante_ as Registra set it.
    if (r == Resposta::Nao)
        restante_ = PedidoRegistro::Restante::Desconto;
    return r == Resposta::Nao;
}

void RegistraValorSaida::Imprimir()
{
    ImprimeSaida();
}

void RegistraValorSaida::Sair()
{
    Janelas::Destroi(this);
}

// Collects the request from the boxes as they stand at the moment of registering, not from the
// order as loaded; only its two keys and the amount received before come from ordem_. It must hold
// an order, which Registra has checked.
PedidoRegistro RegistraValorSaida::MontaPedido() const
{
    PedidoRegistro p;
    p.codOs = ordem_->codOs;
    p.codOsAut = ordem_->codOsAut;
    p.codCliente = Txt[Caixas::CodCliente]->text();
    p.nomeCliente = Txt[Caixas::Nome]->text();
    p.cpfCnpj = Txt[Caixas::CpfCnpj]->text();
    p.endereco = Txt[Caixas::Endereco]->text();
    p.numero = Txt[Caixas::NCasa]->text();
    p.bairro = Txt[Caixas::Bairro]->text();
    p.cidade = Txt[Caixas::Cidade]->text();
    p.telefone = Txt[Caixas::Telefone]->text();
    p.celular = Txt[Caixas::Celular]->text();
    p.total = Valor(Txt[Caixas::Total]->text());
    p.desconto = Valor(Txt[Caixas::Desconto]->text());
    p.pago = Valor(Txt[Caixas::Pago]->text());
    p.troco = Valor(Txt[Caixas::Troco]->text());
    p.recebidoAntes = RecebidoAntes();
    p.forma = CForma->currentText();
    p.pendurar = OptPagar->isChecked();
    p.vencimentoPendura = DtData->date();
    p.restante = restante_;
    // Instalments are sent only for a known form that is not paid later. parcelas_ may still hold
    // the last table when the pay-later box is ticked, and it must not be registered beside the
    // debt.
    if (!p.pendurar && FormaPorNome(p.forma))
        p.parcelas = parcelas_;
    p.codUsuario = sessao_.usuario.codigo;
    p.usuario = sessao_.usuario.nome;
    p.codTecnico = sessao_.tecnico.codigo;
    p.agora = Sistema().Agora();
    return p;
}

void RegistraValorSaida::RegistraValor()
{
    // The text of CForma goes into the request as its payment form, so a pending debt is
    // registered under the pay-later text.
    if (OptPagar->isChecked())
        CForma->setEditText(PagarDepois);
    // A debt needs whom it is of.
    if (OptPagar->isChecked() || restante_ == PedidoRegistro::Restante::Divida) {
        if (Txt[Caixas::CpfCnpj]->text().trimmed().isEmpty()) {
            Mensagem(QStringLiteral("Informe o numero do CPF/CNPJ para continuar."), Icone::Informacao, platform::Botoes::Ok,
                     QStringLiteral("Informe os dados"));
            return;
        }
    }
    const qint64 codOs = ordem_->codOs;
    const qint64 codOsAut = ordem_->codOsAut;
    ResultadoRegistro r;
    {
        AguardeBaixa::Exibe(sessao_);
        Ampulheta a;
        // The three failures differ in what the clerk keeps. A broken rule leaves the boxes as
        // typed, to be corrected and registered again. An order changed meanwhile, or a database
        // error, loads the order again, which discards what was typed. In each case the waiting
        // window is taken away before the message appears.
        try {
            Banco banco;
            if (!banco.Abre(sessao_.local.caminhoBanco))
                throw ErroBanco(banco.Erro());
            r = RegistroCaixa::Registra(banco, MontaPedido());
        } catch (const ErroRegraCaixa& e) {
            // The counter's rule: nothing written, the boxes stay to mend.
            Descarrega<AguardeBaixa>();
            Mensagem(e.Texto(), Icone::Exclamacao, platform::Botoes::Ok, TituloRegistrar);
            return;
        } catch (const ErroRegistroAlterado& e) {
            // The order's amount changed: shown again, charged as stored.
            Descarrega<AguardeBaixa>();
            Mensagem(e.Mensagem(), Icone::Exclamacao);
            CarregaOrdem(codOs, codOsAut);
            return;
        } catch (const ErroBanco& e) {
            Descarrega<AguardeBaixa>();
            MensagemErroGravacao(e, Mensagens::ErroAoGravarFormulario);
            CarregaOrdem(codOs, codOsAut);
            return;
        }
        Descarrega<AguardeBaixa>();
    }
    Gravado* g = Gravado::Exibe(sessao_);
    AvisaOrdensAlteradas();
    // The notice names the stock orders only when the registration returned some; g is tested
    // because Exibe hands back a pointer.
    if (g && !r.pedidos.isEmpty()) {
        g->Label1->setText(QStringLiteral("Pedido estoque"));
        g->Label2->setText(r.pedidos.join(QStringLiteral(", ")));
        g->Label2->setVisible(true);
    }
    // The window shows the registered order; the payment choice stays for
    // the cheque offer.
    const QString forma = CForma->currentText();
    // Kept aside because CarregaOrdem goes through LimpaCampos, which blanks the payment form and
    // zeroes PagamentoCheque.
    const int cheque = PagamentoCheque;
    CarregaOrdem(codOs, codOsAut);
    CForma->setEditText(forma);
    // Must follow the text: writing a known form runs CForma_Click, which sets the flag anew,
    // while for the pay-later text the handler returns early and this line alone brings the flag
    // back.
    PagamentoCheque = cheque;
    if (PagamentoCheque == 1)
        OfereceCheque();
}

void RegistraValorSaida::OfereceCheque()
{
    if (Mensagem(QStringLiteral("Você quer cadastrar o cheque agora ?"), Icone::Exclamacao, platform::Botoes::SimNao)
        != Resposta::Sim)
        return;
    Entregas::ChequeDoCaixa c;
    // Read from the boxes after the reload, so the cheque gets the customer and total as stored.
    // Only the payment form is the one put back by RegistraValor.
    c.codCliente = Txt[Caixas::CodCliente]->text();
    c.nomeCliente = Txt[Caixas::Nome]->text();
    c.valorTotal = Valor(Txt[Caixas::Total]->text());
    c.tipoVenda = QStringLiteral("Conserto");
    c.plano = CForma->currentText();
    c.codVenda = Txt[Caixas::NumeroOs]->text();
    // A false result means the cheque data was not taken, and the clerk is told so; the exit
    // itself is already registered by then.
    if (!Acoes::Envia(Acoes::ChequeDoCaixa, c))
        Mensagem(QStringLiteral("O cadastro de cheques não está disponível."), Icone::Exclamacao);
}

void RegistraValorSaida::ImprimeSaida()
{
    // The key is taken from the boxes and not from ordem_, so the command can also run with no
    // order loaded, when both texts are empty.
    ImpressaoOs::Imprime(sessao_, ChavesSaidaCaixa, ChaveOrdem{Txt[Caixas::NumeroOs]->text(), Txt[Caixas::Nome]->text()},
                         ArquivoIni());
}

// --- commands of the subsystem --------------------------------------------------------

void RegistraComandosCaixa(Sessao& sessao)
{
    // Opening the window asks for the right OsSaiLe, while Registra asks separately for OsSaiAl,
    // so a user may see an order without being able to register it. The session is captured by
    // reference and must outlive the registered commands.
    Acoes::Registra(Acoes::RegistraValorSaida, [&sessao](const Entregas::OsParaCaixa& os) {
        if (!TemDireito(sessao, Direito::OsSaiLe))
            return;
        RegistraValorSaida* janela = Janela<RegistraValorSaida>(sessao);
        janela->Recebe(os);
        Janelas::Mostra(janela);
    });
    // Takes the registration up again from its start, with its checks repeated. If the window was
    // closed in the meantime, SeCarregada gives null and nothing happens.
    RegistraRetomada(ContextoCaixa, [&sessao] {
        if (RegistraValorSaida* janela = SeCarregada<RegistraValorSaida>())
            janela->Registra();
    });
}

} // namespace checkout
