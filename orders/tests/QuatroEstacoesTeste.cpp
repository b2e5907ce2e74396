// Four workstations at once, each a process of its own on the shop's
// database (the file, or the server when the run names one): new orders
// with new customers never share a number, units taken from one product are
// all counted, and two saves of the same customer from what each showed
// never overwrite one another silently (the later one is refused).

#include "orders/BaixaEstoque.h"
#include "orders/tests/BancoOrdens.h"
#include "registers/ClienteDados.h"
#include "schema/testes/BancoServidor.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <cstdio>
#include "orders/EspacoNomes.h"

namespace orders {

namespace Dados = OrdemServicoDados;

namespace {

constexpr int Estacoes = 4;
constexpr int OrdensPorEstacao = 15;
constexpr int UnidadesPorEstacao = 25;
constexpr int GravacoesPorEstacao = 25;
constexpr qint64 EstoqueInicial = 1000;
const QString CodigoPeca = QStringLiteral("501");

// One workstation, run by the test below in a process of its own: the
// database named by the environment, its work done in turns (an order, a
// unit, a save of the shared customer), and its tally printed.
TEST(QuatroEstacoesFilho, Trabalha)
{
    const QString pasta = qEnvironmentVariable("NORVAT_QUATRO_PASTA");
    if (pasta.isEmpty())
        GTEST_SKIP() << "run by QuatroEstacoes.NumerosEstoqueEGravacoes";
    const int n = qEnvironmentVariableIntValue("NORVAT_QUATRO_ESTACAO");
    const qint64 cliente = qEnvironmentVariable("NORVAT_QUATRO_CLIENTE").toLongLong();
    schema::UsaBaseDoPai();
    Banco banco;
    ASSERT_TRUE(banco.Abre(pasta)) << banco.Erro().toStdString();
    CadastroDados clientes(banco, registers::DescricaoCliente());
    Dados::OpcoesGravacao op;
    op.clienteNovo = true;
    op.usuario = QStringLiteral("MARIA");
    op.hoje = QDate(2026, 12, 14);
    int ordens = 0, unidades = 0, aceitas = 0, recusadas = 0, falhas = 0;
    QString primeiraFalha;
    const auto falhou = [&](const ErroBanco& e) {
        if (++falhas == 1)
            primeiraFalha = e.Texto();
    };
    for (int i = 0; i < std::max({OrdensPorEstacao, UnidadesPorEstacao, GravacoesPorEstacao}); ++i) {
        if (i < OrdensPorEstacao) {
            try {
                CamposOs campos;
                campos.nomeCliente = QStringLiteral("CLIENTE %1-%2").arg(n).arg(i);
                campos.tipo = QStringLiteral("TV");
                Dados::Grava(banco, campos, nullptr, op);
                ++ordens;
            } catch (const ErroBanco& e) {
                falhou(e);
            }
        }
        if (i < UnidadesPorEstacao) {
            try {
                Transacao t(banco, Transacao::Escrita);
                BaixaEstoque::MoveEstoque(t, CodigoPeca, -10000);
                t.Confirma();
                ++unidades;
            } catch (const ErroBanco& e) {
                falhou(e);
            }
        }
        if (i < GravacoesPorEstacao) {
            // What the window showed, a moment of typing, then the save of
            // the note with this workstation's mark added.
            try {
                const std::optional<Registro> mostrado = clientes.Le(cliente);
                ASSERT_TRUE(mostrado);
                const QString nota = mostrado->Texto(QStringLiteral("Observacao"));
                QThread::usleep(500);
                clientes.Altera(cliente, {{QStringLiteral("Observacao"), nota + QStringLiteral("[%1.%2]").arg(n).arg(i)}},
                                {{QStringLiteral("Observacao"), mostrado->Valor(QStringLiteral("Observacao"))}});
                ++aceitas;
            } catch (const ErroRegistroAlterado&) {
                ++recusadas;
            } catch (const ErroBanco& e) {
                falhou(e);
            }
        }
    }
    std::printf("estacao %d: ordens=%d unidades=%d aceitas=%d recusadas=%d falhas=%d\n", n, ordens, unidades, aceitas,
                recusadas, falhas);
    std::fflush(stdout);
    EXPECT_EQ(falhas, 0) << primeiraFalha.toStdString();
}

class QuatroEstacoes : public BancoOrdens {};

TEST_F(QuatroEstacoes, NumerosEstoqueEGravacoes)
{
    Insere(QStringLiteral("Produto"), {{"CodPeca", CodigoPeca}, {"Descricao", "FUSIVEL"},
                                       {"QuantidadeEstoque", QString::number(EstoqueInicial)},
                                       {"QuantidadeMinima", "0"}, {"Excluidos", 0}});
    const qint64 cliente = Insere(QStringLiteral("Cliente"), {{"CodCliente", "900"}, {"NomeCliente", "COMPARTILHADO"},
                                                              {"Observacao", ""}, {"Excluidos", 0}});
    QList<QProcess*> filhos;
    for (int n = 1; n <= Estacoes; ++n) {
        QProcessEnvironment ambiente = schema::AmbienteDoFilho(baseServidor);
        ambiente.insert(QStringLiteral("NORVAT_QUATRO_PASTA"), pasta.Caminho());
        ambiente.insert(QStringLiteral("NORVAT_QUATRO_ESTACAO"), QString::number(n));
        ambiente.insert(QStringLiteral("NORVAT_QUATRO_CLIENTE"), QString::number(cliente));
        auto* p = new QProcess;
        p->setProcessEnvironment(ambiente);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=QuatroEstacoesFilho.Trabalha")});
        filhos << p;
    }
    int unidades = 0, aceitas = 0, recusadas = 0;
    static const QRegularExpression contas(QStringLiteral("unidades=(\\d+) aceitas=(\\d+) recusadas=(\\d+)"));
    for (QProcess* p : filhos) {
        EXPECT_TRUE(p->waitForFinished(240000));
        const QString saida = QString::fromUtf8(p->readAll());
        EXPECT_EQ(p->exitCode(), 0) << saida.toStdString();
        EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << saida.toStdString();
        const QRegularExpressionMatch m = contas.match(saida);
        if (m.hasMatch()) {
            unidades += m.captured(1).toInt();
            aceitas += m.captured(2).toInt();
            recusadas += m.captured(3).toInt();
        }
        delete p;
    }

    // Numbers: every order and every new customer under a number of its own.
    const int ordens = Conta(QStringLiteral("OrdemServico"));
    const int novos = Conta(QStringLiteral("Cliente"), QStringLiteral("rowid <> ?"), {cliente});
    const int repetidos =
        ordens - banco.Valor(QStringLiteral("SELECT COUNT(DISTINCT CodOs) FROM OrdemServico")).toInt() + novos
        - banco.Valor(QStringLiteral("SELECT COUNT(DISTINCT CodCliente) FROM Cliente WHERE rowid <> ?"), {cliente}).toInt();
    // Stock: what is left is what was there less every unit taken.
    const qint64 resta = qRound64(banco.Valor(QStringLiteral("SELECT QuantidadeEstoque FROM Produto WHERE CodPeca = ?"),
                                              {CodigoPeca})
                                      .toString()
                                      .replace(QLatin1Char(','), QLatin1Char('.'))
                                      .toDouble());
    const qint64 perdidas = resta - (EstoqueInicial - unidades);
    // Saves: each accepted save added its mark to what it showed, so the note
    // holds every accepted mark unless one was written over.
    const QString nota = banco.Valor(QStringLiteral("SELECT Observacao FROM Cliente WHERE rowid = ?"), {cliente}).toString();
    static const QRegularExpression marca(QStringLiteral("\\[\\d+\\.\\d+\\]"));
    const int sobrescritas = aceitas - int(nota.count(marca));
    std::printf("%s: %d estações, %d ordens e %d clientes novos: %d números repetidos; %d unidades tiradas: %lld "
                "perdidas; %d gravações aceitas e %d recusadas: %d sobrescritas sem aviso\n",
                baseServidor.isEmpty() ? "arquivo" : "PostgreSQL", Estacoes, ordens, novos, repetidos, unidades,
                perdidas, aceitas, recusadas, sobrescritas);
    std::fflush(stdout);

    EXPECT_EQ(ordens, Estacoes * OrdensPorEstacao);
    EXPECT_EQ(novos, Estacoes * OrdensPorEstacao);
    EXPECT_EQ(repetidos, 0);
    EXPECT_EQ(unidades, Estacoes * UnidadesPorEstacao);
    EXPECT_EQ(perdidas, 0);
    EXPECT_EQ(aceitas + recusadas, Estacoes * GravacoesPorEstacao);
    EXPECT_GT(aceitas, 0);
    EXPECT_EQ(sobrescritas, 0);
}

} // namespace

} // namespace orders
