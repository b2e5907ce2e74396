#pragma once
// A scripted webcam for tests: every source the program opens while a
// CameraTeste lives is one of its fakes, giving the frame the test set (or
// none, as a computer without a camera). Counts connections and
// disconnections. Installs itself on construction and puts the production
// factory back on destruction.
//
//   CameraTeste camera;
//   camera.quadro = QImage(320, 240, QImage::Format_RGB32);  // what the device shows
//   camera.semDispositivo = true;                             // or: no camera at all

#include "platform/Camera.h"

#include <QImage>
#include "platform/EspacoNomes.h"

namespace platform {

class CameraTeste {
public:
    QImage quadro;               // the frame every connected source gives
    bool semDispositivo = false; // Conecta fails and no frame comes
    int fontesCriadas = 0;
    int conexoes = 0;
    int desconexoes = 0;
    int fontesVivas = 0;

    CameraTeste()
    {
        DefineFabricaFonteQuadros([this] { return std::unique_ptr<FonteQuadros>(new Fonte(*this)); });
    }
    ~CameraTeste() { DefineFabricaFonteQuadros({}); }
    CameraTeste(const CameraTeste&) = delete;
    CameraTeste& operator=(const CameraTeste&) = delete;

    // A plain frame of one colour, 320 × 240 as the capture window's.
    static QImage Quadro(QColor cor = QColor(200, 40, 40))
    {
        QImage i(320, 240, QImage::Format_RGB32);
        i.fill(cor);
        return i;
    }

private:
    class Fonte : public FonteQuadros {
    public:
        explicit Fonte(CameraTeste& c) : c_(c)
        {
            ++c_.fontesCriadas;
            ++c_.fontesVivas;
        }
        ~Fonte() override { --c_.fontesVivas; }
        bool Conecta() override
        {
            ++c_.conexoes;
            ligada_ = !c_.semDispositivo;
            return ligada_;
        }
        void Desconecta() override
        {
            ++c_.desconexoes;
            ligada_ = false;
        }
        bool Conectada() const override { return ligada_; }
        QImage Quadro() override { return ligada_ ? c_.quadro : QImage(); }

    private:
        CameraTeste& c_;
        bool ligada_ = false;
    };
};

} // namespace platform
