// The employee's photo: the webcam preview, the capture written as a JPEG
// file in the picture folder and stored with the next save, a computer
// without a camera, a cancelled dialog, a folder that does not exist, and the
// photo shown from the stored path.

#include "BancoPessoas.h"

#include "platform/Jpeg.h"
#include "platform/testes/CameraTeste.h"
#include "registers/Funcionario.h"
#include "shell/Avisos.h"
#include "shell/FotoCamera.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include "registers/EspacoNomes.h"

namespace registers {

namespace {

struct FotoFuncionarioTeste : BancoPessoas {
    using Caixas = Funcionario::Caixas;
    using Botoes = Funcionario::Botoes;

    CameraTeste camera;

    void SetUp() override
    {
        BancoPessoas::SetUp();
        sessao.Concede(Direito::FuncionarioLe);
        sessao.Concede(Direito::FuncionarioAl);
        camera.quadro = CameraTeste::Quadro(QColor(200, 40, 40));
    }
    Funcionario* Abre()
    {
        Funcionario* f = Janela<Funcionario>(sessao);
        Janelas::Mostra(f);
        return f;
    }
    QString PastaFotos() const { return QDir(pasta.Caminho()).filePath(QStringLiteral("Norvat/Imagem")); }
    static bool Vermelho(const QImage& i)
    {
        if (i.isNull())
            return false;
        const QColor c = i.pixelColor(i.width() / 2, i.height() / 2);
        return c.red() > 150 && c.green() < 90 && c.blue() < 90;
    }
};

TEST_F(FotoFuncionarioTeste, QuadroDaCameraViraAFotoGuardada)
{
    Funcionario* f = Abre();
    ASSERT_EQ(f->Label2->text(), QStringLiteral("1"));
    EXPECT_EQ(f->Botao[Botoes::WebCam]->text(), QStringLiteral("WebCam"));
    EXPECT_EQ(f->TVideo->interval(), 100);
    EXPECT_FALSE(f->TVideo->isActive());

    f->WebCam();
    EXPECT_EQ(f->Botao[Botoes::WebCam]->text(), QStringLiteral("Encerra"));
    EXPECT_TRUE(f->TVideo->isActive());
    EXPECT_EQ(camera.conexoes, 1);
    f->TVideo_Timer();
    EXPECT_TRUE(Vermelho(f->Foto()));
    EXPECT_FALSE(f->ImgUsuario->pixmap().isNull());

    const QString arquivo = QDir(PastaFotos()).filePath(QStringLiteral("1ADMIN.Jpg"));
    servicos.arquivos = {arquivo};
    f->Capturar();
    EXPECT_FALSE(f->TVideo->isActive()); // the preview stops on the frame
    // The dialog proposed the code and the name in the picture folder,
    // which the capture created.
    ASSERT_EQ(servicos.sugestoes.size(), 1);
    EXPECT_EQ(servicos.sugestoes.front(), arquivo);
    EXPECT_TRUE(servicos.mensagens.empty());
    QImageReader leitor(arquivo);
    leitor.setDecideFormatFromContent(true);
    EXPECT_EQ(leitor.format(), QByteArray("jpeg"));
    EXPECT_TRUE(Vermelho(leitor.read()));
    // Marked changed, the path waits for the save.
    EXPECT_TRUE(f->Alterado());
    EXPECT_EQ(f->TxtImagem->text(), arquivo);
    EXPECT_GE(fechaLogin, 1);
    for (int i = 3; i <= 7; ++i)
        EXPECT_FALSE(f->Botao[i]->isEnabled()) << i;
    EXPECT_EQ(Usuario(1, QStringLiteral("ImgFuncionario")).toString(), QString());
    f->Salvar();
    EXPECT_EQ(Usuario(1, QStringLiteral("ImgFuncionario")).toString(), arquivo);

    // Shown again later from the stored file.
    f->WebCam(); // "Encerra"
    EXPECT_EQ(f->Botao[Botoes::WebCam]->text(), QStringLiteral("WebCam"));
    EXPECT_EQ(camera.desconexoes, 1);
    Janelas::DescarregaTodas();
    Apaga();
    EXPECT_EQ(camera.fontesVivas, 0);
    camera.quadro = CameraTeste::Quadro(Qt::blue);
    f = Abre();
    EXPECT_TRUE(Vermelho(f->Foto()));
}

TEST_F(FotoFuncionarioTeste, NomePropostoSemSeparadores)
{
    InsereUsuario(2, QStringLiteral("Z/../etc/x"));
    Funcionario* f = Abre();
    f->Avanca();
    ASSERT_EQ(f->Label2->text(), QStringLiteral("2"));
    f->WebCam();
    f->Capturar(); // cancelled: no answer queued
    ASSERT_EQ(servicos.sugestoes.size(), 1);
    EXPECT_EQ(servicos.sugestoes.front(), QDir(PastaFotos()).filePath(QStringLiteral("2Z..etcx.Jpg")));
    // A cancelled dialog saves nothing and changes nothing.
    EXPECT_FALSE(f->Alterado());
    EXPECT_EQ(f->TxtImagem->text(), QString());
    EXPECT_TRUE(QDir(PastaFotos()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(servicos.mensagens.empty());
}

TEST_F(FotoFuncionarioTeste, SemCameraDizQueNaoHaSemPastaAMensagemDoSaveJPG)
{
    struct Caso {
        const char* nome;
        bool semDispositivo;
        bool pastaExiste;
        QStringList aoLigar;   // the messages of "WebCam"
        QStringList aoCapturar; // those of "Captura"
        bool dialogo;          // the save dialog shown
    };
    const Caso casos[] = {
        // No camera: said so, the button and the preview stay off, and the
        // capture offers no dialog for nothing.
        {"sem camera", true, true, {TextoSemCamera}, {TextoSemQuadro}, false},
        {"pasta inexistente", false, false, {}, {QStringLiteral("Cannot save the image, error number 7")}, true},
    };
    for (const Caso& c : casos) {
        camera.semDispositivo = c.semDispositivo;
        servicos.mensagens.clear();
        servicos.dialogosArquivo.clear();
        Funcionario* f = Abre();
        f->WebCam();
        EXPECT_EQ(servicos.Textos(), c.aoLigar) << c.nome;
        EXPECT_EQ(f->Botao[Botoes::WebCam]->text(), c.semDispositivo ? QStringLiteral("WebCam") : QStringLiteral("Encerra"))
            << c.nome;
        EXPECT_EQ(f->TVideo->isActive(), !c.semDispositivo) << c.nome;
        f->TVideo_Timer();
        EXPECT_EQ(f->Foto().isNull(), c.semDispositivo) << c.nome;
        servicos.mensagens.clear();
        const QString arquivo = c.pastaExiste ? pasta.Arquivo(QStringLiteral("foto.jpg"))
                                              : pasta.Arquivo(QStringLiteral("nao/existe/foto.jpg"));
        servicos.arquivos = {arquivo};
        f->Capturar();
        EXPECT_EQ(servicos.Textos(), c.aoCapturar) << c.nome;
        EXPECT_EQ(servicos.dialogosArquivo.size(), c.dialogo ? 1u : 0u) << c.nome;
        EXPECT_FALSE(QFile::exists(arquivo)) << c.nome;
        // Neither marked changed nor given the path.
        EXPECT_FALSE(f->Alterado()) << c.nome;
        EXPECT_EQ(f->TxtImagem->text(), QString()) << c.nome;
        EXPECT_TRUE(f->Botao[Botoes::Volta]->isEnabled()) << c.nome;
        servicos.arquivos.clear();
        Janelas::DescarregaTodas();
        Apaga();
    }
}

TEST_F(FotoFuncionarioTeste, FotoDoCaminhoGuardado)
{
    QDir().mkpath(PastaFotos());
    const QString foto = QDir(PastaFotos()).filePath(QStringLiteral("2BIA.Jpg"));
    SaveJPG(CameraTeste::Quadro(QColor(200, 40, 40)), foto, 80);
    InsereUsuario(2, QStringLiteral("BIA"), {{QStringLiteral("ImgFuncionario"), foto}});
    // A path written by a Windows workstation: the file of that name in the
    // picture folder.
    InsereUsuario(3, QStringLiteral("CAIO"), {{QStringLiteral("ImgFuncionario"), QStringLiteral("\\\\SERVIDOR\\Norvat\\Imagem\\2BIA.Jpg")}});
    // A path whose file is gone, and a file that is no picture.
    InsereUsuario(4, QStringLiteral("DUDA"), {{QStringLiteral("ImgFuncionario"), pasta.Arquivo(QStringLiteral("sumiu.jpg"))}});
    pasta.Escreve(QStringLiteral("texto.jpg"), "nada");
    InsereUsuario(5, QStringLiteral("EVA"), {{QStringLiteral("ImgFuncionario"), pasta.Arquivo(QStringLiteral("texto.jpg"))}});
    Funcionario* f = Abre();
    EXPECT_TRUE(f->Foto().isNull()); // ADMIN: no photo stored
    f->Avanca();
    EXPECT_TRUE(Vermelho(f->Foto())) << "BIA";
    // Entering a new employee keeps the photo shown.
    f->Incluir();
    EXPECT_TRUE(Vermelho(f->Foto()));
    f->Cancelar();
    f->Avanca();
    EXPECT_EQ(f->Label2->text(), QStringLiteral("3"));
    EXPECT_TRUE(Vermelho(f->Foto())) << "CAIO";
    SaveJPG(CameraTeste::Quadro(Qt::blue), foto, 80);
    f->Avanca();
    EXPECT_TRUE(Vermelho(f->Foto())) << "DUDA keeps the previous photo";
    f->Avanca();
    EXPECT_TRUE(Vermelho(f->Foto())) << "EVA keeps the previous photo";
    f->Volta();
    f->Volta();
    EXPECT_FALSE(Vermelho(f->Foto())) << "CAIO again, the new file";
    EXPECT_FALSE(f->Foto().isNull());
}

TEST_F(FotoFuncionarioTeste, VideoAntesDaWebCamEBotoesNaAlteracao)
{
    Funcionario* f = Abre();
    // "Video" before the webcam: the preview runs and shows nothing.
    f->Video();
    EXPECT_TRUE(f->TVideo->isActive());
    f->TVideo_Timer();
    EXPECT_TRUE(f->Foto().isNull());
    EXPECT_EQ(f->Botao[Botoes::WebCam]->text(), QStringLiteral("WebCam"));
    // Switched on, a capture, then "Video" restarts the preview.
    f->WebCam();
    servicos.arquivos = {pasta.Arquivo(QStringLiteral("a.jpg"))};
    f->Capturar();
    EXPECT_FALSE(f->TVideo->isActive());
    EXPECT_TRUE(f->Alterado());
    EXPECT_FALSE(f->Botao[Botoes::Video]->isEnabled());
    f->Cancelar(); // the path is dropped, the buttons come back
    EXPECT_TRUE(f->Botao[Botoes::Video]->isEnabled());
    f->Video();
    EXPECT_TRUE(f->TVideo->isActive());
    EXPECT_EQ(Usuario(1, QStringLiteral("ImgFuncionario")).toString(), QString());
    // Closing the window releases the camera.
    EXPECT_TRUE(f->close());
    EXPECT_EQ(camera.desconexoes, camera.conexoes);
}

} // namespace

namespace {

TEST_F(FotoFuncionarioTeste, CapturaPedeODireitoDeAlterar)
{
    sessao.Concede(Direito::FuncionarioAl, false);
    Funcionario* f = Abre();
    f->WebCam();
    f->TVideo_Timer();
    servicos.arquivos = {pasta.Arquivo(QStringLiteral("x.jpg"))};
    f->Capturar();
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_TRUE(servicos.sugestoes.isEmpty()); // no dialog
    EXPECT_FALSE(QFile::exists(pasta.Arquivo(QStringLiteral("x.jpg"))));
    EXPECT_FALSE(f->Alterado());
    EXPECT_TRUE(f->TVideo->isActive()); // the preview goes on
}

} // namespace

} // namespace registers
