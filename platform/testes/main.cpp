// Test entry point shared by every test executable: a QApplication on the
// offscreen platform in the C.UTF-8 locale, so windows can be created and
// painted alike on every machine; passwords hashed at the library's minimum
// cost; the user's own settings in a folder of the run (never the real
// ~/.config); the program folder (its Norvat.ini) one of the run's own, as
// the test programs run side by side from one build folder. A program that asks for a screen size (testes/TelaTeste.h)
// gets a screen of that size; one that asks for a real display
// (testes/TelaX.h) runs on a virtual X server of its own with a window
// manager.
#include "nucleo/Senha.h"
#include "platform/testes/ServidorX.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

using namespace platform;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    QTemporaryDir configuracao;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracao.path()));
    QTemporaryDir programa;
    if (qEnvironmentVariableIsEmpty("NORVAT_PASTA"))
        qputenv("NORVAT_PASTA", QFile::encodeName(programa.path()));
    // The offscreen platform reads its screens from a settings file.
    QTemporaryFile telas(QDir::tempPath() + QStringLiteral("/norvat-telas-XXXXXX.json"));
    const QByteArray tamanho = qgetenv("NORVAT_TELA_TESTE");
    if (const qsizetype x = tamanho.indexOf('x'); x > 0 && telas.open()) {
        telas.write(QByteArrayLiteral(R"({"screens":[{"name":"Tela","x":0,"y":0,"width":)") + tamanho.left(x)
                    + QByteArrayLiteral(R"(,"height":)") + tamanho.mid(x + 1)
                    + QByteArrayLiteral(R"(,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})"));
        telas.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(telas.fileName()));
    }
    // A real display: the server and its window manager before the
    // application, which then uses them (xcb).
    ServidorX servidorX;
    const QByteArray telaX = qgetenv("NORVAT_TELA_X");
    if (const qsizetype x = telaX.indexOf('x'); x > 0) {
        if (!servidorX.Inicia(telaX.left(x).toInt(), telaX.mid(x + 1).toInt())) {
            fprintf(stderr, "%s\n", qPrintable(servidorX.Erro()));
            return 1;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norvat"));
    DefineCustoSenha(CustoSenhaMinimo());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
