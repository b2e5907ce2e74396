/*
 * Runs one self-contained connection test: check the driver, check the fields, open a temporary
 * connection, read one value, remove the connection. Each failure ends in a message in the
 * result's erro, and sucesso becomes true only once a row was read. Nothing is shared between
 * calls, since each uses a connection name of its own.
 */
#include "pos/TesteSqlServer.h"
#include "nucleo/Ini.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

// An ODBC attribute value in braces, so a ';' or '=' typed in it stays part
// of the value ('}' doubled).
QString Chave(const QString& valor)
{
    // The copy is needed because replace() changes its string in place. Example: a}b becomes
    // {a}}b}.
    return QLatin1Char('{') + QString(valor).replace(QLatin1Char('}'), QStringLiteral("}}")) + QLatin1Char('}');
}

} // namespace

DadosSqlServer LeDadosSqlServer(const QString& arquivoIni)
{
    DadosSqlServer d;
    d.servidor = LeIni(QStringLiteral("SqlServer"), QStringLiteral("Servidor"), arquivoIni).trimmed();
    d.banco = LeIni(QStringLiteral("SqlServer"), QStringLiteral("Banco"), arquivoIni).trimmed();
    d.usuario = LeIni(QStringLiteral("SqlServer"), QStringLiteral("Usuario"), arquivoIni).trimmed();
    return d;
}

QString TextoSemDriverOdbc()
{
    return QStringLiteral("O driver ODBC do Qt (QODBC) não está instalado neste computador.\n"
                          "Instale os pacotes libqt6sql6-odbc, unixodbc e tdsodbc para testar a conexão com o SQL Server.");
}

QString TextoSemConexao(const QString& servidor)
{
    return QStringLiteral("Não foi possível conectar ao SQL Server \"%1\".\n"
                          "Verifique se o servidor está ligado e aceita conexões, e confira o banco de dados, "
                          "o usuário e a senha.")
        .arg(servidor);
}

ResultadoSqlServer TestaSqlServer(const DadosSqlServer& dados, const QString& driver)
{
    ResultadoSqlServer r;
    // Checked before the fields, so a missing driver is reported even when the boxes are still
    // empty.
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        r.erro = TextoSemDriverOdbc();
        return r;
    }
    if (dados.servidor.trimmed().isEmpty() || dados.banco.trimmed().isEmpty()) {
        r.erro = QStringLiteral("Informe o servidor e o banco de dados do SQL Server.");
        return r;
    }
    // The password is neither trimmed here nor when it is set, since spaces may belong to it.
    if (dados.usuario.trimmed().isEmpty() || dados.senha.isEmpty()) {
        r.erro = QStringLiteral("Informe o usuário e a senha do SQL Server.");
        return r;
    }
    // Qt replaces an existing connection when addDatabase gets the same name; the fresh UUID keeps
    // this test away from the program's other connections.
    const QString nome = QStringLiteral("testeSQL-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // The enclosing block matters: db and q must be destroyed before removeDatabase, or Qt
        // warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, nome);
        db.setDatabaseName(QStringLiteral("DRIVER={FreeTDS};SERVER=") + Chave(dados.servidor.trimmed()) +
                           QStringLiteral(";DATABASE=") + Chave(dados.banco.trimmed()) + QLatin1Char(';'));
        db.setUserName(dados.usuario.trimmed());
        db.setPassword(dados.senha);
        if (!db.open()) {
            // The driver's own reason is in English and may carry the
            // connection details: the cashier reads what to check instead.
            r.erro = TextoSemConexao(dados.servidor.trimmed());
        } else {
            QSqlQuery q(db);
            // Without an ORDER BY, the row read is whichever the server returns first.
            if (!q.exec(QStringLiteral("SELECT codos FROM ordemservico"))) {
                r.erro = q.lastError().text();
            } else if (!q.next()) {
                r.erro = QStringLiteral("A tabela ordemservico não tem registro.");
            } else {
                // A NULL codos still counts as success and gives an empty text.
                r.codos = q.value(0).toString();
                r.sucesso = true;
            }
            q.finish();
            db.close();
        }
    }
    // Reached after a failed open too, so no named connection stays registered.
    QSqlDatabase::removeDatabase(nome);
    return r;
}

} // namespace pos
