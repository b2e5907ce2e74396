// Norvat's start with the shop's database: its connections get the page
// cache Norvat.ini sets; a database one structure version older is brought
// up before the login window reads it (on the server; a workstation says to
// run the upgrade there); a newer one is refused, and so is one that does
// not sort names as the program does.
#include "apps/ProgramaNorvat.h"
#include "apps/tests/PartidaBanco.h"
#include "shell/MensagenBd.h"
#include "shell/Reconecta.h"
#include "shell/TelaInicial.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

class PartidaBancoNorvat : public PartidaBanco {
protected:
    // What main() does; the login window, when it opened.
    TelaInicial* Inicia()
    {
        PreparaNorvat(*qApp, sessao);
        IniciaProgramaNorvat(sessao);
        QCoreApplication::processEvents();
        TelaInicial* tela = SeCarregada<TelaInicial>();
        return tela && tela->isVisible() ? tela : nullptr;
    }
};

TEST_F(PartidaBancoNorvat, ConexoesDoProgramaTemOCacheDoNorvatIni)
{
    if (!baseServidor.isEmpty())
        GTEST_SKIP() << "the page cache is the shared file's";
    GravaIni(QStringLiteral("Local"), QStringLiteral("CacheBanco"), QStringLiteral("48"), ArquivoIni());
    TelaInicial* tela = Inicia();
    ASSERT_TRUE(tela);
    tela->CUsuario->setCurrentIndex(tela->CUsuario->findText(QStringLiteral("ADMIN")));
    tela->TxtSenha->setText(QStringLiteral("admin"));
    tela->Entrar();
    ASSERT_EQ(sessao.usuario.nome, QStringLiteral("ADMIN"));
    const QList<qint64> caches = CachesDoPrograma();
    ASSERT_FALSE(caches.isEmpty());
    for (qint64 c : caches)
        EXPECT_EQ(c, -48 * 1024);

}

TEST_F(PartidaBancoNorvat, BancoUmaVersaoMaisAntigoEAtualizadoAntesDoLogin)
{
    FazAntigo();
    TelaInicial* tela = Inicia();
    ASSERT_TRUE(tela) << Mensagens().join('\n').toStdString();
    EXPECT_TRUE(TemColunaAntiga());
    EXPECT_EQ(Versao(), schema::VersaoEstrutura);
    EXPECT_EQ(servicos.encerramentos, 0);
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join('\n').toStdString();
    // The login reads the users of the database brought up.
    EXPECT_GE(tela->CUsuario->findText(QStringLiteral("ADMIN")), 0);
}

TEST_F(PartidaBancoNorvat, NaEstacaoBancoAntigoPedeAAtualizacaoNoServidor)
{
    Estacao();
    FazAntigo();
    EXPECT_FALSE(Inicia());
    EXPECT_EQ(servicos.encerramentos, 1);
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_TRUE(servicos.mensagens[0].texto.contains(QStringLiteral("no servidor")))
        << servicos.mensagens[0].texto.toStdString();
    // Left as it was.
    EXPECT_FALSE(TemColunaAntiga());
    EXPECT_EQ(Versao(), schema::VersaoEstrutura - 1);
}

TEST_F(PartidaBancoNorvat, BancoDeVersaoMaisNovaERecusado)
{
    schema::GravaVersaoEstrutura(banco, schema::VersaoEstrutura + 1);
    EXPECT_FALSE(Inicia());
    EXPECT_EQ(servicos.encerramentos, 1);
    EXPECT_EQ(Mensagens(), QStringList({schema::TextoBancoMaisNovo(schema::VersaoEstrutura + 1)}));
    EXPECT_EQ(Versao(), schema::VersaoEstrutura + 1);
    EXPECT_TRUE(TemColunaAntiga());
}

// A text file under the database's name is told for what it is, and the
// program ends: no "not found, check the network" nor reconnect window.
TEST_F(PartidaBancoNorvat, ArquivoQueNaoEBancoEDitoComoTal)
{
    if (!TrocaPorTexto())
        GTEST_SKIP() << "the shared file's";
    EXPECT_FALSE(Inicia());
    EXPECT_EQ(servicos.encerramentos, 1);
    ASSERT_EQ(Mensagens().size(), 1) << Mensagens().join('\n').toStdString();
    EXPECT_TRUE(Mensagens().at(0).startsWith(TextoTroca())) << Mensagens().at(0).toStdString();
    EXPECT_FALSE(Carregada<MensagenBd>());
    EXPECT_FALSE(Carregada<Reconecta>());
}

// A server's database whose order of names is not the program's (its
// collation made otherwise) is refused at the start, saying why, before a
// list shows names in another order.
TEST_F(PartidaBancoNorvat, BancoQueNaoOrdenaOsNomesComoOProgramaERecusado)
{
    if (!banco.NoServidor())
        GTEST_SKIP() << "o arquivo tem a ordem do próprio programa";
    banco.ExecutaProprio(QStringLiteral("ALTER COLLATION public.ptbr RENAME TO ptbr_outra"));
    banco.ExecutaProprio(QStringLiteral("CREATE COLLATION public.ptbr (provider = icu, locale = 'und-u-kf-upper')"));
    EXPECT_FALSE(Inicia());
    EXPECT_EQ(servicos.encerramentos, 1);
    ASSERT_EQ(Mensagens().size(), 1);
    EXPECT_TRUE(Mensagens().at(0).startsWith(QStringLiteral("O banco de dados não ordena os nomes")))
        << Mensagens().at(0).toStdString();
}

} // namespace

} // namespace apps
