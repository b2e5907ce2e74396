/*
 * Reads and changes a product's stock, kept as text with a decimal comma, by way of whole
 * thousandths, so sums are exact. LeQuantidadeGuardada parses the text and FormaQuantidade writes
 * it back; MoveEstoque joins them around one product row. The database functions work inside the
 * caller's transaction and leave its commit to the caller, which keeps the read and the write
 * together.
 */
#include "pos/EstoqueCaixa.h"
#include "nucleo/Valores.h"
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

// A code as the Produto columns keep it: a whole number where it is one.
QVariant ValorCodigo(const QString& codigo)
{
    // A code with a leading zero stays text, since a number would lose it: "123" binds as 123,
    // "0123" as text. So does one too large for 64 bits.
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    return ok && !codigo.trimmed().startsWith(QLatin1Char('0')) ? QVariant(n) : QVariant(codigo.trimmed());
}

bool SoAlgarismos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

std::optional<qint64> LeQuantidade(const QString& texto)
{
    // Typed: only a quantity above zero is one.
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    const auto q = LeQuantidadeGuardada(texto);
    if (!q || *q <= 0)
        return std::nullopt;
    return q;
}

// Dots are dropped as thousands marks and the comma parts the decimals: "1.234,5" gives 1234 *
// 1000 + 500 = 1234500. Blank text counts as zero stock; a second comma, a stray character or more
// than three decimals gives nullopt.
std::optional<qint64> LeQuantidadeGuardada(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negativo = true;
        t = t.mid(1);
    }
    t.remove(QLatin1Char('.'));
    const qsizetype v = t.indexOf(QLatin1Char(','));
    if (v != t.lastIndexOf(QLatin1Char(',')))
        return std::nullopt;
    const QString inteiros = v < 0 ? t : t.left(v);
    QString decimais = v < 0 ? QString() : t.mid(v + 1);
    // Twelve whole digits at most keep the product with 1000 well inside qint64.
    if ((inteiros.isEmpty() && decimais.isEmpty()) || inteiros.size() > 12 || decimais.size() > 3)
        return std::nullopt;
    if ((!inteiros.isEmpty() && !SoAlgarismos(inteiros)) || (!decimais.isEmpty() && !SoAlgarismos(decimais)))
        return std::nullopt;
    // Padding to three places scales the decimals: "5" becomes "500", "05" becomes "050".
    const qint64 r = inteiros.toLongLong() * 1000 + (decimais + QStringLiteral("000")).left(3).toLongLong();
    return negativo ? -r : r;
}

QString FormaQuantidade(qint64 milesimos)
{
    const bool negativo = milesimos < 0;
    const qint64 a = negativo ? -milesimos : milesimos;
    QString t = QString::number(a / 1000);
    if (a % 1000) {
        // Padded to three digits before the trailing zeros go, so 2050 gives "050", then "05", and
        // the result is "2,05".
        QString d = QStringLiteral("%1").arg(a % 1000, 3, 10, QLatin1Char('0'));
        while (d.endsWith(QLatin1Char('0')))
            d.chop(1);
        t += QLatin1Char(',') + d;
    }
    return negativo ? QLatin1Char('-') + t : t;
}

namespace {

// The rowid lets the update hit exactly the row that was read.
struct EstoqueLido {
    qint64 linha = 0, milesimos = 0;
};

// The product's row and its stock, inside the caller's transaction.
std::optional<EstoqueLido> LeLinhaEstoque(Transacao& t, const QString& codPeca, const QString& ean13)
{
    auto q = t.banco().Executa(QStringLiteral("SELECT rowid, QuantidadeEstoque FROM Produto WHERE CodPeca = ? "
                                              "AND ifnull(CAST(CodEAN13 AS TEXT), '') = ? ORDER BY rowid LIMIT 1"),
                               // An empty bar code binds as '' (a null text would bind as NULL).
                               {ValorCodigo(codPeca), ean13.trimmed().isEmpty() ? QStringLiteral("") : ean13.trimmed()});
    if (!q.next())
        return std::nullopt;
    const qint64 linha = q.value(0).toLongLong();
    const QString guardado = q.value(1).toString();
    q.finish();
    const auto atual = LeQuantidadeGuardada(guardado);
    // Unreadable stock throws, while a missing product gives nullopt, so callers can tell the two
    // apart.
    if (!atual)
        throw ErroBanco(QStringLiteral("Estoque do produto %1 não é um número: %2")
                            .arg(codPeca.left(40), guardado.left(40)));
    return EstoqueLido{linha, *atual};
}

} // namespace

// Returns the stock column as stored, without parsing it, so text that is not a number does not
// throw here.
std::optional<EstoqueGuardado> LeEstoqueGuardado(Transacao& t, const QString& codPeca, const QString& ean13)
{
    auto q = t.banco().Executa(QStringLiteral("SELECT QuantidadeEstoque, Descricao FROM Produto WHERE CodPeca = ? "
                                              "AND ifnull(CAST(CodEAN13 AS TEXT), '') = ? ORDER BY rowid LIMIT 1"),
                               {ValorCodigo(codPeca), ean13.trimmed().isEmpty() ? QStringLiteral("") : ean13.trimmed()});
    if (!q.next())
        return std::nullopt;
    return EstoqueGuardado{q.value(0), q.value(1).toString()};
}

std::optional<qint64> LeEstoque(Transacao& t, const QString& codPeca, const QString& ean13)
{
    const auto e = LeLinhaEstoque(t, codPeca, ean13);
    return e ? std::optional<qint64>(e->milesimos) : std::nullopt;
}

// Adds delta (thousandths, negative takes) to the stock just read: "10" with -2500 becomes "7,5".
// It does not check that enough is left, so the result may go below zero; a caller that needs a
// limit must test it first in the same transaction. False means no such product, with nothing
// written.
bool MoveEstoque(Transacao& t, const QString& codPeca, const QString& ean13, qint64 delta)
{
    const auto e = LeLinhaEstoque(t, codPeca, ean13);
    if (!e)
        return false;
    t.banco().Altera(QStringLiteral("UPDATE Produto SET QuantidadeEstoque = ? WHERE rowid = ?"),
                     {FormaQuantidade(e->milesimos + delta), e->linha});
    return true;
}

} // namespace pos
