// The product picker and the stock list on the ten-year sample shop (50,000
// products): every key of the picker, the stock list's fill, searches,
// filters and "find in list", each beside the same result read by raw
// SQLite.
//
//   products_bench <Norvat.mdb of the ten-year shop>

#include "benchmarks/BancoAmostra.h"
#include "nucleo/CondicoesBusca.h"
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
        [&] { return PisoPesquisa(piso, chave, t); });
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

        sqlite3* bd = Bruto(banco);
        ModeloEstoque estoque;
        const auto piso = [&](const QString& sql, const QVariantList& v = {}) { return PassoBruto(bd, sql, v); };
        MedeBusca(
            "estoque mostra tudo",
            [&] {
                estoque.MostraTudo(banco);
                return qint64(estoque.ContaTotal());
            },
            [&] {
                return piso(QStringLiteral("SELECT rowid, QuantidadeEstoque, QuantidadeMinima FROM Produto WHERE "
                                           "Excluidos = 0 ORDER BY CodPeca, rowid"));
            });
        MedeBusca(
            "estoque filtro abaixo do minimo", [&] { estoque.MostraTudo(banco); return qint64(estoque.Filtra(FiltroEstoque::Baixo)); },
            [&] {
                // The quantities read as numbers by the engine's own functions.
                return piso(QStringLiteral(
                    "SELECT rowid FROM Produto WHERE Excluidos = 0 AND "
                    "CAST(replace(replace(COALESCE(QuantidadeEstoque, ''), '.', ''), ',', '.') AS REAL) <= "
                    "CAST(replace(replace(COALESCE(QuantidadeMinima, ''), '.', ''), ',', '.') AS REAL) "
                    "ORDER BY CodPeca, rowid"));
            });
        estoque.MostraTudo(banco);
        MedeBusca(
            "estoque localizar na lista (sem achar)",
            [&] { return qint64(estoque.Localiza(EstoqueDados::Descricao, QStringLiteral("ZZZ")) < 0 ? estoque.ContaTotal() : 0); },
            [&] { return piso(QStringLiteral("SELECT Descricao FROM Produto WHERE Excluidos = 0 ORDER BY CodPeca, rowid")); },
            3);
        for (const auto& [tipo, texto] : {std::pair{1, "CABO"}, std::pair{6, "vis"}, std::pair{0, "123"}}) {
            const QString t = QString::fromUtf8(texto);
            const QByteArray nome = QStringLiteral("estoque %1 \"%2\"").arg(EstoqueDados::TiposBusca().at(size_t(tipo)).campo, t).toUtf8();
            MedeBusca(
                nome.constData(),
                [&] {
                    estoque.Busca(banco, tipo, t);
                    return qint64(estoque.ContaTotal());
                },
                [&] {
                    return piso(QStringLiteral("SELECT rowid, QuantidadeEstoque, QuantidadeMinima FROM Produto WHERE "
                                               "Excluidos = 0 AND COALESCE(%1, '') LIKE ? ESCAPE '\\' ORDER BY CodPecAut")
                                    .arg(EstoqueDados::TiposBusca().at(size_t(tipo)).campo),
                                {ComecaPadrao(t)});
                });
        }
    });
}
