// Backups and their restore without the windows: a backup while another
// process writes, refusals that leave the working file byte for byte, a copy
// that another workstation's write lock stops, the safety copy, and processes
// killed in the middle of a backup or a restore.
#include "admin/CopiaSeguranca.h"
#include "nucleo/Dialeto.h"
#include "nucleo/ArquivosTrabalho.h"
#include "nucleo/FuncoesBanco.h"
#include "nucleo/Ini.h"
#include "schema/testes/BancoLoja.h"
#include "shell/Funcoes.h"
#include "shell/LocaisBackup.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <atomic>
#include <csignal>
#include <grp.h>
#include <thread>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "admin/EspacoNomes.h"

namespace admin {

using namespace CopiaSeguranca;

namespace {

QByteArray Soma(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Rows of a table and the integrity of a file, read on a connection of its own.
struct Estado {
    bool integro = false;
    qint64 contatos = -1;
    QString empresa;
};

Estado Le(const QString& arquivo)
{
    Estado e;
    sqlite3* db = nullptr;
    // Read-write, as the program opens it: a killed writer's journal is
    // rolled back at the first read.
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 8000);
        RegistraFuncoesBanco(db); // the program's order of names, for its indexes
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            e.integro = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
        sqlite3_finalize(st);
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM Contato", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            e.contatos = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        if (sqlite3_prepare_v2(db, "SELECT NomeEmpresa FROM Empresa", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            e.empresa = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return e;
}

// Rows of a table of a database file, or -1 when it cannot be read.
qint64 ContaNoArquivo(const QString& arquivo, const QString& tabela)
{
    Banco b;
    if (!b.AbreArquivo(arquivo))
        return -1;
    return b.Inteiro(QStringLiteral("SELECT count(*) FROM %1").arg(Banco::Nome(tabela)), {}, -1);
}

// A child process that runs <trabalho> and ends; the parent may kill it. It
// writes one byte to the pipe when it is about to start.
struct Filho {
    pid_t pid = -1;
    int leitura = -1;

    template <class F>
    explicit Filho(F trabalho)
    {
        int canos[2];
        if (::pipe(canos) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::close(canos[0]);
            const char c = 'x';
            trabalho([&] { (void)!::write(canos[1], &c, 1); });
            ::_exit(0);
        }
        ::close(canos[1]);
        leitura = canos[0];
    }
    bool EsperaInicio()
    {
        char c;
        return ::read(leitura, &c, 1) == 1;
    }
    void Mata()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    int Espera()
    {
        int estado = 0;
        ::waitpid(pid, &estado, 0);
        pid = -1;
        return estado;
    }
    ~Filho()
    {
        Mata();
        if (leitura >= 0)
            ::close(leitura);
    }
};

sqlite3* AbreBruto(const QString& arquivo)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 8000);
    RegistraFuncoesBanco(db);
    return db;
}

struct CopiaTeste : BancoLoja<> {
    QString arquivo;

    void SetUp() override
    {
        PreparaBanco(ModeloBancoNovo());
        arquivo = pasta.Arquivo(QStringLiteral("Norvat.mdb"));
        banco.Altera(QStringLiteral("UPDATE Empresa SET NomeEmpresa = 'Loja Atual'"));
        if (NoServidor())
            AbreServidor();
    }

    // Contacts enough for the copies to take a while.
    void Enche(Banco& b, int n)
    {
        Transacao t(b);
        for (int i = 0; i < n; ++i)
            b.Altera(QStringLiteral("INSERT INTO Contato (Nome, Endereco) VALUES (?, ?)"),
                      {QStringLiteral("Contato %1").arg(i), QString(400, QLatin1Char('e'))});
        t.Confirma();
    }

    // A backup of the shop's database as it is now (the file's, or the
    // server's on a server run), named <nome> in the test folder.
    QString Backup(const QString& nome)
    {
        const QString destino = pasta.Arquivo(nome);
        EXPECT_TRUE(banco.NoServidor() ? GeraBackup(banco, destino) : GeraBackup(arquivo, destino));
        return destino;
    }

    // The restore into the shop's database; the safety copy beside the file.
    ResultadoRestauracao Restaura(const QString& backup, const Progresso& progresso = {}, int esperaMs = 8000)
    {
        return NoServidor() ? RestauraBackup(backup, *servidor, pasta.Caminho(), progresso, esperaMs)
                            : RestauraBackup(backup, arquivo, progresso, esperaMs);
    }

    // The shop's database as another connection reads it now.
    Estado Atual()
    {
        if (!NoServidor())
            return Le(arquivo);
        Estado e;
        Banco b;
        if (!b.Abre(pasta.Caminho()))
            return e;
        e.integro = true;
        e.contatos = b.Inteiro(QStringLiteral("SELECT count(*) FROM Contato"));
        e.empresa = b.Valor(QStringLiteral("SELECT NomeEmpresa FROM Empresa")).toString();
        return e;
    }

    // Whether the run keeps the shop's database on a server. The tests that
    // close the test's own connection keep one for the restore here.
    bool NoServidor() const { return !baseServidor.isEmpty(); }
    void AbreServidor()
    {
        servidor = std::make_unique<Banco>();
        ASSERT_TRUE(servidor->Abre(pasta.Caminho())) << servidor->Erro().toStdString();
    }
    std::unique_ptr<Banco> servidor;

    QString Escreve(const QString& nome, const QByteArray& conteudo)
    {
        QFile f(pasta.Arquivo(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    }
};

TEST(CopiaSegurancaNome, DataEHoraComoOSistemaNomeia)
{
    EXPECT_EQ(NomeBackup(QDateTime(QDate(2026, 12, 13), QTime(14, 5))),
              "Norvat.Backup_Data_13-12-2026_Hora_14%05");
    EXPECT_EQ(NomeBackup(QDateTime(QDate(2027, 1, 2), QTime(0, 0))), "Norvat.Backup_Data_02-01-2027_Hora_00%00");
    EXPECT_EQ(PastaBackup(QStringLiteral("/media/pen")), "/media/pen/BackupNorvat");
}

TEST_F(CopiaTeste, BackupIntegroNaoTocaOBancoEGuardaSuasPermissoes)
{
    if (NoServidor())
        GTEST_SKIP() << "the bytes and permissions of the shared file: a server backup is ServidorBackupEmUmEstadoSo";
    Enche(banco, 50);
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QByteArray antes = Soma(arquivo);
    const QString destino = Backup(QStringLiteral("Norvat.Backup_Data_13-12-2026_Hora_14%05"));
    EXPECT_EQ(Soma(arquivo), antes);
    const Estado e = Le(destino);
    EXPECT_TRUE(e.integro);
    EXPECT_EQ(e.contatos, 50);
    EXPECT_EQ(e.empresa, "Loja Atual");
    struct stat s {};
    ASSERT_EQ(::stat(QFile::encodeName(destino).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0640u);
    // Only the backup itself is left in the folder.
    EXPECT_EQ(QDir(pasta.Caminho()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(CopiaTeste, BackupEnquantoOutroProcessoGrava)
{
    if (NoServidor())
        GTEST_SKIP() << "another process writing the shared file: on a server, ServidorBackupEmUmEstadoSo";
    Enche(banco, 2000);
    banco.Fecha();
    Filho escritor([this](auto comecou) {
        sqlite3* db = AbreBruto(arquivo);
        comecou();
        // A busy workstation: a save every two milliseconds.
        for (int i = 0; i < 100000; ++i) {
            sqlite3_exec(db, "INSERT INTO Contato (Nome) VALUES ('de outro computador')", nullptr, nullptr,
                         nullptr);
            ::usleep(2000);
        }
    });
    ASSERT_TRUE(escritor.EsperaInicio());
    const QString destino = pasta.Arquivo(QStringLiteral("Norvat.Backup_teste"));
    const bool feito = GeraBackup(arquivo, destino);
    escritor.Mata();
    ASSERT_TRUE(feito);
    const Estado copia = Le(destino), vivo = Le(arquivo);
    EXPECT_TRUE(copia.integro);
    EXPECT_TRUE(vivo.integro);
    EXPECT_GE(copia.contatos, 2000);
    EXPECT_LE(copia.contatos, vivo.contatos);
}

TEST_F(CopiaTeste, BackupEmPastaSemGravacaoFalhaSemMudarNada)
{
    // Root writes into any folder; /proc refuses new files to everybody.
    QString somenteLeitura = QStringLiteral("/proc");
    if (::geteuid() != 0) {
        somenteLeitura = pasta.Arquivo(QStringLiteral("protegida"));
        QDir().mkpath(somenteLeitura);
        QFile::setPermissions(somenteLeitura, QFile::ReadOwner | QFile::ExeOwner);
    }
    const QByteArray antes = Soma(arquivo);
    const QString destino = QDir(somenteLeitura).filePath(QStringLiteral("Norvat.Backup_x"));
    EXPECT_FALSE(GeraBackup(arquivo, destino));
    EXPECT_FALSE(QFileInfo::exists(destino));
    EXPECT_EQ(Soma(arquivo), antes);
    EXPECT_FALSE(QDir().mkpath(PastaBackup(somenteLeitura)));
}

TEST_F(CopiaTeste, CompactacaoNoLugarMantemOArquivoEOsDados)
{
    if (NoServidor())
        GTEST_SKIP() << "the shared file compacted in place: a server is never compacted through files";
    Enche(banco, 300);
    banco.Altera(QStringLiteral("DELETE FROM Contato WHERE Cod % 2 = 0"));
    const qint64 tamanho = QFileInfo(arquivo).size();
    struct stat antes {};
    ::stat(QFile::encodeName(arquivo).constData(), &antes);
    EXPECT_EQ(CompactaNoLugar(arquivo), Compactacao::Feita);
    struct stat depois {};
    ::stat(QFile::encodeName(arquivo).constData(), &depois);
    EXPECT_EQ(depois.st_ino, antes.st_ino); // the same file: others keep using it
    EXPECT_LT(QFileInfo(arquivo).size(), tamanho);
    EXPECT_EQ(Le(arquivo).contatos, 150);
    // An open transaction elsewhere keeps it busy: told, nothing lost.
    Banco outro;
    ASSERT_TRUE(outro.AbreArquivo(arquivo));
    outro.ExecutaForaDeTransacao(QStringLiteral("BEGIN IMMEDIATE"));
    EXPECT_EQ(CompactaNoLugar(arquivo, 100), Compactacao::Ocupada);
    outro.ExecutaForaDeTransacao(QStringLiteral("ROLLBACK"));
}

TEST_F(CopiaTeste, DataDoBackupNaEmpresa)
{
    EXPECT_TRUE(GravaDataBackup(banco, QDate(2026, 12, 13)));
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT DataBackup FROM Empresa")).toString(), "2026/12/13");
    banco.Altera(QStringLiteral("DELETE FROM Empresa"));
    EXPECT_FALSE(GravaDataBackup(banco, QDate(2026, 12, 13)));
}

TEST_F(CopiaTeste, ArquivosQueNaoSaoBackupSaoRecusados)
{
    const QString bom = Backup(QStringLiteral("Norvat.Backup_bom"));
    QFile f(bom);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray quebrado = f.readAll();
    f.close();
    for (qsizetype i = 4096; i < quebrado.size(); i += 7)
        quebrado[i] = char(0x5a);

    Banco semUsuario;
    const QString semUsuarioArq = pasta.Arquivo(QStringLiteral("Norvat.Backup_semusuario"));
    ASSERT_TRUE(QFile::copy(bom, semUsuarioArq));
    ASSERT_TRUE(semUsuario.AbreArquivo(semUsuarioArq));
    semUsuario.ExecutaProprio(QStringLiteral("DROP TABLE Usuario"));
    semUsuario.Fecha();
    Banco semEmpresa;
    const QString semEmpresaArq = pasta.Arquivo(QStringLiteral("Norvat.Backup_semempresa"));
    ASSERT_TRUE(QFile::copy(bom, semEmpresaArq));
    ASSERT_TRUE(semEmpresa.AbreArquivo(semEmpresaArq));
    semEmpresa.Altera(QStringLiteral("DELETE FROM Empresa"));
    semEmpresa.Fecha();

    const QStringList recusados{
        Escreve(QStringLiteral("Norvat.Backup_quebrado"), quebrado),
        Escreve(QStringLiteral("Norvat.Backup_texto"), "isto não é um banco de dados\n"),
        Escreve(QStringLiteral("Norvat.Backup_vazio"), ""),
        semUsuarioArq,
        semEmpresaArq,
        pasta.Arquivo(QStringLiteral("Norvat.Backup_inexistente")),
        arquivo, // the working database itself
    };
    const QByteArray antes = Soma(arquivo);
    for (const QString& r : recusados) {
        const QByteArray somaBackup = Soma(r);
        const ResultadoRestauracao res = RestauraBackup(r, arquivo);
        EXPECT_EQ(res.estado, Restauracao::Recusada) << r.toStdString();
        EXPECT_FALSE(res.motivo.isEmpty());
        EXPECT_TRUE(res.copiaSeguranca.isEmpty());
        EXPECT_EQ(Soma(arquivo), antes) << r.toStdString();
        EXPECT_EQ(Soma(r), somaBackup) << r.toStdString();
    }
    EXPECT_TRUE(QDir(pasta.Caminho()).entryList({QStringLiteral("Norvat.antes-*")}, QDir::Files).isEmpty());
}

TEST_F(CopiaTeste, RestauracaoGuardaCopiaDeSegurancaENaoEscreveOBackup)
{
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    const QString backup = Backup(QStringLiteral("Norvat.Backup_Data_01-12-2026_Hora_10%00"));
    const QByteArray somaBackup = Soma(backup);
    banco.Altera(QStringLiteral("UPDATE Empresa SET NomeEmpresa = 'Depois do backup'"));
    Enche(banco, 10);
    servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30));
    int chamadas = 0;
    const ResultadoRestauracao r = Restaura(backup, [&](int feitas, int total) {
        ++chamadas;
        EXPECT_LE(feitas, total);
        return true;
    });
    ASSERT_EQ(r.estado, Restauracao::Concluida);
    EXPECT_EQ(Atual().empresa, "Loja Atual");
    EXPECT_EQ(Atual().contatos, 0);
    // The connection that stayed open reads the restored content.
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT NomeEmpresa FROM Empresa")).toString(), "Loja Atual");
    EXPECT_EQ(r.copiaSeguranca, pasta.Arquivo(QStringLiteral("Norvat.antes-restauracao-20261214-102030")));
    const Estado seguranca = Le(r.copiaSeguranca);
    EXPECT_TRUE(seguranca.integro);
    EXPECT_EQ(seguranca.empresa, "Depois do backup");
    EXPECT_EQ(seguranca.contatos, 10);
    EXPECT_EQ(QFileInfo(r.copiaSeguranca).permissions(), QFileInfo(arquivo).permissions());
    struct stat s {};
    ::stat(QFile::encodeName(arquivo).constData(), &s);
    EXPECT_EQ(s.st_mode & 0777, 0660u); // the working file keeps its own
    EXPECT_EQ(Soma(backup), somaBackup);
    EXPECT_GE(chamadas, 0);
}

TEST_F(CopiaTeste, RestauracaoSemBancoNoLugarCriaOArquivo)
{
    if (NoServidor())
        GTEST_SKIP() << "a missing shared file: a server's tables are always there";
    const QString backup = Backup(QStringLiteral("Norvat.Backup_x"));
    banco.Fecha();
    ASSERT_TRUE(QFile::remove(arquivo));
    const ResultadoRestauracao r = RestauraBackup(backup, arquivo);
    ASSERT_EQ(r.estado, Restauracao::Concluida);
    EXPECT_TRUE(r.copiaSeguranca.isEmpty());
    EXPECT_EQ(Le(arquivo).empresa, "Loja Atual");
    struct stat s {};
    ::stat(QFile::encodeName(arquivo).constData(), &s);
    EXPECT_EQ(s.st_mode & 0777, 0660u);
    EXPECT_EQ(QDir(pasta.Caminho()).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(CopiaTeste, RestauracaoCanceladaOuBloqueadaNaoMudaNada)
{
    Enche(banco, 3000);
    const QString backup = Backup(QStringLiteral("Norvat.Backup_x"));
    Enche(banco, 5);
    banco.Fecha();

    for (const int cancelaEm : {0, 1, 5}) {
        const ResultadoRestauracao cancelada =
            Restaura(backup, [cancelaEm](int feitas, int) { return feitas < cancelaEm; });
        EXPECT_EQ(cancelada.estado, Restauracao::Cancelada) << cancelaEm;
        EXPECT_EQ(Atual().contatos, 3005) << cancelaEm;
        EXPECT_TRUE(Atual().integro);
        EXPECT_EQ(Atual().empresa, "Loja Atual");
    }

    // Another workstation in the middle of a save holds the write lock.
    if (NoServidor()) {
        Banco outro;
        ASSERT_TRUE(outro.Abre(pasta.Caminho()));
        Transacao pendente(outro);
        outro.Altera(QStringLiteral("INSERT INTO Contato (Nome) VALUES ('pendente')"));
        EXPECT_EQ(Restaura(backup, {}, 200).estado, Restauracao::Falhou);
        pendente.Desfaz();
        EXPECT_EQ(Atual().contatos, 3005);
        return;
    }
    const QByteArray antesDoBloqueio = Soma(arquivo);
    Filho outro([this](auto comecou) {
        sqlite3* db = AbreBruto(arquivo);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "INSERT INTO Contato (Nome) VALUES ('pendente')", nullptr, nullptr, nullptr);
        comecou();
        ::pause();
    });
    ASSERT_TRUE(outro.EsperaInicio());
    const ResultadoRestauracao bloqueada = Restaura(backup, {}, 200);
    EXPECT_EQ(bloqueada.estado, Restauracao::Falhou);
    outro.Mata();
    EXPECT_EQ(Soma(arquivo), antesDoBloqueio);
    EXPECT_EQ(Le(arquivo).contatos, 3005);
}

TEST_F(CopiaTeste, ProcessoMortoNoMeioDoBackupOuDaRestauracaoDeixaOBancoInteiro)
{
    if (NoServidor())
        GTEST_SKIP() << "a process killed in the middle of a file copy: on a server, ServidorRestauracaoQueFalhaOuMorreNaoMudaNada";
    Enche(banco, 20000);
    banco.Altera(QStringLiteral("DELETE FROM Contato WHERE Cod % 3 = 0"));
    const QString backup = Backup(QStringLiteral("Norvat.Backup_x"));
    banco.Altera(QStringLiteral("DELETE FROM Contato WHERE Cod % 3 = 1"));
    const qint64 contatos = banco.Valor(QStringLiteral("SELECT count(*) FROM Contato")).toLongLong();
    banco.Fecha();
    const QString destino = pasta.Arquivo(QStringLiteral("Norvat.Backup_Data_14-12-2026_Hora_10%00"));

    for (int espera : {0, 2, 10, 40}) {
        // The backup: the in-place compaction, then the copy.
        {
            Filho copia([&](auto comecou) {
                comecou();
                CompactaNoLugar(arquivo);
                GeraBackup(arquivo, destino);
            });
            ASSERT_TRUE(copia.EsperaInicio());
            ::usleep(useconds_t(espera * 1000));
            copia.Mata();
        }
        Estado e = Le(arquivo);
        EXPECT_TRUE(e.integro) << espera;
        EXPECT_EQ(e.contatos, contatos) << espera;
        if (QFileInfo::exists(destino)) {
            EXPECT_TRUE(Le(destino).integro) << espera; // a dated file is always whole
        }
        // The restore, stopped while pages are being copied.
        {
            Filho restauracao([&](auto comecou) {
                RestauraBackup(backup, arquivo, [&](int feitas, int) {
                    if (feitas > 0)
                        comecou();
                    ::usleep(useconds_t(espera * 100));
                    return true;
                });
            });
            if (restauracao.EsperaInicio()) {
                ::usleep(useconds_t(espera * 1000));
                restauracao.Mata();
            }
        }
        e = Le(arquivo);
        EXPECT_TRUE(e.integro) << espera;
        // Either the database as it was or the backup's, never a mixture.
        const qint64 doBackup = Le(backup).contatos;
        EXPECT_TRUE(e.contatos == contatos || e.contatos == doBackup) << espera << " " << e.contatos;
        if (e.contatos == doBackup) {
            // Put the working database back for the next round.
            ASSERT_EQ(RestauraBackup(backup, arquivo).estado,
                      Restauracao::Concluida);
            Banco b;
            ASSERT_TRUE(b.AbreArquivo(arquivo));
            b.Altera(QStringLiteral("DELETE FROM Contato WHERE Cod % 3 = 1"));
        }
    }
}

// On a server the backup reads every table in one state of the data: rows a
// workstation saves together (here a contact and a brand, one transaction
// each) are both in the file or neither, however long the copy takes.
TEST_F(CopiaTeste, ServidorBackupEmUmEstadoSo)
{
    if (!NoServidor())
        GTEST_SKIP() << "a server's snapshot; the file's backup under writes is BackupEnquantoOutroProcessoGrava";
    Enche(banco, 2000);
    const qint64 marcas = banco.Inteiro(QStringLiteral("SELECT count(*) FROM MarcaProduto"));
    std::atomic<bool> parar{false}, comecou{false};
    std::atomic<int> gravadas{0};
    std::thread escritor([&] {
        Banco outro;
        if (outro.Abre(pasta.Caminho())) {
            try {
                while (!parar) {
                    Transacao t(outro);
                    outro.Altera(QStringLiteral("INSERT INTO Contato (Nome) VALUES ('de outro computador')"));
                    outro.Altera(QStringLiteral("INSERT INTO MarcaProduto (MarcaAparelho) VALUES ('marca')"));
                    t.Confirma();
                    ++gravadas;
                    comecou = true;
                    ::usleep(1000);
                }
            } catch (const ErroBanco& e) {
                ADD_FAILURE() << e.Texto().toStdString();
            }
        }
        comecou = true;
    });
    while (!comecou)
        ::usleep(1000);
    const QString destino = pasta.Arquivo(QStringLiteral("Norvat.Backup_Data_14-12-2026_Hora_10%00"));
    const int antes = gravadas;
    const bool feito = GeraBackup(banco, destino);
    const int depois = gravadas;
    parar = true;
    escritor.join();
    ASSERT_TRUE(feito);
    EXPECT_GT(depois, antes) << "the workstation kept saving during the copy";
    const Estado copia = Le(destino);
    EXPECT_TRUE(copia.integro);
    EXPECT_EQ(copia.empresa, "Loja Atual");
    EXPECT_GE(copia.contatos, 2000 + antes);
    EXPECT_LE(copia.contatos, 2000 + depois);
    EXPECT_EQ(ContaNoArquivo(destino, QStringLiteral("MarcaProduto")) - marcas, copia.contatos - 2000);
    // The file is of the kind a new shop's file is: the upgrade finds nothing to do.
    Banco arquivoCopia;
    ASSERT_TRUE(arquivoCopia.AbreArquivo(destino));
    EXPECT_EQ(AtualizaBanco(arquivoCopia), 0);
    // A failed backup leaves no file, nor a work file.
    const QString outro = pasta.Arquivo(QStringLiteral("Norvat.Backup_falho"));
    EXPECT_FALSE(GeraBackup(banco, outro, [](const QString& trabalho) {
        QFile f(trabalho);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(4096);
        f.write(QByteArray(8192, 'x'));
    }));
    EXPECT_FALSE(QFileInfo::exists(outro));
    EXPECT_TRUE(QDir(pasta.Caminho()).entryList({QStringLiteral(".Norvat.Backup-*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// A restore into the server that does not finish (its process killed in the
// middle of the load, a table the server refuses) leaves every row of the
// server as it was, and the server's write lock free.
TEST_F(CopiaTeste, ServidorRestauracaoQueFalhaOuMorreNaoMudaNada)
{
    if (!NoServidor())
        GTEST_SKIP() << "a server's transaction; the file's is ProcessoMortoNoMeioDoBackupOuDaRestauracaoDeixaOBancoInteiro";
    const QString backup = Backup(QStringLiteral("Norvat.Backup_x"));
    Enche(banco, 500);
    banco.Altera(QStringLiteral("UPDATE Empresa SET NomeEmpresa = 'Depois do backup'"));
    {
        Filho restauracao([&](auto comecou) {
            Banco proprio;
            if (!proprio.Abre(pasta.Caminho()))
                return;
            RestauraBackup(backup, proprio, pasta.Caminho(), [&](int feitas, int) {
                if (feitas >= 4) { // Cliente, Contato and Empresa replaced, not committed
                    comecou();
                    ::pause();
                }
                return true;
            });
        });
        ASSERT_TRUE(restauracao.EsperaInicio());
        restauracao.Mata();
    }
    EXPECT_EQ(Atual().contatos, 500);
    EXPECT_EQ(Atual().empresa, "Depois do backup");
    // The killed load's lock went with its connection.
    {
        Banco outro;
        ASSERT_TRUE(outro.Abre(pasta.Caminho()));
        outro.ExecutaProprio(QStringLiteral("SET lock_timeout = '2s'"));
        Transacao t(outro);
        t.Desfaz();
    }

    for (const QString& s : DialetoDaConexao(banco).GatilhoRecusa(QStringLiteral("recusa"), QStringLiteral("BEFORE"), QStringLiteral("INSERT"), QStringLiteral("Usuario"),
                                                                QString(), QStringLiteral("disco cheio")))
        banco.ExecutaProprio(s);
    int tabelas = 0;
    const ResultadoRestauracao r = Restaura(backup, [&](int feitas, int) {
        tabelas = feitas;
        return true;
    });
    EXPECT_EQ(r.estado, Restauracao::Falhou);
    EXPECT_GE(tabelas, 4); // the tables before Usuario were loaded first
    EXPECT_EQ(Atual().contatos, 500);
    EXPECT_EQ(Atual().empresa, "Depois do backup");
    EXPECT_EQ(Le(r.copiaSeguranca).empresa, "Depois do backup");
    EXPECT_EQ(Le(r.copiaSeguranca).contatos, 500);
}

// A backup whose file holds a text in a number column (SQLite keeps it as
// it is): restored into a server it would lose the value, so nothing is
// restored and the reason names the table.
TEST_F(CopiaTeste, ServidorRecusaBackupComValorQueNaoGuarda)
{
    if (!NoServidor())
        GTEST_SKIP() << "the file keeps every value as it is";
    const QString backup = Backup(QStringLiteral("Norvat.Backup_texto"));
    {
        Banco arquivoBackup;
        ASSERT_TRUE(arquivoBackup.AbreArquivo(backup));
        arquivoBackup.Altera(QStringLiteral("INSERT INTO Produto (CodPeca, Descricao) VALUES ('P1', 'do backup')"));
    }
    Enche(banco, 50);
    const ResultadoRestauracao r = Restaura(backup);
    EXPECT_EQ(r.estado, Restauracao::Recusada);
    EXPECT_EQ(r.motivo, QStringLiteral("A cópia de segurança tem 1 valor(es) na tabela Produto que o servidor de banco "
                                       "de dados não guarda como estão (texto numa coluna de número). Nada foi "
                                       "restaurado."));
    EXPECT_EQ(Atual().contatos, 50);
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT COUNT(*) FROM Produto WHERE Descricao = 'do backup'")), 0);
}

// A backup of an older version (a table and a column it did not have yet)
// restored into a server: the tables it lacks come back empty, not with the
// server's rows mixed in, and the backup file itself is not upgraded.
TEST_F(CopiaTeste, ServidorRestauraBackupDeVersaoAntiga)
{
    if (!NoServidor())
        GTEST_SKIP() << "the file's restore copies the file whole, and the window upgrades it after";
    banco.Altera(QStringLiteral("INSERT INTO MarcaProduto (MarcaAparelho) VALUES ('do backup')"));
    const QString backup = Backup(QStringLiteral("Norvat.Backup_antigo"));
    {
        Banco antigo;
        ASSERT_TRUE(antigo.AbreArquivo(backup));
        antigo.ExecutaProprio(QStringLiteral("DROP TABLE MarcaProduto"));
        antigo.ExecutaProprio(QStringLiteral("ALTER TABLE Contato DROP COLUMN Email"));
        antigo.Altera(QStringLiteral("INSERT INTO Contato (Nome) VALUES ('do backup')"));
    }
    const QByteArray somaBackup = Soma(backup);
    banco.Altera(QStringLiteral("INSERT INTO MarcaProduto (MarcaAparelho) VALUES ('depois do backup')"));
    banco.Altera(QStringLiteral("INSERT INTO Contato (Nome, Email) VALUES ('depois', 'a@b')"));

    ASSERT_EQ(Restaura(backup).estado, Restauracao::Concluida);
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM MarcaProduto")), 0);
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT Nome FROM Contato")).toString(), "do backup");
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM Contato")), 1);
    EXPECT_TRUE(banco.Valor(QStringLiteral("SELECT Email FROM Contato")).isNull());
    EXPECT_EQ(Soma(backup), somaBackup);
    // Numbering goes on after the restored keys.
    banco.Altera(QStringLiteral("INSERT INTO MarcaProduto (MarcaAparelho) VALUES ('nova')"));
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM MarcaProduto")), 1);
}

TEST_F(CopiaTeste, SobrasDeBackupERestauracaoMortosSaemNoInicio)
{
    Enche(banco, 2000);
    banco.Fecha();
    const QDir programa(pasta.Caminho());
    DefinePastaPrograma(programa.path());
    const QString local = programa.filePath(QStringLiteral("pendrive"));
    GravaLocalBackupUsuario(sessao, local); // this user's place of backups
    ASSERT_EQ(LocalBackupUsuario(sessao), local);
    const QDir backups(PastaBackup(local));
    ASSERT_TRUE(QDir().mkpath(backups.path()));
    const auto arquivos = [](const QDir& d) {
        return d.entryList(QDir::Files | QDir::Hidden, QDir::Name).join(QLatin1Char(' ')).toStdString();
    };
    const QString pronto = backups.filePath(QStringLiteral("Norvat.Backup_Data_13-12-2026_Hora_14%05"));
    ASSERT_TRUE(GeraBackup(arquivo, pronto));

    // A backup killed while its full-size copy is being checked.
    {
        Filho copia([&](auto comecou) {
            GeraBackup(arquivo, backups.filePath(QStringLiteral("Norvat.Backup_Data_14-12-2026_Hora_10%00")),
                       [&](const QString&) {
                           comecou();
                           ::pause();
                       });
        });
        ASSERT_TRUE(copia.EsperaInicio());
        copia.Mata();
    }
    EXPECT_EQ(backups.entryList({QStringLiteral(".Norvat.Backup-*.tmp")}, QDir::Files | QDir::Hidden).size(), 1);

    // What a restore killed at each of its steps leaves in the database
    // folder, beside a finished safety copy and the live database's journal.
    for (const char* nome : {".Norvat.antes-restauracao-1.tmp", ".Norvat.mdb-2.tmp", ".Norvat.mdb-2.tmp-journal",
                             "Norvat.antes-restauracao-20261214-100000",
                             "Norvat.mdb-journal"})
        Escreve(QString::fromLatin1(nome), QByteArray(4096, 'x'));
    // A copy still being written by a live process is kept.
    ArquivoTrabalho emCurso(programa.path(), QStringLiteral("antes-restauracao"));
    ASSERT_TRUE(emCurso.Travado());
    Escreve(QFileInfo(emCurso.Caminho()).fileName(), "x");
    const QByteArray somaBanco = Soma(arquivo);

    sessao.local.caminhoBanco = programa.path();
    RemoveSobrasCopias(sessao);

    const QString vivo = QFileInfo(emCurso.Caminho()).fileName();
    EXPECT_EQ(arquivos(programa), QStringList({vivo, vivo + ".lock", "Norvat.antes-restauracao-20261214-100000",
                                               "Norvat.mdb", "Norvat.mdb-journal"})
                                      .join(QLatin1Char(' '))
                                      .toStdString());
    EXPECT_EQ(arquivos(backups), QFileInfo(pronto).fileName().toStdString());
    EXPECT_EQ(Soma(arquivo), somaBanco);
    EXPECT_TRUE(Le(pronto).integro);
    QFile::remove(programa.filePath(QStringLiteral("Norvat.mdb-journal")));
    DefinePastaPrograma(QString());
}

// Another workstation, a process of its own, saving contacts one by one as
// fast as it can, each confirmed save printed ("ok N", "ok N depois" when
// begun after the file NORVAT_RESTAURA_FEITA appeared), until the file
// NORVAT_RESTAURA_PARA appears: run by
// RestauracaoAoLadoDeOutraEstacaoQueGrava.
TEST(RestauracaoFilho, Grava)
{
    const QString pasta = qEnvironmentVariable("NORVAT_RESTAURA_PASTA");
    if (pasta.isEmpty())
        GTEST_SKIP() << "run by CopiaTeste.RestauracaoAoLadoDeOutraEstacaoQueGrava";
    const QString para = qEnvironmentVariable("NORVAT_RESTAURA_PARA");
    const QString restaurado = qEnvironmentVariable("NORVAT_RESTAURA_FEITA");
    schema::UsaBaseDoPai();
    Banco b;
    ASSERT_TRUE(b.Abre(pasta)) << b.Erro().toStdString();
    QElapsedTimer relogio;
    relogio.start();
    for (int n = 1; n <= 50000 && relogio.elapsed() < 120000 && !QFile::exists(para); ++n) {
        try {
            // Begun once the restore had ended: the restored database keeps it.
            const bool depois = QFile::exists(restaurado);
            Transacao t(b);
            b.Altera(QStringLiteral("INSERT INTO Contato (Nome) VALUES (?)"), {QStringLiteral("filho %1").arg(n)});
            t.Confirma();
            std::printf("ok %d%s\n", n, depois ? " depois" : "");
        } catch (const ErroBanco& e) {
            std::printf("falha %d %s\n", n, qPrintable(e.Texto().left(60)));
        }
        std::fflush(stdout);
        ::usleep(500);
    }
}

// A restore while another workstation saves: the restore holds the shop's
// write lock from before its safety copy to its end, so every save the
// other was told was done is either in the safety copy (done before) or in
// the restored database (done after), never lost between the two.
TEST_F(CopiaTeste, RestauracaoAoLadoDeOutraEstacaoQueGrava)
{
    Enche(banco, 300); // a copy that takes a moment
    const QString backup = Backup(QStringLiteral("Norvat.Backup_antes"));
    const QString para = pasta.Arquivo(QStringLiteral("para")), feita = pasta.Arquivo(QStringLiteral("feita"));
    QProcessEnvironment ambiente = schema::AmbienteDoFilho(baseServidor);
    ambiente.insert(QStringLiteral("NORVAT_RESTAURA_FEITA"), feita);
    ambiente.insert(QStringLiteral("NORVAT_RESTAURA_PASTA"), pasta.Caminho());
    ambiente.insert(QStringLiteral("NORVAT_RESTAURA_PARA"), para);
    QProcess filho;
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RestauracaoFilho.Grava")});
    ASSERT_TRUE(filho.waitForStarted());

    // The saves confirmed so far, read from what the process printed.
    QSet<int> confirmadas, posteriores;
    QString saida;
    const auto le = [&] {
        saida += QString::fromUtf8(filho.readAll());
        static const QRegularExpression ok(QStringLiteral("^ok (\\d+)( depois)?$"), QRegularExpression::MultilineOption);
        for (auto i = ok.globalMatch(saida); i.hasNext();) {
            const QRegularExpressionMatch m = i.next();
            confirmadas.insert(m.captured(1).toInt());
            if (m.hasCaptured(2))
                posteriores.insert(m.captured(1).toInt());
        }
    };
    // Waits (bounded) until <conjunto> holds <quantas> more saves; what the
    // child printed while the test was busy is read first, so the saves
    // counted after the restore are those it began after it.
    const auto esperaMais = [&](const QSet<int>& conjunto, int quantas) {
        le();
        const int alvo = int(conjunto.size()) + quantas;
        QElapsedTimer relogio;
        relogio.start();
        while (int(conjunto.size()) < alvo && relogio.elapsed() < 60000 && filho.state() == QProcess::Running) {
            filho.waitForReadyRead(200);
            le();
        }
        return int(conjunto.size()) >= alvo;
    };
    ASSERT_TRUE(esperaMais(confirmadas, 30)) << saida.toStdString();
    const QSet<int> antes = confirmadas;
    const ResultadoRestauracao r = Restaura(backup);
    ASSERT_EQ(r.estado, Restauracao::Concluida);
    QFile(feita).open(QIODevice::WriteOnly);
    EXPECT_TRUE(esperaMais(posteriores, 60)) << saida.toStdString();
    QFile(para).open(QIODevice::WriteOnly);
    ASSERT_TRUE(filho.waitForFinished(60000));
    le();
    EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();

    const auto nomes = [](Banco& b) {
        QSet<int> r;
        b.PercorreTextos(QStringLiteral("SELECT rowid, Nome FROM Contato WHERE Nome LIKE 'filho %'"), {},
                         [&r](qint64, const QString& nome) {
                             r.insert(nome.mid(6).toInt());
                             return true;
                         });
        return r;
    };
    Banco restaurado, seguranca;
    ASSERT_TRUE(restaurado.Abre(pasta.Caminho()));
    ASSERT_TRUE(seguranca.AbreArquivo(r.copiaSeguranca));
    const QSet<int> depois = nomes(restaurado), guardadas = nomes(seguranca);
    int perdidas = 0;
    for (const int n : std::as_const(confirmadas))
        if (!depois.contains(n) && !guardadas.contains(n))
            ++perdidas;
    EXPECT_EQ(perdidas, 0) << confirmadas.size() << " confirmadas";
    // Those confirmed before the restore began are in the safety copy (the
    // backup predates them), those begun after its end in the restored
    // database; none is in both.
    for (const int n : antes)
        EXPECT_TRUE(guardadas.contains(n)) << n;
    EXPECT_FALSE(posteriores.isEmpty());
    for (const int n : std::as_const(posteriores))
        EXPECT_TRUE(depois.contains(n)) << n;
    EXPECT_TRUE((depois & guardadas).isEmpty());
    EXPECT_EQ(restaurado.Inteiro(QStringLiteral("SELECT count(*) FROM Contato WHERE Nome NOT LIKE 'filho %'")), 300);
}

} // namespace

} // namespace admin

namespace admin::CopiaSeguranca {

// A user outside the database file's group is told why the backup cannot be
// made: the file, its group and mode, and what to do; a folder it may not
// write is named too; a member of the group hears nothing more.
TEST(MotivoBackup, UsuarioForaDoGrupoDoBanco)
{
    PastaTeste pasta;
    pasta.Escreve(QStringLiteral("Norvat.mdb"), "x");
    const QString banco = pasta.Arquivo(QStringLiteral("Norvat.mdb"));
    const QByteArray nome = QFile::encodeName(banco);
    const gid_t grupo = ::geteuid() == 0 ? gid_t(4242) : ::getegid();
    ASSERT_EQ(::chown(nome.constData(), uid_t(-1), grupo), 0);
    ASSERT_EQ(::chmod(nome.constData(), 0660), 0);
    struct stat info {};
    ASSERT_EQ(::stat(nome.constData(), &info), 0);
    const group* g = ::getgrgid(info.st_gid);
    const QString nomeGrupo = g ? QString::fromLocal8Bit(g->gr_name) : QString::number(info.st_gid);

    UsuarioSistema fora{QStringLiteral("balconista"), 65534, {65534}};
    const QString motivo = MotivoBackupImpossivel(banco, pasta.Caminho(), fora);
    EXPECT_EQ(motivo, QStringLiteral("O usuário balconista não pode ler e gravar o arquivo do banco de dados %1: o "
                                     "arquivo pertence ao grupo %2, com as permissões rw-rw----, e o usuário "
                                     "balconista não está nesse grupo. Peça a quem administra este computador que "
                                     "inclua o usuário balconista no grupo %2 (depois, saia da sessão e entre de novo) "
                                     "e faça o backup outra vez.")
                          .arg(QDir::toNativeSeparators(banco), nomeGrupo));

    UsuarioSistema membro{QStringLiteral("tecnico"), 65534, {65534, uint(info.st_gid)}};
    ASSERT_EQ(::chmod(QFile::encodeName(pasta.Caminho()).constData(), 0755), 0);
    EXPECT_TRUE(MotivoBackupImpossivel(banco, pasta.Caminho(), membro).contains(
        QStringLiteral("O usuário tecnico não pode gravar na pasta %1").arg(QDir::toNativeSeparators(pasta.Caminho()))));
    ASSERT_EQ(::chmod(QFile::encodeName(pasta.Caminho()).constData(), 0777), 0);
    EXPECT_EQ(MotivoBackupImpossivel(banco, pasta.Caminho(), membro), QString());
    ::chmod(QFile::encodeName(pasta.Caminho()).constData(), 0700);
}

} // namespace admin::CopiaSeguranca
