#include "platform/Camera.h"

#include "nucleo/Ini.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

std::function<std::unique_ptr<FonteQuadros>()>& Fabrica()
{
    static std::function<std::unique_ptr<FonteQuadros>()> fabrica;
    return fabrica;
}

} // namespace

std::unique_ptr<FonteQuadros> NovaFonteQuadros()
{
    if (Fabrica())
        return Fabrica()();
    return std::make_unique<CameraQt>();
}

void DefineFabricaFonteQuadros(std::function<std::unique_ptr<FonteQuadros>()> fabrica)
{
    Fabrica() = std::move(fabrica);
}

namespace {

using FabricaCamera = FonteQuadros* (*)();

// The camera module's entry point: the module beside the program (a build,
// a copy in the shop's folder) or in the installed programs' library folder.
// Loaded once, and kept for the rest of the run.
FabricaCamera FabricaModulo()
{
    static const FabricaCamera fabrica = []() -> FabricaCamera {
        const QString nome = QStringLiteral("libnorvat_camera.so");
        const QDir executaveis(PastaExecutaveis());
        for (const QString& caminho : {executaveis.filePath(nome),
                                       executaveis.filePath(QStringLiteral("../" NORVAT_PASTA_BIBLIOTECA "/") + nome)}) {
            if (!QFileInfo::exists(caminho))
                continue;
            QLibrary modulo(caminho);
            if (auto f = reinterpret_cast<FabricaCamera>(modulo.resolve("NorvatNovaCamera")))
                return f;
        }
        return nullptr;
    }();
    return fabrica;
}

} // namespace

struct CameraQt::Dados {
    std::unique_ptr<FonteQuadros> fonte; // the module's, made at the first connection
};

CameraQt::CameraQt() : d_(std::make_unique<Dados>()) {}

CameraQt::~CameraQt()
{
    Desconecta();
}

bool CameraQt::Conecta()
{
    if (!d_->fonte) {
        if (const FabricaCamera fabrica = FabricaModulo())
            d_->fonte.reset(fabrica());
    }
    return d_->fonte && d_->fonte->Conecta();
}

void CameraQt::Desconecta()
{
    if (d_->fonte)
        d_->fonte->Desconecta();
}

bool CameraQt::Conectada() const
{
    return d_->fonte && d_->fonte->Conectada();
}

QImage CameraQt::Quadro()
{
    return d_->fonte ? d_->fonte->Quadro() : QImage();
}

} // namespace platform
