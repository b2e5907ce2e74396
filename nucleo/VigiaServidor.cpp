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
#include <optional>
#include <thread>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

using Relogio = std::chrono::steady_clock;

// What the watch's own connection to a server tells of it.
enum class Eco {
    Respondeu, // something came from the server
    Calado,    // nothing came in time
    Perdida,   // the connection is gone (the session ended, the server restarted)
};

// Sends a trivial statement on <c> (non-blocking) and waits up to <prazoMs>
// for the server's first reply to it. The statement is then read to its
// end, so the connection is ready for the next time. One the server left
// unanswered (it said nothing in time) stays on the connection: the next
// time, its answer, come meanwhile, is put aside and a new statement sent,
// or, still to come, is the one waited for. <utilizavel>: whether the
// connection may be asked again.
Eco Pergunta(PGconn* c, int prazoMs, bool& utilizavel)
{
    utilizavel = false;
    // What the server sent meanwhile (a notice, its farewell, the answer
    // to the last statement) is taken in first: a session it ended is seen
    // here.
    if (PQstatus(c) != CONNECTION_OK || !PQconsumeInput(c) || PQstatus(c) != CONNECTION_OK)
        return Eco::Perdida;
    const int soquete = PQsocket(c);
    if (soquete < 0)
        return Eco::Perdida;
    auto fim = Relogio::now() + std::chrono::milliseconds(prazoMs);
    const auto espera = [&](short evento) {
        for (;;) {
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fim - Relogio::now()).count();
            if (resta <= 0)
                return false;
            pollfd p{soquete, evento, 0};
            const int n = ::poll(&p, 1, int(resta));
            if (n < 0 && errno == EINTR)
                continue;
            return n > 0;
        }
    };
    if (!PQisBusy(c)) {
        // The last statement's answer, if it came late, tells nothing of now.
        while (PGresult* r = PQgetResult(c))
            PQclear(r);
        if (!PQsendQuery(c, "SELECT 1"))
            return Eco::Perdida;
    }
    for (;;) {
        const int f = PQflush(c);
        if (f < 0)
            return Eco::Perdida;
        if (f == 0)
            break;
        if (!espera(POLLOUT)) {
            utilizavel = true;
            return Eco::Calado;
        }
    }
    if (!espera(POLLIN)) {
        utilizavel = true;
        return Eco::Calado;
    }
    if (!PQconsumeInput(c) || PQstatus(c) != CONNECTION_OK)
        return Eco::Perdida;
    // The server answered; the rest of its answer is read (a moment more,
    // else the next time).
    utilizavel = true;
    fim = Relogio::now() + std::chrono::milliseconds(prazoMs);
    while (PQisBusy(c)) {
        if (!espera(POLLIN))
            return Eco::Respondeu;
        if (!PQconsumeInput(c)) {
            utilizavel = false;
            return Eco::Respondeu;
        }
    }
    bool ok = true;
    while (PGresult* r = PQgetResult(c)) {
        ok = ok && PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
    }
    utilizavel = ok && PQstatus(c) == CONNECTION_OK;
    return Eco::Respondeu;
}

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
    QByteArray chave;      // the server and database (the watch's own connection's)
    QByteArray parametros; // those of a probe by a new connection
    Relogio::time_point proxima; // when the server is probed next
    bool sondando = false;
    bool cortou = false;
};

// The watch's own connection to one server and database.
struct Sonda {
    QByteArray extras;         // the program's own parameters added to it
    PGconn* conexao = nullptr; // open and idle (null: not open, or in use)
    bool emUso = false;        // taken by the watch's thread for a probe
    bool abrindo = false;      // being opened in the background
    bool calado = false;       // its last statement went unanswered
    int sessoes = 0;           // the program's sessions to it
    Relogio::time_point tentativa; // when its opening was last begun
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

    quint64 Vigia_(int soquete, QByteArray chave, QByteArray parametros)
    {
        std::lock_guard trava(m_);
        const quint64 id = ++ultimo_;
        // Its own connection lost (or never had): opened again.
        Abre(chave);
        Vigiado v;
        v.soquete = soquete;
        v.chave = std::move(chave);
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

    void Aberta(const QString& nome, const QByteArray& chave, const QByteArray& extras)
    {
        std::lock_guard trava(m_);
        if (sessoes_.count(nome))
            return;
        sessoes_.emplace(nome, chave);
        Sonda& s = sondas_[chave];
        s.extras = extras;
        ++s.sessoes;
        Abre(chave);
    }

    void Fechada(const QString& nome)
    {
        PGconn* fecha = nullptr;
        {
            std::lock_guard trava(m_);
            const auto i = sessoes_.find(nome);
            if (i == sessoes_.end())
                return;
            Sonda& s = sondas_[i->second];
            sessoes_.erase(i);
            if (--s.sessoes > 0)
                return;
            // The last session gone: the watch's own goes with it (one in
            // use or being opened is closed by whoever holds it).
            fecha = s.conexao;
            s.conexao = nullptr;
        }
        if (fecha)
            PQfinish(fecha);
    }

    bool TemSonda(const QByteArray& chave)
    {
        std::lock_guard trava(m_);
        const auto i = sondas_.find(chave);
        return i != sondas_.end() && (i->second.conexao || i->second.emUso);
    }

private:
    // Begins opening the watch's own connection to <chave> in the
    // background, when the program has a session there and it is neither
    // open nor being opened (at most once a second: a server that refuses it
    // is not asked at every statement). Called with m_ held.
    void Abre(const QByteArray& chave)
    {
        const auto i = sondas_.find(chave);
        if (i == sondas_.end())
            return;
        Sonda& s = i->second;
        const auto agora = Relogio::now();
        if (s.sessoes <= 0 || s.conexao || s.emUso || s.abrindo
            || (s.tentativa != Relogio::time_point() && agora - s.tentativa < std::chrono::seconds(1)))
            return;
        s.abrindo = true;
        s.tentativa = agora;
        const QByteArray parametros = chave + ' ' + s.extras;
        std::thread([this, chave, parametros] {
            PGconn* c = PQconnectdb(parametros.constData());
            bool pronta = PQstatus(c) == CONNECTION_OK && PQsetnonblocking(c, 1) == 0;
            // What the server says on it (its farewell when someone ends
            // it) is the watch's to read, not the standard error's.
            if (c)
                PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
            // Its first statement answered (the session's first answers
            // are its slowest): ready.
            bool utilizavel = false;
            pronta = pronta && Pergunta(c, TempoSondaS * 1000, utilizavel) == Eco::Respondeu && utilizavel;
            {
                std::lock_guard trava(m_);
                Sonda& s = sondas_[chave];
                s.abrindo = false;
                if (pronta && s.sessoes > 0 && !s.conexao && !s.emUso) {
                    s.conexao = c;
                    c = nullptr;
                }
            }
            if (c)
                PQfinish(c);
        }).detach();
    }

    // Whether the server of <chave> answers: on the watch's own connection when
    // it is open, else by a new connection attempt. Called with m_ held, let
    // go of meanwhile.
    bool Responde(std::unique_lock<std::mutex>& trava, const QByteArray& chave, const QByteArray& parametros)
    {
        PGconn* c = nullptr;
        if (const auto i = sondas_.find(chave); i != sondas_.end() && i->second.conexao) {
            c = i->second.conexao;
            i->second.conexao = nullptr;
            i->second.emUso = true;
        }
        trava.unlock();
        std::optional<bool> responde;
        bool calado = false;
        if (c) {
            bool utilizavel = false;
            const Eco eco = Pergunta(c, PrazoRespostaMs, utilizavel);
            if (eco != Eco::Perdida)
                responde = eco == Eco::Respondeu;
            calado = eco == Eco::Calado;
            // One that said nothing keeps its statement: the server's
            // answer to it, once it runs again, is read the next time.
            if (!utilizavel) {
                PQfinish(c);
                c = nullptr;
            }
        }
        if (!responde)
            responde = SondaServidor(parametros, PrazoSondaMs) == RespostaServidor::Respondeu;
        trava.lock();
        if (const auto i = sondas_.find(chave); i != sondas_.end()) {
            Sonda& s = i->second;
            s.emUso = false;
            s.calado = calado && c;
            if (c && s.sessoes > 0 && !s.conexao) {
                s.conexao = c;
                c = nullptr;
            }
        }
        if (c)
            PQfinish(c);
        else if (*responde)
            Abre(chave);
        return *responde;
    }

public:
    // Whether the server of <chave>, which left the watch's own connection
    // unanswered, still says nothing on it.
    bool Calado(const QByteArray& chave)
    {
        std::unique_lock trava(m_);
        const auto i = sondas_.find(chave);
        if (i == sondas_.end() || !i->second.conexao || !i->second.calado)
            return false;
        PGconn* c = i->second.conexao;
        i->second.conexao = nullptr;
        i->second.emUso = true;
        trava.unlock();
        bool utilizavel = false;
        const Eco eco = Pergunta(c, PrazoRespostaMs, utilizavel);
        trava.lock();
        Sonda& s = sondas_[chave];
        s.emUso = false;
        s.calado = eco == Eco::Calado && utilizavel;
        if (utilizavel && s.sessoes > 0 && !s.conexao) {
            s.conexao = c;
            c = nullptr;
        }
        trava.unlock();
        if (c)
            PQfinish(c);
        return eco == Eco::Calado;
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
                const QByteArray chave = v.chave;
                const bool responde = Responde(trava, chave, parametros);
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
    // The watch's own connections, by server and database; the program's
    // sessions, by name, with their server and database.
    std::map<QByteArray, Sonda> sondas_;
    std::map<QString, QByteArray> sessoes_;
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
    id_ = Vigia::Instancia().Vigia_(soquete, parametros.toUtf8(),
                                    (parametros + QStringLiteral(" connect_timeout=%1").arg(TempoSondaS)).toUtf8());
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

void SessaoAberta(const QString& nome, const QString& parametros, const QString& extras)
{
    Vigia::Instancia().Aberta(nome, parametros.toUtf8(),
                              (extras + QStringLiteral(" connect_timeout=%1").arg(TempoSondaS * 2)).toUtf8());
}

void SessaoFechada(const QString& nome)
{
    Vigia::Instancia().Fechada(nome);
}

bool ServidorCalado(const QString& parametros)
{
    return Vigia::Instancia().Calado(parametros.toUtf8());
}

bool SondaAberta(const QString& parametros)
{
    return Vigia::Instancia().TemSonda(parametros.toUtf8());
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
