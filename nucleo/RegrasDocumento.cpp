#include "nucleo/RegrasDocumento.h"

#include <algorithm>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

std::optional<Centavos> LeDinheiroDocumento(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return Centavos();
    const QString texto = valor.toString().trimmed();
    if (texto.isEmpty())
        return Centavos();
    return LeDinheiro(texto);
}

Centavos DevidoDocumento(Centavos total, Centavos desconto)
{
    return total - desconto;
}

Centavos PagoAgoraDocumento(Centavos pago, Centavos devido)
{
    return std::max(std::min(pago, devido), Centavos());
}

Centavos PagoSemTroco(Centavos pago, Centavos diferenca)
{
    return diferenca > Centavos() ? pago - diferenca : pago;
}

Centavos DiferencaDocumento(Centavos devido, Centavos pago, Centavos titulos, Centavos cheques, Centavos baixados)
{
    return PagoAgoraDocumento(pago, devido) + titulos + cheques + baixados - devido;
}

Centavos DiferencaConta(Centavos total, Centavos entrada, Centavos parcelas, Centavos baixados)
{
    return parcelas + entrada + baixados - total;
}

Centavos DiferencaCheques(Centavos total, Centavos cheques)
{
    return cheques - total;
}

QString TipoTituloDoMovimento(const QString& tipoMovimento)
{
    return tipoMovimento == QLatin1String("Produto") ? QStringLiteral("Venda") : tipoMovimento;
}

QString TipoMovimentoDoTitulo(const QString& tipoTitulo)
{
    return tipoTitulo == QLatin1String("Venda") ? QStringLiteral("Produto") : tipoTitulo;
}

QString NomeDocumento(const QString& tipo, const QString& numero)
{
    if (tipo == TipoContaPagar)
        return QStringLiteral("Conta a pagar %1").arg(numero);
    return QStringLiteral("%1 %2").arg(tipo, numero);
}

} // namespace nucleo
