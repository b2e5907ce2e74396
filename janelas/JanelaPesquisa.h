#pragma once
// What the picker windows (customers, products) and the customer history
// share: the frame "Busca por" with an option and a search box per key (only
// the chosen key's box shows), and the grid of rows over a paged model.
//
// JanelaPesquisa is the pickers' base: the frame, the grid, the window's own
// connection and the one search of a key (Enter in its box): an empty box
// disables the grid and leaves the earlier rows in view; otherwise the
// derived picker's Pesquisa fills the model on the connection (a failure
// shows the search error and leaves the grid as it was) and MostraBusca shows
// the result. In the search boxes Enter searches and, with the upper-case
// switch, letters become capitals; the derived picker handles its grid's keys.
// A picker shown, or given the focus as a whole, puts the cursor in the
// chosen key's search box.

#include "shell/Conectar.h"

#include <QPair>
#include <array>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>
#include "janelas/EspacoNomes.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTableView;

namespace janelas {

class ModeloPaginado;

class JanelaPesquisa : public QWidget {
    Q_OBJECT
public:
    // Enter in the search box of the key.
    void Busca(int chave);
    // A click on the key's option.
    virtual void Option1_Click(int Index) = 0;
    // The cursor into the chosen key's search box, where the typing goes.
    void FocaBusca();

    QGroupBox* Frame1 = nullptr;
    QVector<QRadioButton*> Option1;
    QVector<QLineEdit*> Text1;
    QTableView* Grade = nullptr;
    ModeloPaginado* Modelo = nullptr;

protected:
    JanelaPesquisa() = default;
    // The frame of the keys (caption and tool tip of each option).
    void CriaFrame(const QList<QPair<QString, QString>>& chaves);
    // The grid (a double click chooses), the window's colours, the first key
    // chosen and the grid's header before any search. Called after the
    // frame and any widget that comes before the grid in the tab order.
    // <modelo>: a derived picker's own model (a new ModeloPaginado when
    // none); a picker without keys has no first key to choose.
    void CriaGrade(const QString& cabecalhoInicial, ModeloPaginado* modelo = nullptr);

    // Opens the window's connection when it is closed; false stops the search
    // (with buscaSemConexao_, a failure has told the database-missing window
    // and the search goes on, to fail as a search).
    virtual bool Conecta()
    {
        const bool conectado = conexao_.Conectado() || conexao_.Conecta();
        return conectado || buscaSemConexao_;
    }
    bool buscaSemConexao_ = false;
    // The result's key columns (ColunaGrade1..4) and the grid's column widths
    // in twips.
    void MostraColunas(const std::array<int, 4>& colunas, const int* larguras, int quantas);
    // Fills Modelo with the hits of <texto> by <chave>; returns how many.
    // Throws ErroBanco, the model as it was.
    virtual int Pesquisa(Banco& banco, int chave, const QString& texto) = 0;
    // Shows the result of a search by <chave> with <total> hits.
    virtual void MostraBusca(int chave, int total) = 0;
    // Hands the grid's current row to the receiver (double click).
    virtual void Escolhe() = 0;
    // Runs <pesquisa> on the connection as Busca does, then MostraBusca(chave).
    void Executa(int chave, const std::function<int(Banco&)>& pesquisa);

    // The search boxes' keys (Enter, capitals); other objects: QWidget's.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // A picker opens, or is given the focus as a whole, with the cursor in
    // its search box.
    void showEvent(QShowEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;

    ConexaoJanela conexao_;
};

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

} // namespace janelas
