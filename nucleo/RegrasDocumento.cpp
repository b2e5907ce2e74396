/*
 * Computes document balances and stock checks from the arguments alone, keeping no state between
 * calls. Stored values pass through the two readers first, which turn amounts into Centavos and
 * quantities into ten-thousandths. The balance functions then subtract what is expected from what
 * was found, so a positive result is an excess and a negative one a shortfall. The text functions
 * only word a result and decide nothing.
 */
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
    // The inner max matters when the discount exceeds the total: the limit becomes zero instead of
    // a negative due. With 100 due, 120 paid counts as 100 and 80 as 80; a negative payment passes
    // through unchanged.
    return std::min(pago, std::max(devido, Centavos()));
}

Centavos PagoSemTroco(Centavos pago, Centavos diferenca)
{
    const Centavos entregue = std::max(pago, Centavos());
    // Paid 120 with 20 of change leaves 100; paid 0 with 30 given back leaves -30, so the result
    // may be negative.
    return diferenca > Centavos() ? entregue - diferenca : entregue;
}

Centavos DiferencaDocumento(Centavos devido, Centavos pago, Centavos titulos, Centavos cheques, Centavos baixados)
{
    // The payment is capped first, so change never shows as an excess: 100 due and 120 paid
    // balance to zero.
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

Centavos DiferencaItensVenda(Centavos itens, Centavos lancado)
{
    return itens - lancado;
}

QString TextoItensVenda(const QString& nome, Centavos itens, Centavos lancado)
{
    return QStringLiteral("%1: os itens gravados somam %2 e a venda lançada no movimento é de %3")
        .arg(nome, FormataDinheiro(itens), FormataDinheiro(lancado));
}

qint64 PecasOrfas(const QStringList& nomesPecas, const QStringList& nomesOrdem)
{
    if (nomesOrdem.isEmpty())
        return 0; // no order to keep them: nothing to weigh
    qint64 r = 0;
    // Names are compared exactly, case included, and a repeated name counts once for each line
    // that carries it.
    for (const QString& n : nomesPecas)
        if (!nomesOrdem.contains(n))
            ++r;
    return r;
}

QString TextoPecasOrfas(const QString& nome, qint64 orfas, const QString& nomePeca, const QString& nomeOrdem)
{
    return QStringLiteral("%1: %2 peça(s) aplicada(s) ficariam no nome de \"%3\" e a ordem é de \"%4\"")
        .arg(nome)
        .arg(orfas)
        .arg(nomePeca, nomeOrdem);
}

std::optional<qint64> LeEstoqueDocumento(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return qint64(0);
    const QString texto = valor.toString().trimmed();
    if (texto.isEmpty())
        return qint64(0);
    return LeNumeroDecimal(texto, 4);
}

bool EstoqueFicaNegativo(qint64 antes, qint64 depois)
{
    return depois < antes && depois < 0;
}

namespace {

QString MostraEstoque(qint64 q)
{
    const qint64 inteiro = q / 10000;
    qint64 fracao = qAbs(q % 10000);
    // Integer division drops the sign when the whole part is zero, so it is put back by hand:
    // -5000 gives "-0,5", while -15000 already has it in "-1".
    QString r = (q < 0 && inteiro == 0 ? QStringLiteral("-") : QString()) + QString::number(inteiro);
    if (fracao == 0)
        return r;
    // Padding to four digits keeps the leading zeros: 500 becomes "0500", then "05", shown as
    // "0,05".
    QString f = QStringLiteral("%1").arg(fracao, 4, 10, QLatin1Char('0'));
    while (f.endsWith(QLatin1Char('0')))
        f.chop(1);
    return r + QLatin1Char(',') + f;
}

} // namespace

QString TextoEstoqueNegativo(const QString& codigo, const QString& descricao, qint64 antes, qint64 depois)
{
    return QStringLiteral("Estoque insuficiente: o produto %1 (%2) tem %3 em estoque e ficaria com %4")
        .arg(codigo, descricao, MostraEstoque(antes), MostraEstoque(depois));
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
