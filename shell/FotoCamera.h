#pragma once
// The photo of a register window (product, employee): the picture box and
// the image it shows, the webcam preview (the source made on first use, the
// window's preview timer and the button that says "WebCam" or "Encerra"),
// and the saving of a captured frame as a JPEG file.

#include <QImage>
#include <QString>
#include <memory>
#include "nucleo/Sessao.h"
#include "shell/EspacoNomes.h"

namespace platform { class FonteQuadros; }
class QLabel;
class QPushButton;
class QTimer;

namespace shell {

// Shows <imagem> in <caixa> and keeps it in <foto>; a null image empties the
// box.
void PoeFotoCaixa(QLabel* caixa, QImage& foto, const QImage& imagem);

// What the user is told when the computer has no camera, and when a
// capture finds no picture to take (the camera off, or no frame yet).
inline const QString TextoSemCamera = QStringLiteral("Nenhuma câmera foi encontrada neste computador.");
inline const QString TextoSemQuadro =
    QStringLiteral("Não há imagem da câmera para capturar: ligue a câmera (WebCam) e aguarde a imagem aparecer.");
inline const QString TituloCamera = QStringLiteral("Câmera");

// Connects the camera, starts the preview and captions the button
// "Encerra". A computer without a camera is told so; the source is then
// released and the preview, the picture and the button stay as they were
// (false).
bool LigaCamera(std::unique_ptr<FonteQuadros>& camera, QTimer* video, QPushButton* botao);
// The frame a capture takes; a null image, after telling the user, when the
// camera gives none (not connected, no device, no frame yet).
QImage QuadroParaCapturar(FonteQuadros* camera);
// Captions the button "WebCam", stops the preview and releases the camera.
void DesligaCamera(FonteQuadros* camera, QTimer* video, QPushButton* botao);

// Saves <foto> as a JPEG file (quality 80) where the user chooses, proposing
// <nome> in the shop's picture folder (made when missing). The file chosen;
// empty when the user cancelled or the save failed (the failure is told).
QString GravaFotoCapturada(const Sessao& sessao, const QImage& foto, const QString& nome);

} // namespace shell
