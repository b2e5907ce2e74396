#include "products/EstoqueDados.h"

#include "platform/Valores.h"
#include "products/RegrasPreco.h"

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

ModeloEstoque::ModeloEstoque(QObject* pai) : QAbstractTableModel(pai) {}

void ModeloEstoque::Preenche(Banco& banco, const QString& sql, const QVariantList& valores)
{
    QVector<Linha> linhas;
    QSqlQuery q = banco.Executa(sql, valores);
    while (q.next()) {
        const qint64 estoque = LeQuantidade(q.value(1).toString());
        const qint64 minimo = LeQuantidade(q.value(2).toString());
        linhas.append({q.value(0).toLongLong(), estoque, minimo, EstoqueDados::Estado(estoque, minimo)});
    }
    q.finish();
    beginResetModel();
    banco_ = &banco;
    linhas_ = std::move(linhas);
    cabecalho_ = true;
    zeraPrecos_ = false;
    lidas_.clear();
    endResetModel();
    if (!linhas_.isEmpty())
        Valores(0); // the first page at once
}

void ModeloEstoque::MostraTudo(Banco& banco)
{
    Preenche(banco,
             QStringLiteral("SELECT rowid, QuantidadeEstoque, QuantidadeMinima FROM Produto WHERE [Excluidos] = 0 "
                            "ORDER BY CodPeca, rowid"),
             {});
}

void ModeloEstoque::Busca(Banco& banco, int tipo, const QString& texto)
{
    const TipoBuscaEstoque& t = TiposBusca().at(size_t(tipo));
    Preenche(banco,
             QStringLiteral("SELECT rowid, QuantidadeEstoque, QuantidadeMinima FROM Produto WHERE [Excluidos] = 0 "
                            "AND COALESCE(%1, '') LIKE ? ESCAPE '\\' ORDER BY CodPecAut")
                 .arg(Banco::Nome(t.campo)),
             {ComecaPadrao(texto)});
}

void ModeloEstoque::Limpa()
{
    beginResetModel();
    linhas_.clear();
    lidas_.clear();
    cabecalho_ = false;
    zeraPrecos_ = false;
    endResetModel();
}

int ModeloEstoque::Filtra(FiltroEstoque filtro)
{
    QVector<Linha> ficam;
    ficam.reserve(linhas_.size());
    for (Linha l : std::as_const(linhas_)) {
        bool fica = false;
        switch (filtro) {
        case FiltroEstoque::Zerado:
            fica = l.estoque <= 0;
            l.estado = EstadoEstoque::SemEstoque;
            break;
        case FiltroEstoque::Baixo:
            fica = l.estoque <= l.minimo;
            l.estado = EstadoEstoque::Baixo;
            break;
        case FiltroEstoque::Acima:
            fica = l.estoque > l.minimo;
            l.estado = EstadoEstoque::Acima;
            break;
        }
        if (fica)
            ficam << l;
    }
    beginResetModel();
    linhas_ = std::move(ficam);
    endResetModel();
    return int(linhas_.size());
}

int ModeloEstoque::Localiza(int coluna, const QString& texto) const
{
    if (texto.trimmed().isEmpty())
        return -1;
    const QString procura = texto.toUpper();
    for (int i = 0; i < linhas_.size(); ++i)
        if (Texto(i, coluna).trimmed().toUpper().left(procura.size()) == procura)
            return i;
    return -1;
}

QString ModeloEstoque::Cabecalho(int coluna) const
{
    if (!cabecalho_ || coluna < 0 || coluna >= TotalColunas)
        return {};
    return Colunas().at(size_t(coluna)).cabecalho;
}

const QVector<QVariant>* ModeloEstoque::Valores(int linha) const
{
    if (linha < 0 || linha >= linhas_.size() || !banco_)
        return nullptr;
    const qint64 id = linhas_.at(linha).rowid;
    auto achada = lidas_.constFind(id);
    if (achada != lidas_.constEnd())
        return &achada.value();

    // The page of the row: the rows around it that were not read yet.
    if (lidas_.size() > 40 * Pagina)
        lidas_.clear();
    const int inicio = linha / Pagina * Pagina;
    const int fim = std::min(int(linhas_.size()), inicio + Pagina);
    QStringList marcas;
    QVariantList ids;
    for (int i = inicio; i < fim; ++i) {
        const qint64 r = linhas_.at(i).rowid;
        if (!lidas_.contains(r)) {
            marcas << QStringLiteral("?");
            ids << r;
        }
    }
    QStringList nomes{QStringLiteral("rowid")};
    for (const ColunaEstoque& c : Colunas())
        nomes << Banco::Nome(c.campo);
    try {
        QSqlQuery q = banco_->Executa(QStringLiteral("SELECT %1 FROM Produto WHERE rowid IN (%2)")
                                          .arg(nomes.join(QStringLiteral(", ")), marcas.join(QLatin1Char(','))),
                                      ids);
        while (q.next()) {
            QVector<QVariant> valores;
            valores.reserve(TotalColunas);
            for (int c = 0; c < TotalColunas; ++c)
                valores << q.value(c + 1);
            lidas_.insert(q.value(0).toLongLong(), valores);
        }
    } catch (const ErroBanco& e) {
        emit FalhaLeitura(e.Numero(), e.Texto());
    }
    // A row deleted since the fill shows empty.
    for (const QVariant& r : std::as_const(ids))
        if (!lidas_.contains(r.toLongLong()))
            lidas_.insert(r.toLongLong(), QVector<QVariant>(TotalColunas));
    return &lidas_[id];
}

QString ModeloEstoque::Texto(int linha, int coluna) const
{
    if (coluna < 0 || coluna >= TotalColunas)
        return {};
    const QVector<QVariant>* v = Valores(linha);
    if (!v)
        return {};
    const QVariant& valor = v->at(coluna);
    const QString texto = valor.isNull() ? QString() : valor.toString();
    if (zeraPrecos_ && texto.isEmpty() && coluna >= PrecoCusto && coluna <= PrecoMinimo)
        return QStringLiteral("0,00");
    return texto;
}

qint64 ModeloEstoque::CodPecAut(int linha) const
{
    return linha >= 0 && linha < linhas_.size() ? linhas_.at(linha).rowid : 0;
}

EstadoEstoque ModeloEstoque::Estado(int linha) const
{
    return linhas_.at(linha).estado;
}

int ModeloEstoque::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(linhas_.size());
}

int ModeloEstoque::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : TotalColunas;
}

QVariant ModeloEstoque::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= linhas_.size())
        return {};
    switch (papel) {
    case Qt::DisplayRole:
        return Texto(indice.row(), indice.column());
    case Qt::BackgroundRole:
        return Cor(linhas_.at(indice.row()).estado);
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
