#pragma once
// The read-only grids of the windows: whole rows, one chosen at a time, no
// editing and no row numbers; and the grid's current row, set without running
// the window's choice or read as the row that save and delete act on.

#include <QList>
#include <QStringList>
#include "shell/EspacoNomes.h"

class QAbstractItemModel;
class QTableView;
class QTreeWidget;
class QWidget;

namespace shell {

// Binds <modelo> (when given) and sets the grid up for reading.
void PreparaGradeLeitura(QTableView* grade, QAbstractItemModel* modelo = nullptr);
// The grid's current row set without running the choice (the record pointer
// of a freshly bound grid stands on its first row).
void PoeLinhaAtual(QTableView* grade, int linha);
// The grid's current row; the first when none is current.
int LinhaAtual(const QTableView* grade);

// A list of lines with columns (a report-style list): one line chosen at a
// time, no tree decoration, named <nome>.
QTreeWidget* NovaListaLinhas(QWidget* pai, const char* nome, const QStringList& cabecalhos);
// Replaces the list's lines with <linhas> (one text per column).
void PoeLinhasLista(QTreeWidget* lista, const QList<QStringList>& linhas);

} // namespace shell
