#pragma once
// CadastroDados: the rows of one register table (customers, suppliers,
// employees, products...) as the register windows read and write them. Every
// statement of a register window lives here or in a class built on it; the
// window only hands over the values of its boxes.
//
// A register table is described once (DescricaoCadastro): its name, its code
// column, the columns the window shows, and whether rows are deleted softly
// (the yes/no column Excluidos) or only physically. The rules it keeps:
//
//  - a row is addressed by its rowid once it is shown, so two legacy rows that
//    share a code are never written together; a look-up from another window
//    is by the exact code (customer 1 never finds customer 11);
//  - the window's list is the rows not soft-deleted, in numeric code order
//    (10 after 9) or the order the description names, with rowid breaking
//    ties;
//  - a new row takes the next code (ProximoCodigo: the numeric maximum of the
//    whole codes, soft-deleted rows included, plus one)
//    inside the same BEGIN IMMEDIATE transaction as its insert, so two
//    workstations never take one code; or the database gives it (a code
//    column that is the rowid);
//  - an update or delete of a row that is gone (another workstation deleted
//    it) fails with ErroBanco instead of reporting success;
//  - no lost update: a save writes only the columns it is given (those the
//    user changed and those the save sets itself), and each column the user
//    changed is checked, in the write transaction, to still hold the value
//    the window showed (`col IS ?`). When another workstation changed it,
//    nothing is written and ErroRegistroAlterado is thrown (the shared
//    AlteraConferindo);
//  - every write has a form that runs inside the caller's transaction
//    (a save that writes other rows too);
//  - the list may be narrowed to the rows of one master record (FiltraLista:
//    a subgroup page lists the subgroups of the group shown).

#include "janelas/AlteraConferindo.h"
#include "nucleo/Banco.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include "janelas/EspacoNomes.h"

namespace janelas {

struct DescricaoCadastro {
    QString tabela;             // "Cliente"
    QString colunaCodigo;       // "CodCliente"
    bool codigoNumerico = false;// the code column holds numbers (else text digits)
    QStringList colunas;        // columns the window reads, the code excluded
    bool excluiLogico = true;   // has Excluidos (soft delete)
    // The database gives the code (the code column is the rowid): a new row
    // takes no ProximoCodigo.
    bool codigoAutomatico = false;
    // The list's order as a name over the row ("Grupo", "ifnull(Nome,
    // '')"), sorted as names are (Dialeto::OrdemNomes); empty: the numeric
    // code. The rowid breaks ties.
    QString ordem;
    // Name columns with a stored folded copy for the searches (name -> copy):
    // every insert and update of the name writes its copy too.
    QHash<QString, QString> dobradas;
};

// A table whose code the database gives (the code column is the rowid),
// with physical delete only, listed in <ordem>.
DescricaoCadastro DescricaoCodigoAutomatico(const QString& tabela, const QString& colunaCodigo,
                                            const QStringList& colunas, const QString& ordem);

// One row as read: its rowid, its code as text and the values of the
// described columns by name (a missing value is a null QVariant).
struct Registro {
    qint64 linha = 0;
    QString codigo;
    QHash<QString, QVariant> valores;

    QVariant Valor(const QString& coluna) const { return valores.value(coluna); }
    // The value as text; null gives the empty text.
    QString Texto(const QString& coluna) const { return valores.value(coluna).toString(); }
};

class CadastroDados {
public:
    CadastroDados(Banco& banco, DescricaoCadastro descricao);
    virtual ~CadastroDados() = default;

    const DescricaoCadastro& Descricao() const { return d_; }
    Banco& banco() { return banco_; }

    // Narrows the list to the rows whose <coluna> equals <valor> (an empty
    // column: every row). Look-ups by rowid or code are not narrowed.
    void FiltraLista(const QString& coluna, const QVariant& valor);

    // Rows not soft-deleted.
    int ContaAtivos();
    // The first row of the list (rows not soft-deleted, by code), if any.
    std::optional<qint64> PrimeiroAtivo();
    // The row of the list before (or after) a row, given the row's code and
    // rowid (the row itself may be gone already).
    std::optional<qint64> VizinhoAtivo(const QString& codigo, qint64 linha, bool anterior);

    // A row by rowid, soft-deleted or not.
    std::optional<Registro> Le(qint64 linha);
    // The row a window shows on its initial state: the one at <posicao>;
    // when that went away (another workstation) and the list is not the one
    // row a look-up found, the list's first, whose rowid <posicao> takes.
    // <total> is the rows of the list (1 or 0 for a found row). A failure
    // reads as no row (<total> then unchanged).
    std::optional<Registro> LeAtual(std::optional<qint64>& posicao, bool soEncontrado, int& total);
    // The row with exactly this code, soft-deleted or not. When legacy rows
    // share the code, the one whose name column equals <nome> comes first,
    // then the oldest.
    std::optional<Registro> LePorCodigo(const QString& codigo, const QString& colunaNome = {},
                                        const QString& nome = {});

    // The row with exactly this code and rowid (soft-deleted or not).
    std::optional<Registro> LePorChave(const QString& codigo, qint64 linha);

    // Inserts a row with the next code; returns its rowid and code. The
    // values are the described columns (any subset); the code is set here.
    Registro Insere(const QHash<QString, QVariant>& valores);
    Registro Insere(Transacao& t, const QHash<QString, QVariant>& valores);
    // Writes the values into the row; throws when the row is gone. Each
    // column of <conferidos> must still hold the value given there (what the
    // window showed), else ErroRegistroAlterado and nothing is written.
    void Altera(qint64 linha, const QHash<QString, QVariant>& valores,
                const QHash<QString, QVariant>& conferidos = {});
    void Altera(Transacao& t, qint64 linha, const QHash<QString, QVariant>& valores,
                const QHash<QString, QVariant>& conferidos = {});
    // Marks the row deleted (Excluidos = -1) with the extra values (who
    // deleted it); throws when the row is gone.
    void ExcluiLogico(qint64 linha, const QHash<QString, QVariant>& extras = {});
    // Removes the row; throws when the row is gone.
    void ExcluiFisico(qint64 linha);
    void ExcluiFisico(Transacao& t, qint64 linha);

protected:
    QString Tabela() const;
    QString Codigo() const;
    // "Excluidos = 0" for the list (empty text when rows are only deleted
    // physically), and the narrowing of FiltraLista with its values.
    QString FiltroAtivos() const;
    QVariantList ValoresFiltro() const;
    // The list's order (without the rowid that breaks ties).
    QString Ordem() const;
    QString ColunasSelect() const;
    Registro LeLinha(const QSqlQuery& q) const;
    QVariant ValorCodigo(qint64 codigo) const;

    Banco& banco_;
    DescricaoCadastro d_;
    QString colunaFiltro_;
    QVariant valorFiltro_;
};

} // namespace janelas
