// The desks using the shared file: the rule from the registrations in use
// to what this desk may do, and two programs of two "machines" on a share
// whose locks do not reach each other, each in a process of its own: the
// second one's registration is refused with the message, and it writes
// nothing, unless the owner accepted the risk (then it writes, logged).
#include "nucleo/Banco.h"
#include "nucleo/EstacoesBanco.h"
#include "platform/testes/PastaTeste.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include "nucleo/EspacoNomes.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace nucleo {

namespace {

constexpr qint64 Agora = 1'800'000'000'000;

Estacao Mesa(const char* maquina, const char* tipo, bool seguro, qint64 inicio, qint64 processo = 100,
             const char* montagem = "2a")
{
    Estacao e;
    e.maquina = QString::fromLatin1(maquina);
    e.montagem = QString::fromLatin1(montagem);
    e.tipo = QString::fromLatin1(tipo);
    e.seguro = seguro;
    e.processo = processo;
    e.inicio = inicio;
    e.batida = Agora - 1000;
    return e;
}

} // namespace

TEST(EstacoesBanco, RegraDasMesasEmUso)
{
    const Estacao balcaoSsh = Mesa("BALCAO", "fuse.sshfs", false, Agora - 60000);
    const Estacao oficinaSsh = Mesa("OFICINA", "fuse.sshfs", false, Agora - 30000);
    const Estacao oficinaCifs = Mesa("OFICINA", "cifs", true, Agora - 30000);
    const Estacao servidorExt4 = Mesa("SERVIDOR", "ext4", true, Agora - 90000);
    Estacao velha = Mesa("CAIXA", "fuse.sshfs", false, Agora - 600000);
    velha.batida = Agora - ValidadeBatidaMs - 1;
    Estacao kassloDoBalcao = Mesa("BALCAO", "fuse.sshfs", false, Agora - 120000, 200);
    Estacao outraMontagem = Mesa("BALCAO", "fuse.sshfs", false, Agora - 120000, 300, "2b");
    Estacao oficinaAceita = oficinaSsh;
    oficinaAceita.riscoAceito = true;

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
        {"duas em SMB do sistema", oficinaCifs, {Mesa("BALCAO", "cifs", true, Agora - 60000)}, false, false, false,
         {"BALCAO"}, ""},
        {"FUSE depois do servidor", oficinaSsh, {servidorExt4}, true, false, true, {"SERVIDOR"}, "fuse.sshfs"},
        {"SMB depois de uma FUSE", oficinaCifs, {balcaoSsh}, true, false, true, {"BALCAO"}, "fuse.sshfs"},
        {"a primeira continua", balcaoSsh, {oficinaSsh}, true, true, false, {"OFICINA"}, "fuse.sshfs"},
        {"risco aceito", oficinaAceita, {balcaoSsh}, true, false, false, {"BALCAO"}, "fuse.sshfs"},
        {"batida velha é de mesa fechada", oficinaSsh, {velha}, true, true, false, {}, "fuse.sshfs"},
        // The till of the same machine and mount is the same desk, which
        // began with it.
        {"o Kasslo da mesma mesa", balcaoSsh, {kassloDoBalcao, oficinaSsh}, true, true, false, {"OFICINA"},
         "fuse.sshfs"},
        {"a mesa começa com o primeiro programa", oficinaSsh, {Mesa("OFICINA", "fuse.sshfs", false, Agora - 200000, 7),
                                                              balcaoSsh},
         true, true, false, {"BALCAO"}, "fuse.sshfs"},
        // Two mounts of one share on one machine do not see each other's
        // locks: two desks.
        {"outra montagem na mesma máquina", balcaoSsh, {outraMontagem}, true, false, true, {"BALCAO"}, "fuse.sshfs"},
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
    const SituacaoEstacoes aceita = AvaliaEstacoes(oficinaAceita, {balcaoSsh}, Agora);
    EXPECT_TRUE(aceita.GravaComRisco());
    // The same start: the desk whose name comes first goes on.
    EXPECT_TRUE(AvaliaEstacoes(Mesa("A", "fuse.sshfs", false, Agora), {Mesa("B", "fuse.sshfs", false, Agora)}, Agora)
                    .primeira);
    EXPECT_FALSE(AvaliaEstacoes(Mesa("B", "fuse.sshfs", false, Agora), {Mesa("A", "fuse.sshfs", false, Agora)}, Agora)
                     .primeira);
}

TEST(EstacoesBanco, TextoDoRegistroVaiEVolta)
{
    Estacao e = Mesa("BALCÃO 2", "fuse.sshfs", false, Agora - 5, 4242);
    e.riscoAceito = true;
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
    EXPECT_FALSE(RegistroEstacoes::Le("maquina=X\ninicio=abc\n"));
    EXPECT_FALSE(RegistroEstacoes::Le(QByteArray()));
}

namespace {

// A program of another machine on the same share, reaching it through a
// FUSE client: it registers, tries a save, says what happened, and stays
// until its parent has looked.
TEST(EstacoesBancoFilho, Registra)
{
    const QString pasta = qEnvironmentVariable("NORVAT_ESTACAO_PASTA");
    if (pasta.isEmpty())
        GTEST_SKIP() << "run by EstacoesBanco.SegundaMaquinaNumaPastaSemTravasERecusada";
    Estacao e = EstaEstacao(pasta);
    e.maquina = qEnvironmentVariable("NORVAT_ESTACAO_MAQUINA");
    e.tipo = QStringLiteral("fuse.sshfs");
    e.seguro = false;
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
    // The other machine, started and read up to its "pronta".
    QStringList Oficina(QProcess& p, bool riscoAceito)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("NORVAT_ESTACAO_PASTA"), pasta.Caminho());
        ambiente.insert(QStringLiteral("NORVAT_ESTACAO_MAQUINA"), QStringLiteral("OFICINA"));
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
        Estacao balcao = EstaEstacao(pasta.Caminho());
        balcao.maquina = QStringLiteral("BALCAO");
        balcao.tipo = QStringLiteral("fuse.sshfs");
        balcao.seguro = false;
        balcao.inicio = QDateTime::currentMSecsSinceEpoch() - 60000;
        return RegistroEstacoes(pasta.Caminho(), balcao);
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

TEST_F(DuasMaquinas, RiscoAceitoGravaERegistra)
{
    RegistroEstacoes registro = Balcao();
    registro.Bate(QDateTime::currentMSecsSinceEpoch());

    QProcess oficina;
    const QStringList linhas = Oficina(oficina, true);
    ASSERT_GE(linhas.size(), 3) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("recusada=0"));
    EXPECT_EQ(linhas[1], QStringLiteral("gravou"));
    pasta.Escreve(QStringLiteral("fim"), {});
    ASSERT_TRUE(oficina.waitForFinished(30000));
    EXPECT_EQ(Contatos(), 1);
    QFile log(QDir(registro.Pasta()).filePath(QStringLiteral("risco.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("OFICINA grava no banco de dados com o risco aceito"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("em uso também por BALCAO")));
}

} // namespace nucleo
