#pragma once
// One line of the sale's item list LProd as a value: the product it sells
// (its code and bar codes), the quantity in thousandths, the unit price, the
// discount per unit, the line total and the figures copied from the product
// as amounts, the tax and catalogue fields as texts. A product line has an
// empty "VendaTipo"; a service-order line carries the header's kind there
// (and an order number as its code).
//
// Every amount and the quantity keep, beside their value, the text they came
// with (DinheiroGravado, QuantidadeGravada): a line copied from a stored item
// or from the product writes back the very texts it was made of, and a
// figure the till computes is written in the stored form. Rules read the
// values; the texts serve only the list's cells (Texto), the till's open
// sale and the rows the writers store.

#include "nucleo/Confere.h"
#include "nucleo/DinheiroGravado.h"
#include "nucleo/Valores.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <ostream>
#include "pos/EspacoNomes.h"

namespace pos {

enum ColunaLProd {
    ColCodigo, ColDescricao, ColQt, ColUn, ColValUnit, ColVDesc, ColPorcento, ColValTotal, ColAliquota,
    ColFormaAliquota, ColNumeropedido, ColDepartamento, ColValorCusto, ColFornecedor, ColValorMinimo,
    ColValorVariavel, ColArmazenado, ColVendaTipo, ColGrupo, ColFabricante, ColSubGrupo, ColCodEAN13,
    ColCodEAN14, NumColunasLProd
};

// The headings of LProd, in order.
inline const QStringList& TitulosLProd()
{
    static const QStringList t = {
        "Código", "Descrição", "Qt", "Un", "Val/Unit", "V/Desc", "$%", "Val/Total", "Aliquota", "FormaAliquota",
        "Numeropedido", "Departamento", "ValorCusto", "Fornecedor", "ValorMinimo", "ValorVariavel", "Armazenado",
        "VendaTipo", "Grupo", "Fabricante", "SubGrupo", "CodEAN13", "CodEAN14"};
    return t;
}

// A quantity in thousandths together with the text a line keeps of it. A
// quantity the till computes is written "2,5" (FormaQuantidade); one read
// from a stored item keeps its text. Unreadable text counts as 0, as a
// stored quantity is read everywhere (LeQuantidadeGuardada).
class QuantidadeGravada {
public:
    // None: a null text, the quantity 0.
    QuantidadeGravada() = default;
    explicit QuantidadeGravada(qint64 milesimos);
    static QuantidadeGravada DoTexto(const QString& texto);

    qint64 Milesimos() const { return milesimos_; }
    const QString& Texto() const { return texto_; }
    // The text reads as a quantity (an empty one as 0); false when it
    // counted as 0 for being no number.
    bool Legivel() const { return legivel_; }

    friend bool operator==(const QuantidadeGravada& a, const QuantidadeGravada& b)
    {
        return a.milesimos_ == b.milesimos_ && a.texto_ == b.texto_;
    }

private:
    qint64 milesimos_ = 0;
    QString texto_;
    bool legivel_ = true;
};

// What a test prints of one: its text, quoted.
inline void PrintTo(const QuantidadeGravada& q, std::ostream* saida)
{
    *saida << '"' << q.Texto().toStdString() << '"';
}

// An amount of the list as the till counts it: beyond the largest amount a
// box takes (MaximoDinheiro) it counts as 0, so no product of two amounts
// can overflow.
inline Centavos ValorLista(const DinheiroGravado& valor)
{
    const Centavos v = valor.Valor();
    return (v > MaximoDinheiro || v < -MaximoDinheiro) ? Centavos() : v;
}

struct LinhaVenda {
    // The product: its code (a service order's number on a service-order
    // line) and its bar codes.
    QString codigo, ean13, ean14;
    QString descricao, unidade;
    QuantidadeGravada quantidade;
    DinheiroGravado unitario;  // "Val/Unit"
    DinheiroGravado desconto;  // "V/Desc": the discount per unit
    // "$%": the discount is an amount ("True") or a percentage ("False");
    // nothing on a line that names none (a service order's).
    std::optional<bool> descontoEmValor;
    DinheiroGravado total;     // "Val/Total"
    DinheiroGravado custo;     // "ValorCusto", per unit
    DinheiroGravado minimo;    // "ValorMinimo": the lowest unit price allowed
    // "ValorVariavel": the price typed for the line at the till; the order
    // desk keeps the storage place there.
    DinheiroGravado variavel;
    // The tax fields and the order the line was stored under.
    QString aliquota, formaAliquota, numeroPedido;
    QString departamento, fornecedor, armazenado, vendaTipo, grupo, fabricante, subgrupo;

    // A service-order line puts no product on the sale: its stock never moves.
    bool EhProduto() const { return vendaTipo.trimmed().isEmpty(); }
    // The product with exactly this code and bar code.
    bool MesmoProduto(const QString& cod, const QString& barras) const { return codigo == cod && ean13 == barras; }
    // The quantity in thousandths.
    qint64 Milesimos() const { return quantidade.Milesimos(); }

    // The text of a column as the list and the till's open sale keep it
    // ("True"/"False" for "$%").
    QString Texto(ColunaLProd coluna) const;
    // A column set from its text (the till's open sale read back, a line
    // written out by hand).
    void PoeTexto(ColunaLProd coluna, const QString& texto);

    bool operator==(const LinhaVenda&) const = default;
};

// What a test prints of a line: its cells.
void PrintTo(const LinhaVenda& linha, std::ostream* saida);

} // namespace pos
