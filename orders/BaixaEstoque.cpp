/*
 * Moves product stock to follow the parts of a service order and raises re-order requests.
 * BaixaEstoqueOs walks the order's lines, reads the stored row of each, hands the difference or
 * the whole quantity to MoveEstoque, restates the row and then lets PedeReposicao look at the
 * stock just written. Nothing here commits: when a line throws, the changes of the lines before it
 * are still in the caller's transaction and go away only with its rollback.
 */
#include "orders/BaixaEstoque.h"
#include "orders/TotaisOs.h"
#include "orders/EspacoNomes.h"

namespace orders {

namespace {

// A stock or minimum as stored: empty counts as 0; unreadable text stops the
// save (it would otherwise be overwritten with a guess).
qint64 LeEstoque(const QVariant& v, const QString& codPeca)
{
    const QString t = v.toString();
    if (t.trimmed().isEmpty())
        return 0;
    const auto q = LeQuantidadeOs(t);
    if (!q)
        throw ErroQuantidade(QStringLiteral("Estoque do produto %1 não é um número").arg(codPeca.left(40)));
    return *q;
}

// A code that reads as a whole number is bound as a number, so " 012 " looks for 12, while "A12"
// is bound as trimmed text. Digits too many for 64 bits fail the conversion and stay text.
QVariant CodigoProduto(const QString& codPeca)
{
    bool ok = false;
    const qint64 n = codPeca.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(codPeca.trimmed());
}

} // namespace

namespace BaixaEstoque {

void MoveEstoque(Transacao& t, const QString& codPeca, qint64 delta)
{
    // A zero move returns before the stock is read, so stock text that is no number does not stop
    // a line that moves nothing.
    if (delta == 0 || CodigoDigitado(codPeca))
        return;
    Banco& b = t.banco();
    auto q = b.Executa(QStringLiteral("SELECT rowid, QuantidadeEstoque FROM Produto WHERE CodPeca = ? ORDER BY rowid LIMIT 1"),
                       {CodigoProduto(codPeca)});
    if (!q.next())
        return;
    // The update goes by the rowid just read: when several products share a code, only the first
    // changes, the same row that EstoqueGravado and PedeReposicao read.
    const qint64 linha = q.value(0).toLongLong();
    const qint64 atual = LeEstoque(q.value(1), codPeca);
    b.Altera(QStringLiteral("UPDATE Produto SET QuantidadeEstoque = ? WHERE rowid = ?"),
              {FormaQuantidade(atual + delta), linha});
}

// A product whose stock is empty gives 0; nullopt is kept for "there is no stock to speak of", so
// callers must not treat the two alike.
std::optional<qint64> EstoqueGravado(Transacao& t, const QString& codPeca)
{
    if (CodigoDigitado(codPeca))
        return std::nullopt;
    auto q = t.banco().Executa(
        QStringLiteral("SELECT QuantidadeEstoque FROM Produto WHERE CodPeca = ? ORDER BY rowid LIMIT 1"),
        {CodigoProduto(codPeca)});
    if (!q.next())
        return std::nullopt;
    return LeEstoque(q.value(0), codPeca);
}

bool PedeReposicao(Transacao& t, const QString& codPeca, const QString& descricao, const QDate& hoje)
{
    if (CodigoDigitado(codPeca))
        return false;
    Banco& b = t.banco();
    auto p = b.Executa(QStringLiteral("SELECT Descricao, QuantidadeEstoque, QuantidadeMinima FROM Produto "
                                      "WHERE CodPeca = ? ORDER BY rowid LIMIT 1"),
                       {CodigoProduto(codPeca)});
    if (!p.next())
        return false;
    const qint64 estoque = LeEstoque(p.value(1), codPeca);
    const qint64 minimo = LeEstoque(p.value(2), codPeca);
    // Strictly below: stock 2 with minimum 2 asks for nothing, stock 1 does. Two empty columns
    // compare 0 with 0 and ask for nothing either.
    if (!(minimo > estoque))
        return false;
    // The waiting request is looked up by the description passed in, the same text the insert
    // stores, so two codes with one description share one request.
    if (b.Existe(QStringLiteral("SELECT 1 FROM PedidoPeca WHERE Descricao = ? AND Solicitado = 'Estoque'"),
                 {descricao}))
        return false;
    b.Altera(QStringLiteral("INSERT INTO PedidoPeca (Descricao, Quantidade, DataPedido, Solicitado) "
                             "VALUES (?, '1', ?, 'Estoque')"),
              {descricao, hoje.toString(QStringLiteral("yyyy/MM/dd"))});
    return true;
}

ResultadoBaixa BaixaEstoqueOs(Transacao& t, qint64 codOs, QList<LinhaPecaOs>& linhas,
                              bool consertado, const QDate& hoje, bool marcaDigitadas)
{
    Banco& b = t.banco();
    // The bench takes the parts it put into the device as it saves, without
    // asking: a shelf counted short goes below zero here (the checkout and
    // the tills refuse it).
    t.AceitaEstoqueNegativo();
    ResultadoBaixa r;
    for (LinhaPecaOs& l : linhas) {
        const auto nova = LeQuantidadeOs(l.quantidade);
        if (!nova || *nova <= 0)
            throw ErroQuantidade(QStringLiteral("Quantidade da peça %1 inválida: %2")
                                     .arg(l.descricao.left(40), l.quantidade.left(40)));
        // The stored row, of this order only.
        auto q = b.Executa(QStringLiteral("SELECT Quantidade, BaixaEstoque FROM PecasAplicadas WHERE CodPecAut = ? "
                                          "AND CodOs = ? AND ifnull(TipoVisita, '') = ''"),
                           {l.codPecAut, codOs});
        if (!q.next())
            continue; // removed meanwhile: nothing of it moves
        const auto gravada = LeQuantidadeOs(q.value(0).toString());
        // The mark is taken from the stored row and not from the line in memory, so a write-off
        // saved since the line was loaded is not done again.
        const bool baixada = EhSim(q.value(1));
        const bool digitada = l.Digitada();

        // Stored 2 and now 5 moves -(5 - 2) = -3; stored 5 and now 2 moves +3. A stored quantity
        // that cannot be read counts as equal to the new one, so nothing moves.
        if (baixada) {
            // Already off stock: only the difference moves.
            if (!digitada)
                MoveEstoque(t, l.codigo, -(*nova - gravada.value_or(*nova)));
        } else if (consertado) {
            if (digitada) {
                b.Altera(QStringLiteral("UPDATE PecasAplicadas SET ControleEstoque = 0%1 WHERE CodPecAut = ?")
                              .arg(marcaDigitadas ? QStringLiteral(", BaixaEstoque = -1") : QString()),
                          {l.codPecAut});
                if (marcaDigitadas)
                    l.baixaEstoque = true;
            } else {
                MoveEstoque(t, l.codigo, -*nova);
                b.Altera(QStringLiteral("UPDATE PecasAplicadas SET ControleEstoque = -1, BaixaEstoque = -1 "
                                         "WHERE CodPecAut = ?"),
                          {l.codPecAut});
                l.baixaEstoque = true;
                l.controleEstoque = true;
            }
        }
        // Must follow the read of the old quantity above: from here on the row holds the new one,
        // which is the base of the next save's difference.
        b.Altera(QStringLiteral("UPDATE PecasAplicadas SET Quantidade = ?, ValorDesconto = ?, ValorTotal = ? "
                                 "WHERE CodPecAut = ?"),
                  {FormaQuantidade(*nova), FormataDinheiro(l.desconto), FormataDinheiro(l.total), l.codPecAut});
        l.quantidade = FormaQuantidade(*nova);

        // Re-order check of a repaired order's stock part, by its exact code.
        if (!consertado || digitada)
            continue;
        // Comes after the move, so it sees the stock this line left behind. It also runs for lines
        // written off by an earlier save.
        if (PedeReposicao(t, l.codigo, l.descricao, hoje))
            r.pedidos << l.descricao;
    }
    return r;
}

} // namespace BaixaEstoque

} // namespace orders
