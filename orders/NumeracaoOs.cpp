/*
 * Hands out numbers for new orders and defects and keeps the counters stored in Empresa. The next
 * order number follows either the last one known for the table or the stored counter, with the
 * first as fallback. Finding a number does not take it: TomaOs and the counter writers are
 * separate calls. Order numbers need a write transaction, while the counters can be read from the
 * database alone.
 */
#include "orders/NumeracaoOs.h"
#include "nucleo/NumeracaoBanco.h"

#include <limits>
#include "orders/EspacoNomes.h"

namespace orders {

namespace NumeracaoOs {

// Keeps only ASCII digits, so "12.345" reads as 12345 and a text without digits as 0. Too many
// digits give the largest value, which Seguinte then refuses instead of wrapping round.
qint64 NumeroInteiro(const QString& texto)
{
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
    bool ok = false;
    const qint64 n = digitos.toLongLong(&ok);
    return ok ? n : (digitos.isEmpty() ? 0 : std::numeric_limits<qint64>::max());
}

std::optional<qint64> MaiorNumero(Transacao& t, const QString& tabela, const QString& coluna)
{
    if (!t.Escrevendo())
        throw ErroBanco(QStringLiteral("Novo número fora de uma transação de escrita."));
    return MaiorCodigo(t.banco(), tabela, coluna);
}

namespace {
// One more than <n>, or the failure when no number is left.
qint64 Seguinte(qint64 n)
{
    if (n >= std::numeric_limits<qint64>::max())
        throw ErroBanco(QStringLiteral("Não há mais números livres para um novo registro."));
    // Negative numbers are raised to 0 first, so the lowest number given is 1.
    return qMax<qint64>(n, 0) + 1;
}
} // namespace

namespace {
const QString TabelaOs = QStringLiteral("OrdemServico");
const QString ColunaOs = QStringLiteral("CodOs");
} // namespace

qint64 UltimaOs(Transacao& t)
{
    if (!t.Escrevendo())
        throw ErroBanco(QStringLiteral("Novo número fora de uma transação de escrita."));
    return qMax<qint64>(UltimoCodigo(t.banco(), TabelaOs, ColunaOs).value_or(0), 0);
}

qint64 ProximaOs(Transacao& t, const QString& numeroNaCaixa)
{
    if (!t.Escrevendo())
        throw ErroBanco(QStringLiteral("Novo número fora de uma transação de escrita."));
    const auto ultimo = UltimoCodigo(t.banco(), TabelaOs, ColunaOs);
    // The box counts only when the table has no last number: a box of "120" then gives 121.
    return Seguinte(ultimo ? *ultimo : NumeroInteiro(numeroNaCaixa));
}

qint64 ProximaOsPeloContador(Transacao& t, const QString& numeroNaCaixa)
{
    const qint64 numero = Seguinte(ContadorOs(t.banco()));
    // The counter may lag behind the orders. With a last order of 60, a counter of 59 proposes 60,
    // which is refused in favour of 61; a counter of 70 gives 71.
    if (numero <= UltimaOs(t))
        return ProximaOs(t, numeroNaCaixa);
    return numero;
}

void TomaOs(Transacao& t, qint64 numero)
{
    TomaCodigo(t, TabelaOs, ColunaOs, numero);
}

namespace {
qint64 Contador(Banco& banco, const char* coluna)
{
    const QVariant v = banco.Valor(QStringLiteral("SELECT %1 FROM Empresa ORDER BY rowid LIMIT 1")
                                       .arg(Banco::Nome(QString::fromLatin1(coluna))));
    return NumeroInteiro(v.toString());
}

void GravaContador(Transacao& t, const char* coluna, qint64 valor)
{
    // Without a WHERE each row of Empresa gets the value, including the first one, which Contador
    // reads.
    t.banco().Altera(QStringLiteral("UPDATE Empresa SET %1 = ?").arg(Banco::Nome(QString::fromLatin1(coluna))),
                      {valor});
}
} // namespace

qint64 ContadorOs(Banco& banco) { return Contador(banco, "CodOS"); }
qint64 ContadorFabrica(Banco& banco) { return Contador(banco, "CodOSFabrica"); }
void GravaContadorOs(Transacao& t, qint64 valor) { GravaContador(t, "CodOS", valor); }
void GravaContadorFabrica(Transacao& t, qint64 valor) { GravaContador(t, "CodOSFabrica", valor); }

qint64 ProximoDefeito(Transacao& t)
{
    return ProximoCodigo(t, QStringLiteral("DefeitoReclamado"), QStringLiteral("CodDefeito"));
}

} // namespace NumeracaoOs

} // namespace orders
