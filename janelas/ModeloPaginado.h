#pragma once
// ModeloPaginado: the rows of a grid over one table, read a page at a time as
// the grid scrolls to them (Qt's canFetchMore/fetchMore), so a search with a
// hundred thousand hits opens at once.
//
// A search makes one pass that keeps only the rowids of the matching rows
// (their number is the result's count, and the result is a snapshot, as a
// static cursor is); the pass steps the engine directly and, with the
// conditions of platform/Busca, reads only index entries. Each page then
// reads its rows' columns by rowid. Every statement runs to its end: no
// statement stays open between pages, so an idle grid holds no read lock on
// the shared database and never blocks another workstation's save (an open
// cursor over a rollback-journal database would). Rows come in rowid order,
// the order in which the database returns them; a row deleted after the
// search is left out of its page.
//
// The columns read are kept for the last MaxPaginasGuardadas pages used (more
// than forty pages, so finding and printing in a list do not re-read it);
// scrolling back to an older page reads it again, by the same rowids (a row
// deleted meanwhile shows empty). Reading every page of a hundred thousand
// hits keeps the cache at that size.
//
// The condition is a fragment written by the program ("NomeCliente LIKE ?
// ESCAPE '\'"), with "?" for every value; table and column names come from
// the program's constants. Nothing typed ever becomes statement text.

#include "platform/Banco.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QVector>
#include <functional>
#include <optional>

class ModeloPaginado : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString nome;      // column of the table
        QString cabecalho; // header caption
        // How the stored value is shown (null shows empty); empty: as stored.
        std::function<QString(const QVariant&)> mostra;
    };

    explicit ModeloPaginado(QObject* pai = nullptr);

    // A new result: the rows of <tabela> that match <condicao>, first page
    // read at once. <origem>, when given, is where the rowids of the hits
    // come from in place of the table (an index, a trigram index, a
    // subquery: see platform/CondicoesBusca). Throws ErroBanco when the search fails (the model keeps
    // its rows then); a page that cannot be read is reported by FalhaLeitura
    // and leaves the rows read so far.
    void Consulta(Banco* banco, const QString& tabela, const QList<Coluna>& colunas, const QString& condicao,
                  const QVariantList& valores, const QString& origem = {});
    // The number of rows of the whole result.
    int ContaTotal() const { return int(resultado_.size()); }
    // No rows; only the given headers (the grid's state before a search).
    void Limpa(const QStringList& cabecalhos = {});

    // Stored value and shown text of a cell of the rows read so far.
    QVariant Valor(int linha, int coluna) const;
    QString Texto(int linha, int coluna) const;
    qint64 Rowid(int linha) const;
    // Reads every remaining page (a small result shown in full).
    void LeTudo();
    void DefineTamanhoPagina(int n) { pagina_ = n; }
    // Pages whose columns are kept.
    static constexpr int MaxPaginasGuardadas = 64;
    int PaginasGuardadas() const { return int(cache_.size()); }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& pai = {}) const override;
    void fetchMore(const QModelIndex& pai = {}) override;

signals:
    // A page could not be read: the engine's error number and text.
    void FalhaLeitura(int numero, const QString& texto);

private:
    Banco* banco_ = nullptr;
    QString tabela_;
    QList<Coluna> colunas_;
    QStringList cabecalhos_;
    QVector<qint64> resultado_; // rowids of the whole result
    qsizetype lidos_ = 0;       // of them, how many pages have covered
    QVector<qint64> rowids_;    // rows shown, in order
    // The columns of the rows shown, by page of them (linha / pagina_), with
    // the moment each page was last used.
    struct PaginaLida {
        QVector<QVector<QVariant>> linhas;
        quint64 uso = 0;
    };
    const QVector<QVariant>* Linha(int linha) const;
    // The columns of the rows of <tabela> that pass <filtro>, in rowid order.
    static void LeLinhas(Banco& banco, const QString& tabela, const QList<Coluna>& colunas, const QString& filtro,
                         const QVariantList& valores, QVector<qint64>& ids, QVector<QVector<QVariant>>& linhas);
    // Appends rows read to the rows shown.
    void Acrescenta(const QVector<qint64>& ids, QVector<QVector<QVariant>>& novas);
    PaginaLida& Guarda(int pagina) const;
    mutable QHash<int, PaginaLida> cache_;
    mutable quint64 usos_ = 0;
    int pagina_ = 256;
};
