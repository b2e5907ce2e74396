#include "nucleo/CondicoesBusca.h"

#include "nucleo/Banco.h"
#include "nucleo/Dialeto.h"
#include "nucleo/FuncoesBanco.h"
#include "nucleo/Valores.h"
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace CondicoesBusca {

QString Numero(const QString& texto)
{
    // Only a mask's characters are dropped: a letter or a wildcard typed
    // keeps the text as it is.
    static const QString mascara = QStringLiteral("()-./+ ");
    for (const QChar c : texto)
        if (!c.isDigit() && !mascara.contains(c))
            return texto;
    const QString digitos = SoDigitos(texto);
    return digitos.isEmpty() ? texto : digitos;
}

QString NumeroCpfCnpj(const QString& texto)
{
    const QString numero = BuscaCpfCnpj(texto);
    return numero.isEmpty() ? texto : numero;
}

Fonte ComecaDobrado(const Dialeto& d, const QString& tabela, const QString& coluna, const QString& colunaDobrada,
                    const QString& indice, const QString& texto, QVariantList& valores)
{
    const QString prefixo = DobraBusca(texto);
    // The last code point sorts after every character that may follow the
    // prefix in the copy's UTF-8.
    const char32_t ultimo = 0x10FFFF;
    valores << prefixo << prefixo + QString::fromUcs4(&ultimo, 1) << ComecaPadrao(prefixo);
    // A row whose copy is not written yet: its name folded as the copy is.
    const QString semCopia = QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(Dobrado(d, Banco::Nome(coluna)));
    // The copy's index is named: an index of Excluidos alone would look
    // better to the planner and read every row.
    const QString de = Banco::Nome(tabela) + d.PeloIndice(indice);
    return {QStringLiteral("(SELECT rowid FROM %1 WHERE Excluidos = 0 AND %3 >= ? AND %3 < ? UNION ALL "
                           "SELECT rowid FROM %1 WHERE Excluidos = 0 AND %3 IS NULL AND %2) AS dobrado")
                .arg(de, semCopia, Banco::Nome(colunaDobrada)),
            QStringLiteral("true"), Banco::Nome(tabela) + d.SemIndice(),
            QStringLiteral("Excluidos = 0 AND (%2 >= ? AND %2 < ? OR %2 IS NULL AND %1)")
                .arg(semCopia, Banco::Nome(colunaDobrada)),
            true};
}

QString NaFonte(const Dialeto& d, const Fonte& f)
{
    if (&d == &DialetoDe(MotorBanco::PostgreSQL))
        return QStringLiteral("rowid = ANY (ARRAY(SELECT rowid FROM %1 WHERE %2))").arg(f.de, f.onde);
    return QStringLiteral("rowid IN (SELECT rowid FROM %1 WHERE %2)").arg(f.de, f.onde);
}

QString Dobrado(const Dialeto& d, const QString& expressao)
{
    if (&d == &DialetoDe(MotorBanco::PostgreSQL))
        return QStringLiteral("public.dobra(CAST(%1 AS text))").arg(expressao);
    return QStringLiteral("dobra(%1)").arg(expressao);
}

QString ContemExato(const Dialeto& d, const QString& coluna, const QString& texto, QVariantList& valores)
{
    if (!TemLetra(texto)) {
        valores << texto;
        return QStringLiteral("instr(%1, ?) > 0").arg(Banco::Nome(coluna));
    }
    valores << ContemPadrao(texto);
    return QStringLiteral("%1").arg(d.Parece(Banco::Nome(coluna)));
}

Fonte EntreValores(const Dialeto& d, const QString& tabela, const QString& coluna, const QString& indice, bool comeca,
                   const QString& texto, QVariantList& valores)
{
    QString teste;
    if (comeca) {
        valores << ComecaPadrao(texto);
        teste = QStringLiteral("%1").arg(d.Parece(QStringLiteral("Valor")));
    } else {
        teste = ContemExato(d, QStringLiteral("Valor"), texto, valores);
    }
    const QString de = Banco::Nome(tabela) + d.PeloIndice(indice);
    const QString c = Banco::Nome(coluna);
    // The first value, then the next after each one, until none is left
    // (Null: min() of no entries).
    const QString onde =
        QStringLiteral("Excluidos = 0 AND %1 IN (WITH RECURSIVE Valores(Valor) AS (SELECT min(%1) FROM %2 WHERE "
                       "Excluidos = 0 UNION ALL SELECT (SELECT min(%1) FROM %2 WHERE Excluidos = 0 AND %1 > "
                       "Valores.Valor) FROM Valores WHERE Valores.Valor IS NOT NULL) SELECT Valor FROM Valores WHERE %3)")
            .arg(c, de, teste);
    // A page by key walks the table in rowid order.
    return {de, onde, Banco::Nome(tabela) + d.SemIndice(), onde};
}

bool UsaTrigrama(const QString& texto)
{
    return texto.toUcs4().size() >= 3;
}

QString ConsultaTrigrama(const QString& coluna, const QString& texto)
{
    return DialetoDe(MotorBanco::SQLite).ValorTrigramas(coluna, texto).toString();
}

Fonte ContemTexto(const Dialeto& d, const Contem& onde, const QString& coluna, const QString& texto,
                  QVariantList& valores)
{
    const QString tabela = Banco::Nome(onde.tabela);
    const QString ativos = onde.soAtivos ? QStringLiteral("Excluidos = 0 AND ") : QString();
    if (!UsaTrigrama(texto)) {
        const QString exato = ContemExato(d, coluna, texto, valores);
        // The narrow index holds the rows not soft-deleted only.
        // A page by key walks the table in rowid order.
        const QString porRowid = tabela + d.SemIndice();
        if (onde.indiceColunas.isEmpty() || !onde.soAtivos)
            return {tabela, ativos + exato, porRowid, ativos + exato};
        return {tabela + d.PeloIndice(onde.indiceColunas), ativos + exato, porRowid, ativos + exato};
    }
    valores << d.ValorTrigramas(coluna, texto);
    // Without letters the index's match is the exact one: when the index
    // holds just the rows wanted, it alone gives the hits.
    if (!TemLetra(texto) && (onde.textoSoAtivos || !onde.soAtivos))
        return {Banco::Nome(onde.indiceTexto), d.CasaTrigramas(onde.indiceTexto, coluna), {}, {}, true};
    // The view's rows are the table's (those not deleted, where the view
    // keeps only those).
    QString r = onde.todosOsAchados
                    ? (onde.textoSoAtivos ? QStringLiteral("Excluidos = 0 AND ") : ativos)
                          + d.TrigramasDaTabela(onde.indiceTexto, coluna)
                    : ativos + d.CondicaoTrigramas(onde.indiceTexto, coluna);
    if (TemLetra(texto))
        r += QStringLiteral(" AND ") + ContemExato(d, coluna, texto, valores);
    return {tabela, r, {}, {}, true};
}

Fonte ContemDobrado(const Dialeto& d, const Contem& onde, const QString& coluna, const QString& colunaDobrada,
                    const QString& indiceSemCopia, const QString& texto, QVariantList& valores, const QString& alem,
                    const QVariantList& valoresAlem)
{
    const QString eAlem = alem.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(alem);
    const QString dobrado = DobraBusca(texto);
    const QString ativos = onde.soAtivos ? QStringLiteral("Excluidos = 0 AND ") : QString();
    Fonte f;
    if (!UsaTrigrama(dobrado) || !TemLetra(dobrado)) {
        f = ContemTexto(d, onde, colunaDobrada, dobrado, valores);
    } else {
        // Every hit is read (the rows of both parts are merged): the
        // trigram index is read as the table's own condition, each row
        // once.
        valores << d.ValorTrigramas(colunaDobrada, dobrado);
        f = {Banco::Nome(onde.tabela), ativos + d.TrigramasDaTabela(onde.indiceTexto, colunaDobrada) + QStringLiteral(" AND ")
                                           + ContemExato(d, colunaDobrada, dobrado, valores) + eAlem};
        f.umPlano = true;
        valores << valoresAlem;
    }
    valores << ContemPadrao(dobrado) << valoresAlem;
    return {QStringLiteral("(SELECT rowid FROM %1 WHERE %2 UNION ALL SELECT rowid FROM %3%4 WHERE %5%6 IS NULL AND %7 "
                           "IS NOT NULL AND %8 LIKE ? ESCAPE '\\'%9) AS dobrado")
                .arg(f.de, f.onde, Banco::Nome(onde.tabela), d.PeloIndice(indiceSemCopia), ativos,
                     Banco::Nome(colunaDobrada), Banco::Nome(coluna), Dobrado(d, Banco::Nome(coluna)), eAlem),
            QStringLiteral("true"), {}, {}, f.umPlano};
}

Fonte ContemEmAlguma(const Dialeto& d, const Contem& onde, const QStringList& colunas, const QString& texto,
                     QVariantList& valores)
{
    if (colunas.size() == 1)
        return ContemTexto(d, onde, colunas.first(), texto, valores);
    if (!UsaTrigrama(texto)) {
        const QString tabela = Banco::Nome(onde.tabela);
        const QString ativos = onde.soAtivos ? QStringLiteral("Excluidos = 0 AND ") : QString();
        QStringList testes;
        for (const QString& c : colunas)
            testes << ContemExato(d, c, texto, valores);
        const QString cond = ativos + QLatin1Char('(') + testes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        const QString porRowid = tabela + d.SemIndice();
        if (onde.indiceColunas.isEmpty() || !onde.soAtivos)
            return {tabela, cond, porRowid, cond};
        return {tabela + d.PeloIndice(onde.indiceColunas), cond, porRowid, cond};
    }
    // Each column's hits from the trigram index, a row once.
    QStringList partes;
    for (const QString& c : colunas) {
        const Fonte f = ContemTexto(d, onde, c, texto, valores);
        partes << QStringLiteral("SELECT rowid AS rowid FROM %1 WHERE %2").arg(f.de, f.onde);
    }
    return {QStringLiteral("(%1) AS achados").arg(partes.join(QStringLiteral(" UNION "))), QStringLiteral("true"), {}, {},
            true};
}

Fonte ComecaTexto(const Dialeto& d, const Contem& onde, bool noIndice, const QString& coluna, const QString& texto,
                  QVariantList& valores)
{
    const QString ativos = onde.soAtivos ? QStringLiteral("Excluidos = 0 AND ") : QString();
    QString r = ativos;
    if (noIndice && UsaTrigrama(texto)) {
        valores << d.ValorTrigramas(coluna, texto);
        r += d.CondicaoTrigramas(onde.indiceTexto, coluna) + QStringLiteral(" AND ");
    }
    valores << ComecaPadrao(texto);
    r += QStringLiteral("%1").arg(d.Parece(QStringLiteral("ifnull(%1, '')").arg(Banco::Nome(coluna))));
    return {Banco::Nome(onde.tabela), r};
}


} // namespace CondicoesBusca

} // namespace nucleo
