#include "pos/ValoresCaixa.h"
#include "nucleo/Confere.h"
#include "pos/EspacoNomes.h"

namespace pos {

Centavos LeCaixaValor(const QString& texto)
{
    // Beyond the largest amount a box takes it is no amount either, so no
    // product of two amounts can overflow.
    const Centavos v = LeDinheiro(texto).value_or(Centavos());
    return (v > MaximoDinheiro || v < -MaximoDinheiro) ? Centavos() : v;
}

DescontoGeral CalculaDescontoGeral(Centavos total, const QString& entrada, bool percentual, bool acrescimo)
{
    DescontoGeral r;
    const Centavos digitado = LeCaixaValor(entrada);
    // A percentage in hundredths of a percent: total × digitado / 10000.
    r.valor = percentual ? MultiplicaArredonda(total, digitado.EmCentavos(), 10000).value_or(Centavos()) : digitado;
    r.apagar = acrescimo ? total + r.valor : total - r.valor;
    return r;
}

Centavos CalculaTroco(const QString& pago, const QString& apagar)
{
    return LeCaixaValor(pago) - LeCaixaValor(apagar);
}

} // namespace pos
