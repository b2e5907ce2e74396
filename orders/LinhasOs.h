#pragma once
// The lines of a service order at the bench, as the technician's lists hold
// them: one service done (list LExec) and one applied part (list LPeca, 19
// columns). Money is kept as amounts, read once where it was typed or
// stored, and shown "1.234,50"; quantities are the texts the lists show ("2"
// or "1,5"). The totals (TotaisOs) fill the computed amounts.

#include "nucleo/Valores.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include "orders/EspacoNomes.h"

namespace shell { struct ProdutoEscolhido; }

namespace orders {

// A service done: code, text, labour value, discount, net value (computed),
// minimum labour value.
struct LinhaServicoOs {
    QString codigo, servico;
    Centavos valorObra, valorDesconto, liquido, valorMinimo;
    bool operator==(const LinhaServicoOs&) const = default;
};

// A reported defect: its catalogue code and text.
struct LinhaDefeitoOs {
    QString codigo, defeito;
    bool operator==(const LinhaDefeitoOs&) const = default;
};

// An applied part. codPecAut is the stored row's id (0: not stored yet);
// baixaEstoque is empty on a line added since the list was loaded.
struct LinhaPecaOs {
    QString codigo, descricao, quantidade;
    Centavos custo, venda, desconto, total, minimo;
    QString aliquota, tipoAliquota, fornecedor, departamento, armazenado, grupo, unidade;
    bool controleEstoque = false;
    qint64 codPecAut = 0;
    std::optional<bool> baixaEstoque;
    QString subGrupo;

    bool operator==(const LinhaPecaOs&) const = default;

    // The 19 cells of the list, in its column order (amounts "1.234,50",
    // "True"/"False" flags, the row id empty when not stored).
    QStringList Celulas() const;
    static LinhaPecaOs DeCelulas(const QStringList& celulas);
    // A part typed by hand: no stock product behind it ("0000" at the bench,
    // "S/COd" on a visit, or still empty).
    bool Digitada() const;
};

// The codes that stand for a part typed by hand.
bool CodigoDigitado(const QString& codigo);

// A product chosen in the picker: one more of the line with exactly that
// code, else a new line of <quantidadeNova> (" 1" when it is empty, "1" when
// it is not a quantity above zero) with the product's values.
void AdicionaProdutoLinhas(QList<LinhaPecaOs>& linhas, const ProdutoEscolhido& produto,
                           const QString& quantidadeNova);

} // namespace orders
