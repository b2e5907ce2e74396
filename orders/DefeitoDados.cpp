/*
 * Reads and writes the solved-defect rows for the window. One fixed field order runs through
 * Colunas, Valores, the SELECT and the INSERT, so values are matched to columns by position. Grava
 * inserts or updates depending on the baseline's number, and both writing methods open their own
 * transaction, which takes effect at Confirma.
 */
#include "orders/DefeitoDados.h"
#include "nucleo/Dialeto.h"
#include "orders/BancadaDados.h"
#include "orders/GravaAlteradas.h"
#include "orders/EspacoNomes.h"

namespace orders {

namespace {
const char* const Colunas[] = {"Marca", "Modelo", "Tipo", "Defeito", "Solucao", "Observacao"};

QList<QString> Valores(const EntradaDefeito& e)
{
    return {e.marca, e.modelo, e.tipo, e.defeito, e.solucao, e.observacao};
}
// A null QString would be bound as SQL NULL, so the insert replaces it with a non-null text.
QVariant Texto(const QString& t) { return t.isNull() ? QVariant(QString::fromLatin1("")) : QVariant(t); }
} // namespace

QList<qint64> DefeitoDados::Codigos()
{
    QList<qint64> r;
    // The number breaks ties between entries of the same brand, so the order stays the same from
    // one reload to the next.
    auto q = banco_.Executa(
        QStringLiteral("SELECT CodDefeito FROM DefeitoSolucionado ORDER BY %1 NULLS FIRST, CodDefeito NULLS FIRST")
            .arg(DialetoDaConexao(banco_).OrdemNomes(QStringLiteral("Marca"))));
    while (q.next())
        r.append(q.value(0).toLongLong());
    return r;
}

std::optional<EntradaDefeito> DefeitoDados::Le(qint64 codDefeito)
{
    auto q = banco_.Executa(QStringLiteral("SELECT CodDefeito, Marca, Modelo, Tipo, Defeito, Solucao, Observacao "
                                           "FROM DefeitoSolucionado WHERE CodDefeito = ?"),
                            {codDefeito});
    if (!q.next())
        return std::nullopt;
    EntradaDefeito e;
    e.codDefeito = q.value(0).toLongLong();
    QString* campos[] = {&e.marca, &e.modelo, &e.tipo, &e.defeito, &e.solucao, &e.observacao};
    // Column 0 is the number already read, so the texts start at 1.
    int i = 1;
    for (QString* c : campos) {
        *c = q.value(i).isNull() ? QString() : q.value(i).toString();
        ++i;
    }
    return e;
}

qint64 DefeitoDados::Grava(const EntradaDefeito& e, const EntradaDefeito& mostrada)
{
    Transacao t(banco_);
    const QList<QString> novos = Valores(e);
    // The baseline decides, not <e>: LeCampos leaves the number in <e> at 0 even for a stored
    // entry.
    if (mostrada.codDefeito == 0) {
        QVariantList v;
        for (const QString& s : novos)
            v << Texto(s);
        auto q = banco_.Grava(QStringLiteral("INSERT INTO DefeitoSolucionado (Marca, Modelo, Tipo, Defeito, Solucao, "
                                               "Observacao) VALUES (?, ?, ?, ?, ?, ?) RETURNING rowid"),
                                v);
        const qint64 codigo = Banco::Inserido(q);
        t.Confirma();
        return codigo;
    }
    const QList<QString> antes = Valores(mostrada);
    QList<ColunaAlterada> lista;
    // If entry 7 was shown with brand "A" and now has "B", with the other boxes unchanged, just
    // Marca is written, provided the row still holds "A".
    for (int i = 0; i < novos.size(); ++i)
        lista.append({Colunas[i], antes[i], novos[i], true});
    if (!GravaAlteradas(banco_, QStringLiteral("DefeitoSolucionado"), QStringLiteral("CodDefeito"), mostrada.codDefeito,
                        lista))
        throw ErroBanco(TextosBancada::Alterada);
    // Not reached when a column no longer matched, because the throw above leaves the transaction
    // unconfirmed.
    t.Confirma();
    return mostrada.codDefeito;
}

bool DefeitoDados::Exclui(qint64 codDefeito)
{
    Transacao t(banco_);
    const int n = banco_.Altera(QStringLiteral("DELETE FROM DefeitoSolucionado WHERE CodDefeito = ?"), {codDefeito});
    t.Confirma();
    return n > 0;
}

} // namespace orders
