#include "orders/PesquisaDefeitoDados.h"

#include <QHash>

namespace {
constexpr int TamanhoPagina = 256;
}

ModeloDefeitos::ModeloDefeitos(QObject* pai) : QAbstractTableModel(pai) {}

int ModeloDefeitos::Preenche(Banco& banco)
{
    // One pass in brand order: every key, and the columns of the first page.
    QVector<qint64> chaves;
    QVector<Linha> linhas;
    QSqlQuery q = banco.Executa(
        QStringLiteral("SELECT CodDefeito, Marca, Modelo, Defeito FROM DefeitoSolucionado ORDER BY Marca, CodDefeito"));
    while (q.next()) {
        chaves.append(q.value(0).toLongLong());
        if (linhas.size() < TamanhoPagina)
            linhas.append({q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    }
    beginResetModel();
    banco_ = &banco;
    chaves_ = std::move(chaves);
    linhas_ = std::move(linhas);
    endResetModel();
    return Total();
}

QString ModeloDefeitos::Marca(int linha) const
{
    return linha >= 0 && linha < linhas_.size() ? linhas_[linha].marca : QString();
}

qint64 ModeloDefeitos::Codigo(int linha) const
{
    return linha >= 0 && linha < chaves_.size() ? chaves_[linha] : 0;
}

void ModeloDefeitos::LeTudo()
{
    while (canFetchMore())
        fetchMore();
}

int ModeloDefeitos::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(linhas_.size());
}

int ModeloDefeitos::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : 4;
}

QVariant ModeloDefeitos::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || papel != Qt::DisplayRole || indice.row() >= linhas_.size())
        return {};
    const Linha& l = linhas_[indice.row()];
    switch (indice.column()) {
    case ColMarca:
        return l.marca;
    case ColModelo:
        return l.modelo;
    case ColDefeito:
        return l.defeito;
    case ColCodigo:
        return QString::number(chaves_[indice.row()]);
    }
    return {};
}

QVariant ModeloDefeitos::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return {};
    static const char* const cabecalhos[] = {"Marca", "Modelo", "Defeito", "Cod"};
    return secao >= 0 && secao < 4 ? QString::fromLatin1(cabecalhos[secao]) : QVariant();
}

bool ModeloDefeitos::canFetchMore(const QModelIndex& pai) const
{
    return !pai.isValid() && banco_ && linhas_.size() < chaves_.size();
}

void ModeloDefeitos::fetchMore(const QModelIndex& pai)
{
    if (!canFetchMore(pai))
        return;
    const qsizetype inicio = linhas_.size();
    const qsizetype fim = qMin<qsizetype>(chaves_.size(), inicio + TamanhoPagina);
    QStringList marcas;
    QVariantList valores;
    for (qsizetype i = inicio; i < fim; ++i) {
        marcas << QStringLiteral("?");
        valores << chaves_[i];
    }
    QHash<qint64, Linha> lidas;
    try {
        QSqlQuery q = banco_->Executa(
            QStringLiteral("SELECT CodDefeito, Marca, Modelo, Defeito FROM DefeitoSolucionado WHERE CodDefeito IN (%1)")
                .arg(marcas.join(QLatin1Char(','))),
            valores);
        while (q.next())
            lidas.insert(q.value(0).toLongLong(), {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    } catch (const ErroBanco&) {
        // The grid keeps the rows read so far.
        chaves_.resize(linhas_.size());
        return;
    }
    beginInsertRows({}, int(inicio), int(fim - 1));
    for (qsizetype i = inicio; i < fim; ++i)
        linhas_.append(lidas.value(chaves_[i]));
    endInsertRows();
}
