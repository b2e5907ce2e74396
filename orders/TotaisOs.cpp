/*
 * Computes a service order's totals from its service and part lines in integer arithmetic.
 * CalculaTotaisOs does the sums and reports unreadable or oversized amounts through its result;
 * GravaTotaisOs feeds it the stored parts, turns a failure into ErroBanco and otherwise updates
 * the order. Small helpers for quantities, discounts and refusal texts complete it.
 */
#include "orders/TotaisOs.h"
#include "products/RegrasPreco.h"

#include <limits>
#include "orders/EspacoNomes.h"

namespace orders {

namespace {

// A quarter of the qint64 range, so adding or subtracting two accepted amounts still fits in a
// qint64.
constexpr __int128 Maximo = std::numeric_limits<qint64>::max() / 4;

bool Cabe(__int128 v) { return v <= Maximo && v >= -Maximo; }

// Divides rounding halves away from zero; d must be positive. The remainder takes the sign of p,
// hence the absolute value: 25000 / 10000 gives 2 with remainder 5000, so 3, and -25000 gives -3.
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

// Uses a decimal comma and drops trailing zeros. With UmaUnidade at 10000, 15000 gives 1,5, and
// 10050 pads its remainder 50 to 0050 and gives 1,005. The sign is set apart first, or -5000 would
// lose it with its whole part of 0.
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
    // The product is taken in 128 bits so it cannot overflow before rounding: 1,5 at 333 cents is
    // 15000 * 333 / 10000 = 499.5, so 500.
    const __int128 v = Arredonda(static_cast<__int128>(q) * unitario.EmCentavos(), UmaUnidade);
    if (!Cabe(v))
        return std::nullopt;
    return Centavos(static_cast<qint64>(v));
}

// Fills liquido and total in the caller's lines as it goes. A failure returns at once, so earlier
// lines may already carry new values while r.totais is still unset.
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
    for (LinhaServicoOs& s : servicos)
        s.liquido = s.valorObra - s.valorDesconto;
    if (listaServicos) {
        for (const LinhaServicoOs& s : servicos) {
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
        // Cost and discount stay scaled and are rounded once after the loop, while line totals are
        // rounded one by one. Two lines of 0,5 at a cost of 1 cent add up to 10000, so 1 cent;
        // rounding each line would give 2.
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

// True when the list is in use and differs from the saved lines. Lines are compared by position,
// so a mere reordering counts as a change; liquido is left out because it derives from two
// compared fields.
bool ListaFazMaoObra(bool listaServicos, const QList<LinhaServicoOs>& servicos, const QList<LinhaServicoOs>& gravados)
{
    if (!listaServicos)
        return false;
    if (servicos.size() != gravados.size())
        return true;
    for (int i = 0; i < servicos.size(); ++i) {
        const LinhaServicoOs& a = servicos[i];
        const LinhaServicoOs& b = gravados[i];
        if (a.codigo != b.codigo || a.servico != b.servico || a.valorObra != b.valorObra
            || a.valorDesconto != b.valorDesconto || a.valorMinimo != b.valorMinimo)
            return true;
    }
    return false;
}

// Works inside the caller's transaction and leaves the commit to it. The stored labour is used in
// the sum but not written back.
TotaisOs GravaTotaisOs(Transacao& t, qint64 codOsAut)
{
    Banco& b = t.banco();
    auto o = b.Executa(QStringLiteral("SELECT CodOs, MaoObra FROM OrdemServico "
                                      "WHERE CodOSAut = ?"),
                       {codOsAut});
    if (!o.next())
        throw ErroBanco(QStringLiteral("A ordem de serviço não existe mais no banco de dados."));
    const QVariant codOs = o.value(0);
    // CalculaTotaisOs takes labour as text when no service list is used, so the stored amount is
    // formatted here and parsed again there.
    const QString maoObra = FormataDinheiro(DinheiroOuZero(o.value(1)));
    o.finish();

    QList<LinhaPecaOs> pecas;
    // Parts are linked by CodOs, not by the CodOSAut that identifies the order row, and those with
    // a TipoVisita are left out of the totals.
    auto q = b.Executa(QStringLiteral("SELECT Descricao, Quantidade, ValorVenda, ValorDesconto, ValorCusto "
                                      "FROM PecasAplicadas WHERE CodOs = ? "
                                      "AND ifnull(TipoVisita, '') = '' ORDER BY CodPecAut NULLS FIRST"),
                       {codOs});
    while (q.next()) {
        LinhaPecaOs l;
        l.descricao = q.value(0).toString();
        l.quantidade = q.value(1).toString();
        // A blank stored quantity counts as one piece.
        if (l.quantidade.trimmed().isEmpty())
            l.quantidade = QStringLiteral("1");
        l.venda = DinheiroOuZero(q.value(2));
        l.desconto = DinheiroOuZero(q.value(3));
        l.custo = DinheiroOuZero(q.value(4));
        pecas.append(l);
    }
    q.finish();

    QList<LinhaServicoOs> servicos;
    const ResultadoTotais r = CalculaTotaisOs(servicos, pecas, false, maoObra);
    if (!r.ok)
        throw ErroBanco(r.erro);
    // ValorVenda takes the parts' selling total and ValorPecas their cost.
    b.Altera(QStringLiteral("UPDATE OrdemServico SET ValorVenda = ?, ValorPecas = ?, ValorDescontoPeca = ?, "
                            "ValorPagar = ? WHERE CodOSAut = ?"),
             {FormataDinheiro(r.totais.pecas), FormataDinheiro(r.totais.custo), FormataDinheiro(r.totais.desconto),
              FormataDinheiro(r.totais.pagar), codOsAut});
    return r.totais;
}

// The discounted price must be neither negative nor below the minimum: 1000 less 200 passes a
// minimum of 800, less 201 does not.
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

// Rewrites a typed amount in the standard money format; nullopt marks unreadable text, which keeps
// it distinct from a zero amount.
std::optional<QString> FormaDinheiroCaixa(const QString& texto)
{
    const auto v = LeDinheiro(texto);
    if (!v)
        return std::nullopt;
    return FormataDinheiro(*v);
}

} // namespace orders
