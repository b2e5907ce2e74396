// A server connection that cannot be made.
#include "nucleo/DialetoBanco.h"
#include "nucleo/Banco.h"

#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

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
        // A socket of this machine where no server listens.
        {"desligado", "Não foi possível conectar ao servidor de banco de dados: o servidor de banco de dados não está "
                      "em execução neste computador."},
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
