#include "platform/TraducaoQt.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

// Qt's standard texts come out in Brazilian Portuguese (the context menu of
// a text box and the buttons of the standard dialogs).
TEST(TraducaoQt, TextosDoQtEmPortugues)
{
    ASSERT_TRUE(CarregaTraducaoQt(*QCoreApplication::instance()))
        << "qtbase_pt_BR.qm missing (package qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "&Copy"), QStringLiteral("&Copiar"));
    EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "&Paste"), QStringLiteral("Co&lar"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

} // namespace

} // namespace platform
