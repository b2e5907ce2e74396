/*
 * Keeps each till's open sale in the table CaixaVendaAberta, one row per sale line, so that it can
 * be read back later or its stock returned. Rows belong to a till name and are ordered by Posicao;
 * each repeats the order's code and number. Saving, returning and forgetting work inside the
 * caller's transaction, while AdotaAntiga opens and confirms its own to move rows to another till
 * name.
 */
#include "pos/VendaGuardada.h"
#include "pos/EstoqueCaixa.h"
#include "pos/NotaFiscal.h"
#include "nucleo/Dialeto.h"
#include "nucleo/Ini.h"
#include "platform/Servicos.h"

#include <QDir>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include "pos/EspacoNomes.h"

namespace pos {

QString NomeDoCaixa()
{
    // Two tills may run on one computer, each from its own folder (one copy
    // runs per folder): the folder tells them apart.
    const QString pasta = PastaPrograma();
    // canonicalPath resolves links, so one folder reached by two paths gives one name; it is empty
    // when the folder does not exist, hence the fallback.
    const QString canonica = QDir(pasta).canonicalPath();
    return NomeDoComputador() + QLatin1Char(' ') + (canonica.isEmpty() ? pasta : canonica);
}

namespace VendaAbertaCaixa {

namespace {

// A cell's place in the array is its column number, so reordering the columns would misread rows
// already stored. GuardaLinhas also compares this text to find unchanged lines.
QString Texto(const LinhaVenda& l)
{
    QJsonArray a;
    for (int c = 0; c < NumColunasLProd; ++c)
        a.append(l.Texto(ColunaLProd(c)));
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

// A shorter array leaves the remaining columns at their defaults, and unreadable text gives a
// blank line.
LinhaVenda Linha(const QString& texto)
{
    LinhaVenda l;
    const QJsonArray a = QJsonDocument::fromJson(texto.toUtf8()).array();
    for (int i = 0; i < NumColunasLProd && i < a.size(); ++i)
        l.PoeTexto(ColunaLProd(i), a.at(i).toString());
    return l;
}

} // namespace

void GuardaLinhas(Transacao& t, const QString& caixa, const QList<LinhaVenda>& linhas, const QString& codPedido,
                  const QString& numeroPedido)
{
    Banco& b = t.banco();
    // Qt SQL binds a null QString as NULL, so both values are made empty, not null.
    const QString cod = codPedido.isNull() ? QStringLiteral("") : codPedido;
    const QString numero = numeroPedido.isNull() ? QStringLiteral("") : numeroPedido;
    QStringList textos;
    for (const LinhaVenda& l : linhas)
        textos << Texto(l);
    // The stored lines that are already as given, from the first (a sale
    // grows by a line at a time: each Enter writes only its own). Stored
    // positions out of their order are all written again.
    qsizetype iguais = 0, k = 0;
    bool emOrdem = true;
    b.PercorreLinhas(QStringLiteral("SELECT Posicao, CodPedido, NumeroPedido, Linha FROM CaixaVendaAberta WHERE "
                                    "Caixa = ? ORDER BY Posicao NULLS FIRST"),
                     {caixa}, [&](const QVector<QVariant>& r) {
                         if (r.at(0).isNull() || r.at(0).toLongLong() != k) {
                             emOrdem = false;
                             return false;
                         }
                         // iguais stops at the first difference while k goes on counting the
                         // stored rows. Stored A, B, C against new A, X, C ends with iguais 1 and
                         // k 3: positions from 1 are deleted, then X and C are inserted.
                         if (iguais == k && k < textos.size() && r.at(1).toString() == cod
                             && r.at(2).toString() == numero && r.at(3).toString() == textos.at(k))
                             ++iguais;
                         ++k;
                         return true;
                     });
    if (!emOrdem)
        iguais = 0;
    // This delete has no position test because rows with a NULL Posicao would not match Posicao >=
    // ?. It also clears the till when the new list is empty.
    if (iguais == 0)
        b.Escreve(QStringLiteral("DELETE FROM CaixaVendaAberta WHERE Caixa = ?"), {caixa});
    else if (k > iguais)
        b.Escreve(QStringLiteral("DELETE FROM CaixaVendaAberta WHERE Caixa = ? AND Posicao >= ?"), {caixa, iguais});
    for (qsizetype i = iguais; i < textos.size(); ++i)
        b.Escreve(QStringLiteral("INSERT INTO CaixaVendaAberta (Caixa, Posicao, CodPedido, NumeroPedido, Linha) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {caixa, i, cod, numero, textos.at(i)});
}

void Devolve(Transacao& t, const QString& caixa)
{
    // Must be read before Esquece deletes the rows: they tell what to return.
    const std::optional<VendaGuardada> v = Le(t.banco(), caixa);
    // The stored order takes back what it held, whatever the shelf holds
    // now.
    t.AceitaEstoqueNegativo();
    if (v) {
        for (const LinhaVenda& l : v->linhas)
            if (l.EhProduto())
                MoveEstoque(t, l.codigo, l.ean13, l.quantidade.Milesimos());
        // The stored order keeps the stock of its own items.
        const qint64 numero = v->numeroPedido.toLongLong();
        // Example: an order stored with 2 units, reopened and raised to 3, gives back 3 and then
        // takes 2, so the shelf gains 1. An empty or non-numeric number converts to 0 and skips
        // this step, as does a finalised order.
        if (!v->codPedido.isEmpty() && numero > 0 && !NotaFinalizada(t.banco(), v->codPedido.toLongLong()))
            for (const CadastroPecasNota& i : LeItensPedido(t.banco(), numero)) {
                const LinhaVenda l = i.Linha();
                if (l.EhProduto())
                    MoveEstoque(t, l.codigo, l.ean13, -l.quantidade.Milesimos());
            }
    }
    Esquece(t, caixa);
}

void Esquece(Transacao& t, const QString& caixa)
{
    Banco& b = t.banco();
    b.Escreve(QStringLiteral("DELETE FROM CaixaVendaAberta WHERE Caixa = ?"), {caixa});
}

std::optional<VendaGuardada> Le(Banco& banco, const QString& caixa)
{
    // A database without the table counts as having no saved sale, so the query is not run.
    if (!banco.TabelaExiste(QStringLiteral("CaixaVendaAberta")))
        return std::nullopt;
    VendaGuardada v;
    auto q = banco.Executa(QStringLiteral("SELECT CodPedido, NumeroPedido, Linha FROM CaixaVendaAberta WHERE Caixa = ? "
                                          "ORDER BY Posicao NULLS FIRST"),
                           {caixa});
    while (q.next()) {
        v.codPedido = q.value(0).toString();
        v.numeroPedido = q.value(1).toString();
        v.linhas.append(Linha(q.value(2).toString()));
    }
    q.finish();
    // No rows means no saved sale, so callers never get an empty list.
    if (v.linhas.isEmpty())
        return std::nullopt;
    return v;
}

std::optional<VendaGuardada> AdotaAntiga(Banco& banco, const QString& caixa, const QString& antiga)
{
    // With the same name, or nothing saved under the old one, no transaction is opened.
    if (antiga == caixa || !Le(banco, antiga))
        return std::nullopt;
    Transacao t(banco);
    t.banco().Altera(QStringLiteral("UPDATE CaixaVendaAberta SET Caixa = ? WHERE Caixa = ?"), {caixa, antiga});
    t.Confirma();
    return Le(banco, caixa);
}

} // namespace VendaAbertaCaixa

} // namespace pos
