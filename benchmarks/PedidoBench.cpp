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
        [&] {
            QVariantList valores;
            const BuscaPedido::Fonte f = BuscaPedido::Condicao(modo, t, valores);
            return PisoGrade(banco, QStringLiteral("Produto"), ColunasLBusca, f.de, f.onde, valores, f.ordem);
        });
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
