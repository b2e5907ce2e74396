#pragma once
// Passwords of users (Usuario.Senha) and of the point of sale
// (Empresa.SenhaVenda): stored as salted slow hashes (Argon2id), never in a
// form that gives the password back.

#include <QString>
#include <QVariant>
#include <cstddef>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

// Trims the caller's text in place (leading and trailing blanks) and returns
// the text to store for it.
QString CodificaSenha(QString& senha);

// True when the typed password (trimmed as above) matches the stored text.
// A null stored value never matches. A stored text of the older scrambled
// form is still accepted, so shops keep their passwords after an upgrade;
// SenhaAntiga tells the caller to store a fresh hash after such a login.
bool ConfereSenha(QString digitada, const QVariant& guardada);
bool SenhaAntiga(const QVariant& guardada);

// The work a new hash costs. Production hashes at libsodium's interactive
// limits; the tests set its minimum, so a run with thousands of logins stays
// quick. A stored hash carries its own cost, so checking needs no setting.
struct CustoSenha {
    unsigned long long operacoes;
    std::size_t memoria; // bytes
};
CustoSenha CustoSenhaInterativo();
CustoSenha CustoSenhaMinimo();
void DefineCustoSenha(CustoSenha custo);

} // namespace nucleo
