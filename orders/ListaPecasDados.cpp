/*
 * Reads an order's applied parts from the database and totals them through the shared rule in
 * CalculaTotaisOs. Calcula copies the grid lines into bench lines, runs the rule on the copies and
 * brings back only the line totals, so a quantity of 2 at 10,00 with 1,00 discount gives 18,00.
 */
#include "orders/ListaPecasDados.h"
#include "orders/EspacoNomes.h"

namespace orders {

QList<LinhaListaPecas> ListaPecasDados::Pecas(const OsListaPecas& os)
{
    QList<LinhaListaPecas> r;
    // A null and an empty TipoVisita both pass; rows with any other value are left out.
    auto q = banco_.Executa(QStringLiteral("SELECT Descricao, Quantidade, ValorVenda, ValorDesconto, ValorTotal, "
                                           "ValorCusto, CodPeca FROM PecasAplicadas WHERE CodOs = ? "
                                           "AND ifnull(TipoVisita, '') = '' ORDER BY CodPecAut NULLS FIRST"),
                            {os.codOs});
    const auto texto = [&q](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); };
    while (q.next()) {
        LinhaListaPecas l;
        l.descricao = texto(0);
        l.quantidade = texto(1);
        l.valor = DinheiroOuZero(q.value(2));
        l.desconto = DinheiroOuZero(q.value(3));
        l.total = DinheiroOuZero(q.value(4));
        l.custo = DinheiroOuZero(q.value(5));
        l.codPeca = texto(6);
        r.append(l);
    }
    return r;
}

TotaisListaPecas ListaPecasDados::Calcula(QList<LinhaListaPecas>& linhas, const QString& caixaMaoObra)
{
    QList<LinhaPecaOs> pecas;
    for (LinhaListaPecas& l : linhas) {
        if (l.quantidade.trimmed().isEmpty())
            l.quantidade = QStringLiteral("1");
        LinhaPecaOs p;
        p.descricao = l.descricao;
        p.quantidade = l.quantidade;
        p.venda = l.valor;
        p.desconto = l.desconto;
        p.custo = l.custo;
        pecas.append(p);
    }
    // No services are passed, so the labour comes from the box text.
    QList<LinhaServicoOs> servicos;
    const ResultadoTotais r = CalculaTotaisOs(servicos, pecas, false, caixaMaoObra);
    TotaisListaPecas t;
    t.ok = r.ok;
    t.erro = r.erro;
    if (!r.ok)
        return t;
    // Both lists were built in the same order, one entry each, so the index pairs them.
    for (int i = 0; i < linhas.size(); ++i)
        linhas[i].total = pecas[i].total;
    t.maoObra = r.totais.maoObra;
    t.pecas = r.totais.pecas;
    t.pagar = r.totais.pagar;
    return t;
}

} // namespace orders
