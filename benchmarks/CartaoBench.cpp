// The complete service-order card on the sample shop (tools/Amostra): its
// readings (the opening, an order handed over by number and internal key,
// the orders of one number), the customer's history grid, the order's lists
// (parts, reported defects, services) and the catalogue lists of its combos,
// each against the same result read from raw SQLite in the same run (the
// floor). Medians over a sample of keys.
//
//   bench_cartao [pasta] [clientes] [ordens]

#include "benchmarks/Protegida.h"
#include "benchmarks/MedeBusca.h"
#include "janelas/ModeloPaginado.h"
#include "orders/BancadaDados.h"
#include "orders/CatalogosEntrada.h"
#include "orders/OrdemServicoDados.h"
#include "ordercard/CadCompleto.h"
#include "ordercard/CartaoDados.h"
#include "nucleo/Banco.h"
#include "platform/Janelas.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QTemporaryDir>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

// One sampled order with its customer. The sampling loop fills it by position, so the fields must
// keep the order of the columns that query selects.
struct Chaves {
    qint64 codOs, codOsAut;
    QString codCliente, nome;
};

} // namespace

} // namespace benchmarks

using namespace benchmarks;

// Every local lives for the whole run and is destroyed in reverse order: cru and banco go before
// temporaria, whose folder is deleted with it, and sessao outlives the application object. Returns
// 1 when there is no sample folder or the database does not open, otherwise 0.
static int Mede(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set before
    // that; the windows then need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Sessao sessao;
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    const QString pasta = PastaAmostra(argc, argv, temporaria.path());
    if (pasta.isEmpty())
        return 1;
    Banco banco;
    if (!banco.Abre(pasta))
        return 1;
    // The floor gets the file's path, not banco, so its readings do not pass through the program's
    // database layer.
    Cru cru(QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo)));
    // The card window is later opened from this session, so the session must point at the sample
    // before then.
    sessao.local.caminhoBanco = pasta;
    sessao.empresa.TipoLetra = false;

    std::vector<Chaves> chaves;
    {
        // The remainder spreads the sample over the table: keys 1, 998, 1995 and so on. With keys
        // running from 1 without gaps, the 200th would be 1 + 199 * 997 = 198404. Orders without a
        // customer are left out because the history is looked up by customer code, and a
        // comparison with NULL matches nothing.
        QSqlQuery q = banco.Executa(QStringLiteral("SELECT CodOs, CodOSAut, CodCliente, NomeCliente FROM OrdemServico "
                                                   "WHERE CodOSAut % 997 = 1 AND CodCliente IS NOT NULL"));
        while (q.next() && chaves.size() < 200)
            chaves.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(),
                              q.value(3).toString()});
    }
    CartaoDados dados(banco);
    BancadaDados bancada(banco);
    // Readings that take no key are simply repeated 15 times; the zeros are ignored.
    const std::vector<int> vezes(15, 0);

    // The floor: the first row by the partial index of the numbers (its
    // entries are in number and key order), and the count as every row less
    // the deleted ones (two ranges of the flag's index).
    auto [m, p] = MedeEmTurnos<int>(
        vezes, [&](const int&) { return qint64(dados.Primeira().registros); },
        [&](const int&) {
            // The multiplication joins two statements into the single value a measure returns, so
            // both the count and the first row are read within the same timing.
            return cru.Linhas("SELECT (SELECT COUNT(*) FROM OrdemServico) - (SELECT COUNT(*) FROM OrdemServico WHERE "
                              "Excluidos < 0) - (SELECT COUNT(*) FROM OrdemServico WHERE Excluidos > 0)",
                              {})
                   * cru.Linhas("SELECT * FROM OrdemServico WHERE rowid = (SELECT rowid FROM OrdemServico INDEXED BY "
                                "IxBusca_Os_Codigo WHERE Excluidos = 0 ORDER BY CodOs, rowid LIMIT 1)",
                                {});
        });
    Linha("cartao_abertura", m.second, m.first, p.first);

    // The same m and p are assigned again by each measure, so its Linha call has to come before
    // the next one.
    std::tie(m, p) = MedeEmTurnos<Chaves>(
        chaves, [&](const Chaves& c) { return qint64(dados.PorChave(c.codOs, c.codOsAut).registros); },
        [&](const Chaves& c) {
            return cru.Linhas("SELECT * FROM OrdemServico WHERE CodOSAut = ? AND CodOs = ?", {c.codOsAut, c.codOs});
        });
    Linha("cartao_por_numero_e_chave", m.second, m.first, p.first);

    std::tie(m, p) = MedeEmTurnos<Chaves>(
        chaves, [&](const Chaves& c) { return qint64(dados.PorNumero(c.codOs).registros); },
        [&](const Chaves& c) {
            // Several orders can share one number; the internal key puts them in a fixed order.
            return cru.Linhas("SELECT * FROM OrdemServico WHERE CodOs = ? ORDER BY CodOSAut", {c.codOs});
        });
    Linha("cartao_por_numero", m.second, m.first, p.first);

    // The order shown after a delete: the one before by number and key, else
    // the one after (read only: nothing is deleted here).
    std::tie(m, p) = MedeEmTurnos<Chaves>(
        chaves,
        [&](const Chaves& c) { return qint64(OrdemServicoDados::Vizinha(banco, c.codOs, c.codOsAut).has_value()); },
        [&](const Chaves& c) {
            // Pairs compare by number first, then by key. With orders (1,1), (1,5) and (2,3), the
            // one before (2,3) is (1,5), and before (1,5) comes (1,1). INDEXED BY makes SQLite
            // refuse the statement if that index cannot serve it, so the floor cannot quietly
            // become a table scan.
            const qint64 n =
                cru.Linhas("SELECT CodOSAut FROM OrdemServico INDEXED BY IxBusca_Os_Codigo WHERE Excluidos = 0 "
                           "AND (CodOs, rowid) < (?, ?) ORDER BY CodOs DESC, rowid DESC LIMIT 1",
                           {c.codOs, c.codOsAut});
            // Reached only when nothing comes before: in the same example (1,1) has no
            // predecessor, so this finds (1,5).
            return n ? n
                     : cru.Linhas("SELECT CodOSAut FROM OrdemServico INDEXED BY IxBusca_Os_Codigo WHERE Excluidos = 0 "
                                  "AND (CodOs, rowid) > (?, ?) ORDER BY CodOs, rowid LIMIT 1",
                                  {c.codOs, c.codOsAut});
        });
    Linha("cartao_vizinha", m.second, m.first, p.first);

    ModeloPaginado modelo;
    std::tie(m, p) = MedeEmTurnos<Chaves>(
        chaves,
        [&](const Chaves& c) {
            // One model serves all the customers; the query must be set before the total is asked,
            // or the count would be the previous customer's.
            CartaoDados::ConsultaHistorico(modelo, &banco, c.codCliente);
            return qint64(modelo.ContaTotal());
        },
        [&](const Chaves& c) {
            return cru.Linhas(
                "SELECT CodOs, Tipo, Marca, NumeroSerie, ValorPagar, DataSaida, CodOSAut FROM OrdemServico "
                "WHERE CodCliente = ? ORDER BY CodOs, CodOSAut",
                {c.codCliente});
        });
    Linha("cartao_historico", m.second, m.first, p.first);

    // Fills only the number, key and customer name; the other fields keep their defaults. It is
    // called inside the timed lambdas, so its small cost counts on the program's side.
    auto chave = [](const Chaves& c) {
        OrdemBancada o;
        o.codOs = c.codOs;
        o.codOsAut = c.codOsAut;
        o.nomeCliente = c.nome;
        return o;
    };
    std::tie(m, p) = MedeEmTurnos<Chaves>(
        chaves, [&](const Chaves& c) { return qint64(bancada.Pecas(chave(c)).size()); },
        [&](const Chaves& c) {
            // COALESCE treats a NULL visit type as an empty one; a plain comparison with '' would
            // drop the NULL rows.
            return cru.Linhas("SELECT * FROM PecasAplicadas WHERE CodOs = ? "
                              "AND COALESCE(TipoVisita, '') = '' ORDER BY CodPecAut",
                              {c.codOs});
        });
    Linha("cartao_pecas", m.second, m.first, p.first);

    std::tie(m, p) = MedeEmTurnos<Chaves>(
        chaves, [&](const Chaves& c) { return qint64(bancada.Defeitos(chave(c)).size()); },
        [&](const Chaves& c) {
            return cru.Linhas(
                "SELECT Coddef, DefeitoOS FROM SintomaOS WHERE CodOS = ? ORDER BY Coddef, rowid", {c.codOs});
        });
    Linha("cartao_defeitos_ordem", m.second, m.first, p.first);

    std::tie(m, p) = MedeEmTurnos<Chaves>(
        chaves, [&](const Chaves& c) { return qint64(bancada.Servicos(chave(c)).size()); },
        [&](const Chaves& c) {
            return cru.Linhas("SELECT * FROM ServicoOS WHERE CodOS = ? ORDER BY CodServico, rowid", {c.codOs});
        });
    Linha("cartao_servicos_ordem", m.second, m.first, p.first);

    // Each row pairs a program list with the SQL of its floor, so another catalogue needs only
    // another row here. std::function lets lambdas of different types share one field.
    const struct {
        const char* nome;
        std::function<qint64()> lista;
        const char* sql;
    } catalogos[] = {
        {"cartao_tipos", [&] { return qint64(CatalogosEntrada::Tipos(banco).size()); },
         "SELECT Tipo, CodTipo FROM PorcenTecnico WHERE Tipo <> '' ORDER BY Tipo"},
        {"cartao_marcas", [&] { return qint64(CatalogosEntrada::Marcas(banco).size()); },
         "SELECT MarcaAparelho FROM MarcaProduto ORDER BY MarcaAparelho"},
        {"cartao_tecnicos", [&] { return qint64(bancada.Tecnicos().size()); },
         "SELECT NomeUsuario, CodUsuario FROM Usuario ORDER BY NomeUsuario"},
        {"cartao_catalogo_defeitos", [&] { return qint64(bancada.CatalogoDefeitos().size()); },
         "SELECT CodDefeito, Defeito FROM DefeitoReclamado ORDER BY Defeito"},
        {"cartao_catalogo_servicos", [&] { return qint64(bancada.CatalogoServicos().size()); },
         "SELECT Codigo, CodServico, Servico, ValorObra, ValorObraMinimo FROM ServicoExecutado ORDER BY Codigo"},
    };
    for (const auto& c : catalogos) {
        std::tie(m, p) = MedeEmTurnos<int>(
            vezes, [&](const int&) { return c.lista(); }, [&](const int&) { return cru.Linhas(c.sql, {}); });
        Linha(c.nome, m.second, m.first, p.first);
    }

    // The window: opening it, and showing an order handed over.
    std::vector<double> aberturas;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        Janela<CadCompleto>(sessao);
        // The clock is read before the window is unloaded, so closing is not counted.
        aberturas.push_back(relogio.nsecsElapsed() / 1e6);
        Descarrega<CadCompleto>();
        // No event loop runs here, so deferred deletions are delivered by hand; otherwise windows
        // awaiting deletion could pile up between rounds.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("abre CadCompleto: mediana %.2f ms\n", Mediana(aberturas));
    auto* janela = Janela<CadCompleto>(sessao);
    // The explicit template argument selects the measuring helper instead of this function. There
    // is no floor for this one, so only the median is printed.
    m = Mede<Chaves>(chaves, [&](const Chaves& c) { return janela->MostraOrdem(c.codOs, c.codOsAut) ? 1 : 0; });
    std::printf("mostra ordem em CadCompleto (leitura, listas, histórico e caixas): mediana %.2f ms\n", m.first);
    // Windows are unloaded while the session, database and application they were opened under
    // still exist.
    Janelas::DescarregaTodas();
    return 0;
}

int main(int argc, char** argv)
{
    return RodaProtegida(argv[0], [&] { return Mede(argc, argv); });
}
