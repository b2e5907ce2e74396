#include "platform/Camera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QObject>
#include <QVideoFrame>
#include <QVideoSink>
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

struct CameraQt::Dados {
    std::unique_ptr<QCamera> camera;
    std::unique_ptr<QMediaCaptureSession> sessao;
    std::unique_ptr<QVideoSink> receptor;
    // The latest frame as it arrived; turned into an image only when read,
    // so a 30-frame device costs one conversion per preview tick.
    QVideoFrame ultimo;
};

CameraQt::CameraQt() : d_(std::make_unique<Dados>()) {}

CameraQt::~CameraQt()
{
    Desconecta();
}

bool CameraQt::Conecta()
{
    Desconecta();
    const QList<QCameraDevice> entradas = QMediaDevices::videoInputs();
    if (entradas.isEmpty())
        return false;
    d_->camera = std::make_unique<QCamera>(entradas.first());
    d_->receptor = std::make_unique<QVideoSink>();
    d_->sessao = std::make_unique<QMediaCaptureSession>();
    Dados* d = d_.get();
    QObject::connect(d_->receptor.get(), &QVideoSink::videoFrameChanged, d_->receptor.get(),
                     [d](const QVideoFrame& quadro) { d->ultimo = quadro; });
    d_->sessao->setCamera(d_->camera.get());
    d_->sessao->setVideoSink(d_->receptor.get());
    d_->camera->start();
    return true;
}

void CameraQt::Desconecta()
{
    if (d_->camera)
        d_->camera->stop();
    if (d_->sessao) {
        d_->sessao->setVideoSink(nullptr);
        d_->sessao->setCamera(nullptr);
    }
    d_->sessao.reset();
    d_->receptor.reset();
    d_->camera.reset();
    d_->ultimo = QVideoFrame();
}

bool CameraQt::Conectada() const
{
    return d_->camera != nullptr;
}

QImage CameraQt::Quadro()
{
    if (!d_->ultimo.isValid())
        return {};
    return d_->ultimo.toImage();
}

} // namespace platform
