/*
 * Holds a copy of the sale's lines and serves it to Qt views as a flat table. PoeLinhas replaces
 * everything with a reset, while MudaLinhas announces just the rows that differ, so a view can
 * keep its selection and scroll position on the others. Cell texts come from LinhaVenda::Texto,
 * apart from the discount kind under Estilo::Caixa.
 */
#include "pos/ModeloLinhasVenda.h"

#include <algorithm>
#include "pos/EspacoNomes.h"

namespace pos {

void ModeloLinhasVenda::PoeLinhas(const QList<LinhaVenda>& linhas)
{
    beginResetModel();
    linhas_ = linhas;
    endResetModel();
}

bool ModeloLinhasVenda::MudaLinhas(const QList<LinhaVenda>& linhas)
{
    if (linhas == linhas_)
        return false;
    // The rows alike at the start and at the end stay; between them the
    // old rows give way to the new ones: those in the same places changed,
    // the rest come or go.
    const int antes = int(linhas_.size());
    const int depois = int(linhas.size());
    // From A,B,C,D to A,X,D: inicio 1, fim 1, velhas 2, novas 1, so row 1 becomes X and row 2 is
    // removed.
    int inicio = 0;
    while (inicio < antes && inicio < depois && linhas_.at(inicio) == linhas.at(inicio))
        ++inicio;
    // Stops short of the rows already matched at the start, or a row would count twice: A to A,A
    // has inicio 1, fim 0 and inserts one row.
    int fim = 0;
    while (fim < antes - inicio && fim < depois - inicio && linhas_.at(antes - 1 - fim) == linhas.at(depois - 1 - fim))
        ++fim;
    const int velhas = antes - inicio - fim;
    const int novas = depois - inicio - fim;
    const int mudadas = std::min(velhas, novas);
    for (int i = inicio; i < inicio + mudadas; ++i)
        linhas_[i] = linhas.at(i);
    if (mudadas > 0)
        emit dataChanged(index(inicio, 0), index(inicio + mudadas - 1, NumColunasLProd - 1));
    if (novas > velhas) {
        beginInsertRows({}, inicio + mudadas, inicio + novas - 1);
        // Rows before i already equal the new list, so the same index serves both.
        for (int i = inicio + mudadas; i < inicio + novas; ++i)
            linhas_.insert(i, linhas.at(i));
        endInsertRows();
    } else if (velhas > novas) {
        beginRemoveRows({}, inicio + mudadas, inicio + velhas - 1);
        linhas_.remove(inicio + mudadas, velhas - novas);
        endRemoveRows();
    }
    return true;
}

int ModeloLinhasVenda::rowCount(const QModelIndex& pai) const
{
    // Rows have no children, so a valid parent answers 0.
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
    // Outside Estilo::Caixa the cell shows the "True" or "False" of Texto.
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
    // value() gives an empty text for a section out of range.
    return TitulosLProd().value(secao);
}

} // namespace pos
