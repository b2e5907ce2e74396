/*
 * Keeps a data-entry window in step with one or more database tables, each held as a page with its
 * data access, its shown row and its list position. Showing runs from EstadoInicial through
 * MostraPagina, MostraRegistro and PreencheCampos, and on to dependent pages through
 * AtualizaDetalhes. Typing runs from the box signals into editados_ and MarcaAlteracao;
 * GravaRegistro then checks the boxes, writes the pending pages and returns to EstadoInicial. What
 * a button does is worked out from estado_ at the moment of the click. Buttons, pages and fields
 * have to be set up before Carrega, because the state methods use them directly.
 */
#include "janelas/JanelaCadastro.h"

#include "janelas/Mensagens.h"

#include "platform/Servicos.h"
#include "schema/Esquema.h"
#include "nucleo/Valores.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/LegendasBotao.h"
#include "shell/Identificacao.h"
#include "nucleo/Sessao.h"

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
#include "platform/Janelas.h"
#include "janelas/EspacoNomes.h"

namespace janelas {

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
    // A column that is not text gives 0 just as a missing one does, and a field takes 0 as "no
    // typing limit". Names are compared without regard to case.
    for (const Esquema::Coluna& c : Esquema::ColunasFinais(tabela))
        if (c.nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return c.tipo == Esquema::Tipo::Texto ? c.tamanho : 0;
    return 0;
}

} // namespace

// Page 0 is created here and no page is removed later, so paginas_.front() is valid for the whole
// life of the window.
JanelaCadastro::JanelaCadastro(Sessao& sessao, Config config, DescricaoCadastro descricao, QWidget* pai)
    : JanelaBase(sessao, pai), cfg_(std::move(config))
{
    DefineMaiusculas(cfg_.maiusculas);
    paginas_.emplace_back();
    paginas_.front().dados = std::make_unique<CadastroDados>(conexao_.banco(), std::move(descricao));
}

// A master must have a lower index than its detail page. AtualizaDetalhes looks for details only
// after the master's index, and EscrevePaginas writes in index order to get masters in first.
// Q_ASSERT checks this in debug builds only.
int JanelaCadastro::AdicionaPagina(DescricaoCadastro descricao, int mestre, const QString& colunaMestre)
{
    const int indice = int(paginas_.size());
    Q_ASSERT(mestre < indice);
    Pagina p;
    p.dados = std::make_unique<CadastroDados>(conexao_.banco(), std::move(descricao));
    p.mestre = mestre;
    p.colunaMestre = colunaMestre;
    // The starting filter agrees with the empty codigoMestre of a new page. AtualizaDetalhes skips
    // a page whose codigoMestre already equals the master's code, so without this line the list
    // would stay unfiltered while the master shows no record.
    if (mestre >= 0)
        p.dados->FiltraLista(colunaMestre, QString());
    paginas_.push_back(std::move(p));
    return indice;
}

void JanelaCadastro::DefineRotuloCodigo(QWidget* rotulo, int pagina)
{
    // at() throws for an index that does not exist, so AdicionaPagina has to come before this
    // call.
    paginas_.at(std::size_t(pagina)).rotuloCodigo = rotulo;
}

const std::optional<Registro>& JanelaCadastro::RegistroMostrado(int pagina) const
{
    return paginas_.at(std::size_t(pagina)).mostrado;
}

int JanelaCadastro::PaginaNova() const
{
    // At most one page has novo set: Incluir starts nothing while estado_ is Novo, and
    // EstadoInicial clears the flag on all pages.
    for (std::size_t i = 0; i < paginas_.size(); ++i)
        if (paginas_[i].novo)
            return int(i);
    return -1;
}

void JanelaCadastro::MudaPagina(int pagina)
{
    if (pagina < 0 || pagina >= int(paginas_.size()) || pagina == pagina_)
        return;
    pagina_ = pagina;
    // During an entry the buttons save or cancel for all pages together, so changing page must not
    // give them back their idle captions.
    if (!Editando())
        MostraOcioso();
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

QPushButton* JanelaCadastro::NovoBotao(int indice, const QString& legenda, const QString& dica)
{
    // Buttons may be created in any order. Creating button 3 first gives a list of four whose
    // entries 0 to 2 are null until their own turn.
    if (Botao.size() <= indice)
        Botao.resize(indice + 1);
    auto* b = new QPushButton(legenda, this);
    b->setObjectName(QStringLiteral("Botao(%1)").arg(indice));
    b->setToolTip(dica);
    Botao[indice] = b;
    return b;
}

QPushButton* JanelaCadastro::CriaBotao(int indice, const QString& legenda, const QString& dica)
{
    QPushButton* b = NovoBotao(indice, legenda, dica);
    // The command is looked up at the click, not here, because the same button changes role with
    // the state. The call through a member pointer still reaches a register's override, since the
    // commands are virtual.
    connect(b, &QPushButton::clicked, this, [this, indice] {
        if (const Comando comando = ComandoDoBotao(indice))
            (this->*comando)();
    });
    return b;
}

QPushButton* JanelaCadastro::CriaBotao(int indice, const QString& legenda, const QString& dica,
                                       std::function<void()> clique)
{
    QPushButton* b = NovoBotao(indice, legenda, dica);
    connect(b, &QPushButton::clicked, this, std::move(clique));
    return b;
}

void JanelaCadastro::AdicionaCampo(const Campo& declarado)
{
    Campo campo = declarado;
    // The width is resolved once and kept in the stored copy, so the keyboard limit and the later
    // check in ConfereCampos use the same number.
    if (campo.limite == LimiteDaColuna)
        campo.limite = LarguraDaColuna(Dados(campo.pagina).Descricao().tabela, campo.coluna);
    campos_.append(campo);
    const int indice = int(campos_.size()) - 1;
    // Fields are found by their position in campos_, which holds because the list is only appended
    // to. An editable list is entered twice, once for itself and once for its inner line edit, so
    // either object leads to the same field.
    indiceControle_.insert(campo.controle, indice);
    if (auto* c = qobject_cast<QComboBox*>(campo.controle)) {
        // Text typed into an editable list and confirmed with Enter would otherwise be added to
        // its items.
        c->setInsertPolicy(QComboBox::NoInsert);
        if (c->lineEdit())
            indiceControle_.insert(c->lineEdit(), indice);
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(campo.controle))
        p->setTabChangesFocus(true);
    if (!qobject_cast<QLabel*>(campo.controle) && !qobject_cast<QCheckBox*>(campo.controle))
        TrataTeclado(campo.controle, true, campo.limite, campo.enterAvanca);
    // A masked box is as wide as its longest masked text (or its kind's).
    const QString longo = campo.mascara != Mascara::Nenhuma ? MaisLongo(campo.mascara) : TextoMaisLongo(campo.tipo);
    if (!longo.isEmpty())
        Janelas::DefineTextoMaisLongo(campo.controle, longo);
    campo.controle->installEventFilter(this); // leaving a box (CampoSaiu)
    LigaSinais(campo);
}

void JanelaCadastro::LigaSinais(const Campo& campo)
{
    QWidget* controle = campo.controle;
    const auto editou = [this, controle] {
        // QPlainTextEdit::textChanged also fires when code sets the text, unlike the textEdited,
        // activated and clicked signals used for the other boxes. Without this test, filling a
        // record would mark it as changed.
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
        // An editable list left takes the item its text names and tells it
        // as chosen: the stored text taken again so is no edit.
        connect(c, &QComboBox::activated, this, [this, c, editou] {
            // All three conditions are needed: a list already edited stays edited even when its
            // text is back to the stored one, so its column is still written and compared at save.
            if (ListaSaindo() == c && !editados_.contains(c) && MostraOGravado(c))
                return;
            editou();
        });
    } else if (auto* k = qobject_cast<QCheckBox*>(controle))
        connect(k, &QCheckBox::clicked, this, editou);
}

bool JanelaCadastro::MostraOGravado(const QWidget* controle) const
{
    const Campo* c = CampoDoControle(const_cast<QWidget*>(controle));
    if (!c)
        return false;
    const Pagina& p = paginas_.at(std::size_t(c->pagina));
    // The stored value goes through the field's mask before the comparison, because the box holds
    // the masked form.
    return p.mostrado && !p.novo && Texto(controle) == Mostra(c->mascara, p.mostrado->Valor(c->coluna));
}

const JanelaCadastro::Campo* JanelaCadastro::CampoDoControle(QObject* objeto) const
{
    const auto it = indiceControle_.constFind(objeto);
    // The pointer leads into campos_ itself, so it must not be kept across an AdicionaCampo, which
    // may move the list in memory.
    return it == indiceControle_.constEnd() ? nullptr : &campos_.at(*it);
}

void JanelaCadastro::DefineLimite(QWidget* controle, int limite)
{
    // The limit lives in two places: the field's copy serves the check at save, the keyboard's
    // stops typing. A box that is no declared field gets only the second.
    const auto it = indiceControle_.constFind(controle);
    if (it != indiceControle_.constEnd())
        campos_[*it].limite = limite;
    DefineLimiteTeclado(controle, limite);
}

const JanelaCadastro::Campo* JanelaCadastro::CampoDe(const QString& coluna) const
{
    // Searches the fields of all pages in the order they were declared; when two pages have a
    // column of the same name, the first one declared is returned.
    for (const Campo& c : campos_)
        if (c.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void JanelaCadastro::Carrega()
{
    LimpaCampos();
    AplicaCores(sessao_, this);
    // A failed connection does not stop the load: MostraPagina reads only when connected, so
    // EstadoInicial then shows the pages as empty.
    if (conexao_.Conecta(sessao_)) {
        try {
            paginas_.front().posicao = Dados().PrimeiroAtivo();
        } catch (const ErroBanco&) {
            paginas_.front().posicao.reset();
        }
    }
    EstadoInicial();
    // The list position stays on the first row while mostrado becomes empty. ExcluiRegistro then
    // finds nothing to delete and EscrevePagina refuses an update, although the page still counts
    // as Mostrando.
    if (cfg_.abreVazio) {
        LimpaPagina(0); // the boxes stay enabled; nothing is shown
        AtualizaDetalhes(0);
    }
}

// --- states ----------------------------------------------------------------

void JanelaCadastro::LimpaCampos()
{
    for (int p = 0; p < int(paginas_.size()); ++p)
        LimpaPagina(p);
}

void JanelaCadastro::LimpaPagina(int pagina)
{
    preenchendo_ = true;
    for (const Campo& c : campos_) {
        if (c.pagina != pagina)
            continue;
        // The text a list keeps goes into the next new record unless the user changes it, since
        // ValorParaGravar reads the boxes themselves when the page is new.
        if (auto* k = qobject_cast<QCheckBox*>(c.controle))
            k->setChecked(false);
        else if (!qobject_cast<QComboBox*>(c.controle)) // a list keeps its text
            PoeTexto(c.controle, QString());
    }
    EsqueceEdicoes(pagina);
    Pagina& p = paginas_[std::size_t(pagina)];
    if (p.rotuloCodigo)
        PoeTexto(p.rotuloCodigo, QString());
    // During the hook mostrado still holds the former row; it is dropped only at the end.
    if (pagina == 0)
        LimpaExtras();
    preenchendo_ = false;
    p.mostrado.reset();
}

void JanelaCadastro::HabilitaCampos()
{
    for (int p = 0; p < int(paginas_.size()); ++p)
        HabilitaPagina(p, true);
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

void JanelaCadastro::HabilitaPagina(int pagina, bool habilitada)
{
    for (const Campo& c : campos_) {
        if (c.pagina != pagina || qobject_cast<QLabel*>(c.controle) || qobject_cast<QCheckBox*>(c.controle))
            continue;
        const int i = int(Text1.indexOf(c.controle));
        if (!habilitada && i >= 0 && cfg_.camposSempreHabilitados.contains(i))
            continue;
        c.controle->setEnabled(habilitada);
    }
}

void JanelaCadastro::AtualizaBotoesDoRegistro(bool habilitados)
{
    // Indexes without a button are passed over, so the configuration may list buttons the register
    // did not create.
    for (int i : cfg_.botoesDoRegistro)
        if (i >= 0 && i < Botao.size() && Botao[i])
            Botao[i]->setEnabled(habilitados);
}

QString JanelaCadastro::Legenda() const
{
    if (!cfg_.contaNaLegenda)
        return cfg_.titulo;
    // A title "Grupos ", 12 rows and the default suffix give "Grupos 12   registros". The count is
    // that of page 0, whichever page is shown.
    return cfg_.titulo + QString::number(TotalLista()) + cfg_.sufixoTitulo;
}

// Serves loading, cancelling and the end of a save alike. It reads each page again from its
// posicao, so a caller that wants another row shown sets posicao first, as GravaRegistro does.
void JanelaCadastro::EstadoInicial()
{
    for (Pagina& p : paginas_)
        p.novo = false;
    alterado_ = false;
    estado_ = Estado::Vazio; // not typing: MostraPagina may follow the master
    // Masters come before their details. A detail page whose master's code changed is shown during
    // the master's turn and read once more in its own.
    for (int p = 0; p < int(paginas_.size()); ++p)
        MostraPagina(p);
    MostraOcioso();
}

void JanelaCadastro::MostraPagina(int pagina)
{
    Pagina& p = paginas_[std::size_t(pagina)];
    std::optional<Registro> atual;
    p.total = 0;
    if (conexao_.Conectado())
        atual = p.dados->LeAtual(p.posicao, p.soEncontrado, p.total);
    // With no row found the old position is dropped, so a later reading does not start from it.
    if (!atual)
        p.posicao.reset();
    if (pagina == 0)
        setWindowTitle(Legenda());
    p.ocioso = atual ? Estado::Mostrando : Estado::Vazio;
    // estado_ describes the page on screen only. A detail page refreshed in the background must
    // not change it, and neither may a refresh during an entry, which would turn the save and
    // cancel buttons back into idle ones.
    if (pagina == pagina_ && !Editando())
        estado_ = p.ocioso;
    if (atual) {
        MostraRegistro(pagina, atual->linha);
        HabilitaPagina(pagina, true);
    } else {
        // The page is cleared before its details are updated, because AtualizaDetalhes takes the
        // master's code from mostrado and must find it empty. With a row, MostraRegistro calls the
        // hook and updates the details itself.
        LimpaPagina(pagina);
        HabilitaPagina(pagina, false);
        AposMostrarPagina(pagina, nullptr);
        AtualizaDetalhes(pagina);
    }
}

void JanelaCadastro::AtualizaDetalhes(int mestre)
{
    const std::optional<Registro>& r = paginas_[std::size_t(mestre)].mostrado;
    const QString codigo = r ? r->codigo : QString();
    for (int d = mestre + 1; d < int(paginas_.size()); ++d) {
        Pagina& p = paginas_[std::size_t(d)];
        // An unchanged master code leaves the detail page on its current row. If the master moves
        // from code 5 to 7, the detail's "5" differs, so it is filtered by "7" and shown again.
        // MostraPagina comes back here for the detail's own details, and the recursion ends
        // because details have higher indexes.
        if (p.mestre != mestre || p.codigoMestre == codigo)
            continue;
        // Another master record: the list of its rows, from the first.
        p.codigoMestre = codigo;
        p.dados->FiltraLista(p.colunaMestre, codigo);
        p.posicao.reset();
        p.soEncontrado = false;
        MostraPagina(d);
    }
}

void JanelaCadastro::MostraOcioso()
{
    // ocioso remembers the idle state of each page, so coming back to a page whose row was
    // soft-deleted finds Excluido again and the delete button off.
    if (!Editando())
        estado_ = P().ocioso;
    const bool temRegistro = P().ocioso == Estado::Mostrando;
    Botao[cfg_.botaoGrava]->setEnabled(temRegistro);
    AtualizaBotoesDoRegistro(temRegistro);
    MostraLegendasOcioso();
}

void JanelaCadastro::MostraLegendasOcioso()
{
    // Without a connection there is nothing to include or delete.
    Botao[cfg_.botaoNovo]->setEnabled(conexao_.Conectado());
    PoeLegenda(Botao[cfg_.botaoNovo], LegendaIncluir, cfg_.dicaIncluir);
    PoeLegenda(Botao[cfg_.botaoGrava], LegendaExcluir, cfg_.dicaExcluir);
    // Only a cancel button of its own that also closes the window gets the closing caption. With
    // botaoCancela and botaoSair both 3, button 3 does; with the default botaoCancela of -1 the
    // cancel button is botaoNovo, captioned just above.
    const int cancela = BotaoCancela();
    if (cancela != cfg_.botaoNovo && cancela != cfg_.botaoGrava && cancela == cfg_.botaoSair)
        Botao[cancela]->setText(LegendaSair);
}

void JanelaCadastro::MarcaAlteracao()
{
    alterado_ = true;
    // A new record stays Novo once typed into. As Alterado it would let a separate include button
    // start over and empty the boxes.
    if (estado_ != Estado::Novo)
        estado_ = Estado::Alterado;
    PoeLegenda(Botao[BotaoSalva()], LegendaSalvar, cfg_.dicaSalvarAlterado);
    PoeLegenda(Botao[BotaoCancela()], LegendaCancelar, cfg_.dicaCancelarAlterado);
}

QString JanelaCadastro::MaisLongo(Mascara mascara)
{
    switch (mascara) {
    case Mascara::Nenhuma:
        return {};
    case Mascara::CpfCnpj:
        return TextoMaisLongo(TipoValor::CpfCnpj);
    case Mascara::Telefone:
        return TextoMaisLongo(TipoValor::Telefone);
    case Mascara::Cep:
        return TextoMaisLongo(TipoValor::Cep);
    case Mascara::Data:
        return TextoMaisLongo(TipoValor::Data);
    }
    return {};
}

QString JanelaCadastro::Mostra(Mascara mascara, const QVariant& valor)
{
    // A null looks the same as an empty text in the box. It still survives a save, since
    // ValoresDaGravacao leaves out the columns of unedited boxes.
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

void JanelaCadastro::PreencheCampos(int pagina, const Registro& registro)
{
    preenchendo_ = true;
    for (const Campo& c : campos_) {
        if (c.pagina != pagina)
            continue;
        const QVariant v = registro.Valor(c.coluna);
        if (auto* k = qobject_cast<QCheckBox*>(c.controle))
            k->setChecked(EhSim(v));
        else
            PoeTexto(c.controle, Mostra(c.mascara, v));
    }
    if (QWidget* rotulo = paginas_[std::size_t(pagina)].rotuloCodigo)
        PoeTexto(rotulo, registro.codigo);
    preenchendo_ = false;
    // The boxes now match the record, so earlier edit marks of this page no longer hold. Pending
    // edits on other pages keep theirs.
    EsqueceEdicoes(pagina);
}

void JanelaCadastro::EsqueceEdicoes(int pagina)
{
    // A box marked edited that is no field counts as page 0's.
    for (auto it = editados_.begin(); it != editados_.end();) {
        const Campo* c = CampoDoControle(*it);
        if ((c ? c->pagina : 0) == pagina)
            it = editados_.erase(it);
        else
            ++it;
    }
}

void JanelaCadastro::MostraRegistro(int pagina, qint64 linha)
{
    Pagina& p = paginas_[std::size_t(pagina)];
    try {
        const std::optional<Registro> r = p.dados->Le(linha);
        // Thrown to the handler below, so a row that is gone gets the same message box as a failed
        // read. PreencheCampos has not run yet, so the boxes and mostrado still agree on the
        // former row.
        if (!r)
            throw ErroBanco(QStringLiteral("Registro não encontrado."));
        PreencheCampos(pagina, *r);
        // Set before the hooks, which may read RegistroMostrado and must find the row now in the
        // boxes.
        p.mostrado = r;
        if (pagina == 0)
            AposMostrar(*r);
        AposMostrarPagina(pagina, &*p.mostrado);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, cfg_.tituloErroCarga);
    }
    AtualizaDetalhes(pagina);
}

bool JanelaCadastro::PodeGravar() const
{
    // semDireito wins over a right that is set. With neither of them, nobody can save or delete.
    return cfg_.semDireito || (cfg_.direito && sessao_.Permite(*cfg_.direito));
}

// Connects if the window is not connected yet, then reads and counts before changing the page, so
// an error or a missing row returns false with the list and boxes as they were. On success, edits
// pending on that page are forgotten, because MostraRegistro fills its boxes anew.
bool JanelaCadastro::TornaAtual(int pagina, qint64 linha)
{
    if (!conexao_.Conectado() && !conexao_.Conecta(sessao_))
        return false;
    Pagina& p = paginas_.at(std::size_t(pagina));
    std::optional<Registro> r;
    try {
        r = p.dados->Le(linha);
        if (r)
            p.total = p.dados->ContaAtivos();
    } catch (const ErroBanco&) {
        return false;
    }
    if (!r)
        return false;
    p.soEncontrado = false;
    p.posicao = r->linha;
    setWindowTitle(Legenda());
    MostraRegistro(pagina, r->linha);
    return true;
}

bool JanelaCadastro::MostraPorCodigo(const QString& codigo, const QString& colunaNome, const QString& nome)
{
    if (!conexao_.Conectado() && !conexao_.Conecta(sessao_))
        return false;
    try {
        return MostraEncontrado(Dados().LePorCodigo(codigo, colunaNome, nome));
    } catch (const ErroBanco&) {
        return false; // the look-up fails without a message
    }
}

bool JanelaCadastro::MostraPorChave(const QString& codigo, qint64 linha)
{
    if (!conexao_.Conectado() && !conexao_.Conecta(sessao_))
        return false;
    try {
        return MostraEncontrado(Dados().LePorChave(codigo, linha));
    } catch (const ErroBanco&) {
        return false; // the hand-over fails without a message
    }
}

bool JanelaCadastro::MostraEncontrado(const std::optional<Registro>& r)
{
    if (!r)
        return false;
    Pagina& p = paginas_.front();
    // From now on the list is this one row: later readings pass the flag to LeAtual, and a delete
    // looks for no neighbour. It ends when TornaAtual runs or a new record is saved.
    p.soEncontrado = true;
    p.posicao = r->linha;
    p.total = 1;
    // Flags, buttons and the boxes' enabled state stay as they were.
    MostraRegistro(0, r->linha);
    return true;
}

// --- buttons ---------------------------------------------------------------

JanelaCadastro::Comando JanelaCadastro::ComandoDoBotao(int indice) const
{
    // The entry's roles are tested first because one button can have two. By default button 0
    // gives Incluir and button 1 Excluir while idle, but Cancelar and Salvar during an entry. With
    // separate buttons 2 and 3 for saving and cancelling, button 0 keeps Incluir throughout and
    // button 1 no longer deletes while something is typed.
    const bool editando = Editando();
    if (editando && indice == BotaoSalva())
        return &JanelaCadastro::Salvar;
    if (editando && indice == BotaoCancela())
        return &JanelaCadastro::Cancelar;
    if (indice == cfg_.botaoNovo)
        return &JanelaCadastro::Incluir;
    if (!editando && indice == cfg_.botaoGrava)
        return &JanelaCadastro::Excluir;
    if (indice == cfg_.botaoSair)
        return &JanelaCadastro::Sair;
    return nullptr;
}

void JanelaCadastro::Incluir()
{
    if (ComandoDoBotao(cfg_.botaoNovo) != &JanelaCadastro::Incluir)
        return; // the button saves or cancels the entry now
    // A separate "&Incluir" leaves a changed record for a new one.
    if (!Editando() || estado_ == Estado::Alterado)
        ComecaNovo();
}

void JanelaCadastro::Salvar()
{
    if (!Editando())
        return;
    // A true answer ends this call: the re-identification window is open, and Retoma calls Salvar
    // again once it is answered.
    if (cfg_.pedeIdentificacao && PedeIdentificacao(sessao_, cfg_.contexto))
        return;
    GravaRegistro();
}

void JanelaCadastro::Cancelar()
{
    if (Editando())
        EstadoInicial();
}

void JanelaCadastro::Excluir()
{
    if (Editando())
        return;
    if (cfg_.pedeIdentificacao && PedeIdentificacao(sessao_, cfg_.contexto))
        return;
    ExcluiRegistro();
}

void JanelaCadastro::Sair()
{
    if (ComandoDoBotao(cfg_.botaoSair) != &JanelaCadastro::Sair)
        return; // the button cancels an entry now
    FechaJanela(this);
}

void JanelaCadastro::RecarregaDados()
{
    // A reload during an entry is skipped, as it would replace what the user has typed.
    if (!Editando())
        EstadoInicial();
}

void JanelaCadastro::Retoma()
{
    // The interrupted action is not remembered but read from the state: an open entry means it was
    // a save, otherwise a delete.
    if (Editando())
        Salvar();
    else
        Excluir();
}

void JanelaCadastro::ComecaNovo()
{
    // An empty list or a soft delete left the boxes disabled, so they are enabled before typing
    // starts.
    HabilitaCampos();
    // The page shown takes the new row; what is typed on the others stays.
    LimpaPagina(pagina_);
    P().novo = true;
    // alterado_ is left as it is, so closing a new record in which nothing was typed asks no
    // question, unless edits were already pending when it was started.
    estado_ = Estado::Novo;
    QWidget* primeiro = nullptr;
    for (const Campo& c : campos_)
        if (c.pagina == pagina_ && !primeiro && Text1.contains(c.controle))
            primeiro = c.controle;
    // On page 0 the focus goes to the first Text1 box even if it is not a declared field; the
    // other pages use their first declared field that is in Text1.
    if (pagina_ == 0 && !Text1.isEmpty())
        primeiro = Text1.first();
    if (primeiro)
        primeiro->setFocus();
    const int salva = BotaoSalva(), cancela = BotaoCancela();
    PoeLegenda(Botao[cancela], LegendaCancelar, cfg_.dicaCancelarNovo);
    PoeLegenda(Botao[salva], LegendaSalvar, cfg_.dicaSalvarNovo);
    // The save button may still be off from an empty list, where there was nothing to delete.
    Botao[salva]->setEnabled(true);
    Botao[cancela]->setEnabled(true);
    if (cfg_.botaoNovo != salva && cfg_.botaoNovo != cancela)
        Botao[cfg_.botaoNovo]->setEnabled(false);
    // Runs last, so values the hook proposes are not cleared again and a focus it sets is kept.
    AposNovo();
}

// A check box gives its state in every case. Any other box gives its own text only on a new page,
// after an edit or with no row shown; the digit filter applies to that text and not to a stored
// value.
QVariant JanelaCadastro::ValorParaGravar(const Campo& campo) const
{
    if (auto* k = qobject_cast<QCheckBox*>(campo.controle))
        return SimNao(k->isChecked());
    // A display never changes stored data: a box the user did not edit
    // writes back what it was filled from.
    const Pagina& p = paginas_.at(std::size_t(campo.pagina));
    if (p.mostrado && !p.novo && !editados_.contains(campo.controle)) {
        const QVariant gravado = p.mostrado->Valor(campo.coluna);
        return gravado.isNull() ? QVariant(QString()) : gravado;
    }
    const QString texto = Texto(campo.controle);
    if (!campo.gravaDigitos)
        return texto;
    // An alphanumeric CNPJ keeps its letters.
    return campo.mascara == Mascara::CpfCnpj ? CaracteresCpfCnpj(texto) : SoDigitos(texto);
}

// Goes through the fields of all pages in declared order and stops at the first refusal, whose box
// gets the focus. On a new page the untouched boxes are checked too.
bool JanelaCadastro::ConfereCampos()
{
    for (const Campo& c : campos_) {
        if (!c.grava || qobject_cast<QCheckBox*>(c.controle) || qobject_cast<QLabel*>(c.controle))
            continue;
        if (!paginas_[std::size_t(c.pagina)].novo && !editados_.contains(c.controle))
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

bool JanelaCadastro::PendenteNaPagina(int pagina) const
{
    // A new row counts as pending even with nothing typed. On a shown row only edited boxes that
    // are written count, so a display-only box or a marked box that is no field does not cause a
    // write.
    if (paginas_[std::size_t(pagina)].novo)
        return true;
    for (const Campo& c : campos_)
        if (c.pagina == pagina && c.grava && editados_.contains(c.controle))
            return true;
    return false;
}

// Builds the smallest update. If the record shows NOME "Ana" and CIDADE "Rio" and the user changes
// only CIDADE to "Natal", valores ends as CIDADE "Natal" and conferidos as CIDADE "Rio", the value
// Altera is to compare with; NOME is left out. A new row keeps all its values and fills no
// conferidos.
QHash<QString, QVariant> JanelaCadastro::ValoresDaGravacao(int pagina, QHash<QString, QVariant>& conferidos)
{
    const Pagina& p = paginas_[std::size_t(pagina)];
    QHash<QString, QVariant> valores;
    for (const Campo& c : campos_)
        if (c.grava && c.pagina == pagina)
            valores.insert(c.coluna, ValorParaGravar(c));
    // A copy from before the hook, used below to tell a column that ComplementaGravacao changed
    // from one that merely repeats its box.
    const QHash<QString, QVariant> dosCampos = valores;
    if (pagina == 0)
        ComplementaGravacao(valores, p.novo);
    if (p.mestre >= 0)
        valores.insert(p.colunaMestre, p.codigoMestre); // the master whose rows the list shows
    if (p.novo || !p.mostrado)
        return valores;
    for (const Campo& c : campos_) {
        if (!c.grava || c.pagina != pagina || !valores.contains(c.coluna))
            continue;
        const QVariant mostrado = p.mostrado->Valor(c.coluna);
        if (editados_.contains(c.controle)) {
            conferidos.insert(c.coluna, mostrado);
            continue;
        }
        if (valores.value(c.coluna) != dosCampos.value(c.coluna))
            continue; // set by the save itself
        // Not edited: left as stored, so a change made meanwhile on another
        // workstation survives. A check box over a null writes its state.
        const bool caixa = qobject_cast<QCheckBox*>(c.controle) != nullptr;
        // An unedited check box is left out only if its stored value is not null and means the
        // same as its state.
        if (!caixa || (!mostrado.isNull() && EhSim(mostrado) == EhSim(valores.value(c.coluna))))
            valores.remove(c.coluna);
    }
    return valores;
}

qint64 JanelaCadastro::EscreveRegistro(const QHash<QString, QVariant>& valores,
                                       const QHash<QString, QVariant>& conferidos)
{
    Transacao t(banco(), Transacao::Escrita);
    // An exception leaves before Confirma, so nothing is confirmed unless the whole write
    // succeeded.
    const qint64 linha = EscrevePagina(t, 0, valores, conferidos);
    t.Confirma();
    return linha;
}

qint64 JanelaCadastro::EscrevePagina(Transacao& t, int pagina, const QHash<QString, QVariant>& valores,
                                     const QHash<QString, QVariant>& conferidos)
{
    const Pagina& p = paginas_.at(std::size_t(pagina));
    if (p.novo)
        return p.dados->Insere(t, valores).linha;
    // Reached with the boxes open but no row behind them, as after opening with abreVazio.
    // Throwing keeps the save from updating a row the user never saw, and GravaRegistro shows the
    // message.
    if (!p.mostrado)
        throw ErroBanco(QStringLiteral("Nenhum registro mostrado para gravar."));
    p.dados->Altera(t, p.mostrado->linha, valores, conferidos);
    return p.mostrado->linha;
}

QHash<int, qint64> JanelaCadastro::EscrevePaginas()
{
    QHash<int, qint64> escritas;
    // A register with one table saves through EscreveRegistro and its own transaction. With
    // several pages that hook is not called and EscrevePagina is used directly.
    if (paginas_.size() == 1) {
        QHash<QString, QVariant> conferidos;
        const QHash<QString, QVariant> valores = ValoresDaGravacao(0, conferidos);
        escritas.insert(0, EscreveRegistro(valores, conferidos));
        return escritas;
    }
    // Every page with pending edits, in one transaction, masters first.
    Transacao t(banco(), Transacao::Escrita);
    // An error on one page leaves before Confirma and so gives up the writes of the pages before
    // it too. The result maps page to rowid: 0 to 41 and 2 to 97, say, when page 1 had nothing
    // pending.
    for (int p = 0; p < int(paginas_.size()); ++p) {
        if (!PendenteNaPagina(p))
            continue;
        QHash<QString, QVariant> conferidos;
        const QHash<QString, QVariant> valores = ValoresDaGravacao(p, conferidos);
        escritas.insert(p, EscrevePagina(t, p, valores, conferidos));
    }
    t.Confirma();
    return escritas;
}

bool JanelaCadastro::ConfirmaExclusao(const Registro& /*alvo*/)
{
    return Mensagem(Mensagens::SeraExcluido, Icone::Informacao, Botoes::SimNao) == Resposta::Sim;
}

void JanelaCadastro::ApagaRegistro(const Registro& alvo, bool logica)
{
    // ExtrasExclusao is asked only for a soft delete, where the row remains and can hold the extra
    // columns.
    if (logica)
        P().dados->ExcluiLogico(alvo.linha, ExtrasExclusao());
    else
        P().dados->ExcluiFisico(alvo.linha);
}

// The order matters: the register's own check speaks first, then the right is tested, then the
// general field check, and only then is anything written. Each refusal returns false, which keeps
// a closing window open.
bool JanelaCadastro::GravaRegistro(bool fechando)
{
    if (!ConfereAntesDeGravar())
        return false;
    if (!PodeGravar()) {
        Negado::Exibe(sessao_);
        if (!fechando)
            EstadoInicial(); // the stored record again; the edits are dropped
        return false;
    }
    if (!ConfereCampos())
        return false;
    try {
        const QHash<int, qint64> escritas = EscrevePaginas();
        for (auto it = escritas.constBegin(); it != escritas.constEnd(); ++it) {
            // The list moves to the row just written, so EstadoInicial shows it. After an insert
            // soEncontrado is cleared, because a list narrowed to a row found earlier would not
            // contain the new one.
            Pagina& p = paginas_[std::size_t(it.key())];
            if (p.novo)
                p.soEncontrado = false;
            p.posicao = it.value();
        }
    } catch (const ErroRegistroAlterado&) {
        // Nothing written: the stored rows again, the user redoes the edit.
        AvisaAlteradoEmOutro([this] {
            // A page with a new row shows no record, so it keeps the list position it had before
            // the entry.
            for (Pagina& p : paginas_)
                if (p.mostrado)
                    p.posicao = p.mostrado->linha;
            EstadoInicial();
        });
        return false;
    } catch (const ErroBanco& e) {
        // A true answer from the hook means the user has already been told, and a second message
        // is avoided.
        if (!AvisaErroGravacao(e))
            MensagemErroGravacao(e, cfg_.tituloErroGravacao);
        return false;
    }
    if (cfg_.avisos)
        Gravado::Exibe(sessao_);
    EstadoInicial();
    // The button that saved now deletes: the keyboard leaves it for the
    // one that starts a new record, so the next Enter or space deletes
    // nothing.
    QPushButton* grava = Botao.value(cfg_.botaoGrava);
    // value() gives a null pointer for an index without a button, which the test below relies on.
    QPushButton* novo = Botao.value(cfg_.botaoNovo);
    if (grava && focusWidget() == grava && novo && novo != grava && novo->isEnabled())
        novo->setFocus(Qt::OtherFocusReason);
    return true;
}

void JanelaCadastro::ExcluiRegistro()
{
    if (!PodeGravar()) {
        Negado::Exibe(sessao_);
        return;
    }
    Pagina& p = P();
    if (!p.mostrado || estado_ == Estado::Novo)
        return; // nothing shown to delete
    // A copy, so the target stays the same even if one of the hooks called below makes the page
    // show another row.
    const Registro alvo = *p.mostrado;
    if (!ConfirmaExclusao(alvo))
        return;
    // A table without soft delete is deleted from physically whatever the user's rights. Otherwise
    // the delete is soft, except for a user with Permanente when soExclusaoLogica is off.
    const bool logica =
        p.dados->Descricao().excluiLogico && (cfg_.soExclusaoLogica || !sessao_.Permite(Direito::Permanente));
    try {
        // Where the list stands afterwards: the row before, else the one after.
        std::optional<qint64> vizinho;
        // Looked up before the delete, while the target is still in the list. With codes 10, 20
        // and 30, deleting 20 leaves the list on 10 and deleting 10 leaves it on 20. A list of one
        // found row has no neighbour to go to.
        if (!p.soEncontrado) {
            vizinho = p.dados->VizinhoAtivo(alvo.codigo, alvo.linha, true);
            if (!vizinho)
                vizinho = p.dados->VizinhoAtivo(alvo.codigo, alvo.linha, false);
        }
        ApagaRegistro(alvo, logica);
        // Moved only after the delete succeeded; a failure reads the list again from the position
        // it had.
        p.posicao = vizinho;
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
        // ocioso is set along with estado_ so the deleted state lasts across a change of page. The
        // next EstadoInicial leaves it and shows the neighbour kept in posicao.
        p.ocioso = estado_ = Estado::Excluido;
        alterado_ = false;
        Botao[cfg_.botaoGrava]->setEnabled(false);
        AtualizaBotoesDoRegistro(false);
    } else {
        EstadoInicial();
    }
    if (cfg_.avisos)
        Excluido::Exibe(sessao_);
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
        if (cfg_.pedeIdentificacao && PedeIdentificacao(sessao_, cfg_.contexto))
            return false; // the resumed save (Retoma) saves
        // Passing true makes a refused right keep the typed values instead of reloading the stored
        // record, as the window stays open.
        return GravaRegistro(true); // not saved: the window stays with the edits
    });
    if (!fecha) {
        evento->ignore();
        return;
    }
    // Disconnected only once closing is certain, since a window that stays open still needs the
    // connection for its save.
    conexao_.Disconecta();
    evento->accept();
}

bool JanelaCadastro::eventFilter(QObject* objeto, QEvent* evento)
{
    const Campo* campo = CampoDoControle(objeto);
    // The inner line edit of a list also leads to a field, so the comparison with the control
    // itself keeps a leave from being reported for a part of it.
    if (campo && evento->type() == QEvent::FocusOut && objeto == campo->controle) {
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        // Switching to another window or opening a popup, such as a drop-down list or a context
        // menu, takes the focus for a while but is not leaving the box.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            CampoSaiu(campo->controle);
    }
    // The event goes on to the base class in all cases, so its own filtering still works for the
    // fields.
    return JanelaBase::eventFilter(objeto, evento);
}

} // namespace janelas
