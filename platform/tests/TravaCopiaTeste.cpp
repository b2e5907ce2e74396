// The second-copy lock: one per user and per program folder, so that another
// user's copy, or a copy run from another folder, never blocks this one.

#include "platform/Servicos.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

TEST(TravaCopia, UmaPorUsuarioEPorPastaDoPrograma)
{
    QTemporaryDir a, b;
    const QString arquivoA = ArquivoTravaCopia("Norvat", a.path());
    // Per user: in the user's own folder, or named with the user.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        EXPECT_EQ(QFileInfo(arquivoA).absolutePath(), QDir(runtime).absolutePath());
    }
    EXPECT_TRUE(QFileInfo(arquivoA).fileName().contains(QStringLiteral("-%1-").arg(::getuid())));
    // Per folder and per program; the same folder gives the same lock.
    EXPECT_NE(arquivoA, ArquivoTravaCopia("Norvat", b.path()));
    EXPECT_NE(arquivoA, ArquivoTravaCopia("Kasslo", a.path()));
    EXPECT_EQ(arquivoA, ArquivoTravaCopia("Norvat", a.path() + "/."));

    auto primeira = TravaCopiaUnica("Norvat", a.path());
    ASSERT_NE(primeira, nullptr);
    // A second copy from the same folder is refused...
    EXPECT_EQ(TravaCopiaUnica("Norvat", a.path()), nullptr);
    // ...one from another folder is not.
    EXPECT_NE(TravaCopiaUnica("Norvat", b.path()), nullptr);
    // Released when the first copy ends.
    primeira.reset();
    EXPECT_NE(TravaCopiaUnica("Norvat", a.path()), nullptr);
}

} // namespace

} // namespace platform
