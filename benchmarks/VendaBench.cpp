// The till's look-ups and writes on the sample shop (tools/Amostra): the
// product lookup list by bar code and by description (its first page, the
// bounded count and the last hit's code), the items of a saved
// order opened, and a 30-line sale finalised (header, items, movement, sale
// lines and re-order checks in one transaction), each against the same
// result from raw SQLite in the same run (the floor).
//
//   bench_venda [pasta or its Norvat.mdb] [clientes] [ordens]
//
// It writes a sale: run it on a copy of the shop (roda.sh does).

#include "benchmarks/Protegida.h"
#include "benchmarks/BancoAmostra.h"
#include "benchmarks/MedeBusca.h"
#include "nucleo/Banco.h"
#include "nucleo/CondicoesBusca.h"
#include "pos/DadosVenda.h"
#include "pos/GravacaoVenda.h"
#include "pos/NotaFiscal.h"
#include "nucleo/Sessao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

const char* const ColunasProduto =
    "SELECT CodPeca, Descricao, Unidade, PrecoVenda, ValorDesconto, Aliquota, Categoria, PrecoCusto, Revendedor, "
    "PrecoMinimo, Armazenado, GrupoProduto, Fabricante, SubGrupoProduto, CodEAN13, CodDUN14, QuantidadeEstoque, "
    "QuantidadeReservada, FormaDesconto FROM Produto WHERE ";

// A row read back to be written again: its columns (the table's key left
// out, so a new one is given) and their stored values.
struct LinhaGravada {
    QStringList colunas;
    QVariantList valores;
};

// The rows of <tabela> that pass <onde>, in the order written.
std::vector<LinhaGravada> LeLinhas(sqlite3* db, const QString& tabela, const QString& onde, const QVariantList& v)
{
    QString chave;
    {
        sqlite3_stmt* c = PreparaBruto(db, QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE pk > 0").arg(tabela));
        if (sqlite3_step(c) == SQLITE_ROW)
            chave = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(c, 0)));
        SoltaBruto(c);
    }
    std::vector<LinhaGravada> r;
    sqlite3_stmt* c = PreparaBruto(db, QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY rowid").arg(tabela, onde));
    LigaValores(c, v);
    while (sqlite3_step(c) == SQLITE_ROW) {
        LinhaGravada l;
        for (int i = 0; i < sqlite3_column_count(c); ++i) {
            const QString nome = QString::fromUtf8(sqlite3_column_name(c, i));
            if (nome.compare(chave, Qt::CaseInsensitive) == 0)
                continue;
            l.colunas << nome;
            switch (sqlite3_column_type(c, i)) {
            case SQLITE_NULL: l.valores << QVariant(); break;
            case SQLITE_INTEGER: l.valores << qint64(sqlite3_column_int64(c, i)); break;
            case SQLITE_FLOAT: l.valores << sqlite3_column_double(c, i); break;
            default:
                l.valores << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(c, i)),
                                               sqlite3_column_bytes(c, i));
            }
        }
        r.push_back(l);
    }
    SoltaBruto(c);
    return r;
}

// Writes <l> into <tabela> again, the columns of <troca> given new values.
void GravaLinha(sqlite3* db, const QString& tabela, const LinhaGravada& l, const QHash<QString, QVariant>& troca)
{
    QStringList marcas;
    for (int i = 0; i < l.colunas.size(); ++i)
        marcas << QStringLiteral("?");
    sqlite3_stmt* c = PreparaBruto(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                           .arg(tabela, l.colunas.join(QStringLiteral(", ")),
                                                marcas.join(QStringLiteral(", "))));
    for (int i = 0; i < l.colunas.size(); ++i) {
        const QVariant v = troca.value(l.colunas.at(i), l.valores.at(i));
        if (v.isNull())
            sqlite3_bind_null(c, i + 1);
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(c, i + 1, v.toDouble());
        else if (v.typeId() == QMetaType::QString) {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(c, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else
            sqlite3_bind_int64(c, i + 1, v.toLongLong());
    }
    sqlite3_step(c);
    SoltaBruto(c);
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

static int Mede(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporaria;
    const QString pasta = PastaAmostra(argc, argv, temporaria.path());
    if (pasta.isEmpty())
        return 1;
    Banco banco;
    if (!banco.Abre(pasta))
        return 1;
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo));
    Cru cru(arquivo);
    DadosVendaBanco dados(banco);

    // Keys: five digits from the middle of real bar codes, the first word
    // of real descriptions.
    std::vector<QString> codigos, palavras;
    {
        auto q = banco.Executa(QStringLiteral("SELECT CAST(CodEAN13 AS TEXT), Descricao FROM Produto "
                                              "WHERE CodEAN13 IS NOT NULL AND rowid % 7 = 1 LIMIT 60"));
        while (q.next()) {
            codigos.push_back(q.value(0).toString().mid(5, 5));
            palavras.push_back(q.value(1).toString().section(QLatin1Char(' '), 0, 0).left(6));
        }
    }

    // The lookup list shows its first page, its count (bounded) and puts
    // the last hit's code in the item box. The floor: the same by the best
    // index of each key (the trigram indexes, which the bar codes' holds for
    // live products only; a short text on the narrow index of the product
    // fields), on its own connection, timed in turns with the till's.
    sqlite3* bd = ConexaoPiso(banco);
    const QString colunas = ComAlias(QString::fromLatin1(ColunasProduto).mid(7).section(QStringLiteral(" FROM"), 0, 0),
                                     QStringLiteral("p"));
    const auto piso = [&](bool porCodigo, const QString& t) -> qint64 {
        QString de, onde;
        QVariantList v;
        if (t.size() >= 3 && porCodigo) {
            de = QStringLiteral("BuscaProdutoPedido b JOIN Produto p ON p.rowid = b.rowid");
            onde = QStringLiteral("BuscaProdutoPedido MATCH ?");
            v = {QStringLiteral("{CodEAN13} : \"%1\"").arg(t)};
        } else if (t.size() >= 3) {
            de = QStringLiteral("BuscaProduto b JOIN Produto p ON p.rowid = b.rowid");
            onde = QStringLiteral("BuscaProduto MATCH ? AND p.Excluidos = 0 AND p.Descricao LIKE ? ESCAPE '\\'");
            v = {QStringLiteral("{Descricao} : \"%1\"").arg(t), ContemPadrao(t)};
        } else {
            de = QStringLiteral("Produto p INDEXED BY IxBusca_Produto_Textos");
            onde = QStringLiteral("p.Excluidos = 0 AND p.%1 LIKE ? ESCAPE '\\'")
                       .arg(porCodigo ? QStringLiteral("CodEAN13") : QStringLiteral("Descricao"));
            v = {ContemPadrao(t)};
        }
        const QString ordem = de.startsWith(QLatin1String("Produto")) ? QStringLiteral("p.rowid") : QStringLiteral("b.rowid");
        const qint64 n = PisoPrimeiraPagina(bd, QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(de, onde),
                                            QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4").arg(colunas, de, onde, ordem), v);
        if (n > 0)
            PassoBruto(bd, QStringLiteral("SELECT p.CodPeca FROM %1 WHERE %2 ORDER BY %3 DESC LIMIT 1").arg(de, onde, ordem), v);
        return n;
    };
    const auto mede = [&](const char* nome, bool porCodigo, const std::vector<QString>& chaves) {
        const auto [nosso, doPiso] = MedeEmTurnos<QString>(
            chaves,
            [&](const QString& t) {
                ModeloBuscaCaixa modelo;
                return qint64(dados
                                  .PaginaProdutos(modelo,
                                                  porCodigo ? ChaveBuscaProduto::CodigoBarras : ChaveBuscaProduto::Descricao, t)
                                  .total);
            },
            [&](const QString& t) { return piso(porCodigo, t); });
        ImprimeBusca(nome, nosso.second, nosso.first, doPiso.first,
                     nosso.second == doPiso.second ? "" : "  (FLOOR HITS DIFFER)");
    };
    mede("venda_produto_codigo", true, codigos);
    mede("venda_produto_descricao", false, palavras);

    // A 30-line sale of the shop's products.
    VendaAberta venda;
    venda.finaliza = true;
    venda.codUsuario = QStringLiteral("1");
    venda.usuario = QStringLiteral("CAIXA");
    {
        const auto produtos = dados.BuscaProdutos(ChaveBuscaProduto::CodigoBarras, QStringLiteral("7"));
        for (int i = 0; i < 30 && i < produtos.size(); ++i)
            venda.linhas << produtos.at(i).Linha(1000);
    }
    const Centavos total = CalculaTotais(venda.linhas).total;
    venda.total = total;
    venda.pagar = total;
    venda.pago = total;
    std::vector<qint64> numeros;
    const auto nossa = [&] {
        const NotaGravada r = GravaVenda(banco, venda, QDateTime::currentDateTime());
        numeros.push_back(r.numeroPedido);
        return qint64(venda.linhas.size());
    };
    // The floor: the same rows written by raw SQLite in one write
    // transaction, on a connection of its own, its statements prepared once.
    // The rows are those of a sale the till wrote (read back once, before
    // the turns): the order's header, its items, its movement, its sale
    // lines and its re-order requests, each written again under the next
    // order and note numbers (the largest stored, by their indexes, plus
    // one), with each line's product read for the re-order check, and the
    // look-ups a finalised sale must make under its number (rows left
    // there are replaced: items, the movement row, the sale lines).
    const qint64 pedidosAntes = ContaPiso(cru.Bruto(), QStringLiteral("SELECT max(rowid) FROM PedidoPeca"), {});
    nossa();
    sqlite3* db = nullptr;
    sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    const QString cache = QStringLiteral("PRAGMA cache_size = %1").arg(-qint64(nucleo::CacheBanco()) * 1024);
    sqlite3_exec(db, cache.toUtf8().constData(), nullptr, nullptr, nullptr);
    const qint64 modelo = numeros.back();
    const QString codVenda = QString::number(modelo);
    const std::vector<LinhaGravada> cabecalho =
        LeLinhas(db, QStringLiteral("CadastroNotaFiscal"), QStringLiteral("NumeroPedido = ?"), {modelo});
    const std::vector<LinhaGravada> itens =
        LeLinhas(db, QStringLiteral("CadastroPecasNota"), QStringLiteral("NumeroPedido = ?"), {modelo});
    const std::vector<LinhaGravada> movimento =
        LeLinhas(db, QStringLiteral("Movimento"), QStringLiteral("CodVenda = ? AND TipoVenda = 'Produto'"), {codVenda});
    const std::vector<LinhaGravada> linhas = LeLinhas(
        db, QStringLiteral("VendaDetalhada"), QStringLiteral("CodVenda = ? AND TipoVenda = 'Produto'"), {codVenda});
    const std::vector<LinhaGravada> reposicoes =
        LeLinhas(db, QStringLiteral("PedidoPeca"), QStringLiteral("rowid > ?"), {pedidosAntes});
    QStringList pecas;
    for (const LinhaVenda& l : venda.linhas)
        pecas << l.codigo.trimmed();
    const auto executa = [db](const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
    const auto maior = [db](const char* coluna) {
        return ContaPiso(db,
                         QStringLiteral("SELECT max(%1) FROM CadastroNotaFiscal WHERE %1 BETWEEN 1 AND 9000000000000000000")
                             .arg(QLatin1String(coluna)),
                         {});
    };
    const auto gravaCrua = [&] {
        executa("BEGIN IMMEDIATE");
        const qint64 pedido = maior("NumeroPedido") + 1, nota = maior("NumeroNota") + 1;
        const QVariant texto = QString::number(pedido);
        for (const LinhaGravada& l : cabecalho)
            GravaLinha(db, QStringLiteral("CadastroNotaFiscal"), l, {{QStringLiteral("NumeroPedido"), pedido},
                                                                     {QStringLiteral("NumeroNota"), nota}});
        PassoBruto(db, QStringLiteral("DELETE FROM CadastroPecasNota WHERE NumeroPedido = ?"), {pedido});
        for (const LinhaGravada& l : itens)
            GravaLinha(db, QStringLiteral("CadastroPecasNota"), l, {{QStringLiteral("NumeroPedido"), pedido}});
        PassoBruto(db, QStringLiteral("SELECT CodMov FROM Movimento WHERE CodVenda = ? AND TipoVenda = 'Produto' LIMIT 1"),
                   {texto});
        for (const LinhaGravada& l : movimento)
            GravaLinha(db, QStringLiteral("Movimento"), l, {{QStringLiteral("CodVenda"), texto}});
        PassoBruto(db, QStringLiteral("DELETE FROM VendaDetalhada WHERE CodVenda = ? AND TipoVenda = 'Produto'"), {texto});
        for (const LinhaGravada& l : linhas)
            GravaLinha(db, QStringLiteral("VendaDetalhada"), l, {{QStringLiteral("CodVenda"), texto}});
        for (const QString& c : pecas)
            PassoBruto(db,
                       QStringLiteral("SELECT QuantidadeMinima, QuantidadeEstoque FROM Produto WHERE CodPeca = ? ORDER "
                                      "BY rowid LIMIT 1"),
                       {c});
        for (const LinhaGravada& l : reposicoes)
            GravaLinha(db, QStringLiteral("PedidoPeca"), l, {});
        executa("COMMIT");
        return qint64(itens.size());
    };
    gravaCrua();
    qint64 hits = 0, hitsPiso = 0;
    const auto [m, p] = MedianasEmTurnos(15, [&] { hits = nossa(); }, [&] { hitsPiso = gravaCrua(); });
    ImprimeBusca("venda_finaliza_30_itens", hits, m, p, hits == hitsPiso ? "" : "  (FLOOR HITS DIFFER)");

    // The items of a saved order opened (the last sale above).
    std::vector<qint64> pedidos(numeros.begin(), numeros.end());
    sqlite3_close(db);
    const auto [itensLidos, itensPiso] = MedeEmTurnos<qint64>(
        pedidos, [&](const qint64& n) { return qint64(LeItensPedido(banco, n).size()); },
        [&](const qint64& n) {
            return cru.Linhas("SELECT * FROM CadastroPecasNota WHERE NumeroPedido = ? ORDER BY rowid", {n});
        });
    Linha("venda_itens_pedido", itensLidos.second, itensLidos.first, itensPiso.first);
    return 0;
}

int main(int argc, char** argv)
{
    return RodaProtegida(argv[0], [&] { return Mede(argc, argv); });
}
