#pragma once
// The SQL Server connection test (a diagnostic of Kasslo): reaches a SQL
// Server copy of the database through Qt SQL's ODBC driver (QODBC, with
// unixODBC and FreeTDS) and reads the first service-order code. Server,
// database and user come from the window or from Norvat.ini ([SqlServer]
// Servidor, Banco, Usuario); the password is only typed, never stored, and
// neither an empty user nor an empty password is tried. No account is built
// in. A missing driver is told by name with the packages that bring it.

#include <QString>
#include "pos/EspacoNomes.h"

namespace pos {

struct DadosSqlServer {
    QString servidor, banco, usuario, senha;
};

// Server, database and user of Norvat.ini (the password stays empty).
DadosSqlServer LeDadosSqlServer(const QString& arquivoIni);

struct ResultadoSqlServer {
    bool sucesso = false;
    QString codos;  // the first row's codos
    QString erro;   // what failed, for the message (no password in it)
};

// <driver>: the Qt SQL driver to use (tests name one that does not exist).
ResultadoSqlServer TestaSqlServer(const DadosSqlServer& dados, const QString& driver = QStringLiteral("QODBC"));

// The message of a missing driver.
QString TextoSemDriverOdbc();

// The message of a connection the server refused or never answered.
QString TextoSemConexao(const QString& servidor);

} // namespace pos
