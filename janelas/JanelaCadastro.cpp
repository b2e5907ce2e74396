#include "janelas/JanelaCadastro.h"

#include "janelas/Mensagens.h"

#include "platform/Servicos.h"
#include "schema/Esquema.h"
#include "nucleo/Valores.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/LegendasBotao.h"
#include "shell/Identificacao.h"
#include "shell/Variaveis.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// A button's caption and, when one is given, its tooltip.
void PoeLegenda(QPushButton* botao, const QString& legenda, const QString& dica)
{
    botao->setText(legenda);
    if (!dica.isEmpty())
        botao->setToolTip(dica);
}

// A text column's width as the schema declares it (0: none known).
int LarguraDaColuna(const QString& tabela, const QString& coluna)
{
    for (const Esquema::Coluna& c : Esquema::ColunasFinais(tabela))
        if (c.nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return c.tipo == Esquema::Tipo::Texto ? c.tamanho : 0;
    return 0;
}

} // namespace

JanelaCadastro::JanelaCadastro(Config config, DescricaoCadastro descricao, QWidget* pai)
    : JanelaBase(pai), cfg_(std::move(config))
{
    DefineMaiusculas(cfg_.maiusculas);
    dados_ = std::make_unique<CadastroDados>(conexao_.banco(), std::move(descricao));
}

JanelaCadastro::~JanelaCadastro() = default;

QString JanelaCadastro::Texto(const QWidget* caixa)
{
    return TextoCaixa(caixa);
}

void JanelaCadastro::PoeTexto(QWidget* caixa, const QString& texto)
{
    PoeTextoPreenchendo(caixa, texto, preenchendo_);
}

QPushButton* JanelaCadastro::CriaBotao(int indice, const QString& legenda, const QString& dica)
{
    if (Botao.size() <= indice)
        Botao.resize(indice + 1);
    auto* b = new QPushButton(legenda, this);
    b->setObjectName(QStringLiteral("Botao(%1)").arg(indice));
    b->setToolTip(dica);
    connect(b, &QPushButton::clicked, this, [this, indice] { Botao_Click(indice); });
    Botao[indice] = b;
    return b;
}

void JanelaCadastro::AdicionaCampo(const Campo& declarado)
{
    Campo campo = declarado;
    if (campo.limite == LimiteDaColuna)
        campo.limite = LarguraDaColuna(dados_->Descricao().tabela, campo.coluna);
    campos_.append(campo);
    const int indice = int(campos_.size()) - 1;
    indiceControle_.insert(campo.controle, indice);
    if (auto* c = qobject_cast<QComboBox*>(campo.controle)) {
        c->setInsertPolicy(QComboBox::NoInsert);
        if (c->lineEdit())
            indiceControle_.insert(c->lineEdit(), indice);
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(campo.controle))
        p->setTabChangesFocus(true);
    if (!qobject_cast<QLabel*>(campo.controle) && !qobject_cast<QCheckBox*>(campo.controle))
        TrataTeclado(campo.controle, true, campo.limite, campo.enterAvanca);
    campo.controle->installEventFilter(this); // leaving a box (CampoSaiu)
    LigaSinais(campo);
}

void JanelaCadastro::LigaSinais(const Campo& campo)
{
    QWidget* controle = campo.controle;
    const auto editou = [this, controle] {
        if (preenchendo_)
            return;
        editados_.insert(controle);
        MarcaAlteracao();
    };
    if (auto* l = qobject_cast<QLineEdit*>(controle))
        connect(l, &QLineEdit::textEdited, this, editou);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(controle))
        connect(p, &QPlainTextEdit::textChanged, this, editou);
    else if (auto* c = qobject_cast<QComboBox*>(controle)) {
        if (c->lineEdit())
            connect(c->lineEdit(), &QLineEdit::textEdited, this, editou);
        connect(c, &QComboBox::activated, this, editou);
    } else if (auto* k = qobject_cast<QCheckBox*>(controle))
        connect(k, &QCheckBox::clicked, this, editou);
}

const JanelaCadastro::Campo* JanelaCadastro::CampoDoControle(QObject* objeto) const
{
    const auto it = indiceControle_.constFind(objeto);
    return it == indiceControle_.constEnd() ? nullptr : &campos_.at(*it);
}

void JanelaCadastro::DefineLimite(QWidget* controle, int limite)
{
    const auto it = indiceControle_.constFind(controle);
    if (it != indiceControle_.constEnd())
        campos_[*it].limite = limite;
    DefineLimiteTeclado(controle, limite);
}

const JanelaCadastro::Campo* JanelaCadastro::CampoDe(const QString& coluna) const
{
    for (const Campo& c : campos_)
        if (c.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void JanelaCadastro::Carrega()
{
    LimpaCampos();
    AplicaCores(this);
    if (conexao_.Conecta()) {
        try {
            posicao_ = dados_->PrimeiroAtivo();
        } catch (const ErroBanco&) {
            posicao_.reset();
        }
    }
    EstadoInicial();
    if (cfg_.abreVazio)
        LimpaCampos(); // the boxes stay enabled; nothing is shown
}

// --- states ----------------------------------------------------------------

void JanelaCadastro::LimpaCampos()
{
    preenchendo_ = true;
    for (const Campo& c : campos_) {
        if (auto* k = qobject_cast<QCheckBox*>(c.controle))
            k->setChecked(false);
        else if (!qobject_cast<QComboBox*>(c.controle)) // a list keeps its text
            PoeTexto(c.controle, QString());
    }
    if (rotuloCodigo_)
        rotuloCodigo_->clear();
    LimpaExtras();
    preenchendo_ = false;
    editados_.clear();
    mostrado_.reset();
}

void JanelaCadastro::HabilitaCampos()
{
    for (const Campo& c : campos_)
        if (!qobject_cast<QLabel*>(c.controle) && !qobject_cast<QCheckBox*>(c.controle))
            c.controle->setEnabled(true);
}

void JanelaCadastro::DesabilitaCampos(bool todos)
{
    for (const Campo& c : campos_) {
        if (qobject_cast<QLabel*>(c.controle) || qobject_cast<QCheckBox*>(c.controle))
            continue;
        const int i = int(Text1.indexOf(c.controle));
        if (!todos && i >= 0 && cfg_.camposSempreHabilitados.contains(i))
            continue;
        c.controle->setEnabled(false);
    }
}

void JanelaCadastro::AtualizaBotoesDoRegistro(bool habilitados)
{
    for (int i : cfg_.botoesDoRegistro)
        if (i >= 0 && i < Botao.size() && Botao[i])
            Botao[i]->setEnabled(habilitados);
}

QString JanelaCadastro::Legenda() const
{
    if (!cfg_.contaNaLegenda)
        return cfg_.titulo;
    return cfg_.titulo + QString::number(total_) + cfg_.sufixoTitulo;
}

void JanelaCadastro::EstadoInicial()
{
    std::optional<Registro> atual;
    total_ = 0;
    if (conexao_.Conectado())
        atual = dados_->LeAtual(posicao_, soEncontrado_, total_);
    if (!atual)
        posicao_.reset();
    setWindowTitle(Legenda());
    estado_ = atual ? Estado::Mostrando : Estado::Vazio;
    alterado_ = false;
    if (atual) {
        MostraRegistro(atual->linha);
        HabilitaCampos();
        Botao[cfg_.botaoGrava]->setEnabled(true);
        AtualizaBotoesDoRegistro(true);
    } else {
        LimpaCampos();
        DesabilitaCampos();
        Botao[cfg_.botaoGrava]->setEnabled(false);
        AtualizaBotoesDoRegistro(false);
    }
    MostraLegendasOcioso();
}

void JanelaCadastro::MostraLegendasOcioso()
{
    // Without a connection there is nothing to include or delete.
    Botao[cfg_.botaoNovo]->setEnabled(conexao_.Conectado());
    PoeLegenda(Botao[cfg_.botaoNovo], LegendaIncluir, cfg_.dicaIncluir);
    PoeLegenda(Botao[cfg_.botaoGrava], LegendaExcluir, cfg_.dicaExcluir);
    const int cancela = BotaoCancela();
    if (cancela != cfg_.botaoNovo && cancela != cfg_.botaoGrava && cancela == cfg_.botaoSair)
        Botao[cancela]->setText(LegendaSair);
}

void JanelaCadastro::MarcaAlteracao()
{
    alterado_ = true;
    if (estado_ != Estado::Novo)
        estado_ = Estado::Alterado;
    PoeLegenda(Botao[BotaoSalva()], LegendaSalvar, cfg_.dicaSalvarAlterado);
    PoeLegenda(Botao[BotaoCancela()], LegendaCancelar, cfg_.dicaCancelarAlterado);
}

QString JanelaCadastro::Mostra(Mascara mascara, const QVariant& valor)
{
    if (valor.isNull())
        return {};
    const QString t = valor.toString();
    switch (mascara) {
    case Mascara::Nenhuma:
        return t;
    case Mascara::CpfCnpj:
        return MascaraCpfCnpj(t);
    case Mascara::Telefone:
        return MascaraTelefone(t);
    case Mascara::Cep:
        return MascaraCep(t);
    case Mascara::Data:
        return MostraData(t);
    }
    return t;
}

void JanelaCadastro::PreencheCampos(const Registro& registro)
{
    preenchendo_ = true;
    for (const Campo& c : campos_) {
        const QVariant v = registro.Valor(c.coluna);
        if (auto* k = qobject_cast<QCheckBox*>(c.controle))
            k->setChecked(EhSim(v));
        else
            PoeTexto(c.controle, Mostra(c.mascara, v));
    }
    if (rotuloCodigo_)
        rotuloCodigo_->setText(registro.codigo);
    preenchendo_ = false;
    editados_.clear();
}

void JanelaCadastro::MostraRegistro(qint64 linha)
{
    try {
        const std::optional<Registro> r = dados_->Le(linha);
        if (!r)
            throw ErroBanco(QStringLiteral("Registro não encontrado."));
        PreencheCampos(*r);
        mostrado_ = r;
        AposMostrar(*r);
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok, cfg_.tituloErroCarga);
    }
}

bool JanelaCadastro::PodeGravar() const
{
    return cfg_.semDireito || Permite(cfg_.direito ? *cfg_.direito : 0);
}

bool JanelaCadastro::TornaAtual(qint64 linha)
{
    if (!conexao_.Conectado() && !conexao_.Conecta())
        return false;
    std::optional<Registro> r;
    try {
        r = dados_->Le(linha);
        if (r)
            total_ = dados_->ContaAtivos();
    } catch (const ErroBanco&) {
        return false;
    }
    if (!r)
        return false;
    soEncontrado_ = false;
    posicao_ = r->linha;
    setWindowTitle(Legenda());
    MostraRegistro(r->linha);
    return true;
}

bool JanelaCadastro::MostraPorCodigo(const QString& codigo, const QString& colunaNome, const QString& nome)
{
    if (!conexao_.Conectado() && !conexao_.Conecta())
        return false;
    try {
        return MostraEncontrado(dados_->LePorCodigo(codigo, colunaNome, nome));
    } catch (const ErroBanco&) {
        return false; // the look-up fails without a message
    }
}

bool JanelaCadastro::MostraPorChave(const QString& codigo, qint64 linha)
{
    if (!conexao_.Conectado() && !conexao_.Conecta())
        return false;
    try {
        return MostraEncontrado(dados_->LePorChave(codigo, linha));
    } catch (const ErroBanco&) {
        return false; // the hand-over fails without a message
    }
}

bool JanelaCadastro::MostraEncontrado(const std::optional<Registro>& r)
{
    if (!r)
        return false;
    soEncontrado_ = true;
    posicao_ = r->linha;
    total_ = 1;
    // Flags, buttons and the boxes' enabled state stay as they were.
    MostraRegistro(r->linha);
    return true;
}

// --- buttons ---------------------------------------------------------------

void JanelaCadastro::Botao_Click(int Index)
{
    if (Index < 0 || Index >= Botao.size() || !Botao[Index])
        return;
    const bool editando = estado_ == Estado::Novo || estado_ == Estado::Alterado;
    if (editando && Index == BotaoSalva()) {
        if (cfg_.pedeIdentificacao && PedeIdentificacao(cfg_.contexto))
            return;
        GravaRegistro();
        return;
    }
    if (editando && Index == BotaoCancela()) {
        EstadoInicial();
        return;
    }
    if (Index == cfg_.botaoNovo) {
        // A separate "&Incluir" leaves a changed record for a new one.
        if (!editando || estado_ == Estado::Alterado)
            ComecaNovo();
        return;
    }
    if (!editando && Index == cfg_.botaoGrava) {
        if (cfg_.pedeIdentificacao && PedeIdentificacao(cfg_.contexto))
            return;
        ExcluiRegistro();
        return;
    }
    if (Index == cfg_.botaoSair) {
        FechaJanela(this);
        return;
    }
    BotaoExtra(Index);
}

void JanelaCadastro::ComecaNovo()
{
    HabilitaCampos();
    LimpaCampos();
    estado_ = Estado::Novo;
    if (!Text1.isEmpty())
        Text1[0]->setFocus();
    const int salva = BotaoSalva(), cancela = BotaoCancela();
    PoeLegenda(Botao[cancela], LegendaCancelar, cfg_.dicaCancelarNovo);
    PoeLegenda(Botao[salva], LegendaSalvar, cfg_.dicaSalvarNovo);
    Botao[salva]->setEnabled(true);
    Botao[cancela]->setEnabled(true);
    if (cfg_.botaoNovo != salva && cfg_.botaoNovo != cancela)
        Botao[cfg_.botaoNovo]->setEnabled(false);
    AposNovo();
}

QVariant JanelaCadastro::ValorParaGravar(const Campo& campo) const
{
    if (auto* k = qobject_cast<QCheckBox*>(campo.controle))
        return SimNao(k->isChecked());
    // A display never changes stored data: a box the user did not edit
    // writes back what it was filled from.
    if (mostrado_ && estado_ != Estado::Novo && !editados_.contains(campo.controle)) {
        const QVariant gravado = mostrado_->Valor(campo.coluna);
        return gravado.isNull() ? QVariant(QString()) : gravado;
    }
    const QString texto = Texto(campo.controle);
    if (!campo.gravaDigitos)
        return texto;
    // An alphanumeric CNPJ keeps its letters.
    return campo.mascara == Mascara::CpfCnpj ? CaracteresCpfCnpj(texto) : SoDigitos(texto);
}

bool JanelaCadastro::ConfereCampos()
{
    for (const Campo& c : campos_) {
        if (!c.grava || qobject_cast<QCheckBox*>(c.controle) || qobject_cast<QLabel*>(c.controle))
            continue;
        if (estado_ != Estado::Novo && !editados_.contains(c.controle))
            continue; // a stored value is written back as it is
        const ValorConferido r =
            ConfereValor(c.tipo, Texto(c.controle), c.nome.isEmpty() ? c.coluna : c.nome, c.limite);
        if (!r.valido) {
            Mensagem(r.mensagem, Icone::Critico, Botoes::Ok);
            c.controle->setFocus();
            return false;
        }
    }
    return true;
}

QHash<QString, QVariant> JanelaCadastro::ValoresDaGravacao(QHash<QString, QVariant>& conferidos)
{
    QHash<QString, QVariant> valores;
    for (const Campo& c : campos_)
        if (c.grava)
            valores.insert(c.coluna, ValorParaGravar(c));
    const QHash<QString, QVariant> dosCampos = valores;
    const bool novo = estado_ == Estado::Novo;
    ComplementaGravacao(valores, novo);
    if (novo || !mostrado_)
        return valores;
    for (const Campo& c : campos_) {
        if (!c.grava || !valores.contains(c.coluna))
            continue;
        const QVariant mostrado = mostrado_->Valor(c.coluna);
        if (editados_.contains(c.controle)) {
            conferidos.insert(c.coluna, mostrado);
            continue;
        }
        if (valores.value(c.coluna) != dosCampos.value(c.coluna))
            continue; // set by the save itself
        // Not edited: left as stored, so a change made meanwhile on another
        // workstation survives. A check box over a null writes its state.
        const bool caixa = qobject_cast<QCheckBox*>(c.controle) != nullptr;
        if (!caixa || (!mostrado.isNull() && EhSim(mostrado) == EhSim(valores.value(c.coluna))))
            valores.remove(c.coluna);
    }
    return valores;
}

qint64 JanelaCadastro::EscreveRegistro(const QHash<QString, QVariant>& valores,
                                       const QHash<QString, QVariant>& conferidos)
{
    if (estado_ == Estado::Novo)
        return dados_->Insere(valores).linha;
    if (!mostrado_)
        throw ErroBanco(QStringLiteral("Nenhum registro mostrado para gravar."));
    dados_->Altera(mostrado_->linha, valores, conferidos);
    return mostrado_->linha;
}

bool JanelaCadastro::ConfirmaExclusao(const Registro& /*alvo*/)
{
    return Mensagem(Mensagens::SeraExcluido, Icone::Informacao, Botoes::SimNao) == Resposta::Sim;
}

void JanelaCadastro::ApagaRegistro(const Registro& alvo, bool logica)
{
    if (logica)
        dados_->ExcluiLogico(alvo.linha, ExtrasExclusao());
    else
        dados_->ExcluiFisico(alvo.linha);
}

bool JanelaCadastro::GravaRegistro(bool fechando)
{
    if (!ConfereAntesDeGravar())
        return false;
    if (!PodeGravar()) {
        Negado::Exibe();
        if (!fechando)
            EstadoInicial(); // the stored record again; the edits are dropped
        return false;
    }
    if (!ConfereCampos())
        return false;
    QHash<QString, QVariant> conferidos;
    const QHash<QString, QVariant> valores = ValoresDaGravacao(conferidos);
    try {
        const bool novo = estado_ == Estado::Novo;
        posicao_ = EscreveRegistro(valores, conferidos);
        if (novo)
            soEncontrado_ = false;
    } catch (const ErroRegistroAlterado&) {
        // Nothing written: the stored row again, the user redoes the edit.
        Mensagem(Mensagens::AlteradoEmOutroComputador, Icone::Exclamacao, Botoes::Ok);
        posicao_ = mostrado_->linha;
        EstadoInicial();
        return false;
    } catch (const ErroBanco& e) {
        if (!AvisaErroGravacao(e))
            Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok, cfg_.tituloErroGravacao);
        return false;
    }
    Gravado::Exibe();
    EstadoInicial();
    return true;
}

void JanelaCadastro::ExcluiRegistro()
{
    if (!PodeGravar()) {
        Negado::Exibe();
        return;
    }
    if (!mostrado_ || estado_ == Estado::Novo)
        return; // nothing shown to delete
    const Registro alvo = *mostrado_;
    if (!ConfirmaExclusao(alvo))
        return;
    const bool logica =
        dados_->Descricao().excluiLogico && (cfg_.soExclusaoLogica || !Permite(Variaveis::Permanente));
    try {
        // Where the list stands afterwards: the row before, else the one after.
        std::optional<qint64> vizinho;
        if (!soEncontrado_) {
            vizinho = dados_->VizinhoAtivo(alvo.codigo, alvo.linha, true);
            if (!vizinho)
                vizinho = dados_->VizinhoAtivo(alvo.codigo, alvo.linha, false);
        }
        ApagaRegistro(alvo, logica);
        posicao_ = vizinho;
    } catch (const ErroBanco& e) {
        FalhaExclusao(e);
        LimpaCampos();
        EstadoInicial();
        return;
    }
    if (logica) {
        // Deleted: nothing shown, nothing to save into; the caption keeps its count.
        LimpaCampos();
        DesabilitaCampos(true);
        estado_ = Estado::Excluido;
        alterado_ = false;
        Botao[cfg_.botaoGrava]->setEnabled(false);
        AtualizaBotoesDoRegistro(false);
    } else {
        EstadoInicial();
    }
    Excluido::Exibe();
}

void JanelaCadastro::AvisaFalhaExclusao(const ErroBanco& erro)
{
    Mensagem(QStringLiteral("Sem registro%1\n%2").arg(erro.Numero()).arg(erro.Texto()), Icone::Critico, Botoes::Ok,
             QStringLiteral("Erro ao excluir o formulario"));
}

// --- closing and keyboard -------------------------------------------------------

void JanelaCadastro::closeEvent(QCloseEvent* evento)
{
    const bool fecha = PerguntaAoFechar(alterado_ && cfg_.perguntaAoFechar, [this] {
        if (cfg_.pedeIdentificacao && PedeIdentificacao(cfg_.contexto))
            return false; // the resumed button saves
        return GravaRegistro(true); // not saved: the window stays with the edits
    });
    if (!fecha) {
        evento->ignore();
        return;
    }
    conexao_.Disconecta();
    evento->accept();
}

bool JanelaCadastro::eventFilter(QObject* objeto, QEvent* evento)
{
    const Campo* campo = CampoDoControle(objeto);
    if (campo && evento->type() == QEvent::FocusOut && objeto == campo->controle) {
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            CampoSaiu(campo->controle);
    }
    return JanelaBase::eventFilter(objeto, evento);
}
