// The numbers of a new intake order: last + 1 (soft-deleted rows included,
// the whole number), the company counter, the factory counter with its
// question; two workstations saving at once; a failed save takes no number.

#include "orders/NumeracaoOs.h"
#include "nucleo/Dialeto.h"
#include "orders/tests/BancoOrdens.h"

#include <QThread>
#include <set>
#include "orders/EspacoNomes.h"

namespace orders {

namespace Dados = OrdemServicoDados;

namespace {

// Saves intake orders through Dados::Grava and checks the number each one gets, both in the result
// and in the stored row or counters. Most tests run a table of cases that empties OrdemServico and
// also Numeracao, because a number once given stays taken even after its order is gone and would
// leak into the next case. The options decide whether the number follows the last order or the
// company counter, and whether the factory counter takes part. The last tests turn to saves
// running in parallel and to one the database refuses.
struct CasoUltimo {
    const char* nome;
    QList<QPair<qint64, int>> ordens; // number, Excluidos
    const char* caixa;
    qint64 esperado;
};

class NumeracaoTeste : public BancoOrdens {};

TEST_F(NumeracaoTeste, UltimoMaisUmSobreUmaTabelaDeCasos)
{
    // The 9 and 10 case guards the comparison: as text, 9 would be the highest and the next order
    // would get 10, which is taken. The cases around 10000000 check that no digit is cut off when
    // the number grows past seven.
    const CasoUltimo casos[] = {
        {"tabela vazia, caixa vazia", {}, "", 1},
        {"tabela vazia: o número da caixa conta como o último", {}, "41", 42},
        {"último 41", {{41, 0}, {7, 0}}, "", 42},
        {"o maior é de uma ordem excluída", {{12, 0}, {41, -1}}, "", 42},
        {"ordem numérica, não de texto", {{9, 0}, {10, 0}}, "", 11},
        {"9.999.999 passa a oito dígitos", {{9999999, 0}}, "", 10000000},
        {"acima de sete dígitos o número inteiro conta", {{12345678, 0}}, "", 12345679},
        {"10.000.000 existente: o seguinte, nunca ele de novo", {{10000000, 0}, {3, 0}}, "", 10000001},
        {"o número da caixa não conta com ordens na tabela", {{3, 0}}, "500", 4},
    };
    for (const CasoUltimo& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.Altera(QStringLiteral("DELETE FROM OrdemServico"));
        banco.Altera(QStringLiteral("DELETE FROM Numeracao")); // a shop of its own per case
        for (const auto& [numero, excluida] : c.ordens)
            InsereOrdem(numero, QStringLiteral("ANA"), {{"Excluidos", excluida}});
        CamposOs campos = Campos(QStringLiteral("JOSÉ"));
        // The number in the box matters only while the table is empty: 41 then gives 42, but 500
        // beside an existing order 3 still gives 4.
        campos.codOs = QString::fromUtf8(c.caixa);
        const auto r = Dados::Grava(banco, campos, nullptr, Opcoes());
        EXPECT_EQ(r.codOs, c.esperado);
        EXPECT_EQ(Coluna(r.codOsAut, QStringLiteral("CodOs")).toLongLong(), c.esperado);
    }
}

// The four flags are the input, copia being the answer to the factory question; the fields from
// numero on are what the save must leave behind.
struct CasoContador {
    const char* nome;
    bool ativaOs, ativaFabrica, marcada, copia;
    qint64 numero;
    const char* codFabrica;
    qint64 contadorOs, contadorFabrica;
    bool garantia;
};

TEST_F(NumeracaoTeste, ContadoresDaEmpresaEPerguntaDaFabrica)
{
    // Counters at 100 and 7; the last order is 41.
    const CasoContador casos[] = {
        {"AtivaOs: contador + 1", true, false, false, false, 101, "F-77", 101, 7, false},
        // Copied, the factory number behind the last order number goes past
        // it: the order never takes a number handed out before.
        {"AtivaOs e fábrica, Sim", true, true, true, true, 42, "42", 100, 42, true},
        {"AtivaOs e fábrica, Não", true, true, true, false, 101, "8", 101, 8, true},
        {"último + 1 e fábrica, Sim", false, true, true, true, 42, "42", 100, 42, true},
        {"último + 1 e fábrica, Não", false, true, true, false, 42, "8", 100, 8, true},
        {"fábrica desligada: o número digitado", false, false, true, false, 42, "F-77", 100, 7, true},
        {"caixa da fábrica desmarcada", true, true, false, true, 101, "F-77", 101, 7, false},
    };
    for (const CasoContador& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.Altera(QStringLiteral("DELETE FROM OrdemServico"));
        banco.Altera(QStringLiteral("DELETE FROM Numeracao")); // a shop of its own per case
        banco.Altera(QStringLiteral("UPDATE Empresa SET CodOS = 100, CodOSFabrica = 7"));
        InsereOrdem(41, QStringLiteral("ANA"));
        CamposOs campos = Campos(QStringLiteral("JOSÉ"));
        campos.fabrica = c.marcada;
        // This typed number survives where the factory counter is switched off or the box is not
        // ticked; otherwise the save replaces it.
        campos.codFabrica = QStringLiteral("F-77");
        auto op = Opcoes();
        op.ativaOs = c.ativaOs;
        op.ativaOsFabrica = c.ativaFabrica;
        // With Sim the factory's 8 lies behind order 41, so 42 becomes the order number, the
        // factory number and the factory counter, and the company counter stays at 100. With Não
        // the factory takes its 8 and the order is numbered on its own, 101 by the counter or 42
        // by the last order.
        op.copiaFabrica = c.copia;
        if (c.ativaFabrica && c.marcada) {
            // The proposal is 7 + 1 and only looks: had it stepped the counter, the Não cases
            // would end at 9 instead of 8.
            EXPECT_EQ(Dados::PropostaFabrica(banco), 8);
        }
        const auto r = Dados::Grava(banco, campos, nullptr, op);
        EXPECT_EQ(r.codOs, c.numero);
        EXPECT_EQ(Coluna(r.codOsAut, QStringLiteral("CodFabrica")).toString(), QString::fromUtf8(c.codFabrica));
        EXPECT_EQ(NumeracaoOs::ContadorOs(banco), c.contadorOs);
        EXPECT_EQ(NumeracaoOs::ContadorFabrica(banco), c.contadorFabrica);
        // True is stored as -1, not 1.
        EXPECT_EQ(Coluna(r.codOsAut, QStringLiteral("Fabrica")).toInt(), c.marcada ? -1 : 0);
        // Garantia follows the factory box in every case, even with the factory counter switched
        // off.
        EXPECT_EQ(Coluna(r.codOsAut, QStringLiteral("Garantia")).toInt(), c.garantia ? -1 : 0);
    }
}

TEST_F(NumeracaoTeste, ContadorDaEmpresaPassaDeDezMilhoesSemRepetir)
{
    struct Caso {
        const char* nome;
        const char* contador;
        QList<qint64> ordens;
        qint64 esperado;
    };
    // The counter's next number is used when it is free. In the second case 10000001 is taken, so
    // the order gets 10000005 + 1 and not the gap at 10000002.
    const Caso casos[] = {
        {"contador de oito dígitos conta inteiro", "10000000", {9999999}, 10000001},
        {"contador atrás de um número em uso: o maior + 1", "10000000", {10000001, 10000005}, 10000006},
        {"contador livre acima do maior", "20000000", {10000001}, 20000001},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.Altera(QStringLiteral("DELETE FROM OrdemServico"));
        banco.Altera(QStringLiteral("DELETE FROM Numeracao")); // a shop of its own per case
        banco.Altera(QStringLiteral("UPDATE Empresa SET CodOS = ?"), {QString::fromLatin1(c.contador)});
        for (qint64 n : c.ordens)
            InsereOrdem(n, QStringLiteral("ANA"));
        auto op = Opcoes();
        op.ativaOs = true;
        const auto r = Dados::Grava(banco, Campos(QStringLiteral("JOSÉ")), nullptr, op);
        EXPECT_EQ(r.codOs, c.esperado);
        // The counter is set to the number really given, so after a jump to 10000006 it does not
        // stay behind at 10000001.
        EXPECT_EQ(NumeracaoOs::ContadorOs(banco), c.esperado);
    }
}

// A NULL counter counts as 0, so the first order of an empty table gets 1.
TEST_F(NumeracaoTeste, ContadorVazioComecaDoZero)
{
    banco.Altera(QStringLiteral("UPDATE Empresa SET CodOS = NULL"));
    auto op = Opcoes();
    op.ativaOs = true;
    EXPECT_EQ(Dados::Grava(banco, Campos(QStringLiteral("ANA")), nullptr, op).codOs, 1);
}

// A deleted order's number is never handed out again, whatever numbers the
// next one: the last number + 1, the company counter (also one set back
// below it afterwards), the factory number copied; a soft delete and a
// physical one alike.
TEST_F(NumeracaoTeste, NumeroDeOrdemExcluidaNuncaVoltaANovaOrdem)
{
    struct Caso {
        const char* nome;
        bool fisica, ativaOs, copiaFabrica;
        const char* contadorDepois; // the company counter set back after the delete (nullptr: kept)
    };
    const Caso casos[] = {
        {"último + 1, exclusão física", true, false, false, nullptr},
        {"último + 1, exclusão lógica", false, false, false, nullptr},
        {"contador da empresa", true, true, false, nullptr},
        {"contador da empresa voltado para trás", true, true, false, "41"},
        {"número de fábrica copiado", true, false, true, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.Altera(QStringLiteral("DELETE FROM OrdemServico"));
        banco.Altera(QStringLiteral("DELETE FROM Numeracao"));
        // The order and both counters stand at 40, so either way of numbering gives 41 to the
        // order about to be deleted.
        banco.Altera(QStringLiteral("UPDATE Empresa SET CodOS = 40, CodOSFabrica = 40"));
        InsereOrdem(40, QStringLiteral("ANA"));
        auto op = Opcoes();
        op.ativaOs = c.ativaOs;
        const auto apagada = Dados::Grava(banco, Campos(QStringLiteral("BIA")), nullptr, op);
        ASSERT_EQ(apagada.codOs, 41);
        // After a physical delete the highest order left is 40, so last + 1 over the table alone
        // would hand out 41 again. A soft delete keeps the row, as the count at the end confirms.
        if (c.fisica)
            Dados::ExcluiFisico(banco, apagada.codOsAut);
        else
            Dados::ExcluiLogico(banco, apagada.codOsAut, QStringLiteral("MARIA"));
        if (c.contadorDepois)
            banco.Altera(QStringLiteral("UPDATE Empresa SET CodOS = ?"), {QString::fromLatin1(c.contadorDepois)});
        CamposOs campos = Campos(QStringLiteral("CAIO"));
        // The first save left the factory counter at 40, so its next number is the deleted 41;
        // copying it must be pushed on to 42.
        if (c.copiaFabrica) {
            op.ativaOsFabrica = op.copiaFabrica = true;
            campos.fabrica = true;
        }
        const auto nova = Dados::Grava(banco, campos, nullptr, op);
        EXPECT_EQ(nova.codOs, 42);
        EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT COUNT(*) FROM OrdemServico WHERE CodOs = 41")), c.fisica ? 0 : 1);
    }
}

// Two workstations, each with its own connection, saving intakes at the same
// time: every order gets a number of its own, and the counter counts them all.
class DuasEstacoes : public NumeracaoTeste, public ::testing::WithParamInterface<bool> {};

TEST_P(DuasEstacoes, NuncaRepetemUmNumero)
{
    // False numbers by the last order, true by the company counter; both have to hold up under
    // parallel saves.
    const bool ativaOs = GetParam();
    constexpr int PorEstacao = 40;
    const QString pastaBanco = sessao.local.caminhoBanco;
    // Both threads add to this count, and it is checked once they are done.
    std::atomic<int> falhas{0};
    auto estacao = [&](int n) {
        // Each thread opens a connection of its own and leaves the fixture's banco alone.
        Banco proprio;
        if (!proprio.Abre(pastaBanco)) {
            ++falhas;
            return;
        }
        auto op = Opcoes();
        op.ativaOs = ativaOs;
        // Each save also creates a customer, so the two stations compete for customer codes as
        // well as order numbers.
        op.clienteNovo = true;
        for (int i = 0; i < PorEstacao; ++i) {
            try {
                Dados::Grava(proprio, Campos(QStringLiteral("CLIENTE %1-%2").arg(n).arg(i),
                                             {{QStringLiteral("1"), QStringLiteral("NÃO LIGA")}}),
                             nullptr, op);
            } catch (const ErroBanco&) {
                // A save refused because the other station is writing counts as a failure too:
                // waiting its turn is the data layer's job, not the caller's.
                ++falhas;
            }
        }
    };
    EmDuasEstacoes(estacao);
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico")), 2 * PorEstacao);
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(DISTINCT CodOs) FROM OrdemServico")).toInt(), 2 * PorEstacao);
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(DISTINCT CodCliente) FROM Cliente")).toInt(), 2 * PorEstacao);
    // 80 orders with 80 different numbers and a highest of 80 mean that 1 to 80 were given without
    // a gap.
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT MAX(CodOs) FROM OrdemServico")).toInt(), 2 * PorEstacao);
    if (ativaOs) {
        EXPECT_EQ(NumeracaoOs::ContadorOs(banco), 2 * PorEstacao);
    }
}

INSTANTIATE_TEST_SUITE_P(UltimoEContador, DuasEstacoes, ::testing::Bool());

// A defect row the database refuses: no order, no customer, no counter step.
TEST_F(NumeracaoTeste, FalhaNoDefeitoNaoDeixaOrdemNemPassoDeContador)
{
    banco.Altera(QStringLiteral("UPDATE Empresa SET CodOS = 100, CodOSFabrica = 7"));
    // The trigger refuses every new SintomaOS row. The dialect may need more than one statement
    // for it, hence the loop.
    for (const QString& s : DialetoDaConexao(banco).GatilhoRecusa(QStringLiteral("recusa"), QStringLiteral("BEFORE"), QStringLiteral("INSERT"), QStringLiteral("SintomaOS"),
                                                                QString(), QStringLiteral("disco cheio")))
        banco.ExecutaProprio(s);
    auto op = Opcoes();
    op.ativaOs = true;
    op.ativaOsFabrica = true;
    op.clienteNovo = true;
    // The defect is essential: without a row for SintomaOS the trigger would not fire and the save
    // would succeed.
    CamposOs campos = Campos(QStringLiteral("ANA"), {{QStringLiteral("3"), QStringLiteral("NÃO LIGA")}});
    campos.fabrica = true;
    EXPECT_THROW(Dados::Grava(banco, campos, nullptr, op), ErroBanco);
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico")), 0);
    EXPECT_EQ(Conta(QStringLiteral("Cliente")), 0);
    // Both counters are back where they began, not at 101 and 8, so their steps belong to the same
    // transaction as the order.
    EXPECT_EQ(NumeracaoOs::ContadorOs(banco), 100);
    EXPECT_EQ(NumeracaoOs::ContadorFabrica(banco), 7);
    // The connection is usable right after: the next save goes through.
    for (const QString& s : DialetoDaConexao(banco).ApagaGatilho(QStringLiteral("recusa"), QStringLiteral("SintomaOS")))
        banco.ExecutaProprio(s);
    // The same fields now get 100 + 1, which shows that the refused save used up no number.
    EXPECT_EQ(Dados::Grava(banco, campos, nullptr, op).codOs, 101);
}

} // namespace

} // namespace orders
