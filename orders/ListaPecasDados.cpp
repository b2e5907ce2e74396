#include "orders/ListaPecasDados.h"
#include "orders/EspacoNomes.h"

namespace orders {

QList<LinhaListaPecas> ListaPecasDados::Pecas(const OsListaPecas& os)
{
    QList<LinhaListaPecas> r;
    auto q = banco_.Executa(QStringLiteral("SELECT Descricao, Quantidade, ValorVenda, ValorDesconto, ValorTotal, "
                                           "ValorCusto, CodPeca FROM PecasAplicadas WHERE CodOs = ? AND NomeCliente = ? "
                                           "AND ifnull(TipoVisita, '') = '' ORDER BY CodPecAut NULLS FIRST"),
                            {os.codOs, os.nomeCliente});
    while (q.next()) {
        LinhaListaPecas l;
        QString* campos[] = {&l.descricao, &l.quantidade, &l.valor, &l.desconto, &l.total, &l.custo, &l.codPeca};
        int i = 0;
        for (QString* c : campos) {
            *c = q.value(i).isNull() ? QString() : q.value(i).toString();
            ++i;
        }
        r.append(l);
    }
    return r;
}

TotaisListaPecas ListaPecasDados::Calcula(QList<LinhaListaPecas>& linhas, const QString& maoObra)
{
    QList<LinhaPecaOs> pecas;
    for (LinhaListaPecas& l : linhas) {
        if (l.quantidade.trimmed().isEmpty())
            l.quantidade = QStringLiteral("1");
        if (l.valor.trimmed().isEmpty())
            l.valor = QStringLiteral("0,00");
        LinhaPecaOs p;
        p.descricao = l.descricao;
        p.quantidade = l.quantidade;
        p.venda = l.valor;
        p.desconto = l.desconto;
        p.custo = l.custo;
        pecas.append(p);
    }
    QList<LinhaServicoOs> servicos;
    const ResultadoTotais r = CalculaTotaisOs(servicos, pecas, false, maoObra);
    TotaisListaPecas t;
    t.ok = r.ok;
    t.erro = r.erro;
    if (!r.ok)
        return t;
    for (int i = 0; i < linhas.size(); ++i)
        linhas[i].total = pecas[i].total;
    t.maoObra = r.totais.maoObra;
    t.pecas = r.totais.pecas;
    t.pagar = r.totais.pagar;
    return t;
}

} // namespace orders
