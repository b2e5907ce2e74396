// Statements written once, in the SQL both engines read as it stands, run on
// the engine of the test run (the file; the run's PostgreSQL server in the
// server pass) and give the same rows; and what the engines say apart comes
// from the connection's Dialeto.

#include "nucleo/Banco.h"
#include "nucleo/Dialeto.h"
#include "nucleo/CondicoesBusca.h"
#include "nucleo/FuncoesBanco.h"
#include "nucleo/DialetoBanco.h"
#include "nucleo/Sessao.h"
#include "nucleo/Valores.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <functional>
#include <limits>
#include <optional>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

QString ServicoDoTeste()
{
    return qEnvironmentVariable("NORVAT_TESTE_SERVICO");
}

// A database of the run's engine: a new file, or a new database of the
// run's server with the functions every server database has.
class DialetoComum : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (ServicoDoTeste().isEmpty()) {
            ASSERT_TRUE(pasta_.isValid());
            ASSERT_TRUE(banco_.Cria(pasta_.filePath(QStringLiteral("Norvat.mdb")))) << banco_.Erro().toStdString();
            return;
        }
        base_ = QStringLiteral("dialeto_comum_%1").arg(QCoreApplication::applicationPid());
        Banco admin;
        ASSERT_TRUE(admin.AbreServidor(ServicoDoTeste())) << admin.Erro().toStdString();
        admin.ExecutaForaDeTransacao(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base_));
        admin.ExecutaForaDeTransacao(
            QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER libc LOCALE 'C.UTF-8'").arg(base_));
        ASSERT_TRUE(banco_.AbreServidor(ServicoDoTeste(), base_)) << banco_.Erro().toStdString();
        for (const QString& sql : InstrucoesServidor())
            banco_.ExecutaProprio(sql);
    }

    void TearDown() override
    {
        banco_.Fecha();
        if (base_.isEmpty())
            return;
        Banco admin;
        if (admin.AbreServidor(ServicoDoTeste()))
            admin.ExecutaForaDeTransacao(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base_));
    }

    // Another workstation's connection to the test's database.
    void AbreOutro(Banco& outro)
    {
        if (banco_.NoServidor())
            ASSERT_TRUE(outro.AbreServidor(ServicoDoTeste(), base_));
        else
            ASSERT_TRUE(outro.AbreArquivo(banco_.Caminho()));
    }
    // <b> takes the write lock at once or fails (no wait for another's).
    static void SemEspera(Banco& b)
    {
        if (b.NoServidor())
            b.ExecutaProprio(QStringLiteral("SET lock_timeout = '50ms'"));
        else
            b.ExecutaForaDeTransacao(DialetoDaConexao(b).Ajuste(QStringLiteral("busy_timeout"), QStringLiteral("0")));
    }

    // The rows of a statement, each value as a text ("-" for Null).
    QList<QStringList> Linhas(const QString& sql, const QVariantList& valores = {}, bool escreve = false)
    {
        QList<QStringList> r;
        QSqlQuery q = escreve ? banco_.Grava(sql, valores) : banco_.Executa(sql, valores);
        while (q.isSelect() && q.next()) {
            QStringList linha;
            for (int i = 0; i < q.record().count(); ++i)
                linha << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            r << linha;
        }
        return r;
    }

    QTemporaryDir pasta_;
    QString base_;
    Banco banco_;
};

QList<QStringList> Esperado(std::initializer_list<std::initializer_list<const char*>> linhas)
{
    QList<QStringList> r;
    for (const auto& l : linhas) {
        QStringList linha;
        for (const char* v : l)
            linha << QString::fromUtf8(v);
        r << linha;
    }
    return r;
}

TEST_F(DialetoComum, CadaInstrucaoDaOMesmoResultadoNosDoisMotores)
{
    const Dialeto& d = DialetoDaConexao(banco_);
    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("Pessoa"), QStringLiteral("nome text, c bigint, x text")));
    const struct {
        const char* nome;
        QString sql;
        QVariantList valores;
        QList<QStringList> linhas;
        bool escreve = false;
    } casos[] = {
        {"linhas do teste",
         QStringLiteral("INSERT INTO Pessoa (nome, c, x) VALUES ('Ana', -1, '12abc'), ('Bia', 0, NULL), "
                        "('Caio', 1, ' 7'), ('Davi', 2, 'x'), (NULL, NULL, '3.9')"),
         {},
         {},
         true},
        // A comment holding an apostrophe, before and after a value.
        {"comentário com apóstrofo",
         QStringLiteral("SELECT nome FROM Pessoa WHERE c IS NOT DISTINCT FROM ? -- o cliente d'Ávila\n"
                        "ORDER BY nome NULLS FIRST"),
         {0},
         Esperado({{"Bia"}})},
        {"entre números negativos",
         QStringLiteral("SELECT nome FROM Pessoa WHERE c BETWEEN -1 AND 1 ORDER BY nome NULLS FIRST"),
         {},
         Esperado({{"Ana"}, {"Bia"}, {"Caio"}})},
        // A text read as a whole number as the file reads it, the call
        // across lines.
        {"inteiro() em vez de CAST",
         QStringLiteral("SELECT nome, inteiro(\nx) FROM Pessoa WHERE x IS NOT NULL ORDER BY rowid"),
         {},
         Esperado({{"Ana", "12"}, {"Caio", "7"}, {"Davi", "0"}, {"-", "3"}})},
        {"inteiro() de números e textos",
         QStringLiteral("SELECT inteiro(2.7), inteiro(-2.7), inteiro('  -15 peças'), inteiro(c) FROM Pessoa "
                        "WHERE nome = 'Davi'"),
         {},
         Esperado({{"2", "-2", "-15", "2"}})},
        // Nulls where the statement says.
        {"nulos primeiro",
         QStringLiteral("SELECT nome FROM Pessoa ORDER BY nome NULLS FIRST"),
         {},
         Esperado({{"-"}, {"Ana"}, {"Bia"}, {"Caio"}, {"Davi"}})},
        {"nulos por último, decrescente",
         QStringLiteral("SELECT c FROM Pessoa ORDER BY c DESC NULLS LAST"),
         {},
         Esperado({{"2"}, {"1"}, {"0"}, {"-1"}, {"-"}})},
        {"comparação que iguala nulos",
         QStringLiteral("SELECT x FROM Pessoa WHERE c IS NOT DISTINCT FROM ? AND nome IS DISTINCT FROM ?"),
         {QVariant(), QStringLiteral("Ana")},
         Esperado({{"3.9"}})},
        {"WITH … INSERT … RETURNING",
         QStringLiteral("WITH novo(nome, c) AS (VALUES (?, 3)) INSERT INTO Pessoa (nome, c) SELECT nome, c FROM novo "
                        "RETURNING nome, c"),
         {QStringLiteral("Eva")},
         Esperado({{"Eva", "3"}}),
         true},
        {"a linha do WITH está lá",
         QStringLiteral("SELECT count(*) FROM Pessoa WHERE nome = ? AND c = 3"),
         {QStringLiteral("Eva")},
         Esperado({{"1"}})},
        // The insert that leaves an existing key alone.
        {"chave existente fica como está",
         QStringLiteral("INSERT INTO Pessoa (rowid, nome, c) VALUES (?, ?, ?) ON CONFLICT DO NOTHING RETURNING rowid"),
         {1, QStringLiteral("Outro"), 9},
         {},
         true},
        {"chave nova entra",
         QStringLiteral("INSERT INTO Pessoa (rowid, nome, c) VALUES (?, ?, ?) ON CONFLICT DO NOTHING RETURNING rowid"),
         {90, QStringLiteral("Gil"), 4},
         Esperado({{"90"}}),
         true},
        {"a linha 1 não mudou",
         QStringLiteral("SELECT nome, c FROM Pessoa WHERE rowid = 1"),
         {},
         Esperado({{"Ana", "-1"}})},
        // A page past the first without a limit of -1.
        {"página com LIMIT e OFFSET",
         QStringLiteral("SELECT nome FROM Pessoa WHERE c >= 0 ORDER BY nome DESC NULLS LAST LIMIT ? OFFSET ?"),
         {2, 1},
         Esperado({{"Eva"}, {"Davi"}})},
        {"subconsulta com nome",
         QStringLiteral("SELECT count(*) FROM (SELECT nome FROM Pessoa WHERE c > ?) AS maiores"),
         {0},
         Esperado({{"4"}})},
        {"nomes entre aspas e condição verdadeira",
         QStringLiteral("SELECT \"nome\" FROM \"pessoa\" WHERE true AND \"c\" = ?"),
         {2},
         Esperado({{"Davi"}})},
        {"ifnull de número e texto",
         QStringLiteral("SELECT ifnull(c, 'sem'), ifnull(nome, '') FROM Pessoa WHERE x = '3.9'"),
         {},
         Esperado({{"sem", ""}})},
    };
    for (const auto& c : casos) {
        try {
            EXPECT_EQ(Linhas(c.sql, c.valores, c.escreve), c.linhas) << c.nome;
        } catch (const ErroBanco& e) {
            ADD_FAILURE() << c.nome << ": " << e.Texto().toStdString();
        }
    }
}

// A table of the program's own gets its key on both engines, and a trigger
// that refuses a row is made and dropped by the dialect.
TEST_F(DialetoComum, TabelaDoProgramaTemChaveELeSeusGatilhos)
{
    const Dialeto& d = DialetoDaConexao(banco_);
    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("Nota"), QStringLiteral("valor bigint")));
    const qint64 a = Banco::Inserido(banco_.Grava(QStringLiteral("INSERT INTO Nota (valor) VALUES (?) RETURNING rowid"), {5}));
    const qint64 b = Banco::Inserido(banco_.Grava(QStringLiteral("INSERT INTO Nota (valor) VALUES (?) RETURNING rowid"), {6}));
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, a + 1);

    // A trigger refusing a negative value, then gone.
    for (const QString& sql : d.GatilhoRecusa(QStringLiteral("recusa_negativo"), QStringLiteral("BEFORE"),
                                              QStringLiteral("INSERT"), QStringLiteral("Nota"),
                                              QStringLiteral("new.valor < 0"), QStringLiteral("valor negativo")))
        banco_.ExecutaProprio(sql);
    try {
        banco_.Altera(QStringLiteral("INSERT INTO Nota (valor) VALUES (?)"), {-1});
        ADD_FAILURE() << "o gatilho não recusou";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.Texto().contains(QLatin1String("valor negativo"))) << e.Texto().toStdString();
    }
    banco_.Altera(QStringLiteral("INSERT INTO Nota (valor) VALUES (?)"), {1});
    for (const QString& sql : d.ApagaGatilho(QStringLiteral("recusa_negativo"), QStringLiteral("Nota")))
        banco_.ExecutaProprio(sql);
    banco_.Altera(QStringLiteral("INSERT INTO Nota (valor) VALUES (?)"), {-1});
    EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT count(*) FROM Nota")), 4);

    banco_.ExecutaProprio(d.ApagaTabela(QStringLiteral("Nota")));
    EXPECT_FALSE(banco_.TabelaExiste(QStringLiteral("Nota")));
}

// The write lock is the dialect's: a second connection waits for it (here:
// gives up at once) while the first holds it.
TEST_F(DialetoComum, TransacaoDeEscritaSeguraATrava)
{
    const Dialeto& d = DialetoDaConexao(banco_);
    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("Conta"), QStringLiteral("n bigint")));
    Banco outro;
    ASSERT_NO_FATAL_FAILURE(AbreOutro(outro));
    Transacao t(banco_, Transacao::Escrita);
    banco_.Altera(QStringLiteral("INSERT INTO Conta (n) VALUES (1)"));
    // The other connection cannot take the lock while this one holds it.
    SemEspera(outro);
    EXPECT_THROW({ Transacao nao(outro, Transacao::Escrita); }, ErroBanco);
    t.Confirma();
    Transacao depois(outro, Transacao::Escrita);
    outro.Altera(QStringLiteral("INSERT INTO Conta (n) VALUES (2)"));
    depois.Confirma();
    EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT sum(n) FROM Conta")), 3);
}

// The integrity check is a real one on both engines: the file's own check;
// on the server amcheck over every index and table, or a clear "not
// available" — never a fixed "ok".
TEST_F(DialetoComum, VerificacaoDeIntegridadeDeVerdade)
{
    const Dialeto& d = DialetoDaConexao(banco_);
    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("Item"), QStringLiteral("nome text")));
    banco_.ExecutaProprio(QStringLiteral("CREATE INDEX IxItem ON Item (nome)"));
    banco_.Altera(QStringLiteral("INSERT INTO Item (nome) VALUES ('a'), ('b')"));
    const Integridade r = d.VerificaIntegridade(banco_);
    if (!banco_.NoServidor()) {
        EXPECT_EQ(r.estado, Integridade::Integra);
        EXPECT_EQ(r.linhas, QStringList{QStringLiteral("ok")});
        return;
    }
    const bool temAmcheck =
        banco_.Existe(QStringLiteral("SELECT 1 FROM pg_available_extensions WHERE name = 'amcheck'"));
    if (temAmcheck) {
        EXPECT_EQ(r.estado, Integridade::Integra) << r.linhas.join(QLatin1Char('\n')).toStdString();
        // It checked: the extension is there now.
        EXPECT_TRUE(banco_.Existe(QStringLiteral("SELECT 1 FROM pg_extension WHERE extname = 'amcheck'")));
    } else {
        EXPECT_EQ(r.estado, Integridade::Indisponivel);
        ASSERT_FALSE(r.linhas.isEmpty());
        EXPECT_TRUE(r.linhas.first().startsWith(QStringLiteral("Não foi possível verificar")));
    }
    // The file's check asked of the server is an error, not an answer.
    EXPECT_THROW(banco_.Executa(QStringLiteral("PRAGMA integrity_check")), ErroBanco);
}

// A name either engine keeps for itself, or with an accented letter, is
// written in quotes in small letters and read so by both; a plain name
// stays as it is; anything else is refused.
// While a PlanoUnico lives the server's session keeps one plan for every
// value of a kept statement, and goes back to choosing by itself after it,
// also when a transaction that changed it was undone; the statements give
// the same rows either way, on both engines.
TEST_F(DialetoComum, PlanoUnicoSoEnquantoVive)
{
    banco_.ExecutaProprio(QStringLiteral("CREATE TABLE Plano (Nome TEXT)"));
    banco_.Altera(QStringLiteral("INSERT INTO Plano (Nome) VALUES ('ANA'), ('BIA')"));
    const auto modo = [this] {
        return banco_.NoServidor() ? banco_.Valor(QStringLiteral("SELECT current_setting('plan_cache_mode')")).toString()
                                   : QStringLiteral("-");
    };
    const auto conta = [this](const char* nome) {
        return banco_.Inteiro(QStringLiteral("SELECT count(*) FROM Plano WHERE Nome = ?"), {QString::fromLatin1(nome)});
    };
    const QString proprio = banco_.NoServidor() ? QStringLiteral("auto") : QStringLiteral("-");
    const QString unico = banco_.NoServidor() ? QStringLiteral("force_generic_plan") : QStringLiteral("-");
    EXPECT_EQ(modo(), proprio);
    {
        const PlanoUnico plano(banco_);
        EXPECT_EQ(conta("ANA"), 1);
        EXPECT_EQ(modo(), unico);
        {
            const PlanoUnico dentro(banco_, false);
            EXPECT_EQ(modo(), proprio);
        }
        EXPECT_EQ(modo(), unico);
        EXPECT_EQ(conta("CAIO"), 0);
    }
    EXPECT_EQ(modo(), proprio);
    EXPECT_EQ(conta("BIA"), 1);
    // Set inside a transaction undone: the setting goes with it, and the
    // next statement sets it again as it should be.
    {
        Transacao t(banco_);
        const PlanoUnico plano(banco_);
        EXPECT_EQ(conta("ANA"), 1);
        EXPECT_EQ(modo(), unico);
    }
    {
        const PlanoUnico plano(banco_);
        EXPECT_EQ(modo(), unico);
    }
    // A statement run as it stands is no part of the search either.
    if (banco_.NoServidor()) {
        QSqlQuery q = banco_.ExecutaProprio(QStringLiteral("SELECT current_setting('plan_cache_mode')"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), proprio);
    }
    {
        const PlanoUnico plano(banco_);
        EXPECT_EQ(modo(), unico);
    }
    {
        Transacao t(banco_);
        EXPECT_EQ(modo(), proprio);
        const PlanoUnico plano(banco_);
        EXPECT_EQ(conta("ANA"), 1);
        t.Desfaz();
    }
    EXPECT_EQ(modo(), proprio);
}

TEST_F(DialetoComum, NomesQueAmbosOsMotoresLeem)
{
    const struct {
        const char* nome;
        const char* escrito;
    } nomes[] = {
        {"NomeCliente", "NomeCliente"}, {"Desc", "\"desc\""},         {"Order", "\"order\""},
        {"user", "\"user\""},           {"Situação", "\"situação\""}, {"_x1", "_x1"},
        // Letters and numbers of every script, by code point.
        {"x\u00B2", "\"x\u00B2\""},       {"\U0001D400b", "\"\U0001D400b\""},
    };
    // Asked twice: the second answer is the one kept from the first.
    for (int vez = 0; vez < 2; ++vez) {
        for (const auto& n : nomes)
            EXPECT_EQ(Banco::Nome(QString::fromUtf8(n.nome)).toStdString(), std::string(n.escrito)) << n.nome;
        for (const char* ruim : {"", "a b", "x;y", "1a", "[a]", "\"a\"", "a-b", "\u00B2x"})
            EXPECT_THROW(Banco::Nome(QString::fromUtf8(ruim)), ErroBanco) << ruim;
        // Half of a surrogate pair is no character.
        EXPECT_THROW(Banco::Nome(QStringLiteral("a") + QChar(0xD835)), ErroBanco);
        EXPECT_THROW(Banco::Nome(QString(QChar(0xDC00)) + QStringLiteral("a")), ErroBanco);
    }

    const Dialeto& d = DialetoDaConexao(banco_);
    const QString desc = Banco::Nome(QStringLiteral("Desc")), situacao = Banco::Nome(QStringLiteral("Situação")),
                  ordem = Banco::Nome(QStringLiteral("Order"));
    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("User"),
                                QStringLiteral("%1 text, %2 text, %3 bigint").arg(desc, situacao, ordem)));
    banco_.Altera(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?), (?, ?, ?), (?, ?, ?)")
                       .arg(Banco::Nome(QStringLiteral("User")), desc, situacao, ordem),
                   {QStringLiteral("b"), QStringLiteral("aberta"), 2, QStringLiteral("a"), QStringLiteral("fechada"),
                    1, QStringLiteral("c"), QVariant(), QVariant()});
    // Had SQLite read a quoted name as a text, every row would be equal.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 IS NOT NULL ORDER BY %4 NULLS FIRST")
                         .arg(desc, situacao, Banco::Nome(QStringLiteral("User")), ordem)),
              Esperado({{"a", "fechada"}, {"b", "aberta"}}));
}

// The trigram search as each engine makes it (the file's trigram table, the
// server's view of the searched column): the rows holding the typed text
// exactly, its quotes, '%' and '_' included, by every form of the condition.
TEST_F(DialetoComum, BuscaPorTrigramasAchaOTextoDigitado)
{
    const Dialeto& d = DialetoDaConexao(banco_);
    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("Fone"), QStringLiteral("Telefone text")));
    banco_.Altera(QStringLiteral("INSERT INTO Fone (Telefone) VALUES (?), (?), (?), (?), (?), (?)"),
                   {QStringLiteral("11 5555-0101"), QStringLiteral("21 9999-0202"), QStringLiteral("a\"b 123"),
                    QStringLiteral("50% off"), QStringLiteral("x_y 777"), QVariant()});
    if (banco_.NoServidor()) {
        banco_.ExecutaProprio(QStringLiteral("CREATE VIEW buscafone AS SELECT rowid, telefone FROM fone"));
    } else {
        banco_.ExecutaProprio(QStringLiteral("CREATE VIRTUAL TABLE BuscaFone USING fts5(Telefone, content='', "
                                      "tokenize='trigram')"));
        banco_.Altera(QStringLiteral("INSERT INTO BuscaFone (rowid, Telefone) SELECT rowid, Telefone FROM Fone"));
    }
    const QString indice = QStringLiteral("BuscaFone"), coluna = QStringLiteral("Telefone");
    const struct {
        const char* texto;
        QList<QStringList> linhas;
    } casos[] = {
        {"555", Esperado({{"11 5555-0101"}})},
        {"9-0", Esperado({{"21 9999-0202"}})},
        {"a\"b", Esperado({{"a\"b 123"}})},
        {"0% o", Esperado({{"50% off"}})},
        {"5%o", {}},
        {"x_y", Esperado({{"x_y 777"}})},
        {"x?y", {}},
    };
    for (const auto& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        const QVariant valor = d.ValorTrigramas(coluna, texto);
        EXPECT_EQ(Linhas(QStringLiteral("SELECT Telefone FROM Fone WHERE %1 ORDER BY rowid")
                             .arg(d.CondicaoTrigramas(indice, coluna)),
                         {valor}),
                  c.linhas)
            << c.texto;
        EXPECT_EQ(Linhas(QStringLiteral("SELECT Telefone FROM Fone WHERE %1 ORDER BY Telefone")
                             .arg(d.TrigramasDaTabela(indice, coluna)),
                         {valor}),
                  c.linhas)
            << c.texto;
        QList<QStringList> achados;
        for (const QStringList& l : Linhas(QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid")
                                               .arg(Banco::Nome(indice), d.CasaTrigramas(indice, coluna)),
                                           {valor}))
            achados << QStringList{banco_.Valor(QStringLiteral("SELECT Telefone FROM Fone WHERE rowid = ?"),
                                                {l.first().toLongLong()})
                                       .toString()};
        EXPECT_EQ(achados, c.linhas) << c.texto;
    }
}

// The layer behaves alike on both engines, whatever a statement's text:
// a nested read loses no row, a whole number reads by one rule, a refusal's
// text may hold '%', a new row's key comes from RETURNING or the call is
// refused, and the write lock is taken by the method called.
TEST_F(DialetoComum, CamadaIgualNosDoisMotores)
{
    const Dialeto& d = DialetoDaConexao(banco_);
    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("Sete"), QStringLiteral("n bigint, t text")));
    for (int i = 1; i <= 7; ++i)
        banco_.Altera(QStringLiteral("INSERT INTO Sete (n, t) VALUES (?, ?)"), {i, QString::number(i)});

    // 1. A read that another statement runs under: every row still comes.
    const struct {
        const char* nome;
        std::function<int()> conta;
    } aninhadas[] = {
        {"Valor dentro de Executa",
         [&] {
             int linhas = 0;
             QSqlQuery q = banco_.Executa(QStringLiteral("SELECT n FROM Sete ORDER BY n"));
             while (q.next()) {
                 banco_.Valor(QStringLiteral("SELECT t FROM Sete WHERE n = ?"), {q.value(0)});
                 ++linhas;
             }
             return linhas;
         }},
        {"escrita dentro de Executa",
         [&] {
             int linhas = 0;
             QSqlQuery q = banco_.Executa(QStringLiteral("SELECT n FROM Sete ORDER BY n"));
             while (q.next()) {
                 banco_.Altera(QStringLiteral("UPDATE Sete SET t = t WHERE n = ?"), {q.value(0)});
                 ++linhas;
             }
             return linhas;
         }},
        {"Executa dentro de PercorreLinhas",
         [&] {
             int linhas = 0;
             banco_.PercorreLinhas(QStringLiteral("SELECT n FROM Sete ORDER BY n"), {}, [&](QVector<QVariant>& l) {
                 QSqlQuery dentro = banco_.Executa(QStringLiteral("SELECT t FROM Sete WHERE n = ?"), {l.at(0)});
                 linhas += dentro.next() ? 1 : 0;
                 return true;
             });
             return linhas;
         }},
        {"a mesma leitura dentro de si",
         [&] {
             int linhas = 0;
             banco_.PercorreInteiros(QStringLiteral("SELECT n FROM Sete WHERE n >= ? ORDER BY n"), {1}, [&](qint64) {
                 banco_.PercorreInteiros(QStringLiteral("SELECT n FROM Sete WHERE n >= ? ORDER BY n"), {7},
                                         [](qint64) {});
                 ++linhas;
             });
             return linhas;
         }},
    };
    for (const auto& c : aninhadas)
        EXPECT_EQ(c.conta(), 7) << c.nome;

    // 2. One reading of whole numbers, the same from a table and from an
    // expression, by Inteiro and PercorreInteiros.
    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("Numero"), QStringLiteral("t text")));
    const struct {
        QVariant guardado;
        qint64 lido;
    } numeros[] = {
        {QStringLiteral("12abc"), 12},
        {QStringLiteral("3.9"), 3},
        {QStringLiteral(" -7 peças"), -7},
        {QStringLiteral("+5"), 5},
        {QStringLiteral("abc"), 0},
        {QStringLiteral(""), 0},
        {QStringLiteral("1e3"), 1},
        {QStringLiteral("99999999999999999999"), std::numeric_limits<qint64>::max()},
        {QStringLiteral("-99999999999999999999"), std::numeric_limits<qint64>::min()},
        {QVariant(), 0},
    };
    for (const auto& c : numeros) {
        banco_.Altera(QStringLiteral("DELETE FROM Numero"));
        banco_.Altera(QStringLiteral("INSERT INTO Numero (t) VALUES (?)"), {c.guardado});
        const std::string nome = c.guardado.toString().toStdString();
        EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT t FROM Numero")), c.lido) << nome;
        QList<qint64> lidos;
        banco_.PercorreInteiros(QStringLiteral("SELECT t FROM Numero"), {}, [&](qint64 v) { lidos << v; });
        EXPECT_EQ(lidos, QList<qint64>{c.lido}) << nome;
        EXPECT_EQ(LeInteiro(c.guardado), c.lido) << nome;
    }
    const struct {
        const char* expressao;
        qint64 lido;
    } expressoes[] = {
        {"2.7", 2}, {"-2.7", -2}, {"0.5", 0}, {"7", 7}, {"'3.9'", 3}, {"'12abc'", 12}, {"1 = 1", 1},
    };
    for (const auto& c : expressoes) {
        const QString sql = QStringLiteral("SELECT %1").arg(QLatin1String(c.expressao));
        EXPECT_EQ(banco_.Inteiro(sql), c.lido) << c.expressao;
        QList<qint64> lidos;
        banco_.PercorreInteiros(sql, {}, [&](qint64 v) { lidos << v; });
        EXPECT_EQ(lidos, QList<qint64>{c.lido}) << c.expressao;
    }

    // 3. A refusal whose text holds '%' (and quotes) is made and says it.
    const QString recusa = QStringLiteral("Desconto acima de 10% (d'Ávila) não é permitido %s %%");
    for (const QString& sql : d.GatilhoRecusa(QStringLiteral("recusa_desconto"), QStringLiteral("BEFORE"),
                                              QStringLiteral("INSERT"), QStringLiteral("Sete"),
                                              QStringLiteral("new.n > 10"), recusa))
        banco_.ExecutaProprio(sql);
    try {
        banco_.Altera(QStringLiteral("INSERT INTO Sete (n) VALUES (?)"), {11});
        ADD_FAILURE() << "o gatilho não recusou";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.Texto().contains(recusa)) << e.Texto().toStdString();
    }
    for (const QString& sql : d.ApagaGatilho(QStringLiteral("recusa_desconto"), QStringLiteral("Sete")))
        banco_.ExecutaProprio(sql);

    // 6. The new row's key: from RETURNING on both, else a refusal.
    const qint64 chave = banco_.Insere(QStringLiteral("INSERT INTO Sete (n) VALUES (?) RETURNING rowid"), {8});
    EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT n FROM Sete WHERE rowid = ?"), {chave}), 8);
    const qint64 outra = Banco::Inserido(banco_.Grava(QStringLiteral("INSERT INTO Sete (n) VALUES (?) RETURNING rowid"), {9}));
    EXPECT_EQ(outra, banco_.Inteiro(QStringLiteral("SELECT rowid FROM Sete WHERE n = 9")));
    EXPECT_THROW(banco_.Insere(QStringLiteral("INSERT INTO Sete (n) VALUES (?)"), {10}), ErroBanco);
    EXPECT_THROW(Banco::Inserido(banco_.Grava(QStringLiteral("INSERT INTO Sete (n) VALUES (?)"), {10})), ErroBanco);

    // 7. The lock comes with the method, whatever the text begins with: a
    // write waits for another workstation's write transaction; a write
    // given to a read is refused and writes nothing.
    Banco outro;
    ASSERT_NO_FATAL_FAILURE(AbreOutro(outro));
    const qint64 antes = banco_.Inteiro(QStringLiteral("SELECT count(*) FROM Sete"));
    const QString escritas[] = {
        QStringLiteral("INSERT INTO Sete (n) VALUES (?)"),
        QStringLiteral("/* um comentário */ INSERT INTO Sete (n) VALUES (?)"),
        QStringLiteral("-- um comentário\nUPDATE Sete SET t = 'x' WHERE n = ?"),
        QStringLiteral("WITH novo(n) AS (VALUES (CAST(? AS bigint))) INSERT INTO Sete (n) SELECT n FROM novo"),
        QStringLiteral("(DELETE FROM Sete WHERE n = ?)"),
    };
    {
        Transacao t(outro, Transacao::Escrita);
        banco_.ExecutaProprio(d.Ajuste(QStringLiteral("busy_timeout"), QStringLiteral("50")));
        for (const QString& sql : escritas)
            EXPECT_THROW(banco_.Altera(sql, {1}), ErroBanco) << sql.toStdString();
    }
    for (const QString& sql : escritas) {
        if (sql.startsWith(QLatin1Char('(')))
            continue; // not a statement for either engine: refused as such above
        EXPECT_THROW(banco_.Executa(sql, {100}), ErroBanco) << sql.toStdString();
        EXPECT_THROW(banco_.Valor(sql, {100}), ErroBanco) << sql.toStdString();
        EXPECT_THROW(banco_.PercorreLinhas(sql, {100}, [](QVector<QVariant>&) { return true; }), ErroBanco)
            << sql.toStdString();
    }
    EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT count(*) FROM Sete")), antes);
    EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT count(*) FROM Sete WHERE n = 100")), 0);
    // The lock let go, each write goes through.
    EXPECT_EQ(banco_.Altera(escritas[1], {101}), 1);
    EXPECT_EQ(banco_.Altera(escritas[3], {102}), 1);
}

// Without the right to amcheck's functions (installed by a superuser, the
// shop's role an ordinary one) the server's check says it could not check
// and why: the database is not called damaged.
// A read hands over its rows whole: the same statement run again, with
// other values, while the first's rows are read, or inside a write
// transaction, leaves each caller the rows, Nulls and columns it read (on a
// server the statement stays prepared between reads).
TEST_F(DialetoComum, LeituraRepetidaDeixaACadaUmSuasLinhas)
{
    const Dialeto& d = DialetoDaConexao(banco_);
    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("Cliente"), QStringLiteral("CodCliente text, NomeCliente text")));
    const QString insere = QStringLiteral("INSERT INTO Cliente (CodCliente, NomeCliente) VALUES (?, ?)");
    banco_.Altera(insere, {"1", "ANA"});
    banco_.Altera(insere, {"2", QVariant()});
    banco_.Altera(insere, {"3", "CAIO"});
    const QString sql =
        QStringLiteral("SELECT CodCliente, NomeCliente, rowid FROM Cliente WHERE rowid >= ? ORDER BY rowid");
    const auto le = [](QSqlQuery& q) {
        QStringList r;
        while (q.next())
            r << q.value(0).toString() + QLatin1Char(':')
                     + (q.isNull(1) ? QStringLiteral("<nulo>")
                                    : q.record().value(QStringLiteral("NomeCliente")).toString());
        return r.join(QLatin1Char(' '));
    };
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta == 0 ? "fora de transação" : "numa transação de escrita");
        std::optional<Transacao> t;
        if (volta == 1) {
            t.emplace(banco_);
            banco_.Altera(insere, {"4", "DIR"});
        }
        QSqlQuery a = banco_.Executa(sql, {1});
        ASSERT_TRUE(a.next());
        EXPECT_EQ(a.value(1).toString(), QStringLiteral("ANA"));
        QSqlQuery b = banco_.Executa(sql, {3});
        QStringList dentro;
        while (a.next()) {
            QSqlQuery c = banco_.Executa(sql, {a.value(2)});
            dentro << le(c);
        }
        if (volta == 0) {
            EXPECT_EQ(dentro.join(QLatin1Char('|')), QStringLiteral("2:<nulo> 3:CAIO|3:CAIO"));
            EXPECT_EQ(le(b), QStringLiteral("3:CAIO"));
        } else {
            EXPECT_EQ(dentro.join(QLatin1Char('|')), QStringLiteral("2:<nulo> 3:CAIO 4:DIR|3:CAIO 4:DIR|4:DIR"));
            EXPECT_EQ(le(b), QStringLiteral("3:CAIO 4:DIR"));
        }
    }
}

// Past the most statements a connection keeps prepared, the one used
// longest ago goes, never one being stepped: a read goes on handing over its
// rows while seventy other statements run for each of them.
TEST_F(DialetoComum, ComandosAlemDosGuardadosNaoTiramOQueEstaEmUso)
{
    const Dialeto& d = DialetoDaConexao(banco_);
    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("Sete"), QStringLiteral("n bigint")));
    for (int i = 1; i <= 3; ++i)
        banco_.Altera(QStringLiteral("INSERT INTO Sete (n) VALUES (?)"), {i});
    QStringList vistos;
    banco_.PercorreLinhas(QStringLiteral("SELECT n FROM Sete ORDER BY n"), {}, [&](QVector<QVariant>& l) {
        const qint64 n = l.at(0).toLongLong();
        for (int k = 0; k < 70; ++k) {
            const QString sql = QStringLiteral("SELECT n + %1 FROM Sete WHERE n = ?").arg(k);
            qint64 lido = -1;
            if (k % 2) {
                lido = banco_.Inteiro(sql, {n});
            } else {
                QSqlQuery q = banco_.Executa(sql, {n});
                if (q.next())
                    lido = q.value(0).toLongLong();
            }
            EXPECT_EQ(lido, n + k) << k;
        }
        vistos << QString::number(n);
        return true;
    });
    EXPECT_EQ(vistos.join(QLatin1Char(' ')), QStringLiteral("1 2 3"));
}

TEST_F(DialetoComum, VerificacaoSemPermissaoNaoDizDanificada)
{
    if (!banco_.NoServidor())
        GTEST_SKIP() << "o arquivo sempre se verifica";
    if (!banco_.Existe(QStringLiteral("SELECT 1 FROM pg_available_extensions WHERE name = 'amcheck'")))
        GTEST_SKIP() << "servidor sem amcheck";
    const Dialeto& d = DialetoDaConexao(banco_);
    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("Item"), QStringLiteral("nome text")));
    banco_.ExecutaProprio(QStringLiteral("CREATE INDEX IxItem ON Item (nome)"));
    banco_.ExecutaProprio(QStringLiteral("CREATE EXTENSION IF NOT EXISTS amcheck"));
    const QString papel = base_ + QStringLiteral("_loja");
    banco_.ExecutaProprio(QStringLiteral("DROP ROLE IF EXISTS %1").arg(papel));
    banco_.ExecutaProprio(QStringLiteral("CREATE ROLE %1").arg(papel));
    banco_.ExecutaProprio(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(papel));
    banco_.ExecutaProprio(QStringLiteral("SET ROLE %1").arg(papel));
    const Integridade r = d.VerificaIntegridade(banco_);
    banco_.ExecutaProprio(QStringLiteral("RESET ROLE"));
    banco_.ExecutaProprio(QStringLiteral("DROP OWNED BY %1").arg(papel));
    banco_.ExecutaProprio(QStringLiteral("DROP ROLE %1").arg(papel));
    EXPECT_EQ(r.estado, Integridade::Indisponivel) << r.linhas.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(r.linhas.size(), 1);
    EXPECT_TRUE(r.linhas.first().startsWith(QStringLiteral("Não foi possível verificar"))) << r.linhas.first().toStdString();
    EXPECT_TRUE(r.linhas.first().contains(QStringLiteral("permissão"))) << r.linhas.first().toStdString();
    // With the right, the same check checks.
    EXPECT_EQ(d.VerificaIntegridade(banco_).estado, Integridade::Integra);
}

// Names with accents, capitals, blanks and signs come in one Portuguese
// order on both engines, through the dialect's order of names: letters
// first, then accents, then a small letter before its capital. The
// database says it holds that order (the check a program makes when it
// opens one).
TEST_F(DialetoComum, NomesNaMesmaOrdemNosDoisMotores)
{
    const Dialeto& d = DialetoDaConexao(banco_);
    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("Nome"), QStringLiteral("n text")));
    const char* const esperado[] = {"",      "10",    "9",     "a",     "á",     "ana",       "Ana",   "Ana Maria",
                                    "Ana-Maria", "Ânia", "avila", "Avila", "Ávila", "b",         "B",     "cação",
                                    "çaí",   "caio",  "Caio",  "erico", "Érico", "Eva",       "n",     "ñ",
                                    "o'Neil", "ONEIL", "oz",   "Öz",    "Z",     "ze",        "Zé"};
    // Written in another order: the last first, then every other one.
    QStringList nomes;
    for (const char* n : esperado)
        nomes.prepend(QString::fromUtf8(n));
    for (int i = 0; i < nomes.size(); i += 2)
        nomes.move(i, nomes.size() - 1);
    for (const QString& n : nomes)
        banco_.Altera(QStringLiteral("INSERT INTO Nome (n) VALUES (?)"), {n});
    QStringList lidos;
    QSqlQuery q = banco_.Executa(
        QStringLiteral("SELECT n FROM Nome ORDER BY %1 NULLS FIRST, rowid").arg(d.OrdemNomes(QStringLiteral("n"))));
    while (q.next())
        lidos << q.value(0).toString();
    QStringList ordem;
    for (const char* n : esperado)
        ordem << QString::fromUtf8(n);
    EXPECT_EQ(lidos, ordem);
    // A name's place found by comparison, as a page read by key does.
    EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT count(*) FROM Nome WHERE %1 < ?").arg(d.OrdemNomes(QStringLiteral("n"))),
                             {QStringLiteral("B")}),
              14);
    EXPECT_EQ(ConfereTextos(banco_), QString());
}

// A name folded as the searches compare it: letter case and accents gone,
// the same by the program and by each engine's dobra() (the stored copies
// are written by both).
TEST_F(DialetoComum, NomeDobradoSemAcentoIgualNosDoisMotores)
{
    const Dialeto& d = DialetoDaConexao(banco_);
    const struct {
        const char* nome;
        const char* dobrado;
    } casos[] = {{"JOÃO D'ÁVILA", "joao d'avila"}, {"joão", "joao"},       {"Joao", "joao"},
                 {"ÂNIA ÉRICO Ç", "ania erico c"}, {"Ñandú Öz", "nandu oz"}, {"100% ELETRO_X", "100% eletro_x"},
                 {"Zé Ü ï ÿ", "ze u i y"},          {"", ""}};
    for (const auto& c : casos) {
        const QString nome = QString::fromUtf8(c.nome);
        EXPECT_EQ(DobraBusca(nome), QString::fromUtf8(c.dobrado)) << c.nome;
        EXPECT_EQ(banco_.Valor(QStringLiteral("SELECT %1").arg(CondicoesBusca::Dobrado(d, QStringLiteral("?"))), {nome}).toString(),
                  QString::fromUtf8(c.dobrado))
            << c.nome;
    }
    // Every accented letter of Latin-1 (small and capital) folded alike by
    // the program and the engine.
    QString acentuadas, simples;
    LetrasSemAcento(acentuadas, simples);
    ASSERT_EQ(acentuadas.size(), simples.size());
    EXPECT_GT(acentuadas.size(), 100);
    QString latinas, esperadas;
    for (qsizetype i = 0; i < acentuadas.size(); ++i)
        if (acentuadas[i].unicode() < 0x100) {
            latinas += acentuadas[i];
            esperadas += simples[i];
        }
    EXPECT_GE(latinas.size(), 53); // "À".."ÿ" with an accent, small and capital
    EXPECT_EQ(banco_.Valor(QStringLiteral("SELECT %1").arg(CondicoesBusca::Dobrado(d, QStringLiteral("?"))), {latinas}).toString(),
              esperadas);
    EXPECT_EQ(DobraBusca(latinas), esperadas);
}

// The server's own operators and functions stay its own: the program's
// connection keeps the server's search path, nothing in the schema public
// bears a name of PostgreSQL's catalog, and LIKE means for the program what
// it means for any client (the dialect's match ignores letter case).
TEST_F(DialetoComum, NadaDoPostgreSQLSombreado)
{
    if (!banco_.NoServidor())
        GTEST_SKIP() << "só no servidor";
    EXPECT_EQ(banco_.Valor(QStringLiteral("SELECT pg_catalog.current_setting('search_path')")).toString(),
              banco_.Valor(QStringLiteral("SELECT boot_val FROM pg_catalog.pg_settings WHERE name = 'search_path'"))
                  .toString());
    EXPECT_EQ(banco_.Valor(QStringLiteral("SELECT pg_catalog.current_setting('search_path')")).toString(), QStringLiteral("\"$user\", public"));
    // (pg_trgm's own operators are the extension's, not the program's.)
    QStringList sombras;
    QSqlQuery q = banco_.Executa(QStringLiteral(
        "SELECT p.proname FROM pg_catalog.pg_proc p WHERE p.pronamespace = 'public'::regnamespace AND EXISTS "
        "(SELECT 1 FROM pg_catalog.pg_proc c WHERE c.pronamespace = 'pg_catalog'::regnamespace AND c.proname = "
        "p.proname) AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend e WHERE e.objid = p.oid AND e.deptype = 'e') "
        "UNION ALL SELECT o.oprname FROM pg_catalog.pg_operator o WHERE o.oprnamespace = "
        "'public'::regnamespace AND EXISTS (SELECT 1 FROM pg_catalog.pg_operator c WHERE c.oprnamespace = "
        "'pg_catalog'::regnamespace AND c.oprname = o.oprname) AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend "
        "e WHERE e.objid = o.oid AND e.deptype = 'e')"));
    while (q.next())
        sombras << q.value(0).toString();
    EXPECT_EQ(sombras, QStringList());
    const Dialeto& d = DialetoDaConexao(banco_);
    EXPECT_FALSE(banco_.Existe(QStringLiteral("SELECT 1 WHERE 'Ana' LIKE 'ana'")));
    EXPECT_TRUE(banco_.Existe(QStringLiteral("SELECT 1 WHERE %1").arg(d.Parece(QStringLiteral("'JOÃO'"))),
                              {QStringLiteral("joão")}));
    EXPECT_TRUE(banco_.Existe(QStringLiteral("SELECT 1 WHERE %1").arg(d.Parece(QStringLiteral("CAST(123 AS bigint)"))),
                              {QStringLiteral("%2%")}));
}

// A write given to a read is refused inside a write transaction too, on
// both engines, whatever the statement begins with; the transaction goes
// on whole after the refusal, and a read's rows may be written for one by
// one as they come.
TEST_F(DialetoComum, LeituraRecusaEscritaDentroDaTransacao)
{
    const Dialeto& d = DialetoDaConexao(banco_);
    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("Sete"), QStringLiteral("n bigint, t text")));
    for (int i = 1; i <= 3; ++i)
        banco_.Altera(QStringLiteral("INSERT INTO Sete (n, t) VALUES (?, ?)"), {i, QString::number(i)});
    const QString escritas[] = {
        QStringLiteral("DELETE FROM Sete WHERE n >= ?"),
        QStringLiteral("UPDATE Sete SET t = 'x' WHERE n >= ? RETURNING n"),
        QStringLiteral("INSERT INTO Sete (n) VALUES (?) RETURNING n"),
    };
    // A write the server reads as a query (the file refuses it as no
    // statement of its own).
    const QString escritaComoConsulta =
        QStringLiteral("WITH x AS (DELETE FROM Sete WHERE n >= ? RETURNING n) SELECT count(*) FROM x");
    const QString recusa = QStringLiteral("Uma instrução que altera o banco de dados foi dada como leitura.");
    {
        Transacao t(banco_);
        banco_.Altera(QStringLiteral("INSERT INTO Sete (n, t) VALUES (?, ?)"), {4, QStringLiteral("4")});
        const struct {
            const char* nome;
            std::function<void(const QString&)> le;
        } leituras[] = {
            {"Executa", [&](const QString& sql) { banco_.Executa(sql, {1}); }},
            {"Valor", [&](const QString& sql) { banco_.Valor(sql, {1}); }},
            {"Existe", [&](const QString& sql) { banco_.Existe(sql, {1}); }},
            {"Inteiro", [&](const QString& sql) { banco_.Inteiro(sql, {1}); }},
            {"PercorreLinhas",
             [&](const QString& sql) { banco_.PercorreLinhas(sql, {1}, [](QVector<QVariant>&) { return true; }); }},
        };
        for (const auto& l : leituras) {
            for (const QString& sql : escritas) {
                try {
                    l.le(sql);
                    ADD_FAILURE() << l.nome << ": " << sql.toStdString();
                } catch (const ErroBanco& e) {
                    EXPECT_EQ(e.Texto(), recusa) << l.nome << ": " << sql.toStdString();
                }
            }
        }
        EXPECT_THROW(banco_.Executa(escritaComoConsulta, {1}), ErroBanco);
        EXPECT_THROW(banco_.Inteiro(escritaComoConsulta, {1}), ErroBanco);
        EXPECT_TRUE(banco_.EmTransacao());
        EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT count(*) FROM Sete WHERE t = CAST(n AS TEXT)")), 4);
        // Each row of a read written for as it comes.
        banco_.PercorreInteiros(QStringLiteral("SELECT n FROM Sete ORDER BY n"), {}, [&](qint64 n) {
            banco_.Escreve(QStringLiteral("UPDATE Sete SET t = ? WHERE n = ?"), {QStringLiteral("lido"), n});
        });
        t.Confirma();
    }
    EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT count(*) FROM Sete")), 4);
    EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT count(*) FROM Sete WHERE t = 'lido'")), 4);
    // A reading transaction refuses them as well.
    {
        Transacao t(banco_, Transacao::Leitura);
        for (const QString& sql : escritas)
            EXPECT_THROW(banco_.Valor(sql, {1}), ErroBanco) << sql.toStdString();
    }
    EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT count(*) FROM Sete WHERE t = 'lido'")), 4);
}

// One reading of a text as a whole number or a real everywhere: the
// engine's expression (the dialect's, and inteiro()), the layer's reads and
// LeInteiro skip ASCII blanks only; and one reading of a yes/no, whatever
// hands it over (a text, a whole number or a real of either engine).
TEST_F(DialetoComum, UmaRegraParaNumerosESimNao)
{
    const Dialeto& d = DialetoDaConexao(banco_);
    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("Lido"), QStringLiteral("t text")));
    const struct {
        const char* texto;
        qint64 inteiro;
        double real;
    } numeros[] = {
        {"\u2003 12", 0, 0},   {"\u3000 34", 0, 0},  {"\u00a056", 0, 0},  {"\t 5", 5, 5},
        {"\n-6", -6, -6},      {"\v\f\r7,5", 7, 7},  {" 2.5x", 2, 2.5},   {"+\u2003 3", 0, 0},
    };
    for (const auto& c : numeros) {
        const QString texto = QString::fromUtf8(c.texto);
        banco_.Altera(QStringLiteral("DELETE FROM Lido"));
        banco_.Altera(QStringLiteral("INSERT INTO Lido (t) VALUES (?)"), {texto});
        const QByteArray nome = texto.toUtf8().toPercentEncoding();
        EXPECT_EQ(LeInteiro(texto), c.inteiro) << nome.constData();
        EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT t FROM Lido")), c.inteiro) << nome.constData();
        EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT %1 FROM Lido").arg(d.Inteiro(QStringLiteral("t")))), c.inteiro)
            << nome.constData();
        EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT inteiro(t) FROM Lido")), c.inteiro) << nome.constData();
        EXPECT_EQ(MaiorCodigo(banco_, QStringLiteral("Lido"), QStringLiteral("t")), std::optional<qint64>(c.inteiro))
            << nome.constData();
        EXPECT_DOUBLE_EQ(banco_.Valor(QStringLiteral("SELECT %1 FROM Lido").arg(d.Real(QStringLiteral("t")))).toDouble(),
                         c.real)
            << nome.constData();
    }

    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("Chave"), QStringLiteral("t text, i bigint, r double precision")));
    const struct {
        QVariant valor;
        std::optional<bool> texto; // ConverteBooleano of its text
        bool sim;                  // EhSim and SimNao
    } chaves[] = {
        {QStringLiteral("True"), true, true},   {QStringLiteral(" true "), true, true},
        {QStringLiteral("FALSE"), false, false}, {QStringLiteral("-1"), true, true},
        {QStringLiteral("0"), false, false},    {QStringLiteral("0,5"), true, true},
        {QStringLiteral("0.5"), true, true},    {QStringLiteral(""), std::nullopt, false},
        {QStringLiteral("sim"), std::nullopt, false}, {QStringLiteral("12abc"), std::nullopt, false},
        {QVariant(0.5), true, true},            {QVariant(-0.25), true, true},
        {QVariant(0.0), false, false},          {QVariant(qlonglong(-1)), true, true},
        {QVariant(qlonglong(0)), false, false}, {QVariant(2), true, true},
        {QVariant(), std::nullopt, false},
    };
    for (const auto& c : chaves) {
        const std::string nome =
            c.valor.toString().toStdString() + " (" + (c.valor.isValid() ? c.valor.typeName() : "nulo") + ")";
        EXPECT_EQ(EhSim(c.valor), c.sim) << nome;
        EXPECT_EQ(SimNao(c.valor), c.sim) << nome;
        if (c.valor.isValid()) {
            EXPECT_EQ(ConverteBooleano(c.valor.toString()), c.texto) << nome;
        }
        // The same value stored and read back by either engine, in the
        // column of its kind.
        const QString coluna = c.valor.typeId() == QMetaType::Double ? QStringLiteral("r")
                               : c.valor.typeId() == QMetaType::QString ? QStringLiteral("t")
                               : c.valor.isValid()                     ? QStringLiteral("i")
                                                                       : QStringLiteral("t");
        banco_.Altera(QStringLiteral("DELETE FROM Chave"));
        banco_.Altera(QStringLiteral("INSERT INTO Chave (%1) VALUES (?)").arg(coluna), {c.valor});
        const QVariant lido = banco_.Valor(QStringLiteral("SELECT %1 FROM Chave").arg(coluna));
        EXPECT_EQ(EhSim(lido), c.sim) << nome;
        EXPECT_EQ(SimNao(lido), c.sim) << nome;
        banco_.PercorreLinhas(QStringLiteral("SELECT %1 FROM Chave").arg(coluna), {}, [&](QVector<QVariant>& l) {
            EXPECT_EQ(EhSim(l.at(0)), c.sim) << nome;
            return true;
        });
    }
}

// A server database whose reading of numbers skipped every Unicode blank
// (earlier versions) has its indexes over that reading built again by the
// server's statements: what an index finds is what the reading gives.
TEST_F(DialetoComum, IndicesDaLeituraAntigaRefeitos)
{
    if (!banco_.NoServidor())
        GTEST_SKIP() << "só no servidor";
    banco_.ExecutaProprio(QStringLiteral(
        "CREATE OR REPLACE FUNCTION public.inteiro_sqlite(t text) RETURNS bigint LANGUAGE sql IMMUTABLE PARALLEL SAFE "
        "AS $$ SELECT CASE WHEN n IS NULL THEN CASE WHEN t IS NULL THEN NULL ELSE 0 END "
        "WHEN n > 9223372036854775807 THEN 9223372036854775807 "
        "WHEN n < -9223372036854775808 THEN -9223372036854775808 ELSE n::bigint END "
        "FROM (SELECT pg_catalog.substring(t, '^\\s*([+-]?[0-9]+)')::numeric AS n) AS x $$"));
    banco_.ExecutaProprio(QStringLiteral("COMMENT ON FUNCTION public.inteiro_sqlite(text) IS NULL"));
    banco_.ExecutaProprio(QStringLiteral("CREATE TABLE Codigo (c text)"));
    banco_.ExecutaProprio(QStringLiteral("CREATE INDEX codigo_numero ON Codigo (inteiro_sqlite(c))"));
    banco_.Altera(QStringLiteral("INSERT INTO Codigo (c) VALUES (?), (?)"), {QString::fromUtf8("\u2003 12"), QStringLiteral("5")});
    ASSERT_EQ(banco_.Inteiro(QStringLiteral("SELECT max(inteiro_sqlite(c)) FROM Codigo")), 12);

    for (const QString& sql : InstrucoesServidor())
        banco_.ExecutaProprio(sql);
    banco_.ExecutaProprio(QStringLiteral("SET enable_seqscan = off"));
    EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT max(inteiro_sqlite(c)) FROM Codigo")), 5);
    EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT count(*) FROM Codigo WHERE inteiro_sqlite(c) = 12")), 0);
    EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT count(*) FROM Codigo WHERE inteiro_sqlite(c) = 0")), 1);
    // Run again, nothing is built again.
    const QString antes = banco_.Valor(QStringLiteral("SELECT relfilenode FROM pg_class WHERE relname = 'codigo_numero'")).toString();
    for (const QString& sql : InstrucoesServidor())
        banco_.ExecutaProprio(sql);
    EXPECT_EQ(banco_.Valor(QStringLiteral("SELECT relfilenode FROM pg_class WHERE relname = 'codigo_numero'")).toString(), antes);
}

// Denies every ROLLBACK on the file's connection (its authorizer): the
// engine keeps the transaction open, as after a ROLLBACK that failed.
int NegaRollback(void*, int acao, const char* operacao, const char*, const char*, const char*)
{
    return acao == SQLITE_TRANSACTION && operacao && qstrcmp(operacao, "ROLLBACK") == 0 ? SQLITE_DENY : SQLITE_OK;
}

// A ROLLBACK that fails leaves neither Banco nor the engine in a
// transaction: the connection that may still hold it (and the database's
// write lock every other desk waits for) is dropped and opened again by the
// next statement. The file: a ROLLBACK the engine refuses; the server: the
// session ended under the open transaction.
TEST_F(DialetoComum, DesfazQueFalhaNaoDeixaTransacaoAberta)
{
    const Dialeto& d = DialetoDaConexao(banco_);
    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("Conta"), QStringLiteral("n bigint")));
    Banco outro;
    ASSERT_NO_FATAL_FAILURE(AbreOutro(outro));
    {
        Transacao t(banco_, Transacao::Escrita);
        banco_.Altera(QStringLiteral("INSERT INTO Conta (n) VALUES (1)"));
        if (banco_.NoServidor()) {
            const qint64 processo = banco_.Inteiro(QStringLiteral("SELECT pg_backend_pid()"));
            outro.ExecutaProprio(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {processo});
        } else {
            auto* bruta = *static_cast<sqlite3* const*>(banco_.Conexao().driver()->handle().data());
            sqlite3_set_authorizer(bruta, NegaRollback, nullptr);
        }
        EXPECT_THROW(t.Desfaz(), ErroBanco);
        EXPECT_FALSE(banco_.EmTransacao());
    }
    // The lock is free at once, and nothing of the transaction stayed.
    SemEspera(outro);
    {
        Transacao t(outro, Transacao::Escrita);
        outro.Altera(QStringLiteral("INSERT INTO Conta (n) VALUES (2)"));
        t.Confirma();
    }
    // This connection, opened again, writes as before.
    EXPECT_EQ(banco_.Escreve(QStringLiteral("INSERT INTO Conta (n) VALUES (?)"), {4}), 1);
    EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT sum(n) FROM Conta")), 6);
}

// A definition that fails leaves the session as every session is: its
// reads only read and its statements run (the server's session whose
// read-only default could not be turned back on is replaced by a new one).
TEST_F(DialetoComum, ProprioQueFalhaDeixaASessaoComoNova)
{
    const Dialeto& d = DialetoDaConexao(banco_);
    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("Conta"), QStringLiteral("n bigint")));
    banco_.Altera(QStringLiteral("INSERT INTO Conta (n) VALUES (1)"));
    // A transaction of its own that fails: the server's session is left in
    // it, and refuses every statement until it ends.
    EXPECT_THROW(banco_.ExecutaForaDeTransacao(QStringLiteral("BEGIN; SELECT 1/0")), ErroBanco);
    EXPECT_FALSE(banco_.EmTransacao());
    EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT count(*) FROM Conta")), 1);
    try {
        banco_.Executa(QStringLiteral("DELETE FROM Conta"));
        ADD_FAILURE() << "uma leitura apagou";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.Texto(), QStringLiteral("Uma instrução que altera o banco de dados foi dada como leitura."));
    }
    if (banco_.NoServidor()) {
        EXPECT_EQ(banco_.Valor(QStringLiteral("SELECT current_setting('default_transaction_read_only')")).toString(),
                  QStringLiteral("on"));
    }
    EXPECT_EQ(banco_.Altera(QStringLiteral("INSERT INTO Conta (n) VALUES (2)")), 1);
    EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT sum(n) FROM Conta")), 3);
}

// A reading transaction refuses every write alike on both engines, whatever
// method is given it (the file's plain BEGIN would take them); once it ends,
// writes go on.
TEST_F(DialetoComum, TransacaoDeLeituraRecusaGravacao)
{
    const Dialeto& d = DialetoDaConexao(banco_);
    banco_.ExecutaProprio(d.CriaTabela(QStringLiteral("Conta"), QStringLiteral("n bigint")));
    banco_.Altera(QStringLiteral("INSERT INTO Conta (n) VALUES (1)"));
    const QString insere = QStringLiteral("INSERT INTO Conta (n) VALUES (?) RETURNING rowid");
    const QString recusa = QStringLiteral("Uma gravação foi dada numa transação que só lê o banco de dados.");
    const struct {
        const char* nome;
        std::function<void()> grava;
    } gravacoes[] = {
        {"Altera", [&] { banco_.Altera(QStringLiteral("UPDATE Conta SET n = n + ?"), {1}); }},
        {"Grava", [&] { banco_.Grava(insere, {5}); }},
        {"Escreve", [&] { banco_.Escreve(QStringLiteral("DELETE FROM Conta WHERE n = ?"), {1}); }},
        {"Insere", [&] { banco_.Insere(insere, {5}); }},
        {"ExecutaProprio", [&] { banco_.ExecutaProprio(QStringLiteral("UPDATE Conta SET n = 9")); }},
    };
    for (const auto& g : gravacoes) {
        {
            Transacao t(banco_, Transacao::Leitura);
            try {
                g.grava();
                ADD_FAILURE() << g.nome << " gravou numa transação de leitura";
            } catch (const ErroBanco& e) {
                EXPECT_EQ(e.Texto(), recusa) << g.nome;
            }
        }
        EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT sum(n) FROM Conta")), 1) << g.nome;
    }
    EXPECT_EQ(banco_.Altera(QStringLiteral("UPDATE Conta SET n = n + ?"), {1}), 1);
    {
        Transacao t(banco_, Transacao::Leitura);
        EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT sum(n) FROM Conta")), 2);
    }
    EXPECT_EQ(banco_.Insere(insere, {3}) > 0, true);
    EXPECT_EQ(banco_.Inteiro(QStringLiteral("SELECT sum(n) FROM Conta")), 5);
}

} // namespace

} // namespace nucleo
