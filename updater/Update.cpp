/*
 * Drives the update from a timer tick to the start of the installer. Verifica runs the steps in a
 * fixed order: local version, server version, signed manifest, installer, start, and last the
 * records of what is installed. Each step trusts only what the one before it established, and the
 * first failure ends the run through MostraFalha, which arms the timer for another try. Downloads
 * go through RedeAtual and block Verifica while timers still fire, so the timer stays stopped from
 * the first download on.
 */
#include "updater/Update.h"
#include "updater/Manifesto.h"
#include "updater/Rede.h"
#include "updater/Versoes.h"
#include "nucleo/Ini.h"
#include "platform/Servicos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QSaveFile>
#include <QVBoxLayout>
#include "updater/EspacoNomes.h"

namespace updater {

namespace {

const QString NomeInstalador = QStringLiteral("UpdateNorvat");
const QString TextoFalha[3] = {QStringLiteral("Erro ao fazer o donwload"),
                               QStringLiteral("Verifique se o computador está conectado a internet."),
                               QStringLiteral("O programa pode estar sendo usado,feche e tente de novo.")};

// Writes <conteudo> into <caminho> whole, or leaves the file as it was.
bool GravaArquivo(const QString& caminho, const QByteArray& conteudo)
{
    QSaveFile f(caminho);
    // The commit is reached only after a full write; otherwise the QSaveFile drops its temporary
    // file when it goes out of scope.
    return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size() && f.commit();
}

} // namespace

Update::Update()
{
    setObjectName(QStringLiteral("Update"));
    setWindowTitle(QStringLiteral("Atualizando"));
    // No control box: the title bar offers no way to close the window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPalette cores = palette();
    const QColor verde(192, 255, 192);
    cores.setColor(QPalette::Window, verde);
    cores.setColor(QPalette::Base, verde);
    setPalette(cores);
    setAutoFillBackground(true);

    auto* coluna = new QVBoxLayout(this);
    coluna->setSpacing(2);
    // Wide enough for the longest status text in the desktop's font.
    const int largura = qMax(3735 / 15, fontMetrics().horizontalAdvance(TextoFalha[2]) + 24);
    for (int i = 0; i < 5; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1[i]->setReadOnly(true);
        Text1[i]->setFrame(false);
        Text1[i]->setAlignment(Qt::AlignCenter);
        Text1[i]->setFocusPolicy(Qt::NoFocus);
        // The width is at least 249 (3735 / 15); a failure text 300 pixels wide raises it to 324.
        Text1[i]->setMinimumWidth(largura);
        coluna->addWidget(Text1[i]);
    }
    // Text2 and Text3 stay hidden and out of the layout; Verifica leaves there the two versions it
    // compares.
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->hide();
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->hide();
    Command1 = new QPushButton(QStringLiteral("&Fechar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Stays disabled until a check ends in a failure or finds nothing newer.
    Command1->setEnabled(false);
    coluna->addWidget(Command1, 0, Qt::AlignHCenter);
    connect(Command1, &QPushButton::clicked, this, &Update::Command1_Click);

    Timerad = new QTimer(this);
    Timerad->setObjectName(QStringLiteral("Timerad"));
    Timerad->setInterval(5000);
    connect(Timerad, &QTimer::timeout, this, &Update::Timerad_Timer);
    Timerad->start();

    Text1[Linhas::LinhaConexao]->setText(QStringLiteral("Conectando...."));
}

void Update::Timerad_Timer()
{
    // An interval of 0 turns the automatic check off even if the timer still fires.
    if (Timerad->interval() > 0)
        Verifica();
}

void Update::Command1_Click()
{
    Sistema().Encerra();
}

void Update::IniciaBaixa()
{
    // The download's event loop keeps delivering timer events, so a running timer would start a
    // second Verifica inside the first.
    Timerad->stop();
    Text1[Linhas::LinhaServidor]->setText(QStringLiteral("Conectando ao servidor..."));
}

void Update::MostraFalha()
{
    // Fills rows 1 to 3, so the version and download rows lose their progress texts as well.
    for (int i = 0; i < 3; ++i)
        Text1[Linhas::LinhaServidor + i]->setText(TextoFalha[i]);
    Command1->setEnabled(true);
    Timerad->start();
}

void Update::MostraSemAtualizacao()
{
    Text1[Linhas::LinhaVersao]->setText(QStringLiteral("Não há atualização disponível no momento"));
    Command1->setEnabled(true);
    // No further tick follows: unlike a failure, this result is not checked again by itself.
    Timerad->stop();
}

std::optional<QByteArray> Update::BaixaTexto(const QUrl& endereco)
{
    IniciaBaixa();
    QByteArray dados;
    // An answer of exactly 65536 bytes is accepted, one byte more is not. The receiver never
    // refuses, and a partial text is dropped with dados.
    const Baixa resultado = RedeAtual().Busca(endereco, LimiteTexto, [&](const QByteArray& parte) {
        dados += parte;
        return true;
    });
    if (resultado != Baixa::Ok) {
        MostraFalha();
        return std::nullopt;
    }
    return dados;
}

bool Update::Baixa_Versao(const QString& LocalArquivo, const QUrl& LocalURLArquivo, const QByteArray& resumo,
                          qint64 tamanho)
{
    // Written beside the target and put in its place only when complete.
    QSaveFile arquivo(LocalArquivo);
    IniciaBaixa();
    if (!arquivo.open(QIODevice::WriteOnly)) {
        MostraFalha();
        return false;
    }
    QCryptographicHash soma(QCryptographicHash::Sha256);
    qint64 recebidos = 0;
    // The manifest's size is the limit, so a longer file is cut off at the first chunk that passes
    // it. A manifest size above LimiteInstalador can never succeed, since recebidos cannot reach
    // it.
    const Baixa resultado =
        RedeAtual().Busca(LocalURLArquivo, qMin(tamanho, LimiteInstalador), [&](const QByteArray& parte) {
            // Hashed as it arrives, so the installer is neither held in memory nor read back from
            // disk.
            soma.addData(parte);
            recebidos += parte.size();
            return arquivo.write(parte) == parte.size();
        });
    // The order matters: commit() replaces the target and cannot be undone, so it runs only after
    // the result, the size and the digest have all passed.
    if (resultado != Baixa::Ok || recebidos != tamanho || soma.result() != resumo || !arquivo.commit()) {
        arquivo.cancelWriting();
        MostraFalha();
        return false;
    }
    return true;
}

int Update::Verifica()
{
    const QUrl enderecoVersao = EnderecoVersao(LeIni(QStringLiteral("Atualizacao"), QStringLiteral("Servidor"), ArquivoIni()));
    // No update server configured: nothing to check.
    if (enderecoVersao.isEmpty()) {
        MostraSemAtualizacao();
        return 0;
    }
    const QDir pasta(PastaPrograma());
    const auto local = LeVersao(pasta.filePath(QStringLiteral("Versao.txt")));
    if (!local) {
        MostraFalha();
        return 0;
    }
    Text2->setText(*local);

    // The server's version file stays in memory: Versao.txt is rewritten only
    // once the new installer runs.
    const auto arquivoServidor = BaixaTexto(enderecoVersao);
    if (!arquivoServidor)
        return 0;
    const QString servidor = PrimeiraLinha(*arquivoServidor);
    Text3->setText(servidor);
    Text1[Linhas::LinhaVersao]->setText(QStringLiteral("Verificando versão"));
    // An empty server file gives an empty version, which ends here as no update and not as a
    // failure.
    if (!VersaoMaisNova(*local, servidor)) {
        MostraSemAtualizacao();
        return 0;
    }

    Text1[Linhas::LinhaDownload]->setText(QStringLiteral("Fazendo o Download..."));
    // Only a release the publisher signed, for this very version, is fetched...
    const auto publicado = BaixaTexto(EnderecoManifesto(enderecoVersao));
    if (!publicado)
        return 0;
    const auto chave = ChavePublicaAtualizacao(ArquivoIni());
    // Without a valid key there is no manifest either, so the test below stops at !manifesto
    // before it would dereference chave.
    const auto manifesto = chave ? LeManifesto(*publicado, *chave) : std::nullopt;
    // ... and only a release published after the installed one.
    if (!manifesto || manifesto->versao != servidor
        || manifesto->liberacao <= LiberacaoInstalada(pasta.path(), *chave)) {
        // With release 42 installed, 41 and 42 end here and 43 goes on. Without a kept manifest
        // the installed number is 0, so any release from 1 up passes.
        MostraFalha();
        return 0;
    }
    const QString instalador = pasta.filePath(NomeInstalador);
    if (!Baixa_Versao(instalador, EnderecoInstalador(enderecoVersao), manifesto->sha256, manifesto->tamanho))
        return 0;
    // Must precede the start: the saved download is not executable by itself. The owner may also
    // write, the others only read and run it.
    const bool executavel = QFile::setPermissions(instalador,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::ExeOther);
    if (!executavel || !Sistema().IniciaPrograma(NomeInstalador)) {
        MostraFalha();
        return 0;
    }
    // The installer runs: the server's version is now the installed one. The
    // installer may write the file itself; a failure here changes nothing.
    GravaArquivo(pasta.filePath(QStringLiteral("Versao.txt")), *arquivoServidor);
    // The bytes are kept exactly as received, because LiberacaoInstalada verifies the signature
    // again at the next check. They are written only after the start, so a failed start leaves the
    // old number and the same release can be tried again.
    GravaArquivo(ArquivoManifestoInstalado(pasta.path()), *publicado);
    Text1[Linhas::LinhaConclusao]->setText(QStringLiteral("Concluído."));
    Sistema().Encerra();
    return 1;
}

} // namespace updater
