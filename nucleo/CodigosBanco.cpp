// Numbers as the layer reads them (LeInteiro), the numbering of codes and
// the escaping of typed text for LIKE (the declarations are in Banco.h).
#include "nucleo/Banco.h"

#include "nucleo/Dialeto.h"
#include "nucleo/NumeracaoBanco.h"

#include <cmath>
#include <limits>

#include "nucleo/EspacoNomes.h"

namespace nucleo {

// Reads loosely typed column values as 64-bit integers, hands out record numbers and builds LIKE
// patterns from typed text. A new number comes from two sources: the greatest code found in the
// table and the counter kept in Numeracao, whose reading goes through LeInteiro. ProximoCodigo and
// ProximoCodigoAcima take the larger, add one and store the result before returning it; TomaCodigo
// stores a number its caller chose. These three throw unless the Transacao is writing, while
// SemeiaNumeracao works on a plain Banco. The pattern helpers share no state with the numbering.
qint64 LeInteiro(const QVariant& valor)
{
    constexpr qint64 maior = std::numeric_limits<qint64>::max();
    constexpr qint64 menor = std::numeric_limits<qint64>::min();
    if (!valor.isValid() || valor.isNull())
        return 0;
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
        return valor.toLongLong();
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar: {
        const qulonglong v = valor.toULongLong();
        // Unsigned values above the signed range stop at its top instead of wrapping to a negative
        // number.
        return v > qulonglong(maior) ? maior : qint64(v);
    }
    case QMetaType::Bool:
        return valor.toBool() ? 1 : 0;
    case QMetaType::Double:
    case QMetaType::Float: {
        // As SQLite cuts a real: toward zero, the ends of the range beyond it.
        const double d = valor.toDouble();
        if (std::isnan(d))
            return 0;
        // The bounds are tested before the cast because converting a double outside the range is
        // undefined in C++. The upper one is 2^63 itself, as a double cannot hold 2^63 - 1.
        if (d <= -9223372036854775808.0)
            return menor;
        if (d >= 9223372036854775808.0)
            return maior;
        return qint64(d);
    }
    default:
        break;
    }
    // A text (a server's numeric comes as one too): the whole number at its
    // start, as SQLite's own reading of a text.
    const QString t = valor.toString();
    qsizetype i = 0;
    while (i < t.size() && (t.at(i) == QLatin1Char(' ') || (t.at(i).unicode() >= 9 && t.at(i).unicode() <= 13)))
        ++i;
    bool negativo = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        negativo = t.at(i) == QLatin1Char('-');
        ++i;
    }
    // Summed as a negative number, whose range reaches the smallest one.
    qint64 v = 0;
    bool cheio = false;
    // Stops at the first character that is not a digit: "12,5" gives 12, and "abc" gives 0.
    for (; i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9'); ++i) {
        const int d = t.at(i).unicode() - '0';
        // Tests the next step before taking it. With v at -922337203685477580, a digit 8 still
        // fits and lands exactly on the minimum, while a 9 sets cheio, and the result is then the
        // end of the range on the side of the sign.
        if (cheio || v < (menor + d) / 10) {
            cheio = true;
            continue;
        }
        v = v * 10 - d;
    }
    if (cheio)
        return negativo ? menor : maior;
    if (negativo)
        return v;
    // The minimum has no positive counterpart, so "9223372036854775808" without a minus gives the
    // maximum.
    return v == menor ? maior : -v;
}

QString NumeroDoCodigo(const QString& coluna)
{
    Banco::Nome(coluna); // refuses anything but a plain name
    return QStringLiteral("CAST([%1] AS INTEGER)").arg(coluna);
}

QString NumeroDoCodigo(const Dialeto& dialeto, const QString& coluna)
{
    return dialeto.Inteiro(Banco::Nome(coluna));
}

// The maximum is taken over the column read as an integer, so a code 10 stored as text ranks above
// 9. Null, as from a table without rows, becomes nullopt and not 0.
std::optional<qint64> MaiorCodigo(Banco& banco, const QString& tabela, const QString& coluna)
{
    const QVariant v = banco.Valor(QStringLiteral("SELECT MAX(%1) FROM %2")
                                       .arg(NumeroDoCodigo(DialetoDaConexao(banco), coluna), Banco::Nome(tabela)));
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

bool CodigoEmUso(Banco& banco, const QString& tabela, const QString& coluna, qint64 numero)
{
    return banco.Existe(QStringLiteral("SELECT 1 FROM %2 WHERE %1 = ? LIMIT 1")
                            .arg(NumeroDoCodigo(DialetoDaConexao(banco), coluna), Banco::Nome(tabela)),
                        {numero});
}

namespace {

// The kinds of code the shop numbers, seeded at the upgrade.
struct Numerado {
    const char* tabela;
    const char* coluna;
};
// Read by SemeiaNumeracao alone; a pair not listed gets its counter row when its first number is
// stored. A table may appear twice, one counter for each column.
constexpr Numerado Numerados[] = {
    {"Cliente", "CodCliente"},           {"Fornecedor", "CodFornecedor"},
    {"Usuario", "CodUsuario"},           {"Produto", "CodPeca"},
    {"OrdemServico", "CodOs"},           {"VisitaTecnico", "CodManu"},
    {"DefeitoReclamado", "CodDefeito"},  {"CadastroCheque", "CodCadastro"},
    {"CadastroNotaFiscal", "NumeroPedido"}, {"CadastroNotaFiscal", "NumeroNota"},
};

// Its two placeholders take the table, then the column, after whatever values the statement binds
// before them.
const QString Onde = QStringLiteral(" WHERE lower(Tabela) = lower(?) AND lower(Coluna) = lower(?)");

std::optional<qint64> Contador(Banco& banco, const QString& tabela, const QString& coluna)
{
    const QVariant v = banco.Valor(QStringLiteral("SELECT Ultimo FROM Numeracao") + Onde, {tabela, coluna});
    if (!v.isValid())
        return std::nullopt;
    // A row whose Ultimo is Null counts as 0, unlike a missing row, which gives nullopt.
    return LeInteiro(v);
}

// Only ever raises a counter: at 40, storing 50 makes it 50, and storing 45 afterwards leaves 50.
void GravaContador(Banco& banco, const QString& tabela, const QString& coluna, qint64 numero)
{
    if (banco.Altera(QStringLiteral("UPDATE Numeracao SET Ultimo = ?") + Onde
                         + QStringLiteral(" AND (Ultimo IS NULL OR Ultimo < ?)"),
                     {numero, tabela, coluna, numero})
        > 0)
        return;
    // No row updated means either that the counter is already as high or that it does not exist;
    // only the second case inserts.
    if (!Contador(banco, tabela, coluna))
        banco.Altera(QStringLiteral("INSERT INTO Numeracao (Tabela, Coluna, Ultimo) VALUES (?, ?, ?)"),
                     {tabela, coluna, numero});
}

} // namespace

// The counter may stand above the table's maximum, for instance once the newest row is removed, so
// the larger one counts. Gives nullopt only when both are missing.
std::optional<qint64> UltimoCodigo(Banco& banco, const QString& tabela, const QString& coluna)
{
    const std::optional<qint64> contador = Contador(banco, tabela, coluna);
    const std::optional<qint64> maior = MaiorCodigo(banco, tabela, coluna);
    if (!contador)
        return maior;
    if (!maior)
        return contador;
    return qMax(*contador, *maior);
}

qint64 ProximoCodigo(Transacao& t, const QString& tabela, const QString& coluna)
{
    if (!t.Escrevendo())
        throw ErroBanco(QStringLiteral("Novo código fora de uma transação de escrita."));
    return ProximoCodigoAcima(t, tabela, coluna, MaiorCodigo(t.banco(), tabela, coluna).value_or(0));
}

qint64 ProximoCodigoAcima(Transacao& t, const QString& tabela, const QString& coluna, qint64 maiorEmUso)
{
    if (!t.Escrevendo())
        throw ErroBanco(QStringLiteral("Novo código fora de uma transação de escrita."));
    const qint64 ultimo = qMax(Contador(t.banco(), tabela, coluna).value_or(0), maiorEmUso);
    // Tested before adding one, which would overflow.
    if (ultimo >= std::numeric_limits<qint64>::max())
        throw ErroBanco(QStringLiteral("Não há mais números livres para um novo registro."));
    // Numbers start at 1 even if the codes in use are negative. With a counter of 12 and a highest
    // code of 9, the result is 13.
    const qint64 numero = qMax<qint64>(ultimo, 0) + 1;
    GravaContador(t.banco(), tabela, coluna, numero);
    return numero;
}

// Does not test whether the number is taken; CodigoEmUso answers that. A number below the counter
// changes nothing.
void TomaCodigo(Transacao& t, const QString& tabela, const QString& coluna, qint64 numero)
{
    if (!t.Escrevendo())
        throw ErroBanco(QStringLiteral("Novo código fora de uma transação de escrita."));
    GravaContador(t.banco(), tabela, coluna, numero);
}

void SemeiaNumeracao(Banco& banco)
{
    for (const Numerado& n : Numerados) {
        const QString tabela = QString::fromLatin1(n.tabela), coluna = QString::fromLatin1(n.coluna);
        if (!banco.TabelaExiste(tabela))
            continue;
        // Running this again is harmless, as GravaContador never lowers a counter. A table with no
        // code above 0 gets no row.
        if (const std::optional<qint64> maior = MaiorCodigo(banco, tabela, coluna); maior && *maior > 0)
            GravaContador(banco, tabela, coluna, *maior);
    }
}

// The backslash is escaped too, so that a typed one matches itself: 50%_a becomes 50\%\_a. The
// statement must name the backslash in its ESCAPE clause.
QString EscapaLike(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

QString ContemPadrao(const QString& texto)
{
    return QLatin1Char('%') + EscapaLike(texto) + QLatin1Char('%');
}

QString ComecaPadrao(const QString& texto)
{
    return EscapaLike(texto) + QLatin1Char('%');
}

bool TemLetra(const QString& texto)
{
    for (QChar c : texto)
        if (c.isLetter())
            return true;
    return false;
}

} // namespace nucleo
