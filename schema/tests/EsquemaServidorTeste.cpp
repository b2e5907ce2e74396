// The shop's tables on a PostgreSQL server: run in the server pass only
// (the run's own server, NORVAT_TESTE_SERVICO).
#include "nucleo/Banco.h"
#include "nucleo/Dialeto.h"
#include "nucleo/DialetoBanco.h"
#include "schema/AtualizaBanco.h"
#include "schema/VersaoEstrutura.h"
#include "schema/BancoNovo.h"
#include "schema/Esquema.h"
#include "schema/EsquemaServidor.h"
#include <QFile>
#include "schema/testes/BancoServidor.h"
#include "AuxiliarEsquema.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include "schema/EspacoNomes.h"

namespace schema {

namespace {

// An empty database of the run's server for one test, dropped at its end.
class ServidorVazio : public ::testing::Test {
protected:
    QString base;

    void SetUp() override
    {
        if (ServicoDeTeste().isEmpty())
            GTEST_SKIP() << "só no servidor";
        base = QStringLiteral("e_%1").arg(QCoreApplication::applicationPid());
        ASSERT_TRUE(BaseVaziaDeTeste(base));
        DefineServidorBanco(ServicoDeTeste(), base);
    }
    void TearDown() override
    {
        DefineServidorBanco({});
        ApagaBaseDeTeste(base);
    }
    // The shop's database made as a first start makes it.
    void CriaLoja()
    {
        QString erro;
        ASSERT_TRUE(CriaBancoNovo(QStringLiteral("/nenhuma/Norvat.mdb"), QStringLiteral("ADMIN"),
                                  QStringLiteral("segredo"), &erro))
            << erro.toStdString();
    }
};

// The plan of a statement as the windows send it, by an index where one
// serves (a table this small would be read whole).
QString Plano(Banco& b, const QString& sql)
{
    Transacao t(b);
    b.ExecutaProprio(QStringLiteral("SET LOCAL enable_seqscan = off"));
    b.ExecutaProprio(QStringLiteral("SET LOCAL enable_bitmapscan = off"));
    QString r;
    QSqlQuery q = b.ExecutaProprio(QStringLiteral("EXPLAIN ") + sql);
    while (q.next())
        r += q.value(0).toString() + QLatin1Char('\n');
    return r;
}

TEST_F(ServidorVazio, PrimeiroInicioCriaTabelasEUsuarioEUmaSegundaVezNadaMuda)
{
    QString erro;
    ASSERT_TRUE(CriaBancoNovo(QStringLiteral("/nenhuma/Norvat.mdb"), QStringLiteral("ADMIN"), QStringLiteral("segredo"),
                              &erro))
        << erro.toStdString();
    Banco b;
    ASSERT_TRUE(b.Abre(QString()));
    EXPECT_TRUE(b.NoServidor());
    for (const QString& t : Esquema::TodasTabelas()) {
        if (!Esquema::ColunasFinais(t).isEmpty()) {
            EXPECT_TRUE(b.TabelaExiste(t)) << t.toStdString();
        }
    }
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT NomeUsuario FROM Usuario WHERE CodUsuario = ?"), {1}).toString(),
              QStringLiteral("ADMIN"));
    // Yes/no columns are never empty; the password is not kept in the clear.
    EXPECT_EQ(b.Inteiro(QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE ImpriNome = -1")), 1);
    EXPECT_NE(b.Valor(QStringLiteral("SELECT Senha FROM Usuario")).toString(), QStringLiteral("segredo"));

    EXPECT_EQ(AtualizaBanco(b), 0);
    EXPECT_EQ(VersaoGravada(b), VersaoEstrutura);
    EXPECT_FALSE(CriaBancoNovo(QStringLiteral("/nenhuma/Norvat.mdb"), QStringLiteral("OUTRO"), QStringLiteral("x"), &erro));
    EXPECT_EQ(erro, QStringLiteral("Já existe um banco de dados no servidor."));
    EXPECT_EQ(b.Inteiro(QStringLiteral("SELECT COUNT(*) FROM Usuario")), 1);
}

TEST_F(ServidorVazio, NumeracaoDaTabelaEChaveDaLinhaSaoUmSoNumero)
{
    Banco b;
    ASSERT_TRUE(b.Abre(QString()));
    AtualizaBanco(b);
    // A numbered table: the row's key is its number, given or not.
    const qint64 a = Banco::Inserido(b.Grava(QStringLiteral("INSERT INTO GrupoProdutos (Grupo) VALUES (?) RETURNING rowid"), {QStringLiteral("TV")}));
    EXPECT_EQ(b.Inteiro(QStringLiteral("SELECT CodGrupo FROM GrupoProdutos WHERE rowid = ?"), {a}), a);
    b.Altera(QStringLiteral("INSERT INTO GrupoProdutos (CodGrupo, Grupo) VALUES (?, ?)"), {a + 10, QStringLiteral("SOM")});
    const qint64 c = Banco::Inserido(b.Grava(QStringLiteral("INSERT INTO GrupoProdutos (Grupo) VALUES (?) RETURNING rowid"), {QStringLiteral("DVD")}));
    EXPECT_EQ(c, a + 11);
    EXPECT_EQ(b.Inteiro(QStringLiteral("SELECT COUNT(DISTINCT CodGrupo) FROM GrupoProdutos")), 3);
    // The counters read the whole code as a number, by its index.
    Transacao t(b, Transacao::Escrita);
    b.Altera(QStringLiteral("INSERT INTO Cliente (CodCliente, NomeCliente) VALUES (?, ?), (?, ?)"),
              {QStringLiteral("0000041"), QStringLiteral("ANA"), QStringLiteral("sem número"), QStringLiteral("BIA")});
    EXPECT_EQ(ProximoCodigo(t, QStringLiteral("Cliente"), QStringLiteral("CodCliente")), 42);
    t.Confirma();
}

TEST_F(ServidorVazio, IndicesDeBuscaTerminamNaChaveDaLinhaEOsAntigosSaoRefeitos)
{
    Banco b;
    ASSERT_TRUE(b.Abre(QString()));
    AtualizaBanco(b);
    const auto ultimaColuna = [&b](const char* indice) {
        QSqlQuery q = b.ExecutaProprio(QStringLiteral("SELECT pg_get_indexdef(i.indexrelid, i.indnkeyatts, true) FROM "
                                                      "pg_index i JOIN pg_class c ON c.oid = i.indexrelid WHERE c.relname = ?"),
                                       {QString::fromLatin1(indice)});
        return q.next() ? q.value(0).toString() : QString();
    };
    EXPECT_EQ(ultimaColuna("ixbusca_os_codigo"), QStringLiteral("rowid"));
    EXPECT_EQ(ultimaColuna("ixcliente_codcliente"), QStringLiteral("rowid"));
    // One made before, without the key: made again, once; its filter kept.
    b.ExecutaProprio(QStringLiteral("DROP INDEX ixbusca_os_codigo"));
    b.ExecutaProprio(QStringLiteral("CREATE INDEX ixbusca_os_codigo ON ordemservico (codos, excluidos) WHERE excluidos = 0"));
    EXPECT_EQ(AtualizaBanco(b), 1);
    EXPECT_EQ(ultimaColuna("ixbusca_os_codigo"), QStringLiteral("rowid"));
    EXPECT_TRUE(b.Existe(QStringLiteral("SELECT 1 FROM pg_indexes WHERE indexname = 'ixbusca_os_codigo' AND "
                                        "indexdef LIKE '%WHERE (excluidos = 0)%'")));
    EXPECT_EQ(AtualizaBanco(b), 0);
}

// A shop's server database of version 6 with accented names: its names
// searched by "contains" had no folded copies and their trigram views and
// indexes held the names themselves. The upgrade adds and writes the copies
// for the rows there, makes the views again over them (the trigram indexes
// of the names go), and the till's open-sale table; "joao" then finds
// "JOÃO" and "João".
TEST_F(ServidorVazio, VersaoSeisGanhaCopiasDosNomesBuscadosPorConteudo)
{
    CriaLoja();
    Banco b;
    ASSERT_TRUE(b.Abre(QString()));
    GravaNomesAcentuados(b);
    for (const Esquema::TextoBusca& t : Esquema::TextosBusca()) {
        const QStringList colunas = ColunasAntesDasCopias(t);
        if (colunas.isEmpty())
            continue;
        QStringList antigas = {QStringLiteral("rowid")};
        for (const QString& c : colunas)
            antigas << c.toLower();
        b.ExecutaProprio(QStringLiteral("DROP VIEW %1").arg(t.nome.toLower()));
        b.ExecutaProprio(QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM %3%4")
                             .arg(t.nome.toLower(), antigas.join(QStringLiteral(", ")), t.tabela.toLower(),
                                  t.soAtivos ? QStringLiteral(" WHERE excluidos = 0") : QString()));
        for (const QString& c : antigas.mid(1))
            b.ExecutaProprio(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_%2 ON %3 USING gin ((%2::text) gin_trgm_ops)")
                                 .arg(t.nome.toLower(), c, t.tabela.toLower()));
    }
    // The copies' columns go with their indexes.
    for (const Esquema::ColunaDobrada& d : Esquema::ColunasDobradas())
        if (d.contem)
            b.ExecutaProprio(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(d.tabela.toLower(), d.coluna.toLower()));
    b.ExecutaProprio(QStringLiteral("DROP TABLE caixavendaaberta"));
    GravaVersaoEstrutura(b, 6);
    EXPECT_FALSE(IndicesBuscaEmFalta(b).isEmpty());

    EXPECT_GT(AtualizaBanco(b), 0);
    EXPECT_EQ(VersaoGravada(b), VersaoEstrutura);
    EXPECT_TRUE(IndicesBuscaEmFalta(b).isEmpty());
    EXPECT_TRUE(b.TabelaExiste(QStringLiteral("CaixaVendaAberta")));
    EXPECT_FALSE(b.Existe(QStringLiteral("SELECT 1 FROM pg_indexes WHERE indexname = 'buscacontareceber_nomecliente'")));
    EXPECT_TRUE(b.Existe(QStringLiteral("SELECT 1 FROM pg_indexes WHERE indexname = 'buscacontareceber_nomebusca'")));
    ConfereNomesAcentuados(b);
    EXPECT_EQ(AtualizaBanco(b), 0);
}

// The server's index statements are the very texts existing server
// databases were made with (each index keeps its statement and is made
// again when it differs): a change of spelling would rebuild every index of
// a shop's server on its next start.
TEST(IndicesServidor, SaoOsMesmosTextosDeSempre)
{
    QFile f(QStringLiteral(PASTA_ESPERADO "/indices_servidor.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList esperados = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList feitos;
    for (const IndiceServidor& ix : IndicesServidor())
        feitos << ix.nome + QLatin1Char('\t') + ix.sql;
    // As text: a difference is shown line by line.
    EXPECT_EQ(feitos.join(QLatin1Char('\n')).toStdString(), esperados.join(QLatin1Char('\n')).toStdString());
}

// A database an earlier version made held functions and operators under
// PostgreSQL's own names in the schema public (LIKE without regard to
// letter case, substr(), max()): the upgrade drops them, in a step of its
// own, and LIKE is the server's own again for every client.
TEST_F(ServidorVazio, AtualizacaoTiraOQueSombreavaOPostgreSQL)
{
    CriaLoja();
    Banco b;
    ASSERT_TRUE(b.Abre(QString()));
    for (const char* sql :
         {"CREATE FUNCTION public.como(a text, b text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT "
          "pg_catalog.lower(a) OPERATOR(pg_catalog.~~) pg_catalog.lower(b) $$",
          "CREATE OPERATOR public.~~ (LEFTARG = text, RIGHTARG = text, FUNCTION = public.como)",
          "CREATE FUNCTION public.junta_numeros(a bigint, b bigint) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT "
          "a::text || b::text $$",
          "CREATE OPERATOR public.|| (LEFTARG = bigint, RIGHTARG = bigint, FUNCTION = public.junta_numeros)",
          "CREATE FUNCTION public.substr(t text, i integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT "
          "pg_catalog.substr(t, i) $$",
          "CREATE FUNCTION public.max(a anycompatible, b anycompatible) RETURNS anycompatible LANGUAGE sql "
          "IMMUTABLE AS $$ SELECT GREATEST(a, b) $$"})
        b.ExecutaProprio(QString::fromLatin1(sql));
    const QString sombras = QStringLiteral(
        "SELECT (SELECT count(*) FROM pg_catalog.pg_operator WHERE oprnamespace = 'public'::regnamespace AND "
        "oprname IN ('~~', '||')) + (SELECT count(*) FROM pg_catalog.pg_proc WHERE pronamespace = "
        "'public'::regnamespace AND proname IN ('como', 'junta_numeros', 'substr', 'max'))");
    ASSERT_EQ(b.Inteiro(sombras), 6);
    GravaVersaoEstrutura(b, VersaoEstrutura - 1);
    QStringList etapas;
    EXPECT_EQ(ConfereEstrutura(b, true, [&](const EtapaAtualizacao& e) { etapas << e.nome; }), Estrutura::Atualizada);
    EXPECT_TRUE(etapas.contains(QStringLiteral("Banco de dados: operadores e funções do PostgreSQL")));
    EXPECT_EQ(b.Inteiro(sombras), 0);
    EXPECT_FALSE(b.Existe(QStringLiteral("SELECT 1 WHERE 'Ana' LIKE 'ana'")));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT substr('Norvat', 2, 3)")).toString(), QStringLiteral("orv"));
    EXPECT_EQ(ConfereTextos(b), QString());
}

// A database of the server whose own order is a language's (ICU's
// Portuguese made the database's default) compares texts otherwise than the
// file: the check a program makes when it opens it says so; one made as the
// README says holds.
TEST(TextosDoServidor, BancoComAOrdemDeUmIdiomaNaoServe)
{
    if (ServicoDeTeste().isEmpty())
        GTEST_SKIP() << "só no servidor";
    const QString base = QStringLiteral("idioma_%1").arg(QCoreApplication::applicationPid());
    Banco admin;
    ASSERT_TRUE(admin.AbreServidor(ServicoDeTeste()));
    admin.ExecutaForaDeTransacao(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base));
    admin.ExecutaForaDeTransacao(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu "
                                        "ICU_LOCALE 'pt-BR' LOCALE 'C.UTF-8'")
                             .arg(base));
    {
        Banco b;
        ASSERT_TRUE(b.AbreServidor(ServicoDeTeste(), base));
        for (const QString& sql : InstrucoesServidor())
            b.ExecutaProprio(sql);
        EXPECT_TRUE(ConfereTextos(b).contains(QStringLiteral("compara os textos pela ordem de um idioma")))
            << ConfereTextos(b).toStdString();
    }
    admin.ExecutaForaDeTransacao(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base));
    ASSERT_TRUE(BaseVaziaDeTeste(base));
    {
        Banco b;
        ASSERT_TRUE(b.AbreServidor(ServicoDeTeste(), base));
        EXPECT_FALSE(ConfereTextos(b).isEmpty()); // no collation of names yet
        for (const QString& sql : InstrucoesServidor())
            b.ExecutaProprio(sql);
        EXPECT_EQ(ConfereTextos(b), QString());
    }
    ApagaBaseDeTeste(base);
}

} // namespace

// The structure's version on the server: a current database is only read
// (no write lock: it runs while another program writes); a newer one is
// refused and left as it is; an older one is brought up.
TEST_F(ServidorVazio, VersaoDaEstruturaConferidaSemTravaDeEscrita)
{
    CriaLoja();
    Banco b, outro;
    ASSERT_TRUE(b.Abre(QString()));
    ASSERT_TRUE(outro.Abre(QString()));
    EXPECT_EQ(VersaoGravada(b), VersaoEstrutura);
    {
        Transacao escrevendo(outro, Transacao::Escrita);
        outro.Altera(QStringLiteral("INSERT INTO Produto (Descricao) VALUES ('X')"));
        // A write lock wanted here would fail at once.
        b.ExecutaForaDeTransacao(DialetoDaConexao(b).Ajuste(QStringLiteral("busy_timeout"), QStringLiteral("1")));
        EXPECT_EQ(ConfereEstrutura(b), Estrutura::Atual);
        escrevendo.Confirma();
    }

    GravaVersaoEstrutura(b, VersaoEstrutura + 1);
    EXPECT_EQ(ConfereEstrutura(b), Estrutura::MaisNova);
    EXPECT_THROW(AtualizaBanco(b), ErroBanco);
    EXPECT_EQ(VersaoGravada(b), VersaoEstrutura + 1);

    b.ExecutaProprio(QStringLiteral("ALTER TABLE OrdemServico DROP COLUMN DefeitoReal"));
    GravaVersaoEstrutura(b, VersaoEstrutura - 1);
    EXPECT_EQ(ConfereEstrutura(b, false), Estrutura::Antiga);
    // The upgrade tells of its steps, counted one by one up to its total,
    // each table's columns before its indexes.
    QList<EtapaAtualizacao> etapas;
    EXPECT_EQ(ConfereEstrutura(b, true, [&](const EtapaAtualizacao& e) { etapas.append(e); }), Estrutura::Atualizada);
    ASSERT_GT(etapas.size(), 20);
    QStringList nomes;
    for (int i = 0; i < etapas.size(); ++i) {
        EXPECT_EQ(etapas[i].numero, i + 1);
        EXPECT_EQ(etapas[i].total, etapas.size());
        nomes << etapas[i].nome;
    }
    EXPECT_LT(nomes.indexOf(QStringLiteral("OrdemServico: tabela e colunas")),
              nomes.indexOf(QStringLiteral("OrdemServico: índices")));
    EXPECT_GE(nomes.indexOf(QStringLiteral("OrdemServico: tabela e colunas")), 0);
    EXPECT_TRUE(b.Colunas(QStringLiteral("OrdemServico")).contains(QStringLiteral("DefeitoReal"), Qt::CaseInsensitive));
    EXPECT_EQ(VersaoGravada(b), VersaoEstrutura);
}

// A server database of version 10: the board's pick-ups were read through
// the whole queue (the server ranges over no "<> 0"), its visits sorted
// again after their index, and the movement list's units read from the wide
// index of the totals (the index of the units held the quantity as typed).
// The upgrade makes each index as the statements ask, and they read it.
TEST_F(ServidorVazio, VersaoDezGanhaOsIndicesDasRetiradasDasVisitasEDasUnidades)
{
    CriaLoja();
    Banco b;
    ASSERT_TRUE(b.Abre(QString()));
    // The indexes as version 10 made them, each with its statement kept.
    const auto comoAntes = [&b](const QString& nome, const QString& sql) {
        b.ExecutaProprio(QStringLiteral("DROP INDEX IF EXISTS %1").arg(nome));
        if (sql.isEmpty())
            return;
        b.ExecutaProprio(sql);
        QString texto = sql;
        b.ExecutaProprio(QStringLiteral("COMMENT ON INDEX %1 IS '%2'").arg(nome, texto.replace(QLatin1Char('\''), QStringLiteral("''"))));
    };
    comoAntes(QStringLiteral("ixbusca_os_retirar"), {});
    comoAntes(QStringLiteral("ixbusca_visita_pendencia"),
              QStringLiteral("CREATE INDEX \"ixbusca_visita_pendencia\" ON \"visitatecnico\" (DataSolicitada NULLS FIRST, "
                             "HoraSolicitada NULLS FIRST, CodManu NULLS FIRST, NomeCliente NULLS FIRST, rowid) WHERE "
                             "Excluidos = 0 AND Atendida = 0"));
    comoAntes(QStringLiteral("ixbusca_vendadetalhada_unidades"),
              QStringLiteral("CREATE INDEX \"ixbusca_vendadetalhada_unidades\" ON \"vendadetalhada\" (Data NULLS FIRST, "
                             "Quantidade NULLS FIRST, rowid)"));
    GravaVersaoEstrutura(b, 10);
    // A queue of 400 orders, 4 of them called; 3,000 visits, 100 of them to
    // attend; 3,000 sale lines.
    b.ExecutaProprio(QStringLiteral(
        "INSERT INTO OrdemServico (CodOs, NomeCliente, ChamadoTecnico, DataEntrega) SELECT i, 'C' || i, CASE WHEN i % "
        "100 = 0 THEN -1 ELSE 0 END, '2026/01/01' FROM generate_series(1, 400) AS i"));
    b.ExecutaProprio(QStringLiteral("INSERT INTO VisitaTecnico (CodManu, NomeCliente, DataSolicitada, HoraSolicitada, "
                                    "Atendida) SELECT i, 'V' || i, '2026/01/' || lpad((i % 28 + 1)::text, 2, '0'), "
                                    "'10:00', CASE WHEN i % 30 = 0 THEN 0 ELSE -1 END FROM generate_series(1, 3000) AS i"));
    b.ExecutaProprio(QStringLiteral("INSERT INTO VendaDetalhada (Data, Quantidade) SELECT '2025/' || lpad((i % 12 + 1)"
                                    "::text, 2, '0') || '/10', (i % 3 + 1)::text FROM generate_series(1, 3000) AS i"));

    EXPECT_EQ(ConfereEstrutura(b), Estrutura::Atualizada);
    EXPECT_EQ(VersaoGravada(b), VersaoEstrutura);
    b.ExecutaProprio(QStringLiteral("ANALYZE"));
    const QString retiradas =
        Plano(b, QStringLiteral("SELECT CodOs, NomeCliente, CodOSAut FROM OrdemServico WHERE Excluidos = 0 AND Saida = 0 "
                             "AND CONSERTADO = 0 AND AguardaPeca = 0 AND Orcamento = 0 AND DEVOLVER = 0 AND "
                             "ChamadoTecnico <> 0 ORDER BY rowid"));
    EXPECT_TRUE(retiradas.contains(QStringLiteral("ixbusca_os_retirar"))) << retiradas.toStdString();
    const QString visitas = Plano(b, QStringLiteral(
        "SELECT CodManu, NomeCliente, DataSolicitada || '--' || COALESCE(HoraSolicitada, ''), length(DataSolicitada) "
        "FROM VisitaTecnico WHERE Excluidos = 0 AND Atendida = 0 ORDER BY DataSolicitada NULLS FIRST, rowid"));
    EXPECT_TRUE(visitas.contains(QStringLiteral("using ixbusca_visita_pendencia"))) << visitas.toStdString();
    EXPECT_FALSE(visitas.contains(QStringLiteral("Sort"))) << visitas.toStdString();
    const QString unidades = Plano(b, QStringLiteral(
        "SELECT rowid, QuantidadeUnidades FROM VendaDetalhada WHERE Data >= '2025/03/01' AND Data <= '2025/03/31'"));
    EXPECT_TRUE(unidades.contains(QStringLiteral("using ixbusca_vendadetalhada_unidades")))
        << unidades.toStdString();
    EXPECT_EQ(AtualizaBanco(b), 0);
}

// A server database of version 11 had no index on a table's numbering
// column, which on the file is the row's key itself: a row looked up by it
// (the till reading its sale back by CodPedido) was read from the whole
// table. The upgrade makes one for each such column, and the lookups go by
// it.
TEST_F(ServidorVazio, VersaoOnzeAchaUmaLinhaPeloNumeroDaTabelaPorUmIndice)
{
    CriaLoja();
    Banco b;
    ASSERT_TRUE(b.Abre(QString()));
    QList<std::pair<QString, QString>> numeradas;
    for (const QString& tabela : Esquema::TodasTabelas())
        for (const Esquema::Coluna& c : Esquema::ColunasFinais(tabela))
            if (c.tipo == Esquema::Tipo::AutoNumero)
                numeradas.append({tabela, c.nome});
    ASSERT_TRUE(numeradas.contains(std::pair(QStringLiteral("CadastroNotaFiscal"), QStringLiteral("CodPedido"))));
    for (const auto& [tabela, coluna] : numeradas)
        b.ExecutaProprio(QStringLiteral("DROP INDEX IF EXISTS ixchave_%1").arg(tabela.toLower()));
    GravaVersaoEstrutura(b, 11);

    EXPECT_EQ(ConfereEstrutura(b), Estrutura::Atualizada);
    EXPECT_EQ(VersaoGravada(b), VersaoEstrutura);
    b.ExecutaProprio(QStringLiteral("ANALYZE"));
    for (const auto& [tabela, coluna] : numeradas) {
        const QString plano = Plano(b, QStringLiteral("SELECT * FROM %1 WHERE %2 = 7").arg(tabela, coluna));
        EXPECT_TRUE(plano.contains(QStringLiteral("using ixchave_") + tabela.toLower()))
            << tabela.toStdString() << ": " << plano.toStdString();
    }
    EXPECT_EQ(AtualizaBanco(b), 0);
}

} // namespace schema
