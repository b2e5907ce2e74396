#include "checkout/RegistraValorSaida.h"

#include "janelas/AlteraConferindo.h"
#include "janelas/Mensagens.h"
#include "orders/ImpressaoOs.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "shell/Avisos.h"
#include "shell/OrdensAlteradas.h"
#include "shell/CaixaConferida.h"
#include "shell/Funcoes.h"
#include "shell/Identificacao.h"
#include "shell/Variaveis.h"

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
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

enum Caixa {
    NumeroOs = 0,
    CpfCnpj = 1,
    Nome = 2,
    Endereco = 3,
    NCasa = 4,
    Bairro = 5,
    Cidade = 6,
    Telefone = 7,
    Celular = 8,
    Modelo = 9,
    Total = 10,
    Pago = 11,
    Troco = 12,
    CodFabrica = 13,
    DataEntrada = 14,
    DataSaida = 15,
    CodCliente = 16,
    Desconto = 17,
};

const QString Zero = QStringLiteral("0,00");
const QString DataVazia = QStringLiteral("00/00/0000");
const QString TituloRegistrar = QStringLiteral("Registrar valor");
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

Centavos Valor(const QString& texto)
{
    return LeDinheiro(texto).value_or(Centavos());
}

} // namespace

RegistraValorSaida::RegistraValorSaida()
{
    setObjectName(QStringLiteral("RegistraValorSaida"));
    setWindowTitle(QStringLiteral("Saída de conserto da oficina,registre o valor."));
    MontaJanela();
    LimpaCampos();
    MostraOs();
}

RegistraValorSaida::~RegistraValorSaida() = default;

// --- building -----------------------------------------------------------------------

void RegistraValorSaida::MontaJanela()
{
    const char* rotulos[18] = {"Ord/Serviço:", "CPF/CNPJ:", "Nome:",        "Endereço:",    "Nº casa:", "Bairro:",
                               "Cidade:",      "Telefone:", "Celular:",     "Modelo:",      "Valor total", "Valor pago",
                               "Valor troco",  "",          "Data entrada", "Data saída", "Cód:",        "Desconto"};
    QList<QLabel*> etiquetas;
    for (int i = 0; i < 18; ++i) {
        Txt[i] = new QLineEdit(this);
        Txt[i]->setObjectName(QStringLiteral("Txt(%1)").arg(i));
        const bool digita = i == CpfCnpj || (i >= Endereco && i <= Celular) || i == Pago || i == Desconto;
        Txt[i]->setReadOnly(!digita);
        if (digita)
            TrataTeclado(Txt[i]);
        auto* l = new QLabel(QString::fromUtf8(rotulos[i]), this);
        l->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
        etiquetas << l;
        connect(Txt[i], &QLineEdit::textChanged, this, [this, i] { Txt_Change(i); });
        Txt[i]->installEventFilter(this);
    }
    for (int i : {int(Total), int(Pago), int(Troco), int(Desconto)})
        Txt[i]->setAlignment(Qt::AlignRight);
    InstalaConferencia(Txt[Pago], {TipoValor::Dinheiro}, QStringLiteral("Valor pago"));
    InstalaConferencia(Txt[Desconto], {TipoValor::Dinheiro}, QStringLiteral("Desconto"));
    InstalaConferencia(Txt[CpfCnpj], {TipoValor::Texto, 20}, QStringLiteral("CPF/CNPJ"));
    InstalaConferencia(Txt[Telefone], {TipoValor::Texto, 20}, QStringLiteral("Telefone"));
    InstalaConferencia(Txt[Celular], {TipoValor::Texto, 20}, QStringLiteral("Celular"));

    for (int i = 0; i < 2; ++i) {
        Ctxt[i] = new QComboBox(this);
        Ctxt[i]->setObjectName(QStringLiteral("Ctxt(%1)").arg(i));
        Ctxt[i]->setEditable(true);
        Ctxt[i]->setEnabled(false);
    }

    CForma = new QComboBox(this);
    CForma->setObjectName(QStringLiteral("CForma"));
    CForma->setEditable(true);
    TrataTeclado(CForma, false);
    for (const FormaPagamento& f : FormasPagamento())
        CForma->addItem(f.nome);
    connect(CForma, qOverload<int>(&QComboBox::activated), this, [this] { CForma_Click(); });
    // A typed text equal to a name selects that form.
    connect(CForma, &QComboBox::editTextChanged, this, [this](const QString& texto) {
        if (CForma->isEnabled() && FormaPorNome(texto))
            CForma_Click();
    });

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

    OptPagar = new QCheckBox(QStringLiteral("Pendurar divida."), this);
    OptPagar->setObjectName(QStringLiteral("OptPagar"));
    connect(OptPagar, &QCheckBox::clicked, this, [this] { OptPagar_Click(); });
    OptGarantia = new QCheckBox(QStringLiteral("O.S/Fábrica"), this);
    OptGarantia->setObjectName(QStringLiteral("OptGarantia"));
    OptGarantia->setToolTip(QStringLiteral("Marque está caixa para digitar o numero da ordem de serviço da fábrica"));

    const QList<QPair<int, QPair<const char*, const char*>>> botoes = {
        {8, {"&Registra", "Clique para registrar valor e liberar botão de imprimir."}},
        {9, {"&Imprimir", "Clique para imprimir ficha de sa´da de conserto."}},
        {10, {"Sai&r", "Clique se deseja fechar este formulário."}},
        {11, {"", "Localiza cliente."}},
        {12, {"", "Localiza ordem de serviço."}},
    };
    for (const auto& [i, b] : botoes) {
        Botao[i] = new QPushButton(QString::fromUtf8(b.first), this);
        Botao[i]->setObjectName(QStringLiteral("Botao(%1)").arg(i));
        Botao[i]->setToolTip(QString::fromUtf8(b.second));
        if (i >= 11)
            Botao[i]->setEnabled(false);
        else
            connect(Botao[i], &QPushButton::clicked, this, [this, i = i] { Botao_Click(i); });
    }

    // Layout: customer, payment data, payment form, buttons.
    auto* cliente = new QGroupBox(QStringLiteral("Dados do cliente"), this);
    cliente->setObjectName(QStringLiteral("Frame(0)"));
    auto* gc = new QGridLayout(cliente);
    int linha = 0;
    for (int i : {int(NumeroOs), int(CodCliente), int(Nome), int(CpfCnpj), int(Endereco), int(NCasa), int(Bairro),
                  int(Cidade), int(Telefone), int(Celular), int(Modelo), int(DataEntrada), int(DataSaida)}) {
        gc->addWidget(etiquetas[i], linha / 2, (linha % 2) * 2);
        gc->addWidget(Txt[i], linha / 2, (linha % 2) * 2 + 1);
        ++linha;
    }
    auto* tipo = new QLabel(QStringLiteral("Tipo:"), this);
    auto* marca = new QLabel(QStringLiteral("Marca:"), this);
    gc->addWidget(tipo, linha / 2 + 1, 0);
    gc->addWidget(Ctxt[0], linha / 2 + 1, 1);
    gc->addWidget(marca, linha / 2 + 1, 2);
    gc->addWidget(Ctxt[1], linha / 2 + 1, 3);
    gc->addWidget(OptGarantia, linha / 2 + 2, 0);
    gc->addWidget(Txt[CodFabrica], linha / 2 + 2, 1);

    auto* pagamento = new QGroupBox(QStringLiteral("Dados pagamento:"), this);
    pagamento->setObjectName(QStringLiteral("Frame(1)"));
    auto* gp = new QGridLayout(pagamento);
    linha = 0;
    for (int i : {int(Total), int(Desconto), int(Pago), int(Troco)}) {
        gp->addWidget(etiquetas[i], linha, 0);
        gp->addWidget(Txt[i], linha, 1);
        ++linha;
    }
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
    for (int i = 8; i <= 12; ++i)
        linhaBotoes->addWidget(Botao[i]);
    raiz->addLayout(linhaBotoes, 2, 0, 1, 2);
}

// --- loading ------------------------------------------------------------------------

void RegistraValorSaida::PoeTexto(int indice, const QString& texto)
{
    if (Txt[indice]->text() != texto)
        Txt[indice]->setText(texto);
}

void RegistraValorSaida::LimpaCampos()
{
    for (int i = 0; i < 18; ++i)
        PoeTexto(i, QString());
    for (int i : {int(Total), int(Pago), int(Troco), int(Desconto)})
        PoeTexto(i, Zero);
    CForma->setEditText(QString());
    for (int i = 0; i < 8; ++i)
        Text6[i]->setText(i < 4 ? Zero : DataVazia);
    parcelas_.clear();
    QuantidadeParcelas = 0;
    PagamentoCheque = 0;
    valorPago_ = valorDesconto_ = Zero;
    OptPagar->setChecked(false);
    CForma->setEnabled(true);
    DtData->setEnabled(false);
    Ctxt[0]->setEditText(QString());
    Ctxt[1]->setEditText(QString());
}

void RegistraValorSaida::Recebe(const Entregas::OsParaCaixa& os)
{
    CarregaOrdem(os.codOs, os.codOsAut);
}

void RegistraValorSaida::CarregaOrdem(qint64 codOs, qint64 codOsAut)
{
    Ampulheta a;
    LimpaCampos();
    ordem_.reset();
    try {
        Banco banco;
        if (!banco.Abre(Variaveis::CaminhoBanco))
            throw ErroBanco(banco.Erro());
        ordem_ = LeOrdemCaixa(banco, codOs, codOsAut);
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok, Mensagens::ErroAoCarregar);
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
        Botao[8]->setEnabled(false);
        Botao[9]->setEnabled(true);
        Txt[Pago]->setEnabled(true);
        OptPagar->setEnabled(true);
        return;
    }
    const OrdemCaixa& o = *ordem_;
    PoeTexto(NumeroOs, QString::number(o.codOs));
    PoeTexto(CodFabrica, o.codFabrica);
    PoeTexto(CodCliente, o.codCliente);
    PoeTexto(Nome, o.nomeCliente);
    PoeTexto(CpfCnpj, o.cpfCnpj.isEmpty() ? QString() : MascaraCpfCnpj(o.cpfCnpj));
    PoeTexto(Endereco, o.endereco);
    PoeTexto(NCasa, o.ncasa);
    PoeTexto(Bairro, o.bairro);
    PoeTexto(Cidade, o.cidade);
    PoeTexto(Telefone, o.telefone.isEmpty() ? QString() : MascaraTelefone(o.telefone));
    PoeTexto(Celular, o.celular.isEmpty() ? QString() : MascaraTelefone(o.celular));
    Ctxt[0]->setEditText(o.tipo);
    Ctxt[1]->setEditText(o.marca);
    PoeTexto(Modelo, o.modelo);
    PoeTexto(DataEntrada, o.dataEntrada.isEmpty() ? QString() : MostraData(o.dataEntrada));
    PoeTexto(DataSaida, o.dataSaida.isEmpty() ? QString() : MostraData(o.dataSaida));
    PoeTexto(Desconto, o.valorDesconto.isEmpty() ? Zero : o.valorDesconto);
    PoeTexto(Total, o.valorPagar.isEmpty() ? Zero : Formata(o.valorPagar));
    PoeTexto(Pago, o.valorPago.isEmpty() ? Zero : o.valorPago);
    if (o.pendurado != OptPagar->isChecked()) {
        OptPagar->setChecked(o.pendurado);
        OptPagar_Click();
    }
    const bool saiu = o.Saiu();
    Botao[8]->setEnabled(!saiu);
    Botao[9]->setEnabled(saiu);
    Txt[Pago]->setEnabled(!saiu);
    OptPagar->setEnabled(!saiu);
}

// --- money boxes ----------------------------------------------------------------------

void RegistraValorSaida::Txt_Change(int Index)
{
    switch (Index) {
    case Total:
    case Troco:
        PoeTexto(Index, Txt[Index]->text().isEmpty() ? Zero : Formata(Txt[Index]->text()));
        break;
    case Pago: {
        valorPago_ = Txt[Pago]->text().isEmpty() ? Zero : Txt[Pago]->text();
        if (Txt[Desconto]->text().isEmpty())
            PoeTexto(Desconto, Zero);
        const auto pago = LeDinheiro(valorPago_);
        const auto total = LeDinheiro(Txt[Total]->text());
        const auto desconto = LeDinheiro(Txt[Desconto]->text());
        if (pago && total && desconto)
            PoeTexto(Troco, FormataDinheiro(*pago - (*total - *desconto)));
        break;
    }
    case Desconto: {
        valorDesconto_ = Txt[Desconto]->text().isEmpty() ? Zero : Formata(Txt[Desconto]->text());
        const auto desconto = LeDinheiro(valorDesconto_);
        if (desconto)
            PoeTexto(Pago, FormataDinheiro(Valor(Txt[Total]->text()) - *desconto));
        break;
    }
    default:
        break;
    }
}

void RegistraValorSaida::Txt_LostFocus(int Index)
{
    switch (Index) {
    case Total:
    case Troco:
        PoeTexto(Index, Formata(Txt[Index]->text()));
        break;
    case Pago: {
        valorPago_ = Txt[Pago]->text().isEmpty() ? Zero : Txt[Pago]->text();
        if (Txt[Desconto]->text().isEmpty())
            PoeTexto(Desconto, Zero);
        PoeTexto(Pago, Formata(valorPago_));
        const auto pago = LeDinheiro(valorPago_);
        if (pago)
            PoeTexto(Troco, FormataDinheiro(*pago - (Valor(Txt[Total]->text()) - Valor(Txt[Desconto]->text()))));
        break;
    }
    case Desconto:
        valorDesconto_ = Txt[Desconto]->text().isEmpty() ? Zero : Formata(Txt[Desconto]->text());
        PoeTexto(Desconto, valorDesconto_);
        break;
    default:
        break;
    }
}

bool RegistraValorSaida::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut)
        for (int i : {int(Total), int(Pago), int(Troco), int(Desconto)})
            if (objeto == Txt[i])
                Txt_LostFocus(i);
    return JanelaBase::eventFilter(objeto, evento);
}

// --- payment form ------------------------------------------------------------------

void RegistraValorSaida::CForma_Click()
{
    const auto forma = FormaPorNome(CForma->currentText());
    if (!forma)
        return;
    for (QLineEdit* c : Text6)
        c->clear();
    PagamentoCheque = forma->cheque ? 1 : 0;
    parcelas_ = ParcelasDaForma(*forma, Valor(Txt[Total]->text()), Sistema().Agora().date());
    QuantidadeParcelas = int(parcelas_.size());
    for (int k = 0; k < QuantidadeParcelas && k < 4; ++k) {
        Text6[k]->setText(FormataDinheiro(parcelas_[k].valor));
        Text6[k + 4]->setText(DataMostrada(parcelas_[k].vencimento));
    }
}

void RegistraValorSaida::OptPagar_Click()
{
    if (Txt[CodCliente]->text().isEmpty())
        Mensagem(QStringLiteral("Este cliente não é registrado"), Icone::Critico, Botoes::Ok, TituloRegistrar);
    if (Txt[CpfCnpj]->text().isEmpty())
        Mensagem(QStringLiteral("É necessário cadastrar o CPF/CNPJ deste cliente"), Icone::Critico, Botoes::Ok,
                 TituloRegistrar);
    if (OptPagar->isChecked()) {
        DtData->setEnabled(true);
        CForma->setEditText(PagarDepois);
        CForma->setEnabled(false);
    } else {
        DtData->setEnabled(false);
        CForma->setEnabled(true);
    }
}

// --- commands ------------------------------------------------------------------------

void RegistraValorSaida::Botao_Click(int Index)
{
    switch (Index) {
    case 8: {
        if (!ordem_ || ordem_->Saiu())
            return;
        if (PedeIdentificacao(ContextoCaixa))
            return;
        // The right first: a refused user writes nothing.
        if (!TemDireito(Variaveis::OsSaiAl))
            return;
        for (QLineEdit* c : {Txt[Pago], Txt[Desconto]})
            if (!ConfereCaixa(c).valido)
                return;
        if (Valor(Txt[Total]->text()) > Valor(Txt[Pago]->text())
            && Mensagem(QStringLiteral("Valor pago é menor que o valor total,quer continuar ?"), Icone::Informacao,
                        Botoes::SimNao)
                   != Resposta::Sim)
            return;
        RegistraValor();
        break;
    }
    case 9:
        ImprimeSaida();
        break;
    case 10:
        Janelas::Destroi(this);
        break;
    default:
        break;
    }
}

PedidoRegistro RegistraValorSaida::MontaPedido() const
{
    PedidoRegistro p;
    p.codOs = ordem_->codOs;
    p.codOsAut = ordem_->codOsAut;
    p.codCliente = Txt[CodCliente]->text();
    p.nomeCliente = Txt[Nome]->text();
    p.cpfCnpj = Txt[CpfCnpj]->text();
    p.endereco = Txt[Endereco]->text();
    p.numero = Txt[NCasa]->text();
    p.bairro = Txt[Bairro]->text();
    p.cidade = Txt[Cidade]->text();
    p.telefone = Txt[Telefone]->text();
    p.celular = Txt[Celular]->text();
    p.total = Txt[Total]->text();
    p.desconto = Txt[Desconto]->text();
    p.pago = Txt[Pago]->text();
    p.troco = Txt[Troco]->text();
    p.forma = CForma->currentText();
    p.pendurar = OptPagar->isChecked();
    p.vencimentoPendura = DtData->date();
    if (!p.pendurar && FormaPorNome(p.forma))
        p.parcelas = parcelas_;
    p.codUsuario = Variaveis::CodUsuarioLogado;
    p.usuario = Variaveis::UsuarioLogado;
    p.codTecnico = Variaveis::CodTecnicoAtual;
    p.agora = Sistema().Agora();
    return p;
}

void RegistraValorSaida::RegistraValor()
{
    if (OptPagar->isChecked()) {
        CForma->setEditText(PagarDepois);
        if (Txt[CpfCnpj]->text().trimmed().isEmpty()) {
            Mensagem(QStringLiteral("Informe o numero do CPF/CNPJ para continuar."), Icone::Informacao, Botoes::Ok,
                     QStringLiteral("Informe os dados"));
            return;
        }
    }
    const qint64 codOs = ordem_->codOs;
    const qint64 codOsAut = ordem_->codOsAut;
    ResultadoRegistro r;
    {
        AguardeBaixa::Exibe();
        Ampulheta a;
        try {
            Banco banco;
            if (!banco.Abre(Variaveis::CaminhoBanco))
                throw ErroBanco(banco.Erro());
            r = RegistroCaixa::Registra(banco, MontaPedido());
        } catch (const ErroRegistroAlterado& e) {
            // The order's amount changed: shown again, charged as stored.
            Descarrega<AguardeBaixa>();
            Mensagem(e.Mensagem(), Icone::Exclamacao);
            CarregaOrdem(codOs, codOsAut);
            return;
        } catch (const ErroBanco& e) {
            Descarrega<AguardeBaixa>();
            Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok, Mensagens::ErroAoGravarFormulario);
            CarregaOrdem(codOs, codOsAut);
            return;
        }
        Descarrega<AguardeBaixa>();
    }
    Gravado* g = Gravado::Exibe();
    AvisaOrdensAlteradas();
    if (g && !r.pedidos.isEmpty()) {
        g->Label1->setText(QStringLiteral("Pedido estoque"));
        g->Label2->setText(r.pedidos.join(QStringLiteral(", ")));
        g->Label2->setVisible(true);
    }
    // The window shows the registered order; the payment choice stays for
    // the cheque offer.
    const QString forma = CForma->currentText();
    const int cheque = PagamentoCheque;
    CarregaOrdem(codOs, codOsAut);
    CForma->setEditText(forma);
    PagamentoCheque = cheque;
    if (PagamentoCheque == 1)
        OfereceCheque();
}

void RegistraValorSaida::OfereceCheque()
{
    if (Mensagem(QStringLiteral("Você quer cadastrar o cheque agora ?"), Icone::Exclamacao, Botoes::SimNao)
        != Resposta::Sim)
        return;
    Entregas::ChequeDoCaixa c;
    c.codCliente = Txt[CodCliente]->text();
    c.nomeCliente = Txt[Nome]->text();
    c.valorTotal = Txt[Total]->text();
    c.tipoVenda = QStringLiteral("Conserto");
    c.plano = CForma->currentText();
    c.codVenda = Txt[NumeroOs]->text();
    if (!Acoes::Envia(Acoes::ChequeDoCaixa, c))
        Mensagem(QStringLiteral("O cadastro de cheques não está disponível."), Icone::Exclamacao);
}

void RegistraValorSaida::ImprimeSaida()
{
    ImpressaoOs::Imprime(ChavesSaidaCaixa, ChaveOrdem{Txt[NumeroOs]->text(), Txt[Nome]->text()}, ArquivoIni());
}

// --- commands of the subsystem --------------------------------------------------------

void RegistraComandosCaixa()
{
    Acoes::Registra(Acoes::RegistraValorSaida, [](const Entregas::OsParaCaixa& os) {
        if (!TemDireito(Variaveis::OsSaiLe))
            return;
        RegistraValorSaida* janela = Janela<RegistraValorSaida>();
        janela->Recebe(os);
        Janelas::Mostra(janela);
    });
    RegistraRetomada(ContextoCaixa, [] {
        if (RegistraValorSaida* janela = SeCarregada<RegistraValorSaida>())
            janela->Botao_Click(8);
    });
}

} // namespace checkout
