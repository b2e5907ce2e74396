/*
 * Turns a search kind, a typed name and a date into the pieces of one list query, and maps the
 * grid's twenty columns to the stored columns of three tables. MontaBusca finds the condition of
 * the kind and lets MontaCondicao fill in condition, values, order and index.
 * ModeloContas::Preenche hands that result, with the column layout of the same list, to the paged
 * model. Other code reads the columns by number as well as by name, so moving one in a layout also
 * changes what the detail, the settlement and the receipt read.
 */
#include "accounts/ListasConta.h"

#include "nucleo/CondicoesBusca.h"
#include "nucleo/Valores.h"
#include "nucleo/Dialeto.h"

#include <QHash>
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace ListasConta {

namespace {

const QString Abertas_ = QStringLiteral("Quitado = 0");
// The rowid breaks ties between rows due on the same day. Paging resumes after the last row read,
// and equal dates alone could not tell where that is.
const QString PorVencimento_ = QStringLiteral("DataVencimento, rowid");

QString IndiceAbertas(const QString& tabela)
{
    return QStringLiteral("IxBusca_%1_Aberta").arg(tabela);
}
QString IndiceCompra(const QString& tabela)
{
    return QStringLiteral("IxBusca_%1_Compra").arg(tabela);
}

// What tells the three lists apart: table, trigram index of the name's
// folded copy, the copy, the partial index of the rows without it, count
// caption and error title.
struct DescricaoLista {
    const char* tabela;
    const char* textoBusca;
    const char* dobrada;
    const char* semCopia;
    // Holds one %1, which Legenda replaces by the count's text.
    const char* legenda;
    const char* erro;
};

// The descriptions are function-local statics, so the reference stays valid and callers may keep
// it. A value that is neither Receber nor Cheques ends as payables, as it does in Campos.
const DescricaoLista& Descricao(TipoLista lista)
{
    static const DescricaoLista receber{"ContasReceber", "BuscaContaReceber", "NomeBusca",
                                        "IxBusca_ContasReceber_SemNomeBusca", "Contas - %1 encontradas",
                                        "Erro ao carregar lista de contas,Informe o erro ao suporte."};
    static const DescricaoLista cheques{"CadastroCheque", "BuscaContaCheque", "TitularBusca",
                                        "IxBusca_CadastroCheque_SemTitularBusca", "Cheques - %1 encontrados",
                                        "Erro ao carregar lista de cheques,Informe o erro ao suporte."};
    static const DescricaoLista pagar{"ContasPagar", "BuscaContaPagar", "FornecedorBusca",
                                      "IxBusca_ContasPagar_SemFornecedorBusca", "Contas - %1 encontrados",
                                      "Erro ao carregar lista contas a pagar,Informe o erro ao suporte."};
    return lista == TipoLista::Receber ? receber : lista == TipoLista::Cheques ? cheques : pagar;
}

QString TextoBusca(TipoLista lista)
{
    return QString::fromLatin1(Descricao(lista).textoBusca);
}

// What a kind selects: open rows by due date, a name, open rows due up to
// or from the date, settled rows, open rows whose purchase date contains the
// date.
enum class Condicao { Abertas, Nome, Ate, Quitadas, Compra, Desde };

// The text is compared exactly, and an unknown one gives nullopt. "Vencidos" and "Busca data
// abaixo" both become Ate, so for both of them the limit is the date the caller passes.
std::optional<Condicao> CondicaoDoTipo(const QString& tipo, bool cheque)
{
    static const QHash<QString, Condicao> contas = {
        {QStringLiteral("Mostrar todos"), Condicao::Abertas},
        {QStringLiteral("Busca por nome"), Condicao::Nome},
        {QStringLiteral("Vencidos"), Condicao::Ate},
        {QStringLiteral("Pagamento efetuados"), Condicao::Quitadas},
        {QStringLiteral("Busca data de compra"), Condicao::Compra},
        {QStringLiteral("Busca data acima"), Condicao::Desde},
        {QStringLiteral("Busca data abaixo"), Condicao::Ate},
    };
    // No text stands in both tables, so MontaBusca can try one after the other without ambiguity.
    static const QHash<QString, Condicao> cheques = {
        {QStringLiteral("Busca cheques por Titular"), Condicao::Nome},
        {QStringLiteral("Busca cheques por data"), Condicao::Compra},
        {QStringLiteral("Mostra cheque vencido"), Condicao::Ate},
        {QStringLiteral("Mostra cheque compensado"), Condicao::Quitadas},
    };
    const auto& tabela = cheque ? cheques : contas;
    const auto it = tabela.constFind(tipo);
    if (it == tabela.constEnd())
        return std::nullopt;
    return *it;
}

// Starts with the order and index that suit open rows, and each case replaces what differs. Every
// ? in the condition needs its value in b.valores, in the same order. Ate with 15 March 2024 gives
// "Quitado = 0 AND DataVencimento <= ?" and the single value 2024/03/15.
Busca MontaCondicao(const Dialeto& d, TipoLista lista, Condicao condicao, const QString& nome, const QString& data)
{
    const QString tabela = Tabela(lista);
    Busca b;
    b.lista = lista;
    b.ordem = PorVencimento_;
    b.indice = IndiceAbertas(tabela);
    switch (condicao) {
    case Condicao::Abertas:
        b.condicao = Abertas_;
        break;
    case Condicao::Nome: {
        // Letters' case and accents aside, in the name's folded copy.
        const DescricaoLista& l = Descricao(lista);
        // The first entry of Campos is the name column: NomeCliente, TitularConta or Fornecedor.
        // The source and the condition returned belong together with the values put in b.valores,
        // so all three must be taken from the same call.
        const CondicoesBusca::Fonte f = CondicoesBusca::ContemDobrado(
            d, {tabela, TextoBusca(lista), false, QString(), false}, Campos(lista)[0], QString::fromLatin1(l.dobrada),
            QString::fromLatin1(l.semCopia), nome, b.valores);
        b.origem = f.de;
        b.condicao = f.onde;
        // The open-rows defaults are dropped here. No test of Quitado is added either, so settled
        // rows with a matching name are listed too.
        b.ordem = QStringLiteral("rowid");
        b.indice.clear();
        break;
    }
    case Condicao::Ate:
    case Condicao::Desde:
        // Both limits include the chosen day itself. Stored dates sort as text in calendar order,
        // 2024/02/28 before 2024/03/01, so no conversion is needed.
        b.condicao = Abertas_ + (condicao == Condicao::Ate ? QStringLiteral(" AND DataVencimento <= ?")
                                                           : QStringLiteral(" AND DataVencimento >= ?"));
        b.valores << data;
        break;
    case Condicao::Quitadas:
        // Settled is stored -1: the plain index of Quitado then gives the
        // rows in table order, with nothing to sort.
        b.condicao = QStringLiteral("Quitado = -1");
        b.ordem = QStringLiteral("rowid");
        b.indice = QStringLiteral("Ix%1_Quitado").arg(tabela);
        break;
    case Condicao::Compra:
        // Open rows whose purchase date contains the date: every entry of
        // the narrow index of the purchase dates is tested, never the table.
        b.condicao = CondicoesBusca::ContemExato(d, QStringLiteral("DataCompra"), data, b.valores)
                     + QStringLiteral(" AND ") + Abertas_;
        b.indice = IndiceCompra(tabela);
        break;
    }
    return b;
}

} // namespace

// These texts are also the lookup keys of CondicaoDoTipo. An entry changed here must be changed
// there too, or choosing it gives no search.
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

std::optional<Busca> MontaBusca(const Dialeto& d, bool modoReceber, const QString& tipo, const QString& nome, const QDate& data)
{
    // Put in the stored form once, because the conditions compare texts. Kinds that need no date
    // ignore it.
    const QString dia = DataGravada(data);
    if (const auto c = CondicaoDoTipo(tipo, false))
        return MontaCondicao(d, modoReceber ? TipoLista::Receber : TipoLista::Pagar, *c, nome, dia);
    // Reached only by texts that are no account kind. The mode is tested here because payables
    // have no cheques to search.
    if (const auto c = CondicaoDoTipo(tipo, true); c && modoReceber)
        return MontaCondicao(d, TipoLista::Cheques, *c, nome, dia);
    return std::nullopt;
}

QString Tabela(TipoLista lista)
{
    return QString::fromLatin1(Descricao(lista).tabela);
}

// The count goes in as text because TextoTotal may answer with a phrase instead of a plain number.
QString Legenda(TipoLista lista, int quantidade)
{
    return QString::fromUtf8(Descricao(lista).legenda).arg(ModeloPaginado::TextoTotal(quantidade));
}

QString TituloErro(TipoLista lista)
{
    return QString::fromUtf8(Descricao(lista).erro);
}

// The position in the array is the grid column. Receivables and cheques differ only at 0, the
// name, and at 19, where only cheques have a column.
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
    // TipoPagamento sits at 11 here but at 10 in the other two lists, so a lookup by name and one
    // by number are not interchangeable. ValorPago has no place in this layout, which is why
    // QuitaConta reads it separately.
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

// Due, purchase and payment date sit at 1, 3 and 8 in all three layouts, so the list need not be
// passed.
bool ColunaData(int coluna)
{
    return coluna == 1 || coluna == 3 || coluna == 8;
}

// A twip is 1/1440 inch, so the name column's 2600 make about 1.8 inches.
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

} // namespace ListasConta

namespace {

QStringList Cabecalhos()
{
    QStringList r;
    for (int c = 0; c < ListasConta::TotalColunas; ++c)
        r << (c == 0 ? QStringLiteral("Cliente/Titulo") : c == 1 ? QStringLiteral("Vencimento") : QString());
    return r;
}

QList<ModeloPaginado::Coluna> ColunasModelo(TipoLista lista)
{
    const QStringList cabecalhos = Cabecalhos();
    const auto& campos = ListasConta::Campos(lista);
    QList<ModeloPaginado::Coluna> r;
    for (int c = 0; c < ListasConta::TotalColunas; ++c) {
        ModeloPaginado::Coluna col;
        col.cabecalho = cabecalhos[c];
        // This test must come before the one for empty names: column 2 is empty in every layout
        // and would otherwise show nothing.
        if (c == ListasConta::ColunaSituacao) {
            // The settled rows say so: a part payment's settled part and its
            // open rest share the name and the due date.
            col.nome = QStringLiteral("Quitado");
            col.mostra = [](const QVariant& v) { return EhSim(v) ? QStringLiteral("Quitado") : QString(); };
        } else if (campos[size_t(c)].isEmpty()) {
            // An empty column: the row's number is read, nothing shown.
            col.nome = QStringLiteral("rowid");
            col.mostra = [](const QVariant&) { return QString(); };
        } else {
            col.nome = campos[size_t(c)];
            // A null date is caught first, so MostraData gets only values that are present.
            if (ListasConta::ColunaData(c))
                col.mostra = [](const QVariant& v) { return v.isNull() ? QString() : MostraData(v.toString()); };
        }
        r << col;
    }
    return r;
}

} // namespace

// Gives the headers but leaves lista_ empty, so EscolheConta refuses any row until a first
// Preenche succeeds.
ModeloContas::ModeloContas(QObject* pai) : ModeloPaginado(pai)
{
    Prepara();
}

void ModeloContas::Preenche(Banco& banco, const ListasConta::Busca& busca)
{
    ConsultaPorChave(&banco, ListasConta::Tabela(busca.lista), ColunasModelo(busca.lista), busca.condicao,
                     busca.valores, busca.ordem, busca.origem, {}, {}, busca.indice);
    // Set only after the query has run. If that throws, lista_ still names the list whose rows
    // remain, and a pick is read with the layout that fits them.
    lista_ = busca.lista;
}

// Leaves lista_ as it was; a pick is refused afterwards because there are no rows.
void ModeloContas::Prepara()
{
    Limpa(Cabecalhos());
}

} // namespace accounts
