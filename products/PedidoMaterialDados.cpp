/*
 * Keeps the lines of the PedidoPeca table and shapes them for output. The reads that fill the
 * window's list share one column list and one reader, Le. Adding, reviewing and removing each run
 * in a Transacao of their own, confirmed after the last statement. The free functions at the end
 * build the e-mail body, the document table and the printed pages from lines already read;
 * LinhasImpressao is the one among them that queries the table.
 */
#include "products/PedidoMaterialDados.h"
#include "nucleo/Dialeto.h"

#include "nucleo/Valores.h"
#include "platform/saida/DocumentoDocx.h"
#include "platform/saida/Posicoes.h"
#include "platform/saida/SuperficieImpressao.h"
#include "products/RegrasPreco.h"
#include "products/EspacoNomes.h"

namespace products {

namespace {

// Le reads these columns by position, 0 to 6, so their order here and there must change together.
const QString ColunasLinha =
    QStringLiteral("CodPedido, CodVenda, Quantidade, Descricao, Fornecedor, Solicitado, DataPedido");

// A text longer than its column makes n negative; it then gets no padding and is not cut.
QString Sublinhados(qsizetype n)
{
    return n > 0 ? QString(n, QLatin1Char('_')) : QString();
}

} // namespace

QList<LinhaPedido> PedidoMaterialDados::Le(QSqlQuery& q)
{
    QList<LinhaPedido> linhas;
    while (q.next()) {
        LinhaPedido l;
        l.codPedido = q.value(0).toLongLong();
        l.codVenda = q.value(1).toString();
        // Only a null quantity becomes "1"; an empty text stays empty.
        l.quantidade = q.value(2).isNull() ? QStringLiteral("1") : q.value(2).toString();
        l.descricao = q.value(3).toString();
        l.fornecedor = q.value(4).toString();
        l.solicitado = q.value(5).toString();
        l.dataPedido = q.value(6).toString();
        linhas << l;
    }
    return linhas;
}

QList<LinhaPedido> PedidoMaterialDados::Lista()
{
    QSqlQuery q = banco_.Executa(QStringLiteral("SELECT %1 FROM PedidoPeca ORDER BY CodPedido NULLS FIRST").arg(ColunasLinha));
    return Le(q);
}

QList<LinhaPedido> PedidoMaterialDados::ListaPorFornecedor(const QString& fornecedor)
{
    QSqlQuery q = banco_.Executa(
        QStringLiteral("SELECT %1 FROM PedidoPeca WHERE %2 ORDER BY CodPedido NULLS FIRST")
            .arg(ColunasLinha, DialetoDaConexao(banco_).Parece(QStringLiteral("Fornecedor"))),
        {ContemPadrao(fornecedor)});
    return Le(q);
}

QList<FornecedorPedido> PedidoMaterialDados::Fornecedores()
{
    QSqlQuery q = banco_.Executa(
        QStringLiteral("SELECT NomeEmpresa, CodFornecedor FROM Fornecedor ORDER BY %1 NULLS FIRST, rowid")
            .arg(DialetoDaConexao(banco_).OrdemNomes(QStringLiteral("ifnull(NomeEmpresa, '')"))));
    QList<FornecedorPedido> lista;
    while (q.next()) {
        // A blank entry goes first, but only when there is a supplier to list: two suppliers give
        // three entries, an empty table gives none.
        if (lista.isEmpty())
            lista << FornecedorPedido{};
        // A null code becomes 0, which EmailFornecedor answers with an empty address.
        lista << FornecedorPedido{q.value(0).toString(), q.value(1).isNull() ? 0 : q.value(1).toLongLong()};
    }
    return lista;
}

qint64 PedidoMaterialDados::Inclui(const NovaLinhaPedido& linha, const QString& usuario, const QDate& hoje)
{
    Transacao t(banco_);
    QSqlQuery q = banco_.Grava(QStringLiteral("INSERT INTO PedidoPeca (Descricao, Quantidade, DataPedido, "
                                                "Solicitado, CodVenda, Fornecedor) VALUES (?, ?, ?, ?, ?, ?) RETURNING rowid"),
                                 {linha.descricao, linha.quantidade, DataGravada(hoje), usuario, linha.codVenda,
                                  linha.fornecedor});
    // The new key comes from the RETURNING clause and is taken from the query before the
    // transaction is confirmed.
    const qint64 codigo = Banco::Inserido(q);
    t.Confirma();
    return codigo;
}

// Adds one line with quantity 1, and with no code or supplier, for each product below its minimum,
// and returns how many were added. All the inserts share one transaction.
int PedidoMaterialDados::RevisaEstoque(const QString& usuario, const QDate& hoje)
{
    Transacao t(banco_);
    // The descriptions are gathered first, and the inner block ends the query before the inserts
    // start on the same connection.
    QStringList descricoes;
    {
        QSqlQuery q = banco_.Executa(
            QStringLiteral("SELECT Descricao, QuantidadeEstoque, QuantidadeMinima FROM Produto "
                           "ORDER BY %1 NULLS FIRST, rowid")
                .arg(DialetoDaConexao(banco_).OrdemNomes(QStringLiteral("ifnull(Descricao, '')"))));
        while (q.next())
            if (AbaixoDoMinimo(q.value(1).toString(), q.value(2).toString()))
                descricoes << q.value(0).toString();
    }
    const QString data = DataGravada(hoje);
    for (const QString& d : std::as_const(descricoes))
        banco_.Altera(QStringLiteral("INSERT INTO PedidoPeca (Descricao, Quantidade, DataPedido, Solicitado) "
                                      "VALUES (?, '1', ?, ?)"),
                       {d, data, usuario});
    t.Confirma();
    return int(descricoes.size());
}

bool PedidoMaterialDados::Remove(qint64 codPedido)
{
    Transacao t(banco_);
    const int n = banco_.Altera(QStringLiteral("DELETE FROM PedidoPeca WHERE CodPedido = ?"), {codPedido});
    t.Confirma();
    // False means that no line has this code any more, for example because another user has
    // already removed it.
    return n > 0;
}

// Code 0 means no supplier and runs no query. If several rows share the code, the one with the
// lowest rowid is used.
QString PedidoMaterialDados::EmailFornecedor(qint64 codFornecedor)
{
    if (codFornecedor == 0)
        return {};
    return banco_
        .Valor(QStringLiteral("SELECT EmailVendas FROM Fornecedor WHERE CodFornecedor = ? ORDER BY rowid LIMIT 1"),
               {codFornecedor})
        .toString();
}

// The test is strict: stock 2 with minimum 5 is below, stock 5 with minimum 5 is not. If either
// text cannot be read as a number, the product does not count as below.
bool AbaixoDoMinimo(const QString& estoque, const QString& minimo)
{
    const auto e = RegrasPreco::LeNumero(estoque, 4);
    const auto m = RegrasPreco::LeNumero(minimo, 4);
    return e && m && *e < *m;
}

QString CorpoEmailPedido(const QList<LinhaPedido>& linhas)
{
    QString corpo;
    for (const LinhaPedido& l : linhas) {
        // The underscores pad the texts to fixed widths: code "123" gets 14 - 3 = 11 before it,
        // and quantity "2" is preceded by 13 - 1 = 12 and the label.
        corpo += QStringLiteral("Cód:") + Sublinhados(14 - l.codVenda.size()) + l.codVenda
            + Sublinhados(13 - l.quantidade.size()) + QStringLiteral("Quantidade:_") + l.quantidade
            + Sublinhados(40 - l.descricao.size()) + QStringLiteral("Produto:_") + l.descricao + Sublinhados(10)
            + QStringLiteral("\r\n") + QString(140, QLatin1Char('*'));
    }
    return corpo;
}

void PreencheDocumentoPedido(DocumentoDocx& documento, const QList<LinhaPedido>& linhas)
{
    for (const LinhaPedido& l : linhas)
        documento.AcrescentaLinhaTabela({l.codVenda, l.quantidade, l.descricao});
}

QString NomeDocumentoPedido(const QString& escolhido, const QDate& hoje)
{
    // The date is joined with underscores because a slash cannot be part of a file name.
    return escolhido + QLatin1Char(' ') + hoje.toString(QStringLiteral("dd_MM_yyyy")) + QStringLiteral(".docx");
}

QList<LinhaImpressaPedido> LinhasImpressao(Banco& banco)
{
    QSqlQuery q =
        banco.Executa(QStringLiteral("SELECT Descricao, Quantidade, Solicitado FROM PedidoPeca ORDER BY CodPedido NULLS FIRST"));
    // A null column prints as "***", while an empty text prints as nothing.
    const auto texto = [&](int i) {
        return q.value(i).isNull() ? QStringLiteral("***") : q.value(i).toString();
    };
    QList<LinhaImpressaPedido> linhas;
    while (q.next())
        linhas << LinhaImpressaPedido{texto(0), texto(1), texto(2)};
    return linhas;
}

void ImprimeListaPedido(SuperficieImpressao& impressora, const QList<LinhaImpressaPedido>& linhas)
{
    SuperficieImpressao& p = impressora;
    const double largura = p.ScaleWidth();
    // The limit is tested before a line is printed, so the 1440 units below it leave room for a
    // line that starts just above it.
    const int limite = int(p.ScaleHeight() - 1440);
    int pagina = 1;

    // One line of three texts sharing its top: left at 200, centred, and
    // ending 200 before the right edge; then the rule under it.
    const auto linha = [&](const QString& esquerda, const QString& centro, const QString& direita) {
        const double y = p.CurrentY();
        p.CurrentX(200);
        p.PrintContinuo(esquerda);
        p.CurrentY(y);
        p.CurrentX(XCentro(largura, p.TextWidth(centro)));
        p.PrintContinuo(centro);
        p.CurrentY(y);
        p.CurrentX(XDireita(largura, p.TextWidth(direita), 200));
        // The last of the three goes out with Print and not PrintContinuo, and the position read
        // after it is where the rule is drawn.
        p.Print(direita);
        const double abaixo = p.CurrentY();
        p.LineBF(0, abaixo, largura, abaixo + 5);
    };

    p.Print(QStringLiteral("Página: %1").arg(pagina));
    p.Print();
    p.FontSize(8);
    linha(QStringLiteral("Descrição"), QStringLiteral("Quantidade"), QStringLiteral("Solicitado por:"));
    for (const LinhaImpressaPedido& l : linhas) {
        // Later pages carry the page number and two blank lines, without the column headings.
        if (p.CurrentY() >= limite) {
            p.NewPage();
            ++pagina;
            p.Print(QStringLiteral("Página: %1").arg(pagina));
            p.Print();
            p.Print();
        }
        linha(l.descricao, l.quantidade, l.solicitado);
    }
    // This is reached with an empty list too, which gives one page with just the number and the
    // headings.
    p.EndDoc();
}

} // namespace products
