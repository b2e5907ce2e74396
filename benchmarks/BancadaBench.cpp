// Speed of the bench on the ten-year sample shop, for its order with the
// most applied parts: the lists the bench and the parts list read for it
// (with the same statement run on raw SQLite as the floor), showing it
// (order, services, defects, parts and totals) and saving it (one
// transaction: order row, new parts, write-off by difference). It saves:
// run it on a copy of the shop (roda.sh does).
//   orders_bench <Norvat.mdb of the ten-year shop>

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

constexpr int Voltas = 21;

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
    const double piso = MedeMediana([&] { cru.Linhas(sql, {o.codOs}); });
    Linha(nome, hits, m, piso);
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

int main(int argc, char** argv)
{
    return RodaMedidas(argc, argv, [](Banco& banco) {
    Cru db(QString::fromUtf8(sqlite3_db_filename(Bruto(banco), "main")));
    // The order at the bench with the most applied parts: one still in the
    // shop (not left, nothing of it booked in the movement), as the bench
    // works on; an order that left keeps what it left with.
    const qint64 OrdemGrande =
        banco.Valor(QStringLiteral(
                        "SELECT p.CodOs FROM PecasAplicadas p JOIN OrdemServico o ON o.CodOs = p.CodOs "
                        "WHERE COALESCE(p.TipoVisita, '') = '' AND o.Excluidos = 0 AND o.Saida = 0 "
                        "AND COALESCE(o.DataSaida, '') = '' AND o.CodOs NOT IN "
                        "(SELECT CAST(CodVenda AS INTEGER) FROM Movimento WHERE TipoVenda = 'Conserto') "
                        "GROUP BY p.CodOs ORDER BY count(*) DESC LIMIT 1"))
            .toLongLong();
    BancadaDados dados(banco);
    const qint64 codOsAut =
        banco.Valor(QStringLiteral("SELECT CodOSAut FROM OrdemServico WHERE CodOs = ?"), {OrdemGrande}).toLongLong();
    const auto lida = dados.LeOrdem(OrdemGrande, codOsAut);
    if (!lida) {
        std::fprintf(stderr, "no order with applied parts\n");
        return;
    }
    const OrdemBancada ordem = *lida;

    Busca("pecas_da_ordem_bancada", [&] { return int(dados.Pecas(ordem).size()); }, db,
          "SELECT CodPeca, Descricao, Quantidade, ValorCusto, ValorVenda, ValorDesconto, ValorMinimo, Aliquota, "
          "TipoAliquota, Fornecedor, Departamento, Armazenado, Grupo, Unidade, ControleEstoque, CodPecAut, "
          "BaixaEstoque, SubGrupo FROM PecasAplicadas WHERE CodOs = ? AND "
          "COALESCE(TipoVisita, '') = '' ORDER BY CodPecAut",
          ordem);
    ListaPecasDados lista(banco);
    Busca("lista_pecas_saida",
          [&] { return int(lista.Pecas({ordem.codOs, ordem.codOsAut, ordem.nomeCliente, Centavos()}).size()); }, db,
          "SELECT Descricao, Quantidade, ValorVenda, ValorDesconto, ValorTotal, ValorCusto, CodPeca FROM "
          "PecasAplicadas WHERE CodOs = ? AND COALESCE(TipoVisita, '') = '' ORDER BY CodPecAut",
          ordem);
    Busca("servicos_da_ordem", [&] { return int(dados.Servicos(ordem).size()); }, db,
          "SELECT CodServico, Servico, ValorObra, ValorDesconto, ValorObraMinimo FROM ServicoOS WHERE CodOS = ? "
          "ORDER BY CodServico, rowid",
          ordem);

    const double mostra = MedeMediana([&] {
        const auto o = dados.LeOrdem(OrdemGrande, codOsAut);
        if (!o)
            return;
        auto servicos = dados.Servicos(*o);
        auto defeitos = dados.Defeitos(*o);
        auto pecas = dados.Pecas(*o);
        CalculaTotaisOs(servicos, pecas, true, {});
    });
    const int pecasGrande = int(dados.Pecas(ordem).size());
    std::printf("mostra ordem com %d pecas: mediana %.3f ms\n", pecasGrande, mostra);

    int volta = 0;
    // A save the rules refuse is told, with why, in place of its time.
    QString recusa;
    const double grava = MedeMediana([&] {
        if (!recusa.isEmpty())
            return;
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
        g.direitos = {true, true, true};
        try {
            dados.Grava(g);
        } catch (const ErroBanco& e) {
            recusa = e.Texto();
        }
    });
    if (!recusa.isEmpty())
        std::printf("grava ordem %lld com %d pecas (baixa de estoque): recusada: %s\n",
                    static_cast<long long>(OrdemGrande), pecasGrande, qPrintable(recusa));
    else
        std::printf("grava ordem com %d pecas (baixa de estoque): mediana %.3f ms\n", pecasGrande, grava);
    });
}
