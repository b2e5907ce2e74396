#include "schema/AtualizaBanco.h"
#include "nucleo/NumeracaoBanco.h"
#include "schema/VersaoEstrutura.h"
#include "nucleo/ArquivoBanco.h"

#include "nucleo/Banco.h"
#include "nucleo/ConfereDocumentos.h"
#include "schema/Esquema.h"
#include "schema/EsquemaServidor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include "schema/EspacoNomes.h"

namespace schema {

using namespace Esquema;

namespace {

// One column as the database describes it.
struct ColunaBanco {
    QString nome;
    QString tipo;
    bool naoNulo = false;
    QVariant padrao;
    int chave = 0; // position in the primary key, 0 when not part of it
};

enum class Afinidade { Inteiro, Texto, Blob, Real, Numerico };

// SQLite's rules for the affinity of a declared type.
Afinidade AfinidadeDe(const QString& tipo)
{
    const QString t = tipo.toUpper();
    if (t.contains(QLatin1String("INT")))
        return Afinidade::Inteiro;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return Afinidade::Texto;
    if (t.isEmpty() || t.contains(QLatin1String("BLOB")))
        return Afinidade::Blob;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return Afinidade::Real;
    return Afinidade::Numerico;
}

bool EhNumero(Tipo t) { return t == Tipo::Longo || t == Tipo::Numerico; }

QString NomeReal(Banco& b, const QString& tabela)
{
    return b.Valor(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                   {tabela})
        .toString();
}

QList<ColunaBanco> LeColunas(Banco& b, const QString& tabela)
{
    QList<ColunaBanco> r;
    QSqlQuery q = b.Executa(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"),
                            {tabela});
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() != 0, q.value(3),
                  q.value(4).toInt()});
    return r;
}

qsizetype Posicao(const QList<ColunaBanco>& colunas, const QString& nome)
{
    for (qsizetype i = 0; i < colunas.size(); ++i)
        if (colunas[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The table's own numbering column (an INTEGER PRIMARY KEY), if it has one.
bool TemNumeracao(const QList<ColunaBanco>& colunas)
{
    int chaves = 0;
    bool inteira = false;
    for (const ColunaBanco& c : colunas)
        if (c.chave > 0) {
            ++chaves;
            inteira = c.tipo.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        }
    return chaves == 1 && inteira;
}

// Blanks only, as the engine's trim() does.
QString SemBrancos(const QString& s)
{
    qsizetype i = 0, f = s.size();
    while (i < f && s.at(i) == QLatin1Char(' '))
        ++i;
    while (f > i && s.at(f - 1) == QLatin1Char(' '))
        --f;
    return s.mid(i, f - i);
}

// True when every value of the column becomes a whole number (an empty text
// becomes no value). Otherwise the change of type is skipped and the column
// keeps its type and values.
bool ValoresViramNumero(Banco& b, const QString& tabela, const QString& coluna)
{
    static const QRegularExpression inteiro(QStringLiteral("^[+-]?[0-9]+$"));
    const QString c = NomeDefinicao(coluna);
    QSqlQuery q = b.Executa(QStringLiteral("SELECT %1, typeof(%1) FROM %2 WHERE typeof(%1) NOT IN ('integer', 'null')")
                                .arg(c, NomeDefinicao(tabela)));
    while (q.next()) {
        const QString tipo = q.value(1).toString();
        if (tipo == QLatin1String("real")) {
            const double d = q.value(0).toDouble();
            if (d != std::floor(d) || std::fabs(d) > 9.0e18)
                return false;
        } else if (tipo == QLatin1String("text")) {
            const QString t = SemBrancos(q.value(0).toString());
            if (t.isEmpty())
                continue;
            bool ok = false;
            t.toLongLong(&ok);
            if (!inteiro.match(t).hasMatch() || !ok)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

QString DefinicaoOriginal(const ColunaBanco& c, bool chaveInline, bool autoIncremento)
{
    QString d = NomeDefinicao(c.nome);
    if (!c.tipo.isEmpty())
        d += QLatin1Char(' ') + c.tipo;
    if (chaveInline && c.chave > 0)
        d += autoIncremento ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT") : QStringLiteral(" PRIMARY KEY");
    if (c.naoNulo)
        d += QStringLiteral(" NOT NULL");
    if (!c.padrao.isNull())
        d += QStringLiteral(" DEFAULT ") + c.padrao.toString();
    return d;
}

// Rebuilds a table keeping every row: either `coluna` (which exists) takes its
// new type, or, with `nova`, `coluna` is appended as the table's numbering
// column and the rows that exist are numbered in their order.
void Reconstroi(Banco& b, const QString& tabela, const Coluna& coluna, bool nova)
{
    const QString nome = NomeReal(b, tabela);
    const QList<ColunaBanco> colunas = LeColunas(b, nome);
    const QString sqlTabela =
        b.Valor(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {nome}).toString();
    const bool autoIncremento = sqlTabela.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);

    // Its indexes and triggers (those of the search indexes among them) are
    // made again; the rows keep their rowids, which the trigram indexes name.
    QStringList indices;
    QSqlQuery qi = b.Executa(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND "
                                            "tbl_name = ? AND sql IS NOT NULL ORDER BY type"),
                             {nome});
    while (qi.next())
        indices << qi.value(0).toString();

    QList<ColunaBanco> chave;
    for (const ColunaBanco& c : colunas)
        if (c.chave > 0)
            chave.append(c);
    std::sort(chave.begin(), chave.end(), [](const ColunaBanco& x, const ColunaBanco& y) { return x.chave < y.chave; });
    const bool chaveInline = chave.size() == 1;

    QStringList definicoes, nomes, valores;
    for (const ColunaBanco& c : colunas) {
        const QString n = NomeDefinicao(c.nome);
        nomes << n;
        if (!nova && c.nome.compare(coluna.nome, Qt::CaseInsensitive) == 0) {
            definicoes << n + QLatin1Char(' ') + TipoSql(coluna.tipo);
            if (EhNumero(coluna.tipo))
                valores << QStringLiteral("CASE WHEN typeof(%1) = 'text' THEN CASE WHEN trim(%1) = '' THEN NULL "
                                          "ELSE CAST(trim(%1) AS INTEGER) END WHEN typeof(%1) = 'real' "
                                          "THEN CAST(%1 AS INTEGER) ELSE %1 END")
                               .arg(n);
            else
                valores << QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE CAST(%1 AS TEXT) END").arg(n);
        } else {
            definicoes << DefinicaoOriginal(c, chaveInline, autoIncremento);
            valores << n;
        }
    }
    if (nova) {
        definicoes << NomeDefinicao(coluna.nome) + QLatin1Char(' ') + TipoSql(Tipo::AutoNumero);
        nomes << NomeDefinicao(coluna.nome);
        valores << QStringLiteral("rowid");
    } else if (!TemNumeracao(colunas)) {
        nomes << QStringLiteral("rowid");
        valores << QStringLiteral("rowid");
    }
    if (chave.size() > 1) {
        QStringList nomesChave;
        for (const ColunaBanco& c : chave)
            nomesChave << NomeDefinicao(c.nome);
        definicoes << QStringLiteral("PRIMARY KEY (%1)").arg(nomesChave.join(QStringLiteral(", ")));
    }

    const QString temporaria = NomeDefinicao(nome + QStringLiteral("_Novo"));
    b.ExecutaProprio(QStringLiteral("DROP TABLE IF EXISTS %1").arg(temporaria));
    b.ExecutaProprio(QStringLiteral("CREATE TABLE %1 (%2)").arg(temporaria, definicoes.join(QStringLiteral(", "))));
    b.Altera(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                  .arg(temporaria, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")),
                       NomeDefinicao(nome)));
    b.ExecutaProprio(QStringLiteral("DROP TABLE %1").arg(NomeDefinicao(nome)));
    b.ExecutaProprio(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(temporaria, NomeDefinicao(nome)));
    for (const QString& sql : indices)
        b.ExecutaProprio(sql);
}

int AdicionaColuna(Banco& b, const QString& tabela, const Coluna& coluna)
{
    const QList<ColunaBanco> colunas = LeColunas(b, tabela);
    if (colunas.isEmpty() || Posicao(colunas, coluna.nome) >= 0)
        return 0;
    if (coluna.tipo == Tipo::AutoNumero && !TemNumeracao(colunas)) {
        Reconstroi(b, tabela, coluna, true);
        return 1;
    }
    // A table holds one numbering column; a second one is a plain number.
    const Tipo tipo = coluna.tipo == Tipo::AutoNumero ? Tipo::Longo : coluna.tipo;
    b.ExecutaProprio(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                  .arg(NomeDefinicao(tabela), NomeDefinicao(coluna.nome), TipoSql(tipo)));
    return 1;
}

int AlteraTipo(Banco& b, const QString& tabela, const Coluna& coluna)
{
    const QList<ColunaBanco> colunas = LeColunas(b, tabela);
    const qsizetype i = Posicao(colunas, coluna.nome);
    if (i < 0)
        return 0;
    const Afinidade atual = AfinidadeDe(colunas[i].tipo);
    if (EhNumero(coluna.tipo)) {
        if (atual == Afinidade::Inteiro || !ValoresViramNumero(b, tabela, colunas[i].nome))
            return 0;
    } else if (atual == Afinidade::Texto) {
        return 0;
    }
    Reconstroi(b, tabela, coluna, false);
    return 1;
}

int ExecutaPasso(Banco& b, const Passo& p)
{
    switch (p.acao) {
    case Acao::RemoveTabela:
        if (!b.TabelaExiste(p.tabela))
            return 0;
        b.ExecutaProprio(QStringLiteral("DROP TABLE %1").arg(NomeDefinicao(p.tabela)));
        return 1;
    case Acao::CriaTabela:
        if (b.TabelaExiste(p.tabela))
            return 0;
        b.ExecutaProprio(QStringLiteral("CREATE TABLE %1 (%2 %3)")
                      .arg(NomeDefinicao(p.tabela), NomeDefinicao(p.coluna.nome), TipoSql(p.coluna.tipo)));
        return 1;
    case Acao::AdicionaColuna:
        return AdicionaColuna(b, p.tabela, p.coluna);
    case Acao::AlteraTipo:
        return AlteraTipo(b, p.tabela, p.coluna);
    case Acao::AdicionaOuAltera:
        return AdicionaColuna(b, p.tabela, p.coluna) + AlteraTipo(b, p.tabela, p.coluna);
    }
    return 0;
}

// Runs one piece of work inside a savepoint: a failure undoes that piece only.
int Isolado(Banco& b, const std::function<int()>& trabalho)
{
    b.ExecutaProprio(QStringLiteral("SAVEPOINT Passo"));
    int n = 0;
    try {
        n = trabalho();
    } catch (const ErroBanco&) {
        b.ExecutaProprio(QStringLiteral("ROLLBACK TO Passo"));
        n = 0;
    }
    b.ExecutaProprio(QStringLiteral("RELEASE Passo"));
    return n;
}

int CriaIndice(Banco& b, const Indice& ix)
{
    if (b.Existe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"),
                 {ix.Nome()}))
        return 0;
    if (Posicao(LeColunas(b, ix.tabela), ix.coluna) < 0)
        return 0;
    b.ExecutaProprio(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                  .arg(NomeDefinicao(ix.Nome()), NomeDefinicao(ix.tabela), NomeDefinicao(ix.coluna)));
    return 1;
}

bool ObjetoExiste(Banco& b, const QString& tipo, const QString& nome)
{
    return b.Existe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"),
                    {tipo, nome});
}

QString Filtro(bool soAtivos)
{
    return soAtivos ? QStringLiteral(" WHERE Excluidos = 0") : QString();
}

QString NomeGatilhoDobra(const ColunaDobrada& d)
{
    return QStringLiteral("Dobra_%1_%2").arg(d.tabela, d.coluna);
}

// The folded copy of a name: the column, the rows that lack it (every row,
// with <refaz>: copies folded by an older rule), and the trigger that
// empties it when another program changes the name alone.
int CriaColunaDobrada(Banco& b, const ColunaDobrada& d, bool refaz)
{
    const QList<ColunaBanco> colunas = LeColunas(b, d.tabela);
    if (Posicao(colunas, d.origem) < 0)
        return 0;
    int n = 0;
    if (Posicao(colunas, d.coluna) < 0) {
        b.ExecutaProprio(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(NomeDefinicao(d.tabela), NomeDefinicao(d.coluna)));
        n = 1;
    }
    if (b.Altera(QStringLiteral("UPDATE %1 SET %2 = dobra(%3) WHERE %3 IS NOT NULL AND (%2 IS NULL OR %4)")
                     .arg(NomeDefinicao(d.tabela), NomeDefinicao(d.coluna), NomeDefinicao(d.origem),
                          refaz ? QStringLiteral("%1 IS NOT dobra(%2)").arg(NomeDefinicao(d.coluna), NomeDefinicao(d.origem))
                                : QStringLiteral("0")))
        > 0)
        n = 1;
    if (!ObjetoExiste(b, QStringLiteral("trigger"), NomeGatilhoDobra(d))) {
        b.ExecutaProprio(QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %3 ON %2 WHEN new.%4 IS old.%4 AND new.%3 IS NOT "
                                 "old.%3 BEGIN UPDATE %2 SET %4 = NULL WHERE rowid = new.rowid; END")
                      .arg(NomeDefinicao(NomeGatilhoDobra(d)), NomeDefinicao(d.tabela), NomeDefinicao(d.origem),
                           NomeDefinicao(d.coluna)));
        n = 1;
    }
    return n;
}

// A search index; one of the same name made otherwise (an earlier
// definition) is made again.
int CriaIndiceBusca(Banco& b, const IndiceBusca& ix)
{
    if (!b.TabelaExiste(ix.tabela))
        return 0;
    const QString sql = QStringLiteral("CREATE INDEX %1 ON %2 (%3)%4")
                            .arg(NomeDefinicao(ix.nome), NomeDefinicao(ix.tabela), ix.expressao,
                                 ix.filtro.isEmpty() ? Filtro(ix.soAtivos) : QStringLiteral(" WHERE ") + ix.filtro);
    if (ObjetoExiste(b, QStringLiteral("index"), ix.nome)) {
        const QString feito =
            b.Valor(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"),
                    {ix.nome})
                .toString();
        if (feito == sql)
            return 0;
        b.ExecutaProprio(QStringLiteral("DROP INDEX %1").arg(NomeDefinicao(ix.nome)));
    }
    b.ExecutaProprio(sql);
    return 1;
}

// A stored number read as the data classes read it (LeNumeroDecimal): in
// units of 10^-casas, signed, '.' skipped, one ',' before the decimals,
// rounded half up at the first digit past them; Null when unreadable. Only
// the engine's own functions, so any SQLite tool may still write the file.
QString NumeroSql(const QString& valor, int casas)
{
    // One flat expression, each part written as few times as it can be: a
    // trigger's statements are compiled with every insert into its table.
    const QString brancos = QStringLiteral("' \t\n\v\f\r'");
    const QString t = QStringLiteral("trim(%1, %2)").arg(valor, brancos);
    const QString r =
        QStringLiteral("replace(trim(substr(%1, 1 + (substr(%1, 1, 1) IN ('-', '+'))), %2), '.', '')").arg(t, brancos);
    // Whole part: the digits before the comma (CAST reads up to it);
    // decimals: one digit more than kept, rounded half up by adding 5.
    return QStringLiteral("(CASE WHEN %1 GLOB '*[0-9]*' AND %1 NOT GLOB '*[^0-9,]*' AND %1 NOT GLOB '*,*,*' AND "
                          "instr(%1 || ',', ',') <= 15 THEN (CASE WHEN substr(%2, 1, 1) = '-' THEN -1 ELSE 1 END) * "
                          "(CAST(%1 AS INTEGER) * %3 + (CAST(substr(substr(%1, instr(%1 || ',', ',') + 1) || '00000', "
                          "1, %4) AS INTEGER) + 5) / 10) END)")
        .arg(r, t)
        .arg(casas == 4 ? 10000 : 100)
        .arg(casas + 1);
}

// The whole copy of <origem> as the list and the totals read it.
QString ValorInteiroSql(const ValorInteiro& v, const QString& origem)
{
    if (v.unidades)
        return QStringLiteral("max(COALESCE(%1, 0) / 10000, 1)").arg(NumeroSql(origem, 4));
    return QStringLiteral("COALESCE(%1, 0)").arg(NumeroSql(origem, 2));
}

QStringList GatilhosInteiros(const QString& tabela)
{
    return {QStringLiteral("Inteiros_%1_Inclui").arg(tabela), QStringLiteral("Inteiros_%1_Altera").arg(tabela)};
}

// Makes again each trigger of <gatilhos> missing or made otherwise than by
// its statement in <sqls>; true when any was.
bool RefazGatilhos(Banco& b, const QStringList& gatilhos, const QStringList& sqls)
{
    bool refaz = false;
    for (int i = 0; i < gatilhos.size(); ++i) {
        const QVariant feito = b.Valor(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ? COLLATE NOCASE"),
            {gatilhos[i]});
        if (feito.isValid() && !feito.isNull() && feito.toString() == sqls[i])
            continue;
        b.ExecutaProprio(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(NomeDefinicao(gatilhos[i])));
        b.ExecutaProprio(sqls[i]);
        refaz = true;
    }
    return refaz;
}

// The whole copies of one table's amounts and the shares computed from
// them: the columns, their two triggers (made again when missing or made
// otherwise, and then every row filled again, since rows may have been
// written without them) and the rows that lack them.
int CriaValoresInteiros(Banco& b, const QString& tabela, const QList<ValorInteiro>& valores)
{
    QList<ParteInteira> partes;
    for (const ParteInteira& p : PartesInteiras())
        if (p.tabela == tabela)
            partes << p;
    if (!b.TabelaExiste(tabela))
        return 0;
    const QList<ColunaBanco> colunas = LeColunas(b, tabela);
    int n = 0;
    QStringList origens, novos, todos, faltam;
    for (const ValorInteiro& v : valores) {
        if (Posicao(colunas, v.origem) < 0)
            return 0;
        if (Posicao(colunas, v.coluna) < 0) {
            b.ExecutaProprio(
                QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER").arg(NomeDefinicao(tabela), NomeDefinicao(v.coluna)));
            n = 1;
        }
        origens << NomeDefinicao(v.origem);
        novos << QStringLiteral("%1 = %2").arg(NomeDefinicao(v.coluna), ValorInteiroSql(v, QStringLiteral("new.") + NomeDefinicao(v.origem)));
        todos << QStringLiteral("%1 = %2").arg(NomeDefinicao(v.coluna), ValorInteiroSql(v, NomeDefinicao(v.origem)));
        faltam << QStringLiteral("%1 IS NULL").arg(NomeDefinicao(v.coluna));
    }
    // The shares read the copies just written: a second statement.
    QStringList somaPartes, faltamPartes;
    for (const ParteInteira& p : partes) {
        for (const QString& o : p.outras) {
            if (Posicao(colunas, o) < 0)
                return 0;
            if (!origens.contains(NomeDefinicao(o)))
                origens << NomeDefinicao(o);
        }
        if (Posicao(colunas, p.coluna) < 0) {
            b.ExecutaProprio(
                QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER").arg(NomeDefinicao(tabela), NomeDefinicao(p.coluna)));
            n = 1;
        }
        somaPartes << QStringLiteral("%1 = %2").arg(NomeDefinicao(p.coluna), p.expressao);
        faltamPartes << QStringLiteral("%1 IS NULL").arg(NomeDefinicao(p.coluna));
    }
    const QString partesSql = somaPartes.join(QStringLiteral(", "));
    const QStringList gatilhos = GatilhosInteiros(tabela);
    QString corpo = QStringLiteral(" BEGIN UPDATE %1 SET %2 WHERE rowid = new.rowid;")
                        .arg(NomeDefinicao(tabela), novos.join(QStringLiteral(", ")));
    if (!partes.isEmpty())
        corpo += QStringLiteral(" UPDATE %1 SET %2 WHERE rowid = new.rowid;").arg(NomeDefinicao(tabela), partesSql);
    corpo += QStringLiteral(" END");
    const QStringList sqls = {
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2").arg(NomeDefinicao(gatilhos[0]), NomeDefinicao(tabela)) + corpo,
        QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3")
                .arg(NomeDefinicao(gatilhos[1]), origens.join(QStringLiteral(", ")), NomeDefinicao(tabela))
            + corpo};
    const bool refaz = RefazGatilhos(b, gatilhos, sqls);
    const QString onde = refaz ? QString() : QStringLiteral(" WHERE ") + faltam.join(QStringLiteral(" OR "));
    if (b.Altera(QStringLiteral("UPDATE %1 SET %2%3").arg(NomeDefinicao(tabela), todos.join(QStringLiteral(", ")), onde)) > 0)
        n = 1;
    // Then the shares of every row whose copies were filled, or that lacks
    // one (the copies are never Null once filled, nor the shares).
    if (!partes.isEmpty()
        && b.Altera(QStringLiteral("UPDATE %1 SET %2%3")
                        .arg(NomeDefinicao(tabela), partesSql,
                             refaz ? QString()
                                   : QStringLiteral(" WHERE ") + (faltam + faltamPartes).join(QStringLiteral(" OR "))))
               > 0)
        n = 1;
    return refaz ? 1 : n;
}

QStringList GatilhosAnterior(const LinhaAnterior& a)
{
    return {QStringLiteral("Anterior_%1_Inclui").arg(a.tabela), QStringLiteral("Anterior_%1_Exclui").arg(a.tabela),
            QStringLiteral("Anterior_%1_Altera").arg(a.tabela)};
}

// The copies of what the row before holds: the two columns, three triggers
// (an insert sets the new row and the one after it, a delete the one after
// it, a change of the sale or the date the row itself and the one after it;
// made again when missing or made otherwise, and then every row filled
// again) and the rows that lack them.
int CriaLinhaAnterior(Banco& b, const LinhaAnterior& a)
{
    if (!b.TabelaExiste(a.tabela))
        return 0;
    const QList<ColunaBanco> colunas = LeColunas(b, a.tabela);
    if (Posicao(colunas, a.venda) < 0 || Posicao(colunas, a.data) < 0)
        return 0;
    const QString tabela = NomeDefinicao(a.tabela);
    int n = 0;
    for (const auto& [coluna, tipo] : {std::pair{a.mesma, "INTEGER"}, std::pair{a.copia, "TEXT"}})
        if (Posicao(colunas, coluna) < 0) {
            b.ExecutaProprio(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                          .arg(tabela, NomeDefinicao(coluna), QLatin1String(tipo)));
            n = 1;
        }
    // The row before a row of the table, read for the named row.
    const QString antes = QStringLiteral("(SELECT %4 FROM %1 AS p WHERE p.rowid < %1.rowid ORDER BY p.rowid DESC LIMIT 1)");
    const QString define =
        QStringLiteral("UPDATE %1 SET %2 = ifnull(%4, 0), %3 = %5")
            .arg(tabela, NomeDefinicao(a.mesma), NomeDefinicao(a.copia),
                 antes.arg(tabela).arg(QStringLiteral("p.%1 IS %2.%1").arg(NomeDefinicao(a.venda), tabela)),
                 antes.arg(tabela).arg(QStringLiteral("p.") + NomeDefinicao(a.data)));
    const auto linhas = [&](const QString& linha) {
        return QStringLiteral(" WHERE rowid IN (%1(SELECT min(rowid) FROM %2 WHERE rowid > %3));")
            .arg(linha.startsWith(QLatin1String("new")) ? linha + QStringLiteral(", ") : QString(), tabela, linha);
    };
    const QStringList gatilhos = GatilhosAnterior(a);
    const QStringList sqls = {
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END")
            .arg(NomeDefinicao(gatilhos[0]), tabela, define + linhas(QStringLiteral("new.rowid"))),
        QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END")
            .arg(NomeDefinicao(gatilhos[1]), tabela, define + linhas(QStringLiteral("old.rowid"))),
        QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2, %3 ON %4 BEGIN %5 END")
            .arg(NomeDefinicao(gatilhos[2]), NomeDefinicao(a.venda), NomeDefinicao(a.data), tabela,
                 define + linhas(QStringLiteral("new.rowid"))),
    };
    const bool refaz = RefazGatilhos(b, gatilhos, sqls);
    if (b.Altera(define + (refaz ? QString() : QStringLiteral(" WHERE %1 IS NULL").arg(NomeDefinicao(a.mesma)))) > 0)
        n = 1;
    return refaz ? 1 : n;
}

QStringList GatilhosTexto(const TextoBusca& t)
{
    return {t.nome + QStringLiteral("_Inclui"), t.nome + QStringLiteral("_Exclui"), t.nome + QStringLiteral("_Altera")};
}

// A trigram index with its three triggers. When any of them is missing (a
// rebuilt table loses its triggers, and may renumber its rows), or the index
// holds other columns (an earlier version's: a name before its folded copy
// was searched), the whole index is made again from the table.
int CriaTextoBusca(Banco& b, const TextoBusca& t)
{
    if (!b.TabelaExiste(t.tabela))
        return 0;
    QStringList nomes, novos, velhos;
    for (const QString& c : t.colunas) {
        nomes << NomeDefinicao(c);
        novos << QStringLiteral("new.") + NomeDefinicao(c);
        velhos << QStringLiteral("old.") + NomeDefinicao(c);
    }
    const QString tabela = NomeDefinicao(t.tabela), indice = NomeDefinicao(t.nome);
    const QString lista = nomes.join(QStringLiteral(", "));
    const QString definicao =
        QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='', tokenize='trigram')").arg(indice, lista);

    const QStringList gatilhos = GatilhosTexto(t);
    bool completo = b.Valor(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                            {t.nome})
                        .toString()
                    == definicao;
    for (const QString& g : gatilhos)
        completo = completo && ObjetoExiste(b, QStringLiteral("trigger"), g);
    if (completo)
        return 0;
    for (const QString& g : gatilhos)
        b.ExecutaProprio(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(NomeDefinicao(g)));
    b.ExecutaProprio(QStringLiteral("DROP TABLE IF EXISTS %1").arg(NomeDefinicao(t.nome)));
    const QString quandoNovo = t.soAtivos ? QStringLiteral(" WHERE new.Excluidos = 0") : QString();
    const QString quandoVelho = t.soAtivos ? QStringLiteral(" WHERE old.Excluidos = 0") : QString();
    const QString insere = QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT new.rowid, %3%4;")
                               .arg(indice, lista, novos.join(QStringLiteral(", ")), quandoNovo);
    const QString remove = QStringLiteral("INSERT INTO %1 (%1, rowid, %2) SELECT 'delete', old.rowid, %3%4;")
                               .arg(indice, lista, velhos.join(QStringLiteral(", ")), quandoVelho);
    b.ExecutaProprio(definicao);
    b.ExecutaProprio(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END")
                  .arg(NomeDefinicao(gatilhos[0]), tabela, insere));
    b.ExecutaProprio(QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END")
                  .arg(NomeDefinicao(gatilhos[1]), tabela, remove));
    b.ExecutaProprio(QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2%3 ON %4 BEGIN %5 %6 END")
                  .arg(NomeDefinicao(gatilhos[2]), lista,
                       t.soAtivos ? QStringLiteral(", Excluidos") : QString(), tabela, remove, insere));
    b.Altera(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3%4")
                  .arg(indice, lista, tabela, Filtro(t.soAtivos)));
    return 1;
}

} // namespace

namespace {

// The server's table of the version.
const QString TabelaVersao = QStringLiteral("versao_estrutura");

} // namespace

void GravaVersaoEstrutura(Banco& banco, int versao)
{
    if (banco.NoServidor()) {
        banco.ExecutaProprio(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (versao integer NOT NULL)").arg(TabelaVersao));
        banco.ExecutaProprio(QStringLiteral("DELETE FROM %1").arg(TabelaVersao));
        banco.ExecutaProprio(QStringLiteral("INSERT INTO %1 (versao) VALUES (%2)").arg(TabelaVersao).arg(versao));
    } else {
        banco.ExecutaProprio(QStringLiteral("PRAGMA user_version = %1").arg(versao));
    }
}

void RecusaBancoMaisNovo(Banco& banco)
{
    const int versao = VersaoGravada(banco);
    if (versao > VersaoEstrutura)
        throw ErroBanco(TextoBancoMaisNovo(versao));
}

int VersaoGravada(Banco& banco)
{
    if (banco.NoServidor()) {
        if (!banco.TabelaExiste(TabelaVersao))
            return 0;
        return int(banco.Inteiro(QStringLiteral("SELECT max(versao) FROM %1").arg(TabelaVersao)));
    }
    return int(banco.Inteiro(QStringLiteral("PRAGMA user_version")));
}

QString TextoBancoMaisNovo(int versao)
{
    return QStringLiteral("O banco de dados foi atualizado por uma versão mais nova do Norvat (estrutura %1; esta "
                          "versão conhece até a %2). Instale a versão mais nova do programa neste computador.")
        .arg(versao)
        .arg(VersaoEstrutura);
}

Estrutura ConfereEstrutura(Banco& banco, bool podeAtualizar, const AcompanhaAtualizacao& acompanha)
{
    const int versao = VersaoGravada(banco);
    if (versao == VersaoEstrutura)
        return Estrutura::Atual;
    if (versao > VersaoEstrutura)
        return Estrutura::MaisNova;
    if (!podeAtualizar)
        return Estrutura::Antiga;
    AtualizaBanco(banco, {}, acompanha);
    return Estrutura::Atualizada;
}

void RemoveEstruturasBusca(Banco& banco)
{
    if (banco.NoServidor())
        return;
    GravaVersaoEstrutura(banco, 0);
    for (const ValorInteiro& v : ValoresInteiros())
        for (const QString& g : GatilhosInteiros(v.tabela))
            banco.ExecutaProprio(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(NomeDefinicao(g)));
    for (const LinhaAnterior& a : LinhasAnteriores())
        for (const QString& g : GatilhosAnterior(a))
            banco.ExecutaProprio(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(NomeDefinicao(g)));
    for (const TextoBusca& t : TextosBusca()) {
        for (const QString& g : GatilhosTexto(t))
            banco.ExecutaProprio(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(NomeDefinicao(g)));
        banco.ExecutaProprio(QStringLiteral("DROP TABLE IF EXISTS %1").arg(NomeDefinicao(t.nome)));
    }
    for (const IndiceBusca& ix : IndicesBusca())
        banco.ExecutaProprio(QStringLiteral("DROP INDEX IF EXISTS %1").arg(NomeDefinicao(ix.nome)));
}

namespace {

// The structure from which a document's rules have no exemption: a shop
// upgraded from an older one is told, once, of its documents that do not
// hold (they may change only to hold).
constexpr int VersaoSemExcecao = 15;

int AtualizaArquivo(Banco& banco, const std::function<void(const Passo&)>& depoisDoPasso,
                    const AcompanhaAtualizacao& acompanha);

} // namespace

QString ArquivoDocumentosQueNaoConferem(Banco& banco)
{
    const QString pasta = banco.NoServidor() ? QCoreApplication::applicationDirPath()
                                             : QFileInfo(banco.Caminho()).absolutePath();
    return QDir(pasta).filePath(QStringLiteral("DocumentosQueNaoConferem.txt"));
}

QString ListaDocumentosQueNaoConferem(Banco& banco)
{
    qint64 documentos = 0;
    const QList<DocumentoQueNaoConfere> falhas = ConfereLivros(banco, &documentos);
    if (falhas.isEmpty())
        return {};
    const QString caminho = ArquivoDocumentosQueNaoConferem(banco);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return {};
    QTextStream saida(&f);
    saida << QStringLiteral("Documentos que não conferem (%1), encontrados na atualização do banco de dados:\n")
                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    saida << QStringLiteral("documentos %1 nao-conferem %2\n").arg(documentos).arg(falhas.size());
    for (const DocumentoQueNaoConfere& d : falhas)
        saida << d.texto << QLatin1Char('\n');
    saida << QLatin1Char('\n');
    return caminho;
}

int AtualizaBanco(Banco& banco, const std::function<void(const Passo&)>& depoisDoPasso,
                  const AcompanhaAtualizacao& acompanha)
{
    RecusaBancoMaisNovo(banco);
    // (A database that reads 0 is new, or a copy of a current shop whose
    // structures are made again after its rows: no older documents.)
    const int versao = VersaoGravada(banco);
    const bool comExcecao = versao > 0 && versao < VersaoSemExcecao;
    // A server is made current at once, from the final description.
    if (banco.NoServidor()) {
        const int r = AtualizaServidor(banco, acompanha);
        if (comExcecao)
            ListaDocumentosQueNaoConferem(banco);
        return r;
    }
    const int r = AtualizaArquivo(banco, depoisDoPasso, acompanha);
    if (comExcecao)
        ListaDocumentosQueNaoConferem(banco);
    return r;
}

namespace {

int AtualizaArquivo(Banco& banco, const std::function<void(const Passo&)>& depoisDoPasso,
                    const AcompanhaAtualizacao& acompanha)
{
    Transacao t(banco, Transacao::Escrita);
    // Whole tables rebuilt and filled: not a change of any document.
    CargaInteira carga(banco);
    // Checked again with the lock held: another program may have written
    // its version meanwhile.
    RecusaBancoMaisNovo(banco);
    const int versaoAntes = VersaoGravada(banco);
    const bool refazNomes = versaoAntes < VersaoNomesSemAcento;
    // A first write before any step is told: a file or folder this program
    // may not write (its journal is made beside the file) refuses here, not
    // after every step was announced.
    GravaVersaoEstrutura(banco, versaoAntes);
    // The run in steps as they are told: each kind of work, table by table
    // (the pieces of one table that follow each other make one step).
    struct Etapa {
        QString nome;
        QList<std::function<int()>> pecas;
    };
    QList<Etapa> etapas;
    const auto junta = [&](const QString& tabela, const QString& oque, std::function<int()> peca) {
        const QString nome = QStringLiteral("%1: %2").arg(tabela, oque);
        if (etapas.isEmpty() || etapas.last().nome != nome)
            etapas.append({nome, {}});
        etapas.last().pecas.append(std::move(peca));
    };
    for (const Passo& p : Passos())
        junta(p.tabela, QStringLiteral("tabela e colunas"), [&banco, &depoisDoPasso, &p] {
            const int n = Isolado(banco, [&] { return ExecutaPasso(banco, p); });
            if (depoisDoPasso)
                depoisDoPasso(p);
            return n;
        });
    for (const Indice& ix : Indices())
        junta(ix.tabela, QStringLiteral("índices"),
              [&banco, &ix] { return Isolado(banco, [&] { return CriaIndice(banco, ix); }); });
    for (const ColunaDobrada& d : ColunasDobradas())
        junta(d.tabela, QStringLiteral("nomes para a busca"),
              [&banco, &d, refazNomes] { return Isolado(banco, [&] { return CriaColunaDobrada(banco, d, refazNomes); }); });
    QMap<QString, QList<ValorInteiro>> porTabela;
    for (const ValorInteiro& v : ValoresInteiros())
        porTabela[v.tabela].append(v);
    for (auto it = porTabela.constBegin(); it != porTabela.constEnd(); ++it)
        junta(it.key(), QStringLiteral("valores para os totais"),
              [&banco, it] { return Isolado(banco, [&] { return CriaValoresInteiros(banco, it.key(), it.value()); }); });
    for (const LinhaAnterior& a : LinhasAnteriores())
        junta(a.tabela, QStringLiteral("linhas anteriores"),
              [&banco, &a] { return Isolado(banco, [&] { return CriaLinhaAnterior(banco, a); }); });
    for (const IndiceBusca& ix : IndicesBusca())
        junta(ix.tabela, QStringLiteral("índices de busca"),
              [&banco, &ix] { return Isolado(banco, [&] { return CriaIndiceBusca(banco, ix); }); });
    for (const TextoBusca& tb : TextosBusca())
        junta(tb.tabela, QStringLiteral("busca por texto"),
              [&banco, &tb] { return Isolado(banco, [&] { return CriaTextoBusca(banco, tb); }); });

    int alteracoes = 0;
    for (int i = 0; i < etapas.size(); ++i) {
        if (acompanha)
            acompanha({etapas[i].nome, i + 1, int(etapas.size())});
        for (const auto& peca : etapas[i].pecas)
            alteracoes += peca();
    }
    // The settled titles' and cheques' guard, made again at every upgrade
    // (a few statements: part of the last step).
    for (const QString& sql : EstruturaDocumentos(banco))
        banco.ExecutaProprio(sql);
    // The counters of the codes start past every code in use, on a shop
    // that had a structure (a file that reads 0 is new, or one whose
    // structures are made again after its rows were copied whole, counters
    // included, and must stay the copy it is).
    if (versaoAntes > 0)
        SemeiaNumeracao(banco);
    GravaVersaoEstrutura(banco, VersaoEstrutura);
    t.Confirma();
    return alteracoes;
}

} // namespace

bool AtualizaPasta(const QString& pasta, const AcompanhaAtualizacao& acompanha, QString* motivo)
{
    const auto falha = [motivo](const QString& texto) {
        if (motivo)
            *motivo = texto;
        return false;
    };
    if (ServicoBanco().isEmpty()) {
        const QString naoBanco = TextoNaoEBanco(QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo)));
        if (!naoBanco.isEmpty())
            return falha(naoBanco);
    }
    Banco banco;
    if (!banco.Abre(pasta))
        return falha(banco.NoServidor() || !ServicoBanco().isEmpty()
                         ? banco.Erro()
                         : QStringLiteral("Não foi possível abrir o banco de dados %1: %2")
                               .arg(QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo)), banco.Erro()));
    try {
        switch (ConfereEstrutura(banco, true, acompanha)) {
        case Estrutura::Atual:
        case Estrutura::Atualizada:
            return true;
        case Estrutura::MaisNova:
            return falha(TextoBancoMaisNovo(VersaoGravada(banco)));
        case Estrutura::Antiga:
            break;
        }
        return falha(QStringLiteral("O banco de dados não foi atualizado."));
    } catch (const ErroBanco& e) {
        return falha(QStringLiteral("Não foi possível atualizar o banco de dados: %1").arg(e.Texto()));
    }
}

void CriaTabelasBase(Banco& banco)
{
    Transacao t(banco, Transacao::Escrita);
    for (const Tabela& tabela : TabelasBase()) {
        QStringList definicoes;
        for (const Coluna& c : tabela.colunas)
            definicoes << NomeDefinicao(c.nome) + QLatin1Char(' ') + TipoSql(c.tipo);
        banco.ExecutaProprio(QStringLiteral("CREATE TABLE %1 (%2)")
                          .arg(NomeDefinicao(tabela.nome), definicoes.join(QStringLiteral(", "))));
    }
    t.Confirma();
}

} // namespace schema
