// The visit window's lists and look-ups on the ten-year sample shop: the
// visit set it opens, the customer and technician lists of its combos, a
// visit opened by number and name (the board and the order search) and the
// material of a visit, each beside the same result read by raw SQLite.
//
//   visits_bench <Norvat.mdb of the ten-year shop>

#include "benchmarks/BancoAmostra.h"
#include "janelas/ModeloPaginado.h"
#include "orders/VisitaTecnico.h"
#include "shell/Usuarios.h"
#include "benchmarks/EspacoNomes.h"

using namespace benchmarks;

int main(int argc, char** argv)
{
    return RodaMedidas(argc, argv, [](Banco& banco) {
        sqlite3* bd = ConexaoPiso(banco);
        MedeBusca(
            "visitas lista", [&] { return qint64(VisitaTecnico::ListaVisitas(banco).size()); },
            [&] {
                return PassoBruto(
                    bd, QStringLiteral("SELECT rowid FROM VisitaTecnico WHERE Excluidos = 0 ORDER BY CodManu, rowid"), {});
            });

        MedeBusca(
            "visitas lista clientes",
            [&] {
                ModeloPaginado modelo;
                VisitaTecnico::ConsultaClientes(modelo, banco);
                return qint64(modelo.ContaTotal());
            },
            // The customers not deleted: the count, bounded as the list
            // bounds it, over the index of the names in their order; the
            // first page from that index.
            [&] {
                return PisoPrimeiraPagina(bd, QStringLiteral("SELECT 1 FROM Cliente INDEXED BY IxBusca_Cliente_Lista WHERE "
                                                             "Excluidos = 0"),
                                          QStringLiteral("SELECT NomeCliente, CodCliente FROM Cliente INDEXED BY "
                                                         "IxBusca_Cliente_Lista WHERE Excluidos = 0 ORDER BY NomeCliente "
                                                         "COLLATE PTBR, rowid"),
                                          {});
            });

        MedeBusca(
            "visitas lista tecnicos", [&] { return qint64(Usuarios(banco).Lista().size()); },
            [&] {
                return PassoBruto(bd,
                                  QStringLiteral("SELECT CodUsuario, NomeUsuario FROM Usuario ORDER BY NomeUsuario "
                                                 "COLLATE PTBR, CodUsuario"),
                                  {});
            });

        // The visit with the most material rows.
        QSqlQuery q = banco.Executa(QStringLiteral(
            "SELECT CodOs, NomeCliente FROM PecasAplicadas WHERE TipoVisita = 'VisitaTecnico' "
            "GROUP BY CodOs, NomeCliente ORDER BY count(*) DESC LIMIT 1"));
        q.next();
        const qint64 numero = q.value(0).toLongLong();
        const QString nome = q.value(1).toString();
        q.finish();
        MedeBusca(
            "visitas abre visita", [&] { return qint64(VisitaTecnico::ProcuraVisita(banco, numero, nome).size()); },
            [&] {
                return PassoBruto(
                    bd, QStringLiteral("SELECT rowid FROM VisitaTecnico WHERE CodManu = ? AND NomeCliente = ? ORDER BY rowid"),
                    {numero, nome});
            });
        MedeBusca(
            "visitas material", [&] { return qint64(VisitaTecnico::CarregaMaterial(banco, numero, nome).size()); },
            [&] {
                return PassoBruto(bd,
                                  QStringLiteral("SELECT Descricao, Quantidade, ValorVenda, ValorTotal, ValorCusto, "
                                                 "CodPeca FROM PecasAplicadas WHERE CodOs = ? AND NomeCliente = ? AND "
                                                 "TipoVisita = 'VisitaTecnico' ORDER BY rowid"),
                                  {numero, nome});
            });
    });
}
