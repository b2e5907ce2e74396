// The visit window's lists and look-ups on the ten-year sample shop: the
// visit set it opens, the customer and technician lists of its combos, a
// visit opened by number and name (the board and the order search) and the
// material of a visit, each beside the same result read by raw SQLite.
//
//   visits_bench <Norvat.mdb of the ten-year shop>

#include "benchmarks/BancoAmostra.h"
#include "janelas/ModeloPaginado.h"
#include "nucleo/FuncoesBanco.h"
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

        // The list as a name's start is typed, with and without its accent:
        // the hits by the range of the folded copy's index (and the names
        // whose copy is not written yet, folded), counted as the list bounds
        // them; a page of few hits sorted by name, of many read along the
        // index of the names in their order.
        const char32_t ultimo = 0x10FFFF;
        for (const char* inicio : {"Joã", "joa", "maria da", "car", "fe", "jo", "lu", "j", "ma", "a"}) {
            const QString t = QString::fromUtf8(inicio);
            const QString nome = QStringLiteral("visitas lista clientes \"%1\"").arg(t);
            const QString de = DobraBusca(t);
            const QVariantList faixa{de, de + QString::fromUcs4(&ultimo, 1), ComecaPadrao(de)};
            MedeBusca(
                nome.toUtf8().constData(),
                [&] {
                    ModeloPaginado modelo;
                    VisitaTecnico::ConsultaClientes(modelo, banco, t);
                    return qint64(modelo.ContaTotal());
                },
                [&] {
                    const QString comCopia = QStringLiteral("FROM Cliente INDEXED BY IxBusca_Cliente_Nome WHERE Excluidos "
                                                            "= 0 AND NomeBusca >= ? AND NomeBusca < ?");
                    const QString semCopia = QStringLiteral("FROM Cliente INDEXED BY IxBusca_Cliente_Nome WHERE Excluidos "
                                                            "= 0 AND NomeBusca IS NULL AND dobra(NomeCliente) LIKE ? "
                                                            "ESCAPE '\\'");
                    const qint64 lidas = ContaPiso(bd,
                                                   QStringLiteral("SELECT count(*) FROM (SELECT 1 %1 UNION ALL SELECT 1 "
                                                                  "%2 LIMIT %3)")
                                                       .arg(comCopia, semCopia)
                                                       .arg(ModeloPaginado::LimiteLeitura + 1),
                                                   faixa);
                    const qint64 n = ContaLimitada(lidas);
                    if (n == 0)
                        return n;
                    if (lidas <= ModeloPaginado::LimiteLeitura)
                        PassoBruto(bd,
                                   QStringLiteral("SELECT NomeCliente, CodCliente, rowid %1 UNION ALL SELECT NomeCliente, "
                                                  "CodCliente, rowid %2 ORDER BY 1 COLLATE PTBR, 3 LIMIT 256")
                                       .arg(comCopia, semCopia),
                                   faixa);
                    else
                        PassoBruto(bd,
                                   QStringLiteral("SELECT NomeCliente, CodCliente FROM Cliente INDEXED BY "
                                                  "IxBusca_Cliente_Lista WHERE Excluidos = 0 AND (NomeBusca >= ? AND "
                                                  "NomeBusca < ? OR NomeBusca IS NULL AND dobra(NomeCliente) LIKE ? "
                                                  "ESCAPE '\\') ORDER BY NomeCliente COLLATE PTBR NULLS FIRST, rowid LIMIT 256"),
                                   faixa);
                    return n;
                });
        }

        // A customer's name typed whole, as stored and without accents: the
        // customers of that very name (two at most) by the folded copy, and
        // those whose copy is not written yet by their name folded.
        const QString nomeInteiro =
            banco.Valor(QStringLiteral("SELECT NomeCliente FROM Cliente WHERE Excluidos = 0 AND NomeBusca <> "
                                       "lower(NomeCliente) ORDER BY rowid LIMIT 1 OFFSET 500"))
                .toString();
        for (const QString& t : {nomeInteiro, DobraBusca(nomeInteiro)})
            MedeBusca(
                QStringLiteral("visitas cliente do nome \"%1\"").arg(t).toUtf8().constData(),
                [&] { return qint64(VisitaTecnico::ClientesComNome(banco, t).size()); },
                [&] {
                    const QString procurado = DobraBusca(t.trimmed());
                    return PassoBruto(bd,
                                      QStringLiteral("SELECT CodCliente, NomeCliente FROM Cliente INDEXED BY "
                                                     "IxBusca_Cliente_Nome WHERE Excluidos = 0 AND NomeBusca = ? UNION ALL "
                                                     "SELECT CodCliente, NomeCliente FROM Cliente INDEXED BY "
                                                     "IxBusca_Cliente_Nome WHERE Excluidos = 0 AND NomeBusca IS NULL AND "
                                                     "dobra(NomeCliente) = ? LIMIT 2"),
                                      {procurado, procurado});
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
            "visitas material", [&] { return qint64(VisitaTecnico::CarregaMaterial(banco, numero).size()); },
            [&] {
                return PassoBruto(bd,
                                  QStringLiteral("SELECT Descricao, Quantidade, ValorVenda, ValorTotal, ValorCusto, "
                                                 "CodPeca FROM PecasAplicadas WHERE CodOs = ? AND "
                                                 "TipoVisita = 'VisitaTecnico' ORDER BY rowid"),
                                  {numero});
            });
    });
}
