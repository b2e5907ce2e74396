#pragma once
// An e-mail handed to the desktop's mail program through xdg-email: the
// program opens a new message with the recipient, subject, body and
// attachments filled in, and the user reviews and sends it there. Nothing is
// sent by this program.

#include <QString>
#include <QStringList>
#include "platform/EspacoNomes.h"

namespace platform {

struct Email {
    QString destinatario;  // one address, or empty
    QString assunto;
    QString corpo;
    QStringList anexos;    // paths of files to attach
};

// Whether an address can go to the mail program as it stands: one plain
// address (name@domain), nothing that the program could read as an option
// or as further fields of the message.
bool EnderecoEmailAceito(const QString& endereco);

// The exact arguments of the xdg-email call for the message. A recipient
// that EnderecoEmailAceito refuses is left out (the message opens without
// a recipient, for the user to type).
QStringList ArgumentosXdgEmail(const Email& email);

// Opens the message in the desktop's mail program. When the computer has no
// mail program set up (or xdg-email is missing) it shows
// MensagemSemProgramaEmail and returns false.
bool AbreEmail(const Email& email);

inline const QString MensagemSemProgramaEmail =
    QStringLiteral("Nenhum programa de e-mail está configurado neste computador.\r\n"
                   "Configure um programa de e-mail padrão no sistema e tente novamente.");

} // namespace platform
