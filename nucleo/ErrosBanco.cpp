// The layer's error texts: a failure of either engine, and a connection to a
// server that failed, told in Portuguese (the declarations are in Banco.h).
#include "nucleo/Banco.h"
#include "nucleo/ConfereDocumentos.h"
#include "nucleo/TextosConexao.h"

#include <QDir>
#include <QFile>

#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <utility>

#include "nucleo/EspacoNomes.h"

namespace nucleo {

ErroBanco::ErroBanco(const QString& texto, int numero)
    : std::runtime_error(texto.toStdString()), texto_(texto), numero_(numero)
{
}

bool ErroBanco::DasRegras() const
{
    if (dynamic_cast<const ErroRegra*>(this))
        return true;
    // The database's own keeping of settled titles and cheques.
    return numero_ == SQLITE_CONSTRAINT_TRIGGER
           && (texto_ == TextoTituloQuitado() || texto_ == TextoChequeQuitado() || texto_ == TextoTabelaInteira());
}

QString DescricaoErroBanco(int numero, const QString& textoMotor)
{
    switch (numero & 0xFF) {
    case SQLITE_BUSY:
        return QStringLiteral("O banco de dados está ocupado por outro computador. Tente de novo em instantes.");
    case SQLITE_LOCKED:
        return QStringLiteral("O banco de dados está bloqueado por outra operação. Tente de novo em instantes.");
    case SQLITE_READONLY:
        return QStringLiteral("O banco de dados só pode ser lido: verifique as permissões da pasta e do arquivo "
                              "Norvat.mdb no servidor.");
    case SQLITE_FULL:
        return QStringLiteral("O disco do banco de dados está cheio. Libere espaço e tente de novo.");
    case SQLITE_CORRUPT:
        return QStringLiteral("O arquivo do banco de dados está danificado. Use \"Reparar\" no servidor.");
    case SQLITE_NOTADB:
        return QStringLiteral("O arquivo Norvat.mdb não é um banco de dados.");
    case SQLITE_IOERR:
        return QStringLiteral("Erro de leitura ou gravação no disco do banco de dados.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Não foi possível abrir o arquivo do banco de dados.");
    case SQLITE_CONSTRAINT:
        // A trigger of the program's own refusing a row says why itself.
        if (numero == SQLITE_CONSTRAINT_TRIGGER && !textoMotor.isEmpty())
            return textoMotor;
        return QStringLiteral("O banco de dados recusou a gravação: um valor não é aceito pela tabela.");
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
    case SQLITE_NOMEM:
        return QStringLiteral("O banco de dados não concluiu a operação (erro %1). Tente de novo em instantes.")
            .arg(numero);
    default:
        // The engine's text is English, and may name the tables: never
        // shown.
        return QStringLiteral("O banco de dados recusou a operação (erro %1).").arg(numero);
    }
}

ErroBanco ErroServidor(const QString& estado, const QString& textoMotor)
{
    // Each state once: its text and the engine code the callers test (busy,
    // full, read-only, damaged, cannot open).
    const auto de = [&estado](std::initializer_list<const char*> estados) {
        for (const char* e : estados) {
            const QLatin1String prefixo(e);
            if (prefixo.endsWith(QLatin1Char('*')) ? estado.startsWith(prefixo.chopped(1)) : estado == prefixo)
                return true;
        }
        return false;
    };
    if (de({"40001", "40P01"}))
        return ErroBanco(QStringLiteral("Outro computador alterou os mesmos dados ao mesmo tempo. Tente de novo."),
                         SQLITE_BUSY);
    if (de({"55P03", "57014"}))
        return ErroBanco(DescricaoErroBanco(SQLITE_BUSY, textoMotor), SQLITE_BUSY);
    if (de({"53100"}))
        return ErroBanco(TextoDiscoServidorCheio(), SQLITE_FULL);
    if (de({"42501"}))
        return ErroBanco(QStringLiteral("O usuário do servidor de banco de dados não tem permissão para esta operação."),
                         SQLITE_READONLY);
    if (de({"25006"}))
        return ErroBanco(QStringLiteral("O servidor de banco de dados recusou a gravação: a operação só podia ler o "
                                        "banco de dados."),
                         SQLITE_READONLY);
    if (de({"08*", "57P01"}))
        return ErroBanco(TextoConexaoPerdida(), SQLITE_CANTOPEN);
    if (de({"XX00*"}))
        return ErroBanco(QStringLiteral("O servidor de banco de dados encontrou dados danificados."), SQLITE_CORRUPT);
    // A trigger of the program's own refusing a row says why itself.
    // (The driver gives it as the server's report: "ERROR:  <text>", then
    // the lines of its context.)
    if (de({"P0001"}) && !textoMotor.isEmpty()) {
        QString texto = textoMotor.section(QLatin1Char('\n'), 0, 0).trimmed();
        for (const QLatin1String prefixo : {QLatin1String("ERROR:"), QLatin1String("ERRO:")})
            if (texto.startsWith(prefixo))
                texto = texto.mid(prefixo.size()).trimmed();
        return ErroBanco(texto.isEmpty() ? textoMotor : texto, SQLITE_CONSTRAINT_TRIGGER);
    }
    if (de({"23*"}))
        return ErroBanco(
            QStringLiteral("O servidor de banco de dados recusou a gravação: um valor não é aceito pela tabela (%1).")
                .arg(estado));
    if (de({"57P*", "53*"}))
        return ErroBanco(QStringLiteral("O servidor de banco de dados não está aceitando a operação agora (%1). "
                                        "Tente de novo em instantes.")
                             .arg(estado));
    // Otherwise the server's text is English, and may carry the values:
    // never shown.
    if (estado.isEmpty())
        return ErroBanco(QStringLiteral("O servidor de banco de dados não concluiu a operação."));
    return ErroBanco(QStringLiteral("O servidor de banco de dados recusou a operação (código %1).").arg(estado));
}

QString TextoDiscoServidorCheio()
{
    return QStringLiteral("O disco do servidor de banco de dados está cheio. Libere espaço e tente de novo.");
}

QString TextoOcupadoNesteComputador(const QString& programa, qint64 processo)
{
    return QStringLiteral("O banco de dados está ocupado por outro programa deste mesmo computador (%1, processo %2). "
                          "Espere ele terminar o que está fazendo, ou feche-o, e tente de novo.")
        .arg(programa.isEmpty() ? QStringLiteral("?") : programa)
        .arg(processo);
}

namespace {
// How every text of a connection to the server lost begins (TextoDaGravacao
// tells them by it).
QString InicioConexaoPerdida()
{
    return QStringLiteral("A conexão com o servidor de banco de dados foi perdida. ");
}
} // namespace

QString TextoConexaoPerdida()
{
    return InicioConexaoPerdida() + QStringLiteral("Tente de novo em instantes.");
}

QString TextoGravacaoPerdida()
{
    return InicioConexaoPerdida()
           + QStringLiteral("A gravação não terminou e nada dela foi gravado: quando o servidor voltar, grave de novo.");
}

QString TextoReaberturaRecusada(const QString& motivo)
{
    return InicioConexaoPerdida() + motivo;
}

QString TextoDaGravacao(const ErroBanco& erro)
{
    const QString texto = erro.Texto();
    if ((erro.Numero() & 0xFF) != SQLITE_CANTOPEN || !texto.startsWith(InicioConexaoPerdida())
        || texto.startsWith(TextoGravacaoPerdida()))
        return texto;
    if (texto == TextoConexaoPerdida())
        return TextoGravacaoPerdida();
    return TextoGravacaoPerdida() + QLatin1Char(' ') + texto.mid(InicioConexaoPerdida().size());
}

QString TextoDesfechoIncerto()
{
    return QStringLiteral("A conexão com o servidor de banco de dados foi perdida ao confirmar a gravação, e não foi "
                          "possível saber se ela foi concluída. Confira os dados antes de gravar de novo.");
}

QString TextoArquivoInacessivel()
{
    return QStringLiteral("O arquivo do banco de dados não está acessível (a pasta compartilhada saiu da rede?). "
                          "Tente de novo em instantes.");
}

namespace {

// Why a connection to a server failed: libpq's words for it (any of them,
// in small letters), the reason told, and what to do about it.
struct CausaConexao {
    const char* partes[7]; // the unused ones null
    const char* motivo;
    const char* conselho;
};

const char* const EsperaServidor = "Verifique se o servidor está ligado e na rede; quando ele responder, o programa "
                                   "se conecta de novo sozinho.";
const char* const ConfereSenha = "Confira o usuário e a senha desse serviço no arquivo ~/.pgpass deste usuário do "
                                 "computador (uma linha servidor:porta:banco:usuário:senha, só legível pelo dono) ou "
                                 "peça a senha ao responsável pelo servidor; com a senha certa, o programa se conecta "
                                 "de novo sozinho.";
// The server is on and answers, with no connection left for this desk.
const char* const LiberaConexoes = "Feche o programa nos computadores que não o estão usando ou peça ao responsável "
                                   "pelo servidor que aumente o limite de conexões (max_connections); quando houver "
                                   "uma conexão livre, o programa se conecta de novo sozinho.";
const char* const ConfereServico = "Confira o serviço no arquivo pg_service.conf deste computador e a configuração do "
                                   "servidor (veja o README); corrigidos, o programa se conecta de novo sozinho.";

const char* const LiberaDisco = "Quando houver espaço no disco do servidor, o programa se conecta de novo sozinho.";
const char* const ArrumaSenhas = "Deixe o arquivo de senhas legível só pelo seu dono (chmod 600 ~/.pgpass, como esse "
                                 "usuário do computador); então o programa se conecta de novo sozinho.";
const char* const DiscoCheio = "o disco do servidor de banco de dados está cheio";

// In the order they are told apart (a text may name more than one).
const CausaConexao Causas[] = {
    {{"definition of service", "service file"},
     "o serviço de conexão não está no arquivo pg_service.conf deste computador", ConfereServico},
    {{"password authentication failed", "no password supplied", "authentication failed"},
     "o servidor recusou o usuário ou a senha (veja o arquivo ~/.pgpass)", ConfereSenha},
    {{"no pg_hba.conf entry"}, "o servidor não aceita conexões deste computador (pg_hba.conf)", ConfereServico},
    {{"too many clients", "too many connections", "remaining connection slots"},
     "o servidor atingiu o limite de conexões", LiberaConexoes},
    {{"not currently accepting connections"},
     "o banco de dados não está aceitando conexões agora (tente de novo em instantes)", EsperaServidor},
    {{"starting up", "shutting down", "in recovery mode", "not yet accepting"},
     "o servidor está iniciando ou parando (tente de novo em instantes)", EsperaServidor},
    // Not reached: no route, no answer in time, an unknown name.
    {{"could not translate host name", "name or service not known", "temporary failure in name resolution",
      "no address associated"},
     "o nome do servidor não foi encontrado na rede (veja o host do serviço em pg_service.conf)", EsperaServidor},
    {{"timeout expired", "timed out", "no route to host", "network is unreachable", "host is unreachable",
      "network is down"},
     "o servidor não respondeu (verifique se ele está ligado e na rede)", EsperaServidor},
    // Reached, and nothing there takes the connection.
    {{"connection refused"},
     "o servidor recusou a conexão (o PostgreSQL não está em execução nele ou não aceita conexões pela rede: veja "
     "listen_addresses)",
     EsperaServidor},
    {{"no such file or directory"}, "o servidor de banco de dados não está em execução neste computador",
     EsperaServidor},
    {{"server closed the connection", "connection reset", "broken pipe", "could not receive data",
      "could not send data", "ssl syscall"},
     "o servidor fechou a conexão (tente de novo em instantes)", EsperaServidor},
};
// The server's disk full (the files a new session writes, its cache of the
// catalog among them), told before any other cause the text names.
const char* const PartesDiscoCheio[] = {"no space left on device", "could not write init file", "disk full",
                                        "could not extend file"};

// The password file of this user of the computer (PGPASSFILE, or
// ~/.pgpass) readable by others: libpq ignores it (it warns on the
// terminal only, in English) and the server then refuses the desk for a
// password it never got. The file's name and mode, when so.
std::optional<std::pair<QString, QString>> SenhasIgnoradas()
{
    QString arquivo = qEnvironmentVariable("PGPASSFILE");
    if (arquivo.isEmpty()) {
        const QString casa = qEnvironmentVariable("HOME");
        if (casa.isEmpty())
            return std::nullopt;
        arquivo = QDir(casa).filePath(QStringLiteral(".pgpass"));
    }
    struct stat info {};
    if (::stat(QFile::encodeName(arquivo).constData(), &info) != 0 || !S_ISREG(info.st_mode)
        || (info.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return std::nullopt;
    return std::pair{arquivo, QStringLiteral("%1").arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'))};
}

const char* const BancoInexistente = "o banco de dados não existe no servidor";
const char* const UsuarioInexistente = "o usuário não existe no servidor";

} // namespace

QString MotivoConexaoServidor(const QString& texto)
{
    const QString t = texto.toLower();
    const auto tem = [&t](const char* const (&partes)[7]) {
        for (const char* p : partes)
            if (p && t.contains(QLatin1String(p)))
                return true;
        return false;
    };
    for (const char* p : PartesDiscoCheio)
        if (t.contains(QLatin1String(p)))
            return QString::fromUtf8(DiscoCheio);
    // A password refused or never sent, and a password file libpq ignored:
    // the file is the cause.
    if (tem(Causas[1].partes))
        if (const auto senhas = SenhasIgnoradas())
            return QStringLiteral("o arquivo de senhas %1 pode ser lido por outros usuários (modo %2), e por isso o "
                                  "PostgreSQL não o usa: a senha não foi enviada ao servidor")
                .arg(QDir::toNativeSeparators(senhas->first), senhas->second);
    for (qsizetype i = 0; i < 3; ++i)
        if (tem(Causas[i].partes))
            return QString::fromUtf8(Causas[i].motivo);
    if (t.contains(QLatin1String("does not exist")) && t.contains(QLatin1String("database")))
        return QString::fromUtf8(BancoInexistente);
    if (t.contains(QLatin1String("role")) && t.contains(QLatin1String("does not exist")))
        return QString::fromUtf8(UsuarioInexistente);
    for (qsizetype i = 3; i < qsizetype(std::size(Causas)); ++i)
        if (tem(Causas[i].partes))
            return QString::fromUtf8(Causas[i].motivo);
    return QStringLiteral("o servidor não completou a conexão");
}

QString TextoConexaoRecusada(const QString& textoMotor)
{
    const QString motivo = MotivoConexaoServidor(textoMotor);
    if (motivo == QString::fromUtf8(DiscoCheio))
        return TextoDiscoServidorCheio();
    return QStringLiteral("Não foi possível conectar ao servidor de banco de dados: %1.").arg(motivo);
}

QString ConselhoConexaoServidor(const QString& erro)
{
    if (erro.contains(TextoDiscoServidorCheio()) || erro.contains(QString::fromUtf8(DiscoCheio)))
        return QString::fromUtf8(LiberaDisco);
    if (erro.contains(QStringLiteral("e por isso o PostgreSQL não o usa")))
        return QString::fromUtf8(ArrumaSenhas);
    for (const CausaConexao& c : Causas)
        if (erro.contains(QString::fromUtf8(c.motivo)))
            return QString::fromUtf8(c.conselho);
    if (erro.contains(QString::fromUtf8(BancoInexistente)))
        return QString::fromUtf8(ConfereServico);
    if (erro.contains(QString::fromUtf8(UsuarioInexistente)))
        return QString::fromUtf8(ConfereSenha);
    return QString::fromUtf8(EsperaServidor);
}

} // namespace nucleo
