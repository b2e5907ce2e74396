#include "orderdesk/DadosPedido.h"

#include "pos/DadosVenda.h"
#include "nucleo/CondicoesBusca.h"
#include "nucleo/Dialeto.h"
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

namespace BuscaPedido {

namespace {

// The bar code and the description: their trigram index for texts of three
// characters or more, else the narrow index of both columns.
CondicoesBusca::Contem Onde(Modo modo)
{
    // The description is in the products' trigram index, which also holds
    // soft-deleted rows; the bar code in the order desk's own.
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

Fonte Condicao(const Dialeto& d, Modo modo, const QString& texto, QVariantList& valores)
{
    // An empty text is contained in every field, an empty one too.
    // Every live product comes in the order of their codes, as the index of
    // that order holds them (no sort of the whole catalogue).
    if (texto.isEmpty())
        return {QStringLiteral("Produto") + d.PeloIndice(QStringLiteral("IxBusca_Produto_Ordem")),
                QStringLiteral("Excluidos = 0"), d.Inteiro(QStringLiteral("CodPeca")) + QStringLiteral(", rowid")};
    if (modo == Departamento || modo == Fabricante) {
        // A shop has a few departments and makers: the text is looked for
        // in their distinct values, and the products found by those.
        const QString indice = modo == Departamento ? QStringLiteral("IxBusca_Produto_Categoria")
                                                    : QStringLiteral("IxBusca_Produto_Fabricante");
        const CondicoesBusca::Fonte f =
            CondicoesBusca::EntreValores(d, QStringLiteral("Produto"), Coluna(modo), indice, false, texto, valores);
        return {f.de, f.onde};
    }
    const CondicoesBusca::Fonte f = CondicoesBusca::ContemTexto(d, Onde(modo), Coluna(modo), texto, valores);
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
    const Fonte f = Condicao(DialetoDaConexao(banco), modo, texto, valores);
    // The whole catalogue: its first page by key in the codes' order and
    // a bounded count, no pass over every product.
    if (texto.isEmpty())
        modelo.ConsultaPorChave(&banco, QStringLiteral("Produto"), Colunas(), f.onde, valores, f.ordem, f.de);
    else
        modelo.ConsultaOrdenada(&banco, QStringLiteral("Produto"), Colunas(), f.onde, valores, f.ordem, f.de);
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

bool EstoquePedidoBanco::CancelaGravado(const RegrasPedido::Retido& de, const QString& numeroPedido)
{
    Transacao t(banco_);
    // Only an order still pending: one the till finalised keeps its sale.
    const int marcadas = banco_.Altera(QStringLiteral("UPDATE CadastroNotaFiscal SET Excluido = -1 WHERE NumeroPedido = ? "
                                                      "AND Finalizado = 0 AND Orcamento = 0 AND Excluido = 0"),
                                       {numeroPedido.trimmed().toLongLong()});
    if (marcadas == 0)
        return false;
    for (auto i = de.cbegin(); i != de.cend(); ++i)
        if (i.value() != 0)
            MoveEstoque(t, i.key().first, i.key().second, i.value());
    t.Confirma();
    return true;
}

} // namespace orderdesk
