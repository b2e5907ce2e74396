// The webcam over Qt Multimedia (QCamera on the first video input, a
// QMediaCaptureSession feeding a QVideoSink), built as a module of its own:
// the programs load it when a window first connects the camera (CameraQt),
// so Qt Multimedia and the sound libraries it brings are not loaded at every
// start. The module's one entry point gives a new source.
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

class CameraMultimedia : public FonteQuadros {
public:
    ~CameraMultimedia() override { Desconecta(); }

    bool Conecta() override
    {
        Desconecta();
        const QList<QCameraDevice> entradas = QMediaDevices::videoInputs();
        if (entradas.isEmpty())
            return false;
        camera_ = std::make_unique<QCamera>(entradas.first());
        receptor_ = std::make_unique<QVideoSink>();
        sessao_ = std::make_unique<QMediaCaptureSession>();
        QObject::connect(receptor_.get(), &QVideoSink::videoFrameChanged, receptor_.get(),
                         [this](const QVideoFrame& quadro) { ultimo_ = quadro; });
        sessao_->setCamera(camera_.get());
        sessao_->setVideoSink(receptor_.get());
        camera_->start();
        return true;
    }

    void Desconecta() override
    {
        if (camera_)
            camera_->stop();
        if (sessao_) {
            sessao_->setVideoSink(nullptr);
            sessao_->setCamera(nullptr);
        }
        sessao_.reset();
        receptor_.reset();
        camera_.reset();
        ultimo_ = QVideoFrame();
    }

    bool Conectada() const override { return camera_ != nullptr; }

    QImage Quadro() override
    {
        if (!ultimo_.isValid())
            return {};
        return ultimo_.toImage();
    }

private:
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QMediaCaptureSession> sessao_;
    std::unique_ptr<QVideoSink> receptor_;
    // The latest frame as it arrived; turned into an image only when read,
    // so a 30-frame device costs one conversion per preview tick.
    QVideoFrame ultimo_;
};

} // namespace

} // namespace platform

extern "C" Q_DECL_EXPORT platform::FonteQuadros* NorvatNovaCamera()
{
    return new platform::CameraMultimedia;
}
