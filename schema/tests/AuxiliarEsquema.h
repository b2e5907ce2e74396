#pragma once
// Helpers of the schema tests: a description of a database's tables that
// can be compared with the saved expected file, and small readers.

#include "nucleo/Banco.h"

#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include "schema/EspacoNomes.h"

namespace schema {

// One line per column, tables in name order: "Tabela Coluna TIPO[ NOT NULL]
// [ DEFAULT x][ PRIMARY KEY]".
inline QStringList DescreveEsquema(Banco& b)
{
    QStringList tabelas;
    QSqlQuery q = b.Executa(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'"));
    while (q.next())
        tabelas << q.value(0).toString();
    std::sort(tabelas.begin(), tabelas.end(),
              [](const QString& a, const QString& c) { return a.compare(c, Qt::CaseInsensitive) < 0; });
    QStringList linhas;
    for (const QString& t : tabelas) {
        QSqlQuery c = b.Executa(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"), {t});
        while (c.next()) {
            QString l = t + QLatin1Char(' ') + c.value(0).toString() + QLatin1Char(' ') + c.value(1).toString();
            if (c.value(2).toInt())
                l += QStringLiteral(" NOT NULL");
            if (!c.value(3).isNull())
                l += QStringLiteral(" DEFAULT ") + c.value(3).toString();
            if (c.value(4).toInt())
                l += QStringLiteral(" PRIMARY KEY");
            linhas << l;
        }
    }
    return linhas;
}

// Every object of the file with its statement, to tell that nothing changed.
inline QStringList ObjetosDoBanco(Banco& b)
{
    QStringList r;
    QSqlQuery q = b.Executa(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
    while (q.next())
        r << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                               q.value(3).toString());
    return r;
}

inline QStringList EsquemaEsperado()
{
    QFile f(QStringLiteral(PASTA_ESPERADO "/esquema.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The values of one column, in row order.
inline QVariantList ValoresDe(Banco& b, const QString& tabela, const QString& coluna)
{
    QVariantList r;
    QSqlQuery q = b.Executa(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(Banco::Nome(coluna), Banco::Nome(tabela)));
    while (q.next())
        r << q.value(0);
    return r;
}

inline QString TipoDaColuna(Banco& b, const QString& tabela, const QString& coluna)
{
    return b.Valor(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"), {tabela, coluna})
        .toString();
}

} // namespace schema
