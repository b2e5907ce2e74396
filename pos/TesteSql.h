#pragma once
// testeSQL ("Form1"): Kasslo's SQL Server connection test. Command1 tests
// the server, database, user and password typed (server, database and user
// start from Norvat.ini) and shows the first codos in Text1; Command2 (a
// local SQL Server Express file) has no counterpart on this platform and
// says so. No window opens it; the rules are in TesteSqlServer.

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include "pos/EspacoNomes.h"

namespace pos {

class testeSQL : public QWidget {
    Q_OBJECT
public:
    testeSQL();
    void Command1_Click();
    void Command2_Click();

    QPushButton* Command1;
    QPushButton* Command2;
    QLineEdit* Text1;
    QLineEdit* TxtServidor;
    QLineEdit* TxtBanco;
    QLineEdit* TxtUsuario;
    QLineEdit* TxtSenha;
    QString driver = QStringLiteral("QODBC");
};

} // namespace pos
