#include "orderdesk/DadosPedido.h"

#include "pos/DadosVenda.h"
#include "platform/CondicoesBusca.h"

namespace BuscaPedido {

namespace {

// Each search looks for "contains": its trigram index for texts of three
// characters or more, else the narrow index of the searched columns.
CondicoesBusca::Contem Onde(Modo modo)
{
    // The description is in the products' trigram index, which also holds
    // soft-deleted rows; the other three in the order desk's own.
    if (modo == Descricao)
        return {QStringLiteral("Produto"), QStringLiteral("BuscaProduto"), false, QStringLiteral("IxBusca_Produto_Pedido"),
                true};
    return {QStringLiteral("Produto"), QStringLiteral("BuscaProdutoPedido"), true, QStringLiteral("IxBusca_Produto_Pedido"),
            true};
}

QList<ModeloPaginado::Coluna> Colunas()
{
    QList<ModeloPaginado::Coluna> r;
    const QStringList& campos = CamposLBusca();
    const QStringList& titulos = TitulosLBusca();
    for (int i = 0; i < NumColunasLBusca; ++i)
        // FormaAliquota is not filled: it reads Aliquota again and shows
        // nothing.
        r.append({campos.at(i).isEmpty() ? QStringLiteral("Aliquota") : campos.at(i), titulos.at(i), {}});
    return r;
}

} // namespace

QString Coluna(Modo modo)
{
    switch (modo) {
    case Codigo: return QStringLiteral("CodEAN13");
    case Descricao: return QStringLiteral("Descricao");
    case Fabricante: return QStringLiteral("Fabricante");
    case Departamento: return QStringLiteral("Categoria");
    }
    return {};
}

Fonte Condicao(Modo modo, const QString& texto, QVariantList& valores)
{
    // An empty text is contained in every field, an empty one too.
    if (texto.isEmpty())
        return {QStringLiteral("Produto INDEXED BY IxBusca_Produto_Pedido"), QStringLiteral("Excluidos = 0")};
    const CondicoesBusca::Fonte f = CondicoesBusca::ContemTexto(Onde(modo), Coluna(modo), texto, valores);
    return {f.de, f.onde};
}

QVariant ModeloBusca::data(const QModelIndex& indice, int papel) const
{
    if (papel == Qt::TextAlignmentRole) {
        if (indice.column() == BusDisponivel || indice.column() == BusUnidade)
            return int(Qt::AlignCenter);
        if (indice.column() == BusValUnidade)
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (papel != Qt::DisplayRole || !indice.isValid())
        return ModeloPaginado::data(indice, papel);
    if (indice.column() == BusFormaAliquota)
        return QString();
    return TextoLBusca(indice.column(), Valor(indice.row(), indice.column()));
}

ItemBusca ModeloBusca::Item(int linha) const
{
    ItemBusca item;
    for (int c = 0; c < NumColunasLBusca; ++c)
        item.c[size_t(c)] = c == BusFormaAliquota ? QString() : TextoLBusca(c, Valor(linha, c));
    return item;
}

int Busca(ModeloBusca& modelo, Banco& banco, Modo modo, const QString& texto)
{
    QVariantList valores;
    const Fonte f = Condicao(modo, texto, valores);
    modelo.Consulta(&banco, QStringLiteral("Produto"), Colunas(), f.onde, valores, f.de);
    return modelo.ContaTotal();
}

} // namespace BuscaPedido

void EstoquePedidoBanco::Move(const RegrasPedido::Retido& de, const RegrasPedido::Retido& para)
{
    RegrasPedido::Retido diferenca;
    for (auto i = para.cbegin(); i != para.cend(); ++i)
        diferenca[i.key()] += i.value();
    for (auto i = de.cbegin(); i != de.cend(); ++i)
        diferenca[i.key()] -= i.value();
    Transacao t(banco_);
    for (auto i = diferenca.cbegin(); i != diferenca.cend(); ++i)
        // Held more: the stock goes down by it.
        if (i.value() != 0)
            MoveEstoque(t, i.key().first, i.key().second, -i.value());
    t.Confirma();
}
