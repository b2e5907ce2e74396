/*
 * Writes the SQL on which an SQLite file and a PostgreSQL server differ, so that a caller asks a
 * Dialeto for a statement and runs it the same way on both. DialetoDaConexao picks one of two
 * shared, stateless objects by the connection's engine. Methods without a Banco only build
 * statements, fragments or a value to bind, and give an empty list or text where the engine needs
 * nothing; those that take a Banco query it at once. ConfereTextos uses the chosen dialect to test
 * that the database orders and matches texts as the program does.
 */
#include "nucleo/Dialeto.h"

#include "nucleo/Banco.h"
#include "nucleo/FuncoesBanco.h"

#include <QSqlQuery>
#include <algorithm>
#include <sqlite3.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

// Names come from the program's own constants: written as both engines read
// them (Banco::Nome, which refuses anything but letters, digits and '_').
QString NomeSimples(const QString& nome)
{
    // One pair of brackets or double quotes comes off first, since Banco::Nome refuses those
    // characters: [Cliente] and "Cliente" both reach it as Cliente.
    QString n = nome;
    if ((n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']')))
        || (n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"'))))
        n = n.mid(1, n.size() - 2);
    return Banco::Nome(n);
}

// A text as an SQL literal, for trigger bodies, where no parameter can be bound: d'água becomes
// 'd''água'.
QString Aspas(QString texto)
{
    texto.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

// The first column of every row of a catalogue's statement on <tabela>.
QStringList PrimeiraColuna(Banco& banco, const QString& sql, const QString& tabela)
{
    QStringList r;
    // The statement must have exactly one placeholder, for the table's name; the list keeps the
    // order in which the statement gives its rows.
    QSqlQuery q = banco.Executa(sql, {tabela});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// The shared file (SQLite).
class DialetoArquivo final : public Dialeto {
public:
    // IMMEDIATE takes the write lock at the start, so a busy file is met here and not halfway
    // through, when a transaction that has already read tries to write.
    QStringList InicioEscrita() const override { return {QStringLiteral("BEGIN IMMEDIATE")}; }
    // A plain BEGIN is deferred in SQLite: no lock is taken until the first statement touches the
    // file.
    QString InicioLeitura() const override { return QStringLiteral("BEGIN"); }

    QString Ajuste(const QString& nome, const QString& valor) const override
    {
        Banco::Nome(nome);
        return QStringLiteral("PRAGMA %1 = %2").arg(nome, valor);
    }

    QString CriaTabela(const QString& nome, const QString& colunas, bool temporaria) const override
    {
        // A table already there is left as it is, even when its columns differ from the list
        // given.
        return QStringLiteral("CREATE %1TABLE IF NOT EXISTS %2 (%3)")
            .arg(temporaria ? QStringLiteral("TEMP ") : QString(), NomeSimples(nome), colunas);
    }
    QString ApagaTabela(const QString& nome) const override
    {
        return QStringLiteral("DROP TABLE IF EXISTS %1").arg(NomeSimples(nome));
    }

    QStringList GatilhoRecusa(const QString& nome, const QString& quando, const QString& evento, const QString& tabela,
                              const QString& condicao, const QString& texto) const override
    {
        // RAISE(ABORT) undoes the statement that fired the trigger and leaves the transaction
        // open. With no condition it refuses each row of the event. The places are filled by a
        // single arg call, so a "%2" inside the message is not taken for a place. There is no IF
        // NOT EXISTS: to define a trigger again, run ApagaGatilho's statements first.
        return {QStringLiteral("CREATE TRIGGER %1 %2 %3 ON %4%5 BEGIN SELECT RAISE(ABORT, %6); END")
                    .arg(NomeSimples(nome), quando, evento, NomeSimples(tabela),
                         condicao.isEmpty() ? QString() : QStringLiteral(" WHEN ") + condicao, Aspas(texto))};
    }
    QStringList ApagaGatilho(const QString& nome, const QString&) const override
    {
        return {QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(NomeSimples(nome))};
    }
    QString MudouNoGatilho(const QString& c) const override
    {
        // IS NOT compares nulls as values: null to null is no change, null to 5 is one. With <>
        // both would give null and the change would be missed.
        return QStringLiteral("NEW.%1 IS NOT OLD.%1").arg(NomeSimples(c));
    }

    QString CriaDiario() const override
    {
        // A TEMP table belongs to one connection, so workstations never see each other's entries,
        // and it goes when the connection closes. Id grows with each entry and so keeps their
        // order. The column names are also those of the server's journal, so one column list
        // serves both dialects: a column added here is needed there too.
        return QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS NorvatDiario (Id INTEGER PRIMARY KEY, Tabela TEXT, Chave "
                              "INTEGER, Evento TEXT, NovoTipo TEXT, NovoNumero TEXT, NovoConjunto TEXT, VelhoTipo TEXT, "
                              "VelhoNumero TEXT, VelhoConjunto TEXT, V1 TEXT, V2 TEXT, V3 TEXT, V4 TEXT, V5 TEXT, V6 TEXT, "
                              "Fixos TEXT)");
    }
    QString Diario() const override { return QStringLiteral("temp.NorvatDiario"); }
    // The prefix is what EstadoDiario searches for, and the last letter (I, U, D, or R for a
    // replaced row) lets DesligaDiario name the triggers without looking them up:
    // NorvatDiario_cliente_I.
    static QString GatilhoDiario(const QString& tabela, QChar evento)
    {
        return QStringLiteral("NorvatDiario_%1_%2").arg(NomeSimples(tabela), evento);
    }
    // Triggers of the connection (TEMP), one for each event, on the shop's
    // own table.
    QStringList GatilhosDiario(const QString& tabela, const QString& eventos, const QStringList& vigiadas,
                               const QString& colunas, const QStringList& valores) const override
    {
        // The lists of values come in a fixed order: insert, update, delete, replaced row. With
        // the events "IU" three statements come out: I, U and the R trigger, which runs before the
        // insert, so the deletion is journalled ahead of the new row.
        QStringList r;
        for (const QChar evento : eventos) {
            // The letter's place in "IUD" is also its place in the list of values: D gives 2, the
            // delete's. The events must hold no other letter.
            const int i = QStringLiteral("IUD").indexOf(evento);
            const QString quando = i == 0   ? QStringLiteral("INSERT")
                                   : i == 2 ? QStringLiteral("DELETE")
                                            : QStringLiteral("UPDATE OF ") + vigiadas.join(QStringLiteral(", "));
            // SQLite wants the table written inside a trigger without its schema, hence
            // NorvatDiario and not temp.NorvatDiario. IF NOT EXISTS keeps an existing trigger with
            // its old body: after a change of watched columns or values, DesligaDiario's
            // statements must run before these.
            r << QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 AFTER %2 ON main.%3 BEGIN INSERT INTO "
                                "NorvatDiario (%4) VALUES (%5); END")
                     .arg(GatilhoDiario(tabela, evento), quando, NomeSimples(tabela), colunas, valores.value(i));
        }
        // An INSERT OR REPLACE deletes the row it replaces without its
        // delete triggers: the row replaced is journalled as deleted
        // (<valores>' fourth, over the row "velho").
        if (eventos.contains(QLatin1Char('I')))
            r << QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 BEFORE INSERT ON main.%2 WHEN EXISTS (SELECT 1 "
                                "FROM main.%2 WHERE rowid = NEW.rowid) BEGIN INSERT INTO NorvatDiario (%3) SELECT %4 "
                                "FROM main.%2 AS velho WHERE velho.rowid = NEW.rowid; END")
                     .arg(GatilhoDiario(tabela, QLatin1Char('R')), NomeSimples(tabela), colunas, valores.value(3));
        return r;
    }
    // The journal's TEXT columns store a number as its text by column affinity, so no cast is
    // needed.
    QString ValorDiario(const QString& x) const override { return x; }
    QStringList DesligaDiario(const QStringList& tabelas) const override
    {
        // Drops the four possible names of each table, whichever events were asked for; IF EXISTS
        // passes over those never made. Being TEMP triggers, their removal touches no other
        // connection.
        QStringList r;
        for (const QString& t : tabelas)
            for (const QChar evento : QStringLiteral("IUDR"))
                r << QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(GatilhoDiario(t, evento));
        return r;
    }
    QString EstadoDiario() const override
    {
        // One row that changes when the journal's triggers or the file's schema do, so two
        // readings can be compared. The inner ORDER BY gives the joined text a steady order. GLOB
        // is used because '_' is an ordinary character there, while in LIKE it stands for any one.
        // Without triggers the count is 0 and the joined text null.
        return QStringLiteral("SELECT count(*), (SELECT schema_version FROM pragma_schema_version), "
                              "group_concat(sql, ';') FROM (SELECT sql FROM sqlite_temp_master WHERE type = "
                              "'trigger' AND name GLOB 'NorvatDiario_*' ORDER BY name)");
    }
    QString DiarioEscrito() const override { return {}; }
    // cargainteira() is not a function of SQLite's own: the connection must have it registered
    // before a trigger with this condition runs. The state of a load comes from it, so MarcaCarga
    // has no statement to give here.
    QString ForaDeCarga() const override { return QStringLiteral("cargainteira() = 0"); }
    QStringList MarcaCarga(bool) const override { return {}; }
    // SQLite has no TRUNCATE statement, so there is nothing to guard.
    QStringList GatilhoTruncar(const QString&, const QString&, const QString&) const override { return {}; }
    QString ContaTabelas(int quantas) const override
    {
        // One placeholder per name: 3 gives "?, ?, ?". The count equals the number asked when all
        // the tables exist and no name is repeated. Names are compared exactly here, so they are
        // bound as the tables were created.
        return QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN (%1)")
            .arg(QStringList(quantas, QStringLiteral("?")).join(QStringLiteral(", ")));
    }

    QString Inteiro(const QString& x) const override { return QStringLiteral("CAST(%1 AS INTEGER)").arg(x); }
    QString Real(const QString& x) const override { return QStringLiteral("CAST(%1 AS REAL)").arg(x); }
    QString PeloIndice(const QString& indice) const override
    {
        // INDEXED BY is binding: SQLite refuses the statement when the index is missing or cannot
        // serve it, rather than fall back to a scan.
        return QStringLiteral(" INDEXED BY %1").arg(NomeSimples(indice));
    }
    // PTBR is not built into SQLite, so this works only on a connection where that collation was
    // registered.
    QString OrdemNomes(const QString& x) const override { return x + QStringLiteral(" COLLATE PTBR"); }
    QString Parece(const QString& x, bool escapa) const override
    {
        // With the escape, a pattern can hold \% for a percent sign to be found as such; without
        // it SQLite's LIKE has no escape character at all.
        return x + (escapa ? QStringLiteral(" LIKE ? ESCAPE '\\'") : QStringLiteral(" LIKE ?"));
    }
    // Keeps SQLite from using the table's indexes; a search by rowid is still open to it.
    QString SemIndice() const override { return QStringLiteral(" NOT INDEXED"); }

    QString CondicaoTrigramas(const QString& indice, const QString&) const override
    {
        // Matching on the index's own name searches all its columns. The limit to one column
        // travels in the bound value, so that value must come from ValorTrigramas.
        return QStringLiteral("rowid IN (SELECT rowid FROM %1 WHERE %1 MATCH ?)").arg(NomeSimples(indice));
    }
    QString CasaTrigramas(const QString& indice, const QString&) const override
    {
        // For a statement that reads the index itself; CondicaoTrigramas is for one that reads
        // another table and needs the rowids.
        return QStringLiteral("%1 MATCH ?").arg(NomeSimples(indice));
    }
    QString TrigramasDaTabela(const QString& indice, const QString& coluna) const override
    {
        // On the file the trigrams live in the index's own table, so a condition on the searched
        // table has to go through its rowids.
        return CondicaoTrigramas(indice, coluna);
    }
    QVariant ValorTrigramas(const QString& coluna, const QString& texto) const override
    {
        // Inside double quotes the search syntax takes words such as OR, and signs such as *, as
        // plain text; a quote in the text is doubled. Column nome and text 12" azul give {nome} :
        // "12"" azul".
        QString frase = texto;
        frase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QStringLiteral("{%1} : \"%2\"").arg(coluna, frase);
    }

    bool TabelaExiste(Banco& banco, const QString& tabela) const override
    {
        // NOCASE because SQLite keeps a table's name as it was typed but treats cliente and
        // Cliente as the same table.
        return banco.Existe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                            {tabela});
    }
    QStringList Colunas(Banco& banco, const QString& tabela) const override
    {
        return PrimeiraColuna(banco, QStringLiteral("SELECT name FROM pragma_table_info(?)"), tabela);
    }
    Integridade VerificaIntegridade(Banco& banco) const override
    {
        Integridade r;
        QSqlQuery q = banco.Executa(QStringLiteral("PRAGMA integrity_check"));
        while (q.next())
            r.linhas << q.value(0).toString();
        // SQLite answers with the single row "ok" when it finds nothing. Whatever else comes, an
        // empty answer included, counts as damage.
        r.estado = r.linhas == QStringList{QStringLiteral("ok")} ? Integridade::Integra : Integridade::Danificada;
        return r;
    }
};

// A PostgreSQL server.
class DialetoServidor final : public Dialeto {
public:
    // READ COMMITTED: once the lock is had, every read sees what the writer
    // before committed. The lock is an advisory one every workstation takes
    // by the same number, held to the transaction's end.
    QStringList InicioEscrita() const override
    {
        // The order matters: an advisory lock of the xact kind taken before BEGIN would be let go
        // as soon as its own statement ended. COMMIT and ROLLBACK both release it, so no statement
        // to unlock exists. The wait for it is bounded by the lock_timeout that Ajuste sets.
        return {QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED READ WRITE"), QStringLiteral("SELECT pg_advisory_xact_lock(7447)")};
    }
    // A reading transaction sees one state of the data throughout.
    QString InicioLeitura() const override { return QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ"); }

    // On the server a lock_timeout of 0 means waiting without limit, while a busy_timeout of 0 on
    // the file means not waiting. So zero, a negative number, or a text that is no number becomes
    // 1 ms; "5000" gives '5000ms'.
    QString Ajuste(const QString& nome, const QString& valor) const override
    {
        // How long the file waits for a busy database is how long the
        // server waits for a lock; the file's other settings (its journal,
        // its page cache, ...) mean nothing on a server.
        if (nome.compare(QLatin1String("busy_timeout"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("SET lock_timeout = '%1ms'").arg(qMax(1, valor.toInt()));
        // Empty means there is no statement to run, and the caller must check for it.
        return {};
    }

    // Every row keeps its key in a column "rowid" of its own, as every row
    // of the file has one; the last column, so that an INSERT without
    // column names fills the others as on the file.
    QString CriaTabela(const QString& nome, const QString& colunas, bool temporaria) const override
    {
        // BY DEFAULT, not ALWAYS, lets an INSERT give its own rowid, as when rows arrive with
        // their keys. A key given this way does not advance the identity's sequence.
        return QStringLiteral("CREATE %1TABLE IF NOT EXISTS %2 (%3, rowid bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY)")
            .arg(temporaria ? QStringLiteral("TEMP ") : QString(), NomeSimples(nome), colunas);
    }
    QString ApagaTabela(const QString& nome) const override
    {
        // CASCADE also drops what depends on the table, such as a view over it; without it the
        // server would refuse the drop.
        return QStringLiteral("DROP TABLE IF EXISTS %1 CASCADE").arg(NomeSimples(nome));
    }

    // The server's trigger runs a function: one of the trigger's own name.
    QStringList GatilhoRecusa(const QString& nome, const QString& quando, const QString& evento, const QString& tabela,
                              const QString& condicao, const QString& texto) const override
    {
        // The function is named after the trigger alone, not its table: TrVenda gives
        // public."trvenda_f". Two triggers of the same name on different tables would therefore
        // share, and overwrite, one function. ApagaGatilho builds the same name and must stay in
        // step.
        const QString funcao = QStringLiteral("public.\"%1_f\"").arg(nome.toLower());
        // A row trigger that runs BEFORE must return a row or the operation is silently skipped,
        // and in a DELETE there is no NEW. "UPDATE OF ..." and INSERT return NEW.
        const QString linha = evento.startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive) ? QStringLiteral("OLD")
                                                                                                 : QStringLiteral("NEW");
        // The message is passed as an argument to the format '%', so a percent sign in it stays
        // plain text. Neither the condition nor the message may contain $g$, which would end the
        // body early. The function is replaced when it exists but the trigger is not, so an
        // existing trigger must be dropped first.
        return {QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $g$ BEGIN "
                               "IF %2 THEN RAISE EXCEPTION '%', %3; END IF; RETURN %4; END $g$")
                    .arg(funcao, condicao.isEmpty() ? QStringLiteral("true") : condicao, Aspas(texto), linha),
                QStringLiteral("CREATE TRIGGER %1 %2 %3 ON public.%4 FOR EACH ROW EXECUTE FUNCTION %5()")
                    .arg(NomeSimples(nome), quando, evento.toLower(), NomeSimples(tabela), funcao)};
    }
    QStringList ApagaGatilho(const QString& nome, const QString& tabela) const override
    {
        // The trigger goes first: the server refuses to drop a function that a trigger still uses.
        return {QStringLiteral("DROP TRIGGER IF EXISTS %1 ON public.%2").arg(NomeSimples(nome), NomeSimples(tabela)),
                QStringLiteral("DROP FUNCTION IF EXISTS public.\"%1_f\"()").arg(nome.toLower())};
    }
    QString MudouNoGatilho(const QString& c) const override
    {
        // The server's counterpart of the file's IS NOT: nulls are compared as values, so null to
        // null is no change.
        return QStringLiteral("NEW.%1 IS DISTINCT FROM OLD.%1").arg(NomeSimples(c).toLower());
    }

    QString CriaDiario() const override
    {
        // The same columns as the file's journal, in small letters, as the server reads names
        // without quotes. The id is GENERATED ALWAYS, so it cannot be supplied by an ordinary
        // INSERT and follows the order of writing.
        return QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS norvatdiario (id bigint GENERATED ALWAYS AS IDENTITY, "
                              "tabela text, chave bigint, evento text, novotipo text, novonumero text, novoconjunto text, "
                              "velhotipo text, velhonumero text, velhoconjunto text, v1 text, v2 text, v3 text, v4 text, "
                              "v5 text, v6 text, fixos text)");
    }
    QString Diario() const override { return QStringLiteral("pg_temp.norvatdiario"); }
    // A function of the table's own, run by one trigger for its events; it
    // writes only where the session has its journal and a load did not
    // switch it off (norvat.diario '0').
    QStringList GatilhosDiario(const QString& tabela, const QString& eventos, const QStringList& vigiadas,
                               const QString& colunas, const QStringList& valores) const override
    {
        const QString nome = NomeSimples(tabela).toLower();
        const QString funcao = QStringLiteral("public.norvat_diario_%1").arg(nome);
        // Runs three times for the function's body, whichever events were asked for. The server
        // checks the syntax of the whole body when creating it, so the first three lists of values
        // must be filled even if an event is left out. The fourth is not used, since PostgreSQL
        // has no INSERT OR REPLACE.
        const auto insere = [&](int i) {
            return QStringLiteral("INSERT INTO pg_temp.norvatdiario (%1) VALUES (%2);").arg(colunas, valores.value(i));
        };
        QStringList colunasVigiadas;
        for (const QString& c : vigiadas)
            colunasVigiadas << NomeSimples(c).toLower();
        // One trigger takes its events joined by OR: "IUD" watching Nome and Valor gives INSERT OR
        // UPDATE OF nome, valor OR DELETE.
        QStringList quando;
        for (const QChar evento : eventos)
            quando << (evento == QLatin1Char('I')   ? QStringLiteral("INSERT")
                       : evento == QLatin1Char('D') ? QStringLiteral("DELETE")
                                                    : QStringLiteral("UPDATE OF ") + colunasVigiadas.join(QStringLiteral(", ")));
        // Function, drop, create, in this order: the trigger needs its function, and the drop lets
        // the list run again with other events. The test of to_regclass comes before the INSERTs
        // because plpgsql resolves a statement's tables only when it reaches it, so a session
        // without the journal passes by. RETURN NULL does no harm in a trigger that runs AFTER.
        return {
            QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $g$ BEGIN "
                           "IF COALESCE(pg_catalog.current_setting('norvat.diario', true), '') <> '0' "
                           "AND pg_catalog.to_regclass('pg_temp.norvatdiario') IS NOT NULL THEN "
                           "IF TG_OP = 'INSERT' THEN %2 ELSIF TG_OP = 'UPDATE' THEN %3 ELSE %4 END IF; "
                           "PERFORM pg_catalog.set_config('norvat.diario_escrito', '1', true); "
                           "END IF; RETURN NULL; END $g$")
                .arg(funcao, insere(0), insere(1), insere(2)),
            QStringLiteral("DROP TRIGGER IF EXISTS norvat_diario ON public.%1").arg(nome),
            QStringLiteral("CREATE TRIGGER norvat_diario AFTER %1 ON public.%2 FOR EACH ROW EXECUTE FUNCTION %3()")
                .arg(quando.join(QStringLiteral(" OR ")), nome, funcao),
        };
    }
    QString ValorDiario(const QString& x) const override { return QStringLiteral("CAST(%1 AS TEXT)").arg(x); }
    QStringList DesligaDiario(const QStringList&) const override
    {
        // The triggers belong to the table and serve all sessions, so they are not dropped, and
        // the tables given are ignored. The last argument, true, limits the setting to the current
        // transaction: the journal is on again after it, and outside a transaction the call has no
        // lasting effect.
        return {QStringLiteral("SELECT set_config('norvat.diario', '0', true)")};
    }
    QString EstadoDiario() const override { return {}; }
    // Set by the journal's triggers for the transaction (undone with a
    // savepoint rolled back, as the entries are).
    QString DiarioEscrito() const override
    {
        // One row of three settings: journal written, journal switched off, load running. The
        // argument true gives null for a setting never made in this session, where an error would
        // come otherwise.
        return QStringLiteral("SELECT pg_catalog.current_setting('norvat.diario_escrito', true), "
                              "pg_catalog.current_setting('norvat.diario', true), "
                              "pg_catalog.current_setting('norvat.carga', true)");
    }
    QString ForaDeCarga() const override
    {
        // COALESCE is essential: an unset value compared with '1' gives null, which IF takes as
        // false, so a trigger under this condition would let through what it must refuse.
        return QStringLiteral("COALESCE(pg_catalog.current_setting('norvat.carga', true), '') <> '1'");
    }
    QStringList MarcaCarga(bool carga) const override
    {
        // Lasts for the current transaction only, so it must run inside the load's own. Ending the
        // mark writes an empty text, which ForaDeCarga reads as no load.
        return {QStringLiteral("SELECT pg_catalog.set_config('norvat.carga', '%1', true)")
                    .arg(carga ? QStringLiteral("1") : QString())};
    }
    QStringList GatilhoTruncar(const QString& nome, const QString& tabela, const QString& texto) const override
    {
        // The same naming as GatilhoRecusa's function, so one name must not serve both kinds: the
        // later would replace the earlier one's function. TRUNCATE has no rows, hence FOR EACH
        // STATEMENT, where the returned value is ignored. The trigger is dropped and made again,
        // so these statements can be repeated.
        const QString funcao = QStringLiteral("public.\"%1_f\"").arg(nome.toLower());
        return {QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $g$ BEGIN "
                               "IF %2 THEN RAISE EXCEPTION '%', %3; END IF; RETURN NULL; END $g$")
                    .arg(funcao, ForaDeCarga(), Aspas(texto)),
                QStringLiteral("DROP TRIGGER IF EXISTS %1 ON public.%2").arg(NomeSimples(nome), NomeSimples(tabela)),
                QStringLiteral("CREATE TRIGGER %1 BEFORE TRUNCATE ON public.%2 FOR EACH STATEMENT EXECUTE FUNCTION %3()")
                    .arg(NomeSimples(nome), NomeSimples(tabela), funcao)};
    }
    QString ContaTabelas(int quantas) const override
    {
        // lower() on each bound name lets the caller keep the file's capitals. The number must be
        // at least 1: the server does not accept an empty IN ().
        return QStringLiteral("SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = 'public' AND tablename IN "
                              "(%1)")
            .arg(QStringList(quantas, QStringLiteral("pg_catalog.lower(?)")).join(QStringLiteral(", ")));
    }

    // The same reading as the file's CAST (InstrucoesServidor); the server's
    // indexes are built on these functions.
    QString Inteiro(const QString& x) const override { return QStringLiteral("inteiro_sqlite(%1)").arg(x); }
    QString Real(const QString& x) const override { return QStringLiteral("real_sqlite(%1)").arg(x); }
    // PostgreSQL's SQL has no clause that names or forbids an index, so both requests become empty
    // text and the planner chooses.
    QString PeloIndice(const QString&) const override { return QString(); }
    QString SemIndice() const override { return QString(); }
    // The collation the shop's database holds (InstrucoesServidor), named
    // with its schema: the search path plays no part.
    QString OrdemNomes(const QString& x) const override { return x + QStringLiteral(" COLLATE public.ptbr"); }
    // Both texts in small letters (the database's own, checked when a
    // program opens it), compared by LIKE: the same as ILIKE, and never
    // taken by the planner for a trigram search (a pattern too short for
    // one would read the whole trigram index); CasaTrigramas asks for that.
    QString Parece(const QString& x, bool escapa) const override
    {
        // PostgreSQL's LIKE takes the backslash as its escape by default; ESCAPE '' turns that
        // off, so a backslash in the pattern is plain text, as in the file's LIKE without ESCAPE.
        // The CAST lets a column of numbers be searched too.
        return QStringLiteral("pg_catalog.lower(CAST(%1 AS text)) LIKE pg_catalog.lower(?) ESCAPE %2")
            .arg(x, escapa ? QStringLiteral("'\\'") : QStringLiteral("''"));
    }

    // The trigram index of the server is a view of the searched texts with
    // a pg_trgm index on each column: the column containing the text,
    // without regard to letter case. The hits are read first, then each row
    // by its key, whatever the planner guesses of the other conditions.
    QString CondicaoTrigramas(const QString& indice, const QString& coluna) const override
    {
        return QStringLiteral("rowid = ANY (ARRAY(SELECT rowid FROM %1 WHERE %2))")
            .arg(NomeSimples(indice), CasaTrigramas(indice, coluna));
    }
    QString CasaTrigramas(const QString&, const QString& coluna) const override
    {
        // Here the column is named in the condition and the index is not, the reverse of the
        // file's dialect. Callers give both names, so that either one can be served.
        return QStringLiteral("CAST(%1 AS text) ILIKE ?").arg(NomeSimples(coluna));
    }
    // The searched table's own column (each column of the view is the
    // table's): the planner takes its trigram index when the statement
    // keeps to the rows the index holds.
    QString TrigramasDaTabela(const QString& indice, const QString& coluna) const override
    {
        return CasaTrigramas(indice, coluna);
    }
    // Also a single value for a single placeholder, but an ILIKE pattern instead of a MATCH
    // phrase: condition and value must come from the same dialect.
    QVariant ValorTrigramas(const QString&, const QString& texto) const override { return ContemPadrao(texto); }

    // amcheck, where the server has it and the shop's user may use it:
    // every B-tree index of the shop's tables and every table's rows. Where
    // it cannot be made (no amcheck, no right to its functions) the check
    // says it could not check, and why: nothing was found damaged.
    bool TabelaExiste(Banco& banco, const QString& tabela) const override
    {
        return banco.Existe(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = 'public' "
                                           "AND table_name = lower(?)"),
                            {tabela});
    }
    QStringList Colunas(Banco& banco, const QString& tabela) const override
    {
        // The rowid added by CriaTabela is left out, so the list matches the file's, where the
        // rowid is not among the columns.
        return PrimeiraColuna(banco,
                              QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                             "table_schema = 'public' AND table_name = lower(?) "
                                             "AND column_name <> 'rowid' ORDER BY ordinal_position"),
                              tabela);
    }
    Integridade VerificaIntegridade(Banco& banco) const override
    {
        Integridade r;
        // Fills the result by reference and returns it, so that a return of this call ends the
        // check from any point below.
        const auto semVerificar = [&r](const QString& motivo) {
            r.estado = Integridade::Indisponivel;
            r.linhas = QStringList{
                QStringLiteral("Não foi possível verificar a integridade do banco de dados neste servidor "
                               "PostgreSQL: %1.")
                    .arg(motivo)};
            return r;
        };
        // The schema amcheck is in (quoted), and whether this user may run
        // both of its checks.
        const QString instalada = QStringLiteral(
            "SELECT pg_catalog.quote_ident(n.nspname), "
            "pg_catalog.has_function_privilege(pg_catalog.quote_ident(n.nspname) || "
            "'.bt_index_check(regclass, boolean)', 'EXECUTE') AND "
            "pg_catalog.has_function_privilege(pg_catalog.quote_ident(n.nspname) || "
            "'.verify_heapam(regclass, boolean, boolean, text, bigint, bigint)', 'EXECUTE') "
            "FROM pg_catalog.pg_extension e JOIN pg_catalog.pg_namespace n ON n.oid = e.extnamespace "
            "WHERE e.extname = 'amcheck'");
        // No row means the extension is not installed in this database, though its files may be on
        // the server; pg_available_extensions tells the two cases apart.
        QSqlQuery q = banco.ExecutaProprio(instalada);
        if (!q.next()) {
            if (!banco.Existe(QStringLiteral("SELECT 1 FROM pg_catalog.pg_available_extensions WHERE name = 'amcheck'")))
                return semVerificar(QStringLiteral("falta a extensão amcheck no servidor"));
            // The only statement of the check meant to change the database. A refusal is expected
            // of an ordinary user and becomes an explanation, not an error.
            try {
                banco.ExecutaProprio(QStringLiteral("CREATE EXTENSION IF NOT EXISTS amcheck"));
            } catch (const ErroBanco& e) {
                return semVerificar(QStringLiteral("a extensão amcheck não está ativada neste banco de dados e o "
                                                   "usuário do servidor não pode ativá-la (%1)")
                                        .arg(e.Texto()));
            }
            // Asked again because the schema and the user's rights can be read only once the
            // extension exists.
            q = banco.ExecutaProprio(instalada);
            if (!q.next())
                return semVerificar(QStringLiteral("a extensão amcheck não pôde ser ativada"));
        }
        // Already quoted by quote_ident, so it goes into the later statements as it is.
        const QString esquema = q.value(0).toString();
        if (!q.value(1).toBool())
            return semVerificar(QStringLiteral("o usuário do servidor não tem permissão para usar as funções da "
                                               "extensão amcheck (o administrador do servidor pode concedê-la: "
                                               "GRANT EXECUTE ON FUNCTION %1.bt_index_check(regclass, boolean), "
                                               "%1.verify_heapam(regclass, boolean, boolean, text, bigint, bigint))")
                                    .arg(esquema));
        QStringList indices, tabelas;
        {
            // Restricted to B-trees because bt_index_check accepts no other kind, which leaves the
            // trigram indexes out. Temporary and unlogged indexes are skipped, and so are those
            // not completely built. The regclass text is quoted where needed, so it can be cast
            // back to the same index below.
            QSqlQuery ix = banco.ExecutaProprio(QStringLiteral(
                "SELECT c.oid::regclass::text FROM pg_catalog.pg_index i JOIN pg_catalog.pg_class c ON c.oid = "
                "i.indexrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace JOIN pg_catalog.pg_am a ON "
                "a.oid = c.relam WHERE n.nspname = 'public' AND a.amname = 'btree' AND c.relpersistence = 'p' "
                "AND i.indisvalid AND i.indisready ORDER BY 1"));
            while (ix.next())
                indices << ix.value(0).toString();
            // Ordinary tables and materialized views, both of which store rows of their own.
            QSqlQuery t = banco.ExecutaProprio(QStringLiteral(
                "SELECT c.oid::regclass::text FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = "
                "c.relnamespace WHERE n.nspname = 'public' AND c.relkind IN ('r', 'm') AND c.relpersistence = 'p' "
                "ORDER BY 1"));
            while (t.next())
                tabelas << t.value(0).toString();
        }
        // A refusal for want of a right (a table of another owner) is no
        // damage either.
        const auto recusado = [](const ErroBanco& e) { return e.Numero() == SQLITE_READONLY; };
        for (const QString& i : std::as_const(indices)) {
            // Each index has its own try, so a damaged one is noted and the next is still checked.
            try {
                // bt_index_check returns nothing useful when all is well and raises an error at
                // damage, so the finding arrives in the catch. The argument true also makes it
                // look for table rows that have no entry in the index.
                banco.ExecutaProprio(QStringLiteral("SELECT %1.bt_index_check(CAST(? AS text)::regclass, true)").arg(esquema),
                                     {i});
            } catch (const ErroBanco& e) {
                if (recusado(e))
                    return semVerificar(QStringLiteral("índice %1: %2").arg(i, e.Texto()));
                r.linhas << QStringLiteral("índice %1: %2").arg(i, e.Texto());
            }
        }
        for (const QString& t : std::as_const(tabelas)) {
            try {
                // Unlike the index check, verify_heapam returns one row for each problem found,
                // with its page and line; no rows means none was found.
                QSqlQuery v = banco.ExecutaProprio(
                    QStringLiteral("SELECT blkno, offnum, msg FROM %1.verify_heapam(CAST(? AS text)::regclass)").arg(esquema),
                    {t});
                while (v.next())
                    r.linhas << QStringLiteral("tabela %1, página %2, linha %3: %4")
                                    .arg(t, v.value(0).toString(), v.value(1).toString(), v.value(2).toString());
            } catch (const ErroBanco& e) {
                if (recusado(e))
                    return semVerificar(QStringLiteral("tabela %1: %2").arg(t, e.Texto()));
                r.linhas << QStringLiteral("tabela %1: %2").arg(t, e.Texto());
            }
        }
        r.estado = r.linhas.isEmpty() ? Integridade::Integra : Integridade::Danificada;
        // The same single line SQLite gives, so a caller that shows the lines needs no case for
        // the server.
        if (r.linhas.isEmpty())
            r.linhas << QStringLiteral("ok");
        return r;
    }
};

} // namespace

// Returns an empty text when the database passes, else the message to show. Three tests run in
// turn, and the first to fail decides: the order of names, the plain order of texts, and the match
// without regard to capitals. An ErroBanco is caught in the first test only; in the others it
// reaches the caller.
QString ConfereTextos(Banco& banco)
{
    const Dialeto& d = DialetoDaConexao(banco);
    // Names of the kinds a shop holds: accents, capitals, a cedilla.
    const QStringList nomes = {QStringLiteral("Zé"),    QStringLiteral("b"),     QStringLiteral("álvaro"),
                               QStringLiteral("B"),     QStringLiteral("a"),     QStringLiteral("Álvaro"),
                               QStringLiteral("Z"),     QStringLiteral("á"),     QStringLiteral("Alvaro"),
                               QStringLiteral("cação"), QStringLiteral("Caçao"), QStringLiteral("ÉRICA"),
                               QStringLiteral("erica"), QStringLiteral("ze"),    QStringLiteral("Ana Maria"),
                               QStringLiteral("ana"),   QStringLiteral("Ana")};
    // Sorts the names in the database without any table: both engines call the first column of a
    // VALUES list column1. The 17 names become 17 "(?)" groups, bound in the list's order.
    const auto ordenados = [&banco, &nomes](const QString& ordem) {
        QStringList marcas(nomes.size(), QStringLiteral("(?)"));
        QVariantList valores;
        for (const QString& n : nomes)
            valores << n;
        QStringList r;
        QSqlQuery q = banco.Executa(QStringLiteral("SELECT column1 FROM (VALUES %1) AS p ORDER BY %2")
                                        .arg(marcas.join(QStringLiteral(", ")), ordem),
                                    valores);
        while (q.next())
            r << q.value(0).toString();
        return r;
    };
    QStringList esperado = nomes;
    // The lists can agree only if no two names tie in ComparaPtbr, since neither sort promises an
    // order for equals. Keep this in mind when adding names.
    std::sort(esperado.begin(), esperado.end(), [](const QString& a, const QString& b) { return ComparaPtbr(a, b) < 0; });
    // A missing collation makes the statement fail, and that counts as a wrong order, so the user
    // gets the advice below instead of the raw error.
    const bool ordemNomes = [&] {
        try {
            return ordenados(d.OrdemNomes(QStringLiteral("column1"))) == esperado;
        } catch (const ErroBanco&) {
            return false; // the collation is not there
        }
    }();
    if (!ordemNomes)
        return QStringLiteral("O banco de dados não ordena os nomes na ordem do português do Brasil que o Norvat usa "
                              "(no servidor PostgreSQL, a ordenação \"ptbr\" do ICU, criada pela atualização do "
                              "banco de dados). Atualize o banco de dados no servidor (Tabulon) e verifique se o "
                              "PostgreSQL tem suporte ao ICU.");
    QStringList porCodigo = nomes;
    // By UTF-8 bytes capitals come before small letters and accented ones after both: B (42 hex),
    // a (61), á (C3 A1). A language's order would put a before B, which is what this test catches.
    std::sort(porCodigo.begin(), porCodigo.end(), [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    if (ordenados(QStringLiteral("column1")) != porCodigo)
        return QStringLiteral("O banco de dados do servidor PostgreSQL compara os textos pela ordem de um idioma, e o "
                              "Norvat precisa que ele os compare pelos códigos dos caracteres. Crie o banco de dados "
                              "com LOCALE_PROVIDER libc e LOCALE 'C.UTF-8' (veja o README) e passe os dados para ele "
                              "com o MudaServidor.");
    // The first value is the stored text and the second the pattern. Without wildcards the whole
    // text must match, so Ã, Ç, É and Ú must all be folded. SQLite's built-in LIKE folds only
    // ASCII letters, so a file passes only if its connection has a LIKE of its own.
    if (!banco.Existe(QStringLiteral("SELECT 1 FROM (VALUES (?)) AS p WHERE %1")
                          .arg(d.Parece(QStringLiteral("column1"))),
                      {QStringLiteral("JOÃO ÇÉU"), QStringLiteral("joão çéu")}))
        return QStringLiteral("O banco de dados do servidor PostgreSQL não iguala letras maiúsculas e minúsculas "
                              "acentuadas nas buscas. Crie o banco de dados com LOCALE_PROVIDER libc e LOCALE "
                              "'C.UTF-8' (veja o README) e passe os dados para ele com o MudaServidor.");
    return {};
}

const Dialeto& DialetoDe(MotorBanco motor)
{
    // Built on first use and kept to the program's end, so the references handed out stay valid.
    // They hold no data, so all connections can share them.
    static const DialetoArquivo arquivo;
    static const DialetoServidor servidor;
    if (motor == MotorBanco::PostgreSQL)
        return servidor;
    // Any engine other than PostgreSQL is treated as the file.
    return arquivo;
}

const Dialeto& DialetoDaConexao(const Banco& banco)
{
    return DialetoDe(banco.Motor());
}

} // namespace nucleo
