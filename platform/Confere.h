#pragma once
// ConfereValor: the one check of each kind of typed value (whole number,
// quantity, money, date, time, CPF/CNPJ, phone, CEP, free text). Windows call
// it while the user types or pastes and again at save, so nothing a key
// filter lets through (a paste, a drop) reaches the database unchecked.
//
// A refusal names the field and quotes at most 40 characters of what was
// typed. Where a window has its own message for a value, the window shows
// that one instead and uses only `valido`/`valor`.

#include <QString>

enum class TipoValor {
    Texto,      // free text: length limit, invalid Unicode replaced
    Inteiro,    // whole number (digits, optional sign)
    Quantidade, // quantity: whole or with a decimal comma, > 0 unless allowed
    Dinheiro,   // money "1.234,50"
    Data,       // a real calendar date, "dd/MM/yyyy" or stored form
    Hora,       // "HH:mm"
    CpfCnpj,    // CPF or CNPJ (numeric or alphanumeric)
    Telefone,   // phone digits
    Cep,        // CEP digits
};

struct ValorConferido {
    bool valido = true;
    QString valor;    // the value as it is to be stored (normalised)
    QString mensagem; // the refusal, naming the field (empty when valid)
};

// Checks <texto> typed into the field <campo> (its caption, for the
// message). <limite>: characters allowed, 0 for no limit.
ValorConferido ConfereValor(TipoValor tipo, const QString& texto, const QString& campo, int limite = 0);

// The text with lone UTF-16 surrogates and other invalid code points replaced
// by U+FFFD, so a broken character never eats its neighbour.
QString LimpaUnicode(const QString& texto);
