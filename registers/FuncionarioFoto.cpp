// The employee's photo: shown from the stored path, or taken from the
// webcam (preview on the timer TVideo, capture saved as a JPEG file).

#include "registers/Funcionario.h"

#include "platform/Jpeg.h"
#include "platform/Servicos.h"
#include "shell/Avisos.h"
#include "shell/FotoCamera.h"
#include "nucleo/Sessao.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include "registers/EspacoNomes.h"

namespace registers {

void Funcionario::PoeFoto(const QImage& imagem)
{
    PoeFotoCaixa(ImgUsuario, foto_, imagem);
}

void Funcionario::MostraFoto()
{
    const QString gravado = Texto(TxtImagem);
    if (gravado.trimmed().isEmpty()) {
        PoeFoto(QImage());
        return;
    }
    const QString pasta = PastaImagens(sessao_.empresa.PastaImagem, sessao_.local.caminhoBanco);
    const QImage imagem = CarregaImagem(LocalizaImagem(gravado, pasta));
    if (!imagem.isNull())
        PoeFoto(imagem);
}

void Funcionario::LigaWebCam()
{
    LigaCamera(camera_, TVideo, Botao[Botoes::WebCam]);
}

void Funcionario::DesligaWebCam()
{
    DesligaCamera(camera_.get(), TVideo, Botao[Botoes::WebCam]);
}

void Funcionario::TVideo_Timer()
{
    PoeFoto(camera_ ? camera_->Quadro() : QImage());
}

void Funcionario::Captura()
{
    // The capture writes a file in the shop's picture folder: it needs the
    // right to change employees, checked before anything is written.
    if (!TemDireito(sessao_, Direito::FuncionarioAl))
        return;
    // No picture from the camera: said so, and the picture shown stays.
    const QImage quadro = QuadroParaCapturar(camera_.get());
    if (quadro.isNull())
        return;
    TVideo->stop();
    PoeFoto(quadro);

    const QString nome = LimpaNomeArquivo(Label2->text() + Texto(Text1[Caixas::Nome]) + QStringLiteral(".Jpg"));
    const QString arquivo = GravaFotoCapturada(sessao_, foto_, nome);
    if (arquivo.isEmpty())
        return; // cancelled or failed: nothing changed
    MarcaAlteracao();
    AposAlteracao();
    PoeTexto(TxtImagem, arquivo);
    MarcaEditado(TxtImagem);
}

} // namespace registers
