/*
 * Builds a plain window whose one label stretches to fill it and puts the handed image there; a
 * null image empties the label.
 */
#include "ordercard/ImagemAmpliada.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include "ordercard/EspacoNomes.h"

namespace ordercard {

ImagemAmpliada::ImagemAmpliada()
{
    setObjectName(QStringLiteral("ImagemAmpliada"));
    setWindowTitle(QStringLiteral("Imagem ampliada"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    ImgAmpliada = new QLabel(this);
    ImgAmpliada->setObjectName(QStringLiteral("ImgAmpliada"));
    ImgAmpliada->setScaledContents(true);
    ImgAmpliada->setMinimumSize(320, 240);
    l->addWidget(ImgAmpliada);
    resize(640, 480);
}

void ImagemAmpliada::MostraImagem(const QImage& imagem)
{
    // QImage shares pixel data between copies; copy() detaches at once, so later frames written by
    // the caller cannot change this window.
    imagem_ = imagem.copy();
    if (imagem_.isNull())
        ImgAmpliada->clear();
    else
        ImgAmpliada->setPixmap(QPixmap::fromImage(imagem_));
}

} // namespace ordercard
