#pragma once
// AlteraPrecoDados: the bulk price change. One price (cost, sale or minimum)
// of the products chosen by three filters is raised or lowered by a
// percentage or by an amount, in whole cents, rounding half away from zero,
// and stored in the number format ("1.234,50"). The other prices of a
// product are not recomputed.
//
// Selection: with the three filters "Todos" every product (soft-deleted ones
// too), by code. Otherwise each filter applies to its own column only: the
// description begins with its text, the manufacturer and the category
// contain theirs (any letter case); "Todos" or an empty text leaves its
// column free; soft-deleted products are left alone.
//
// The whole change is one transaction: every price is read and written back
// inside it, and a failure leaves every product as it was. An empty or null
// price counts as 0,00; a stored price that is not a number is left as it is
// and not counted. Only prices whose stored text changes are written and
// counted (0 % changes nothing). A percentage must lie above -100 % and at
// most MaiorPercentual; a run that would give a negative price or one past
// MaiorValor is refused whole.

#include "nucleo/Banco.h"
#include "nucleo/Valores.h"

#include <QStringList>
#include <optional>
#include "products/EspacoNomes.h"

namespace products {

enum class CampoPreco { Custo = 0, Venda = 1, Minimo = 2 };

// The filter boxes' texts.
struct FiltrosPreco {
    QString descricao;
    QString fabricante;
    QString categoria;
};

// The entries of the three filter lists ("Todos" first, then the column's
// value of every product that has one, in the column's order).
struct ListasFiltroPreco {
    QStringList descricoes;
    QStringList fabricantes;
    QStringList categorias;
};

// What a run would touch: the products the filters select and, of them,
// those whose price it can change.
struct PreviaReajuste {
    int encontrados = 0;
    int alteraveis = 0;
};

// A run refused before anything was written; Texto() is the message.
class ReajusteRecusado : public ErroBanco {
public:
    explicit ReajusteRecusado(const QString& texto) : ErroBanco(texto, 0) {}
};

class AlteraPrecoDados {
public:
    // 1.000 % in hundredths: the largest rise a run takes.
    static constexpr qint64 MaiorPercentual = 100000;
    // The refusal of a value before the run, or nullopt when it may run.
    static std::optional<QString> RecusaValor(bool percentual, qint64 valor);

    explicit AlteraPrecoDados(Banco& banco) : banco_(banco) {}

    ListasFiltroPreco CarregaFiltros();

    // True when the three filters read exactly "Todos".
    static bool TodosOsProdutos(const FiltrosPreco& filtros);

    PreviaReajuste Previa(const FiltrosPreco& filtros, CampoPreco campo);

    // Changes the prices; <valor> in hundredths (percent or money). Returns
    // the number of prices changed. Throws ReajusteRecusado or ErroBanco with
    // nothing changed.
    int ReajustaPrecos(const FiltrosPreco& filtros, CampoPreco campo, bool percentual, qint64 valor);

    // The value box read as a number in hundredths ("10" -> 1000,
    // "-2,50" -> -250); nullopt when it is empty or not a number.
    static std::optional<qint64> LeValor(const QString& texto);
    // The new price of a stored one; nullopt when the stored text is not a
    // number or the result passes MaiorValor.
    static std::optional<Centavos> NovoPreco(const QVariant& atual, bool percentual, qint64 valor);

private:
    QSqlQuery Seleciona(const FiltrosPreco& filtros, CampoPreco campo);
    Banco& banco_;
};

} // namespace products
