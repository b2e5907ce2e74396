// The product's picture: shown from its stored path, chosen from a file, or
// taken with the webcam and saved as a JPEG file (quality 80). Only the path
// is stored; files are never copied, moved or deleted. A cancelled dialog
// changes nothing; frames never pass through the clipboard.
#include "products/Produto.h"

#include "nucleo/Ini.h"
#include "platform/Jpeg.h"
#include "platform/Servicos.h"
#include "products/RotuloEan13.h"
#include "shell/FotoCamera.h"
#include "nucleo/Sessao.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include "products/EspacoNomes.h"

namespace products {

namespace {

const QString FiltroImagem = QStringLiteral("Imagem (*.Jpg *.jpg *.JPG *.BMP *.bmp)");

QString PastaDasImagens(const Sessao& sessao)
{
    return PastaImagens(sessao.empresa.PastaImagem, sessao.local.caminhoBanco);
}

} // namespace

void Produto::PoeFoto(const QImage& imagem)
{
    PoeFotoCaixa(ImgProduto, foto_, imagem);
}

void Produto::MostraFotoPadrao()
{
    PoeFoto(CarregaImagem(QDir(PastaPrograma()).filePath(QStringLiteral("Norvat.ico"))));
}

void Produto::MostraFoto()
{
    const QString gravado = Texto(TxtImagem);
    if (gravado.trimmed().isEmpty()) {
        PoeFoto(QImage());
        return;
    }
    const QString caminho = LocalizaImagem(gravado, PastaDasImagens(sessao_));
    const QImage imagem = CarregaImagem(caminho);
    PoeFoto(imagem);
    if (imagem.isNull()) {
        // Every field is already shown; only the picture is missing.
        const bool existe = QFile::exists(caminho);
        Mensagem(QStringLiteral("Erro nº %1\n%2: %3")
                     .arg(existe ? 481 : 53)
                     .arg(existe ? QStringLiteral("Imagem inválida") : QStringLiteral("Arquivo não encontrado"),
                          gravado),
                 Icone::Critico, platform::Botoes::Ok, QStringLiteral("Erro ao carregar formulário,Informe o erro ao suporte."));
    }
}

QString Produto::NomeProposto() const
{
    return LimpaNomeArquivo(Label2->text() + Texto(Text1[Caixas::Descricao]) + QStringLiteral(".Jpg"));
}

void Produto::FotoDeArquivo()
{
    const QString arquivo =
        Sistema().EscolheArquivoAbrir(QString(), QDir(PastaDasImagens(sessao_)).filePath(NomeProposto()), FiltroImagem);
    if (arquivo.isEmpty())
        return; // cancelled: nothing changes
    MarcaAlteracao();
    PoeTexto(TxtImagem, arquivo);
    // The picture shows once the product is shown again (after the save).
}

void Produto::LigaWebCam()
{
    LigaCamera(camera_, TVideo, Botao[Botoes::WebCam]);
}

void Produto::DesligaWebCam()
{
    DesligaCamera(camera_.get(), TVideo, Botao[Botoes::WebCam]);
}

void Produto::TVideo_Timer()
{
    PoeFoto(camera_ ? camera_->Quadro() : QImage());
}

void Produto::Captura()
{
    // No picture from the camera: said so, and the picture shown stays.
    const QImage quadro = QuadroParaCapturar(camera_.get());
    if (quadro.isNull())
        return;
    TVideo->stop();
    PoeFoto(quadro);
    const QString arquivo = GravaFotoCapturada(sessao_, foto_, NomeProposto());
    if (arquivo.isEmpty())
        return; // cancelled or failed: nothing changed
    MarcaAlteracao();
    PoeTexto(TxtImagem, arquivo);
}

} // namespace products
