/*
 * Copies a customer into a window's boxes through the caller's writer, calling it once per field
 * in a fixed order, code first and mobile last.
 */
#include "registers/CaixasCliente.h"

#include "nucleo/Valores.h"
#include "registers/EspacoNomes.h"

namespace registers {

void PreencheCaixasCliente(const Entregas::ClienteParaOs& c, const CaixasCliente& caixas,
                           const std::function<void(int caixa, const QString& texto)>& poe)
{
    // Skips the mask function for an empty value, so an empty phone gives an empty box and not a
    // bare mask.
    const auto mascarado = [](const QString& digitos, QString (*mascara)(const QString&)) {
        return digitos.isEmpty() ? QString() : mascara(digitos);
    };
    poe(caixas.codigo, c.codigo);
    poe(caixas.nome, c.nome);
    poe(caixas.cpfCnpj, mascarado(c.cpfCnpj, MascaraCpfCnpj));
    poe(caixas.endereco, c.endereco);
    poe(caixas.numero, c.numero);
    poe(caixas.bairro, c.bairro);
    poe(caixas.cidade, c.cidade);
    poe(caixas.telefone, mascarado(c.telefone, MascaraTelefone));
    poe(caixas.celular, mascarado(c.celular, MascaraTelefone));
}

} // namespace registers
