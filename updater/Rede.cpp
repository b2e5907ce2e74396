/*
 * Turns an asynchronous Qt request into one blocking call: Busca runs a local event loop until the
 * reply finishes, then reduces the outcome to one Baixa value. Signal handlers pass the bytes on
 * and may end the reply early, leaving their reason in parada, which is read first after the loop.
 * RedeAtual picks the service that callers use.
 */
#include "updater/Rede.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>
#include <optional>
#include "updater/EspacoNomes.h"

namespace updater {

Baixa RedeQt::Busca(const QUrl& endereco, qint64 limite, const Recebe& recebe)
{
    if (!endereco.isValid())
        return Baixa::FalhaRede;
    QNetworkAccessManager rede;
    QNetworkRequest pedido(endereco);
    pedido.setTransferTimeout(tempoLimiteMs_);
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> resposta(rede.get(pedido));

    std::optional<Baixa> parada;
    qint64 recebidos = 0;
    auto situacaoAceita = [&] {
        const QVariant situacao = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A reply without a status, as when the connection fails, passes here, so it ends as
        // FalhaRede and not as Recusada.
        return !situacao.isValid() || (situacao.toInt() >= 200 && situacao.toInt() < 300);
    };
    auto para = [&](Baixa motivo) {
        // The first reason stays: abort() emits signals itself, so handlers may run again.
        if (!parada)
            parada = motivo;
        resposta->abort();
    };
    QObject::connect(resposta.get(), &QNetworkReply::metaDataChanged, [&] {
        if (!situacaoAceita())
            para(Baixa::Recusada);
        else if (resposta->header(QNetworkRequest::ContentLengthHeader).toLongLong() > limite)
            para(Baixa::Excedeu);
    });
    QObject::connect(resposta.get(), &QNetworkReply::readyRead, [&] {
        if (parada)
            return;
        if (!situacaoAceita()) {
            para(Baixa::Recusada);
            return;
        }
        const QByteArray parte = resposta->readAll();
        recebidos += parte.size();
        // With a limit of 10, chunks of 6 and 5 bytes make 11: the first was already handed over,
        // the second is withheld.
        if (recebidos > limite)
            para(Baixa::Excedeu);
        else if (!parte.isEmpty() && !recebe(parte))
            para(Baixa::GravacaoFalhou);
    });
    QEventLoop espera;
    QObject::connect(resposta.get(), &QNetworkReply::finished, &espera, &QEventLoop::quit);
    // The window waits for the download as for one long call: typing and
    // clicks wait, timers and painting go on.
    if (!resposta->isFinished())
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    // Tested before the error code: abort() also leaves OperationCanceledError, which would pass
    // for a time-out.
    if (parada)
        return *parada;
    if (resposta->error() == QNetworkReply::OperationCanceledError)
        return Baixa::TempoEsgotado; // the transfer time-out aborts the reply
    // Qt also reports a 404 as an error, so the status comes first.
    if (!situacaoAceita())
        return Baixa::Recusada;
    if (resposta->error() != QNetworkReply::NoError)
        return Baixa::FalhaRede;
    // Bytes that came with the end of the answer.
    const QByteArray resto = resposta->readAll();
    recebidos += resto.size();
    if (recebidos > limite)
        return Baixa::Excedeu;
    if (!resto.isEmpty() && !recebe(resto))
        return Baixa::GravacaoFalhou;
    return Baixa::Ok;
}

namespace {
Rede* instalada = nullptr;
}

Rede& RedeAtual()
{
    static RedeQt producao;
    return instalada ? *instalada : producao;
}

void DefineRede(Rede* rede)
{
    instalada = rede;
}

} // namespace updater
