/*
 * Tests the opening of the numbered database connections and the loading of the form and field
 * colours. The connection tests point the session at a test folder, with or without a Norvat.mdb
 * in it, and look at the returned bool, sessao.local.conectado and the number of calls to the
 * failure handler. The colour test writes one Norvat.ini per case and compares what CarregaCores
 * leaves in the session.
 */
#include "shell/Conectar.h"
#include "nucleo/Banco.h"
#include "nucleo/Sessao.h"
#include "nucleo/Ini.h"
#include "platform/Cores.h"
#include "platform/testes/PastaTeste.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>
#include "schema/testes/BancoLoja.h"
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

struct ConectarTeste : ::testing::Test {
    Sessao sessao;
    PastaTeste pasta;
    int falhas = 0;
    void SetUp() override
    {
        ZeraSessao(sessao);
        DefineAoFalharConexao([this] { ++falhas; });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it must be taken out before the fixture is
        // destroyed.
        DefineAoFalharConexao(nullptr);
        ZeraSessao(sessao);
    }
    // A failed ASSERT returns from this helper only: the test is marked as failed but goes on.
    void CriaBanco()
    {
        Banco b;
        ASSERT_TRUE(b.Cria(pasta.Arquivo("Norvat.mdb")));
    }
};

TEST_F(ConectarTeste, PastaSemBancoDesligaEAvisa)
{
    sessao.local.caminhoBanco = pasta.Caminho();
    // conectado has three states; empty means that no attempt has recorded a result yet.
    EXPECT_FALSE(sessao.local.conectado.has_value());
    EXPECT_FALSE(ConectaModulo2(sessao));
    EXPECT_EQ(sessao.local.conectado, std::optional<bool>(false));
    EXPECT_EQ(falhas, 1);
    ConexaoJanela janela;
    EXPECT_FALSE(janela.Conecta(sessao));
    EXPECT_EQ(falhas, 2);
    // A failed opening must not leave a new, empty database behind.
    EXPECT_FALSE(QFile::exists(pasta.Arquivo("Norvat.mdb")));
}

TEST_F(ConectarTeste, ParUmMarcaConectado)
{
    CriaBanco();
    sessao.local.caminhoBanco = pasta.Caminho();
    EXPECT_TRUE(ConectaModulo2(sessao));
    // Opening pair 2 records nothing on success, though its failure sets false (the test above).
    // The true comes from pair 1.
    EXPECT_FALSE(sessao.local.conectado.has_value());
    EXPECT_TRUE(ConectaModulo1(sessao));
    EXPECT_EQ(sessao.local.conectado, std::optional<bool>(true));
    // Opening a pair again replaces it; closing twice is harmless.
    EXPECT_TRUE(ConectaModulo2(sessao));
    DisconectaModulo2();
    DisconectaModulo2();
    // The pairs are independent: closing 2 leaves 1 open.
    EXPECT_FALSE(Conexao(2).Aberto());
    EXPECT_TRUE(Conexao(1).Aberto());
    EXPECT_EQ(falhas, 0);
}

// A database server that cannot be reached: the failed connection as for
// the file, and its reason kept for the message.
TEST_F(ConectarTeste, ServidorInalcancavelGuardaOMotivo)
{
    // The file only defines the service "outra" while "loja" is asked for, so the lookup itself
    // fails and the test needs no server.
    pasta.Escreve("pg_service.conf", "[outra]\nhost=/nenhum\n");
    const QByteArray antes = qgetenv("PGSERVICEFILE");
    qputenv("PGSERVICEFILE", QFile::encodeName(pasta.Arquivo("pg_service.conf")));
    DefineServidorBanco(QStringLiteral("loja"));
    sessao.local.caminhoBanco = pasta.Caminho();
    EXPECT_FALSE(ConectaModulo2(sessao));
    EXPECT_EQ(falhas, 1);
    EXPECT_EQ(UltimoErroConexao(), QStringLiteral("Não foi possível conectar ao servidor de banco de dados: o serviço "
                                                  "de conexão não está no arquivo pg_service.conf deste computador."));
    DefineServidorBanco({});
    CriaBanco();
    // Back on the file database, a successful opening also clears the kept reason.
    EXPECT_TRUE(ConectaModulo2(sessao));
    EXPECT_TRUE(UltimoErroConexao().isEmpty());
    // A null value means the variable was not set before, so it is removed instead of being left
    // empty.
    if (antes.isNull())
        qunsetenv("PGSERVICEFILE");
    else
        qputenv("PGSERVICEFILE", antes);
}

// The colours as CarregaCores leaves them: the file's text as it is, an empty
// value taking its default as signed decimal text.
TEST(Cores, PadroesEValoresDoArquivo)
{
    Sessao sessao;
    struct Caso {
        const char* arquivo; // Norvat.ini, nullptr: none
        const char* form;
        const char* campo;
    };
    // Key 0 is the form and key 1 the field. A written 0 is a colour and not a missing value, each
    // key falls back separately, and the section is found in either case.
    const Caso casos[] = {
        {nullptr, "-2147483633", "12648447"},
        {"[Outra]\nx=1\n", "-2147483633", "12648447"},
        {"[CorFundo]\n0=255\n", "255", "12648447"},
        {"[CorFundo]\n0=0\n1=0\n", "0", "0"},
        {"[corfundo]\n0=\n1=16777215\n", "-2147483633", "16777215"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo ? c.arquivo : "sem arquivo");
        PastaTeste pasta;
        if (c.arquivo)
            pasta.Escreve(QStringLiteral("Norvat.ini"), c.arquivo);
        DefinePastaPrograma(pasta.Caminho());
        ZeraSessao(sessao);
        CarregaCores(sessao);
        // The program folder is global, so it is reset before this case's folder goes out of
        // scope.
        DefinePastaPrograma(QString());
        EXPECT_EQ(sessao.local.corFundoForm, std::optional<qint64>(QByteArray(c.form).toLongLong()));
        EXPECT_EQ(sessao.local.corFundoCampo, std::optional<qint64>(QByteArray(c.campo).toLongLong()));
    }
    // The default still paints as the button face.
    EXPECT_EQ(CorWindows(QVariant(QStringLiteral("-2147483633"))), QApplication::palette().color(QPalette::Button));
}

} // namespace

} // namespace shell
