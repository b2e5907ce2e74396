#pragma once
// The sale picker (checkout/BuscaVenda) on the sample shop: opening its list
// of every movement row newest day first (the first page and the bounded
// count), and the search of the first listed sale whose code begins with a
// typed text, for texts of one to five characters of codes spread over the
// table and texts that find nothing. The floors: raw SQLite reading the bounded count and
// the first page newest first, and the same first sale in the list's order.

#include "benchmarks/BancoAmostra.h"
#include "benchmarks/MedeBusca.h"
#include "checkout/BuscaVendaDados.h"
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

inline void MedeBuscaVenda(Banco& banco, Cru& cru)
{
    const std::vector<int> vezes(5, 0);
    ModeloBuscaVenda modelo;
    auto lista = Mede<int>(vezes, [&](const int&) { return qint64(BuscaVendaDados::Lista(modelo, banco)); });
    auto pisoLista = Mede<int>(vezes, [&](const int&) {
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
    auto busca = Mede<QString>(textos, [&](const QString& t) {
        const int linha = BuscaVendaDados::Procura(modelo, t);
        achados += linha >= 0;
        return qint64(linha);
    });
    auto piso = Mede<QString>(textos, [&](const QString& t) {
        const char32_t ultimo = 0x10FFFF;
        return cru.Linhas("SELECT rowid FROM Movimento WHERE CodVenda >= ? AND CodVenda < ? AND CodVenda LIKE ? "
                          "ESCAPE '\\' ORDER BY Data DESC, rowid DESC LIMIT 1",
                          {t, t + QString::fromUcs4(&ultimo, 1), ComecaPadrao(t)});
    });
    Linha("buscavenda_codigo", achados, busca.first, piso.first);
}

} // namespace benchmarks
