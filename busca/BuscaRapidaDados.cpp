#include "busca/BuscaRapidaDados.h"
#include "nucleo/CondicoesBusca.h"
#include "nucleo/Dialeto.h"
#include "nucleo/Valores.h"
#include "busca/EspacoNomes.h"

namespace busca {

namespace {

// The columns of the grid's rows.
const QString NomesGrade[ModeloBusca::Colunas] = {
    QStringLiteral("CodOs"), QStringLiteral("NomeCliente"), QStringLiteral("Telefone"), QStringLiteral("Tipo"),
    QStringLiteral("Marca"), QStringLiteral("Modelo"), QStringLiteral("CodOSAut")};

} // namespace

namespace BuscaRapidaDados {

namespace {

// The orders by number, through their partial index (named: an index of
// Excluidos alone would look better to the planner and read every row).
QString PorNumero(const Dialeto& d)
{
    return QStringLiteral("OrdemServico") + d.PeloIndice(QStringLiteral("IxBusca_Os_Codigo"));
}
const QString OrdemNumero = QStringLiteral("CodOs, rowid");

bool SoDigitosSemZeroInicial(const QString& t)
{
    if (t.isEmpty() || t.size() > 18 || t.at(0) == QLatin1Char('0'))
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The ranges of CodOs whose numbers begin with the digits of <t>: the
// number itself, then each tenfold range after it, up to 18 digits or the
// last that begins at <maior> or below. They come in increasing order and
// do not overlap.
QList<QPair<qint64, qint64>> Faixas(const QString& t, qint64 maior)
{
    QList<QPair<qint64, qint64>> r;
    const qint64 n = t.toLongLong();
    qint64 escala = 1;
    for (qsizetype extra = 0; extra <= 18 - t.size() && (extra == 0 || n * escala <= maior); ++extra, escala *= 10)
        r.append({n * escala, n * escala + escala - 1});
    return r;
}

} // namespace

CriterioBusca Criterio(ChaveBusca chave, const QString& texto, bool celular)
{
    switch (chave) {
    case ChaveBusca::Ordem: return {chave, QStringLiteral("CodOs"), texto};
    case ChaveBusca::Nome: return {chave, QStringLiteral("NomeCliente"), texto};
    // Numbers are kept as digits: typed as the screen shows them or bare.
    case ChaveBusca::Telefone:
        return {chave, celular ? QStringLiteral("Celular") : QStringLiteral("Telefone"), CondicoesBusca::Numero(texto)};
    case ChaveBusca::CpfCnpj: return {chave, QStringLiteral("CpfCnpj"), CondicoesBusca::NumeroCpfCnpj(texto)};
    }
    return {};
}

// Every form finds what a LIKE with the typed text (its '%', '_' and '\'
// escaped) finds, ignoring letter case, through an index: the order number
// range by range (whole numbers) in its partial index, the name by its
// folded copy, the phone and the CPF/CNPJ through the orders' trigram index.
FonteBusca Fonte(const Dialeto& d, const CriterioBusca& c, QVariantList& valores, qint64 maior, bool ordenadas)
{
    switch (c.chave) {
    case ChaveBusca::Ordem: {
        if (!SoDigitosSemZeroInicial(c.texto)) {
            valores << ComecaPadrao(c.texto);
            return {PorNumero(d), QStringLiteral("Excluidos = 0 AND %1").arg(d.Parece(QStringLiteral("CodOs"))),
                    OrdemNumero};
        }
        // The ranges one after the other, each a search of the index, the
        // union merged in the result's order and stopped at the page. A
        // server plans a range with a condition apart from the statement
        // around it (and would read every hit and sort them): there each
        // range names its order itself, and gives the grid's columns of
        // its hits, the union named as the table, so the first page comes
        // with its rows in the same statement. (SQLite merges them as they
        // are, and takes longer over ranges that name an order.)
        QStringList faixas;
        const QString faixa =
            ordenadas ? QStringLiteral("SELECT * FROM (SELECT rowid AS rowid, %3 FROM %1 WHERE Excluidos = 0 AND "
                                       "CodOs BETWEEN ? AND ? ORDER BY %2) AS faixa")
                      : QStringLiteral("SELECT rowid AS rowid, CodOs FROM %1 WHERE Excluidos = 0 AND CodOs BETWEEN ? AND ?");
        for (const auto& [de, ate] : Faixas(c.texto, maior)) {
            faixas << (ordenadas ? faixa.arg(PorNumero(d), QStringLiteral("CodOs NULLS FIRST, rowid"),
                                             QStringList(std::begin(NomesGrade), std::end(NomesGrade))
                                                 .join(QStringLiteral(", ")))
                                 : faixa.arg(PorNumero(d)));
            valores << de << ate;
        }
        return {QStringLiteral("(%1) AS %2")
                    .arg(faixas.join(QStringLiteral(" UNION ALL ")),
                         ordenadas ? QStringLiteral("OrdemServico") : QStringLiteral("faixas")),
                QStringLiteral("true"), OrdemNumero};
    }
    case ChaveBusca::Nome: {
        const CondicoesBusca::Fonte f = CondicoesBusca::ComecaDobrado(
            d, QStringLiteral("OrdemServico"), c.coluna, QStringLiteral("NomeBusca"), QStringLiteral("IxBusca_Os_Nome"),
            c.texto, valores);
        return {f.de, f.onde, QStringLiteral("rowid"), f.dePagina, f.ondePagina};
    }
    case ChaveBusca::Telefone:
    case ChaveBusca::CpfCnpj: {
        const CondicoesBusca::Fonte f = CondicoesBusca::ContemTexto(
            d, {QStringLiteral("OrdemServico"), QStringLiteral("BuscaOs"), true, QStringLiteral("IxBusca_Os_Numeros")},
            c.coluna, c.texto, valores);
        return {f.de, f.onde, QStringLiteral("rowid"), f.dePagina, f.ondePagina};
    }
    }
    return {QStringLiteral("OrdemServico"), QStringLiteral("false"), QStringLiteral("rowid")};
}

} // namespace BuscaRapidaDados

namespace {

QList<ModeloPaginado::Coluna> ColunasGrade()
{
    const char* const titulos[ModeloBusca::Colunas] = {"O.S", "Nome", "Telefone", "Tipo", "Marca", "Modelo", ""};
    QList<ModeloPaginado::Coluna> r;
    for (int c = 0; c < ModeloBusca::Colunas; ++c)
        r.append({NomesGrade[c], QString::fromUtf8(titulos[c]), {}});
    r[2].mostra = [](const QVariant& v) { return MascaraTelefone(v.toString()); };
    return r;
}

} // namespace

ModeloBusca::ModeloBusca(QObject* pai) : ModeloPaginado(pai)
{
    DefineTamanhoPagina(Pagina);
    // The grid has its columns and captions before the first search.
    QStringList cabecalhos;
    for (const Coluna& c : ColunasGrade())
        cabecalhos << c.cabecalho;
    Limpa(cabecalhos);
}

qint64 ModeloBusca::Pesquisa(Banco& banco, ChaveBusca chave, const QString& texto)
{
    // The ranges of numbers stop at the largest number stored (a number
    // stored otherwise than as a whole number leaves them all). Read first
    // on a server too: a statement of a dozen ranges costs the server more
    // to plan than this one costs to cross the connection.
    qint64 maior = std::numeric_limits<qint64>::max();
    if (chave == ChaveBusca::Ordem) {
        const QVariant m = banco.Valor(QStringLiteral("SELECT max(CodOs) FROM OrdemServico"));
        if (m.typeId() == QMetaType::LongLong || m.typeId() == QMetaType::Int)
            maior = m.toLongLong();
    }
    const auto busca = [&](const CriterioBusca& c) {
        QVariantList valores;
        const FonteBusca f = BuscaRapidaDados::Fonte(DialetoDaConexao(banco), c, valores, maior, banco.NoServidor());
        ConsultaPorChave(&banco, QStringLiteral("OrdemServico"), ColunasGrade(), f.onde, valores, f.ordem, f.de,
                         f.dePagina, f.ondePagina);
        return qint64(ContaTotal());
    };
    const qint64 total = busca(BuscaRapidaDados::Criterio(chave, texto));
    if (total == 0 && chave == ChaveBusca::Telefone)
        return busca(BuscaRapidaDados::Criterio(chave, texto, true));
    return total;
}

std::optional<LinhaBusca> ModeloBusca::Linha(int linha) const
{
    if (linha < 0 || linha >= rowCount())
        return std::nullopt;
    return LinhaBusca{Rowid(linha),          Valor(linha, 0), Valor(linha, 1), Valor(linha, 2),
                      Valor(linha, 3),       Valor(linha, 4), Valor(linha, 5), Valor(linha, 6)};
}

QVariant ModeloBusca::data(const QModelIndex& indice, int papel) const
{
    // The grid shows its cells as text for editing too, as it always has.
    return ModeloPaginado::data(indice, papel == Qt::EditRole ? int(Qt::DisplayRole) : papel);
}

} // namespace busca
