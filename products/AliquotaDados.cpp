/*
 * Reads the tax classes in description order and inserts, changes or deletes them, with each write
 * in a transaction of its own. Grava normalizes the rate through FormataIcms but does not call
 * ConfereGravacao, so the caller must ask for the refusal message first.
 */
#include "products/AliquotaDados.h"
#include "nucleo/Dialeto.h"

#include "nucleo/Valores.h"
#include "products/EspacoNomes.h"

namespace products {

QList<LinhaAliquota> AliquotaDados::Aliquotas()
{
    QList<LinhaAliquota> r;
    // NULL texts are read as empty, while sorting uses the column itself; the code settles equal
    // descriptions, so the order is stable.
    QSqlQuery q = banco_.Executa(QStringLiteral("SELECT CodAliquota, ifnull(Descricao, ''), ifnull(ICMS, '')"
                                                " FROM ClassificaAliquota ORDER BY %1 NULLS FIRST, CodAliquota NULLS FIRST")
                                     .arg(DialetoDaConexao(banco_).OrdemNomes(QStringLiteral("Descricao"))));
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return r;
}

QString AliquotaDados::ConfereGravacao(const GravacaoAliquota& g)
{
    const QString descricaoVazia = QStringLiteral("Não permitido salvar Descrição se estiver vazio");
    if (g.descricao.isEmpty() && g.alterada)
        return descricaoVazia;
    if (g.descricao.isEmpty() && g.nova)
        return descricaoVazia;
    if (g.icms.isEmpty() && g.nova)
        return QStringLiteral("Não permitido salvar ALIQUOTA se estiver vazio");
    return {};
}

QString AliquotaDados::FormataIcms(const QString& texto)
{
    QString digitos = SoDigitos(texto);
    // "0,50" gives the digits "050" and is stored as "50".
    while (digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    return digitos;
}

std::optional<qint64> AliquotaDados::Grava(const GravacaoAliquota& g)
{
    // Without alterada nothing is written, even when nova is set.
    if (!g.alterada)
        return std::nullopt;
    std::optional<qint64> nova;
    Transacao t(banco_, Transacao::Escrita);
    const QString icms = FormataIcms(g.icms);
    // nova wins over a chosen row; with neither, the transaction confirms no change.
    if (g.nova) {
        nova = Banco::Inserido(banco_.Grava(QStringLiteral("INSERT INTO ClassificaAliquota (Descricao, ICMS) VALUES (?, ?) RETURNING rowid"),
                              {g.descricao, icms}));
    } else if (g.atual) {
        banco_.Altera(QStringLiteral("UPDATE ClassificaAliquota SET Descricao = ?, ICMS = ? WHERE CodAliquota = ?"),
                      {g.descricao, icms, *g.atual});
    }
    t.Confirma();
    return nova;
}

void AliquotaDados::Exclui(qint64 codigo)
{
    Transacao t(banco_, Transacao::Escrita);
    banco_.Altera(QStringLiteral("DELETE FROM ClassificaAliquota WHERE CodAliquota = ?"), {codigo});
    t.Confirma();
}

} // namespace products
