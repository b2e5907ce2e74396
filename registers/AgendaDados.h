#pragma once
// AgendaDados: the rows of Contato, the shop's address book. A contact is
// addressed by its code Cod, which the database gives each new row; the
// address book lists the contacts by name (Portuguese order, letter case
// ignored; the code breaks ties). Every statement of the address book lives
// here; the window hands over the seven texts of its boxes (and, for a
// change, the texts it showed: no lost update between workstations).
//
// The check of the CPF/CNPJ box (on leaving it) is here too: the box keeps
// the digits, a valid number of 11 or 14 digits is shown (and stored)
// through its mask.

#include "platform/Banco.h"
#include "registers/ConfereCpfCnpj.h"

#include <QStringList>
#include <QVariant>
#include <optional>

struct Contato {
    qint64 cod = 0;
    // Nome, Endereco, Telefone, Email, NomeEmpresa, CPFCNPJ, IeRg: the texts
    // of Text1 (0..6); a Null column gives the empty text.
    QStringList textos;
};

class AgendaDados {
public:
    explicit AgendaDados(Banco& banco) : banco_(banco) {}

    // The columns behind Text1 (0..6).
    static const QStringList& Colunas();

    int Conta();
    // The first contact by name.
    std::optional<qint64> Primeiro();
    // The contact before (or after) a contact in name order; none at the ends.
    std::optional<qint64> Vizinho(qint64 cod, bool anterior);
    std::optional<Contato> Le(qint64 cod);

    // A new row with these texts; returns the code the database gave it.
    qint64 Insere(const QStringList& textos);
    // Writes the texts into the contact; throws ErroBanco when it is gone.
    // Given the texts the window showed, only the boxes that differ are
    // written, each checked to still hold what was shown; when another
    // workstation changed one, nothing is written (ErroRegistroAlterado).
    void Altera(qint64 cod, const QStringList& textos, const std::optional<QStringList>& mostrados = std::nullopt);
    // Removes the contact; throws ErroBanco when it is gone.
    void Exclui(qint64 cod);

private:
    Banco& banco_;
};

// The address book's check of its CPF/CNPJ box: the customer's rule (the box
// becomes its digits, a valid CPF or CNPJ is shown through its mask), where
// twelve digits get the message with a double quote at its end.
ResultadoCpfCnpj ConfereCpfCnpjContato(const QString& texto);
