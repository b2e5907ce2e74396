#include "orderdesk/DadosPedido.h"

#include "pos/DadosVenda.h"
#include "pos/EstoqueCaixa.h"
#include "pos/VendaGuardada.h"
#include "nucleo/CondicoesBusca.h"
#include "nucleo/Dialeto.h"

#include <QCoreApplication>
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
        item.PoeTexto(ColunaLBusca(c), c == BusFormaAliquota ? QString() : TextoLBusca(c, Valor(linha, c)));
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

namespace PedidoDeixado {

namespace {

const QString Tabela = QStringLiteral("BalcaoPedidoAberto");

void CriaTabela(Banco& b)
{
    b.ExecutaProprio(DialetoDaConexao(b).CriaTabela(
        Tabela, QStringLiteral("Balcao TEXT, CodPeca TEXT, CodEAN13 TEXT, Quantidade INTEGER")));
    b.ExecutaProprio(QStringLiteral("CREATE INDEX IF NOT EXISTS IxBalcaoPedidoAberto_Balcao ON BalcaoPedidoAberto (Balcao)"));
}

} // namespace

QString BalcaoDeste()
{
    return QCoreApplication::applicationName() + QLatin1Char(' ') + pos::NomeDoCaixa();
}

void Guarda(Transacao& t, const QString& balcao, const RegrasPedido::Retido& excesso)
{
    Banco& b = t.banco();
    CriaTabela(b);
    b.Escreve(QStringLiteral("DELETE FROM BalcaoPedidoAberto WHERE Balcao = ?"), {balcao});
    for (auto i = excesso.cbegin(); i != excesso.cend(); ++i)
        if (i.value() != 0)
            b.Escreve(QStringLiteral("INSERT INTO BalcaoPedidoAberto (Balcao, CodPeca, CodEAN13, Quantidade) "
                                     "VALUES (?, ?, ?, ?)"),
                      {balcao, i.key().first, i.key().second.isNull() ? QStringLiteral("") : i.key().second,
                       i.value()});
}

void Esquece(Transacao& t, const QString& balcao)
{
    Guarda(t, balcao, {});
}

RegrasPedido::Retido Le(Banco& banco, const QString& balcao)
{
    RegrasPedido::Retido r;
    if (!banco.TabelaExiste(Tabela))
        return r;
    banco.PercorreLinhas(QStringLiteral("SELECT CodPeca, CodEAN13, Quantidade FROM BalcaoPedidoAberto WHERE Balcao = ?"),
                         {balcao}, [&](const QVector<QVariant>& l) {
                             r[{l.at(0).toString(), l.at(1).toString()}] += l.at(2).toLongLong();
                             return true;
                         });
    return r;
}

int Devolve(Transacao& t, const QString& balcao)
{
    const RegrasPedido::Retido deixado = Le(t.banco(), balcao);
    int movidos = 0;
    for (auto i = deixado.cbegin(); i != deixado.cend(); ++i)
        if (i.value() != 0 && MoveEstoque(t, i.key().first, i.key().second, i.value()))
            ++movidos;
    if (!deixado.isEmpty())
        Esquece(t, balcao);
    return movidos;
}

} // namespace PedidoDeixado

namespace {

// <a> - <b>, product by product.
RegrasPedido::Retido Diferenca(const RegrasPedido::Retido& a, const RegrasPedido::Retido& b)
{
    RegrasPedido::Retido r;
    for (auto i = a.cbegin(); i != a.cend(); ++i)
        r[i.key()] += i.value();
    for (auto i = b.cbegin(); i != b.cend(); ++i)
        r[i.key()] -= i.value();
    return r;
}

// The stock of a product as stored now, read in the caller's write and
// taken as the result list takes it (a stock without value lists as one
// unit); nullopt when no product has the code and bar code.
std::optional<std::pair<qint64, QString>> EstoqueAgora(Transacao& t, const RegrasPedido::ChaveProduto& produto)
{
    const auto e = LeEstoqueGuardado(t, produto.first, produto.second);
    if (!e)
        return std::nullopt;
    const QString texto = TextoLBusca(BusDisponivel, e->quantidade);
    const auto q = LeQuantidadeGuardada(texto);
    if (!q)
        throw ErroBanco(QStringLiteral("Estoque do produto %1 não é um número: %2").arg(produto.first.left(40), texto.left(40)));
    return std::pair{*q, e->descricao};
}

} // namespace

void EstoquePedidoBanco::Move(const RegrasPedido::Retido& de, const RegrasPedido::Retido& para,
                              const RegrasPedido::Retido& gravado, bool confere)
{
    const RegrasPedido::Retido diferenca = Diferenca(para, de);
    Transacao t(banco_);
    for (auto i = diferenca.cbegin(); i != diferenca.cend(); ++i) {
        if (i.value() == 0)
            continue;
        // Taken now: the shelf must hold it as stored, whatever the list
        // showed when the search ran.
        if (confere && i.value() > 0)
            if (const auto e = EstoqueAgora(t, i.key()); e && e->first < i.value())
                throw ErroEstoquePedido(
                    QStringLiteral("Estoque insuficiente: o produto %1 (%2) tem %3 em estoque e o pedido tira %4.\r\n"
                                   "Nada foi mudado no pedido: busque o produto de novo para ver o estoque de agora.")
                        .arg(i.key().first.left(25), e->second.left(60), FormaQuantidade(e->first),
                             FormaQuantidade(i.value())));
        // Held more: the stock goes down by it.
        MoveEstoque(t, i.key().first, i.key().second, -i.value());
    }
    PedidoDeixado::Guarda(t, balcao_, Diferenca(para, gravado));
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
    PedidoDeixado::Esquece(t, balcao_);
    t.Confirma();
    return true;
}

int EstoquePedidoBanco::DevolveDeixado()
{
    if (PedidoDeixado::Le(banco_, balcao_).isEmpty())
        return 0;
    Transacao t(banco_);
    const int movidos = PedidoDeixado::Devolve(t, balcao_);
    t.Confirma();
    return movidos;
}

} // namespace orderdesk
