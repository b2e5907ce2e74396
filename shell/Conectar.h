#pragma once
// The database connections of the main program: five shared pairs for short
// tasks of windows and modules (ConectaModulo1..5), and one pair of its own
// for every window that reads the database (ConexaoJanela). Every opening
// uses the session's database folder; a failed opening marks the session not
// connected and tells the database-missing window (AoFalharConexao).

#include "nucleo/Banco.h"
#include "nucleo/Sessao.h"

#include <functional>
#include "shell/EspacoNomes.h"

namespace shell {

// Opens <the session's folder>/Norvat.mdb into the given connection. On
// failure the session is not connected and AoFalharConexao runs; returns
// false.
bool AbreConexao(Banco& banco, Sessao& sessao);

// Called on every failed opening (the database-missing window answers it).
void DefineAoFalharConexao(std::function<void()> acao);
// Why the last connection failed (the server's reason, in Portuguese), or
// the empty text after one that succeeded.
QString UltimoErroConexao();
// What a user is told of the last failed connection: the server's reason,
// or the file's with the folder it was looked for in.
QString TextoFalhaConexao();
// The answer to a failed connection of a program without the
// database-missing notice (the till): one message box with
// TextoFalhaConexao for all the connections that failed in one turn of the
// event loop (a load opening several says it once).
void AvisaFalhaConexao();

// Shared pairs 1..5. Opening pair 1 marks the session connected.
bool ConectaModulo(int par, Sessao& sessao);
void DisconectaModulo(int par);
// The connection of a shared pair (open or not).
Banco& Conexao(int par);

inline bool ConectaModulo1(Sessao& sessao) { return ConectaModulo(1, sessao); }
inline bool ConectaModulo2(Sessao& sessao) { return ConectaModulo(2, sessao); }
inline bool ConectaModulo3(Sessao& sessao) { return ConectaModulo(3, sessao); }
inline bool ConectaModulo4(Sessao& sessao) { return ConectaModulo(4, sessao); }
inline bool ConectaModulo5(Sessao& sessao) { return ConectaModulo(5, sessao); }
inline void DisconectaModulo1() { DisconectaModulo(1); }
inline void DisconectaModulo2() { DisconectaModulo(2); }
inline void DisconectaModulo3() { DisconectaModulo(3); }
inline void DisconectaModulo4() { DisconectaModulo(4); }
inline void DisconectaModulo5() { DisconectaModulo(5); }

// A window's own connection: opened when the window loads, closed when it
// unloads (or when this object goes away).
class ConexaoJanela {
public:
    bool Conecta(Sessao& sessao) { return AbreConexao(banco_, sessao); }
    // Opens again a connection whose opening failed (the database away when
    // the window loaded), the way the load opened it: whether it is open
    // now. A failure is told as the load's (AoFalharConexao), or not at all
    // when <calado> (a timer's attempt).
    bool Reabre(Sessao& sessao, bool calado = false);
    void Disconecta() { banco_.Fecha(); }
    bool Conectado() const { return banco_.Aberto(); }
    Banco& banco() { return banco_; }

private:
    Banco banco_;
};

// Reads the two colours of the settings file into the session, with their
// defaults (button face; light yellow).
void CarregaCores(Sessao& sessao);

} // namespace shell
