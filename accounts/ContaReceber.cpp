#include "accounts/ContaReceber.h"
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
#include "shell/Variaveis.h"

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
    caixa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), caixa));
}

} // namespace

ContaReceber::ContaReceber()
{
    setObjectName(QStringLiteral("ContaReceber"));
    setWindowTitle(QStringLiteral("Contas a receber"));
    setAttribute(Qt::WA_DeleteOnClose);
    MontaJanela();
    conexao_.Conecta();
    LimpaCampos();
    AplicaCores(this);
    ModoReceber = 1;
}

ContaReceber::~ContaReceber()
{
    conexao_.Disconecta();
}

void ContaReceber::MontaJanela()
{
    Botao = CriaMatrizBotoes(this,
                             {QStringLiteral("Efe&tuar pagamento"), QStringLiteral("Im&primir"), QStringLiteral("Sai&r"),
                              QString(), QStringLiteral("E&xcluir"), QStringLiteral("A&lterar data"),
                              QStringLiteral("C&onfirma"), QStringLiteral("&Cancelar"), QStringLiteral("Contas &Pagar"),
                              QStringLiteral("&Incluir"), QStringLiteral("&Salvar"), QStringLiteral("&Fechar")},
                             [this](int i) { Botao_Click(i); });
    Botao[3]->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Botao[3]->setToolTip(QStringLiteral("Clique para fazer a busca."));

    modelo_ = new ModeloContas(this);
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setModel(modelo_);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->verticalHeader()->hide();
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
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { BuscaContas(); });
    Text1 = NovaCaixa(this, QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral("Digite o nome do cliente"));
    TrataTeclado(Text1, false);
    Dt = NovaData(this, QStringLiteral("Dt"));
    Dt->setToolTip(QStringLiteral("Selecione a data."));

    // Frame 0: the settle panel; frame 1 (the date change) inside its foot.
    for (int i = 0; i < 3; ++i) {
        Frame[i] = new QGroupBox(this);
        Frame[i]->setObjectName(QStringLiteral("Frame(%1)").arg(i));
        Frame[i]->hide();
    }
    Frame[2]->setTitle(QStringLiteral("Cadastro contas a pagar"));
    const char* rotulos2[] = {"Cód/Vend:", "Cli/Tit:", "Parcela:", "Valor:", "Vencimento:", "Valor pago:",
                              "Observação:", "Data atual:"};
    for (int i = 0; i < 8; ++i) {
        if (i == 6)
            continue;
        Text2[i] = NovaCaixa(i == 7 ? static_cast<QWidget*>(Frame[1]) : Frame[0], QStringLiteral("Text2(%1)").arg(i));
    }
    for (int i : {0, 1, 2, 3, 4, 7})
        Text2[i]->setReadOnly(true);
    SoNumeros(Text2[5]);
    TrataTeclado(Text2[5], false);
    Obs = new QPlainTextEdit(Frame[0]);
    Obs->setObjectName(QStringLiteral("Text2(6)"));
    Combo2 = new QComboBox(Frame[0]);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->addItems({QStringLiteral("DINHEIRO"), QStringLiteral("CHEQUE"), QStringLiteral("CARTÃO DE DÉBITO"),
                      QStringLiteral("CARTÃO DE CRÉDITO"), QStringLiteral("DEPÓSITO BANCÁRIO"),
                      QStringLiteral("TRANSFRÊNCIA BANCÁRIA"), QStringLiteral("OUTROS")});
    Combo2->setCurrentText(QString());
    DtR = NovaData(Frame[0], QStringLiteral("DtR"));
    DtA = NovaData(Frame[1], QStringLiteral("DtA"));
    {
        auto* g = new QGridLayout(Frame[0]);
        int linha = 0;
        const auto poe = [&](const char* rotulo, QWidget* w) {
            g->addWidget(new QLabel(QString::fromUtf8(rotulo), Frame[0]), linha, 0);
            g->addWidget(w, linha++, 1);
        };
        for (int i = 0; i < 5; ++i)
            poe(rotulos2[i], Text2[i]);
        poe("Forma de pagamento:", Combo2);
        poe(rotulos2[5], Text2[5]);
        poe("Pago dia:", DtR);
        poe(rotulos2[6], Obs);
        auto* f1 = new QGridLayout(Frame[1]);
        f1->addWidget(new QLabel(QStringLiteral("Data atual:"), Frame[1]), 0, 0);
        f1->addWidget(Text2[7], 0, 1);
        f1->addWidget(new QLabel(QStringLiteral("Nova data:"), Frame[1]), 1, 0);
        f1->addWidget(DtA, 1, 1);
        g->addWidget(Frame[1], linha++, 0, 1, 2);
        auto* pe = new QHBoxLayout;
        Botao[6]->setParent(Frame[0]);
        Botao[7]->setParent(Frame[0]);
        pe->addWidget(Botao[6]);
        pe->addWidget(Botao[7]);
        g->addLayout(pe, linha, 0, 1, 2);
    }

    // Frame 2: the new account.
    DtCompra = NovaData(Frame[2], QStringLiteral("DtCompra"));
    for (int i = 0; i < 7; ++i)
        Txt[i] = NovaCaixa(Frame[2], QStringLiteral("Txt(%1)").arg(i));
    for (int i = 3; i <= 6; ++i)
        SoNumeros(Txt[i]);
    for (int i = 0; i < 7; ++i)
        TrataTeclado(Txt[i], true, 0, i >= 3);
    for (int i : {4, 6})
        connect(Txt[i], &QLineEdit::editingFinished, this, [this, i] {
            const auto v = LeDinheiro(Txt[i]->text());
            if (v)
                Txt[i]->setText(FormataDinheiro(*v));
        });
    CBCliFor = new QComboBox(Frame[2]);
    CBCliFor->setObjectName(QStringLiteral("CBCliFor"));
    CBCliFor->setEditable(true);
    TrataTeclado(CBCliFor);
    connect(CBCliFor, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        const QVariant codigo = CBCliFor->itemData(i);
        if (codigo.isValid())
            Txt[0]->setText(QString::number(codigo.toLongLong()));
    });
    CbConta = new QComboBox(Frame[2]);
    CbConta->setObjectName(QStringLiteral("CbConta"));
    CbConta->setEditable(true);
    CbConta->addItems({QStringLiteral("Boleto"), QStringLiteral("Cartão crédito"), QStringLiteral("Cheque")});
    TrataTeclado(CbConta);
    {
        auto* g = new QGridLayout(Frame[2]);
        const std::pair<const char*, QWidget*> campos[] = {
            {"Data Compra:", DtCompra}, {"Cód/Cli/Forn:", Txt[0]}, {"Razão Social/Nome:", CBCliFor},
            {"Tipo de contas a pagar:", CbConta}, {"Referente:", Txt[1]}, {"Nº Documento:", Txt[2]},
            {"Nº Dias:", Txt[3]}, {"Valor total:", Txt[4]}, {"Nº Parcelas:", Txt[5]}, {"Valor Entrada:", Txt[6]}};
        int i = 0;
        for (const auto& [rotulo, w] : campos) {
            auto* l = new QLabel(QString::fromUtf8(rotulo), Frame[2]);
            l->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
            g->addWidget(l, i / 2, (i % 2) * 2);
            g->addWidget(w, i / 2, (i % 2) * 2 + 1);
            ++i;
        }
        Botao[10]->setParent(Frame[2]);
        Botao[11]->setParent(Frame[2]);
        g->addWidget(Botao[10], 5, 2);
        g->addWidget(Botao[11], 5, 3);
    }

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Frame[2]);
    auto* meio = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(Grade, 1);
    auto* busca = new QGridLayout;
    busca->addWidget(Combo1, 0, 0);
    busca->addWidget(Text1, 1, 0);
    busca->addWidget(Dt, 2, 0);
    busca->addWidget(Botao[3], 0, 1, 3, 1);
    esquerda->addLayout(busca);
    auto* fundo = new QHBoxLayout;
    fundo->addWidget(Botao[8]);
    fundo->addWidget(Botao[9]);
    fundo->addStretch();
    esquerda->addLayout(fundo);
    meio->addLayout(esquerda, 3);
    auto* direita = new QVBoxLayout;
    direita->addWidget(Ltd, 1);
    direita->addWidget(Frame[0]);
    for (int i : {5, 0, 4, 1, 2})
        direita->addWidget(Botao[i]);
    meio->addLayout(direita, 2);
    raiz->addLayout(meio, 1);
    resize(Twips(8655) + 300, TwipsAltura(7440));
    PreparaGrade();
}

void ContaReceber::PreparaGrade()
{
    modelo_->Prepara();
    // On screen: the columns with a header; the others carry values for the
    // commands. A date is never cut.
    const QFontMetrics letras(Grade->font());
    const int data = letras.horizontalAdvance(QStringLiteral("00/00/0000")) + 4 * letras.averageCharWidth();
    for (int c = 0; c < ListasConta::TotalColunas; ++c) {
        const int largura = ListasConta::LarguraColuna(c);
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
    for (int i = 0; i <= 6; ++i) {
        if (i == 6)
            Obs->clear();
        else
            Text2[i]->clear();
        Txt[i]->clear();
    }
    Txt[3]->setText(QStringLiteral("28"));
    CBCliFor->setCurrentText(QString());
    CbConta->setCurrentText(QString());
    const QDate hoje = Sistema().Agora().date();
    DtCompra->setDate(hoje);
    Dt->setDate(hoje);
    DtA->setDate(hoje);
}

void ContaReceber::CarregaFornecedores()
{
    if (!conexao_.Conectado() && !conexao_.Conecta())
        return;
    try {
        const auto lista = Fornecedores(conexao_.banco());
        const QString texto = CBCliFor->currentText();
        CBCliFor->clear();
        for (const auto& [codigo, nome] : lista)
            CBCliFor->addItem(nome, codigo);
        CBCliFor->setCurrentText(texto);
    } catch (const ErroBanco& e) {
        MensagemErroCarga(e.Numero(), e.Texto());
    }
}

void ContaReceber::EsqueceEscolha()
{
    escolhida_.reset();
    Variaveis::LinhaConta = QVariant();
    Ltd->clear();
    for (int i : {0, 1, 2, 3, 4, 5, 7})
        Text2[i]->clear();
    Obs->clear();
    Frame[0]->hide();
    Frame[1]->hide();
}

void ContaReceber::BuscaContas()
{
    const auto busca = ListasConta::MontaBusca(ModoReceber == 1, Combo1->currentText(), Text1->text(), Dt->date());
    if (!busca)
        return;
    if (busca->lista == TipoLista::Cheques && Combo1->currentText() == QLatin1String("Busca cheques por Titular")
        && Text1->text().isEmpty()) {
        Mensagem(QStringLiteral("Digite o nome do titular da conta"));
        Text1->setFocus();
        return;
    }
    if (!conexao_.Conectado() && !conexao_.Conecta())
        return;
    Ampulheta ampulheta;
    try {
        modelo_->Preenche(conexao_.banco(), *busca);
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok, ListasConta::TituloErro(busca->lista));
        return;
    }
    EsqueceEscolha();
    const int n = modelo_->ContaTotal();
    setWindowTitle(ListasConta::Legenda(busca->lista, n));
    Grade->setEnabled(n != 0);
    TipoListaConta = int(busca->lista);
}

void ContaReceber::EscolheLinha(int linha)
{
    auto c = EscolheConta(*modelo_, linha);
    if (!c)
        return;
    escolhida_ = std::move(c);
    Variaveis::LinhaConta = linha + 1;
    MostraRecibo();
}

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
    Text2[0]->setText(p.codigo);
    Text2[1]->setText(p.clienteTit);
    Combo2->setCurrentText(p.forma);
    Text2[2]->setText(p.parcela);
    Text2[3]->setText(p.valor);
    Text2[4]->setText(p.vencimento);
    Text2[7]->setText(p.vencimento);
    Text2[5]->setText(p.valorPago);
    DtR->setDate(p.pagoDia);
    PoeTextoCaixa(Obs, p.observacao);
}

bool ContaReceber::ExigeEscolha(const QString& texto, const QString& titulo, int icone)
{
    if (escolhida_)
        return true;
    Mensagem(texto, Icone(icone), Botoes::Ok, titulo);
    Combo1->setFocus();
    return false;
}

void ContaReceber::TrocaModo()
{
    if (Botao[8]->text() == QLatin1String("Contas &Pagar")) {
        Botao[8]->setText(QStringLiteral("Contas Rece&ber"));
        ModoReceber = 0;
        PreparaGrade();
        setWindowTitle(QStringLiteral("Contas a pagar"));
    } else {
        Botao[8]->setText(QStringLiteral("Contas &Pagar"));
        ModoReceber = 1;
        PreparaGrade();
        setWindowTitle(QStringLiteral("Contas a receber"));
    }
}

void ContaReceber::Botao_Click(int Index)
{
    switch (Index) {
    case 0:
        Frame[0]->show();
        Frame[1]->hide();
        break;
    case 1:
        Imprime();
        break;
    case 2:
        FechaJanela(this);
        break;
    case 3:
        BuscaContas();
        break;
    case 4:
        if (!TemDireito(Variaveis::ContaAl))
            return;
        if (!ExigeEscolha(QStringLiteral("Escolha um registro"), QStringLiteral("Proibido"), int(Icone::Informacao)))
            return;
        if (Mensagem(QStringLiteral("Registro será excluído permanentemente,deseja excluir ?"), Icone::Informacao,
                     Botoes::SimNao)
            == Resposta::Sim)
            ExcluiConta();
        break;
    case 5:
        Frame[0]->show();
        Frame[1]->show();
        break;
    case 6:
        EfetuaPagamento();
        break;
    case 7:
        Frame[1]->hide();
        Frame[0]->hide();
        break;
    case 8:
        TrocaModo();
        break;
    case 9:
        Frame[2]->show();
        if (ModoReceber == 0)
            CarregaFornecedores();
        break;
    case 10:
        IncluiConta();
        break;
    case 11:
        Frame[2]->hide();
        break;
    default:
        break;
    }
}

void ContaReceber::EfetuaPagamento()
{
    if (!TemDireito(Variaveis::ContaAl))
        return;
    if (!ExigeEscolha(QStringLiteral("Selecione um registro"), QString(), int(Icone::Critico)))
        return;
    if (Text2[5]->text().isEmpty()) {
        Mensagem(QStringLiteral("Coloque o valor recebido"), Icone::Critico);
        Text2[5]->setFocus();
        return;
    }
    const bool quitando = Frame[1]->isHidden();
    if (quitando && escolhida_->Quitada()) {
        Mensagem(TextoJaQuitada, Icone::Exclamacao);
        return;
    }
    if (quitando) {
        const ValorConferido v = ConfereValor(TipoValor::Dinheiro, Text2[5]->text(), QStringLiteral("Valor pago"));
        if (!v.valido) {
            Mensagem(v.mensagem, Icone::Critico);
            Text2[5]->setFocus();
            return;
        }
    }
    const QString titulo = QStringLiteral("Erro ao gravar pagamento,Informe o erro ao suporte.");
    try {
        if (quitando)
            QuitaConta(conexao_.banco(), *escolhida_,
                       {Text2[5]->text(), Combo2->currentText(), DtR->date(), TextoCaixa(Obs)});
        else
            AlteraVencimento(conexao_.banco(), *escolhida_, DtA->date());
    } catch (const ErroRegistroAlterado& e) {
        Mensagem(e.Texto(), Icone::Exclamacao);
        BuscaContas();
        return;
    } catch (const ErroBanco& e) {
        if (e.Texto() == TextoJaQuitada) {
            // Settled meanwhile at another workstation: the list shows it so.
            Mensagem(TextoJaQuitada, Icone::Exclamacao);
            BuscaContas();
            return;
        }
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok, titulo);
        return;
    }
    // The row is stored: whether or not its receipt is printed, the list
    // is read again (the instalment shows settled) and the panels close,
    // so no later command works on the values shown before the settlement.
    if (quitando && Mensagem(QStringLiteral("imprimir recibo ?"), Icone::Informacao, Botoes::SimNao) == Resposta::Sim)
        Imprime();
    BuscaContas();
    Ltd->clear();
    Frame[1]->hide();
    Frame[0]->hide();
    Gravado::Exibe();
}

void ContaReceber::Imprime()
{
    if (!ExigeEscolha(QStringLiteral("Selecione um registro"), QString(), int(Icone::Critico)))
        return;
    Variaveis::TipoFicha = 9;
    Variaveis::NumeroCopias = QStringLiteral("1");
    ImprimeComEscolha(ArquivoIni(), this, [&] {
        ImprimeFicha(Ficha::Recibo, 1,
                     PedidoFicha::DoRecibo(ReciboConta(*escolhida_, DtR->date(), Combo2->currentText(),
                                                       Text2[5]->text(), TextoCaixa(Obs))));
    });
    Variaveis::TipoFicha = QVariant();
}

void ContaReceber::ExcluiConta()
{
    if (!TemDireito(Variaveis::ContaAl))
        return;
    if (!ExigeEscolha(QStringLiteral("Escolha um registro"), QStringLiteral("Proibido"), int(Icone::Informacao)))
        return;
    try {
        if (accounts::ExcluiConta(conexao_.banco(), *escolhida_) == 0)
            Mensagem(Mensagens::RegistroNaoEncontrado, Icone::Exclamacao);
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok, Mensagens::ErroAoGravar);
        return;
    }
    BuscaContas();
    EsqueceEscolha();
    Excluido::Exibe();
}

void ContaReceber::IncluiConta()
{
    if (!TemDireito(Variaveis::ContaAl))
        return;
    NovaConta n;
    n.receber = ModoReceber == 1;
    n.compra = DtCompra->date();
    n.codigo = Txt[0]->text();
    n.nome = CBCliFor->currentText();
    n.tipoConta = CbConta->currentText();
    n.referente = Txt[1]->text();
    n.documento = Txt[2]->text();
    n.dias = Txt[3]->text();
    n.total = Txt[4]->text();
    n.parcelas = Txt[5]->text();
    n.entrada = Txt[6]->text();
    n.usuario = Variaveis::UsuarioLogado;
    n.hoje = Sistema().Agora().date();
    if (const auto recusa = ConfereNovaConta(n)) {
        Mensagem(recusa->mensagem, Icone::Critico);
        if (recusa->caixa < 0)
            CBCliFor->setFocus();
        else
            Txt[recusa->caixa]->setFocus();
        return;
    }
    try {
        GravaNovaConta(conexao_.banco(), n);
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok, Mensagens::ErroAoGravar);
        return;
    }
    Frame[2]->hide();
    Gravado::Exibe();
}

} // namespace accounts
