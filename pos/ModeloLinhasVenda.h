#pragma once
// The sale's item list LProd as a model over the typed lines: a row per
// line, a column per cell under TitulosLProd, each cell the line's text
// (LinhaVenda::Texto). The till and the order desk show their lines through
// it; the lines themselves stay with the cycle that owns them.

#include "pos/LinhaVenda.h"

#include <QAbstractTableModel>
#include <QList>
#include "pos/EspacoNomes.h"

namespace pos {

class ModeloLinhasVenda : public QAbstractTableModel {
public:
    explicit ModeloLinhasVenda(QObject* pai = nullptr) : QAbstractTableModel(pai) {}

    // How the list shows its cells: the till shows "$%" as "$" (an amount)
    // or "%" (a percentage); the order desk shows the stored word and aligns
    // the unit price, the discount and the total to the right.
    enum class Estilo { Caixa, Balcao };
    void DefineEstilo(Estilo estilo) { estilo_ = estilo; }

    // The lines shown now (the list starts again: no row is current).
    void PoeLinhas(const QList<LinhaVenda>& linhas);
    // The same, telling the list only the rows that changed (a scan adds a
    // row, a new sale takes them off; nothing changed tells nothing), so the
    // list repaints only those; the view keeps its current row. False when
    // the lines were already these.
    bool MudaLinhas(const QList<LinhaVenda>& linhas);
    const QList<LinhaVenda>& Linhas() const { return linhas_; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QList<LinhaVenda> linhas_;
    Estilo estilo_ = Estilo::Caixa;
};

} // namespace pos
