// Loads the ten-year sample shop into a database of a PostgreSQL server, once:
// the database is made (UTF-8, the C locale's order), given the shop's tables
// and filled by the copy a restore uses; then every table's rows are counted
// on both sides. A database already loaded with the same counts is kept.
//
//   carrega_servidor <Norvat.mdb> <service> <database>
//
// Prints one line per table ("tabela <t>: arquivo <n> servidor <m>") and
// fails (exit 1) when a count differs.

#include "benchmarks/BancoAmostra.h"
#include "schema/CopiaBanco.h"
#include "schema/Esquema.h"
#include "schema/EsquemaServidor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

// The rows of every table both sides have, file and server.
QList<TabelaCopiada> Contagens(Banco& arquivo, Banco& servidor)
{
    QList<TabelaCopiada> r;
    for (const QString& tabela : Esquema::TodasTabelas()) {
        if (Esquema::ColunasFinais(tabela).isEmpty() || !arquivo.TabelaExiste(tabela) || !servidor.TabelaExiste(tabela))
            continue;
        TabelaCopiada t{tabela};
        t.origem = arquivo.Inteiro(QStringLiteral("SELECT count(*) FROM %1").arg(Banco::Nome(tabela)));
        t.destino = servidor.Inteiro(QStringLiteral("SELECT count(*) FROM %1").arg(Banco::Nome(tabela)));
        r << t;
    }
    return r;
}

bool Iguais(const QList<TabelaCopiada>& contagens)
{
    return !contagens.isEmpty()
           && std::all_of(contagens.begin(), contagens.end(), [](const TabelaCopiada& t) { return t.origem == t.destino; });
}

void Imprime(const TabelaCopiada& t)
{
    std::printf("tabela %s: arquivo %lld servidor %lld%s\n", qPrintable(t.tabela), static_cast<long long>(t.origem),
                static_cast<long long>(t.destino), t.origem == t.destino ? "" : "  (DIFFER)");
    std::fflush(stdout);
}

int Carrega(const QString& caminho, const QString& servico, const QString& base)
{
    static const QRegularExpression nomeSimples(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    if (!nomeSimples.match(base).hasMatch()) {
        std::fprintf(stderr, "database name must be lower-case letters, digits and '_'\n");
        return 2;
    }
    Banco arquivo;
    if (!arquivo.AbreArquivo(caminho)) {
        std::fprintf(stderr, "%s\n", qPrintable(arquivo.Erro()));
        return 1;
    }
    AtualizaBanco(arquivo);
    Banco admin;
    if (!admin.AbreServidor(servico)) {
        std::fprintf(stderr, "%s\n", qPrintable(admin.Erro()));
        return 1;
    }
    if (admin.Existe(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {base})) {
        Banco servidor;
        if (servidor.AbreServidor(servico, base) && ServidorTemTabelas(servidor)) {
            const auto contagens = Contagens(arquivo, servidor);
            if (Iguais(contagens)) {
                std::printf("database %s already loaded\n", qPrintable(base));
                // The newest search structures, once.
                QElapsedTimer relogio;
                relogio.start();
                if (AtualizaBanco(servidor) > 0) {
                    servidor.ExecutaProprio(QStringLiteral("ANALYZE"));
                    std::printf("search structures brought up to date in %.1f s\n", relogio.elapsed() / 1000.0);
                }
                for (const TabelaCopiada& t : contagens)
                    Imprime(t);
                return 0;
            }
        }
        servidor.Fecha();
        admin.ExecutaProprio(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(base));
    }
    admin.ExecutaProprio(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER libc LOCALE 'C.UTF-8'").arg(base));
    Banco servidor;
    if (!servidor.AbreServidor(servico, base)) {
        std::fprintf(stderr, "%s\n", qPrintable(servidor.Erro()));
        return 1;
    }
    QElapsedTimer relogio;
    relogio.start();
    AtualizaBanco(servidor);
    std::printf("tables made in %.1f s\n", relogio.elapsed() / 1000.0);
    std::fflush(stdout);
    relogio.restart();
    QElapsedTimer porTabela;
    porTabela.start();
    CopiaBanco(arquivo, servidor, [&porTabela](const TabelaCopiada& t) {
        std::printf("copiada %s: %lld linhas em %.1f s\n", qPrintable(t.tabela), static_cast<long long>(t.destino),
                    porTabela.restart() / 1000.0);
        std::fflush(stdout);
    });
    std::printf("copy done in %.1f s\n", relogio.elapsed() / 1000.0);
    relogio.restart();
    // The planner's figures of the new rows.
    servidor.ExecutaProprio(QStringLiteral("VACUUM ANALYZE"));
    std::printf("vacuum analyze in %.1f s\n", relogio.elapsed() / 1000.0);
    const auto contagens = Contagens(arquivo, servidor);
    for (const TabelaCopiada& t : contagens)
        Imprime(t);
    return Iguais(contagens) ? 0 : 1;
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <Norvat.mdb> <service> <database>\n", argv[0]);
        return 2;
    }
    try {
        return Carrega(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    } catch (const ErroBanco& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Texto()));
        return 1;
    }
}
