#include "nucleo/Banco.h"
#include "nucleo/NumeracaoBanco.h"
#include "nucleo/FuncoesBanco.h"
#include "nucleo/CacheBanco.h"
#include "nucleo/Ini.h"
#include "nucleo/Valores.h"
#include "nucleo/TextosConexao.h"
#include "platform/testes/PastaTeste.h"
#include "platform/testes/PortaFechada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>
#include <sys/stat.h>
#include <gtest/gtest.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

struct BancoTeste : ::testing::Test {
    PastaTeste pasta;
    Banco banco;
    void SetUp() override
    {
        ASSERT_TRUE(banco.Cria(pasta.Arquivo(QString::fromLatin1(Banco::NomeArquivo))));
        banco.ExecutaProprio("CREATE TABLE Cliente (CodCliente TEXT, NomeCliente TEXT)");
        banco.ExecutaProprio("CREATE TABLE Numeracao (Tabela TEXT, Coluna TEXT, Ultimo INTEGER)");
    }
    void Insere(const QString& codigo, const QString& nome)
    {
        banco.Altera("INSERT INTO Cliente (CodCliente, NomeCliente) VALUES (?, ?)", {codigo, nome});
    }
};

TEST(BancoAbertura, NuncaCriaUmArquivoQueFalta)
{
    PastaTeste pasta;
    Banco banco;
    EXPECT_FALSE(banco.Abre(pasta.Caminho()));
    EXPECT_FALSE(banco.Erro().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pasta.Arquivo("Norvat.mdb")));
}

TEST(BancoAbertura, ArquivoQueNaoEhBancoFalha)
{
    PastaTeste pasta;
    pasta.Escreve("Norvat.mdb", QByteArray("isto não é um banco de dados, é texto comum").repeated(40));
    Banco banco;
    EXPECT_FALSE(banco.Abre(pasta.Caminho()));
    EXPECT_FALSE(banco.Aberto());
}

TEST(BancoAbertura, ConfiguracaoDeCadaConexao)
{
    PastaTeste pasta;
    {
        Banco b;
        ASSERT_TRUE(b.Cria(pasta.Arquivo("Norvat.mdb")));
    }
    Banco banco;
    ASSERT_TRUE(banco.Abre(pasta.Caminho()));
    QSqlQuery diario = banco.ExecutaProprio("PRAGMA journal_mode");
    ASSERT_TRUE(diario.next());
    EXPECT_EQ(diario.value(0).toString(), "delete");
    diario.finish();
    EXPECT_EQ(banco.Valor("PRAGMA foreign_keys").toInt(), 0);
    // A page cache sized for a shop (the engine's own is 2 MB), no mapped
    // file (unsafe on a network share).
    EXPECT_EQ(banco.Inteiro("PRAGMA cache_size"), -qint64(CacheBancoPadrao) * 1024);
    EXPECT_EQ(banco.Inteiro("PRAGMA mmap_size"), 0);
    // A write waits for another workstation's lock instead of failing.
    banco.ExecutaProprio("CREATE TABLE Espera (x)");
    std::atomic<bool> travado = false;
    std::unique_ptr<QThread> outra(QThread::create([&] {
        Banco b;
        if (!b.Abre(pasta.Caminho()))
            return;
        Transacao t(b);
        b.Altera("INSERT INTO Espera VALUES (1)");
        travado = true;
        QThread::msleep(600);
        t.Confirma();
    }));
    outra->start();
    while (!travado && !outra->isFinished())
        QThread::msleep(1);
    EXPECT_NO_THROW(banco.Altera("INSERT INTO Espera VALUES (2)"));
    outra->wait();
    EXPECT_EQ(banco.Valor("SELECT count(*) FROM Espera").toInt(), 2);
}

// A copy opened only to be read (a backup): its rows are read, a write
// fails and leaves the file as it was, also after the failure (the
// connection is opened again read-only), and a missing file is not created.
TEST_F(BancoTeste, CopiaSoLeituraLeENuncaEscreve)
{
    Insere("1", "ANA");
    const QString caminho = banco.Caminho();
    banco.Fecha();
    const auto conteudo = [&caminho] {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray antes = conteudo();
    Banco copia;
    ASSERT_TRUE(copia.AbreCopia(caminho));
    EXPECT_EQ(copia.Inteiro(QStringLiteral("SELECT count(*) FROM Cliente WHERE NomeCliente = ?"), {"ANA"}), 1);
    EXPECT_THROW(copia.Altera(QStringLiteral("UPDATE Cliente SET NomeCliente = 'EVA'")), ErroBanco);
    EXPECT_EQ(copia.Inteiro(QStringLiteral("SELECT count(*) FROM Cliente WHERE NomeCliente = ?"), {"ANA"}), 1);
    EXPECT_THROW(copia.ExecutaProprio(QStringLiteral("CREATE TABLE Outra (a)")), ErroBanco);
    copia.Fecha();
    EXPECT_EQ(conteudo(), antes);
    EXPECT_FALSE(QFileInfo::exists(caminho + QStringLiteral("-journal")));
    EXPECT_FALSE(copia.AbreCopia(pasta.Arquivo("Falta.mdb")));
    EXPECT_FALSE(QFileInfo::exists(pasta.Arquivo("Falta.mdb")));
}

TEST_F(BancoTeste, LikeIgnoraCaixaDeLetrasAcentuadas)
{
    Insere("1", "JOÃO DA SILVA");
    Insere("2", "joão pereira");
    Insere("3", "Joana Érica");
    Insere("4", "MARIA");
    struct Caso { const char* padrao; int achados; };
    const Caso casos[] = {
        {"joão%", 2}, {"JOÃO%", 2}, {"%ÉRICA", 1}, {"%érica", 1}, {"jo_o%", 2}, {"%a%", 4}, {"maria", 1}, {"mari", 0},
    };
    for (const auto& c : casos) {
        const int n = banco.Valor("SELECT count(*) FROM Cliente WHERE NomeCliente LIKE ?", {QString::fromUtf8(c.padrao)}).toInt();
        EXPECT_EQ(n, c.achados) << c.padrao;
    }
}

TEST_F(BancoTeste, CuringasDigitadosSaoEscapados)
{
    Insere("1", "100% ALGODÃO");
    Insere("2", "1000 ALGODÃO");
    Insere("3", "A_B");
    Insere("4", "AXB");
    Insere("5", "C:\\PASTA");
    auto conta = [&](const QString& padrao) {
        return banco.Valor("SELECT count(*) FROM Cliente WHERE NomeCliente LIKE ? ESCAPE '\\'", {padrao}).toInt();
    };
    EXPECT_EQ(conta(ComecaPadrao("100%")), 1);
    EXPECT_EQ(conta(ContemPadrao("_")), 1);
    EXPECT_EQ(conta(ContemPadrao("\\")), 1);
    EXPECT_EQ(conta(ContemPadrao("algodão")), 2);
    EXPECT_EQ(conta("100%"), 2); // unescaped, '%' is still a wildcard
}

TEST_F(BancoTeste, ColacaoOrdenaNomesEmPortugues)
{
    for (const char* nome : {"Zélia", "érico", "Eduardo", "álvaro", "Ana", "ÚRSULA", "ubirajara", "Çaíque", "Carlos"})
        Insere("1", QString::fromUtf8(nome));
    QStringList ordem;
    auto q = banco.Executa("SELECT NomeCliente FROM Cliente ORDER BY NomeCliente COLLATE PTBR");
    while (q.next())
        ordem << q.value(0).toString();
    const QStringList esperado = {"álvaro", "Ana", "Çaíque", "Carlos", "Eduardo", "érico", "ubirajara", "ÚRSULA", "Zélia"};
    QStringList esperadoUtf8;
    for (const QString& s : esperado)
        esperadoUtf8 << s;
    EXPECT_EQ(ordem, esperadoUtf8);
}

TEST_F(BancoTeste, TransacaoQueFalhaNoMeioNaoDeixaNada)
{
    try {
        Transacao t(banco);
        Insere("1", "PRIMEIRO");
        banco.Altera("INSERT INTO TabelaQueNaoExiste VALUES (1)");
        t.Confirma();
        FAIL() << "deveria ter falhado";
    } catch (const ErroBanco&) {
    }
    EXPECT_EQ(banco.Valor("SELECT count(*) FROM Cliente").toInt(), 0);
    // The connection is usable again afterwards.
    Transacao t(banco);
    Insere("2", "SEGUNDO");
    t.Confirma();
    EXPECT_EQ(banco.Valor("SELECT count(*) FROM Cliente").toInt(), 1);
}

TEST_F(BancoTeste, ProximoCodigoPeloMaiorNumero)
{
    // Text codes sort "9" after "10": the next code still follows 10; a code
    // that is no number reads 0.
    for (const char* c : {"1", "9", "10", "ABC0000012"})
        Insere(c, "X");
    Transacao t(banco);
    EXPECT_EQ(ProximoCodigo(t, "Cliente", "CodCliente"), 11);
}

// A number handed out is never handed out again: deleting the last row
// leaves its number taken; a code written by another path (typed, imported)
// or recorded by TomaCodigo raises the counter past it; the upgrade's seed
// starts the counters past every code in use.
TEST_F(BancoTeste, ProximoCodigoNuncaDevolveUmNumeroJaDado)
{
    const auto proximo = [this] {
        Transacao t(banco);
        const qint64 n = ProximoCodigo(t, "Cliente", "CodCliente");
        Insere(QString::number(n), "X");
        t.Confirma();
        return n;
    };
    Insere("7", "X");
    EXPECT_EQ(proximo(), 8);
    banco.Altera("DELETE FROM Cliente WHERE CodCliente = '8'");
    EXPECT_EQ(proximo(), 9) << "the deleted last number stays taken";
    banco.Altera("DELETE FROM Cliente");
    EXPECT_EQ(proximo(), 10) << "an empty table goes on from the counter";
    Insere("0040", "typed");
    EXPECT_EQ(proximo(), 41) << "a larger code in use wins over the counter";
    {
        Transacao t(banco);
        TomaCodigo(t, "Cliente", "CodCliente", 100);
        TomaCodigo(t, "Cliente", "CodCliente", 50); // never down
        t.Confirma();
    }
    EXPECT_EQ(UltimoCodigo(banco, "Cliente", "CodCliente"), 100);
    EXPECT_EQ(proximo(), 101);
    // A rolled-back save gives its number back with it: nothing was handed out.
    {
        Transacao t(banco);
        EXPECT_EQ(ProximoCodigo(t, "Cliente", "CodCliente"), 102);
        t.Desfaz();
    }
    EXPECT_EQ(proximo(), 102);

    // The seed of an older shop: the counter starts past the largest code,
    // and a code deleted after it stays taken.
    banco.Altera("DELETE FROM Numeracao");
    banco.Altera("DELETE FROM Cliente");
    Insere("300", "X");
    SemeiaNumeracao(banco);
    banco.Altera("DELETE FROM Cliente");
    EXPECT_EQ(proximo(), 301);
}

TEST_F(BancoTeste, ProximoCodigoDeTabelaVaziaEhUm)
{
    Transacao t(banco);
    EXPECT_EQ(ProximoCodigo(t, "Cliente", "CodCliente"), 1);
    Transacao::Tipo leitura = Transacao::Leitura;
    t.Desfaz();
    Transacao l(banco, leitura);
    EXPECT_THROW(ProximoCodigo(l, "Cliente", "CodCliente"), ErroBanco);
    EXPECT_THROW(ProximoCodigo(l, "Cliente; DROP TABLE Cliente", "CodCliente"), ErroBanco);
}

TEST_F(BancoTeste, DuasConexoesAoMesmoTempoRecebemCodigosDiferentes)
{
    const QString arquivo = banco.Caminho();
    std::atomic<int> falhas = 0;
    auto trabalho = [&] {
        Banco b;
        if (!b.AbreArquivo(arquivo)) {
            ++falhas;
            return;
        }
        for (int i = 0; i < 25; ++i) {
            try {
                Transacao t(b);
                const qint64 codigo = ProximoCodigo(t, "Cliente", "CodCliente");
                QThread::usleep(200);
                b.Altera("INSERT INTO Cliente (CodCliente, NomeCliente) VALUES (?, 'X')", {QString::number(codigo)});
                t.Confirma();
            } catch (const ErroBanco&) {
                ++falhas;
            }
        }
    };
    std::unique_ptr<QThread> a(QThread::create(trabalho)), b(QThread::create(trabalho));
    a->start();
    b->start();
    a->wait();
    b->wait();
    EXPECT_EQ(falhas, 0);
    EXPECT_EQ(banco.Valor("SELECT count(*) FROM Cliente").toInt(), 50);
    EXPECT_EQ(banco.Valor("SELECT count(DISTINCT CodCliente) FROM Cliente").toInt(), 50);
}

// What the engine says when it refuses, in Portuguese; the code kept.
TEST_F(BancoTeste, ErrosDoMotorEmPortugues)
{
    const auto falha = [](Banco& b, const QString& sql) -> std::pair<int, QString> {
        try {
            b.Grava(sql);
        } catch (const ErroBanco& e) {
            return {e.Numero() & 0xFF, e.Texto()};
        }
        return {0, QString()};
    };
    // Busy: another computer holds the write lock and this one does not wait.
    Banco outra;
    ASSERT_TRUE(outra.Abre(pasta.Caminho()));
    banco.ExecutaForaDeTransacao("BEGIN EXCLUSIVE");
    outra.ExecutaProprio("PRAGMA busy_timeout = 0");
    auto [numero, texto] = falha(outra, "INSERT INTO Cliente (CodCliente) VALUES ('1')");
    EXPECT_EQ(numero, 5);
    EXPECT_EQ(texto, "O banco de dados está ocupado por outro computador. Tente de novo em instantes.");
    banco.ExecutaForaDeTransacao("ROLLBACK");
    // Read-only.
    outra.ExecutaProprio("PRAGMA query_only = 1");
    std::tie(numero, texto) = falha(outra, "INSERT INTO Cliente (CodCliente) VALUES ('1')");
    EXPECT_EQ(numero, 8);
    EXPECT_TRUE(texto.startsWith("O banco de dados só pode ser lido")) << texto.toStdString();
    // Disk full: the file may not grow.
    banco.ExecutaProprio("PRAGMA max_page_count = " + banco.Valor("PRAGMA page_count").toString());
    std::tie(numero, texto) = falha(banco, "INSERT INTO Cliente (CodCliente, NomeCliente) VALUES ('1', zeroblob(100000))");
    EXPECT_EQ(numero, 13);
    EXPECT_EQ(texto, "O disco do banco de dados está cheio. Libere espaço e tente de novo.");
    // The others by their codes, primary or extended; any other says the
    // engine refused, with its number, never in the engine's own words.
    const struct {
        int numero;
        const char* inicio;
    } casos[] = {{6, "O banco de dados está bloqueado"}, {11, "O arquivo do banco de dados está danificado"},
                 {267, "O arquivo do banco de dados está danificado"}, {26, "O arquivo Norvat.mdb não é"},
                 {10, "Erro de leitura ou gravação"}, {14, "Não foi possível abrir"},
                 {19, "O banco de dados recusou a gravação"}, {2067, "O banco de dados recusou a gravação"},
                 {1, "O banco de dados recusou a operação (erro 1)."}, {21, "O banco de dados recusou a operação"}};
    for (const auto& c : casos) {
        const QString texto = DescricaoErroBanco(c.numero, "engine text");
        EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.inicio))) << c.numero << " " << texto.toStdString();
        EXPECT_FALSE(texto.contains("engine text"));
    }
    // A statement the engine refuses (a constraint): in Portuguese.
    banco.ExecutaProprio("PRAGMA max_page_count = 1000000");
    banco.ExecutaProprio("CREATE TABLE Unica (x TEXT NOT NULL)");
    std::tie(numero, texto) = falha(banco, "INSERT INTO Unica (x) VALUES (NULL)");
    EXPECT_EQ(numero, 19);
    EXPECT_EQ(texto, "O banco de dados recusou a gravação: um valor não é aceito pela tabela.");
    // A COMMIT with no transaction (the engine undid it by itself).
    try {
        banco.ExecutaForaDeTransacao("COMMIT");
        ADD_FAILURE() << "COMMIT";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.Texto(), "O banco de dados recusou a operação (erro 1).");
    }
}

// numero() reads a stored quantity in the engine exactly as the program
// reads it (LeNumeroDecimal), so a filter in SQL keeps the same rows.
TEST_F(BancoTeste, NumeroNoMotorLeComoOPrograma)
{
    const char* textos[] = {"0", "-2", "", "x", "5", "1.000", "999,5", "2,51", " 1,25 ", "0,00005", "0,00004",
                            "1,2,3", "12abc", "+3", "-", ",5", "123456789012345"};
    for (const char* t : textos) {
        const QString texto = QString::fromUtf8(t);
        const auto esperado = LeNumeroDecimal(texto, 4);
        const QVariant lido = banco.Valor(QStringLiteral("SELECT numero(?, 4)"), {texto});
        EXPECT_EQ(lido.isNull(), !esperado.has_value()) << t;
        if (esperado) {
            EXPECT_EQ(lido.toLongLong(), *esperado) << t;
        }
    }
    EXPECT_TRUE(banco.Valor(QStringLiteral("SELECT numero(NULL, 4)")).isNull());
}

TEST(ComparaLike, CasosDoMatcher)
{
    struct Caso { const char* padrao; const char* texto; bool casa; };
    const Caso casos[] = {
        {"", "", true}, {"%", "", true}, {"a%b%c", "aXXbYYc", true}, {"a%b%c", "aXXbYY", false},
        {"%ção", "AÇÃO", true}, {"%ÇÃO", "ação", true}, {"_", "é", true}, {"__", "é", false},
        {"%%x", "abx", true}, {"a\\%", "a%", true}, {"a\\%", "ab", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ComparaLike(QString::fromUtf8(c.padrao), QString::fromUtf8(c.texto), U'\\'), c.casa)
            << c.padrao << " ~ " << c.texto;
}

} // namespace

namespace {

// The page cache Norvat.ini sets, on every connection opened after it; a
// value that is no size reads as the default.
TEST(BancoAbertura, CacheDoNorvatIni)
{
    PastaTeste pasta;
    {
        Banco b;
        ASSERT_TRUE(b.Cria(pasta.Arquivo("Norvat.mdb")));
    }
    const struct {
        const char* ini;
        qint64 kib;
    } casos[] = {
        {"[Local]\nCacheBanco=48\n", -48 * 1024},
        {"[local]\ncachebanco= 1024 \n", -1024 * 1024},
        {"[Local]\nCacheBanco=0\n", -qint64(CacheBancoPadrao) * 1024},
        {"[Local]\nCacheBanco=-5\n", -qint64(CacheBancoPadrao) * 1024},
        {"[Local]\nCacheBanco=muito\n", -qint64(CacheBancoPadrao) * 1024},
        {"[Local]\nServidor=True\n", -qint64(CacheBancoPadrao) * 1024},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ini);
        pasta.Escreve("Norvat.ini", c.ini);
        AplicaLocalBanco(pasta.Arquivo("Norvat.ini"), pasta.Caminho());
        Banco banco;
        ASSERT_TRUE(banco.Abre(pasta.Caminho()));
        EXPECT_EQ(banco.Inteiro("PRAGMA cache_size"), c.kib);
        EXPECT_EQ(banco.Inteiro("PRAGMA mmap_size"), 0);
    }
    DefineCacheBanco(0);
    DefineServidorBanco({});
}

TEST(BancoAbertura, PastaComEspacosEAcentos)
{
    PastaTeste pasta;
    const QString sub = pasta.Arquivo(QStringLiteral("Loja São João #2 %20"));
    ASSERT_TRUE(QDir().mkpath(sub));
    {
        Banco b;
        ASSERT_TRUE(b.Cria(QDir(sub).filePath("Norvat.mdb")));
        b.ExecutaProprio("CREATE TABLE T (A TEXT)");
    }
    Banco banco;
    ASSERT_TRUE(banco.Abre(sub)) << banco.Erro().toStdString();
    EXPECT_TRUE(banco.TabelaExiste("T"));
    EXPECT_FALSE(QFile::exists(pasta.Arquivo("Loja São João ")));
}

} // namespace

namespace {

TEST_F(BancoTeste, TextoComUnicodeInvalidoNaoComeOVizinho)
{
    const QChar alto(0xD83D), baixo(0xDE00);
    const QString textos[] = {QString("a") + alto + "b", QString("a") + baixo + "b", QString("x") + alto,
                              QString("a") + alto + baixo + "b"};
    for (const QString& t : textos)
        Insere("1", t);
    QSqlQuery q = banco.Executa("SELECT NomeCliente, length(NomeCliente) FROM Cliente ORDER BY rowid");
    const QChar fffd(0xFFFD);
    const QString esperado[] = {QString("a") + fffd + "b", QString("a") + fffd + "b", QString("x") + fffd,
                                QString("a") + alto + baixo + "b"};
    for (const QString& e : esperado) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), e);
        EXPECT_EQ(q.value(1).toInt(), e.toUcs4().size()); // one character each, none swallowed
    }
    // Found by what it holds, the neighbour included.
    q.finish();
    EXPECT_EQ(banco.Valor("SELECT count(*) FROM Cliente WHERE NomeCliente LIKE ?", {QString("%") + fffd + "b"}).toInt(), 2);
}

// The statements of the Percorre* calls stay prepared between calls: a call
// inside another's row with the same statement gets its own, a kept statement
// holds no lock once its call ends (another connection writes at once), and
// closing with kept statements closes the file (it opens again).
TEST_F(BancoTeste, ComandosGuardadosEntreChamadas)
{
    Insere("1", "ANA");
    Insere("2", "BIA");
    const QString sql = QStringLiteral("SELECT rowid FROM Cliente WHERE rowid >= ? ORDER BY rowid");
    QList<QPair<qint64, qint64>> pares;
    banco.PercorreInteiros(sql, {1}, [&](qint64 de) {
        banco.PercorreInteiros(sql, {de}, [&](qint64 ate) { pares.append({de, ate}); });
    });
    EXPECT_EQ(pares, (QList<QPair<qint64, qint64>>{{1, 1}, {1, 2}, {2, 2}}));
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM Cliente WHERE NomeCliente = ?"), {"ANA"}), 1);
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT rowid FROM Cliente WHERE NomeCliente = ?"), {"ZÉ"}, -1), -1);
    QList<QVector<QVariant>> linhas;
    banco.PercorreLinhas(QStringLiteral("SELECT CodCliente, NomeCliente, NULL, 2.5, rowid FROM Cliente ORDER BY rowid"),
                         {}, [&](const QVector<QVariant>& l) {
                             linhas.append(l);
                             return false; // the first row only
                         });
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].at(1).toString(), QStringLiteral("ANA"));
    EXPECT_TRUE(linhas[0].at(2).isNull());
    EXPECT_EQ(linhas[0].at(3).toDouble(), 2.5);
    EXPECT_EQ(linhas[0].at(4).toLongLong(), 1);

    Banco outra;
    ASSERT_TRUE(outra.AbreArquivo(banco.Caminho()));
    outra.ExecutaProprio(QStringLiteral("PRAGMA busy_timeout = 0"));
    EXPECT_NO_THROW(outra.Altera(QStringLiteral("UPDATE Cliente SET NomeCliente = 'EVA' WHERE rowid = 2")));
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM Cliente WHERE NomeCliente = ?"), {"EVA"}), 1);

    const QString caminho = banco.Caminho();
    banco.Fecha();
    EXPECT_TRUE(banco.AbreArquivo(caminho));
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM Cliente WHERE NomeCliente = ?"), {"ANA"}), 1);
}

// The writes a save repeats (Escreve, Insere) stay prepared and bind each
// value as Executa binds it: the same stored value and type, the rows
// changed and the new key. A table changed since (a trigger added, then
// dropped) is written by its definition of the moment, a failed write leaves
// the transaction to roll back, and no kept write holds a lock after it.
TEST_F(BancoTeste, EscritasGuardadasGravamComoExecuta)
{
    const QVariant valores[] = {QVariant(),           QVariant(QString()), QString(""), QStringLiteral("JOSÉ"),
                                QString("a") + QChar(0xD83D) + "b", true, 7,  qint64(1) << 40, 2.5};
    for (const QVariant& v : valores) {
        SCOPED_TRACE(qPrintable(v.toString()));
        banco.Altera("INSERT INTO Cliente (CodCliente, NomeCliente) VALUES ('E', ?)", {v});
        const qint64 chave =
            banco.Insere("INSERT INTO Cliente (CodCliente, NomeCliente) VALUES ('I', ?) RETURNING rowid", {v});
        EXPECT_EQ(chave, banco.Inteiro("SELECT max(rowid) FROM Cliente"));
        QList<QVector<QVariant>> lidos;
        banco.PercorreLinhas("SELECT typeof(NomeCliente), NomeCliente FROM Cliente ORDER BY rowid", {},
                             [&](const QVector<QVariant>& l) {
                                 lidos << l;
                                 return true;
                             });
        ASSERT_EQ(lidos.size(), 2);
        EXPECT_EQ(lidos[1], lidos[0]);
        EXPECT_EQ(banco.Escreve("UPDATE Cliente SET CodCliente = 'X' WHERE CodCliente = ?", {"I"}), 1);
        EXPECT_EQ(banco.Escreve("UPDATE Cliente SET CodCliente = 'X' WHERE CodCliente = ?", {"I"}), 0);
        EXPECT_EQ(banco.Escreve("DELETE FROM Cliente WHERE CodCliente IN (?, ?)", {"E", "X"}), 2);
    }

    const QString insere = QStringLiteral("INSERT INTO Cliente (CodCliente, NomeCliente) VALUES (?, ?) RETURNING rowid");
    banco.ExecutaProprio("CREATE TRIGGER Recusa BEFORE INSERT ON Cliente WHEN new.NomeCliente = 'NÃO' "
                  "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    {
        Transacao t(banco);
        banco.Insere(insere, {"1", "SIM"});
        EXPECT_THROW(banco.Insere(insere, {"2", "NÃO"}), ErroBanco);
    }
    EXPECT_EQ(banco.Inteiro("SELECT count(*) FROM Cliente"), 0);
    banco.ExecutaProprio("DROP TRIGGER Recusa");
    EXPECT_GT(banco.Insere(insere, {"2", "NÃO"}), 0);

    Banco outra;
    ASSERT_TRUE(outra.AbreArquivo(banco.Caminho()));
    outra.ExecutaProprio(QStringLiteral("PRAGMA busy_timeout = 0"));
    EXPECT_NO_THROW(outra.Altera(QStringLiteral("UPDATE Cliente SET NomeCliente = 'EVA'")));
    EXPECT_EQ(banco.Inteiro("SELECT count(*) FROM Cliente WHERE NomeCliente = 'EVA'"), 1);
}

// The memory a process frees stays with it once the shop's settings are
// applied: a big list dropped does not go back to the system to be faulted
// in again at the next refresh, and a big block is no mapping of its own.
TEST(BancoAbertura, MemoriaLiberadaFicaComOProcessoDepoisDosAjustes)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the C library's own allocator and its settings (a sanitizer brings its own)";
#else
    PastaTeste pasta;
    AplicaLocalBanco(pasta.Arquivo("Norvat.ini"), pasta.Caminho());
    const size_t mapeadaAntes = mallinfo2().hblkhd;
    // A list's worth of rows, then one big block.
    std::vector<void*> linhas;
    for (int i = 0; i < 20000; ++i)
        linhas.push_back(std::malloc(200));
    void* bloco = std::malloc(24 * 1024 * 1024);
    ASSERT_TRUE(bloco);
    std::memset(bloco, 1, 24 * 1024 * 1024);
    EXPECT_EQ(mallinfo2().hblkhd, mapeadaAntes);
    const size_t emUso = mallinfo2().arena;
    std::free(bloco);
    for (void* l : linhas)
        std::free(l);
    EXPECT_GE(mallinfo2().arena, emUso - 1024 * 1024);
    DefineCacheBanco(0);
#endif
}

} // namespace

} // namespace nucleo

namespace nucleo {

// Why a connection to a server failed, from libpq's own words: a server not
// reached (no route, no answer in time, an unknown name) is not one that
// refused; nothing English is shown.
TEST(MotivoConexao, CadaCausaPeloTextoDoLibpq)
{
    const struct {
        const char* texto;
        const char* motivo;
    } casos[] = {
        {"connection to server at \"10.0.0.9\", port 5432 failed: No route to host\n\tIs the server running on that "
         "host and accepting TCP/IP connections?",
         "o servidor não respondeu (verifique se ele está ligado e na rede)"},
        {"connection to server at \"10.0.0.9\", port 5432 failed: timeout expired",
         "o servidor não respondeu (verifique se ele está ligado e na rede)"},
        {"connection to server at \"10.0.0.9\", port 5432 failed: Network is unreachable",
         "o servidor não respondeu (verifique se ele está ligado e na rede)"},
        {"connection to server at \"10.0.0.9\", port 5432 failed: Connection refused\n\tIs the server running on "
         "that host and accepting TCP/IP connections?",
         "o servidor recusou a conexão (o PostgreSQL não está em execução nele ou não aceita conexões pela rede: veja "
         "listen_addresses)"},
        {"could not translate host name \"servidorx\" to address: Name or service not known",
         "o nome do servidor não foi encontrado na rede (veja o host do serviço em pg_service.conf)"},
        {"connection to server at \"10.0.0.9\", port 5432 failed: FATAL:  password authentication failed for user "
         "\"norvat\"",
         "o servidor recusou o usuário ou a senha (veja o arquivo ~/.pgpass)"},
        {"connection to server at \"10.0.0.9\", port 5432 failed: fe_sendauth: no password supplied",
         "o servidor recusou o usuário ou a senha (veja o arquivo ~/.pgpass)"},
        {"FATAL:  no pg_hba.conf entry for host \"10.0.0.5\", user \"norvat\", database \"norvat\"",
         "o servidor não aceita conexões deste computador (pg_hba.conf)"},
        {"FATAL:  database \"loja\" does not exist", "o banco de dados não existe no servidor"},
        {"FATAL:  role \"maria\" does not exist", "o usuário não existe no servidor"},
        {"definition of service \"norvat\" not found", "o serviço de conexão não está no arquivo pg_service.conf deste computador"},
        {"FATAL:  sorry, too many clients already", "o servidor atingiu o limite de conexões"},
        {"FATAL:  the database system is starting up", "o servidor está iniciando ou parando (tente de novo em instantes)"},
        {"FATAL:  database \"loja\" is not currently accepting connections",
         "o banco de dados não está aceitando conexões agora (tente de novo em instantes)"},
        {"connection to server on socket \"/run/postgresql/.s.PGSQL.5432\" failed: No such file or directory",
         "o servidor de banco de dados não está em execução neste computador"},
        {"server closed the connection unexpectedly", "o servidor fechou a conexão (tente de novo em instantes)"},
        {"something libpq never said", "o servidor não completou a conexão"},
        // The server's disk full as a session starts (the cache of its
        // catalog not written), whatever else the text says.
        {"connection to server at \"10.0.0.9\", port 5432 failed: FATAL:  could not write init file",
         "o disco do servidor de banco de dados está cheio"},
        {"FATAL:  could not write to file \"base/pgsql_tmp\": No space left on device\nserver closed the connection",
         "o disco do servidor de banco de dados está cheio"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MotivoConexaoServidor(QString::fromUtf8(c.texto)), QString::fromUtf8(c.motivo)) << c.texto;
    // A desk's start on a full disk says it as a statement on it does.
    const QString cheio = TextoConexaoRecusada(QStringLiteral("FATAL:  could not write init file"));
    EXPECT_EQ(cheio, TextoDiscoServidorCheio());
    EXPECT_EQ(ErroServidor(QStringLiteral("53100")).Texto(), cheio);
    EXPECT_TRUE(ConselhoConexaoServidor(cheio).contains(QStringLiteral("espaço"))) << ConselhoConexaoServidor(cheio).toStdString();
    EXPECT_EQ(TextoConexaoRecusada(QStringLiteral("timeout expired")),
              QStringLiteral("Não foi possível conectar ao servidor de banco de dados: o servidor não respondeu "
                             "(verifique se ele está ligado e na rede)."));
}

// A password file others may read is ignored by libpq (which warns only on
// the terminal, in English): the server's refusal for want of a password
// names the file and its mode, and the way out; once the file is the
// owner's alone, the refusal is the password's.
TEST(MotivoConexao, ArquivoDeSenhasQueOutrosLeemEOMotivo)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral(".pgpass"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("servidor:5432:norvat:norvat:segredo\n");
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(arquivo).constData(), 0644), 0);
    const QByteArray antes = qgetenv("PGPASSFILE");
    qputenv("PGPASSFILE", QFile::encodeName(arquivo));
    const QString semSenha = QStringLiteral("connection to server at \"10.0.0.9\", port 5432 failed: fe_sendauth: no password supplied");
    const QString aberto = TextoConexaoRecusada(semSenha);
    ASSERT_EQ(::chmod(QFile::encodeName(arquivo).constData(), 0600), 0);
    const QString fechado = MotivoConexaoServidor(semSenha);
    if (antes.isNull())
        qunsetenv("PGPASSFILE");
    else
        qputenv("PGPASSFILE", antes);
    EXPECT_TRUE(aberto.contains(arquivo)) << aberto.toStdString();
    EXPECT_TRUE(aberto.contains(QStringLiteral("(modo 0644)"))) << aberto.toStdString();
    EXPECT_FALSE(aberto.contains(QStringLiteral("recusou o usuário ou a senha"))) << aberto.toStdString();
    EXPECT_TRUE(ConselhoConexaoServidor(aberto).contains(QStringLiteral("chmod 600"))) << ConselhoConexaoServidor(aberto).toStdString();
    EXPECT_EQ(fechado, QStringLiteral("o servidor recusou o usuário ou a senha (veja o arquivo ~/.pgpass)"));
}

// A port of this machine where nothing listens: refused, not "no answer".
TEST(MotivoConexao, PortaSemServidorRecusa)
{
    QTemporaryDir pasta;
    const int porta = PortaFechada();
    ASSERT_GT(porta, 0);
    QFile servicos(pasta.filePath(QStringLiteral("pg_service.conf")));
    ASSERT_TRUE(servicos.open(QIODevice::WriteOnly));
    servicos.write(QStringLiteral("[fechado]\nhost=127.0.0.1\nport=%1\nuser=norvat\ndbname=norvat\n").arg(porta).toUtf8());
    servicos.close();
    const QByteArray antes = qgetenv("PGSERVICEFILE");
    qputenv("PGSERVICEFILE", QFile::encodeName(servicos.fileName()));
    Banco banco;
    EXPECT_FALSE(banco.AbreServidor(QStringLiteral("fechado")));
    if (antes.isNull())
        qunsetenv("PGSERVICEFILE");
    else
        qputenv("PGSERVICEFILE", antes);
    EXPECT_EQ(banco.Erro(), QStringLiteral("Não foi possível conectar ao servidor de banco de dados: o servidor recusou "
                                           "a conexão (o PostgreSQL não está em execução nele ou não aceita conexões "
                                           "pela rede: veja listen_addresses)."));
}

} // namespace nucleo
