#pragma once
// Conditions of the searches, written so an index serves them on a shop with
// ten years of rows. Each finds the same rows as the plain LIKE it stands
// for (the typed '%', '_' and '\' matching themselves, letters whatever their
// case). Each is a Fonte: where the rowids of the hits come from and the
// condition on it, so that the count and the keys of a page read index
// entries only ("SELECT rowid FROM <de> WHERE <onde> ORDER BY rowid"), and
// the page then reads its rows' columns by rowid:
//
//  - "begins with" on a name that has a stored folded copy (see
//    Esquema::ColunasDobradas): a range of the copy in its partial index;
//    rows whose copy is not written yet (another program wrote the name) are
//    still found by the folding LIKE;
//  - "contains" on a column of a trigram index (Esquema::TextosBusca): a text
//    of three characters or more is looked up in the index (a text with a
//    letter is then tested exactly, as the index folds letters by its own
//    rules); a shorter text is tested on every entry of the narrow covering
//    index of the searched columns.
//
// Only rows not soft-deleted (Excluidos = 0) are found. Names are the
// program's constants; the typed text only ever becomes bound values,
// appended to <valores> in the order of the condition's "?". The fragments
// that differ between the engines (the planner's hints, the trigram search
// and its value) come from the connection's Dialeto <d>; the forms without
// one give the file's.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

class Dialeto;

namespace CondicoesBusca {

// What a search by phone or CEP looks for: the digits of the typed text, as
// the columns keep them, so the number is found typed as the screen shows
// it or bare ("(15)3069-6263" finds 1530696263); a text with anything but
// digits and a mask's characters, or with no digit, is searched as typed. NumeroCpfCnpj: the same for a CPF/CNPJ, whose
// alphanumeric form keeps its letters (BuscaCpfCnpj).
QString Numero(const QString& texto);
QString NumeroCpfCnpj(const QString& texto);

// The rowids of a search's hits: "SELECT rowid FROM <de> WHERE <onde>".
// <dePagina> and <ondePagina>, when given, walk the same hits in rowid order
// on the table itself with the same values (a page read by key, see
// janelas/ModeloPaginado::ConsultaPorChave), where <de> reads an index whose
// order is not the rowid's.
// <umPlano>: the best plan of the condition is the same whatever its values
// (a range of an index, a text of three characters or more in a trigram
// index: a shorter text is another condition), so a server may keep one plan
// for every search by it (PlanoUnico).
struct Fonte {
    QString de;
    QString onde;
    QString dePagina = {};
    QString ondePagina = {};
    bool umPlano = false;
};

// Where a "contains" search looks: the table, its trigram index (and whether
// that holds only the rows not soft-deleted), the narrow covering index for
// short texts (empty: the table itself), and whether only rows not
// soft-deleted are wanted. <todosOsAchados>: the statement reads every hit
// and sorts them itself (a list by key): the server then reads the trigram
// index as the table's own condition, each hit's row once; otherwise it
// reads the hits first and each row again by its key, whatever the planner
// guesses of the statement's order and limit.
struct Contem {
    QString tabela;
    QString indiceTexto;
    bool textoSoAtivos = true;
    QString indiceColunas;
    bool soAtivos = true;
    bool todosOsAchados = false;
};

// <indice>: the partial index of the folded copy (and Excluidos).
Fonte ComecaDobrado(const Dialeto& d, const QString& tabela, const QString& coluna, const QString& colunaDobrada,
                    const QString& indice, const QString& texto, QVariantList& valores);

Fonte ContemTexto(const Dialeto& d, const Contem& onde, const QString& coluna, const QString& texto,
                  QVariantList& valores);
// "Contains" on a name with a stored folded copy <colunaDobrada> in the
// trigram index (ContemTexto of the folded text in the copy), letters'
// case and accents aside: "joao" finds "JOÃO". A row whose copy is not
// written yet (another program changed the name) is found by its name
// folded, from the partial index of such rows <indiceSemCopia>. <alem>,
// when given, is a condition on the table's rows (its values <valoresAlem>)
// that the caller tests too: the parts that read the table's rows test it
// as they read them.
Fonte ContemDobrado(const Dialeto& d, const Contem& onde, const QString& coluna, const QString& colunaDobrada,
                    const QString& indiceSemCopia, const QString& texto, QVariantList& valores,
                    const QString& alem = {}, const QVariantList& valoresAlem = {});
// "Contains" in any of <colunas> (all in the same trigram and narrow
// indexes): a row is found once, whichever of them holds the text. A text
// of three characters or more is looked up in the trigram index column by
// column (ContemTexto); a shorter one is tested on every entry of the
// narrow index.
Fonte ContemEmAlguma(const Dialeto& d, const Contem& onde, const QStringList& colunas, const QString& texto,
                     QVariantList& valores);

// "Begins with" on a column without a folded copy (an empty column taken as
// empty text): when the column is in the trigram index (<noIndice>) and the
// text has three characters or more, the rows containing it are looked up
// there and then tested exactly; otherwise every row not soft-deleted is
// tested (onde.indiceColunas is not used).
Fonte ComecaTexto(const Dialeto& d, const Contem& onde, bool noIndice, const QString& coluna, const QString& texto,
                  QVariantList& valores);

// A search of a column holding few distinct values (a department, a maker)
// with its own partial index of the rows not soft-deleted (<indice>): the
// text is tested on the distinct values alone, each found by one seek of the
// index (the least value after the last one found), and the rows are those
// of the values that pass, read from the same index. <comeca>: the values
// that begin with the text, else those that contain it (as ContemExato).
// For a text that is not empty (an empty value or Null never holds one).
Fonte EntreValores(const Dialeto& d, const QString& tabela, const QString& coluna, const QString& indice, bool comeca,
                   const QString& texto, QVariantList& valores);

// The condition that a row of the table is among the hits of <f> (its
// rowids read first, then each row by its key), for a statement that reads
// the table with other conditions of its own.
QString NaFonte(const Dialeto& d, const Fonte& f);

// A text <expressao> folded as the name searches compare it (DobraBusca):
// the function dobra() of the engine of <d>.
QString Dobrado(const Dialeto& d, const QString& expressao);

// The exact "contains" test of a row: instr() for a text without letters,
// the match without regard to letter case otherwise (Dialeto::Parece).
QString ContemExato(const Dialeto& d, const QString& coluna, const QString& texto, QVariantList& valores);

// The file's query of a trigram index for the text in one column (one
// quoted phrase: Dialeto::ValorTrigramas), and whether the text is long enough for it (three characters).
QString ConsultaTrigrama(const QString& coluna, const QString& texto);
bool UsaTrigrama(const QString& texto);

} // namespace CondicoesBusca

} // namespace nucleo
