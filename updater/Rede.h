#pragma once
// The updater's only way to the network: one download at a time, waited for
// while the window keeps painting. Rede is the interface; RedeQt fetches over
// QNetworkAccessManager; tests install a scripted one, so no test touches the
// network.

#include <QByteArray>
#include <QUrl>
#include <functional>
#include "updater/EspacoNomes.h"

namespace updater {

enum class Baixa {
    Ok,
    FalhaRede,      // no connection, refused, TLS or any transfer error
    Recusada,       // the server answered outside 2xx
    Excedeu,        // more bytes than the limit
    TempoEsgotado,  // nothing received for the time-out
    GravacaoFalhou, // the receiver refused the bytes (disk full, read-only)
};

class Rede {
public:
    virtual ~Rede() = default;
    // Fetches <endereco>, handing the bytes to <recebe> as they arrive, in
    // order; <recebe> returns false to stop. More than <limite> bytes in all
    // stops the download. Only Baixa::Ok means every byte was handed over.
    using Recebe = std::function<bool(const QByteArray&)>;
    virtual Baixa Busca(const QUrl& endereco, qint64 limite, const Recebe& recebe) = 0;
};

class RedeQt : public Rede {
public:
    // <tempoLimiteMs>: the longest wait for the next bytes.
    explicit RedeQt(int tempoLimiteMs = 15000) : tempoLimiteMs_(tempoLimiteMs) {}
    Baixa Busca(const QUrl& endereco, qint64 limite, const Recebe& recebe) override;

private:
    int tempoLimiteMs_;
};

// The network service in use: RedeQt until a test installs another (nullptr:
// back to RedeQt). Not owned.
Rede& RedeAtual();
void DefineRede(Rede* rede);

} // namespace updater
