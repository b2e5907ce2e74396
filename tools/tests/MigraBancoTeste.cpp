// The migration tool run as a developer runs it: a small shop's file to a
// new database of the run's test server and back to a new folder, the rows
// of every table compared on the three; a destination that already holds
// data is refused unless told to replace it.
#include "nucleo/Banco.h"
#include "schema/AtualizaBanco.h"
#include "schema/Esquema.h"
#include "schema/testes/BancoServidor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>
#include "tools/EspacoNomes.h"

namespace tools {

namespace {

struct Execucao {
    int status = -1;
    QString saida;
    QString erros;
};

// Rows of every table of the shop, in their key order, as texts.
using Conteudo = QMap<QString, QStringList>;

Conteudo LeConteudo(Banco& b, bool soContagem)
{
    Conteudo r;
    for (const QString& tabela : Esquema::TodasTabelas()) {
        if (soContagem) {
            r[tabela] = {QString::number(
                b.Inteiro(QStringLiteral("SELECT count(*) FROM %1").arg(Banco::Nome(tabela))))};
            continue;
        }
        // The folded copies of names are the engine's cache of the name
        // (a file leaves them empty until a search needs them).
        QStringList dobradas;
        for (const Esquema::ColunaDobrada& d : Esquema::ColunasDobradas())
            if (d.tabela.compare(tabela, Qt::CaseInsensitive) == 0)
                dobradas << d.coluna.toLower();
        QStringList colunas;
        for (const Esquema::Coluna& c : Esquema::ColunasFinais(tabela))
            if (!dobradas.contains(c.nome.toLower()))
                colunas << Banco::Nome(c.nome);
        auto q = b.Executa(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                               .arg(colunas.join(QLatin1Char(',')), Banco::Nome(tabela)));
        while (q.next()) {
            QStringList linha;
            for (int i = 0; i <= colunas.size(); ++i)
                linha << (q.value(i).isNull() ? QStringLiteral("<nulo>") : q.value(i).toString());
            r[tabela] << linha.join(QLatin1Char('|'));
        }
    }
    return r;
}

// The first row that differs in each table, or an empty text.
std::string Diferencas(const Conteudo& a, const Conteudo& b)
{
    QStringList r;
    for (const QString& tabela : Esquema::TodasTabelas()) {
        const QStringList& x = a.value(tabela);
        const QStringList& y = b.value(tabela);
        for (qsizetype i = 0; i < qMax(x.size(), y.size()); ++i)
            if (x.value(i) != y.value(i)) {
                r << QStringLiteral("%1 linha %2:\n  %3\n  %4").arg(tabela).arg(i).arg(x.value(i), y.value(i));
                break;
            }
    }
    return r.join(QLatin1Char('\n')).toStdString();
}

struct MigraBancoTeste : ::testing::Test {
    QTemporaryDir pasta;
    QString base;    // the test's database on the server
    QString servico; // a service of a test service file naming it
    QString arquivoServicos;

    void SetUp() override
    {
        if (ServicoDeTeste().isEmpty())
            GTEST_SKIP() << "no test server in this run (NORVAT_TESTE_SERVICO)";
        base = QStringLiteral("migra_%1").arg(QCoreApplication::applicationPid());
        ASSERT_TRUE(BaseVaziaDeTeste(base));
        // The run's service file, and a service of its own naming the new database.
        QFile original(qEnvironmentVariable("PGSERVICEFILE"));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        QStringList linhas = QString::fromUtf8(original.readAll()).split(QLatin1Char('\n'));
        QStringList proprio;
        bool dentro = false;
        for (const QString& l : linhas) {
            if (l.startsWith(QLatin1Char('[')))
                dentro = l.trimmed() == QLatin1Char('[') + ServicoDeTeste() + QLatin1Char(']');
            else if (dentro && !l.trimmed().isEmpty() && !l.trimmed().startsWith(QLatin1String("dbname")))
                proprio << l;
        }
        servico = QStringLiteral("migra-teste");
        linhas << QLatin1Char('[') + servico + QLatin1Char(']') << proprio << QStringLiteral("dbname=") + base;
        arquivoServicos = pasta.filePath(QStringLiteral("pg_service.conf"));
        QFile f(arquivoServicos);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(linhas.join(QLatin1Char('\n')).toUtf8() + "\n");
    }

    void TearDown() override
    {
        ApagaBaseDeTeste(base);
    }

    Execucao Migra(const QStringList& argumentos)
    {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("PGSERVICEFILE"), arquivoServicos);
        p.setProcessEnvironment(ambiente);
        p.start(QStringLiteral(MIGRA_BANCO), argumentos);
        Execucao e;
        if (!p.waitForFinished(300000))
            return e;
        e.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        e.saida = QString::fromUtf8(p.readAllStandardOutput());
        e.erros = QString::fromUtf8(p.readAllStandardError());
        return e;
    }

    // A small shop: every kind of column, texts with accents and quotes,
    // Null texts, a deleted row's gap in the keys. <codigoPeca> makes the
    // product codes (a number column).
    QString CriaLoja(const QString& nome, const QString& codigoPeca = QStringLiteral("%1"))
    {
        const QString dir = pasta.filePath(nome);
        QDir().mkpath(dir);
        Banco b;
        EXPECT_TRUE(b.Cria(QDir(dir).filePath(QStringLiteral("Norvat.mdb"))));
        CriaTabelasBase(b);
        AtualizaBanco(b);
        Transacao t(b);
        b.Altera(QStringLiteral("INSERT INTO Empresa (NomeEmpresa) VALUES ('Eletrônica São João')"));
        b.Altera(QStringLiteral("INSERT INTO Usuario (NomeUsuario) VALUES ('ADMIN')"));
        for (int i = 1; i <= 30; ++i)
            b.Altera(QStringLiteral("INSERT INTO Cliente (CodCliente, NomeCliente, Observacao) VALUES (?, ?, ?)"),
                      {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')),
                       QStringLiteral("José d'Ávila \"%1\" Ação").arg(i),
                       i % 3 ? QVariant(QStringLiteral("linha 1\nlinha 2")) : QVariant(QMetaType::fromType<QString>())});
        for (int i = 1; i <= 12; ++i)
            b.Altera(QStringLiteral("INSERT INTO OrdemServico (CodOs, NomeCliente, Excluidos) VALUES (?, ?, ?)"),
                      {i, QStringLiteral("Cliente %1").arg(i), i % 4 ? 0 : -1});
        for (int i = 1; i <= 7; ++i)
            b.Altera(QStringLiteral("INSERT INTO Produto (CodPeca, Descricao, PrecoVenda) VALUES (?, ?, ?)"),
                      {codigoPeca.arg(i), QStringLiteral("Capacitor %1 µF").arg(i * 10),
                       QStringLiteral("%1,50").arg(i)});
        for (int i = 1; i <= 5; ++i)
            b.Altera(QStringLiteral("INSERT INTO Contato (Nome) VALUES (?)"), {QStringLiteral("Contato %1").arg(i)});
        b.Altera(QStringLiteral("DELETE FROM Contato WHERE Cod = 3"));
        t.Confirma();
        return dir;
    }
};

TEST_F(MigraBancoTeste, ArquivoParaServidorEDeVoltaComAsMesmasLinhas)
{
    const QString loja = CriaLoja(QStringLiteral("loja"));
    Banco arquivo;
    ASSERT_TRUE(arquivo.AbreArquivo(QDir(loja).filePath(QStringLiteral("Norvat.mdb"))));
    const Conteudo original = LeConteudo(arquivo, false);
    const Conteudo contagens = LeConteudo(arquivo, true);
    arquivo.Fecha();

    const Execucao ida = Migra({QStringLiteral("--de"), loja, QStringLiteral("--para"), servico});
    ASSERT_EQ(ida.status, 0) << ida.saida.toStdString() << ida.erros.toStdString();
    EXPECT_FALSE(ida.erros.contains(QStringLiteral("WARNING"))) << ida.erros.toStdString();
    for (const QString& tabela : Esquema::TodasTabelas())
        EXPECT_TRUE(ida.saida.contains(QRegularExpression(QStringLiteral("^%1 *: \\d+ linhas$").arg(tabela),
                                                          QRegularExpression::MultilineOption)))
            << tabela.toStdString();
    EXPECT_TRUE(ida.saida.contains(QStringLiteral("todas iguais à origem"))) << ida.saida.toStdString();
    {
        Banco servidor;
        ASSERT_TRUE(servidor.AbreServidor(ServicoDeTeste(), base));
        EXPECT_EQ(Diferencas(LeConteudo(servidor, true), contagens), "");
        EXPECT_EQ(servidor.Valor(QStringLiteral("SELECT NomeCliente FROM Cliente WHERE CodCliente = '00007'")).toString(),
                  QStringLiteral("José d'Ávila \"7\" Ação"));
        // The planner knows the copied rows from the start.
        EXPECT_EQ(servidor.Valor(QStringLiteral("SELECT count(*) FROM pg_stat_user_tables WHERE lower(relname) = "
                                                "'cliente' AND last_analyze IS NOT NULL AND last_vacuum IS NOT NULL"))
                      .toLongLong(),
                  1);
        // Every table of the shop, and nothing else: not the server's own
        // catalogs, which the shop's user may not clean (each a warning).
        EXPECT_EQ(servidor.Valor(QStringLiteral("SELECT count(*) FROM pg_stat_user_tables WHERE last_analyze IS NOT "
                                                "NULL AND last_vacuum IS NOT NULL"))
                      .toLongLong(),
                  Esquema::TodasTabelas().size());
        // (The catalogs shared by every database keep their figures from
        // other databases; the tables' own TOAST tables go with them.)
        EXPECT_EQ(servidor.Valor(QStringLiteral("SELECT count(*) FROM pg_stat_sys_tables s JOIN pg_class c ON c.oid = "
                                                "s.relid WHERE NOT c.relisshared AND s.schemaname <> 'pg_toast' AND "
                                                "(s.last_vacuum IS NOT NULL OR s.last_analyze IS NOT NULL)"))
                      .toLongLong(),
                  0);
    }

    const QString volta = pasta.filePath(QStringLiteral("volta"));
    const Execucao de = Migra({QStringLiteral("--de-servico"), servico, QStringLiteral("--para-pasta"), volta});
    ASSERT_EQ(de.status, 0) << de.saida.toStdString() << de.erros.toStdString();
    Banco devolvido;
    ASSERT_TRUE(devolvido.AbreArquivo(QDir(volta).filePath(QStringLiteral("Norvat.mdb"))));
    EXPECT_EQ(Diferencas(LeConteudo(devolvido, true), contagens), "");
    EXPECT_EQ(Diferencas(LeConteudo(devolvido, false), original), "");
    EXPECT_EQ(QDir(volta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Norvat.mdb")});
}

// The file keeps a text in a number column; the server cannot: the value
// is written empty, and the check tells of it and ends with a failure.
TEST_F(MigraBancoTeste, ValorQueOServidorNaoAceitaETidoComoDiferenca)
{
    const QString loja = CriaLoja(QStringLiteral("loja"), QStringLiteral("P%1"));
    const Execucao ida = Migra({QStringLiteral("--de"), loja, QStringLiteral("--para"), servico});
    EXPECT_EQ(ida.status, 2) << ida.saida.toStdString() << ida.erros.toStdString();
    EXPECT_TRUE(ida.saida.contains(QStringLiteral("DIFERENÇA em Produto: 7 valores"))) << ida.saida.toStdString();
    EXPECT_FALSE(ida.saida.contains(QStringLiteral("DIFERENÇA em Cliente")));
}

TEST_F(MigraBancoTeste, DestinoComDadosSoETrocadoQuandoPedido)
{
    const QString loja = CriaLoja(QStringLiteral("loja"));
    ASSERT_EQ(Migra({QStringLiteral("--de"), loja, QStringLiteral("--para"), servico}).status, 0);
    {
        Banco arquivo;
        ASSERT_TRUE(arquivo.AbreArquivo(QDir(loja).filePath(QStringLiteral("Norvat.mdb"))));
        arquivo.Altera(QStringLiteral("INSERT INTO Cliente (CodCliente, NomeCliente) VALUES ('00031', 'Novo')"));
    }
    const auto clientesNoServidor = [&] {
        Banco servidor;
        EXPECT_TRUE(servidor.AbreServidor(ServicoDeTeste(), base));
        return servidor.Inteiro(QStringLiteral("SELECT count(*) FROM Cliente"));
    };
    const Execucao recusada = Migra({QStringLiteral("--de"), loja, QStringLiteral("--para"), servico});
    EXPECT_EQ(recusada.status, 1);
    EXPECT_TRUE(recusada.erros.contains(QStringLiteral("--substitui"))) << recusada.erros.toStdString();
    EXPECT_EQ(clientesNoServidor(), 30);
    EXPECT_EQ(Migra({QStringLiteral("--de"), loja, QStringLiteral("--para"), servico, QStringLiteral("--substitui")}).status, 0);
    EXPECT_EQ(clientesNoServidor(), 31);

    // Back into a folder whose file has data: the same.
    const QString outra = CriaLoja(QStringLiteral("outra"));
    const Execucao volta = Migra({QStringLiteral("--de-servico"), servico, QStringLiteral("--para-pasta"), outra});
    EXPECT_EQ(volta.status, 1);
    Banco arquivo;
    ASSERT_TRUE(arquivo.AbreArquivo(QDir(outra).filePath(QStringLiteral("Norvat.mdb"))));
    EXPECT_EQ(arquivo.Inteiro(QStringLiteral("SELECT count(*) FROM Cliente")), 30);

    // A text under the database's name, either way: no database of the
    // system, and nothing done.
    for (const QString& pasta : {CriaLoja(QStringLiteral("texto-de")), CriaLoja(QStringLiteral("texto-para"))}) {
        QFile texto(QDir(pasta).filePath(QStringLiteral("Norvat.mdb")));
        ASSERT_TRUE(texto.open(QIODevice::WriteOnly | QIODevice::Truncate));
        texto.write("isto não é um banco de dados\n");
    }
    for (const QStringList& args :
         {QStringList{QStringLiteral("--de"), pasta.filePath(QStringLiteral("texto-de")), QStringLiteral("--para"), servico,
                      QStringLiteral("--substitui")},
          QStringList{QStringLiteral("--de-servico"), servico, QStringLiteral("--para-pasta"),
                      pasta.filePath(QStringLiteral("texto-para")), QStringLiteral("--substitui")}}) {
        const Execucao e = Migra(args);
        EXPECT_EQ(e.status, 1) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(e.erros.contains(QStringLiteral("não é um banco de dados do sistema"))) << e.erros.toStdString();
        EXPECT_FALSE(e.erros.contains(QStringLiteral("saiu da rede"))) << e.erros.toStdString();
    }

    // Options that name no direction, or both.
    for (const QStringList& errados :
         {QStringList{}, QStringList{QStringLiteral("--de"), loja},
          QStringList{QStringLiteral("--de"), loja, QStringLiteral("--para"), servico, QStringLiteral("--para-pasta"), outra}})
        EXPECT_EQ(Migra(errados).status, 1) << errados.join(QLatin1Char(' ')).toStdString();
}

} // namespace

} // namespace tools
