#pragma once
// The signed manifest of an update. Beside the version file the update server
// publishes "UpdateNorvat.manifesto": the new version, the installer's size
// and its SHA-256 and the release number, signed with the publisher's Ed25519
// key (libsodium). The updater runs nothing whose manifest does not verify
// with the public key it carries ([Atualizacao] ChavePublica of Norvat.ini,
// or the built-in one).
//
// The release number only grows from one release to the next. The updater
// keeps the manifest of what it installed in the program folder and installs
// only a manifest whose number is above that one's, so an old release,
// however well signed, is never installed again over a newer one.
//
// The file is text, one "name=value" per line, the signature last; the
// signature covers every byte before its line:
//
//   Norvat UpdateNorvat 1
//   versao=3.0.2
//   tamanho=18734592
//   sha256=<64 hexadecimal digits>
//   liberacao=42
//   assinatura=<Ed25519 signature, base64>
//
// The publisher makes it with the developer tool AssinaAtualizacao (tools/),
// which also makes a key pair. Keys are written in base64: the public key 32
// bytes, the secret key 64 bytes (libsodium's form).

#include <QByteArray>
#include <QString>
#include <optional>
#include "updater/EspacoNomes.h"

namespace updater {

struct Manifesto {
    QString versao;     // the version it installs (the version file's first line)
    qint64 tamanho = 0; // the installer's size in bytes
    QByteArray sha256;  // the installer's digest, 32 bytes
    qint64 liberacao = 0; // the release number, 1 or more
};

struct ParChaves {
    QByteArray publica; // 32 bytes
    QByteArray secreta; // 64 bytes
};

// The manifest's content when its signature verifies with chavePublica (32
// bytes) and every field is well formed; nullopt otherwise (no signature, a
// wrong one, a changed byte, another key, a missing or bad field).
std::optional<Manifesto> LeManifesto(const QByteArray& conteudo, const QByteArray& chavePublica);

// The manifest signed with chaveSecreta (64 bytes). Throws std::runtime_error
// when the key is not one.
QByteArray EscreveManifesto(const Manifesto& manifesto, const QByteArray& chaveSecreta);

// A new key pair.
ParChaves GeraParChaves();

// A key written in base64 (blanks and line ends around it ignored), when it
// decodes to exactly <tamanho> bytes.
std::optional<QByteArray> LeChave(const QByteArray& base64, int tamanho);

// The publisher's public key the updater trusts: [Atualizacao] ChavePublica
// of the settings file when present, else the built-in one; nullopt when the
// setting is not a key (nothing is then trusted).
std::optional<QByteArray> ChavePublicaAtualizacao(const QString& arquivoIni);
extern const char* const ChavePublicaPadrao;

// Where the manifest of the installed release is kept, in the program folder.
QString ArquivoManifestoInstalado(const QString& pastaPrograma);
// The release number of the installed release: that of the kept manifest when
// it verifies with <chavePublica>; 0 when there is none.
qint64 LiberacaoInstalada(const QString& pastaPrograma, const QByteArray& chavePublica);

} // namespace updater
