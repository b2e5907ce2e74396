#include "platform/IconePrograma.h"

#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

// The window icon offers the desktop's sizes and gives each one as the
// installed icons are drawn.
TEST(IconePrograma, OfereceCadaTamanhoDesenhadoComoOsDaInstalacao)
{
    for (ProgramaIcone programa : {ProgramaIcone::Norvat, ProgramaIcone::Kasslo}) {
        const QIcon icone = IconePrograma(programa);
        ASSERT_FALSE(icone.isNull());
        const QList<QSize> tamanhos = icone.availableSizes();
        for (int t : {16, 24, 32, 48, 64, 128, 256}) {
            SCOPED_TRACE(t);
            EXPECT_TRUE(tamanhos.contains(QSize(t, t)));
            const QImage dada = icone.pixmap(t).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(dada, DesenhaIcone(programa, t));
        }
    }
    // The two programs' icons differ.
    EXPECT_NE(IconePrograma(ProgramaIcone::Norvat).pixmap(32).toImage(),
              IconePrograma(ProgramaIcone::Kasslo).pixmap(32).toImage());
}

} // namespace

} // namespace platform
