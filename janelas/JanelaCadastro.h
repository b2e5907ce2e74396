#pragma once
// JanelaCadastro: the register window skeleton that the customer, supplier,
// employee, product, address-book, tax-class and product-group registers
// share (built on JanelaBase). It shows one row of its table (of each of its
// tables: pages) at a time in a column of boxes, with a row of command buttons `Botao` whose
// captions are the window's mode:
//
//   button 0  "&Incluir" starts a new record  / "&Cancelar" drops the entry
//   button 1  "&Excluir" deletes the record   / "&Salvar"  saves it
//   button <botaoSair> closes the window (asking to save an edited record)
//   (indexes 0 and 1 unless the register's Config names others: the product
//   register saves with button 2 and cancels with button 3, whose idle
//   caption is "Sai&r"; its "&Incluir" also leaves a changed record)
//
// States (Estado; the captions only show it, no code reads them):
//   Empty    no row in the list: boxes cleared and disabled, button 1 off
//   Showing  the list's current row in the boxes, enabled
//   Changed  a box edited: "&Cancelar" / "&Salvar"
//   New      "&Incluir" pressed: boxes cleared, focus on the first box
//   Deleted  after a soft delete: boxes cleared and disabled, button 1 off;
//            no save can write into the deleted row
//   Waiting  re-identification window open; when it is answered it resumes
//            the window's save or delete (Retoma)
//
// What the skeleton does for every register:
//  - Enter in one-line boxes and lists moves to the next field, in boxes of
//    several lines it breaks the line; with TipoLetra "True" letters typed
//    into boxes become capitals (unless the register turns the switch off;
//    lists keep what is typed); a length
//    limit refuses typed characters but never cuts a stored value;
//  - a user edit of any box, list or check box marks the record changed;
//  - save and delete test the register's right (Negado, nothing written) and
//    ask for re-identification first when UsuarioSe is -1 (the context word
//    resumes the save or delete through RegistraRetomada, with Retoma); "Registro Salvo" and
//    "Registro Excluído" notices; the question "Registro será excluído,deseja
//    excluir ?"; soft delete (Excluidos) unless the user has Permanente or
//    the table has no soft delete;
//  - closing an edited record asks "Você alterou o registro,deseja salvar ?";
//    a save that does not complete (a check, a right, an error) keeps the
//    window open with the edits;
//  - a box shown through a display mask writes back the stored value when
//    the user did not edit it; masked fields may be stored as digits only;
//  - new codes by CadastroDados (next code inside the write transaction);
//  - no lost update: a save of a shown record writes only the boxes the user
//    edited (each checked to still hold what the window showed) and the
//    columns the save sets itself; when another workstation changed one of
//    the edited columns, nothing is written, "Este registro foi alterado em
//    outro computador. Ele será mostrado de novo; refaça a alteração." is
//    shown and then the stored row;
//  - each field has a kind (TipoValor); at save every edited box is checked
//    by ConfereValor after the register's own checks (its own messages
//    win): a refusal names the field and keeps the window open with the
//    edits.
//
// A register built on it:
//   1. derives from JanelaCadastro with a Config (context word, right,
//      caption, closing button, buttons that need a shown record) and a
//      DescricaoCadastro (table, code column, columns read);
//   2. creates its controls (Text1 boxes, lists, check boxes, labels,
//      buttons through CriaBotao: the skeleton's own, and the register's own
//      with the slot their click calls) and lays them out, then declares each field
//      with AdicionaCampo (column, control, mask, digits only, length limit)
//      and the code label with DefineRotuloCodigo;
//   3. calls Carrega() at the end of its constructor (the window's load);
//   4. options of Config: other button indexes (botaoNovo, botaoGrava,
//      botaoSalva, botaoCancela), no right needed (semDireito), no
//      re-identification (pedeIdentificacao), opening with empty boxes
//      (abreVazio), the caption's words and the tooltips; of
//      DescricaoCadastro: physical delete only (excluiLogico false), codes
//      given by the database (codigoAutomatico), another list order (ordem);
//      of a field: Enter staying in its box, its length from the schema
//      (LimiteDaColuna). The fields may stand on several tabs of one table
//      (a QTabWidget's pages are children of the window like any box). A save
//      that writes other rows too uses CadastroDados's forms that take the
//      caller's Transacao. TornaAtual shows a row found in another order
//      without narrowing the list; no notices (avisos false);
//   5. a register over several tables (groups and their subgroups) adds a
//      page per further table (AdicionaPagina): each page has its own list,
//      shown row, fields (Campo::pagina) and code box, and may list only the
//      rows of the record another page shows (its master). The buttons act
//      on the page shown (MudaPagina, from the tabs): "&Incluir" empties that
//      page's boxes for a new row of its table, "&Excluir" deletes its row.
//      What is typed on any page stays pending across a change of page, and
//      one "&Salvar" writes every page with pending edits in one transaction
//      (EscrevePagina per page), master pages first, each with the same
//      no-lost-update check; AposMostrarPagina tells when a page shows
//      another row or none (its grid follows);
//   6. overrides what differs: ConfereAntesDeGravar (a required field),
//      ComplementaGravacao (columns no box holds: dates, who changed it),
//      ExtrasExclusao, AposMostrar (a history grid, the caption), LimpaExtras,
//      the commands Incluir, Salvar, Cancelar, Excluir and Sair (a step
//      before or after the skeleton's), CampoSaiu (checks on leaving a box),
//      FalhaExclusao (its error message), AposNovo (a proposal for the new
//      record), EscreveRegistro / ApagaRegistro (a save or delete that
//      writes other rows too, or compares columns its own way),
//      AvisaErroGravacao (a refusal in its own words), ConfirmaExclusao (its
//      own question) and, with pages, EscrevePagina and AposMostrarPagina
//      (ComplementaGravacao, AposMostrar and LimpaExtras concern page 0;
//      ConfirmaExclusao and ApagaRegistro the page shown: PaginaAtual).
// Public: the commands of the skeleton's buttons, by name (Incluir, Salvar,
// Cancelar, Excluir, Sair): each does exactly what a click on its button
// does in the current state, and nothing in a state where that button does
// something else (button 0 cancels while a record is typed, so Incluir then
// does nothing). A click on one of the skeleton's buttons runs the command
// of the button's role in the current state. MostraPorCodigo and
// MostraPorChave show a record that another window chose, by its exact code
// (and rowid).

#include "nucleo/Sessao.h"
#include "janelas/CadastroDados.h"
#include "janelas/JanelaBase.h"
#include "nucleo/Confere.h"
#include "shell/Conectar.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include "janelas/EspacoNomes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace janelas {

class JanelaCadastro : public JanelaBase {
    Q_OBJECT
public:
    enum class Estado {
        Vazio,     // no row shown (empty list, no connection)
        Mostrando, // the list's current row, unchanged
        Alterado,  // a box of the shown row edited
        Novo,      // a new record being typed
        Excluido,  // just soft-deleted: nothing shown, nothing to save into
    };

    ~JanelaCadastro() override;

    Estado EstadoAtual() const { return estado_; }

    // The commands of the skeleton's buttons (see the top of the file). A
    // register overrides one to add a step before or after.
    // "&Incluir": empties the boxes for a new record (also from a changed
    // record when it is a button of its own).
    virtual void Incluir();
    // "&Salvar" while a record is typed: saves it (re-identification first).
    virtual void Salvar();
    // "&Cancelar" while a record is typed: the stored record again.
    virtual void Cancelar();
    // "&Excluir" while nothing is typed: deletes the record shown
    // (re-identification first).
    virtual void Excluir();
    // The closing button, while it does not cancel an entry: closes the
    // window (asking to save an edited record).
    virtual void Sair();
    // What re-identification resumes: the save of what is typed, else the
    // delete of the record shown.
    void Retoma();
    // A record being typed (new or changed).
    bool Editando() const { return estado_ == Estado::Novo || estado_ == Estado::Alterado; }

    // The record shown, read again (a restore under the window).
    void RecarregaDados() override;

    // The data boxes (QLineEdit, or QPlainTextEdit for several lines) and
    // the command buttons, by index.
    QVector<QWidget*> Text1;
    QVector<QPushButton*> Botao;

    // New-record mode and changed flag of this window (its own: other
    // windows' new-record flags never reach it).
    bool Incluindo() const { return estado_ == Estado::Novo; }
    bool Alterado() const { return alterado_; }
    // The row shown in the boxes, which a save updates (none while empty,
    // new or deleted).
    const std::optional<Registro>& RegistroMostrado() const { return paginas_.front().mostrado; }
    // The number of rows of the window's list (the caption's count).
    int TotalLista() const { return paginas_.front().total; }

    // Text of a box, whatever its kind.
    static QString Texto(const QWidget* caixa);

protected:
    enum class Mascara { Nenhuma, CpfCnpj, Telefone, Cep, Data };

    struct Campo {
        QString coluna;
        QWidget* controle = nullptr; // QLineEdit, QPlainTextEdit, QComboBox, QCheckBox or QLabel
        Mascara mascara = Mascara::Nenhuma;
        bool gravaDigitos = false; // the column keeps the digits of the box
        int limite = 0;            // characters the user may type; 0: no limit;
                                   // LimiteDaColuna: the column's width (schema/Esquema)
        bool grava = true;         // false: shown only (a label the save fills itself)
        TipoValor tipo = TipoValor::Texto; // the check of ConfereValor at save
        QString nome = {};         // the field's name in a refusal (else the column)
        bool enterAvanca = true;   // false: Enter stays in a one-line box
        int pagina = 0;            // the page (table) of the field: AdicionaPagina
    };

    static constexpr int LimiteDaColuna = -1;

    struct Config {
        QString contexto;               // re-identification context word
        std::optional<Direito> direito; // right to save and delete (none: never allowed)
        QString titulo;                 // caption before the count
        int botaoSair = 0;              // the button that closes the window
        QList<int> botoesDoRegistro = {}; // buttons usable only while a record is shown
        QList<int> camposSempreHabilitados = {}; // Text1 indexes never disabled by the states
        bool maiusculas = true;         // TipoLetra applies
        // Title of the message box of a failed save.
        QString tituloErroGravacao = QStringLiteral("Erro ao gravar,Informe o erro ao suporte.");
        int botaoNovo = 0;              // "&Incluir" (while a record is idle)
        int botaoGrava = 1;             // "&Excluir" (while a record is idle)
        bool semDireito = false;        // saving and deleting need no right
        // While a record is typed: the button that saves ("&Salvar") and the
        // one that drops the entry ("&Cancelar"); -1: botaoGrava and
        // botaoNovo. A cancel button that is also the closing button shows
        // "Sai&r" while idle. A button 0 that neither saves nor cancels
        // starts a new record from a changed one and is off while a new one
        // is typed.
        int botaoSalva = -1;
        int botaoCancela = -1;
        bool pedeIdentificacao = true;  // re-identification before a save or delete
        QString sufixoTitulo = QStringLiteral("   registros"); // after the count
        // Title of the message box of a failed showing.
        QString tituloErroCarga = QStringLiteral("Erro ao carregar formulário,Informe o erro ao suporte.");
        // Tooltips of the buttons: idle, a new record, a changed one (empty:
        // the change leaves the new record's tooltips as they are).
        QString dicaIncluir = QStringLiteral("Inclui novo cadastro");
        QString dicaExcluir = QStringLiteral("Exclui cadastro do banco de dados.");
        QString dicaSalvarNovo = QStringLiteral("Salva o cadastro");
        QString dicaCancelarNovo = QStringLiteral("Cancela a inclusão ou alteração do registro");
        QString dicaSalvarAlterado = {};
        QString dicaCancelarAlterado = {};
        // The window opens with empty boxes over its list: nothing shown,
        // so nothing can be saved over its first row.
        bool abreVazio = false;
        bool contaNaLegenda = true;     // false: the caption is the title alone
        bool perguntaAoFechar = true;   // false: closing drops unsaved typing without a question
        bool soExclusaoLogica = false;  // true: a delete is soft even for Permanente
        bool avisos = true;             // the "Registro Salvo" / "Registro Excluído" notices
    };

    JanelaCadastro(Sessao& sessao, Config config, DescricaoCadastro descricao, QWidget* pai = nullptr);

    // One of the skeleton's buttons (botaoNovo, botaoGrava, botaoSalva,
    // botaoCancela, botaoSair): its click runs the command of its role in
    // the current state.
    QPushButton* CriaBotao(int indice, const QString& legenda, const QString& dica = {});
    // One of the register's own buttons: its click calls <clique>.
    QPushButton* CriaBotao(int indice, const QString& legenda, const QString& dica, std::function<void()> clique);
    template <class Janela>
    QPushButton* CriaBotao(int indice, const QString& legenda, const QString& dica, void (Janela::*slot)())
    {
        return CriaBotao(indice, legenda, dica, [this, slot] { (static_cast<Janela*>(this)->*slot)(); });
    }
    void AdicionaCampo(const Campo& campo);
    // The label (or read-only box) that shows the code of the page's record.
    void DefineRotuloCodigo(QWidget* rotulo, int pagina = 0);

    // Pages: another table of the register (see the top of the file);
    // returns the page's index (the constructor's table is page 0). With a
    // <mestre> page (an earlier one) the page lists only the rows whose
    // <colunaMestre> holds, as text, the code of the record the master shows,
    // and a save of the page writes that code there.
    int AdicionaPagina(DescricaoCadastro descricao, int mestre = -1, const QString& colunaMestre = {});
    // The page the buttons act on (the tab shown). The other pages keep what
    // they show and what is typed in them.
    void MudaPagina(int pagina);
    int PaginaAtual() const { return pagina_; }
    // The page whose new row is being typed (-1: none).
    int PaginaNova() const;
    // The row a page shows (none while empty, new or deleted).
    const std::optional<Registro>& RegistroMostrado(int pagina) const;
    // Whether the user edited the box since it was filled.
    bool Editado(QWidget* caixa) const { return editados_.contains(caixa); }
    CadastroDados& Dados(int pagina) { return *paginas_.at(std::size_t(pagina)).dados; }
    // The window's load: clears, colours, opens the connection, shows the
    // first row of the list.
    void Carrega();

    // Hooks (see the top of the file).
    virtual bool ConfereAntesDeGravar() { return true; }
    virtual void ComplementaGravacao(QHash<QString, QVariant>& /*valores*/, bool /*novo*/) {}
    virtual QHash<QString, QVariant> ExtrasExclusao() { return {}; }
    virtual void AposMostrar(const Registro& /*registro*/) {}
    virtual void LimpaExtras() {}
    virtual void CampoSaiu(QWidget* /*controle*/) {}
    virtual void FalhaExclusao(const ErroBanco& /*erro*/) {}
    // The message of a delete that failed, as the employee, product and
    // address-book registers give it ("Erro ao excluir o formulario").
    static void AvisaFalhaExclusao(const ErroBanco& erro);
    // After "&Incluir" emptied the boxes for a new record.
    virtual void AposNovo() {}
    // The write of a save, in a transaction of its own: by default the
    // insert of a new record or the update of the one shown (CadastroDados).
    // A register that writes other rows too (a product's kit) or compares
    // what it writes its own way writes here. Returns the rowid saved;
    // throws ErroRegistroAlterado or ErroBanco (nothing written).
    virtual qint64 EscreveRegistro(const QHash<QString, QVariant>& valores, const QHash<QString, QVariant>& conferidos);
    // The delete of the record shown: by default CadastroDados's soft
    // delete (with ExtrasExclusao) or physical one.
    virtual void ApagaRegistro(const Registro& alvo, bool logica);
    // The question before a delete (true: delete); by default "Registro
    // será excluído,deseja excluir ?".
    virtual bool ConfirmaExclusao(const Registro& alvo);
    // A failed save the register tells in its own words (true: told).
    virtual bool AvisaErroGravacao(const ErroBanco& /*erro*/) { return false; }
    // A register with several pages: the write of one page's pending edits
    // inside the save's transaction (masters first); by default the insert
    // of its new row or the update of the row it shows. Returns the rowid.
    virtual qint64 EscrevePagina(Transacao& t, int pagina, const QHash<QString, QVariant>& valores,
                                 const QHash<QString, QVariant>& conferidos);
    // A page was shown anew: its row (nullptr: none, its list is empty).
    // Called for every page, page 0 included (after AposMostrar).
    virtual void AposMostrarPagina(int /*pagina*/, const Registro* /*registro*/) {}

    // The skeleton's procedures, with the registers' names.
    void LimpaCampos();
    void HabilitaCampos();
    void DesabilitaCampos(bool todos = false);
    void EstadoInicial();
    void MarcaAlteracao();
    // Saves; false when it did not complete. <fechando>: asked by the close
    // question (a refused right keeps the edits then).
    bool GravaRegistro(bool fechando = false);
    void ExcluiRegistro();
    // Makes the row current in the window's list without narrowing the list
    // (browsing in another order than the code's). False when it is gone.
    // With a page: in that page's list (its detail pages follow).
    bool TornaAtual(qint64 linha) { return TornaAtual(0, linha); }
    bool TornaAtual(int pagina, qint64 linha);
    // Makes the row the list's current one without showing it (a list that
    // is the one row a look-up found stays so).
    void PosicionaLista(qint64 linha)
    {
        if (!paginas_.front().soEncontrado)
            paginas_.front().posicao = linha;
    }
    // Shows the row with exactly this code (soft-deleted ones too); the list
    // becomes that one row. False when there is none.
    bool MostraPorCodigo(const QString& codigo, const QString& colunaNome = {}, const QString& nome = {});
    // The same for the row with exactly this code and rowid (the keys
    // another window hands over).
    bool MostraPorChave(const QString& codigo, qint64 linha);

    // The caption: title, the list's count and "   registros".
    QString Legenda() const;
    // What the save writes for a field: the stored value when the user did
    // not edit the box, else the box's text (digits only when so declared).
    QVariant ValorParaGravar(const Campo& campo) const;
    const Campo* CampoDe(const QString& coluna) const;
    // Writes a box without marking the record changed.
    void PoeTexto(QWidget* caixa, const QString& texto);
    // Changes the length limit of a field's box (the CPF/CNPJ check).
    void DefineLimite(QWidget* controle, int limite);
    // Marks a box as changed by the user (a check that emptied it).
    void MarcaEditado(QWidget* caixa) { editados_.insert(caixa); }
    bool Conectado() const { return conexao_.Conectado(); }
    // The current row of the window's list (none while the list is empty).
    std::optional<qint64> Posicao() const { return paginas_.front().posicao; }
    Banco& banco() { return conexao_.banco(); }
    CadastroDados& Dados() { return *paginas_.front().dados; }

    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // One table of the register: its list, the row shown, its state.
    struct Pagina {
        std::unique_ptr<CadastroDados> dados;
        std::optional<Registro> mostrado; // row in the boxes
        std::optional<qint64> posicao;    // current row of the list
        bool soEncontrado = false;        // the list is the one row a look-up found
        int total = 0;
        bool novo = false;                // a new row of this table is being typed
        Estado ocioso = Estado::Vazio;    // its state while nothing is typed
        QWidget* rotuloCodigo = nullptr;
        int mestre = -1;                  // the page whose record narrows the list
        QString colunaMestre;
        QString codigoMestre;             // the master's code the list stands on
    };
    Pagina& P() { return paginas_[std::size_t(pagina_)]; }
    const Pagina& P() const { return paginas_[std::size_t(pagina_)]; }
    // A page's list on its current row (or empty), its boxes enabled so; its
    // detail pages follow.
    void MostraPagina(int pagina);
    void AtualizaDetalhes(int mestre);
    void LimpaPagina(int pagina);
    void EsqueceEdicoes(int pagina);
    void HabilitaPagina(int pagina, bool habilitada);
    // The idle state of the page shown: buttons and captions.
    void MostraOcioso();
    bool PendenteNaPagina(int pagina) const;
    void MostraRegistro(int pagina, qint64 linha);
    bool MostraEncontrado(const std::optional<Registro>& registro);
    void PreencheCampos(int pagina, const Registro& registro);
    static QString Mostra(Mascara mascara, const QVariant& valor);
    // The longest text the mask shows (empty: none).
    static QString MaisLongo(Mascara mascara);
    const Campo* CampoDoControle(QObject* objeto) const;
    // Whether a box shows the stored value of its field, as the record was
    // shown (false for a new record or none).
    bool MostraOGravado(const QWidget* controle) const;
    void LigaSinais(const Campo& campo);
    void AtualizaBotoesDoRegistro(bool habilitados);
    int BotaoSalva() const { return cfg_.botaoSalva < 0 ? cfg_.botaoGrava : cfg_.botaoSalva; }
    int BotaoCancela() const { return cfg_.botaoCancela < 0 ? cfg_.botaoNovo : cfg_.botaoCancela; }
    void ComecaNovo();
    QPushButton* NovoBotao(int indice, const QString& legenda, const QString& dica);
    // The command a click on button <indice> runs in the current state
    // (nullptr: none).
    using Comando = void (JanelaCadastro::*)();
    Comando ComandoDoBotao(int indice) const;
    void MostraLegendasOcioso();
    bool PodeGravar() const;
    bool ConfereCampos();
    // The values a save writes on a page: its fields and the save's own
    // columns (page 0); for a shown record only what changes, and in
    // <conferidos> the edited columns with the values the window showed.
    QHash<QString, QVariant> ValoresDaGravacao(int pagina, QHash<QString, QVariant>& conferidos);
    // Writes every page with pending edits; returns the rowids written.
    QHash<int, qint64> EscrevePaginas();

    Config cfg_;
    ConexaoJanela conexao_;
    std::vector<Pagina> paginas_;
    int pagina_ = 0;
    QList<Campo> campos_;
    QHash<QObject*, int> indiceControle_;
    QSet<QWidget*> editados_;
    Estado estado_ = Estado::Vazio;
    bool alterado_ = false;
    bool preenchendo_ = false;
};

} // namespace janelas
