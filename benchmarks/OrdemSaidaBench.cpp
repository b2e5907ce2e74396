// The exit window on the sample shop (tools/Amostra): opening it (the first
// order not deleted and their count), showing an order handed over by
// number and internal key (the quick search, the board, the order search) or
// by number and customer code (the customer's history), each against the
// same result read from raw SQLite in the same run (the floor). Medians over
// a sample of keys.
//
//   bench_ordemsaida [pasta] [clientes] [ordens]

#include "benchmarks/Protegida.h"
#include "benchmarks/MedeBusca.h"
#include "delivery/OrdemServicoSaida.h"
#include "delivery/SaidaDados.h"
#include "nucleo/Banco.h"
#include "platform/Janelas.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QTemporaryDir>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

// Keys of one order: the number pairs with the internal key for PorChave and with the customer
// code for PorCliente.
struct Chaves {
    qint64 codOs, codOsAut;
    QString codCliente;
};

// Put in place of %1 in the three row statements of Mede, so each floor reads the same fields;
// changing it shifts all their times.
const char* const Colunas =
    "CodOSAut, CodOs, CodCliente, CpfCnpj, StatusConserto, DataEntrega, ValorPagar, CodFabrica, NomeCliente, "
    "Endereco, Telefone, Celular, Tipo, Marca, Modelo, NumeroSerie, Certificado, NotaFiscal, DataNota, Revendedor, "
    "EstadoAparelho, Acessorio, Sintoma, ServicoExecutado, Tecnico, Observacao, Armazenado, CorProduto, "
    "DataEntrada, DataContato, DataSaida, MaoObra, OsAlterado, Aprovado, Recusado, Contato, Garantia, CONSERTADO, "
    "Orcamento, AguardaPeca, DEVOLVER, Saida, DtEntrega, Excluidos";

} // namespace

} // namespace benchmarks

using namespace benchmarks;

static int Mede(int argc, char** argv)
{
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
    Cru cru(QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo)));
    sessao.local.caminhoBanco = pasta;
    sessao.empresa.TipoLetra = false;

    std::vector<Chaves> chaves;
    {
        // CodCliente = ? matches no row for NULL, so orders without a customer code are left out.
        // Deleted orders stay in: neither this sample nor the two keyed floors test Excluidos.
        QSqlQuery q = banco.Executa(QStringLiteral("SELECT CodOs, CodOSAut, CodCliente FROM OrdemServico "
                                                   "WHERE CodOSAut % 997 = 1 AND CodCliente IS NOT NULL"));
        while (q.next() && chaves.size() < 200)
            chaves.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()});
    }
    SaidaDados dados(banco);
    const QString sqlChave = QStringLiteral("SELECT %1 FROM OrdemServico WHERE CodOSAut = ? AND CodOs = ? "
                                            "ORDER BY CodOs, CodOSAut LIMIT 1").arg(QLatin1String(Colunas));
    // The same number and customer may fit several orders; the order by CodOSAut then settles on
    // the lowest internal key.
    const QString sqlCliente = QStringLiteral("SELECT %1 FROM OrdemServico WHERE CodOs = ? AND CodCliente = ? "
                                              "ORDER BY CodOs, CodOSAut LIMIT 1").arg(QLatin1String(Colunas));
    // The plus sign keeps SQLite from using an index on Excluidos for this test, leaving it free
    // to walk the rows in the order asked for and stop at the first one not deleted.
    const QString sqlPrimeira = QStringLiteral("SELECT %1 FROM OrdemServico WHERE +Excluidos = 0 "
                                               "ORDER BY CodOs, CodOSAut LIMIT 1").arg(QLatin1String(Colunas));
    // The lambdas pass constData() pointers into these arrays, so they must live to the last floor
    // measured; converting here also keeps that work out of the times.
    const QByteArray chave = sqlChave.toUtf8(), cliente = sqlCliente.toUtf8(), primeira = sqlPrimeira.toUtf8();

    const std::vector<int> vezes(15, 0);
    // Not const, because std::tie below writes the later results into the same two pairs.
    auto [m, p] = MedeEmTurnos<int>(
        vezes, [&](const int&) { return qint64(dados.Primeira().registros); },
        [&](const int&) {
            // A product evaluates both operands, so the count and the first order are both read
            // each turn; && would skip the second statement after a zero.
            return cru.Linhas("SELECT (SELECT COUNT(*) FROM OrdemServico) - (SELECT COUNT(*) FROM OrdemServico WHERE "
                              "Excluidos < 0) - (SELECT COUNT(*) FROM OrdemServico WHERE Excluidos > 0)",
                              {})
                   * cru.Linhas(primeira.constData(), {});
        });
    Linha("saida_abertura", m.second, m.first, p.first);

    std::tie(m, p) = MedeEmTurnos<Chaves>(
        chaves, [&](const Chaves& c) { return qint64(dados.PorChave(c.codOs, c.codOsAut).registros); },
        [&](const Chaves& c) {
            return cru.Linhas("SELECT COUNT(*) FROM OrdemServico WHERE CodOSAut = ? AND CodOs = ?",
                              {c.codOsAut, c.codOs})
                   * cru.Linhas(chave.constData(), {c.codOsAut, c.codOs});
        });
    Linha("saida_por_numero_e_chave", m.second, m.first, p.first);

    std::tie(m, p) = MedeEmTurnos<Chaves>(
        chaves, [&](const Chaves& c) { return qint64(dados.PorCliente(c.codOs, c.codCliente).registros); },
        [&](const Chaves& c) {
            return cru.Linhas("SELECT COUNT(*) FROM OrdemServico WHERE CodOs = ? AND CodCliente = ?",
                              {c.codOs, c.codCliente})
                   * cru.Linhas(cliente.constData(), {c.codOs, c.codCliente});
        });
    Linha("saida_por_numero_e_cliente", m.second, m.first, p.first);

    // The window: opening it, and showing an order handed over.
    std::vector<double> aberturas;
    // Nothing but opening is timed; unloading and the deferred deletions follow the clock reading,
    // so their cost stays out of the median.
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        Janela<OrdemServicoSaida>(sessao);
        aberturas.push_back(relogio.nsecsElapsed() / 1e6);
        Descarrega<OrdemServicoSaida>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("abre OrdemServicoSaida: mediana %.2f ms\n", Mediana(aberturas));
    auto* janela = Janela<OrdemServicoSaida>(sessao);
    // Names the template with its type to reach the benchmarks helper rather than this function.
    // It runs no floor, so p still holds the previous pair and only the median, m.first, is
    // printed.
    m = Mede<Chaves>(chaves, [&](const Chaves& c) { return janela->MostraOrdem(c.codOs, c.codOsAut) ? 1 : 0; });
    std::printf("mostra ordem em OrdemServicoSaida (leitura e caixas): mediana %.2f ms\n", m.first);
    // janela must not be used from here on; unloading comes before the return, while the
    // application and session objects still exist.
    Janelas::DescarregaTodas();
    return 0;
}

int main(int argc, char** argv)
{
    return RodaProtegida(argv[0], [&] { return Mede(argc, argv); });
}
