// The layer's error texts: a failure of either engine, and a connection to a
// server that failed, told in Portuguese (the declarations are in Banco.h).
#include "nucleo/Banco.h"

#include <sqlite3.h>

#include "nucleo/EspacoNomes.h"

namespace nucleo {

ErroBanco::ErroBanco(const QString& texto, int numero)
    : std::runtime_error(texto.toStdString()), texto_(texto), numero_(numero)
{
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

QString DescricaoErroServidor(const QString& estado, const QString& textoMotor)
{
    if (estado == QLatin1String("40001") || estado == QLatin1String("40P01"))
        return QStringLiteral("Outro computador alterou os mesmos dados ao mesmo tempo. Tente de novo.");
    if (estado == QLatin1String("55P03") || estado == QLatin1String("57014"))
        return DescricaoErroBanco(SQLITE_BUSY, textoMotor);
    if (estado == QLatin1String("53100"))
        return QStringLiteral("O disco do servidor de banco de dados está cheio. Libere espaço e tente de novo.");
    if (estado == QLatin1String("42501"))
        return QStringLiteral("O usuário do servidor de banco de dados não tem permissão para esta operação.");
    if (estado.startsWith(QLatin1String("08")) || estado == QLatin1String("57P01"))
        return TextoConexaoPerdida();
    if (estado.startsWith(QLatin1String("XX00")))
        return QStringLiteral("O servidor de banco de dados encontrou dados danificados.");
    // A trigger of the program's own refusing a row says why itself.
    if (estado == QLatin1String("P0001") && !textoMotor.isEmpty())
        return textoMotor;
    if (estado.startsWith(QLatin1String("23")))
        return QStringLiteral("O servidor de banco de dados recusou a gravação: um valor não é aceito pela tabela (%1).")
            .arg(estado);
    if (estado.startsWith(QLatin1String("57P")) || estado.startsWith(QLatin1String("53")))
        return QStringLiteral("O servidor de banco de dados não está aceitando a operação agora (%1). "
                              "Tente de novo em instantes.")
            .arg(estado);
    // Otherwise the server's text is English, and may carry the values:
    // never shown.
    if (estado.isEmpty())
        return QStringLiteral("O servidor de banco de dados não concluiu a operação.");
    return QStringLiteral("O servidor de banco de dados recusou a operação (código %1).").arg(estado);
}

QString TextoConexaoPerdida()
{
    return QStringLiteral("A conexão com o servidor de banco de dados foi perdida. Tente de novo em instantes.");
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

QString MotivoConexaoServidor(const QString& texto)
{
    const QString t = texto.toLower();
    const auto tem = [&t](std::initializer_list<const char*> partes) {
        for (const char* p : partes)
            if (t.contains(QLatin1String(p)))
                return true;
        return false;
    };
    if (tem({"definition of service", "service file"}))
        return QStringLiteral("o serviço de conexão não está no arquivo pg_service.conf deste computador");
    if (tem({"password authentication failed", "no password supplied", "authentication failed"}))
        return QStringLiteral("o servidor recusou o usuário ou a senha (veja o arquivo ~/.pgpass)");
    if (tem({"no pg_hba.conf entry"}))
        return QStringLiteral("o servidor não aceita conexões deste computador (pg_hba.conf)");
    if (t.contains(QLatin1String("does not exist")) && t.contains(QLatin1String("database")))
        return QStringLiteral("o banco de dados não existe no servidor");
    if (t.contains(QLatin1String("role")) && t.contains(QLatin1String("does not exist")))
        return QStringLiteral("o usuário não existe no servidor");
    if (tem({"too many clients", "too many connections", "remaining connection slots"}))
        return QStringLiteral("o servidor atingiu o limite de conexões");
    if (tem({"not currently accepting connections"}))
        return QStringLiteral("o banco de dados não está aceitando conexões agora (tente de novo em instantes)");
    if (tem({"starting up", "shutting down", "in recovery mode", "not yet accepting"}))
        return QStringLiteral("o servidor está iniciando ou parando (tente de novo em instantes)");
    // Not reached: no route, no answer in time, an unknown name.
    if (tem({"could not translate host name", "name or service not known", "temporary failure in name resolution",
             "no address associated"}))
        return QStringLiteral("o nome do servidor não foi encontrado na rede (veja o host do serviço em "
                              "pg_service.conf)");
    if (tem({"timeout expired", "timed out", "no route to host", "network is unreachable", "host is unreachable",
             "network is down"}))
        return QStringLiteral("o servidor não respondeu (verifique se ele está ligado e na rede)");
    // Reached, and nothing there takes the connection.
    if (tem({"connection refused"}))
        return QStringLiteral("o servidor recusou a conexão (o PostgreSQL não está em execução nele ou não aceita "
                              "conexões pela rede: veja listen_addresses)");
    if (tem({"no such file or directory"}))
        return QStringLiteral("o servidor de banco de dados não está em execução neste computador");
    if (tem({"server closed the connection", "connection reset", "broken pipe", "could not receive data",
             "could not send data", "ssl syscall"}))
        return QStringLiteral("o servidor fechou a conexão (tente de novo em instantes)");
    return QStringLiteral("o servidor não completou a conexão");
}

} // namespace nucleo
