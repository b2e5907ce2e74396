#include "registers/Agenda.h"
#include "shell/JanelaMdi.h"
#include "janelas/CadastroDados.h"
#include "janelas/Mensagens.h"

#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "registers/PesquisaLista.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/LegendasBotao.h"
#include "shell/Variaveis.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {


constexpr int CaixaNome = 0;
constexpr int CaixaCpfCnpj = 5;
constexpr int LimiteLinha = 49;

// Text1 (0..6): caption and whether the box takes several lines.
struct Caixa {
    const char* legenda;
    bool variasLinhas;
};
const Caixa Caixas[7] = {
    {"Nome contato:", false}, {"Endereço", true},      {"Telefones", true}, {"Correio eletrônico", true},
    {"Nome empresa:", false}, {"CPF/CNPJ", false},     {"I.E/RG", false},
};

} // namespace

Agenda::Agenda()
{
    setObjectName(QStringLiteral("Agenda"));
    MontaJanela();
    // The window's load.
    AplicaCores(this);
    LimpaCampos();
    if (conexao_.Conecta()) {
        try {
            atual_ = AgendaDados(conexao_.banco()).Primeiro();
        } catch (const ErroBanco&) {
            atual_.reset();
        }
    }
    EstadoInicial();
}

Agenda::~Agenda() = default;

void Agenda::MontaJanela()
{
    resize(Twips(4440), Twips(7005));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (int i = 0; i < 7; ++i) {
        QWidget* caixa;
        if (Caixas[i].variasLinhas) {
            auto* p = new QPlainTextEdit(this);
            p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            p->setTabChangesFocus(true);
            connect(p, &QPlainTextEdit::textChanged, this, [this] {
                if (!preenchendo_)
                    MarcaAlteracao();
            });
            caixa = p;
        } else {
            auto* l = new QLineEdit(this);
            if (i == 5 || i == 6)
                l->setAlignment(Qt::AlignCenter);
            connect(l, &QLineEdit::textEdited, this, [this] {
                if (!preenchendo_)
                    MarcaAlteracao();
            });
            caixa = l;
        }
        caixa->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        caixa->installEventFilter(this); // leaving a box
        TrataTeclado(caixa, true, qobject_cast<QLineEdit*>(caixa) ? LimiteLinha : 0, i == CaixaNome);
        Text1 << caixa;
        auto* rotulo = new QLabel(QString::fromUtf8(Caixas[i].legenda), this);
        rotulo->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1 << rotulo;
    }
    Botao = CriaMatrizBotoes(this, {LegendaIncluir, LegendaExcluir, QStringLiteral("&Busca"), LegendaSair},
                             [this](int i) { Botao_Click(i); });

    auto* grade = new QGridLayout(this);
    grade->setVerticalSpacing(2);
    int linha = 0;
    grade->addWidget(Label2, linha++, 1, Qt::AlignRight);
    auto poe = [&](int i, int coluna, int largura) {
        grade->addWidget(Label1[i], linha, coluna, 1, largura);
        grade->addWidget(Text1[i], linha + 1, coluna, 1, largura);
        linha += 2;
    };
    poe(0, 0, 2);
    poe(4, 0, 2);
    {
        grade->addWidget(Label1[5], linha, 0);
        grade->addWidget(Label1[6], linha, 1);
        grade->addWidget(Text1[5], linha + 1, 0);
        grade->addWidget(Text1[6], linha + 1, 1);
        linha += 2;
    }
    poe(1, 0, 2);
    poe(2, 0, 2);
    poe(3, 0, 2);
    auto* botoes = new QGridLayout;
    for (int i = 0; i < 4; ++i)
        botoes->addWidget(Botao[i], i / 2, i % 2);
    grade->addLayout(botoes, linha, 0, 1, 2);

    // Tab order: name, company, CPF/CNPJ, IE/RG, address, phones, e-mail.
    const int ordem[7] = {0, 4, 5, 6, 1, 2, 3};
    for (int i = 1; i < 7; ++i)
        setTabOrder(Text1[ordem[i - 1]], Text1[ordem[i]]);
}

QString Agenda::Texto(const QWidget* caixa)
{
    return TextoCaixa(caixa);
}

void Agenda::PoeTexto(QWidget* caixa, const QString& texto)
{
    PoeTextoPreenchendo(caixa, texto, preenchendo_);
}

// --- states --------------------------------------------------------------------

void Agenda::LimpaCampos()
{
    for (QWidget* caixa : Text1)
        PoeTexto(caixa, QString());
    Label2->clear();
    mostrados_.reset();
}

void Agenda::HabilitaCampos()
{
    for (int i = 0; i <= 3; ++i)
        Text1[i]->setEnabled(true);
}

void Agenda::DesabilitaCampos()
{
    // The company, CPF/CNPJ and IE/RG boxes are never disabled.
    for (int i = 0; i <= 3; ++i)
        Text1[i]->setEnabled(false);
}

void Agenda::MarcaAlteracao()
{
    contatoAlterado_ = true;
    Botao[1]->setText(LegendaSalvar);
    Botao[1]->setToolTip(QStringLiteral("salva registro"));
    Botao[0]->setText(LegendaCancelar);
    Botao[0]->setToolTip(QStringLiteral("cancela alteração"));
}

void Agenda::EstadoInicial()
{
    int total = 0;
    std::optional<Contato> contato;
    if (conexao_.Conectado()) {
        try {
            AgendaDados dados(conexao_.banco());
            total = dados.Conta();
            if (atual_)
                contato = dados.Le(*atual_);
            if (!contato) {
                // The contact went away (another workstation): the first one.
                atual_ = dados.Primeiro();
                if (atual_)
                    contato = dados.Le(*atual_);
            }
        } catch (const ErroBanco&) {
            contato.reset();
        }
    }
    if (!contato)
        atual_.reset();
    setWindowTitle(QStringLiteral("Agenda    ") + QString::number(total) + QStringLiteral("   contatos"));
    novoContato_ = false;
    contatoAlterado_ = false;
    if (contato) {
        MostraAtual();
        HabilitaCampos();
        Botao[1]->setEnabled(true);
        Botao[2]->setEnabled(true);
    } else {
        LimpaCampos();
        DesabilitaCampos();
        Botao[1]->setEnabled(false);
        Botao[2]->setEnabled(false);
    }
    Botao[0]->setEnabled(conexao_.Conectado());
    Botao[0]->setText(LegendaIncluir);
    Botao[0]->setToolTip(QStringLiteral("Inclui novo cadastro"));
    Botao[1]->setText(LegendaExcluir);
    Botao[1]->setToolTip(QStringLiteral("Exclui cadastro do banco de dados."));
}

void Agenda::MostraAtual()
{
    if (!atual_)
        return;
    try {
        const std::optional<Contato> c = AgendaDados(conexao_.banco()).Le(*atual_);
        if (!c)
            throw ErroBanco(QStringLiteral("Registro não encontrado."));
        Label2->setText(QString::number(c->cod));
        for (int i = 0; i < 7; ++i)
            PoeTexto(Text1[i], c->textos.value(i));
        mostrados_ = c->textos;
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok,
                 QStringLiteral("Erro carregar formulário,Informe o erro ao suporte."));
    }
}

bool Agenda::MostraContato(qint64 codigo)
{
    if (!conexao_.Conectado() && !conexao_.Conecta())
        return false;
    try {
        if (!AgendaDados(conexao_.banco()).Le(codigo))
            return false;
    } catch (const ErroBanco&) {
        return false; // the look-up fails without a message
    }
    atual_ = codigo;
    EstadoInicial();
    return true;
}

// --- commands ------------------------------------------------------------------

void Agenda::Botao_Click(int Index)
{
    switch (Index) {
    case 0:
        if (!novoContato_ && !contatoAlterado_) { // "&Incluir"
            HabilitaCampos();
            LimpaCampos();
            novoContato_ = true;
            Text1[CaixaNome]->setFocus();
            Botao[1]->setEnabled(true);
            Botao[1]->setText(LegendaSalvar);
            Botao[1]->setToolTip(QStringLiteral("Salva registro"));
            Botao[0]->setText(LegendaCancelar);
            Botao[0]->setToolTip(QStringLiteral("Cancela alteração"));
        } else {
            EstadoInicial();
        }
        break;
    case 1:
        if (!novoContato_ && !contatoAlterado_) // "&Excluir"
            ExcluiContato();
        else
            GravaContato();
        break;
    case 2:
        Janelas::Mostra(Janela<PesquisaContato>());
        break;
    case 3:
        FechaJanela(this);
        break;
    default:
        break;
    }
}

bool Agenda::GravaContato()
{
    QStringList textos;
    for (QWidget* caixa : Text1)
        textos << Texto(caixa);
    try {
        if (!conexao_.Conectado())
            throw ErroBanco(QStringLiteral("Banco de dados não conectado."));
        AgendaDados dados(conexao_.banco());
        if (novoContato_)
            atual_ = dados.Insere(textos);
        else if (atual_)
            dados.Altera(*atual_, textos, mostrados_);
        else
            throw ErroBanco(QStringLiteral("Nenhum contato mostrado para gravar."));
    } catch (const ErroRegistroAlterado&) {
        // Nothing written: the stored contact again, the user redoes the edit.
        Mensagem(Mensagens::AlteradoEmOutroComputador, Icone::Exclamacao, Botoes::Ok);
        EstadoInicial();
        return false;
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok, QStringLiteral("Erro ao gravar,Informe o erro ao suporte."));
        return false;
    }
    Gravado::Exibe();
    EstadoInicial();
    return true;
}

void Agenda::ExcluiContato()
{
    if (Mensagem(Mensagens::SeraExcluido, Icone::Informacao, Botoes::SimNao)
        != Resposta::Sim)
        return;
    try {
        if (!atual_ || !conexao_.Conectado())
            throw ErroBanco(QStringLiteral("Nenhum contato mostrado para excluir."));
        AgendaDados dados(conexao_.banco());
        std::optional<qint64> vizinho = dados.Vizinho(*atual_, true);
        if (!vizinho)
            vizinho = dados.Vizinho(*atual_, false);
        dados.Exclui(*atual_);
        atual_ = vizinho;
    } catch (const ErroBanco& e) {
        Mensagem(QStringLiteral("Sem registro%1\n%2").arg(e.Numero()).arg(e.Texto()), Icone::Critico, Botoes::Ok,
                 QStringLiteral("Erro ao excluir o formulario"));
        LimpaCampos();
        EstadoInicial();
        return;
    }
    EstadoInicial();
    Excluido::Exibe();
}

// --- boxes -----------------------------------------------------------------------

void Agenda::Text1_LostFocus(int Index)
{
    if (Index != CaixaCpfCnpj)
        return;
    QWidget* caixa = Text1[CaixaCpfCnpj];
    const QString antes = Texto(caixa);
    const ResultadoCpfCnpj r = ConfereCpfCnpjContato(antes);
    // The box holds the digits (or the masked number) from now on.
    if (r.texto != antes)
        PoeTexto(caixa, r.texto);
    if (r.limite > 0)
        DefineLimiteTeclado(caixa, r.limite);
    if (!r.mensagem.isEmpty())
        Mensagem(r.mensagem, Icone::Nenhum, Botoes::Ok);
    if (r.devolveFoco)
        caixa->setFocus();
}

bool Agenda::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* caixa = qobject_cast<QWidget*>(objeto);
    const int indice = caixa ? int(Text1.indexOf(caixa)) : -1;
    if (indice >= 0 && evento->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            Text1_LostFocus(indice);
    }
    // Enter in the name box, capitals and the length limits: JanelaBase.
    return JanelaBase::eventFilter(objeto, evento);
}

void Agenda::closeEvent(QCloseEvent* evento)
{
    if (!PerguntaAoFechar(contatoAlterado_, [this] { return GravaContato(); })) {
        evento->ignore(); // not saved: the window stays with what was typed
        return;
    }
    conexao_.Disconecta();
    evento->accept();
}
