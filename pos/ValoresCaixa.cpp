/*
 * Works out the discount, the amount to pay and the change in whole cents. ValoresVenda keeps them
 * in step: a new total reapplies the typed entry first and then recomputes the change, which
 * depends on the amount to pay.
 */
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

std::optional<Centavos> LeCaixaPreenchida(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    return LeCaixaValor(texto);
}

DescontoGeral CalculaDescontoGeral(Centavos total, Centavos digitado, bool percentual, bool acrescimo)
{
    // Example: 200,00 at 10,00% is 20000 × 1000 / 10000 = 2000 cents, so a discount leaves 180,00
    // to pay.
    DescontoGeral r;
    // A percentage in hundredths of a percent: total × digitado / 10000.
    r.valor = percentual ? MultiplicaArredonda(total, digitado.EmCentavos(), 10000).value_or(Centavos()) : digitado;
    r.apagar = acrescimo ? total + r.valor : total - r.valor;
    if (r.valor < Centavos() || r.apagar < Centavos()) {
        r.recusado = true;
        r.valor = Centavos();
        r.apagar = total;
    }
    return r;
}

Centavos CalculaTroco(Centavos pago, Centavos apagar)
{
    // Negative while the payment falls short: 30,00 paid against 45,50 gives -15,50.
    return pago - apagar;
}

void ValoresVenda::PoeTotal(Centavos novo)
{
    // A refusal is not reported from here, but the entry stays: 50,00 off a total of 30,00 is
    // refused, then applies once the total reaches 80,00.
    total = novo;
    if (entrada)
        AplicaDesconto();
    else
        pagar = acrescimo ? total + desconto : total - desconto;
    if (pago)
        troco = CalculaTroco(*pago, pagar);
}

bool ValoresVenda::AplicaDesconto()
{
    const DescontoGeral d = CalculaDescontoGeral(total, entrada.value_or(Centavos()), percentual, acrescimo);
    desconto = d.valor;
    pagar = d.apagar;
    return !d.recusado;
}

void ValoresVenda::PoePago(std::optional<Centavos> valor)
{
    pago = valor;
    troco = CalculaTroco(pago.value_or(Centavos()), pagar);
}

void ValoresVenda::Esvazia()
{
    ValoresVenda vazio;
    vazio.percentual = percentual;
    vazio.acrescimo = acrescimo;
    *this = vazio;
}

} // namespace pos
