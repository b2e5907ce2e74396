#pragma once
// The version check: the installed version (first line of Versao.txt in the
// program folder) against the one the update server publishes at
// "/UpdateNorvat/Versao.txt", downloaded into Ver.txt beside it. When the
// server's is newer the notice AvisoPrincipal offers to run the updater.
// Silent when nothing is newer or anything fails.
//
// The server's address is the key [Atualizacao] Servidor of Norvat.ini (for
// example "https://atualiza.norvat.com.br"); an empty key means no check.
// Only HTTPS is used.

#include "updater/Versoes.h"

#include <QString>
#include <QUrl>
#include "shell/EspacoNomes.h"

namespace shell {

// The largest answer a version download takes (1 MB).
inline constexpr qint64 LimiteVersao = 1024 * 1024;
// Downloads <endereco> into the file <arquivo>, replacing its content.
// A network error, a time-out, an answer outside 2xx or one larger than
// LimiteVersao is a failed download: false, and the file is left as it was.
// semConexao, when given, tells whether the failure was that the server
// could not be reached (no answer at all: name, connection, time-out).
bool Baixa_Versao(const QString& arquivo, const QUrl& endereco, int tempoLimiteMs = 10000,
                  bool* semConexao = nullptr);

// Reading and comparing versions, the server's addresses: updater/Versoes.h
// (one routine for the main program and the updater).

// The check against <endereco>, with Versao.txt and Ver.txt in <pasta>.
// Returns true when the notice was shown; semConexao as Baixa_Versao's.
bool VerificaVersaoEm(const QUrl& endereco, const QString& pasta, bool* semConexao = nullptr);
// The check with the settings file's server and the program folder. Asked
// for by the user (the Help menu), a missing server and a server that
// cannot be reached are told; the check at start stays silent.
void VerificaVersao(bool pedida = false);
// "Não foi possível conectar ao servidor de atualização <host>…"
QString TextoSemConexaoAtualizacao(const QUrl& endereco);
// Why a check asked for cannot be made: the program folder's Versao.txt
// (<arquivo>) is missing or has no version on its first line.
QString TextoSemVersaoLocal(const QString& arquivo);
inline const char* const SemServidorAtualizacao =
    "Nenhum servidor de atualização está configurado.\n"
    "Informe o endereço em Norvat.ini, seção [Atualizacao], chave Servidor.";

} // namespace shell
