// The lists of the record maintenance (soft-deleted rows, a date range, a
// code range, the keys a purge reads) and of the backup viewer (one table of a
// backup, opened read-only) on a generated shop: 100,000 customers, 300,000
// service orders, 20,000 products, 2,000 suppliers, 30,000 visits, about 1 %
// of each soft-deleted. For each, the median time through the program's own
// classes (the count and the first page the grid shows) and the floor, the
// same rows read with SQLite's own interface in the same run (for the grids,
// the grid floor every grid benchmark shares: PisoGrade).
//
//   bench_copias [pasta] [ordens]

#include "admin/CopiaSeguranca.h"
#include "admin/RegistrosDados.h"
#include "admin/TesteBackupDados.h"
#include "benchmarks/Protegida.h"
#include "benchmarks/BancoAmostra.h"
#include "nucleo/Banco.h"
#include "nucleo/Dialeto.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

bool GeraBanco(const QString& arquivo, int ordens)
{
    Banco b;
    return PreparaAmostra(b, arquivo, ordens, "orders", [](Banco& b, int ordens) {
        Transacao t(b);
        b.Altera("INSERT INTO Empresa (NomeEmpresa) VALUES ('Oficina')");
        b.Altera("INSERT INTO Usuario (CodUsuario, NomeUsuario, Senha) VALUES (1, 'ADMIN', 'x')");
        auto data = [](int i) { return QDate(2016, 1, 1).addDays(i % 3650).toString("yyyy/MM/dd"); };
        for (int i = 1; i <= 100000; ++i)
            b.Altera("INSERT INTO Cliente (CodCliente, NomeCliente, Telefone, DataCadastro, Excluidos) "
                      "VALUES (?, ?, '1133334444', ?, ?)",
                      {QString::number(i), QStringLiteral("CLIENTE %1").arg(i), data(i / 30), i % 97 == 0 ? -1 : 0});
        for (int i = 1; i <= ordens; ++i)
            b.Altera("INSERT INTO OrdemServico (CodOs, NomeCliente, Tipo, ValorPagar, DataEntrada, Excluidos) "
                      "VALUES (?, 'CLIENTE', 'TV', '100,00', ?, ?)",
                      {i, data(i * 3650 / ordens), i % 101 == 0 ? -1 : 0});
        for (int i = 1; i <= 20000; ++i)
            b.Altera("INSERT INTO Produto (CodPeca, Descricao, PrecoVenda, Excluidos) VALUES (?, ?, '9,90', ?)",
                      {i, QStringLiteral("PEÇA %1").arg(i), i % 89 == 0 ? -1 : 0});
        for (int i = 1; i <= 2000; ++i)
            b.Altera("INSERT INTO Fornecedor (CodFornecedor, NomeEmpresa, Excluidos) VALUES (?, ?, ?)",
                      {i, QStringLiteral("FORNECEDOR %1").arg(i), i % 83 == 0 ? -1 : 0});
        for (int i = 1; i <= 30000; ++i)
            b.Altera("INSERT INTO VisitaTecnico (CodManu, NomeCliente, DataSolicitada, Excluidos) VALUES (?, ?, ?, ?)",
                      {i, QStringLiteral("CLIENTE %1").arg(i), data(i / 8), i % 79 == 0 ? -1 : 0});
        t.Confirma();
    });
}

// The backup viewer's floor: the copy opened read-only on a connection of
// its own, its customers counted exactly (the caption's number) and the
// first page of every column in the list's order read as text; then the
// statements finalized and the connection closed, as the viewer's next list
// closes its own. Returns the count (-1 when the copy cannot be read).
qint64 PisoCopia(const QString& backup)
{
    sqlite3* copia = nullptr;
    qint64 n = -1;
    if (sqlite3_open_v2(backup.toUtf8().constData(), &copia, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* c = nullptr;
        if (sqlite3_prepare_v2(copia, "SELECT count(*) FROM Cliente", -1, &c, nullptr) == SQLITE_OK
            && sqlite3_step(c) == SQLITE_ROW)
            n = sqlite3_column_int64(c, 0);
        sqlite3_finalize(c);
        c = nullptr;
        if (sqlite3_prepare_v2(copia, "SELECT * FROM Cliente ORDER BY CodCliente LIMIT 256", -1, &c, nullptr)
            == SQLITE_OK) {
            const int colunas = sqlite3_column_count(c);
            while (sqlite3_step(c) == SQLITE_ROW)
                for (int i = 0; i < colunas; ++i) {
                    const QString valor = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(c, i)),
                                                            sqlite3_column_bytes(c, i));
                    (void)valor;
                }
        }
        sqlite3_finalize(c);
    }
    if (sqlite3_close(copia) != SQLITE_OK)
        n = -1;
    return n;
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

static int Mede(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporaria;
    const QString arquivo = ArquivoAmostra(argc, argv, temporaria.path(), 300000, GeraBanco);
    if (arquivo.isEmpty())
        return 1;
    const QString pasta = QFileInfo(arquivo).absolutePath();
    const QString backup = QDir(pasta).filePath(QStringLiteral("Norvat.Backup_bench"));
    if (!QFileInfo::exists(backup) && !CopiaSeguranca::GeraBackup(arquivo, backup))
        return 1;
    Banco banco;
    sqlite3* cru = nullptr;
    if (!banco.Abre(pasta)
        || sqlite3_open_v2(arquivo.toUtf8().constData(), &cru, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 1;

    const QDate de(2020, 3, 1), ate(2020, 3, 31);
    auto lista = [&](const char* tabela, const char* modo, const char* a = "", const char* b = "") {
        return Registros::PreparaLista(DialetoDaConexao(banco), QString::fromUtf8(tabela), QString::fromUtf8(modo), de, ate,
                                       QString::fromUtf8(a), QString::fromUtf8(b))
            .lista;
    };
    // The grid's first showing: the result's rowids and its first page.
    auto grade = [&](const Registros::Lista& l) {
        return [&banco, l] {
            ModeloPaginado m;
            m.Consulta(&banco, l.nomeTabela, l.colunas, l.condicao, l.valores);
            return qint64(m.ContaTotal());
        };
    };
    // Its floor: the same rowids, first page and count by raw SQLite
    // (BancoAmostra.h), in rowid order, on a connection of its own.
    auto pisoGrade = [&cru](const char* tabela, const char* colunas, const char* condicao,
                            const QVariantList& valores = {}) {
        const QString t = QString::fromLatin1(tabela);
        return [&cru, t, colunas = QString::fromLatin1(colunas), condicao = QString::fromLatin1(condicao), valores] {
            return PisoUmaPassada(cru, t, colunas, QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(t, condicao), valores,
                                  {}, {}, 256, false);
        };
    };
    const char* colunasOs = "CodOs, NomeCliente, Tipo, ValorPagar, DataEntrada, OsAlterado, CodOSAut";
    const char* colunasCli = "CodCliente, NomeCliente, Telefone, rowid, DataCadastro, Alterado, rowid";

    const Registros::Lista osExcluidas = lista("Registro de Ordem Serviço", "Excluidos");
    const Registros::Lista osData = lista("Registro de Ordem Serviço", "Selecionar por data");
    const Registros::Lista osCodigo = lista("Registro de Ordem Serviço", "Selecionar por Cod", "150000", "151000");
    const Registros::Lista cliExcluidos = lista("Registro de Clientes", "Excluidos");
    const Registros::Lista cliCodigo = lista("Registro de Clientes", "Selecionar por Cod", "5000", "6000");
    const Registros::Lista proExcluidos = lista("Registro de Produtos", "Excluidos");
    const Registros::Lista visData = lista("Registro de Visita Técnico", "Selecionar por data");

    const ListaBackup& clientesBackup = *ProcuraListaBackup(QStringLiteral("Cliente"));
    auto visor = [&] {
        CopiaAberta copia;
        if (!copia.Abre(backup))
            return qint64(-1);
        ModeloPaginado modelo;
        return copia.Lista(clientesBackup, modelo);
    };

    struct Caso {
        const char* nome;
        std::function<qint64()> programa;
        std::function<qint64()> piso; // the same rows by raw SQLite
    };
    const Caso casos[] = {
        {"registros_os_excluidos", grade(osExcluidas),
         pisoGrade("OrdemServico", colunasOs,
                   "rowid IN (SELECT rowid FROM OrdemServico WHERE Excluidos < 0 OR Excluidos > 0)")},
        {"registros_os_data", grade(osData),
         pisoGrade("OrdemServico", colunasOs, "DataEntrada >= ? AND DataEntrada <= ?", {"2020/03/01", "2020/03/31"})},
        {"registros_os_codigo", grade(osCodigo),
         pisoGrade("OrdemServico", colunasOs, "CodOs BETWEEN ? AND ?", {150000, 151000})},
        {"registros_clientes_excluidos", grade(cliExcluidos), pisoGrade("Cliente", colunasCli, "Excluidos <> 0")},
        {"registros_clientes_codigo", grade(cliCodigo),
         pisoGrade("Cliente", colunasCli, "CAST(CodCliente AS INTEGER) BETWEEN ? AND ?", {5000, 6000})},
        {"registros_produtos_excluidos", grade(proExcluidos),
         pisoGrade("Produto", "CodPeca, Descricao, Armazenado, PrecoVenda, rowid, Excluidos, rowid", "Excluidos <> 0")},
        {"registros_visitas_data", grade(visData),
         pisoGrade("VisitaTecnico", "CodManu, NomeCliente, Solicitacao, ValorPagar, DataSolicitada, Excluidos, rowid",
                   "DataSolicitada >= ? AND DataSolicitada <= ?", {"2020/03/01", "2020/03/31"})},
        {"registros_chaves_exclusao", [&] { return qint64(Registros::ListaChaves(banco, osExcluidas).size()); },
         [&] {
             return LinhasCruasSqlite(cru, "SELECT rowid, CodOs, CodOSAut FROM OrdemServico WHERE rowid IN (SELECT "
                                           "rowid FROM OrdemServico WHERE Excluidos < 0 OR Excluidos > 0) ORDER BY rowid");
         }},
        // The viewer opens the backup for each list: so does its floor.
        {"teste_backup_clientes", visor, [&] { return PisoCopia(backup); }},
    };
    // Each measured after a run that warms the cache, as every search line.
    for (const Caso& c : casos)
        MedeBusca(c.nome, c.programa, c.piso);
    sqlite3_close(cru);
    return 0;
}

int main(int argc, char** argv)
{
    return RodaProtegida(argv[0], [&] { return Mede(argc, argv); });
}
