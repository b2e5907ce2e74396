/*
 * Sets up table views as read-only grids and fills simple multi-column lists. The grid functions
 * act on the view's current index, so setting the row needs a model bound first; the lists keep
 * their own items instead.
 */
#include "shell/Grades.h"

#include <QTreeWidget>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include "shell/EspacoNomes.h"

namespace shell {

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
    // Slots connected to the selection model do not run on this change. The earlier state is put
    // back afterwards, so a caller that had already blocked the signals keeps them blocked.
    const bool bloqueado = grade->selectionModel()->blockSignals(true);
    grade->setCurrentIndex(grade->model()->index(linha, 0));
    grade->selectionModel()->blockSignals(bloqueado);
}

int LinhaAtual(const QTableView* grade)
{
    const QModelIndex i = grade->currentIndex();
    // An empty grid also gives 0, so the result does not prove that row 0 exists.
    return i.isValid() ? i.row() : 0;
}

QTreeWidget* NovaListaLinhas(QWidget* pai, const char* nome, const QStringList& cabecalhos)
{
    auto* l = new QTreeWidget(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setRootIsDecorated(false);
    l->setHeaderLabels(cabecalhos);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

void PoeLinhasLista(QTreeWidget* lista, const QList<QStringList>& linhas)
{
    lista->clear();
    for (const QStringList& l : linhas)
        lista->addTopLevelItem(new QTreeWidgetItem(l));
}

} // namespace shell
