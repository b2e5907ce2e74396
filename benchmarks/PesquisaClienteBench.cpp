// The customer register's searches on the ten-year sample shop: the
// customer picker (every key), the register's browsing (open, count, next,
// previous) and the customer's order history, each beside the same result
// read by raw SQLite. Also reads every page of a big result and says how
// much of it stays cached.
//
//   registers_bench <Norvat.mdb of the ten-year shop>

#include "benchmarks/BancoAmostra.h"
#include "nucleo/FuncoesBanco.h"
#include "registers/ClienteDados.h"
#include "janelas/ModeloPaginado.h"
#include "registers/PesquisaClienteDados.h"

#include <QCoreApplication>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

const QString ColunasGrade = QStringLiteral("CodCliente, NomeCliente, Telefone, Celular, TelFax, CnpjCpf");

// The columns of the picker's keys, in the order of its key box.
const char* const ColunasChave[] = {"CodCliente", "NomeCliente", "Telefone", "TelFax", "Celular", "CnpjCpf"};

// The floor, written for the result the picker shows (a bounded count and
// the first page in rowid order), each key by its best index: the name by
// its folded copy's index, a number of three digits or more by the trigram
// index (which holds only the customers not deleted), a shorter one by the
// narrow index of the numbers; the hits' keys walked once (PisoUmaPassada).
qint64 PisoPesquisa(sqlite3* bd, int chave, const QString& texto)
{
    using namespace PesquisaClienteDados;
    const QString tabela = QStringLiteral("Cliente");
    if (chave == Nome) {
        const QString de = DobraBusca(texto);
        const QVariantList v{de, de + QChar(0xFFFF) + QChar(0xFFFF)};
        const QString onde = QStringLiteral("Excluidos = 0 AND NomeBusca >= ? AND NomeBusca < ?");
        return PisoUmaPassada(bd, tabela, ColunasGrade,
                              QStringLiteral("SELECT rowid FROM Cliente INDEXED BY IxBusca_Cliente_Nome WHERE ") + onde, v,
                              QStringLiteral("Cliente NOT INDEXED WHERE ") + onde, v);
    }
    const QString coluna = QString::fromLatin1(ColunasChave[chave]);
    if (texto.size() >= 3)
        return PisoUmaPassada(bd, tabela, ColunasGrade,
                              QStringLiteral("SELECT rowid FROM BuscaCliente WHERE BuscaCliente MATCH ?"),
                              {QStringLiteral("{%1} : \"%2\"").arg(coluna, texto)});
    const QString onde = QStringLiteral("Excluidos = 0 AND instr(%1, ?) > 0").arg(coluna);
    return PisoUmaPassada(bd, tabela, ColunasGrade,
                          QStringLiteral("SELECT rowid FROM Cliente INDEXED BY IxBusca_Cliente_Numeros WHERE ") + onde,
                          {texto}, QStringLiteral("Cliente NOT INDEXED WHERE ") + onde, {texto});
}

void MedePesquisa(Banco& banco, int chave, const char* texto)
{
    using namespace PesquisaClienteDados;
    const QString t = QString::fromUtf8(texto);
    const QString nome = QStringLiteral("cliente %1 \"%2\"").arg(Chaves().at(chave).coluna, t);
    sqlite3* piso = ConexaoPiso(banco);
    MedeBusca(
        nome.toUtf8().constData(),
        [&] {
            ModeloPaginado modelo;
            return qint64(PesquisaClienteDados::Busca(modelo, banco, chave, t));
        },
        [&] { return PisoPesquisa(piso, chave, t); }, 11, "",
        "same index and the same one walk of the hits' keys");
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

int main(int argc, char** argv)
{
    return RodaMedidas(argc, argv, [](Banco& banco) {

        using namespace PesquisaClienteDados;
        MedePesquisa(banco, Nome, "maria");
        MedePesquisa(banco, Nome, "ANTÔNIA J");
        MedePesquisa(banco, Nome, "antonia j"); // the same names typed without the accent
        MedePesquisa(banco, Nome, "joao");
        MedePesquisa(banco, Nome, "carlos nascimento");
        MedePesquisa(banco, Nome, "zz");
        MedePesquisa(banco, Nome, "a");
        MedePesquisa(banco, Codigo, "777");
        MedePesquisa(banco, Codigo, "5");
        MedePesquisa(banco, Tel, "3000");
        MedePesquisa(banco, Tel, "99");
        MedePesquisa(banco, TelFax, "1234");
        MedePesquisa(banco, Celular, "9999");
        MedePesquisa(banco, Celular, "98765");
        MedePesquisa(banco, CpfCnpj, "123");
        MedePesquisa(banco, CpfCnpj, "0001");

        // The register's browsing: opening it (first row and count), next and
        // previous from a row in the middle.
        CadastroDados dados(banco, DescricaoCliente());
        sqlite3* bd = ConexaoPiso(banco);
        MedeBusca(
            "cadastro cliente abre", [&] { return qint64(dados.PrimeiroAtivo().value_or(0) ? dados.ContaAtivos() : 0); },
            [&] {
                PassoBruto(bd,
                           QStringLiteral("SELECT rowid FROM Cliente WHERE Excluidos = 0 ORDER BY CAST(CodCliente AS "
                                          "INTEGER), rowid LIMIT 1"),
                           {});
                return ContaPiso(bd, QStringLiteral("SELECT count(*) FROM Cliente WHERE Excluidos = 0"), {});
            });
        const qint64 meio = banco.Valor(QStringLiteral("SELECT rowid FROM Cliente WHERE CodCliente = '50000'")).toLongLong();
        for (bool anterior : {false, true})
            MedeBusca(
                anterior ? "cadastro cliente anterior" : "cadastro cliente proximo",
                [&] { return qint64(dados.VizinhoAtivo(QStringLiteral("50000"), meio, anterior) ? 1 : 0); },
                [&] {
                    return PassoBruto(bd,
                                      QStringLiteral("SELECT rowid FROM Cliente WHERE Excluidos = 0 AND CAST(CodCliente "
                                                     "AS INTEGER) %1= 50000 AND (CAST(CodCliente AS INTEGER), rowid) %1 "
                                                     "(50000, ?) ORDER BY "
                                                     "CAST(CodCliente AS INTEGER) %2, rowid %2 LIMIT 1")
                                          .arg(anterior ? QStringLiteral("<") : QStringLiteral(">"),
                                               anterior ? QStringLiteral("DESC") : QStringLiteral("ASC")),
                                      {meio});
                });

        // The history of the customer with the most orders.
        const QString cliente =
            banco.Valor(QStringLiteral("SELECT CodCliente FROM OrdemServico GROUP BY CodCliente ORDER BY count(*) DESC NULLS LAST LIMIT 1"))
                .toString();
        MedeBusca(
            "historico cliente",
            [&] {
                ModeloPaginado modelo;
                HistoricoCliente h(modelo);
                return qint64(h.Preenche(banco, cliente));
            },
            [&] {
                return PisoGrade(banco, QStringLiteral("OrdemServico"),
                                 QStringLiteral("CodOs, Tipo, Marca, NumeroSerie, ValorPagar, CodOSAut"),
                                 QStringLiteral("OrdemServico"), QStringLiteral("CodCliente = ?"), {cliente});
            });

        // Every page of a big result: the cache stays bounded.
        ModeloPaginado modelo;
        QElapsedTimer relogio;
        relogio.start();
        const int total = PesquisaClienteDados::Busca(modelo, banco, Nome, QStringLiteral(""));
        modelo.LeTudo();
        std::printf("every page of %d hits read in %lld ms: %d rows shown, %d pages (of %d rows) kept in the cache\n", total,
                    static_cast<long long>(relogio.elapsed()), modelo.rowCount(), modelo.PaginasGuardadas(), 256);
    });
}
