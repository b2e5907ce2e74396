#pragma once
// ImagemAmpliada ("Imagem ampliada"): the enlarged still view of the picture
// the complete card shows; a copy, so a running webcam preview does not move
// it.

#include <QImage>
#include <QWidget>
#include "ordercard/EspacoNomes.h"

class QLabel;

namespace ordercard {

class ImagemAmpliada : public QWidget {
    Q_OBJECT
public:
    ImagemAmpliada();
    void MostraImagem(const QImage& imagem);
    QImage Imagem() const { return imagem_; }

    QLabel* ImgAmpliada;

private:
    QImage imagem_;
};

} // namespace ordercard
