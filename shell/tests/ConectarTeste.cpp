#include "shell/Conectar.h"
#include "nucleo/Banco.h"
#include "shell/Variaveis.h"
#include "nucleo/Ini.h"
#include "platform/Cores.h"
#include "platform/testes/PastaTeste.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

struct ConectarTeste : ::testing::Test {
    PastaTeste pasta;
    int falhas = 0;
    void SetUp() override
    {
        Variaveis::ZeraVariaveis();
        DefineAoFalharConexao([this] { ++falhas; });
    }
    void TearDown() override
    {
        DefineAoFalharConexao(nullptr);
        Variaveis::ZeraVariaveis();
    }
    void CriaBanco()
    {
        Banco b;
        ASSERT_TRUE(b.Cria(pasta.Arquivo("Norvat.mdb")));
    }
};

TEST_F(ConectarTeste, PastaSemBancoDesligaEAvisa)
{
    Variaveis::CaminhoBanco = pasta.Caminho();
    EXPECT_FALSE(Variaveis::BancoConectado.isValid());
    EXPECT_FALSE(ConectaModulo2());
    EXPECT_EQ(Variaveis::BancoConectado, QVariant(0));
    EXPECT_EQ(falhas, 1);
    ConexaoJanela janela;
    EXPECT_FALSE(janela.Conecta());
    EXPECT_EQ(falhas, 2);
    EXPECT_FALSE(QFile::exists(pasta.Arquivo("Norvat.mdb")));
}

TEST_F(ConectarTeste, ParUmMarcaConectado)
{
    CriaBanco();
    Variaveis::CaminhoBanco = pasta.Caminho();
    EXPECT_TRUE(ConectaModulo2());
    EXPECT_FALSE(Variaveis::BancoConectado.isValid());
    EXPECT_TRUE(ConectaModulo1());
    EXPECT_EQ(Variaveis::BancoConectado, QVariant(1));
    // Opening a pair again replaces it; closing twice is harmless.
    EXPECT_TRUE(ConectaModulo2());
    DisconectaModulo2();
    DisconectaModulo2();
    EXPECT_FALSE(Conexao(2).Aberto());
    EXPECT_TRUE(Conexao(1).Aberto());
    EXPECT_EQ(falhas, 0);
}

// A database server that cannot be reached: the failed connection as for
// the file, and its reason kept for the message.
TEST_F(ConectarTeste, ServidorInalcancavelGuardaOMotivo)
{
    pasta.Escreve("pg_service.conf", "[outra]\nhost=/nenhum\n");
    const QByteArray antes = qgetenv("PGSERVICEFILE");
    qputenv("PGSERVICEFILE", QFile::encodeName(pasta.Arquivo("pg_service.conf")));
    DefineServidorBanco(QStringLiteral("loja"));
    Variaveis::CaminhoBanco = pasta.Caminho();
    EXPECT_FALSE(ConectaModulo2());
    EXPECT_EQ(falhas, 1);
    EXPECT_EQ(UltimoErroConexao(), QStringLiteral("Não foi possível conectar ao servidor de banco de dados: o serviço "
                                                  "de conexão não está no arquivo pg_service.conf deste computador."));
    DefineServidorBanco({});
    CriaBanco();
    EXPECT_TRUE(ConectaModulo2());
    EXPECT_TRUE(UltimoErroConexao().isEmpty());
    if (antes.isNull())
        qunsetenv("PGSERVICEFILE");
    else
        qputenv("PGSERVICEFILE", antes);
}

// The colours as CarregaCores leaves them: the file's text as it is, an empty
// value taking its default as signed decimal text.
TEST(Cores, PadroesEValoresDoArquivo)
{
    struct Caso {
        const char* arquivo; // Norvat.ini, nullptr: none
        const char* form;
        const char* campo;
    };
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
        Variaveis::ZeraVariaveis();
        CarregaCores();
        DefinePastaPrograma(QString());
        EXPECT_EQ(Variaveis::CorFundoForm.toString(), QString::fromLatin1(c.form));
        EXPECT_EQ(Variaveis::CorFundoCampo.toString(), QString::fromLatin1(c.campo));
    }
    // The default still paints as the button face.
    EXPECT_EQ(CorWindows(QVariant(QStringLiteral("-2147483633"))), QApplication::palette().color(QPalette::Button));
}

} // namespace

} // namespace shell
