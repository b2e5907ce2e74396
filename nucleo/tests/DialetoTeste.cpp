// What a statement of the data classes reads as on a PostgreSQL server.
#include "nucleo/DialetoBanco.h"
#include "nucleo/Banco.h"

#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

TEST(Dialeto, CadaFormaDoArquivoComoOServidorALe)
{
    const struct {
        const char* arquivo;
        const char* servidor;
    } casos[] = {
        // Names in small letters; quoted texts untouched, brackets in them too.
        {"SELECT [NomeCliente] FROM [Cliente] WHERE Obs = '[Não] \"x\"'",
         "SELECT \"nomecliente\" FROM \"cliente\" WHERE Obs = '[Não] \"x\"'"},
        {"SELECT 'it''s [x]' FROM T", "SELECT 'it''s [x]' FROM T"},
        // A text read as a number as SQLite reads it, nested too.
        {"SELECT MAX(CAST([CodOs] AS INTEGER)) FROM OrdemServico", "SELECT MAX(inteiro_sqlite(\"codos\")) FROM OrdemServico"},
        {"SELECT CAST(substr(CAST(x AS TEXT), 1, 2) AS REAL)", "SELECT real_sqlite(substr(CAST(x AS TEXT), 1, 2))"},
        {"SELECT ifnull(ifnull(a, b), CAST(COALESCE(c, d, e) AS INTEGER))",
         "SELECT ifnull(ifnull(a, b), inteiro_sqlite(COALESCE(c, d, e)))"},
        {"SELECT rowid FROM Produto INDEXED BY IxBusca_Produto_Codigo WHERE true", "SELECT rowid FROM Produto WHERE true"},
        {"SELECT rowid FROM [Produto] INDEXED BY [IxA] WHERE true ORDER BY x", "SELECT rowid FROM \"produto\" WHERE true ORDER BY x NULLS FIRST"},
        {"SELECT rowid FROM Produto NOT INDEXED WHERE a = 1", "SELECT rowid FROM Produto WHERE a = 1"},
        // A subquery in FROM gets a name unless it has one, nested too.
        {"SELECT count(*) FROM (SELECT 1 FROM (SELECT rowid FROM A UNION ALL SELECT rowid FROM B) WHERE x LIMIT 9)",
         "SELECT count(*) FROM (SELECT 1 FROM (SELECT rowid FROM A UNION ALL SELECT rowid FROM B) AS sub_2 WHERE x "
         "LIMIT 9) AS sub_1"},
        {"SELECT t.a FROM (SELECT a FROM T) t JOIN (SELECT b FROM U) AS u ON 1 WHERE a IN (SELECT c FROM V)",
         "SELECT t.a FROM (SELECT a FROM T) t JOIN (SELECT b FROM U) AS u ON 1 WHERE a IN (SELECT c FROM V)"},
        // A trigram table's hits are read first, then their rows by key.
        {"SELECT rowid FROM Produto WHERE Excluidos = 0 AND rowid IN (SELECT rowid FROM [BuscaProduto] WHERE "
         "[BuscaProduto] MATCH ?) AND x = ?",
         "SELECT rowid FROM Produto WHERE Excluidos = 0 AND rowid = ANY (ARRAY(SELECT rowid FROM \"buscaproduto\" WHERE "
         "\"buscaproduto\" MATCH ?)) AND x = ?"},
        {"SELECT rowid FROM T WHERE rowid IN (SELECT rowid FROM B WHERE B MATCH ? AND y = 1)",
         "SELECT rowid FROM T WHERE rowid IN (SELECT rowid FROM B WHERE B MATCH ? AND y = 1)"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ParaPostgreSQL(QString::fromUtf8(c.arquivo)).toStdString(), std::string(c.servidor)) << c.arquivo;
}

TEST(Dialeto, EscritasSaoReconhecidas)
{
    EXPECT_TRUE(EscreveDados(QStringLiteral("  insert into T values (1)")));
    EXPECT_TRUE(EscreveDados(QStringLiteral("UPDATE T SET a = 1")));
    EXPECT_TRUE(EscreveDados(QStringLiteral("DELETE FROM T")));
    EXPECT_FALSE(EscreveDados(QStringLiteral("SELECT 'INSERT'")));
}

// A connection that cannot be made says why in Portuguese; a service name
// that could smuggle other connection settings in is refused before libpq
// sees it.
TEST(Servidor, ConexaoRecusadaDizOMotivo)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("pg_service.conf"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[desligado]\nhost=%1\nport=1\nuser=ninguem\n").arg(pasta.path()).toUtf8());
    f.close();
    const QByteArray antes = qgetenv("PGSERVICEFILE");
    qputenv("PGSERVICEFILE", QFile::encodeName(arquivo));
    const struct {
        const char* servico;
        const char* erro;
    } casos[] = {
        {"inexistente", "Não foi possível conectar ao servidor de banco de dados: o serviço de conexão não está no "
                        "arquivo pg_service.conf deste computador."},
        {"desligado", "Não foi possível conectar ao servidor de banco de dados: o servidor não respondeu (verifique se "
                      "ele está ligado e na rede)."},
        {"loja host=outro", "Nome de serviço de banco de dados inválido."},
        {"loja'", "Nome de serviço de banco de dados inválido."},
    };
    for (const auto& c : casos) {
        Banco b;
        EXPECT_FALSE(b.AbreServidor(QString::fromUtf8(c.servico))) << c.servico;
        EXPECT_EQ(b.Erro(), QString::fromUtf8(c.erro)) << c.servico;
        EXPECT_FALSE(b.Aberto());
    }
    if (antes.isNull())
        qunsetenv("PGSERVICEFILE");
    else
        qputenv("PGSERVICEFILE", antes);
}

} // namespace

} // namespace nucleo
