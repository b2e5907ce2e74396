/*
 * Takes a webcam picture from its source to the screen and to disk for a register window, which
 * owns the camera pointer, timer and button and passes them in at each call. LigaCamera has to
 * succeed before QuadroParaCapturar can return a frame; that frame can then go to PoeFotoCaixa for
 * display or to GravaFotoCapturada for saving. DesligaCamera ends the preview but keeps the source
 * object for the next connection.
 */
#include "shell/FotoCamera.h"

#include "platform/Camera.h"
#include "platform/Jpeg.h"
#include "platform/Servicos.h"
#include "nucleo/Sessao.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include "shell/EspacoNomes.h"

namespace shell {

void PoeFotoCaixa(QLabel* caixa, QImage& foto, const QImage& imagem)
{
    foto = imagem;
    if (imagem.isNull())
        caixa->clear();
    else
        caixa->setPixmap(QPixmap::fromImage(imagem));
}

bool LigaCamera(std::unique_ptr<FonteQuadros>& camera, QTimer* video, QPushButton* botao)
{
    if (!camera)
        camera = NovaFonteQuadros();
    if (!camera->Conecta()) {
        // Without this the next try would reuse the source that failed; now it builds a new one.
        camera.reset();
        Mensagem(TextoSemCamera, Icone::Exclamacao, Botoes::Ok, TituloCamera);
        return false;
    }
    video->start();
    botao->setText(QStringLiteral("Encerra"));
    return true;
}

QImage QuadroParaCapturar(FonteQuadros* camera)
{
    const QImage quadro = camera && camera->Conectada() ? camera->Quadro() : QImage();
    if (quadro.isNull())
        Mensagem(TextoSemQuadro, Icone::Exclamacao, Botoes::Ok, TituloCamera);
    return quadro;
}

void DesligaCamera(FonteQuadros* camera, QTimer* video, QPushButton* botao)
{
    botao->setText(QStringLiteral("WebCam"));
    // The timer stops before the disconnect, so no tick asks a closed source for a frame.
    video->stop();
    if (camera)
        camera->Desconecta();
}

QString GravaFotoCapturada(const Sessao& sessao, const QImage& foto, const QString& nome)
{
    const QString pasta = PastaImagens(sessao.empresa.PastaImagem, sessao.local.caminhoBanco);
    QDir().mkpath(pasta);
    const QString arquivo = Sistema().EscolheArquivoSalvar(QString(), QDir(pasta).filePath(nome),
                                                           QStringLiteral("Imagem (*.Jpg *.jpg *.JPG *.BMP *.bmp)"));
    if (arquivo.isEmpty())
        return {}; // cancelled: nothing saved
    try {
        SaveJPG(foto, arquivo, 80);
    } catch (const ErroSaveJPG& e) {
        Mensagem(e.Descricao(), Icone::Nenhum, Botoes::Ok);
        return {};
    }
    return arquivo;
}

} // namespace shell
