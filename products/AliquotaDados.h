#pragma once
// AliquotaDados: the tax classes (ClassificaAliquota: a description and an
// ICMS rate kept as a whole number's digits) as the tax-class register reads
// and writes them, with the register's save rules and messages. Products
// copy a class's description and rate: nothing here changes a product.

#include "nucleo/Banco.h"

#include <QList>
#include <QString>
#include <optional>
#include "products/EspacoNomes.h"

namespace products {

struct LinhaAliquota {
    qint64 codigo = 0;
    QString descricao;
    QString icms;
};

// What "&Salvar" hands over: the register's two flags, the kept texts and
// the row chosen in the grid.
struct GravacaoAliquota {
    bool nova = false;
    bool alterada = false;
    QString descricao;
    QString icms; // the rate box as typed
    std::optional<qint64> atual;
};

class AliquotaDados {
public:
    explicit AliquotaDados(Banco& banco) : banco_(banco) {}

    // Every class, by description.
    QList<LinhaAliquota> Aliquotas();

    // The message that refuses the save, or empty text when it may run.
    static QString ConfereGravacao(const GravacaoAliquota& g);
    // The rate as stored: the box's digits without leading zeros; a zero
    // rate (or no digit) is empty text ("17,5" -> "175", "018" -> "18").
    static QString FormataIcms(const QString& texto);

    // Writes what the flags ask; returns the new row's code, if one was
    // added. Throws ErroBanco (nothing written).
    std::optional<qint64> Grava(const GravacaoAliquota& g);
    void Exclui(qint64 codigo);

private:
    Banco& banco_;
};

} // namespace products
