/*
 * Picks the check by the number of characters and returns what the box should show, say and do,
 * without touching a widget itself.
 */
#include "registers/ConfereCpfCnpj.h"

#include "nucleo/Valores.h"
#include "shell/Funcoes.h"
#include "registers/EspacoNomes.h"

namespace registers {

ResultadoCpfCnpj ConfereCpfCnpj(const QString& texto, bool mascara)
{
    ResultadoCpfCnpj r;
    // The digits; an alphanumeric CNPJ keeps its letters.
    const QString digitos = CaracteresCpfCnpj(texto);
    r.texto = mascara ? digitos : texto;
    if (r.texto.isEmpty())
        return r;
    const auto recusa = [&r](const QString& mensagem) {
        r.mensagem = mensagem;
        r.texto.clear();
        r.devolveFoco = true;
    };
    const qsizetype n = digitos.size();
    if (n == 11) {
        // Set before the check digits are tested, so a refused number brings its limit too: 11
        // digits plus the three signs of 000.000.000-00 make 14, and a CNPJ's 14 plus four make
        // 18.
        r.limite = 14;
        if (!ValidaCpf(digitos))
            recusa(QStringLiteral("CPF com DV incorreto !!!"));
        else if (mascara)
            r.texto = MascaraCpfCnpj(digitos);
    } else if (n == 14) {
        r.limite = 18;
        if (!ValidaCnpj(digitos))
            recusa(QStringLiteral("CNPJ com DV incorreto !!! "));
        else if (mascara)
            r.texto = MascaraCpfCnpj(digitos);
    } else if (n < 14) {
        recusa(QStringLiteral("Tem que ser 11 numeros para CPF e 14 numeros para CNPJ"));
    }
    return r;
}

} // namespace registers
