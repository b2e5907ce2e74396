#include "platform/Camera.h"
#include "platform/testes/CameraTeste.h"

#include <gtest/gtest.h>
#include <cstring>
#include <link.h>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

// Whether a library whose file name holds <nome> is loaded in this process.
bool BibliotecaCarregada(const char* nome)
{
    return dl_iterate_phdr(
               [](dl_phdr_info* info, size_t, void* procurado) {
                   return std::strstr(info->dlpi_name, static_cast<const char*>(procurado)) ? 1 : 0;
               },
               const_cast<char*>(nome))
           != 0;
}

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

// The programs link no Qt Multimedia: the camera's first connection loads it
// (with the module), whether or not the computer has a camera.
TEST(Camera, QtMultimediaSoCarregadoNaPrimeiraConexao)
{
    EXPECT_FALSE(BibliotecaCarregada("libQt6Multimedia"));
    EXPECT_FALSE(BibliotecaCarregada("libnorvat_camera"));
    CameraQt camera;
    camera.Conecta();
    camera.Desconecta();
    EXPECT_FALSE(camera.Conectada());
    EXPECT_TRUE(BibliotecaCarregada("libnorvat_camera"));
    EXPECT_TRUE(BibliotecaCarregada("libQt6Multimedia"));
}

} // namespace

} // namespace platform
