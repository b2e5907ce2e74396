// The lists of the settings window on a generated shop (400 device types,
// 400 brands, 3,000 services, 3,000 defects) and the highest service-order
// number its save checks (300,000 orders): for each, the median time through
// the program's own class and the floor, the same rows read with SQLite's own
// interface in the same run.
//
//   bench_configuracao [pasta] [ordens]

#include "admin/CatalogosDados.h"
#include "admin/EmpresaDados.h"
#include "benchmarks/Protegida.h"
#include "benchmarks/BancoAmostra.h"
#include "nucleo/Banco.h"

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

// Fills a new sample database for Mede, which hands this function to ArquivoAmostra. It returns
// false only when CriaBancoAmostra fails; the number of orders is the caller's choice, the
// catalogue sizes are fixed here.
bool GeraBanco(const QString& arquivo, int ordens)
{
    Banco b;
    if (!CriaBancoAmostra(b, arquivo))
        return false;
    // One transaction holds all the inserts: committed one by one, hundreds of thousands of rows
    // would each pay for a commit of their own.
    Transacao t(b);
    b.Altera("INSERT INTO Empresa (NomeEmpresa, TesteOk) VALUES ('Oficina', 'Conectado')");
    for (int i = 1; i <= 400; ++i) {
        // The value cycles through 0 to 49 and odd rows get the flag -1: row 51 is stored as "TIPO
        // 51", "1,00", -1, and row 100 as "TIPO 100", "0,00", 0.
        b.Altera("INSERT INTO PorcenTecnico (Tipo, ValorTipo, porcentagem) VALUES (?, ?, ?)",
                  {QStringLiteral("TIPO %1").arg(i), QStringLiteral("%1,00").arg(i % 50), i % 2 ? -1 : 0});
        b.Altera("INSERT INTO MarcaProduto (MarcaAparelho) VALUES (?)", {QStringLiteral("MARCA %1").arg(i)});
    }
    for (int i = 1; i <= 3000; ++i) {
        b.Altera("INSERT INTO ServicoExecutado (CodServico, Servico, ValorObra, ValorObraMinimo) VALUES (?, ?, ?, ?)",
                  {i, QStringLiteral("SERVIÇO %1").arg(i), "80,00", "50,00"});
        b.Altera("INSERT INTO DefeitoReclamado (CodDefeito, Defeito) VALUES (?, ?)",
                  {i, QStringLiteral("DEFEITO %1").arg(i)});
    }
    // The numbers run from 1 without gaps, so the highest CodOs equals the count asked for.
    for (int i = 1; i <= ordens; ++i)
        b.Altera("INSERT INTO OrdemServico (CodOs, NomeCliente) VALUES (?, 'CLIENTE')", {i});
    // Must come before the return: another connection sees only committed rows.
    t.Confirma();
    return true;
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

// Times each case through the program's classes and through raw SQLite on the same file. Returns 1
// if the sample or either connection can't be had, otherwise 0.
static int Mede(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporaria;
    const QString arquivo = ArquivoAmostra(argc, argv, temporaria.path(), 300000, GeraBanco);
    if (arquivo.isEmpty())
        return 1;
    const QString pasta = QFileInfo(arquivo).absolutePath();
    Banco banco;
    sqlite3* cru = nullptr;
    // The floor has a read-only connection of its own, opened only once the program's has
    // succeeded; SQLite takes the file name as UTF-8.
    if (!banco.Abre(pasta) || sqlite3_open_v2(arquivo.toUtf8().constData(), &cru, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 1;
    CatalogosDados catalogos(banco);
    EmpresaDados empresa(banco);
    struct Caso {
        const char* nome;
        std::function<qint64()> programa;
        QByteArray sql;
    };
    // The functions hold catalogos and empresa by reference, so both must outlive this array. The
    // list cases give their row count, while the last gives 1 when an order number exists and 0
    // otherwise, not the number itself.
    const Caso casos[] = {
        {"configuracao_tipos", [&] { return qint64(catalogos.Tipos().size()); },
         "SELECT CodTipo, Tipo, ValorTipo, porcentagem FROM PorcenTecnico ORDER BY Tipo, CodTipo"},
        {"configuracao_marcas", [&] { return qint64(catalogos.Marcas().size()); },
         "SELECT CodMarca, MarcaAparelho FROM MarcaProduto ORDER BY MarcaAparelho, CodMarca"},
        {"configuracao_servicos", [&] { return qint64(catalogos.Servicos().size()); },
         "SELECT Codigo, CodServico, Servico, ValorObra FROM ServicoExecutado ORDER BY Codigo"},
        {"configuracao_defeitos", [&] { return qint64(catalogos.Defeitos().size()); },
         "SELECT Codigo, CodDefeito, Defeito FROM DefeitoReclamado ORDER BY CodDefeito, Codigo"},
        {"configuracao_maior_os", [&] { return qint64(empresa.MaiorOsEmUso() > 0 ? 1 : 0); },
         SqlMaiorOs.toUtf8()},
    };
    for (const Caso& c : casos) {
        qint64 hits = 0, hitsCru = 0;
        const double mediana = MedianaMs(c.programa, hits);
        // Runs after the program's measurement, not in turns with it; hitsCru just receives the
        // floor's count and isn't printed.
        const double piso = MedianaMs([&] { return LinhasCruasSqlite(cru, c.sql.constData()); }, hitsCru);
        ImprimeBusca(c.nome, hits, mediana, piso);
    }
    sqlite3_close(cru);
    return 0;
}

int main(int argc, char** argv)
{
    return RodaProtegida(argv[0], [&] { return Mede(argc, argv); });
}
