// The employee's photo: shown from the stored path, or taken from the
// webcam (preview on the timer TVideo, capture saved as a JPEG file).

#include "registers/Funcionario.h"

#include "platform/Jpeg.h"
#include "platform/Servicos.h"
#include "shell/Avisos.h"
#include "shell/Variaveis.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace {

const QString LegendaWebCam = QStringLiteral("WebCam");
const QString LegendaEncerra = QStringLiteral("Encerra");

} // namespace

void Funcionario::PoeFoto(const QImage& imagem)
{
    foto_ = imagem;
    if (imagem.isNull())
        ImgUsuario->clear();
    else
        ImgUsuario->setPixmap(QPixmap::fromImage(imagem));
}

void Funcionario::MostraFoto()
{
    const QString gravado = Texto(TxtImagem);
    if (gravado.trimmed().isEmpty()) {
        PoeFoto(QImage());
        return;
    }
    const QString pasta = PastaImagens(Variaveis::PastaImagem, Variaveis::CaminhoBanco);
    const QImage imagem = CarregaImagem(LocalizaImagem(gravado, pasta));
    if (!imagem.isNull())
        PoeFoto(imagem);
}

void Funcionario::LigaWebCam()
{
    if (!camera_)
        camera_ = NovaFonteQuadros();
    camera_->Conecta(); // no device: no message, the preview stays empty
    TVideo->start();
    Botao[5]->setText(LegendaEncerra);
}

void Funcionario::DesligaWebCam()
{
    Botao[5]->setText(LegendaWebCam);
    TVideo->stop();
    if (camera_)
        camera_->Desconecta();
}

void Funcionario::TVideo_Timer()
{
    PoeFoto(camera_ ? camera_->Quadro() : QImage());
}

void Funcionario::Captura()
{
    // The capture writes a file in the shop's picture folder: it needs the
    // right to change employees, checked before anything is written.
    if (!TemDireito(Variaveis::FuncionarioAl))
        return;
    TVideo->stop();
    PoeFoto(camera_ ? camera_->Quadro() : QImage());

    const QString pasta = PastaImagens(Variaveis::PastaImagem, Variaveis::CaminhoBanco);
    QDir().mkpath(pasta);
    const QString nome = LimpaNomeArquivo(Label2->text() + Texto(Text1[0]) + QStringLiteral(".Jpg"));
    const QString arquivo = Sistema().EscolheArquivoSalvar(QString(), QDir(pasta).filePath(nome),
                                                           QStringLiteral("Imagem (*.Jpg *.jpg *.JPG *.BMP *.bmp)"));
    if (arquivo.isEmpty())
        return; // cancelled: nothing saved, nothing changed
    try {
        SaveJPG(foto_, arquivo, 80);
    } catch (const ErroSaveJPG& e) {
        Mensagem(e.Descricao(), Icone::Nenhum, Botoes::Ok);
        return;
    }
    MarcaAlteracao();
    AposAlteracao();
    PoeTexto(TxtImagem, arquivo);
    MarcaEditado(TxtImagem);
}
