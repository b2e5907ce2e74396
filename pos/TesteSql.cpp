/*
 * Builds a small form whose server, database and user boxes start from the ini file, and runs one
 * connection test per click of the first button. That click hands the boxes, as they read at that
 * moment, to TestaSqlServer and shows either its error or the code it read. The second button just
 * shows a message.
 */
#include "pos/TesteSql.h"
#include "pos/TesteSqlServer.h"
#include "nucleo/Ini.h"
#include "platform/Servicos.h"

#include <QFormLayout>
#include "pos/EspacoNomes.h"

namespace pos {

testeSQL::testeSQL()
{
    setObjectName(QStringLiteral("testeSQL"));
    setWindowTitle(QStringLiteral("Form1"));
    auto* f = new QFormLayout(this);
    // Read once, when the window is built: a later change to the ini file shows only in a new
    // window.
    const DadosSqlServer d = LeDadosSqlServer(ArquivoIni());
    auto caixa = [&](const char* nome, const QString& texto) {
        auto* c = new QLineEdit(texto, this);
        c->setObjectName(QLatin1String(nome));
        return c;
    };
    TxtServidor = caixa("TxtServidor", d.servidor);
    TxtBanco = caixa("TxtBanco", d.banco);
    TxtUsuario = caixa("TxtUsuario", d.usuario);
    TxtSenha = caixa("TxtSenha", QString());
    TxtSenha->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Servidor"), TxtServidor);
    f->addRow(QStringLiteral("Banco de dados"), TxtBanco);
    f->addRow(QStringLiteral("Usuário"), TxtUsuario);
    f->addRow(QStringLiteral("Senha"), TxtSenha);
    Command1 = new QPushButton(QStringLiteral("Command1"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Command2"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Text1 = caixa("Text1", QStringLiteral("Text1"));
    f->addRow(Command1);
    f->addRow(Command2);
    f->addRow(Text1);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void testeSQL::Command1_Click()
{
    // The braces fill DadosSqlServer by position (servidor, banco, usuario, senha). All four are
    // QString, so a swapped pair would still compile.
    const ResultadoSqlServer r =
        TestaSqlServer({TxtServidor->text(), TxtBanco->text(), TxtUsuario->text(), TxtSenha->text()}, driver);
    // Text1 is left alone on failure, so it may still show the code of an earlier successful test.
    if (!r.sucesso) {
        Mensagem(r.erro, Icone::Critico, Botoes::Ok, QStringLiteral("Conexão SQL Server"));
        return;
    }
    Text1->setText(r.codos);
    Mensagem(QStringLiteral(" Conexão efetuada com sucesso "), Icone::Informacao, Botoes::Ok,
             QStringLiteral(" Conexão 4 "));
}

void testeSQL::Command2_Click()
{
    Mensagem(QStringLiteral("A conexão com um arquivo do SQL Server Express não existe neste sistema."),
             Icone::Informacao, Botoes::Ok, QStringLiteral("Conexão SQL Server"));
}

} // namespace pos
