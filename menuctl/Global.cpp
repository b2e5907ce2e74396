// Process-wide values of the vertical menu and the library's own pictures.
#include "menuctl/Global.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace Lystra {

namespace {
// Shared by the whole process: a change made through the Define functions is seen by every later
// reader, such as Arrow::Hide when it paints over an arrow.
int corFundo = CorFundoPadrao;
int corLegenda = CorLegendaPadrao;

void AvisoPadrao(const QString& texto)
{
    // exec waits here until the box is closed, so the caller of MostraAviso waits too.
    QApplication::beep();
    QMessageBox caixa(QMessageBox::NoIcon, QStringLiteral("Lystra"), texto, QMessageBox::Ok);
    caixa.exec();
}

QString EscolheArquivoPadrao(const QString& titulo, const QString& filtro)
{
    // Gives an empty string when the user cancels.
    return QFileDialog::getOpenFileName(nullptr, titulo, QString(), filtro);
}

QImage Seta(bool paraCima)
{
    QImage imagem(16, 16, QImage::Format_RGB32);
    imagem.fill(QColor(240, 240, 240));
    QPainter p(&imagem);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    QPolygon triangulo;
    if (paraCima)
        triangulo << QPoint(8, 4) << QPoint(13, 10) << QPoint(3, 10);
    else
        triangulo << QPoint(3, 6) << QPoint(13, 6) << QPoint(8, 12);
    p.drawPolygon(triangulo);
    return imagem;
}
}  // namespace

int CorFundo() { return corFundo; }
void DefineCorFundo(int cor) { corFundo = cor; }
int CorLegenda() { return corLegenda; }
void DefineCorLegenda(int cor) { corLegenda = cor; }

// Red is in the lowest byte and blue in the third, the reverse of the usual RRGGBB: 16711680
// (0xFF0000) gives blue 255. The top byte is ignored.
QColor CorWindows(int cor)
{
    const auto n = static_cast<quint32>(cor);
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

// Returns a reference, so assigning to Aviso() replaces the function that later MostraAviso calls
// use.
FuncaoAviso& Aviso()
{
    static FuncaoAviso funcao = AvisoPadrao;
    return funcao;
}

void MostraAviso(const QString& texto)
{
    // With an empty function set, the text is dropped silently.
    if (Aviso())
        Aviso()(texto);
}

FuncaoEscolheArquivo& EscolheArquivo()
{
    static FuncaoEscolheArquivo funcao = EscolheArquivoPadrao;
    return funcao;
}

// Drawn once, on the first call; later calls return copies that share the pixels until one of them
// is changed.
QImage ImagemPadraoItem()
{
    // A sheet of paper with a folded corner.
    static const QImage imagem = [] {
        QImage i(32, 32, QImage::Format_ARGB32);
        i.fill(Qt::transparent);
        QPainter p(&i);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath folha;
        folha.moveTo(7, 3);
        folha.lineTo(20, 3);
        folha.lineTo(26, 9);
        folha.lineTo(26, 29);
        folha.lineTo(7, 29);
        folha.closeSubpath();
        p.setPen(QPen(QColor(64, 64, 64), 1.2));
        p.setBrush(Qt::white);
        p.drawPath(folha);
        p.drawLine(QPointF(20, 3), QPointF(20, 9));
        p.drawLine(QPointF(20, 9), QPointF(26, 9));
        p.setPen(QPen(QColor(0, 64, 160), 1.5));
        // Four lines of writing, at y 13, 17, 21 and 25.
        for (int y = 13; y <= 25; y += 4)
            p.drawLine(QPointF(10, y), QPointF(23, y));
        return i;
    }();
    return imagem;
}

QImage ImagemSetaCima()
{
    static const QImage imagem = Seta(true);
    return imagem;
}

QImage ImagemSetaBaixo()
{
    static const QImage imagem = Seta(false);
    return imagem;
}

}  // namespace Lystra
