#pragma once
// Watches the statements a server's connection runs, so that a server gone
// off the network or hung is noticed within a second: a statement that has
// run for a moment has the server asked whether it is there, on a
// connection of the watch's own kept open beside the program's sessions to
// that server (opened in the background with the first of them, closed
// with the last): a trivial statement sent on it, answered in milliseconds
// by a server that runs, however busy its statement or its machine. When it
// answers nothing for PrazoRespostaMs, the statement's connection is cut,
// and the statement fails at once as a lost connection instead of waiting
// on a server that is gone. While that connection is not open (not yet, or
// lost: the server restarted, the session ended by someone), the server is
// probed by a new connection attempt of its own, which counts as answered
// as soon as the server replies to its start (no login waited for), and is
// lost when it replies nothing for PrazoSondaMs, or is not there. A server
// that answers (a long statement, a lock awaited) is probed again a little
// later, and its statement runs on. TCP keepalives on every connection do
// the same for a connection whose network broke while it was idle.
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
// The program's sessions to a server, so that the watch keeps its own
// connection to that server open while any of them is (one for every
// server, named as the program's sessions, NomeNoServidor): <nome>, the
// session's connection name; <parametros>, libpq's parameters that reach
// the server and database (as given to VigiaComando); <extras>, parameters
// of the program's own added to the watch's connection (its name, its
// keepalives). Each may be called from any thread; a name not opened is
// let go of quietly.
void SessaoAberta(const QString& nome, const QString& parametros, const QString& extras);
void SessaoFechada(const QString& nome);
// Whether the server of <parametros> left the watch's own connection
// unanswered (a statement cut for it) and still says nothing on it after
// PrazoRespostaMs: a new session would wait its whole connect_timeout on
// it. False whenever that is not known (the connection not open, or the
// server answered last): only then is the server asked.
bool ServidorCalado(const QString& parametros);
// Whether the watch has its own connection to the server of <parametros>
// open (for the tests: it opens in the background).
bool SondaAberta(const QString& parametros);

bool BancoAlcancavel(const QString& servico, const QString& base, const QString& pasta);

// How long a statement runs before the server is probed, in milliseconds.
constexpr int PrimeiraSondaMs = 100;
// How long after an answered probe the server is probed again, in
// milliseconds.
constexpr int EsperaSondaMs = 300;
// How long the watch's own connection waits for the answer to its trivial
// statement, in milliseconds: a server that sends nothing for that long is
// lost. A session that already exists answers in milliseconds even on a
// machine with every core busy.
constexpr int PrazoRespostaMs = 400;
// How long a probe by a new connection (the watch's own not open) waits for
// the server's first reply, in milliseconds: a server that replies nothing
// for that long is lost. A healthy server on a machine with every core busy
// has taken over 700 ms to start the session that replies.
constexpr int PrazoSondaMs = 1500;
// How long a ping or a connection that logs in waits for the server, in
// seconds (libpq's shortest connect_timeout).
constexpr int TempoSondaS = 2;

} // namespace nucleo
