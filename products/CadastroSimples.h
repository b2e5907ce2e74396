#pragma once
// CadastroSimples: what the small registers opened from the product window
// (groups and subgroups, tax classes) share beside the register window
// skeleton: their boxes, their grids and their first showing.

class QLineEdit;
class QStandardItemModel;
class QTableView;
class QWidget;

#include <QList>

namespace CadastroSimples {

// A box named <nome> (read-only: a code the database gives).
QLineEdit* NovaCaixa(QWidget* pai, const char* nome, bool leitura);
// A read-only grid named <nome> over <modelo>, its columns <larguras> twips wide.
QTableView* NovaGrade(QWidget* pai, const char* nome, QStandardItemModel* modelo, const QList<int>& larguras);
// The first showing of a small register: at a quarter of the main window,
// fitted into its work area.
void PosicionaNoQuarto(QWidget* janela);

} // namespace CadastroSimples
