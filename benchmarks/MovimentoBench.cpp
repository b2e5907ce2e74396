// The movement browser on the sample shop (tools/Amostra): opening a period
// of one year (its list of sale lines, one row per unit, or of movement
// rows, to the first page) and its totals, against raw SQLite reading the
// same rows' keys and a plain SUM over the same rows (the floor). Medians
// over one-year periods ending on different months of the last year.
//
//   bench_movimento [pasta] [clientes] [ordens]

#include "benchmarks/MedeBusca.h"
#include "checkout/ConsultaMovimento.h"
#include "nucleo/Banco.h"

#include <QCoreApplication>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporaria;
    const QString pasta = PastaAmostra(argc, argv, temporaria.path());
    if (pasta.isEmpty())
        return 1;
    Banco banco;
    if (!banco.Abre(pasta))
        return 1;
    Cru cru(QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo)));

    const QDate fim = LeData(banco.Valor(QStringLiteral("SELECT MAX(Data) FROM VendaDetalhada")).toString());
    if (!fim.isValid())
        return 1;
    std::vector<std::pair<QDate, QDate>> periodos;
    for (int m = 0; m < 7; ++m)
        periodos.emplace_back(fim.addMonths(-m).addYears(-1).addDays(1), fim.addMonths(-m));

    const char* somaCru = "SELECT COUNT(*), SUM(REPLACE(REPLACE(ValorCusto, '.', ''), ',', '') + 0), "
                          "SUM(REPLACE(REPLACE(ValorVenda, '.', ''), ',', '') + 0), "
                          "SUM(REPLACE(REPLACE(PecaDesconto, '.', ''), ',', '') + 0), "
                          "SUM(REPLACE(REPLACE(MaoObra, '.', ''), ',', '') + 0), "
                          "SUM(REPLACE(REPLACE(ValorPorcentagem, '.', ''), ',', '') + 0) "
                          "FROM VendaDetalhada WHERE Data >= ? AND Data <= ?";
    const char* somaCruMov = "SELECT COUNT(*), SUM(REPLACE(REPLACE(ValorTotal, '.', ''), ',', '') + 0), "
                             "SUM(REPLACE(REPLACE(ValorPagar, '.', ''), ',', '') + 0), "
                             "SUM(REPLACE(REPLACE(ValorDesconto, '.', ''), ',', '') + 0), "
                             "SUM(REPLACE(REPLACE(ValorPago, '.', ''), ',', '') + 0), "
                             "SUM(REPLACE(REPLACE(ValorMaoObra, '.', ''), ',', '') + 0) "
                             "FROM Movimento WHERE Data >= ? AND Data <= ?";

    for (ModoMovimento modo : {ModoMovimento::Detalhada, ModoMovimento::Simples}) {
        const bool det = modo == ModoMovimento::Detalhada;
        auto filtro = [modo](const std::pair<QDate, QDate>& p) {
            FiltroMovimento f;
            f.de = p.first;
            f.ate = p.second;
            f.modo = modo;
            return f;
        };
        auto valores = [](const std::pair<QDate, QDate>& p) {
            return QVariantList{DataGravada(p.first), DataGravada(p.second)};
        };
        auto m = Mede<std::pair<QDate, QDate>>(periodos, [&](const std::pair<QDate, QDate>& p) {
            ModeloMovimento modelo;
            ConsultaMovimento::Lista(banco, filtro(p), modelo);
            return qint64(modelo.rowCount());
        });
        auto piso = Mede<std::pair<QDate, QDate>>(periodos, [&](const std::pair<QDate, QDate>& p) {
            return cru.Linhas(det ? "SELECT rowid FROM VendaDetalhada WHERE Data >= ? AND Data <= ? ORDER BY CodDet"
                                  : "SELECT rowid FROM Movimento WHERE Data >= ? AND Data <= ? ORDER BY CodMov",
                              valores(p));
        });
        Linha(det ? "movimento_ano_detalhada" : "movimento_ano_simples", m.second, m.first, piso.first);

        m = Mede<std::pair<QDate, QDate>>(periodos, [&](const std::pair<QDate, QDate>& p) {
            return ConsultaMovimento::Totais(banco, filtro(p)).valores[0];
        });
        piso = Mede<std::pair<QDate, QDate>>(periodos, [&](const std::pair<QDate, QDate>& p) {
            return cru.Linhas(det ? somaCru : somaCruMov, valores(p));
        });
        Linha(det ? "movimento_ano_totais_detalhada" : "movimento_ano_totais_simples", m.second, m.first,
              piso.first);
    }
    return 0;
}
