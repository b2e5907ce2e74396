/*
 * Keeps the fixed list of payment forms and turns a form, an amount and a day into dated
 * instalments. A form found by name supplies the day and month step, while the caller passes the
 * count separately; amounts come from ParcelasIguais and dates from Vencimentos, paired by
 * position.
 */
#include "accounts/TabelaPagamento.h"
#include "accounts/EspacoNomes.h"

namespace accounts {

const QList<FormaPagamento>& FormasPagamento()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<FormaPagamento> formas = {
        {QStringLiteral("DINHEIRO-VISTA"), 0, false, 0, 0},
        {QStringLiteral("15 DIAS"), 1, false, 15, 0},
        {QStringLiteral("30 DIAS"), 1, false, 0, 1},
        {QStringLiteral("30/60 DIAS"), 2, false, 0, 1},
        {QStringLiteral("30/60/90 DIAS"), 3, false, 0, 1},
        {QStringLiteral("30/60/90/120 DIAS"), 4, false, 0, 1},
        {QStringLiteral("CARTÃO CRÉDITO"), 0, false, 0, 0},
        {QStringLiteral("CARTÃO DÉBITO"), 0, false, 0, 0},
        {QStringLiteral("CHEQUE-VISTA"), 0, true, 0, 0},
        {QStringLiteral("CHEQUE-PRÉ 15"), 1, true, 15, 0},
        {QStringLiteral("CHEQUE-PRÉ 30"), 1, true, 0, 1},
        {QStringLiteral("CHEQUE-PRÉ 30/60"), 2, true, 0, 1},
        {QStringLiteral("CHEQUE-PRÉ 30/60/90"), 3, true, 0, 1},
        {QStringLiteral("CHEQUE-PRÉ 30/60/90/120"), 4, true, 0, 1},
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

// A count of zero or less gives an empty list.
QList<QDate> Vencimentos(int quantas, const QDate& dia, int dias, int meses)
{
    QList<QDate> r;
    QDate data = dia.addDays(dias).addMonths(meses);
    for (int k = 0; k < quantas; ++k) {
        r.append(data);
        data = data.addMonths(1);
    }
    return r;
}

// <quantas> must be at least 1, as ParcelasIguais requires, so a form's own count of 0 can't be
// passed.
QList<ParcelaDividida> ParcelasDaForma(const FormaPagamento& forma, int quantas, Centavos total, const QDate& dia)
{
    // The step of 0 days only fills the due dates provisionally; the loop below overwrites them.
    QList<ParcelaDividida> r = ParcelasIguais(total, quantas, 0, dia);
    const QList<QDate> datas = Vencimentos(quantas, dia, forma.dias, forma.meses);
    for (int k = 0; k < r.size(); ++k)
        r[k].vencimento = datas[k];
    return r;
}

} // namespace accounts
