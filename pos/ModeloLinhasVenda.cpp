#include "pos/ModeloLinhasVenda.h"
#include "pos/EspacoNomes.h"

namespace pos {

void ModeloLinhasVenda::PoeLinhas(const QList<LinhaVenda>& linhas)
{
    beginResetModel();
    linhas_ = linhas;
    endResetModel();
}

int ModeloLinhasVenda::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(linhas_.size());
}

int ModeloLinhasVenda::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(NumColunasLProd);
}

QVariant ModeloLinhasVenda::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= linhas_.size() || indice.column() >= NumColunasLProd)
        return {};
    const auto coluna = ColunaLProd(indice.column());
    if (papel == Qt::TextAlignmentRole) {
        if (estilo_ == Estilo::Balcao && (coluna == ColValUnit || coluna == ColVDesc || coluna == ColValTotal))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (papel != Qt::DisplayRole)
        return {};
    const LinhaVenda& l = linhas_.at(indice.row());
    if (coluna == ColPorcento && estilo_ == Estilo::Caixa) {
        // The discount's kind as the cashier reads it.
        if (!l.descontoEmValor)
            return QString();
        return *l.descontoEmValor ? QStringLiteral("$") : QStringLiteral("%");
    }
    return l.Texto(coluna);
}

QVariant ModeloLinhasVenda::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return {};
    return TitulosLProd().value(secao);
}

} // namespace pos
