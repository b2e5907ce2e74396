#include "orders/GravaAlteradas.h"

namespace {
// A text bound as text, never as Null (an empty box stores the empty text).
QVariant ComoTexto(const QVariant& v)
{
    const QString t = v.toString();
    return t.isNull() ? QVariant(QString::fromLatin1("")) : QVariant(t);
}
} // namespace

bool GravaAlteradas(Banco& banco, const QString& tabela, const QString& colunaChave, const QVariant& chave,
                    const QList<ColunaAlterada>& colunas)
{
    QStringList sets, checks;
    QVariantList valoresSet, valoresCheck;
    for (const ColunaAlterada& c : colunas) {
        const bool mudou = c.texto ? c.mostrado.toString() != c.novo.toString() : c.mostrado != c.novo;
        if (!mudou)
            continue;
        const QString nome = Banco::Nome(QString::fromLatin1(c.coluna));
        sets << nome + QStringLiteral(" = ?");
        valoresSet << (c.texto ? ComoTexto(c.novo) : c.novo);
        checks << (c.texto ? QStringLiteral("COALESCE(%1, '') = ?").arg(nome) : nome + QStringLiteral(" = ?"));
        valoresCheck << (c.texto ? ComoTexto(c.mostrado) : c.mostrado);
    }
    if (sets.isEmpty())
        return true;
    return banco.Altera(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4")
                            .arg(Banco::Nome(tabela), sets.join(QStringLiteral(", ")), Banco::Nome(colunaChave),
                                 checks.join(QStringLiteral(" AND "))),
                        valoresSet + QVariantList{chave} + valoresCheck)
        > 0;
}
