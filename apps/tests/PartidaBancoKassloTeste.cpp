// Kasslo's start with the shop's database: a database one structure version
// older is brought up before the cashier window reads it; a newer one is
// refused.
#include "apps/ProgramaKasslo.h"
#include "apps/tests/PartidaBanco.h"
#include "pos/FrenteCaixa.h"

#include <QApplication>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

class PartidaKassloBanco : public PartidaBanco {
protected:
    // What main() does; whether the till opened. <outraCopia>: the start
    // ended because another copy runs (main() then ends with success).
    bool Inicia(bool* outraCopia = nullptr)
    {
        PreparaKasslo(*qApp, sessao);
        const bool aberto = AbreKasslo(sessao, outraCopia);
        QCoreApplication::processEvents();
        return aberto;
    }
};

TEST_F(PartidaKassloBanco, BancoUmaVersaoMaisAntigoEAtualizadoAntesDoCaixa)
{
    FazAntigo();
    ASSERT_TRUE(Inicia()) << Mensagens().join('\n').toStdString();
    EXPECT_TRUE(SeCarregada<FrenteCaixa>());
    EXPECT_TRUE(TemColunaAntiga());
    EXPECT_EQ(Versao(), schema::VersaoEstrutura);
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join('\n').toStdString();
}

TEST_F(PartidaKassloBanco, BancoDeVersaoMaisNovaERecusado)
{
    schema::GravaVersaoEstrutura(banco, schema::VersaoEstrutura + 1);
    bool outraCopia = true;
    EXPECT_FALSE(Inicia(&outraCopia));
    EXPECT_FALSE(outraCopia);
    EXPECT_FALSE(SeCarregada<FrenteCaixa>());
    EXPECT_EQ(Mensagens(), QStringList({schema::TextoBancoMaisNovo(schema::VersaoEstrutura + 1)}));
    EXPECT_EQ(Versao(), schema::VersaoEstrutura + 1);
}

// A text file under the database's name is told for what it is, not as a
// share that left the network, and the till does not open: a failed start,
// not another copy running (the program ends with a failure).
TEST_F(PartidaKassloBanco, ArquivoQueNaoEBancoEDitoComoTal)
{
    if (!TrocaPorTexto())
        GTEST_SKIP() << "the shared file's";
    bool outraCopia = true;
    EXPECT_FALSE(Inicia(&outraCopia));
    EXPECT_FALSE(outraCopia);
    EXPECT_FALSE(SeCarregada<FrenteCaixa>());
    ASSERT_EQ(Mensagens().size(), 1) << Mensagens().join('\n').toStdString();
    EXPECT_TRUE(Mensagens().at(0).startsWith(TextoTroca())) << Mensagens().at(0).toStdString();
    EXPECT_FALSE(Mensagens().at(0).contains(QStringLiteral("saiu da rede")));
}

} // namespace

} // namespace apps
