/*
 * Reads, checks and writes a short signed text that describes one update by version, size, SHA-256
 * and a liberacao number. LeManifesto verifies the libsodium signature over the raw bytes before
 * it looks at a single field, and EscreveManifesto builds the same layout from a secret key.
 * ChavePublicaAtualizacao picks the public key that LeManifesto and LiberacaoInstalada take as a
 * parameter. Bad input yields an empty optional when reading, but an exception when writing.
 */
#include "updater/Manifesto.h"

#include "nucleo/Ini.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <sodium.h>
#include <stdexcept>
#include "updater/EspacoNomes.h"

namespace updater {

namespace {

// Compared byte for byte at the start of the text and part of what is signed. A first line ending
// in CRLF is therefore refused, though later lines may end that way.
const QByteArray Cabecalho = "Norvat UpdateNorvat 1\n";
const QByteArray LinhaAssinatura = "assinatura=";

// The static runs sodium_init once, on the first call; its result is negative only on failure.
// Functions here that use libsodium call this first.
void IniciaSodium()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium");
}

} // namespace

// The release key of the Norvat publisher. A shop or supplier that publishes
// its own updates names its key in [Atualizacao] ChavePublica instead.
const char* const ChavePublicaPadrao = "PBZNXyBQqRfWw4W5/pxcM6N37MVMqT/GyuTYOSyEI1U=";

// Decodes signatures as well as keys. The exact size matters because libsodium gets bare pointers
// and reads a fixed number of bytes from them.
std::optional<QByteArray> LeChave(const QByteArray& base64, int tamanho)
{
    const auto decodificada =
        QByteArray::fromBase64Encoding(base64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificada || decodificada.decoded.size() != tamanho)
        return std::nullopt;
    return decodificada.decoded;
}

std::optional<Manifesto> LeManifesto(const QByteArray& conteudo, const QByteArray& chavePublica)
{
    IniciaSodium();
    if (chavePublica.size() != crypto_sign_PUBLICKEYBYTES || !conteudo.startsWith(Cabecalho))
        return std::nullopt;
    // The signature is the last line; what it signs is everything before it.
    const qsizetype inicio = conteudo.lastIndexOf("\n" + LinhaAssinatura);
    if (inicio < 0)
        return std::nullopt;
    // The newline before the signature line belongs to the signed bytes, as it does in
    // EscreveManifesto. With that newline at index 100, the signed part is 101 bytes and the
    // base64 starts at 112.
    const QByteArray assinado = conteudo.left(inicio + 1);
    QByteArray linhaAssinatura = conteudo.mid(inicio + 1 + LinhaAssinatura.size());
    if (linhaAssinatura.endsWith('\n'))
        linhaAssinatura.chop(1);
    if (linhaAssinatura.endsWith('\r'))
        linhaAssinatura.chop(1);
    const auto assinatura = LeChave(linhaAssinatura, crypto_sign_BYTES);
    // LeChave trims its input, so a blank line after the signature would still decode; a newline
    // left here means the signature was not the last line.
    if (!assinatura || linhaAssinatura.contains('\n'))
        return std::nullopt;
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(assinatura->constData()),
                                    reinterpret_cast<const unsigned char*>(assinado.constData()),
                                    static_cast<unsigned long long>(assinado.size()),
                                    reinterpret_cast<const unsigned char*>(chavePublica.constData())) != 0)
        return std::nullopt;

    // Signed by the publisher: now its fields, each exactly once.
    std::optional<QString> versao;
    std::optional<qint64> tamanho;
    std::optional<QByteArray> sha256;
    std::optional<qint64> liberacao;
    const QList<QByteArray> linhas = assinado.mid(Cabecalho.size()).split('\n');
    // A name matches only while its optional is empty, so a repeated field falls through to the
    // last branch and is refused like an unknown one.
    for (const QByteArray& bruta : linhas) {
        const QByteArray linha = bruta.endsWith('\r') ? bruta.chopped(1) : bruta;
        if (linha.isEmpty())
            continue;
        const qsizetype igual = linha.indexOf('=');
        if (igual <= 0)
            return std::nullopt;
        const QByteArray nome = linha.left(igual);
        const QByteArray valor = linha.mid(igual + 1);
        if (nome == "versao" && !versao) {
            versao = QString::fromUtf8(valor).trimmed();
        } else if (nome == "tamanho" && !tamanho) {
            bool ok = false;
            const qint64 n = valor.toLongLong(&ok);
            if (!ok || n <= 0)
                return std::nullopt;
            tamanho = n;
        } else if (nome == "sha256" && !sha256) {
            const QByteArray bytes = QByteArray::fromHex(valor);
            // fromHex skips characters that are not hex digits, so encoding the bytes again is
            // what exposes them. Upper case digits are accepted.
            if (valor.size() != 64 || bytes.toHex() != valor.toLower())
                return std::nullopt;
            sha256 = bytes;
        } else if (nome == "liberacao" && !liberacao) {
            bool ok = false;
            const qint64 n = valor.toLongLong(&ok);
            // Only the plain decimal form passes: "007" parses as 7 but differs from "7".
            if (!ok || n <= 0 || valor != QByteArray::number(n))
                return std::nullopt;
            liberacao = n;
        } else {
            return std::nullopt;
        }
    }
    if (!versao || versao->isEmpty() || !tamanho || !sha256 || !liberacao)
        return std::nullopt;
    return Manifesto{*versao, *tamanho, *sha256, *liberacao};
}

QByteArray EscreveManifesto(const Manifesto& m, const QByteArray& chaveSecreta)
{
    IniciaSodium();
    if (chaveSecreta.size() != crypto_sign_SECRETKEYBYTES)
        throw std::runtime_error("chave secreta inválida");
    // A line break inside the version would add a line of its own to the signed text, which
    // LeManifesto would read as another field.
    if (m.versao.trimmed().isEmpty() || m.versao.contains(QLatin1Char('\n')) || m.versao.contains(QLatin1Char('\r')) ||
        m.tamanho <= 0 || m.sha256.size() != 32 || m.liberacao <= 0)
        throw std::runtime_error("manifesto incompleto");
    const QByteArray corpo = Cabecalho + "versao=" + m.versao.trimmed().toUtf8() + "\n" +
                             "tamanho=" + QByteArray::number(m.tamanho) + "\n" + "sha256=" + m.sha256.toHex() + "\n" +
                             "liberacao=" + QByteArray::number(m.liberacao) + "\n";
    QByteArray assinatura(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(assinatura.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(corpo.constData()),
                         static_cast<unsigned long long>(corpo.size()),
                         reinterpret_cast<const unsigned char*>(chaveSecreta.constData()));
    return corpo + LinhaAssinatura + assinatura.toBase64() + "\n";
}

ParChaves GeraParChaves()
{
    IniciaSodium();
    ParChaves par;
    par.publica.resize(crypto_sign_PUBLICKEYBYTES);
    par.secreta.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(par.publica.data()),
                        reinterpret_cast<unsigned char*>(par.secreta.data()));
    return par;
}

// Only a blank setting selects the built-in key. One that does not decode to a key of the right
// size gives an empty result, not the default.
std::optional<QByteArray> ChavePublicaAtualizacao(const QString& arquivoIni)
{
    const QString ajuste = LeIni(QStringLiteral("Atualizacao"), QStringLiteral("ChavePublica"), arquivoIni).trimmed();
    return LeChave(ajuste.isEmpty() ? QByteArray(ChavePublicaPadrao) : ajuste.toLatin1(), crypto_sign_PUBLICKEYBYTES);
}

QString ArquivoManifestoInstalado(const QString& pastaPrograma)
{
    return QDir(pastaPrograma).filePath(QStringLiteral("UpdateNorvat.manifesto"));
}

// Returns 0 when the file cannot be opened or does not verify under this key; a valid manifest
// gives at least 1.
qint64 LiberacaoInstalada(const QString& pastaPrograma, const QByteArray& chavePublica)
{
    QFile f(ArquivoManifestoInstalado(pastaPrograma));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const auto m = LeManifesto(f.read(64 * 1024), chavePublica);
    return m ? m->liberacao : 0;
}

} // namespace updater
