// Speed of the customer picker's search on a sample database of 100,000
// customers (made by the schema module in a temporary folder): for each key
// and a few texts, the time of the count plus the first page of the grid,
// and of reading every page. Run by hand:  registers_bench [customers]

#include "benchmarks/BancoAmostra.h"
#include "platform/Banco.h"
#include "registers/ModeloPaginado.h"
#include "registers/PesquisaClienteDados.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const char* const Nomes[] = {"JOÃO", "MARIA", "JOSÉ", "ANA", "ANTÔNIO", "FRANCISCA", "CARLOS", "PAULO",
                             "LUCAS", "LUIZ", "MÁRCIA", "PEDRO", "SÔNIA", "RITA", "ÉDSON", "ÍRIS"};
const char* const Sobrenomes[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES",
                                  "PEREIRA", "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "D'ÁVILA",
                                  "CARVALHO", "ALMEIDA", "LOPES", "SOARES", "FERNANDES", "VIEIRA"};

void Preenche(Banco& banco, int quantos)
{
    Transacao t(banco);
    for (int i = 1; i <= quantos; ++i) {
        const QString nome = QString::fromUtf8(Nomes[i % 16]) + QLatin1Char(' ')
            + QString::fromUtf8(Sobrenomes[(i / 16) % 20]) + QLatin1Char(' ')
            + QString::fromUtf8(Sobrenomes[(i / 320) % 20]);
        banco.Executa(QStringLiteral("INSERT INTO Cliente (CodCliente, NomeCliente, Telefone, Celular, TelFax, CnpjCpf, "
                                     "Excluidos) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {QString::number(i), nome, QStringLiteral("11%1").arg(30000000 + i * 7 % 69999999),
                       QStringLiteral("119%1").arg(80000000 + i * 13 % 19999999), QString(),
                       QStringLiteral("%1").arg(10000000000LL + qint64(i) * 97, 11, 10, QLatin1Char('0')),
                       i % 50 == 0 ? -1 : 0});
    }
    t.Confirma();
}

void Mede(Banco& banco, int chave, const char* texto)
{
    const QString t = QString::fromUtf8(texto);
    ModeloPaginado modelo;
    QElapsedTimer relogio;
    relogio.start();
    const int total = PesquisaClienteDados::Busca(modelo, banco, chave, t);
    const qint64 abre = relogio.elapsed();
    modelo.LeTudo();
    const qint64 tudo = relogio.elapsed();
    std::printf("%-9s %-14s %7d hits  opens in %5lld ms  (%d rows shown)  all pages %6lld ms\n",
                qPrintable(PesquisaClienteDados::Chaves().at(chave).legenda), texto, total,
                static_cast<long long>(abre), int(modelo.rowCount() < 256 ? modelo.rowCount() : 256),
                static_cast<long long>(tudo));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int quantos = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir pasta;
    Banco banco;
    if (!PreparaAmostra(banco, pasta.filePath(QStringLiteral("Norvat.mdb")), quantos, "customers", Preenche))
        return 1;

    using namespace PesquisaClienteDados;
    for (int volta = 0; volta < 2; ++volta) {
        std::printf("-- run %d\n", volta + 1);
        Mede(banco, Nome, "joão");
        Mede(banco, Nome, "MARIA SILVA");
        Mede(banco, Nome, "ÍRIS D'ÁVILA S");
        Mede(banco, Nome, "ZÉ");
        Mede(banco, Codigo, "777");
        Mede(banco, Tel, "3000");
        Mede(banco, Celular, "9999");
        Mede(banco, CpfCnpj, "00000");
    }
    return 0;
}
