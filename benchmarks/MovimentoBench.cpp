// The movement browser on the ten-year sample shop: a period of one year
// opened in each mode (the list's count and first page: sale lines one row
// per unit, or movement rows), its totals, and a customer search over the
// year. Each beside the floor, raw SQLite in the same run: for a list, the
// same rows' keys in the same order (each sale line once per unit) and the
// first page of their columns; for the totals, a plain SUM over the same
// rows' whole amounts and shares (and, for the movement rows, one pass over
// their sales' discounts). Medians over one-year periods ending on different
// months of the last year, each period run twice, ours and the floor taking
// turns.
//
//   bench_movimento <Norvat.mdb of the ten-year shop>

#include "benchmarks/BancoAmostra.h"
#include "benchmarks/BuscaVendaBench.h"
#include "checkout/ConsultaMovimento.h"
#include "nucleo/Valores.h"

#include <QDate>
#include <array>
#include <string>
#include <functional>
#include <utility>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

QVariantList Valores(const Periodo& p)
{
    return {DataGravada(p.first), DataGravada(p.second)};
}

FiltroMovimento Filtro(ModoMovimento modo, const Periodo& p)
{
    FiltroMovimento f;
    f.de = p.first;
    f.ate = p.second;
    f.modo = modo;
    return f;
}

// The list rows of a stored quantity, by the engine's own text: floor(q)
// when q is at least 1, else 1 (Null, unreadable, 0, fractions, negatives).
qint64 UnidadesCruas(const unsigned char* t)
{
    if (!t)
        return 1;
    while (*t == ' ')
        ++t;
    if (*t == '-')
        return 1;
    if (*t == '+')
        ++t;
    qint64 n = 0;
    bool algum = false;
    for (; *t && *t != ','; ++t) {
        if (*t == '.')
            continue;
        if (*t < '0' || *t > '9')
            return 1;
        n = n * 10 + (*t - '0');
        algum = true;
    }
    return algum && n >= 1 ? n : 1;
}

// The floor of the detailed list: the rowid and quantity of each line that
// <onde> selects (in <ordem>, or sorted by rowid here when none is given),
// each line once per unit, then the first page of the table's columns read
// by rowid. Returns the number of list rows.
qint64 PisoDetalhada(sqlite3* bd, const QString& onde, const QVariantList& valores, const QString& ordem = {})
{
    sqlite3_stmt* c = PreparaBruto(bd, QStringLiteral("SELECT rowid, Quantidade FROM VendaDetalhada WHERE %1%2")
                                           .arg(onde, ordem.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordem));
    LigaValores(c, valores);
    std::vector<std::pair<qint64, qint64>> linhas;
    while (sqlite3_step(c) == SQLITE_ROW)
        linhas.emplace_back(sqlite3_column_int64(c, 0), UnidadesCruas(sqlite3_column_text(c, 1)));
    sqlite3_finalize(c);
    if (ordem.isEmpty())
        std::sort(linhas.begin(), linhas.end());
    std::vector<qint64> ids;
    ids.reserve(linhas.size());
    for (const auto& [id, n] : linhas)
        for (qint64 i = 0; i < n; ++i)
            ids.push_back(id);
    PaginaBruta(bd, ids, QStringLiteral("*"), QStringLiteral("VendaDetalhada"));
    return qint64(ids.size());
}

// A plain SUM over the rows of the period: their number (or units), four
// amounts and the two shares, read from the whole copies the table keeps
// beside the text.
qint64 SomaCrua(sqlite3* bd, const char* tabela, const QString& unidades, const QStringList& colunas,
                const QVariantList& valores)
{
    QStringList somas{QStringLiteral("SUM(%1)").arg(unidades)};
    for (const QString& c : colunas)
        somas << QStringLiteral("SUM(%1 * %2Centesimos)").arg(unidades, c);
    sqlite3_stmt* st = PreparaBruto(bd, QStringLiteral("SELECT %1 FROM %2 WHERE Data >= ? AND Data <= ?")
                                            .arg(somas.join(QStringLiteral(", ")), QLatin1String(tabela)));
    LigaValores(st, valores);
    qint64 n = 0;
    if (sqlite3_step(st) == SQLITE_ROW) {
        n = sqlite3_column_int64(st, 0);
        for (int i = 1; i < sqlite3_column_count(st); ++i)
            sqlite3_column_int64(st, i);
    }
    sqlite3_finalize(st);
    return n;
}

// The movement rows' totals as the browser shows them, by the best design
// raw SQLite allows: one statement over the period's rows: the sums
// (amounts and the shares rounded row by row) and the cash taken (paid less
// change of the cash sales and of the debts paid later). Returns the number
// of rows.
qint64 TotaisSimplesCrus(sqlite3* bd, const QVariantList& valores)
{
    sqlite3_stmt* st = PreparaBruto(
        bd, QStringLiteral("SELECT count(*), SUM(ValorCustoCentesimos), SUM(ValorPecaCentesimos), "
                           "SUM(ValorDescontoPecaCentesimos), SUM(ValorMaoObraCentesimos), "
                           "SUM(ParteTecnicoCentesimos), SUM(ParteVendedorCentesimos), SUM(ValorTotalCentesimos), "
                           "SUM(ValorPagarCentesimos), SUM(ValorDescontoCentesimos), SUM(ValorPagoCentesimos), "
                           "SUM(ValorDiferencaCentesimos), SUM(CASE WHEN lower(substr(ifnull(Pagamento, ''), 1, 8)) "
                           "= 'dinheiro' OR lower(ifnull(Pagamento, '')) = 'pagar depois' THEN ValorPagoCentesimos - "
                           "max(ValorDiferencaCentesimos, 0) ELSE 0 END) "
                           "FROM Movimento AS m WHERE Data BETWEEN ?1 AND ?2"));
    LigaValores(st, valores);
    std::array<qint64, 13> somas{};
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < 13; ++i)
            somas[size_t(i)] = sqlite3_column_int64(st, i);
    sqlite3_finalize(st);
    somas[8] = somas[12];
    // The figures are kept where the compiler cannot drop them.
    static std::array<qint64, 13> guardadas;
    guardadas = somas;
    return somas[0] + (guardadas[0] < 0 ? 1 : 0);
}

// One line: ours and the floor on every period, twice, taking turns.
void Mede(const char* nome, const std::vector<Periodo>& periodos, const std::function<qint64(const Periodo&)>& nosso,
          const std::function<qint64(const Periodo&)>& piso, bool mesmosHits = true)
{
    std::vector<double> tn, tp;
    qint64 hits = 0, hitsPiso = 0;
    nosso(periodos.front()); // warms the caches
    piso(periodos.front());
    for (int volta = 0; volta < 2; ++volta)
        for (const Periodo& p : periodos) {
            QElapsedTimer r;
            r.start();
            hits = nosso(p);
            tn.push_back(r.nsecsElapsed() / 1e6);
            r.restart();
            hitsPiso = piso(p);
            tp.push_back(r.nsecsElapsed() / 1e6);
        }
    ImprimeBusca(nome, hits, MedianaDe(tn), MedianaDe(tp),
                 mesmosHits && hits != hitsPiso ? "  (FLOOR HITS DIFFER)" : "");
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

int main(int argc, char** argv)
{
    return RodaMedidas(argc, argv, [](Banco& banco) {
        sqlite3* bd = Bruto(banco);
        const std::vector<Periodo> periodos = PeriodosDeUmAno(banco);
        if (periodos.empty())
            return;
        const QDate fim = periodos.front().second;
        const QString periodo = QStringLiteral("Data >= ? AND Data <= ?");

        const auto abre = [&](ModoMovimento modo, const Periodo& p) {
            ModeloMovimento modelo;
            ConsultaMovimento::Lista(banco, Filtro(modo, p), modelo);
            return qint64(modelo.rowCount());
        };
        const auto totais = [&](ModoMovimento modo, const Periodo& p) {
            return ConsultaMovimento::Totais(banco, Filtro(modo, p)).valores[0];
        };

        Mede(
            "movimento_ano_detalhada", periodos, [&](const Periodo& p) { return abre(ModoMovimento::Detalhada, p); },
            [&](const Periodo& p) { return PisoDetalhada(bd, periodo, Valores(p)); });
        Mede(
            "movimento_ano_totais_detalhada", periodos,
            [&](const Periodo& p) { return totais(ModoMovimento::Detalhada, p); },
            [&](const Periodo& p) {
                return SomaCrua(bd, "VendaDetalhada", QStringLiteral("QuantidadeUnidades"),
                                {QStringLiteral("ValorCusto"), QStringLiteral("ValorVenda"),
                                 QStringLiteral("PecaDesconto"), QStringLiteral("MaoObra"),
                                 QStringLiteral("ParteTecnico"), QStringLiteral("ParteVendedor")},
                                Valores(p));
            });
        Mede(
            "movimento_ano_simples", periodos, [&](const Periodo& p) { return abre(ModoMovimento::Simples, p); },
            [&](const Periodo& p) {
                return GradeBruta(bd,
                                  QStringLiteral("SELECT rowid FROM Movimento WHERE %1 ORDER BY CodMov").arg(periodo),
                                  Valores(p), QStringLiteral("*"), QStringLiteral("Movimento"));
            });
        Mede(
            "movimento_ano_totais_simples", periodos, [&](const Periodo& p) { return totais(ModoMovimento::Simples, p); },
            [&](const Periodo& p) { return TotaisSimplesCrus(bd, Valores(p)); });

        // A customer's surname taken from a sale line in the middle of the
        // last year, searched in the detailed list of the year.
        const QString nome =
            banco.Valor(QStringLiteral("SELECT NomeCliente FROM VendaDetalhada WHERE Data >= ? AND Data <= ? AND "
                                       "NomeCliente LIKE '% %' ORDER BY Data LIMIT 1"),
                        {DataGravada(fim.addMonths(-6)), DataGravada(fim)})
                .toString()
                .section(QLatin1Char(' '), -1);
        Mede(
            QStringLiteral("movimento_ano_busca_cliente \"%1\"").arg(nome).toUtf8().constData(), periodos,
            [&](const Periodo& p) {
                FiltroMovimento f = Filtro(ModoMovimento::Detalhada, p);
                f.busca = BuscaMovimento::Cliente;
                f.texto = nome;
                ModeloMovimento modelo;
                ConsultaMovimento::Lista(banco, f, modelo);
                return qint64(modelo.rowCount());
            },
            [&](const Periodo& p) {
                // The names' trigram index, then the pattern and the period.
                QVariantList v{QStringLiteral("{NomeCliente} : \"%1\"").arg(nome), ContemPadrao(nome)};
                v << Valores(p);
                return PisoDetalhada(bd,
                                     QStringLiteral("rowid IN (SELECT rowid FROM BuscaVendaDetalhada WHERE "
                                                    "BuscaVendaDetalhada MATCH ?) AND NomeCliente LIKE ? ESCAPE "
                                                    "'\\' AND %1")
                                         .arg(periodo),
                                     v, QStringLiteral("Data, CodDet"));
            });

        // The sale picker over the whole movement table.
        Cru cru(banco.Caminho());
        MedeBuscaVenda(banco, cru);
    });
}
