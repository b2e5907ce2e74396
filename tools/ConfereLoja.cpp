#include "tools/ConfereLoja.h"

#include <QVariant>
#include "tools/EspacoNomes.h"

namespace tools {

namespace {

const QString Conserto = QStringLiteral("Conserto");
const QString Produto = QStringLiteral("Produto");

// A stored amount; a text that is no amount is named by the caller.
std::optional<Centavos> Dinheiro(const QVariant& v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return Centavos();
    return LeDinheiro(v.toString());
}

QString Mostra(Centavos c)
{
    return FormataDinheiro(c);
}

// A stored quantity in whole units (a fraction is kept in ten-thousandths
// and reported as it is).
std::optional<qint64> Unidades(const QString& texto)
{
    const auto q = LeNumeroDecimal(QStringView(texto).trimmed(), 4);
    if (!q || *q % 10000 != 0)
        return std::nullopt;
    return *q / 10000;
}

class Conferencia {
public:
    Conferencia(Banco& banco, ModeloLoja& modelo) : b_(banco), m_(modelo) {}

    QStringList falhas;

    // A difference is reported once: the model takes the stored stock on.
    void Estoque()
    {
        for (ProdutoModelo& p : m_.produtos) {
            const QVariant v = b_.Valor(QStringLiteral("SELECT QuantidadeEstoque FROM Produto WHERE CodPeca = ?"),
                                        {p.codigo.toLongLong()});
            const auto q = Unidades(v.toString());
            if (!q || *q != p.estoque)
                falhas << QStringLiteral("estoque do produto %1 (%2): gravado \"%3\", esperado %4")
                              .arg(p.codigo, p.descricao, v.toString())
                              .arg(p.estoque);
            if (q)
                p.estoque = *q;
        }
    }

    void Unicos()
    {
        const QList<QPair<QString, QString>> consultas = {
            {QStringLiteral("ordem de serviço"),
             QStringLiteral("SELECT CodOs, COUNT(*) FROM OrdemServico GROUP BY CodOs HAVING COUNT(*) > 1")},
            {QStringLiteral("venda"),
             QStringLiteral("SELECT NumeroPedido, COUNT(*) FROM CadastroNotaFiscal WHERE TipoVenda = 'Produto' "
                            "GROUP BY NumeroPedido HAVING COUNT(*) > 1")},
            {QStringLiteral("nota"),
             QStringLiteral("SELECT NumeroNota, COUNT(*) FROM CadastroNotaFiscal WHERE TipoVenda = 'Produto' "
                            "AND NumeroNota > 0 GROUP BY NumeroNota HAVING COUNT(*) > 1")},
            {QStringLiteral("movimento"),
             QStringLiteral("SELECT TipoVenda || ' ' || CodVenda, COUNT(*) FROM Movimento "
                            "GROUP BY TipoVenda, CodVenda HAVING COUNT(*) > 1")},
            {QStringLiteral("cliente"),
             QStringLiteral("SELECT CodCliente, COUNT(*) FROM Cliente GROUP BY CodCliente HAVING COUNT(*) > 1")},
        };
        for (const auto& [tipo, sql] : consultas) {
            auto q = b_.Executa(sql);
            while (q.next())
                falhas << QStringLiteral("número repetido de %1: %2 em %3 linhas")
                              .arg(tipo, q.value(0).toString(), q.value(1).toString());
        }
    }

    // Amounts that may never be negative, and the change of each row.
    void Valores()
    {
        const struct {
            const char* tabela;
            const char* chave;
            const char* colunas;
        } tabelas[] = {
            {"OrdemServico", "CodOs", "ValorPagar, ValorPago, MaoObra, ValorVenda"},
            {"CadastroNotaFiscal", "TipoVenda || ' ' || COALESCE(NumeroPedido, 0) || '/' || COALESCE(NumeroOS, 0)",
             "ValorTotal, ValorPagar, ValorPago"},
            {"Movimento", "TipoVenda || ' ' || CodVenda", "ValorTotal, ValorPagar, ValorPago"},
        };
        for (const auto& t : tabelas) {
            const QStringList colunas = QString::fromLatin1(t.colunas).split(QStringLiteral(", "));
            for (const QString& c : colunas) {
                auto q = b_.Executa(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 LIKE '-%'")
                                        .arg(QLatin1String(t.chave), c, QLatin1String(t.tabela)));
                while (q.next())
                    falhas << QStringLiteral("%1 %2: %3 negativo (%4)")
                                  .arg(QLatin1String(t.tabela), q.value(0).toString(), c, q.value(1).toString());
            }
        }
        // The movement's difference of a till sale: what was paid less the
        // amount to pay. (An order's exit stores the change box as the
        // checkout shows it, which reads 0,00 until the paid box is typed.)
        auto m = b_.Executa(QStringLiteral("SELECT TipoVenda, CodVenda, ValorPagar, ValorPago, ValorDiferenca FROM Movimento "
                                           "WHERE TipoVenda = 'Produto'"));
        while (m.next()) {
            const auto pagar = Dinheiro(m.value(2)), pago = Dinheiro(m.value(3)), diferenca = Dinheiro(m.value(4));
            if (!pagar || !pago || !diferenca || *diferenca != *pago - *pagar)
                falhas << QStringLiteral("movimento %1 %2: diferença %3 não é pago %4 menos a pagar %5")
                              .arg(m.value(0).toString(), m.value(1).toString(), m.value(4).toString(),
                                   m.value(3).toString(), m.value(2).toString());
        }
        // The change of a finished sale at the till: never negative (the till
        // refuses less than the amount to pay), and what was paid less the
        // amount to pay. (An order's exit keeps there what was paid less the
        // total: a debt paid later leaves it negative, as the shop's rule
        // says.)
        auto n = b_.Executa(QStringLiteral("SELECT NumeroPedido, ValorTroco FROM CadastroNotaFiscal "
                                           "WHERE TipoVenda = 'Produto' AND ValorTroco LIKE '-%'"));
        while (n.next())
            falhas << QStringLiteral("venda %1: troco negativo (%2)").arg(n.value(0).toString(), n.value(1).toString());
        auto q = b_.Executa(QStringLiteral("SELECT NumeroPedido, ValorPagar, ValorPago, ValorTroco FROM CadastroNotaFiscal "
                                           "WHERE TipoVenda = 'Produto' AND Finalizado <> 0"));
        while (q.next()) {
            const auto pagar = Dinheiro(q.value(1)), pago = Dinheiro(q.value(2)), troco = Dinheiro(q.value(3));
            if (!pagar || !pago || !troco || *troco != *pago - *pagar)
                falhas << QStringLiteral("venda %1: troco %2 não é pago %3 menos a pagar %4")
                              .arg(q.value(0).toString(), q.value(3).toString(), q.value(2).toString(),
                                   q.value(1).toString());
        }
    }

    // Receivables: those that appeared join the model; those that are gone
    // must belong to a document the step worked on.
    void Contas(const Tocados& tocados)
    {
        QSet<qint64> vistas;
        auto q = b_.Executa(QStringLiteral("SELECT CodContAut, TipoVenda, CodVenda, NomeCliente FROM ContasReceber"));
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            vistas.insert(id);
            if (!m_.contas.contains(id))
                m_.contas.insert(id, {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
        }
        for (auto it = m_.contas.begin(); it != m_.contas.end();) {
            if (vistas.contains(it.key())) {
                ++it;
                continue;
            }
            const Documento d{it->tipoVenda, it->codVenda};
            if (!tocados.documentos.contains(d))
                falhas << QStringLiteral("conta a receber %1 (%2 %3 de %4) desapareceu")
                              .arg(it.key())
                              .arg(it->tipoVenda, it->codVenda, it->nomeCliente);
            it = m_.contas.erase(it);
        }
    }

    Centavos SomaContas(const QString& tipo, const QString& codVenda, const QString& nome, bool* erro)
    {
        Centavos soma;
        auto q = b_.Executa(QStringLiteral("SELECT ValorParcela FROM ContasReceber WHERE TipoVenda = ? AND CodVenda = ? "
                                           "AND NomeCliente = ?"),
                            {tipo, codVenda, nome});
        while (q.next()) {
            const auto v = Dinheiro(q.value(0));
            if (!v)
                *erro = true;
            else
                soma += *v;
        }
        return soma;
    }

    void Ordem(const OrdemModelo& o)
    {
        auto q = b_.Executa(QStringLiteral("SELECT MaoObra, ValorVenda, ValorPagar, ValorPago, Saida, CodOs "
                                           "FROM OrdemServico WHERE CodOSAut = ?"),
                            {o.codOsAut});
        if (!q.next()) {
            falhas << QStringLiteral("ordem %1 (chave %2) não existe").arg(o.codOs).arg(o.codOsAut);
            return;
        }
        const QString nome = QStringLiteral("ordem %1").arg(o.codOs);
        const auto maoObra = Dinheiro(q.value(0)), venda = Dinheiro(q.value(1)), pagar = Dinheiro(q.value(2)),
                   pago = Dinheiro(q.value(3));
        if (!maoObra || !venda || !pagar || !pago) {
            falhas << nome + QStringLiteral(": valor gravado que não é dinheiro");
            return;
        }
        const Centavos pecas = o.Pecas(m_.produtos);
        if (*venda != pecas)
            falhas << nome + QStringLiteral(": peças gravadas %1, as linhas somam %2").arg(Mostra(*venda), Mostra(pecas));
        if (*maoObra != o.maoObra)
            falhas << nome + QStringLiteral(": mão de obra gravada %1, esperada %2").arg(Mostra(*maoObra), Mostra(o.maoObra));
        if (*pagar != *maoObra + *venda)
            falhas << nome + QStringLiteral(": a pagar %1 não é mão de obra %2 mais peças %3")
                                 .arg(Mostra(*pagar), Mostra(*maoObra), Mostra(*venda));
        // Its part lines, as the model holds them.
        QMap<qint64, QString> linhas;
        auto p = b_.Executa(QStringLiteral("SELECT CodPecAut, CodPeca, Quantidade FROM PecasAplicadas "
                                           "WHERE CodOs = ? AND NomeCliente = ? AND COALESCE(TipoVisita, '') = ''"),
                            {o.codOs, o.nome});
        while (p.next())
            linhas.insert(p.value(0).toLongLong(), p.value(1).toString() + QLatin1Char('x') + p.value(2).toString());
        QMap<qint64, QString> esperadas;
        for (const PecaModelo& pc : o.pecas)
            esperadas.insert(pc.codPecAut, m_.produtos[pc.produto].codigo + QLatin1Char('x') + QString::number(pc.quantidade));
        if (linhas != esperadas)
            falhas << nome + QStringLiteral(": peças aplicadas %1, esperadas %2")
                                 .arg(QStringList(linhas.values()).join(','), QStringList(esperadas.values()).join(','));

        const bool saiu = EhSim(q.value(4));
        if (saiu != (o.saida != SaidaOrdem::NaLoja)) {
            falhas << nome + (saiu ? QStringLiteral(": saiu sem o dia ter entregado") : QStringLiteral(": não saiu"));
            return;
        }
        if (!saiu)
            return;
        bool erro = false;
        const QString cod = QString::number(o.codOs);
        const Centavos contas = SomaContas(Conserto, cod, o.nome, &erro);
        if (erro)
            falhas << nome + QStringLiteral(": conta a receber com valor que não é dinheiro");
        const bool movimento = b_.Existe(
            QStringLiteral("SELECT 1 FROM Movimento WHERE TipoVenda = 'Conserto' AND CodVenda = ?"), {cod});
        if (pagar->EmCentavos() <= 0)
            return;
        switch (o.saida) {
        case SaidaOrdem::NaLoja:
            break;
        case SaidaOrdem::SemCobranca:
            if (!SemCobrancaGravada(o))
                falhas << nome + QStringLiteral(": entregue com %1 a pagar sem pagamento registrado (movimento %2, "
                                                "contas %3) nem entrega sem cobrança gravada")
                                     .arg(Mostra(*pagar), movimento ? QStringLiteral("sim") : QStringLiteral("não"),
                                          Mostra(contas));
            break;
        case SaidaOrdem::AVista:
            if (!movimento || *pago < *pagar || !contas.EhZero())
                falhas << nome + QStringLiteral(": paga à vista, a pagar %1, pago %2, contas %3, movimento %4")
                                     .arg(Mostra(*pagar), Mostra(*pago), Mostra(contas),
                                          movimento ? QStringLiteral("sim") : QStringLiteral("não"));
            break;
        case SaidaOrdem::Parcelada:
            // The instalments are what the counter did not take.
            if (!movimento || contas != std::max(*pagar - *pago, Centavos()))
                falhas << nome + QStringLiteral(": parcelada, a pagar %1, contas %2, movimento %3")
                                     .arg(Mostra(*pagar), Mostra(contas), movimento ? QStringLiteral("sim") : QStringLiteral("não"));
            break;
        case SaidaOrdem::Depois:
            // The debt paid later is what the counter did not take.
            if (!movimento || contas != std::max(*pagar - *pago, Centavos()))
                falhas << nome + QStringLiteral(": a pagar depois, a pagar %1, pago %2, contas %3")
                                     .arg(Mostra(*pagar), Mostra(*pago), Mostra(contas));
            break;
        }
    }

    // A delivery without charge stored with the order: the order's own
    // record of it, when the shop keeps one.
    bool SemCobrancaGravada(const OrdemModelo& o)
    {
        if (!colunaSemCobranca_) {
            colunaSemCobranca_ = QString();
            for (const QString& c : b_.Colunas(QStringLiteral("OrdemServico")))
                if (c.compare(QLatin1String("SemCobranca"), Qt::CaseInsensitive) == 0)
                    colunaSemCobranca_ = c;
        }
        if (colunaSemCobranca_->isEmpty())
            return false;
        return EhSim(b_.Valor(QStringLiteral("SELECT %1 FROM OrdemServico WHERE CodOSAut = ?")
                                  .arg(Banco::Nome(*colunaSemCobranca_)),
                              {o.codOsAut}));
    }

    void Venda(const VendaModelo& v)
    {
        if (!v.finalizada || v.numeroPedido <= 0)
            return;
        const QString nome = QStringLiteral("venda %1").arg(v.numeroPedido);
        QMap<QString, qint64> gravados;
        auto q = b_.Executa(QStringLiteral("SELECT CodPeca, Quantidade FROM CadastroPecasNota WHERE NumeroPedido = ? "
                                           "AND COALESCE(TipoVenda, '') <> 'Conserto'"),
                            {v.numeroPedido});
        while (q.next()) {
            const auto u = Unidades(q.value(1).toString());
            if (!u) {
                falhas << nome + QStringLiteral(": quantidade \"%1\" do item %2").arg(q.value(1).toString(), q.value(0).toString());
                continue;
            }
            gravados[q.value(0).toString()] += *u;
        }
        if (gravados != v.itens) {
            QStringList g, e;
            for (auto it = gravados.cbegin(); it != gravados.cend(); ++it)
                g << it.key() + QLatin1Char('x') + QString::number(it.value());
            for (auto it = v.itens.cbegin(); it != v.itens.cend(); ++it)
                e << it.key() + QLatin1Char('x') + QString::number(it.value());
            falhas << nome + QStringLiteral(": itens gravados %1, vendidos %2").arg(g.join(','), e.join(','));
        }
        // Its receivables: the whole amount of an instalment form, else none.
        auto c = b_.Executa(QStringLiteral("SELECT ValorPagar, NomeCliente FROM CadastroNotaFiscal WHERE NumeroPedido = ? "
                                           "AND TipoVenda = 'Produto'"),
                            {v.numeroPedido});
        if (!c.next()) {
            falhas << nome + QStringLiteral(": cabeçalho não existe");
            return;
        }
        const auto pagar = Dinheiro(c.value(0));
        Centavos contas;
        auto r = b_.Executa(QStringLiteral("SELECT ValorParcela FROM ContasReceber WHERE TipoVenda = 'Venda' AND CodVenda = ?"),
                            {QString::number(v.numeroPedido)});
        while (r.next())
            contas += Dinheiro(r.value(0)).value_or(Centavos());
        const Centavos esperado = v.parcelada && pagar ? *pagar : Centavos();
        if (contas != esperado)
            falhas << nome + QStringLiteral(": contas a receber somam %1, esperado %2").arg(Mostra(contas), Mostra(esperado));
        if (!b_.Existe(QStringLiteral("SELECT 1 FROM Movimento WHERE TipoVenda = 'Produto' AND CodVenda = ?"),
                       {QString::number(v.numeroPedido)}))
            falhas << nome + QStringLiteral(": sem movimento");
    }

private:
    Banco& b_;
    ModeloLoja& m_;
    std::optional<QString> colunaSemCobranca_;
};

} // namespace

Centavos OrdemModelo::Pecas(const QList<ProdutoModelo>& produtos) const
{
    Centavos soma;
    for (const PecaModelo& p : pecas)
        soma += produtos[p.produto].preco * p.quantidade;
    return soma;
}

int ModeloLoja::ProdutoPorCodigo(const QString& codigo) const
{
    for (int i = 0; i < produtos.size(); ++i)
        if (produtos[i].codigo == codigo)
            return i;
    return -1;
}

QStringList ConfereLoja(Banco& banco, ModeloLoja& modelo, const Tocados& tocados, bool tudo)
{
    Conferencia c(banco, modelo);
    c.Estoque();
    c.Unicos();
    c.Valores();
    c.Contas(tocados);
    for (const OrdemModelo& o : modelo.ordens)
        if (tudo || tocados.ordens.contains(o.codOsAut))
            c.Ordem(o);
    for (const VendaModelo& v : modelo.vendas)
        if (tudo || tocados.vendas.contains(v.numeroPedido))
            c.Venda(v);
    return c.falhas;
}

Centavos ValorVendaGravado(Banco& banco, qint64 numeroPedido, const char* coluna)
{
    const QVariant v = banco.Valor(QStringLiteral("SELECT %1 FROM CadastroNotaFiscal WHERE NumeroPedido = ? AND "
                                                  "TipoVenda = 'Produto'")
                                       .arg(QLatin1String(coluna)),
                                   {numeroPedido});
    return DinheiroOuZero(v);
}

} // namespace tools
