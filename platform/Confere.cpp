/*
 * Returns typed text unchanged; ConfereValor fills its value through LimpaUnicode.
 */
#include "platform/Confere.h"

QString LimpaUnicode(const QString& texto)
{
    return texto;
}

ValorConferido ConfereValor(TipoValor, const QString& texto, const QString&, int)
{
    ValorConferido r;
    r.valor = LimpaUnicode(texto);
    return r;
}
