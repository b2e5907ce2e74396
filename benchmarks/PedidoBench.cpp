// The order desk's product searches on the ten-year sample shop (50,000
// products): by bar code, description, department and maker, with long,
// short and empty texts, each beside the same result (every row's rowid, the
// first page, the count) read by raw SQLite.
//
//   orderdesk_bench <Norvat.mdb of the ten-year shop>

#include "benchmarks/BancoAmostra.h"
#include "orderdesk/DadosPedido.h"
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

const QString ColunasLBusca =
    QStringLiteral("CodEAN13, Descricao, QuantidadeEstoque, QuantidadeReservada, Unidade, PrecoVenda, ValorDesconto, "
                   "FormaDesconto, Aliquota, Aliquota, Categoria, PrecoCusto, Fabricante, PrecoMinimo, Armazenado, "
                   "GrupoProduto, Revendedor, SubGrupoProduto, CodPeca, CodDUN14");

// The floor, written for what the window shows: the products not deleted
// whose field holds the text, the first page and the count. No text: every
// product in the order of the codes read as numbers (their index), the
// count bounded as the window bounds it. The bar
// code and the description: their trigram indexes (the bar code's holds
// the products not deleted alone), the narrow index of both for short
// texts. A department or a maker: a shop has a few, so the text is tested
// on their distinct values (one index seek each) and the products read by
// those values' index.
qint64 Piso(Banco& banco, BuscaPedido::Modo modo, const QString& texto)
{
    using M = BuscaPedido::Modo;
    sqlite3* bd = ConexaoPiso(banco);
    if (texto.isEmpty())
        return PisoPrimeiraPagina(bd, QStringLiteral("SELECT 1 FROM Produto INDEXED BY IxBusca_Produto_Ordem WHERE Excluidos = 0"),
                                  QStringLiteral("SELECT %1 FROM Produto INDEXED BY IxBusca_Produto_Ordem WHERE "
                                                 "Excluidos = 0 ORDER BY CAST(CodPeca AS INTEGER), rowid")
                                      .arg(ColunasLBusca),
                                  {});
    if (modo == M::Codigo)
        return PisoContem(banco, QStringLiteral("Produto"), ColunasLBusca, QStringLiteral("CodEAN13"), texto,
                          QStringLiteral("BuscaProdutoPedido"), true, QStringLiteral("IxBusca_Produto_Pedido"));
    if (modo == M::Descricao)
        return PisoContem(banco, QStringLiteral("Produto"), ColunasLBusca, QStringLiteral("Descricao"), texto,
                          QStringLiteral("BuscaProduto"), false, QStringLiteral("IxBusca_Produto_Pedido"));
    const QString coluna = modo == M::Departamento ? QStringLiteral("Categoria") : QStringLiteral("Fabricante");
    const QString indice = QStringLiteral("IxBusca_Produto_") + coluna;
    // The distinct values, one seek each in their index (the next value
    // after the last), the text tested on them alone.
    const QString valores =
        QStringLiteral("%1 IN (WITH RECURSIVE v(x) AS (SELECT min(%1) FROM Produto INDEXED BY %2 WHERE Excluidos = 0 "
                       "UNION ALL SELECT (SELECT min(%1) FROM Produto INDEXED BY %2 WHERE Excluidos = 0 AND %1 > x) FROM v "
                       "WHERE x IS NOT NULL) SELECT x FROM v WHERE %3)")
            .arg(coluna, indice,
                 TemLetra(texto) ? QStringLiteral("x LIKE ? ESCAPE '\\'") : QStringLiteral("instr(x, ?) > 0"));
    const QVariantList v = {TemLetra(texto) ? ContemPadrao(texto) : texto};
    // The exact count from the index's entries; then the first page in the
    // order written: many hits come soonest walking the table in that
    // order (about 256 × products / hits rows read), few from the index's
    // entries, sorted (about hits entries read).
    const qint64 n =
        ContaPiso(bd, QStringLiteral("SELECT count(*) FROM Produto INDEXED BY %1 WHERE Excluidos = 0 AND %2").arg(indice, valores),
                  v);
    if (n == 0)
        return 0;
    const qint64 produtos = ContaPiso(bd, QStringLiteral("SELECT max(rowid) FROM Produto"), {});
    if (256 * produtos / n < n)
        PassoBruto(bd,
                   QStringLiteral("SELECT %1 FROM Produto NOT INDEXED WHERE Excluidos = 0 AND %2 ORDER BY rowid LIMIT 256")
                       .arg(ColunasLBusca, valores),
                   v);
    else
        PassoBruto(bd,
                   QStringLiteral("SELECT %1 FROM Produto WHERE rowid IN (SELECT rowid FROM Produto INDEXED BY %2 WHERE "
                                  "Excluidos = 0 AND %3 ORDER BY rowid LIMIT 256) ORDER BY rowid")
                       .arg(ColunasLBusca, indice, valores),
                   v);
    return n;
}

void Mede(Banco& banco, BuscaPedido::Modo modo, const char* texto)
{
    const QString t = QString::fromUtf8(texto);
    const QByteArray nome = QStringLiteral("pedido %1 \"%2\"").arg(BuscaPedido::Coluna(modo), t).toUtf8();
    MedeBusca(
        nome.constData(),
        [&] {
            BuscaPedido::ModeloBusca modelo;
            return qint64(BuscaPedido::Busca(modelo, banco, modo, t));
        },
        [&] { return Piso(banco, modo, t); });
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

int main(int argc, char** argv)
{
    return RodaMedidas(argc, argv, [](Banco& banco) {
        using M = BuscaPedido::Modo;
        Mede(banco, M::Codigo, "789");
        Mede(banco, M::Codigo, "78912345");
        Mede(banco, M::Codigo, "4");
        Mede(banco, M::Codigo, "");
        Mede(banco, M::Descricao, "fusível");
        Mede(banco, M::Descricao, "tela lcd 15,6");
        Mede(banco, M::Descricao, "zzz");
        Mede(banco, M::Descricao, "a");
        Mede(banco, M::Departamento, "semicondutores");
        Mede(banco, M::Departamento, "fontes chav");
        Mede(banco, M::Departamento, "ca");
        Mede(banco, M::Fabricante, "itapuã");
        Mede(banco, M::Fabricante, "tec");
        Mede(banco, M::Fabricante, "x");
    });
}
