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

// The floor of the detailed list, written for what it shows: a list row
// per unit of each line that <onde> selects, in <ordem> (the order written
// when none is given): the first page (its lines, a page of them being at
// least a page of rows) and the count, the sum of the lines' units from the
// whole copy the table keeps. Returns the number of list rows. With
// <umaPassada> (few hits, found by an index of their own) both come from
// one walk of the hits in order: the page's columns read, every unit added.
qint64 PisoDetalhada(sqlite3* bd, const QString& onde, const QVariantList& valores, const QString& ordem = {},
                     bool umaPassada = false)
{
    const QString ord = ordem.isEmpty() ? QStringLiteral("rowid") : ordem;
    if (umaPassada) {
        sqlite3_stmt* c = PreparaBruto(
            bd, QStringLiteral("SELECT QuantidadeUnidades, * FROM VendaDetalhada WHERE %1 ORDER BY %2").arg(onde, ord));
        LigaValores(c, valores);
        qint64 n = 0, linhas = 0;
        const int colunas = sqlite3_column_count(c);
        while (sqlite3_step(c) == SQLITE_ROW) {
            n += sqlite3_column_int64(c, 0);
            if (linhas++ < 256)
                for (int i = 1; i < colunas; ++i)
                    sqlite3_column_text(c, i);
        }
        SoltaBruto(c);
        return n;
    }
    PassoBruto(bd,
               QStringLiteral("SELECT * FROM VendaDetalhada WHERE rowid IN (SELECT rowid FROM VendaDetalhada WHERE %1 "
                              "ORDER BY %2 LIMIT 256) ORDER BY %2")
                   .arg(onde, ord),
               valores);
    return ContaPiso(bd, QStringLiteral("SELECT COALESCE(SUM(QuantidadeUnidades), 0) FROM VendaDetalhada WHERE %1").arg(onde),
                     valores);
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
    SoltaBruto(st);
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
    SoltaBruto(st);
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
        sqlite3* bd = ConexaoPiso(banco);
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
            // The first page in the order of the movements (their keys: the
            // date index's entries hold them, so the engine picks the
            // smallest from the entries alone) and the count of the entries.
            [&](const Periodo& p) {
                PassoBruto(bd,
                           QStringLiteral("SELECT * FROM Movimento WHERE rowid IN (SELECT rowid FROM Movimento INDEXED BY "
                                          "IxMovimento_Data WHERE %1 ORDER BY rowid LIMIT 256) ORDER BY rowid")
                               .arg(periodo),
                           Valores(p));
                return ContaPiso(bd,
                                 QStringLiteral("SELECT count(*) FROM Movimento INDEXED BY IxMovimento_Data WHERE ") + periodo,
                                 Valores(p));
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
        // The names by their folded copies (letters' case and accents
        // aside): the copies' trigram index, then the pattern and the
        // period, and the lines whose copy is not written by their own index.
        const auto buscaCliente = [&](const QString& texto) {
            const QString dobrado = DobraBusca(texto);
            Mede(
                QStringLiteral("movimento_ano_busca_cliente \"%1\"").arg(texto).toUtf8().constData(), periodos,
                [&](const Periodo& p) {
                    FiltroMovimento f = Filtro(ModoMovimento::Detalhada, p);
                    f.busca = BuscaMovimento::Cliente;
                    f.texto = texto;
                    ModeloMovimento modelo;
                    ConsultaMovimento::Lista(banco, f, modelo);
                    return qint64(modelo.rowCount());
                },
                [&](const Periodo& p) {
                    QVariantList v{QStringLiteral("{NomeBusca} : \"%1\"").arg(dobrado), ContemPadrao(dobrado),
                                   ContemPadrao(dobrado)};
                    v << Valores(p);
                    return PisoDetalhada(
                        bd,
                        QStringLiteral("rowid IN (SELECT rowid FROM VendaDetalhada WHERE rowid IN (SELECT rowid FROM "
                                       "BuscaVendaDetalhada WHERE BuscaVendaDetalhada MATCH ?) AND NomeBusca LIKE ? "
                                       "ESCAPE '\\' UNION ALL SELECT rowid FROM VendaDetalhada INDEXED BY "
                                       "IxBusca_VendaDetalhada_SemNomeBusca WHERE NomeBusca IS NULL AND NomeCliente IS "
                                       "NOT NULL AND dobra(NomeCliente) LIKE ? ESCAPE '\\') AND %1")
                            .arg(periodo),
                        v, QStringLiteral("Data, CodDet"), true);
                });
        };
        buscaCliente(nome);
        // A name with accents, typed with them and without.
        buscaCliente(QStringLiteral("Antônia"));
        buscaCliente(QStringLiteral("antonia"));

        // The sale picker over the whole movement table.
        Cru cru(banco.Caminho());
        MedeBuscaVenda(banco, cru);
    });
}
