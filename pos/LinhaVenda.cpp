/*
 * Turns a sale line into column texts and back. CamposLinha ties each column number to one member,
 * and Texto and PoeTexto both visit that entry and choose the conversion by the member's type. The
 * table must follow the order of ColunaLProd: a column inserted in the middle of one alone would
 * send texts to the wrong fields.
 */
#include "pos/LinhaVenda.h"
#include "pos/EstoqueCaixa.h"

#include <variant>
#include "pos/EspacoNomes.h"

namespace pos {

QuantidadeGravada::QuantidadeGravada(qint64 milesimos) : milesimos_(milesimos), texto_(FormaQuantidade(milesimos)) {}

QuantidadeGravada QuantidadeGravada::DoTexto(const QString& texto)
{
    QuantidadeGravada q;
    // The text is kept as it came, even when it cannot be read: "abc" keeps its text, counts as 0
    // and makes Legivel false.
    q.texto_ = texto;
    const auto lida = LeQuantidadeGuardada(texto);
    q.milesimos_ = lida.value_or(0);
    q.legivel_ = lida.has_value();
    return q;
}

namespace {

using Campo = std::variant<QString LinhaVenda::*, DinheiroGravado LinhaVenda::*, QuantidadeGravada LinhaVenda::*,
                           std::optional<bool> LinhaVenda::*>;

// The member that holds each column, in the list's order.
const Campo CamposLinha[NumColunasLProd] = {
    &LinhaVenda::codigo,       &LinhaVenda::descricao,    &LinhaVenda::quantidade,    &LinhaVenda::unidade,
    &LinhaVenda::unitario,     &LinhaVenda::desconto,     &LinhaVenda::descontoEmValor, &LinhaVenda::total,
    &LinhaVenda::aliquota,     &LinhaVenda::formaAliquota, &LinhaVenda::numeroPedido, &LinhaVenda::departamento,
    &LinhaVenda::custo,        &LinhaVenda::fornecedor,   &LinhaVenda::minimo,        &LinhaVenda::variavel,
    &LinhaVenda::armazenado,   &LinhaVenda::vendaTipo,    &LinhaVenda::grupo,         &LinhaVenda::fabricante,
    &LinhaVenda::subgrupo,     &LinhaVenda::ean13,        &LinhaVenda::ean14,
};

} // namespace

QString LinhaVenda::Texto(ColunaLProd coluna) const
{
    // NumColunasLProd is itself a value of the enum and must not index the table.
    if (coluna < 0 || coluna >= NumColunasLProd)
        return {};
    return std::visit(
        [this](auto membro) -> QString {
            using M = decltype(membro);
            // Chosen at compile time, since the branches fit different member types; money and
            // quantity share the last one because both have Texto().
            if constexpr (std::is_same_v<M, QString LinhaVenda::*>)
                return this->*membro;
            else if constexpr (std::is_same_v<M, std::optional<bool> LinhaVenda::*>)
                return !(this->*membro) ? QString() : *(this->*membro) ? QStringLiteral("True") : QStringLiteral("False");
            else
                return (this->*membro).Texto();
        },
        CamposLinha[coluna]);
}

void LinhaVenda::PoeTexto(ColunaLProd coluna, const QString& texto)
{
    if (coluna < 0 || coluna >= NumColunasLProd)
        return;
    std::visit(
        [this, &texto](auto membro) {
            using M = decltype(membro);
            if constexpr (std::is_same_v<M, QString LinhaVenda::*>) {
                this->*membro = texto;
            } else if constexpr (std::is_same_v<M, std::optional<bool> LinhaVenda::*>) {
                // Three results: blank text clears the value, " true " gives true, and other text,
                // such as "x", gives false.
                const QString t = texto.trimmed();
                if (t.isEmpty())
                    (this->*membro).reset();
                else
                    this->*membro = t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
            } else if constexpr (std::is_same_v<M, DinheiroGravado LinhaVenda::*>) {
                this->*membro = DinheiroGravado::DoTexto(texto);
            } else {
                this->*membro = QuantidadeGravada::DoTexto(texto);
            }
        },
        CamposLinha[coluna]);
}

void PrintTo(const LinhaVenda& linha, std::ostream* saida)
{
    // Empty cells are joined too, so the position of a text tells its column.
    QStringList textos;
    for (int c = 0; c < NumColunasLProd; ++c)
        textos << linha.Texto(ColunaLProd(c));
    *saida << '[' << textos.join(QStringLiteral(" | ")).toStdString() << ']';
}

} // namespace pos
