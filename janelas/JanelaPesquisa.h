#pragma once
// What the picker windows (customers, products) and the customer history
// share: the frame "Busca por" with an option and a search box per key (only
// the chosen key's box shows), and the grid of rows over a paged model.

#include <QPair>
#include <QString>
#include <QVector>
#include <functional>

class ModeloPaginado;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTableView;
class QWidget;

// The frame Frame1 of <janela>: an option Option1(i) per key (caption and
// tool tip), calling <clique> with its index, above the boxes Text1(i), whose
// keys <janela> filters; the first key's box shows.
QGroupBox* CriaFrameBusca(QWidget* janela, const QList<QPair<QString, QString>>& chaves,
                          QVector<QRadioButton*>& Option1, QVector<QLineEdit*>& Text1,
                          const std::function<void(int)>& clique);

// A read-only grid over <modelo> whose keys <janela> filters: a click
// remembers the row (LinhaGrade) and a page that cannot be read is told.
void PreparaGradePaginada(QWidget* janela, QTableView* grade, ModeloPaginado* modelo);

// The grid before any search: the header alone over one wide column, and
// disabled.
void MostraSoCabecalho(QTableView* grade, ModeloPaginado* modelo, const QString& cabecalho);

// After a search: a grid with rows stands on the first (in <coluna>) and
// takes the focus; one without rows is disabled.
void MostraPrimeiraLinha(QTableView* grade, int total, int coluna);
