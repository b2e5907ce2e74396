// The bench's edit guard and the release scoped to one order of one window.

#include "orders/GuardaBancada.h"
#include "platform/Janelas.h"
#include "platform/testes/ServicosTeste.h"
#include "shell/Identificacao.h"
#include "shell/Usuarios.h"
#include "nucleo/Sessao.h"

#include <QWidget>

#include <gtest/gtest.h>
#include "orders/EspacoNomes.h"

namespace orders {

namespace {

// As the cases show, the flags of estado stand for finished, blocked and deleted, in that order.
// In direitos the third value lifts the finished state and the second the blocked one; the first
// is 1 throughout, so its effect is not exercised here.
struct CasoGuarda {
    EstadoGuarda estado;
    DireitosBancada direitos;
    ResultadoGuarda esperado;
};

class Guarda : public ::testing::TestWithParam<CasoGuarda> {};

TEST_P(Guarda, RecusaAAlteracao)
{
    const CasoGuarda c = GetParam();
    EXPECT_EQ(VerificaBloqueio(c.estado, c.direitos), c.esperado);
}

// A right lifts its own state and no other: {1, 1, 0} opens a blocked order, but one both blocked
// and finished still answers Finalizada. A deleted order is refused even with the three rights.
INSTANTIATE_TEST_SUITE_P(
    Casos, Guarda,
    ::testing::Values(CasoGuarda{{false, false, false}, {1, 0, 0}, ResultadoGuarda::Permite},
                      CasoGuarda{{true, false, false}, {1, 1, 0}, ResultadoGuarda::Finalizada},
                      CasoGuarda{{true, false, false}, {1, 0, 1}, ResultadoGuarda::Permite},
                      CasoGuarda{{false, true, false}, {1, 0, 1}, ResultadoGuarda::Bloqueada},
                      CasoGuarda{{false, true, false}, {1, 1, 0}, ResultadoGuarda::Permite},
                      CasoGuarda{{true, true, false}, {1, 1, 0}, ResultadoGuarda::Finalizada},
                      CasoGuarda{{false, false, true}, {1, 1, 1}, ResultadoGuarda::Excluida}));

// Does not use the parameterised class above; the Casos prefix keeps the two suites apart, as
// Casos/Guarda and Guarda.
TEST(Guarda, Textos)
{
    EXPECT_EQ(TextoGuarda(ResultadoGuarda::Finalizada),
              "Esta ordem de serviço foi finalizada,você não tem permissão para alterar.");
    EXPECT_EQ(TextoGuarda(ResultadoGuarda::Bloqueada),
              "Esta ordem de serviço foi definido seu Status e valores,você não tem permissão para alterar.");
    EXPECT_TRUE(TextoGuarda(ResultadoGuarda::Permite).isEmpty());
}

class Liberacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        sessao = Sessao{};
        sessao.usuario.nome = QStringLiteral("CLARA");
        sessao.Concede(Direito::OsTecAl);
        sessao.Concede(Direito::ProdutoAl, false);
    }
    void TearDown() override
    {
        // Runs while servicos and janela still exist, since the fixture's members are destroyed
        // after TearDown.
        Janelas::DescarregaTodas();
        sessao = Sessao{};
    }

    // What the re-identification window does for "LiberaAltOs".
    void ChefeSeIdentifica()
    {
        RegistroUsuario chefe;
        chefe.nome = QStringLiteral("CHEFE");
        // -1 marks a right as held. ProdutoAl is included because CLARA lacks it, so a leak into
        // her session would be seen.
        chefe.direitos = {{"AltOs", -1}, {"AltOrca", -1}, {"ProdutoAl", -1}, {"OsTecAl", -1}};
        // A failure here leaves only this helper; the calling test goes on to its own check of
        // Recolhe.
        ASSERT_TRUE(ConcedeLiberacao(sessao, chefe));
    }

    Sessao sessao;
    ServicosTeste servicos; // the closing message is answered here
    QWidget janela;
};

TEST_F(Liberacao, DireitosEmprestadosSoParaAOrdemEAJanela)
{
    // The order matters: Pede names the order, the identification puts the lender into the
    // session, and Recolhe moves the borrowed rights from there into l.
    LiberacaoOs l(sessao, &janela);
    l.Pede(7);
    ChefeSeIdentifica();
    ASSERT_TRUE(l.Recolhe());

    // The user's own rights and name are back for every other window.
    EXPECT_EQ(sessao.usuario.nome, "CLARA");
    EXPECT_FALSE(sessao.Permite(Direito::AltOs));
    EXPECT_FALSE(sessao.Permite(Direito::AltOrca));
    EXPECT_FALSE(sessao.Permite(Direito::ProdutoAl));
    QWidget outra;
    EXPECT_FALSE(DireitoNaJanela(sessao, &outra, Direito::AltOs));

    // This window judges order 7 with the lender's rights, no other order.
    const EstadoGuarda finalizada{true, true, false};
    // The order is finished and blocked at once, so Permite needs both AltOs and AltOrca from the
    // lender. Order 8 is judged by CLARA's own rights and stays Finalizada.
    EXPECT_EQ(VerificaBloqueio(finalizada, l.Efetivos(7)), ResultadoGuarda::Permite);
    EXPECT_EQ(VerificaBloqueio(finalizada, l.Efetivos(8)), ResultadoGuarda::Finalizada);
    EXPECT_EQ(l.LiberadoPor(7), "CHEFE");
    EXPECT_TRUE(l.LiberadoPor(8).isEmpty());

    // Closing ends it: the log-out is asked for, nothing is left.
    EXPECT_TRUE(l.Encerra());
    // Order 7 is back to CLARA's own rights, and a second Encerra has nothing left to end.
    EXPECT_EQ(VerificaBloqueio(finalizada, l.Efetivos(7)), ResultadoGuarda::Finalizada);
    EXPECT_FALSE(l.Encerra());
}

TEST_F(Liberacao, SemIdentificacaoNadaMuda)
{
    LiberacaoOs l(sessao, &janela);
    l.Pede(7);
    // ChefeSeIdentifica was not called, so there are no rights to collect, and Encerra below asks
    // for no log-out.
    EXPECT_FALSE(l.Recolhe()); // the re-identification was cancelled
    EXPECT_FALSE(l.Concedida());
    EXPECT_FALSE(l.Efetivos(7).altOs);
    EXPECT_FALSE(l.Encerra());
}

} // namespace

} // namespace orders
