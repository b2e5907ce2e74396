#include "accounts/ListasConta.h"

#include "platform/CondicoesBusca.h"
#include "platform/Valores.h"

namespace ListasConta {

namespace {

const QString Abertas_ = QStringLiteral("Quitado = 0");
const QString PorVencimento_ = QStringLiteral("DataVencimento, rowid");

QString IndiceAbertas(const QString& tabela)
{
    return QStringLiteral("IxBusca_%1_Aberta").arg(tabela);
}
QString IndiceCompra(const QString& tabela)
{
    return QStringLiteral("IxBusca_%1_Compra").arg(tabela);
}

// The seven kinds every mode has, on <tabela> with its name column.
std::optional<Busca> BuscaComum(TipoLista lista, const QString& tipo, const QString& nome, const QString& data)
{
    const QString tabela = Tabela(lista);
    const QString colunaNome = Campos(lista)[0];
    Busca b;
    b.lista = lista;
    if (tipo == QLatin1String("Mostrar todos")) {
        b.condicao = Abertas_;
        b.ordem = PorVencimento_;
        b.indice = IndiceAbertas(tabela);
    } else if (tipo == QLatin1String("Busca por nome")) {
        b.condicao = CondicoesBusca::ContemExato(colunaNome, nome, b.valores);
        b.ordem = QStringLiteral("rowid");
    } else if (tipo == QLatin1String("Vencidos") || tipo == QLatin1String("Busca data abaixo")) {
        b.condicao = Abertas_ + QStringLiteral(" AND DataVencimento <= ?");
        b.valores << data;
        b.ordem = PorVencimento_;
        b.indice = IndiceAbertas(tabela);
    } else if (tipo == QLatin1String("Pagamento efetuados")) {
        b.condicao = QStringLiteral("Quitado <> 0");
        b.ordem = QStringLiteral("rowid");
        b.indice = IndiceAbertas(tabela);
    } else if (tipo == QLatin1String("Busca data de compra")) {
        b.condicao = QStringLiteral("DataCompra = ? AND ") + Abertas_;
        b.valores << data;
        b.ordem = PorVencimento_;
        b.indice = IndiceCompra(tabela);
    } else if (tipo == QLatin1String("Busca data acima")) {
        b.condicao = Abertas_ + QStringLiteral(" AND DataVencimento >= ?");
        b.valores << data;
        b.ordem = PorVencimento_;
        b.indice = IndiceAbertas(tabela);
    } else {
        return std::nullopt;
    }
    return b;
}

} // namespace

const QStringList& TiposBusca()
{
    static const QStringList tipos = {
        QStringLiteral("Mostrar todos"),
        QStringLiteral("Busca por nome"),
        QStringLiteral("Vencidos"),
        QStringLiteral("Pagamento efetuados"),
        QStringLiteral("Busca data de compra"),
        QStringLiteral("Busca data acima"),
        QStringLiteral("Busca data abaixo"),
        QStringLiteral("Busca cheques por Titular"),
        QStringLiteral("Busca cheques por data"),
        QStringLiteral("Mostra cheque vencido"),
        QStringLiteral("Mostra cheque compensado"),
    };
    return tipos;
}

std::optional<Busca> MontaBusca(bool modoReceber, const QString& tipo, const QString& nome, const QDate& data)
{
    const QString dia = DataGravada(data);
    if (!modoReceber)
        return BuscaComum(TipoLista::Pagar, tipo, nome, dia);
    if (auto b = BuscaComum(TipoLista::Receber, tipo, nome, dia))
        return b;
    const QString tabela = Tabela(TipoLista::Cheques);
    Busca b;
    b.lista = TipoLista::Cheques;
    if (tipo == QLatin1String("Busca cheques por Titular")) {
        b.condicao = CondicoesBusca::ContemExato(QStringLiteral("TitularConta"), nome, b.valores);
        b.ordem = QStringLiteral("rowid");
    } else if (tipo == QLatin1String("Busca cheques por data")) {
        b.condicao = QStringLiteral("DataCompra = ? AND ") + Abertas_;
        b.valores << dia;
        b.ordem = PorVencimento_;
        b.indice = IndiceCompra(tabela);
    } else if (tipo == QLatin1String("Mostra cheque vencido")) {
        b.condicao = Abertas_ + QStringLiteral(" AND DataVencimento <= ?");
        b.valores << dia;
        b.ordem = PorVencimento_;
        b.indice = IndiceAbertas(tabela);
    } else if (tipo == QLatin1String("Mostra cheque compensado")) {
        b.condicao = QStringLiteral("Quitado <> 0");
        b.ordem = QStringLiteral("rowid");
        b.indice = IndiceAbertas(tabela);
    } else {
        return std::nullopt;
    }
    return b;
}

QString Tabela(TipoLista lista)
{
    switch (lista) {
    case TipoLista::Receber:
        return QStringLiteral("ContasReceber");
    case TipoLista::Cheques:
        return QStringLiteral("CadastroCheque");
    case TipoLista::Pagar:
        break;
    }
    return QStringLiteral("ContasPagar");
}

const std::array<QString, TotalColunas>& Campos(TipoLista lista)
{
    static const std::array<QString, TotalColunas> receber = {
        "NomeCliente",   "DataVencimento", "",          "DataCompra",    "ValorTotal",
        "ValorParcela",  "CodVenda",       "NumeroParcela", "DataPagamento", "TipoVenda",
        "TipoPagamento", "TipoRecebimento", "ValorRecebido", "ValorTroco",  "TaxaJuros",
        "Observacao",    "Quitado",        "Funcionario", "CodCliente",    ""};
    static const std::array<QString, TotalColunas> cheques = {
        "TitularConta",  "DataVencimento", "",          "DataCompra",    "ValorTotal",
        "ValorParcela",  "CodVenda",       "NumeroParcela", "DataPagamento", "TipoVenda",
        "TipoPagamento", "TipoRecebimento", "ValorRecebido", "ValorTroco",  "TaxaJuros",
        "Observacao",    "Quitado",        "Funcionario", "CodCliente",    "NumeroCheque"};
    static const std::array<QString, TotalColunas> pagar = {
        "Fornecedor",    "DataVencimento", "",           "DataCompra",    "ValorTotal",
        "ValorParcela",  "CodDoc",         "NumeroParcela", "DataPagamento", "Referente",
        "TipoConta",     "TipoPagamento",  "",           "Funcionario",   "",
        "Observacao",    "Quitado",        "",           "CodFor",        "Codigo"};
    switch (lista) {
    case TipoLista::Receber:
        return receber;
    case TipoLista::Cheques:
        return cheques;
    case TipoLista::Pagar:
        break;
    }
    return pagar;
}

bool ColunaData(int coluna)
{
    return coluna == 1 || coluna == 3 || coluna == 8;
}

int LarguraColuna(int coluna)
{
    switch (coluna) {
    case 0:
        return 2600;
    case 1:
        return 1100;
    case 2:
        return 1000;
    case 14:
        return 3000;
    default:
        return 10;
    }
}

QString Legenda(TipoLista lista, int quantidade)
{
    switch (lista) {
    case TipoLista::Receber:
        return QStringLiteral("Contas - %1 encontradas").arg(quantidade);
    case TipoLista::Cheques:
        return QStringLiteral("Cheques - %1 encontrados").arg(quantidade);
    case TipoLista::Pagar:
        break;
    }
    return QStringLiteral("Contas - %1 encontrados").arg(quantidade);
}

QString TituloErro(TipoLista lista)
{
    switch (lista) {
    case TipoLista::Receber:
        return QStringLiteral("Erro ao carregar lista de contas,Informe o erro ao suporte.");
    case TipoLista::Cheques:
        return QStringLiteral("Erro ao carregar lista de cheques,Informe o erro ao suporte.");
    case TipoLista::Pagar:
        break;
    }
    return QStringLiteral("Erro ao carregar lista contas a pagar,Informe o erro ao suporte.");
}

} // namespace ListasConta

namespace {

QList<ModeloPaginado::Coluna> ColunasModelo(TipoLista lista)
{
    const auto& campos = ListasConta::Campos(lista);
    QList<ModeloPaginado::Coluna> r;
    for (int c = 0; c < ListasConta::TotalColunas; ++c) {
        ModeloPaginado::Coluna col;
        const QString cabecalho = c == 0 ? QStringLiteral("Cliente/Titulo")
                                  : c == 1 ? QStringLiteral("Vencimento")
                                           : QString();
        col.cabecalho = cabecalho;
        if (campos[size_t(c)].isEmpty()) {
            // An empty column: the row's number is read, nothing shown.
            col.nome = QStringLiteral("rowid");
            col.mostra = [](const QVariant&) { return QString(); };
        } else {
            col.nome = campos[size_t(c)];
            if (ListasConta::ColunaData(c))
                col.mostra = [](const QVariant& v) { return v.isNull() ? QString() : MostraData(v.toString()); };
        }
        r << col;
    }
    return r;
}

QStringList Cabecalhos()
{
    QStringList r;
    for (int c = 0; c < ListasConta::TotalColunas; ++c)
        r << (c == 0 ? QStringLiteral("Cliente/Titulo") : c == 1 ? QStringLiteral("Vencimento") : QString());
    return r;
}

} // namespace

ModeloContas::ModeloContas(QObject* pai) : ModeloPaginado(pai)
{
    Prepara();
}

void ModeloContas::Preenche(Banco& banco, const ListasConta::Busca& busca)
{
    ConsultaOrdenada(&banco, ListasConta::Tabela(busca.lista), ColunasModelo(busca.lista), busca.condicao,
                     busca.valores, busca.ordem, {}, busca.indice);
    lista_ = busca.lista;
}

void ModeloContas::Prepara()
{
    Limpa(Cabecalhos());
}
