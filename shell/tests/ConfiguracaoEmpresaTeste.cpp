#include "shell/Acoes.h"
#include "nucleo/Dialeto.h"
#include "shell/ConfiguracaoEmpresa.h"
#include "shell/Conectar.h"
#include "shell/Variaveis.h"
#include "platform/testes/PastaTeste.h"
#include "schema/BancoNovo.h"
#include "schema/testes/BancoLoja.h"

#include <gtest/gtest.h>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

using namespace Variaveis;

struct ConfiguracaoEmpresaTeste : ::testing::Test {
    PastaTeste pasta;
    Banco banco;
    QStringList executados;
    int falhas = 0;

    void SetUp() override
    {
        ZeraVariaveis();
        ASSERT_TRUE(CopiaBancoModelo(ModeloBancoNovo(), pasta.Arquivo("Norvat.mdb")));
        ASSERT_TRUE(banco.Abre(pasta.Caminho()));
        CaminhoBanco = pasta.Caminho();
        Acoes::Limpa();
        for (const auto c : {Acoes::VerificaVersao, Acoes::MostraMenuLateral})
            Acoes::Registra(c, [this, c] { executados << c.Nome(); });
        DefineAoFalharConexao([this] { ++falhas; });
    }
    void TearDown() override
    {
        DefineAoFalharConexao(nullptr);
        Acoes::Limpa();
        ZeraVariaveis();
    }
    void Define(const QString& coluna, const QVariant& valor)
    {
        banco.Altera(QStringLiteral("UPDATE Empresa SET %1 = ?").arg(Banco::Nome(coluna)), {valor});
    }
};

TEST_F(ConfiguracaoEmpresaTeste, LeChavesComSeusPadroes)
{
    Define("OsCaixa", -1);
    Define("PorcentSN", 0);
    Define("DadoNota", -1);
    Define("AtivaSer", 0);
    Define("TipoLetra", -1);
    Define("OSAbreCompleta", -1);
    Define("AtivaOS", 0);
    Define("AtivaOSFabrica", -1);
    Define("DefineMenu", QVariant());
    Define("PastaImagem", QVariant());
    Define("NomeServidor", QVariant());
    Define("DiaAviso", "5");
    Define("DataBackup", "2026/12/01");
    ComputadorLocal = "SERVIDOR1";
    CarregaConfiguracaoEmpresa();

    EXPECT_EQ(OsCaixa.toInt(), -1);
    EXPECT_EQ(PorcentSN.toInt(), 0);
    EXPECT_EQ(DadoNota, "True");
    EXPECT_EQ(AtivaSer, "False"); // never the empty text
    EXPECT_EQ(TipoLetra, "True");
    EXPECT_EQ(OSAbreCompleta, "True");
    EXPECT_EQ(AtivaOs, "False");
    EXPECT_EQ(AtivaOsFabrica, "True");
    EXPECT_EQ(DefineMenu, "4");
    EXPECT_EQ(PastaImagem, "Imagem");
    EXPECT_EQ(NomeServidor, "SERVIDOR1");
    EXPECT_EQ(TesteOk, "Conectado");
    EXPECT_EQ(DiaAviso, "5");
    EXPECT_EQ(DataBackup, "2026/12/01");
    EXPECT_EQ(executados, (QStringList{"VerificaVersao", "MostraMenuLateral"}));
    EXPECT_EQ(BancoConectado, QVariant(1));

    // A second run follows the stored row: a switch turned off reads "False".
    Define("TipoLetra", 0);
    Define("DefineMenu", "04-Ordem serviço");
    Define("PastaImagem", "Fotos");
    Define("DiaAviso", QVariant());
    Define("DataBackup", QVariant());
    CarregaConfiguracaoEmpresa();
    EXPECT_EQ(TipoLetra, "False");
    EXPECT_EQ(DefineMenu, "04-Ordem serviço");
    EXPECT_EQ(PastaImagem, "Fotos");
    EXPECT_EQ(DiaAviso, "3");
    EXPECT_EQ(DataBackup, "");
}

TEST_F(ConfiguracaoEmpresaTeste, TesteOkVazioParaAntesDaVersao)
{
    Define("TesteOk", QVariant());
    Define("DefineMenu", "02");
    Define("DiaAviso", "9");
    DiaAviso = "antes";
    DataBackup = "antes";
    CarregaConfiguracaoEmpresa();
    EXPECT_EQ(DefineMenu, "02"); // read before the stop
    EXPECT_EQ(DiaAviso, "antes");
    EXPECT_EQ(DataBackup, "antes");
    EXPECT_TRUE(executados.isEmpty());
}

TEST_F(ConfiguracaoEmpresaTeste, FalhasParamEmSilencio)
{
    // No row.
    banco.Altera("DELETE FROM Empresa");
    CarregaConfiguracaoEmpresa();
    EXPECT_TRUE(executados.isEmpty());
    EXPECT_EQ(falhas, 0);
    // A missing column (an older database).
    banco.ExecutaProprio(DialetoDaConexao(banco).ApagaTabela(QStringLiteral("Empresa")));
    banco.ExecutaProprio(DialetoDaConexao(banco).CriaTabela(QStringLiteral("Empresa"),
                                                     QStringLiteral("OsCaixa INTEGER, PorcentSN INTEGER, DadoNota INTEGER")));
    banco.Altera("INSERT INTO Empresa VALUES (0, 0, -1)");
    DadoNota = "x";
    AtivaSer = "antes";
    CarregaConfiguracaoEmpresa();
    EXPECT_EQ(DadoNota, "True");
    EXPECT_EQ(AtivaSer, "antes");
    EXPECT_TRUE(executados.isEmpty());
    // No database: the connection's own notice, nothing else.
    CaminhoBanco = pasta.Arquivo("outra");
    CarregaConfiguracaoEmpresa();
    EXPECT_EQ(falhas, 1);
    EXPECT_EQ(BancoConectado, QVariant(0));
    EXPECT_TRUE(executados.isEmpty());
}

} // namespace

} // namespace shell
