#pragma once
// ListaPecasDados: the parts list beside the exit window. It lists the
// applied parts of exactly one order (its number, its customer's name, and
// no technical visit's rows) and totals them with the bench's own rule
// (TotaisOs: quantity x (price - discount), each line rounded), so the amount
// to pay it writes equals the bench's.

#include "shell/Acoes.h"
#include "orders/LinhasOs.h"
#include "orders/TotaisOs.h"
#include "nucleo/Banco.h"

#include <QList>
#include <QString>
#include "orders/EspacoNomes.h"

namespace orders {

// The order the exit window shows, as it hands it over.
using OsListaPecas = Entregas::OsListaPecas;

// One grid row: description, quantity, unit value, discount, total, cost,
// product code (null texts as empty text, the stored amounts read once).
struct LinhaListaPecas {
    QString descricao, quantidade;
    Centavos valor, desconto, total, custo;
    QString codPeca;
    bool operator==(const LinhaListaPecas&) const = default;
};

struct TotaisListaPecas {
    bool ok = true;
    QString erro;
    Centavos maoObra, pecas, pagar;
};

class ListaPecasDados {
public:
    explicit ListaPecasDados(Banco& banco) : banco_(banco) {}
    QList<LinhaListaPecas> Pecas(const OsListaPecas& os);

    // Fills empty quantities with "1", rewrites each line's total, and gives labour (the labour box as typed,
    // read here), parts and to pay.
    static TotaisListaPecas Calcula(QList<LinhaListaPecas>& linhas, const QString& caixaMaoObra);

private:
    Banco& banco_;
};

} // namespace orders
