#include "products/EstoqueDados.h"

#include "nucleo/CondicoesBusca.h"
#include "nucleo/Dialeto.h"
#include "nucleo/FuncoesBanco.h"
#include "nucleo/Valores.h"
#include "platform/Cores.h"
#include "products/RegrasPreco.h"
#include <algorithm>
#include "products/EspacoNomes.h"

namespace products {

namespace EstoqueDados {

const std::array<ColunaEstoque, TotalColunas>& Colunas()
{
    static const std::array<ColunaEstoque, TotalColunas> colunas = {{
        {QStringLiteral("Cod/Peça"), QStringLiteral("CodPeca"), 1100, 9},
        {QStringLiteral("Cod/Original"), QStringLiteral("CodOriginal"), 1000, 9},
        {QStringLiteral("Módulo"), QStringLiteral("Modulo"), 900, 0},
        {QStringLiteral("Descrição"), QStringLiteral("Descricao"), 3000, 0},
        {QStringLiteral("Uni"), QStringLiteral("Unidade"), 600, 5},
        {QStringLiteral("Marca produto"), QStringLiteral("Fabricante"), 1200, 0},
        {QStringLiteral("Qtd/Estoque"), QStringLiteral("QuantidadeEstoque"), 700, 5},
        {QStringLiteral("Qtd/Minima"), QStringLiteral("QuantidadeMinima"), 700, 5},
        {QStringLiteral("Qtd/Reserva"), QStringLiteral("QuantidadeReservada"), 700, 5},
        {QStringLiteral("Valor custo"), QStringLiteral("PrecoCusto"), 1100, 9},
        {QStringLiteral("Valor venda"), QStringLiteral("PrecoVenda"), 1100, 9},
        {QStringLiteral("Valor minimo"), QStringLiteral("PrecoMinimo"), 1100, 9},
        {QStringLiteral("Valor comissão"), QStringLiteral("ValorComissao"), 900, 9},
        {QStringLiteral("Equivalente"), QStringLiteral("Equivalente"), 1200, 0},
        {QStringLiteral("Local Venda"), QStringLiteral("Armazenado"), 1100, 0},
        {QStringLiteral("Local estoque"), QStringLiteral("ArmazenadoEstoque"), 1100, 0},
        {QStringLiteral("Departamento/Categoria"), QStringLiteral("Categoria"), 1000, 0},
        {QStringLiteral("Fornecedor/Revendedor"), QStringLiteral("Revendedor"), 1300, 0},
        {QStringLiteral("Nº Nota"), QStringLiteral("NotaFiscal"), 1000, 0},
        {QStringLiteral("Data Nota"), QStringLiteral("DataCompra"), 900, 9},
        {QStringLiteral("ICMS"), QStringLiteral("Aliquota"), 500, 9},
        {QStringLiteral("Observação"), QStringLiteral("Observacao"), 5000, 0},
        {QStringLiteral("Cód/Automático"), QStringLiteral("CodPecAut"), 10, 0},
    }};
    return colunas;
}

const std::array<TipoBuscaEstoque, 7>& TiposBusca()
{
    static const std::array<TipoBuscaEstoque, 7> tipos = {{
        {QStringLiteral("Busca por código"), QStringLiteral("CodPeca"), 0},
        {QStringLiteral("Busca por descrição"), QStringLiteral("Descricao"), 3},
        {QStringLiteral("Busca por módulo"), QStringLiteral("Modulo"), 2},
        {QStringLiteral("Busca por nota fiscal"), QStringLiteral("NotaFiscal"), 18},
        {QStringLiteral("Busca por equivalente"), QStringLiteral("Equivalente"), 13},
        {QStringLiteral("Busca por fornecedor"), QStringLiteral("Revendedor"), 17},
        {QStringLiteral("Busca por marca/fabricante"), QStringLiteral("Fabricante"), 5},
    }};
    return tipos;
}

int TipoBusca(const QString& texto)
{
    const auto& tipos = TiposBusca();
    for (size_t i = 0; i < tipos.size(); ++i)
        if (tipos[i].texto == texto)
            return int(i);
    return -1;
}

qint64 LeQuantidade(const QString& texto)
{
    return RegrasPreco::LeNumero(texto, 4).value_or(0);
}

EstadoEstoque Estado(qint64 estoque, qint64 minimo)
{
    if (estoque <= 0)
        return EstadoEstoque::SemEstoque;
    return estoque > minimo ? EstadoEstoque::Acima : EstadoEstoque::Baixo;
}

QColor Cor(EstadoEstoque estado)
{
    switch (estado) {
    case EstadoEstoque::SemEstoque:
        return CorWindows(0x8080FF);
    case EstadoEstoque::Acima:
        return CorWindows(0x00FF00);
    case EstadoEstoque::Baixo:
        break;
    }
    return CorWindows(0x00FFFF);
}

} // namespace EstoqueDados

using namespace EstoqueDados;

namespace {

QList<ModeloPaginado::Coluna> ColunasModelo()
{
    QList<ModeloPaginado::Coluna> r;
    for (const ColunaEstoque& c : Colunas())
        r.append({c.campo, c.cabecalho, {}});
    return r;
}

// The quantities as the engine reads them (empty or unreadable: 0).
const QString Estoque_ = QStringLiteral("ifnull(numero(QuantidadeEstoque, 4), 0)");
const QString Minimo_ = QStringLiteral("ifnull(numero(QuantidadeMinima, 4), 0)");
// The partial index of the quantities: a filter reads no row of the table.
const QString Quantidades_ = QStringLiteral("IxBusca_Produto_Estoque");

} // namespace

ModeloEstoque::ModeloEstoque(QObject* pai) : ModeloPaginado(pai)
{
    TodasAsLinhas(true);
}

void ModeloEstoque::Preenche(Banco& banco, const QString& condicao, const QVariantList& valores,
                             const QString& ordem, const QString& indice, const QString& origem)
{
    ConsultaOrdenada(&banco, QStringLiteral("Produto"), ColunasModelo(), condicao, valores, ordem,
                     origem, indice);
    dialeto_ = &DialetoDaConexao(banco);
    Apresentada();
}

void ModeloEstoque::Apresentada()
{
    beginResetModel();
    cabecalho_ = true;
    zeraPrecos_ = false;
    corFiltro_.reset();
    endResetModel();
}

void ModeloEstoque::MostraTudo(Banco& banco)
{
    // A partial index of the code gives the count and the list in order,
    // reading no row of the table: the first page's keys now, the rest when
    // a row past them is shown, printed or exported.
    ConsultaPorChave(&banco, QStringLiteral("Produto"), ColunasModelo(), QStringLiteral("Excluidos = 0"), {},
                     QStringLiteral("CodPeca, rowid"), {}, {}, {}, QStringLiteral("IxBusca_Produto_Codigo"));
    dialeto_ = &DialetoDaConexao(banco);
    Apresentada();
}

void ModeloEstoque::Busca(Banco& banco, int tipo, const QString& texto)
{
    const TipoBuscaEstoque& t = TiposBusca().at(size_t(tipo));
    // The columns of the products' trigram index (BuscaProduto).
    const bool noIndice = t.campo == QLatin1String("CodPeca") || t.campo == QLatin1String("Descricao") ||
                          t.campo == QLatin1String("Equivalente");
    QVariantList valores;
    const Dialeto& d = DialetoDaConexao(banco);
    // The maker: a shop has a few, so the text is tested on their distinct
    // values and the products read by those.
    if (t.campo == QLatin1String("Fabricante") && !texto.isEmpty()) {
        const CondicoesBusca::Fonte f = CondicoesBusca::EntreValores(
            d, QStringLiteral("Produto"), t.campo, QStringLiteral("IxBusca_Produto_Fabricante"), true, texto, valores);
        Preenche(banco, f.onde, valores, QStringLiteral("rowid"), {}, f.de);
        return;
    }
    // The description by its folded copy (a range of its partial index).
    const bool dobrada = t.campo == QLatin1String("Descricao") && !texto.isEmpty();
    const CondicoesBusca::Fonte f =
        dobrada
            ? CondicoesBusca::ComecaDobrado(d, QStringLiteral("Produto"), t.campo, QStringLiteral("DescricaoBusca"),
                                            QStringLiteral("IxBusca_Produto_Descricao"), texto, valores)
            : CondicoesBusca::ComecaTexto(
                  d, {QStringLiteral("Produto"), QStringLiteral("BuscaProduto"), false, QString(), true}, noIndice,
                  t.campo, texto, valores);
    // Otherwise, unless the trigram index serves, the test reads the
    // column's own index when it has one (the code, the maker), else every
    // row in rowid order (an index holding Excluidos alone would read them
    // out of order).
    QString origem = f.de;
    if (!dobrada && !(noIndice && CondicoesBusca::UsaTrigrama(texto))) {
        if (t.campo == QLatin1String("CodPeca"))
            origem = QStringLiteral("Produto") + d.PeloIndice(QStringLiteral("IxBusca_Produto_Codigo"));
        else if (t.campo == QLatin1String("Fabricante"))
            origem = QStringLiteral("Produto") + d.PeloIndice(QStringLiteral("IxBusca_Produto_Fabricante"));
        else
            origem = QStringLiteral("Produto") + d.SemIndice();
    } else if (!dobrada) {
        origem.clear();
    }
    Preenche(banco, f.onde, valores, QStringLiteral("rowid"), {}, origem);
}

void ModeloEstoque::Limpa()
{
    ModeloPaginado::Limpa();
    beginResetModel();
    cabecalho_ = false;
    zeraPrecos_ = false;
    corFiltro_.reset();
    endResetModel();
}

int ModeloEstoque::Filtra(FiltroEstoque filtro)
{
    if (!cabecalho_)
        return 0;
    switch (filtro) {
    case FiltroEstoque::Zerado:
        Estreita(Estoque_ + QStringLiteral(" <= 0"), {}, Quantidades_);
        corFiltro_ = EstadoEstoque::SemEstoque;
        break;
    case FiltroEstoque::Baixo:
        Estreita(Estoque_ + QStringLiteral(" <= ") + Minimo_, {}, Quantidades_);
        corFiltro_ = EstadoEstoque::Baixo;
        break;
    case FiltroEstoque::Acima:
        Estreita(Estoque_ + QStringLiteral(" > ") + Minimo_, {}, Quantidades_);
        corFiltro_ = EstadoEstoque::Acima;
        break;
    }
    return ContaTotal();
}

int ModeloEstoque::Localiza(int coluna, const QString& texto) const
{
    if (texto.trimmed().isEmpty() || coluna < 0 || coluna >= TotalColunas)
        return -1;
    if (coluna == Descricao) {
        // The description by the range of its folded copy in the copy's
        // index; rows whose copy is missing or begins with blanks are tested
        // as the cell is (its blanks trimmed).
        const QString prefixo = DobraBusca(texto);
        const char32_t ultimo = 0x10FFFF;
        const Dialeto& d = dialeto_ ? *dialeto_ : DialetoDe(MotorBanco::SQLite);
        const QString cela = d.Parece(QStringLiteral("ltrim(Descricao)"));
        // One statement, each term a range of the index of its own (the
        // file's engine joins the three ranges' rows).
        const int achada = ProcuraOnde(
            QStringLiteral("(Excluidos = 0 AND DescricaoBusca >= ? AND DescricaoBusca < ?) OR (Excluidos = 0 AND "
                           "DescricaoBusca IS NULL AND %1) OR (Excluidos = 0 AND DescricaoBusca < '!' AND %1)")
                .arg(cela),
            {prefixo, prefixo + QString::fromUcs4(&ultimo, 1), ComecaPadrao(texto), ComecaPadrao(texto)},
            QStringLiteral("IxBusca_Produto_Descricao"));
        return achada;
    }
    const QString procura = texto.toUpper();
    const qsizetype n = procura.size();
    // Prices are not searched, so the stored text is the cell's. Upper case
    // never shortens a text, so the first n characters decide.
    return Procura(coluna, [&procura, n](const QString& celula) {
        const QStringView v = QStringView(celula).trimmed();
        // Plain ASCII (the usual stored text) is compared a character at a
        // time, with no copies: a difference in it decides.
        if (v.size() >= n) {
            qsizetype i = 0;
            for (; i < n; ++i) {
                const char16_t c = v[i].unicode();
                if (c >= 0x80)
                    break;
                const char16_t maiuscula = c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
                if (maiuscula != procura[i].unicode())
                    return false;
            }
            if (i == n)
                return true;
        }
        return v.left(n).toString().toUpper().left(n) == procura;
    });
}

QString ModeloEstoque::Cabecalho(int coluna) const
{
    if (!cabecalho_ || coluna < 0 || coluna >= TotalColunas)
        return {};
    return Colunas().at(size_t(coluna)).cabecalho;
}

QString ModeloEstoque::Texto(int linha, int coluna) const
{
    if (coluna < 0 || coluna >= TotalColunas || linha < 0 || linha >= rowCount())
        return {};
    const QString texto = ModeloPaginado::Texto(linha, coluna);
    if (zeraPrecos_ && texto.isEmpty() && coluna >= PrecoCusto && coluna <= PrecoMinimo)
        return QStringLiteral("0,00");
    return texto;
}

EstadoEstoque ModeloEstoque::Estado(int linha) const
{
    if (corFiltro_)
        return *corFiltro_;
    return EstoqueDados::Estado(LeQuantidade(ModeloPaginado::Texto(linha, QuantidadeEstoque)),
                                LeQuantidade(ModeloPaginado::Texto(linha, QuantidadeMinima)));
}

int ModeloEstoque::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : TotalColunas;
}

QVariant ModeloEstoque::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    switch (papel) {
    case Qt::DisplayRole:
        return Texto(indice.row(), indice.column());
    case Qt::BackgroundRole:
        return Cor(Estado(indice.row()));
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::TextAlignmentRole: {
        const int alinhamento = Colunas().at(size_t(indice.column())).alinhamento;
        if (alinhamento == 5)
            return int(Qt::AlignHCenter | Qt::AlignBottom);
        if (alinhamento == 9 && RegrasPreco::LeNumero(Texto(indice.row(), indice.column()), 4))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant ModeloEstoque::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole || orientacao != Qt::Horizontal)
        return {};
    return Cabecalho(secao);
}

} // namespace products
