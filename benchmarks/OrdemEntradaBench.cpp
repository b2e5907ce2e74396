// The intake window on the sample shop (tools/Amostra: 60,000 customers and
// 300,000 service orders by default, about ten years of a busy shop): the
// time to open the window, to show an order handed over to it, and each
// look-up the window offers, against the same result read from raw SQLite in
// the same run (the floor). Medians over a sample of keys.
//
//   bench_ordementrada [pasta] [clientes] [ordens]
//
// The database is made in <pasta> (a temporary folder when none is given)
// and reused when it is there already.

#include "benchmarks/Protegida.h"
#include "benchmarks/MedeBusca.h"
#include "orders/CatalogosEntrada.h"
#include "orders/OrdemServicoDados.h"
#include "orders/OrdemServicoEntrada.h"
#include "orders/PesquisaDefeitoDados.h"
#include "nucleo/Banco.h"
#include "platform/Janelas.h"
#include "nucleo/Sessao.h"
#include "tools/Amostra.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

// Key of one sampled order: MostraOrdem and LeEntregue need the number and the internal key
// together. The name serves just the floor of MostraOrdem, which binds it to NomeOs.
struct Ordem {
    qint64 codOs, codOsAut;
    QString nome;
};

} // namespace

} // namespace benchmarks

using namespace benchmarks;

static int Mede(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is built, so the variable has to be set
    // first; offscreen lets the windows open without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Sessao sessao;
    QApplication app(argc, argv);
    // Locals go in reverse order, so the raw connection and banco are destroyed before this folder
    // is deleted, and the folder goes before the application object.
    QTemporaryDir temporaria;
    const QString pasta = PastaAmostra(argc, argv, temporaria.path());
    if (pasta.isEmpty())
        return 1;
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo));

    Banco banco;
    if (!banco.Abre(pasta))
        return 1;
    Cru cru(arquivo);
    sessao.local.caminhoBanco = pasta;
    sessao.empresa.AtivaDef = true;
    sessao.empresa.TipoLetra = false;

    // A sample of orders and customers spread over the table.
    std::vector<Ordem> ordens;
    std::vector<QString> cpfs, numeros;
    {
        // The remainder test spreads the keys: 1, 998, 1995 and so on. With 300,000 orders
        // numbered without gaps, 301 keys fit it before the deleted ones drop out, and the loop
        // keeps at most 200.
        QSqlQuery q = banco.Executa(QStringLiteral(
            "SELECT CodOs, CodOSAut, NomeCliente FROM OrdemServico WHERE Excluidos = 0 AND CodOSAut % 997 = 1"));
        while (q.next() && ordens.size() < 200)
            ordens.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()});
        // 60,000 customers with unbroken rowids give 196 hits (1 to 59,866), so the limit of 200
        // is not reached at the default size.
        QSqlQuery c = banco.Executa(QStringLiteral("SELECT CnpjCpf FROM Cliente WHERE rowid % 307 = 1 LIMIT 200"));
        while (c.next())
            cpfs.push_back(c.value(0).toString());
        for (const Ordem& o : ordens)
            numeros.push_back(QString::number(o.codOs));
    }
    std::printf("ordens na amostra: %d (medidas sobre %zu)\n", OrdemServicoDados::ContaTodas(banco), ordens.size());

    // Opening the window (its count and catalogues), a few times.
    std::vector<double> aberturas;
    // Seven rounds make the median the fourth time in order, so a slow first opening with cold
    // caches does not set the figure.
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        auto* janela = Janela<OrdemServicoEntrada>(sessao);
        aberturas.push_back(relogio.nsecsElapsed() / 1e6);
        Descarrega<OrdemServicoEntrada>();
        // No event loop runs here, so objects queued with deleteLater would outlive the round;
        // sending the deferred deletions by hand disposes of them before the next opening.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        (void)janela;
    }
    std::printf("abre OrdemServicoEntrada: mediana %.2f ms\n", Mediana(aberturas));

    // Showing an order handed over (the order, its defects, the boxes).
    auto* janela = Janela<OrdemServicoEntrada>(sessao);
    const auto [mostra, pisoMostra] = MedeEmTurnos<Ordem>(
        ordens, [&](const Ordem& o) { return janela->MostraOrdem(o.codOs, o.codOsAut) ? 1 : 0; },
        [&](const Ordem& o) {
            // Both statements run, but the second result is multiplied by zero: the defects add
            // their reading time and leave the order's own result alone, which is set against the
            // 1 or 0 of MostraOrdem. The internal key is bound before the number, the reverse of
            // the call's arguments.
            return cru.Linhas("SELECT * FROM OrdemServico WHERE CodOSAut = ? AND CodOs = ? AND Excluidos = 0",
                              {o.codOsAut, o.codOs})
                   + 0
                         * cru.Linhas(
                             "SELECT Coddef, DefeitoOS FROM SintomaOS WHERE CodOS = ? AND NomeOs = ? ORDER BY Coddef",
                             {o.codOs, o.nome});
        });
    Linha("MostraOrdem", mostra.second, mostra.first, pisoMostra.first);

    const auto [le, pisoLe] = MedeEmTurnos<Ordem>(
        ordens, [&](const Ordem& o) { return OrdemServicoDados::LeEntregue(banco, o.codOs, o.codOsAut) ? 1 : 0; },
        [&](const Ordem& o) {
            return cru.Linhas("SELECT * FROM OrdemServico WHERE CodOSAut = ? AND CodOs = ? AND Excluidos = 0",
                              {o.codOsAut, o.codOs});
        });
    Linha("OrdemPorChave", le.second, le.first, pisoLe.first);

    const auto [def, pisoDef] = MedeEmTurnos<Ordem>(
        ordens, [&](const Ordem& o) { return qint64(OrdemServicoDados::Defeitos(banco, o.codOs).size()); },
        [&](const Ordem& o) {
            // Matches on the number alone, as Defeitos receives no name; the floor of MostraOrdem
            // also compares NomeOs.
            return cru.Linhas("SELECT Coddef, DefeitoOS FROM SintomaOS WHERE CodOS = ? ORDER BY Coddef",
                              {o.codOs});
        });
    Linha("DefeitosDaOrdem", def.second, def.first, pisoDef.first);

    const auto [cpf, pisoCpf] = MedeEmTurnos<QString>(
        cpfs, [&](const QString& c) { return CatalogosEntrada::ClientePorCpfCnpj(banco, c) ? 1 : 0; },
        [&](const QString& c) {
            // When customers share a code, the lowest rowid wins, and the limit keeps the result
            // to one row.
            return cru.Linhas("SELECT * FROM Cliente WHERE CnpjCpf = ? ORDER BY rowid LIMIT 1", {c});
        });
    Linha("ClientePorCpfCnpj", cpf.second, cpf.first, pisoCpf.first);

    const auto [num, pisoNum] = MedeEmTurnos<QString>(
        numeros, [&](const QString& n) { return OrdemServicoDados::NumeroExistente(banco, n).isEmpty() ? 0 : 1; },
        [&](const QString& n) {
            return cru.Linhas("SELECT CodCliente, NomeCliente, Tipo FROM OrdemServico WHERE CodOs = ? LIMIT 1",
                              {n.toLongLong()});
        });
    Linha("NumeroExistente", num.second, num.first, pisoNum.first);

    // The fifteen zeros are never read: the vector's length just sets how many turns are run for
    // look-ups that take no key.
    const std::vector<int> vezes(15, 0);
    // Subtracting keeps a row whose flag is NULL in the count, since it falls in neither range: of
    // 10 rows with flags -1, 1, 1, one NULL and six zeros, 10 - 1 - 2 leaves 7.
    const auto [conta, pisoConta] = MedeEmTurnos<int>(
        vezes, [&](const int&) { return qint64(OrdemServicoDados::ContaAtivas(banco)); },
        [&](const int&) {
            // Every row less the deleted ones (two ranges of the flag's index).
            return cru.Linhas("SELECT (SELECT COUNT(*) FROM OrdemServico) - (SELECT COUNT(*) FROM OrdemServico WHERE "
                              "Excluidos < 0) - (SELECT COUNT(*) FROM OrdemServico WHERE Excluidos > 0)",
                              {});
        });
    Linha("ContaOrdens", conta.second, conta.first, pisoConta.first);

    const auto [catalogos, pisoCatalogos] = MedeEmTurnos<int>(
        vezes,
        [&](const int&) {
            return qint64(CatalogosEntrada::Tipos(banco).size() + CatalogosEntrada::Marcas(banco).size()
                          + CatalogosEntrada::Defeitos(banco).size());
        },
        [&](const int&) {
            return cru.Linhas("SELECT CodTipo, Tipo FROM PorcenTecnico WHERE Tipo IS NOT NULL ORDER BY Tipo", {})
                   + cru.Linhas(
                       "SELECT MarcaAparelho FROM MarcaProduto WHERE MarcaAparelho IS NOT NULL ORDER BY MarcaAparelho",
                       {})
                   + cru.Linhas("SELECT CodDefeito, Defeito FROM DefeitoReclamado ORDER BY Defeito, Codigo", {});
        });
    Linha("CatalogosEntrada", catalogos.second, catalogos.first, pisoCatalogos.first);

    const auto [solucoes, pisoSolucoes] = MedeEmTurnos<int>(
        vezes,
        [&](const int&) {
            // A new model for each turn, so its construction is timed and no turn starts with the
            // rows of the one before.
            ModeloDefeitos modelo;
            return qint64(modelo.Preenche(banco));
        },
        [&](const int&) {
            return cru.Linhas(
                "SELECT CodDefeito, Marca, Modelo, Defeito FROM DefeitoSolucionado ORDER BY Marca, CodDefeito", {});
        });
    Linha("PesquisaDefeito", solucoes.second, solucoes.first, pisoSolucoes.first);

    // The last window is still open: it is unloaded while the application, the session and the
    // database object exist, and janela must not be used after this.
    Janelas::DescarregaTodas();
    return 0;
}

int main(int argc, char** argv)
{
    return RodaProtegida(argv[0], [&] { return Mede(argc, argv); });
}
