/*
 * Finds out whether the update server offers a newer version and shows a notice in the main
 * window's warning. VerificaVersao takes the server address from the settings and calls
 * VerificaVersaoEm, which reads the installed Versao.txt, has Baixa_Versao fetch the server's copy
 * into Ver.txt and compares the two. The semConexao flag travels back up the same path, so that a
 * check the user asked for can explain a missing connection while an automatic one stays silent.
 */
#include "shell/Versao.h"
#include "shell/AvisoPrincipal.h"
#include "updater/Versoes.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include "shell/EspacoNomes.h"

namespace shell {

bool Baixa_Versao(const QString& arquivo, const QUrl& endereco, int tempoLimiteMs, bool* semConexao)
{
    if (semConexao)
        *semConexao = false;
    if (!endereco.isValid())
        return false;
    QNetworkAccessManager rede;
    QNetworkRequest pedido(endereco);
    // This limits the time without any bytes moving, not the whole transfer; a slow but steady
    // answer may take longer.
    pedido.setTransferTimeout(tempoLimiteMs);
    // Redirects are followed, except from https down to http.
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* resposta = rede.get(pedido);
    // Read as it arrives; an answer past the limit is abandoned.
    QByteArray dados;
    bool grande = false;
    const auto le = [&] {
        // abort() can raise further signals, and le is called once more after the wait; this keeps
        // a dropped answer from growing again.
        if (grande)
            return;
        dados += resposta->readAll();
        if (dados.size() > LimiteVersao) {
            grande = true;
            dados.clear();
            resposta->abort();
        }
    };
    QObject::connect(resposta, &QNetworkReply::readyRead, resposta, le);
    QEventLoop espera;
    QObject::connect(resposta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    // One request that blocks the window while it runs: typing and clicks
    // wait, timers and painting go on.
    if (!resposta->isFinished())
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    const int situacao = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Takes the bytes still buffered when the reply finished. It can also pass the limit, so
    // grande is judged only afterwards.
    le();
    // Status 404 fails here but counts as an answer, leaving semConexao false. An abort for size
    // carries a Qt error below 100 too, which is why grande is excluded there.
    const bool ok = !grande && resposta->error() == QNetworkReply::NoError && situacao >= 200 && situacao < 300;
    // Qt's network-layer errors (below 100: host not found, refused,
    // time-out…) came with no answer from the server.
    if (semConexao)
        *semConexao = !ok && !grande && situacao == 0 && resposta->error() != QNetworkReply::NoError
                      && int(resposta->error()) < 100;
    resposta->deleteLater();
    if (!ok)
        return false;
    // Data goes to a temporary file that replaces the target on commit, so a failed write leaves
    // the earlier Ver.txt whole.
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        return false;
    if (saida.write(dados) != dados.size()) {
        saida.cancelWriting();
        return false;
    }
    return saida.commit();
}

bool VerificaVersaoEm(const QUrl& endereco, const QString& pasta, bool* semConexao)
{
    // Cleared here as well, because a missing local version returns before Baixa_Versao can set
    // it.
    if (semConexao)
        *semConexao = false;
    const QDir dir(pasta);
    const auto local = LeVersao(dir.filePath(QStringLiteral("Versao.txt")));
    if (!local)
        return false;
    const QString arquivo = dir.filePath(QStringLiteral("Ver.txt"));
    if (!Baixa_Versao(arquivo, endereco, 10000, semConexao))
        return false;
    // Read back from disk so that both versions pass through the same parser.
    const auto servidor = LeVersao(arquivo);
    if (!servidor || !VersaoMaisNova(*local, *servidor))
        return false;
    AvisoPrincipal* aviso = Janela<AvisoPrincipal>();
    Janelas::Mostra(aviso);
    aviso->Posiciona();
    aviso->Label1[AvisoPrincipal::Rotulos::TextoAviso]->setVisible(true);
    aviso->Botao->setVisible(true);
    return true;
}

void VerificaVersao(bool pedida)
{
    const QUrl endereco = EnderecoVersao(LeIni(QStringLiteral("Atualizacao"), QStringLiteral("Servidor"), ArquivoIni()));
    if (endereco.isEmpty()) {
        if (pedida)
            Mensagem(QString::fromUtf8(SemServidorAtualizacao), Icone::Informacao, Botoes::Ok,
                     QStringLiteral("Atualizar Norvat"));
        return;
    }
    // Asked for: without the installed version nothing can be compared.
    const QString versao = QDir(PastaPrograma()).filePath(QStringLiteral("Versao.txt"));
    // Tested beforehand because VerificaVersaoEm returns the same false for this case as for no
    // newer version.
    if (pedida && !LeVersao(versao)) {
        Mensagem(TextoSemVersaoLocal(versao), Icone::Exclamacao, Botoes::Ok, QStringLiteral("Atualizar Norvat"));
        return;
    }
    bool semConexao = false;
    VerificaVersaoEm(endereco, PastaPrograma(), &semConexao);
    if (pedida && semConexao)
        Mensagem(TextoSemConexaoAtualizacao(endereco), Icone::Exclamacao, Botoes::Ok,
                 QStringLiteral("Atualizar Norvat"));
}

QString TextoSemVersaoLocal(const QString& arquivo)
{
    return QStringLiteral("Não foi possível saber a versão instalada: o arquivo %1 não existe ou não tem a "
                          "versão na primeira linha.\nReinstale o Norvat ou copie o Versao.txt para a pasta do "
                          "programa.")
        .arg(QDir::toNativeSeparators(arquivo));
}

QString TextoSemConexaoAtualizacao(const QUrl& endereco)
{
    // Only the host name is shown, without the path of the version file.
    return QStringLiteral("Não foi possível conectar ao servidor de atualização %1.\n"
                          "Verifique a conexão com a internet e tente novamente.")
        .arg(endereco.host());
}

} // namespace shell
