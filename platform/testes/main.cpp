// Test entry point shared by every test executable: a QApplication on the
// offscreen platform in the C.UTF-8 locale, so windows can be created and
// painted alike on every machine; passwords hashed at the library's minimum
// cost; the user's own settings in a folder of the run (never the real
// ~/.config).
#include "nucleo/Senha.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

using namespace platform;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    QTemporaryDir configuracao;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracao.path()));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norvat"));
    DefineCustoSenha(CustoSenhaMinimo());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
