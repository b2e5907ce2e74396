/*
 * Checks the conversion between QColor and Windows colour numbers, which hold red in the lowest
 * byte, in both directions.
 */
#include "platform/Cores.h"

#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

TEST(Cores, NumerosDoWindows)
{
    EXPECT_EQ(CorWindows(qint64(12648447)), QColor(0xFF, 0xFF, 0xC0)); // C0FFFF: light yellow
    EXPECT_EQ(CorWindows(qint64(0x0000FF)), QColor(Qt::red));
    // Digits given as text count too: 16711680 is 0xFF0000, whose third byte is blue.
    EXPECT_EQ(CorWindows(QVariant("16711680")), QColor(Qt::blue));
    EXPECT_EQ(CorWindows(QVariant("xyz"), QColor(Qt::green)), QColor(Qt::green));
    EXPECT_EQ(NumeroCorWindows(QColor(0xFF, 0xFF, 0xC0)), 12648447);
    EXPECT_TRUE(CorWindows(qint64(0x8000000F)).isValid());
}

} // namespace

} // namespace platform
