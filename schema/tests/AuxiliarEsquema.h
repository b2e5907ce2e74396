#pragma once
// Helpers of the schema tests: a description of a database's tables that
// can be compared with the saved expected file, and small readers.

#include "nucleo/Banco.h"
#include "nucleo/CondicoesBusca.h"
#include "nucleo/Dialeto.h"
#include "nucleo/FuncoesBanco.h"
#include "schema/Esquema.h"

#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include "schema/EspacoNomes.h"

namespace schema {

// The columns a search index read before the names it searches had folded
// copies (version 6): each copy's column back to the name it folds. Empty
// when the index reads no copy.
inline QStringList ColunasAntesDasCopias(const Esquema::TextoBusca& t)
{
    QStringList colunas;
    bool mudou = false;
    for (const QString& c : t.colunas) {
        QString coluna = c;
        for (const Esquema::ColunaDobrada& d : Esquema::ColunasDobradas())
            if (d.contem && d.tabela == t.tabela && d.coluna == c)
                coluna = d.origem, mudou = true;
        colunas << coluna;
    }
    return mudou ? colunas : QStringList();
}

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

// The names searched by "contains" of a shop made before they had folded
// copies, written as that version's programs wrote them (no copy).
inline void GravaNomesAcentuados(Banco& b)
{
    for (const char* nome : {"João da Silva", "JOÃO PEREIRA", "Maria da Conceição", "Ana Souza"}) {
        const QString n = QString::fromUtf8(nome);
        b.ExecutaProprio(QStringLiteral("INSERT INTO ContasReceber (NomeCliente, Quitado) VALUES (?, 0)"), {n});
        b.ExecutaProprio(QStringLiteral("INSERT INTO ContasPagar (Fornecedor, Quitado) VALUES (?, 0)"), {n});
        b.ExecutaProprio(QStringLiteral("INSERT INTO CadastroCheque (NomeCliente, TitularConta, Quitado, Excluidos) "
                                        "VALUES (?, ?, 0, 0)"),
                         {n, n});
        b.ExecutaProprio(QStringLiteral("INSERT INTO CadastroNotaFiscal (NomeCliente, Orcamento, Excluido) VALUES (?, 0, 0)"),
                         {n});
        b.ExecutaProprio(QStringLiteral("INSERT INTO VendaDetalhada (NomeCliente, Data) VALUES (?, '2026/12/14')"), {n});
    }
}

// After the upgrade: every copy of those names written (folded), and each
// name found by "contains" typed with its accents or without, in any case.
inline void ConfereNomesAcentuados(Banco& b)
{
    for (const Esquema::ColunaDobrada& d : Esquema::ColunasDobradas()) {
        if (!d.contem)
            continue;
        QSqlQuery q = b.Executa(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY rowid")
                                    .arg(Banco::Nome(d.origem), Banco::Nome(d.coluna), Banco::Nome(d.tabela)));
        int linhas = 0;
        while (q.next()) {
            ++linhas;
            EXPECT_EQ(q.value(1).toString(), DobraBusca(q.value(0).toString())) << d.tabela.toStdString();
        }
        EXPECT_EQ(linhas, 4) << d.tabela.toStdString();
    }
    struct Busca {
        const char* tabela;
        const char* trigramas;
        const char* nome;
        const char* copia;
        bool soAtivos;
    };
    const Busca buscas[] = {
        {"ContasReceber", "BuscaContaReceber", "NomeCliente", "NomeBusca", false},
        {"ContasPagar", "BuscaContaPagar", "Fornecedor", "FornecedorBusca", false},
        {"CadastroCheque", "BuscaContaCheque", "TitularConta", "TitularBusca", false},
        {"CadastroCheque", "BuscaCheque", "NomeCliente", "NomeBusca", true},
        {"CadastroNotaFiscal", "BuscaNota", "NomeCliente", "NomeBusca", false},
        {"VendaDetalhada", "BuscaVendaDetalhada", "NomeCliente", "NomeBusca", false},
    };
    const struct {
        const char* texto;
        int achados;
    } textos[] = {{"joao", 2}, {"JOÃO", 2}, {"João P", 1}, {"conceicao", 1}, {"Conceição", 1}, {"ão", 3}, {"zz", 0}};
    const Dialeto& dialeto = DialetoDaConexao(b);
    for (const Busca& c : buscas)
        for (const auto& t : textos) {
            const QString tabela = QString::fromLatin1(c.tabela), copia = QString::fromLatin1(c.copia);
            QVariantList valores;
            const CondicoesBusca::Fonte f = CondicoesBusca::ContemDobrado(
                dialeto, {tabela, QString::fromLatin1(c.trigramas), c.soAtivos, QString(), c.soAtivos},
                QString::fromLatin1(c.nome), copia, QStringLiteral("IxBusca_%1_Sem%2").arg(tabela, copia),
                QString::fromUtf8(t.texto), valores);
            EXPECT_EQ(b.Inteiro(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(f.de, f.onde), valores), t.achados)
                << c.trigramas << " " << t.texto;
        }
}

// The search indexes a current database lacks (none).
inline QStringList IndicesBuscaEmFalta(Banco& b)
{
    QStringList r;
    for (const Esquema::IndiceBusca& ix : b.NoServidor() ? Esquema::IndicesBuscaServidor() : Esquema::IndicesBusca()) {
        const bool existe = b.NoServidor()
                                ? b.Existe(QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = 'public' AND "
                                                          "indexname = ?"),
                                           {ix.nome.toLower()})
                                : b.Existe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"),
                                           {ix.nome});
        if (!existe)
            r << ix.nome;
    }
    return r;
}

} // namespace schema
