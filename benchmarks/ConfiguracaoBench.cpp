// The lists of the settings window on a generated shop (400 device types,
// 400 brands, 3,000 services, 3,000 defects) and the highest service-order
// number its save checks (300,000 orders): for each, the median time through
// the program's own class and the floor, the same rows read with SQLite's own
// interface in the same run.
//
//   bench_configuracao [pasta] [ordens]

#include "admin/CatalogosDados.h"
#include "admin/EmpresaDados.h"
#include "benchmarks/BancoAmostra.h"
#include "platform/Banco.h"
#include "schema/AtualizaBanco.h"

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

namespace {

// A new database at <arquivo> with the tables of the current version.
bool CriaBancoAmostra(Banco& banco, const QString& arquivo)
{
    if (!banco.Cria(arquivo))
        return false;
    CriaTabelasBase(banco);
    AtualizaBanco(banco);
    return true;
}

bool GeraBanco(const QString& arquivo, int ordens)
{
    Banco b;
    if (!CriaBancoAmostra(b, arquivo))
        return false;
    Transacao t(b);
    b.Executa("INSERT INTO Empresa (NomeEmpresa, TesteOk) VALUES ('Oficina', 'Conectado')");
    for (int i = 1; i <= 400; ++i) {
        b.Executa("INSERT INTO PorcenTecnico (Tipo, ValorTipo, porcentagem) VALUES (?, ?, ?)",
                  {QStringLiteral("TIPO %1").arg(i), QStringLiteral("%1,00").arg(i % 50), i % 2 ? -1 : 0});
        b.Executa("INSERT INTO MarcaProduto (MarcaAparelho) VALUES (?)", {QStringLiteral("MARCA %1").arg(i)});
    }
    for (int i = 1; i <= 3000; ++i) {
        b.Executa("INSERT INTO ServicoExecutado (CodServico, Servico, ValorObra, ValorObraMinimo) VALUES (?, ?, ?, ?)",
                  {i, QStringLiteral("SERVIÇO %1").arg(i), "80,00", "50,00"});
        b.Executa("INSERT INTO DefeitoReclamado (CodDefeito, Defeito) VALUES (?, ?)",
                  {i, QStringLiteral("DEFEITO %1").arg(i)});
    }
    for (int i = 1; i <= ordens; ++i)
        b.Executa("INSERT INTO OrdemServico (CodOs, NomeCliente) VALUES (?, 'CLIENTE')", {i});
    t.Confirma();
    return true;
}

double Mediana(const std::function<qint64()>& roda, qint64& hits)
{
    std::vector<double> tempos;
    for (int rodada = 0; rodada < 7; ++rodada) {
        QElapsedTimer relogio;
        relogio.start();
        hits = roda();
        tempos.push_back(relogio.nsecsElapsed() / 1e6);
    }
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

// The rows of a statement read with SQLite's own interface (every column
// fetched as text), on a connection of its own.
qint64 LinhasCruas(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return -1;
    qint64 n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            QString valor = QString::fromUtf8(texto, sqlite3_column_bytes(st, c));
            (void)valor;
        }
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporaria;
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporaria.path();
    const int ordens = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 300000;
    QDir().mkpath(pasta);
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo));
    if (!QFileInfo::exists(arquivo) && !GeraBanco(arquivo, ordens)) {
        std::fprintf(stderr, "não foi possível criar %s\n", qPrintable(arquivo));
        return 1;
    }
    Banco banco;
    sqlite3* cru = nullptr;
    if (!banco.Abre(pasta) || sqlite3_open_v2(arquivo.toUtf8().constData(), &cru, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 1;
    CatalogosDados catalogos(banco);
    EmpresaDados empresa(banco);
    struct Caso {
        const char* nome;
        std::function<qint64()> programa;
        QByteArray sql;
    };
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
        const double mediana = Mediana(c.programa, hits);
        const double piso = Mediana([&] { return LinhasCruas(cru, c.sql.constData()); }, hitsCru);
        std::printf("busca %s: hits %lld mediana %.2f ms piso %.2f ms razao %.2f\n", c.nome,
                    static_cast<long long>(hits), mediana, piso, piso > 0 ? mediana / piso : 0.0);
    }
    sqlite3_close(cru);
    return 0;
}
