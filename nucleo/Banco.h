#pragma once
// The shared database: one connection to Norvat.mdb (SQLite) with the settings
// every workstation needs on a shared folder, or to the shop's PostgreSQL
// server, and the helpers every data class uses to run statements with bound
// values only. Banco says what a call does and keeps what both engines share
// (the connection by its name, the transaction, a lost connection to open
// again); the engine's own connection (ConexaoArquivo, ConexaoServidor) runs
// it.
//
//   Banco banco;
//   if (!banco.Abre(pasta)) ... banco.Erro() ...
//   auto q = banco.Executa("SELECT NomeCliente FROM Cliente WHERE CodCliente = ?", {codigo});
//   while (q.next()) ...
//
// What a statement does is said by the method called, never read from its
// text: Executa, Valor, Existe, Inteiro and the Percorre* calls read;
// Altera, Escreve, Insere and Grava write (outside a transaction, each takes
// the database's one write lock as a write transaction does); ExecutaProprio
// runs a definition (or a statement of the engine's own dialect) as it
// stands. A read hands over its rows: any statement may run on the same
// connection while they are read. A statement that writes given to a read
// is refused.
//
// Statement failures throw ErroBanco; windows catch it and show their message.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <optional>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <QHash>
#include <functional>
#include <memory>
#include <stdexcept>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

class ConexaoMotor;
class Dialeto;
enum class AberturaArquivo;

class ErroBanco : public std::runtime_error {
public:
    ErroBanco(const QString& texto, int numero = 0);
    QString Texto() const { return texto_; }
    // Engine error code (SQLITE_*), or 0 when unknown.
    int Numero() const { return numero_; }
    // A refusal by the program's own rules, not a failure of the database:
    // an ErroRegra, or the database's trigger keeping a settled title or
    // cheque (its text says why), on either engine.
    bool DasRegras() const;

private:
    QString texto_;
    int numero_;
};

// A save refused by the program's own rules, not by the database (a
// document another desk registered first, ...): its text says why. It is
// told as it is, under a title of its own, never as a failure of the
// database or of the network.
class ErroRegra : public ErroBanco {
public:
    explicit ErroRegra(const QString& texto) : ErroBanco(texto, 0) {}
};

// Files of the database keep who may read them. CopiaPermissoes gives
// <arquivo> the permission bits and group of <modelo> (a backup, or a repair
// taking its place); PermissoesBancoNovo makes a new database file
// read-write for its owner and the folder's group only (0660, the folder's
// group). False when the system refused.
bool CopiaPermissoes(const QString& modelo, const QString& arquivo);
bool PermissoesBancoNovo(const QString& arquivo);

// The shop's description of an engine error by its code (SQLITE_*, primary
// or extended): busy, locked, read-only, disk full, damaged file, not a
// database, disk I/O, cannot open, a refused value; any other code says the
// engine refused the operation, with its number. The engine's own text
// (English) never reaches a message; only a trigger of the program's own
// that refuses a row (SQLITE_CONSTRAINT_TRIGGER) says why in its words.
QString DescricaoErroBanco(int numero, const QString& textoMotor = {});

// What a desk is told when the shared file cannot be reached (its share or
// folder gone), and when the connection to the server was lost.
QString TextoArquivoInacessivel();
QString TextoConexaoPerdida();
// What a save is told when the connection was lost while the server
// confirmed it and nobody could learn whether it was done.
QString TextoDesfechoIncerto();

// Writing refused to every connection of this process to the shared file
// (a second machine on a share whose locks do not reach the other desks):
// each such connection becomes read-only at its next statement and a write
// fails with <motivo>. An empty text lets them write again.
void DefineEscritaRecusada(const QString& motivo);
QString EscritaRecusada();

// The engine of the shop's database: the shared file Norvat.mdb (SQLite),
// or a PostgreSQL server reached by a connection service of libpq's
// pg_service.conf (the password in the user's ~/.pgpass or the server's own
// authentication, never in Norvat.ini).
enum class MotorBanco { SQLite, PostgreSQL };

// Where Banco::Abre finds the shop's database in this process: every program
// sets it once from section Local of Norvat.ini (LeLocalBanco); an empty
// service is the file in the folder Abre is given. <base> names a database
// of the service other than its own (the tests' databases).
void DefineServidorBanco(const QString& servico, const QString& base = {});
QString ServicoBanco();
QString BaseServidorBanco();

// A server's error by its SQLSTATE, as the callers see it: the shop's
// description and the engine code of the file's error of the same kind
// (busy, full, read-only, damaged, cannot open; 0 for the others). Any other
// state says the server refused the operation, with the state. The
// server's own text (English) never reaches a message, but for a trigger
// of the program's own that refuses a row (P0001).
ErroBanco ErroServidor(const QString& estado, const QString& textoMotor = {});

// Why a connection to a server failed, in Portuguese, from libpq's text
// (which names the cause in English): not answering (no route, no answer in
// time, an unknown host) is told apart from refusing (nothing listening),
// from the user or password refused and from the other causes.
QString MotivoConexaoServidor(const QString& textoMotor);
// What to do about a connection to the server that failed, by the reason
// its text <erro> carries (MotivoConexaoServidor's): a user or password
// refused is mended in ~/.pgpass, a setting in pg_service.conf or on the
// server; a server not answering (off, away, starting) is waited for.
QString ConselhoConexaoServidor(const QString& erro);

class Banco {
public:
    static constexpr const char* NomeArquivo = "Norvat.mdb";

    Banco();
    ~Banco();
    Banco(const Banco&) = delete;
    Banco& operator=(const Banco&) = delete;

    // Opens the shop's database: <pasta>/Norvat.mdb, or the server when this
    // process was set to one (DefineServidorBanco). A missing or unreadable
    // file is a failure: opening never creates a database (only the schema
    // module does, through Cria). Returns false and keeps the reason in Erro().
    bool Abre(const QString& pasta);
    // Opens a database of a PostgreSQL server by its connection service
    // (<base>: a database of the server other than the service's).
    bool AbreServidor(const QString& servico, const QString& base = {});
    // Opens a file by its full path (the schema tool, tests, backups).
    bool AbreArquivo(const QString& caminho);
    // Opens a file read-only by its full path (a backup copy): it is never
    // created nor written, and a statement that would write fails.
    bool AbreCopia(const QString& caminho);
    // Creates an empty database file and opens it. Fails if the file exists.
    bool Cria(const QString& caminho);
    void Fecha();

    // Open, or lost and to be opened again: a connection the server closed
    // (a restart) or a file whose folder went away is opened anew by the
    // next statement outside a transaction. The statement that failed is
    // never run again by itself: its caller was told it failed.
    bool Aberto() const;
    // True while a transaction of this connection is open.
    bool EmTransacao() const;
    // The engine of the open database (the file's when none is open).
    MotorBanco Motor() const;
    bool NoServidor() const { return Motor() == MotorBanco::PostgreSQL; }
    // The key of the row an "INSERT ... RETURNING rowid" run by Grava wrote
    // (the first column of its row). A statement that returned no row is
    // refused (ErroBanco): neither engine tells the key otherwise alike.
    static qint64 Inserido(QSqlQuery& q);
    static qint64 Inserido(QSqlQuery&& q) { return Inserido(q); }
    // Runs a definition, or a statement of the engine's own dialect, as it
    // is, with bound values (the schema's tables and indexes, a catalog
    // read, the copy of a whole database): nothing kept prepared. Outside a
    // transaction a statement that may write runs in a write transaction of
    // its own, checked at its commit as every other (its rows handed over
    // whole). Throws ErroBanco.
    QSqlQuery ExecutaProprio(const QString& sql, const QVariantList& valores = {});
    // The statements an engine runs only outside a transaction (compacting
    // the file or a copy of it, the journal mode of a new file, a server's
    // VACUUM, a database made or dropped): run as they stand, outside any.
    // They change no row of a table; nothing else may be given here.
    QSqlQuery ExecutaForaDeTransacao(const QString& sql, const QVariantList& valores = {});
    QString Erro() const { return erro_; }
    // What the open database is: the file's path, or "service=" and the
    // server's connection service.
    QString Caminho() const;
    // The driver's connection (invalid when none is open).
    QSqlDatabase Conexao() const;

    // Runs one reading statement with bound values ("?" placeholders) and
    // returns the query positioned before its first row. Its rows stay
    // readable whatever else runs on the connection meanwhile (the server's
    // come whole). A statement that would write is refused. Throws ErroBanco
    // on failure.
    QSqlQuery Executa(const QString& sql, const QVariantList& valores = {});
    // First column of the first row (read as PercorreLinhas reads it), or
    // an invalid QVariant when no row. The statement stays prepared, as the
    // Percorre* reads do.
    QVariant Valor(const QString& sql, const QVariantList& valores = {});
    // True when the statement yields at least one row (kept prepared too).
    bool Existe(const QString& sql, const QVariantList& valores = {});
    // Runs a statement whose first column is a whole number (rowids) and
    // hands each row's value to <cada>, stepping the engine directly: the
    // thousands of keys of a big result cost no value object per row. The
    // values are bound as Executa binds them; each value reads as LeInteiro
    // reads it. Throws ErroBanco.
    void PercorreInteiros(const QString& sql, const QVariantList& valores, const std::function<void(qint64)>& cada);
    // The same for a statement of a whole number and a text (a rowid and one
    // column): <cada> gets both (Null as an empty text) and returns false to
    // stop. Throws ErroBanco.
    void PercorreTextos(const QString& sql, const QVariantList& valores,
                        const std::function<bool(qint64, const QString&)>& cada);
    // The same for a statement of any columns: <cada> gets each row's values
    // as Executa's query gives them (whole numbers as qlonglong, reals as
    // double, texts as QString, Null as a null QString; it may take them
    // away, std::move, with no copy) and returns false to stop. Throws
    // ErroBanco.
    void PercorreLinhas(const QString& sql, const QVariantList& valores,
                        const std::function<bool(QVector<QVariant>&)>& cada);
    // A value of a row as the engine holds it, valid only while <cada> runs:
    // a whole number, a real, a text (UTF-8 from the file, UTF-16 from the
    // server's driver), bytes, or Null.
    struct Celula {
        enum Tipo : quint8 { Nulo, Inteiro, Real, Utf8, Utf16, Bytes, Utf16Nulo };
        Tipo tipo = Nulo;
        qint64 inteiro = 0;
        double real = 0;
        const void* dados = nullptr; // Utf8, Utf16, Bytes
        qsizetype tamanho = 0;       // in bytes (Utf8, Bytes) or characters (Utf16)
    };
    // The same as PercorreLinhas with the values left as the engine gives
    // them (no value object, no text converted): for a caller that keeps
    // many rows and converts only those it shows. <cada> gets the row's
    // cells and their number, and returns false to stop. Throws ErroBanco.
    void PercorreCelulas(const QString& sql, const QVariantList& valores,
                         const std::function<bool(const Celula*, int)>& cada);
    // The first column of the first row as a whole number (<seNada> when no
    // row), read as LeInteiro reads (a Null reads 0). Throws ErroBanco.
    qint64 Inteiro(const QString& sql, const QVariantList& valores = {}, qint64 seNada = 0);
    // Runs a write (INSERT, UPDATE, DELETE, whatever its text starts with)
    // and gives the rows it changed. Outside a transaction it holds the
    // database's one write lock while it runs.
    int Altera(const QString& sql, const QVariantList& valores = {});
    // The same, handing over the rows its RETURNING gives (whole), and its
    // numRowsAffected() (inside a transaction; outside one, Altera tells
    // the rows changed).
    QSqlQuery Grava(const QString& sql, const QVariantList& valores = {});
    // The same for a write that a save repeats (a line of a sale, its
    // header, its movement): the statement stays prepared as the Percorre*
    // reads do, so a table whose triggers keep its search and whole-number
    // columns is not compiled anew for every row on the file, and the
    // server neither parses nor plans it again. Values are bound as Executa
    // binds them. Returns the rows changed. Throws ErroBanco.
    int Escreve(const QString& sql, const QVariantList& valores = {});
    // An "INSERT ... RETURNING rowid" run as Escreve runs: the new row's key
    // (the first column of the row it returns). The same on both engines: a
    // statement that returns no row is refused (ErroBanco) after it ran, as
    // the key cannot be known otherwise.
    qint64 Insere(const QString& sql, const QVariantList& valores = {});

    bool TabelaExiste(const QString& tabela);
    // Column names of a table, in their order; empty when the table is absent.
    QStringList Colunas(const QString& tabela);

    // A table or column name as both engines read it in a statement: plain
    // ("NomeCliente"), or in double quotes in small letters when either
    // engine keeps the word for itself or it has an accented letter
    // ("\"desc\"", "\"situação\""). Names come from the program's own
    // constants, never from typed text; anything but letters, digits and '_'
    // is refused.
    static QString Nome(const QString& identificador);

    // The statements the callers have run on this object (reads, writes,
    // definitions; a transaction's own beginning and end are not counted):
    // what an action costs in statements, each a round trip on a server.
    quint64 Comandos() const { return comandos_; }

private:
    // The transaction guard begins, confirms and undoes on the connection.
    friend class Transacao;
    friend class PlanoUnico;
    friend class CargaInteira;
    // Opens <conexao> as this object's connection; false with Erro().
    bool AbreCom(std::unique_ptr<ConexaoMotor> conexao);
    // The connection for a statement: one that was lost is opened again
    // first, outside a transaction, the way it was opened (throws ErroBanco,
    // why in Portuguese, when it cannot be; the next statement tries again);
    // with no database open, ErroDesconectado.
    ConexaoMotor& Ligada();
    // The same for a statement of the caller's, counted (Comandos).
    ConexaoMotor& Comando();

    std::unique_ptr<ConexaoMotor> conexao_;
    QString erro_;
    bool planoUnico_ = false;
    quint64 comandos_ = 0;
};

// While it lives, the statements <banco> runs keep one plan for every value
// of theirs: on a server each statement kept prepared is planned once (the
// server's generic plan) instead of anew at every run, where the server
// would otherwise weigh each run's values. For the statements of a search
// whose conditions plan alike whatever their values (CondicoesBusca's
// Fonte::umPlano: planning anew costs more than running such a statement);
// outside it the server goes back to choosing by itself. Nothing changes
// on the file, whose engine plans a statement once anyway. Nested guards
// restore what the outer one set.
class PlanoUnico {
public:
    explicit PlanoUnico(Banco& banco, bool unico = true);
    ~PlanoUnico();
    PlanoUnico(const PlanoUnico&) = delete;
    PlanoUnico& operator=(const PlanoUnico&) = delete;

private:
    Banco& banco_;
    bool antes_;
};

// One transaction guard for every write: begins in the constructor, rolls back
// in the destructor unless Confirma() was called. A write that reads a counter
// or a stock quantity and writes it back opens an Escrita transaction
// (BEGIN IMMEDIATE), so two workstations never interleave.
class Transacao {
public:
    enum Tipo { Leitura, Escrita };
    explicit Transacao(Banco& banco, Tipo tipo = Escrita);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    void Confirma();
    void Desfaz();
    Banco& banco() { return banco_; }
    bool Escrevendo() const { return tipo_ == Escrita; }
    // This transaction may take a product's stock below zero: a write-off
    // the shop makes without asking (the bench's parts put into a device,
    // an order desk going back to what its saved order holds). Every other
    // write that lowers a stock below zero is refused at its commit.
    void AceitaEstoqueNegativo();

private:
    Banco& banco_;
    Tipo tipo_;
    bool ativa_ = false;
};

// The one reading of a value as a whole number, on both engines: SQLite's
// (its CAST AS INTEGER and sqlite3_column_int64). A whole number is itself;
// a real is cut toward zero; a text reads as the whole number at its start
// (blanks and a sign before it allowed, anything after it ignored: "12abc"
// 12, "3.9" 3, " -7" -7), 0 when it starts with none; beyond the 64-bit
// range the nearest end of it; Null reads 0.
qint64 LeInteiro(const QVariant& valor);

// Whether the database holds the shop's users (a new server database has no
// tables yet). Throws nothing: an unreadable database reads false.
bool BancoComUsuarios(Banco& banco);

// What a code reads as when numbering: the whole code as a whole number
// ("0000123", " 123" and 123 all read 123; a code that is no number reads 0).
// The counters read exactly this expression (the connection's spelling of
// it, Dialeto::Inteiro) and every numbered table has an index on it (the
// schema's), so the largest is found without reading the table. The form
// without a dialect is the file's index text as the schema stores it.
QString NumeroDoCodigo(const QString& coluna);
QString NumeroDoCodigo(const Dialeto& dialeto, const QString& coluna);

// The largest number the codes of <coluna> read as, over every row
// (soft-deleted ones too); nullopt when the table has no row.
std::optional<qint64> MaiorCodigo(Banco& banco, const QString& tabela, const QString& coluna);
// Whether a row's code reads as <numero>.
bool CodigoEmUso(Banco& banco, const QString& tabela, const QString& coluna, qint64 numero);

// The next code of a table: the largest number plus one (1 for an empty
// table), so never a number in use. Must run inside the write transaction
// that inserts the row. Throws ErroBanco when no number is left.
qint64 ProximoCodigo(Transacao& t, const QString& tabela, const QString& coluna);

// Escapes the typed text for a LIKE with ESCAPE '\': '%', '_' and '\' match
// themselves. ContemPadrao gives "%text%", ComecaPadrao "text%".
QString EscapaLike(const QString& texto);
QString ContemPadrao(const QString& texto);
QString ComecaPadrao(const QString& texto);
// Whether the text has a letter. "Contains" a text without one needs no case
// folding: the engine's own instr() finds it, much faster than the folding
// LIKE.
bool TemLetra(const QString& texto);

} // namespace nucleo
