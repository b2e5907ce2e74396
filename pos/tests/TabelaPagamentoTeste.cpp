// The shop's one table of payment forms: the till, the checkout and the
// cheque register give every form the same instalments, to the cent and to
// the day.
#include "accounts/CadastroCheque.h"
#include "accounts/TabelaPagamento.h"
#include "checkout/FormasPagamento.h"
#include "pos/TermosPagamento.h"

#include <gtest/gtest.h>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

TEST(TabelaPagamento, TillCheckoutAndChequeRegisterSplitAndDateAlike)
{
    ASSERT_EQ(FormasPagamento().size(), accounts::FormasPagamento().size());
    const qint64 totais[] = {0, 1, 5, 1001, 10000, 18925, 123456, 99999999999};
    const QDate dias[] = {QDate(2026, 1, 31), QDate(2024, 1, 30), QDate(2026, 10, 31), QDate(2026, 12, 20),
                          QDate(2026, 3, 5)};
    int comparadas = 0;
    for (const accounts::FormaPagamento& forma : accounts::FormasPagamento()) {
        const auto termo = TermoDa(forma.nome);
        ASSERT_TRUE(termo) << forma.nome.toStdString();
        EXPECT_EQ(termo->parcelas, forma.parcelas);
        EXPECT_EQ(termo->cheque, forma.cheque);
        EXPECT_EQ(termo->exigeCliente, forma.ExigeCliente());
        for (qint64 t : totais)
            for (const QDate& dia : dias) {
                SCOPED_TRACE(forma.nome.toStdString() + " " + std::to_string(t) + " "
                             + dia.toString(Qt::ISODate).toStdString());
                const Centavos total(t);
                const QList<ParcelaMostrada> caixa = CalculaParcelas(*termo, total, dia);
                const QList<checkout::Parcela> saida = checkout::ParcelasDaForma(forma, total, dia);
                ASSERT_EQ(caixa.size(), forma.parcelas);
                ASSERT_EQ(saida.size(), forma.parcelas);
                Centavos soma;
                for (int k = 0; k < forma.parcelas; ++k) {
                    EXPECT_EQ(caixa[k].valor, saida[k].valor);
                    EXPECT_EQ(caixa[k].vencimento, saida[k].vencimento);
                    soma += saida[k].valor;
                    ++comparadas;
                }
                if (forma.parcelas > 0) {
                    EXPECT_EQ(soma, total);
                    // The cents left over go to the first instalment.
                    EXPECT_EQ(saida[0].valor - saida.last().valor, total % forma.parcelas);
                }
                if (!forma.cheque)
                    continue;
                // The cheque register: one cheque at least, the same split and
                // the same chained dates (a cheque paid on the day is due today).
                const auto plano = accounts::CadastroCheque::CalculaPlano(forma.nome, total, dia);
                ASSERT_TRUE(plano);
                for (int k = 0; k < forma.Cheques(); ++k) {
                    const QDate vence = forma.parcelas > 0 ? saida[k].vencimento : dia;
                    EXPECT_EQ((*plano)[k].vencimento, vence) << k;
                    EXPECT_EQ((*plano)[k].valor, forma.parcelas > 0 ? saida[k].valor : total) << k;
                }
            }
    }
    EXPECT_GT(comparadas, 0);
    EXPECT_EQ(accounts::CadastroCheque::Planos().size(), 6);
}

TEST(TabelaPagamento, DueDatesChainFromThePreviousOne)
{
    using accounts::Vencimentos;
    // A month each from the one before: the 31st shortened stays shortened.
    EXPECT_EQ(Vencimentos(3, QDate(2026, 1, 31), 0, 1),
              (QList<QDate>{QDate(2026, 2, 28), QDate(2026, 3, 28), QDate(2026, 4, 28)}));
    // Fifteen days first, then months.
    EXPECT_EQ(Vencimentos(2, QDate(2026, 12, 20), 15, 0), (QList<QDate>{QDate(2027, 1, 4), QDate(2027, 2, 4)}));
    // Due on the day.
    EXPECT_EQ(Vencimentos(1, QDate(2026, 3, 20), 0, 0), (QList<QDate>{QDate(2026, 3, 20)}));
    EXPECT_TRUE(Vencimentos(0, QDate(2026, 3, 20), 0, 1).isEmpty());
}

} // namespace

} // namespace pos
