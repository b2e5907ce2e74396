#pragma once
// The sale picker (checkout/BuscaVenda) on the sample shop: opening its list
// of every movement row newest day first (the first page and the bounded
// count), and the search of the first listed sale whose code begins with a
// typed text, for texts of one to five characters of codes spread over the
// table and texts that find nothing. The floors: raw SQLite reading the bounded count and
// the first page newest first, and the same first sale in the list's order,
// each timed in turns with the picker's.

#include "benchmarks/BancoAmostra.h"
#include "nucleo/Dialeto.h"
#include "benchmarks/MedeBusca.h"
#include "checkout/BuscaVendaDados.h"
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

inline void MedeBuscaVenda(Banco& banco, Cru& cru)
{
    const std::vector<int> vezes(5, 0);
    ModeloBuscaVenda modelo;
    const auto [lista, pisoLista] = MedeEmTurnos<int>(
        vezes, [&](const int&) { return qint64(BuscaVendaDados::Lista(modelo, banco)); },
        [&](const int&) {
            return PisoPrimeiraPagina(cru.Bruto(), QStringLiteral("SELECT 1 FROM Movimento"),
                                      QStringLiteral("SELECT CodVenda, Caixa, Data, Hora FROM Movimento INDEXED BY "
                                                     "IxMovimento_Data ORDER BY Data DESC, rowid DESC"),
                                      {});
        });
    Linha("buscavenda_lista", lista.second, lista.first, pisoLista.first);

    std::vector<QString> textos;
    banco.PercorreTextos(QStringLiteral("SELECT rowid, CodVenda FROM Movimento WHERE rowid % 40009 = 17"), {},
                         [&textos](qint64, const QString& codigo) {
                             for (int n = 1; n <= 5 && n <= codigo.size(); n += 2)
                                 textos.push_back(codigo.left(n));
                             return true;
                         });
    textos.push_back(QStringLiteral("99999999"));
    qint64 achados = 0;
    // The floor: the codes' index tells how many rows hold codes of that
    // start (counted up to a bound); few are read from it and sorted, many
    // are found soonest walking the days newest first in the covering
    // index of the movements (no row read), then the newest row of that day.
    const QString faixa = QStringLiteral("CodVenda >= ? AND CodVenda < ? AND CodVenda LIKE ? ESCAPE '\\'");
    const auto [busca, piso] = MedeEmTurnos<QString>(
        textos,
        [&](const QString& t) {
            const int linha = BuscaVendaDados::Procura(DialetoDaConexao(banco), modelo, t);
            achados += linha >= 0;
            return qint64(linha);
        },
        [&](const QString& t) {
            const char32_t ultimo = 0x10FFFF;
            const QVariantList v{t, t + QString::fromUcs4(&ultimo, 1), ComecaPadrao(t)};
            const qint64 poucos = 1000;
            if (ContaPiso(
                    cru.Bruto(),
                    QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM Movimento INDEXED BY IxMovimento_CodVenda "
                                   "WHERE CodVenda >= ? AND CodVenda < ? LIMIT %1)")
                        .arg(poucos),
                    {v[0], v[1]})
                < poucos)
                return PassoBruto(cru.Bruto(),
                                  QStringLiteral("SELECT rowid FROM Movimento INDEXED BY IxMovimento_CodVenda WHERE %1 "
                                                 "ORDER BY Data DESC, rowid DESC LIMIT 1")
                                      .arg(faixa),
                                  v);
            return PassoBruto(
                cru.Bruto(),
                QStringLiteral("SELECT rowid FROM Movimento WHERE Data = (SELECT Data FROM Movimento INDEXED "
                               "BY IxBusca_Movimento_Totais WHERE %1 ORDER BY Data DESC LIMIT 1) AND %1 "
                               "ORDER BY rowid DESC LIMIT 1")
                    .arg(faixa),
                v + v);
        });
    Linha("buscavenda_codigo", achados, busca.first, piso.first);
}

} // namespace benchmarks
