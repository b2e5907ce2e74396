// The bench save: the stock write-off table, re-order requests, exact keys,
// the one transaction (a failure injected at every step leaves every row and
// the stock as before), the several-workstations rule and the locks the save
// re-checks.

#include "orders/BaixaEstoque.h"
#include "orders/tests/BancoBancada.h"
#include "orders/tests/CasosBaixa.h"
#include "nucleo/Confere.h"
#include "nucleo/ConfereDocumentos.h"

#include <QSqlRecord>
#include "orders/EspacoNomes.h"

namespace orders {

namespace {

class Baixa : public BancoBancada, public ::testing::WithParamInterface<CasoBaixa> {};

TEST_P(Baixa, TiraDoEstoqueUmaVezEDepoisSoADiferenca)
{
    const CasoBaixa c = GetParam();
    InsereProduto(5, "FUSIVEL", "10");
    const qint64 os = InsereOrdem(100, "ANA");
    if (c.gravada)
        InserePeca(100, "ANA", "5", c.gravada, {{"BaixaEstoque", SimNao(c.baixada)}, {"ControleEstoque", SimNao(c.baixada)}});
    BancadaDados d(banco);
    for (int i = 0; i < c.vezes; ++i) {
        GravacaoBancada g = Gravacao(d, os, c.situacao);
        if (!c.gravada && i == 0)
            g.pecas.append(LinhaNova("5", c.nova));
        else
            g.pecas[0].quantidade = c.nova;
        d.Grava(g);
        EXPECT_GT(g.pecas[0].codPecAut, 0) << c.nome;
    }
    EXPECT_EQ(Estoque(5), c.estoque) << c.nome;
    EXPECT_EQ(Conta("PecasAplicadas"), 1) << c.nome;
    EXPECT_EQ(EhSim(banco.Valor("SELECT BaixaEstoque FROM PecasAplicadas")), c.marcada) << c.nome;
    EXPECT_EQ(banco.Valor("SELECT Quantidade FROM PecasAplicadas").toString(), QString::fromUtf8(c.nova).trimmed());
}

INSTANTIATE_TEST_SUITE_P(Casos, Baixa, ::testing::ValuesIn(CasosBaixa()),
                         [](const auto& info) { return std::to_string(info.index); });

// The write-off of an order's stored lines by itself, as the bench save
// ends: a stock part of a repaired order leaves stock once (a second run
// writes nothing off again), a typed part never touches Produto, and an
// order not repaired writes nothing off.
TEST_F(BancoBancada, BaixaEstoqueOsDasLinhasGravadas)
{
    struct Caso {
        const char* nome;
        const char* codigo;
        bool consertado;
        const char* estoque; // of product 5, 10 before
        bool marcada;
    };
    const Caso casos[] = {
        {"peca do estoque consertada", "5", true, "8", true},
        {"peca digitada consertada", "0000", true, "10", false},
        {"peca do estoque em orcamento", "5", false, "10", false},
    };
    for (const Caso& c : casos) {
        banco.Altera(QStringLiteral("DELETE FROM Produto"));
        banco.Altera(QStringLiteral("DELETE FROM PecasAplicadas"));
        InsereProduto(5, "FUSIVEL", "10");
        LinhaPecaOs l;
        l.codigo = QString::fromLatin1(c.codigo);
        l.descricao = QStringLiteral("FUSIVEL");
        l.quantidade = QStringLiteral("2");
        l.venda = Centavos(1000);
        l.baixaEstoque = false;
        l.codPecAut = InserePeca(100, "ANA", l.codigo, "2");
        QList<LinhaPecaOs> linhas{l};
        for (int vez = 0; vez < 2; ++vez) {
            Transacao t(banco);
            BaixaEstoque::BaixaEstoqueOs(t, 100, linhas, c.consertado, QDate(2026, 12, 14));
            t.Confirma();
            linhas[0].baixaEstoque = EhSim(banco.Valor("SELECT BaixaEstoque FROM PecasAplicadas"));
        }
        EXPECT_EQ(Estoque(5), QString::fromLatin1(c.estoque)) << c.nome;
        EXPECT_EQ(*linhas[0].baixaEstoque, c.marcada) << c.nome;
    }
}

// The save's step for added lines: each gets its row of this order and its
// id, a typed part without code becomes "0000", stored lines stay as they
// are, and a quantity that is no number above zero is refused.
TEST_F(BancoBancada, GravaLinhasPecasDasLinhasNovas)
{
    const qint64 os = InsereOrdem(100, "ANA");
    const qint64 gravada = InserePeca(100, "ANA", "5", "1");
    BancadaDados d(banco);
    const auto o = d.LeOrdem(100, os);
    ASSERT_TRUE(o);
    LinhaPecaOs antiga;
    antiga.codigo = QStringLiteral("5");
    antiga.quantidade = QStringLiteral("9");
    antiga.codPecAut = gravada;
    LinhaPecaOs nova = LinhaNova("6", "2");
    LinhaPecaOs digitada = LinhaNova("", "1,5");
    QList<LinhaPecaOs> linhas{antiga, nova, digitada};
    d.GravaLinhasPecas(*o, linhas);
    EXPECT_EQ(linhas[0].codPecAut, gravada);
    EXPECT_GT(linhas[1].codPecAut, gravada);
    EXPECT_GT(linhas[2].codPecAut, linhas[1].codPecAut);
    EXPECT_EQ(linhas[2].codigo, QStringLiteral("0000"));
    EXPECT_EQ(Conta("PecasAplicadas", "CodOs = 100 AND NomeCliente = 'ANA'"), 3);
    EXPECT_EQ(Valor("PecasAplicadas", "CodPecAut", gravada, "Quantidade").toString(), QStringLiteral("1"));
    EXPECT_EQ(Valor("PecasAplicadas", "CodPecAut", linhas[2].codPecAut, "CodPeca").toString(), QStringLiteral("0000"));
    EXPECT_EQ(Valor("PecasAplicadas", "CodPecAut", linhas[1].codPecAut, "CodOsAut").toLongLong(), os);

    for (const char* q : {"0", "dois", ""}) {
        QList<LinhaPecaOs> ruim{LinhaNova("7", q)};
        EXPECT_THROW(d.GravaLinhasPecas(*o, ruim), ErroQuantidade) << q;
    }
}

// Labour typed and handed to the save straight: refused naming its field
// (a text that is no amount where the box is read, an amount the save may
// not store by the save), nothing stored (the order's columns, its parts and
// the stock as before).
TEST_F(BancoBancada, MaoDeObraHostilNaoEGuardada)
{
    InsereProduto(5, "FUSIVEL", "10");
    const qint64 os = InsereOrdem(100, "ANA");
    BancadaDados d(banco);
    const QVariant antes = banco.Valor("SELECT MaoObra FROM OrdemServico WHERE CodOSAut = ?", {os});
    for (const char* valor : {"abc", "-50,00", "999.999.999.999.999,99", "1e308", "NaN", "1.2.3"}) {
        SCOPED_TRACE(valor);
        GravacaoBancada g = Gravacao(d, os, SituacaoConserto::Consertado);
        g.pecas.append(LinhaNova("5", "2"));
        try {
            g.maoObra = LeValorBancada(QString::fromLatin1(valor), QStringLiteral("Mão de obra"));
            d.Grava(g);
            ADD_FAILURE() << "guardado";
        } catch (const ErroValor& e) {
            EXPECT_TRUE(e.Texto().startsWith(QStringLiteral("Mão de obra:"))) << e.Texto().toStdString();
        }
    }
    // A memo past what a memo box takes, each refused by its name.
    const struct {
        QString GravacaoBancada::*caixa;
        const char* campo;
    } memos[] = {{&GravacaoBancada::observacao, "Observação"},
                 {&GravacaoBancada::servicoReal, "Serviço realizado"},
                 {&GravacaoBancada::servicoExecutado, "Serviço executado"}};
    for (const auto& m : memos) {
        SCOPED_TRACE(m.campo);
        GravacaoBancada g = Gravacao(d, os, SituacaoConserto::Consertado);
        g.*m.caixa = QString(MaximoTextoLivre + 1, QLatin1Char('x'));
        g.pecas.append(LinhaNova("5", "2"));
        try {
            d.Grava(g);
            ADD_FAILURE() << "guardado";
        } catch (const ErroValor& e) {
            EXPECT_TRUE(e.Texto().startsWith(QString::fromUtf8(m.campo) + QLatin1Char(':'))) << e.Texto().toStdString();
        }
    }
    EXPECT_EQ(banco.Valor("SELECT MaoObra FROM OrdemServico WHERE CodOSAut = ?", {os}), antes);
    EXPECT_EQ(Conta("PecasAplicadas"), 0);
    EXPECT_EQ(Estoque(5), "10");
    // The longest memo a box takes is kept whole.
    GravacaoBancada g = Gravacao(d, os, SituacaoConserto::Consertado);
    g.observacao = QString(MaximoTextoLivre, QLatin1Char('y'));
    d.Grava(g);
    EXPECT_EQ(banco.Valor("SELECT Observacao FROM OrdemServico WHERE CodOSAut = ?", {os}).toString().size(),
              MaximoTextoLivre);
}

TEST_F(BancoBancada, PecaDigitadaNuncaMexeNoProduto)
{
    InsereProduto(0, "PRODUTO ZERO", "10");
    const qint64 os = InsereOrdem(100, "ANA");
    BancadaDados d(banco);
    GravacaoBancada g = Gravacao(d, os, SituacaoConserto::Consertado);
    g.pecas.append(LinhaNova("", "2"));       // typed by hand: stored "0000"
    g.pecas.append(LinhaNova("S/COd", "3"));  // the visits' mark
    d.Grava(g);
    d.Grava(g = Gravacao(d, os, SituacaoConserto::Consertado));
    EXPECT_EQ(Estoque(0), "10");
    EXPECT_EQ(Conta("PecasAplicadas", "CodPeca = '0000' AND ControleEstoque = 0 AND BaixaEstoque = 0"), 1);
    EXPECT_EQ(Conta("PecasAplicadas", "CodPeca = 'S/COd' AND BaixaEstoque = 0"), 1);
    EXPECT_EQ(Conta("PedidoPeca"), 0);
}

TEST_F(BancoBancada, ConsertadoDepoisNaoConsertadoNaoDevolveNemBaixaDeNovo)
{
    InsereProduto(5, "FUSIVEL", "10");
    const qint64 os = InsereOrdem(100, "ANA");
    BancadaDados d(banco);
    GravacaoBancada g = Gravacao(d, os, SituacaoConserto::Consertado);
    g.pecas.append(LinhaNova("5", "2"));
    d.Grava(g);
    d.Grava(g = Gravacao(d, os, SituacaoConserto::Devolver));
    EXPECT_EQ(Estoque(5), "8");
    d.Grava(g = Gravacao(d, os, SituacaoConserto::Consertado));
    EXPECT_EQ(Estoque(5), "8");
}

TEST_F(BancoBancada, PedidoDeReposicaoPeloCodigoExatoEUmaSoVez)
{
    InsereProduto(12, "CAPACITOR", "3", "3");   // exactly at the minimum after no move
    InsereProduto(123, "RESISTOR", "10", "1");
    const qint64 os = InsereOrdem(100, "ANA");
    BancadaDados d(banco);
    GravacaoBancada g = Gravacao(d, os, SituacaoConserto::Consertado);
    g.pecas.append(LinhaNova("12", "1"));
    const ResultadoBancada r = d.Grava(g);
    EXPECT_EQ(Estoque(12), "2");
    EXPECT_EQ(Estoque(123), "10");
    EXPECT_EQ(r.pedidos, QStringList{"PECA 12"});
    d.Grava(g = Gravacao(d, os, SituacaoConserto::Consertado));
    EXPECT_EQ(Conta("PedidoPeca", "Descricao = 'PECA 12' AND Solicitado = 'Estoque' AND Quantidade = '1'"), 1);
}

TEST_F(BancoBancada, ServicosEDefeitosReescritosSoDestaOrdem)
{
    sessao.empresa.AtivaSer = true;
    const qint64 os = InsereOrdem(1, "ANA");
    InsereOrdem(11, "ANA");
    Insere("ServicoOS", {{"CodOS", 1}, {"NomeOs", "ANA"}, {"CodServico", "7"}, {"Servico", "VELHO"}});
    Insere("ServicoOS", {{"CodOS", 11}, {"NomeOs", "ANA"}, {"CodServico", "7"}, {"Servico", "OUTRA"}});
    // Of this order under an older spelling of the name: its own all the same.
    Insere("ServicoOS", {{"CodOS", 1}, {"NomeOs", "AN_"}, {"CodServico", "7"}, {"Servico", "VELHO"}});
    Insere("SintomaOS", {{"CodOS", 1}, {"NomeOs", "AN_"}, {"Coddef", "1"}, {"DefeitoOS", "VELHO"}});
    Insere("SintomaOS", {{"CodOS", 11}, {"NomeOs", "ANA"}, {"Coddef", "1"}, {"DefeitoOS", "OUTRA"}});
    BancadaDados d(banco);
    for (int i = 0; i < 2; ++i) {
        GravacaoBancada g = Gravacao(d, os, SituacaoConserto::Orcamento);
        g.listaServicos = g.listaDefeitos = true;
        g.servicos = {{"1", "LIMPEZA", Centavos(5000), Centavos(), Centavos(), Centavos(4000)},
                      {"12", "TROCA", Centavos(3000), Centavos(500), Centavos(), Centavos()}};
        g.defeitos = {{"3", "NAO LIGA"}};
        d.Grava(g);
    }
    EXPECT_EQ(Conta("ServicoOS", "CodOS = 1 AND NomeOs = 'ANA'"), 2);
    EXPECT_EQ(Conta("ServicoOS", "CodOS = 1"), 2);
    EXPECT_EQ(Conta("ServicoOS", "Servico = 'OUTRA'"), 1);
    EXPECT_EQ(Conta("SintomaOS", "CodOS = 1"), 1);
    EXPECT_EQ(Conta("SintomaOS", "CodOS = 1 AND NomeOs = 'ANA' AND DefeitoOS = 'NAO LIGA'"), 1);
    EXPECT_EQ(Conta("SintomaOS", "DefeitoOS = 'OUTRA'"), 1);
    EXPECT_EQ(Valor("OrdemServico", "CodOSAut", os, "OrdemBloqueada").toInt(), -1);
    EXPECT_EQ(Valor("OrdemServico", "CodOSAut", os, "Orcamento").toInt(), -1);
}

// With the services list in use, a labour typed where no list is kept
// stays while the order's lines are left as stored (a window summing its
// empty list hands 0,00): the amount to pay keeps it too. Once the lines
// change, they make the labour.
TEST_F(BancoBancada, ListaDeServicosComoGravadaGuardaAMaoDeObraDaOrdem)
{
    const qint64 os = InsereOrdem(1, "ANA", {{"MaoObra", "40,75"}, {"ValorPagar", "60,75"}, {"ValorVenda", "20,00"}});
    InserePeca(1, "ANA", "0000", "2");
    BancadaDados d(banco);
    const LinhaServicoOs limpeza{"1", "LIMPEZA", Centavos(3000), Centavos(), Centavos(), Centavos()};
    const struct {
        const char* nome;
        QList<LinhaServicoOs> servicos;
        const char* maoObra; // stored after the save
        const char* pagar;
    } casos[] = {
        {"lista vazia como gravada", {}, "40,75", "60,75"},
        {"linha nova", {limpeza}, "30,00", "50,00"},
        {"linha como gravada", {limpeza}, "30,00", "50,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        GravacaoBancada g = Gravacao(d, os, SituacaoConserto::Orcamento);
        g.listaServicos = true;
        g.servicos = c.servicos;
        // What a window that sums its list hands over.
        g.maoObra = Centavos(c.servicos.isEmpty() ? 0 : 3000);
        g.valorPagar = g.maoObra + Centavos(2000);
        d.Grava(g);
        EXPECT_EQ(Valor("OrdemServico", "CodOSAut", os, "MaoObra").toString(), c.maoObra);
        EXPECT_EQ(Valor("OrdemServico", "CodOSAut", os, "ValorPagar").toString(), c.pagar);
    }
}

// A failure at any step of the save: every row and the stock as before.
class FalhaNoMeio : public BancoBancada, public ::testing::WithParamInterface<const char*> {
protected:
    QStringList Retrato()
    {
        QStringList r;
        for (const char* tabela : {"OrdemServico", "ServicoOS", "SintomaOS", "PecasAplicadas", "Produto", "PedidoPeca",
                                   "UsuarioLog"}) {
            auto q = banco.Executa(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabela));
            while (q.next()) {
                QStringList linha{tabela};
                for (int i = 0; i < q.record().count(); ++i)
                    linha << q.value(i).toString();
                r << linha.join('|');
            }
        }
        return r;
    }
};

TEST_P(FalhaNoMeio, NadaFicaMeioGravado)
{
    InsereProduto(5, "FUSIVEL", "10", "9");
    const qint64 os = InsereOrdem(100, "ANA", {{"Observacao", "ANTES"}});
    InserePeca(100, "ANA", "5", "1");
    Insere("ServicoOS", {{"CodOS", 100}, {"NomeOs", "ANA"}, {"CodServico", "7"}, {"Servico", "VELHO"}});
    Insere("SintomaOS", {{"CodOS", 100}, {"NomeOs", "ANA"}, {"Coddef", "1"}, {"DefeitoOS", "VELHO"}});
    const QStringList antes = Retrato();

    BancadaDados d(banco);
    GravacaoBancada g = Gravacao(d, os, SituacaoConserto::Consertado);
    g.observacao = QStringLiteral("DEPOIS");
    g.listaServicos = g.listaDefeitos = true;
    g.servicos = {{"1", "NOVO", Centavos(1000), Centavos(), Centavos(), Centavos()}};
    g.defeitos = {{"2", "NOVO"}};
    g.pecas[0].quantidade = QStringLiteral("2");
    g.pecas.append(LinhaNova("5", "3"));
    g.liberadoPor = QStringLiteral("CHEFE");
    const QString etapa = QString::fromLatin1(GetParam());
    d.aoPassar = [&etapa](const char* nome) {
        if (etapa == QLatin1String(nome))
            throw ErroBanco(QStringLiteral("falha de teste"), 10);
    };
    EXPECT_THROW(d.Grava(g), ErroBanco);
    EXPECT_EQ(Retrato(), antes);
    EXPECT_EQ(g.pecas.last().codPecAut, 0); // the list keeps the line as unsaved
    // The parts step (lines and write-off) is the one the windows name.
    EXPECT_EQ(g.falhaNasPecas, etapa == QLatin1String("pecas") || etapa == QLatin1String("baixa"));

    d.aoPassar = nullptr;
    d.Grava(g);
    EXPECT_EQ(Estoque(5), "5");
    EXPECT_EQ(Conta("UsuarioLog", "NomeUsuario = 'CHEFE' AND AlterouLog = 'LiberaAltOs' AND CodOsLog = '100'"), 1);
}

INSTANTIATE_TEST_SUITE_P(Etapas, FalhaNoMeio, ::testing::Values("ordem", "servicos", "defeitos", "pecas", "baixa"));

// The parts step alone, in the caller's transaction: new lines get their
// rows (a typed one the code "0000"), stored ones are left as they are.
TEST_F(BancoBancada, GravaPecasOsSoAsLinhasNovas)
{
    InsereProduto(5, "FUSIVEL", "10");
    const qint64 os = InsereOrdem(100, "ANA");
    InserePeca(100, "ANA", "5", "1");
    BancadaDados d(banco);
    GravacaoBancada g = Gravacao(d, os, SituacaoConserto::Orcamento);
    ASSERT_EQ(g.pecas.size(), 1);
    g.pecas.append(LinhaNova("", "2"));
    {
        Transacao t(banco);
        d.GravaPecasOs(t, g.mostrada, g, false, QDate(2026, 12, 14));
        t.Confirma();
    }
    EXPECT_EQ(g.pecas[1].codigo, "0000");
    EXPECT_GT(g.pecas[1].codPecAut, 0);
    EXPECT_EQ(Conta("PecasAplicadas"), 2);
    EXPECT_EQ(Conta("PecasAplicadas", "CodPeca = '0000' AND CodOsAut = ?", {os}), 1);
    EXPECT_FALSE(g.falhaNasPecas);
}

TEST_F(BancoBancada, QuantidadeInvalidaNaoGravaNada)
{
    InsereProduto(5, "FUSIVEL", "10");
    const qint64 os = InsereOrdem(100, "ANA");
    BancadaDados d(banco);
    for (const char* q : {"abc", "0", "-3", ""}) {
        GravacaoBancada g = Gravacao(d, os, SituacaoConserto::Consertado);
        g.pecas.append(LinhaNova("5", q));
        EXPECT_THROW(d.Grava(g), ErroQuantidade) << q;
    }
    EXPECT_EQ(Conta("PecasAplicadas"), 0);
    EXPECT_EQ(Estoque(5), "10");
}

TEST_F(BancoBancada, AlteracaoDeOutroComputadorNaoSePerde)
{
    const qint64 os = InsereOrdem(100, "ANA", {{"Observacao", "A"}, {"Armazenado", "P1"}});
    BancadaDados d(banco);
    GravacaoBancada g = Gravacao(d, os, SituacaoConserto::AguardaPeca);

    Banco outro;
    ASSERT_TRUE(outro.Abre(pasta.Caminho()));
    outro.Altera("UPDATE OrdemServico SET Observacao = 'OUTRO' WHERE CodOSAut = ?", {os});

    // Another box changed here: the other workstation's note survives.
    GravacaoBancada g2 = g;
    g2.armazenado = QStringLiteral("P2");
    d.Grava(g2);
    EXPECT_EQ(Valor("OrdemServico", "CodOSAut", os, "Observacao").toString(), "OUTRO");
    EXPECT_EQ(Valor("OrdemServico", "CodOSAut", os, "Armazenado").toString(), "P2");

    // The same box changed here: refused, nothing written.
    g.observacao = QStringLiteral("MEU");
    g.armazenado = QStringLiteral("P3");
    g.pecas.append(LinhaNova("", "1"));
    try {
        d.Grava(g);
        FAIL();
    } catch (const RecusaBancada& e) {
        EXPECT_EQ(e.motivo, RecusaBancada::Alterada);
        EXPECT_EQ(e.Texto(), TextosBancada::Alterada);
    }
    EXPECT_EQ(Valor("OrdemServico", "CodOSAut", os, "Observacao").toString(), "OUTRO");
    EXPECT_EQ(Valor("OrdemServico", "CodOSAut", os, "Armazenado").toString(), "P2");
    EXPECT_EQ(Conta("PecasAplicadas"), 0);
}

struct CasoTrava {
    QHash<QString, QVariant> ordem;
    DireitosBancada direitos;
    std::optional<RecusaBancada::Motivo> recusa;
};

class Trava : public BancoBancada, public ::testing::WithParamInterface<CasoTrava> {};

TEST_P(Trava, AGravacaoConfereAsTravas)
{
    const CasoTrava c = GetParam();
    const qint64 os = InsereOrdem(100, "ANA", c.ordem);
    BancadaDados d(banco);
    GravacaoBancada g = Gravacao(d, os, SituacaoConserto::AguardaPeca);
    g.observacao = QStringLiteral("NOVA");
    g.direitos = c.direitos;
    if (c.recusa) {
        try {
            d.Grava(g);
            FAIL();
        } catch (const RecusaBancada& e) {
            EXPECT_EQ(e.motivo, *c.recusa);
        }
        EXPECT_TRUE(Valor("OrdemServico", "CodOSAut", os, "Observacao").isNull());
    } else {
        d.Grava(g);
        EXPECT_EQ(Valor("OrdemServico", "CodOSAut", os, "Observacao").toString(), "NOVA");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Trava,
    ::testing::Values(CasoTrava{{}, {0, 1, 1}, RecusaBancada::SemDireito},
                      CasoTrava{{{"Saida", -1}}, {1, 1, 0}, RecusaBancada::Finalizada},
                      CasoTrava{{{"Saida", -1}}, {1, 1, 1}, std::nullopt},
                      CasoTrava{{{"OrdemBloqueada", -1}}, {1, 0, 1}, RecusaBancada::Bloqueada},
                      CasoTrava{{{"OrdemBloqueada", -1}}, {1, 1, 0}, std::nullopt},
                      CasoTrava{{{"Excluidos", -1}}, {1, 1, 1}, RecusaBancada::Excluida}));

// An order's parts by its number: one left under an older spelling of the
// name by an earlier version is the order's too; a visit's material of the
// same number and another order's parts are not.
TEST_F(BancoBancada, LeAsPecasDaOrdemPeloNumeroESemVisita)
{
    const qint64 os = InsereOrdem(100, "ANA");
    InserePeca(100, "ANA", "5", "1");
    // A part left under an older spelling of the name: an older shop's row.
    ComoCarga([this] { InserePeca(100, "ANA S.", "6", "1"); });
    InserePeca(100, "ANA", "7", "1", {{"TipoVisita", "VisitaTecnico"}});
    InserePeca(10, "ANA", "8", "1");
    BancadaDados d(banco);
    const auto o = d.LeOrdem(100, os);
    ASSERT_TRUE(o);
    const auto pecas = d.Pecas(*o);
    ASSERT_EQ(pecas.size(), 2);
    EXPECT_EQ(pecas[0].codigo, "5");
    EXPECT_EQ(pecas[1].codigo, "6");
    EXPECT_EQ(pecas[0].baixaEstoque, false);

    // Removing deletes only that order's row.
    const qint64 visita = banco.Valor("SELECT CodPecAut FROM PecasAplicadas WHERE CodPeca = '7'").toLongLong();
    EXPECT_FALSE(d.RemovePeca(*o, visita));
    EXPECT_TRUE(d.RemovePeca(*o, pecas[0].codPecAut));
    EXPECT_EQ(Conta("PecasAplicadas"), 3);
}

TEST_F(BancoBancada, DefeitoDoCatalogoPeloTextoOuComProximoCodigo)
{
    BancadaDados d(banco);
    EXPECT_FALSE(d.DefeitoCatalogo("NAO LIGA")); // empty catalogue: nothing added
    Insere("DefeitoReclamado", {{"CodDefeito", 7}, {"Defeito", "NAO LIGA"}});
    EXPECT_EQ(d.DefeitoCatalogo("nao liga")->codigo, "7") << "same text in any case";
    const auto novo = d.DefeitoCatalogo("SEM SOM%");
    ASSERT_TRUE(novo);
    EXPECT_EQ(novo->codigo, "8");
    EXPECT_EQ(d.DefeitoCatalogo("SEM SOM%")->codigo, "8");
    EXPECT_EQ(Conta("DefeitoReclamado"), 2);
}

TEST(TextosBancada, ListaESituacao)
{
    EXPECT_EQ(TextoDaLista({"A", "B", "C"}), "C,B,A,");
    EXPECT_EQ(TextoDaLista({}), "");
    EXPECT_EQ(TextoSituacao(SituacaoConserto::Consertado, "TV"), "TV CONSERTADO");
    EXPECT_EQ(TextoSituacao(SituacaoConserto::Orcamento, "TV"), "TV JÁ ESTÁ ORÇAMENTADO");
    EXPECT_EQ(TextoSituacao(SituacaoConserto::AguardaPeca, "TV"), "TV AGUARDA PEÇA");
    EXPECT_EQ(TextoSituacao(SituacaoConserto::Devolver, "TV"), "DEVOLVER TV AO CLIENTE");
}

} // namespace

} // namespace orders
