#include "pos/DadosVenda.h"
#include "pos/NotaFiscal.h"
#include "platform/Servicos.h"
#include "nucleo/CondicoesBusca.h"
#include "nucleo/Dialeto.h"
#include "nucleo/Valores.h"

#include <QSqlQuery>
#include <exception>
#include <iterator>
#include <utility>
#include <variant>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

QString Ou(const QVariant& v, const char* padrao)
{
    const QString t = v.isNull() ? QString() : v.toString();
    return t.isEmpty() ? QString::fromUtf8(padrao) : t;
}

// A cell as the engine gave it (Banco::PercorreCelulas) as its value
// object would read it, and that value's text.
QString TextoCelula(const Banco::Celula& c)
{
    switch (c.tipo) {
    case Banco::Celula::Utf8:
    case Banco::Celula::Bytes:
        return QString::fromUtf8(static_cast<const char*>(c.dados), c.tamanho);
    case Banco::Celula::Utf16:
        return QString(static_cast<const QChar*>(c.dados), c.tamanho);
    case Banco::Celula::Inteiro:
        return QString::number(c.inteiro);
    case Banco::Celula::Real:
        return QVariant(c.real).toString();
    case Banco::Celula::Nulo:
    case Banco::Celula::Utf16Nulo:
        return QString();
    }
    return QString();
}

QVariant ValorCelula(const Banco::Celula& c)
{
    switch (c.tipo) {
    case Banco::Celula::Inteiro:
        return QVariant(qlonglong(c.inteiro));
    case Banco::Celula::Real:
        return QVariant(c.real);
    case Banco::Celula::Nulo:
        return QVariant();
    default:
        return QVariant(TextoCelula(c));
    }
}

} // namespace

LinhaVenda ProdutoVenda::Linha(qint64 milesimos) const
{
    LinhaVenda l;
    l.codigo = codPeca;
    l.descricao = descricao;
    l.quantidade = QuantidadeGravada(milesimos);
    l.unidade = unidade;
    l.unitario = precoVenda;
    l.desconto = valorDesconto;
    l.descontoEmValor = formaDesconto;
    l.total = MultiplicaArredonda(precoVenda.Valor(), milesimos, 1000).value_or(Centavos());
    l.aliquota = aliquota;
    l.departamento = departamento;
    l.custo = precoCusto;
    l.fornecedor = fornecedor;
    l.minimo = precoMinimo;
    l.armazenado = armazenado;
    l.grupo = grupo;
    l.fabricante = fabricante;
    l.subgrupo = subgrupo;
    l.ean13 = ean13;
    l.ean14 = ean14;
    return l;
}

namespace {

const QString ColunasProduto = QStringLiteral(
    "SELECT CodPeca, Descricao, Unidade, PrecoVenda, ValorDesconto, Aliquota, Categoria, PrecoCusto, "
    "Revendedor, PrecoMinimo, Armazenado, GrupoProduto, Fabricante, SubGrupoProduto, CodEAN13, CodDUN14, "
    "QuantidadeEstoque, QuantidadeReservada, FormaDesconto FROM Produto WHERE ");

// The columns of ColunasProduto, in its order.
const QStringList& NomesColunasProduto()
{
    static const QStringList nomes = {
        "CodPeca",     "Descricao",  "Unidade",      "PrecoVenda",      "ValorDesconto", "Aliquota",   "Categoria",
        "PrecoCusto",  "Revendedor", "PrecoMinimo",  "Armazenado",      "GrupoProduto",  "Fabricante", "SubGrupoProduto",
        "CodEAN13",    "CodDUN14",   "QuantidadeEstoque", "QuantidadeReservada", "FormaDesconto"};
    return nomes;
}

// Each column of ColunasProduto but the last (FormaDesconto), in the order of
// the statement, with what an empty one shows: a text, or an amount kept as
// the product keeps it.
using MembroProduto = std::variant<QString ProdutoVenda::*, DinheiroGravado ProdutoVenda::*>;
const std::pair<MembroProduto, const char*> (&CamposProduto())[18]
{
    static const std::pair<MembroProduto, const char*> campos[18] = {
        {&ProdutoVenda::codPeca, ""},        {&ProdutoVenda::descricao, ""},
        {&ProdutoVenda::unidade, ""},        {&ProdutoVenda::precoVenda, "0,00"},
        {&ProdutoVenda::valorDesconto, "0,00"}, {&ProdutoVenda::aliquota, ""},
        {&ProdutoVenda::departamento, ""},   {&ProdutoVenda::precoCusto, "0,00"},
        {&ProdutoVenda::fornecedor, ""},     {&ProdutoVenda::precoMinimo, "0,00"},
        {&ProdutoVenda::armazenado, "Não definido"}, {&ProdutoVenda::grupo, "Não definido"},
        {&ProdutoVenda::fabricante, ""},     {&ProdutoVenda::subgrupo, "Não definido"},
        {&ProdutoVenda::ean13, ""},          {&ProdutoVenda::ean14, ""},
        {&ProdutoVenda::estoque, "1"},       {&ProdutoVenda::reservado, "0"},
    };
    return campos;
}
constexpr int ColunaFormaDesconto = 18;

// Only a stored "no" reads as a percentage.
bool FormaEmValor(const QVariant& forma)
{
    return forma.isNull() || forma.toString().isEmpty() || EhSim(forma);
}

// The product of the values of a row of ColunasProduto (valor(i): column i).
template <class Valor>
ProdutoVenda MontaProduto(Valor&& valor)
{
    const auto& campos = CamposProduto();
    ProdutoVenda p;
    for (int i = 0; i < int(std::size(campos)); ++i) {
        const QString texto = Ou(valor(i), campos[i].second);
        if (const auto* t = std::get_if<QString ProdutoVenda::*>(&campos[i].first))
            p.**t = texto;
        else
            p.*std::get<DinheiroGravado ProdutoVenda::*>(campos[i].first) = DinheiroGravado::DoTexto(texto);
    }
    p.formaDesconto = FormaEmValor(valor(ColunaFormaDesconto));
    return p;
}

// The column of ColunasProduto each column of the lookup list shows, in the
// order of ProdutoVenda::ColunasBusca (-1: none, FormaAliquota).
constexpr int ColunaDaBusca[] = {0, 1, 16, 17, 2, 3, 4, ColunaFormaDesconto, 5, -1,
                                 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The product of the current row of a ColunasProduto statement.
ProdutoVenda LeProduto(const QSqlQuery& q)
{
    return MontaProduto([&q](int i) { return q.value(i); });
}

// The rows of a lookup: the live products whose description (through the
// products' trigram index, a short text on the narrow index of their
// fields) or bar code (through the bar codes' trigram index, a short text on
// the bar code's index) contains the text. Every hit is read, in the order
// of its key.
CondicoesBusca::Fonte FonteBusca(const Dialeto& d, ChaveBuscaProduto chave, const QString& texto, QVariantList& valores)
{
    if (chave == ChaveBuscaProduto::Descricao)
        return CondicoesBusca::ContemTexto(d, {QStringLiteral("Produto"), QStringLiteral("BuscaProduto"), false,
                                            QStringLiteral("IxBusca_Produto_Textos"), true, true},
                                           QStringLiteral("Descricao"), texto, valores);
    return CondicoesBusca::ContemTexto(d, {QStringLiteral("Produto"), QStringLiteral("BuscaProdutoPedido"), true,
                                        QStringLiteral("IxProduto_CodEAN13"), true, true},
                                       QStringLiteral("CodEAN13"), texto, valores);
}

} // namespace

const QStringList& TitulosLBuscaCaixa()
{
    static const QStringList t = {
        "Cód/Peça", "Descrição", "Disponível", "Reservado", "Unidade", "Val/Unidade", "ValorDesconto",
        "FormaDesconto", "Aliquota", "FormaAliquota", "Categoria", "ValorCusto", "Fornecedor", "Preco Minimo",
        "Armazenado", "Grupo", "Fabricante", "SubGrupo", "CodEAN13", "CodEAN14"};
    return t;
}

QStringList ProdutoVenda::ColunasBusca() const
{
    return {codPeca, descricao, estoque, reservado, unidade, precoVenda.Texto(), valorDesconto.Texto(),
            formaDesconto ? QStringLiteral("True") : QStringLiteral("False"), aliquota, QString(), departamento,
            precoCusto.Texto(), fornecedor, precoMinimo.Texto(), armazenado, grupo, fabricante, subgrupo, ean13, ean14};
}

QList<ProdutoVenda> DadosVendaBanco::BuscaProdutos(ChaveBuscaProduto chave, const QString& texto)
{
    QVariantList valores;
    const CondicoesBusca::Fonte f = FonteBusca(DialetoDaConexao(banco_), chave, texto, valores);
    QList<ProdutoVenda> r;
    auto q = banco_.Executa(ColunasProduto + QStringLiteral("rowid IN (SELECT rowid FROM %1 WHERE %2) ORDER BY rowid")
                                                 .arg(f.de, f.onde),
                            valores);
    while (q.next())
        r.append(LeProduto(q));
    return r;
}

BuscaCaixa DadosVendaBanco::PaginaProdutos(ModeloBuscaCaixa& modelo, ChaveBuscaProduto chave, const QString& texto)
{
    QVariantList valores;
    const CondicoesBusca::Fonte f = FonteBusca(DialetoDaConexao(banco_), chave, texto, valores);
    QList<ModeloPaginado::Coluna> colunas;
    for (const QString& c : NomesColunasProduto())
        colunas.append({c, {}, {}});
    modelo.ConsultaPorChave(&banco_, QStringLiteral("Produto"), colunas, f.onde, valores, QStringLiteral("rowid"), f.de,
                            f.dePagina, f.ondePagina);
    BuscaCaixa r{modelo.ContaTotal(), {}};
    if (r.total == 0)
        return r;
    // The last hit: the result's own when it holds every key; else from
    // the end of the rows when there are many (they are dense), or among
    // the few the index gives.
    if (const qint64 ultima = modelo.UltimaChave()) {
        r.ultimoCodigo =
            banco_.Valor(QStringLiteral("SELECT CodPeca FROM Produto WHERE rowid = ?"), {ultima}).toString();
        return r;
    }
    const bool porRowid = modelo.Parcial() && !f.dePagina.isEmpty();
    // Its code in the same statement.
    r.ultimoCodigo = banco_.Valor(QStringLiteral("SELECT CodPeca FROM Produto WHERE rowid = (SELECT rowid FROM %1 "
                                                 "WHERE %2 ORDER BY rowid DESC LIMIT 1)")
                                      .arg(porRowid ? f.dePagina : f.de, porRowid ? f.ondePagina : f.onde),
                                  valores)
                         .toString();
    return r;
}

ProdutoVenda ModeloBuscaCaixa::Produto(int linha) const
{
    return MontaProduto([this, linha](int i) { return Valor(linha, i); });
}

int ModeloBuscaCaixa::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(TitulosLBuscaCaixa().size());
}

QVariant ModeloBuscaCaixa::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || papel != Qt::DisplayRole || indice.column() >= int(std::size(ColunaDaBusca)))
        return {};
    // The cell alone, as ProdutoVenda::ColunasBusca shows it (a list paints
    // each of its cells: the whole product is not made for each).
    const int coluna = ColunaDaBusca[indice.column()];
    if (coluna < 0)
        return QString();
    const QVariant valor = Valor(indice.row(), coluna);
    if (coluna == ColunaFormaDesconto)
        return FormaEmValor(valor) ? QStringLiteral("True") : QStringLiteral("False");
    return Ou(valor, CamposProduto()[coluna].second);
}

QVariant ModeloBuscaCaixa::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return {};
    return TitulosLBuscaCaixa().value(secao);
}

std::optional<ProdutoVenda> DadosVendaBanco::BuscaCodigoBarras(const QString& codigo)
{
    const QString& colunas = ColunasProduto;
    // A bar code of digits is found through the index first (the column
    // keeps numbers); the LIKE keeps the exact comparison of the text. Codes
    // run together into more digits than a whole number holds are no number
    // of the column (a server refuses to compare them as one).
    const QString texto = codigo;
    const bool digitos = !texto.isEmpty() && SoDigitos(texto) == texto && texto.size() <= 18;
    const auto busca = [&]() -> std::optional<ProdutoVenda> {
        QSqlQuery q = digitos
            ? banco_.Executa(colunas + QStringLiteral("CodEAN13 = ? AND %1 AND Excluidos = 0 "
                                                      "ORDER BY rowid LIMIT 1")
                                           .arg(DialetoDaConexao(banco_).Parece(QStringLiteral("CodEAN13"))),
                             {texto, EscapaLike(texto)})
            : banco_.Executa(colunas + QStringLiteral("Excluidos = 0 AND %1 ORDER BY rowid LIMIT 1")
                                           .arg(DialetoDaConexao(banco_).Parece(QStringLiteral("CodEAN13"))),
                             {EscapaLike(texto)});
        if (!q.next())
            return std::nullopt;
        return LeProduto(q);
    };
    try {
        return busca();
    } catch (const ErroBanco& e) {
        // The connection found lost (the server restarted, the shared folder
        // away): the next statement opens it again. The look-up only reads,
        // so it is tried once more: the database back, the scan sells at
        // once; still away, the first failure is told.
        constexpr int NaoAlcancado = 14;
        if ((e.Numero() & 0xFF) != NaoAlcancado || banco_.EmTransacao())
            throw;
        const std::exception_ptr primeira = std::current_exception();
        try {
            return busca();
        } catch (const ErroBanco&) {
            std::rethrow_exception(primeira);
        }
    }
}

bool DadosVendaBanco::TiraEstoque(const ProdutoVenda& produto, qint64 quantidade, const QList<LinhaVenda>& lista,
                                  const VendaAtual& venda, bool semQuantidade)
{
    const auto naoEncontrado = [&produto] {
        return ErroBanco(QStringLiteral("Produto %1 não encontrado no estoque.").arg(produto.codPeca.left(40)));
    };
    Transacao t(banco_);
    if (quantidade > 0) {
        // The stock as stored now, under the write lock.
        const auto estoque = LeEstoque(t, produto.codPeca, produto.ean13);
        if (!estoque)
            throw naoEncontrado();
        if (semQuantidade ? *estoque <= 0 : quantidade > *estoque)
            return false;
    }
    if (!MoveEstoque(t, produto.codPeca, produto.ean13, -quantidade))
        throw naoEncontrado();
    VendaAbertaCaixa::GuardaLinhas(t, caixa_, lista, venda.codPedido, venda.numeroPedido);
    t.Confirma();
    return true;
}

int DadosVendaBanco::DevolveEstoque(const QList<LinhaVenda>& linhas, const QList<LinhaVenda>& lista,
                                    const VendaAtual& venda)
{
    Transacao t(banco_);
    int movidas = 0;
    for (const LinhaVenda& l : linhas) {
        if (!l.EhProduto())
            continue;
        const qint64 qtd = l.quantidade.Milesimos();
        if (qtd == 0)
            continue;
        if (MoveEstoque(t, l.codigo, l.ean13, qtd))
            ++movidas;
    }
    if (lista.isEmpty())
        VendaAbertaCaixa::Esquece(t, caixa_);
    else
        VendaAbertaCaixa::GuardaLinhas(t, caixa_, lista, venda.codPedido, venda.numeroPedido);
    t.Confirma();
    return movidas;
}

void DadosVendaBanco::GuardaVendaAberta(const QList<LinhaVenda>& lista, const VendaAtual& venda)
{
    Transacao t(banco_);
    VendaAbertaCaixa::GuardaLinhas(t, caixa_, lista, venda.codPedido, venda.numeroPedido);
    t.Confirma();
}

QList<LinhaVenda> DadosVendaBanco::ItensGuardados(const QString& codPedido, const QString& numeroPedido)
{
    QList<LinhaVenda> r;
    const qint64 numero = numeroPedido.trimmed().toLongLong();
    // A finalised order's stock left with the sale; the list holds nothing
    // of it to give back.
    if (numero <= 0 || NotaFinalizada(banco_, codPedido.trimmed().toLongLong()))
        return r;
    for (const CadastroPecasNota& i : LeItensPedido(banco_, numero))
        r.append(i.Linha());
    return r;
}

std::optional<VendaGuardada> DadosVendaBanco::LeVendaAberta()
{
    std::optional<VendaGuardada> v = VendaAbertaCaixa::Le(banco_, caixa_);
    if (!v && caixa_ == NomeDoCaixa())
        v = VendaAbertaCaixa::AdotaAntiga(banco_, caixa_, NomeDoComputador());
    return v;
}

void DadosVendaBanco::DesfazVendaAberta()
{
    Transacao t(banco_);
    VendaAbertaCaixa::Devolve(t, caixa_);
    t.Confirma();
}

void DadosVendaBanco::EsqueceVendaAberta()
{
    Transacao t(banco_);
    VendaAbertaCaixa::Esquece(t, caixa_);
    t.Confirma();
}

QList<PedidoPendente> DadosVendaBanco::ListaPedidosPendentes()
{
    QList<PedidoPendente> r;
    // The few unfinished orders in number order by their partial index
    // (its condition written as the index's, so the engine takes it; an
    // order cancelled at the desk is marked Excluido and left out), each
    // row stepped directly: the timer renews the list all day.
    // Each value read as the engine gives it, made text once (no value
    // object per cell).
    banco_.PercorreCelulas(
        QStringLiteral("SELECT CodPedido, NumeroPedido, Finalizado, ValorPagar, NomeVendedor, NomeCliente, TipoVenda, "
                       "DataPedido, HoraPedido FROM CadastroNotaFiscal WHERE Finalizado = 0 AND Orcamento = 0 "
                       "AND Excluido = 0 ORDER BY NumeroPedido DESC NULLS LAST"),
        {}, [&r](const Banco::Celula* l, int) {
            PedidoPendente p;
            p.codAuto = TextoCelula(l[0]);
            p.pedido = TextoCelula(l[1]);
            p.situacao = EhSim(ValorCelula(l[2])) ? QStringLiteral("Finalizado") : QStringLiteral("Pendente");
            p.valorPagar = TextoCelula(l[3]);
            p.vendedor = TextoCelula(l[4]);
            p.cliente = TextoCelula(l[5]);
            p.tipoVenda = p.cliente.isEmpty() ? QStringLiteral("Produto") : TextoCelula(l[6]);
            const QString data = TextoCelula(l[7]);
            p.data = data.isEmpty() ? QString() : MostraData(data);
            p.hora = TextoCelula(l[8]);
            r.append(std::move(p));
            return true;
        });
    return r;
}

std::optional<CabecalhoOrdem> DadosVendaBanco::LeCabecalho(const QString& codPedido)
{
    bool ok = false;
    const qint64 codigo = codPedido.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    auto q = banco_.Executa(QStringLiteral("SELECT NumeroOS, NomeCliente, ValorTotal, TipoVenda FROM CadastroNotaFiscal "
                                           "WHERE CodPedido = ?"),
                            {codigo});
    if (!q.next())
        return std::nullopt;
    return CabecalhoOrdem{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

QStringList DadosVendaBanco::ClientesPorCpfCnpj(const QString& texto)
{
    QStringList r;
    // As typed, or its characters alone ("418.126.526-90" finds the stored
    // 41812652690).
    auto q = banco_.Executa(QStringLiteral("SELECT CodCliente FROM Cliente WHERE CnpjCpf IN (?, ?, ?, ?) "
                                           "AND Excluidos = 0 ORDER BY rowid"),
                            {texto, texto.toUpper(), texto.toLower(), CaracteresCpfCnpj(texto)});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

} // namespace pos
