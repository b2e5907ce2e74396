#pragma once
// Funcionario: the employee register, which is also the register of the
// system's users. The register skeleton (JanelaCadastro) with the employee's
// nine boxes, the browse buttons "&Volta" and "&Avança" (employees in the
// order of their names), the rights editor (31 boxes in six frames, the pair
// rule on save) and the photo, taken from the webcam or shown from the
// stored file.
//
// What differs from the other registers:
//  - saving and deleting need FuncionarioAl (re-identification first when
//    the user is so marked); the last user who may change employees can
//    neither be deleted nor lose that right;
//  - the password boxes are always empty when an employee is shown; a typed
//    password (confirmed in the second box) is stored as a hash, an empty
//    box keeps the stored password;
//  - deleting is always physical;
//  - a change closes the change-of-user window (command "FechaLogin") and
//    disables the browse and webcam buttons; closing the window shows the
//    change-of-user window again ("AbreLogin");
//  - typed letters keep their case.
//
// The webcam: "WebCam" connects the first video input and starts the
// preview (the timer TVideo, 100 ms), "Encerra" stops it, "Video" restarts
// the preview, "Captura" freezes a frame and saves it as a JPEG file
// (quality 80) in the shop's picture folder under the name the user
// chooses; the file's path is stored with the next save.

#include "nucleo/Sessao.h"
#include "platform/Camera.h"
#include "registers/FuncionarioDados.h"
#include "janelas/JanelaCadastro.h"

#include <QImage>
#include <memory>
#include "registers/EspacoNomes.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace registers {

class Funcionario : public JanelaCadastro {
    Q_OBJECT
public:
    explicit Funcionario(Sessao& sessao);
    ~Funcionario() override;

    // The skeleton's commands, each followed by the enabling of the boxes
    // this window handles itself; "&Excluir" refuses to delete the last
    // employee who may change employees and then shows the one before.
    void Incluir() override;
    void Salvar() override;
    void Cancelar() override;
    void Excluir() override;
    void Sair() override;
    // "&Volta" / "&Avança": the employee before / after by name.
    void Volta();
    void Avanca();
    // "WebCam" turns the preview on, "Desligar" off; "Video" restarts it;
    // "Captura" takes its frame as the photo.
    void WebCam();
    void Video();
    void Capturar();
    // Leaving a box (the password confirmation is checked on leaving Confirma).
    void Text1_LostFocus(int Index);
    // A tick of the webcam preview.
    void TVideo_Timer();
    // Shows the photo of the stored path (TxtImagem); a file that cannot be
    // read as a picture leaves the previous photo.
    void MostraFoto();

    // The picture the photo box shows (a captured frame is saved from it).
    const QImage& Foto() const { return foto_; }

    // The boxes Text1 and the buttons Botao (the skeleton's arrays).
    enum Caixas : int { Nome, Sobrenome, Endereco, Telefone, Celular, Senha, Confirma, Funcao, Observacao };
    // (the positions, in a struct of their own: the slots take the names)
    struct Botoes {
        enum : int { IncluiCancela, ExcluiSalva, Sair, Volta, Avanca, WebCam, Video, Capturar };
    };

    // Label1(0..8) caption the boxes of the same index.
    enum Rotulos : int { Codigo = 9 };
    QVector<QLabel*> Label1;
    QLabel* Label2 = nullptr;
    QLineEdit* TxtImagem = nullptr;
    QLabel* ImgUsuario = nullptr;
    QTimer* TVideo = nullptr;
    enum Quadros : int { SomenteLer, Sistema, LerAlterarExcluir, PedirSenha, ExcluirPermanente, AlterarOs };
    QVector<QGroupBox*> Base;
    // Check1 reads (and two rights of their own), Check2 changes (and the
    // re-identification), Check3 the system's commands.
    enum Leituras : int {
        LeCliente, LeFornecedor, LeFuncionario, LeOsEntrada, LeOsSaida, LeOsTecnico, LeProduto, LeKasslo, LePedido,
        Permanente, LeCheque, LeConta, AlteraOrcamento
    };
    enum Alteracoes : int {
        AlteraCliente, AlteraFornecedor, AlteraFuncionario, AlteraOsEntrada, AlteraOsSaida, AlteraOsTecnico,
        AlteraProduto, AlteraKasslo, AlteraPedido, PedeSenha, AlteraCheque, AlteraConta, AlteraEntrega
    };
    enum Sistemas : int { Backup, Configuracoes, TesteBackup, Movimento, Registros };
    QVector<QCheckBox*> Check1, Check2, Check3;

protected:
    bool ConfereAntesDeGravar() override;
    void ComplementaGravacao(QHash<QString, QVariant>& valores, bool novo) override;
    void AposMostrar(const Registro& registro) override;
    void LimpaExtras() override;
    void FalhaExclusao(const ErroBanco& erro) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontaJanela();
    // The builder's areas, in the order the controls are created.
    void MontaCaixas();
    void MontaFoto();
    void MontaBotoes();
    void MontaDireitos();
    void DispoeJanela();
    // The fields the save writes and the employee's own steps on each edit.
    void DeclaraCampos();
    QCheckBox* Caixa(int matriz, int indice) const;
    // The employee's own steps when the record is marked changed.
    void AposAlteracao();
    // Enables the boxes this window handles itself (passwords, rights).
    void AtualizaEstado();
    void Navega(bool anterior);
    bool MostraLinha(qint64 linha);
    void ExcluiFuncionario();
    void LigaWebCam();
    void DesligaWebCam();
    void Captura();
    void PoeFoto(const QImage& imagem);

    std::unique_ptr<FonteQuadros> camera_;
    QImage foto_;
    QVariant senhaCalculada_;
    bool temSenhaCalculada_ = false;
};

} // namespace registers
