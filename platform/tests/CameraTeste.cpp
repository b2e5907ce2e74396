#include "platform/Camera.h"
#include "platform/testes/CameraTeste.h"

#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

TEST(Camera, FabricaDeTesteDaQuadrosEDepoisVoltaAProducao)
{
    {
        CameraTeste camera;
        camera.quadro = CameraTeste::Quadro(Qt::green);
        auto fonte = NovaFonteQuadros();
        EXPECT_TRUE(fonte->Quadro().isNull()); // not connected yet
        EXPECT_TRUE(fonte->Conecta());
        EXPECT_EQ(fonte->Quadro().pixelColor(5, 5), QColor(Qt::green));
        fonte->Desconecta();
        EXPECT_TRUE(fonte->Quadro().isNull());
        EXPECT_EQ(camera.conexoes, 1);
        EXPECT_EQ(camera.desconexoes, 1);

        camera.semDispositivo = true;
        auto outra = NovaFonteQuadros();
        EXPECT_FALSE(outra->Conecta());
        EXPECT_FALSE(outra->Conectada());
        EXPECT_TRUE(outra->Quadro().isNull());
    }
    // Without the fake, the factory gives the Qt Multimedia source.
    auto producao = NovaFonteQuadros();
    EXPECT_NE(dynamic_cast<CameraQt*>(producao.get()), nullptr);
}

TEST(Camera, ProducaoSemFrameAntesDeConectar)
{
    CameraQt camera;
    EXPECT_FALSE(camera.Conectada());
    EXPECT_TRUE(camera.Quadro().isNull());
    camera.Desconecta(); // harmless when never connected
    EXPECT_FALSE(camera.Conectada());
}

} // namespace

} // namespace platform
