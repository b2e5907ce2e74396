// The product picker and the stock list on the ten-year sample shop (50,000
// products): every key of the picker, the stock list's fill, searches,
// filters and "find in list", each beside the same result read by raw
// SQLite.
//
//   products_bench <Norvat.mdb of the ten-year shop>

#include "benchmarks/BancoAmostra.h"
#include "nucleo/CondicoesBusca.h"
#include "nucleo/FuncoesBanco.h"
#include "products/EstoqueDados.h"
#include "products/PesquisaProdutoDados.h"

#include <QCoreApplication>
#include <functional>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

const QString ColunasGrade =
    QStringLiteral("Armazenado, CodPeca, CodOriginal, Descricao, Equivalente, PrecoVenda, Revendedor, PrecoCusto, "
                   "ValorDesconto, PrecoMinimo, Aliquota, Categoria, GrupoProduto, Unidade, SubGrupoProduto, CodPecAut");

// The columns of the picker's keys, in the order of its key box.
const char* const ColunasChave[] = {"CodPeca", "CodOriginal", "Descricao", "Equivalente"};

// The columns of the stock list.
const QString ColunasEstoque =
    QStringLiteral("CodPeca, CodOriginal, Modulo, Descricao, Unidade, Fabricante, QuantidadeEstoque, QuantidadeMinima, "
                   "QuantidadeReservada, PrecoCusto, PrecoVenda, PrecoMinimo, ValorComissao, Equivalente, Armazenado, "
                   "ArmazenadoEstoque, Categoria, Revendedor, NotaFiscal, DataCompra, Aliquota, Observacao, CodPecAut");

// The floor, written for the result the picker shows (a bounded count and
// the first page in rowid order): a text of three characters or more by the
// trigram index joined to the products not deleted (its rowid order is the
// page's), a shorter one by the narrow index of the four fields; the hits'
// keys walked once (PisoUmaPassada).
qint64 PisoPesquisa(sqlite3* bd, int chave, const QString& texto)
{
    const QString coluna = QString::fromLatin1(ColunasChave[chave]);
    if (texto.size() >= 3)
        return PisoUmaPassada(bd, QStringLiteral("Produto"), ColunasGrade,
                              QStringLiteral("SELECT p.rowid FROM BuscaProduto b JOIN Produto p ON p.rowid = b.rowid "
                                             "WHERE BuscaProduto MATCH ? AND p.Excluidos = 0 AND p.%1 LIKE ? ESCAPE '\\'")
                                  .arg(coluna),
                              {QStringLiteral("{%1} : \"%2\"").arg(coluna, texto), ContemPadrao(texto)});
    const QString onde = QStringLiteral("Excluidos = 0 AND %1 LIKE ? ESCAPE '\\'").arg(coluna);
    const QVariantList v{ContemPadrao(texto)};
    return PisoUmaPassada(bd, QStringLiteral("Produto"), ColunasGrade,
                          QStringLiteral("SELECT rowid FROM Produto INDEXED BY IxBusca_Produto_Textos WHERE ") + onde, v,
                          QStringLiteral("Produto NOT INDEXED WHERE ") + onde, v);
}

void MedePesquisa(Banco& banco, int chave, const char* texto)
{
    const QString t = QString::fromUtf8(texto);
    const QByteArray nome = QStringLiteral("produto %1 \"%2\"").arg(QString::fromLatin1(ColunasChave[chave]), t).toUtf8();
    sqlite3* piso = ConexaoPiso(banco);
    MedeBusca(
        nome.constData(),
        [&] {
            ModeloPaginado modelo;
            return qint64(PesquisaProdutoDados::Busca(modelo, banco, chave, t));
        },
        [&] { return PisoPesquisa(piso, chave, t); }, 11, "", "same index and the same one walk of the hits' keys");
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

int main(int argc, char** argv)
{
    return RodaMedidas(argc, argv, [](Banco& banco) {

        using namespace PesquisaProdutoDados;
        MedePesquisa(banco, Descricao, "fusível");
        MedePesquisa(banco, Descricao, "magnetron 900");
        MedePesquisa(banco, Descricao, "mod. 5");
        MedePesquisa(banco, Descricao, "zzz");
        MedePesquisa(banco, Descricao, "a");
        MedePesquisa(banco, CodPeca, "1234");
        MedePesquisa(banco, CodPeca, "7");
        MedePesquisa(banco, CodOriginal, "or-938");
        MedePesquisa(banco, Equivalente, "eq");

        // The stock list holds every row of its result (its scroll bar,
        // printing and export walk the whole list), and shows the exact
        // count: the floor is that count and the first page, each by its
        // best index.
        sqlite3* bd = ConexaoPiso(banco);
        const QString& colunas = ColunasEstoque;
        const auto conta = [&](const QString& sql, const QVariantList& v = {}) {
            sqlite3_stmt* c = PreparaBruto(bd, sql);
            LigaValores(c, v);
            sqlite3_step(c);
            const qint64 n = sqlite3_column_int64(c, 0);
            SoltaBruto(c);
            return n;
        };
        const auto pagina = [&](const QString& sql, const QVariantList& v = {}) {
            PassoBruto(bd, sql + QStringLiteral(" LIMIT 256"), v);
        };
        ModeloEstoque estoque;
        MedeBusca(
            "estoque mostra tudo",
            [&] {
                estoque.MostraTudo(banco);
                return qint64(estoque.ContaTotal());
            },
            [&] {
                const qint64 n = conta(QStringLiteral("SELECT count(*) FROM Produto INDEXED BY IxBusca_Produto_Codigo "
                                                      "WHERE Excluidos = 0"));
                pagina(QStringLiteral("SELECT %1 FROM Produto INDEXED BY IxBusca_Produto_Codigo WHERE Excluidos = 0 "
                                      "ORDER BY CodPeca, rowid")
                           .arg(colunas));
                return n;
            },
            11, "  (floor: count and first page; the list keeps every row's key for its scroll bar, printing and export)");
        const QString baixo = QStringLiteral("Excluidos = 0 AND COALESCE(numero(QuantidadeEstoque, 4), 0) <= "
                                             "COALESCE(numero(QuantidadeMinima, 4), 0)");
        MedeBusca(
            "estoque filtro abaixo do minimo", [&] { estoque.MostraTudo(banco); return qint64(estoque.Filtra(FiltroEstoque::Baixo)); },
            [&] {
                const qint64 n =
                    conta(QStringLiteral("SELECT count(*) FROM Produto INDEXED BY IxBusca_Produto_Estoque WHERE %1").arg(baixo));
                pagina(QStringLiteral("SELECT %1 FROM Produto WHERE %2 ORDER BY CodPeca, rowid").arg(colunas, baixo));
                return n;
            });
        estoque.MostraTudo(banco);
        const qint64 todos = estoque.ContaTotal();
        MedeBusca(
            "estoque localizar na lista (sem achar)",
            [&] { return qint64(estoque.Localiza(EstoqueDados::Descricao, QStringLiteral("ZZZ")) < 0 ? estoque.ContaTotal() : 0); },
            [&] {
                // The first row of the list whose description begins with
                // the text, by the description's folded copy.
                const qint64 achou = PassoBruto(
                    bd,
                    QStringLiteral("SELECT rowid FROM Produto INDEXED BY IxBusca_Produto_Descricao WHERE Excluidos = 0 "
                                   "AND DescricaoBusca >= ? AND DescricaoBusca < ? ORDER BY CodPeca, rowid LIMIT 1"),
                    {QStringLiteral("zzz"), QStringLiteral("zzz") + QChar(0xFFFF)});
                return achou ? 0 : todos;
            },
            3, "", "the same range of the folded copy's index; the floor reads nothing less");
        // The list's searches: the exact count and the first page in rowid
        // order. The description by its folded copy's index (whose order
        // is not the page's: its hits' keys walked once, PisoUmaPassada);
        // the maker among the makers' few values, the code by the trigram
        // index joined to the products (one walk as well).
        const QString dobrada = QStringLiteral("Excluidos = 0 AND DescricaoBusca >= ? AND DescricaoBusca < ?");
        const QString codigo = QStringLiteral("FROM BuscaProduto b JOIN Produto p ON p.rowid = b.rowid WHERE BuscaProduto "
                                              "MATCH ? AND p.Excluidos = 0 AND p.CodPeca LIKE ? ESCAPE '\\'");
        struct Caso {
            int tipo;
            const char* campo;
            const char* texto;
            std::function<qint64(const QString&)> piso;
        };
        const auto descricao = [&](const QString& t) {
            const QVariantList v{DobraBusca(t), DobraBusca(t) + QChar(0xFFFF)};
            return PisoUmaPassada(bd, QStringLiteral("Produto"), colunas,
                                  QStringLiteral("SELECT rowid FROM Produto INDEXED BY IxBusca_Produto_Descricao "
                                                 "WHERE ") + dobrada,
                                  v, {}, {}, 256, false);
        };
        const Caso casos[] = {
            {1, "Descricao", "CABO", descricao},
            // Typed with and without the accent: one range of the copy.
            {1, "Descricao", "Fusível", descricao},
            {1, "Descricao", "fusivel", descricao},
            {6, "Fabricante", "vis",
             [&](const QString& t) {
                 // A shop has a few makers: the text is tested on their
                 // distinct values (one index seek each), the products
                 // counted by those values' index; the page walks the table
                 // in rowid order when the hits are many, else reads the
                 // hits' keys from that index, sorted.
                 const QVariantList v{ComecaPadrao(t)};
                 const QString valores = QStringLiteral(
                     "Fabricante IN (WITH RECURSIVE v(x) AS (SELECT min(Fabricante) FROM Produto INDEXED BY "
                     "IxBusca_Produto_Fabricante WHERE Excluidos = 0 UNION ALL SELECT (SELECT min(Fabricante) FROM Produto "
                     "INDEXED BY IxBusca_Produto_Fabricante WHERE Excluidos = 0 AND Fabricante > x) FROM v WHERE x IS NOT "
                     "NULL) SELECT x FROM v WHERE x LIKE ? ESCAPE '\\')");
                 const qint64 n = conta(
                     QStringLiteral("SELECT count(*) FROM Produto INDEXED BY IxBusca_Produto_Fabricante WHERE Excluidos = 0 "
                                    "AND ") + valores,
                     v);
                 if (n == 0)
                     return n;
                 const qint64 produtos = conta(QStringLiteral("SELECT max(rowid) FROM Produto"));
                 if (256 * produtos / n < n)
                     pagina(QStringLiteral("SELECT %1 FROM Produto NOT INDEXED WHERE Excluidos = 0 AND %2 ORDER BY rowid")
                                .arg(colunas, valores),
                            v);
                 else
                     pagina(QStringLiteral("SELECT %1 FROM Produto WHERE rowid IN (SELECT rowid FROM Produto INDEXED BY "
                                           "IxBusca_Produto_Fabricante WHERE Excluidos = 0 AND %2 ORDER BY rowid LIMIT "
                                           "256) ORDER BY rowid")
                                .arg(colunas, valores),
                            v);
                 return n;
             }},
            {0, "CodPeca", "123",
             [&](const QString& t) {
                 return PisoUmaPassada(bd, QStringLiteral("Produto"), colunas, QStringLiteral("SELECT p.rowid ") + codigo,
                                       {QStringLiteral("{CodPeca} : \"%1\"").arg(t), ComecaPadrao(t)}, {}, {}, 256,
                                       false);
             }},
        };
        for (const Caso& caso : casos) {
            const QString t = QString::fromUtf8(caso.texto);
            const QByteArray nome = QStringLiteral("estoque %1 \"%2\"").arg(QLatin1String(caso.campo), t).toUtf8();
            MedeBusca(
                nome.constData(),
                [&] {
                    estoque.Busca(banco, caso.tipo, t);
                    return qint64(estoque.ContaTotal());
                },
                [&] { return caso.piso(t); });
        }
    });
}
