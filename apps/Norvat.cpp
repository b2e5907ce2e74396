// Norvat: the main program.
#include "shell/Inicio.h"
#include "admin/BackupDados.h"
#include "admin/ConfiguraSistema.h"
#include "registers/Cadastros.h"
#include "registers/Pessoas.h"
#include "products/Produtos.h"
#include "products/ComandosEstoque.h"
#include "orders/ComandosBancada.h"
#include "orders/Ordens.h"
#include "schema/CriaBancoDialogo.h"
#include "platform/Banco.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norvat"));
    // On the server with no database yet, the start-up offers to create one.
    DefineCriacaoBanco([](const QString& pasta) {
        CriaBancoDialogo dialogo(QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo)));
        dialogo.exec();
    });
    // Each subsystem registers the commands that open its windows.
    RegistraComandosCadastros();
    RegistraComandosPessoas();
    RegistraComandosProdutos();
    RegistraComandosEstoque();
    RegistraComandosOrdens();
    RegistraComandosBancada();
    RegistraComandosAdministracao();
    RegistraComandosCopias();
    IniciaNorvat();
    return app.exec();
}
