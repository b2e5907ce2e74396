#pragma once
// The sale picker's data: every movement row (Movimento), newest day first
// (the newest row first within a day), as the picker lists them: the sale's
// code, its cashier under "Vendedor", its date shown "dd/MM/yyyy" and its
// time ("1" when it has none); the first listed sale whose code begins with
// a typed text; and the sale a row hands over (its code and its date as
// stored, "yyyy/MM/dd").
//
//   ModeloBuscaVenda modelo;
//   BuscaVendaDados::Lista(modelo, banco);      // the first page, the count up to 1.000
//   int linha = BuscaVendaDados::Procura(dialeto, modelo, "1600");   // -1: none
//   VendaEscolhida v = BuscaVendaDados::Escolhida(modelo, linha);
//
// The typed text is only ever a bound value ('%', '_' and '\' match
// themselves; letters whatever their case). Lista and Procura throw
// ErroBanco.

#include "janelas/ModeloPaginado.h"

#include <QString>
#include <QStringList>
#include "checkout/EspacoNomes.h"

namespace checkout {

// A sale chosen in the picker.
struct VendaEscolhida {
    QString codVenda;
    QString data; // "yyyy/MM/dd"; empty when the row has none
};

// The picker's rows: a time the row lacks shows "1".
class ModeloBuscaVenda : public ModeloPaginado {
    Q_OBJECT
public:
    explicit ModeloBuscaVenda(QObject* pai = nullptr);
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
};

namespace BuscaVendaDados {

enum Coluna { ColCodVenda = 0, ColVendedor, ColData, ColHora };

QStringList Cabecalhos();
// Widths of the four columns (twips).
int Largura(int coluna);

// Lists every movement row in <modelo> (read a page at a time); returns
// how many, or more than 1.000 when there are more (see ModeloPaginado).
int Lista(ModeloPaginado& modelo, Banco& banco);
// The first row of the list (from 0) whose code begins with <texto>; -1 when
// none. An empty text finds the first row.
int Procura(const Dialeto& d, const ModeloPaginado& modelo, const QString& texto);
// The sale of row <linha>.
VendaEscolhida Escolhida(const ModeloPaginado& modelo, int linha);

} // namespace BuscaVendaDados

} // namespace checkout
