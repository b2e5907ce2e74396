#pragma once
// The one routine filling a window's customer boxes (code, name, CPF/CNPJ,
// street, number, district, city, phone, mobile) from a customer as the
// register stores it: the tax number and the phones shown through their
// masks (an empty one stays empty), the rest as stored. The window names its
// boxes and writes each text through its own writer (which may also remember
// the stored value of a masked box).

#include "shell/Acoes.h"

#include <QString>
#include <functional>
#include "registers/EspacoNomes.h"

namespace registers {

// The window's box for each of the customer's fields.
struct CaixasCliente {
    int codigo, nome, cpfCnpj, endereco, numero, bairro, cidade, telefone, celular;
};

void PreencheCaixasCliente(const Entregas::ClienteParaOs& cliente, const CaixasCliente& caixas,
                           const std::function<void(int caixa, const QString& texto)>& poe);

} // namespace registers
