/*
 * Tests CarregaConfiguracaoEmpresa, which copies the Empresa row into sessao.empresa and then runs
 * registered actions. Each test starts from a fresh copy of the template database and changes it
 * through the fixture's own connection, while the loader finds the same file through
 * sessao.local.caminhoBanco. The actions are replaced by recorders that add their names to
 * executados, so an empty list shows that the load stopped before reaching them.
 */
#include "shell/Acoes.h"
#include "nucleo/Dialeto.h"
#include "shell/ConfiguracaoEmpresa.h"
#include "shell/Conectar.h"
#include "nucleo/Sessao.h"
#include "platform/testes/PastaTeste.h"
#include "schema/BancoNovo.h"
#include "schema/testes/BancoLoja.h"

#include <gtest/gtest.h>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {


struct ConfiguracaoEmpresaTeste : ::testing::Test {
    Sessao sessao;
    PastaTeste pasta;
    Banco banco;
    QStringList executados;
    int falhas = 0;

    void SetUp() override
    {
        ZeraSessao(sessao);
        ASSERT_TRUE(CopiaBancoModelo(ModeloBancoNovo(), pasta.Arquivo("Norvat.mdb")));
        ASSERT_TRUE(banco.Abre(pasta.Caminho()));
        sessao.local.caminhoBanco = pasta.Caminho();
        Acoes::Limpa();
        // c is captured by value because the loop variable is gone by the time an action runs.
        for (const auto c : {Acoes::VerificaVersao, Acoes::MostraMenuLateral})
            Acoes::Registra(c, [this, c] { executados << c.Nome(); });
        DefineAoFalharConexao([this] { ++falhas; });
    }
    void TearDown() override
    {
        DefineAoFalharConexao(nullptr);
        Acoes::Limpa();
        ZeraSessao(sessao);
    }
    // The column name becomes part of the SQL text, through Banco::Nome, while the value is bound,
    // so a null QVariant stores NULL. There is no WHERE: every row of Empresa changes.
    void Define(const QString& coluna, const QVariant& valor)
    {
        banco.Altera(QStringLiteral("UPDATE Empresa SET %1 = ?").arg(Banco::Nome(coluna)), {valor});
    }
};

TEST_F(ConfiguracaoEmpresaTeste, LeChavesComSeusPadroes)
{
    // The switches are stored as numbers, -1 for on and 0 for off.
    Define("OsCaixa", -1);
    Define("PorcentSN", 0);
    Define("DadoNota", -1);
    Define("AtivaSer", 0);
    Define("TipoLetra", -1);
    Define("OSAbreCompleta", -1);
    Define("AtivaOS", 0);
    Define("AtivaOSFabrica", -1);
    // These three NULLs ask for the defaults: menu "4", folder "Imagem" and, for the server, this
    // computer's name, which therefore has to be set before the load.
    Define("DefineMenu", QVariant());
    Define("PastaImagem", QVariant());
    Define("NomeServidor", QVariant());
    // Both are stored as text: "5" must arrive as the number 5, and the date is read as
    // year/month/day.
    Define("DiaAviso", "5");
    Define("DataBackup", "2026/12/01");
    sessao.local.computador = "SERVIDOR1";
    CarregaConfiguracaoEmpresa(sessao);

    EXPECT_TRUE(sessao.empresa.OsCaixa);
    EXPECT_FALSE(sessao.empresa.PorcentSN);
    EXPECT_TRUE(sessao.empresa.DadoNota);
    EXPECT_FALSE(sessao.empresa.AtivaSer); // never the empty text
    EXPECT_TRUE(sessao.empresa.TipoLetra);
    EXPECT_TRUE(sessao.empresa.OSAbreCompleta);
    EXPECT_FALSE(sessao.empresa.AtivaOs);
    EXPECT_TRUE(sessao.empresa.AtivaOsFabrica);
    EXPECT_EQ(sessao.empresa.DefineMenu, "4");
    EXPECT_EQ(sessao.empresa.PastaImagem, "Imagem");
    EXPECT_EQ(sessao.empresa.NomeServidor, "SERVIDOR1");
    EXPECT_EQ(sessao.empresa.TesteOk, "Conectado");
    EXPECT_EQ(sessao.empresa.DiaAviso, 5);
    EXPECT_EQ(sessao.empresa.DataBackup, QDate(2026, 12, 1));
    // The lists are compared in order, so the version check must run before the side menu.
    EXPECT_EQ(executados, (QStringList{"VerificaVersao", "MostraMenuLateral"}));
    EXPECT_EQ(sessao.local.conectado, std::optional<bool>(true));

    // A second run follows the stored row: a switch turned off reads "False".
    Define("TipoLetra", 0);
    Define("DefineMenu", "04-Ordem serviço");
    Define("PastaImagem", "Fotos");
    // NULL must replace what the first load left: 5 goes back to the default 3, and the date
    // becomes invalid instead of staying at 2026/12/01.
    Define("DiaAviso", QVariant());
    Define("DataBackup", QVariant());
    CarregaConfiguracaoEmpresa(sessao);
    EXPECT_FALSE(sessao.empresa.TipoLetra);
    EXPECT_EQ(sessao.empresa.DefineMenu, "04-Ordem serviço");
    EXPECT_EQ(sessao.empresa.PastaImagem, "Fotos");
    EXPECT_EQ(sessao.empresa.DiaAviso, 3);
    EXPECT_FALSE(sessao.empresa.DataBackup.isValid());
}

TEST_F(ConfiguracaoEmpresaTeste, TesteOkVazioParaAntesDaVersao)
{
    Define("TesteOk", QVariant());
    Define("DefineMenu", "02");
    Define("DiaAviso", "9");
    // 42 is neither the stored 9 nor the default 3, so finding it afterwards proves that DiaAviso
    // was not touched. The date serves in the same way.
    sessao.empresa.DiaAviso = 42;
    sessao.empresa.DataBackup = QDate(2020, 1, 2);
    CarregaConfiguracaoEmpresa(sessao);
    EXPECT_EQ(sessao.empresa.DefineMenu, "02"); // read before the stop
    EXPECT_EQ(sessao.empresa.DiaAviso, 42);
    EXPECT_EQ(sessao.empresa.DataBackup, QDate(2020, 1, 2));
    EXPECT_TRUE(executados.isEmpty());
}

TEST_F(ConfiguracaoEmpresaTeste, FalhasParamEmSilencio)
{
    // No row.
    banco.Altera("DELETE FROM Empresa");
    CarregaConfiguracaoEmpresa(sessao);
    EXPECT_TRUE(executados.isEmpty());
    // A missing row ends the load without calling the connection failure handler, since the
    // database did open.
    EXPECT_EQ(falhas, 0);
    // A missing column (an older database).
    banco.ExecutaProprio(DialetoDaConexao(banco).ApagaTabela(QStringLiteral("Empresa")));
    banco.ExecutaProprio(DialetoDaConexao(banco).CriaTabela(QStringLiteral("Empresa"),
                                                     QStringLiteral("OsCaixa INTEGER, PorcentSN INTEGER, DadoNota INTEGER")));
    banco.Altera("INSERT INTO Empresa VALUES (0, 0, -1)");
    // Both start opposite to what a wrong load would leave. DadoNota must turn true from the
    // stored -1, while AtivaSer, whose column does not exist, must keep its true: values read
    // before the failure stay.
    sessao.empresa.DadoNota = false;
    sessao.empresa.AtivaSer = true;
    CarregaConfiguracaoEmpresa(sessao);
    EXPECT_TRUE(sessao.empresa.DadoNota);
    EXPECT_TRUE(sessao.empresa.AtivaSer);
    EXPECT_TRUE(executados.isEmpty());
    // No database: the connection's own notice, nothing else.
    sessao.local.caminhoBanco = pasta.Arquivo("outra");
    CarregaConfiguracaoEmpresa(sessao);
    // The count is 1 because the two earlier failures did not call the handler.
    EXPECT_EQ(falhas, 1);
    EXPECT_EQ(sessao.local.conectado, std::optional<bool>(false));
    EXPECT_TRUE(executados.isEmpty());
}

} // namespace

} // namespace shell
