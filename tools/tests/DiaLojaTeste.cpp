// The generated shop day: a day on the test's engine (its file, or the
// run's server) keeps the shop's books, and a seed always makes the same
// day.

#include "tools/DiaLoja.h"
#include "schema/testes/BancoServidor.h"

#include <QStringList>
#include <gtest/gtest.h>
#include "tools/EspacoNomes.h"

namespace tools {

namespace {

bool NoServidor()
{
    return !schema::ServicoDeTeste().isEmpty();
}

// The steps of a day of <passos> steps, and what it found.
QStringList Dia(quint64 semente, int passos, QStringList* violacoes)
{
    DiaLoja dia(semente, NoServidor());
    QString erro;
    if (!dia.Prepara(&erro)) {
        ADD_FAILURE() << erro.toStdString();
        return {};
    }
    QStringList acoes;
    for (int i = 1; i <= passos; ++i)
        acoes << dia.Passo(i);
    dia.ConfereTudo();
    for (const Violacao& v : dia.Violacoes())
        *violacoes << QStringLiteral("passo %1 (%2): %3").arg(v.passo).arg(v.acao, v.texto);
    return acoes;
}

TEST(DiaLojaTeste, ADayOfTheShopKeepsItsBooks)
{
    for (quint64 semente : {11, 12}) {
        QStringList violacoes;
        const QStringList acoes = Dia(semente, 300, &violacoes);
        EXPECT_EQ(acoes.size(), 300);
        EXPECT_TRUE(violacoes.isEmpty()) << semente << ": " << violacoes.join('\n').toStdString();
    }
}

TEST(DiaLojaTeste, TheSameSeedMakesTheSameDay)
{
    QStringList v1, v2, v3;
    const QStringList a = Dia(7, 120, &v1);
    const QStringList b = Dia(7, 120, &v2);
    const QStringList c = Dia(8, 120, &v3);
    ASSERT_EQ(a.size(), 120);
    EXPECT_EQ(a, b);
    EXPECT_EQ(v1, v2);
    EXPECT_NE(a, c);
    // The day does every kind of work.
    const QString tudo = a.join('\n');
    for (const char* trabalho : {"entrada de", "bancada da ordem", "resposta da ordem", "entrega da ordem", "CAIXA1",
                                 "CAIXA2", "finaliza"})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(trabalho))) << trabalho;
}

} // namespace

} // namespace tools
