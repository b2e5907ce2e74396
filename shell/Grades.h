#pragma once
// The read-only grids of the windows: whole rows, one chosen at a time, no
// editing and no row numbers; and the grid's current row, set without running
// the window's choice or read as the row that save and delete act on.

class QAbstractItemModel;
class QTableView;

// Binds <modelo> (when given) and sets the grid up for reading.
void PreparaGradeLeitura(QTableView* grade, QAbstractItemModel* modelo = nullptr);
// The grid's current row set without running the choice (the record pointer
// of a freshly bound grid stands on its first row).
void PoeLinhaAtual(QTableView* grade, int linha);
// The grid's current row; the first when none is current.
int LinhaAtual(const QTableView* grade);
