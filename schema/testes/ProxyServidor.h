#pragma once
// A server reached over TCP that goes off the network without being
// stopped: a proxy of the test on 127.0.0.1 that forwards every connection
// to the run's private server (its Unix socket) and can stop forwarding
// without closing anything, as a network that drops every packet does. A
// connection service of its own ("norvat-proxy", in a service file of the
// test that keeps the run's services) reaches the server through it.
//
//   ProxyServidor proxy;
//   ASSERT_TRUE(proxy.Inicia());
//   banco.AbreServidor(ProxyServidor::Servico, base);
//   proxy.Poe(ProxyServidor::Modo::Mudo);       // nothing goes either way
//   proxy.Poe(ProxyServidor::Modo::Encaminha);  // back, with what waited

#include "schema/testes/BancoServidor.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>
#include "schema/EspacoNomes.h"

namespace schema {

class ProxyServidor {
public:
    static constexpr const char* Servico = "norvat-proxy";
    enum class Modo {
        Encaminha, // both ways
        Mudo,      // neither way: the connections stay open, silent
        Surdo,     // to the server, nothing back
    };

    ProxyServidor() = default;
    ~ProxyServidor()
    {
        parar_ = true;
        if (thread_.joinable())
            thread_.join();
        for (const Par& p : pares_) {
            ::close(p.cliente);
            ::close(p.servidor);
        }
        if (ouvinte_ >= 0)
            ::close(ouvinte_);
        if (!servicosAntes_.isNull())
            qputenv("PGSERVICEFILE", servicosAntes_);
    }
    ProxyServidor(const ProxyServidor&) = delete;
    ProxyServidor& operator=(const ProxyServidor&) = delete;

    // Listens on a free port of 127.0.0.1 and names the service
    // "norvat-proxy" (the run's user, through this proxy) in a service
    // file of its own, kept while the proxy lives. False off a server run.
    bool Inicia()
    {
        const QString servicos = qEnvironmentVariable("PGSERVICEFILE");
        QFile arquivo(servicos);
        if (ServicoDeTeste().isEmpty() || !arquivo.open(QIODevice::ReadOnly))
            return false;
        const QByteArray texto = arquivo.readAll();
        // The run's service: its socket's folder and port, its user.
        QByteArray host, porta = "5432", usuario;
        for (const QByteArray& linha : LinhasDoServico({"host", "port", "user"}).split('\n')) {
            const QByteArray valor = linha.mid(linha.indexOf('=') + 1);
            if (linha.startsWith("host="))
                host = valor;
            else if (linha.startsWith("port="))
                porta = valor;
            else if (linha.startsWith("user="))
                usuario = valor;
        }
        if (!host.startsWith('/'))
            return false;
        destino_ = host + "/.s.PGSQL." + porta;
        ouvinte_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::bind(ouvinte_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(ouvinte_, 64) != 0
            || ::getsockname(ouvinte_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return false;
        porta_ = ntohs(a.sin_port);
        if (!pasta_.isValid())
            return false;
        QFile novo(pasta_.filePath(QStringLiteral("pg_service.conf")));
        if (!novo.open(QIODevice::WriteOnly))
            return false;
        novo.write(texto);
        novo.write("\n[" + QByteArray(Servico) + "]\nhost=127.0.0.1\nport=" + QByteArray::number(porta_)
                   + "\nuser=" + usuario + "\ndbname=postgres\n");
        novo.close();
        servicosAntes_ = qgetenv("PGSERVICEFILE");
        qputenv("PGSERVICEFILE", QFile::encodeName(novo.fileName()));
        thread_ = std::thread([this] { Trabalha(); });
        return true;
    }

    void Poe(Modo modo)
    {
        std::lock_guard trava(m_);
        modo_ = modo;
        ateQuando_ = {};
        gatilho_.clear();
    }
    // <modo> for <ms> milliseconds, then forwarding again.
    void PoePor(Modo modo, int ms)
    {
        std::lock_guard trava(m_);
        modo_ = modo;
        ateQuando_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        gatilho_.clear();
    }
    // Forwards until a message to the server carries <texto> (it goes on),
    // then is <modo> for <ms> milliseconds: the answer to that message is
    // what is lost.
    void PoeApos(const QByteArray& texto, Modo modo, int ms)
    {
        std::lock_guard trava(m_);
        modo_ = Modo::Encaminha;
        gatilho_ = texto;
        modoGatilho_ = modo;
        msGatilho_ = ms;
    }

private:
    struct Par {
        int cliente = -1, servidor = -1;
        bool clienteFim = false, servidorFim = false;
    };

    Modo ModoAgora()
    {
        std::lock_guard trava(m_);
        if (ateQuando_ != std::chrono::steady_clock::time_point{} && std::chrono::steady_clock::now() >= ateQuando_) {
            modo_ = Modo::Encaminha;
            ateQuando_ = {};
        }
        return modo_;
    }

    void Gatilho(const char* dados, ssize_t n)
    {
        std::lock_guard trava(m_);
        if (gatilho_.isEmpty() || !QByteArray::fromRawData(dados, n).contains(gatilho_))
            return;
        gatilho_.clear();
        modo_ = modoGatilho_;
        ateQuando_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(msGatilho_);
    }

    // Moves what <de> has to <para>; false at its end.
    bool Passa(int de, int para, bool doCliente)
    {
        char buffer[65536];
        const ssize_t n = ::recv(de, buffer, sizeof buffer, 0);
        if (n <= 0) {
            ::shutdown(para, SHUT_WR);
            return false;
        }
        for (ssize_t feito = 0; feito < n;) {
            const ssize_t w = ::send(para, buffer + feito, size_t(n - feito), MSG_NOSIGNAL);
            if (w <= 0)
                break;
            feito += w;
        }
        if (doCliente)
            Gatilho(buffer, n);
        return true;
    }

    void Trabalha()
    {
        while (!parar_) {
            const Modo modo = ModoAgora();
            std::vector<pollfd> fds;
            fds.push_back({ouvinte_, POLLIN, 0});
            for (const Par& p : pares_) {
                const bool ida = modo != Modo::Mudo && !p.clienteFim;
                const bool volta = modo == Modo::Encaminha && !p.servidorFim;
                fds.push_back({p.cliente, short(ida ? POLLIN : 0), 0});
                fds.push_back({p.servidor, short(volta ? POLLIN : 0), 0});
            }
            if (::poll(fds.data(), nfds_t(fds.size()), 20) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int cliente = ::accept(ouvinte_, nullptr, nullptr);
                const int servidor = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un u{};
                u.sun_family = AF_UNIX;
                qstrncpy(u.sun_path, destino_.constData(), sizeof u.sun_path);
                if (cliente >= 0 && ::connect(servidor, reinterpret_cast<sockaddr*>(&u), sizeof u) == 0) {
                    pares_.push_back({cliente, servidor});
                } else {
                    ::close(cliente);
                    ::close(servidor);
                }
            }
            for (size_t i = 0; i < pares_.size() && 1 + 2 * i + 1 < fds.size(); ++i) {
                Par& p = pares_[i];
                if ((fds[1 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)) && fds[1 + 2 * i].events)
                    p.clienteFim = !Passa(p.cliente, p.servidor, true);
                if ((fds[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)) && fds[2 + 2 * i].events)
                    p.servidorFim = !Passa(p.servidor, p.cliente, false);
            }
            // Pairs ended both ways go.
            for (auto i = pares_.begin(); i != pares_.end();) {
                if (i->clienteFim && i->servidorFim) {
                    ::close(i->cliente);
                    ::close(i->servidor);
                    i = pares_.erase(i);
                } else {
                    ++i;
                }
            }
        }
    }

    QTemporaryDir pasta_;
    QByteArray servicosAntes_;
    QByteArray destino_;
    int ouvinte_ = -1;
    quint16 porta_ = 0;
    std::vector<Par> pares_; // only the proxy's thread touches them
    std::mutex m_;
    Modo modo_ = Modo::Encaminha;
    std::chrono::steady_clock::time_point ateQuando_{};
    QByteArray gatilho_;
    Modo modoGatilho_ = Modo::Encaminha;
    int msGatilho_ = 0;
    std::atomic<bool> parar_{false};
    std::thread thread_;
};

} // namespace schema
