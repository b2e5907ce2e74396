// The defect search: every solved-defect entry by brand, the hidden entry
// number handed over with the brand, an empty table disables the grid.

#include "orders/PesquisaDefeito.h"
#include "orders/tests/BancoOrdens.h"

#include <QTableView>
#include "orders/EspacoNomes.h"

namespace orders {

namespace {

class PesquisaDefeitoTeste : public BancoOrdens {};

TEST_F(PesquisaDefeitoTeste, ListaPorMarcaEEntregaOEscolhido)
{
    Insere(QStringLiteral("DefeitoSolucionado"), {{"Marca", "SONY"}, {"Modelo", "KV"}, {"Defeito", "SEM COR"}});
    const qint64 philco = Insere(QStringLiteral("DefeitoSolucionado"), {{"Marca", "PHILCO"}, {"Defeito", "NÃO LIGA"}});
    Insere(QStringLiteral("DefeitoSolucionado"), {{"Modelo", "SEM MARCA"}});
    QString marca;
    qint64 codigo = 0;
    auto* j = PesquisaDefeito::Abre(sessao, [&](const QString& m, qint64 c) {
        marca = m;
        codigo = c;
    });
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Busca Solução - 3 encontrados"));
    EXPECT_TRUE(j->Grade->isEnabled());
    EXPECT_TRUE(j->Grade->isColumnHidden(ModeloDefeitos::ColCodigo));
    EXPECT_EQ(j->Modelo->data(j->Modelo->index(0, 0)).toString(), QString());
    EXPECT_EQ(j->Modelo->data(j->Modelo->index(1, 0)).toString(), QStringLiteral("PHILCO"));
    EXPECT_EQ(j->Modelo->data(j->Modelo->index(2, 2)).toString(), QStringLiteral("SEM COR"));
    j->Grade->setCurrentIndex(j->Modelo->index(1, 1));
    // An arrow key only moves; a character key chooses.
    Tecla(j->Grade, QStringLiteral("x"));
    Apaga();
    EXPECT_EQ(marca, QStringLiteral("PHILCO"));
    EXPECT_EQ(codigo, philco);
    EXPECT_FALSE(Carregada<PesquisaDefeito>());
}

TEST_F(PesquisaDefeitoTeste, TabelaVaziaDesabilitaAGrade)
{
    auto* j = PesquisaDefeito::Abre(sessao, {});
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Busca Solução - 0 encontrados"));
    EXPECT_FALSE(j->Grade->isEnabled());
}

} // namespace

} // namespace orders
