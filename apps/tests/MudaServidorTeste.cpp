// The move to the server run as the shop's owner runs it: the program as
// the package installs it (its own component, installed into a folder of
// the test run's), a small shop's file to a new database of the run's test
// server and back to a new folder, the rows of every table compared on the
// three; a destination that already holds data is refused unless told to
// replace it; a desk with the shop open stops it before it starts; a move
// killed, or whose server goes away, mid-copy leaves the destination as it
// was, and the next run says so.
#include "nucleo/Banco.h"
#include "nucleo/ConexaoServidor.h"
#include "nucleo/EstacoesBanco.h"
#include "schema/AtualizaBanco.h"
#include "schema/Esquema.h"
#include "schema/testes/BancoServidor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include "apps/EspacoNomes.h"

namespace apps {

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

// The program installed once for the test program: its component alone,
// as `cmake --install` places it (the package holds the same files).
QString ProgramaInstalado()
{
    static QTemporaryDir prefixo;
    static const QString programa = [] {
        QProcess p;
        p.start(QStringLiteral(NORVAT_CMAKE), {QStringLiteral("--install"), QStringLiteral(NORVAT_BUILD),
                                              QStringLiteral("--prefix"), prefixo.path(), QStringLiteral("--component"),
                                              QStringLiteral("mudaservidor")});
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            return QString();
        return prefixo.filePath(QStringLiteral("bin/MudaServidor"));
    }();
    return programa;
}

struct MudaServidorTeste : ::testing::Test {
    QTemporaryDir pasta;
    QString base;    // the test's database on the server
    QString servico; // a service of a test service file naming it
    QString arquivoServicos;

    void SetUp() override
    {
        if (ServicoDeTeste().isEmpty())
            GTEST_SKIP() << "no test server in this run (NORVAT_TESTE_SERVICO)";
        ASSERT_FALSE(ProgramaInstalado().isEmpty());
        ASSERT_TRUE(QFileInfo(ProgramaInstalado()).isExecutable()) << ProgramaInstalado().toStdString();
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

    // Whether a run waits first until no program of the test is still
    // connected to the test's database (a connection closed a moment ago
    // leaves the server's side a little later).
    bool esperaConexoes = true;

    void EsperaConexoesFechadas()
    {
        Banco admin;
        ASSERT_TRUE(admin.AbreServidor(ServicoDeTeste()));
        for (int i = 0; i < 500 && admin.Existe(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE datname = ? AND "
                                                               "application_name ~ ? AND pid <> pg_backend_pid()"),
                                                {base, PadraoNomeNoServidor});
             ++i)
            QThread::msleep(20);
    }

    void Inicia(QProcess& p, const QStringList& argumentos)
    {
        if (esperaConexoes)
            EsperaConexoesFechadas();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("PGSERVICEFILE"), arquivoServicos);
        p.setProcessEnvironment(ambiente);
        p.start(ProgramaInstalado(), argumentos);
    }

    Execucao Migra(const QStringList& argumentos)
    {
        QProcess p;
        Inicia(p, argumentos);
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

    // The shop of CriaLoja with <clientes> more customers: a copy that
    // takes long enough to be stopped in its middle.
    QString CriaLojaGrande(const QString& nome, int clientes)
    {
        const QString dir = CriaLoja(nome);
        Banco b;
        EXPECT_TRUE(b.AbreArquivo(QDir(dir).filePath(QStringLiteral("Norvat.mdb"))));
        b.Altera(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                "INSERT INTO Cliente (CodCliente, NomeCliente, Endereco, Observacao) SELECT "
                                "printf('%06d', i), 'Cliente número ' || i, 'Rua das Flores, ' || i, "
                                "'observação da linha ' || i FROM n"),
                 {clientes + 99});
        return dir;
    }

    // The server goes away under the move running in <p>: the move held
    // still while every session of the test's database is cut and new ones
    // are refused, then let go on. (Sessions are allowed again by the
    // caller, after the move ends.)
    void CortaServidorDuranteACopia(QProcess& p, Banco& admin)
    {
        ::kill(pid_t(p.processId()), SIGSTOP);
        schema::CortaSessoes(admin, base);
        ::kill(pid_t(p.processId()), SIGCONT);
    }

    // Reads <p>'s output until a line holds <texto> (or the program ends).
    static bool EsperaSaida(QProcess& p, const QString& texto, QString& saida)
    {
        while (!saida.contains(texto)) {
            if (p.state() == QProcess::NotRunning || !p.waitForReadyRead(120000))
                return false;
            saida += QString::fromUtf8(p.readAllStandardOutput());
        }
        return true;
    }

    qint64 ClientesNoServidor()
    {
        Banco servidor;
        EXPECT_TRUE(servidor.AbreServidor(ServicoDeTeste(), base));
        return servidor.Inteiro(QStringLiteral("SELECT count(*) FROM Cliente"));
    }
};

TEST_F(MudaServidorTeste, ArquivoParaServidorEDeVoltaComAsMesmasLinhas)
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
    // The server summed its rows itself.
    EXPECT_FALSE(ida.saida.contains(QStringLiteral("lida de volta"))) << ida.saida.toStdString();
    {
        Banco servidor;
        ASSERT_TRUE(servidor.AbreServidor(ServicoDeTeste(), base));
        EXPECT_EQ(Diferencas(LeConteudo(servidor, true), contagens), "");
        EXPECT_EQ(servidor.Valor(QStringLiteral("SELECT NomeCliente FROM Cliente WHERE CodCliente = '00007'")).toString(),
                  QStringLiteral("José d'Ávila \"7\" Ação"));
        // The folded copies of names the file had not made yet, made on
        // the server (its searches read them).
        EXPECT_EQ(servidor.Valor(QStringLiteral("SELECT NomeBusca FROM Cliente WHERE CodCliente = '00007'")).toString(),
                  QStringLiteral("jose d'avila \"7\" acao"));
        EXPECT_EQ(servidor.Inteiro(QStringLiteral("SELECT count(*) FROM OrdemServico WHERE NomeBusca IS NULL")), 0);
        // The planner knows the copied rows from the start, and they are
        // marked visible to every reader (an index alone answers a count).
        EXPECT_EQ(servidor.Valor(QStringLiteral("SELECT count(*) FROM pg_stat_user_tables WHERE lower(relname) = "
                                                "'cliente' AND last_analyze IS NOT NULL"))
                      .toLongLong(),
                  1);
        EXPECT_EQ(servidor.Valor(QStringLiteral("SELECT relallvisible = relpages AND relpages > 0 FROM pg_class "
                                                "WHERE relname = 'cliente'"))
                      .toBool(),
                  true);
        // Every table of the shop, and nothing else: not the server's own
        // catalogs, which the shop's user may not touch (each a warning).
        EXPECT_EQ(servidor.Valor(QStringLiteral("SELECT count(*) FROM pg_stat_user_tables WHERE last_analyze IS NOT "
                                                "NULL"))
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
TEST_F(MudaServidorTeste, ValorQueOServidorNaoAceitaETidoComoDiferenca)
{
    const QString loja = CriaLoja(QStringLiteral("loja"), QStringLiteral("P%1"));
    const Execucao ida = Migra({QStringLiteral("--de"), loja, QStringLiteral("--para"), servico});
    EXPECT_EQ(ida.status, 2) << ida.saida.toStdString() << ida.erros.toStdString();
    EXPECT_TRUE(ida.saida.contains(QStringLiteral("DIFERENÇA em Produto: 7 valores"))) << ida.saida.toStdString();
    EXPECT_FALSE(ida.saida.contains(QStringLiteral("DIFERENÇA em Cliente")));
}

// The server keeps a column's values otherwise than they came (its column
// of another type, here a number written with two decimals): the check of
// every column finds it both ways, names the table and the column, and
// nothing is written.
TEST_F(MudaServidorTeste, ValoresQueOServidorGuardaDiferentesSaoAchadosNaConferencia)
{
    const QString loja = CriaLoja(QStringLiteral("loja"));
    ASSERT_EQ(Migra({QStringLiteral("--de"), loja, QStringLiteral("--para"), servico}).status, 0);
    {
        Banco servidor;
        ASSERT_TRUE(servidor.AbreServidor(ServicoDeTeste(), base));
        servidor.ExecutaProprio(QStringLiteral("ALTER TABLE cliente ALTER COLUMN bloqcliente TYPE numeric(12, 2)"));
        servidor.Altera(QStringLiteral("DELETE FROM cliente WHERE rowid > 20"));
    }
    const Execucao ida =
        Migra({QStringLiteral("--de"), loja, QStringLiteral("--para"), servico, QStringLiteral("--substitui")});
    EXPECT_EQ(ida.status, 2) << ida.saida.toStdString() << ida.erros.toStdString();
    EXPECT_TRUE(ida.saida.contains(QStringLiteral("DIFERENÇA em Cliente: os valores das colunas BloqCliente não são "
                                                  "os da origem")))
        << ida.saida.toStdString();
    EXPECT_FALSE(ida.saida.contains(QStringLiteral("DIFERENÇA em OrdemServico"))) << ida.saida.toStdString();
    EXPECT_EQ(ClientesNoServidor(), 20);

    const QString volta = pasta.filePath(QStringLiteral("volta"));
    const Execucao de = Migra({QStringLiteral("--de-servico"), servico, QStringLiteral("--para-pasta"), volta});
    EXPECT_EQ(de.status, 2) << de.saida.toStdString() << de.erros.toStdString();
    EXPECT_TRUE(de.saida.contains(QStringLiteral("DIFERENÇA em Cliente: os valores das colunas BloqCliente não são "
                                                 "os da origem")))
        << de.saida.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(volta).filePath(QStringLiteral("Norvat.mdb"))));
}

TEST_F(MudaServidorTeste, DestinoComDadosSoETrocadoQuandoPedido)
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

// A desk with the shop open, on the file or on the server: the move does
// not start, and says which.
TEST_F(MudaServidorTeste, RecusaComOBancoAbertoNumComputador)
{
    const QString loja = CriaLoja(QStringLiteral("loja"));
    {
        // This process registered in the shop's folder, as a running Norvat is.
        RegistroEstacoes registro(loja, EstaEstacao(loja));
        registro.Bate(QDateTime::currentMSecsSinceEpoch());
        const Execucao e = Migra({QStringLiteral("--de"), loja, QStringLiteral("--para"), servico});
        EXPECT_EQ(e.status, 1) << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QStringLiteral("está aberto na pasta")));
        EXPECT_TRUE(e.erros.contains(QStringLiteral("processo %1").arg(QCoreApplication::applicationPid())))
            << e.erros.toStdString();
        EXPECT_FALSE(e.saida.contains(QStringLiteral("Copiando"))) << e.saida.toStdString();
    }
    // Closed: the move goes.
    ASSERT_EQ(Migra({QStringLiteral("--de"), loja, QStringLiteral("--para"), servico}).status, 0);

    // A program connected to the server's database, either way.
    esperaConexoes = false;
    Banco aberto;
    ASSERT_TRUE(aberto.AbreServidor(ServicoDeTeste(), base));
    for (const QStringList& args :
         {QStringList{QStringLiteral("--de"), loja, QStringLiteral("--para"), servico, QStringLiteral("--substitui")},
          QStringList{QStringLiteral("--de-servico"), servico, QStringLiteral("--para-pasta"),
                      pasta.filePath(QStringLiteral("volta"))}}) {
        const Execucao e = Migra(args);
        EXPECT_EQ(e.status, 1) << e.saida.toStdString();
        EXPECT_TRUE(e.erros.contains(QStringLiteral("está aberto no servidor"))) << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QStringLiteral("1 conexão"))) << e.erros.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("volta/Norvat.mdb"))));
}

// The move killed in the middle of the copy: the server's data as it was,
// and the next run says the move before it did not finish.
TEST_F(MudaServidorTeste, InterrompidaDeixaODestinoComoEstavaEAProximaAvisa)
{
    const QString loja = CriaLoja(QStringLiteral("loja"));
    ASSERT_EQ(Migra({QStringLiteral("--de"), loja, QStringLiteral("--para"), servico}).status, 0);
    const QString grande = CriaLojaGrande(QStringLiteral("grande"), 200000);
    {
        QProcess p;
        Inicia(p, {QStringLiteral("--de"), grande, QStringLiteral("--para"), servico, QStringLiteral("--substitui")});
        QString saida;
        ASSERT_TRUE(EsperaSaida(p, QStringLiteral("Copiando"), saida)) << saida.toStdString();
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished();
        EXPECT_FALSE(saida.contains(QStringLiteral("Conferência"))) << saida.toStdString();
    }
    EXPECT_EQ(ClientesNoServidor(), 30);
    const Execucao depois = Migra({QStringLiteral("--de"), loja, QStringLiteral("--para"), servico, QStringLiteral("--substitui")});
    EXPECT_EQ(depois.status, 0) << depois.erros.toStdString();
    EXPECT_TRUE(depois.saida.contains(QStringLiteral("A mudança anterior para o servidor (serviço %1)").arg(servico)))
        << depois.saida.toStdString();
    EXPECT_TRUE(depois.saida.contains(QStringLiteral("não terminou: nada dela ficou no destino")));
    // Said once: the run after it finished has nothing to say.
    const Execucao outra = Migra({QStringLiteral("--de"), loja, QStringLiteral("--para"), servico, QStringLiteral("--substitui")});
    EXPECT_EQ(outra.status, 0);
    EXPECT_FALSE(outra.saida.contains(QStringLiteral("A mudança anterior"))) << outra.saida.toStdString();

    // Back into a folder whose file has other data: killed, the file is
    // as it was, the half-made one gone at the next run, which says so.
    const QString volta = CriaLoja(QStringLiteral("volta"));
    ASSERT_EQ(Migra({QStringLiteral("--de"), grande, QStringLiteral("--para"), servico, QStringLiteral("--substitui")}).status, 0);
    {
        Banco arquivo;
        ASSERT_TRUE(arquivo.AbreArquivo(QDir(volta).filePath(QStringLiteral("Norvat.mdb"))));
        arquivo.Altera(QStringLiteral("UPDATE Cliente SET NomeCliente = 'Antes' WHERE CodCliente = '00001'"));
    }
    {
        QProcess p;
        Inicia(p, {QStringLiteral("--de-servico"), servico, QStringLiteral("--para-pasta"), volta, QStringLiteral("--substitui")});
        QString saida;
        ASSERT_TRUE(EsperaSaida(p, QStringLiteral("Copiando"), saida)) << saida.toStdString();
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished();
        EXPECT_FALSE(saida.contains(QStringLiteral("Conferência"))) << saida.toStdString();
    }
    {
        Banco arquivo;
        ASSERT_TRUE(arquivo.AbreArquivo(QDir(volta).filePath(QStringLiteral("Norvat.mdb"))));
        EXPECT_EQ(arquivo.Inteiro(QStringLiteral("SELECT count(*) FROM Cliente")), 30);
        EXPECT_EQ(arquivo.Valor(QStringLiteral("SELECT NomeCliente FROM Cliente WHERE CodCliente = '00001'")).toString(),
                  QStringLiteral("Antes"));
    }
    const Execucao refeita = Migra({QStringLiteral("--de-servico"), servico, QStringLiteral("--para-pasta"), volta,
                                    QStringLiteral("--substitui")});
    EXPECT_EQ(refeita.status, 0) << refeita.erros.toStdString();
    EXPECT_TRUE(refeita.saida.contains(QStringLiteral("não terminou: nada dela ficou no destino")))
        << refeita.saida.toStdString();
    EXPECT_EQ(QDir(volta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Norvat.mdb")});
    Banco arquivo;
    ASSERT_TRUE(arquivo.AbreArquivo(QDir(volta).filePath(QStringLiteral("Norvat.mdb"))));
    EXPECT_EQ(arquivo.Inteiro(QStringLiteral("SELECT count(*) FROM Cliente")), 200030);
}

// The server goes away in the middle of the copy (its connections cut and
// no new one taken): the server's data as it was, and the next run, the
// server back, says the move before it did not finish.
TEST_F(MudaServidorTeste, ServidorQueSaiNoMeioDeixaODestinoComoEstava)
{
    const QString loja = CriaLoja(QStringLiteral("loja"));
    ASSERT_EQ(Migra({QStringLiteral("--de"), loja, QStringLiteral("--para"), servico}).status, 0);
    const QString grande = CriaLojaGrande(QStringLiteral("grande"), 200000);
    Banco admin;
    ASSERT_TRUE(admin.AbreServidor(ServicoDeTeste()));
    QProcess p;
    Inicia(p, {QStringLiteral("--de"), grande, QStringLiteral("--para"), servico, QStringLiteral("--substitui")});
    QString saida;
    ASSERT_TRUE(EsperaSaida(p, QStringLiteral("Copiando"), saida)) << saida.toStdString();
    CortaServidorDuranteACopia(p, admin);
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 1);
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(erros.contains(QStringLiteral("o destino ficou como estava"))) << erros.toStdString();
    admin.ExecutaForaDeTransacao(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(base));
    EXPECT_EQ(ClientesNoServidor(), 30);
    const Execucao depois = Migra({QStringLiteral("--de"), loja, QStringLiteral("--para"), servico, QStringLiteral("--substitui")});
    EXPECT_EQ(depois.status, 0) << depois.erros.toStdString();
    EXPECT_TRUE(depois.saida.contains(QStringLiteral("não terminou: nada dela ficou no destino"))) << depois.saida.toStdString();
}

// The same on the way back: the server gone while the rows are read into
// the new file. The folder's file stays as it was, the half-made one goes,
// and the failure is told (not a file taken as whole).
TEST_F(MudaServidorTeste, ServidorQueSaiNoMeioDaVoltaDeixaOArquivoComoEstava)
{
    const QString grande = CriaLojaGrande(QStringLiteral("grande"), 200000);
    ASSERT_EQ(Migra({QStringLiteral("--de"), grande, QStringLiteral("--para"), servico}).status, 0);
    const QString volta = CriaLoja(QStringLiteral("volta"));
    Banco admin;
    ASSERT_TRUE(admin.AbreServidor(ServicoDeTeste()));
    QProcess p;
    Inicia(p, {QStringLiteral("--de-servico"), servico, QStringLiteral("--para-pasta"), volta, QStringLiteral("--substitui")});
    QString saida;
    ASSERT_TRUE(EsperaSaida(p, QStringLiteral("Copiando"), saida)) << saida.toStdString();
    CortaServidorDuranteACopia(p, admin);
    ASSERT_TRUE(p.waitForFinished(120000));
    admin.ExecutaForaDeTransacao(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(base));
    saida += QString::fromUtf8(p.readAllStandardOutput());
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 1) << saida.toStdString();
    EXPECT_TRUE(erros.contains(QStringLiteral("o destino ficou como estava"))) << erros.toStdString();
    EXPECT_FALSE(saida.contains(QStringLiteral("Conferência"))) << saida.toStdString();
    EXPECT_EQ(QDir(volta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Norvat.mdb")});
    Banco arquivo;
    ASSERT_TRUE(arquivo.AbreArquivo(QDir(volta).filePath(QStringLiteral("Norvat.mdb"))));
    EXPECT_EQ(arquivo.Inteiro(QStringLiteral("SELECT count(*) FROM Cliente")), 30);
}

} // namespace

} // namespace apps
