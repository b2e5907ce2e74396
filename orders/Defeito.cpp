/*
 * Runs the edit window of the solved-defects base as a small state machine over one entry at a
 * time. EstadoInicial is the point the window returns to after a save, a cancel or a deletion: it
 * reloads the list of numbers, settles the position and shows the stored entry. Typing reaches
 * MarcaAlteracao, which turns the two left buttons into cancel and save, and the same two slots
 * then act by estado_. The entry last read stays in mostrada_, the baseline a later save is
 * compared with, while preenchendo_ tells the program's own filling of boxes from the user's
 * typing.
 */
#include "orders/Defeito.h"
#include "janelas/Mensagens.h"
#include "orders/PesquisaDefeito.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include "orders/EspacoNomes.h"

namespace orders {

Defeito::Defeito(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(QStringLiteral("Defeito"));
    auto* grade = new QGridLayout(this);
    const char* rotulos[] = {"Marca", "Modelo", "Tipo", "Defeito", "Solução", "Observação"};
    // The index is shared: box i, label i, the Caixas values and the field arrays in MostraDefeito
    // and LeCampos all follow this order, so a field moved here has to move there too.
    for (int i = 0; i < 6; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(rotulos[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        if (i < 3) {
            auto* t = new QLineEdit(this);
            t->setMaxLength(50);
            connect(t, &QLineEdit::textEdited, this, [this] { MarcaAlteracao(); });
            Text1[i] = t;
        } else {
            auto* t = new QPlainTextEdit(this);
            // Unlike textEdited above, textChanged also fires when the program sets the text, so
            // filling the box must not count as an edit.
            connect(t, &QPlainTextEdit::textChanged, this, [this] {
                if (!preenchendo_)
                    MarcaAlteracao();
            });
            Text1[i] = t;
        }
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        TrataTeclado(Text1[i]); // Enter moves on in one-line boxes; capitals
        grade->addWidget(Label1[i], i, 0);
        grade->addWidget(Text1[i], i, 1, 1, 3);
    }
    Label2 = new QLabel(QStringLiteral("0000000"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    grade->addWidget(Label2, 6, 0);
    Botao = CriaMatrizBotoes(this, {"&Incluir", "&Excluir", "&Busca", "Sa&ir"});
    connect(Botao[Botoes::IncluirCancelar], &QPushButton::clicked, this, &Defeito::IncluirCancelar);
    connect(Botao[Botoes::ExcluirSalvar], &QPushButton::clicked, this, &Defeito::ExcluirSalvar);
    connect(Botao[Botoes::Busca], &QPushButton::clicked, this, &Defeito::Busca);
    connect(Botao[Botoes::Sair], &QPushButton::clicked, this, &Defeito::Sair);
    for (int i = 0; i < 4; ++i)
        grade->addWidget(Botao[i], 7, i);
    AplicaCores(sessao_, this);
    // EstadoInicial queries the database, so it waits for a successful connection; without one
    // estado_ stays Vazio and typing marks nothing.
    if (conexao_.Conecta(sessao_))
        EstadoInicial();
}

Defeito::~Defeito()
{
    conexao_.Disconecta();
}

void Defeito::LimpaCampos()
{
    // Without this flag, clearing the three multi-line boxes would reach MarcaAlteracao and mark
    // an untouched entry as changed.
    preenchendo_ = true;
    for (QWidget* t : Text1)
        PoeTextoCaixa(t, QString());
    Label2->clear();
    preenchendo_ = false;
}

void Defeito::HabilitaCampos(bool sim)
{
    for (QWidget* t : Text1)
        t->setEnabled(sim);
}

void Defeito::EstadoInicial()
{
    try {
        // When the read throws, codigos_ keeps its previous list and the rest of the method works
        // with that.
        codigos_ = DefeitoDados(conexao_.banco()).Codigos();
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, QStringLiteral("Erro carregar formulário,Informe o erro ao suporte."));
    }
    alterado_ = false;
    setWindowTitle(QStringLiteral("Cadastro de defeito    %1   registros").arg(codigos_.size()));
    // A position outside the list falls back to the first entry, or to -1 when the list is empty:
    // position 5 with 3 entries left becomes 0. This also covers the -1 that indexOf gives for a
    // number it can't find.
    if (atual_ < 0 || atual_ >= codigos_.size())
        atual_ = codigos_.isEmpty() ? -1 : 0;
    if (atual_ >= 0) {
        MostraDefeito();
        HabilitaCampos(true);
        estado_ = Estado::Mostrando;
    } else {
        LimpaCampos();
        HabilitaCampos(false);
        estado_ = Estado::Vazio;
    }
    Botao[Botoes::ExcluirSalvar]->setEnabled(atual_ >= 0);
    Botao[Botoes::Busca]->setEnabled(atual_ >= 0);
    Botao[Botoes::IncluirCancelar]->setText(QStringLiteral("&Incluir"));
    Botao[Botoes::IncluirCancelar]->setToolTip(QStringLiteral("Inclui novo cadastro"));
    Botao[Botoes::ExcluirSalvar]->setText(QStringLiteral("&Excluir"));
    Botao[Botoes::ExcluirSalvar]->setToolTip(QStringLiteral("Exclui cadastro do banco de dados."));
}

void Defeito::MostraDefeito()
{
    try {
        const auto e = DefeitoDados(conexao_.banco()).Le(codigos_.value(atual_));
        if (!e)
            return;
        // Keeps the values as read, since GravaDefeito hands them to Grava to detect a change made
        // on another workstation.
        mostrada_ = *e;
        preenchendo_ = true;
        Label2->setText(QString::number(e->codDefeito));
        const QString valores[] = {e->marca, e->modelo, e->tipo, e->defeito, e->solucao, e->observacao};
        for (int i = 0; i < 6; ++i)
            PoeTextoCaixa(Text1[i], valores[i]);
        preenchendo_ = false;
    } catch (const ErroBanco& e) {
        // The exception may have come after the flag was set; left on, it would make the window
        // ignore all later typing.
        preenchendo_ = false;
        MensagemErroGravacao(e, QStringLiteral("Erro carregar formulário,Informe o erro ao suporte."));
    }
}

bool Defeito::MostraEntrada(qint64 codDefeito)
{
    try {
        // Reloaded before the lookup, so an entry added since the window opened is found as well.
        codigos_ = DefeitoDados(conexao_.banco()).Codigos();
    } catch (const ErroBanco&) {
        return false;
    }
    const int i = codigos_.indexOf(codDefeito);
    if (i < 0)
        return false;
    atual_ = i;
    EstadoInicial();
    return true;
}

void Defeito::MarcaAlteracao()
{
    if (preenchendo_ || estado_ == Estado::Vazio)
        return;
    alterado_ = true;
    // A new entry stays Novo while it is typed in; turning it into Alterado would make
    // GravaDefeito update the entry in mostrada_ instead of inserting one.
    if (estado_ != Estado::Novo)
        estado_ = Estado::Alterado;
    Botao[Botoes::ExcluirSalvar]->setEnabled(true);
    Botao[Botoes::ExcluirSalvar]->setText(QStringLiteral("&Salvar"));
    Botao[Botoes::ExcluirSalvar]->setToolTip(QStringLiteral("salva registro"));
    Botao[Botoes::IncluirCancelar]->setText(QStringLiteral("&Cancelar"));
    Botao[Botoes::IncluirCancelar]->setToolTip(QStringLiteral("cancela alteração"));
}

EntradaDefeito Defeito::LeCampos() const
{
    EntradaDefeito e;
    QString* campos[] = {&e.marca, &e.modelo, &e.tipo, &e.defeito, &e.solucao, &e.observacao};
    for (int i = 0; i < 6; ++i)
        *campos[i] = TextoCaixa(Text1[i]);
    return e;
}

void Defeito::IncluirCancelar()
{
    // With nothing being edited the button starts a new entry; in the Novo and Alterado states it
    // cancels. atual_ is left alone, so cancelling a new entry brings back the one shown before
    // it.
    if (estado_ == Estado::Vazio || estado_ == Estado::Mostrando) {
        HabilitaCampos(true);
        LimpaCampos();
        estado_ = Estado::Novo;
        Text1[Caixas::Marca]->setFocus();
        Botao[Botoes::IncluirCancelar]->setText(QStringLiteral("&Cancelar"));
        Botao[Botoes::IncluirCancelar]->setToolTip(QStringLiteral("Cancela alteração"));
        Botao[Botoes::ExcluirSalvar]->setText(QStringLiteral("&Salvar"));
        Botao[Botoes::ExcluirSalvar]->setToolTip(QStringLiteral("salva registro"));
        Botao[Botoes::ExcluirSalvar]->setEnabled(true);
    } else {
        EstadoInicial();
    }
}

void Defeito::ExcluirSalvar()
{
    if (estado_ == Estado::Novo || estado_ == Estado::Alterado)
        GravaDefeito();
    else if (estado_ == Estado::Mostrando)
        ExcluiDefeito();
}

void Defeito::Busca()
{
    // The search's choice comes back here: exactly that entry.
    PesquisaDefeito::Abre(sessao_, [](const QString&, qint64 codigo) {
        // The window is looked up again when the choice arrives instead of being captured, because
        // it may have been closed while the search was open.
        if (Defeito* j = SeCarregada<Defeito>())
            j->MostraEntrada(codigo);
    });
}

void Defeito::Sair()
{
    FechaJanela(this);
}

bool Defeito::GravaDefeito()
{
    try {
        const EntradaDefeito e = LeCampos();
        // mostrada_ still holds the entry shown before "&Incluir", so a new entry passes an empty
        // baseline, whose number 0 makes Grava insert.
        const qint64 codigo =
            DefeitoDados(conexao_.banco()).Grava(e, estado_ == Estado::Novo ? EntradaDefeito{} : mostrada_);
        Gravado::Exibe(sessao_);
        codigos_ = DefeitoDados(conexao_.banco()).Codigos();
        // The list is sorted by brand, so a changed brand can move the entry, say from position 5
        // to 2; looking up its number keeps the same entry on show.
        atual_ = codigos_.indexOf(codigo);
        EstadoInicial();
        return true;
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, Mensagens::ErroAoGravar);
        // The boxes and estado_ are untouched after a failed write, so the user can try again or
        // cancel; closeEvent passes this result on to the closing question.
        return false;
    }
}

void Defeito::ExcluiDefeito()
{
    if (Mensagem(Mensagens::SeraExcluido, Icone::Informacao, platform::Botoes::SimNao)
        != Resposta::Sim)
        return;
    try {
        DefeitoDados(conexao_.banco()).Exclui(mostrada_.codDefeito);
        // Steps back to the entry before the deleted one: deleting position 3 shows 2. Deleting
        // position 0 stays at 0, now the following entry, and EstadoInicial turns it into -1 if
        // none is left.
        atual_ = atual_ > 0 ? atual_ - 1 : 0;
        EstadoInicial();
        Excluido::Exibe(sessao_);
    } catch (const ErroBanco& e) {
        Mensagem(QStringLiteral("Sem registro") + TextoErro(e), Icone::Critico, platform::Botoes::Ok,
                 QStringLiteral("Erro ao excluir o formulario"));
        EstadoInicial();
    }
}

void Defeito::closeEvent(QCloseEvent* e)
{
    if (!PerguntaAoFechar(alterado_, [this] { return GravaDefeito(); })) {
        e->ignore(); // the entry stays on the window
        return;
    }
    QWidget::closeEvent(e);
}

} // namespace orders

