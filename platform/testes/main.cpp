// Test entry point shared by every test executable: a QApplication on the
// offscreen platform, so windows can be created and painted; passwords hashed
// at the library's minimum cost.
#include "platform/Senha.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norvat"));
    DefineCustoSenha(CustoSenhaMinimo());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
