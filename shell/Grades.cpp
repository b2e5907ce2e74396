#include "shell/Grades.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

void PreparaGradeLeitura(QTableView* grade, QAbstractItemModel* modelo)
{
    if (modelo)
        grade->setModel(modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->setVisible(false);
}

void PoeLinhaAtual(QTableView* grade, int linha)
{
    const bool bloqueado = grade->selectionModel()->blockSignals(true);
    grade->setCurrentIndex(grade->model()->index(linha, 0));
    grade->selectionModel()->blockSignals(bloqueado);
}

int LinhaAtual(const QTableView* grade)
{
    const QModelIndex i = grade->currentIndex();
    return i.isValid() ? i.row() : 0;
}
