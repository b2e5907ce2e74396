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
// switch, letters become capitals; the derived picker handles its grid's keys
// (or lets every key that types a character choose: escolheAoDigitar_).
// A picker shown, or given the focus as a whole, puts the cursor in the
// chosen key's search box.
//
// The search glue every picker shares is here too: the frame built from the
// keys of its data class, the grid's first header ("Escolha um item
// acima,digite e aperte enter"), the change of key (only the chosen key's box
// shows, emptied with limpaAoTrocarChave_), the result's columns and caption,
// and the row a choice takes (LinhaEscolhida). The picker keeps what differs:
// its search, its caption and where the chosen row goes.

#include "shell/Conectar.h"

#include <QPair>
#include <array>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>
#include "nucleo/Sessao.h"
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
    // A click on the key's option: only that key's search box shows (emptied
    // with limpaAoTrocarChave_) and takes the focus.
    virtual void Option1_Click(int Index);
    // The cursor into the chosen key's search box, where the typing goes.
    void FocaBusca();

    QGroupBox* Frame1 = nullptr;
    QVector<QRadioButton*> Option1;
    QVector<QLineEdit*> Text1;
    QTableView* Grade = nullptr;
    ModeloPaginado* Modelo = nullptr;

    // The grid's header before any search.
    static QString CabecalhoInicial();

    // The grid's row last clicked or chosen (from 1; 0: none yet).
    mutable int LinhaGrade = 0;
    // The columns of the key's search shown (MostraColunas).
    std::array<int, 4> ColunaGrade{};

protected:
    explicit JanelaPesquisa(Sessao& sessao) : sessao_(sessao) {}
    // The frame of the keys (caption and tool tip of each option).
    void CriaFrame(const QList<QPair<QString, QString>>& chaves);
    // The same from a data class's keys: each with its caption (legenda)
    // and, when it has one, its tool tip (dica).
    template <class Chaves>
    void CriaFrame(const Chaves& chaves)
    {
        QList<QPair<QString, QString>> lista;
        for (const auto& c : chaves) {
            if constexpr (requires { c.dica; })
                lista.append({c.legenda, c.dica});
            else
                lista.append({c.legenda, QString()});
        }
        CriaFrame(lista);
    }
    // The grid (a double click chooses), the window's colours, the first key
    // chosen and the grid's header before any search. Called after the
    // frame and any widget that comes before the grid in the tab order.
    // <modelo>: a derived picker's own model (a new ModeloPaginado when
    // none); a picker without keys has no first key to choose.
    void CriaGrade(const QString& cabecalhoInicial = CabecalhoInicial(), ModeloPaginado* modelo = nullptr);

    // Opens the window's connection when it is closed; false stops the search
    // (with buscaSemConexao_, a failure has told the database-missing window
    // and the search goes on, to fail as a search).
    virtual bool Conecta()
    {
        const bool conectado = conexao_.Conectado() || conexao_.Conecta(sessao_);
        return conectado || buscaSemConexao_;
    }
    bool buscaSemConexao_ = false;
    // The result's key columns (ColunaGrade1..4) and the grid's column widths
    // in twips.
    void MostraColunas(const std::array<int, 4>& colunas, const int* larguras, int quantas);
    template <class Larguras>
    void MostraColunas(const std::array<int, 4>& colunas, const Larguras& larguras)
    {
        MostraColunas(colunas, larguras.data(), int(larguras.size()));
    }
    // After a search: the window's caption and the grid on its first row
    // (in <coluna>), or disabled without rows.
    void MostraResultado(const QString& legenda, int total, int coluna);
    // The grid's current row that a choice takes (from 0), remembered in
    // LinhaGrade; none while the grid is disabled or has no current row.
    std::optional<int> LinhaEscolhida() const;
    // Fills Modelo with the hits of <texto> by <chave>; returns how many.
    // Throws ErroBanco, the model as it was.
    virtual int Pesquisa(Banco& banco, int chave, const QString& texto) = 0;
    // Shows the result of a search by <chave> with <total> hits.
    virtual void MostraBusca(int chave, int total) = 0;
    // Hands the grid's current row to the receiver (double click).
    virtual void Escolhe() = 0;
    // Runs <pesquisa> on the connection as Busca does, then MostraBusca(chave).
    void Executa(int chave, const std::function<int(Banco&)>& pesquisa);

    // The search boxes' keys (Enter, capitals), the grid's typing keys with
    // escolheAoDigitar_; other objects: QWidget's.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // Every key that types a character in the grid chooses (Enter, Escape,
    // letters...); keys that only move (arrows, pages, Tab) move.
    bool escolheAoDigitar_ = false;
    // A change of key empties the search boxes.
    bool limpaAoTrocarChave_ = false;
    // A picker opens, or is given the focus as a whole, with the cursor in
    // its search box.
    void showEvent(QShowEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;

    Sessao& sessao_;
    ConexaoJanela conexao_;
};

// The frame Frame1 of <janela>: an option Option1(i) per key (caption and
// tool tip), calling <clique> with its index, above the boxes Text1(i), whose
// keys <janela> filters; the first key's box shows.
QGroupBox* CriaFrameBusca(QWidget* janela, const QList<QPair<QString, QString>>& chaves,
                          QVector<QRadioButton*>& Option1, QVector<QLineEdit*>& Text1,
                          const std::function<void(int)>& clique);

// A read-only grid over <modelo> whose keys <janela> filters: a click
// remembers the row in <linhaGrade> (from 1; none when null) and a page that
// cannot be read is told.
void PreparaGradePaginada(QWidget* janela, QTableView* grade, ModeloPaginado* modelo, int* linhaGrade);

// The grid before any search: the header alone over one wide column, and
// disabled.
void MostraSoCabecalho(QTableView* grade, ModeloPaginado* modelo, const QString& cabecalho);

// After a search: a grid with rows stands on the first (in <coluna>) and
// takes the focus; one without rows is disabled.
void MostraPrimeiraLinha(QTableView* grade, int total, int coluna);

// The widths (twips) of a picker's grid after a search by a key: <larguras>
// with the key's four columns (ColunaGrade1..4) 1350, 1350, 1350 and 1850
// twips wide.
template <std::size_t N>
std::array<int, N> LargurasDaChave(std::array<int, N> larguras, const std::array<int, 4>& colunas)
{
    larguras[std::size_t(colunas[0])] = 1350;
    larguras[std::size_t(colunas[1])] = 1350;
    larguras[std::size_t(colunas[2])] = 1350;
    larguras[std::size_t(colunas[3])] = 1850;
    return larguras;
}

} // namespace janelas
