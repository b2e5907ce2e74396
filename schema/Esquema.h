#pragma once
// The one description of the shop's database: the thirteen base tables with
// the columns a new database starts with, the upgrade that Tabulon runs (the
// eighteen created tables, the columns added to the base tables and the type
// changes, in their fixed order) and the plain indexes. The schema tool, the
// new-database step, the tests and the sample-data tool all read it from here.

#include <QList>
#include <QString>
#include <QStringList>
#include "schema/EspacoNomes.h"

namespace schema {

namespace Esquema {

// The kinds of column. Sizes are kept for the readers that limit a box to
// its column; SQLite itself stores every text without a limit.
enum class Tipo {
    Texto,      // text of at most `tamanho` characters
    Memo,       // long text
    SimNao,     // yes/no: -1 or 0, never empty
    Longo,      // 32-bit whole number
    Numerico,   // whole number of up to `tamanho` digits
    AutoNumero, // number the database gives each new row
};

struct Coluna {
    QString nome;
    Tipo tipo = Tipo::Texto;
    int tamanho = 0;
};

struct Tabela {
    QString nome;
    QList<Coluna> colunas;
};

enum class Acao {
    RemoveTabela,     // drops the table when it exists
    CriaTabela,       // creates the table (with `coluna` as its first column) when absent
    AdicionaColuna,   // appends the column when the table lacks it
    AlteraTipo,       // gives an existing column the type, keeping its rows
    AdicionaOuAltera, // appends the column, or gives the existing one the type
};

// One statement of the upgrade. `etapa` is the block of the run order the
// statement belongs to (1 is the drop of Manutencao, 33 the till's open sale).
struct Passo {
    int etapa = 0;
    Acao acao = Acao::AdicionaColuna;
    QString tabela;
    Coluna coluna;
};

struct Indice {
    QString tabela;
    QString coluna;
    QString Nome() const { return QStringLiteral("Ix%1_%2").arg(tabela, coluna); }
};

// The thirteen base tables with their first columns, in column order.
const QList<Tabela>& TabelasBase();
// The upgrade, statement by statement, in run order.
const QList<Passo>& Passos();
// The eighteen tables the upgrade creates, in creation order.
QStringList TabelasCriadas();
// Every table of a current database: the base tables, then the created ones.
QStringList TodasTabelas();
// The columns of a table in a current database, in order: the first columns
// (or the created table's list) followed by the added ones; a changed column
// carries its new type. Table names are matched without regard to case; an
// unknown table gives an empty list.
QList<Coluna> ColunasFinais(const QString& tabela);
// The plain indexes of a current database.
const QList<Indice>& Indices();

// What serves the searches of a big shop, created by the upgrade after its
// steps (and so by a new database), each only when absent:
//
//  - a stored case-folded copy of a name (ColunaDobrada): the data classes
//    write it with every insert or update of the name (DobraBusca), the
//    upgrade fills the rows that lack it; a trigger empties it when another
//    program changes the name without it, and the searches still find a row
//    without its copy by the folding LIKE;
//  - partial indexes over the rows not soft-deleted (IndiceBusca): the folded
//    names searched by prefix ranges, the order number, the register's
//    numeric code order, narrow columns scanned for short "contains" texts,
//    and the names of a list in their order (Dialeto::OrdemNomes: on the
//    file the collation PTBR, which a tool writing such a table must
//    register, as the program's own tools do);
//  - FTS5 trigram indexes (TextoBusca) of the columns searched by
//    "contains", kept by triggers that use only the engine's own functions,
//    so any SQLite tool can still write the file.
struct ColunaDobrada {
    QString tabela;
    QString origem; // the name column
    QString coluna; // its folded copy
    // Searched by "contains" (the copy in a trigram index): the rows whose
    // copy is not written have a partial index of their own
    // (NomeIndiceSemCopia), "IxBusca_<tabela>_Sem<coluna>".
    bool contem = false;
};
struct IndiceBusca {
    QString nome;
    QString tabela;
    QString expressao;    // indexed columns or expression, as SQL
    bool soAtivos = true; // WHERE Excluidos = 0
    QString filtro = {};  // else the rows it holds, as SQL (empty: every row)
};
struct TextoBusca {
    QString nome; // the FTS5 table
    QString tabela;
    QStringList colunas;
    bool soAtivos = true; // rows not soft-deleted only
};
// The money amounts and percentages kept as text, each with a copy in whole
// hundredths (a quantity: the list rows it makes, floor(q) when q >= 1, else
// 1) that the totals add up from an index alone. Two triggers per table keep
// the copies with every insert and every change of an amount, using only the
// engine's own functions; the upgrade fills the rows that lack them.
struct ValorInteiro {
    QString tabela;
    QString origem; // the text amount
    QString coluna; // its whole copy
    bool unidades = false;
};
const QList<ValorInteiro>& ValoresInteiros();
// The technician's and the seller's shares of a row (a percentage of an
// amount, rounded half away from zero row by row), kept in whole hundredths
// beside the whole copies by the same triggers, computed from those copies,
// so that the totals add them up from an index alone.
struct ParteInteira {
    QString tabela;
    QString coluna;
    QString expressao;  // over the row's whole copies, as SQL
    QStringList outras; // the other columns it reads (a change of them too)
};
const QList<ParteInteira>& PartesInteiras();
// Copies kept on each row of what the row just before it in key order
// holds: whether that row is of the same sale (Nulls alike) and its date.
// The movement browser's till total reads them from an index alone: a row
// whose row before is listed too follows a row of its own sale or not.
// Triggers keep them with every insert, delete and change of the sale or the
// date (the row after the changed one included); the upgrade fills them.
struct LinhaAnterior {
    QString tabela;
    QString venda;  // the column compared
    QString data;   // the column copied
    QString mesma;  // 1 when the row before has the same sale, else 0
    QString copia;  // the row before's date (Null when there is none)
};
const QList<LinhaAnterior>& LinhasAnteriores();
const QList<ColunaDobrada>& ColunasDobradas();
QString NomeIndiceSemCopia(const ColunaDobrada& d);
// The search indexes as the file spells them (its stored definitions), and
// as the server does (a code read as a number: Dialeto::Inteiro). An
// expression's keys are parted by ", ".
const QList<IndiceBusca>& IndicesBusca();
const QList<IndiceBusca>& IndicesBuscaServidor();
const QList<TextoBusca>& TextosBusca();

// The column's type as SQLite declares it.
QString TipoSql(Tipo tipo);

// A name in the file's definitions as the upgrade has always written it
// ("[Cliente]"): a shop's file keeps the texts of its indexes and triggers,
// and the upgrade makes one again whose text differs, so the spelling
// stays. Anything but a plain name is refused (Banco::Nome).
QString NomeDefinicao(const QString& nome);

} // namespace Esquema

} // namespace schema
