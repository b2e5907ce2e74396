#include "janelas/ModeloPaginado.h"

#include <algorithm>

ModeloPaginado::ModeloPaginado(QObject* pai) : QAbstractTableModel(pai) {}

void ModeloPaginado::Consulta(Banco* banco, const QString& tabela, const QList<Coluna>& colunas,
                              const QString& condicao, const QVariantList& valores, const QString& origem)
{
    const QString chaves = QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid")
                               .arg(origem.isEmpty() ? Banco::Nome(tabela) : origem, condicao);
    QVariantList comLimite = valores;
    comLimite << pagina_;
    // The first page, in one statement; when it is full, one more pass keeps
    // the rowids of the whole result (its number is the count). Both throw
    // before anything changes.
    QVector<qint64> ids;
    QVector<QVector<QVariant>> linhas;
    std::optional<ErroBanco> falhaColunas;
    try {
        LeLinhas(*banco, tabela, colunas, QStringLiteral("rowid IN (%1 LIMIT ?)").arg(chaves), comLimite, ids, linhas);
    } catch (const ErroBanco& e) {
        // The search itself decides: when it runs, only the columns failed.
        ids.clear();
        linhas.clear();
        banco->PercorreInteiros(chaves + QStringLiteral(" LIMIT ?"), comLimite, [&ids](qint64 id) { ids.append(id); });
        falhaColunas = e;
    }
    QVector<qint64> resultado;
    if (ids.size() < pagina_)
        resultado = ids;
    else
        banco->PercorreInteiros(chaves, valores, [&resultado](qint64 id) { resultado.append(id); });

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
    cache_.clear();
    endResetModel();
    if (falhaColunas) {
        lidos_ = resultado_.size(); // stop reading
        emit FalhaLeitura(falhaColunas->Numero(), falhaColunas->Texto());
        return;
    }
    if (!ids.isEmpty())
        lidos_ = std::upper_bound(resultado_.cbegin(), resultado_.cend(), ids.last()) - resultado_.cbegin();
    Acrescenta(ids, linhas);
}

void ModeloPaginado::LeLinhas(Banco& banco, const QString& tabela, const QList<Coluna>& colunas,
                              const QString& filtro, const QVariantList& valores, QVector<qint64>& ids,
                              QVector<QVector<QVariant>>& linhas)
{
    QStringList nomes{QStringLiteral("rowid")};
    for (const Coluna& c : colunas)
        nomes << Banco::Nome(c.nome);
    QSqlQuery q = banco.Executa(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid")
                                    .arg(nomes.join(QStringLiteral(", ")), Banco::Nome(tabela), filtro),
                                valores);
    while (q.next()) {
        ids << q.value(0).toLongLong();
        QVector<QVariant> linha;
        linha.reserve(colunas.size());
        for (int i = 0; i < colunas.size(); ++i)
            linha << q.value(i + 1);
        linhas << linha;
    }
}

void ModeloPaginado::Acrescenta(const QVector<qint64>& ids, QVector<QVector<QVariant>>& novas)
{
    if (novas.isEmpty())
        return;
    const int inicio = int(rowids_.size());
    beginInsertRows({}, inicio, inicio + int(novas.size()) - 1);
    rowids_ += ids;
    for (int i = 0; i < novas.size(); ++i) {
        // Rows go on at the end of their page; a page that left the cache
        // meanwhile is read again when shown.
        const int linha = inicio + i;
        auto achada = cache_.find(linha / pagina_);
        if (achada != cache_.end() && achada->linhas.size() == linha % pagina_)
            achada->linhas.append(std::move(novas[i]));
        else if (linha % pagina_ == 0)
            Guarda(linha / pagina_).linhas.append(std::move(novas[i]));
    }
    endInsertRows();
}

void ModeloPaginado::Limpa(const QStringList& cabecalhos)
{
    beginResetModel();
    banco_ = nullptr;
    colunas_.clear();
    cabecalhos_ = cabecalhos;
    resultado_.clear();
    lidos_ = 0;
    rowids_.clear();
    cache_.clear();
    endResetModel();
}

ModeloPaginado::PaginaLida& ModeloPaginado::Guarda(int pagina) const
{
    if (!cache_.contains(pagina) && cache_.size() >= MaxPaginasGuardadas) {
        auto velha = cache_.begin();
        for (auto i = cache_.begin(); i != cache_.end(); ++i)
            if (i->uso < velha->uso)
                velha = i;
        cache_.erase(velha);
    }
    PaginaLida& p = cache_[pagina];
    p.uso = ++usos_;
    return p;
}

const QVector<QVariant>* ModeloPaginado::Linha(int linha) const
{
    if (linha < 0 || linha >= rowids_.size())
        return nullptr;
    const int pagina = linha / pagina_;
    auto achada = cache_.find(pagina);
    if (achada != cache_.end() && achada->linhas.size() > linha % pagina_) {
        achada->uso = ++usos_;
        return &achada->linhas.at(linha % pagina_);
    }
    // A page that left the cache: read again by its rowids.
    const int inicio = pagina * pagina_;
    const int fim = std::min(int(rowids_.size()), inicio + pagina_);
    QStringList nomes{QStringLiteral("rowid")};
    for (const Coluna& c : colunas_)
        nomes << Banco::Nome(c.nome);
    QStringList marcas;
    QVariantList valores;
    for (int i = inicio; i < fim; ++i) {
        marcas << QStringLiteral("?");
        valores << rowids_.at(i);
    }
    QHash<qint64, QVector<QVariant>> lidas;
    try {
        QSqlQuery q = banco_->Executa(QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (%3)")
                                          .arg(nomes.join(QStringLiteral(", ")), Banco::Nome(tabela_),
                                               marcas.join(QLatin1Char(','))),
                                      valores);
        while (q.next()) {
            QVector<QVariant> l;
            l.reserve(colunas_.size());
            for (int i = 0; i < colunas_.size(); ++i)
                l << q.value(i + 1);
            lidas.insert(q.value(0).toLongLong(), l);
        }
    } catch (const ErroBanco& e) {
        emit const_cast<ModeloPaginado*>(this)->FalhaLeitura(e.Numero(), e.Texto());
    }
    PaginaLida& p = Guarda(pagina);
    p.linhas.clear();
    for (int i = inicio; i < fim; ++i)
        p.linhas << lidas.value(rowids_.at(i), QVector<QVariant>(colunas_.size()));
    return &p.linhas.at(linha % pagina_);
}

QVariant ModeloPaginado::Valor(int linha, int coluna) const
{
    if (coluna < 0 || coluna >= colunas_.size())
        return {};
    const QVector<QVariant>* l = Linha(linha);
    return l ? l->at(coluna) : QVariant();
}

QString ModeloPaginado::Texto(int linha, int coluna) const
{
    const QVariant v = Valor(linha, coluna);
    if (v.isNull())
        return {};
    const Coluna& c = colunas_.at(coluna);
    return c.mostra ? c.mostra(v) : v.toString();
}

qint64 ModeloPaginado::Rowid(int linha) const
{
    return linha >= 0 && linha < rowids_.size() ? rowids_.at(linha) : 0;
}

void ModeloPaginado::LeTudo()
{
    while (canFetchMore())
        fetchMore();
}

int ModeloPaginado::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(rowids_.size());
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
    lidos_ += pagina.size();
    QStringList marcas;
    QVariantList valores;
    for (qint64 id : pagina) {
        marcas << QStringLiteral("?");
        valores << id;
    }
    QVector<qint64> ids;
    QVector<QVector<QVariant>> novas;
    try {
        LeLinhas(*banco_, tabela_, colunas_, QStringLiteral("rowid IN (%1)").arg(marcas.join(QLatin1Char(','))), valores,
                 ids, novas);
    } catch (const ErroBanco& e) {
        lidos_ = resultado_.size(); // stop reading
        emit FalhaLeitura(e.Numero(), e.Texto());
        return;
    }
    Acrescenta(ids, novas);
}
