/*
 * Draws the job as a PDF in a temporary file and delivers it only when the document ends. Prepara
 * sets up the printer and the printable area, AbreDispositivo creates the file and scales the
 * painter to twips, and the drawing overrides then use the base's positions unchanged.
 * FechaDispositivo finishes the PDF and passes it to the delivery function or moves it to the
 * target path. The path in temporario_ marks a file this object must still remove.
 */
#include "platform/saida/SuperficieImpressora.h"

#include "nucleo/saida/ErroSaida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>
#include "platform/EspacoNomes.h"

namespace platform {

QPageLayout PaginaA4Padrao()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 6.35),
                       QPageLayout::Millimeter);
}

SuperficieImpressora::SuperficieImpressora(const QString& arquivoPdf, const QString& titulo, const QPageLayout& pagina)
    : SuperficieImpressao(0, 0), destino_(arquivoPdf), titulo_(titulo)
{
    Prepara(pagina);
}

SuperficieImpressora::SuperficieImpressora(Entrega entrega, const QString& titulo, const QPageLayout& pagina)
    : SuperficieImpressao(0, 0), entrega_(std::move(entrega)), titulo_(titulo)
{
    Prepara(pagina);
}

void SuperficieImpressora::Prepara(const QPageLayout& pagina)
{
    impressora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impressora_->setOutputFormat(QPrinter::PdfFormat);
    impressora_->setPageLayout(pagina);
    impressora_->setFullPage(false);
    impressora_->setCreator(QStringLiteral("Norvat"));
    impressora_->setDocName(titulo_);
    const QRect area = impressora_->pageLayout().paintRectPixels(impressora_->resolution());
    // Dots become twips through the printer's own resolution: at 1200 dots per inch, 1200 dots are
    // 1440 twips. Until this runs the area is 0 by 0.
    DefineArea(area.width() * TwipsPorPolegada / impressora_->resolution(),
               area.height() * TwipsPorPolegada / impressora_->resolution());
}

SuperficieImpressora::~SuperficieImpressora()
{
    AbortaSeAberto();
    if (!temporario_.isEmpty())
        QFile::remove(temporario_);
}

void SuperficieImpressora::AbreDispositivo()
{
    if (destino_.isEmpty() && !entrega_)
        throw ErroSaida(QStringLiteral("Nenhuma impressora está instalada."), 482);
    QTemporaryFile arquivo(QDir(QDir::tempPath()).filePath(QStringLiteral("norvat-impressao-XXXXXX.pdf")));
    // Only the unique name is wanted from this object: the printer writes to the file by path
    // later, so it must outlive this function.
    arquivo.setAutoRemove(false);
    if (!arquivo.open())
        throw ErroSaida(QStringLiteral("Não foi possível criar o arquivo temporário da impressão."), 75);
    temporario_ = arquivo.fileName();
    arquivo.close();
    impressora_->setOutputFileName(temporario_);
    if (!pintor_.begin(impressora_.get())) {
        // A failed open leaves the base closed, so AbortaDispositivo will not be called and the
        // file has to be removed here.
        QFile::remove(temporario_);
        temporario_.clear();
        throw ErroSaida(QStringLiteral("Não foi possível iniciar a impressão."), 482);
    }
    // At 1200 dots per inch the scale is 0.8333, so 1440 twips cover 1200 dots. Fonts sized in
    // twips scale along with the positions.
    const double escala = impressora_->resolution() / TwipsPorPolegada;
    pintor_.scale(escala, escala);
    pintor_.setRenderHint(QPainter::Antialiasing, true);
    pintor_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    pintor_.setPen(QPen(Qt::black, 2.4));
}

void SuperficieImpressora::DesenhaTexto(double x, double y, const QString& linha, const QFont& fonte)
{
    pintor_.setFont(fonte);
    pintor_.setPen(QPen(Qt::black, 2.4));
    // drawText places the baseline, while the base gives the top of the line; the ascent makes up
    // the difference.
    pintor_.drawText(QPointF(x, y + QFontMetricsF(fonte).ascent()), linha);
}

void SuperficieImpressora::DesenhaLinha(double x1, double y1, double x2, double y2)
{
    pintor_.setPen(QPen(Qt::black, 2.4));
    pintor_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void SuperficieImpressora::DesenhaCaixa(double x1, double y1, double x2, double y2, bool cheia)
{
    QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    if (cheia) {
        // At least one device dot in each direction, so a 5-twip rule shows.
        const double ponto = TwipsPorPolegada / impressora_->resolution();
        // At 1200 dots per inch a dot is 1.2 twips, so a box of height 0 becomes 1.2 high, growing
        // down from its top edge.
        if (r.height() < ponto)
            r.setHeight(ponto);
        if (r.width() < ponto)
            r.setWidth(ponto);
        pintor_.fillRect(r, Qt::black);
    } else {
        pintor_.setPen(QPen(Qt::black, 2.4));
        pintor_.setBrush(Qt::NoBrush);
        pintor_.drawRect(r);
    }
}

void SuperficieImpressora::DesenhaFigura(const QImage& figura, double x, double y, double largura, double altura)
{
    pintor_.drawImage(QRectF(x, y, largura, altura), figura);
}

void SuperficieImpressora::PaginaDispositivo()
{
    if (!impressora_->newPage())
        throw ErroSaida(QStringLiteral("Erro ao imprimir: a página não pôde ser iniciada."), 482);
}

void SuperficieImpressora::FechaDispositivo()
{
    // Ending the painter completes the PDF, so it must come before the file is delivered or moved.
    const bool ok = pintor_.end();
    const QString arquivo = temporario_;
    temporario_.clear();
    // Takes over the temporary file from temporario_ and removes it on every way out, exceptions
    // included. The delivery must therefore be done with the file when it returns.
    struct Remove {
        QString caminho;
        ~Remove()
        {
            if (!caminho.isEmpty())
                QFile::remove(caminho);
        }
    } remove{arquivo};
    if (!ok)
        throw ErroSaida(QStringLiteral("Erro ao imprimir: o documento não pôde ser gravado."), 482);
    if (entrega_) {
        entrega_(arquivo, Copies(), titulo_);
        return;
    }
    // QFile::rename does not replace an existing file, so the old target goes first. If the rename
    // fails a copy is tried, and the guard then removes the temporary file.
    QFile::remove(destino_);
    if (!QFile::rename(arquivo, destino_)) {
        if (!QFile::copy(arquivo, destino_))
            throw ErroSaida(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(destino_), 75);
    } else {
        remove.caminho.clear();
    }
    // QTemporaryFile creates its file for the owner alone, and the moved file keeps that; this
    // lets others read the PDF.
    QFile::setPermissions(destino_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ReadOther);
}

void SuperficieImpressora::AbortaDispositivo()
{
    // The PDF engine cannot abort: end the drawing and throw the file away.
    if (pintor_.isActive())
        pintor_.end();
    if (!temporario_.isEmpty()) {
        QFile::remove(temporario_);
        temporario_.clear();
    }
}

} // namespace platform
