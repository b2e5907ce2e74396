#include "shell/Conectar.h"
#include "shell/Variaveis.h"
#include "nucleo/Ini.h"
#include "platform/testes/PastaTeste.h"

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

TEST(Cores, PadroesEValoresDoArquivo)
{
    // CarregaCores reads the settings file of the program folder: the test
    // runner's folder has none, so the defaults apply.
    Variaveis::ZeraVariaveis();
    if (QFile::exists(ArquivoIni()))
        GTEST_SKIP() << "há um Norvat.ini na pasta do programa de testes";
    CarregaCores();
    EXPECT_EQ(Variaveis::CorFundoForm.toLongLong(), qint64(0x8000000F));
    EXPECT_EQ(Variaveis::CorFundoCampo.toLongLong(), 12648447);
}

} // namespace

} // namespace shell
