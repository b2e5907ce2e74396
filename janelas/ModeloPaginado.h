#pragma once
// ModeloPaginado: the rows of a grid over one table, read a page at a time as
// the grid scrolls to them (Qt's canFetchMore/fetchMore), so a search with a
// hundred thousand hits opens at once.
//
// A search makes one pass that keeps only the rowids of the matching rows
// (their number is the result's count, and the result is a snapshot, as a
// static cursor is); the pass steps the engine directly and, with the
// conditions of nucleo/CondicoesBusca, reads only index entries. Each page
// then reads its rows' columns by rowid. Every statement runs to its end: no
// statement stays open between pages, so an idle grid holds no read lock on
// the shared database and never blocks another workstation's save (an open
// cursor over a rollback-journal database would). Rows come in the order the
// search names (rowid order when it names none; an order should end with the
// rowid so that it is total); a row deleted after the search is left out of
// its page.
//
// A search by key (ConsultaPorChave: the pickers, the quick search) never
// waits for a big count: it reads at most LimiteLeitura + 1 hits, and past
// that takes each page as the hits after the last one shown, in the search's
// order, its caption saying "mais de 1.000".
//
// The grid either grows a page at a time as it scrolls (the pickers), or
// holds every row of the result from the start (TodasAsLinhas: the stock
// list, whose count, printing and export walk the whole list) and reads a
// row's page when it is shown. Such a list searched by key counts its rows
// exactly, reads the keys of its first page only, and the rest of them when
// a row past that page is first asked for (scrolling, printing, export); it
// keeps the count it opened with (see Completa). The columns read are kept for the last
// MaxPaginasGuardadas pages used (more than forty pages, so printing a list
// reads each page once); scrolling back to an older page reads it again, by
// the same rowids (a row deleted meanwhile shows empty). Reading every page
// of a hundred thousand hits keeps the cache at that size.
//
// The condition is a fragment written by the program ("NomeCliente LIKE ?
// ESCAPE '\'"), with "?" for every value; table, column and order names come
// from the program's constants. Nothing typed ever becomes statement text.
//
// A derived model adds what its grid shows beyond the text (colours,
// alignment) by overriding data() and reading the row's stored values.

#include "nucleo/Banco.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include "janelas/EspacoNomes.h"

namespace janelas {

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
    // subquery: see nucleo/CondicoesBusca). Throws ErroBanco when the search fails (the model keeps
    // its rows then); a page that cannot be read is reported by FalhaLeitura
    // and leaves the rows read so far.
    void Consulta(Banco* banco, const QString& tabela, const QList<Coluna>& colunas, const QString& condicao,
                  const QVariantList& valores, const QString& origem = {});
    // The same, the result in <ordem> (columns of <tabela>, e.g. "CodPeca,
    // rowid"). Without an origin, <indice> names the index of the table that
    // serves the search (the engine is told to use it).
    void ConsultaOrdenada(Banco* banco, const QString& tabela, const QList<Coluna>& colunas,
                          const QString& condicao, const QVariantList& valores, const QString& ordem,
                          const QString& origem = {}, const QString& indice = {});
    // The most hits a search by key counts: past it the caption says "mais
    // de 1.000" (TextoTotal).
    static constexpr int LimiteContagem = 1000;
    // The most hits a search by key reads at once.
    static constexpr int LimiteLeitura = 8192;
    // A search whose first page never waits for its count (a picker's): at
    // most LimiteLeitura + 1 hits are read from <origem> (the table when
    // empty; counted only, in an order of columns); when that is all of them,
    // the count is exact (and, in rowid order, the result whole). A bigger
    // result (or one in an order of columns) is read a page at a time by
    // key: each page is the hits after the last one read, in <ordem>
    // (columns ending with the rowid, each ascending or DESC, any of them
    // may hold Nulls), from <origemPagina> tested by <condicaoPagina> (the
    // same hits, walked in that order, with the same values; empty:
    // <origem> and <condicao>; a subquery named as the table, "(...) AS
    // <tabela>", gives its rows' columns with the keys as the table does).
    // While hits are left to
    // read (Parcial), ContaTotal is the count when known, else
    // LimiteContagem + 1; a pass that needs the whole result reads the rest
    // first (Procura, ProcuraOnde, Estreita, CopiaResultado, LeTudo).
    // Without an origin, <indice> names the index of the table that serves
    // the search, as for ConsultaOrdenada.
    void ConsultaPorChave(Banco* banco, const QString& tabela, const QList<Coluna>& colunas,
                          const QString& condicao, const QVariantList& valores,
                          const QString& ordem = QStringLiteral("rowid"), const QString& origem = {},
                          const QString& origemPagina = {}, const QString& condicaoPagina = {},
                          const QString& indice = {});
    // One stretch of a result read in stretches: the hits of <origem> (a
    // table, or a table and the index its Dialeto::PeloIndice names) that pass <condicao>, in <ordem>
    // (columns ending with the rowid, as for ConsultaPorChave).
    struct Trecho {
        QString origem;
        QString condicao;
        QString ordem;
    };
    // A search by key whose result is its stretches one after the other (a
    // row in one stretch only), for a list no single index gives in its
    // order: the first page is read from the first stretches, each later
    // page by key after the last hit read, a stretch from its start when the
    // one before it ends. Nothing is counted (ContaTotal is LimiteContagem +
    // 1 while Parcial); a pass that needs the whole result reads the rest
    // first, as for ConsultaPorChave. <condicao> selects the same rows of
    // <tabela> (Estreita narrows by it). No values are bound.
    void ConsultaEmTrechos(Banco* banco, const QString& tabela, const QList<Coluna>& colunas,
                           const QString& condicao, const QList<Trecho>& trechos);
    // Hits of a search by key are left to read.
    bool Parcial() const { return porChave_ && !fimChaves_; }
    // The count as a caption shows it: the number, or "mais de 1.000" when
    // the search stopped counting.
    static QString TextoTotal(qint64 total);
    // A new result whose rowids the caller has read, in order (a row may
    // come more than once: a sale line listed once per unit sold), for a list
    // no single statement gives at the speed of a grid. <condicao> with
    // <valores> selects the same rows of <tabela> (Estreita narrows by it).
    // The first page is read at once, as for a search.
    void ConsultaLida(Banco* banco, const QString& tabela, const QList<Coluna>& colunas, const QString& condicao,
                      const QVariantList& valores, QVector<qint64> resultado);
    // Narrows the result to its rows that also pass <condicao> (on the
    // table's columns), in the same order; rows written since the search
    // stay out. Without an origin, <indice> names the index of the table that
    // serves the narrowing. A list holding every row whose keys are not all
    // read narrows to the rows that pass both as they are then. Throws
    // ErroBanco (the result unchanged) when it fails.
    void Estreita(const QString& condicao, const QVariantList& valores, const QString& indice = {});
    // The first row of the whole result (from 0) whose stored value of
    // <coluna>, as text (Null empty), passes <aceita>, read in one pass over
    // that column; -1 when none. Throws ErroBanco when the pass fails.
    int Procura(int coluna, const std::function<bool(const QString&)>& aceita) const;
    // The first row of the whole result (from 0) among the table's rows that
    // pass <condicao> (on the table's columns; <indice> names the index that
    // serves it); -1 when none. The condition's rows are read in one pass
    // (index entries only, when the index holds what it tests). Throws
    // ErroBanco when the pass fails.
    int ProcuraOnde(const QString& condicao, const QVariantList& valores, const QString& indice = {}) const;
    // Takes <outro>'s search and its result: the same rows in the same order
    // and the same columns, on the same connection, with no statement run
    // for the result (a snapshot of a snapshot); the rows are read by rowid
    // as they are shown. A model that holds every row keeps doing so.
    void CopiaResultado(const ModeloPaginado& outro);
    // Every row of the result counts from the start; pages are read as shown.
    void TodasAsLinhas(bool todas) { todas_ = todas; }
    // The searches of this model (Consulta, ConsultaOrdenada) find a page of
    // rows or fewer as a rule (a customer's history): on the file a search
    // whose hits are the table's own rows then reads at most a page and one
    // more hit with their columns, in one statement, in the search's order;
    // only when there are more does it go on as any search does (every key,
    // then the first page, whose rows already read are not read again). On
    // a server every such search is read so.
    void PoucasLinhas(bool poucas) { poucasLinhas_ = poucas; }
    // The next searches plan alike whatever their values (their conditions
    // say so: CondicoesBusca::Fonte::umPlano): their statements keep one
    // plan on a server (PlanoUnico).
    void UmPlanoPorBusca(bool um) { umPlano_ = um; }
    // The number of rows of the whole result.
    // (LimiteContagem + 1 while Parcial, or the exact count of a list that
    // holds every row.)
    int ContaTotal() const
    {
        if (!Parcial())
            return int(resultado_.size());
        if (todas_)
            return int(conta_);
        return conta_ >= 0 && conta_ <= LimiteLeitura ? int(conta_) : LimiteContagem + 1;
    }
    // No rows; only the given headers (the grid's state before a search).
    void Limpa(const QStringList& cabecalhos = {});

    // Stored value and shown text of a cell of the rows read so far (every
    // row of the result with TodasAsLinhas).
    QVariant Valor(int linha, int coluna) const;
    QString Texto(int linha, int coluna) const;
    qint64 Rowid(int linha) const;
    // The rowid of the result's last row, with no statement run: 0 when the
    // result is empty or its keys are not all read (Parcial).
    qint64 UltimaChave() const { return Parcial() || resultado_.isEmpty() ? 0 : resultado_.last(); }
    // Reads every remaining page (a small result shown in full): the keys
    // left, then the columns of the pages the cache keeps, LoteLeitura rows
    // by a statement; the rows of the pages before those join by their
    // rowids alone and are read when shown.
    void LeTudo();
    // Reads every remaining page and keeps every page, then lets go of the
    // connection: the rows stay shown and nothing more is read (a grid whose
    // connection is held only while it fills).
    void LeTudoESolta();
    void DefineTamanhoPagina(int n) { pagina_ = n; }
    // Pages whose columns are kept.
    static constexpr int MaxPaginasGuardadas = 64;
    // The most rows LeTudo reads by one statement (by their rowids).
    static constexpr int LoteLeitura = 4096;
    // Sorts the rowids of a result in rowid order (each kept once), as a
    // search in rowid order does: in time linear in their range when they
    // are dense, as a table's rowids usually are.
    static void OrdenaRowids(QVector<qint64>& ids);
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
    // The rows of the current search: "SELECT rowid FROM <origem|tabela>
    // WHERE <condicao> ORDER BY <ordem>" (in rowid order, sorted by the
    // program instead).
    QString Chaves() const;
    bool OrdemRowid() const;
    // A new result of the current search; throws before anything changes.
    void Executa();
    // The search by key: its first hits, or its first page.
    void ExecutaPorChave();
    // On a server, a search in rowid order whose hits come from <de>, in
    // one statement: the number of hits up to LimiteLeitura + 1 and, when
    // they are no more than LimiteLeitura, every hit's key, sorted, into
    // <resultado> and the first page's rows into <linhas> (unchanged when
    // there are more). -1, nothing changed, when the statement failed.
    qint64 PaginaComChaves(const QString& de, QVector<qint64>& resultado, QHash<qint64, QByteArray>& linhas) const;
    // Appends to <destino> the rowids of the next <quantos> hits after the
    // key <ultimo> (from the first when empty; every one left when 0),
    // <ultimo> becoming the last one's (unchanged when every one left is
    // read); returns how many. With <linhas>, when the hits come from the
    // list's own table, their columns come in the same statement (by rowid).
    // With <contagem> (a first page), the statement also brings the hits'
    // number, bounded as <contagem->sql> counts it, into <contagem->conta>
    // when a row came.
    struct ContagemJunta {
        QString sql; // the bounded count, a statement of its own
        qint64 conta = -1;
    };
    int LeChaves(QVector<qint64>& destino, QVariantList& ultimo, int quantos,
                 QHash<qint64, QByteArray>* linhas = nullptr, ContagemJunta* contagem = nullptr) const;
    // The same across the stretches of a search in stretches (LeChaves
    // alone otherwise), going on to the next stretch when one ends; with
    // <linhas> as LeChaves.
    int LeMais(QVector<qint64>& destino, QVariantList& ultimo, int quantos, QHash<qint64, QByteArray>* linhas = nullptr);
    // Reads from the stretch trecho_ on.
    void AplicaTrecho();
    void Define(Banco* banco, const QString& tabela, const QList<Coluna>& colunas, const QString& condicao,
                const QVariantList& valores, const QString& ordem, const QString& origem, const QString& indice,
                bool porChave, const QString& origemPagina, const QString& condicaoPagina,
                const QList<Trecho>& trechos = {});
    // Reads the rest of a search by key (a pass needs the whole result).
    void Completa();
    // The same, for a list holding every row, when <linha> is past the keys
    // read so far.
    void CompletaAte(int linha) const;
    // Shows <resultado> under the current columns' captions (<lidas>: the
    // first page's rows when already read).
    void Apresenta(QVector<qint64> resultado, QHash<qint64, QByteArray> lidas = {});
    // Shows <resultado> (rowids in order), its first page read at once
    // (unless <lidas> holds it).
    void NovoResultado(QVector<qint64> resultado, QHash<qint64, QByteArray> lidas = {});
    // Appends the rows <ids> read into <lidas>, leaving out those gone.
    void AcrescentaLidas(const QVector<qint64>& ids, QHash<qint64, QByteArray>& lidas);
    // The columns of the rows <ids>, by rowid (rows gone are absent).
    QHash<qint64, QByteArray> LePagina(const QVector<qint64>& ids) const;
    // The same in one statement, each row handed to <cada> (which may take
    // its values), in rowid order when <emOrdem>.
    void LeLinhas(const QVector<qint64>& ids, bool emOrdem,
                  const std::function<void(qint64, QByteArray&)>& cada) const;

    Banco* banco_ = nullptr;
    QString tabela_;
    QString condicao_;
    QVariantList valores_;
    QString ordem_;
    QString origem_;
    QString indice_;
    bool todas_ = false;
    bool poucasLinhas_ = false;
    bool umPlano_ = false;
    // The columns a statement reads for the rows shown: the list's, then the
    // rowid.
    QString ColunasLidas() const;
    // The keys of the order that the columns read leave out, each ", " and
    // its name, for a statement that sorts rows read with their columns;
    // nullopt when a key is not a column's plain name.
    std::optional<QString> ChavesLidas() const;
    // Whether the hits of <de> are the table's own rows (the table, read by
    // an index or none), each once.
    bool DaTabela(const QString& de) const;
    // The search by key: where its pages come from, the key of the last hit
    // read and whether the hits are all read.
    bool porChave_ = false;
    QString origemPagina_;
    QString condicaoPagina_;
    // A result in an order of columns whose hits are few (LimiteLeitura at
    // most): its pages come from those hits, sorted, not from a walk of
    // <origemPagina> that would test every row for them.
    bool poucas_ = false;
    QVariantList ultimo_;
    bool fimChaves_ = true;
    qint64 conta_ = -1; // the bounded count, when known before the end
    // A search in stretches: the stretches and the one being read.
    QList<Trecho> trechos_;
    qsizetype trecho_ = 0;
    // The table, read through indice_ (or <indice>) when one is named (the
    // file's planner is told so; the server plans by itself).
    QString TabelaIndexada() const;
    QString PeloIndice(const QString& indice) const;
    QList<Coluna> colunas_;
    QStringList cabecalhos_;
    QVector<qint64> resultado_; // rowids of the whole result
    // The position of each rowid of the result, made by the first search in
    // it (Procura, ProcuraOnde) and kept until the result changes.
    class Posicoes;
    mutable std::shared_ptr<const Posicoes> posicoes_;
    const Posicoes& PosicoesDoResultado() const;
    qsizetype lidos_ = 0;       // of them, how many pages have covered
    QVector<qint64> rowids_;    // rows shown, in order
    // The columns of the rows shown, by page of them (linha / pagina_), with
    // the moment each page was last used. A row keeps its values as the
    // engine gave them (one block of bytes; empty: a row gone) and a value
    // becomes a QVariant, its text a QString, only when it is asked for (the
    // rows on screen), not for every row read.
    struct PaginaLida {
        QVector<QByteArray> linhas;
        quint64 uso = 0;
    };
    const QByteArray* Linha(int linha) const;
    // Appends rows read to the rows shown.
    void Acrescenta(const QVector<qint64>& ids, QVector<QByteArray>& novas);
    PaginaLida& Guarda(int pagina) const;
    mutable QHash<int, PaginaLida> cache_;
    mutable quint64 usos_ = 0;
    bool guardaTudo_ = false; // no page leaves the cache
    int pagina_ = 256;
};

} // namespace janelas
