#include "orders/NumeracaoOs.h"
#include "orders/EspacoNomes.h"

namespace orders {

namespace NumeracaoOs {

qint64 SeteDigitos(const QString& texto)
{
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
    return digitos.right(7).toLongLong();
}

std::optional<qint64> MaiorNumero(Transacao& t, const QString& tabela, const QString& coluna)
{
    if (!t.Escrevendo())
        throw ErroBanco(QStringLiteral("Novo número fora de uma transação de escrita."));
    const QString c = Banco::Nome(coluna), tab = Banco::Nome(tabela);
    // Both halves run on the column's index: the plain numbers below the
    // seven-digit limit by their maximum, the few above it (and any text) by
    // their rightmost seven digits.
    const QVariant abaixo = t.banco().Valor(
        QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %1 >= 0 AND %1 < ?").arg(c, tab), {LimiteSeteDigitos});
    const QVariant acima = t.banco().Valor(
        QStringLiteral("SELECT MAX(CAST(substr(trim(CAST(%1 AS TEXT)), -7) AS INTEGER)) FROM %2 WHERE %1 >= ?")
            .arg(c, tab),
        {LimiteSeteDigitos});
    if (abaixo.isNull() && acima.isNull())
        return std::nullopt;
    return qMax(abaixo.isNull() ? 0 : abaixo.toLongLong(), acima.isNull() ? 0 : acima.toLongLong());
}

qint64 ProximaOs(Transacao& t, const QString& numeroNaCaixa)
{
    const auto maior = MaiorNumero(t, QStringLiteral("OrdemServico"), QStringLiteral("CodOs"));
    return (maior ? *maior : SeteDigitos(numeroNaCaixa)) + 1;
}

namespace {
qint64 Contador(Banco& banco, const char* coluna)
{
    const QVariant v = banco.Valor(QStringLiteral("SELECT %1 FROM Empresa ORDER BY rowid LIMIT 1")
                                       .arg(Banco::Nome(QString::fromLatin1(coluna))));
    return SeteDigitos(v.toString());
}

void GravaContador(Transacao& t, const char* coluna, qint64 valor)
{
    t.banco().Executa(QStringLiteral("UPDATE Empresa SET %1 = ?").arg(Banco::Nome(QString::fromLatin1(coluna))),
                      {valor});
}
} // namespace

qint64 ContadorOs(Banco& banco) { return Contador(banco, "CodOS"); }
qint64 ContadorFabrica(Banco& banco) { return Contador(banco, "CodOSFabrica"); }
void GravaContadorOs(Transacao& t, qint64 valor) { GravaContador(t, "CodOS", valor); }
void GravaContadorFabrica(Transacao& t, qint64 valor) { GravaContador(t, "CodOSFabrica", valor); }

qint64 ProximoDefeito(Transacao& t)
{
    return MaiorNumero(t, QStringLiteral("DefeitoReclamado"), QStringLiteral("CodDefeito")).value_or(0) + 1;
}

} // namespace NumeracaoOs

} // namespace orders
