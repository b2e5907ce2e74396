// The checkout on the sample shop (tools/Amostra), on a copy of it (the
// registration writes): reading the order handed over by its number and
// internal key against the same row read from raw SQLite (the floor), and
// the registration of a charged exit as a whole (customer, receivables,
// stock, notes, sale lines, header, movement and exit fields in one
// transaction). Medians over a sample of orders that have not left.
//
//   bench_checkout [pasta] [clientes] [ordens]

#include "benchmarks/MedeBusca.h"
#include "checkout/RegistroCaixa.h"
#include "nucleo/Banco.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

struct Chaves {
    qint64 codOs, codOsAut;
    QString nome, codCliente, total;
};

} // namespace

} // namespace benchmarks

using namespace benchmarks;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporaria;
    const QString pasta = PastaAmostra(argc, argv, temporaria.path());
    if (pasta.isEmpty())
        return 1;
    // The registration writes: it runs on a copy.
    QTemporaryDir copia;
    const QString arquivo = QDir(copia.path()).filePath(QString::fromLatin1(Banco::NomeArquivo));
    if (!QFile::copy(QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo)), arquivo))
        return 1;
    Banco banco;
    if (!banco.Abre(copia.path()))
        return 1;
    Cru cru(arquivo);

    std::vector<Chaves> chaves;
    {
        QSqlQuery q = banco.Executa(QStringLiteral("SELECT CodOs, CodOSAut, NomeCliente, CodCliente, ValorPagar "
                                                   "FROM OrdemServico WHERE CodOSAut % 211 = 3 AND Saida = 0 "
                                                   "AND Excluidos = 0"));
        while (q.next() && chaves.size() < 100)
            chaves.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(),
                              q.value(3).toString(), q.value(4).toString()});
    }

    auto [m, p] = MedeEmTurnos<Chaves>(
        chaves, [&](const Chaves& c) { return qint64(LeOrdemCaixa(banco, c.codOs, c.codOsAut).has_value()); },
        [&](const Chaves& c) {
            return cru.Linhas(
                "SELECT CodOs, CodOsAut, CodCliente, NomeCliente, CpfCnpj, Endereco, Ncasa, Bairro, Cidade, "
                "Telefone, Celular, Tipo, Marca, Modelo, CodFabrica, DataEntrada, DataSaida, ValorPagar, "
                "ValorPago, ValorDesconto, Tecnico, Armazenado, MaoObra, ValorPorcentagem, ValorVenda, "
                "ValorPecas, ValorDescontoPeca, TipoPorcentagem, Pendurado, Saida FROM OrdemServico "
                "WHERE CodOs = ? AND CodOsAut = ?",
                {c.codOs, c.codOsAut});
        });
    Linha("caixa_ordem_por_chave", m.second, m.first, p.first);

    const QDateTime agora = QDateTime::currentDateTime();
    qint64 registradas = 0;
    m = Mede<Chaves>(chaves, [&](const Chaves& c) {
        PedidoRegistro r;
        r.codOs = c.codOs;
        r.codOsAut = c.codOsAut;
        r.codCliente = c.codCliente;
        r.nomeCliente = c.nome;
        r.total = r.pago = DinheiroOuZero(c.total);
        r.forma = QStringLiteral("30/60/90 DIAS");
        r.parcelas = ParcelasDaForma(*FormaPorNome(r.forma), r.total, agora.date());
        r.usuario = QStringLiteral("BENCH");
        r.agora = agora;
        try {
            RegistroCaixa::Registra(banco, r);
            ++registradas;
            return qint64(1);
        } catch (const ErroBanco&) {
            return qint64(0);
        }
    });
    std::printf("registro caixa (uma saída cobrada inteira): ordens %zu registradas %lld mediana %.2f ms\n",
                chaves.size(), static_cast<long long>(registradas), m.first);
    return 0;
}
