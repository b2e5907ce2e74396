#pragma once
// The webcam as a source of frames. A window that previews the camera opens a
// source, connects it, and reads its latest frame on each tick of its own
// timer (every 100 ms); a still photo is the frame read when the user
// captures. Frames never pass through the clipboard.
//
//   fonte_ = NovaFonteQuadros();
//   fonte_->Conecta();               // the first video input ("driver 0")
//   ... ImgUsuario->setPixmap(QPixmap::fromImage(fonte_->Quadro()));
//   fonte_->Desconecta();
//
// Production sources run over Qt Multimedia (QCamera on the first video
// input, a QMediaCaptureSession feeding a QVideoSink), in a module of its own
// (libnorvat_camera.so) loaded at the first connection: a program that
// never opens the camera never loads Qt Multimedia. Tests install a
// factory of their own (platform/testes/CameraTeste.h) with
// DefineFabricaFonteQuadros.

#include <QImage>
#include <functional>
#include <memory>
#include "platform/EspacoNomes.h"

namespace platform {

class FonteQuadros {
public:
    virtual ~FonteQuadros() = default;
    // Connects the computer's first video input and starts it. False when
    // the computer has none (the source then gives no frames); no message.
    virtual bool Conecta() = 0;
    // Stops and releases the device; connecting again is allowed.
    virtual void Desconecta() = 0;
    virtual bool Conectada() const = 0;
    // The latest frame; a null image while none has arrived (no device, not
    // connected, the device not yet streaming).
    virtual QImage Quadro() = 0;
};

// A new source of the kind in use (production unless a test installed a
// factory).
std::unique_ptr<FonteQuadros> NovaFonteQuadros();
// Installs a factory of sources (an empty function: back to production).
void DefineFabricaFonteQuadros(std::function<std::unique_ptr<FonteQuadros>()> fabrica);

// The production source, over Qt Multimedia: the camera module's source,
// made at the first connection (none when the module cannot be loaded: the
// computer then has no camera, as with no device).
class CameraQt : public FonteQuadros {
public:
    CameraQt();
    ~CameraQt() override;
    bool Conecta() override;
    void Desconecta() override;
    bool Conectada() const override;
    QImage Quadro() override;

private:
    struct Dados;
    std::unique_ptr<Dados> d_;
};

} // namespace platform
