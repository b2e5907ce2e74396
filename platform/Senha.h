#pragma once
// Passwords of users (Usuario.Senha) and of the point of sale
// (Empresa.SenhaVenda): stored as salted slow hashes (Argon2id), never in a
// form that gives the password back.

#include <QString>
#include <QVariant>

// Trims the caller's text in place (leading and trailing blanks) and returns
// the text to store for it.
QString CodificaSenha(QString& senha);

// True when the typed password (trimmed as above) matches the stored text.
// A null stored value never matches. A stored text of the older scrambled
// form is still accepted, so shops keep their passwords after an upgrade;
// SenhaAntiga tells the caller to store a fresh hash after such a login.
bool ConfereSenha(QString digitada, const QVariant& guardada);
bool SenhaAntiga(const QVariant& guardada);
