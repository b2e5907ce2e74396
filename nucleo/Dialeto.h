#pragma once
// What the two engines of the shop's database truly say apart, one class per
// engine: how a transaction takes the database's one write lock, a
// connection's settings (the file's PRAGMAs), a table of a program's own with
// its key, a trigger that refuses a row, the trigram search, the order of
// names, the match without regard to letter case and the integrity check. The statements of the data classes are written once, in the SQL both
// engines read as it stands; a caller that needs one of these fragments asks
// the Dialeto of its connection (DialetoDaConexao).

#include <QString>
#include <QStringList>
#include <QVariant>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

class Banco;
enum class MotorBanco;

// What a check of the whole database found.
struct Integridade {
    enum Estado {
        Integra,      // the engine checked everything and found nothing wrong
        Danificada,   // the engine found damage (its lines say where)
        Indisponivel, // the engine cannot check here (the lines say why)
    };
    Estado estado = Indisponivel;
    QStringList linhas;
};

class Dialeto {
public:
    virtual ~Dialeto() = default;

    // The statements that begin a transaction holding the database's one
    // write lock (numbering, read-then-write), and one that only reads.
    virtual QStringList InicioEscrita() const = 0;
    virtual QString InicioLeitura() const = 0;

    // The statement that sets the connection's setting <nome> (a PRAGMA of
    // the file: busy_timeout, cache_size, ...) to <valor>; an empty text when
    // the engine has no such setting.
    virtual QString Ajuste(const QString& nome, const QString& valor) const = 0;

    // CREATE TABLE <nome> (<colunas>) of a program's or a test's own table,
    // unless it exists, with the key every row of the file has (rowid).
    // <temporaria>: a table of the connection only.
    virtual QString CriaTabela(const QString& nome, const QString& colunas, bool temporaria = false) const = 0;
    // DROP TABLE IF EXISTS <nome>, whatever view reads it.
    virtual QString ApagaTabela(const QString& nome) const = 0;

    // The statements of a trigger <nome> that refuses a row of <tabela> with
    // the error <texto>: <quando> "BEFORE" or "AFTER", <evento> "INSERT",
    // "UPDATE" (optionally "UPDATE OF a, b") or "DELETE", <condicao> a
    // condition on new./old. (empty: always).
    virtual QStringList GatilhoRecusa(const QString& nome, const QString& quando, const QString& evento,
                                      const QString& tabela, const QString& condicao, const QString& texto) const = 0;
    virtual QStringList ApagaGatilho(const QString& nome, const QString& tabela) const = 0;
    // In a trigger's condition: the column <coluna> of NEW differs from
    // that of OLD, Null being a value of its own.
    virtual QString MudouNoGatilho(const QString& coluna) const = 0;

    // The journal of a write transaction's changes to the tables that carry
    // a document (ConfereDocumentos). Its columns (ColunasDiario): Tabela,
    // Chave, Evento, NovoTipo, NovoNumero, NovoConjunto, VelhoTipo,
    // VelhoNumero, VelhoConjunto, V1..V6, Fixos (the money and stock a
    // booked document keeps, as one text), read in the order of its entries
    // (Id). On the file it is a table of the connection filled by triggers
    // of the connection; on the server a table of the session (emptied by
    // each commit) filled by the database's own triggers, which write only
    // in a session that has it.
    //  - CriaDiario: the table, made unless it exists; Diario: its name in
    //    a statement;
    //  - GatilhosDiario: the statements that journal the changes of
    //    <tabela>: <eventos> the letters of those journalled ('I' insert,
    //    'U' update of one of <vigiadas>, 'D' delete), the journal's
    //    <colunas> getting <valores> (of the insert, the update and the
    //    delete, over NEW. and OLD.); ValorDiario: an expression as the
    //    journal keeps it;
    //  - DesligaDiario: the statements after which the transaction's changes
    //    to <tabelas> are not journalled (a load of whole tables);
    //  - EstadoDiario: a statement whose one row gives the count of the
    //    connection's journal triggers, the schema's version and the
    //    triggers' text, by which the file knows they are all still there
    //    as made (empty on the server, whose triggers the schema upgrade
    //    makes);
    //  - DiarioEscrito: a statement whose one row says ('1') whether the
    //    transaction journalled a change, asked before the journal is read
    //    (empty on the file, whose journal is read at every commit): on the
    //    server a commit of a transaction that touched the session's table
    //    costs several times more than one that did not. Its second and
    //    third columns: the transaction's settings norvat.diario ('0': the
    //    journal switched off) and norvat.carga ('1': settled rows open),
    //    which only a load may set.
    virtual QString CriaDiario() const = 0;
    virtual QString Diario() const = 0;
    virtual QStringList GatilhosDiario(const QString& tabela, const QString& eventos, const QStringList& vigiadas,
                                       const QString& colunas, const QStringList& valores) const = 0;
    virtual QString ValorDiario(const QString& expressao) const = 0;
    virtual QStringList DesligaDiario(const QStringList& tabelas) const = 0;
    virtual QString EstadoDiario() const = 0;
    virtual QString DiarioEscrito() const = 0;
    // A whole-table load (CargaInteira) of the transaction:
    //  - ForaDeCarga: a condition of a trigger, true unless the writing
    //    transaction holds a load (the file: the connection's function; the
    //    server: the transaction's setting norvat.carga);
    //  - MarcaCarga: the statements that mark the transaction as holding
    //    one (<carga>) or no longer (empty on the file, whose mark is the
    //    connection's own);
    //  - GatilhoTruncar: the statements of a trigger <nome> that refuses
    //    emptying <tabela> at once outside a load (the server's TRUNCATE,
    //    which runs no row's trigger; empty on the file, which has none).
    virtual QString ForaDeCarga() const = 0;
    virtual QStringList MarcaCarga(bool carga) const = 0;
    virtual QStringList GatilhoTruncar(const QString& nome, const QString& tabela, const QString& texto) const = 0;

    // The catalogue as a statement of a connection's own: how many of the
    // tables named by its <quantas> "?" exist.
    virtual QString ContaTabelas(int quantas) const = 0;

    // The trigram search: a condition on the rowid of a searched table whose
    // trigram index <indice> holds, in <coluna>, the text bound by
    // ValorTrigramas (one "?").
    virtual QString CondicaoTrigramas(const QString& indice, const QString& coluna) const = 0;
    // The same condition on the rows of the trigram index itself, for a
    // statement that reads the rowids from it ("SELECT rowid FROM <indice>
    // WHERE ...").
    virtual QString CasaTrigramas(const QString& indice, const QString& coluna) const = 0;
    // The same condition for a statement that reads every hit of the
    // searched table and sorts them itself (no LIMIT to walk an index's
    // order for): the planner is left to read the trigram index and each
    // hit's row once. The file's is CondicaoTrigramas.
    virtual QString TrigramasDaTabela(const QString& indice, const QString& coluna) const = 0;
    // The value of the condition: <texto> anywhere in <coluna> (the typed
    // text exactly, its quotes and '%' included).
    virtual QVariant ValorTrigramas(const QString& coluna, const QString& texto) const = 0;

    // The whole number (Inteiro) or real (Real) a value reads as, as the
    // file reads CAST(x AS INTEGER/REAL): a text that is no number reads 0.
    // The file's indexes are built on CAST, so a statement that should use
    // one writes the same expression through these.
    virtual QString Inteiro(const QString& expressao) const = 0;
    virtual QString Real(const QString& expressao) const = 0;

    // A hint to the file's planner written after a table's name: take the
    // index <indice> (" INDEXED BY x"), or none (" NOT INDEXED"). The server
    // plans without hints: both are empty there.
    virtual QString PeloIndice(const QString& indice) const = 0;
    virtual QString SemIndice() const = 0;

    // A text <expressao> (a column, ifnull(x, '')) as an ORDER BY key in
    // the one order of names both engines give (ComparaPtbr): the file's
    // collation PTBR, the server's ICU collation of the same locale made in
    // the shop's database (never the cluster's own order). An index that
    // serves such an order holds its key with the same collation.
    virtual QString OrdemNomes(const QString& expressao) const = 0;
    // The condition that <expressao> (a text or a whole number), as text
    // and without regard to letter case, matches the pattern bound at its
    // one "?" ('%' any run, '_' one character; with <escapa>, a '\' makes
    // the next character literal): the file's LIKE (its own, folding every
    // letter), on the server LIKE of both texts in small letters.
    virtual QString Parece(const QString& expressao, bool escapa = true) const = 0;

    // Checks the whole database's structure.
    virtual Integridade VerificaIntegridade(Banco& banco) const = 0;

    // The catalogue: whether a table of the database exists, and its
    // columns' names in their order (empty when it is absent).
    virtual bool TabelaExiste(Banco& banco, const QString& tabela) const = 0;
    virtual QStringList Colunas(Banco& banco, const QString& tabela) const = 0;
};

// Whether the open database sorts names and compares texts as the program
// needs on both engines: names in the order of OrdemNomes (ComparaPtbr),
// other texts by their characters' codes (the file's own comparison), and a
// match without regard to letter case folding accented letters too. An
// empty text when it holds; otherwise why not, in Portuguese, for the user.
// Reads only. Throws ErroBanco when the database cannot be read.
QString ConfereTextos(Banco& banco);

// The dialect of an engine (one object per engine, for the program's life),
// and that of a connection's engine.
const Dialeto& DialetoDe(MotorBanco motor);
const Dialeto& DialetoDaConexao(const Banco& banco);

} // namespace nucleo
