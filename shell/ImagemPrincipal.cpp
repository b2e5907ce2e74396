/*
 * Shows one picture stretched over a widget and holds a second, hidden label for others to use.
 * The constructor creates both labels before loading the picture, because CarregaFoto writes to
 * Logo; resizeEvent then keeps Logo at the widget's size, as no layout does it.
 */
#include "shell/ImagemPrincipal.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"
#include "nucleo/Ini.h"
#include "nucleo/Valores.h"

#include <QImageReader>
#include <QPixmap>
#include "shell/EspacoNomes.h"

namespace shell {

ImagemPrincipal::ImagemPrincipal(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("ImagemPrincipal"));
    setWindowTitle(QStringLiteral("Imagem tela principal"));
    Logo = new QLabel(this);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setScaledContents(true);
    // Clicks on the picture go to the widget underneath instead of stopping at the label.
    Logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    ImagemImprimir = new QLabel(this);
    ImagemImprimir->setObjectName(QStringLiteral("ImagemImprimir"));
    ImagemImprimir->setScaledContents(true);
    // 615 / 15 by 375 / 15 gives 41 by 25 pixels.
    ImagemImprimir->setGeometry(0, 0, 615 / 15, 375 / 15);
    ImagemImprimir->hide();
    AplicaCores();
    CarregaFoto();
}

void ImagemPrincipal::AplicaCores()
{
    PintaFundoForm(sessao_, this);
}

void ImagemPrincipal::CarregaFoto(const QString& arquivoIni)
{
    const QString caminho = LeIni(QStringLiteral("Imagem"), QStringLiteral("Foto"),
                                  arquivoIni.isEmpty() ? ArquivoIni() : arquivoIni);
    if (caminho.isEmpty()) {
        Logo->clear();
        return;
    }
    QImageReader leitor(caminho);
    const QImage imagem = leitor.read();
    if (!imagem.isNull())
        Logo->setPixmap(QPixmap::fromImage(imagem));
}

void ImagemPrincipal::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Logo->setGeometry(0, 0, width(), height());
}

} // namespace shell
