#include "janelas/JanelaCadastro.h"

#include "platform/Servicos.h"
#include "platform/Valores.h"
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

const QString DicaIncluir = QStringLiteral("Inclui novo cadastro");
const QString DicaCancelar = QStringLiteral("Cancela a inclusão ou alteração do registro");
const QString DicaExcluir = QStringLiteral("Exclui cadastro do banco de dados.");
const QString DicaSalvar = QStringLiteral("Salva o cadastro");

bool UmaLinha(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w);
}

} // namespace

JanelaCadastro::JanelaCadastro(Config config, DescricaoCadastro descricao, QWidget* pai)
    : QWidget(pai), cfg_(std::move(config))
{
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

void JanelaCadastro::AdicionaCampo(const Campo& campo)
{
    campos_.append(campo);
    const int indice = int(campos_.size()) - 1;
    indiceControle_.insert(campo.controle, indice);
    if (auto* c = qobject_cast<QComboBox*>(campo.controle)) {
        c->setInsertPolicy(QComboBox::NoInsert);
        if (c->lineEdit()) {
            indiceControle_.insert(c->lineEdit(), indice);
            c->lineEdit()->installEventFilter(this);
        }
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(campo.controle))
        p->setTabChangesFocus(true);
    campo.controle->installEventFilter(this);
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
}

void JanelaCadastro::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!primeiraVez_)
        return;
    primeiraVez_ = false;
    PosicionaEAnima(this);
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
    return cfg_.titulo + QString::number(total_) + QStringLiteral("   registros");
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
    novo_ = false;
    alterado_ = false;
    if (atual) {
        MostraRegistro(atual->linha);
        HabilitaCampos();
        Botao[1]->setEnabled(true);
        AtualizaBotoesDoRegistro(true);
    } else {
        LimpaCampos();
        DesabilitaCampos();
        Botao[1]->setEnabled(false);
        AtualizaBotoesDoRegistro(false);
    }
    // Without a connection there is nothing to include or delete.
    Botao[0]->setEnabled(conexao_.Conectado());
    Botao[0]->setText(LegendaIncluir);
    Botao[0]->setToolTip(DicaIncluir);
    Botao[1]->setText(LegendaExcluir);
    Botao[1]->setToolTip(DicaExcluir);
}

void JanelaCadastro::MarcaAlteracao()
{
    alterado_ = true;
    Botao[1]->setText(LegendaSalvar);
    Botao[0]->setText(LegendaCancelar);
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
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok, QStringLiteral("Erro ao carregar formulário,Informe o erro ao suporte."));
    }
}

bool JanelaCadastro::MostraPorCodigo(const QString& codigo, const QString& colunaNome, const QString& nome)
{
    if (!conexao_.Conectado() && !conexao_.Conecta())
        return false;
    std::optional<Registro> r;
    try {
        r = dados_->LePorCodigo(codigo, colunaNome, nome);
    } catch (const ErroBanco&) {
        return false; // the look-up fails without a message
    }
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
    if (Index == 0) {
        if (Botao[0]->text() == LegendaIncluir) {
            HabilitaCampos();
            LimpaCampos();
            novo_ = true;
            if (!Text1.isEmpty())
                Text1[0]->setFocus();
            Botao[0]->setText(LegendaCancelar);
            Botao[0]->setToolTip(DicaCancelar);
            Botao[1]->setText(LegendaSalvar);
            Botao[1]->setToolTip(DicaSalvar);
            Botao[1]->setEnabled(true);
        } else {
            EstadoInicial();
        }
        return;
    }
    if (Index == 1) {
        if (PedeIdentificacao(cfg_.contexto))
            return;
        if (Botao[1]->text() == LegendaSalvar)
            GravaRegistro();
        else
            ExcluiRegistro();
        return;
    }
    if (Index == cfg_.botaoSair) {
        FechaJanela(this);
        return;
    }
    BotaoExtra(Index);
}

QVariant JanelaCadastro::ValorParaGravar(const Campo& campo) const
{
    if (auto* k = qobject_cast<QCheckBox*>(campo.controle))
        return SimNao(k->isChecked());
    // A display never changes stored data: a box the user did not edit
    // writes back what it was filled from.
    if (mostrado_ && !novo_ && !editados_.contains(campo.controle)) {
        const QVariant gravado = mostrado_->Valor(campo.coluna);
        return gravado.isNull() ? QVariant(QString()) : gravado;
    }
    const QString texto = Texto(campo.controle);
    return campo.gravaDigitos ? SoDigitos(texto) : texto;
}

bool JanelaCadastro::GravaRegistro(bool fechando)
{
    if (!ConfereAntesDeGravar())
        return false;
    if (!Permite(cfg_.direito ? *cfg_.direito : 0)) {
        Negado::Exibe();
        if (!fechando)
            EstadoInicial(); // the stored record again; the edits are dropped
        return false;
    }
    QHash<QString, QVariant> valores;
    for (const Campo& c : campos_)
        if (c.grava)
            valores.insert(c.coluna, ValorParaGravar(c));
    ComplementaGravacao(valores, novo_);
    try {
        if (novo_) {
            const Registro r = dados_->Insere(valores);
            soEncontrado_ = false;
            posicao_ = r.linha;
        } else if (mostrado_) {
            dados_->Altera(mostrado_->linha, valores);
            posicao_ = mostrado_->linha;
        } else {
            throw ErroBanco(QStringLiteral("Nenhum registro mostrado para gravar."));
        }
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok, cfg_.tituloErroGravacao);
        return false;
    }
    Gravado::Exibe();
    EstadoInicial();
    return true;
}

void JanelaCadastro::ExcluiRegistro()
{
    if (!Permite(cfg_.direito ? *cfg_.direito : 0)) {
        Negado::Exibe();
        return;
    }
    if (!mostrado_ || novo_)
        return; // nothing shown to delete
    if (Mensagem(QStringLiteral("Registro será excluído,deseja excluir ?"), Icone::Informacao, Botoes::SimNao)
        != Resposta::Sim)
        return;
    const Registro alvo = *mostrado_;
    const bool logica = dados_->Descricao().excluiLogico && !Permite(Variaveis::Permanente);
    try {
        // Where the list stands afterwards: the row before, else the one after.
        std::optional<qint64> vizinho;
        if (!soEncontrado_) {
            vizinho = dados_->VizinhoAtivo(alvo.codigo, alvo.linha, true);
            if (!vizinho)
                vizinho = dados_->VizinhoAtivo(alvo.codigo, alvo.linha, false);
        }
        if (logica)
            dados_->ExcluiLogico(alvo.linha, ExtrasExclusao());
        else
            dados_->ExcluiFisico(alvo.linha);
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
        novo_ = false;
        alterado_ = false;
        Botao[1]->setEnabled(false);
        AtualizaBotoesDoRegistro(false);
    } else {
        EstadoInicial();
    }
    Excluido::Exibe();
}

// --- closing and keyboard -------------------------------------------------------

void JanelaCadastro::closeEvent(QCloseEvent* evento)
{
    if (alterado_) {
        const Resposta r =
            Mensagem(QStringLiteral("Você alterou o registro,deseja salvar ?"), Icone::Exclamacao, Botoes::SimNao);
        if (r == Resposta::Sim) {
            if (PedeIdentificacao(cfg_.contexto)) {
                evento->ignore(); // the resumed button 1 saves
                return;
            }
            if (!GravaRegistro(true)) {
                evento->ignore(); // not saved: the window stays with the edits
                return;
            }
        }
    }
    conexao_.Disconecta();
    evento->accept();
}

bool JanelaCadastro::eventFilter(QObject* objeto, QEvent* evento)
{
    const Campo* campo = CampoDoControle(objeto);
    if (!campo)
        return QWidget::eventFilter(objeto, evento);
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter && UmaLinha(campo->controle)) {
            focusNextChild(); // Enter moves on, as Tab does
            return true;
        }
        const QString texto = tecla->text();
        const bool imprimivel = !texto.isEmpty() && texto.at(0).isPrint();
        if (imprimivel && campo->limite > 0) {
            auto* linha = qobject_cast<QLineEdit*>(objeto);
            if (linha && !linha->hasSelectedText() && linha->text().size() >= campo->limite)
                return true;
        }
        // Capitals in the boxes; a list keeps what is typed.
        if (imprimivel && cfg_.maiusculas && Variaveis::TipoLetra == QLatin1String("True")
            && !qobject_cast<QComboBox*>(campo->controle)) {
            if (DigitaMaiuscula(objeto, tecla))
                return true;
        }
    } else if (evento->type() == QEvent::FocusOut && objeto == campo->controle) {
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            CampoSaiu(campo->controle);
    }
    return QWidget::eventFilter(objeto, evento);
}
