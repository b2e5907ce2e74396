// Speed of the bench on a sample shop: 40,000 orders with three applied
// parts each (one of them, order 20000, with 30), 10,000 products. Measures
// the lists the bench and the parts list read for one order (with the same
// statement run on raw SQLite as the floor), showing the order with 30 parts
// (order, services, defects, parts and totals) and saving it (one
// transaction: order row, new parts, write-off by difference). Run by hand:
//   orders_bench [orders]

#include "benchmarks/BancoAmostra.h"
#include "benchmarks/MedeBusca.h"
#include "orders/BancadaDados.h"
#include "orders/ListaPecasDados.h"
#include "orders/TotaisOs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

constexpr qint64 OrdemGrande = 20000;
constexpr int Voltas = 21;

void Preenche(Banco& banco, int ordens)
{
    Transacao t(banco);
    for (int p = 1; p <= 10000; ++p)
        banco.Executa(QStringLiteral("INSERT INTO Produto (CodPeca, Descricao, QuantidadeEstoque, QuantidadeMinima, "
                                     "PrecoCusto, PrecoVenda) VALUES (?, ?, '100000', '1', '4,00', '10,00')"),
                      {p, QStringLiteral("PECA %1").arg(p)});
    for (int o = 1; o <= ordens; ++o) {
        const QString cliente = QStringLiteral("CLIENTE %1").arg(o % 9000);
        banco.Executa(QStringLiteral("INSERT INTO OrdemServico (CodOs, NomeCliente, Tipo, DataEntrada) VALUES (?, ?, 'TV', "
                                     "'2025/01/10')"),
                      {o, cliente});
        const int pecas = o == OrdemGrande ? 30 : 3;
        for (int i = 0; i < pecas; ++i)
            banco.Executa(QStringLiteral("INSERT INTO PecasAplicadas (CodOs, NomeCliente, CodPeca, Descricao, Quantidade, "
                                         "ValorCusto, ValorVenda, ValorDesconto) VALUES (?, ?, ?, ?, '1', '4,00', "
                                         "'10,00', '0,50')"),
                          {o, cliente, QString::number((o * 7 + i) % 10000 + 1), QStringLiteral("PECA %1").arg(i)});
        banco.Executa(QStringLiteral("INSERT INTO ServicoOS (CodOS, NomeOs, CodServico, Servico, ValorObra, "
                                     "ValorDesconto) VALUES (?, ?, '1', 'LIMPEZA', '50,00', '0,00')"),
                      {o, cliente});
    }
    t.Confirma();
}

template <class F>
double MedeMediana(F&& f)
{
    std::vector<double> tempos;
    for (int i = 0; i < Voltas; ++i) {
        QElapsedTimer r;
        r.start();
        f();
        tempos.push_back(r.nsecsElapsed() / 1e6);
    }
    return Mediana(tempos);
}

template <class F>
void Busca(const char* nome, F&& f, Cru& cru, const char* sql, const OrdemBancada& o)
{
    int hits = 0;
    const double m = MedeMediana([&] { hits = f(); });
    const double piso = MedeMediana([&] { cru.Linhas(sql, {o.codOs, o.nomeCliente}); });
    Linha(nome, hits, m, piso);
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int ordens = argc > 1 ? std::atoi(argv[1]) : 40000;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Norvat.mdb"));
    Banco banco;
    if (!PreparaAmostra(banco, arquivo, ordens, "orders", Preenche))
        return 1;
    Cru db(arquivo);

    BancadaDados dados(banco);
    const qint64 codOsAut =
        banco.Valor(QStringLiteral("SELECT CodOSAut FROM OrdemServico WHERE CodOs = ?"), {OrdemGrande}).toLongLong();
    const OrdemBancada ordem = *dados.LeOrdem(OrdemGrande, codOsAut);

    Busca("pecas_da_ordem_bancada", [&] { return int(dados.Pecas(ordem).size()); }, db,
          "SELECT CodPeca, Descricao, Quantidade, ValorCusto, ValorVenda, ValorDesconto, ValorMinimo, Aliquota, "
          "TipoAliquota, Fornecedor, Departamento, Armazenado, Grupo, Unidade, ControleEstoque, CodPecAut, "
          "BaixaEstoque, SubGrupo FROM PecasAplicadas WHERE CodOs = ? AND NomeCliente = ? AND "
          "COALESCE(TipoVisita, '') = '' ORDER BY CodPecAut",
          ordem);
    ListaPecasDados lista(banco);
    Busca("lista_pecas_saida",
          [&] { return int(lista.Pecas({ordem.codOs, ordem.codOsAut, ordem.nomeCliente, "0,00"}).size()); }, db,
          "SELECT Descricao, Quantidade, ValorVenda, ValorDesconto, ValorTotal, ValorCusto, CodPeca FROM "
          "PecasAplicadas WHERE CodOs = ? AND NomeCliente = ? AND COALESCE(TipoVisita, '') = '' ORDER BY CodPecAut",
          ordem);
    Busca("servicos_da_ordem", [&] { return int(dados.Servicos(ordem).size()); }, db,
          "SELECT CodServico, Servico, ValorObra, ValorDesconto, ValorObraMinimo FROM ServicoOS WHERE CodOS = ? "
          "AND NomeOs = ? ORDER BY CodServico, rowid",
          ordem);

    const double mostra = MedeMediana([&] {
        const auto o = dados.LeOrdem(OrdemGrande, codOsAut);
        auto servicos = dados.Servicos(*o);
        auto defeitos = dados.Defeitos(*o);
        auto pecas = dados.Pecas(*o);
        CalculaTotaisOs(servicos, pecas, true, {});
    });
    std::printf("mostra ordem com 30 pecas: mediana %.3f ms\n", mostra);

    int volta = 0;
    const double grava = MedeMediana([&] {
        GravacaoBancada g;
        g.mostrada = *dados.LeOrdem(OrdemGrande, codOsAut);
        g.pecas = dados.Pecas(g.mostrada);
        g.servicos = dados.Servicos(g.mostrada);
        for (LinhaPecaOs& p : g.pecas)
            p.quantidade = QString::number(1 + (++volta % 3));
        QList<LinhaServicoOs> s = g.servicos;
        const ResultadoTotais t = CalculaTotaisOs(s, g.pecas, true, {});
        g.tecnico = g.mostrada.tecnico;
        g.maoObra = t.totais.maoObra;
        g.valorVenda = t.totais.pecas;
        g.valorPagar = t.totais.pagar;
        g.valorPecas = t.totais.custo;
        g.valorDescontoPeca = t.totais.desconto;
        g.statusConserto = QStringLiteral("TV CONSERTADO");
        g.situacao = SituacaoConserto::Consertado;
        g.listaServicos = true;
        g.direitos = {1, 1, 1};
        dados.Grava(g);
    });
    std::printf("grava ordem com 30 pecas (baixa de estoque): mediana %.3f ms\n", grava);
    return 0;
}
