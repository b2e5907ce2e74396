#pragma once
// The database connections of the main program: five shared pairs for short
// tasks of windows and modules (ConectaModulo1..5), and one pair of its own
// for every window that reads the database (ConexaoJanela). Every opening
// uses the folder in CaminhoBanco; a failed opening sets BancoConectado to 0
// and tells the database-missing window (AoFalharConexao).

#include "nucleo/Banco.h"

#include <functional>
#include "shell/EspacoNomes.h"

namespace shell {

// Opens <CaminhoBanco>/Norvat.mdb into the given connection. On failure
// BancoConectado becomes 0 and AoFalharConexao runs; returns false.
bool AbreConexao(Banco& banco);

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

// Shared pairs 1..5. Opening pair 1 sets BancoConectado to 1.
bool ConectaModulo(int par);
void DisconectaModulo(int par);
// The connection of a shared pair (open or not).
Banco& Conexao(int par);

inline bool ConectaModulo1() { return ConectaModulo(1); }
inline bool ConectaModulo2() { return ConectaModulo(2); }
inline bool ConectaModulo3() { return ConectaModulo(3); }
inline bool ConectaModulo4() { return ConectaModulo(4); }
inline bool ConectaModulo5() { return ConectaModulo(5); }
inline void DisconectaModulo1() { DisconectaModulo(1); }
inline void DisconectaModulo2() { DisconectaModulo(2); }
inline void DisconectaModulo3() { DisconectaModulo(3); }
inline void DisconectaModulo4() { DisconectaModulo(4); }
inline void DisconectaModulo5() { DisconectaModulo(5); }

// A window's own connection: opened when the window loads, closed when it
// unloads (or when this object goes away).
class ConexaoJanela {
public:
    bool Conecta() { return AbreConexao(banco_); }
    void Disconecta() { banco_.Fecha(); }
    bool Conectado() const { return banco_.Aberto(); }
    Banco& banco() { return banco_; }

private:
    Banco banco_;
};

// Reads the two colours of the settings file into CorFundoForm and
// CorFundoCampo, with their defaults (button face; light yellow).
void CarregaCores();

} // namespace shell
