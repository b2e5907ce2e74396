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

#include "benchmarks/BancoAmostra.h"
#include "benchmarks/MedeBusca.h"
#include "nucleo/Banco.h"
#include "nucleo/CondicoesBusca.h"
#include "pos/DadosVenda.h"
#include "pos/GravacaoVenda.h"
#include "pos/NotaFiscal.h"
#include "shell/Variaveis.h"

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

} // namespace

} // namespace benchmarks

using namespace benchmarks;

int main(int argc, char** argv)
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
        std::vector<double> tempos, temposPiso;
        qint64 hits = 0, hitsPiso = 0;
        for (const QString& t : chaves) {
            QElapsedTimer r;
            r.start();
            ModeloBuscaCaixa modelo;
            hits = dados.PaginaProdutos(modelo, porCodigo ? ChaveBuscaProduto::CodigoBarras : ChaveBuscaProduto::Descricao, t)
                       .total;
            tempos.push_back(r.nsecsElapsed() / 1e6);
            r.restart();
            hitsPiso = piso(porCodigo, t);
            temposPiso.push_back(r.nsecsElapsed() / 1e6);
        }
        ImprimeBusca(nome, hits, Mediana(tempos), Mediana(temposPiso), hits == hitsPiso ? "" : "  (FLOOR HITS DIFFER)");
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
            venda.linhas << produtos.at(i).Linha(QStringLiteral("1"));
    }
    const Centavos total = CalculaTotais(venda.linhas).total;
    venda.valores = {total, total, Centavos(), total, Centavos()};
    const std::vector<int> vezes(15, 0);
    std::vector<qint64> numeros;
    auto m = Mede<int>(vezes, [&](const int&) {
        const NotaGravada r = GravaVenda(banco, venda, QDateTime::currentDateTime());
        numeros.push_back(r.numeroPedido);
        return qint64(venda.linhas.size());
    });
    // The floor: the same rows written by raw SQLite in one transaction.
    sqlite3* db = nullptr;
    sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    const auto executa = [db](const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
    auto p = Mede<int>(vezes, [&](const int&) {
        executa("BEGIN IMMEDIATE");
        executa("INSERT INTO CadastroNotaFiscal (NumeroPedido, NumeroNota, Finalizado, ValorTotal) VALUES "
                "((SELECT MAX(NumeroPedido) + 1 FROM CadastroNotaFiscal), 1, -1, '1,00')");
        executa("INSERT INTO Movimento (CodVenda, TipoVenda, ValorTotal) VALUES ('0', 'Produto', '1,00')");
        for (int i = 0; i < 30; ++i) {
            executa("INSERT INTO CadastroPecasNota (NumeroPedido, CodPeca, Quantidade) VALUES (0, '1', '1')");
            executa("INSERT INTO VendaDetalhada (CodVenda, CodPeca, TipoVenda) VALUES ('0', '1', 'Produto')");
        }
        executa("COMMIT");
        return qint64(30);
    });
    sqlite3_close(db);
    Linha("venda_finaliza_30_itens", m.second, m.first, p.first);

    // The items of a saved order opened (the last sale above).
    std::vector<qint64> pedidos(numeros.begin(), numeros.end());
    m = Mede<qint64>(pedidos, [&](const qint64& n) { return qint64(LeItensPedido(banco, n).size()); });
    p = Mede<qint64>(pedidos, [&](const qint64& n) {
        return cru.Linhas("SELECT * FROM CadastroPecasNota WHERE NumeroPedido = ? ORDER BY rowid", {n});
    });
    Linha("venda_itens_pedido", m.second, m.first, p.first);
    return 0;
}
