#include "tools/ConfereLoja.h"

#include "nucleo/RegrasDocumento.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include "tools/EspacoNomes.h"

namespace tools {

namespace {

const QString Conserto = QStringLiteral("Conserto");
const QString Produto = QStringLiteral("Produto");

std::optional<Centavos> Dinheiro(const QVariant& v)
{
    return DinheiroGravadoLoja(v);
}

QString SimNaoTexto(bool b)
{
    return b ? QStringLiteral("sim") : QStringLiteral("não");
}

// A stored title: a receivable or payable row.
struct Titulo {
    qint64 id = 0;
    Documento doc;
    QString nome;
    QString textoParcela, textoRecebido;
    Centavos parcela, recebido; // recebido: what it received, up to the title
    bool quitado = false;
    QVariant total, entrada;
};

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
    Conferencia(Banco& banco, ModeloLoja& modelo) : b_(banco), m_(modelo)
    {
        LeTitulos();
    }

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
            // Lowered below zero by this step (the rule of every commit).
            const std::optional<qint64> lido = LeEstoqueDocumento(v);
            if (lido && p.estoqueLido && EstoqueFicaNegativo(*p.estoqueLido, *lido))
                falhas << TextoEstoqueNegativo(p.codigo, p.descricao, *p.estoqueLido, *lido);
            if (lido)
                p.estoqueLido = lido;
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
             QStringLiteral("SELECT TipoVenda || ' ' || CodVenda, COUNT(*) FROM Movimento WHERE TipoVenda <> 'Conserto' "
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
        // (An order's movement rows are counted by the order's own check: a
        // guarantee's extra may be booked on a row of its own.)
        // The customer's answer is one: never approved and refused at once.
        auto r = b_.Executa(QStringLiteral("SELECT CodOs FROM OrdemServico WHERE Aprovado <> 0 AND Recusado <> 0"));
        while (r.next())
            falhas << QStringLiteral("ordem %1 aprovada e recusada").arg(r.value(0).toString());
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
        // The movement's difference of a till sale: the change, what was
        // paid above the amount to pay (none for a down payment). (An
        // order's exit stores the change box as the checkout shows it, which
        // reads 0,00 until the paid box is typed.)
        const auto troco = [](Centavos pago, Centavos pagar) { return pago > pagar ? pago - pagar : Centavos(); };
        auto m = b_.Executa(QStringLiteral("SELECT TipoVenda, CodVenda, ValorPagar, ValorPago, ValorDiferenca FROM Movimento "
                                           "WHERE TipoVenda = 'Produto'"));
        while (m.next()) {
            const auto pagar = Dinheiro(m.value(2)), pago = Dinheiro(m.value(3)), diferenca = Dinheiro(m.value(4));
            if (!pagar || !pago || !diferenca || *diferenca != troco(*pago, *pagar))
                falhas << QStringLiteral("movimento %1 %2: diferença %3 não é pago %4 menos a pagar %5")
                              .arg(m.value(0).toString(), m.value(1).toString(), m.value(4).toString(),
                                   m.value(3).toString(), m.value(2).toString());
        }
        // The change of a finished sale at the till: never negative (a form
        // paid at once needs the whole, one in instalments takes the rest),
        // and what was paid above the amount to pay. (An order's exit keeps
        // there what was paid less the total: a debt paid later leaves it
        // negative, as the shop's rule says.)
        auto n = b_.Executa(QStringLiteral("SELECT NumeroPedido, ValorTroco FROM CadastroNotaFiscal "
                                           "WHERE TipoVenda = 'Produto' AND ValorTroco LIKE '-%'"));
        while (n.next())
            falhas << QStringLiteral("venda %1: troco negativo (%2)").arg(n.value(0).toString(), n.value(1).toString());
        // (A sale in instalments with a down payment below the amount to
        // pay gives no change.)
        auto q = b_.Executa(QStringLiteral("SELECT NumeroPedido, ValorPagar, ValorPago, ValorTroco FROM CadastroNotaFiscal "
                                           "WHERE TipoVenda = 'Produto' AND Finalizado <> 0"));
        while (q.next()) {
            const auto pagar = Dinheiro(q.value(1)), pago = Dinheiro(q.value(2)), dado = Dinheiro(q.value(3));
            if (!pagar || !pago || !dado || *dado != troco(*pago, *pagar))
                falhas << QStringLiteral("venda %1: troco %2 não é pago %3 menos a pagar %4")
                              .arg(q.value(0).toString(), q.value(3).toString(), q.value(2).toString(),
                                   q.value(1).toString());
        }
    }

    void LeTitulos()
    {
        auto q = b_.Executa(QStringLiteral("SELECT CodContAut, TipoVenda, CodVenda, NomeCliente, ValorParcela, ValorRecebido, "
                                           "Quitado, ValorTotal, ValorEntrada FROM ContasReceber"));
        while (q.next())
            receber_ << Le(q, {q.value(1).toString(), q.value(2).toString()});
        auto p = b_.Executa(QStringLiteral("SELECT Codigo, CodDoc, Fornecedor, ValorParcela, ValorPago, Quitado, ValorTotal, "
                                           "ValorEntrada FROM ContasPagar"));
        while (p.next()) {
            Titulo t;
            t.id = p.value(0).toLongLong();
            t.doc = {DocumentoPagar, p.value(1).toString()};
            t.nome = p.value(2).toString();
            PoeValores(t, p.value(3), p.value(4), p.value(5), p.value(6), p.value(7));
            pagar_ << t;
        }
    }
    Titulo Le(QSqlQuery& q, const Documento& doc)
    {
        Titulo t;
        t.id = q.value(0).toLongLong();
        t.doc = doc;
        t.nome = q.value(3).toString();
        PoeValores(t, q.value(4), q.value(5), q.value(6), q.value(7), q.value(8));
        return t;
    }
    void PoeValores(Titulo& t, const QVariant& parcela, const QVariant& recebido, const QVariant& quitado,
                    const QVariant& total, const QVariant& entrada)
    {
        t.textoParcela = parcela.toString();
        t.textoRecebido = recebido.toString();
        const auto p = Dinheiro(parcela), r = Dinheiro(recebido);
        if (!p || !r)
            falhas << QStringLiteral("conta %1 (%2 %3): valor gravado que não é dinheiro (parcela \"%4\", recebido \"%5\")")
                          .arg(t.id)
                          .arg(t.doc.first, t.doc.second, t.textoParcela, t.textoRecebido);
        t.parcela = p.value_or(Centavos());
        t.recebido = std::min(r.value_or(Centavos()), t.parcela);
        if (t.recebido < Centavos())
            t.recebido = Centavos();
        t.quitado = EhSim(quitado);
        t.total = total;
        t.entrada = entrada;
    }

    // Titles: those that appeared join the model; a settled one was paid in
    // full and stays settled; those that are gone were deleted by the day,
    // never settled, or replaced by their own document.
    void Contas(const Tocados& tocados)
    {
        Titulos(receber_, m_.contas, tocados.excluidas, tocados, QStringLiteral("conta a receber"));
        Titulos(pagar_, m_.pagar, tocados.excluidasPagar, tocados, QStringLiteral("conta a pagar"));
        // What each document received, against what the day paid on it.
        QMap<Documento, Centavos> recebidos;
        for (const QList<Titulo>* l : {&receber_, &pagar_})
            for (const Titulo& t : *l)
                if (!t.recebido.EhZero())
                    recebidos[t.doc] += t.recebido;
        QSet<Documento> docs;
        for (auto it = recebidos.cbegin(); it != recebidos.cend(); ++it)
            docs.insert(it.key());
        for (auto it = m_.recebido.cbegin(); it != m_.recebido.cend(); ++it)
            docs.insert(it.key());
        for (const Documento& d : docs)
            if (recebidos.value(d) != m_.recebido.value(d))
                falhas << QStringLiteral("recebimentos de %1 %2: os títulos guardam %3, o dia recebeu %4")
                              .arg(d.first, d.second, Mostra(recebidos.value(d)), Mostra(m_.recebido.value(d)));
    }

    void Titulos(const QList<Titulo>& gravados, QMap<qint64, ContaModelo>& modelo, const QSet<qint64>& excluidas,
                 const Tocados& tocados, const QString& tipo)
    {
        QSet<qint64> vistas;
        for (const Titulo& t : gravados) {
            vistas.insert(t.id);
            auto it = modelo.find(t.id);
            if (it == modelo.end())
                it = modelo.insert(t.id, {t.doc.first, t.doc.second, t.nome, false});
            if (it->quitada && !t.quitado)
                falhas << QStringLiteral("%1 %2 (%3 %4 de %5) estava quitada e voltou a ficar em aberto")
                              .arg(tipo)
                              .arg(t.id)
                              .arg(t.doc.first, t.doc.second, t.nome);
            if (t.quitado) {
                it->quitada = true;
                if (t.recebido < t.parcela)
                    falhas << QStringLiteral("%1 %2 (%3 %4 de %5) quitada com %6 de %7")
                                  .arg(tipo)
                                  .arg(t.id)
                                  .arg(t.doc.first, t.doc.second, t.nome, Mostra(t.recebido), Mostra(t.parcela));
            }
        }
        for (auto it = modelo.begin(); it != modelo.end();) {
            if (vistas.contains(it.key())) {
                ++it;
                continue;
            }
            if (it->quitada)
                falhas << QStringLiteral("%1 %2 (%3 %4 de %5) quitada foi apagada")
                              .arg(tipo)
                              .arg(it.key())
                              .arg(it->tipoVenda, it->codVenda, it->nomeCliente);
            else if (!excluidas.contains(it.key()) && !tocados.documentos.contains(it->Doc()))
                falhas << QStringLiteral("%1 %2 (%3 %4 de %5) desapareceu")
                              .arg(tipo)
                              .arg(it.key())
                              .arg(it->tipoVenda, it->codVenda, it->nomeCliente);
            it = modelo.erase(it);
        }
    }

    // What a document's titles hold (open and settled).
    Centavos SomaTitulos(const Documento& d) const
    {
        Centavos soma;
        for (const QList<Titulo>* l : {&receber_, &pagar_})
            for (const Titulo& t : *l)
                if (t.doc == d)
                    soma += t.parcela;
        return soma;
    }

    // What a document's live cheques hold.
    Centavos SomaCheques(const Documento& d)
    {
        Centavos soma;
        auto q = b_.Executa(QStringLiteral("SELECT ValorParcela FROM CadastroCheque WHERE TipoVenda = ? AND CodVenda = ? "
                                           "AND Excluidos = 0"),
                            {d.first, d.second});
        while (q.next())
            soma += Dinheiro(q.value(0)).value_or(Centavos());
        return soma;
    }

    // The receivables and payables typed by hand: their titles, the down
    // payment and the titles the day deleted make up the total typed.
    void Avulsas()
    {
        for (auto it = m_.avulsas.cbegin(); it != m_.avulsas.cend(); ++it) {
            const Documento& d = it.key();
            const QList<Titulo>& l = d.first == DocumentoPagar ? pagar_ : receber_;
            Centavos soma;
            bool entradaGravada = it->entrada.EhZero();
            bool temTitulos = false;
            QStringList totais;
            for (const Titulo& t : l) {
                if (t.doc != d)
                    continue;
                soma += t.parcela;
                temTitulos = true;
                if (Dinheiro(t.entrada) == it->entrada)
                    entradaGravada = true;
                if (Dinheiro(t.total) != it->total)
                    totais << t.total.toString();
            }
            const Centavos cancelado = m_.cancelado.value(d);
            const QString nome = QStringLiteral("%1 %2").arg(d.first == DocumentoPagar ? QStringLiteral("conta a pagar")
                                                                                      : QStringLiteral("conta a receber"),
                                                         d.second);
            if (!DiferencaConta(it->total, it->entrada, soma, cancelado).EhZero())
                falhas << nome + QStringLiteral(": parcelas %1 + entrada %2 + excluídas %3 não são o total %4")
                                     .arg(Mostra(soma), Mostra(it->entrada), Mostra(cancelado), Mostra(it->total));
            // (An account whose every title was deleted took its down
            // payment with it.)
            if (!entradaGravada && temTitulos)
                falhas << nome + QStringLiteral(": a entrada %1 não foi gravada").arg(Mostra(it->entrada));
            if (!totais.isEmpty())
                falhas << nome + QStringLiteral(": total gravado %1, digitado %2").arg(totais.join(','), Mostra(it->total));
        }
    }

    // The cheque register: each live set adds up to its total, a cheque is
    // held once, a settled cheque stays settled and live.
    void Cheques()
    {
        struct Conjunto {
            Centavos soma;
            QSet<QString> totais;
        };
        QMap<QPair<QString, QString>, Conjunto> conjuntos;
        QMap<QString, int> numeros;
        QSet<QString> quitados;
        auto q = b_.Executa(QStringLiteral("SELECT CodCadastro, NomeCliente, NumeroCheque, ValorTotal, ValorParcela, Quitado "
                                           "FROM CadastroCheque WHERE Excluidos = 0"));
        while (q.next()) {
            Conjunto& c = conjuntos[{q.value(0).toString(), q.value(1).toString()}];
            c.soma += Dinheiro(q.value(4)).value_or(Centavos());
            c.totais.insert(Mostra(Dinheiro(q.value(3)).value_or(Centavos())));
            const QString numero = q.value(2).toString();
            numeros[numero] += 1;
            if (EhSim(q.value(5))) {
                quitados.insert(numero);
                m_.chequesQuitados.insert(numero, {Dinheiro(q.value(4)).value_or(Centavos())});
            }
        }
        for (auto it = conjuntos.cbegin(); it != conjuntos.cend(); ++it) {
            if (m_.conjuntosCortados.contains(it.key().first))
                continue;
            const std::optional<Centavos> total =
                it->totais.size() == 1 ? LeDinheiroDocumento(*it->totais.cbegin()) : std::nullopt;
            if (!total || !DiferencaCheques(*total, it->soma).EhZero())
                falhas << QStringLiteral("conjunto de cheques %1 de %2: os cheques somam %3, o total é %4")
                              .arg(it.key().first, it.key().second, Mostra(it->soma),
                                   QStringList(it->totais.values()).join('/'));
        }
        for (auto it = numeros.cbegin(); it != numeros.cend(); ++it)
            if (it.value() > 1)
                falhas << QStringLiteral("cheque %1 guardado %2 vezes").arg(it.key()).arg(it.value());
        for (auto it = m_.chequesQuitados.cbegin(); it != m_.chequesQuitados.cend(); ++it)
            if (!quitados.contains(it.key()))
                falhas << QStringLiteral("cheque %1 (%2) estava quitado e não está mais").arg(it.key(), Mostra(it->valor));
    }

    // Discounts and amounts to pay of every movement row and finished sale:
    // 0 <= discount <= total (a surcharge adds). A till sale stores in its
    // amount to pay what is due, the total less the discount; the
    // checkout of an order (and a visit) stores there its total box, the
    // discount beside it, so what is due is the total less the discount
    // (the order's check holds the payments to it).
    void Descontos()
    {
        auto m = b_.Executa(QStringLiteral("SELECT m.TipoVenda, m.CodVenda, m.ValorTotal, m.ValorDesconto, m.ValorPagar, "
                                           "n.AcrescimoDesconto FROM Movimento m LEFT JOIN CadastroNotaFiscal n ON "
                                           "m.TipoVenda = 'Produto' AND n.TipoVenda = 'Produto' AND "
                                           "CAST(n.NumeroPedido AS TEXT) = m.CodVenda"));
        while (m.next())
            Desconto(QStringLiteral("movimento %1 %2").arg(m.value(0).toString(), m.value(1).toString()), m.value(2),
                     m.value(3), m.value(4), EhSim(m.value(5)), m.value(0).toString() != Produto);
        auto n = b_.Executa(QStringLiteral("SELECT NumeroPedido, ValorTotal, ValorDesconto, ValorPagar, AcrescimoDesconto "
                                           "FROM CadastroNotaFiscal WHERE TipoVenda = 'Produto' AND Finalizado <> 0"));
        while (n.next())
            Desconto(QStringLiteral("venda %1").arg(n.value(0).toString()), n.value(1), n.value(2), n.value(3),
                     EhSim(n.value(4)), false);
    }
    // <pagarEhTotal>: the row keeps its total in the amount to pay.
    void Desconto(const QString& nome, const QVariant& vTotal, const QVariant& vDesconto, const QVariant& vPagar,
                  bool acrescimo, bool pagarEhTotal)
    {
        const auto total = Dinheiro(vTotal), desconto = Dinheiro(vDesconto), pagar = Dinheiro(vPagar);
        if (!total || !desconto || !pagar) {
            falhas << nome + QStringLiteral(": valor gravado que não é dinheiro");
            return;
        }
        if (*desconto < Centavos() || (!acrescimo && *desconto > *total))
            falhas << nome + QStringLiteral(": desconto %1 sobre o total %2").arg(Mostra(*desconto), Mostra(*total));
        if (pagarEhTotal) {
            if (*pagar != *total)
                falhas << nome + QStringLiteral(": a pagar %1 não é o total %2 (o desconto %3 fica à parte)")
                                     .arg(Mostra(*pagar), Mostra(*total), Mostra(*desconto));
            return;
        }
        const Centavos devido = acrescimo ? *total + *desconto : *total - *desconto;
        if (*pagar != devido)
            falhas << nome + QStringLiteral(": a pagar %1 não é o total %2 %3 %4")
                                 .arg(Mostra(*pagar), Mostra(*total), acrescimo ? QStringLiteral("mais") : QStringLiteral("menos"),
                                      Mostra(*desconto));
    }

    // The detailed sale lines of a document: per product, its units; the
    // labour lines apart.
    QMap<QString, qint64> LinhasVenda(const QString& tipo, const QString& cod, int* maoObra)
    {
        QMap<QString, qint64> r;
        *maoObra = 0;
        auto q = b_.Executa(QStringLiteral("SELECT CodPeca, Quantidade, Descricao FROM VendaDetalhada WHERE TipoVenda = ? "
                                           "AND CodVenda = ?"),
                            {tipo, cod});
        while (q.next()) {
            if (q.value(0).toString().isEmpty() && q.value(2).toString().startsWith(QStringLiteral("MÃO DE OBRA"))) {
                ++*maoObra;
                continue;
            }
            const auto u = Unidades(q.value(1).toString());
            r[q.value(0).toString()] += u.value_or(-1000000);
        }
        return r;
    }

    // A saved visit keeps the material typed in its grid (the visit's own
    // rows, stock untouched); booked at the counter, its movement charges the
    // labour typed, total and amount to pay alike: the material is not
    // charged.
    void Visita(const VisitaModelo& v)
    {
        const QString nome = QStringLiteral("visita %1 de %2").arg(v.codManu).arg(v.nome);
        QMap<QString, qint64> material;
        auto p = b_.Executa(QStringLiteral("SELECT CodPeca, Quantidade FROM PecasAplicadas WHERE CodOs = ? AND "
                                           "NomeCliente = ? AND TipoVisita = 'VisitaTecnico'"),
                            {v.codManu, v.nome});
        while (p.next())
            material[p.value(0).toString()] += Unidades(p.value(1).toString()).value_or(-1000000);
        if (material != v.unidades)
            falhas << nome + QStringLiteral(": material gravado %1, digitado %2").arg(Lista(material), Lista(v.unidades));
        if (!v.registrada)
            return;
        auto q = b_.Executa(QStringLiteral("SELECT ValorTotal, ValorPagar FROM Movimento WHERE TipoVenda = 'Visita' AND "
                                           "CodVenda = ?"),
                            {QString::number(v.codManu)});
        if (!q.next()) {
            falhas << nome + QStringLiteral(": registrada sem movimento");
            return;
        }
        for (int i : {0, 1})
            if (Dinheiro(q.value(i)) != v.maoObra)
                falhas << nome + QStringLiteral(": o movimento cobra %1 (%2), a mão de obra é %3")
                                     .arg(q.value(i).toString(),
                                          i == 0 ? QStringLiteral("total") : QStringLiteral("a pagar"), Mostra(v.maoObra));
    }

    // A deleted order: its row gone (or marked deleted), nothing of its money
    // left behind under its number.
    void OrdemExcluida(const OrdemModelo& o)
    {
        const QString nome = QStringLiteral("ordem %1 excluída").arg(o.codOs);
        const QVariant marca = b_.Valor(QStringLiteral("SELECT Excluidos FROM OrdemServico WHERE CodOSAut = ?"), {o.codOsAut});
        if (marca.isValid() && !EhSim(marca))
            falhas << nome + QStringLiteral(": continua no banco de dados");
        const QString cod = QString::number(o.codOs);
        const Documento doc{Conserto, cod};
        if (const Centavos t = SomaTitulos(doc); !t.EhZero())
            falhas << nome + QStringLiteral(": deixou contas de %1").arg(Mostra(t));
        if (const Centavos c = SomaCheques(doc); !c.EhZero())
            falhas << nome + QStringLiteral(": deixou cheques de %1").arg(Mostra(c));
        if (b_.Existe(QStringLiteral("SELECT 1 FROM Movimento WHERE TipoVenda = 'Conserto' AND CodVenda = ?"), {cod}))
            falhas << nome + QStringLiteral(": deixou o movimento");
    }

    void Ordem(const OrdemModelo& o)
    {
        if (o.excluida)
            return OrdemExcluida(o);
        auto q = b_.Executa(QStringLiteral("SELECT MaoObra, ValorVenda, ValorPagar, ValorPago, Saida, CodOs "
                                           "FROM OrdemServico WHERE CodOSAut = ?"),
                            {o.codOsAut});
        if (!q.next()) {
            falhas << QStringLiteral("ordem %1 (chave %2) não existe").arg(o.codOs).arg(o.codOsAut);
            return;
        }
        const QString nome = QStringLiteral("ordem %1").arg(o.codOs);
        if (q.value(5).toLongLong() != o.codOs)
            falhas << nome + QStringLiteral(": renumerada para %1").arg(q.value(5).toString());
        const auto maoObra = Dinheiro(q.value(0)), venda = Dinheiro(q.value(1)), pagar = Dinheiro(q.value(2));
        if (!maoObra || !venda || !pagar) {
            falhas << nome + QStringLiteral(": valor gravado que não é dinheiro");
            return;
        }
        const Centavos pecas = o.Pecas(m_.produtos);
        if (*venda != pecas)
            falhas << nome + QStringLiteral(": peças gravadas %1, as linhas somam %2").arg(Mostra(*venda), Mostra(pecas));
        if (*maoObra != o.maoObra)
            falhas << nome + QStringLiteral(": mão de obra gravada %1, esperada %2").arg(Mostra(*maoObra), Mostra(o.maoObra));
        if (*pagar != *maoObra + *venda && !o.garantiaNaMesma)
            falhas << nome + QStringLiteral(": a pagar %1 não é mão de obra %2 mais peças %3")
                                 .arg(Mostra(*pagar), Mostra(*maoObra), Mostra(*venda));
        // Its part lines, as the model holds them.
        const auto [ondePecas, chavePecas] = PecasDaOrdem(b_, o);
        QMap<qint64, QString> linhas;
        auto p = b_.Executa(QStringLiteral("SELECT CodPecAut, CodPeca, Quantidade FROM PecasAplicadas "
                                           "WHERE %1 AND COALESCE(TipoVisita, '') = ''")
                                .arg(ondePecas),
                            chavePecas);
        while (p.next())
            linhas.insert(p.value(0).toLongLong(), p.value(1).toString() + QLatin1Char('x') + p.value(2).toString());
        QMap<qint64, QString> esperadas;
        for (const PecaModelo& pc : o.pecas)
            esperadas.insert(pc.codPecAut, m_.produtos[pc.produto].codigo + QLatin1Char('x') + QString::number(pc.quantidade));
        if (linhas != esperadas)
            falhas << nome + QStringLiteral(": peças aplicadas %1, esperadas %2")
                                 .arg(QStringList(linhas.values()).join(','), QStringList(esperadas.values()).join(','));
        // Every part line of its number stays under its customer's name.
        {
            const QString nomeOrdem = b_.Valor(QStringLiteral("SELECT NomeCliente FROM OrdemServico WHERE CodOSAut = ?"),
                                               {o.codOsAut})
                                          .toString();
            QStringList nomes;
            auto n = b_.Executa(QStringLiteral("SELECT NomeCliente FROM PecasAplicadas WHERE CodOs = ? AND "
                                               "COALESCE(TipoVisita, '') = '' ORDER BY rowid"),
                                {o.codOs});
            while (n.next())
                nomes << n.value(0).toString();
            if (const qint64 orfas = PecasOrfas(nomes, {nomeOrdem}); orfas != 0)
                for (const QString& p : std::as_const(nomes))
                    if (p != nomeOrdem) {
                        falhas << TextoPecasOrfas(QStringLiteral("Conserto %1").arg(o.codOs), orfas, p, nomeOrdem);
                        break;
                    }
        }

        const bool saiu = EhSim(q.value(4));
        const bool deveTerSaido = o.saida != SaidaOrdem::NaLoja && !o.emGarantia;
        if (saiu != deveTerSaido)
            falhas << nome + (saiu ? QStringLiteral(": saiu sem o dia ter entregado") : QStringLiteral(": não saiu"));
        if (o.saida == SaidaOrdem::NaLoja)
            return;
        // An order that left keeps the parts it left with (back in the shop
        // on a guarantee, the bench works it again).
        if (!o.emGarantia) {
            QMap<QString, qint64> agora;
            auto pa = b_.Executa(QStringLiteral("SELECT CodPeca, Quantidade FROM PecasAplicadas WHERE %1 AND "
                                                "COALESCE(TipoVisita, '') = ''")
                                     .arg(ondePecas),
                                 chavePecas);
            while (pa.next())
                agora[pa.value(0).toString()] += Unidades(pa.value(1).toString()).value_or(-1000000);
            if (agora != o.pecasEntregues)
                falhas << nome + QStringLiteral(": saiu com as peças %1 e tem agora %2").arg(Lista(o.pecasEntregues), Lista(agora));
        }
        const QString cod = QString::number(o.codOs);
        const Documento doc{Conserto, cod};
        if (o.lancamentoExcluido) {
            // Its booking deleted in the movement browser: none comes back.
            if (b_.Existe(QStringLiteral("SELECT 1 FROM Movimento WHERE TipoVenda = 'Conserto' AND CodVenda = ?"), {cod}))
                falhas << nome + QStringLiteral(": o movimento excluído voltou");
            return;
        }
        // Every booking of the order: its first exit, and the extra of a
        // guarantee return charged at the checkout (kept on its own row or
        // added to the first one).
        auto mv = b_.Executa(QStringLiteral("SELECT ValorTotal, ValorDesconto, ValorPagar, ValorPago, ValorDiferenca "
                                            "FROM Movimento WHERE TipoVenda = 'Conserto' AND CodVenda = ?"),
                             {cod});
        int movimentos = 0;
        Centavos mTotal, devido, agoraPago;
        bool dinheiro = true;
        while (mv.next()) {
            ++movimentos;
            const auto total = Dinheiro(mv.value(0)), desconto = Dinheiro(mv.value(1)), pago = Dinheiro(mv.value(3));
            const auto troco = Dinheiro(mv.value(4));
            if (!total || !desconto || !pago || !troco) {
                dinheiro = false;
                continue;
            }
            mTotal += *total;
            const Centavos deste = DevidoDocumento(*total, *desconto);
            devido += deste;
            // What stayed of the money handed over: less the change, which
            // gives back what a deposit received before paid beyond the bill.
            agoraPago += PagoAgoraDocumento(PagoSemTroco(*pago, *troco), deste);
        }
        if (movimentos > std::max(1, o.cobrancas))
            falhas << QStringLiteral("número repetido de movimento: Conserto %1 em %2 linhas, o caixa registrou %3 vez(es)")
                          .arg(cod)
                          .arg(movimentos)
                          .arg(o.cobrancas);
        // (A deposit typed by hand before the checkout is among its titles:
        // received before, it is not paid now again.)
        const Centavos titulos = SomaTitulos(doc), cheques = SomaCheques(doc), cancelado = m_.cancelado.value(doc);
        if (o.cobrancas == 0) {
            if (o.totalEntregue > Centavos() && !SemCobrancaGravada(o))
                falhas << nome + QStringLiteral(": entregue com %1 a pagar sem pagamento registrado (movimento %2, "
                                                "contas %3) nem entrega sem cobrança gravada")
                                     .arg(Mostra(o.totalEntregue), SimNaoTexto(movimentos > 0), Mostra(titulos));
            return;
        }
        if (movimentos == 0) {
            falhas << nome + QStringLiteral(": entregue pelo caixa sem movimento");
            return;
        }
        if (!dinheiro) {
            falhas << nome + QStringLiteral(": movimento com valor que não é dinheiro");
            return;
        }
        // Delivered on the amount stored when it left, not on one shown
        // before another desk changed it; a guarantee's extra is charged
        // once, never the first repair again.
        if (mTotal != o.totalEntregue)
            falhas << nome + QStringLiteral(": o movimento cobra o total %1, a ordem somava %2 ao sair")
                                 .arg(Mostra(mTotal), Mostra(o.totalEntregue));
        // The counter's rule: paid now + titles + cheques + deleted titles =
        // what is due.
        // (What is due is the total less the discount; a stored amount to pay
        // that says otherwise is reported by the discounts' check.)
        if (!DiferencaDocumento(devido, agoraPago, titulos, cheques, cancelado).EhZero())
            falhas << nome + QStringLiteral(": pago agora %1 + contas %2 + cheques %3 + excluídas %4 não são o devido %5 "
                                            "(total %6, desconto %7)")
                                 .arg(Mostra(agoraPago), Mostra(titulos), Mostra(cheques), Mostra(cancelado), Mostra(devido),
                                      Mostra(mTotal), Mostra(mTotal - devido));
        // Booked once: its sale lines are the parts its checkouts booked and
        // a labour line for each booking (one when a guarantee's extra joins
        // the first).
        int maoObraLinhas = 0;
        const QMap<QString, qint64> linhasVenda = LinhasVenda(Conserto, cod, &maoObraLinhas);
        // After an exit let go without charge a booking sells what lies
        // beyond what was let go, part lines or labour as the checkout
        // counts it: lines of the parts it left with, a labour line at most
        // per booking.
        bool vendidas = linhasVenda == o.pecasVendidas && maoObraLinhas >= 1;
        if (o.liberada) {
            vendidas = true;
            for (auto it = linhasVenda.cbegin(); it != linhasVenda.cend(); ++it)
                if (it.value() < 0 || it.value() > o.pecasEntregues.value(it.key()))
                    vendidas = false;
        }
        if (!vendidas || maoObraLinhas > o.cobrancas)
            falhas << nome + QStringLiteral(": venda detalhada com as peças %1 e %2 linhas de mão de obra, saiu com %3")
                                 .arg(Lista(linhasVenda))
                                 .arg(maoObraLinhas)
                                 .arg(Lista(o.pecasVendidas));
    }

    static QString Lista(const QMap<QString, qint64>& m)
    {
        QStringList l;
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            l << it.key() + QLatin1Char('x') + QString::number(it.value());
        return l.isEmpty() ? QStringLiteral("nenhuma") : l.join(',');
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
        // Its receivables: the amount to pay less what was handed over now
        // for an instalment form (less the titles the day deleted), else
        // none.
        auto c = b_.Executa(QStringLiteral("SELECT ValorPagar FROM CadastroNotaFiscal WHERE NumeroPedido = ? "
                                           "AND TipoVenda = 'Produto'"),
                            {v.numeroPedido});
        if (!c.next()) {
            falhas << nome + QStringLiteral(": cabeçalho não existe");
            return;
        }
        const auto pagar = Dinheiro(c.value(0));
        const QString cod = QString::number(v.numeroPedido);
        const Documento doc{QStringLiteral("Venda"), cod};
        // The counter's rule: what was kept of the money handed over (up to
        // the amount to pay) + its titles = the amount to pay; a sale that is
        // not in instalments has no title.
        const Centavos contas = SomaTitulos(doc) + m_.cancelado.value(doc);
        const auto pago = Dinheiro(b_.Valor(QStringLiteral("SELECT ValorPago FROM CadastroNotaFiscal WHERE "
                                                           "NumeroPedido = ? AND TipoVenda = 'Produto'"),
                                            {v.numeroPedido}));
        if (!pagar || !pago) {
            falhas << nome + QStringLiteral(": valor gravado que não é dinheiro");
        } else {
            const Centavos agora = PagoAgoraDocumento(*pago, *pagar);
            if (!v.parcelada && !contas.EhZero())
                falhas << nome + QStringLiteral(": contas a receber somam %1, esperado 0,00").arg(Mostra(contas));
            else if (!DiferencaDocumento(*pagar, *pago, SomaTitulos(doc), Centavos(), m_.cancelado.value(doc)).EhZero())
                falhas << nome + QStringLiteral(": pago agora %1 + contas a receber %2 não são o valor a pagar %3")
                                     .arg(Mostra(agora), Mostra(contas), Mostra(*pagar));
        }
        if (!b_.Existe(QStringLiteral("SELECT 1 FROM Movimento WHERE TipoVenda = 'Produto' AND CodVenda = ?"), {cod}))
            falhas << nome + QStringLiteral(": sem movimento");
        // Its stored items add up to the total its movement booked.
        {
            Centavos itens, lancado;
            bool temItens = false;
            auto i = b_.Executa(QStringLiteral("SELECT ValorItemTotal FROM CadastroPecasNota WHERE NumeroPedido = ? "
                                               "AND COALESCE(TipoVenda, '') <> 'Conserto'"),
                                {v.numeroPedido});
            while (i.next()) {
                temItens = true;
                itens += Dinheiro(i.value(0)).value_or(Centavos());
            }
            auto m = b_.Executa(QStringLiteral("SELECT ValorTotal FROM Movimento WHERE TipoVenda = 'Produto' AND "
                                               "CodVenda = ?"),
                                {cod});
            bool lancada = false;
            while (m.next()) {
                lancada = true;
                lancado += Dinheiro(m.value(0)).value_or(Centavos());
            }
            if (lancada && temItens && !DiferencaItensVenda(itens, lancado).EhZero())
                falhas << TextoItensVenda(NomeDocumento(QStringLiteral("Venda"), cod), itens, lancado);
        }
        int maoObra = 0;
        const QMap<QString, qint64> linhasVenda = LinhasVenda(Produto, cod, &maoObra);
        if (linhasVenda != v.itens || maoObra != 0)
            falhas << nome + QStringLiteral(": venda detalhada com %1, vendidos %2").arg(Lista(linhasVenda), Lista(v.itens));
    }

private:
    Banco& b_;
    ModeloLoja& m_;
    QList<Titulo> receber_, pagar_;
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

QMap<QString, qint64> OrdemModelo::Unidades(const QList<ProdutoModelo>& produtos) const
{
    QMap<QString, qint64> r;
    for (const PecaModelo& p : pecas)
        if (p.produto >= 0)
            r[produtos[p.produto].codigo] += p.quantidade;
    return r;
}

std::optional<Centavos> DinheiroGravadoLoja(const QVariant& v)
{
    return LeDinheiroDocumento(v);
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
    c.Avulsas();
    c.Cheques();
    c.Descontos();
    for (const OrdemModelo& o : modelo.ordens)
        if (tudo || tocados.ordens.contains(o.codOsAut))
            c.Ordem(o);
    for (const VendaModelo& v : modelo.vendas)
        if (tudo || tocados.vendas.contains(v.numeroPedido))
            c.Venda(v);
    for (const VisitaModelo& v : modelo.visitas)
        if (tudo || tocados.visitas.contains(v.codManu))
            c.Visita(v);
    return c.falhas;
}

QPair<QString, QVariantList> PecasDaOrdem(Banco& banco, const OrdemModelo& o)
{
    for (const QString& c : banco.Colunas(QStringLiteral("PecasAplicadas")))
        if (c.compare(QLatin1String("CodOSAut"), Qt::CaseInsensitive) == 0)
            return {QStringLiteral("%1 = ?").arg(Banco::Nome(c)), {o.codOsAut}};
    return {QStringLiteral("CodOs = ? AND NomeCliente = ?"), {o.codOs, o.nome}};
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
