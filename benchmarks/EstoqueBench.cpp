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
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

const QString ColunasGrade =
    QStringLiteral("Armazenado, CodPeca, CodOriginal, Descricao, Equivalente, PrecoVenda, Revendedor, PrecoCusto, "
                   "ValorDesconto, PrecoMinimo, Aliquota, Categoria, GrupoProduto, Unidade, SubGrupoProduto, CodPecAut");

// The floor, written for the result the picker shows (a bounded count and
// the first page in rowid order): a text of three characters or more by the
// trigram index joined to the products not deleted, a shorter one by the
// narrow index of the four fields.
qint64 PisoPesquisa(sqlite3* bd, int chave, const QString& texto)
{
    using namespace PesquisaProdutoDados;
    const QString coluna = Chaves().at(size_t(chave)).coluna;
    if (texto.size() >= 3) {
        const QVariantList v{QStringLiteral("{%1} : \"%2\"").arg(coluna, texto), ContemPadrao(texto)};
        const QString onde = QStringLiteral("FROM BuscaProduto b JOIN Produto p ON p.rowid = b.rowid WHERE BuscaProduto "
                                            "MATCH ? AND p.Excluidos = 0 AND p.%1 LIKE ? ESCAPE '\\'")
                                 .arg(coluna);
        return PisoPrimeiraPagina(bd, QStringLiteral("SELECT 1 ") + onde,
                                  QStringLiteral("SELECT %1 %2 ORDER BY b.rowid")
                                      .arg(ComAlias(ColunasGrade, QStringLiteral("p")), onde),
                                  v);
    }
    const QVariantList v{ContemPadrao(texto)};
    return PisoPrimeiraPagina(
        bd,
        QStringLiteral("SELECT 1 FROM Produto INDEXED BY IxBusca_Produto_Textos WHERE Excluidos = 0 AND %1 LIKE ? "
                       "ESCAPE '\\'")
            .arg(coluna),
        QStringLiteral("SELECT %1 FROM Produto WHERE Excluidos = 0 AND %2 LIKE ? ESCAPE '\\' ORDER BY rowid")
            .arg(ColunasGrade, coluna),
        v);
}

void MedePesquisa(Banco& banco, int chave, const char* texto)
{
    using namespace PesquisaProdutoDados;
    const QString t = QString::fromUtf8(texto);
    const QByteArray nome = QStringLiteral("produto %1 \"%2\"").arg(Chaves().at(size_t(chave)).coluna, t).toUtf8();
    sqlite3* piso = ConexaoPiso(banco);
    MedeBusca(
        nome.constData(),
        [&] {
            ModeloPaginado modelo;
            return qint64(Busca(modelo, banco, chave, t));
        },
        [&] { return PisoPesquisa(piso, chave, t); }, 11, "",
        "same index; the floor counts and pages in two passes, the picker reads the hits' keys once (or stops "
        "at 8,192) and pages by key");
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
        QStringList nomes;
        for (const auto& c : EstoqueDados::Colunas())
            nomes << c.campo;
        const QString colunas = nomes.join(QStringLiteral(", "));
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
        struct Caso {
            int tipo;
            const char* texto;
            QString conta, pagina;
        };
        const Caso casos[] = {
            {1, "CABO",
             QStringLiteral("SELECT count(*) FROM Produto INDEXED BY IxBusca_Produto_Descricao WHERE Excluidos = 0 AND "
                            "DescricaoBusca >= ? AND DescricaoBusca < ?"),
             QStringLiteral("SELECT %1 FROM Produto INDEXED BY IxBusca_Produto_Descricao WHERE Excluidos = 0 AND "
                            "DescricaoBusca >= ? AND DescricaoBusca < ? ORDER BY rowid")},
            {6, "vis",
             QStringLiteral("SELECT count(*) FROM Produto INDEXED BY IxBusca_Produto_Fabricante WHERE Excluidos = 0 AND "
                            "COALESCE(Fabricante, '') LIKE ? ESCAPE '\\'"),
             QStringLiteral("SELECT %1 FROM Produto WHERE Excluidos = 0 AND COALESCE(Fabricante, '') LIKE ? ESCAPE '\\' "
                            "ORDER BY rowid")},
            {0, "123",
             QStringLiteral("SELECT count(*) FROM BuscaProduto b JOIN Produto p ON p.rowid = b.rowid WHERE BuscaProduto "
                            "MATCH ? AND p.Excluidos = 0 AND p.CodPeca LIKE ? ESCAPE '\\'"),
             QStringLiteral("SELECT %1 FROM BuscaProduto b JOIN Produto p ON p.rowid = b.rowid WHERE BuscaProduto "
                            "MATCH ? AND p.Excluidos = 0 AND p.CodPeca LIKE ? ESCAPE '\\' ORDER BY b.rowid")},
        };
        for (const Caso& caso : casos) {
            const QString t = QString::fromUtf8(caso.texto);
            const QString campo = EstoqueDados::TiposBusca().at(size_t(caso.tipo)).campo;
            const QByteArray nome = QStringLiteral("estoque %1 \"%2\"").arg(campo, t).toUtf8();
            QVariantList v;
            if (caso.tipo == 1)
                v = {DobraBusca(t), DobraBusca(t) + QChar(0xFFFF)};
            else if (caso.tipo == 0)
                v = {QStringLiteral("{CodPeca} : \"%1\"").arg(t), ComecaPadrao(t)};
            else
                v = {ComecaPadrao(t)};
            const QString colunasPagina = caso.tipo == 0 ? ComAlias(colunas, QStringLiteral("p")) : colunas;
            MedeBusca(
                nome.constData(),
                [&] {
                    estoque.Busca(banco, caso.tipo, t);
                    return qint64(estoque.ContaTotal());
                },
                [&] {
                    const qint64 n = conta(caso.conta, v);
                    pagina(caso.pagina.arg(colunasPagina), v);
                    return n;
                },
                11, "",
                "the floor's count and page walk the hits twice; the list reads their keys once and sorts them "
                "in the program");
        }
    });
}
