/*
 * Reads products, orders and part listings, and adds or removes the part rows of a service order.
 * EnviaPeca and RemovePeca each do their checks, the change and the order's totals inside one
 * Transacao, and the change stands only once Confirma is reached. Refusals are thrown as
 * ErroEnvioPeca, an ErroBanco that carries its reason, so a caller can react to the reason or
 * treat it as any database error. Quantities are calculated as whole ten-thousandths, which keeps
 * fractions exact.
 */
#include "products/SaidaProdutoDados.h"

#include "nucleo/Confere.h"
#include "nucleo/Valores.h"
#include "products/RegrasPreco.h"
#include "shell/Acoes.h"
#include "products/EspacoNomes.h"

namespace products {

namespace {

// Supplies the standard text when ErroEnvioPeca is built without one. QuantidadeInvalida has no
// wording of its own and falls to the general message.
QString TextoMotivo(ErroEnvioPeca::Motivo motivo)
{
    switch (motivo) {
    case ErroEnvioPeca::ProdutoNaoEncontrado:
        return QStringLiteral("Não foi encontrado!");
    case ErroEnvioPeca::OrdemNaoEncontrada:
        return QStringLiteral("Ordem serviço não encontrada");
    case ErroEnvioPeca::ValorGrande:
        return TextoValorGrande();
    case ErroEnvioPeca::OrdemSaiu:
        return SaidaProdutoDados::TextoOrdemSaiu({});
    case ErroEnvioPeca::QuantidadeInvalida:
        break;
    }
    return QStringLiteral("Houve um erro nada foi executado,tente outra vez.");
}

// The order's stored totals follow the parts just changed, in the same
// transaction; a failure (or nobody to compute them) throws and the change
// rolls back.
void TotaisDaOrdem(Transacao& t, const QString& codOsAut)
{
    // The handler receives the open transaction itself, so it sees the part rows not yet confirmed
    // and its totals stand or fall with them.
    if (!Acoes::Envia(Acoes::TotaisOsDasPecas, Entregas::PecasOsAlteradas{&t, codOsAut.toLongLong()}))
        throw ErroBanco(QStringLiteral("Os totais da ordem de serviço não foram atualizados."));
}

// A code typed by hand at the bench names no product: its stock never moves.
bool CodigoDigitado(const QString& codigo)
{
    // For example " 0000 " and "s/cod" count as typed by hand, while "00001" is a product code.
    const QString c = codigo.trimmed();
    return c.isEmpty() || c == QLatin1String("0000") || c.compare(QLatin1String("S/COd"), Qt::CaseInsensitive) == 0;
}

// <quantidade> (as the part row stores it) back into the stock of the
// product with exactly the code <codPeca>, read and written in the caller's
// transaction. A product no longer there moves nothing; a stock or quantity
// that is no number stops the removal (it would be overwritten with a guess).
void DevolveEstoque(Banco& banco, const QString& codPeca, const QString& quantidade)
{
    // Tested before the quantity, so a part typed by hand can be removed even if its quantity is
    // unreadable.
    if (CodigoDigitado(codPeca))
        return;
    const auto q = RegrasPreco::LeNumero(quantidade, 4);
    if (!q)
        throw ErroBanco(QStringLiteral("Quantidade da peça %1 não é um número: %2")
                            .arg(codPeca.left(25), quantidade.left(40)));
    // Several products may share a code. The lowest rowid is taken, the same choice
    // ProdutoPorCodigo makes.
    QSqlQuery p = banco.Executa(
        QStringLiteral("SELECT rowid, QuantidadeEstoque FROM Produto WHERE CodPeca = ? ORDER BY rowid LIMIT 1"),
        {codPeca.trimmed()});
    if (!p.next())
        return;
    const qint64 linha = p.value(0).toLongLong();
    const QString guardado = p.value(1).toString();
    // Ends the read before the same table is updated. The values must be copied out first, as they
    // cannot be read from the query afterwards.
    p.finish();
    // An empty stock counts as 0, so the returned quantity becomes the stock. Any other text has
    // to be a number.
    const auto estoque = guardado.trimmed().isEmpty() ? std::optional<qint64>(0) : RegrasPreco::LeNumero(guardado, 4);
    if (!estoque)
        throw ErroBanco(QStringLiteral("Estoque do produto %1 não é um número: %2")
                            .arg(codPeca.left(25), guardado.left(40)));
    // Both numbers are in ten-thousandths: a stock of 10 and a returned 2.5 give 100000 + 25000 =
    // 125000, which is 12.5. The rowid limits the update to the row that was read.
    banco.Altera(QStringLiteral("UPDATE Produto SET QuantidadeEstoque = ? WHERE rowid = ?"),
                 {RegrasPreco::NumeroSimples(*estoque + *q, 4), linha});
}

} // namespace

// The number is cut to 20 characters to keep the message short.
QString SaidaProdutoDados::TextoOrdemSaiu(const QString& numero)
{
    return QStringLiteral("A ordem de serviço %1 já saiu da loja:\nas suas peças não podem mais ser alteradas.")
        .arg(numero.left(20));
}

// An empty text selects the standard one for the reason, which lets EnviaPeca pass an empty string
// when it wants the general message.
ErroEnvioPeca::ErroEnvioPeca(Motivo m, const QString& texto)
    : ErroBanco(texto.isEmpty() ? TextoMotivo(m) : texto, 0), motivo(m)
{
}

// Gives pairs of description and code, in that order; the window unpacks them by position.
QList<QPair<QString, QString>> SaidaProdutoDados::ListaProdutos()
{
    QSqlQuery q = banco_.Executa(QStringLiteral("SELECT Descricao, CodPeca FROM Produto ORDER BY rowid"));
    QList<QPair<QString, QString>> lista;
    while (q.next())
        lista.append({q.value(0).toString(), q.value(1).toString()});
    return lista;
}

bool SaidaProdutoDados::TemProdutos()
{
    return banco_.Existe(QStringLiteral("SELECT 1 FROM Produto LIMIT 1"));
}

std::optional<ProdutoSaida> SaidaProdutoDados::ProdutoPorCodigo(const QString& codigo)
{
    // A blank code ends here, so it cannot match a product stored with an empty code.
    if (codigo.trimmed().isEmpty())
        return std::nullopt;
    QSqlQuery q = banco_.Executa(
        QStringLiteral("SELECT CodPeca, Descricao, PrecoCusto, PrecoVenda, PrecoMinimo, Aliquota, Revendedor, "
                       "Categoria, Armazenado, Modulo, Unidade FROM Produto WHERE CodPeca = ? ORDER BY rowid LIMIT 1"),
        {codigo.trimmed()});
    if (!q.next())
        return std::nullopt;
    const auto t = [&](int i) { return q.value(i).toString(); };
    // Filled by position: the SELECT columns, these indexes and the fields of ProdutoSaida must
    // change together.
    return ProdutoSaida{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10)};
}

std::optional<OrdemSaida> SaidaProdutoDados::OrdemPorNumero(const QString& numero)
{
    QSqlQuery q = banco_.Executa(QStringLiteral("SELECT CodOs, NomeCliente, Tipo, Marca, CodOsAut, Saida FROM OrdemServico "
                                                "WHERE CodOs = ? ORDER BY rowid LIMIT 1"),
                                 {numero});
    if (!q.next())
        return std::nullopt;
    // Type and brand are joined into one text: "A" and "B" give "A-B". The hyphen stays when
    // either is empty.
    return OrdemSaida{q.value(0).toString(), q.value(1).toString(),
                      q.value(2).toString() + QLatin1Char('-') + q.value(3).toString(), q.value(4).toString(),
                      EhSim(q.value(5))};
}

// Multiplies quantity by price and rounds to a cent. A quantity of 1.5 is read as 15000; with a
// price of 1000 cents, 1000 * 15000 / 10000 gives 1500 cents. An unreadable quantity returns
// nullopt, while a total too large to hold throws ValorGrande.
std::optional<QString> SaidaProdutoDados::ValorTotal(const QString& quantidade, Centavos precoVenda)
{
    const auto q = RegrasPreco::LeNumero(quantidade, 4); // ten-thousandths
    if (!q)
        return std::nullopt;
    const auto total = MultiplicaArredonda(precoVenda, *q, 10000);
    if (!total)
        throw ErroEnvioPeca(ErroEnvioPeca::ValorGrande);
    return RegrasPreco::NumeroSimples(total->EmCentavos(), 2);
}

// Writes one product as a part of the order and returns that product. The checks run in the order
// found, left the shop, product, quantity, and the first that fails decides the reason thrown.
ProdutoSaida SaidaProdutoDados::EnviaPeca(const QString& numeroOs, const QString& codigo, const QString& quantidade)
{
    const QString qtd = quantidade.isEmpty() ? QStringLiteral("1") : quantidade;
    // Opened before the order is read, so the checks and the insert belong to one transaction.
    Transacao t(banco_);
    const auto ordem = OrdemPorNumero(numeroOs);
    if (!ordem)
        throw ErroEnvioPeca(ErroEnvioPeca::OrdemNaoEncontrada);
    if (ordem->saiu)
        throw ErroEnvioPeca(ErroEnvioPeca::OrdemSaiu, TextoOrdemSaiu(ordem->codOs));
    const auto produto = ProdutoPorCodigo(codigo);
    if (!produto)
        throw ErroEnvioPeca(ErroEnvioPeca::ProdutoNaoEncontrado);
    // A quantity that is no number gets the window's general failure; one of
    // zero or below, or beyond the maximum, is named.
    const ValorConferido conferida = ConfereValor(TipoValor::Quantidade, qtd, QStringLiteral("Quantidade"));
    if (!conferida.valido)
        throw ErroEnvioPeca(ErroEnvioPeca::QuantidadeInvalida,
                            conferida.recusa == RecusaValor::Formato ? QString() : conferida.mensagem);
    // The stored sale price, read once; empty or unreadable counts as 0.
    const auto total = ValorTotal(qtd, RegrasPreco::PrecoGravado(produto->precoVenda));
    if (!total)
        throw ErroEnvioPeca(ErroEnvioPeca::QuantidadeInvalida);
    // The product's data is copied into the row, so later changes to the product leave the part as
    // it was sent. Fornecedor takes revendedor and Departamento takes categoria. Discount and
    // ControleEstoque are literals, so the bound values skip their positions. BaixaEstoque, which
    // RemovePeca reads, is not set here.
    banco_.Altera(
        QStringLiteral("INSERT INTO PecasAplicadas (CodOs, NomeCliente, CodOsAut, CodPeca, Descricao, Quantidade, "
                       "ValorCusto, ValorVenda, ValorDesconto, ValorTotal, ValorMinimo, Aliquota, Fornecedor, "
                       "Departamento, Armazenado, Modulo, Unidade, ControleEstoque) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '0,00', ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
        {ordem->codOs, ordem->nomeCliente, ordem->codOsAut, produto->codPeca, produto->descricao, qtd,
         produto->precoCusto, produto->precoVenda, *total, produto->precoMinimo, produto->aliquota,
         produto->revendedor, produto->categoria, produto->armazenado, produto->modulo, produto->unidade});
    // Has to follow the insert, to count the new part, and precede Confirma, so that a failure
    // here undoes the insert.
    TotaisDaOrdem(t, ordem->codOsAut);
    t.Confirma();
    return *produto;
}

// The three queries return the same five columns in the same order, so one loop reads them all.
// Rows from CadastroPecasNota carry 0 as key, as only applied parts are removed by key.
QList<ItemSaida> SaidaProdutoDados::Lista(ListagemSaida listagem, const QString& numero)
{
    QString sql;
    switch (listagem) {
    case ListagemSaida::PecasAplicadas:
        // The order's parts only: a technical visit's material keeps the
        // visit's number in CodOs.
        sql = QStringLiteral("SELECT CodPecAut, Armazenado, CodPeca, Descricao, Quantidade FROM PecasAplicadas "
                             "WHERE CodOs = ? AND ifnull(TipoVisita, '') = '' ORDER BY CodPecAut NULLS FIRST");
        break;
    case ListagemSaida::Venda:
        sql = QStringLiteral("SELECT 0, Armazenado, CodPeca, Descricao, Quantidade FROM CadastroPecasNota "
                             "WHERE NumeroPedido = ? ORDER BY rowid");
        break;
    case ListagemSaida::Faturados:
        sql = QStringLiteral("SELECT 0, Armazenado, CodPeca, Descricao, Quantidade FROM CadastroPecasNota "
                             "WHERE NumeroOS = ? ORDER BY rowid");
        break;
    }
    QSqlQuery q = banco_.Executa(sql, {numero});
    QList<ItemSaida> itens;
    while (q.next())
        itens << ItemSaida{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString(), q.value(4).toString()};
    return itens;
}

// Deletes one part, returns its stock if it had left, and updates the totals. False means no row
// matched; it leaves without Confirma and nothing changes.
bool SaidaProdutoDados::RemovePeca(qint64 chave, const QString& numeroOs)
{
    Transacao t(banco_);
    const auto ordem = OrdemPorNumero(numeroOs);
    // A part whose order no longer exists can still be removed; it merely has no totals to update.
    if (ordem && ordem->saiu)
        throw ErroEnvioPeca(ErroEnvioPeca::OrdemSaiu, TextoOrdemSaiu(ordem->codOs));
    // The key alone is not enough: the order number and the empty TipoVisita keep a part of
    // another order, or a visit's material, from being deleted. The DELETE below repeats the same
    // conditions.
    QSqlQuery p = banco_.Executa(QStringLiteral("SELECT CodPeca, Quantidade, BaixaEstoque FROM PecasAplicadas "
                                                "WHERE CodPecAut = ? AND CodOs = ? AND ifnull(TipoVisita, '') = ''"),
                                 {chave, numeroOs});
    if (!p.next())
        return false;
    // The values are kept before the row goes, because returning the stock needs them after the
    // delete.
    const QString codPeca = p.value(0).toString();
    const QString quantidade = p.value(1).toString();
    const bool baixada = EhSim(p.value(2));
    p.finish();
    const int n = banco_.Altera(QStringLiteral("DELETE FROM PecasAplicadas WHERE CodPecAut = ? AND CodOs = ? "
                                               "AND ifnull(TipoVisita, '') = ''"),
                                {chave, numeroOs});
    // Stock goes back only if this call really deleted the row; otherwise the same part could be
    // returned twice.
    if (n == 0)
        return false;
    if (baixada)
        DevolveEstoque(banco_, codPeca, quantidade);
    if (ordem)
        TotaisDaOrdem(t, ordem->codOsAut);
    t.Confirma();
    return true;
}

} // namespace products
