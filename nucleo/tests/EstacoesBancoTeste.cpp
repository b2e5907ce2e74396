// The desks using the shared file: the rule from the registrations in use
// to what this desk may do; two registries with clocks of their own (wall
// clocks apart, one host name on two machines, a desk that stops beating);
// the registrations' folder and files with the database's group and modes,
// and a second user who may not write or read them; and two programs of two
// "machines" on a share whose locks do not reach each other, each in a
// process of its own: the second one's registration is refused with the
// message, and it writes nothing, unless the owner accepted the risk on a
// kind of share the program cannot identify (then it writes, logged, and the
// first desk is told so).
#include "nucleo/ArquivosTrabalho.h"
#include "nucleo/Banco.h"
#include "nucleo/EstacoesBanco.h"
#include "nucleo/Ini.h"
#include "platform/testes/PastaTeste.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QHash>
#include <atomic>
#include <cstdio>
#include <grp.h>
#include <mutex>
#include <poll.h>
#include <sys/inotify.h>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include "nucleo/EspacoNomes.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace nucleo {

namespace {

constexpr qint64 Agora = 1'800'000'000'000;

Estacao Mesa(const char* maquina, const char* tipo, bool seguro, qint64 chegada, qint64 processo = 100,
             const char* montagem = "2a")
{
    Estacao e;
    e.maquina = QString::fromLatin1(maquina);
    e.idMaquina = QStringLiteral("id-") + e.maquina;
    e.idBoot = QStringLiteral("boot-") + e.maquina;
    e.montagem = QString::fromLatin1(montagem);
    e.tipo = QString::fromLatin1(tipo);
    e.seguro = seguro;
    e.perde = !seguro && e.tipo.startsWith(QLatin1String("fuse"));
    e.processo = processo;
    e.chegada = chegada;
    e.inicio = Agora - 60000;
    e.batida = Agora - 1000;
    e.grava = true;
    return e;
}

} // namespace

TEST(EstacoesBanco, RegraDasMesasEmUso)
{
    const Estacao balcaoSsh = Mesa("BALCAO", "fuse.sshfs", false, 4);
    const Estacao oficinaSsh = Mesa("OFICINA", "fuse.sshfs", false, 5);
    const Estacao oficinaCifs = Mesa("OFICINA", "cifs", true, 5);
    const Estacao servidorExt4 = Mesa("SERVIDOR", "ext4", true, 3);
    Estacao kassloDoBalcao = Mesa("BALCAO", "fuse.sshfs", false, 2, 200);
    Estacao outraMontagem = Mesa("BALCAO", "fuse.sshfs", false, 2, 300, "2b");
    Estacao oficinaAceita = oficinaSsh;
    oficinaAceita.riscoAceito = true;
    const Estacao balcaoDav = Mesa("BALCAO", "davfs", false, 4);
    Estacao oficinaDavAceita = Mesa("OFICINA", "davfs", false, 5);
    oficinaDavAceita.riscoAceito = true;
    // Two machines that the installer named alike: told apart by their ids.
    Estacao debian1 = Mesa("debian", "fuse.sshfs", false, 1);
    debian1.idMaquina = QStringLiteral("id-1");
    Estacao debian2 = debian1;
    debian2.idMaquina = QStringLiteral("id-2");
    debian2.idBoot = QStringLiteral("boot-2");
    debian2.chegada = 2;
    // A registration of an older version: no machine id, writing.
    Estacao antiga = Mesa("CAIXA", "fuse.sshfs", false, 0);
    antiga.idMaquina.clear();
    antiga.idBoot.clear();

    const struct {
        const char* caso;
        Estacao propria;
        QList<Estacao> outras;
        bool arriscada, primeira, recusada;
        QStringList maquinas;
        const char* tipo;
    } casos[] = {
        {"sozinha num disco local", servidorExt4, {}, false, true, false, {}, ""},
        {"sozinha numa pasta FUSE", balcaoSsh, {}, true, true, false, {}, "fuse.sshfs"},
        {"duas em SMB do sistema", oficinaCifs, {Mesa("BALCAO", "cifs", true, 4)}, false, false, false, {"BALCAO"}, ""},
        {"FUSE depois do servidor", oficinaSsh, {servidorExt4}, true, false, true, {"SERVIDOR"}, "fuse.sshfs"},
        {"SMB depois de uma FUSE", oficinaCifs, {balcaoSsh}, true, false, true, {"BALCAO"}, "fuse.sshfs"},
        {"a primeira continua", balcaoSsh, {oficinaSsh}, true, true, false, {"OFICINA"}, "fuse.sshfs"},
        // A share known to lose saves: the setting does not cover it.
        {"risco aceito numa pasta FUSE", oficinaAceita, {balcaoSsh}, true, false, true, {"BALCAO"}, "fuse.sshfs"},
        {"risco aceito depois de uma FUSE", oficinaDavAceita, {balcaoSsh}, true, false, true, {"BALCAO"},
         "fuse.sshfs"},
        // A kind the program cannot identify: the setting covers it.
        {"risco aceito numa pasta desconhecida", oficinaDavAceita, {balcaoDav}, true, false, false, {"BALCAO"},
         "davfs"},
        // The till of the same machine and mount is the same desk, which
        // came with it.
        {"o Kasslo da mesma mesa", balcaoSsh, {kassloDoBalcao, oficinaSsh}, true, true, false, {"OFICINA"},
         "fuse.sshfs"},
        {"a mesa chega com o primeiro programa", oficinaSsh, {Mesa("OFICINA", "fuse.sshfs", false, 1, 7), balcaoSsh},
         true, true, false, {"BALCAO"}, "fuse.sshfs"},
        // Two mounts of one share on one machine do not see each other's
        // locks: two desks.
        {"outra montagem na mesma máquina", balcaoSsh, {outraMontagem}, true, false, true, {"BALCAO"}, "fuse.sshfs"},
        {"um nome em duas máquinas, a segunda", debian2, {debian1}, true, false, true, {"debian"}, "fuse.sshfs"},
        {"um nome em duas máquinas, a primeira", debian1, {debian2}, true, true, false, {"debian"}, "fuse.sshfs"},
        {"depois de uma versão antiga", balcaoSsh, {antiga}, true, false, true, {"CAIXA"}, "fuse.sshfs"},
    };
    for (const auto& c : casos) {
        const SituacaoEstacoes s = AvaliaEstacoes(c.propria, c.outras, Agora);
        EXPECT_EQ(s.arriscada, c.arriscada) << c.caso;
        EXPECT_EQ(s.primeira, c.primeira) << c.caso;
        EXPECT_EQ(s.Recusada(), c.recusada) << c.caso;
        EXPECT_EQ(s.outras, c.maquinas) << c.caso;
        if (c.arriscada) {
            EXPECT_EQ(s.tipo, QString::fromLatin1(c.tipo)) << c.caso;
        }
    }
    const SituacaoEstacoes aceita = AvaliaEstacoes(oficinaDavAceita, {balcaoDav}, Agora);
    EXPECT_TRUE(aceita.GravaComRisco());
    const SituacaoEstacoes fuse = AvaliaEstacoes(oficinaAceita, {balcaoSsh}, Agora);
    EXPECT_FALSE(fuse.GravaComRisco());
    EXPECT_TRUE(TextoEscritaRecusada(fuse).endsWith(
        QStringLiteral("A configuração AceitaRiscoPasta não vale para este tipo de pasta, que perde gravações entre "
                       "computadores.")));
    // The same arrival: the desk whose key comes first goes on.
    EXPECT_TRUE(AvaliaEstacoes(Mesa("A", "fuse.sshfs", false, 1), {Mesa("B", "fuse.sshfs", false, 1)}, Agora).primeira);
    EXPECT_FALSE(AvaliaEstacoes(Mesa("B", "fuse.sshfs", false, 1), {Mesa("A", "fuse.sshfs", false, 1)}, Agora).primeira);
    // A registration that could not be written refuses, whatever the others.
    SituacaoEstacoes semRegistro;
    semRegistro.falha = QStringLiteral("sem registro");
    EXPECT_TRUE(semRegistro.Recusada());
    EXPECT_FALSE(semRegistro.GravaComRisco());
    EXPECT_EQ(TextoEscritaRecusada(semRegistro), QStringLiteral("sem registro"));
}

// The first desk is told who writes: the later one refused, or writing
// with the risk accepted; a heartbeat stamped ahead of this clock flagged.
TEST(EstacoesBanco, PrimeiraSabeQuemGravaERelogioAdiantado)
{
    const Estacao balcao = Mesa("BALCAO", "davfs", false, 1);
    Estacao oficina = Mesa("OFICINA", "davfs", false, 2);
    oficina.grava = false;
    SituacaoEstacoes s = AvaliaEstacoes(balcao, {oficina}, Agora);
    EXPECT_TRUE(s.primeira);
    EXPECT_TRUE(s.gravando.isEmpty());
    EXPECT_TRUE(TextoOutraEstacaoArriscada(s).contains(QStringLiteral("o outro não grava enquanto este estiver aberto")));
    oficina.grava = true;
    s = AvaliaEstacoes(balcao, {oficina}, Agora);
    EXPECT_EQ(s.gravando, QStringList{QStringLiteral("OFICINA")});
    const QString texto = TextoOutraEstacaoArriscada(s);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("O computador OFICINA também abriu o banco de dados e também grava nele")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("continua gravando")));
    EXPECT_TRUE(s.adiantadas.isEmpty());

    oficina.batida = Agora + 2 * 60000;
    s = AvaliaEstacoes(balcao, {oficina}, Agora);
    EXPECT_EQ(s.adiantadas, QStringList{QStringLiteral("OFICINA")});
    EXPECT_TRUE(TextoRelogioAdiantado(s).startsWith(
        QStringLiteral("O relógio do computador OFICINA está adiantado mais de um minuto")))
        << TextoRelogioAdiantado(s).toStdString();
    oficina.batida = Agora + 30000;
    EXPECT_TRUE(AvaliaEstacoes(balcao, {oficina}, Agora).adiantadas.isEmpty());
}

namespace {

// Two desks on one folder, each a registry of its own with its own clocks:
// the wall clock it writes, and the monotonic one it judges by.
class DuasMesas : public ::testing::Test {
protected:
    PastaTeste pasta;
    Estacao Propria(const char* maquina, const char* id, qint64 processo)
    {
        Estacao e = EstaEstacao(pasta.Caminho());
        e.maquina = QString::fromLatin1(maquina);
        e.idMaquina = QString::fromLatin1(id);
        e.idBoot = QStringLiteral("boot-") + e.idMaquina;
        e.tipo = QStringLiteral("fuse.sshfs");
        e.seguro = false;
        e.perde = true;
        e.processo = processo;
        return e;
    }
};

} // namespace

// Clocks two minutes apart, either way: the desk that came first writes,
// the later one does not, each sees the other in use for as long as it
// beats; the clock ahead is flagged by the other.
TEST_F(DuasMesas, RelogiosDoisMinutosDistantes)
{
    for (const qint64 diferenca : {-120000LL, 120000LL}) {
        PastaTeste local;
        RegistroEstacoes balcao(local.Caminho(), Propria("BALCAO", "id-balcao", 11));
        RegistroEstacoes oficina(local.Caminho(), Propria("OFICINA", "id-oficina", 12));
        qint64 mono = 5000;
        EXPECT_TRUE(balcao.Bate(Agora, mono).Sozinha());
        SituacaoEstacoes b, o;
        for (int i = 0; i < 10; ++i, mono += IntervaloBatidaMs) {
            o = oficina.Bate(Agora + mono + diferenca, mono);
            b = balcao.Bate(Agora + mono, mono);
            EXPECT_TRUE(o.Recusada()) << diferenca << " " << i;
            EXPECT_FALSE(b.Recusada()) << diferenca << " " << i;
            EXPECT_EQ(b.outras, QStringList{QStringLiteral("OFICINA")}) << diferenca << " " << i;
            EXPECT_EQ(o.outras, QStringList{QStringLiteral("BALCAO")}) << diferenca << " " << i;
            EXPECT_TRUE(b.gravando.isEmpty());
        }
        EXPECT_EQ(b.adiantadas, diferenca > 0 ? QStringList{QStringLiteral("OFICINA")} : QStringList{}) << diferenca;
        EXPECT_EQ(o.adiantadas, diferenca < 0 ? QStringList{QStringLiteral("BALCAO")} : QStringList{}) << diferenca;
    }
}

// A desk is gone when its registration stands still for the validity on
// this desk's own clock, whatever the wall clocks say; one host name on two
// machines is two desks, neither taking the other's registration away.
TEST_F(DuasMesas, VidaPelaMudancaEUmNomeEmDuasMaquinas)
{
    // Host name alike, process numbers alike, a process this machine does
    // not run: only the machine ids tell them apart.
    RegistroEstacoes a(pasta.Caminho(), Propria("debian", "id-a", 999999999));
    RegistroEstacoes b(pasta.Caminho(), Propria("debian", "id-b", 999999999));
    EXPECT_NE(a.Arquivo(), b.Arquivo());
    qint64 mono = 1000;
    EXPECT_TRUE(a.Bate(Agora, mono).Sozinha());
    SituacaoEstacoes sb = b.Bate(Agora, mono);
    EXPECT_TRUE(sb.Recusada());
    EXPECT_EQ(sb.outras, QStringList{QStringLiteral("debian")});
    mono += IntervaloBatidaMs;
    SituacaoEstacoes sa = a.Bate(Agora + 600000, mono); // the wall clock jumps ahead: no matter
    const qint64 vista = mono; // when a saw b's registration change last
    EXPECT_EQ(sa.outras, QStringList{QStringLiteral("debian")});
    EXPECT_TRUE(sa.primeira);
    EXPECT_TRUE(QFile::exists(b.Arquivo()));
    EXPECT_TRUE(QFile::exists(a.Arquivo()));
    // b stops beating (its program hangs, its machine went off the
    // network): in use until a has seen it stand still for the validity.
    for (mono += 10000; mono - vista <= ValidadeBatidaMs; mono += 10000)
        EXPECT_FALSE(a.Bate(Agora, mono).Sozinha()) << mono;
    EXPECT_TRUE(a.Bate(Agora, mono).Sozinha());
    // It beats again: in use again.
    b.Bate(Agora - 3600000, mono);
    EXPECT_FALSE(a.Bate(Agora, mono + 1).Sozinha());
}

// The registrations' folder and files take the database file's group and
// modes, so that every user who may write the database registers there.
TEST_F(DuasMesas, PastaEArquivosComGrupoEModosDoBanco)
{
    pasta.Escreve(QStringLiteral("Norvat.mdb"), "x");
    const QByteArray banco = QFile::encodeName(pasta.Arquivo(QStringLiteral("Norvat.mdb")));
    // Root gives any group; another user, its own.
    const gid_t grupo = ::geteuid() == 0 ? gid_t(4242) : ::getegid();
    ASSERT_EQ(::chown(banco.constData(), uid_t(-1), grupo), 0);
    ASSERT_EQ(::chmod(banco.constData(), 0660), 0);
    RegistroEstacoes r(pasta.Caminho(), Propria("BALCAO", "id-balcao", 11));
    const SituacaoEstacoes s = r.Bate(Agora, 1);
    EXPECT_FALSE(s.Recusada()) << s.falha.toStdString();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(r.Pasta()).constData(), &info), 0);
    EXPECT_EQ(info.st_gid, grupo);
    EXPECT_EQ(info.st_mode & 07777, mode_t(02770));
    ASSERT_EQ(::stat(QFile::encodeName(r.Arquivo()).constData(), &info), 0);
    EXPECT_EQ(info.st_gid, grupo);
    EXPECT_EQ(info.st_mode & 07777, mode_t(0660));
    // Only its own registration there, no temporary file left.
    EXPECT_EQ(QDir(r.Pasta()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A first start on a fresh shop's folder (no database yet, a folder anyone
// may write, a process that takes no bits away from the modes it asks for):
// everything the program makes there (the registrations' folder, the desks'
// registrations, the notice of a restore, the log of writes made with the
// risk accepted, a backup's work file lock, the database, the settings file)
// is watched from the moment it appears (what is made in the registrations'
// folder after the first desk's registration, under a watch of that folder
// already in place), and none is ever writable by users outside the
// database's group, nor at the end. A registrations' folder an earlier
// version left writable by anyone is so no longer.
TEST_F(DuasMesas, NadaDoProgramaGravavelPorOutrosNemUmInstante)
{
    const QByteArray raiz = QFile::encodeName(pasta.Caminho());
    ASSERT_EQ(::chmod(raiz.constData(), 02777), 0);
    const int inotify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(inotify, 0);
    const uint32_t eventos = IN_CREATE | IN_MOVED_TO | IN_ATTRIB | IN_MODIFY;
    QHash<int, QByteArray> vigiadas{{::inotify_add_watch(inotify, raiz.constData(), eventos), raiz}};
    std::atomic<bool> fim{false}, estacoesVigiada{false};
    QStringList vistos, gravaveis;
    std::mutex trava;
    // Every entry stat'ed as soon as the kernel tells of it; a new folder
    // watched too (its entries made before the watch are stat'ed then).
    std::thread vigia([&] {
        alignas(inotify_event) char buffer[8192];
        const auto confere = [&](const QByteArray& caminho) {
            struct stat info {};
            if (::lstat(caminho.constData(), &info) != 0)
                return;
            std::lock_guard<std::mutex> g(trava);
            const QString nome = QFile::decodeName(caminho).mid(pasta.Caminho().size() + 1);
            if (!vistos.contains(nome))
                vistos << nome;
            if ((info.st_mode & S_IWOTH) && !S_ISLNK(info.st_mode))
                gravaveis << QStringLiteral("%1 %2").arg(nome).arg(info.st_mode & 07777, 0, 8);
            if (S_ISDIR(info.st_mode)) {
                // A folder renamed keeps its watch: known by its new name.
                const int w = ::inotify_add_watch(inotify, caminho.constData(), eventos);
                const bool nova = w >= 0 && !vigiadas.contains(w);
                if (w >= 0)
                    vigiadas.insert(w, caminho);
                if (w >= 0 && caminho == raiz + "/Estacoes")
                    estacoesVigiada = true;
                if (nova) {
                    for (const QString& f : QDir(QFile::decodeName(caminho)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
                        if (::lstat((caminho + '/' + QFile::encodeName(f)).constData(), &info) == 0
                            && (info.st_mode & S_IWOTH))
                            gravaveis << QStringLiteral("%1/%2 %3").arg(nome, f).arg(info.st_mode & 07777, 0, 8);
                }
            }
        };
        // Until the end, then every event still queued.
        for (;;) {
            const bool acabou = fim.load();
            pollfd espera{inotify, POLLIN, 0};
            if (::poll(&espera, 1, acabou ? 0 : 50) <= 0) {
                if (acabou)
                    break;
                continue;
            }
            const ssize_t n = ::read(inotify, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            for (ssize_t i = 0; i < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + i);
                if (e->len > 0 && vigiadas.contains(e->wd))
                    confere(vigiadas.value(e->wd) + '/' + QByteArray(e->name));
                i += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
    });
    const mode_t antes = ::umask(0);
    QString daOficina;
    {
        RegistroEstacoes r(pasta.Caminho(), Propria("BALCAO", "id-balcao", 11));
        EXPECT_FALSE(r.Bate(Agora, 1).Recusada());
        // The rest made in the registrations' folder is seen from its first
        // instant.
        for (int i = 0; i < 200 && !estacoesVigiada; ++i)
            QThread::msleep(10);
        ASSERT_TRUE(estacoesVigiada);
        RegistroEstacoes oficina(pasta.Caminho(), Propria("OFICINA", "id-oficina", 12));
        oficina.Bate(Agora, 1);
        daOficina = QFileInfo(oficina.Arquivo()).fileName();
        const ArquivoTrabalho trabalho(pasta.Caminho(), QStringLiteral("Backup"));
        EXPECT_TRUE(trabalho.Travado());
        EXPECT_TRUE(RegistroEstacoes::GravaNaPasta(pasta.Caminho(), QStringLiteral("restauracao"), "maquina=x\n"));
        SituacaoEstacoes s;
        s.tipo = QStringLiteral("fuse.sshfs");
        s.outras = {QStringLiteral("OFICINA")};
        r.RegistraRisco(s, Agora);
        Banco banco;
        EXPECT_TRUE(banco.Cria(pasta.Arquivo(QStringLiteral("Norvat.mdb"))));
        banco.ExecutaProprio(QStringLiteral("CREATE TABLE t (x)"));
        banco.Fecha();
        PermissoesBancoNovo(pasta.Arquivo(QStringLiteral("Norvat.mdb")));
        EXPECT_TRUE(GravaIni(QStringLiteral("Local"), QStringLiteral("Servidor"), QStringLiteral("True"),
                             pasta.Arquivo(QStringLiteral("Norvat.ini"))));
        EXPECT_TRUE(r.Bate(Agora + IntervaloBatidaMs, 2).falha.isEmpty());
        QThread::msleep(200);
    }
    ::umask(antes);
    fim = true;
    vigia.join();
    ::close(inotify);
    for (const char* nome : {"Estacoes", "Norvat.mdb", "Norvat.ini", "Estacoes/restauracao", "Estacoes/risco.log"})
        EXPECT_TRUE(vistos.contains(QString::fromLatin1(nome))) << nome << " " << vistos.join(' ').toStdString();
    // The second desk's registration and the work file's lock, from their
    // first instant.
    const auto visto = [&vistos](const QString& comeco, const QString& fim) {
        return std::any_of(vistos.cbegin(), vistos.cend(),
                           [&](const QString& v) { return v.startsWith(comeco) && v.endsWith(fim); });
    };
    EXPECT_TRUE(vistos.contains(QStringLiteral("Estacoes/") + daOficina)) << vistos.join(' ').toStdString();
    EXPECT_TRUE(visto(QStringLiteral(".Norvat.Backup-"), QStringLiteral(".lock"))) << vistos.join(' ').toStdString();
    for (const char* nome : {"Estacoes", "Estacoes/restauracao", "Estacoes/risco.log", "Norvat.mdb", "Norvat.ini"}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(pasta.Arquivo(QString::fromLatin1(nome))).constData(), &info), 0) << nome;
        EXPECT_FALSE(info.st_mode & S_IWOTH) << nome << " " << std::oct << (info.st_mode & 07777);
    }
    EXPECT_TRUE(gravaveis.isEmpty()) << gravaveis.join(QStringLiteral(", ")).toStdString() << " / seen: "
                                     << vistos.join(' ').toStdString();

    // A registrations' folder left writable by anyone: no longer.
    PastaTeste outra;
    const QByteArray estacoes = QFile::encodeName(outra.Arquivo(QStringLiteral("Estacoes")));
    ASSERT_EQ(::mkdir(estacoes.constData(), 0700), 0);
    ASSERT_EQ(::chmod(estacoes.constData(), 02777), 0);
    RegistroEstacoes r(outra.Caminho(), Propria("BALCAO", "id-balcao", 11));
    r.Bate(Agora, 1);
    struct stat info {};
    ASSERT_EQ(::stat(estacoes.constData(), &info), 0);
    EXPECT_FALSE(info.st_mode & S_IWOTH) << std::oct << (info.st_mode & 07777);
}

namespace {

// A second user of this machine on the shop's folder, whose registrations'
// folder (or another's registration) it may not write (or read): it says
// whether it may write, and why not.
TEST(EstacoesBancoFilho, RegistraSemPermissao)
{
    const QString pasta = qEnvironmentVariable("NORVAT_ESTACAO_SEM_PERMISSAO");
    if (pasta.isEmpty())
        GTEST_SKIP() << "run by EstacoesBanco.PastaSemPermissaoRecusaComMotivo";
    // Root may write anything: the second user is another one.
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        std::printf("sem usuario\n");
        return;
    }
    Estacao e = EstaEstacao(pasta);
    e.idMaquina = QStringLiteral("id-segundo-usuario");
    RegistroEstacoes registro(pasta, e);
    const SituacaoEstacoes s = registro.Bate(QDateTime::currentMSecsSinceEpoch());
    std::printf("recusada=%d\n%s\n", s.Recusada() ? 1 : 0, TextoEscritaRecusada(s).toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

TEST(EstacoesBanco, PastaSemPermissaoRecusaComMotivo)
{
    const bool root = ::geteuid() == 0;
    const struct {
        const char* caso;
        mode_t pasta, registro;
        const char* texto;
    } casos[] = {
        // The folder made 0755 by the first user (0555 when the test is
        // not run by root: its own folder made unwritable).
        {"pasta de outro usuário", mode_t(root ? 0755 : 0555), 0644,
         "Este computador não pode gravar no banco de dados: não foi possível gravar o seu registro na pasta "},
        {"registro que não se lê", 0777, 0600,
         "Este computador não pode gravar no banco de dados: não foi possível ler "},
    };
    for (const auto& c : casos) {
        PastaTeste pasta;
        ASSERT_EQ(::chmod(QFile::encodeName(pasta.Caminho()).constData(), 0755), 0);
        ASSERT_TRUE(QDir(pasta.Caminho()).mkdir(QStringLiteral("Estacoes")));
        Estacao primeiro = EstaEstacao(pasta.Caminho());
        primeiro.idMaquina = QStringLiteral("id-primeiro");
        primeiro.processo = 1;
        pasta.Escreve(QStringLiteral("Estacoes/primeiro.estacao"), RegistroEstacoes::Texto(primeiro));
        const QByteArray registro = QFile::encodeName(pasta.Arquivo(QStringLiteral("Estacoes/primeiro.estacao")));
        ASSERT_EQ(::chmod(registro.constData(), root ? c.registro : (c.registro == 0600 ? 0 : c.registro)), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(pasta.Arquivo(QStringLiteral("Estacoes"))).constData(), c.pasta), 0);

        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("NORVAT_ESTACAO_SEM_PERMISSAO"), pasta.Caminho());
        ambiente.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        ambiente.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        filho.setProcessEnvironment(ambiente);
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=EstacoesBancoFilho.RegistraSemPermissao")});
        ASSERT_TRUE(filho.waitForFinished(60000)) << c.caso;
        QStringList linhas = QString::fromUtf8(filho.readAllStandardOutput()).split(QLatin1Char('\n'));
        while (!linhas.isEmpty() && !linhas.first().startsWith(QStringLiteral("recusada="))
               && linhas.first() != QStringLiteral("sem usuario"))
            linhas.removeFirst();
        ASSERT_GE(linhas.size(), 2) << c.caso;
        EXPECT_EQ(linhas[0], QStringLiteral("recusada=1")) << c.caso;
        EXPECT_TRUE(linhas[1].startsWith(QString::fromUtf8(c.texto))) << c.caso << ": " << linhas[1].toStdString();
        EXPECT_TRUE(linhas[1].contains(QStringLiteral("(sem permissão)"))) << c.caso << ": " << linhas[1].toStdString();
        // Put back for the folder to be removed.
        ::chmod(QFile::encodeName(pasta.Arquivo(QStringLiteral("Estacoes"))).constData(), 0755);
    }
}

namespace {

// A user of this machine outside the shop's group (the test's child, as
// nobody): its registration and its opening of the database, each text on
// a line.
TEST(EstacoesBancoFilho, UsuarioForaDoGrupo)
{
    const QString pasta = qEnvironmentVariable("NORVAT_FORA_DO_GRUPO");
    if (pasta.isEmpty())
        GTEST_SKIP() << "run by EstacoesBanco.UsuarioForaDoGrupoOuveComoEntrarNele";
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
        std::printf("sem usuario\n");
        return;
    }
    RegistroEstacoes registro(pasta, EstaEstacao(pasta));
    const SituacaoEstacoes s = registro.Bate(QDateTime::currentMSecsSinceEpoch());
    Banco banco;
    const bool aberto = banco.AbreArquivo(QDir(pasta).filePath(QStringLiteral("Norvat.mdb")));
    std::printf("registro=%s\nbanco=%d %s\n", TextoEscritaRecusada(s).toUtf8().constData(), aberto ? 1 : 0,
                banco.Erro().toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

// The shop's folder and database as the README has the owner make them
// (the folder 2770 and the file 0660 of the shop's group), and a user of
// the machine outside that group: the desk's registration and the opening
// of the database name the user, the group and the way in (the user added
// to the group); neither asks for the group's permission, which it has,
// nor says the database is missing (whose way out is a restore).
TEST(EstacoesBanco, UsuarioForaDoGrupoOuveComoEntrarNele)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user of the machine needs root";
    PastaTeste pasta;
    ASSERT_EQ(::chmod(QFile::encodeName(pasta.Caminho()).constData(), 0755), 0);
    const QString loja = pasta.Arquivo(QStringLiteral("loja"));
    ASSERT_TRUE(QDir().mkpath(loja));
    {
        Banco b;
        ASSERT_TRUE(b.Cria(QDir(loja).filePath(QStringLiteral("Norvat.mdb"))));
    }
    ASSERT_EQ(::chown(QFile::encodeName(loja).constData(), 0, 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(loja).constData(), 02770), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(QDir(loja).filePath(QStringLiteral("Norvat.mdb"))).constData(), 0660), 0);
    const group* gr = ::getgrgid(0);
    ASSERT_TRUE(gr);
    const QString grupo = QString::fromLocal8Bit(gr->gr_name);

    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("NORVAT_FORA_DO_GRUPO"), loja);
    ambiente.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    ambiente.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    filho.setProcessEnvironment(ambiente);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=EstacoesBancoFilho.UsuarioForaDoGrupo")});
    ASSERT_TRUE(filho.waitForFinished(60000));
    QStringList linhas = QString::fromUtf8(filho.readAllStandardOutput()).split(QLatin1Char('\n'));
    while (!linhas.isEmpty() && !linhas.first().startsWith(QStringLiteral("registro="))
           && linhas.first() != QStringLiteral("sem usuario"))
        linhas.removeFirst();
    ASSERT_GE(linhas.size(), 2);
    ASSERT_TRUE(linhas[0].startsWith(QStringLiteral("registro="))) << linhas[0].toStdString();
    ASSERT_TRUE(linhas[1].startsWith(QStringLiteral("banco=0 "))) << linhas[1].toStdString();
    const QString entra = QStringLiteral("inclua o usuário nobody no grupo %1").arg(grupo);
    for (const QString& l : {linhas[0], linhas[1]}) {
        EXPECT_TRUE(l.contains(QStringLiteral("O usuário nobody não está no grupo %1").arg(grupo))) << l.toStdString();
        EXPECT_TRUE(l.contains(entra)) << l.toStdString();
        EXPECT_FALSE(l.contains(QStringLiteral("dê ao grupo"))) << l.toStdString();
        EXPECT_FALSE(l.contains(QStringLiteral("não encontrado"))) << l.toStdString();
        EXPECT_FALSE(l.contains(QStringLiteral("restaur"))) << l.toStdString();
    }
    ::chmod(QFile::encodeName(loja).constData(), 0755);
}

TEST(EstacoesBanco, TextoDoRegistroVaiEVolta)
{
    Estacao e = Mesa("BALCÃO 2", "fuse.sshfs", false, 7, 4242);
    e.riscoAceito = true;
    e.contador = 12;
    e.grava = false;
    const std::optional<Estacao> lida = RegistroEstacoes::Le(RegistroEstacoes::Texto(e));
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->maquina, e.maquina);
    EXPECT_EQ(lida->montagem, e.montagem);
    EXPECT_EQ(lida->tipo, e.tipo);
    EXPECT_EQ(lida->seguro, e.seguro);
    EXPECT_EQ(lida->processo, e.processo);
    EXPECT_EQ(lida->inicio, e.inicio);
    EXPECT_EQ(lida->batida, e.batida);
    EXPECT_EQ(lida->riscoAceito, e.riscoAceito);
    EXPECT_EQ(lida->idMaquina, e.idMaquina);
    EXPECT_EQ(lida->idBoot, e.idBoot);
    EXPECT_EQ(lida->perde, e.perde);
    EXPECT_EQ(lida->contador, e.contador);
    EXPECT_EQ(lida->chegada, e.chegada);
    EXPECT_EQ(lida->grava, e.grava);
    // A registration of an older version: read, and taken as writing.
    const QByteArray antiga = "maquina=CAIXA\nmontagem=2a\ntipo=cifs\nseguro=1\nprocesso=9\ninicio=1\nbatida=2\nrisco=0\n";
    const std::optional<Estacao> velha = RegistroEstacoes::Le(antiga);
    ASSERT_TRUE(velha);
    EXPECT_TRUE(velha->grava);
    EXPECT_TRUE(velha->idMaquina.isEmpty());
    EXPECT_FALSE(RegistroEstacoes::Le("maquina=X\ninicio=abc\n"));
    EXPECT_FALSE(RegistroEstacoes::Le(QByteArray()));
}

namespace {

// A program of another machine on the same share, reaching it through the
// kind of mount the parent's table says: it registers, tries a save, says what happened, and stays
// until its parent has looked.
TEST(EstacoesBancoFilho, Registra)
{
    const QString pasta = qEnvironmentVariable("NORVAT_ESTACAO_PASTA");
    if (pasta.isEmpty())
        GTEST_SKIP() << "run by EstacoesBanco.SegundaMaquinaNumaPastaSemTravasERecusada";
    // What the folder lies on, from the mount table the parent gives (or
    // this machine's own).
    const QString caminho = QFileInfo(pasta).canonicalFilePath();
    const QString tabela = qEnvironmentVariable("NORVAT_ESTACAO_TABELA");
    Estacao e = tabela.isEmpty() ? EstaEstacao(pasta) : EstaEstacao(pasta, LocalNaTabela(tabela, caminho));
    e.maquina = qEnvironmentVariable("NORVAT_ESTACAO_MAQUINA");
    e.idMaquina = QStringLiteral("id-") + e.maquina;
    e.riscoAceito = qEnvironmentVariableIntValue("NORVAT_ESTACAO_RISCO") == 1;
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    e.inicio = agora;
    RegistroEstacoes registro(pasta, e);
    const SituacaoEstacoes s = registro.Bate(agora);
    if (s.Recusada())
        DefineEscritaRecusada(TextoEscritaRecusada(s));
    if (s.GravaComRisco())
        registro.RegistraRisco(s, agora);
    Banco banco;
    ASSERT_TRUE(banco.Abre(pasta));
    QString gravacao = QStringLiteral("gravou");
    try {
        banco.Altera(QStringLiteral("INSERT INTO Contato (Nome) VALUES ('da oficina')"));
    } catch (const ErroBanco& e) {
        gravacao = e.Texto();
    }
    std::printf("recusada=%d\n%s\npronta\n", s.Recusada() ? 1 : 0, gravacao.toUtf8().constData());
    std::fflush(stdout);
    for (int i = 0; i < 600 && !QFile::exists(QDir(pasta).filePath(QStringLiteral("fim"))); ++i)
        QThread::msleep(50);
}

class DuasMaquinas : public ::testing::Test {
protected:
    PastaTeste pasta;
    void SetUp() override
    {
        Banco b;
        ASSERT_TRUE(b.Cria(pasta.Arquivo(QString::fromLatin1(Banco::NomeArquivo))));
        b.ExecutaProprio(QStringLiteral("CREATE TABLE Contato (Nome TEXT)"));
    }
    // The mount the other machine reaches the folder through.
    QString tipo = QStringLiteral("fuse.sshfs");
    QString opcoes = QStringLiteral("rw,user_id=0");
    // The folder as the desks reach it, when not the test's own folder (a
    // real mount of it), whose kind the machine's table then tells.
    QString montagem;
    QString Tabela() const
    {
        if (!montagem.isEmpty())
            return {};
        return QStringLiteral("24 1 8:1 / / rw - ext4 /dev/sda1 rw\n30 24 0:40 / %1 rw - %2 servidor:/srv %3\n")
            .arg(QFileInfo(pasta.Caminho()).canonicalFilePath(), tipo, opcoes);
    }
    // The other machine, started and read up to its "pronta".
    QStringList Oficina(QProcess& p, bool riscoAceito)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("NORVAT_ESTACAO_PASTA"), montagem.isEmpty() ? pasta.Caminho() : montagem);
        ambiente.insert(QStringLiteral("NORVAT_ESTACAO_MAQUINA"), QStringLiteral("OFICINA"));
        ambiente.insert(QStringLiteral("NORVAT_ESTACAO_TABELA"), Tabela());
        ambiente.insert(QStringLiteral("NORVAT_ESTACAO_RISCO"), riscoAceito ? QStringLiteral("1") : QStringLiteral("0"));
        ambiente.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        ambiente.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        p.setProcessEnvironment(ambiente);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EstacoesBancoFilho.Registra")});
        QByteArray lido;
        while (!lido.contains("pronta\n") && p.waitForReadyRead(30000))
            lido += p.readAllStandardOutput();
        // Its own lines, after the test framework's.
        QStringList linhas = QString::fromUtf8(lido).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        while (!linhas.isEmpty() && !linhas.first().startsWith(QStringLiteral("recusada=")))
            linhas.removeFirst();
        return linhas;
    }
    // The first desk, on the same kind of share, registered a minute ago.
    RegistroEstacoes Balcao()
    {
        Estacao balcao =
            montagem.isEmpty()
                ? EstaEstacao(pasta.Caminho(), LocalNaTabela(Tabela(), QFileInfo(pasta.Caminho()).canonicalFilePath()))
                : EstaEstacao(montagem);
        balcao.maquina = QStringLiteral("BALCAO");
        balcao.idMaquina = QStringLiteral("id-balcao");
        balcao.inicio = QDateTime::currentMSecsSinceEpoch() - 60000;
        return RegistroEstacoes(montagem.isEmpty() ? pasta.Caminho() : montagem, balcao);
    }
    int Contatos()
    {
        Banco b;
        EXPECT_TRUE(b.Abre(pasta.Caminho()));
        return int(b.Inteiro(QStringLiteral("SELECT count(*) FROM Contato")));
    }
};

} // namespace

TEST_F(DuasMaquinas, SegundaMaquinaNumaPastaSemTravasERecusada)
{
    RegistroEstacoes registro = Balcao();
    EXPECT_TRUE(registro.Bate(QDateTime::currentMSecsSinceEpoch()).Sozinha());

    QProcess oficina;
    const QStringList linhas = Oficina(oficina, false);
    ASSERT_GE(linhas.size(), 3) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("recusada=1"));
    SituacaoEstacoes esperada;
    esperada.outras = QStringList{QStringLiteral("BALCAO")};
    esperada.tipo = QStringLiteral("fuse.sshfs");
    EXPECT_EQ(linhas[1], TextoEscritaRecusada(esperada));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("Este computador não pode gravar no banco de dados agora: o "
                                                    "computador BALCAO já o usa")));
    // The first desk sees the second at its next heartbeat, and goes on.
    const SituacaoEstacoes s = registro.Bate(QDateTime::currentMSecsSinceEpoch());
    EXPECT_TRUE(s.arriscada);
    EXPECT_TRUE(s.primeira);
    EXPECT_FALSE(s.Recusada());
    EXPECT_EQ(s.outras, QStringList{QStringLiteral("OFICINA")});
    pasta.Escreve(QStringLiteral("fim"), {});
    ASSERT_TRUE(oficina.waitForFinished(30000));
    EXPECT_EQ(Contatos(), 0);
    // Gone, its registration with it.
    EXPECT_TRUE(registro.Bate(QDateTime::currentMSecsSinceEpoch()).Sozinha());
}

// A share the program knows to lose saves between computers never gets a
// second writer, whatever the setting says; the first desk is told that
// the other does not write.
TEST_F(DuasMaquinas, RiscoAceitoNaoValeNumaPastaQuePerdeGravacoes)
{
    const struct {
        const char* tipo;
        const char* opcoes;
    } casos[] = {{"fuse.sshfs", "rw,user_id=0"}, {"nfs", "rw,vers=3,nolock"}, {"cifs", "rw,vers=3.1.1,nobrl"}};
    for (const auto& c : casos) {
        tipo = QString::fromLatin1(c.tipo);
        opcoes = QString::fromLatin1(c.opcoes);
        RegistroEstacoes registro = Balcao();
        EXPECT_TRUE(registro.Bate(QDateTime::currentMSecsSinceEpoch()).Sozinha());
        QProcess oficina;
        const QStringList linhas = Oficina(oficina, true);
        ASSERT_GE(linhas.size(), 3) << c.tipo << ": " << linhas.join('\n').toStdString();
        EXPECT_EQ(linhas[0], QStringLiteral("recusada=1")) << c.tipo;
        EXPECT_TRUE(linhas[1].contains(QStringLiteral("A configuração AceitaRiscoPasta não vale para este tipo de pasta")))
            << c.tipo << ": " << linhas[1].toStdString();
        const SituacaoEstacoes s = registro.Bate(QDateTime::currentMSecsSinceEpoch());
        EXPECT_TRUE(s.primeira);
        EXPECT_EQ(s.outras, QStringList{QStringLiteral("OFICINA")});
        EXPECT_TRUE(s.gravando.isEmpty()) << c.tipo;
        EXPECT_TRUE(TextoOutraEstacaoArriscada(s).contains(QStringLiteral("o outro não grava")));
        pasta.Escreve(QStringLiteral("fim"), {});
        ASSERT_TRUE(oficina.waitForFinished(30000));
        QFile::remove(pasta.Arquivo(QStringLiteral("fim")));
        EXPECT_EQ(Contatos(), 0) << c.tipo;
    }
}

// A kind the program cannot identify, the risk accepted: the later desk
// writes and logs it, and the first desk is told that both write.
TEST_F(DuasMaquinas, RiscoAceitoGravaERegistra)
{
    tipo = QStringLiteral("davfs");
    opcoes = QStringLiteral("rw");
    RegistroEstacoes registro = Balcao();
    registro.Bate(QDateTime::currentMSecsSinceEpoch());

    QProcess oficina;
    const QStringList linhas = Oficina(oficina, true);
    ASSERT_GE(linhas.size(), 3) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("recusada=0"));
    EXPECT_EQ(linhas[1], QStringLiteral("gravou"));
    const SituacaoEstacoes s = registro.Bate(QDateTime::currentMSecsSinceEpoch());
    EXPECT_TRUE(s.primeira);
    EXPECT_EQ(s.gravando, QStringList{QStringLiteral("OFICINA")});
    const QString aviso = TextoOutraEstacaoArriscada(s);
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("O computador OFICINA também abriu o banco de dados e também grava nele")))
        << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(QStringLiteral("Este computador continua gravando")));
    pasta.Escreve(QStringLiteral("fim"), {});
    ASSERT_TRUE(oficina.waitForFinished(30000));
    EXPECT_EQ(Contatos(), 1);
    QFile log(QDir(registro.Pasta()).filePath(QStringLiteral("risco.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("OFICINA grava no banco de dados com o risco aceito"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("em uso também por BALCAO")));
}

namespace {

// The test's folder mounted again through a FUSE client (bindfs), taken
// away at the end.
class MontagemFuse {
public:
    explicit MontagemFuse(const QString& origem)
    {
        const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        if (bindfs.isEmpty() || !destino_.isValid())
            return;
        montada_ = QProcess::execute(bindfs, {origem, destino_.path()}) == 0;
    }
    ~MontagemFuse()
    {
        if (!montada_)
            return;
        for (const char* programa : {"fusermount3", "fusermount", "umount"}) {
            const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(programa));
            if (!caminho.isEmpty()
                && QProcess::execute(caminho, QString::fromLatin1(programa).startsWith(QLatin1String("fuse"))
                                                  ? QStringList{QStringLiteral("-u"), destino_.path()}
                                                  : QStringList{destino_.path()})
                       == 0)
                return;
        }
    }
    MontagemFuse(const MontagemFuse&) = delete;
    MontagemFuse& operator=(const MontagemFuse&) = delete;
    bool Montada() const { return montada_; }
    QString Caminho() const { return destino_.path(); }

private:
    QTemporaryDir destino_;
    bool montada_ = false;
};

} // namespace

// Two processes on a real FUSE share, the later one with the risk
// accepted: the kind is read from the machine's mount table, and the later
// desk still does not write.
TEST_F(DuasMaquinas, PastaFuseDeVerdadeNaoTemSegundaGravadora)
{
    MontagemFuse fuse(pasta.Caminho());
    if (!fuse.Montada())
        GTEST_SKIP() << "no FUSE mount here (bindfs)";
    montagem = fuse.Caminho();
    RegistroEstacoes registro = Balcao();
    ASSERT_TRUE(registro.Propria().perde) << registro.Propria().tipo.toStdString();
    EXPECT_TRUE(registro.Bate(QDateTime::currentMSecsSinceEpoch()).Sozinha());
    QProcess oficina;
    const QStringList linhas = Oficina(oficina, true);
    ASSERT_GE(linhas.size(), 3) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("recusada=1"));
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("A configuração AceitaRiscoPasta não vale para este tipo de pasta")))
        << linhas[1].toStdString();
    const SituacaoEstacoes s = registro.Bate(QDateTime::currentMSecsSinceEpoch());
    EXPECT_TRUE(s.primeira);
    EXPECT_EQ(s.outras, QStringList{QStringLiteral("OFICINA")});
    EXPECT_TRUE(s.gravando.isEmpty());
    pasta.Escreve(QStringLiteral("fim"), {});
    ASSERT_TRUE(oficina.waitForFinished(30000));
    EXPECT_EQ(Contatos(), 0);
}

} // namespace nucleo
