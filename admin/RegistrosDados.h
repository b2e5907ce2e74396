#pragma once
// The record maintenance's rules: which rows of the five tables that delete
// softly (service orders, customers, suppliers, products, visits) a listing
// holds, how its seven grid columns read, the marking of one listed record
// and the physical deletion of a listing.
//
// A listing is a condition of the program's own with bound values: the
// soft-deleted rows (a mark other than 0), a date range of the stored
// "yyyy/MM/dd" texts, or a code range whose two ends must be whole numbers.
// A record is marked by its exact keys (the row shown, or the first row with
// those keys when the row was renumbered meanwhile), never by a containment.
// The physical deletion removes exactly the rows of a fresh listing, each
// still holding its keys and still meeting the condition, in one transaction.

#include "janelas/ModeloPaginado.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include "admin/EspacoNomes.h"

namespace nucleo { class Banco; }

namespace admin {

namespace Registros {

enum class Tabela { OrdemServico, Cliente, Fornecedor, Produto, Visita, Atividades };
enum class Modo { Excluidos, Data, Codigo };

// The entries of the two combo boxes, in their order; Combo2 starts with the
// text "Excluidos", which is not among its entries.
const QStringList& TextosTabela();
const QStringList& TextosModo();
std::optional<Tabela> TabelaDoTexto(const QString& texto);
std::optional<Modo> ModoDoTexto(const QString& texto);

struct ColunaGrade {
    QString titulo;
    int largura = 0; // twips; 1 hides the column, 0 keeps the grid's own width
};

struct Lista {
    Tabela tabela = Tabela::OrdemServico;
    QString nomeTabela;
    QList<ModeloPaginado::Coluna> colunas; // the seven columns of the grid
    QVector<ColunaGrade> grade;             // their headings and widths
    QString condicao;
    QVariantList valores;
    QString prefixo;                       // caption before the count
    QString chave1, chave2;                // the columns that find a record again
    int colunaChave1 = 0, colunaChave2 = 1; // where the grid shows them
};

// What a command "&Mostrar" does with the current choices.
struct Preparo {
    enum Tipo {
        Nada,          // a text that matches no entry: nothing happens
        Listar,        // lista holds the listing
        SemData,       // "Este formulário não tem opçao de data."
        Atividades,    // "Não disponivel" and the empty activity layout
        CodigoInvalido // a code box that is no whole number: an empty grid
    } tipo = Nada;
    Lista lista;
};
Preparo PreparaLista(const Dialeto& dialeto, const QString& textoTabela, const QString& textoModo, const QDate& de, const QDate& ate,
                     const QString& codigoDe, const QString& codigoAte);

// The activity layout: six columns, no rows.
QVector<ColunaGrade> GradeAtividades();

// One listed record, by the keys that find it again.
struct Chave {
    qint64 rowid = 0;
    QVariant chave1, chave2;
};
// The records a listing holds now. Throws ErroBanco.
QVector<Chave> ListaChaves(Banco& banco, const Lista& lista);
// Deletes those records in one transaction; the number deleted. A record
// changed meanwhile (keys, or no longer meeting the condition) is kept.
// Throws ErroBanco (nothing deleted then).
int ExcluiDefinitivo(Banco& banco, const Lista& lista, const QVector<Chave>& chaves);
// Sets (or clears) the soft-delete mark of a listed record. False when no
// record holds those keys any more. Throws ErroBanco.
bool MarcaExcluido(Banco& banco, const Lista& lista, const Chave& chave, bool excluido);

// The text of the mark in the grid: "Excluido" or "Não".
QString TextoMarca(const QVariant& excluidos);

} // namespace Registros

} // namespace admin
