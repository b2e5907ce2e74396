// The exit window's parts list (exactly one order's parts, the bench's
// totals) and the knowledge base's rows.

#include "orders/DefeitoDados.h"
#include "orders/ListaPecasDados.h"
#include "orders/tests/BancoBancada.h"
#include "orders/EspacoNomes.h"

namespace orders {

namespace {

TEST_F(BancoBancada, ListaPecasSoDaOrdemEComOTotalDaBancada)
{
    const qint64 os = InsereOrdem(100, "ANA", {{"MaoObra", "50,00"}});
    InserePeca(100, "ANA", "5", "2", {{"ValorVenda", "10,00"}, {"ValorDesconto", "1,50"}});
    InserePeca(100, "ANA", "0000", "1,5", {{"ValorVenda", "0,33"}});
    InserePeca(100, "ANA", "6", "", {{"ValorVenda", QVariant()}});
    InserePeca(100, "ANA", "8", "1", {{"TipoVisita", "VisitaTecnico"}}); // a visit's material
    InserePeca(10, "ANA", "9", "1");

    ListaPecasDados dados(banco);
    QList<LinhaListaPecas> linhas = dados.Pecas({100, os, "ANA", Centavos(5000)});
    ASSERT_EQ(linhas.size(), 3);
    const TotaisListaPecas t = ListaPecasDados::Calcula(linhas, "50,00");
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(FormataDinheiro(linhas[0].total), "17,00");
    EXPECT_EQ(FormataDinheiro(linhas[1].total), "0,50");
    EXPECT_EQ(linhas[2].quantidade, "1");
    EXPECT_EQ(FormataDinheiro(linhas[2].valor), "0,00");

    // The bench computes the same from the same rows.
    BancadaDados bancada(banco);
    QList<LinhaPecaOs> pecas = bancada.Pecas(*bancada.LeOrdem(100, os));
    QList<LinhaServicoOs> servicos;
    const ResultadoTotais r = CalculaTotaisOs(servicos, pecas, false, "50,00");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(t.pecas, r.totais.pecas);
    EXPECT_EQ(t.pagar, r.totais.pagar);
    EXPECT_EQ(FormataDinheiro(t.pagar), "67,50");
}

TEST_F(BancoBancada, BancoDeDefeitosIncluiAlteraExcluiEGanchoExato)
{
    DefeitoDados d(banco);
    EXPECT_TRUE(d.Codigos().isEmpty());
    EntradaDefeito e{0, "SONY", "KV21", "TV", "NAO LIGA", "TROCAR FUSIVEL", ""};
    QList<qint64> codigos;
    for (int i = 1; i <= 11; ++i) {
        e.marca = i == 1 ? QStringLiteral("SONY") : QStringLiteral("SONYX");
        codigos << d.Grava(e);
    }
    EXPECT_EQ(codigos.first(), 1);
    EXPECT_EQ(codigos.last(), 11);
    EXPECT_EQ(d.Codigos().size(), 11);

    // The hook opens exactly entry 1, never 11.
    const auto um = d.Le(1);
    ASSERT_TRUE(um);
    EXPECT_EQ(um->marca, "SONY");
    EXPECT_FALSE(d.Le(12));

    // A change writes the changed box only; another workstation's change of
    // another box survives, of the same box refuses.
    EntradaDefeito novo = *um;
    novo.solucao = QStringLiteral("TROCAR CAPACITOR");
    banco.Altera("UPDATE DefeitoSolucionado SET Observacao = 'OUTRO' WHERE CodDefeito = 1");
    EXPECT_EQ(d.Grava(novo, *um), 1);
    EXPECT_EQ(d.Le(1)->solucao, "TROCAR CAPACITOR");
    EXPECT_EQ(d.Le(1)->observacao, "OUTRO");
    EntradaDefeito outro = *um;
    outro.observacao = QStringLiteral("MEU");
    EXPECT_THROW(d.Grava(outro, *um), ErroBanco);
    EXPECT_EQ(d.Le(1)->observacao, "OUTRO");

    EXPECT_TRUE(d.Exclui(1));
    EXPECT_FALSE(d.Exclui(1));
    EXPECT_EQ(d.Codigos().size(), 10);
    EXPECT_TRUE(d.Le(11));
}

} // namespace

} // namespace orders
