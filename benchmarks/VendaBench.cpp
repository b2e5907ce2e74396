// The till's look-ups and writes on the sample shop (tools/Amostra): the
// product lookup list by bar code and by description, the items of a saved
// order opened, and a 30-line sale finalised (header, items, movement, sale
// lines and re-order checks in one transaction), each against the same
// result from raw SQLite in the same run (the floor).
//
//   bench_venda [pasta] [clientes] [ordens]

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

    const QByteArray sqlCodigo = (QLatin1String(ColunasProduto)
                                  + QLatin1String("Excluidos = 0 AND rowid IN (SELECT rowid FROM Produto INDEXED BY "
                                                  "IxProduto_CodEAN13 WHERE instr(CodEAN13, ?) > 0) ORDER BY rowid"))
                                     .toUtf8();
    auto m = Mede<QString>(codigos, [&](const QString& c) {
        return qint64(dados.BuscaProdutos(ChaveBuscaProduto::CodigoBarras, c).size());
    });
    auto p = Mede<QString>(codigos, [&](const QString& c) { return cru.Linhas(sqlCodigo.constData(), {c}); });
    Linha("venda_produto_codigo", m.second, m.first, p.first);

    const QByteArray sqlDescricao =
        (QLatin1String(ColunasProduto)
         + QLatin1String("Excluidos = 0 AND rowid IN (SELECT rowid FROM BuscaProduto WHERE BuscaProduto MATCH ?) "
                         "AND Descricao LIKE ? ORDER BY rowid"))
            .toUtf8();
    m = Mede<QString>(palavras, [&](const QString& t) {
        return qint64(dados.BuscaProdutos(ChaveBuscaProduto::Descricao, t).size());
    });
    p = Mede<QString>(palavras, [&](const QString& t) {
        return cru.Linhas(sqlDescricao.constData(),
                          {CondicoesBusca::ConsultaTrigrama(QStringLiteral("Descricao"), t), ContemPadrao(t)});
    });
    Linha("venda_produto_descricao", m.second, m.first, p.first);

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
    const QString total = FormataDinheiro(CalculaTotais(venda.linhas).total);
    venda.valores = {total, total, QStringLiteral("0,00"), total, QStringLiteral("0,00")};
    const std::vector<int> vezes(15, 0);
    std::vector<qint64> numeros;
    m = Mede<int>(vezes, [&](const int&) {
        const NotaGravada r = GravaVenda(banco, venda, QDateTime::currentDateTime());
        numeros.push_back(r.numeroPedido);
        return qint64(venda.linhas.size());
    });
    // The floor: the same rows written by raw SQLite in one transaction.
    sqlite3* db = nullptr;
    sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    const auto executa = [db](const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
    p = Mede<int>(vezes, [&](const int&) {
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
