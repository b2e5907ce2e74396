#pragma once
// PesquisaOs ("Pesquisa Ordem Serviço"): finds a service order, or a
// technical visit, by one of eight keys and hands the pick to the window
// that asked for the search. The command that opened it last says which
// one (its origin: the intake, the exit window, the technician's window or,
// in visit mode, the visit window); a pick goes there through
// delivery/RotaOs, and the window stays open. The statements live in
// PesquisaOsDados.

#include "nucleo/Sessao.h"
#include "delivery/PesquisaOsDados.h"
#include "delivery/RotaOs.h"
#include "shell/Conectar.h"

#include <QVector>
#include <QWidget>
#include "delivery/EspacoNomes.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace delivery {

class PesquisaOs : public QWidget {
    Q_OBJECT
public:
    explicit PesquisaOs(Sessao& sessao);

    // Who receives the picks from now on. The visit origin puts the window
    // into visit mode, any other into the order search (a change of mode
    // empties the grid).
    void DefineOrigem(OrigemOs origem);
    // Opened by a command: in its caller's mode, the boxes and the grid
    // empty, the cursor in the chosen key's box.
    void Abre(OrigemOs origem);
    OrigemOs Origem() const { return origem_; }
    bool ModoVisita() const { return visita_; }

    void Option1_Click(int Index);
    // The cursor into the search box of the chosen key.
    void FocaBusca();
    // Enter in the search box of key <Index>.
    void Pesquisa(int Index);
    // A double click or Enter on a row (from 0).
    void RetornaOsEscolhida(int linha);
    void NovaVisita();

    QGroupBox* Frame1 = nullptr;
    // Both by the search key (PesquisaOsDados::Chave).
    QVector<QRadioButton*> Option1;
    QVector<QLineEdit*> Text1;
    QPushButton* Botao = nullptr;
    QTableView* Grade = nullptr;
    ModeloPaginado* Modelo = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The grid before any search, and the mode's own caption.
    void LimpaResultado();

    ConexaoJanela conexao_;
    OrigemOs origem_ = OrigemOs::Nenhuma;
    bool visita_ = false;
    int chave_ = 0;
    PesquisaOsDados::Layout layout_;

protected:
    Sessao& sessao_;
};

} // namespace delivery
