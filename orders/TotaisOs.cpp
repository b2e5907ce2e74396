#include "orders/TotaisOs.h"
#include "products/RegrasPreco.h"

#include <limits>
#include "orders/EspacoNomes.h"

namespace orders {

namespace {

constexpr __int128 Maximo = std::numeric_limits<qint64>::max() / 4;

bool Cabe(__int128 v) { return v <= Maximo && v >= -Maximo; }

__int128 Arredonda(__int128 p, __int128 d)
{
    __int128 q = p / d;
    const __int128 r = p % d;
    if (r != 0 && 2 * (r < 0 ? -r : r) >= d)
        q += p < 0 ? -1 : 1;
    return q;
}

} // namespace

std::optional<Quantidade> LeQuantidadeOs(const QString& texto)
{
    return RegrasPreco::LeNumero(texto, 4);
}

QString FormaQuantidade(Quantidade q)
{
    const bool negativo = q < 0;
    const qint64 a = negativo ? -q : q;
    QString t = QString::number(a / UmaUnidade);
    if (const qint64 resto = a % UmaUnidade) {
        QString d = QStringLiteral("%1").arg(resto, 4, 10, QLatin1Char('0'));
        while (d.endsWith(QLatin1Char('0')))
            d.chop(1);
        t += QLatin1Char(',') + d;
    }
    return negativo ? QLatin1Char('-') + t : t;
}

std::optional<Centavos> ValorLinha(Quantidade q, Centavos unitario)
{
    const __int128 v = Arredonda(static_cast<__int128>(q) * unitario.EmCentavos(), UmaUnidade);
    if (!Cabe(v))
        return std::nullopt;
    return Centavos(static_cast<qint64>(v));
}

ResultadoTotais CalculaTotaisOs(QList<LinhaServicoOs>& servicos, QList<LinhaPecaOs>& pecas, bool listaServicos,
                                const QString& caixaMaoObra)
{
    ResultadoTotais r;
    auto falha = [&r](const QString& texto) {
        r.ok = false;
        r.erro = texto;
        return r;
    };
    __int128 maoObra = 0;
    if (listaServicos) {
        for (int i = 0; i < servicos.size(); ++i) {
            LinhaServicoOs& s = servicos[i];
            s.liquido = s.valorObra - s.valorDesconto;
            maoObra += s.liquido.EmCentavos();
            if (!Cabe(maoObra))
                return falha(QStringLiteral("Valor da mão de obra grande demais"));
        }
    } else {
        const auto m = LeDinheiro(caixaMaoObra);
        if (!m)
            return falha(QStringLiteral("Mão de obra não é um número"));
        maoObra = m->EmCentavos();
    }

    __int128 pecasTotal = 0, custo = 0, desconto = 0;
    for (LinhaPecaOs& p : pecas) {
        const auto q = LeQuantidadeOs(p.quantidade);
        if (!q)
            return falha(QStringLiteral("Quantidade da peça %1 não é um número").arg(p.descricao.left(40)));
        const auto linha = ValorLinha(*q, p.venda - p.desconto);
        if (!linha)
            return falha(QStringLiteral("Valor da peça %1 grande demais").arg(p.descricao.left(40)));
        p.total = *linha;
        pecasTotal += linha->EmCentavos();
        custo += static_cast<__int128>(*q) * p.custo.EmCentavos();
        desconto += static_cast<__int128>(*q) * p.desconto.EmCentavos();
        if (!Cabe(pecasTotal) || !Cabe(custo / UmaUnidade) || !Cabe(desconto / UmaUnidade))
            return falha(QStringLiteral("Valor das peças grande demais"));
    }
    const __int128 pagar = maoObra + pecasTotal;
    if (!Cabe(pagar))
        return falha(QStringLiteral("Valor à pagar grande demais"));
    r.totais.maoObra = Centavos(static_cast<qint64>(maoObra));
    r.totais.pecas = Centavos(static_cast<qint64>(pecasTotal));
    r.totais.pagar = Centavos(static_cast<qint64>(pagar));
    r.totais.custo = Centavos(static_cast<qint64>(Arredonda(custo, UmaUnidade)));
    r.totais.desconto = Centavos(static_cast<qint64>(Arredonda(desconto, UmaUnidade)));
    return r;
}

bool DescontoPermitido(Centavos valor, Centavos desconto, Centavos minimo)
{
    const Centavos preco = valor - desconto;
    return preco >= Centavos() && minimo <= preco;
}

QString RecusaValorPeca(const QString& descricao)
{
    return QStringLiteral("Valor da peça %1 não é um número").arg(descricao.left(40));
}

QString RecusaValorServico(const QString& codigo)
{
    return QStringLiteral("Valor do serviço %1 não é um número").arg(codigo);
}

std::optional<QString> FormaDinheiroCaixa(const QString& texto)
{
    const auto v = LeDinheiro(texto);
    if (!v)
        return std::nullopt;
    return FormataDinheiro(*v);
}

} // namespace orders
