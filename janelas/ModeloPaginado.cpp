#include "janelas/ModeloPaginado.h"

#include "nucleo/Dialeto.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>
#include "janelas/EspacoNomes.h"

namespace janelas {

namespace {

// The keys of an order ("Data DESC, rowid DESC"), split where a comma stands
// outside parentheses.
QStringList ChavesDaOrdem(const QString& ordem)
{
    QStringList r;
    int nivel = 0;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i <= ordem.size(); ++i) {
        if (i == ordem.size() || (nivel == 0 && ordem.at(i) == QLatin1Char(','))) {
            r << ordem.mid(inicio, i - inicio).trimmed();
            inicio = i + 1;
        } else if (ordem.at(i) == QLatin1Char('(')) {
            ++nivel;
        } else if (ordem.at(i) == QLatin1Char(')')) {
            --nivel;
        }
    }
    return r;
}

// A key without the place of its Nulls (" NULLS FIRST", " NULLS LAST").
QString SemNulos(const QString& chave)
{
    for (const QLatin1String fim : {QLatin1String(" NULLS FIRST"), QLatin1String(" NULLS LAST")})
        if (chave.endsWith(fim, Qt::CaseInsensitive))
            return chave.chopped(fim.size()).trimmed();
    return chave;
}

bool Decrescente(const QString& chave)
{
    return chave.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive);
}

// The order as a statement writes it: every key but the rowid (never Null)
// says where its Nulls go (as the key says, else as the file puts them:
// first in an ascending key, last in a descending one), so both engines
// give the rows in one order.
QString OrdemComNulos(const QString& ordem)
{
    QStringList r;
    for (const QString& k : ChavesDaOrdem(ordem)) {
        const QString sem = Decrescente(k) ? k.chopped(5).trimmed() : k;
        if (SemNulos(k) != k || sem.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0
            || sem.endsWith(QLatin1String(".rowid"), Qt::CaseInsensitive))
            r << k;
        else
            r << k + (Decrescente(k) ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST"));
    }
    return r.join(QStringLiteral(", "));
}

// A row as the engine gave it: for each value a tag (Banco::Celula::Tipo),
// then a whole number or a real in 8 bytes, or a text's or bytes' length in
// 4 bytes and its bytes (a UTF-16 text's length in characters).
using Celula = Banco::Celula;

void Poe(QByteArray& linha, const void* dados, qsizetype n)
{
    linha.append(static_cast<const char*>(dados), n);
}

void PoeCelula(QByteArray& linha, const Celula& c)
{
    linha.append(char(c.tipo));
    switch (c.tipo) {
    case Celula::Nulo:
    case Celula::Utf16Nulo:
        break;
    case Celula::Inteiro:
        Poe(linha, &c.inteiro, sizeof c.inteiro);
        break;
    case Celula::Real:
        Poe(linha, &c.real, sizeof c.real);
        break;
    case Celula::Utf8:
    case Celula::Bytes:
    case Celula::Utf16: {
        const qint32 n = qint32(c.tamanho);
        Poe(linha, &n, sizeof n);
        Poe(linha, c.dados, c.tipo == Celula::Utf16 ? c.tamanho * qsizetype(sizeof(QChar)) : c.tamanho);
    }
    }
}

// The first <n> cells of a row.
QByteArray LinhaCrua(const Celula* celulas, int n)
{
    qsizetype tamanho = n;
    for (int i = 0; i < n; ++i)
        tamanho += celulas[i].tipo == Celula::Utf16 ? 4 + celulas[i].tamanho * qsizetype(sizeof(QChar))
                                                    : 8 + celulas[i].tamanho;
    QByteArray linha;
    linha.reserve(tamanho);
    for (int i = 0; i < n; ++i)
        PoeCelula(linha, celulas[i]);
    return linha;
}

// The value of cell <coluna> of a row, as the engine's reader gives it
// (Banco::PercorreLinhas); an invalid QVariant past the row's cells (a row
// gone).
QVariant ValorCru(const QByteArray& linha, int coluna)
{
    const char* p = linha.constData();
    const char* const fim = p + linha.size();
    for (int i = 0; p < fim; ++i) {
        const auto tipo = Celula::Tipo(quint8(*p++));
        qint32 n = 0;
        switch (tipo) {
        case Celula::Nulo:
            if (i == coluna)
                return QVariant(QMetaType::fromType<QString>());
            continue;
        case Celula::Utf16Nulo:
            if (i == coluna)
                return QVariant(QString());
            continue;
        case Celula::Inteiro:
            if (i == coluna) {
                qint64 v;
                std::memcpy(&v, p, sizeof v);
                return QVariant(qlonglong(v));
            }
            p += 8;
            continue;
        case Celula::Real:
            if (i == coluna) {
                double v;
                std::memcpy(&v, p, sizeof v);
                return QVariant(v);
            }
            p += 8;
            continue;
        case Celula::Utf8:
        case Celula::Bytes:
        case Celula::Utf16:
            std::memcpy(&n, p, sizeof n);
            p += sizeof n;
            if (i == coluna) {
                if (tipo == Celula::Utf8)
                    return QVariant(QString::fromUtf8(p, n));
                if (tipo == Celula::Bytes)
                    return QVariant(QByteArray(p, n));
                return QVariant(QString(reinterpret_cast<const QChar*>(p), n));
            }
            p += tipo == Celula::Utf16 ? qsizetype(n) * qsizetype(sizeof(QChar)) : n;
        }
    }
    return {};
}

} // namespace

ModeloPaginado::ModeloPaginado(QObject* pai) : QAbstractTableModel(pai) {}

void ModeloPaginado::Consulta(Banco* banco, const QString& tabela, const QList<Coluna>& colunas,
                              const QString& condicao, const QVariantList& valores, const QString& origem)
{
    ConsultaOrdenada(banco, tabela, colunas, condicao, valores, QStringLiteral("rowid"), origem);
}

void ModeloPaginado::ConsultaOrdenada(Banco* banco, const QString& tabela, const QList<Coluna>& colunas,
                                      const QString& condicao, const QVariantList& valores, const QString& ordem,
                                      const QString& origem, const QString& indice)
{
    Define(banco, tabela, colunas, condicao, valores, ordem, origem, indice, false, {}, {});
}

void ModeloPaginado::ConsultaPorChave(Banco* banco, const QString& tabela, const QList<Coluna>& colunas,
                                      const QString& condicao, const QVariantList& valores, const QString& ordem,
                                      const QString& origem, const QString& origemPagina,
                                      const QString& condicaoPagina, const QString& indice)
{
    Define(banco, tabela, colunas, condicao, valores, ordem, origem, indice, true, origemPagina, condicaoPagina);
}

void ModeloPaginado::ConsultaEmTrechos(Banco* banco, const QString& tabela, const QList<Coluna>& colunas,
                                       const QString& condicao, const QList<Trecho>& trechos)
{
    const Trecho primeiro = trechos.value(0, {Banco::Nome(tabela), QStringLiteral("false"), QStringLiteral("rowid")});
    Define(banco, tabela, colunas, condicao, {}, primeiro.ordem, {}, {}, true, primeiro.origem, primeiro.condicao,
           trechos);
}

void ModeloPaginado::Define(Banco* banco, const QString& tabela, const QList<Coluna>& colunas,
                            const QString& condicao, const QVariantList& valores, const QString& ordem,
                            const QString& origem, const QString& indice, bool porChave,
                            const QString& origemPagina, const QString& condicaoPagina, const QList<Trecho>& trechos)
{
    // The new search is kept only when it runs.
    auto anterior = std::make_tuple(banco_, tabela_, colunas_, condicao_, valores_, ordem_, origem_, indice_,
                                    porChave_, origemPagina_, condicaoPagina_, trechos_, trecho_, poucas_);
    trechos_ = trechos;
    trecho_ = 0;
    banco_ = banco;
    tabela_ = tabela;
    colunas_ = colunas;
    condicao_ = condicao;
    valores_ = valores;
    ordem_ = ordem;
    origem_ = origem;
    indice_ = indice;
    porChave_ = porChave;
    origemPagina_ = origemPagina;
    condicaoPagina_ = condicaoPagina;
    try {
        const PlanoUnico plano(*banco_, umPlano_);
        Executa();
    } catch (const ErroBanco&) {
        std::tie(banco_, tabela_, colunas_, condicao_, valores_, ordem_, origem_, indice_, porChave_, origemPagina_,
                 condicaoPagina_, trechos_, trecho_, poucas_) = std::move(anterior);
        throw;
    }
}

QString ModeloPaginado::TextoTotal(qint64 total)
{
    return total > LimiteContagem ? QStringLiteral("mais de 1.000") : QString::number(total);
}

QString ModeloPaginado::TabelaIndexada() const
{
    return PeloIndice(indice_);
}

QString ModeloPaginado::PeloIndice(const QString& indice) const
{
    return indice.isEmpty() ? Banco::Nome(tabela_) : Banco::Nome(tabela_) + DialetoDaConexao(*banco_).PeloIndice(indice);
}

bool ModeloPaginado::OrdemRowid() const
{
    return ordem_ == QLatin1String("rowid");
}

QString ModeloPaginado::Chaves() const
{
    QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(origem_.isEmpty() ? TabelaIndexada() : origem_,
                                                                     condicao_);
    // The rowid order is sorted by the program (Executa): the engine's
    // sorter costs several times more when an index gives the hits in its
    // own order (a name or a trigram index), and nothing is lost when they
    // come sorted.
    if (!OrdemRowid())
        sql += QStringLiteral(" ORDER BY ") + OrdemComNulos(ordem_);
    return sql;
}

void ModeloPaginado::OrdenaRowids(QVector<qint64>& ids)
{
    // A rowid given twice (an origin that joins sources) is kept once.
    const auto unicos = [&ids] { ids.erase(std::unique(ids.begin(), ids.end()), ids.end()); };
    if (std::is_sorted(ids.cbegin(), ids.cend())) {
        unicos();
        return;
    }
    const auto [menor, maior] = std::minmax_element(ids.cbegin(), ids.cend());
    const qint64 base = *menor;
    const quint64 faixa = quint64(*maior) - quint64(base) + 1; // 0: the whole range of rowids
    if (faixa == 0 || faixa > 16 * quint64(ids.size())) {
        std::sort(ids.begin(), ids.end());
        unicos();
        return;
    }
    // Rowids spread over a range not much wider than their number (the
    // usual case for many hits): marked in a bit table of the range and
    // read back in order, in time linear in the range. A few hits over a
    // wide range are sorted (the table would be walked for a handful).
    std::vector<bool> marcados(size_t(faixa), false);
    for (qint64 id : std::as_const(ids))
        marcados[size_t(quint64(id) - quint64(base))] = true;
    qsizetype i = 0;
    for (quint64 k = 0; k < faixa; ++k)
        if (marcados[size_t(k)])
            ids[i++] = qint64(quint64(base) + k);
    ids.resize(i);
}

QString ModeloPaginado::ColunasLidas() const
{
    QStringList nomes;
    for (const Coluna& c : colunas_)
        nomes << Banco::Nome(c.nome);
    nomes << QStringLiteral("rowid");
    return nomes.join(QStringLiteral(", "));
}

std::optional<QString> ModeloPaginado::ChavesLidas() const
{
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QStringList lidas;
    for (const Coluna& c : colunas_)
        lidas << c.nome.toLower();
    lidas << QStringLiteral("rowid");
    QString r;
    for (const QString& k : ChavesDaOrdem(ordem_)) {
        QString coluna = SemNulos(k);
        if (Decrescente(coluna))
            coluna = coluna.chopped(5).trimmed();
        if (!nome.match(coluna).hasMatch())
            return std::nullopt;
        if (!lidas.contains(coluna.toLower())) {
            lidas << coluna.toLower();
            r += QStringLiteral(", ") + Banco::Nome(coluna);
        }
    }
    return r;
}

bool ModeloPaginado::DaTabela(const QString& de) const
{
    const QString tabela = Banco::Nome(tabela_);
    return de == tabela || de.startsWith(tabela + QLatin1Char(' '));
}

void ModeloPaginado::Executa()
{
    if (porChave_) {
        ExecutaPorChave();
        return;
    }
    fimChaves_ = true;
    QVector<qint64> resultado;
    // Rows already read with their columns, by rowid (the first page's,
    // when they hold it).
    QHash<qint64, QByteArray> lidas;
    const QString de = origem_.isEmpty() ? TabelaIndexada() : origem_;
    const int nColunas = int(colunas_.size());
    const auto rowidDe = [nColunas](const Banco::Celula* celulas) {
        const Banco::Celula& rowid = celulas[nColunas];
        return rowid.tipo == Banco::Celula::Real ? qint64(rowid.real) : rowid.inteiro;
    };
    if (!banco_->NoServidor() && poucasLinhas_ && DaTabela(de)) {
        // A page and one more hit at most, with their columns: in rowid
        // order straight from the hits (sorted here), in another order
        // those hits sorted by the engine (the hits read as they come, then
        // sorted: a bounded sort of every hit would cost the engine a tree
        // of its own). The hits that walk gives first hold the first page
        // when it walks them in rowid order.
        QString sql;
        if (OrdemRowid()) {
            sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT %4").arg(ColunasLidas(), de, condicao_).arg(pagina_ + 1);
        } else if (const std::optional<QString> chaves = ChavesLidas()) {
            sql = QStringLiteral("SELECT * FROM (SELECT %1%2 FROM %3 WHERE %4 LIMIT %5 OFFSET 0) ORDER BY %6")
                      .arg(ColunasLidas(), *chaves, de, condicao_)
                      .arg(pagina_ + 1)
                      .arg(OrdemComNulos(ordem_));
        } else {
            sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (SELECT rowid FROM %3 WHERE %4 LIMIT %5) ORDER BY %6")
                      .arg(ColunasLidas(), Banco::Nome(tabela_), de, condicao_)
                      .arg(pagina_ + 1)
                      .arg(OrdemComNulos(ordem_));
        }
        banco_->PercorreCelulas(sql, valores_, [&](const Banco::Celula* celulas, int) {
            const qint64 id = rowidDe(celulas);
            resultado.append(id);
            lidas.insert(id, LinhaCrua(celulas, nColunas));
            return true;
        });
        if (resultado.size() <= pagina_) {
            if (OrdemRowid())
                OrdenaRowids(resultado);
            Apresenta(std::move(resultado), std::move(lidas));
            return;
        }
        resultado.clear();
    }
    if (banco_->NoServidor()) {
        // On a server every statement crosses the connection: a result of a
        // page or less comes whole in one statement, in its order and with
        // its rows' columns; a bigger one is read as below.
        const QString tabela = Banco::Nome(tabela_);
        const QString colunas = ColunasLidas();
        // The hits of the table itself with their columns, each once; those
        // of another source (which may give a rowid twice) with the number
        // it gave, joined to their rows.
        const bool daTabela = DaTabela(de);
        if (!daTabela && OrdemRowid()) {
            // A result bigger than a page needs nothing more.
            QHash<qint64, QByteArray> linhas;
            const qint64 achadas = PaginaComChaves(de, resultado, linhas);
            if (achadas >= 0 && achadas <= LimiteLeitura) {
                Apresenta(std::move(resultado), std::move(linhas));
                return;
            }
        }
        const QString sql =
            daTabela ? QStringLiteral("SELECT %1, 0 FROM (SELECT %1 FROM %2 WHERE %3 LIMIT %4) AS %5 ORDER BY %6")
                           .arg(colunas, de, condicao_)
                           .arg(pagina_ + 1)
                           .arg(tabela, OrdemComNulos(ordem_))
                     : QStringLiteral("WITH h AS (SELECT rowid AS chave FROM %2 WHERE %3 LIMIT %4) SELECT %1, (SELECT "
                                      "count(*) FROM h) FROM %5 WHERE rowid IN (SELECT chave FROM h) ORDER BY %6")
                           .arg(colunas, de, condicao_)
                           .arg(pagina_ + 1)
                           .arg(tabela, OrdemComNulos(ordem_));
        QHash<qint64, QByteArray> linhas;
        qint64 achadas = pagina_ + 1, contados = 0;
        try {
            banco_->PercorreCelulas(sql, valores_, [&](const Banco::Celula* celulas, int) {
                const qint64 id = rowidDe(celulas);
                resultado.append(id);
                linhas.insert(id, LinhaCrua(celulas, nColunas));
                contados = celulas[nColunas + 1].inteiro;
                return true;
            });
            achadas = daTabela ? resultado.size() : contados;
        } catch (const ErroBanco&) {
            // The search alone decides whether it fails (a column that
            // cannot be read is told as the page is read, below).
            resultado.clear();
        }
        if (achadas <= pagina_) {
            Apresenta(std::move(resultado), std::move(linhas));
            return;
        }
        resultado.clear();
    }
    // One pass keeps the rowids of the whole result (its number is the
    // count); the first page is read from them. A pass for the first page
    // alone would walk (and, for an order no index gives, sort) the same
    // hits once more. The pass throws before anything changes.
    banco_->PercorreInteiros(Chaves(), valores_, [&resultado](qint64 id) { resultado.append(id); });
    if (OrdemRowid())
        OrdenaRowids(resultado);
    Apresenta(std::move(resultado), std::move(lidas));
}

qint64 ModeloPaginado::PaginaComChaves(const QString& de, QVector<qint64>& resultado,
                                     QHash<qint64, QByteArray>& linhas) const
{
    // The number of hits and, when they are no more than the bound, every
    // hit's key as one text (in the first row alone) beside the first
    // page's rows. The hits are read once, into one aggregate row: the
    // page is its smallest keys. Past the bound the one row left gives the
    // count alone (its table columns Null), as it does when nothing is
    // found.
    const int nColunas = int(colunas_.size());
    const QString sql =
        QStringLiteral("WITH k AS (SELECT count(*) AS k_total, min(chave) AS k_menor, CASE WHEN count(*) <= %5 THEN "
                       "array_agg(chave) END AS k_chaves FROM (SELECT rowid AS chave FROM %2 WHERE %3 LIMIT %4) AS h) "
                       "SELECT %1, k.k_total, CASE WHEN rowid = k.k_menor THEN array_to_string(k.k_chaves, ',') END "
                       "FROM k LEFT JOIN %6 ON %6.rowid = ANY (ARRAY(SELECT c FROM unnest(k.k_chaves) AS c ORDER BY c "
                       "LIMIT %7)) ORDER BY rowid")
            .arg(ColunasLidas(), de, condicao_)
            .arg(LimiteLeitura + 1)
            .arg(LimiteLeitura)
            .arg(Banco::Nome(tabela_))
            .arg(pagina_);
    QHash<qint64, QByteArray> lidas;
    qint64 achadas = -1;
    QString chaves;
    try {
        banco_->PercorreCelulas(sql, valores_, [&](const Banco::Celula* celulas, int) {
            achadas = celulas[nColunas + 1].inteiro;
            const Banco::Celula& rowid = celulas[nColunas];
            if (rowid.tipo == Banco::Celula::Nulo)
                return true;
            lidas.insert(rowid.tipo == Banco::Celula::Real ? qint64(rowid.real) : rowid.inteiro,
                         LinhaCrua(celulas, nColunas));
            if (celulas[nColunas + 2].tipo == Banco::Celula::Utf16)
                chaves = QString(static_cast<const QChar*>(celulas[nColunas + 2].dados), celulas[nColunas + 2].tamanho);
            return true;
        });
    } catch (const ErroBanco&) {
        // The search's other form decides whether it fails.
        return -1;
    }
    if (achadas < 0)
        return -1;
    if (achadas > LimiteLeitura)
        return achadas;
    if (achadas > 0 && chaves.isEmpty())
        return -1;
    resultado.clear();
    for (const QStringView c : QStringView(chaves).split(u',', Qt::SkipEmptyParts))
        resultado.append(c.toLongLong());
    OrdenaRowids(resultado);
    linhas = std::move(lidas);
    return achadas;
}

void ModeloPaginado::ExecutaPorChave()
{
    if (!trechos_.isEmpty()) {
        // Nothing is counted: the first page, from as many stretches as it
        // takes.
        QVector<qint64> resultado;
        QVariantList ultimo;
        // On a server the first page's rows come with their keys: one
        // statement fewer crossing the connection.
        QHash<qint64, QByteArray> lidas;
        const bool fim = LeMais(resultado, ultimo, pagina_, banco_->NoServidor() ? &lidas : nullptr) < pagina_;
        ultimo_ = ultimo;
        fimChaves_ = fim;
        conta_ = -1;
        Apresenta(std::move(resultado), std::move(lidas));
        return;
    }
    const QString de = origem_.isEmpty() ? TabelaIndexada() : origem_;
    QVector<qint64> resultado;
    QVariantList ultimo;
    qint64 conta = -1;
    bool fim = false;
    QHash<qint64, QByteArray> primeiras; // rows already read, by rowid
    bool paginaLida = false; // the first page read by key, hits left after it
    if (todas_) {
        // Every row counts from the start: the exact count (the narrowest
        // index serves it, reading no key out); the keys of the first page
        // now, the rest when a row past them is asked for. Every row of the
        // table is counted without a WHERE: the file's engine then counts
        // each page's entries instead of stepping through every row.
        const bool todaTabela = valores_.isEmpty()
                                && condicao_.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        banco_->PercorreInteiros(todaTabela ? QStringLiteral("SELECT count(*) FROM %1").arg(de)
                                            : QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(de, condicao_),
                                 valores_, [&conta](qint64 n) { conta = n; });
    } else if (OrdemRowid()) {
        // At most one hit more than are read at once, in any order (the
        // narrowest index serves); sorted here when they are all.
        if (banco_->NoServidor()) {
            // On a server every statement crosses the connection: the
            // number of hits up to the bound, every hit's key when they are
            // no more than that, and the first page's rows come in one
            // statement (PaginaComChaves: the keys from the narrow source,
            // the page's rows by their rowids). Past the bound the first
            // page is read by key, in rowid order with its rows' columns,
            // and the rest of the result after it.
            QHash<qint64, QByteArray> linhas;
            poucas_ = false; // the page from its own source (LeChaves)
            const qint64 achadas = PaginaComChaves(de, resultado, linhas);
            if (achadas >= 0 && achadas <= LimiteLeitura) {
                fim = true;
            } else {
                linhas.clear();
                QVector<qint64> pagina;
                QVariantList depois;
                if (LeChaves(pagina, depois, pagina_, &linhas) < pagina_) {
                    resultado = std::move(pagina);
                    fim = true;
                } else {
                    // (When the statement above failed, its count again.)
                    qint64 lidos = achadas;
                    QString chaves;
                    if (lidos < 0)
                        banco_->PercorreCelulas(
                            QStringLiteral("SELECT count(*), CASE WHEN count(*) <= %3 THEN "
                                           "string_agg(CAST(rowid AS TEXT), ',') END FROM (SELECT rowid FROM %1 "
                                           "WHERE %2 LIMIT %4) AS k")
                                .arg(de, condicao_)
                                .arg(LimiteLeitura)
                                .arg(LimiteLeitura + 1),
                            valores_, [&](const Banco::Celula* celulas, int) {
                                lidos = celulas[0].inteiro;
                                if (celulas[1].tipo == Banco::Celula::Utf16)
                                    chaves = QString(static_cast<const QChar*>(celulas[1].dados), celulas[1].tamanho);
                                return true;
                            });
                    if (lidos <= LimiteLeitura) {
                        for (const QStringView c : QStringView(chaves).split(u',', Qt::SkipEmptyParts))
                            resultado.append(c.toLongLong());
                        fim = true;
                    } else {
                        resultado = std::move(pagina);
                        ultimo = std::move(depois);
                        paginaLida = true;
                    }
                }
            }
            // The page read is the sorted result's first.
            primeiras = std::move(linhas);
        } else {
            banco_->PercorreInteiros(QStringLiteral("SELECT rowid FROM %1 WHERE %2 LIMIT %3")
                                         .arg(de, condicao_)
                                         .arg(LimiteLeitura + 1),
                                     valores_, [&resultado](qint64 id) { resultado.append(id); });
            fim = resultado.size() <= LimiteLeitura;
        }
        if (fim)
            OrdenaRowids(resultado);
        else if (!paginaLida)
            resultado.clear();
    }
    const QString contaSql = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 LIMIT %3) AS contados")
                                 .arg(de, condicao_)
                                 .arg(LimiteLeitura + 1);
    const auto contaLimitada = [&] { banco_->PercorreInteiros(contaSql, valores_, [&conta](qint64 n) { conta = n; }); };
    // In an order of columns walked along another source (an index in that
    // order, which the file's engine is told to use), the hits are counted
    // first from their own narrow source: when they are few, the pages are
    // those hits sorted, and the walk, which would test every row before the
    // hits' place in that order, is not taken. (A server plans each page by
    // itself.)
    poucas_ = false;
    if (!todas_ && !OrdemRowid() && trechos_.isEmpty() && !origemPagina_.isEmpty() && origemPagina_ != de
        && !banco_->NoServidor()) {
        contaLimitada();
        poucas_ = conta <= LimiteLeitura;
    }
    // The first page's rows come with its keys.
    QHash<qint64, QByteArray> lidas = std::move(primeiras);
    // On a server the bounded count comes with the first page's rows: one
    // statement crossing the connection instead of two.
    const bool contaDepois = !todas_ && !OrdemRowid() && conta < 0;
    ContagemJunta junta{contaSql};
    if (!fim && !paginaLida)
        fim = LeChaves(resultado, ultimo, pagina_, &lidas,
                       contaDepois && banco_->NoServidor() ? &junta : nullptr)
              < pagina_;
    if (contaDepois) {
        // The hits come by key, the page first: a page not filled is every
        // hit (a "contains" test over a whole index then runs once);
        // otherwise the count, bounded, in any order.
        if (fim)
            conta = resultado.size();
        else if (junta.conta >= 0)
            conta = junta.conta;
        else
            contaLimitada();
    }
    if (todas_ && (fim || conta < resultado.size()))
        conta = resultado.size(); // written meanwhile: what was read is all
    ultimo_ = ultimo;
    fimChaves_ = fim;
    conta_ = conta;
    Apresenta(std::move(resultado), std::move(lidas));
}

int ModeloPaginado::LeChaves(QVector<qint64>& destino, QVariantList& ultimo, int quantos,
                             QHash<qint64, QByteArray>* linhas, ContagemJunta* contagem) const
{
    // Each key of the order: its column, its direction and where its Nulls
    // go (as the key says, else first in an ascending key and last in a
    // descending one, as OrdemComNulos writes it).
    struct Chave {
        QString coluna;
        bool decrescente = false;
        bool nulosPrimeiro = true;
        bool rowid = false; // never Null
    };
    QVector<Chave> ordem;
    for (const QString& k : ChavesDaOrdem(ordem_)) {
        const QString sem = SemNulos(k);
        Chave c;
        c.decrescente = Decrescente(sem);
        c.coluna = c.decrescente ? sem.chopped(5).trimmed() : sem;
        c.nulosPrimeiro = sem == k ? !c.decrescente : k.endsWith(QLatin1String(" FIRST"), Qt::CaseInsensitive);
        c.rowid = c.coluna.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0
                  || c.coluna.endsWith(QLatin1String(".rowid"), Qt::CaseInsensitive);
        ordem << c;
    }
    QStringList chaves;
    for (const Chave& c : ordem)
        chaves << c.coluna;
    const QString origem = origem_.isEmpty() ? TabelaIndexada() : origem_;
    const QString de = poucas_ ? Banco::Nome(tabela_) : !origemPagina_.isEmpty() ? origemPagina_ : origem;
    const QString condicao = poucas_ ? QStringLiteral("rowid IN (SELECT rowid FROM %1 WHERE %2)").arg(origem, condicao_)
                             : condicaoPagina_.isEmpty() ? condicao_
                                                         : condicaoPagina_;
    // The list's columns, when asked for and the hits are the table's own
    // rows (not those of a subquery).
    const QString tabela = Banco::Nome(tabela_);
    const bool comColunas = linhas && quantos > 0 && chaves.constLast() == QLatin1String("rowid")
                            && (de == tabela || de.startsWith(tabela + QLatin1Char(' '))
                                || de.endsWith(QStringLiteral(") AS ") + tabela));
    QStringList lidas = quantos > 0 ? chaves : QStringList{QStringLiteral("rowid")};
    if (comColunas)
        for (const Coluna& c : colunas_)
            lidas << Banco::Nome(c.nome);
    // Every hit left is read for its rowid alone: no key is needed after
    // the last.
    const QString base = QStringLiteral("SELECT %1 FROM %2 WHERE (%3)").arg(lidas.join(QStringLiteral(", ")), de, condicao);
    const qsizetype nChaves = chaves.size();
    const auto marcas = [](qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QLatin1Char(',')); };
    // The hits of one stretch of the order: <extra> narrows the condition.
    int n = 0;
    const auto le = [&](const QString& extra, const QVariantList& extras) {
        if (quantos > 0 && n >= quantos)
            return;
        QString sql = base + extra + QStringLiteral(" ORDER BY ") + OrdemComNulos(ordem_);
        if (quantos == 0) {
            banco_->PercorreInteiros(sql, valores_ + extras, [&](qint64 id) {
                destino.append(id);
                ++n;
            });
            return;
        }
        sql += QStringLiteral(" LIMIT %1").arg(quantos - n);
        // The count as the last column of the first statement (its
        // values bound first: it comes first in the text).
        const bool comConta = contagem && n == 0 && extra.isEmpty();
        QVariantList todos = valores_ + extras;
        if (comConta) {
            sql = QStringLiteral("SELECT %1, (%2) FROM %3 WHERE (%4)")
                      .arg(lidas.join(QStringLiteral(", ")), contagem->sql, de, condicao)
                  + QStringLiteral(" ORDER BY ") + OrdemComNulos(ordem_) + QStringLiteral(" LIMIT %1").arg(quantos);
            todos = valores_ + todos;
        }
        banco_->PercorreCelulas(sql, todos, [&](const Banco::Celula* celulas, int total) {
            if (comConta) {
                --total;
                contagem->conta = celulas[total].inteiro;
            }
            // The keys as values (the next page starts after them); the
            // columns kept as the engine gave them.
            const QByteArray chaves = LinhaCrua(celulas, int(nChaves));
            ultimo.clear();
            for (int k = 0; k < nChaves; ++k)
                ultimo << ValorCru(chaves, k);
            const qint64 id = ultimo.constLast().toLongLong();
            destino.append(id);
            if (comColunas)
                linhas->insert(id, LinhaCrua(celulas + nChaves, total - int(nChaves)));
            ++n;
            return true;
        });
    };
    if (ultimo.isEmpty()) {
        le({}, {});
        return n;
    }
    const QVariantList antes = ultimo;
    // A page after the last hit read, in one statement: the keys compared
    // as one row value. That holds only while no key of the last hit is
    // Null (a comparison with Null passes nothing) and the Nulls of every
    // key after the first come first (a row whose key is Null compares as
    // Null too, and is left out: rightly only when it comes before). The
    // first key's Nulls, when they come last, follow as a stretch of their
    // own.
    const bool decrescente = ordem.constFirst().decrescente;
    const bool umaLinha =
        quantos > 0 && std::all_of(antes.cbegin(), antes.cend(), [](const QVariant& v) { return !v.isNull(); })
        && std::all_of(ordem.cbegin(), ordem.cend(),
                       [decrescente](const Chave& c) { return c.decrescente == decrescente; })
        && std::all_of(ordem.cbegin() + 1, ordem.cend(), [](const Chave& c) { return c.nulosPrimeiro || c.rowid; });
    if (umaLinha) {
        le(QStringLiteral(" AND (%1) %2 (%3)")
               .arg(chaves.join(QStringLiteral(", ")), decrescente ? QStringLiteral("<") : QStringLiteral(">"),
                    marcas(nChaves)),
           antes);
        const Chave& primeira = ordem.constFirst();
        if (!primeira.nulosPrimeiro && !primeira.rowid)
            le(QStringLiteral(" AND %1 IS NULL").arg(primeira.coluna), {});
        return n;
    }
    // Otherwise one stretch per key, from the last: the same leading keys
    // (a Null one by IS NULL) and a later next one, each a plain range of
    // the index. Past a key's last value come its Nulls when they go last,
    // and every value when the last hit's key is Null and they go first.
    for (qsizetype iguais = nChaves - 1; iguais >= 0; --iguais) {
        QString mesmos;
        QVariantList valores;
        for (qsizetype k = 0; k < iguais; ++k) {
            if (antes.at(k).isNull()) {
                mesmos += QStringLiteral(" AND %1 IS NULL").arg(chaves.at(k));
            } else {
                mesmos += QStringLiteral(" AND %1 = ?").arg(chaves.at(k));
                valores << antes.at(k);
            }
        }
        const Chave& c = ordem.at(iguais);
        if (antes.at(iguais).isNull()) {
            if (c.nulosPrimeiro)
                le(mesmos + QStringLiteral(" AND %1 IS NOT NULL").arg(c.coluna), valores);
            continue;
        }
        le(mesmos + QStringLiteral(" AND %1 %2 ?").arg(c.coluna, c.decrescente ? QStringLiteral("<") : QStringLiteral(">")),
           valores + QVariantList{antes.at(iguais)});
        if (!c.nulosPrimeiro && !c.rowid)
            le(mesmos + QStringLiteral(" AND %1 IS NULL").arg(c.coluna), valores);
    }
    return n;
}

int ModeloPaginado::LeMais(QVector<qint64>& destino, QVariantList& ultimo, int quantos,
                           QHash<qint64, QByteArray>* linhas)
{
    if (trechos_.isEmpty())
        return LeChaves(destino, ultimo, quantos, linhas);
    int n = 0;
    for (;;) {
        n += LeChaves(destino, ultimo, quantos == 0 ? 0 : quantos - n, linhas);
        if ((quantos > 0 && n >= quantos) || trecho_ + 1 >= trechos_.size())
            return n;
        // This stretch is read to its end: the next from its start.
        ++trecho_;
        AplicaTrecho();
        ultimo.clear();
    }
}

void ModeloPaginado::AplicaTrecho()
{
    const Trecho& t = trechos_.at(trecho_);
    origemPagina_ = t.origem;
    condicaoPagina_ = t.condicao;
    ordem_ = t.ordem;
}

void ModeloPaginado::Completa()
{
    if (!Parcial() || !banco_)
        return;
    LeMais(resultado_, ultimo_, 0);
    fimChaves_ = true;
    posicoes_.reset();
    if (todas_) {
        // The list keeps the rows it was opened with: rows written since the
        // count stay out at its end, and rows deleted since leave empty rows
        // there (rowid 0 is no row), as a row deleted after a search shows.
        resultado_.resize(conta_, 0);
        rowids_ = resultado_;
        lidos_ = resultado_.size();
    }
}

void ModeloPaginado::ConsultaLida(Banco* banco, const QString& tabela, const QList<Coluna>& colunas,
                                  const QString& condicao, const QVariantList& valores, QVector<qint64> resultado)
{
    banco_ = banco;
    tabela_ = tabela;
    colunas_ = colunas;
    condicao_ = condicao;
    valores_ = valores;
    ordem_ = QStringLiteral("rowid");
    origem_.clear();
    indice_.clear();
    porChave_ = false;
    fimChaves_ = true;
    Apresenta(std::move(resultado));
}

void ModeloPaginado::Apresenta(QVector<qint64> resultado, QHash<qint64, QByteArray> lidas)
{
    cabecalhos_.clear();
    for (const Coluna& c : colunas_)
        cabecalhos_ << c.cabecalho;
    NovoResultado(std::move(resultado), std::move(lidas));
}

void ModeloPaginado::NovoResultado(QVector<qint64> resultado, QHash<qint64, QByteArray> lidas)
{
    const QVector<qint64> primeira = resultado.mid(0, pagina_);
    std::optional<ErroBanco> falhaColunas;
    const bool jaLidas = std::all_of(primeira.cbegin(), primeira.cend(), [&lidas](qint64 id) { return lidas.contains(id); });
    try {
        if (!jaLidas)
            lidas = LePagina(primeira);
    } catch (const ErroBanco& e) {
        // The search itself decides: it ran, only the columns failed.
        falhaColunas = e;
    }
    beginResetModel();
    resultado_ = std::move(resultado);
    posicoes_.reset();
    lidos_ = 0;
    rowids_.clear();
    cache_.clear();
    if (todas_ && !falhaColunas) {
        // Every row counts; the first page is kept as read.
        rowids_ = resultado_;
        lidos_ = resultado_.size();
        if (!primeira.isEmpty()) {
            PaginaLida& p = Guarda(0);
            for (qint64 id : primeira)
                p.linhas << lidas.value(id);
        }
    }
    endResetModel();
    if (falhaColunas) {
        lidos_ = resultado_.size(); // stop reading
        emit FalhaLeitura(falhaColunas->Numero(), falhaColunas->Texto());
        return;
    }
    if (todas_)
        return;
    lidos_ = primeira.size();
    AcrescentaLidas(primeira, lidas);
}

void ModeloPaginado::AcrescentaLidas(const QVector<qint64>& ids, QHash<qint64, QByteArray>& lidas)
{
    QVector<qint64> achados;
    QVector<QByteArray> linhas;
    for (qint64 id : ids) {
        auto l = lidas.find(id);
        if (l == lidas.end())
            continue; // deleted since the search
        achados << id;
        linhas << std::move(*l);
    }
    Acrescenta(achados, linhas);
}

void ModeloPaginado::Estreita(const QString& condicao, const QVariantList& valores, const QString& indice)
{
    if (!banco_)
        return;
    if (todas_ && Parcial() && origem_.isEmpty()) {
        // A list whose keys are not all read yet: the rows that pass both,
        // as they are now, in the search's order, by the index that serves
        // the narrowing (few rows sorted, no walk of every key).
        const QString de = PeloIndice(indice);
        const QString junta = QStringLiteral("(%1) AND (%2)").arg(condicao_, condicao);
        QVector<qint64> ids;
        banco_->PercorreInteiros(QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY %3").arg(de, junta, OrdemComNulos(ordem_)),
                                 valores_ + valores, [&ids](qint64 id) { ids.append(id); });
        porChave_ = false;
        fimChaves_ = true;
        condicao_ = junta;
        valores_ += valores;
        NovoResultado(std::move(ids));
        return;
    }
    Completa();
    // The rows of the result that pass both, in the result's order.
    const QString junta = origem_.isEmpty()
                              ? QStringLiteral("(%1) AND (%2)").arg(condicao_, condicao)
                              : QStringLiteral("(%1) AND rowid IN (SELECT rowid FROM %2 WHERE %3)")
                                    .arg(condicao_, Banco::Nome(tabela_), condicao);
    const QString origem = !origem_.isEmpty() ? origem_ : PeloIndice(indice);
    QSet<qint64> ficam;
    banco_->PercorreInteiros(QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(origem, junta), valores_ + valores,
                             [&ficam](qint64 id) { ficam.insert(id); });
    QVector<qint64> depois;
    depois.reserve(ficam.size());
    for (qint64 id : std::as_const(resultado_))
        if (ficam.contains(id))
            depois << id;
    condicao_ = junta;
    valores_ += valores;
    NovoResultado(std::move(depois));
}

// The position of each rowid in a result (the first, for a rowid listed more
// than once): a table by rowid when the rowids are dense enough (the usual
// case), else a hash.
class ModeloPaginado::Posicoes {
public:
    explicit Posicoes(const QVector<qint64>& resultado)
    {
        if (resultado.isEmpty())
            return;
        maior_ = *std::max_element(resultado.cbegin(), resultado.cend());
        const qint64 menor = *std::min_element(resultado.cbegin(), resultado.cend());
        denso_ = menor >= 0 && maior_ < 4 * qint64(resultado.size()) + 1024;
        if (denso_)
            tabela_.fill(-1, maior_ + 1);
        else
            hash_.reserve(resultado.size());
        for (int i = int(resultado.size()) - 1; i >= 0; --i) {
            if (denso_)
                tabela_[resultado.at(i)] = i;
            else
                hash_.insert(resultado.at(i), i);
        }
    }
    // -1 when the rowid is not in the result.
    int De(qint64 id) const
    {
        if (denso_)
            return id >= 0 && id <= maior_ ? tabela_.at(id) : -1;
        return hash_.value(id, -1);
    }

private:
    bool denso_ = false;
    qint64 maior_ = -1;
    QVector<int> tabela_;
    QHash<qint64, int> hash_;
};

const ModeloPaginado::Posicoes& ModeloPaginado::PosicoesDoResultado() const
{
    if (!posicoes_)
        posicoes_ = std::make_shared<const Posicoes>(resultado_);
    return *posicoes_;
}

int ModeloPaginado::Procura(int coluna, const std::function<bool(const QString&)>& aceita) const
{
    const_cast<ModeloPaginado*>(this)->Completa();
    if (!banco_ || coluna < 0 || coluna >= colunas_.size() || resultado_.isEmpty())
        return -1;
    const Posicoes& posicoes = PosicoesDoResultado();
    // One pass over the one column of the whole table (an index of the
    // column serves it alone); the rows of the result are known by their
    // rowids, and the first of them is the least position found.
    int primeira = -1;
    banco_->PercorreTextos(QStringLiteral("SELECT rowid, %1 FROM %2")
                               .arg(Banco::Nome(colunas_.at(coluna).nome), Banco::Nome(tabela_)),
                           {}, [&](qint64 id, const QString& texto) {
                               const int p = posicoes.De(id);
                               if (p >= 0 && (primeira < 0 || p < primeira) && aceita(texto))
                                   primeira = p;
                               return primeira != 0;
                           });
    return primeira;
}

int ModeloPaginado::ProcuraOnde(const QString& condicao, const QVariantList& valores, const QString& indice) const
{
    const_cast<ModeloPaginado*>(this)->Completa();
    if (!banco_ || resultado_.isEmpty())
        return -1;
    const Posicoes& posicoes = PosicoesDoResultado();
    const QString de = PeloIndice(indice);
    int primeira = -1;
    banco_->PercorreInteiros(QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(de, condicao), valores,
                             [&](qint64 id) {
                                 const int p = posicoes.De(id);
                                 if (p >= 0 && (primeira < 0 || p < primeira))
                                     primeira = p;
                             });
    return primeira;
}

void ModeloPaginado::CopiaResultado(const ModeloPaginado& outro)
{
    if (&outro == this)
        return;
    // The copy holds the whole result.
    const_cast<ModeloPaginado&>(outro).Completa();
    porChave_ = false;
    fimChaves_ = true;
    banco_ = outro.banco_;
    tabela_ = outro.tabela_;
    colunas_ = outro.colunas_;
    condicao_ = outro.condicao_;
    valores_ = outro.valores_;
    ordem_ = outro.ordem_;
    origem_ = outro.origem_;
    indice_ = outro.indice_;
    cabecalhos_ = outro.cabecalhos_;
    NovoResultado(outro.resultado_);
}

QHash<qint64, QByteArray> ModeloPaginado::LePagina(const QVector<qint64>& ids) const
{
    QHash<qint64, QByteArray> lidas;
    lidas.reserve(ids.size());
    LeLinhas(ids, false, [&lidas](qint64 id, QByteArray& linha) { lidas.insert(id, std::move(linha)); });
    return lidas;
}

void ModeloPaginado::LeLinhas(const QVector<qint64>& ids, bool emOrdem,
                              const std::function<void(qint64, QByteArray&)>& cada) const
{
    if (ids.isEmpty() || !banco_)
        return;
    // A batch of more than a page is given as many markers as a whole
    // batch (the last rowid again): one statement text, prepared once.
    const qsizetype marcas = ids.size() > pagina_ ? std::max<qsizetype>(ids.size(), LoteLeitura) : ids.size();
    QVariantList valores;
    valores.reserve(marcas);
    for (qint64 id : ids)
        valores << id;
    while (valores.size() < marcas)
        valores << ids.constLast();
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (%3)")
                      .arg(ColunasLidas(), Banco::Nome(tabela_),
                           QStringList(marcas, QStringLiteral("?")).join(QLatin1Char(',')));
    if (emOrdem)
        sql += QStringLiteral(" ORDER BY rowid");
    // The row's values are kept as the engine gives them (the rowid last).
    banco_->PercorreCelulas(sql, valores, [&cada](const Banco::Celula* celulas, int n) {
        const Banco::Celula& rowid = celulas[n - 1];
        const qint64 id = rowid.tipo == Banco::Celula::Real ? qint64(rowid.real) : rowid.inteiro;
        QByteArray linha = LinhaCrua(celulas, n - 1);
        cada(id, linha);
        return true;
    });
}

void ModeloPaginado::Acrescenta(const QVector<qint64>& ids, QVector<QByteArray>& novas)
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
    porChave_ = false;
    fimChaves_ = true;
    colunas_.clear();
    cabecalhos_ = cabecalhos;
    resultado_.clear();
    posicoes_.reset();
    lidos_ = 0;
    rowids_.clear();
    cache_.clear();
    endResetModel();
}

ModeloPaginado::PaginaLida& ModeloPaginado::Guarda(int pagina) const
{
    if (!guardaTudo_ && !cache_.contains(pagina) && cache_.size() >= MaxPaginasGuardadas) {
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

void ModeloPaginado::CompletaAte(int linha) const
{
    // A list that holds every row reads the rest of its keys on the first
    // row past those read.
    if (todas_ && linha >= rowids_.size() && Parcial()) {
        try {
            const_cast<ModeloPaginado*>(this)->Completa();
        } catch (const ErroBanco& e) {
            emit const_cast<ModeloPaginado*>(this)->FalhaLeitura(e.Numero(), e.Texto());
        }
    }
}

const QByteArray* ModeloPaginado::Linha(int linha) const
{
    CompletaAte(linha);
    if (linha < 0 || linha >= rowids_.size())
        return nullptr;
    const int pagina = linha / pagina_;
    auto achada = cache_.find(pagina);
    if (achada != cache_.end() && achada->linhas.size() > linha % pagina_) {
        achada->uso = ++usos_;
        return &achada->linhas.at(linha % pagina_);
    }
    // A page that left the cache (or not read yet): read by its rowids.
    const int inicio = pagina * pagina_;
    const int fim = std::min(int(rowids_.size()), inicio + pagina_);
    const QVector<qint64> ids = rowids_.mid(inicio, fim - inicio);
    QHash<qint64, QByteArray> lidas;
    try {
        lidas = LePagina(ids);
    } catch (const ErroBanco& e) {
        emit const_cast<ModeloPaginado*>(this)->FalhaLeitura(e.Numero(), e.Texto());
    }
    PaginaLida& p = Guarda(pagina);
    p.linhas.clear();
    for (qint64 id : ids)
        p.linhas << lidas.value(id);
    return &p.linhas.at(linha % pagina_);
}

QVariant ModeloPaginado::Valor(int linha, int coluna) const
{
    if (coluna < 0 || coluna >= colunas_.size())
        return {};
    const QByteArray* l = Linha(linha);
    return l ? ValorCru(*l, coluna) : QVariant();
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
    CompletaAte(linha);
    return linha >= 0 && linha < rowids_.size() ? rowids_.at(linha) : 0;
}

void ModeloPaginado::LeTudo()
{
    if (canFetchMore() && Parcial()) {
        try {
            if (OrdemRowid() && trechos_.isEmpty()) {
                // In rowid order, the keys left in one pass, taken from the
                // origin in any order and put in order here (page by page,
                // an origin that does not give its hits in rowid order, a
                // union of ranges of an index or a trigram index, would be
                // walked and sorted again for every page).
                QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE (%2)")
                                  .arg(!origemPagina_.isEmpty() ? origemPagina_
                                       : origem_.isEmpty()       ? TabelaIndexada()
                                                                 : origem_,
                                       condicaoPagina_.isEmpty() ? condicao_ : condicaoPagina_);
                QVariantList valores = valores_;
                if (!ultimo_.isEmpty()) {
                    sql += QStringLiteral(" AND rowid > ?");
                    valores << ultimo_.constLast();
                }
                QVector<qint64> resto;
                banco_->PercorreInteiros(sql, valores, [&resto](qint64 id) { resto.append(id); });
                OrdenaRowids(resto);
                resultado_ += resto;
                fimChaves_ = true;
                posicoes_.reset();
            } else {
                // Other orders: the keys left in one pass.
                Completa();
            }
        } catch (const ErroBanco& e) {
            fimChaves_ = true; // stop reading
            emit FalhaLeitura(e.Numero(), e.Texto());
            return;
        }
    }
    if (!canFetchMore())
        return;
    if (!guardaTudo_) {
        // The rows of the pages that would leave the cache before the last
        // ones are read join the list by their rowids alone: their columns
        // are read when they are shown, as those of any page that left the
        // cache.
        qsizetype sem = resultado_.size() - lidos_ - qsizetype(MaxPaginasGuardadas) * pagina_;
        if (sem > 0)
            sem -= (rowids_.size() + sem) % pagina_; // the pages read start at a page's border
        if (sem > 0) {
            beginInsertRows({}, int(rowids_.size()), int(rowids_.size() + sem - 1));
            rowids_ += resultado_.mid(lidos_, sem);
            lidos_ += sem;
            endInsertRows();
        }
    }
    // The rows of the pages left, LoteLeitura of them in a statement (a
    // statement per page would cost more than reading its rows); rowids in
    // ascending order (each once) come in that order, matched as they come.
    const bool crescentes =
        std::adjacent_find(resultado_.cbegin() + lidos_, resultado_.cend(), std::greater_equal<qint64>())
        == resultado_.cend();
    while (lidos_ < resultado_.size()) {
        const QVector<qint64> lote = resultado_.mid(lidos_, LoteLeitura);
        lidos_ += lote.size();
        QVector<qint64> achados;
        QVector<QByteArray> linhas;
        try {
            if (crescentes) {
                achados.reserve(lote.size());
                linhas.reserve(lote.size());
                LeLinhas(lote, true, [&](qint64 id, QByteArray& linha) {
                    achados << id;
                    linhas << std::move(linha);
                });
            } else {
                // (A rowid listed twice shows the same values twice.)
                const QHash<qint64, QByteArray> lidas = LePagina(lote);
                for (qint64 id : lote) {
                    auto l = lidas.constFind(id);
                    if (l == lidas.cend())
                        continue; // deleted since the search
                    achados << id;
                    linhas << *l;
                }
            }
        } catch (const ErroBanco& e) {
            lidos_ = resultado_.size(); // stop reading
            emit FalhaLeitura(e.Numero(), e.Texto());
            return;
        }
        Acrescenta(achados, linhas);
    }
}

void ModeloPaginado::LeTudoESolta()
{
    guardaTudo_ = true;
    LeTudo();
    banco_ = nullptr;
}

int ModeloPaginado::rowCount(const QModelIndex& pai) const
{
    if (pai.isValid())
        return 0;
    return todas_ && Parcial() ? int(conta_) : int(rowids_.size());
}

int ModeloPaginado::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(cabecalhos_.size());
}

QVariant ModeloPaginado::data(const QModelIndex& indice, int papel) const
{
    // The edit role too: an editable list box takes the text of the entry
    // chosen from it by that role.
    if (!indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole))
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
    // A list that holds every row has no more rows to add.
    return !pai.isValid() && banco_ && !(todas_ && Parcial()) && (lidos_ < resultado_.size() || Parcial());
}

void ModeloPaginado::fetchMore(const QModelIndex& pai)
{
    if (!canFetchMore(pai))
        return;
    if (lidos_ >= resultado_.size()) {
        // The next page of a search by key.
        try {
            if (LeMais(resultado_, ultimo_, pagina_) < pagina_)
                fimChaves_ = true;
        } catch (const ErroBanco& e) {
            fimChaves_ = true; // stop reading
            emit FalhaLeitura(e.Numero(), e.Texto());
            return;
        }
        posicoes_.reset();
    }
    const QVector<qint64> pagina = resultado_.mid(lidos_, pagina_);
    lidos_ += pagina.size();
    QHash<qint64, QByteArray> lidas;
    try {
        lidas = LePagina(pagina);
    } catch (const ErroBanco& e) {
        lidos_ = resultado_.size(); // stop reading
        emit FalhaLeitura(e.Numero(), e.Texto());
        return;
    }
    AcrescentaLidas(pagina, lidas);
}

} // namespace janelas
