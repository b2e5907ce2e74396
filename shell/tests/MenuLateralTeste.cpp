/*
 * Clicks entries of the side menu by group and item number and checks what follows: a command
 * runs, the Negado window opens, a message appears or an address is opened. Commands are replaced
 * by recorders that append their names to one list, so a test compares that list with the names it
 * expects, in order. Rights and settings are changed in the session the menu was given, between
 * clicks on the same window. The command table and the windows outlive a test, so the fixture
 * resets them around each one.
 */
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/MenuLateral.h"
#include "nucleo/Sessao.h"
#include "platform/Janelas.h"
#include "platform/testes/ServicosTeste.h"
#include "menuctl/VerticalMenu.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include "schema/testes/BancoLoja.h"
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

struct MenuLateralTeste : ::testing::Test {
    Sessao sessao;
    ServicosTeste servicos;
    QStringList executados;
    void SetUp() override
    {
        ZeraSessao(sessao);
        Acoes::Limpa();
        // The recorders capture this fixture, so they must not stay registered after it; TearDown
        // clears the table again.
        for (const auto c : {Acoes::NovoCliente, Acoes::AbrePesquisaOsVisita, Acoes::AbrePesquisaOsEntrada,
                             Acoes::AbreBackup, Acoes::AbrePesquisaProduto, Acoes::AbreEstoque})
            Acoes::Registra(c, [this, c] { executados << c.Nome(); });
        Negado::DefineAoFechar(nullptr);
    }
    void TearDown() override
    {
        Janelas::DescarregaTodas();
        // No event loop runs between tests, so deletions queued with deleteLater are carried out
        // here, while the session still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Acoes::Limpa();
        ZeraSessao(sessao);
    }
};

TEST_F(MenuLateralTeste, GruposEItensDoArquivo)
{
    MenuLateral* m = Janela<MenuLateral>(sessao);
    EXPECT_EQ(m->Lystra->MenusMax(), 10);
    EXPECT_EQ(m->windowTitle(), "    Menu funções");
    // The whole number before the dash counts: "10-Venda" selects group 10, not 1. Form_Load is
    // called again by hand to apply each new value.
    sessao.empresa.DefineMenu = "10-Venda";
    m->Form_Load();
    EXPECT_EQ(m->Lystra->MenuCur(), 10);
    sessao.empresa.DefineMenu = "4";
    m->Form_Load();
    EXPECT_EQ(m->Lystra->MenuCur(), 4);
    EXPECT_EQ(GrupoInicial("04-Ordem serviço"), 4);
}

TEST_F(MenuLateralTeste, ItemExigeODireitoDaEntradaDoMenu)
{
    MenuLateral* m = Janela<MenuLateral>(sessao);
    m->Lystra_MenuItemClick(2, 1); // Cliente / Novo cadastro
    EXPECT_TRUE(executados.isEmpty());
    EXPECT_TRUE(Carregada<Negado>());
    Descarrega<Negado>();

    sessao.Concede(Direito::ClienteAl);
    m->Lystra_MenuItemClick(2, 1);
    EXPECT_EQ(executados, QStringList({"NovoCliente"}));
}

TEST_F(MenuLateralTeste, VisitaPedeODireitoDoTecnico)
{
    MenuLateral* m = Janela<MenuLateral>(sessao);
    sessao.Concede(Direito::OsTecLe);
    m->Lystra_MenuItemClick(4, 2); // O.S Entrada: needs OsEntLe
    m->Lystra_MenuItemClick(4, 5); // O.S Visita: needs OsTecLe
    // The exact comparison also proves that item 2 was refused, since OsTecLe does not stand in
    // for OsEntLe.
    EXPECT_EQ(executados, QStringList({"AbrePesquisaOsVisita"}));

    sessao.Concede(Direito::ProdutoLe);
    m->Lystra_MenuItemClick(10, 2);
    m->Lystra_MenuItemClick(5, 4);
    // mid(1) skips the visit search recorded above; the single right ProdutoLe opens both entries.
    EXPECT_EQ(executados.mid(1), QStringList({"AbrePesquisaProduto", "AbreEstoque"}));
}

TEST_F(MenuLateralTeste, NovoCadastroDeOsEscolheAJanelaPelasChaves)
{
    for (const auto c : {Acoes::NovaOsEntrada, Acoes::NovaOsPesquisaCliente, Acoes::NovaOsCompleta})
        Acoes::Registra(c, [this, c] { executados << c.Nome(); });
    MenuLateral* m = Janela<MenuLateral>(sessao);
    sessao.Concede(Direito::OsEntAl);
    // The search flag wins over the complete one, as the row with both "True" shows. An empty text
    // counts as false, because only the exact "True" sets a flag.
    const struct {
        const char *pesquisa, *completa, *esperado;
    } casos[] = {
        {"False", "False", "NovaOsEntrada"},
        {"False", "True", "NovaOsCompleta"},
        {"True", "False", "NovaOsPesquisaCliente"},
        {"True", "True", "NovaOsPesquisaCliente"},
        {"", "True", "NovaOsCompleta"},
    };
    for (const auto& c : casos) {
        executados.clear();
        sessao.empresa.OSAbrePesquisa = QLatin1String(c.pesquisa) == QLatin1String("True");
        sessao.empresa.OSAbreCompleta = QLatin1String(c.completa) == QLatin1String("True");
        m->Lystra_MenuItemClick(4, 1);
        EXPECT_EQ(executados, QStringList({QString::fromLatin1(c.esperado)})) << c.pesquisa << " " << c.completa;
    }
    // The card, too, needs the intake right.
    executados.clear();
    // OSAbreCompleta is still true from the last row, so with the search flag off this click would
    // lead to NovaOsCompleta if the right were there.
    sessao.Concede(Direito::OsEntAl, false);
    sessao.empresa.OSAbrePesquisa = false;
    m->Lystra_MenuItemClick(4, 1);
    EXPECT_TRUE(executados.isEmpty());
    EXPECT_TRUE(Carregada<Negado>());
}

TEST_F(MenuLateralTeste, BackupNaEstacaoAvisaMesmoSemDireito)
{
    MenuLateral* m = Janela<MenuLateral>(sessao);
    // No right is granted either, so the absence of Negado shows that the workstation check comes
    // before the right.
    sessao.local.servidor = false;
    m->Lystra_MenuItemClick(6, 1);
    EXPECT_EQ(servicos.Textos(), QStringList({"Este computador está definido como estação de trabalho, \n"
                                              "está função só é acessível do Servidor(computador principal)"}));
    EXPECT_FALSE(Carregada<Negado>());
    EXPECT_TRUE(executados.isEmpty());
}

TEST_F(MenuLateralTeste, SitesEFavoritos)
{
    MenuLateral* m = Janela<MenuLateral>(sessao);
    m->Lystra_MenuItemClick(7, 3);
    m->Lystra_MenuItemClick(7, 5);
    // Stops the test on a wrong count, so that index 0 below exists.
    ASSERT_EQ(servicos.enderecos.size(), 1);
    EXPECT_TRUE(servicos.enderecos[0].endsWith("forum_topics.asp?FID=12"));
    EXPECT_EQ(servicos.Textos(), QStringList({"Em desenvolvimento,logo estará disponível"}));
}

TEST_F(MenuLateralTeste, RelogioEUsuario)
{
    MenuLateral* m = Janela<MenuLateral>(sessao);
    servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(14, 7, 30));
    // Called directly instead of waiting for the timer; 14:07:30 is shown without its seconds.
    m->Trelogio_Timer();
    EXPECT_EQ(m->Botao->text(), "14:07");
    EXPECT_EQ(m->Trelogio->interval(), 500);
    sessao.usuario.nome = "BEATRIZ";
    sessao.usuario.foto = "/naoexiste.jpg";
    m->CarregaImagemUsuario();
    EXPECT_EQ(m->Etiqueta->text(), "BEATRIZ");
}

} // namespace

} // namespace shell
