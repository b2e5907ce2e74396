// The till's open sale kept with every stock move: a till stopped between an
// item and the save finds its sale on the next login and resumes or cancels
// it; a failed or refused write moves neither stock nor line; several tills
// at once never leave stock moved without its line.
#include "pos/GravacaoVenda.h"
#include "nucleo/Dialeto.h"
#include "pos/ItensCaixa.h"
#include "pos/tests/TelaFalsa.h"

#include <thread>
#include <QCoreApplication>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

class VendaGuardadaTeste : public BancoCaixa {
protected:
    // One till: its window stand-in, its records and its cycle.
    struct Caixa {
        TelaFalsa tela;
        DadosVendaBanco dados;
        CicloVenda ciclo;
        Caixa(const Sessao& sessao, Banco& b) : dados(b), ciclo(sessao, tela, dados) { ciclo.Carrega(); }
    };

    void SetUp() override
    {
        BancoCaixa::SetUp();
        NovoProduto(5, "7890000000005", "10", 0, "10,00");
        NovoProduto(6, "7890000000006", "4", 0, "7,50");
    }
    int LinhasGuardadas()
    {
        if (!banco.TabelaExiste("CaixaVendaAberta"))
            return 0;
        return banco.Valor("SELECT COUNT(*) FROM CaixaVendaAberta").toInt();
    }
};

TEST_F(VendaGuardadaTeste, CaixaQueParouAchaAVendaERetomaOuCancela)
{
    for (const Resposta resposta : {Resposta::Nao, Resposta::Sim}) {
        SCOPED_TRACE(resposta == Resposta::Sim ? "retoma" : "cancela");
        banco.Altera("UPDATE Produto SET QuantidadeEstoque = CASE CodPeca WHEN 5 THEN '10' ELSE '4' END");
        {
            // The till takes two items and stops before any save.
            auto caixa = std::make_unique<Caixa>(sessao, banco);
            caixa->ciclo.EnterItem(0, "7890000000005");
            caixa->tela.quantidadeBusca = "2";
            caixa->ciclo.EnterItem(0, "7890000000006");
            caixa->ciclo.EnterItem(0, "7890000000005");
            ASSERT_EQ(caixa->ciclo.Linhas().size(), 2);
        }
        EXPECT_EQ(Estoque(5), "8");
        EXPECT_EQ(Estoque(6), "2");
        EXPECT_EQ(LinhasGuardadas(), 2);

        // Started again, the login brings the question.
        servicos.mensagens.clear();
        servicos.respostas = {resposta};
        Caixa caixa(sessao, banco);
        caixa.ciclo.UsuarioAtivado();
        ASSERT_FALSE(servicos.mensagens.empty());
        EXPECT_EQ(servicos.mensagens.back().titulo, "Venda em aberto");
        EXPECT_TRUE(servicos.mensagens.back().texto.contains("2 item(ns)"));
        if (resposta == Resposta::Nao) {
            // Cancelled: the stock is back and nothing is kept.
            EXPECT_EQ(Estoque(5), "10");
            EXPECT_EQ(Estoque(6), "4");
            EXPECT_EQ(LinhasGuardadas(), 0);
            EXPECT_EQ(caixa.ciclo.Estado(), CicloVenda::EstadoCaixa::Livre);
            EXPECT_TRUE(caixa.tela.pedidos.contains("AvisoExcluido Cancelando"));
            // A second login asks nothing.
            servicos.mensagens.clear();
            caixa.ciclo.UsuarioAtivado();
            EXPECT_TRUE(servicos.mensagens.empty());
            continue;
        }
        // Resumed: the sale is open with its lines and total, the stock as
        // it was; the finalisation stores it and forgets the kept list.
        EXPECT_EQ(caixa.ciclo.Estado(), CicloVenda::EstadoCaixa::Aberta);
        ASSERT_EQ(caixa.ciclo.Linhas().size(), 2);
        EXPECT_EQ(caixa.ciclo.Linhas()[0].Texto(ColQt), "2");
        EXPECT_EQ(caixa.ciclo.Linhas()[1].Texto(ColQt), "2");
        EXPECT_EQ(caixa.tela.total, Centavos(3500));
        EXPECT_EQ(Estoque(5), "8");
        caixa.ciclo.Venda().finalizado = true;
        std::array<QString, 5> v = {"35,00", "35,00", "0,00", "35,00", "0,00"};
        ASSERT_TRUE(GravaTextoNota(sessao, banco, caixa.ciclo.Venda(),
                                   pos::VendaAberta::DaTela(sessao, caixa.ciclo.Venda(), caixa.ciclo.Linhas(), LeCaixas(v, true,
                                                            false), caixa.dados.Caixa())));
        EXPECT_EQ(LinhasGuardadas(), 0);
        EXPECT_EQ(Estoque(5), "8");
        EXPECT_EQ(Estoque(6), "2");
    }
}

TEST_F(VendaGuardadaTeste, FalhaOuBancoOcupadoNaoMoveEstoqueSemLinha)
{
    Caixa caixa(sessao, banco);
    caixa.ciclo.EnterItem(0, "7890000000005");
    ASSERT_EQ(LinhasGuardadas(), 1);

    // The line cannot be written: the stock does not move either.
    for (const QString& s : DialetoDaConexao(banco).GatilhoRecusa(QStringLiteral("Falha"), QStringLiteral("BEFORE"), QStringLiteral("INSERT"), QStringLiteral("CaixaVendaAberta"),
                                                                QString(), QStringLiteral("disco cheio")))
        banco.ExecutaProprio(s);
    servicos.mensagens.clear();
    caixa.ciclo.EnterItem(0, "7890000000006");
    EXPECT_EQ(Estoque(6), "4");
    EXPECT_EQ(Estoque(5), "9");
    EXPECT_EQ(caixa.ciclo.Linhas().size(), 1);
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].titulo, "Erro ao gravar item no pedido,Informe o erro ao suporte.");
    for (const QString& s : DialetoDaConexao(banco).ApagaGatilho(QStringLiteral("Falha"), QStringLiteral("CaixaVendaAberta")))
        banco.ExecutaProprio(s);

    // Another computer holds the database: the item is refused with the
    // busy message, nothing moves, and the kept list still matches.
    Banco outra;
    ASSERT_TRUE(outra.Abre(pasta.Caminho()));
    for (const QString& s : DialetoDaConexao(outra).InicioEscrita())
        outra.ExecutaForaDeTransacao(s);
    banco.ExecutaForaDeTransacao(DialetoDaConexao(banco).Ajuste(QStringLiteral("busy_timeout"), QStringLiteral("0")));
    servicos.mensagens.clear();
    caixa.ciclo.EnterItem(0, "7890000000006");
    outra.ExecutaForaDeTransacao("ROLLBACK");
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    // The server names the holder when it is a program of this computer
    // (here this test's own other connection); the file cannot tell.
    const QString& ocupado = servicos.mensagens[0].texto;
    EXPECT_TRUE(ocupado.contains("O banco de dados está ocupado por outro computador")
                || (ocupado.contains("O banco de dados está ocupado por outro programa deste mesmo computador (")
                    && ocupado.contains(QStringLiteral(", processo %1)").arg(QCoreApplication::applicationPid()))))
        << ocupado.toStdString();
    EXPECT_EQ(Estoque(6), "4");
    EXPECT_EQ(LinhasGuardadas(), 1);
    EXPECT_EQ(caixa.ciclo.Linhas().size(), 1);

    // Changing and removing items keep the list with the stock too.
    ItensCaixa itens(caixa.ciclo, caixa.dados);
    QString qtd = "3";
    ASSERT_TRUE(itens.AlteraItem(0, Centavos(1000), LeCaixaPreenchida("10,00"), qtd).feito);
    EXPECT_EQ(Estoque(5), "7");
    EXPECT_EQ(banco.Valor("SELECT Linha FROM CaixaVendaAberta").toString().contains("\"3\""), true);
    servicos.respostas = {Resposta::Sim};
    ASSERT_TRUE(itens.RemoveItem(0));
    EXPECT_EQ(Estoque(5), "10");
    EXPECT_EQ(LinhasGuardadas(), 0);
}

TEST_F(VendaGuardadaTeste, VariosCaixasAoMesmoTempo)
{
    banco.Altera("UPDATE Produto SET QuantidadeEstoque = '1000'");
    constexpr int Caixas = 4, Itens = 12;
    std::atomic<int> recusas = 0;
    auto caixa = [&](int n) {
        Banco b; // the test's database, on its engine
        ASSERT_TRUE(b.Abre(pasta.Caminho()));
        DadosVendaBanco d(b, QStringLiteral("CAIXA %1").arg(n));
        const ProdutoVenda p = *d.BuscaCodigoBarras(n % 2 ? "7890000000005" : "7890000000006");
        b.ExecutaForaDeTransacao(DialetoDaConexao(b).Ajuste(QStringLiteral("busy_timeout"), QStringLiteral("20"))); // some writes are refused as busy
        QList<LinhaVenda> lista;
        qint64 quantidade = 0;
        for (int i = 0; i < Itens; ++i) {
            const QList<LinhaVenda> nova = {p.Linha(quantidade + 1000)};
            try {
                d.TiraEstoque(p, 1000, nova, VendaAtual());
                quantidade += 1000;
            } catch (const ErroBanco&) {
                ++recusas;
            }
        }
        b.Fecha();
    };
    std::vector<std::thread> fios;
    for (int n = 0; n < Caixas; ++n)
        fios.emplace_back(caixa, n);
    for (auto& f : fios)
        f.join();

    // What each till took is exactly what its kept line says.
    qint64 guardado5 = 0, guardado6 = 0;
    for (int n = 0; n < Caixas; ++n) {
        DadosVendaBanco d(banco, QStringLiteral("CAIXA %1").arg(n));
        const auto v = d.LeVendaAberta();
        if (!v)
            continue;
        ASSERT_EQ(v->linhas.size(), 1);
        (n % 2 ? guardado5 : guardado6) += *LeQuantidadeGuardada(v->linhas[0].Texto(ColQt));
    }
    EXPECT_EQ(guardado5 + guardado6, qint64(Caixas * Itens - recusas) * 1000);
    EXPECT_EQ(*LeQuantidadeGuardada(Estoque(5)), 1000000 - guardado5);
    EXPECT_EQ(*LeQuantidadeGuardada(Estoque(6)), 1000000 - guardado6);

    // Every till stopped: cancelling each gives all the stock back.
    for (int n = 0; n < Caixas; ++n)
        DadosVendaBanco(banco, QStringLiteral("CAIXA %1").arg(n)).DesfazVendaAberta();
    EXPECT_EQ(Estoque(5), "1000");
    EXPECT_EQ(Estoque(6), "1000");
    EXPECT_EQ(LinhasGuardadas(), 0);
}

// The kept lines follow the sale through every change (a line added, one
// changed or removed in the middle, the order's code changed, positions
// left out of order by a failure elsewhere), each till's apart; an Enter
// writes only its own line.
TEST_F(VendaGuardadaTeste, LinhasGuardadasSeguemAVenda)
{
    const ProdutoVenda p5 = *DadosVendaBanco(banco).BuscaCodigoBarras("7890000000005");
    const auto linha = [&p5](int q) { return p5.Linha(q * 1000); };
    const auto guarda = [this](const QString& caixa, const QList<LinhaVenda>& l, const QString& cod = {}) {
        Transacao t(banco);
        VendaAbertaCaixa::GuardaLinhas(t, caixa, l, cod, QString());
        t.Confirma();
    };
    const auto quantidades = [this](const QString& caixa) {
        QStringList q;
        if (const auto v = VendaAbertaCaixa::Le(banco, caixa))
            for (const LinhaVenda& l : v->linhas)
                q << l.Texto(ColQt);
        return q;
    };
    guarda("B", {linha(9)});
    QList<LinhaVenda> venda;
    for (int i = 1; i <= 4; ++i) {
        venda << linha(i);
        guarda("A", venda);
    }
    const qint64 primeira = banco.Inteiro("SELECT rowid FROM CaixaVendaAberta WHERE Caixa = 'A' AND Posicao = 0");
    venda << linha(5);
    guarda("A", venda);
    EXPECT_EQ(banco.Inteiro("SELECT rowid FROM CaixaVendaAberta WHERE Caixa = 'A' AND Posicao = 0"), primeira);
    EXPECT_EQ(quantidades("A"), QStringList({"1", "2", "3", "4", "5"}));
    venda[2] = linha(30);
    guarda("A", venda);
    EXPECT_EQ(quantidades("A"), QStringList({"1", "2", "30", "4", "5"}));
    venda.removeAt(1);
    guarda("A", venda);
    EXPECT_EQ(quantidades("A"), QStringList({"1", "30", "4", "5"}));
    guarda("A", venda, "77");
    EXPECT_EQ(VendaAbertaCaixa::Le(banco, "A")->codPedido, "77");
    EXPECT_EQ(banco.Inteiro("SELECT COUNT(*) FROM CaixaVendaAberta WHERE Caixa = 'A' AND CodPedido <> '77'"), 0);
    banco.Altera("UPDATE CaixaVendaAberta SET Posicao = 0 WHERE Caixa = 'A' AND Posicao = 2");
    guarda("A", venda, "77");
    EXPECT_EQ(quantidades("A"), QStringList({"1", "30", "4", "5"}));
    EXPECT_EQ(LinhasGuardadas(), 5);
    guarda("A", venda.mid(0, 2), "77");
    EXPECT_EQ(quantidades("A"), QStringList({"1", "30"}));
    EXPECT_EQ(quantidades("B"), QStringList({"9"}));
}

} // namespace

} // namespace pos
