// The movement browser window: opened by its command only with the right,
// the totals under the list, the cash summary of a simple listing, and the
// delete that asks first and removes only the rows a search listed.

#include "checkout/JanelaMovimento.h"
#include "checkout/RegistrosVenda.h"
#include "platform/Janelas.h"
#include "schema/testes/BancoLoja.h"
#include "shell/Acoes.h"
#include "shell/Variaveis.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace {

class JanelaMovimentoTeste : public BancoLoja<> {
protected:
    void SetUp() override
    {
        PreparaBanco(ModeloBancoNovo());
        const QDate dia = servicos.agora.date();
        Transacao t(banco);
        for (const char* modulo : {"PLACA", "CI", "CI"}) {
            VendaDetalhada l;
            l.codVenda = QStringLiteral("40");
            l.quantidade = QStringLiteral("2");
            l.valorVenda = QStringLiteral("1.234,56");
            l.valorCusto = QStringLiteral("0,40");
            l.modulo = QString::fromLatin1(modulo);
            l.data = DataMovimento(dia);
            RegistrosVenda::AcrescentaLinha(t, l);
        }
        Movimento m;
        m.codVenda = QStringLiteral("40");
        m.valorTotal = m.valorPagar = m.valorPago = QStringLiteral("7.407,36");
        m.data = DataMovimento(dia);
        RegistrosVenda::AcrescentaMovimento(t, m);
        t.Confirma();
        RegistraComandosMovimento();
        Variaveis::Movimento = 1;
    }
    int Conta(const char* tabela)
    {
        return int(banco.Inteiro(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))));
    }
};

TEST_F(JanelaMovimentoTeste, OpensOnlyWithTheRight)
{
    Variaveis::Movimento = 0;
    Acoes::Executa(Acoes::AbreMovimento);
    EXPECT_FALSE(Carregada<JanelaMovimento>());
    Variaveis::Movimento = 1;
    Acoes::Executa(Acoes::AbreMovimento);
    EXPECT_TRUE(Carregada<JanelaMovimento>());
}

TEST_F(JanelaMovimentoTeste, ListsWithTotalsAndDeletesOnlyTheSearchedRowsAfterAsking)
{
    auto* j = Janela<JanelaMovimento>();
    j->Botao_Click(0);
    EXPECT_EQ(j->Modelo->rowCount(), 6);
    EXPECT_EQ(j->EtValor[0]->text(), QStringLiteral("6"));
    EXPECT_EQ(j->EtValor[2]->text(), QStringLiteral("7.407,36"));
    EXPECT_EQ(j->EtValor[1]->text(), QStringLiteral("2,40"));

    j->CModulo->setCurrentText(QStringLiteral("PLACA"));
    j->Botao_Click(6);
    ASSERT_EQ(j->Modelo->rowCount(), 2);

    servicos.respostas.push_back(Resposta::Nao);
    j->Botao_Click(2);
    EXPECT_EQ(Conta("VendaDetalhada"), 3);

    servicos.respostas.push_back(Resposta::Sim);
    j->Botao_Click(2);
    EXPECT_EQ(Conta("VendaDetalhada"), 2);
    EXPECT_EQ(Conta("Movimento"), 1);
    EXPECT_EQ(j->Modelo->rowCount(), 0); // the search listed again

    // The simple mode lists the movement row and fills the cash summary.
    j->Option2_Click(1);
    j->Botao_Click(0);
    EXPECT_EQ(j->Modelo->rowCount(), 1);
    auto* caixa = SeCarregada<FluxoCaixa>();
    ASSERT_TRUE(caixa);
    EXPECT_EQ(caixa->TxtValor[0]->text(), QStringLiteral("7.407,36"));
    EXPECT_EQ(caixa->TxtValor[1]->text(), QStringLiteral("7.407,36"));

    // The workbook is written and opened.
    j->Botao_Click(15);
    ASSERT_EQ(servicos.enderecos.size(), 1);
    EXPECT_TRUE(servicos.enderecos.at(0).endsWith(QStringLiteral(".xlsx")));
}

} // namespace
