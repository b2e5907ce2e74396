// Loads the ten-year sample shop into a database of a PostgreSQL server, once:
// the database is made (UTF-8, the C locale's order) and the shop moved into
// it as its owner moves it (MudaServidor, timed); then every table's rows are counted
// on both sides, and the database is marked with what it was loaded from
// (the file's rows per table). A database so marked from the same file is
// kept when the programs take it as it is: its structure brought up to date
// (as an upgrade does) and names sorted and texts compared as they need. Any
// other (loaded from another file, by an older loader, or one the programs
// refuse, such as one made with another locale) is loaded again.
//
//   carrega_servidor <Norvat.mdb> <service> <database>
//
// Prints one line per table loaded ("tabela <t>: arquivo <n> servidor <m>")
// and fails (exit 1) when a count differs.

#include "apps/MudancaServidor.h"
#include "benchmarks/BancoAmostra.h"
#include "nucleo/Dialeto.h"
#include "schema/CopiaBanco.h"
#include "schema/Esquema.h"
#include "schema/EsquemaServidor.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

bool Iguais(const QList<TabelaCopiada>& contagens)
{
    return !contagens.isEmpty()
           && std::all_of(contagens.begin(), contagens.end(), [](const TabelaCopiada& t) { return t.origem == t.destino; });
}

// The rows of every table of the file.
QList<TabelaCopiada> ContagensArquivo(Banco& arquivo)
{
    QList<TabelaCopiada> r;
    for (const QString& tabela : Esquema::TodasTabelas()) {
        if (Esquema::ColunasFinais(tabela).isEmpty() || !arquivo.TabelaExiste(tabela))
            continue;
        TabelaCopiada t{tabela};
        t.origem = arquivo.Inteiro(QStringLiteral("SELECT count(*) FROM %1").arg(Banco::Nome(tabela)));
        r << t;
    }
    return r;
}

// The rows of every table both sides have, file and server.
QList<TabelaCopiada> Contagens(Banco& arquivo, Banco& servidor)
{
    QList<TabelaCopiada> r;
    for (TabelaCopiada t : ContagensArquivo(arquivo)) {
        if (!servidor.TabelaExiste(t.tabela))
            continue;
        t.destino = servidor.Inteiro(QStringLiteral("SELECT count(*) FROM %1").arg(Banco::Nome(t.tabela)));
        r << t;
    }
    return r;
}

// The mark of a database loaded from a file with these rows: the digest of
// every table's name and count.
QString Marca(const QList<TabelaCopiada>& arquivo)
{
    QStringList partes;
    for (const TabelaCopiada& t : arquivo)
        partes << QStringLiteral("%1=%2").arg(t.tabela).arg(t.origem);
    return QStringLiteral("amostra ")
           + QString::fromLatin1(
               QCryptographicHash::hash(partes.join(QLatin1Char(';')).toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString MarcaGravada(Banco& admin, const QString& base)
{
    return admin
        .Valor(QStringLiteral("SELECT COALESCE(shobj_description(oid, 'pg_database'), '') FROM pg_database "
                              "WHERE datname = ?"),
               {base})
        .toString();
}

void GravaMarca(Banco& admin, const QString& base, const QString& marca)
{
    // A comment takes no bound value: the driver quotes the text.
    QSqlField texto(QStringLiteral("marca"), QMetaType::fromType<QString>());
    texto.setValue(marca);
    admin.ExecutaForaDeTransacao(
        QStringLiteral("COMMENT ON DATABASE %1 IS %2").arg(base, admin.Conexao().driver()->formatValue(texto)));
}

// Why the programs would not take the loaded database as it stands, after
// bringing its structure up to date (empty: they take it).
QString Recusa(Banco& servidor)
{
    try {
        if (!ServidorTemTabelas(servidor))
            return QStringLiteral("no tables");
        QElapsedTimer relogio;
        relogio.start();
        // The newest search structures, once, with the planner's figures;
        // the rows the upgrade wrote again are marked visible to every
        // reader (an index alone then answers a count), as after the load.
        if (AtualizaBanco(servidor) > 0) {
            servidor.ExecutaForaDeTransacao(QStringLiteral("VACUUM ANALYZE"));
            std::printf("search structures brought up to date in %.1f s\n", relogio.elapsed() / 1000.0);
        }
        return ConfereTextos(servidor);
    } catch (const ErroBanco& e) {
        return e.Texto();
    }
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
    const QString marca = Marca(ContagensArquivo(arquivo));
    if (admin.Existe(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {base})) {
        QString motivo = QStringLiteral("loaded from another file or by an older loader");
        if (MarcaGravada(admin, base) == marca) {
            Banco servidor;
            motivo = servidor.AbreServidor(servico, base) ? Recusa(servidor) : servidor.Erro();
            if (motivo.isEmpty()) {
                std::printf("database %s already loaded from this file\n", qPrintable(base));
                return 0;
            }
        }
        std::printf("database %s loaded again: %s\n", qPrintable(base), qPrintable(motivo));
        std::fflush(stdout);
        admin.ExecutaForaDeTransacao(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(base));
    }
    admin.ExecutaForaDeTransacao(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER libc LOCALE 'C.UTF-8'").arg(base));
    QElapsedTimer relogio;
    relogio.start();
    const int movida = apps::ExecutaMudaServidor({QStringLiteral("--de"), QFileInfo(caminho).absolutePath(),
                                                  QStringLiteral("--para"), servico, QStringLiteral("--base"), base});
    std::printf("moved by MudaServidor in %.1f s (exit %d)\n", relogio.elapsed() / 1000.0, movida);
    std::fflush(stdout);
    if (movida != 0)
        return 1;
    Banco servidor;
    if (!servidor.AbreServidor(servico, base)) {
        std::fprintf(stderr, "%s\n", qPrintable(servidor.Erro()));
        return 1;
    }
    const auto contagens = Contagens(arquivo, servidor);
    for (const TabelaCopiada& t : contagens)
        Imprime(t);
    if (!Iguais(contagens))
        return 1;
    GravaMarca(admin, base, marca);
    return 0;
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
