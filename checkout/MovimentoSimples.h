#pragma once
// MovimentoSimples ("Lista de produdos e serviço efetuados pelo caixa"): the
// sale-items window beside the movement browser. After a listing in the mode
// "++Simples" the browser shows it over its own upper part and has it copy
// the listed sales (checkout/ModeloMovimentoSimples.h); it holds that copy
// until the next one, and closes with the browser. It opens grown from its
// centre, on the form's colour (CorFundoForm).
//
//   MovimentoSimples* itens = Janela<MovimentoSimples>(sessao_);
//   Janelas::Mostra(itens);  itens->CarregaLista(*browser->Modelo);

#include "nucleo/Sessao.h"
#include "checkout/ModeloMovimentoSimples.h"

#include <QWidget>
#include "checkout/EspacoNomes.h"

class QTableView;

namespace checkout {

class MovimentoSimples : public QWidget {
    Q_OBJECT
public:
    explicit MovimentoSimples(Sessao& sessao);

    // Replaces the list with the rows of the browser's list.
    void CarregaLista(const ModeloMovimento& lista);

    QTableView* LMov = nullptr;
    ModeloMovimentoSimples* Modelo = nullptr;

private:
    // Hidden columns and widths (twips) as the list shows them.
    void MostraColunas();

protected:
    Sessao& sessao_;
};

} // namespace checkout
