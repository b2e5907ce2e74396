/*
 * Feeds a table view page by page from a query whose rowids are all read at the start. A search
 * stores the matching rowids, and each later fetch reads the columns of the next slice and appends
 * them as rows. The views see only the rows loaded so far, and the row list and the rowid list
 * grow together so that one index serves both.
 */
#include "registers/ModeloPaginado.h"

ModeloPaginado::ModeloPaginado(QObject* pai) : QAbstractTableModel(pai) {}

// The condition goes into the SQL as it stands, so it must be a complete expression with its
// values bound through the list. The database pointer is kept for later pages and has to stay
// valid until Limpa or another search replaces it.
void ModeloPaginado::Consulta(Banco* banco, const QString& tabela, const QList<Coluna>& colunas,
                              const QString& condicao, const QVariantList& valores)
{
    // One pass keeps the rowids of the result; it throws before anything changes.
    QVector<qint64> resultado;
    QSqlQuery q = banco->Executa(
        QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid").arg(Banco::Nome(tabela), condicao), valores);
    while (q.next())
        resultado << q.value(0).toLongLong();
    q.finish();

    beginResetModel();
    banco_ = banco;
    tabela_ = tabela;
    colunas_ = colunas;
    cabecalhos_.clear();
    for (const Coluna& c : colunas_)
        cabecalhos_ << c.cabecalho;
    resultado_ = std::move(resultado);
    lidos_ = 0;
    rowids_.clear();
    linhas_.clear();
    endResetModel();
    // The first page is inserted only after the reset has ended, because a row insertion may not
    // be nested inside a model reset.
    fetchMore();
}

// The headings stay visible over an empty grid, since columnCount counts them and not the columns.
// Without a database canFetchMore is false, so no page is read.
void ModeloPaginado::Limpa(const QStringList& cabecalhos)
{
    beginResetModel();
    banco_ = nullptr;
    colunas_.clear();
    cabecalhos_ = cabecalhos;
    resultado_.clear();
    lidos_ = 0;
    rowids_.clear();
    linhas_.clear();
    endResetModel();
}

QVariant ModeloPaginado::Valor(int linha, int coluna) const
{
    if (linha < 0 || linha >= linhas_.size() || coluna < 0 || coluna >= colunas_.size())
        return {};
    return linhas_.at(linha).at(coluna);
}

QString ModeloPaginado::Texto(int linha, int coluna) const
{
    const QVariant v = Valor(linha, coluna);
    // This also covers a position outside the grid, for which Valor gives an invalid value, so the
    // column lookup below stays in range and the formatter is not called with Null.
    if (v.isNull())
        return {};
    const Coluna& c = colunas_.at(coluna);
    return c.mostra ? c.mostra(v) : v.toString();
}

qint64 ModeloPaginado::Rowid(int linha) const
{
    return linha >= 0 && linha < rowids_.size() ? rowids_.at(linha) : 0;
}

// The loop ends because each fetch moves lidos_ forward, and a failed one moves it to the end.
void ModeloPaginado::LeTudo()
{
    while (canFetchMore())
        fetchMore();
}

int ModeloPaginado::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(linhas_.size());
}

int ModeloPaginado::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(cabecalhos_.size());
}

QVariant ModeloPaginado::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || papel != Qt::DisplayRole)
        return {};
    return Texto(indice.row(), indice.column());
}

QVariant ModeloPaginado::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole)
        return {};
    if (orientacao == Qt::Horizontal)
        return secao >= 0 && secao < cabecalhos_.size() ? QVariant(cabecalhos_.at(secao)) : QVariant();
    return {};
}

bool ModeloPaginado::canFetchMore(const QModelIndex& pai) const
{
    return !pai.isValid() && banco_ && lidos_ < resultado_.size();
}

void ModeloPaginado::fetchMore(const QModelIndex& pai)
{
    if (!canFetchMore(pai))
        return;
    const QVector<qint64> pagina = resultado_.mid(lidos_, pagina_);
    // Counts rowids asked for, not rows received: a row deleted since the search is missing from
    // the page, so linhas_ may be shorter than lidos_.
    lidos_ += pagina.size();
    QStringList nomes{QStringLiteral("rowid")};
    for (const Coluna& c : colunas_)
        nomes << Banco::Nome(c.nome);
    QStringList marcas;
    QVariantList valores;
    for (qint64 id : pagina) {
        marcas << QStringLiteral("?");
        valores << id;
    }
    // The page is collected apart from the model, so an error halfway leaves the rows already
    // shown untouched.
    QVector<qint64> ids;
    QVector<QVector<QVariant>> novas;
    try {
        QSqlQuery q = banco_->Executa(QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (%3) ORDER BY rowid")
                                          .arg(nomes.join(QStringLiteral(", ")), Banco::Nome(tabela_),
                                               marcas.join(QLatin1Char(','))),
                                      valores);
        while (q.next()) {
            ids << q.value(0).toLongLong();
            QVector<QVariant> linha;
            linha.reserve(colunas_.size());
            // Result column 0 is the rowid, hence the shift by one.
            for (int i = 0; i < colunas_.size(); ++i)
                linha << q.value(i + 1);
            novas << linha;
        }
    } catch (const ErroBanco& e) {
        lidos_ = resultado_.size(); // stop reading
        emit FalhaLeitura(e.Numero(), e.Texto());
        return;
    }
    // An insertion needs at least one row: with 100 rows loaded and 50 new ones the range is 100
    // to 149, but with none its end would lie before its start.
    if (novas.isEmpty())
        return;
    const int inicio = int(linhas_.size());
    beginInsertRows({}, inicio, inicio + int(novas.size()) - 1);
    rowids_ += ids;
    linhas_ += novas;
    endInsertRows();
}
