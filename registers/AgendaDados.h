#pragma once
// The rows of Contato, the shop's address book, as the register window reads
// and writes them (CadastroDados over this description). A contact is
// addressed by its code Cod, which the database gives each new row (Cod is
// the rowid); the address book lists the contacts by name (Portuguese
// order, letter case ignored; the code breaks ties); a contact is deleted
// physically.
//
// The check of the CPF/CNPJ box (on leaving it) is here too: the box keeps
// the digits, a valid number of 11 or 14 digits is shown (and stored)
// through its mask.

#include "janelas/CadastroDados.h"
#include "registers/ConfereCpfCnpj.h"

#include <QStringList>
#include "registers/EspacoNomes.h"

namespace registers {

// The columns behind Text1 (0..6): Nome, Endereco, Telefone, Email,
// NomeEmpresa, CPFCNPJ, IeRg.
const QStringList& ColunasAgenda();
DescricaoCadastro DescricaoAgenda();

// The address book's check of its CPF/CNPJ box: the customer's rule (the box
// becomes its digits, a valid CPF or CNPJ is shown through its mask), where
// twelve digits get the message with a double quote at its end.
ResultadoCpfCnpj ConfereCpfCnpjContato(const QString& texto);

} // namespace registers
