#pragma once
// The sample shop: a new database (through the schema module) filled with
// realistic rows of every table the programs use: staff with rights, the
// device and product catalogues, suppliers, customers, service orders in
// every state with their defects, services and parts, checkouts with their
// movement, sale and note rows, counter sales, receivables, payables,
// cheques, technical visits, re-order requests, contacts and solved defects.
// Every row is written in one transaction with statements prepared once.

#include <QString>
#include "tools/EspacoNomes.h"

namespace tools {

struct OpcoesAmostra {
    QString pasta;
    int clientes = 300;
    int ordens = -1;   // -1: twice the number of customers
    int produtos = -1; // -1: 150 and one per hundred customers
    int vendas = -1;   // counter sales; -1: half the number of orders
    int anos = -1;     // years of history; -1: two (four for customers)
    quint64 semente = 2026;
};

// The first user of the sample and its password.
inline constexpr const char* UsuarioAmostra = "ADMIN";
inline constexpr const char* SenhaAmostra = "admin";
// The password of the other staff members of the sample.
inline constexpr const char* SenhaEquipeAmostra = "1234";

// Creates <pasta>/Norvat.mdb; never over an existing file. Returns false and
// the reason in *erro; a failed run leaves no file behind.
bool GeraAmostra(const OpcoesAmostra& opcoes, QString* erro);

} // namespace tools
