/*
 * Hashes passwords through libsodium and checks typed ones against either stored form. Hashing and
 * checking both start the library and trim the text, so outer blanks never decide a match. New
 * hashes take their cost from one value shared by the whole process, which DefineCustoSenha
 * replaces; hashes already stored are unaffected.
 */
#include "nucleo/Senha.h"

#include <sodium.h>
#include <stdexcept>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

void IniciaSodium()
{
    // Runs once per process; sodium_init returns 1 when the library was already started, so only a
    // negative result is a failure.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium");
}

CustoSenha& Custo()
{
    static CustoSenha custo = CustoSenhaInterativo();
    return custo;
}

bool EhHash(const QString& s)
{
    return s.startsWith(QLatin1String("$argon2"));
}

// The older scrambling: each character's 8-bit code XOR 2 × its position.
QString Embaralha(const QString& s)
{
    // Positions count from 1: "AB" becomes "CF", as 65 XOR 2 is 67 and 66 XOR 4 is 70.
    QString r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const int codigo = s.at(i).unicode() ^ (2 * int(i + 1));
        r += QChar(codigo);
    }
    return r;
}

} // namespace

QString CodificaSenha(QString& senha)
{
    IniciaSodium();
    senha = senha.trimmed();
    const QByteArray bytes = senha.toUtf8();
    char saida[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(saida, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          Custo().operacoes, Custo().memoria) != 0)
        throw std::runtime_error("Memória insuficiente para codificar a senha.");
    return QString::fromLatin1(saida);
}

bool ConfereSenha(QString digitada, const QVariant& guardada)
{
    if (guardada.isNull() || !guardada.isValid())
        return false;
    IniciaSodium();
    digitada = digitada.trimmed();
    const QString g = guardada.toString();
    if (EhHash(g)) {
        const QByteArray hash = g.toLatin1();
        const QByteArray bytes = digitada.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                        static_cast<unsigned long long>(bytes.size())) == 0;
    }
    return Embaralha(digitada).toUpper() == g.toUpper();
}

bool SenhaAntiga(const QVariant& guardada)
{
    // An empty text that is not null counts as the older form, since it lacks the hash prefix.
    return !guardada.isNull() && !EhHash(guardada.toString());
}

CustoSenha CustoSenhaInterativo()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

CustoSenha CustoSenhaMinimo()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

void DefineCustoSenha(CustoSenha custo)
{
    Custo() = custo;
}

} // namespace nucleo
