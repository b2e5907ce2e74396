#pragma once
// The rows of the defect search: every entry of the solved-defects knowledge
// base (DefeitoSolucionado) by brand, as a paged grid model
// (janelas/ModeloPaginado): the entries' keys in one pass, their columns a
// page at a time as the grid scrolls to them, so no statement stays open
// while the grid is idle.

#include "janelas/ModeloPaginado.h"
#include "orders/EspacoNomes.h"

namespace orders {

class ModeloDefeitos : public ModeloPaginado {
    Q_OBJECT
public:
    enum Coluna { ColMarca = 0, ColModelo, ColDefeito, ColCodigo };

    explicit ModeloDefeitos(QObject* pai = nullptr);

    // Reads the list again; returns the number of entries. Throws ErroBanco.
    int Preenche(Banco& banco);
    int Total() const { return ContaTotal(); }
    // The brand and the key of a row (the key is what a choice hands over).
    QString Marca(int linha) const { return Texto(linha, ColMarca); }
    qint64 Codigo(int linha) const { return Valor(linha, ColCodigo).toLongLong(); }
};

} // namespace orders
