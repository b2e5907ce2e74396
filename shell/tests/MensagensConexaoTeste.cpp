// What the connection's messages say, each brought about by its fault: a
// password the server refuses, a server stopped under the status strip, a
// list read when the connection was lost, a save the rules refuse.

#include "shell/BarraStatus.h"
#include "shell/Conectar.h"
#include "shell/Funcoes.h"
#include "shell/MensagenBd.h"
#include "nucleo/Banco.h"
#include "nucleo/Sessao.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QThreadPool>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <optional>
#include <thread>

#include <gtest/gtest.h>
#include "schema/testes/BancoLoja.h"
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

// A server that asks for a password and refuses it, as PostgreSQL does to
// a wrong one: listening on <pasta>/.s.PGSQL.<porta>, for one connection.
class ServidorRecusaSenha {
public:
    ServidorRecusaSenha(const QString& pasta, int porta)
    {
        soquete_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un endereco{};
        endereco.sun_family = AF_UNIX;
        const QByteArray caminho = QFile::encodeName(pasta + QStringLiteral("/.s.PGSQL.%1").arg(porta));
        qstrncpy(endereco.sun_path, caminho.constData(), sizeof endereco.sun_path);
        ok_ = soquete_ >= 0 && ::bind(soquete_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0
              && ::listen(soquete_, 1) == 0;
        if (ok_)
            linha_ = std::thread([this] { Atende(); });
    }
    ~ServidorRecusaSenha()
    {
        ::shutdown(soquete_, SHUT_RDWR);
        if (linha_.joinable())
            linha_.join();
        ::close(soquete_);
    }
    bool Ok() const { return ok_; }

private:
    static bool Le(int s, char* dados, size_t n)
    {
        while (n > 0) {
            const ssize_t r = ::read(s, dados, n);
            if (r <= 0)
                return false;
            dados += r;
            n -= size_t(r);
        }
        return true;
    }
    static qint32 Inteiro(const char* d)
    {
        return qint32((quint8(d[0]) << 24) | (quint8(d[1]) << 16) | (quint8(d[2]) << 8) | quint8(d[3]));
    }
    static QByteArray Mensagem(char tipo, const QByteArray& corpo)
    {
        const qint32 n = qint32(corpo.size() + 4);
        QByteArray r(1, tipo);
        r += char(n >> 24);
        r += char(n >> 16);
        r += char(n >> 8);
        r += char(n);
        return r + corpo;
    }
    // Every connection, as a server answers them (the program probes the
    // server before it logs in, and drops the probe as soon as it is
    // answered: a reply to a connection gone is no signal to this
    // process), until the listening socket is shut.
    void Atende()
    {
        for (;;) {
            const int s = ::accept(soquete_, nullptr, nullptr);
            if (s < 0)
                return;
            AtendeUma(s);
            ::close(s);
        }
    }
    void AtendeUma(int s)
    {
        char tamanho[4];
        // The start: its length, then the rest.
        if (Le(s, tamanho, 4)) {
            QByteArray resto(Inteiro(tamanho) - 4, '\0');
            if (Le(s, resto.data(), size_t(resto.size()))) {
                // A password asked in clear, read, and refused.
                const QByteArray pede = Mensagem('R', QByteArray("\0\0\0\3", 4));
                (void)::send(s, pede.constData(), size_t(pede.size()), MSG_NOSIGNAL);
                char cabeca[5];
                if (Le(s, cabeca, 5)) {
                    QByteArray senha(Inteiro(cabeca + 1) - 4, '\0');
                    if (Le(s, senha.data(), size_t(senha.size()))) {
                        QByteArray campos;
                        for (const char* campo : {"SFATAL", "VFATAL", "C28P01",
                                                  "Mpassword authentication failed for user \"norvat\""})
                            campos.append(campo).append('\0');
                        const QByteArray erro = Mensagem('E', campos.append('\0'));
                        (void)::send(s, erro.constData(), size_t(erro.size()), MSG_NOSIGNAL);
                    }
                }
            }
        }
    }

    int soquete_ = -1;
    bool ok_ = false;
    std::thread linha_;
};

// The run's service file and server put back after a test that named
// another.
struct ServicoTrocado {
    QByteArray arquivoAntes = qgetenv("PGSERVICEFILE");
    QString servicoAntes = ServicoBanco(), baseAntes = BaseServidorBanco();
    void Usa(const QString& arquivo, const QString& servico)
    {
        qputenv("PGSERVICEFILE", QFile::encodeName(arquivo));
        DefineServidorBanco(servico);
    }
    ~ServicoTrocado()
    {
        if (arquivoAntes.isNull())
            qunsetenv("PGSERVICEFILE");
        else
            qputenv("PGSERVICEFILE", arquivoAntes);
        DefineServidorBanco(servicoAntes, baseAntes);
    }
};

class MensagensConexao : public schema::BancoLoja<> {
protected:
    void SetUp() override { PreparaBanco(schema::ModeloBancoNovo()); }
};

// The message of a server that could not be reached gives the advice of its
// cause: a password refused is mended in ~/.pgpass (nothing about a server
// that is off); a server that does not answer is waited for.
TEST_F(MensagensConexao, SenhaRecusadaAconselhaASenha)
{
    ServicoTrocado troca;
    ServidorRecusaSenha servidor(pasta.Caminho(), 5497);
    ASSERT_TRUE(servidor.Ok());
    pasta.Escreve(QStringLiteral("servicos.conf"),
                  QByteArrayLiteral("[errada]\nhost=") + QFile::encodeName(pasta.Caminho())
                      + "\nport=5497\nuser=norvat\ndbname=norvat\npassword=errada\ngssencmode=disable\n"
                        "[parado]\nhost="
                      + QFile::encodeName(pasta.Arquivo(QStringLiteral("sem-servidor"))) + "\nport=5498\n");
    const struct {
        const char* servico;
        const char* motivo;
        bool conselhoDeSenha;
    } casos[] = {
        {"errada", "o servidor recusou o usuário ou a senha (veja o arquivo ~/.pgpass)", true},
        {"parado", "o servidor de banco de dados não está em execução neste computador", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.servico);
        troca.Usa(pasta.Arquivo(QStringLiteral("servicos.conf")), QString::fromLatin1(c.servico));
        Banco b;
        EXPECT_FALSE(AbreConexao(b, sessao));
        sessao.local.conectado.reset();
        const QString texto = TextoServidorFora(UltimoErroConexao(), ServicoBanco());
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível conectar ao servidor de banco de dados: ")
                                     + QString::fromUtf8(c.motivo)))
            << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("Verifique se o servidor está ligado e na rede")), !c.conselhoDeSenha)
            << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("Confira o usuário e a senha desse serviço no arquivo ~/.pgpass")),
                  c.conselhoDeSenha)
            << texto.toStdString();
    }
}

// A server with no connection left for this desk (its user's limit of
// connections reached: the server's own "too many connections" refusal) is
// told as full, with what to do about it: never to check whether the server
// is on and on the network, for it answered.
TEST_F(MensagensConexao, ServidorCheioNaoMandaVerSeEstaLigado)
{
    if (baseServidor.isEmpty())
        GTEST_SKIP() << "the server's";
    const QString papel = QStringLiteral("cheio_") + baseServidor;
    Banco admin;
    ASSERT_TRUE(admin.AbreServidor(schema::ServicoDeTeste()));
    admin.ExecutaForaDeTransacao(QStringLiteral("DROP ROLE IF EXISTS %1").arg(papel));
    admin.ExecutaForaDeTransacao(QStringLiteral("CREATE ROLE %1 LOGIN CONNECTION LIMIT 0").arg(papel));
    struct Apaga {
        Banco& admin;
        QString papel;
        ~Apaga() { admin.ExecutaForaDeTransacao(QStringLiteral("DROP ROLE IF EXISTS %1").arg(papel)); }
    } apaga{admin, papel};
    ServicoTrocado troca;
    pasta.Escreve(QStringLiteral("cheio.conf"), "[cheio]\n" + schema::LinhasDoServico({"host", "port"}) + "user="
                                                    + papel.toUtf8() + "\ndbname=" + baseServidor.toUtf8() + "\n");
    troca.Usa(pasta.Arquivo(QStringLiteral("cheio.conf")), QStringLiteral("cheio"));
    Banco b;
    EXPECT_FALSE(AbreConexao(b, sessao));
    sessao.local.conectado.reset();
    const QString texto = TextoServidorFora(UltimoErroConexao(), ServicoBanco());
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível conectar ao servidor de banco de dados: o servidor "
                                                "atingiu o limite de conexões")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Verifique se o servidor está ligado e na rede"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("aumente o limite de conexões (max_connections)"))) << texto.toStdString();
}

// A strip made while the database is away (its server stopped, its file
// gone) says so as soon as its first look answers, before its timer's
// first turn.
TEST_F(MensagensConexao, FaixaFeitaComOBancoForaDizDesconectado)
{
    sessao.empresa.TesteOk = QStringLiteral("Conectado");
    ServicoTrocado troca;
    pasta.Escreve(QStringLiteral("parado.conf"), QByteArrayLiteral("[parado]\nhost=")
                                                     + QFile::encodeName(pasta.Arquivo(QStringLiteral("sem-servidor")))
                                                     + "\nport=5499\n");
    for (const bool servidor : {true, false}) {
        SCOPED_TRACE(servidor ? "servidor" : "arquivo");
        if (servidor) {
            troca.Usa(pasta.Arquivo(QStringLiteral("parado.conf")), QStringLiteral("parado"));
        } else {
            DefineServidorBanco({});
            sessao.local.caminhoBanco = pasta.Arquivo(QStringLiteral("nada"));
        }
        BarraStatus barra(sessao);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(barra.Conectado());
        const QString texto = barra.Botao[BarraStatus::Botoes::Local]->text();
        EXPECT_TRUE(texto.contains(TextoDesconectado)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("Conectado"))) << texto.toStdString();
    }
}

// A list read after the connection was lost (the server ended it while the
// program was idle and takes no new one yet; on the file, closed) is told
// under the title of a lost connection, not the form's "Erro ao carregar
// formulário". (A server that takes new connections again has the read
// run on a new session, with no message.)
TEST_F(MensagensConexao, ListaSemConexaoTemOTituloDaConexao)
{
    std::optional<Banco> admin;
    if (banco.NoServidor()) {
        admin.emplace();
        ASSERT_TRUE(admin->AbreServidor(schema::ServicoDeTeste()));
        const qint64 sessaoAntes = banco.Inteiro(QStringLiteral("SELECT pg_backend_pid()"));
        admin->ExecutaForaDeTransacao(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {sessaoAntes});
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT NomeEmpresa FROM Empresa")).isValid(), true);
        EXPECT_NE(banco.Inteiro(QStringLiteral("SELECT pg_backend_pid()")), sessaoAntes);
        admin->ExecutaForaDeTransacao(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(baseServidor));
        admin->ExecutaForaDeTransacao(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"),
                              {banco.Inteiro(QStringLiteral("SELECT pg_backend_pid()"))});
    } else {
        banco.Fecha();
    }
    const auto volta = qScopeGuard([&] {
        if (admin)
            admin->ExecutaForaDeTransacao(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(baseServidor));
    });
    try {
        banco.Executa(QStringLiteral("SELECT NomeEmpresa FROM Empresa"));
        FAIL() << "a leitura não falhou";
    } catch (const ErroBanco& e) {
        MensagemErroCarga(e.Numero(), e.Texto());
    }
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens.back().titulo, banco.NoServidor()
                                                    ? QStringLiteral("Conexão com o servidor de banco de dados perdida")
                                                    : QStringLiteral("Banco de dados desconectado"));
}

// A save the rules refuse is told as it is, under a plain title of its own:
// no error number, no line breaks, no word of a lost communication.
TEST_F(MensagensConexao, RecusaDaRegraTemTituloProprio)
{
    const QString tituloDaJanela = QStringLiteral(
        "Erro ao gravar formulário,\r\nhouve uma perda na comunicação ao banco de dados,\r\ninforme o erro ao "
        "suporte.\r\nFECHE O FORMULÁRIO E TENTE NOVAMENTE");
    MensagemErroGravacao(ErroRegra(QStringLiteral("A saída da ordem de serviço 63 já foi registrada.")), tituloDaJanela);
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens.back().texto, QStringLiteral("A saída da ordem de serviço 63 já foi registrada."));
    EXPECT_EQ(servicos.mensagens.back().titulo, QStringLiteral("Gravação recusada"));
    // A failure of the database keeps the window's title.
    MensagemErroGravacao(ErroBanco(QStringLiteral("O disco do banco de dados está cheio."), 13), tituloDaJanela);
    EXPECT_EQ(servicos.mensagens.back().titulo, tituloDaJanela);
}

} // namespace

} // namespace shell
