/*
 * Draws the icon with QPainter and serves it to Qt through a QIconEngine. Qt asks the engine for a
 * size; the engine reduces it to a square side, looks that side up in its hash and calls
 * DesenhaIcone only on a miss. Painting takes the same path, so both share the kept pixmaps.
 */
#include "platform/IconePrograma.h"

#include <QFont>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include "platform/EspacoNomes.h"

namespace platform {

QImage DesenhaIcone(ProgramaIcone programa, int tamanho)
{
    QImage imagem(tamanho, tamanho, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts uninitialised; without this the corners outside the rounded square would
    // show garbage.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is in a 64 by 64 grid: at 16 pixels the scale is 0.25, so the 60-unit
    // square covers 15.
    p.scale(tamanho / 64.0, tamanho / 64.0);

    const bool kasslo = programa == ProgramaIcone::Kasslo;
    const QColor fundo = kasslo ? QColor(0x1e, 0x7a, 0x46) : QColor(0x1d, 0x5f, 0x8a);
    QPainterPath quadro;
    quadro.addRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.fillPath(quadro, fundo);

    // The screen and its stand.
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fundo.darker(130));
    p.drawRoundedRect(QRectF(11, 12, 42, 30), 3, 3);
    p.drawLine(QPointF(32, 42), QPointF(32, 49));
    p.drawLine(QPointF(22, 51), QPointF(42, 51));

    QFont letra(QStringLiteral("DejaVu Sans"));
    letra.setBold(true);
    letra.setPixelSize(22);
    p.setFont(letra);
    p.setPen(Qt::white);
    p.drawText(QRectF(11, 12, 42, 30), Qt::AlignCenter, kasslo ? QStringLiteral("K") : QStringLiteral("N"));
    return imagem;
}

namespace {

// Only the sizes reported to Qt; pixmap draws whatever side it is asked for.
constexpr int Tamanhos[] = {16, 24, 32, 48, 64, 128, 256};

// The icon drawn when a size is first asked for (and kept): setting it as the
// programs' window icon at their start draws nothing.
class IconeDesenhado : public QIconEngine {
public:
    explicit IconeDesenhado(ProgramaIcone programa) : programa_(programa) {}

    QPixmap pixmap(const QSize& tamanho, QIcon::Mode, QIcon::State) override
    {
        // 40 by 24 gives 24; the floor of 1 keeps an empty size from producing a null image.
        const int lado = qMax(1, qMin(tamanho.width(), tamanho.height()));
        auto achado = desenhados_.constFind(lado);
        if (achado == desenhados_.constEnd())
            achado = desenhados_.insert(lado, QPixmap::fromImage(DesenhaIcone(programa_, lado)));
        return *achado;
    }

    void paint(QPainter* painter, const QRect& area, QIcon::Mode modo, QIcon::State estado) override
    {
        painter->drawPixmap(area, pixmap(area.size(), modo, estado));
    }

    QSize actualSize(const QSize& tamanho, QIcon::Mode, QIcon::State) override
    {
        const int lado = qMin(tamanho.width(), tamanho.height());
        return QSize(lado, lado);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> tamanhos;
        for (int t : Tamanhos)
            tamanhos.append(QSize(t, t));
        return tamanhos;
    }

    // The copy starts with the pixmaps drawn so far, then keeps its own.
    QIconEngine* clone() const override { return new IconeDesenhado(*this); }
    QString key() const override { return QStringLiteral("IconeDesenhado"); }

private:
    ProgramaIcone programa_;
    // Keyed by side in pixels; entries stay as long as the engine.
    QHash<int, QPixmap> desenhados_;
};

} // namespace

QIcon IconePrograma(ProgramaIcone programa)
{
    // QIcon takes ownership of the engine.
    return QIcon(new IconeDesenhado(programa));
}

} // namespace platform
