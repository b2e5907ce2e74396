#include "nucleo/VigiaServidor.h"

#include "nucleo/ConexaoServidor.h"

#include <QDir>
#include <QFileInfo>
#include <libpq-fe.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

using Relogio = std::chrono::steady_clock;

} // namespace

RespostaServidor SondaServidor(const QByteArray& parametros, int prazoMs)
{
    const auto fim = Relogio::now() + std::chrono::milliseconds(prazoMs);
    PGconn* c = PQconnectStart(parametros.constData());
    if (!c)
        return RespostaServidor::Respondeu; // no memory: nothing known of the server
    PostgresPollingStatusType passo = PGRES_POLLING_WRITING;
    for (;;) {
        if (PQstatus(c) == CONNECTION_BAD || passo == PGRES_POLLING_FAILED) {
            PQfinish(c);
            return PQping(parametros.constData()) == PQPING_NO_RESPONSE ? RespostaServidor::Ausente
                                                                       : RespostaServidor::Respondeu;
        }
        if (passo == PGRES_POLLING_OK)
            break;
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fim - Relogio::now()).count();
        const int soquete = PQsocket(c);
        if (resta <= 0 || soquete < 0) {
            PQfinish(c);
            return RespostaServidor::Calado;
        }
        const bool lendo = passo == PGRES_POLLING_READING;
        pollfd p{soquete, short(lendo ? POLLIN : POLLOUT), 0};
        const int n = ::poll(&p, 1, int(resta));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            PQfinish(c);
            return RespostaServidor::Calado;
        }
        passo = PQconnectPoll(c);
        // Something came from the server (only it writes to the socket)
        // and was no farewell: it is there.
        if (lendo && passo != PGRES_POLLING_FAILED && PQstatus(c) != CONNECTION_BAD)
            break;
    }
    PQfinish(c);
    return RespostaServidor::Respondeu;
}

namespace {

// One statement being watched.
struct Vigiado {
    int soquete = -1;
    QByteArray parametros;
    Relogio::time_point proxima; // when the server is probed next
    bool sondando = false;
    bool cortou = false;
};

// The watch's own thread, started with the first statement watched and
// kept for the whole run (never destroyed: a statement may be watched
// while the program ends).
class Vigia {
public:
    static Vigia& Instancia()
    {
        static Vigia* vigia = new Vigia;
        return *vigia;
    }

    quint64 Vigia_(int soquete, QByteArray parametros)
    {
        std::lock_guard trava(m_);
        const quint64 id = ++ultimo_;
        Vigiado v;
        v.soquete = soquete;
        v.parametros = std::move(parametros);
        v.proxima = Relogio::now() + std::chrono::milliseconds(PrimeiraSondaMs);
        const Relogio::time_point proxima = v.proxima;
        vigiados_.emplace(id, std::move(v));
        if (!thread_.joinable())
            thread_ = std::thread([this] { Trabalha(); });
        // The thread is woken only when it would wake too late: a statement
        // begun after another is probed after it (waking it for every
        // statement would cost each one a switch of threads).
        if (proxima < esperaAte_)
            cv_.notify_one();
        return id;
    }

    // Ends the watch; whether it cut the connection.
    bool Solta(quint64 id)
    {
        std::lock_guard trava(m_);
        const auto i = vigiados_.find(id);
        if (i == vigiados_.end())
            return false;
        const bool cortou = i->second.cortou;
        vigiados_.erase(i);
        return cortou;
    }

    bool Cortou(quint64 id)
    {
        std::lock_guard trava(m_);
        const auto i = vigiados_.find(id);
        return i != vigiados_.end() && i->second.cortou;
    }

private:
    void Trabalha()
    {
        std::unique_lock trava(m_);
        for (;;) {
            Relogio::time_point proxima = Relogio::time_point::max();
            for (const auto& [id, v] : vigiados_)
                if (!v.sondando && !v.cortou && v.proxima < proxima)
                    proxima = v.proxima;
            esperaAte_ = proxima;
            if (proxima == Relogio::time_point::max())
                cv_.wait(trava);
            else
                cv_.wait_until(trava, proxima);
            // Awake: a statement watched from now is seen without a call.
            esperaAte_ = Relogio::time_point::min();
            const auto agora = Relogio::now();
            for (auto& [id, v] : vigiados_) {
                if (v.sondando || v.cortou || v.proxima > agora)
                    continue;
                v.sondando = true;
                const quint64 sondado = id;
                const QByteArray parametros = v.parametros;
                trava.unlock();
                const bool responde = SondaServidor(parametros, PrazoSondaMs) == RespostaServidor::Respondeu;
                trava.lock();
                // The statement may have ended meanwhile (its socket then
                // belongs to nobody here): only one still watched is cut.
                // Every statement on the same server due by the probe's
                // start is judged by it.
                const auto i = vigiados_.find(sondado);
                if (i != vigiados_.end())
                    i->second.sondando = false;
                for (auto& item : vigiados_) {
                    Vigiado& w = item.second;
                    if (w.sondando || w.cortou || w.parametros != parametros || w.proxima > agora)
                        continue;
                    if (!responde) {
                        ::shutdown(w.soquete, SHUT_RDWR);
                        w.cortou = true;
                    } else {
                        w.proxima = Relogio::now() + std::chrono::milliseconds(EsperaSondaMs);
                    }
                }
                break; // the list may have changed: look at it again
            }
        }
    }

    std::mutex m_;
    std::condition_variable cv_;
    std::map<quint64, Vigiado> vigiados_;
    quint64 ultimo_ = 0;
    // Until when the thread waits (min: it is awake; max: until called).
    Relogio::time_point esperaAte_ = Relogio::time_point::max();
    std::thread thread_;
};

} // namespace

VigiaComando::VigiaComando(void* conexao, const QString& parametros)
{
    auto* pg = static_cast<PGconn*>(conexao);
    const int soquete = pg ? PQsocket(pg) : -1;
    if (soquete < 0)
        return;
    id_ = Vigia::Instancia().Vigia_(soquete, (parametros + QStringLiteral(" connect_timeout=%1").arg(TempoSondaS)).toUtf8());
}

VigiaComando::~VigiaComando()
{
    if (id_)
        Vigia::Instancia().Solta(id_);
}

bool VigiaComando::Cortou() const
{
    return id_ && Vigia::Instancia().Cortou(id_);
}

bool BancoAlcancavel(const QString& servico, const QString& base, const QString& pasta)
{
    if (servico.isEmpty())
        return QFileInfo::exists(QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo)));
    const std::optional<EstadoServidor> estado = EstadoServidor::De(servico, base);
    if (!estado)
        return false;
    return PQping((estado->parametros + QStringLiteral(" connect_timeout=%1").arg(TempoSondaS)).toUtf8().constData())
           == PQPING_OK;
}

} // namespace nucleo
