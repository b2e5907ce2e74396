#pragma once
// Watches the statements a server's connection runs, so that a server gone
// off the network or hung is noticed within a second: a statement that has
// run for a moment has the server probed by a new connection attempt of its
// own, which counts as answered as soon as the server replies to its start
// (no login waited for); when the server replies nothing for PrazoSondaMs,
// or is not there, the statement's connection is cut, and the statement
// fails at once as a lost connection instead of waiting on a server that is
// gone. A server that answers (a long statement, a lock awaited) is probed
// again a little later, and its statement runs on. TCP keepalives on every
// connection do the same for a connection whose network broke while it was
// idle.
//
//   {
//       VigiaComando vigia(conexao, QStringLiteral("service=norvat dbname=loja"));
//       q.exec(); // cut when the server stops answering
//   }

#include <QString>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

class VigiaComando {
public:
    // <conexao>: libpq's connection (PGconn*) whose statement is watched;
    // <parametros>: libpq's connection parameters that reach the same server.
    VigiaComando(void* conexao, const QString& parametros);
    ~VigiaComando();
    VigiaComando(const VigiaComando&) = delete;
    VigiaComando& operator=(const VigiaComando&) = delete;

    // Whether the watch cut the connection.
    bool Cortou() const;

private:
    quint64 id_ = 0;
};

// What a server answers a new connection begun to it (libpq's parameters
// <parametros>), taken as answered as soon as the server replies to the
// connection's start (its request for a password, its acceptance, a refusal
// of its own), without waiting for the login; the attempt is then dropped.
// Calado: nothing came within <prazoMs> (the server stopped, hung, its
// machine gone). Ausente: the attempt failed otherwise and libpq's ping
// finds no server there (nothing listening at its address).
enum class RespostaServidor { Respondeu, Calado, Ausente };
RespostaServidor SondaServidor(const QByteArray& parametros, int prazoMs);

// Whether the shop's database can be reached now, asked as cheaply as can
// be: on a server, libpq's ping of the connection service <servico> (no
// login, no session; a server stopped, away or refusing connections while
// it starts or stops does not answer); on the file, whether Norvat.mdb is
// in <pasta>. It may wait up to TempoSondaS: run it off the screen's thread.
bool BancoAlcancavel(const QString& servico, const QString& base, const QString& pasta);

// How long a statement runs before the server is probed, in milliseconds.
constexpr int PrimeiraSondaMs = 200;
// How long after an answered probe the server is probed again, in
// milliseconds.
constexpr int EsperaSondaMs = 300;
// How long a statement's probe waits for the server's first reply, in
// milliseconds: a server that replies nothing for that long is lost. A
// healthy server on a machine with every core busy has taken over 700 ms to
// start the session that replies.
constexpr int PrazoSondaMs = 1500;
// How long a ping or a connection that logs in waits for the server, in
// seconds (libpq's shortest connect_timeout).
constexpr int TempoSondaS = 2;

} // namespace nucleo
