#include "nucleo/Ini.h"
#include "nucleo/Banco.h"
#include "platform/testes/PastaTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

TEST(Ini, LeituraSemDiferencaDeCaixa)
{
    PastaTeste pasta;
    pasta.Escreve("Norvat.ini", "[Local]\r\nServidor=True\r\nCaminho = \\\\SERVIDOR\\Norvat \r\n\r\n[CorFundo]\r\n0=12648447\r\n");
    const QString ini = pasta.Arquivo("Norvat.ini");
    EXPECT_EQ(LeIni("local", "SERVIDOR", ini), "True");
    EXPECT_EQ(LeIni("Local", "Caminho", ini), "\\\\SERVIDOR\\Norvat");
    EXPECT_EQ(LeIni("corfundo", "0", ini), "12648447");
    EXPECT_EQ(LeIni("CorFundo", "1", ini), "");
    EXPECT_EQ(LeIni("Nada", "0", ini), "");
    EXPECT_EQ(LeIni("Local", "Servidor", pasta.Arquivo("naoexiste.ini")), "");
}

// Where the database is, as every program reads section Local: a Servidor
// that is neither true nor false is the server; a workstation's relative
// path starts at the program folder, whatever the working folder.
TEST(Ini, LocalDoBancoIgualEmTodoPrograma)
{
    struct Caso {
        const char* arquivo; // nullptr: no settings file
        bool servidor;
        const char* pasta;   // below the program folder, or absolute
    };
    const Caso casos[] = {
        {nullptr, true, ""},
        {"[Local]\nCaminho=/mnt/loja\n", true, ""},
        {"[Local]\nServidor=talvez\nCaminho=/mnt/loja\n", true, ""},
        {"[local]\nservidor=TRUE\nCaminho=/mnt/loja\n", true, ""},
        {"[Local]\nServidor=False\nCaminho=/mnt/loja\n", false, "/mnt/loja"},
        {"[Local]\nServidor=0\nCaminho=dados/\n", false, "dados"},
        {"[Local]\nServidor=False\n", false, ""},
    };
    PastaTeste programa;
    const QString atual = QDir::currentPath();
    QDir::setCurrent(QDir::tempPath());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo ? c.arquivo : "sem arquivo");
        QFile::remove(programa.Arquivo("Norvat.ini"));
        if (c.arquivo)
            programa.Escreve("Norvat.ini", c.arquivo);
        const LocalBanco local = LeLocalBanco(programa.Arquivo("Norvat.ini"), programa.Caminho());
        EXPECT_EQ(local.servidor, c.servidor);
        const QString esperada = QDir::isAbsolutePath(QString::fromLatin1(c.pasta))
                                     ? QString::fromLatin1(c.pasta)
                                     : QDir::cleanPath(QDir(programa.Caminho()).filePath(QString::fromLatin1(c.pasta)));
        EXPECT_EQ(local.pasta, esperada);
    }
    QDir::setCurrent(atual);
}

// The engine: the shared file unless the section names the server; the
// service is where every program of this process then opens the database.
TEST(Ini, MotorDoBancoDaSecaoLocal)
{
    const struct {
        const char* arquivo;
        bool postgresql;
        const char* servico; // as this process opens it afterwards
    } casos[] = {
        {"[Local]\nServidor=True\n", false, ""},
        {"[Local]\nBanco=SQLite\nServico=loja\n", false, ""},
        {"[Local]\nBanco=PostgreSQL\nServico=loja\n", true, "loja"},
        {"[local]\nbanco= postgresql \n", true, "norvat"},
        {"[Local]\nBanco=Oracle\nServico=loja\n", false, ""},
    };
    PastaTeste programa;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        programa.Escreve("Norvat.ini", c.arquivo);
        const LocalBanco local = AplicaLocalBanco(programa.Arquivo("Norvat.ini"), programa.Caminho());
        EXPECT_EQ(local.postgresql, c.postgresql);
        EXPECT_EQ(ServicoBanco(), QString::fromLatin1(c.servico));
    }
    DefineServidorBanco({});
}

// The printing keys: what the file holds (an empty key stays empty: the
// printout refuses it), else a fresh install's values (which print, through
// the printer dialog).
TEST(Ini, ImpressaoDeInstalacaoNova)
{
    PastaTeste pasta;
    pasta.Escreve("Norvat.ini", "[Impressao]\r\nAutoimpressora=0\r\nNOsSaida=\r\nAbreOrca=True\r\nOutra=x\r\n"
                                "ImprimePadrao=  \r\n");
    const QString ini = pasta.Arquivo("Norvat.ini");
    const std::pair<const char*, const char*> casos[] = {
        {"AutoImpressora", "0"},   {"NOsSaida", ""},       {"AbreOrca", "True"},    {"Outra", "x"},
        {"ImprimePadrao", ""},
        {"NOsEntrada", "2"},       {"Venda", "1"},         {"Visita", "1"},         {"DiretoOrca", "True"},
        {"ImprimeWord", "False"},  {"AutoLinha", "0"},     {"FotoImp", "0"},        {"AutoEntrada", "0"},
        {"DiretoEntrada", "True"}, {"AbreDevo", "False"},  {"EditaSaida", "False"}, {"OrdemEntrada", ""},
        {"Desconhecida", ""},
    };
    for (const auto& [chave, valor] : casos)
        EXPECT_EQ(LeImpressao(chave, ini), valor) << chave;
    // No file at all: the printer dialog first.
    EXPECT_EQ(LeImpressao("AutoImpressora", pasta.Arquivo("nada.ini")), "1");
    // An empty key is there; a key never written is not.
    EXPECT_EQ(LeIniPresente("Impressao", "nossaida", ini).value_or("ausente"), "");
    EXPECT_FALSE(LeIniPresente("Impressao", "NOsEntrada", ini).has_value());
}

TEST(Ini, ValorLongoVoltaCortado)
{
    PastaTeste pasta;
    const QString ini = pasta.Arquivo("a.ini");
    ASSERT_TRUE(GravaIni("Imagem", "Foto", QString(300, 'x'), ini));
    EXPECT_EQ(LeIni("Imagem", "Foto", ini).size(), 254);
}

TEST(Ini, GravarUmaChaveMantemORestoDoArquivo)
{
    PastaTeste pasta;
    const QByteArray original = "; configuração da loja\r\n[Local]\r\nServidor=False\r\nCaminho=/mnt/loja\r\n"
                                "\r\n[Impressao]\r\nImprimeDireto=True\r\nCopias=2\r\n";
    pasta.Escreve("Norvat.ini", original);
    const QString ini = pasta.Arquivo("Norvat.ini");

    ASSERT_TRUE(GravaIni("LOCAL", "servidor", "True", ini));
    QByteArray esperado = original;
    esperado.replace("Servidor=False", "servidor=True");
    EXPECT_EQ(pasta.Le("Norvat.ini"), esperado);

    ASSERT_TRUE(GravaIni("Local", "Backup", "/srv/backup", ini));
    EXPECT_EQ(LeIni("Local", "Backup", ini), "/srv/backup");
    EXPECT_EQ(LeIni("Local", "Caminho", ini), "/mnt/loja");
    EXPECT_TRUE(pasta.Le("Norvat.ini").contains("Caminho=/mnt/loja\r\nBackup=/srv/backup\r\n\r\n[Impressao]"));

    ASSERT_TRUE(GravaIni("CorFundo", "0", "255", ini));
    EXPECT_EQ(LeIni("CorFundo", "0", ini), "255");
    EXPECT_EQ(LeIni("Impressao", "Copias", ini), "2");
    EXPECT_TRUE(pasta.Le("Norvat.ini").startsWith("; configuração da loja\r\n[Local]\r\n"));
}

TEST(Ini, CriaArquivoQueFalta)
{
    PastaTeste pasta;
    const QString ini = pasta.Arquivo("novo.ini");
    ASSERT_TRUE(GravaIni("Local", "Servidor", "True", ini));
    EXPECT_EQ(LeIni("Local", "Servidor", ini), "True");
}

// Run from its own folder a program keeps everything there; installed
// system-wide (bin beside share/norvat) it keeps it in the machine's folder.
TEST(Ini, PastaDoProgramaInstaladoOuNao)
{
    QTemporaryDir raiz;
    const QString r = raiz.path();
    for (const QString& pasta : {QStringLiteral("/bin"), QStringLiteral("/opt/norvat/share/norvat"),
                                 QStringLiteral("/build/bin"), QStringLiteral("/copia")})
        QDir().mkpath(r + pasta);
    struct Caso {
        QString executaveis, esperada;
    };
    for (const Caso& c : {
             Caso{r + "/build/bin", r + "/build/bin"},              // a build
             Caso{r + "/copia", r + "/copia"},                      // a copy in a shared folder
             Caso{r + "/opt/norvat/bin", r + "/opt/norvat/var/lib/norvat"}, // installed under a prefix
         })
        EXPECT_EQ(PastaDaInstalacao(c.executaveis), c.esperada) << c.executaveis.toStdString();
    if (QFileInfo(QStringLiteral("/usr/share/norvat")).isDir())
        EXPECT_EQ(PastaDaInstalacao(QStringLiteral("/usr/bin")), QStringLiteral("/var/lib/norvat"));
    else
        EXPECT_EQ(PastaDaInstalacao(QStringLiteral("/usr/bin")), QStringLiteral("/usr/bin"));

    // NORVAT_PASTA names another folder.
    DefinePastaPrograma(QString());
    qputenv("NORVAT_PASTA", QFile::encodeName(r + "/copia"));
    EXPECT_EQ(PastaPrograma(), r + "/copia");
    EXPECT_EQ(ArquivoIni(), r + "/copia/Norvat.ini");
    qunsetenv("NORVAT_PASTA");
}

// The shop's settings file follows the database's rule: made 0660 with the
// folder's group, whoever writes it first and whatever their umask; a later
// write keeps the mode and group it has.
TEST(Ini, ArquivoNovoDaLojaComORegraDoBanco)
{
    PastaTeste pasta;
    const QByteArray dir = QFile::encodeName(pasta.Caminho());
    // Another group than the writer's own where the system lets us (root).
    const gid_t grupo = ::geteuid() == 0 ? gid_t(100) : ::getegid();
    ASSERT_EQ(::chown(dir.constData(), uid_t(-1), grupo), 0);
    const mode_t mascara = ::umask(022);
    const QString ini = pasta.Arquivo("Norvat.ini");
    const auto situacao = [&] {
        struct stat s {};
        EXPECT_EQ(::stat(QFile::encodeName(ini).constData(), &s), 0);
        return std::pair{s.st_mode & 07777, s.st_gid};
    };

    ASSERT_TRUE(GravaIni("Local", "Servidor", "True", ini));
    EXPECT_EQ(situacao(), (std::pair{mode_t(0660), grupo}));

    ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0640), 0);
    ASSERT_TRUE(GravaIni("Local", "Caminho", "/mnt/loja", ini));
    EXPECT_EQ(situacao(), (std::pair{mode_t(0640), grupo}));
    EXPECT_EQ(LeIni("Local", "Servidor", ini), "True");
    ::umask(mascara);
}

} // namespace

} // namespace nucleo
