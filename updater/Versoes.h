#pragma once
// Version texts and the update server's addresses, shared by the main
// program's version check and the updater, so both read and compare a
// version the same way.
//
// A version file holds the version on its first line; the line ends at the
// first carriage return or line feed and loses its leading and trailing
// blanks. Versions compare as texts, character by character by code, letter
// case counting: "3.9" is newer than "3.10", "B" older than "a". That only
// decides that an update is offered: the updater installs a release only when
// its signed release number is above the installed one's (Manifesto.h).
//
// Beside the version file the update server publishes, under
// "/UpdateNorvat/": the installer "UpdateNorvat" and its signed manifest
// "UpdateNorvat.manifesto" (see Manifesto.h).

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>
#include "updater/EspacoNomes.h"

namespace updater {

// The version on the first line of a file's content.
QString PrimeiraLinha(const QByteArray& conteudo);
// The version in a file; nullopt when the file is missing, unreadable or has
// no byte at all (a file holding only a line break gives the empty text).
std::optional<QString> LeVersao(const QString& caminho);

// True when the server's version is newer than the local one; an empty server
// version is never newer.
bool VersaoMaisNova(const QString& local, const QString& servidor);

// The address of the server's version file for the setting [Atualizacao]
// Servidor: a bare host gets "https://"; any scheme but https, or an empty
// setting, gives an empty address (nothing to check).
QUrl EnderecoVersao(const QString& servidor);
// The installer's and its manifest's addresses beside the version file.
QUrl EnderecoInstalador(const QUrl& enderecoVersao);
QUrl EnderecoManifesto(const QUrl& enderecoVersao);

} // namespace updater
