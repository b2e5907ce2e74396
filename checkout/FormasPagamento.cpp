#include "checkout/FormasPagamento.h"

#include "accounts/RegistrosConta.h"
#include "checkout/EspacoNomes.h"

namespace checkout {

const QList<FormaPagamento>& FormasPagamento()
{
    static const QList<FormaPagamento> formas = {
        {QStringLiteral("DINHEIRO-VISTA"), 0, false, false},
        {QStringLiteral("15 DIAS"), 1, true, false},
        {QStringLiteral("30 DIAS"), 1, false, false},
        {QStringLiteral("30/60 DIAS"), 2, false, false},
        {QStringLiteral("30/60/90 DIAS"), 3, false, false},
        {QStringLiteral("30/60/90/120 DIAS"), 4, false, false},
        {QStringLiteral("CARTÃO CRÉDITO"), 0, false, false},
        {QStringLiteral("CARTÃO DÉBITO"), 0, false, false},
        {QStringLiteral("CHEQUE-VISTA"), 0, false, true},
        {QStringLiteral("CHEQUE-PRÉ 15"), 1, true, true},
        {QStringLiteral("CHEQUE-PRÉ 30"), 1, false, true},
        {QStringLiteral("CHEQUE-PRÉ 30/60"), 2, false, true},
        {QStringLiteral("CHEQUE-PRÉ 30/60/90"), 3, false, true},
        {QStringLiteral("CHEQUE-PRÉ 30/60/90/120"), 4, false, true},
    };
    return formas;
}

std::optional<FormaPagamento> FormaPorNome(const QString& nome)
{
    for (const FormaPagamento& f : FormasPagamento())
        if (f.nome == nome)
            return f;
    return std::nullopt;
}

QList<Parcela> CalculaParcelas(Centavos total, int quantas, const QDate& base, bool quinzeDias)
{
    QList<Parcela> r;
    if (quantas < 1)
        return r;
    // The values by the shop's one split rule; the due dates by calendar
    // months, each from the previous one.
    const QList<ParcelaDividida> iguais = ParcelasIguais(total, quantas, 0, base);
    QDate dia = base;
    for (int k = 0; k < quantas; ++k) {
        dia = (k == 0 && quinzeDias) ? dia.addDays(15) : dia.addMonths(1);
        r.append({iguais.value(k).valor, dia});
    }
    return r;
}

QList<Parcela> ParcelasDaForma(const FormaPagamento& forma, Centavos total, const QDate& base)
{
    return CalculaParcelas(total, forma.parcelas, base, forma.quinzeDias);
}

} // namespace checkout
