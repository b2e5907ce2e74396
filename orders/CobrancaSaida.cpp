/*
 * Works out what an order still owes when its device leaves and stops a save that would let it go
 * unpaid. ValorACobrar takes the stored amount to pay and subtracts what earlier exits booked or
 * released. Confere builds on that figure and either records the release or throws
 * SaidaSemPagamento. It reads the row back from the database, so it has to run after the save's
 * writes and inside the same transaction.
 */
#include "orders/CobrancaSaida.h"

#include "orders/EspacoNomes.h"

namespace orders {

namespace CobrancaSaida {

Centavos ValorAPagar(const QString& gravado)
{
    return LeDinheiro(gravado).value_or(Centavos());
}

Centavos JaCobrado(Banco& banco, qint64 codOs)
{
    Centavos soma;
    banco.PercorreLinhas(QStringLiteral("SELECT ValorTotal FROM Movimento WHERE CodVenda = ? AND TipoVenda = ?"),
                         {QString::number(codOs), QStringLiteral("Conserto")}, [&soma](QVector<QVariant>& l) {
                             soma = soma + DinheiroOuZero(l.value(0));
                             return true;
                         });
    return soma;
}

Centavos LiberadoSemCobranca(Banco& banco, qint64 codOsAut)
{
    Centavos r;
    banco.PercorreLinhas(QStringLiteral("SELECT ValorSemCobranca FROM OrdemServico WHERE CodOSAut = ?"), {codOsAut},
                         [&r](QVector<QVariant>& l) {
                             r = DinheiroOuZero(l.value(0));
                             return false;
                         });
    return r;
}

Centavos JaAcertado(Banco& banco, qint64 codOs, qint64 codOsAut)
{
    return JaCobrado(banco, codOs) + LiberadoSemCobranca(banco, codOsAut);
}

std::optional<Centavos> ValorACobrar(Banco& banco, qint64 codOsAut)
{
    QSqlQuery q =
        banco.Executa(QStringLiteral("SELECT CodOs, ValorPagar FROM OrdemServico WHERE CodOSAut = ?"), {codOsAut});
    if (!q.next())
        return std::nullopt;
    const qint64 codOs = q.value(0).toLongLong();
    const Centavos pagar = ValorAPagar(q.value(1).toString());
    // Ends this read before JaAcertado runs its own queries on the same connection.
    q.finish();
    // With 150 to pay, 100 booked and 20 released, 30 is left; with 100 to pay the difference is
    // -20 and the order owes zero.
    const Centavos resto = pagar - JaAcertado(banco, codOs, codOsAut);
    return resto > Centavos() ? resto : Centavos();
}

QString PerguntaSemCobranca(Centavos valor)
{
    return QStringLiteral("Valor à pagar: %1\r\nEntregar o aparelho sem cobrança ?\r\n"
                          "(Não: o pagamento é registrado no caixa)")
        .arg(FormataDinheiro(valor));
}

SaidaSemPagamento::SaidaSemPagamento(Centavos v)
    : ErroBanco(QStringLiteral("Valor à pagar: %1\r\nO aparelho não foi entregue: o pagamento é registrado no caixa, "
                               "ou a entrega sem cobrança é confirmada em \"Entregar\".")
                    .arg(FormataDinheiro(v))),
      valor(v)
{
}

bool Saiu(Banco& banco, qint64 codOsAut)
{
    QSqlQuery q = banco.Executa(QStringLiteral("SELECT Saida FROM OrdemServico WHERE CodOSAut = ?"), {codOsAut});
    if (!q.next())
        return false;
    return q.value(0).isNull() || q.value(0).toLongLong() != 0;
}

void Confere(Banco& banco, qint64 codOsAut, bool saiuAntes, const std::optional<Centavos>& semCobranca,
             const QString& usuario)
{
    if (saiuAntes)
        return;
    if (!Saiu(banco, codOsAut))
        return;
    const Centavos valor = ValorACobrar(banco, codOsAut).value_or(Centavos());
    if (valor <= Centavos())
        return;
    // An empty optional differs from any amount, so a missing confirmation refuses the exit just
    // as an outdated one does: a release confirmed for 80 fails when the row now owes 90.
    if (semCobranca != valor)
        throw SaidaSemPagamento(valor);
    // Releases add up: 50 let go earlier plus 80 now stores 130, which ValorACobrar subtracts at
    // the next exit. Storing just 80 would make the first 50 due again.
    const Centavos liberado = LiberadoSemCobranca(banco, codOsAut) + valor;
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET SemCobranca = -1, SemCobrancaPor = ?, ValorSemCobranca = ? "
                                "WHERE CodOSAut = ?"),
                 {usuario.left(50), FormataDinheiro(liberado), codOsAut});
}

} // namespace CobrancaSaida

} // namespace orders
