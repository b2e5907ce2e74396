// The SQL Server connection test: a missing ODBC driver is told by name,
// and nothing is tried without a user and a password.
#include "pos/TesteSql.h"
#include "pos/TesteSqlServer.h"
#include "platform/testes/ServicosTeste.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

TEST(TesteSqlServer, SemDriverDizQuaisPacotesInstalar)
{
    const auto r = TestaSqlServer({"srv", "norvat", "loja", "segredo"}, "QDRIVER_QUE_NAO_EXISTE");
    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(r.erro, TextoSemDriverOdbc());
    EXPECT_TRUE(r.erro.contains("libqt6sql6-odbc"));

    ServicosTeste servicos;
    testeSQL janela;
    EXPECT_EQ(janela.windowTitle(), "Form1");
    EXPECT_EQ(janela.Text1->text(), "Text1");
    EXPECT_EQ(janela.TxtSenha->echoMode(), QLineEdit::Password);
    janela.driver = "QDRIVER_QUE_NAO_EXISTE";
    janela.Command1_Click();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, TextoSemDriverOdbc());
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Critico);
    EXPECT_EQ(janela.Text1->text(), "Text1");
}

TEST(TesteSqlServer, SemUsuarioOuSenhaNadaETentado)
{
    // A driver that exists here, so only the credentials stop the test.
    for (const DadosSqlServer& d : {DadosSqlServer{"srv", "norvat", "SA", ""}, DadosSqlServer{"srv", "norvat", "", "x"},
                                    DadosSqlServer{"srv", "norvat", " ", "x"}}) {
        const auto r = TestaSqlServer(d, "QSQLITE");
        EXPECT_FALSE(r.sucesso);
        EXPECT_EQ(r.erro, "Informe o usuário e a senha do SQL Server.");
    }
    EXPECT_EQ(TestaSqlServer({"", "norvat", "SA", "x"}, "QSQLITE").erro,
              "Informe o servidor e o banco de dados do SQL Server.");
    EXPECT_TRUE(QSqlDatabase::connectionNames().filter("testeSQL").isEmpty());
}

// With the install list's ODBC driver and FreeTDS, the test reaches the
// driver; a server that refuses the connection is told in Portuguese.
TEST(TesteSqlServer, ConexaoRecusadaDitaEmPortugues)
{
    if (!QSqlDatabase::isDriverAvailable("QODBC"))
        GTEST_SKIP() << "libqt6sql6-odbc is not installed";
    // Nothing listens on this machine's SQL Server port: the connection is refused.
    const auto r = TestaSqlServer({"127.0.0.1", "norvat", "loja", "segredo"});
    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(r.erro, TextoSemConexao("127.0.0.1"));
    EXPECT_FALSE(r.erro.contains("segredo"));
    EXPECT_TRUE(QSqlDatabase::connectionNames().filter("testeSQL").isEmpty());
}

} // namespace

} // namespace pos
